#pragma once
// One run of the dialog that a kind table (commands, conditions) registers for
// a kind: made from its entry, named in the holder while it is open (so that
// a test or the caller can reach it), ended and deleted.

#include <cstdint>

#include "common/util/MesBox.h"

class cCtrlBase;
class cDlgManager;
class cWindowBase;

template <class Dialog, class Entry, class Context>
int32_t RunKindDialog(const Entry* lpEntry, cWindowBase* lpParent, Context* lpContext, cDlgManager* lpManager,
                      cCtrlBase* lpAnchor, Dialog** lppHolder)
{
    if (!lpEntry)
        return 0;
    // Modal, centred on the anchor (kept inside the work area).
    Dialog* dialog = lpEntry->m_fnMake(ContextOpen(lpContext, lpParent, lpManager, lpAnchor, 1));
    if (!dialog) {
        OutOfMemory();
        return 0;
    }
    if (lppHolder)
        *lppHolder = dialog;
    const int32_t r = static_cast<int32_t>(dialog->DoModal(0));
    if (lppHolder)
        *lppHolder = nullptr;
    delete dialog;
    return r;
}
