#include "editor/flows/ConditionText.h"

#include "editor/data/CommonVarNames.h"
#include "editor/data/EditState.h"
#include "editor/framework/TextHelpers.h"
#include "game/data/records/EdStage.h"

const char* const kUnknownName = "???";

const char* const KeyCondKeyLabels[kKeyStateCount + 1] = {
    "方n", "←", "→", "↑", "↓", "←↑", "←↓", "→↑", "→↓", "方向", "アn", "Z", "X", "C", "V", "A", "S", "D", "F", "",
};
const char* const KeyCondJoiners[4] = {"+", "･", "/", ""};

namespace {

// The closing empty text is needed: NameOr hands CountNames only a pointer, so the end must be
// found in the table itself.
const char* const kFlagValueNames[] = {"OFF", "ON", ""};

// Entry v of a name table, or the unknown name.
const char* NameOr(const char* const* names, int32_t v)
{
    return v >= 0 && v < CountNames(names) ? names[v] : kUnknownName;
}

const char* CharaItemName(int32_t item)
{
    return item >= 0 && item < kCharaStatusCount ? CharaStatusTable[item].m_strName : kUnknownName;
}

const char* SystemItemName(int32_t item)
{
    return item >= 0 && item < kSystemStatusCount ? SystemStatusTable[item].m_strName : kUnknownName;
}

// Chara variable v (1 to 8) by its list entry "v キャラ変数-v".
const char* CharaVariableName(int32_t v)
{
    // Entry 0 names variable 1, so a stored 0 becomes -1 and reads as unknown.
    return NameOr(CharaVariableNames, v - 1);
}

// The common (scope 0) or stage (1) variable names.
const cCheckedVector<cEdValInfo>* ScopeNames(const cConditionWords& w, int32_t scope)
{
    // Any other scope gives null, which VariableName answers with the unknown name.
    return scope == 0 ? w.m_lpCommonNames : scope == 1 ? w.m_lpStageNames : nullptr;
}

// " 「%s %s」" of a variable: its number with at least three digits, its name.
void AppendVariable(cString& out, const cConditionWords& w, int32_t scope, int32_t v)
{
    cString num;
    FormatNumberZ(num, v, 3);
    out.AppendFormat(" 「%s %s」", num.c_str(), VariableName(ScopeNames(w, scope), v));
}

// A status operand: " %s の %s" (a chara's status), " %s の 「%s」" (a chara
// variable, status 0), " %s" (a system value).
void AppendStatus(cString& out, const cConditionWords& w, int32_t subject, int32_t item, int32_t charaVar)
{
    // Subject 2 must be tested before item 0: only for the other subjects does item 0 mean a chara
    // variable, while for the system it is an ordinary table entry.
    if (subject == 2)
        out.AppendFormat(" %s", SystemItemName(item));
    else if (item == 0)
        out.AppendFormat(" %s の 「%s」", NameOr(w.m_lpSubjects, subject), CharaVariableName(charaVar));
    else
        out.AppendFormat(" %s の %s", NameOr(w.m_lpSubjects, subject), CharaItemName(item));
}

// Writes left operand, "が", right operand, an optional "%" and the comparison word. m_sIndex holds
// the chara variable for left kind 0 and the common or stage variable for left kind 1. With left
// kind 1, variable 7, constant 50 and percent set, the line runs " ： 「007 name」が 50%" and then the
// comparison.
void StatusText(cString& out, const cEdCondition& c, const cConditionWords& w)
{
    out += " ：";
    switch (c.m_byLeftKind) {
    case 0:
        AppendStatus(out, w, c.m_byOwner, c.m_byItem, c.m_sIndex);
        out += " が";
        break;
    case 1:
        AppendVariable(out, w, c.m_byLeftScope, c.m_sIndex);
        out += "が";
        break;
    default:
        out.AppendFormat(" %s が", kUnknownName);
        break;
    }
    switch (c.m_byValueSource) {
    case 0:
        out.AppendFormat(" %d", c.m_nValue);
        break;
    case 1:
        out.AppendFormat(" %d～%d", c.m_nRandomMin, c.m_nRandomMax);
        break;
    case 2:
        AppendStatus(out, w, c.m_byValueOwner, c.m_byValueItem, c.m_sValueIndex);
        break;
    case 3:
        AppendVariable(out, w, c.m_byValueScope, c.m_sValueIndex);
        break;
    default:
        out.AppendFormat(" %s", kUnknownName);
        break;
    }
    // Added after whichever right operand was written, a random range or a variable included.
    if (c.m_bPercent)
        out += "%";
    out.AppendFormat(" %s", NameOr(CompareNames, c.m_byCompare));
}

void Status2Text(cString& out, const cEdCondition& c, const cConditionWords& w)
{
    out += " ：";
    // Owner 2 reads the system's state table and names no subject; other owners read the chara
    // table. An item outside its table has no definition to take value names from, so the state
    // and its value both read as unknown.
    if (c.m_byOwner == 2) {
        if (c.m_byItem >= 0 && c.m_byItem < kSystemStateCount) {
            const cStateDef& def = SystemStateTable[c.m_byItem];
            out.AppendFormat(" %s が %s", def.m_strName, StateValueName(def, c.m_sIndex));
        } else {
            out.AppendFormat(" %s が %s", kUnknownName, kUnknownName);
        }
    } else {
        const char* subject = NameOr(w.m_lpSubjects, c.m_byOwner);
        if (c.m_byItem >= 0 && c.m_byItem < kCharaStateCount) {
            const cStateDef& def = CharaStateTable[c.m_byItem];
            out.AppendFormat(" %s の %s が %s", subject, def.m_strName, StateValueName(def, c.m_sIndex));
        } else {
            out.AppendFormat(" %s の %s が %s", subject, kUnknownName, kUnknownName);
        }
    }
    out.AppendFormat(" %s", NameOr(CompareNames, c.m_byCompare));
}

} // namespace

