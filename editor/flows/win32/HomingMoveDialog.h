// The edit dialog of the homing move (kind 6 "誘導移動",
// IDD_HOMING_MOVE_COMMAND): its imprecision, a target offset and switches,
// always enabled, and the speed and distance, inertia and animation groups.
// A new one lasts 1/10 s, homes exactly, with a maximum speed of 200.
#pragma once
#include "editor/flows/win32/MoveDialog.h"
#include "editor/flows/win32/HomingMoveDialogIds.h"

class cHomingMoveDialog : public cMoveDialog {
public:
    cHomingMoveDialog(WORD wResID, cWindowBase* lpParent, int32_t nKind, cCommandEditContext* lpContext,
                      cDlgManager* lpManager, cCtrlBase* lpAnchor, int32_t bCenter);
    void UpdateCtrls() override { UpdateSpeedDistanceRules(); }
};
