/*
 * Edits a circular move that is given either by run time or by angle step; UpdateCtrls enables the
 * fields of one and greys those of the other. The angles have no fields of their own in the move
 * record: the start is kept in m_sAngle and the end in m_sDistance.
 */
#include "editor/flows/win32/CircleMoveDialog.h"

#include "game/data/records/MoveShotVocabulary.h"

cCircleMoveDialog::cCircleMoveDialog(const Open& open)
    : cMoveDialog(kTemplate, open)
{
    cEdMove& m = Move();
    if (IsNew()) {
        m.m_bySpecMode = 1;   // "速度を指定"
        m_Work.m_sTime = 1;
        // With the end at 360 below, 20 degrees a step makes one full turn in 360 / 20 = 18 steps.
        m.m_sSpeed = 20;
        m.m_sAngle = 0;
        m.m_sDistance = 360;  // the end angle
        m.m_sRadius = 6;
    }
    BindTimeControls();
    BindCombo(IDC_CIRCLE_ROTATION, &m.m_byDirection, CircleTurnNames, 0);
    BindCheck(IDC_MOVE_MIRROR_X, &m.m_bMirrorX);
    BindCheck(IDC_MOVE_MIRROR_Y, &m.m_bMirrorY);
    BindCheck(IDC_MOVE_NO_HORIZONTAL, &m.m_bNoHorizontal);
    BindCheck(IDC_MOVE_NO_VERTICAL, &m.m_bNoVertical);
    BindCheck(IDC_MOVE_KEEP_FACING, &m.m_bKeepFacing);
    m_lpTimeOrSpeed = BindCombo(IDC_MOVE_SPEC_MODE, &m.m_bySpecMode, CircleSpecModeNames, 0);
    BindValue(IDC_MOVE_SPEED, &m.m_sSpeed, -180, 180, IDC_MOVE_SPEED_SPIN);
    BindValue(IDC_MOVE_SPEED_CLONE, &m.m_sSpeedPerClone, -180, 180, IDC_MOVE_SPEED_CLONE_SPIN);
    // 7200 degrees are 20 full turns, in either direction.
    BindValue(IDC_CIRCLE_START, &m.m_sAngle, -7200, 7200, IDC_CIRCLE_START_SPIN);
    BindValue(IDC_CIRCLE_START_CLONE, &m.m_sAnglePerClone, -7200, 7200, IDC_CIRCLE_START_CLONE_SPIN);
    BindValue(IDC_CIRCLE_END, &m.m_sDistance, -7200, 7200, IDC_CIRCLE_END_SPIN);
    BindValue(IDC_CIRCLE_END_CLONE, &m.m_sDistancePerClone, -7200, 7200, IDC_CIRCLE_END_CLONE_SPIN);
    BindValue(IDC_CIRCLE_RADIUS, &m.m_sRadius, 0, 20, IDC_CIRCLE_RADIUS_SPIN);
    BindValue(IDC_CIRCLE_RADIUS_CLONE, &m.m_sRadiusPerClone, -20, 20, IDC_CIRCLE_RADIUS_CLONE_SPIN);
    BindAnimeGroup();
}

void cCircleMoveDialog::UpdateCtrls()
{
    // Row 1 is the value the constructor gives a new move. Any other selection, also none, counts
    // as by time.
    const int32_t bySpeed = m_lpTimeOrSpeed->GetCurSel() == 1;
    EnableItem(IDC_CMD_TIME, !bySpeed);
    EnableItem(IDC_CMD_TIME_CLONE, !bySpeed);
    EnableItem(IDC_MOVE_SPEED, bySpeed);
    EnableItem(IDC_MOVE_SPEED_CLONE, bySpeed);
    UpdateAnimeRule();
}
