/*
 * Edits a condition that compares a status or variable on the left with a constant, random value,
 * status or variable on the right. The constructor bounds the stored fields and binds them; from
 * then on UpdateCtrls copies the controls into m_Work and derives every enable, list and range
 * from there. UpdateSide serves both sides through cSide, which records the lists its two combos
 * show so that they are refilled only on a change. UpdateRanges has to come after UpdateSide, as
 * it reads the item combo that may just have been refilled.
 */
#include "editor/flows/win32/StatusCondDialog.h"

#include "editor/flows/ConditionText.h"
#include "editor/framework/NameList.h"

namespace {

constexpr int32_t kValueLimit = 999999;

template <class Table>
void StatusNamesOf(cCheckedVector<cString>& out, const Table* table, int32_t first, int32_t end)
{
    out.clear();
    for (int32_t i = first; i < end; ++i)
        out.push_back(cString(table[i].m_strName));
}

// Null for an item outside the subject's table, including the -1 passed when the item combo is
// missing.
const cStatusDef* StatusOf(int32_t subject, int32_t item)
{
    if (subject == 2)
        return item >= 0 && item < kSystemStatusCount ? &SystemStatusTable[item] : nullptr;
    return item >= 0 && item < kCharaStatusCount ? &CharaStatusTable[item] : nullptr;
}

// A value edit's range, its shown value moved inside it.
void SetRangeKeeping(cEditValCtrl<int32_t>* edit, int32_t lo, int32_t hi)
{
    if (!edit)
        return;
    // The range is set before the value moves. With a range of 0 to 100, a shown 250 becomes 100,
    // -5 becomes 0 and 40 stays.
    edit->SetRange(lo, hi);
    const int32_t v = edit->GetValue();
    if (v < lo || v > hi)
        edit->SetValue(v < lo ? lo : hi);
}

} // namespace

