/*
 * Builds the condition dialogs over the working copy m_Work. Each constructor writes the defaults
 * of a new condition, moves stored numbers inside their lists and only then binds the controls to
 * the fields, because a combo can show only a value it has an entry for. In the two dialogs whose
 * lists depend on other choices, UpdateCtrls then swaps lists as the author chooses, and members
 * remember which list each combo shows, so that it is refilled only on a real change. Variable
 * names are edited directly in the shared stage or common list, outside the working copy, so
 * Cancel does not undo a rename.
 */
#include "editor/flows/win32/ConditionDialogs.h"

#include "editor/data/CommonVarNames.h"
#include "editor/data/EditState.h"
#include "editor/flows/ConditionText.h"
#include "editor/framework/NameList.h"
#include "editor/shell/win32/InputDialogs.h"
#include "game/data/records/EdStage.h"

namespace {

// A stored number moved inside lo .. hi, where its combo has entries for
// it; an empty list leaves it.
template <class T>
void KeepIn(T& v, int32_t lo, int32_t hi)
{
    // An empty list reaches this as hi = lo - 1, for example 0 .. -1; without the test the value
    // would be forced to an entry that does not exist.
    if (hi < lo)
        return;
    if (v < lo)
        v = static_cast<T>(lo);
    else if (v > hi)
        v = static_cast<T>(hi);
}

// The last value of a name table whose first entry stands for lo.
int32_t LastOf(const char* const* names, int32_t lo = 0)
{
    // A table of 4 names whose first stands for 1 gives 1 + 4 - 1 = 4; with lo = 0 it gives 3.
    return lo + CountNames(names) - 1;
}

// Returns the shared list itself, not a copy: RenameVariable writes into it and compares its
// address with the stage's list.
cCheckedVector<cEdValInfo>& NamesOfScope(int32_t scope)
{
    return scope == 1 ? Stage.m_ValInfos : CommonVarNames;
}

// Copies the names of entries first .. end - 1. When first is not 0, row 0 of the result stands
// for entry first, and the combo must be bound with that same base.
template <class Table>
void NamesOf(cCheckedVector<cString>& out, const Table* table, int32_t first, int32_t end)
{
    out.clear();
    for (int32_t i = first; i < end; ++i)
        out.push_back(cString(table[i].m_strName));
}

// Subject 2 is the system and every other subject uses the chara table. An item outside the table
// gives null, which UpdateRanges takes as "no range of its own".
const cStatusDef* StatusOf(int32_t subject, int32_t item)
{
    if (subject == 2)
        return item >= 0 && item < kSystemStatusCount ? &SystemStatusTable[item] : nullptr;
    return item >= 0 && item < kCharaStatusCount ? &CharaStatusTable[item] : nullptr;
}

// The flag of a status condition 2: a chara's (1 .. 6) or the system's (0 .. 1).
const cStateDef* FlagOf(int32_t subject, int32_t item)
{
    if (subject == 2)
        return item >= 0 && item < kSystemStateCount ? &SystemStateTable[item] : nullptr;
    return item >= 1 && item < kCharaStateCount ? &CharaStateTable[item] : nullptr;
}

// A value edit's range, its shown value moved inside it.
void SetRangeKeeping(cEditValCtrl<int32_t>* edit, int32_t lo, int32_t hi)
{
    if (!edit)
        return;
    // The range is set before the value, so that the corrected value is written under the new
    // limits. With a new range of 0 .. 100, a shown 250 becomes 100 and a shown -5 becomes 0.
    edit->SetRange(lo, hi);
    const int32_t v = edit->GetValue();
    if (v < lo || v > hi)
        edit->SetValue(v < lo ? lo : hi);
}

constexpr int32_t kValueLimit = 999999;

} // namespace

cConditionEditContext MakeConditionContext(cEdCondition* lpCond, int32_t bNew, int32_t bAllowDistance)
{
    cConditionEditContext c;
    c.m_lpRecord = lpCond;
    c.m_bNew = bNew;
    c.m_nWord[kConditionAllowDistance] = bAllowDistance;
    return c;
}

