#include "common/window/win32/DlgManager.h"

#include <algorithm>

#include "common/window/win32/WindowBase.h"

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
        if (w->m_hWnd)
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
