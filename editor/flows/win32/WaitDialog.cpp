/*
 * Gives a new wait its starting time before the time controls are bound.
 */
#include "editor/flows/win32/WaitDialog.h"

cWaitDialog::cWaitDialog(const Open& open)
    : cCommandDialog(kTemplate, open)
{
    if (IsNew())
        m_Work.m_sTime = 1;
    BindTimeControls();
}