cConditionDialog::cConditionDialog(WORD wResID, cWindowBase* lpParent, int32_t nKind,
                                   cConditionEditContext* lpContext, cDlgManager* lpManager, cCtrlBase* lpAnchor,
                                   int32_t bCenter)
    : cRecordDialog(wResID, lpParent, nKind, lpContext, lpManager, lpAnchor, bCenter)
{
}

int32_t cConditionDialog::RenameVariable(WORD wComboID, WORD wButtonID, cCheckedVector<cEdValInfo>& names,
                                         cCheckedVector<cString>& list)
{
    auto* combo = CtrlOf<cComboCtrl<int16_t>>(wComboID);
    // A missing combo or an empty selection counts as variable 0, which the next test refuses;
    // that is also why combo can be used without a further test at the end.
    const int32_t v = combo && combo->GetCurSel() >= 0 ? combo->GetCurData() : 0;
    if (v < 1 || v >= names.Count()) {
        MessageBeep(MB_OK);
        return 0;
    }
    // The author edits a copy, so a cancelled input leaves the shared name untouched.
    cString name = names.At(v).m_strName;
    if (!InputString(this, m_lpManager, &name, 12, 1, "変数名の入力", CtrlOf<cCtrlBase>(wButtonID), 0))
        return 0;
    names.At(v).m_strName = name;
    // The address tells a stage list from the common one; only the stage's names are saved with
    // the stage.
    if (&names == &Stage.m_ValInfos)
        EditState.m_bModified = 1;
    // The rows are copies of the names, so they are built again before the combo is given the
    // list; otherwise it would go on showing the old name.
    MakeNameList(list, names);
    combo->SetStrings(&list);
    return 1;
}

// ---- variable conditions ----

cVariableCondDialog::cVariableCondDialog(int32_t nScope, WORD wResID, cWindowBase* lpParent, int32_t nKind,
                                         cConditionEditContext* lpContext, cDlgManager* lpManager,
                                         cCtrlBase* lpAnchor, int32_t bCenter)
    : cConditionDialog(wResID, lpParent, nKind, lpContext, lpManager, lpAnchor, bCenter), m_nScope(nScope)
{
    m_wVarID = nScope == 0 ? IDC_VARCOND_COMMON : nScope == 1 ? IDC_VARCOND_STAGE : IDC_VARCOND_CHARA;
    // Variable numbers start at 1, so a new condition starts on the first variable.
    if (m_Context.m_bNew)
        m_Work.m_sIndex = 1;
    KeepIn(m_Work.m_byCompare, 0, LastOf(CompareNames));
    if (nScope == 2) {
        KeepIn(m_Work.m_sIndex, 1, LastOf(CharaVariableNames, 1));
        BindCombo(m_wVarID, &m_Work.m_sIndex, CharaVariableNames, 1);
    } else {
        // The names have to be listed before the number is checked, because their count is the
        // upper limit: with 20 rows, a stored 25 becomes 20. The combo keeps a pointer to
        // m_VarNames, which is why the list is a member.
        MakeNameList(m_VarNames, NamesOfScope(nScope));
        KeepIn(m_Work.m_sIndex, 1, m_VarNames.Count());
        BindCombo(m_wVarID, &m_Work.m_sIndex, &m_VarNames, 1);
        // Only the common and stage scopes get a rename handler; chara variables take their names
        // from a fixed table.
        OnClick(IDC_VARCOND_RENAME, [this] { Rename(); });
    }
    BindValue(IDC_VARCOND_VALUE, &m_Work.m_nValue, -kValueLimit, kValueLimit, IDC_VARCOND_VALUE_SPIN);
    BindCombo(IDC_VARCOND_COMPARE, &m_Work.m_byCompare, CompareNames, 0);
}

void cVariableCondDialog::Rename()
{
    // The common names are the project's: written at once, whatever becomes
    // of this condition (a failed write is retried at exit).
    if (RenameVariable(m_wVarID, IDC_VARCOND_RENAME, NamesOfScope(m_nScope), m_VarNames) && m_nScope == 0)
        SaveCommonVarNames();
}

