// The edit dialog of the off-screen avoiding move (kind 7 "画面外回避移動",
// IDD_AVOID_OFFSCREEN_MOVE_COMMAND): a direction, the facing switch and the
// speed and distance, inertia and animation groups. A new one lasts 1/10 s
// with a maximum speed of 200.
#pragma once
#include "editor/flows/win32/MoveDialog.h"
#include "editor/flows/win32/AvoidOffscreenMoveDialogIds.h"

class cAvoidOffscreenMoveDialog : public cMoveDialog {
public:
    static constexpr WORD kTemplate = IDD_AVOID_OFFSCREEN_MOVE_COMMAND;
    explicit cAvoidOffscreenMoveDialog(const Open& open);
    void UpdateCtrls() override { UpdateSpeedDistanceRules(); }
};
