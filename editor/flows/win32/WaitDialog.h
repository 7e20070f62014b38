// The edit dialog of the wait command (kind 1 "ウエイト", IDD_WAIT_COMMAND):
// the parallel flag and the run time with its per-clone term. A new wait
// lasts 1/10 s.
#pragma once
#include "editor/flows/win32/CommandDialog.h"
#include "editor/flows/win32/WaitDialogIds.h"

class cWaitDialog : public cCommandDialog {
public:
    static constexpr WORD kTemplate = IDD_WAIT_COMMAND;
    explicit cWaitDialog(const Open& open);
};
