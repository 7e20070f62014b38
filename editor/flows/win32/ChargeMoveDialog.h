// The edit dialog of the charge move (kind 5 "突撃移動",
// IDD_CHARGE_MOVE_COMMAND): a target offset, an angle and switches, always
// enabled, and the speed and distance, inertia and animation groups. A new
// one lasts 1/10 s with a maximum speed of 200.
#pragma once
#include "editor/flows/win32/MoveDialog.h"
#include "editor/flows/win32/ChargeMoveDialogIds.h"

class cChargeMoveDialog : public cMoveDialog {
public:
    cChargeMoveDialog(WORD wResID, cWindowBase* lpParent, int32_t nKind, cCommandEditContext* lpContext,
                      cDlgManager* lpManager, cCtrlBase* lpAnchor, int32_t bCenter);
    void UpdateCtrls() override { UpdateSpeedDistanceRules(); }
};
