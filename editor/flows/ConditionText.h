// The one-line texts of the condition and key condition lists, and the
// subject words the condition dialogs and texts share. The texts are only
// shown; nothing parses them back. A stored number that its table does not
// have (a variable past the name list, a status or key past its table)
// reads as kUnknownName, so a stale record is still drawn.
#pragma once
#include <cstdint>

#include "common/util/CheckedVector.h"
#include "common/util/String.h"
#include "game/data/records/EdCondition.h"
#include "game/data/records/EdKeyCond.h"
#include "game/data/records/EdStageParts.h"
#include "game/data/records/FlowVocabulary.h"

// What a row shows for a number its table lacks.
extern const char* const kUnknownName;

// The row text labels of the 19 keys of a key condition, in key order ("方n"
// .. "F"), closed by an empty text.
extern const char* const KeyCondKeyLabels[kKeyStateCount + 1];
// The joiners of the pressed keys by match rule: "+", "･", "/", closed.
extern const char* const KeyCondJoiners[4];

// The subject names ("自分" or "主人公", "ターゲット", optionally "システム")
// of the data sheet that is open (sheet kind 0 none, 1 block, 2 chara, 3
// item; bItemEffects: the item sheet's effect page is current with its
// effect chooser open). Blocks and items speak of the hero, charas and the
// effects of an item of the chara itself; with no sheet open, of itself.
const char* const* SubjectNamesFor(int32_t nSheetKind, int32_t bItemEffects, int32_t bWithSystem);
// The subject names of the sheet open now (EditState) into out.
void BuildSubjectNames(cCheckedVector<cString>& out, int32_t bWithSystem);

// Where a condition text takes its words from: the subject names (with
// "システム") and the common and stage variable names (entry n names
// variable n; null: none).
struct cConditionWords {
    const char* const* m_lpSubjects = nullptr;
    const cCheckedVector<cEdValInfo>* m_lpCommonNames = nullptr;
    const cCheckedVector<cEdValInfo>* m_lpStageNames = nullptr;
};
// The words of the editor now: the open sheet's subjects, CommonVarNames
// and the open stage's names.
cConditionWords CurrentConditionWords();

// The name of variable v in names: kUnknownName for 0, a number past the
// list or no list.
const char* VariableName(const cCheckedVector<cEdValInfo>* lpNames, int32_t v);
// The value names of a state: its options, or "OFF", "ON" for a flag
// without options; entry i names the value low + i.
const char* const* StateValueNames(const cStateDef& def);
// The name of value v of a state (its option v - low, or "OFF" / "ON" for a
// flag without options); kUnknownName outside its values.
const char* StateValueName(const cStateDef& def, int32_t v);

// out becomes the text of the condition: its kind name, then the kind's
// part; empty for kind 0.
void ConditionText(cString& out, const cEdCondition& cond, const cConditionWords& words);
// The row function of every condition list (the words of the editor now).
void ConditionToText(cString& out, int32_t nIndex, const cEdCondition* lpCond);

// Appends the text of a key condition: its press time ("1～∞ ： " or
// "%d～%d ： "), then the labels of the pressed ("押") keys joined by the
// match rule's joiner, each followed by a blank.
void KeyCondToText(cString& out, const cEdKeyCond& keyCond);
// The row function of the key condition list.
void KeyCondRow(cString& out, int32_t nIndex, const cEdKeyCond* lpKeyCond);