cStatusCondDialog::cStatusCondDialog(const Open& open)
    : cConditionDialog(kTemplate, open)
{
    cEdCondition& w = m_Work;
    if (IsNew()) {
        // Variable numbers start at 1, the first value of both variable combos.
        w.m_sIndex = 1;
        w.m_sValueIndex = 1;
    }
    BuildSubjectNames(m_Subjects, 1);
    StatusNamesOf(m_CharaItems, CharaStatusTable, 0, kCharaStatusCount);
    StatusNamesOf(m_SystemItems, SystemStatusTable, 0, kSystemStatusCount);
    // Each side keeps its own name list, because the left may show common names while the right
    // shows stage names.
    m_Left = {IDC_STATCOND_LEFT_VAR, IDC_STATCOND_LEFT_RENAME, IDC_STATCOND_ITEM, &m_LeftVarNames};
    m_Right = {IDC_STATCOND_RIGHT_VAR, IDC_STATCOND_RIGHT_RENAME, IDC_STATCOND_RIGHT_ITEM, &m_RightVarNames};

    // Each side: its subject, the item of that subject's list, its scope and
    // the variable of the list its source shows.
    auto side = [this](cSide& s, int8_t& subject, int8_t& item, int8_t& scope, int16_t& var, bool variable) {
        // The order matters: the bounded subject selects the item list, whose count then bounds
        // the item. The references point into m_Work, so the bounded values are what the combos
        // are bound to.
        KeepIn(subject, 0, m_Subjects.Count() - 1);
        s.m_nItemList = subject == 2 ? 1 : 0;
        cCheckedVector<cString>& items = s.m_nItemList ? m_SystemItems : m_CharaItems;
        KeepIn(item, 0, items.Count() - 1);
        KeepIn(scope, 0, LastValueOf(VariableScopeNames));
        BindCombo(s.m_wItemID, &item, &items, 0);
        if (variable) {
            MakeVariableList(*s.m_lpNames, scope, var);
            // List 3 holds the stage names (scope 1), list 2 the common ones. The list is built
            // before the number is bounded, because its count is the upper limit.
            s.m_nList = scope == 1 ? 3 : 2;
            KeepIn(var, 1, s.m_lpNames->Count());
        } else {
            // Any source other than a variable starts with the chara variables, even where the
            // combo will be greyed; UpdateSide swaps the list when a variable is chosen later.
            s.m_nList = 1;
            KeepIn(var, 1, LastValueOf(CharaVariableNames, 1));
        }
    };
    KeepIn(w.m_byLeftKind, 0, LastValueOf(LeftOperandNames));
    KeepIn(w.m_byValueSource, 0, LastValueOf(RightOperandNames));
    KeepIn(w.m_byCompare, 0, LastValueOf(CompareNames));

    BindCombo(IDC_STATCOND_LEFT_SOURCE, &w.m_byLeftKind, LeftOperandNames, 0);
    BindCombo(IDC_STATCOND_SUBJECT, &w.m_byOwner, &m_Subjects, 0);
    // Has to run before the variable combo is bound: it sets m_nList, which selects the table or
    // the name list below, and it bounds the scope for the next combo.
    side(m_Left, w.m_byOwner, w.m_byItem, w.m_byLeftScope, w.m_sIndex, w.m_byLeftKind == 1);
    BindCombo(IDC_STATCOND_LEFT_SCOPE, &w.m_byLeftScope, VariableScopeNames, 0);
    if (m_Left.m_nList == 1)
        BindCombo(IDC_STATCOND_LEFT_VAR, &w.m_sIndex, CharaVariableNames, 1);
    else
        BindCombo(IDC_STATCOND_LEFT_VAR, &w.m_sIndex, &m_LeftVarNames, 1);
    // The list is looked up at the click, not when the dialog opens, so the rename goes to the
    // names on show then.
    OnClick(IDC_STATCOND_LEFT_RENAME, [this] { Rename(m_Left, m_Left.m_nList == 3 ? 1 : 0); });

    BindCombo(IDC_STATCOND_RIGHT_SOURCE, &w.m_byValueSource, RightOperandNames, 0);
    BindValue(IDC_STATCOND_VALUE, &w.m_nValue, -kValueLimit, kValueLimit, IDC_STATCOND_VALUE_SPIN);
    BindValue(IDC_STATCOND_RAND_MIN, &w.m_nRandomMin, -kValueLimit, kValueLimit, IDC_STATCOND_RAND_MIN_SPIN);
    BindValue(IDC_STATCOND_RAND_MAX, &w.m_nRandomMax, -kValueLimit, kValueLimit, IDC_STATCOND_RAND_MAX_SPIN);
    BindCombo(IDC_STATCOND_RIGHT_SUBJECT, &w.m_byValueOwner, &m_Subjects, 0);
    // Value source 3 is the variable operand; the left side uses kind 1 for the same thing.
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

// Brings one side's item and variable combos in line with its subject, item and scope. bStatus and
// bVariable say what the side's source is; with both clear, as for a constant, the variable combo
// and its rename button are greyed.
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
        // The item passed in was read under the old list, so it is read again; otherwise the test
        // for item 0 below could judge an entry no longer on show.
        item = items->GetCurData();
    }
    // Item 0 of a chara is the status that needs a variable number. Its names are a fixed table,
    // so renaming is off. Item 0 of the system is an ordinary value and does not come here.
    if (bStatus && subject != 2 && item == 0) {
        if (side.m_nList != 1)
            var->SetTable(CharaVariableNames);
        side.m_nList = 1;
        EnableItem(side.m_wVarID, 1);
        EnableItem(side.m_wRenameID, 0);
    } else if (bVariable) {
        const int32_t list = scope == 1 ? 3 : 2;
        // Refilling only on a change leaves the chosen number alone when some other control caused
        // the update.
        if (side.m_nList != list) {
            MakeNameList(*side.m_lpNames, VariableNamesOf(scope));
            var->SetStrings(side.m_lpNames);
        }
        side.m_nList = list;
        EnableItem(side.m_wVarID, 1);
        EnableItem(side.m_wRenameID, 1);
    } else {
        // m_nList is left as it was: the greyed combo still holds that list and needs no refill if
        // the same source comes back.
        EnableItem(side.m_wVarID, 0);
        EnableItem(side.m_wRenameID, 0);
    }
}

