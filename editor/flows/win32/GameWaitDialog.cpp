/*
 * Binds the wait to parameter 0; a new one of 20 tenths lasts 2 s.
 */
#include "editor/flows/win32/GameWaitDialog.h"

cGameWaitDialog::cGameWaitDialog(const Open& open)
    : cCommandDialog(kTemplate, open)
{
    if (IsNew()) {
        m_Work.m_sTime = 0;
        m_Work.m_bParallel = 0;
        m_Work.m_Params.At(0) = 20;
    }
    BindValue(IDC_GAME_WAIT_TIME, &m_Work.m_Params.At(0), 0, 999, IDC_GAME_WAIT_TIME_SPIN);
}
