// The edit dialog of the wait command (kind 1 "ウエイト", IDD_WAIT_COMMAND):
// the parallel flag and the run time with its per-clone term. A new wait
// lasts 1/10 s.
#pragma once
#include "editor/flows/win32/CommandDialog.h"
#include "editor/flows/win32/WaitDialogIds.h"

class cWaitDialog : public cCommandDialog {
public:
    cWaitDialog(WORD wResID, cWindowBase* lpParent, int32_t nKind, cCommandEditContext* lpContext,
                cDlgManager* lpManager, cCtrlBase* lpAnchor, int32_t bCenter);
};