void cStatusCondDialog::UpdateRanges()
{
    // A variable on the left has no range of its own and takes the full -999999 to 999999.
    int32_t lo = -kValueLimit, hi = kValueLimit;
    if (m_Work.m_byLeftKind == 0) {
        // The system values have ranges of their own, which they keep; none
        // of them is given in percent.
        auto* items = CtrlOf<cComboCtrl<int8_t>>(IDC_STATCOND_ITEM);
        // The item comes from the combo rather than m_Work, which was filled before UpdateSide
        // could change the item list.
        const cStatusDef* def = StatusOf(m_Work.m_byOwner, items ? items->GetCurData() : -1);
        const bool percent = def && m_Work.m_byOwner != 2 && def->m_bMaximum;
        if (def) {
            lo = def->m_nOperandMin;
            hi = def->m_nOperandMax;
        }
        EnableItem(IDC_STATCOND_PERCENT, percent);
        if (!percent) {
            // The tick is removed as well as greyed, so that a percent setting from an earlier
            // status is not stored with one that does not allow it.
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
    // The rules below read m_Work, so it must first take over what the controls show.
    AllCtrlToData();
    const cEdCondition& w = m_Work;
    const int32_t leftStatus = w.m_byLeftKind == 0;
    EnableItem(IDC_STATCOND_SUBJECT, leftStatus);
    EnableItem(IDC_STATCOND_ITEM, leftStatus);
    EnableItem(IDC_STATCOND_LEFT_SCOPE, !leftStatus);
    UpdateSide(m_Left, leftStatus, w.m_byLeftKind == 1, w.m_byOwner, w.m_byItem, w.m_byLeftScope);
    // 0 is a constant, 1 a random value, 2 a status and 3 a variable; at most one group of
    // controls on the right is enabled.
    const int32_t source = w.m_byValueSource;
    EnableItem(IDC_STATCOND_VALUE, source == 0);
    EnableItem(IDC_STATCOND_RAND_MIN, source == 1);
    EnableItem(IDC_STATCOND_RAND_MAX, source == 1);
    EnableItem(IDC_STATCOND_RIGHT_SUBJECT, source == 2);
    EnableItem(IDC_STATCOND_RIGHT_ITEM, source == 2);
    EnableItem(IDC_STATCOND_RIGHT_SCOPE, source == 3);
    UpdateSide(m_Right, source == 2, source == 3, w.m_byValueOwner, w.m_byValueItem, w.m_byValueScope);
    UpdateRanges();
    m_bUpdating = 0;
}

// Renames the variable chosen on one side, then refreshes the other side if it shows the same
// list. A failed or abandoned rename leaves both lists alone.
void cStatusCondDialog::Rename(cSide& side, int32_t scope)
{
    // The common names reach their file at exit, or with the next rename in
    // a common variable condition.
    if (!RenameVariable(side.m_wVarID, side.m_wRenameID, VariableNamesOf(scope), *side.m_lpNames))
        return;
    // The other side may list the same names: it shows the new one too.
    cSide& other = &side == &m_Left ? m_Right : m_Left;
    auto* combo = CtrlOf<cComboCtrl<int16_t>>(other.m_wVarID);
    if (other.m_nList != side.m_nList || !combo)
        return;
    // Rebuilt around the other side's own number: if the left renames variable 5 while the right
    // shows 8, the right stays on 8.
    MakeVariableList(*other.m_lpNames, scope, combo->GetCurData());
    combo->SetStrings(other.m_lpNames);
}