const char* const* SubjectNamesFor(int32_t nSheetKind, int32_t bItemEffects, int32_t bWithSystem)
{
    // An item sheet (3) speaks of the hero until its effects are open, then of the chara itself.
    const bool hero = nSheetKind == 1 || (nSheetKind == 3 && !bItemEffects);
    if (hero)
        return bWithSystem ? HeroOwnerNamesWithSystem : HeroOwnerNames;
    return bWithSystem ? OwnerNamesWithSystem : OwnerNames;
}

void BuildSubjectNames(cCheckedVector<cString>& out, int32_t bWithSystem)
{
    const char* const* names =
        SubjectNamesFor(EditState.m_nOpenSheetKind, EditState.m_bItemEffectsOpen, bWithSystem);
    out.clear();
    for (int32_t i = 0; i < CountNames(names); ++i)
        out.push_back(cString(names[i]));
}

cConditionWords CurrentConditionWords()
{
    cConditionWords w;
    // The subjects include the system, so a stored owner 2 still finds its word. The name lists
    // are borrowed by pointer, not copied.
    w.m_lpSubjects = SubjectNamesFor(EditState.m_nOpenSheetKind, EditState.m_bItemEffectsOpen, 1);
    w.m_lpCommonNames = &CommonVarNames;
    w.m_lpStageNames = &Stage.m_ValInfos;
    return w;
}

const char* VariableName(const cCheckedVector<cEdValInfo>* lpNames, int32_t v)
{
    // Variables count from 1, so entry 0 is never a valid name. The returned text belongs to the
    // list and lasts only as long as that entry stays unchanged.
    if (!lpNames || v < 1 || v >= lpNames->Count())
        return kUnknownName;
    return lpNames->At(v).m_strName.c_str();
}

const char* const* StateValueNames(const cStateDef& def)
{
    return def.m_Options ? def.m_Options : kFlagValueNames;
}

const char* StateValueName(const cStateDef& def, int32_t v)
{
    // With a lowest value of -1, value 0 is entry 1.
    return NameOr(StateValueNames(def), v - def.m_nLow);
}

void ConditionText(cString& out, const cEdCondition& c, const cConditionWords& w)
{
    out.Empty();
    if (c.m_byKind == 0)
        return;
    // Must come before the ConditionKindNames lookup, which has no check of its own.
    if (c.m_byKind < 0 || c.m_byKind >= kConditionKindCount) {
        out = kUnknownName;
        return;
    }
    out = ConditionKindNames[c.m_byKind];
    cString num;
    switch (c.m_byKind) {
    case 1:
    case 2:
        FormatNumberZ(num, c.m_sIndex, 3);
        // Kind 1 becomes scope 0 (common) and kind 2 scope 1 (stage).
        out.AppendFormat(" ： 「%s %s」 が %d %s", num.c_str(), VariableName(ScopeNames(w, c.m_byKind - 1), c.m_sIndex),
                         c.m_nValue, NameOr(CompareNames, c.m_byCompare));
        break;
    case 3:
        out.AppendFormat(" ： キャラ変数 「%s」が %d %s", CharaVariableName(c.m_sIndex), c.m_nValue,
                         NameOr(CompareNames, c.m_byCompare));
        break;
    case 4:
        StatusText(out, c, w);
        break;
    case 5:
        Status2Text(out, c, w);
        break;
    // Here m_byCompare chooses from TruthNames, and in kind 7 from InsideOutsideNames, not from
    // CompareNames.
    case 6:
        out.AppendFormat(" ： %s が %s %s", NameOr(w.m_lpSubjects, c.m_byOwner), NameOr(FacingStateNames, c.m_byItem),
                         NameOr(TruthNames, c.m_byCompare));
        break;
    case 7:
        out.AppendFormat(" ： %s が %s %d %s", NameOr(DistanceOwnerNames, c.m_byOwner),
                         NameOr(DistanceModeNames, c.m_byDistanceMode), c.m_nValue,
                         NameOr(InsideOutsideNames, c.m_byCompare));
        break;
    default:
        break;
    }
}

void ConditionToText(cString& out, int32_t, const cEdCondition* lpCond)
{
    if (!lpCond) {
        out.Empty();
        return;
    }
    ConditionText(out, *lpCond, CurrentConditionWords());
}

// Appends without emptying out, so KeyCondRow clears it first. Press time 5 to 10, mode 0 and keys
// 11 and 12 pressed give "5～10 ： Z + X ".
void KeyCondToText(cString& out, const cEdKeyCond& k)
{
    if (k.m_bPressAnyLength)
        out += "1～∞ ： ";
    else
        out.AppendFormat("%d～%d ： ", k.m_sPressMin, k.m_sPressMax);
    const char* joiner = NameOr(KeyCondJoiners, k.m_byMode);
    bool first = true;
    for (int32_t i = 0; i < k.m_KeyStates.Count(); ++i) {
        // Only state 1 is listed; a key in any other state leaves no trace in the text.
        if (k.m_KeyStates.At(i) != 1)
            continue;
        // The joiner goes between keys only: the text ends with the last
        // key and its blank.
        if (!first)
            out.AppendFormat("%s ", joiner);
        first = false;
        out.AppendFormat("%s ", NameOr(KeyCondKeyLabels, i));
    }
}

void KeyCondRow(cString& out, int32_t, const cEdKeyCond* lpKeyCond)
{
    out.Empty();
    if (lpKeyCond)
        KeyCondToText(out, *lpKeyCond);
}
