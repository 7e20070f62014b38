#include "editor/framework/win32/SheetPage.h"

#include <commctrl.h>

cSheetPage::cSheetPage(WORD wResID, cPropSheet* lpSheet)
    : cBoundDialog(wResID, nullptr, kWindowKindPage, lpSheet ? lpSheet->m_lpManager : nullptr), m_lpSheet(lpSheet)
{
}

cSheetPage::cSheetPage(WORD wResID, cWindowBase* lpParent, cDlgManager* lpManager)
    : cBoundDialog(wResID, lpParent, 1, lpManager)
{
}

bool cSheetPage::OnApply(bool bClosing)
{
    // The system tells every page that has a window; the sheet's store takes
    // them all, so the first page (the sheet opens on it) runs it once.
    return !IsFirstPage() || m_lpSheet->ApplySheet(bClosing);
}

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
    // After the page's own part (its override runs before this one).
    if (message == WM_DESTROY && m_lpSheet)
        m_lpSheet->OnPageGone(this);
    return cBoundDialog::MsgProc(hWnd, message, wParam, lParam);
}