// ---- status condition ----

cStatusCondDialog::cStatusCondDialog(WORD wResID, cWindowBase* lpParent, int32_t nKind,
                                     cConditionEditContext* lpContext, cDlgManager* lpManager, cCtrlBase* lpAnchor,
                                     int32_t bCenter)
    : cConditionDialog(wResID, lpParent, nKind, lpContext, lpManager, lpAnchor, bCenter)
{
    // w is a reference to the working copy, so the bindings below point into the dialog's own
    // record and stay valid as long as the dialog does.
    cEdCondition& w = m_Work;
    if (m_Context.m_bNew) {
        // Both sides may come to name a variable, and 0 is no variable number, so each index
        // starts at 1.
        w.m_sIndex = 1;
        w.m_sValueIndex = 1;
    }
    BuildSubjectNames(m_Subjects, 1);
    NamesOf(m_CharaItems, CharaStatusTable, 0, kCharaStatusCount);
    NamesOf(m_SystemItems, SystemStatusTable, 0, kSystemStatusCount);
    // Only the control ids and the name list are given here; the two list marks keep their "none
    // yet" defaults until side() sets them.
    m_Left = {IDC_STATCOND_LEFT_VAR, IDC_STATCOND_LEFT_RENAME, IDC_STATCOND_ITEM, &m_LeftVarNames};
    m_Right = {IDC_STATCOND_RIGHT_VAR, IDC_STATCOND_RIGHT_RENAME, IDC_STATCOND_RIGHT_ITEM, &m_RightVarNames};

    // Each side: its subject, the item of that subject's list, its scope and
    // the variable of the list its source shows.
    auto side = [this](cSide& s, int8_t& subject, int8_t& item, int8_t& scope, int16_t& var, bool variable) {
        // The subject is corrected first because it decides which item list applies, and with it
        // the limit for the item. A stored subject 2 with an item past the system values is moved
        // to the last system value, not checked against the chara statuses.
        KeepIn(subject, 0, m_Subjects.Count() - 1);
        s.m_nItemList = subject == 2 ? 1 : 0;
        cCheckedVector<cString>& items = s.m_nItemList ? m_SystemItems : m_CharaItems;
        KeepIn(item, 0, items.Count() - 1);
        KeepIn(scope, 0, LastOf(VariableScopeNames));
        BindCombo(s.m_wItemID, &item, &items, 0);
        if (variable) {
            // The scope is already inside its range here, so the names and the list mark agree:
            // scope 1 gives mark 3, scope 0 gives mark 2. These marks must match those in
            // UpdateSide, which compares against them.
            MakeNameList(*s.m_lpNames, NamesOfScope(scope));
            s.m_nList = scope == 1 ? 3 : 2;
            KeepIn(var, 1, s.m_lpNames->Count());
        } else {
            // A side that is not a variable starts with the chara variables, the list that the
            // chara status 0 needs. Its number is moved inside that table even while the combo is
            // not in use.
            s.m_nList = 1;
            KeepIn(var, 1, LastOf(CharaVariableNames, 1));
        }
    };
    // The two sources are corrected before side() is called, since its last argument is decided by
    // them.
    KeepIn(w.m_byLeftKind, 0, LastOf(LeftOperandNames));
    KeepIn(w.m_byValueSource, 0, LastOf(RightOperandNames));
    KeepIn(w.m_byCompare, 0, LastOf(CompareNames));

    BindCombo(IDC_STATCOND_LEFT_SOURCE, &w.m_byLeftKind, LeftOperandNames, 0);
    BindCombo(IDC_STATCOND_SUBJECT, &w.m_byOwner, &m_Subjects, 0);
    side(m_Left, w.m_byOwner, w.m_byItem, w.m_byLeftScope, w.m_sIndex, w.m_byLeftKind == 1);
    BindCombo(IDC_STATCOND_LEFT_SCOPE, &w.m_byLeftScope, VariableScopeNames, 0);
    // The combo is bound to the list side() has just recorded; if the two differed, UpdateSide
    // would believe the right list was shown and not replace it.
    if (m_Left.m_nList == 1)
        BindCombo(IDC_STATCOND_LEFT_VAR, &w.m_sIndex, CharaVariableNames, 1);
    else
        BindCombo(IDC_STATCOND_LEFT_VAR, &w.m_sIndex, &m_LeftVarNames, 1);
    // The scope is worked out at the click, not here, because m_nList changes as the author picks
    // another scope. Mark 3 is the stage list; for the chara list the button is disabled by
    // UpdateSide.
    OnClick(IDC_STATCOND_LEFT_RENAME, [this] { Rename(m_Left, m_Left.m_nList == 3 ? 1 : 0); });

    BindCombo(IDC_STATCOND_RIGHT_SOURCE, &w.m_byValueSource, RightOperandNames, 0);
    BindValue(IDC_STATCOND_VALUE, &w.m_nValue, -kValueLimit, kValueLimit, IDC_STATCOND_VALUE_SPIN);
    BindValue(IDC_STATCOND_RAND_MIN, &w.m_nRandomMin, -kValueLimit, kValueLimit, IDC_STATCOND_RAND_MIN_SPIN);
    BindValue(IDC_STATCOND_RAND_MAX, &w.m_nRandomMax, -kValueLimit, kValueLimit, IDC_STATCOND_RAND_MAX_SPIN);
    BindCombo(IDC_STATCOND_RIGHT_SUBJECT, &w.m_byValueOwner, &m_Subjects, 0);
    // The right side is a variable for source 3, where the left side is one for source 1.
    side(m_Right, w.m_byValueOwner, w.m_byValueItem, w.m_byValueScope, w.m_sValueIndex, w.m_byValueSource == 3);
    BindCombo(IDC_STATCOND_RIGHT_SCOPE, &w.m_byValueScope, VariableScopeNames, 0);
    if (m_Right.m_nList == 1)
        BindCombo(IDC_STATCOND_RIGHT_VAR, &w.m_sValueIndex, CharaVariableNames, 1);
    else
        BindCombo(IDC_STATCOND_RIGHT_VAR, &w.m_sValueIndex, &m_RightVarNames, 1);
    OnClick(IDC_STATCOND_RIGHT_RENAME, [this] { Rename(m_Right, m_Right.m_nList == 3 ? 1 : 0); });

    BindCheck(IDC_STATCOND_PERCENT, &w.m_bPercent);
    BindCombo(IDC_STATCOND_COMPARE, &w.m_byCompare, CompareNames, 0);
}

