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
    if (!bEnable) {
        m_EnableAllHolds.push_back(HoldDisabled());
        return;
    }
    if (m_EnableAllHolds.empty())
        return;
    const int32_t hold = m_EnableAllHolds.back();
    m_EnableAllHolds.pop_back();
    GiveBack(hold);
}

void cDlgManager::Hold(HWND hWnd, cWindowBase* lpWindow, cHold& hold)
{
    if (!hWnd || !IsWindow(hWnd))
        return;
    for (auto& held : m_Held) {
        if (held.first == hWnd) {
            // Enabled meanwhile by something else (or a new window under an
            // old handle): disabled again for the holds that keep it.
            if (!(GetWindowLongPtrW(hWnd, GWL_STYLE) & WS_DISABLED))
                SetWindowLongPtrW(hWnd, GWL_STYLE, GetWindowLongPtrW(hWnd, GWL_STYLE) | WS_DISABLED);
            ++held.second;
            hold.m_Windows.push_back(hWnd);
            return;
        }
    }
    // Disabled by something else: not this hold's to give back.
    if (GetWindowLongPtrW(hWnd, GWL_STYLE) & WS_DISABLED)
        return;
    if (lpWindow)
        lpWindow->AddStyle(WS_DISABLED);
    else
        SetWindowLongPtrW(hWnd, GWL_STYLE, GetWindowLongPtrW(hWnd, GWL_STYLE) | WS_DISABLED);
    m_Held.emplace_back(hWnd, 1);
    hold.m_Windows.push_back(hWnd);
}

int32_t cDlgManager::HoldDisabled()
{
    cHold hold;
    hold.m_nId = m_nNextHold++;
    if (m_nNextHold <= 0)
        m_nNextHold = 1;
    std::vector<cWindowBase*> windows = m_Windows;
    for (cWindowBase* w : windows)
        Hold(w->m_hWnd, w, hold);
    for (HWND* h : m_Others)
        Hold(*h, nullptr, hold);
    m_Holds.push_back(std::move(hold));
    return m_Holds.back().m_nId;
}

void cDlgManager::Unhold(HWND hWnd)
{
    for (auto it = m_Held.begin(); it != m_Held.end(); ++it) {
        if (it->first != hWnd)
            continue;
        if (--it->second > 0)
            return;
        m_Held.erase(it);
        if (!IsWindow(hWnd))
            return;
        // Through the window object where it is still registered, so that
        // its layout follows the style.
        for (cWindowBase* w : m_Windows) {
            if (w->m_hWnd == hWnd) {
                w->RemoveStyle(WS_DISABLED);
                return;
            }
        }
        SetWindowLongPtrW(hWnd, GWL_STYLE, GetWindowLongPtrW(hWnd, GWL_STYLE) & ~static_cast<LONG_PTR>(WS_DISABLED));
        return;
    }
}

void cDlgManager::GiveBack(int32_t nHold)
{
    for (auto it = m_Holds.begin(); it != m_Holds.end(); ++it) {
        if (it->m_nId != nHold)
            continue;
        const std::vector<HWND> windows = std::move(it->m_Windows);
        m_Holds.erase(it);
        for (HWND h : windows)
            Unhold(h);
        return;
    }
}

bool cDlgManager::IsHeld(HWND hWnd) const
{
    for (const auto& held : m_Held)
        if (held.first == hWnd)
            return true;
    return false;
}

bool cDlgManager::UnregisterSheet(const cModelessSheet* lpSheet)
{
    for (auto it = m_Sheets.begin(); it != m_Sheets.end(); ++it) {
        if (it->m_lpSheet == lpSheet) {
            const int32_t hold = it->m_nHold;
            m_Sheets.erase(it);
            if (hold)
                GiveBack(hold);
            return true;
        }
    }
    return false;
}

bool cDlgManager::HoldForSheet(const cModelessSheet* lpSheet)
{
    for (cSheetEntry& e : m_Sheets) {
        if (e.m_lpSheet != lpSheet)
            continue;
        const int32_t earlier = e.m_nHold;
        e.m_nHold = HoldDisabled();
        if (earlier)
            GiveBack(earlier);
        return true;
    }
    return false;
}

void cDlgManager::GiveBackSheet(const cModelessSheet* lpSheet)
{
    for (cSheetEntry& e : m_Sheets) {
        if (e.m_lpSheet != lpSheet || !e.m_nHold)
            continue;
        const int32_t hold = e.m_nHold;
        e.m_nHold = 0;
        GiveBack(hold);
        return;
    }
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

namespace {

// Whether a window takes keys: a window (a page: its sheet) that a sheet or
// a dialog holds disabled takes none, even while it is the active window
// (activated from outside, e.g. at the end of a test play).
bool TakesKeys(const cWindowBase* lpWindow)
{
    const HWND h = lpWindow->m_nKind == kWindowKindPage ? lpWindow->m_hSheet : lpWindow->m_hWnd;
    return h && IsWindowEnabled(h);
}

} // namespace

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
            if (!table || !IsWindowActive(win, active) || !TakesKeys(win))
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
    // variable, which is null afterwards. A sheet whose window went with its
    // owner is deleted the same way, not as closed by the user. One per
    // message, which then goes on as any other: the loop dispatches it.
    for (size_t i = 0; i < m_Sheets.size(); ++i) {
        cSheetEntry e = m_Sheets[i];
        if (!e.m_lpSheet || !e.m_lpSheet->m_hWnd)
            continue;
        if (!IsWindow(e.m_lpSheet->m_hWnd)) {
            e.m_lpSheet->m_hWnd = nullptr;
        } else {
            if (SendMessageW(e.m_lpSheet->m_hWnd, PSM_GETCURRENTPAGEHWND, 0, 0))
                continue;
            e.m_lpSheet->m_bClosedByAuthor = true;
        }
        // The windows it disabled first: destroyed among disabled windows,
        // it would hand the activation to another program.
        GiveBackSheet(e.m_lpSheet);
        DestroyEntry(e.m_lpSheet);
        e.m_lpRelease(e.m_lpOwnerVar);
        // The sheet's destructor removes the entry; one that did not is
        // removed here, so a deleted sheet is never looked at again.
        UnregisterSheet(e.m_lpSheet);
        break;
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
