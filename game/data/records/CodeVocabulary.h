// The vocabulary of the code line that "コードの実行" runs: the game's
// evaluator and the editor's syntax check read names through these tables
// only. Name tables are closed by an empty text (VocabularyTable.h); the
// index of an entry is what the evaluator's tokens carry.
#pragma once
#include <cstdint>

#include "game/data/records/VocabularyTable.h"

// Values of the language (variables, results held by assignments) keep
// within -kCodeValueMax..kCodeValueMax.
constexpr int32_t kCodeValueMax = 999999;

// Functions: "rand".
extern const char* const CodeFunctionNames[2];

// Operators in index order "=", "+", "-", "*", "/", "%"; CodeOperatorLevels
// gives each one's level, the lower level reduced first.
enum eCodeOperator { CODE_ASSIGN, CODE_ADD, CODE_SUBTRACT, CODE_MULTIPLY, CODE_DIVIDE, CODE_REMAINDER, CODE_OPERATOR_COUNT };
extern const char* const CodeOperatorNames[CODE_OPERATOR_COUNT + 1];
extern const int32_t CodeOperatorLevels[CODE_OPERATOR_COUNT];
constexpr int32_t kCodeLevelCount = 3;

// Objects before a ".": "my" the running chara (also a word without one),
// "tg" its target, "pl" player 1, "sys" no chara.
enum eCodeObject { CODE_MY, CODE_TARGET, CODE_PLAYER, CODE_SYSTEM, CODE_OBJECT_COUNT };
extern const char* const CodeObjectNames[CODE_OBJECT_COUNT + 1];

// Variable spaces, told by a word's first character: "C" the common
// variables, "S" the stage variables; the number after it is the index,
// 0 to one below the space's count (the run's 256 common variables, the
// play scene's 255 stage variables).
extern const char* const CodeVariableSpaceNames[3];
constexpr int32_t kCodeVariableCounts[2] = {256, 255};

// Chara values: "v1".."v8" the chara variables, then "hp", "sp", "mhp",
// "msp", "cid", "z", "mark", "sight", "power", "imp", "def", "impd", "stop",
// "getsc".
enum eCodeCharaValue {
    CODE_V1, CODE_V8 = 7, CODE_HP, CODE_SP, CODE_MAX_HP, CODE_MAX_SP, CODE_CHARA_ID, CODE_Z, CODE_MARK, CODE_SIGHT,
    CODE_POWER, CODE_IMPACT, CODE_DEFENCE, CODE_RESIST, CODE_STOP, CODE_SCORE, CODE_CHARA_VALUE_COUNT
};
extern const char* const CodeCharaValueNames[CODE_CHARA_VALUE_COUNT + 1];

// System values: "time", "scrlx", "scrly", "score", "life" (in the order of
// the status operations' system items).
constexpr int32_t kCodeSystemValueCount = 5;
extern const char* const CodeSystemValueNames[kCodeSystemValueCount + 1];