// Brings one side's item and variable combos in line with its source. The item list is settled
// first, since the chosen item can decide what the variable combo shows. Each list is replaced
// only when its mark differs, so an unrelated change does not refill the combo.
void cStatusCondDialog::UpdateSide(cSide& side, int32_t bStatus, int32_t bVariable, int32_t subject, int32_t item,
                                   int32_t scope)
{
    auto* items = CtrlOf<cComboCtrl<int8_t>>(side.m_wItemID);
    auto* var = CtrlOf<cComboCtrl<int16_t>>(side.m_wVarID);
    if (!items || !var)
        return;
    const int32_t itemList = subject == 2 ? 1 : 0;
    if (itemList != side.m_nItemList) {
        items->SetStrings(itemList ? &m_SystemItems : &m_CharaItems);
        side.m_nItemList = itemList;
        // The item passed in belonged to the old list, so the current one is read back from the
        // combo before it is tested below.
        item = items->GetCurData();
    }
    // Status 0 of a chara is itself a variable, so it needs the variable combo as well. Item 0 of
    // the system is an ordinary value, hence the test on the subject.
    if (bStatus && subject != 2 && item == 0) {
        if (side.m_nList != 1)
            var->SetTable(CharaVariableNames);
        side.m_nList = 1;
        EnableItem(side.m_wVarID, 1);
        EnableItem(side.m_wRenameID, 0);
    } else if (bVariable) {
        const int32_t list = scope == 1 ? 3 : 2;
        // Going from scope 0 to 1 changes the mark from 2 to 3, and the names are fetched anew.
        // Coming from the chara table (mark 1) also differs from both, so that table is replaced
        // too.
        if (side.m_nList != list) {
            MakeNameList(*side.m_lpNames, NamesOfScope(scope));
            var->SetStrings(side.m_lpNames);
        }
        side.m_nList = list;
        EnableItem(side.m_wVarID, 1);
        EnableItem(side.m_wRenameID, 1);
    } else {
        // The combo is only disabled and m_nList is left alone, so that it still tells which list
        // the combo holds when the side is used again.
        EnableItem(side.m_wVarID, 0);
        EnableItem(side.m_wRenameID, 0);
    }
}

