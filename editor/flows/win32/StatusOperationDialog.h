// The edit dialog of the status operation command (kind 22
// "ステータスの操作", IDD_STATUS_OPERATION_COMMAND): one assignment, left
// side (a status of a chara or the system, or a common or stage variable),
// operator, right side (a constant, a random range, a status or a variable),
// in parameters 0 to 17. The lists swap as the parts are chosen: a side's
// number lists the chara variables for the status "キャラ変数", else the
// names of its variable scope. The constant and random edits take the operand
// range of the left status; "％で指定" is offered where the status allows it,
// the calculation mode and the bar for HP and SP. No time fields: a new one
// runs in parallel with run time 0, variable 1 on both sides, the bar on.
//
// The status last chosen on the left is remembered for the class: choosing
// another one (not reopening on the same) moves the constant and random
// values inside its range.
#pragma once
#include <cstdint>

#include "editor/flows/win32/CommandDialog.h"
#include "editor/flows/win32/StatusOperationDialogIds.h"

class cStatusOperationDialog : public cCommandDialog {
public:
    static constexpr WORD kTemplate = IDD_STATUS_OPERATION_COMMAND;
    explicit cStatusOperationDialog(const Open& open);

    // Shows the values, then the two statuses' rules, then the enable rules.
    LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    // The enable rules of both sides and the lists their owners choose.
    void UpdateCtrls() override;
    // A status chosen on one side (IDC_STATOP_LEFT_STATUS or
    // IDC_STATOP_RIGHT_STATUS): its number list, and for the left one the
    // operand ranges and the percent, calculation and bar controls.
    void OnStatusChanged(WORD wID);

    cCheckedVector<cString> m_CharaStatuses;
    cCheckedVector<cString> m_SystemStatuses;
    cCheckedVector<cString> m_LeftVarNames;   // a side's common or stage names
    cCheckedVector<cString> m_RightVarNames;

    // The left status of the last change, for every dialog of the class (-1 none yet).
    static int32_t s_nLastStatus;

protected:
    void OnCtrlChanged(WORD wID) override;

private:
    // One side's number list and what it shows (0 none yet, 1 chara
    // variables, 2 common names, 3 stage names), its status list (0 chara, 1
    // system).
    struct cSide {
        WORD m_wOwnerID, m_wStatusID, m_wScopeID, m_wVarID, m_wRenameID;
        cCheckedVector<cString>* m_lpNames;
        int32_t m_nList = 0;
        int32_t m_nStatusList = 0;
    };
    void UpdateNumber(cSide& side, int32_t bStatus, int32_t bVariable);
    void UpdateLeftNumber();
    void UpdateRightNumber();
    void RefillStatuses(cSide& side);
    void Rename(cSide& side, int32_t bVariable);
    int32_t Sel(WORD wID);

    cSide m_Left{}, m_Right{};
    int32_t m_bUpdating = 0;
};
