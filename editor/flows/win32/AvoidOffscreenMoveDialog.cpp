#include "editor/flows/win32/AvoidOffscreenMoveDialog.h"

#include "game/data/records/MoveShotVocabulary.h"

cAvoidOffscreenMoveDialog::cAvoidOffscreenMoveDialog(WORD wResID, cWindowBase* lpParent, int32_t nKind,
                                                     cCommandEditContext* lpContext, cDlgManager* lpManager,
                                                     cCtrlBase* lpAnchor, int32_t bCenter)
    : cMoveDialog(wResID, lpParent, nKind, lpContext, lpManager, lpAnchor, bCenter)
{
    cEdMove& m = Move();
    if (IsNew()) {
        m_Work.m_sTime = 1;
        m.m_sMaxSpeed = 200;
    }
    BindTimeControls();
    BindCombo(IDC_MOVE_DIRECTION, &m.m_byDirection, MoveDirectionNames, 0);
    BindCheck(IDC_MOVE_KEEP_FACING, &m.m_bKeepFacing);
    BindSpeedDistanceGroup();
}
