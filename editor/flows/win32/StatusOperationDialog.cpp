/*
 * Edits a command that applies an operator to a status or variable, with a constant, random value,
 * status or variable as operand. The constructor binds eighteen parameters, and cSide lets both
 * sides share the code for owner, status, scope and number. Changes arrive in OnCtrlChanged:
 * UpdateCtrls handles lists and enables that follow the source, owner and kind, while
 * OnStatusChanged handles what follows the status, such as operand ranges. UpdateCtrls goes first,
 * because it may refill the status list that OnStatusChanged reads. The last left status is static
 * and so outlives each dialog.
 */
#include "editor/flows/win32/StatusOperationDialog.h"

#include "editor/flows/win32/ConditionDialog.h"
#include "editor/framework/NameList.h"
#include "game/data/records/FlowVocabulary.h"

namespace {
constexpr int32_t kValueLimit = 999999;
constexpr int32_t kSystem = 2;        // the owner "システム"
constexpr int32_t kCharaVariable = 0; // the status "キャラ変数"
constexpr int32_t kHP = 1, kSP = 2;
enum { kConstant = 0, kRandom, kStatusOperand, kVariableOperand };
// Kept in cSide::m_nList to tell which names the number combo holds, so that it is refilled only
// when this changes.
enum { kListNone = 0, kListCharaVars, kListCommon, kListStage };

template <class Table>
void NamesOf(cCheckedVector<cString>& out, const Table* table, int32_t count)
{
    out.clear();
    for (int32_t i = 0; i < count; ++i)
        out.push_back(cString(table[i].m_strName));
}

// A side's number list as it was stored: chara variables for a status side
// on "キャラ変数", else the variable names of its scope.
int32_t StoredList(int32_t bStatus, int32_t status, int32_t scope)
{
    if (bStatus && status == kCharaVariable)
        return kListCharaVars;
    return scope == 1 ? kListStage : kListCommon;
}
} // namespace

// Shared by all dialogs of this class. It starts at -1, which is also what Sel gives when nothing
// is chosen.
int32_t cStatusOperationDialog::s_nLastStatus = -1;

cStatusOperationDialog::cStatusOperationDialog(const Open& open)
    : cCommandDialog(kTemplate, open)
{
    cCommandParams& p = m_Work.m_Params;
    if (IsNew()) {
        m_Work.m_sTime = 0;
        m_Work.m_bParallel = 1;
        // Parameters 2 and 11 are the variable numbers of the two sides, whose lists start at 1;
        // parameter 16 ticks the bar box.
        p.At(2) = 1;
        p.At(11) = 1;
        p.At(16) = 1;
    }
    NamesOf(m_CharaStatuses, CharaStatusTable, kCharaStatusCount);
    NamesOf(m_SystemStatuses, SystemStatusTable, kSystemStatusCount);
    m_Left = {IDC_STATOP_LEFT_OWNER, IDC_STATOP_LEFT_STATUS, IDC_STATOP_LEFT_SCOPE,
              IDC_STATOP_LEFT_VAR,   IDC_STATOP_LEFT_RENAME, &m_LeftVarNames};
    m_Right = {IDC_STATOP_RIGHT_OWNER, IDC_STATOP_RIGHT_STATUS, IDC_STATOP_RIGHT_SCOPE,
               IDC_STATOP_RIGHT_VAR,   IDC_STATOP_RIGHT_RENAME, &m_RightVarNames};

    // Each side: owner, status of the owner's list, scope, and the number in
    // the list its stored parts choose (a variable past the names shows as
    // itself, so that OK keeps it).
    auto side = [this](cSide& s, int32_t& owner, int32_t& status, int32_t& scope, int32_t& number, int32_t bStatus) {
        // The owner picks the status list before the status combo is bound. Only 2 means the
        // system; other owners get the chara statuses.
        s.m_nStatusList = owner == kSystem ? 1 : 0;
        BindCombo(s.m_wOwnerID, &owner, OwnerNamesWithSystem, 0);
        BindCombo(s.m_wStatusID, &status, s.m_nStatusList ? &m_SystemStatuses : &m_CharaStatuses, 0);
        BindCombo(s.m_wScopeID, &scope, VariableScopeNames, 0);
        s.m_nList = StoredList(bStatus, status, scope);
        if (s.m_nList == kListCharaVars) {
            BindCombo(s.m_wVarID, &number, CharaVariableNames, 1);
        } else {
            MakeVariableList(*s.m_lpNames, s.m_nList == kListStage ? 1 : 0, number);
            BindCombo(s.m_wVarID, &number, s.m_lpNames, 1);
        }
    };
    BindCombo(IDC_STATOP_LEFT_SOURCE, &p.At(0), LeftOperandNames, 0);
    // The parameters do not follow the order of the arguments: owner 3, status 4, scope 1 and
    // number 2 here, and 12, 13, 10 and 11 on the right.
    side(m_Left, p.At(3), p.At(4), p.At(1), p.At(2), p.At(0) == 0);
    OnClick(IDC_STATOP_LEFT_RENAME, [this] { Rename(m_Left, Sel(IDC_STATOP_LEFT_SOURCE) == 1); });
    BindCheck(IDC_STATOP_BAR, &p.At(16));
    BindCheck(IDC_STATOP_NOT_INVINCIBLE, &p.At(17));
    BindCombo(IDC_STATOP_OPERATOR, &p.At(5), StatusOperatorNames, 0);
    BindCombo(IDC_STATOP_RIGHT_KIND, &p.At(6), RightOperandNames, 0);
    BindValue(IDC_STATOP_CONSTANT, &p.At(7), -kValueLimit, kValueLimit, IDC_STATOP_CONSTANT_SPIN);
    BindValue(IDC_STATOP_RAND_MIN, &p.At(8), -kValueLimit, kValueLimit, IDC_STATOP_RAND_MIN_SPIN);
    BindValue(IDC_STATOP_RAND_MAX, &p.At(9), -kValueLimit, kValueLimit, IDC_STATOP_RAND_MAX_SPIN);
    side(m_Right, p.At(12), p.At(13), p.At(10), p.At(11), p.At(6) == kStatusOperand);
    // Whether the side is a variable is asked at the click, since the kind may have changed after
    // the dialog opened.
    OnClick(IDC_STATOP_RIGHT_RENAME, [this] { Rename(m_Right, Sel(IDC_STATOP_RIGHT_KIND) == kVariableOperand); });
    BindCheck(IDC_STATOP_PERCENT, &p.At(14));
    BindCombo(IDC_STATOP_CALC_MODE, &p.At(15), StatusCalcNames, 0);
}

