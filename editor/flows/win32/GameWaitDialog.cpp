#include "editor/flows/win32/GameWaitDialog.h"

cGameWaitDialog::cGameWaitDialog(WORD wResID, cWindowBase* lpParent, int32_t nKind, cCommandEditContext* lpContext,
                                 cDlgManager* lpManager, cCtrlBase* lpAnchor, int32_t bCenter)
    : cCommandDialog(wResID, lpParent, nKind, lpContext, lpManager, lpAnchor, bCenter)
{
    if (IsNew()) {
        m_Work.m_sTime = 0;
        m_Work.m_bParallel = 0;
        m_Work.m_Params.At(0) = 20;
    }
    BindValue(IDC_GAME_WAIT_TIME, &m_Work.m_Params.At(0), 0, 999, IDC_GAME_WAIT_TIME_SPIN);
}
