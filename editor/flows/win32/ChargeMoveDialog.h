// The edit dialog of the charge move (kind 5 "突撃移動",
// IDD_CHARGE_MOVE_COMMAND): a target offset, an angle and switches, always
// enabled, and the speed and distance, inertia and animation groups. A new
// one lasts 1/10 s with a maximum speed of 200.
#pragma once
#include "editor/flows/win32/MoveDialog.h"
#include "editor/flows/win32/ChargeMoveDialogIds.h"

class cChargeMoveDialog : public cMoveDialog {
public:
    static constexpr WORD kTemplate = IDD_CHARGE_MOVE_COMMAND;
    explicit cChargeMoveDialog(const Open& open);
    void UpdateCtrls() override { UpdateSpeedDistanceRules(); }
};
