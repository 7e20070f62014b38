#include "editor/flows/win32/WaitDialog.h"

cWaitDialog::cWaitDialog(WORD wResID, cWindowBase* lpParent, int32_t nKind, cCommandEditContext* lpContext,
                         cDlgManager* lpManager, cCtrlBase* lpAnchor, int32_t bCenter)
    : cCommandDialog(wResID, lpParent, nKind, lpContext, lpManager, lpAnchor, bCenter)
{
    if (IsNew())
        m_Work.m_sTime = 1;
    BindTimeControls();
}
