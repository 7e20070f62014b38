/*
 * Ties the controls of the straight move dialog to the fields of the command's move record and
 * greys those that the chosen way of aiming leaves unused. The constructor writes the values of a
 * new command, then binds, keeping pointers to the lists and boxes that the enable rules read
 * later. Those rules go by what the controls show at the moment, not by the record.
 */
#include "editor/flows/win32/StraightMoveDialog.h"

#include "game/data/records/MoveShotVocabulary.h"

namespace {
// A position in MoveDirectionNames, since it is compared with GetCurSel: a change in the order of
// that list has to be followed here.
constexpr int32_t kInputDirection = 12;   // "入力方向": no mirrored rotation
}

cStraightMoveDialog::cStraightMoveDialog(const Open& open)
    : cMoveDialog(kTemplate, open)
{
    cEdMove& m = Move();
    if (IsNew()) {
        m_Work.m_sTime = 1;
        m.m_sMaxSpeed = 200;
    }
    BindTimeControls();
    m_lpTargetMode = BindCombo(IDC_STRAIGHT_TARGET_MODE, &m.m_byTargetMode, StraightTargetModeNames, 0);
    m_lpDirection = BindCombo(IDC_MOVE_DIRECTION, &m.m_byDirection, MoveDirectionNames, 0);
    BindCheck(IDC_STRAIGHT_REVERSE_ON_TURN, &m.m_bReverseOnTurn);
    m_lpCoord = BindCombo(IDC_STRAIGHT_COORD, &m.m_byCoordMode, StraightCoordModeNames, 0);
    BindCheck(IDC_STRAIGHT_TARGET_X_ON, &m.m_bTargetXOn);
    BindCheck(IDC_STRAIGHT_TARGET_Y_ON, &m.m_bTargetYOn);
    BindTargetOffsets();
    // No BindCheck for the mirror boxes stands in this constructor: they are looked up by id once
    // the shared target controls are bound, because UpdateCtrls has to untick them.
    m_lpMirrorX = CtrlOf<cCheckCtrl<int8_t>>(IDC_MOVE_MIRROR_X);
    m_lpMirrorY = CtrlOf<cCheckCtrl<int8_t>>(IDC_MOVE_MIRROR_Y);
    BindCheck(IDC_STRAIGHT_UNTIL_TARGET, &m.m_bUntilTarget);
    BindCheck(IDC_MOVE_SMOOTH, &m.m_bSmooth);
    BindAngle();
    BindCheck(IDC_STRAIGHT_NO_HORIZONTAL, &m.m_bNoHorizontal);
    BindCheck(IDC_MOVE_NO_VERTICAL, &m.m_bNoVertical);
    BindCheck(IDC_MOVE_KEEP_FACING, &m.m_bKeepFacing);
    BindSpeedDistanceGroup();
}

void cStraightMoveDialog::UpdateCtrls()
{
    static const WORD kTargetGroup[] = {IDC_STRAIGHT_COORD,  IDC_STRAIGHT_TARGET_X_ON, IDC_MOVE_TARGET_X,
                                        IDC_MOVE_TARGET_X_DOT, IDC_MOVE_MIRROR_X,      IDC_STRAIGHT_TARGET_Y_ON,
                                        IDC_MOVE_TARGET_Y,   IDC_MOVE_TARGET_Y_DOT,    IDC_MOVE_MIRROR_Y,
                                        IDC_STRAIGHT_UNTIL_TARGET, IDC_MOVE_SMOOTH};
    // Only position 1 means a target point; no selection (-1) is treated as a direction too.
    if (m_lpTargetMode->GetCurSel() != 1) {
        // By direction.
        EnableItem(IDC_MOVE_DIRECTION, 1);
        EnableItem(IDC_STRAIGHT_REVERSE_ON_TURN, 1);
        for (WORD id : kTargetGroup)
            EnableItem(id, 0);
        EnableItem(IDC_MOVE_MIRROR_ROTATION, m_lpDirection->GetCurSel() != kInputDirection);
    } else {
        // By target point.
        EnableItem(IDC_MOVE_DIRECTION, 0);
        EnableItem(IDC_STRAIGHT_REVERSE_ON_TURN, 0);
        for (WORD id : {IDC_STRAIGHT_COORD, IDC_STRAIGHT_TARGET_X_ON, IDC_STRAIGHT_TARGET_Y_ON,
                        IDC_STRAIGHT_UNTIL_TARGET, IDC_MOVE_SMOOTH})
            EnableItem(id, 1);
        // Absolute and screen points are not mirrored.
        const int32_t coord = m_lpCoord->GetCurSel();
        const bool mirrorable = coord != 2 && coord != 3;
        EnableItem(IDC_MOVE_MIRROR_X, mirrorable);
        EnableItem(IDC_MOVE_MIRROR_Y, mirrorable);
        // Greying alone would leave a tick standing. Going from coordinate choice 2 back to 0
        // enables the boxes again but does not bring the ticks back.
        if (!mirrorable) {
            m_lpMirrorX->SetCheck(0);
            m_lpMirrorY->SetCheck(0);
        }
        // Has to follow the mirror rule above, as it only takes away: with coordinate choice 0, X
        // off and Y on, mirror X is enabled and then disabled, mirror Y stays enabled.
        const int32_t x = Checked(IDC_STRAIGHT_TARGET_X_ON), y = Checked(IDC_STRAIGHT_TARGET_Y_ON);
        EnableItem(IDC_MOVE_TARGET_X, x);
        EnableItem(IDC_MOVE_TARGET_X_DOT, x);
        if (!x)
            EnableItem(IDC_MOVE_MIRROR_X, 0);
        EnableItem(IDC_MOVE_TARGET_Y, y);
        EnableItem(IDC_MOVE_TARGET_Y_DOT, y);
        if (!y)
            EnableItem(IDC_MOVE_MIRROR_Y, 0);
        EnableItem(IDC_MOVE_MIRROR_ROTATION, 1);
    }
    UpdateSpeedDistanceRules();
}
