/*
 * Gives the editor's tool windows their common set-up and answers to messages, working on the
 * fields of the dialog base. Drawing is double-buffered: a view control and an off-screen surface
 * are kept at the size of the window's drawing area, the window draws into the surface, and the
 * surface is then copied to the control, either at once or when the control asks through
 * WM_DRAWITEM. The palette message handler runs after the base has answered and ties resizing,
 * scrolling and redrawing together.
 */
#include "editor/shell/graphics/win32/ToolWindow.h"

#include <algorithm>

#include "common/platform/win32/Sjis.h"
#include "common/window/win32/ScrollCtrl.h"
#include "editor/data/EditConfig.h"

#include <commctrl.h>

int32_t IdlePreviewFrames = 0;

void InitAtStoredPlace(cDialogBase& w, WPARAM wParam, LPARAM lParam)
{
    // Saved first because the base's set-up overwrites both fields with the place it chose.
    const int32_t x = w.m_nStoredX, y = w.m_nStoredY;
    w.cDialogBase::OnInitDialog(wParam, lParam);
    w.m_nStoredX = x;
    w.m_nStoredY = y;
    cWindowBase* parent = w.m_lpParentClass;
    // With no parent set, Place() goes by the stored position; the pointer must be put back
    // afterwards.
    w.m_lpParentClass = nullptr;
    w.Place();
    w.m_lpParentClass = parent;
}

bool AttachMenuBar(cDialogBase& w, WORD wMenuID)
{
    w.m_hMenu = LoadMenuW(w.m_hInst, MAKEINTRESOURCEW(wMenuID));
    if (!w.m_hMenu)
        return false;
    SetMenu(w.m_hWnd, w.m_hMenu);
    w.UpdateStyle();
    w.SetClientSize(SpanX(w.m_rcInit), SpanY(w.m_rcInit));
    w.UpdateStyle();
    // A menu bar that wraps takes its extra lines from the client area. With a layout 300 high and
    // a client area of 280, lost is 20 and the frame grows by 20.
    const int32_t lost = SpanY(w.m_rcInit) - SpanY(w.m_rcClient);
    RECT wr;
    if (lost > 0 && ::GetWindowRect(w.m_hWnd, &wr)) {
        w.m_nMaxTrackH += lost;
        SetWindowPos(w.m_hWnd, nullptr, 0, 0, wr.right - wr.left, wr.bottom - wr.top + lost,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        w.UpdateStyle();
    }
    return true;
}

void CreateSimpleStatusBar(cDialogBase& w, WORD wID)
{
    w.m_hStatusBar = CreateStatusWindowW(WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, L"", w.m_hWnd, wID);
    if (w.m_hStatusBar)
        SendMessageW(w.m_hStatusBar, SB_SIMPLE, TRUE, 0);
}

void SetStatusText(HWND hStatusBar, const char* lpText)
{
    // Part 255 addresses the text of a status bar in simple mode. The converted string lives until
    // SendMessageW has returned.
    if (hStatusBar)
        SendMessageW(hStatusBar, SB_SETTEXTW, 255 | SBT_NOBORDERS,
                     reinterpret_cast<LPARAM>(SjisToWide(lpText ? lpText : "").c_str()));
}

void CreateButtonBar(cDialogBase& w, WORD wID)
{
    w.m_hToolbar = CreateToolbarEx(w.m_hWnd, WS_CHILD | WS_VISIBLE | TBSTYLE_TOOLTIPS, wID, 0, nullptr, 0, nullptr, 0,
                                   16, 15, 16, 15, sizeof(TBBUTTON));
}

void FitViewControl(const cDialogBase& w, HWND hView, cGdiSurface& surface)
{
    // A drawing area of zero size, as in a minimised window, still gives a 1 x 1 surface.
    const int32_t width = std::max(w.m_nDrawW, 1), height = std::max(w.m_nDrawH, 1);
    SetWindowPos(hView, nullptr, w.m_nDrawX, w.m_nDrawY, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    if (surface.m_nWidth != width || surface.m_nHeight != height)
        surface.Create(width, height, 32, 0);
}

void ShowSurface(HWND hView, const cGdiSurface& s)
{
    // Finishes drawing that GDI still holds in its batch before the surface is read.
    GdiFlush();
    if (!hView)
        return;
    if (HDC dc = GetDC(hView)) {
        BitBlt(dc, 0, 0, s.m_nWidth, s.m_nHeight, s.m_hDC, 0, 0, SRCCOPY);
        ReleaseDC(hView, dc);
    }
}

bool DrawViewItem(HWND hWnd, WPARAM wParam, LPARAM lParam, WORD wViewID, const cGdiSurface& s)
{
    if (wParam != wViewID)
        return false;
    const DRAWITEMSTRUCT* d = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    BitBlt(d->hDC, 0, 0, s.m_nWidth, s.m_nHeight, s.m_hDC, 0, 0, SRCCOPY);
    // A dialog procedure's return value only says that the message was handled; the result itself
    // travels in DWLP_MSGRESULT.
    SetWindowLongPtrW(hWnd, DWLP_MSGRESULT, TRUE);
    return true;
}

void StoreWindowPlace(const cWindowBase& w, cEdWindowPos* lpPos, int32_t nWidth, int32_t nHeight)
{
    if (lpPos)
        lpPos->Set(w.m_nScreenX, w.m_nScreenY, nWidth, nHeight);
    SaveEditConfigFile(EditConfig, "e_data\\EditConfig.dat");
}

LRESULT RefuseMessage(HWND hWnd)
{
    SetWindowLongPtrW(hWnd, DWLP_MSGRESULT, 0);
    return TRUE;
}

// A case that returns skips the redraw at the end, one that breaks reaches it. Only m_lpPos may be
// null in the frame.
LRESULT PaletteFrameMessage(cDialogBase& w, const cPaletteFrame& frame, HWND hWnd, UINT message, WPARAM wParam,
                            LPARAM lParam, LRESULT r, bool bHandled)
{
    switch (message) {
    case WM_DESTROY:
        StoreWindowPlace(w, frame.m_lpPos, w.m_nDrawW, w.m_nDrawH);
        return r;
    case WM_CLOSE:
        return RefuseMessage(hWnd);
    case WM_SIZE:
        frame.m_fnFit();
        break;
    case WM_VSCROLL:
        *frame.m_lpTopRow = w.m_VScroll.m_Ctrl.GetPos();
        break;
    case WM_DRAWITEM:
        return DrawViewItem(hWnd, wParam, lParam, frame.m_wViewID, *frame.m_lpSurface) ? 1 : r;
    default:
        // WM_PAINT has drawn the view already.
        if (!bHandled && (r == 0 || message == WM_PAINT))
            return r;
        break;
    }
    // Messages also arrive while the window is still being set up, when it can't be drawn yet.
    if (w.m_hWnd && w.m_bInitDone)
        w.OnPaint();
    return r;
}

bool IsMapMouseMessage(UINT message)
{
    switch (message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
        return true;
    default:
        return false;
    }
}

void SetMapScrollBars(cScrollCtrl& horz, cScrollCtrl& vert, int32_t cols, int32_t rows, int32_t nViewW,
                      int32_t nViewH, int32_t nCell)
{
    // An empty map gives the range 0 to 0. 100 columns of 32 pixels in a 640 pixel view give 0 to
    // 99 with a page of 20.
    horz.SetRange(0, std::max(cols - 1, 0));
    horz.SetPage(nViewW / nCell);
    vert.SetRange(0, std::max(rows - 1, 0));
    vert.SetPage(nViewH / nCell);
}
