// The edit dialog of the circle move (kind 4 "円移動",
// IDD_CIRCLE_MOVE_COMMAND): rotation, start and end angles, radius, switches
// and time or speed (the angle step). A new one is given by speed 20 from 0
// to 360 degrees on a radius of 6 half blocks.
#pragma once
#include "editor/flows/win32/MoveDialog.h"
#include "editor/flows/win32/CircleMoveDialogIds.h"

class cCircleMoveDialog : public cMoveDialog {
public:
    static constexpr WORD kTemplate = IDD_CIRCLE_MOVE_COMMAND;
    explicit cCircleMoveDialog(const Open& open);
    // Time or speed by the setting type; the animation by 1400.
    void UpdateCtrls() override;

private:
    cComboCtrl<int8_t>* m_lpTimeOrSpeed = nullptr;
};
