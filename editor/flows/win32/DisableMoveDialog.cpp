#include "editor/flows/win32/DisableMoveDialog.h"

cDisableMoveDialog::cDisableMoveDialog(WORD wResID, cWindowBase* lpParent, int32_t nKind,
                                       cCommandEditContext* lpContext, cDlgManager* lpManager,
                                       cCtrlBase* lpAnchor, int32_t bCenter)
    : cMoveDialog(wResID, lpParent, nKind, lpContext, lpManager, lpAnchor, bCenter)
{
    // The move record (made by the base) holds nothing the author sets.
    if (IsNew())
        m_Work.m_sTime = 1;
    BindTimeControls();
}
