/*
 * Binds a homing move's imprecision, target offsets, switches and speed group to the move record,
 * after a new command's defaults.
 */
#include "editor/flows/win32/HomingMoveDialog.h"

cHomingMoveDialog::cHomingMoveDialog(const Open& open)
    : cMoveDialog(kTemplate, open)
{
    cEdMove& m = Move();
    // Just these three values are set for a new command; the imprecision per clone and the
    // switches stay as the record has them.
    if (IsNew()) {
        m_Work.m_sTime = 1;
        m.m_sRadius = 0;
        m.m_sMaxSpeed = 200;
    }
    BindTimeControls();
    BindValue(IDC_HOMING_IMPRECISION, &m.m_sRadius, 0, 10, IDC_HOMING_IMPRECISION_SPIN);
    BindValue(IDC_HOMING_IMPRECISION_CLONE, &m.m_sRadiusPerClone, 0, 10, IDC_HOMING_IMPRECISION_CLONE_SPIN);
    BindTargetOffsets();
    BindCheck(IDC_MOVE_SMOOTH, &m.m_bSmooth);
    BindCheck(IDC_MOVE_NO_HORIZONTAL, &m.m_bNoHorizontal);
    BindCheck(IDC_MOVE_NO_VERTICAL, &m.m_bNoVertical);
    BindCheck(IDC_MOVE_KEEP_FACING, &m.m_bKeepFacing);
    BindSpeedDistanceGroup();
}
