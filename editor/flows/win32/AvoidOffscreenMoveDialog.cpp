/*
 * Gives a new move its defaults, then binds the dialog's controls to the command's fields.
 */
#include "editor/flows/win32/AvoidOffscreenMoveDialog.h"

#include "game/data/records/MoveShotVocabulary.h"

cAvoidOffscreenMoveDialog::cAvoidOffscreenMoveDialog(const Open& open)
    : cMoveDialog(kTemplate, open)
{
    cEdMove& m = Move();
    // An existing command keeps its stored time and speed.
    if (IsNew()) {
        m_Work.m_sTime = 1;
        m.m_sMaxSpeed = 200;
    }
    BindTimeControls();
    BindCombo(IDC_MOVE_DIRECTION, &m.m_byDirection, MoveDirectionNames, 0);
    BindCheck(IDC_MOVE_KEEP_FACING, &m.m_bKeepFacing);
    BindSpeedDistanceGroup();
}
