// What the editor's own windows (the stage editor window, the palette
// windows) share in their set-up: a place of their own and a menu bar.
#pragma once

#include "WinTypes.h"
#include "common/window/win32/DialogBase.h"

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