// The position chosen in a combo, or -1 if there is no choice or no such control. It is used on
// combos whose first value is 0, so position and stored value are the same number; -1 matches no
// case in the tests made on it.
int32_t cStatusOperationDialog::Sel(WORD wID)
{
    auto* combo = CtrlOf<cComboCtrl<int32_t>>(wID);
    return combo ? combo->GetCurSel() : -1;
}

LRESULT cStatusOperationDialog::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    // The base shows the values and runs UpdateCtrls with the initialised
    // flag still clear; the statuses' rules follow, then the enables again.
    m_bUpdating = 1;
    // With m_bUpdating set, an UpdateCtrls run by the base returns at once.
    const LRESULT r = cCommandDialog::OnInitDialog(wParam, lParam);
    m_bUpdating = 0;
    // Keeps OnStatusChanged from moving operand values while the dialog opens; it still records
    // the opened status as the last one, so a later change is measured against it.
    m_bInitialised = 0;
    OnStatusChanged(IDC_STATOP_LEFT_STATUS);
    OnStatusChanged(IDC_STATOP_RIGHT_STATUS);
    UpdateCtrls();
    m_bInitialised = 1;
    return r;
}

// A status choice goes straight to OnStatusChanged, which refreshes the number combo itself; none
// of the enables set directly in UpdateCtrls depends on the status.
void cStatusOperationDialog::OnCtrlChanged(WORD wID)
{
    if (wID == IDC_STATOP_LEFT_STATUS || wID == IDC_STATOP_RIGHT_STATUS) {
        OnStatusChanged(wID);
        return;
    }
    UpdateCtrls();
    // The left status's rules hang on the side, its owner's list and the
    // right side's kind too: they follow those choices as well.
    if (wID == IDC_STATOP_LEFT_SOURCE || wID == IDC_STATOP_LEFT_OWNER || wID == IDC_STATOP_RIGHT_KIND)
        OnStatusChanged(IDC_STATOP_LEFT_STATUS);
}

void cStatusOperationDialog::RefillStatuses(cSide& side)
{
    auto* status = CtrlOf<cComboCtrl<int32_t>>(side.m_wStatusID);
    const int32_t list = Sel(side.m_wOwnerID) == kSystem ? 1 : 0;
    // If the owner changes between two charas the list stays the same, and so the chosen status is
    // not disturbed.
    if (!status || list == side.m_nStatusList)
        return;
    side.m_nStatusList = list;
    status->SetStrings(list ? &m_SystemStatuses : &m_CharaStatuses);
}