void cStatusCondDialog::UpdateRanges()
{
    // These wide limits stay in force when the left side is a variable or the status has no
    // definition.
    int32_t lo = -kValueLimit, hi = kValueLimit;
    if (m_Work.m_byLeftKind == 0) {
        // The system values have ranges of their own, which they keep; none
        // of them is given in percent.
        auto* items = CtrlOf<cComboCtrl<int8_t>>(IDC_STATCOND_ITEM);
        // The item is read from the combo, not from m_Work, because UpdateSide may have swapped
        // the item list after the controls were copied. Without the combo, -1 makes StatusOf
        // return null.
        const cStatusDef* def = StatusOf(m_Work.m_byOwner, items ? items->GetCurData() : -1);
        const bool percent = def && m_Work.m_byOwner != 2 && def->m_bMaximum;
        if (def) {
            lo = def->m_nOperandMin;
            hi = def->m_nOperandMax;
        }
        EnableItem(IDC_STATCOND_PERCENT, percent);
        // The box is cleared as well as disabled, so that a tick made for an earlier status does
        // not stay on one that takes no percent.
        if (!percent) {
            if (auto* check = CtrlOf<cCheckCtrl<int8_t>>(IDC_STATCOND_PERCENT))
                check->SetCheck(0);
        }
    }
    // All three edits follow, so that a source chosen later shows a value
    // inside the status's range.
    for (WORD id : {IDC_STATCOND_VALUE, IDC_STATCOND_RAND_MIN, IDC_STATCOND_RAND_MAX})
        SetRangeKeeping(CtrlOf<cEditValCtrl<int32_t>>(id), lo, hi);
}

void cStatusCondDialog::UpdateCtrls()
{
    // A value moved inside its range shows again and comes back here.
    if (m_bUpdating)
        return;
    m_bUpdating = 1;
    // The working copy is refreshed from the controls first, as the rules below read the choices
    // from it.
    AllCtrlToData();
    const cEdCondition& w = m_Work;
    const int32_t leftStatus = w.m_byLeftKind == 0;
    EnableItem(IDC_STATCOND_SUBJECT, leftStatus);
    EnableItem(IDC_STATCOND_ITEM, leftStatus);
    EnableItem(IDC_STATCOND_LEFT_SCOPE, !leftStatus);
    UpdateSide(m_Left, leftStatus, w.m_byLeftKind == 1, w.m_byOwner, w.m_byItem, w.m_byLeftScope);
    const int32_t source = w.m_byValueSource;
    EnableItem(IDC_STATCOND_VALUE, source == 0);
    EnableItem(IDC_STATCOND_RAND_MIN, source == 1);
    EnableItem(IDC_STATCOND_RAND_MAX, source == 1);
    EnableItem(IDC_STATCOND_RIGHT_SUBJECT, source == 2);
    EnableItem(IDC_STATCOND_RIGHT_ITEM, source == 2);
    EnableItem(IDC_STATCOND_RIGHT_SCOPE, source == 3);
    UpdateSide(m_Right, source == 2, source == 3, w.m_byValueOwner, w.m_byValueItem, w.m_byValueScope);
    // Comes after the left UpdateSide, since the range depends on the item that remains chosen
    // there.
    UpdateRanges();
    m_bUpdating = 0;
}

