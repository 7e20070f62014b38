// What the editor's own windows (the stage editor and world map windows,
// the palette windows and the other tool windows) share: their set-up (a
// place of their own, a menu bar, status bar, toolbar and view) and the
// messages they answer alike.
#pragma once

#include <cstdint>
#include <functional>

#include "WinTypes.h"
#include "common/window/win32/DialogBase.h"

class cEdWindowPos;

// Set while a window shows animation previews: the editor's idle pass then
// runs 60 times a second instead of waiting for messages.
extern int32_t IdlePreviewFrames;
class cScrollCtrl;

// The dialog base's set-up (OnInitDialog), then the window placed at its
// stored position (kept inside the work area), not on the window that owns
// it: the base places a window on its owner and stores that place.
void InitAtStoredPlace(cDialogBase& window, WPARAM wParam, LPARAM lParam);

// Loads menu wMenuID of the program as the window's menu bar (kept in
// m_hMenu). The framework sized the window before it had a menu: the frame
// grows by the menu bar, and by any further line of a bar that wraps, so
// that the client area keeps the size of the layout. False when the menu
// does not load (the window stays as it was).
bool AttachMenuBar(cDialogBase& window, WORD wMenuID);

// A status bar of one part (with a size grip) at the bottom of the window,
// kept in m_hStatusBar.
void CreateSimpleStatusBar(cDialogBase& window, WORD wID);
// The status bar's one text (Shift-JIS).
void SetStatusText(HWND hStatusBar, const char* lpText);
// An empty toolbar of 16 x 15 buttons with tooltips, kept in m_hToolbar.
void CreateButtonBar(cDialogBase& window, WORD wID);
// The view control over the window's drawing area and its surface (32 bits)
// of the same size.
void FitViewControl(const cDialogBase& window, HWND hView, cGdiSurface& surface);
// The surface copied onto the view control.
void ShowSurface(HWND hView, const cGdiSurface& surface);
// WM_DRAWITEM of the window: the surface onto the view control wViewID and
// true (the message's result set), or false for another control.
bool DrawViewItem(HWND hWnd, WPARAM wParam, LPARAM lParam, WORD wViewID, const cGdiSurface& surface);
// A tool window's WM_DESTROY: its screen place and the given size stored
// in *lpPos (null: nothing stored), then the editor settings saved.
void StoreWindowPlace(const cWindowBase& window, cEdWindowPos* lpPos, int32_t nWidth, int32_t nHeight);
// A dialog message the window refuses (WM_CLOSE of a window that goes with
// its owner, a minimise it does its own way): the message result 0, and the
// TRUE the dialog procedure returns.
LRESULT RefuseMessage(HWND hWnd);
// The frame a palette window keeps: its view control (m_wViewID) showing
// *m_lpSurface, fitted to the window by m_fnFit and scrolled by rows on the
// window's vertical bar (the top row in *m_lpTopRow); the window goes with
// its owner and keeps its place and drawing size in *m_lpPos (null: none).
struct cPaletteFrame {
    WORD m_wViewID;
    const cGdiSurface* m_lpSurface;
    int32_t* m_lpTopRow;
    cEdWindowPos* m_lpPos;
    std::function<void()> m_fnFit;
};
// A palette window's message after the dialog base's WndProc answered r
// (bHandled: the window's own cases took it): WM_DESTROY stores the place,
// WM_CLOSE is refused, WM_SIZE fits the view, WM_VSCROLL reads the top row,
// WM_DRAWITEM shows the view; the view is redrawn (once the window is made)
// after any message handled but WM_PAINT, which drew it. Returns what the
// window procedure returns.
LRESULT PaletteFrameMessage(cDialogBase& window, const cPaletteFrame& frame, HWND hWnd, UINT message,
                            WPARAM wParam, LPARAM lParam, LRESULT r, bool bHandled);
// Whether a message is one a map view takes from the mouse: a move, or a
// left or right button's press, release or double click.
bool IsMapMouseMessage(UINT message);
// The scroll bars of a map of cols x rows cells of nCell pixels shown on a
// view of nViewW x nViewH pixels: from 0 to the last column and row, a page
// of the whole cells the view shows.
void SetMapScrollBars(cScrollCtrl& horz, cScrollCtrl& vert, int32_t cols, int32_t rows, int32_t nViewW,
                      int32_t nViewH, int32_t nCell);
