// For the life of the object, a name dialog that the program under test
// opens on this thread (a ranking registration, a name request) is
// confirmed with the name it offers; the thread timer also fires inside
// the dialog's modal loop.
#pragma once
#include "WinTypes.h"

#include <cwchar>

#include "game/shell/win32/GameDialogIds.h"

namespace tw_test {

class cNameDialogConfirmer {
public:
    cNameDialogConfirmer() : m_timer(SetTimer(nullptr, 0, 20, Tick)) {}
    ~cNameDialogConfirmer() { KillTimer(nullptr, m_timer); }
    cNameDialogConfirmer(const cNameDialogConfirmer&) = delete;
    cNameDialogConfirmer& operator=(const cNameDialogConfirmer&) = delete;

private:
    static BOOL CALLBACK ConfirmIfNameDialog(HWND w, LPARAM)
    {
        wchar_t cls[32] = {};
        GetClassNameW(w, cls, 32);
        // The name dialog: no caption, the name edit and OK.
        HWND ok = GetDlgItem(w, IDC_NAME_OK);
        if (std::wcscmp(cls, L"#32770") == 0 && IsWindowVisible(w) && GetWindowTextLengthW(w) == 0 &&
            GetDlgItem(w, IDC_NAME_EDIT) && ok)
            PostMessageW(w, WM_COMMAND, MAKEWPARAM(IDC_NAME_OK, BN_CLICKED), reinterpret_cast<LPARAM>(ok));
        return TRUE;
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) { EnumThreadWindows(GetCurrentThreadId(), ConfirmIfNameDialog, 0); }

    UINT_PTR m_timer;
};

} // namespace tw_test
