/*
 * Defines the words and operator levels of the code language, each table in the order of its
 * index.
 */
#include "game/data/records/CodeVocabulary.h"

const char* const CodeFunctionNames[2] = {"rand", ""};

const char* const CodeOperatorNames[CODE_OPERATOR_COUNT + 1] = {"=", "+", "-", "*", "/", "%", ""};
// In "a=2+3*4" the "*" (level 0) is reduced first, then "+" (level 1), and "=" (level 2) last.
const int32_t CodeOperatorLevels[CODE_OPERATOR_COUNT] = {2, 1, 1, 0, 0, 0};

const char* const CodeObjectNames[CODE_OBJECT_COUNT + 1] = {"my", "tg", "pl", "sys", ""};

const char* const CodeVariableSpaceNames[3] = {"C", "S", ""};

const char* const CodeCharaValueNames[CODE_CHARA_VALUE_COUNT + 1] = {
    "v1",  "v2", "v3",   "v4",   "v5",    "v6",  "v7",  "v8",   "hp",   "sp",    "mhp", "msp",
    "cid", "z",  "mark", "sight", "power", "imp", "def", "impd", "stop", "getsc", ""};

const char* const CodeSystemValueNames[kCodeSystemValueCount + 1] = {"time", "scrlx", "scrly", "score", "life", ""};
