#include "editor/flows/win32/GroundTurnMoveDialog.h"

cGroundTurnMoveDialog::cGroundTurnMoveDialog(WORD wResID, cWindowBase* lpParent, int32_t nKind,
                                             cCommandEditContext* lpContext, cDlgManager* lpManager,
                                             cCtrlBase* lpAnchor, int32_t bCenter)
    : cMoveDialog(wResID, lpParent, nKind, lpContext, lpManager, lpAnchor, bCenter)
{
    if (IsNew()) {
        m_Work.m_sTime = 1;
        Move().m_sMaxSpeed = 200;
    }
    BindTimeControls();
    BindSpeedDistanceGroup();
}
