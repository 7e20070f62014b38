#include "editor/framework/win32/SheetPage.h"

#include <commctrl.h>

LRESULT cSheetPage::MsgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const NMHDR* hdr = message == WM_NOTIFY ? reinterpret_cast<const NMHDR*>(lParam) : nullptr;
    if (hdr && hdr->hwndFrom == GetParent(hWnd)) {
        LRESULT result = 0;
        switch (hdr->code) {
        case PSN_SETACTIVE:
            OnSetActive();
            break;
        case PSN_KILLACTIVE:
            OnKillActive();
            result = FALSE;
            break;
        case PSN_APPLY:
            result = OnApply(reinterpret_cast<const PSHNOTIFY*>(lParam)->lParam != 0) ? PSNRET_NOERROR
                                                                                       : PSNRET_INVALID_NOCHANGEPAGE;
            break;
        case PSN_RESET:
            OnReset();
            break;
        default:
            return cBoundDialog::MsgProc(hWnd, message, wParam, lParam);
        }
        SetWindowLongPtrW(hWnd, DWLP_MSGRESULT, result);
        return TRUE;
    }
    return cBoundDialog::MsgProc(hWnd, message, wParam, lParam);
}
