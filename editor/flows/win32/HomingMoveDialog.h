// The edit dialog of the homing move (kind 6 "誘導移動",
// IDD_HOMING_MOVE_COMMAND): its imprecision, a target offset and switches,
// always enabled, and the speed and distance, inertia and animation groups.
// A new one lasts 1/10 s, homes exactly, with a maximum speed of 200.
#pragma once
#include "editor/flows/win32/MoveDialog.h"
#include "editor/flows/win32/HomingMoveDialogIds.h"

class cHomingMoveDialog : public cMoveDialog {
public:
    static constexpr WORD kTemplate = IDD_HOMING_MOVE_COMMAND;
    explicit cHomingMoveDialog(const Open& open);
    void UpdateCtrls() override { UpdateSpeedDistanceRules(); }
};
