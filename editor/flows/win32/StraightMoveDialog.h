// The edit dialog of the straight move (kind 2 "直線移動",
// IDD_STRAIGHT_MOVE_COMMAND): a direction, or a target point in one of four
// coordinate systems, with an angle and switches; the speed and distance,
// inertia and animation groups of every move. A new one lasts 1/10 s with a
// maximum speed of 200.
#pragma once
#include "editor/flows/win32/MoveDialog.h"
#include "editor/flows/win32/StraightMoveDialogIds.h"

class cStraightMoveDialog : public cMoveDialog {
public:
    static constexpr WORD kTemplate = IDD_STRAIGHT_MOVE_COMMAND;
    explicit cStraightMoveDialog(const Open& open);
    // By direction: the direction and its reversal; by target point: the
    // coordinate system, the X and Y switches with their values, and the
    // mirror boxes, which absolute and screen coordinates clear. Then the
    // shared rules.
    void UpdateCtrls() override;

private:
    cComboCtrl<int8_t>* m_lpTargetMode = nullptr;
    cComboCtrl<int8_t>* m_lpDirection = nullptr;
    cComboCtrl<int8_t>* m_lpCoord = nullptr;
    cCheckCtrl<int8_t>* m_lpMirrorX = nullptr;
    cCheckCtrl<int8_t>* m_lpMirrorY = nullptr;
};