void cStatusOperationDialog::UpdateNumber(cSide& side, int32_t bStatus, int32_t bVariable)
{
    auto* var = CtrlOf<cComboCtrl<int32_t>>(side.m_wVarID);
    if (!var)
        return;
    // The chara variables are shown only for a status side whose owner is not the system and whose
    // status is 0. This table cannot be renamed, so the button is greyed.
    if (bStatus && Sel(side.m_wOwnerID) != kSystem && Sel(side.m_wStatusID) == kCharaVariable) {
        if (side.m_nList != kListCharaVars)
            var->SetTable(CharaVariableNames);
        side.m_nList = kListCharaVars;
        EnableItem(side.m_wVarID, 1);
        EnableItem(side.m_wRenameID, 0);
    } else if (bVariable) {
        const int32_t list = Sel(side.m_wScopeID) == 1 ? kListStage : kListCommon;
        // Refilled only when the list differs, so an unrelated change does not touch the chosen
        // number.
        if (side.m_nList != list) {
            MakeNameList(*side.m_lpNames, VariableNamesOf(list == kListStage ? 1 : 0));
            var->SetStrings(side.m_lpNames);
        }
        side.m_nList = list;
        EnableItem(side.m_wVarID, 1);
        EnableItem(side.m_wRenameID, 1);
    } else {
        // The list and m_nList stay as they are and still agree when the side is enabled again.
        EnableItem(side.m_wVarID, 0);
        EnableItem(side.m_wRenameID, 0);
    }
}

void cStatusOperationDialog::UpdateLeftNumber()
{
    // With no source chosen Sel gives -1, both flags are 0, and the number and rename controls are
    // greyed.
    const int32_t source = Sel(IDC_STATOP_LEFT_SOURCE);
    UpdateNumber(m_Left, source == 0, source == 1);
}

void cStatusOperationDialog::UpdateRightNumber()
{
    const int32_t kind = Sel(IDC_STATOP_RIGHT_KIND);
    UpdateNumber(m_Right, kind == kStatusOperand, kind == kVariableOperand);
}

void cStatusOperationDialog::UpdateCtrls()
{
    if (m_bUpdating)
        return;
    m_bUpdating = 1;
    const int32_t leftStatus = Sel(IDC_STATOP_LEFT_SOURCE) == 0;
    EnableItem(IDC_STATOP_LEFT_OWNER, leftStatus);
    EnableItem(IDC_STATOP_LEFT_STATUS, leftStatus);
    EnableItem(IDC_STATOP_LEFT_SCOPE, !leftStatus);
    // Statuses are refilled before UpdateLeftNumber, which reads the chosen status to decide on
    // the chara variables. The right side keeps the same order.
    if (leftStatus)
        RefillStatuses(m_Left);
    UpdateLeftNumber();
    const int32_t kind = Sel(IDC_STATOP_RIGHT_KIND);
    if (kind == kStatusOperand)
        RefillStatuses(m_Right);
    const int32_t owner = Sel(IDC_STATOP_LEFT_OWNER);
    // Only for the chara owners 0 and 1; the explicit test also leaves out -1, when no owner is
    // chosen.
    EnableItem(IDC_STATOP_NOT_INVINCIBLE, leftStatus && (owner == 0 || owner == 1));
    EnableItem(IDC_STATOP_CONSTANT, kind == kConstant);
    EnableItem(IDC_STATOP_RAND_MIN, kind == kRandom);
    EnableItem(IDC_STATOP_RAND_MAX, kind == kRandom);
    EnableItem(IDC_STATOP_RIGHT_OWNER, kind == kStatusOperand);
    EnableItem(IDC_STATOP_RIGHT_STATUS, kind == kStatusOperand);
    EnableItem(IDC_STATOP_RIGHT_SCOPE, kind == kVariableOperand);
    UpdateRightNumber();
    m_bUpdating = 0;
}