void cStatusCondDialog::Rename(cSide& side, int32_t scope)
{
    // The common names reach their file at exit, or with the next rename in
    // a common variable condition.
    RenameVariable(side.m_wVarID, side.m_wRenameID, NamesOfScope(scope), *side.m_lpNames);
}

// ---- status condition 2 ----

cStatusCond2Dialog::cStatusCond2Dialog(WORD wResID, cWindowBase* lpParent, int32_t nKind,
                                       cConditionEditContext* lpContext, cDlgManager* lpManager,
                                       cCtrlBase* lpAnchor, int32_t bCenter)
    : cConditionDialog(wResID, lpParent, nKind, lpContext, lpManager, lpAnchor, bCenter)
{
    cEdCondition& w = m_Work;
    // Flag 1 is the first one offered for a chara.
    if (m_Context.m_bNew)
        w.m_byItem = 1;
    BuildSubjectNames(m_Subjects, 1);
    // "消滅" (flag 0) is never offered for a chara.
    NamesOf(m_CharaFlags, CharaStateTable, 1, kCharaStateCount);
    NamesOf(m_SystemFlags, SystemStateTable, 0, kSystemStateCount);
    KeepIn(w.m_byOwner, 0, m_Subjects.Count() - 1);
    m_nFlagList = w.m_byOwner == 2 ? 1 : 0;
    // The lists start at different flags, so first is both the lower limit and the value of row 0.
    // For a chara with 6 rows the range is 1 .. 1 + 6 - 1 = 6; for the system with 2 rows it is 0
    // .. 1.
    const int32_t first = m_nFlagList ? 0 : 1;
    cCheckedVector<cString>& flags = m_nFlagList ? m_SystemFlags : m_CharaFlags;
    KeepIn(w.m_byItem, first, first + flags.Count() - 1);
    // Looked up only after the subject and flag are corrected, so an out-of-range stored flag does
    // not pick the value list.
    m_lpValueDef = FlagOf(w.m_byOwner, w.m_byItem);
    KeepIn(w.m_byCompare, 0, LastOf(CompareNames));

    BindCombo(IDC_STAT2COND_SUBJECT, &w.m_byOwner, &m_Subjects, 0);
    BindCombo(IDC_STAT2COND_ITEM, &w.m_byItem, &flags, first);
    if (m_lpValueDef) {
        // A flag's values need not start at 0: with a low of 1 and three names, the stored value
        // is kept inside 1 .. 3 and row 0 stands for 1.
        const int32_t low = m_lpValueDef->m_nLow;
        KeepIn(w.m_sIndex, low, LastOf(StateValueNames(*m_lpValueDef), low));
        BindCombo(IDC_STAT2COND_VALUE, &w.m_sIndex, StateValueNames(*m_lpValueDef), low);
    } else {
        BindCombo(IDC_STAT2COND_VALUE, &w.m_sIndex, nullptr, 0);
    }
    BindCombo(IDC_STAT2COND_COMPARE, &w.m_byCompare, CompareNames, 0);
    // Another flag has other values, so choosing one has to replace the value list as well.
    Handle(IDC_STAT2COND_ITEM, [this] { UpdateValues(); });
}

void cStatusCond2Dialog::UpdateValues()
{
    auto* subject = CtrlOf<cComboCtrl<int8_t>>(IDC_STAT2COND_SUBJECT);
    auto* flag = CtrlOf<cComboCtrl<int8_t>>(IDC_STAT2COND_ITEM);
    auto* value = CtrlOf<cComboCtrl<int16_t>>(IDC_STAT2COND_VALUE);
    if (!subject || !flag || !value)
        return;
    const cStateDef* def = FlagOf(subject->GetCurData(), flag->GetCurData());
    // While the flag is the same one, the value combo is left alone and keeps its choice.
    if (!def || def == m_lpValueDef)
        return;
    m_lpValueDef = def;
    // The base goes with the table: with the old m_nMin, a row of the new table would stand for
    // the wrong value.
    value->m_nMin = def->m_nLow;
    value->SetTable(StateValueNames(*def));
}

