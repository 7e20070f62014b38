// The command kinds whose edit dialog is built: one line per kind, in kind
// order, with the #include of its class. A kind missing here has its
// chooser button greyed.
#include "editor/flows/win32/CommandDialog.h"

// Kinds 1 to 10: moves, direction and jump.
#include "editor/flows/win32/WaitDialog.h"

// Kinds 11 to 15: shot, sword and summons.

// Kinds 16 to 36: the others.

namespace {
const cCommandDialogEntry kCommandDialogs[] = {
    // Kinds 1 to 10.
    {kCmdKindWait, IDD_WAIT_COMMAND, &MakeCommandDialog<cWaitDialog>},

    // Kinds 11 to 15.

    // Kinds 16 to 36.
};
}

const cCommandDialogEntry* FindCommandDialog(int32_t nKind)
{
    for (const cCommandDialogEntry& e : kCommandDialogs) {
        if (e.m_nKind == nKind)
            return &e;
    }
    return nullptr;
}