// Applies the rules of the chosen status. The right status affects only its own number combo; the
// left one also sets the operand range, the percent and calculation controls and the bar box.
void cStatusOperationDialog::OnStatusChanged(WORD wID)
{
    // A variable on the left has no status rules: bar and calculation mode are greyed, and the
    // last status is left unchanged.
    if (wID == IDC_STATOP_LEFT_STATUS && Sel(IDC_STATOP_LEFT_SOURCE) == 1) {
        EnableItem(IDC_STATOP_BAR, 0);
        EnableItem(IDC_STATOP_CALC_MODE, 0);
        return;
    }
    if (wID == IDC_STATOP_RIGHT_STATUS) {
        if (Sel(IDC_STATOP_RIGHT_KIND) == kStatusOperand)
            UpdateRightNumber();
        return;
    }
    UpdateLeftNumber();
    const int32_t s = Sel(IDC_STATOP_LEFT_STATUS);
    // A system status takes the chara status of its place: the operand range
    // of places 0 to 4 is the full one. A status past the list (damaged
    // data) keeps the full range and offers nothing more.
    const cStatusDef* def = s >= 0 && s < kCharaStatusCount ? &CharaStatusTable[s] : nullptr;
    // Without a definition the limits are the full -999999 to 999999.
    const int32_t lo = def ? def->m_nOperandMin : -kValueLimit;
    const int32_t hi = def ? def->m_nOperandMax : kValueLimit;
    const int32_t kind = Sel(IDC_STATOP_RIGHT_KIND);
    auto* constant = CtrlOf<cEditValCtrl<int32_t>>(IDC_STATOP_CONSTANT);
    auto* randMin = CtrlOf<cEditValCtrl<int32_t>>(IDC_STATOP_RAND_MIN);
    auto* randMax = CtrlOf<cEditValCtrl<int32_t>>(IDC_STATOP_RAND_MAX);
    // Only the edits of the chosen kind take the range. Choosing another kind comes back here
    // through OnCtrlChanged, and its edits get the range then.
    if (kind == kConstant && constant)
        constant->SetRange(lo, hi);
    if (kind == kRandom && randMin && randMax) {
        randMin->SetRange(lo, hi);
        randMax->SetRange(lo, hi);
    }
    const int32_t owner = Sel(IDC_STATOP_LEFT_OWNER);
    // Statuses 1 and 2 of a chara owner get the calculation mode and the bar in place of the
    // percent box. The owner test matters, because places 1 and 2 in the system's list are other
    // values.
    if ((owner == 0 || owner == 1) && (s == kHP || s == kSP)) {
        EnableItem(IDC_STATOP_PERCENT, 0);
        EnableItem(IDC_STATOP_CALC_MODE, 1);
        EnableItem(IDC_STATOP_BAR, 1);
    } else {
        EnableItem(IDC_STATOP_PERCENT, def && def->m_bPercent);
        EnableItem(IDC_STATOP_CALC_MODE, 0);
        EnableItem(IDC_STATOP_BAR, 0);
    }
    // Values move only on a real change of status after opening, so a stored value is not altered
    // just by showing it.
    if (m_bInitialised && s != s_nLastStatus) {
        for (cEditValCtrl<int32_t>* edit : {constant, randMin, randMax}) {
            if (!edit)
                continue;
            const int32_t v = edit->GetValue();
            // Each edit is held to its own current limits rather than lo and hi, as the edits of
            // the other kinds may not have taken the new range. With limits 0 to 9, 25 becomes 9
            // and -3 becomes 0.
            if (v < edit->m_Core.m_Min || v > edit->m_Core.m_Max)
                edit->SetValue(v < edit->m_Core.m_Min ? edit->m_Core.m_Min : edit->m_Core.m_Max);
        }
    }
    // Also recorded while the dialog opens, when the block above is skipped.
    s_nLastStatus = s;
}

// Renames the variable a side shows and rebuilds the lists that contain it. Nothing is refilled
// unless RenameVariableOf reports success.
void cStatusOperationDialog::Rename(cSide& side, int32_t bVariable)
{
    auto* var = CtrlOf<cComboCtrl<int32_t>>(side.m_wVarID);
    // 0 stands for no choice. Variable numbers start at 1, so the test below turns it away with a
    // beep.
    const int32_t v = var && var->GetCurSel() >= 0 ? var->GetCurData() : 0;
    if (v < 1) {
        MessageBeep(MB_OK);
        return;
    }
    // A chara variable has no name to change.
    if (!bVariable || side.m_nList == kListCharaVars)
        return;
    // The common names reach their file at the editor's exit.
    const int32_t scope = side.m_nList == kListStage ? 1 : 0;
    if (!RenameVariableOf(*this, v, side.m_wRenameID, VariableNamesOf(scope)))
        return;
    // The list is rebuilt around v, the number just renamed, before the combo takes it again.
    MakeVariableList(*side.m_lpNames, scope, v);
    var->SetStrings(side.m_lpNames);
    // The other side may list the same names: it shows the new one too.
    cSide& other = &side == &m_Left ? m_Right : m_Left;
    auto* combo = CtrlOf<cComboCtrl<int32_t>>(other.m_wVarID);
    // Different lists share no names, so the other side needs a refill only when both show the
    // common or both the stage names.
    if (other.m_nList != side.m_nList || !combo)
        return;
    // Uses the other side's own number, which may differ from v.
    MakeVariableList(*other.m_lpNames, scope, combo->GetCurData());
    combo->SetStrings(other.m_lpNames);
}