void cStatusCond2Dialog::UpdateCtrls()
{
    if (m_bUpdating)
        return;
    // Filling a combo can lead back into this method; the mark makes such a nested call return at
    // once.
    m_bUpdating = 1;
    auto* subject = CtrlOf<cComboCtrl<int8_t>>(IDC_STAT2COND_SUBJECT);
    auto* flag = CtrlOf<cComboCtrl<int8_t>>(IDC_STAT2COND_ITEM);
    if (subject && flag) {
        // The first entry is flag 0 of the system, flag 1 of a chara.
        const int32_t list = subject->GetCurData() == 2 ? 1 : 0;
        if (list != m_nFlagList) {
            // The mark, the base and the rows change together. For a switch from a chara to the
            // system, row 0 goes from flag 1 to flag 0.
            m_nFlagList = list;
            flag->m_nMin = list ? 0 : 1;
            flag->SetStrings(list ? &m_SystemFlags : &m_CharaFlags);
        }
    }
    // Runs after the flag list is settled, because it reads the flag from that combo.
    UpdateValues();
    m_bUpdating = 0;
}

// ---- status condition 3 ----

cStatusCond3Dialog::cStatusCond3Dialog(WORD wResID, cWindowBase* lpParent, int32_t nKind,
                                       cConditionEditContext* lpContext, cDlgManager* lpManager,
                                       cCtrlBase* lpAnchor, int32_t bCenter)
    : cConditionDialog(wResID, lpParent, nKind, lpContext, lpManager, lpAnchor, bCenter)
{
    cEdCondition& w = m_Work;
    // The second argument 0 leaves the system out of the subjects, so the limit for the owner is
    // taken from this shorter list.
    BuildSubjectNames(m_Subjects, 0);
    KeepIn(w.m_byOwner, 0, m_Subjects.Count() - 1);
    KeepIn(w.m_byItem, 0, LastOf(FacingStateNames));
    // The comparison byte holds an index into TruthNames here, not into CompareNames as in the
    // status conditions, and so has a limit of its own.
    KeepIn(w.m_byCompare, 0, LastOf(TruthNames));
    BindCombo(IDC_STAT2COND_SUBJECT, &w.m_byOwner, &m_Subjects, 0);
    BindCombo(IDC_STAT2COND_ITEM, &w.m_byItem, FacingStateNames, 0);
    BindCombo(IDC_STAT2COND_COMPARE, &w.m_byCompare, TruthNames, 0);
}

// ---- distance condition ----

cDistanceCondDialog::cDistanceCondDialog(WORD wResID, cWindowBase* lpParent, int32_t nKind,
                                         cConditionEditContext* lpContext, cDlgManager* lpManager,
                                         cCtrlBase* lpAnchor, int32_t bCenter)
    : cConditionDialog(wResID, lpParent, nKind, lpContext, lpManager, lpAnchor, bCenter)
{
    cEdCondition& w = m_Work;
    // The default lies inside the 0 .. 40 that the value edit accepts below.
    if (m_Context.m_bNew)
        w.m_nValue = 10;
    KeepIn(w.m_byOwner, 0, LastOf(DistanceOwnerNames));
    KeepIn(w.m_byDistanceMode, 0, LastOf(DistanceModeNames));
    // In this kind the comparison byte chooses between the entries of InsideOutsideNames, so it is
    // limited by that table.
    KeepIn(w.m_byCompare, 0, LastOf(InsideOutsideNames));
    BindCombo(IDC_DISTCOND_TARGET, &w.m_byOwner, DistanceOwnerNames, 0);
    BindCombo(IDC_DISTCOND_AXIS, &w.m_byDistanceMode, DistanceModeNames, 0);
    BindValue(IDC_DISTCOND_VALUE, &w.m_nValue, 0, 40, IDC_DISTCOND_VALUE_SPIN);
    BindCombo(IDC_DISTCOND_INSIDE, &w.m_byCompare, InsideOutsideNames, 0);
}
