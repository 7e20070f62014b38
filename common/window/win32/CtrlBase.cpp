#include "common/window/win32/CtrlBase.h"

#include "common/window/win32/DialogBase.h"

void cCtrlBase::Enable(int32_t bEnable)
{
    if (m_hWnd)
        EnableWindow(m_hWnd, bEnable ? TRUE : FALSE);
}

void cCtrlBase::Attach(cDialogBase* lpOwner, WORD wID)
{
    m_lpOwner = lpOwner;
    m_hParent = lpOwner ? lpOwner->m_hWnd : nullptr;
    m_wID = wID;
    m_strTip.Empty();
    m_hWnd = m_hParent ? GetDlgItem(m_hParent, wID) : nullptr;
    UpdatePos();
}

void cCtrlBase::UpdatePos()
{
    RECT r;
    if (!m_hWnd || !GetWindowRect(m_hWnd, &r))
        return;
    m_nScreenX = r.left;
    m_nScreenY = r.top;
    m_nRelX = m_nScreenX;
    m_nRelY = m_nScreenY;
    RECT p;
    if (m_hParent && GetWindowRect(m_hParent, &p)) {
        m_nRelX -= p.left + (m_lpOwner ? m_lpOwner->m_nFrameLeft : 0);
        m_nRelY -= p.top + (m_lpOwner ? m_lpOwner->m_nFrameTop : 0);
    }
}

void cCtrlBase::SetSize(int32_t cx, int32_t cy)
{
    UpdatePos();
    if (m_hWnd)
        SetWindowPos(m_hWnd, nullptr, m_nRelX, m_nRelY, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void cCtrlBase::ClearStyle(DWORD dwBits)
{
    if (m_hWnd)
        SetWindowLongPtrW(m_hWnd, GWL_STYLE, GetWindowLongPtrW(m_hWnd, GWL_STYLE) & ~static_cast<LONG_PTR>(dwBits));
}

void SetCtrlProp(HWND hWnd, const wchar_t* lpName, void* lpObject) { SetPropW(hWnd, lpName, lpObject); }

void* GetCtrlProp(HWND hWnd, const wchar_t* lpName) { return GetPropW(hWnd, lpName); }

void RemoveCtrlProp(HWND hWnd, const wchar_t* lpName) { RemovePropW(hWnd, lpName); }
