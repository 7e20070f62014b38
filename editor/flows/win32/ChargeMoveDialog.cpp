/*
 * Puts a new command's two defaults into the working copy, then binds the time fields, three
 * switches and the base's move groups to it.
 */
#include "editor/flows/win32/ChargeMoveDialog.h"

cChargeMoveDialog::cChargeMoveDialog(const Open& open)
    : cMoveDialog(kTemplate, open)
{
    cEdMove& m = Move();
    if (IsNew()) {
        m_Work.m_sTime = 1;
        m.m_sMaxSpeed = 200;
    }
    BindTimeControls();
    BindTargetOffsets();
    BindAngle();
    BindCheck(IDC_MOVE_NO_HORIZONTAL, &m.m_bNoHorizontal);
    BindCheck(IDC_MOVE_NO_VERTICAL, &m.m_bNoVertical);
    BindCheck(IDC_MOVE_KEEP_FACING, &m.m_bKeepFacing);
    BindSpeedDistanceGroup();
}
