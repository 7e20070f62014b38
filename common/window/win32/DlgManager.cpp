#include "common/window/win32/DlgManager.h"

#include <algorithm>

#include "common/window/win32/WindowBase.h"

#include <commctrl.h>

void cDlgManager::Register(cWindowBase* lpWindow)
{
    if (lpWindow && std::find(m_Windows.begin(), m_Windows.end(), lpWindow) == m_Windows.end())
        m_Windows.push_back(lpWindow);
}

bool cDlgManager::Unregister(cWindowBase* lpWindow)
{
    auto it = std::find(m_Windows.begin(), m_Windows.end(), lpWindow);
    if (it == m_Windows.end())
        return false;
    m_Windows.erase(it);
    return true;
}

void cDlgManager::RegisterOther(HWND* lphWnd)
{
    if (lphWnd && std::find(m_Others.begin(), m_Others.end(), lphWnd) == m_Others.end())
        m_Others.push_back(lphWnd);
}

bool cDlgManager::UnregisterOther(HWND* lphWnd)
{
    auto it = std::find(m_Others.begin(), m_Others.end(), lphWnd);
    if (it == m_Others.end())
        return false;
    m_Others.erase(it);
    return true;
}

void cDlgManager::ShowAll(int32_t bShow)
{
    int cmd = bShow ? SW_SHOW : SW_HIDE;
    // Copies: a window may register or leave while it is shown or hidden.
    std::vector<cWindowBase*> windows = m_Windows;
    for (cWindowBase* w : windows) {
        if (!w->m_hWnd)
            continue;
        // A sheet shows only its current page; the others stay hidden behind it.
        if (bShow && w->m_nKind == kWindowKindPage && w->m_hSheet &&
            reinterpret_cast<HWND>(SendMessageW(w->m_hSheet, PSM_GETCURRENTPAGEHWND, 0, 0)) != w->m_hWnd)
            continue;
        ShowWindow(w->m_hWnd, cmd);
    }
    for (HWND* h : m_Others) {
        if (*h)
            ShowWindow(*h, cmd);
    }
}

void cDlgManager::EnableAll(int32_t bEnable)
{
    std::vector<cWindowBase*> windows = m_Windows;
    for (cWindowBase* w : windows) {
        if (bEnable)
            w->RemoveStyle(WS_DISABLED);
        else
            w->AddStyle(WS_DISABLED);
    }
    for (HWND* h : m_Others) {
        if (!*h)
            continue;
        LONG_PTR style = GetWindowLongPtrW(*h, GWL_STYLE);
        SetWindowLongPtrW(*h, GWL_STYLE, bEnable ? (style & ~static_cast<LONG_PTR>(WS_DISABLED)) : (style | WS_DISABLED));
    }
}

bool cDlgManager::UnregisterSheet(const cModelessSheet* lpSheet)
{
    for (auto it = m_Sheets.begin(); it != m_Sheets.end(); ++it) {
        if (it->m_lpSheet == lpSheet) {
            m_Sheets.erase(it);
            return true;
        }
    }
    return false;
}

void cDlgManager::DestroyEntry(cModelessSheet* lpSheet)
{
    if (!lpSheet || !lpSheet->m_bModeless || !lpSheet->m_hWnd)
        return;
    DestroyWindow(lpSheet->m_hWnd);
    lpSheet->m_hWnd = nullptr;
}

bool cDlgManager::IsWindowActive(const cWindowBase* lpWindow, HWND hActive)
{
    if (!lpWindow->m_hWnd)
        return false;
    if (lpWindow->m_nKind == kWindowKindPage) {
        return lpWindow->m_hSheet && hActive == lpWindow->m_hSheet &&
               reinterpret_cast<HWND>(SendMessageW(lpWindow->m_hSheet, PSM_GETCURRENTPAGEHWND, 0, 0)) ==
                   lpWindow->m_hWnd;
    }
    return hActive == lpWindow->m_hWnd;
}

int32_t cDlgManager::PreTranslate(MSG* lpMsg)
{
    if (!lpMsg)
        return 0;
    HWND active = GetActiveWindow();

    // Accelerators. Indices, not iterators: a translated command runs the
    // window's handler, which may open or close windows; the call ends then.
    for (size_t w = 0; w < m_Windows.size(); ++w) {
        cWindowBase* win = m_Windows[w];
        for (size_t a = 0; a < win->m_Accels.size(); ++a) {
            HACCEL table = win->m_Accels[a].first;
            HWND target = win->m_Accels[a].second;
            if (!table || !IsWindowActive(win, active))
                continue;
            // A child control's table works only while it has the focus; the
            // command goes to the window either way.
            if (target != win->m_hWnd && GetFocus() != target)
                continue;
            if (TranslateAcceleratorW(win->m_hWnd, table, lpMsg))
                return 1;
        }
    }

    // A sheet the user closed (OK, Cancel, close box) has no current page:
    // its window is destroyed and the object deleted through the owner's
    // variable, which is null afterwards. One per message.
    for (size_t i = 0; i < m_Sheets.size(); ++i) {
        cSheetEntry e = m_Sheets[i];
        if (!e.m_lpSheet || !e.m_lpSheet->m_hWnd)
            continue;
        if (SendMessageW(e.m_lpSheet->m_hWnd, PSM_GETCURRENTPAGEHWND, 0, 0))
            continue;
        DestroyEntry(e.m_lpSheet);
        e.m_lpRelease(e.m_lpOwnerVar);
        // The sheet's destructor removes the entry; one that did not is
        // removed here, so a deleted sheet is never looked at again.
        UnregisterSheet(e.m_lpSheet);
        return 1;
    }

    for (size_t w = 0; w < m_Windows.size(); ++w) {
        HWND h = m_Windows[w]->m_hWnd;
        if (h && IsDialogMessageW(h, lpMsg))
            return 1;
    }
    for (size_t i = 0; i < m_Sheets.size(); ++i) {
        cModelessSheet* sheet = m_Sheets[i].m_lpSheet;
        if (sheet && sheet->m_hWnd &&
            SendMessageW(sheet->m_hWnd, PSM_ISDIALOGMESSAGE, 0, reinterpret_cast<LPARAM>(lpMsg)))
            return 1;
    }
    return 0;
}
