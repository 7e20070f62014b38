// The edit dialog of the ground turn move (kind 3 "地上折り返し移動",
// IDD_GROUND_TURN_MOVE_COMMAND): the speed and distance, inertia and
// animation groups of every move. A new one lasts 1/10 s with a maximum
// speed of 200.
#pragma once
#include "editor/flows/win32/MoveDialog.h"
#include "editor/flows/win32/GroundTurnMoveDialogIds.h"

class cGroundTurnMoveDialog : public cMoveDialog {
public:
    cGroundTurnMoveDialog(WORD wResID, cWindowBase* lpParent, int32_t nKind, cCommandEditContext* lpContext,
                          cDlgManager* lpManager, cCtrlBase* lpAnchor, int32_t bCenter);
    void UpdateCtrls() override { UpdateSpeedDistanceRules(); }
};
