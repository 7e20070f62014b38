#include "editor/flows/win32/DisableMoveDialog.h"

cDisableMoveDialog::cDisableMoveDialog(const Open& open)
    : cMoveDialog(kTemplate, open)
{
    // The move record (made by the base) holds nothing the author sets.
    if (IsNew())
        m_Work.m_sTime = 1;
    BindTimeControls();
}
