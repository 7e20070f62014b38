/*
 * Turns a dialog's picture item into a drawing area with a back buffer. Attach settles the item's
 * size first, because the 32-bit buffer is made from it; Move shifts the item and leaves the
 * buffer as it is.
 */
#include "common/window/win32/PictureCtrl.h"

void cPictureParam::Set(WORD wID, int32_t nWidth, int32_t nHeight)
{
    m_wID = wID;
    m_nWidth = nWidth;
    m_nHeight = nHeight;
}

void cPictureCtrl::Attach(cDialogBase* lpOwner, const cPictureParam& param)
{
    cCtrlBase::Attach(lpOwner, param.m_wID);
    m_Surface[0].AttachWindowDC(m_hWnd);
    m_nAreaW = m_nAreaH = 0;
    // Both sizes must be given: 200 by 0 keeps the item's own size.
    if (m_hWnd && param.m_nWidth && param.m_nHeight) {
        // Where the item is now, in its parent's client coordinates, which
        // SetWindowPos takes for a child window.
        RECT r;
        GetWindowRect(m_hWnd, &r);
        POINT pt = {r.left, r.top};
        if (HWND parent = GetParent(m_hWnd))
            ScreenToClient(parent, &pt);
        SetWindowPos(m_hWnd, nullptr, pt.x, pt.y, param.m_nWidth, param.m_nHeight, SWP_NOZORDER | SWP_NOACTIVATE);
        m_nAreaW = param.m_nWidth;
        m_nAreaH = param.m_nHeight;
        UpdatePos();
    } else if (m_hWnd) {
        RECT c;
        GetClientRect(m_hWnd, &c);
        // A client rectangle starts at 0, 0, so right and bottom are the width and height.
        m_nAreaW = c.right;
        m_nAreaH = c.bottom;
    }
    // Released even when the area is empty, so binding again never keeps an old buffer.
    m_Surface[1].Release();
    if (m_nAreaW > 0 && m_nAreaH > 0)
        m_Surface[1].Create(m_nAreaW, m_nAreaH, 32, 0);
}

void cPictureCtrl::Move(int32_t x, int32_t y)
{
    RECT r;
    if (!m_hWnd || !GetWindowRect(m_hWnd, &r))
        return;
    SetWindowPos(m_hWnd, nullptr, x, y, r.right - r.left, r.bottom - r.top, 0);
    UpdatePos();
}
