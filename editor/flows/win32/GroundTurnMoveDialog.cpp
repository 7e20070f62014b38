/*
 * Gives a new move its time and speed, then binds the shared groups.
 */
#include "editor/flows/win32/GroundTurnMoveDialog.h"

cGroundTurnMoveDialog::cGroundTurnMoveDialog(const Open& open)
    : cMoveDialog(kTemplate, open)
{
    if (IsNew()) {
        m_Work.m_sTime = 1;
        Move().m_sMaxSpeed = 200;
    }
    BindTimeControls();
    BindSpeedDistanceGroup();
}
