// The edit dialog of the ground turn move (kind 3 "地上折り返し移動",
// IDD_GROUND_TURN_MOVE_COMMAND): the speed and distance, inertia and
// animation groups of every move. A new one lasts 1/10 s with a maximum
// speed of 200.
#pragma once
#include "editor/flows/win32/MoveDialog.h"
#include "editor/flows/win32/GroundTurnMoveDialogIds.h"

class cGroundTurnMoveDialog : public cMoveDialog {
public:
    static constexpr WORD kTemplate = IDD_GROUND_TURN_MOVE_COMMAND;
    explicit cGroundTurnMoveDialog(const Open& open);
    void UpdateCtrls() override { UpdateSpeedDistanceRules(); }
};
