// cMainWindow: the game's main window (class "Tarnwick", 640 x 480 client
// area), a window of the framework. Its thread, the window thread, owns it,
// serves the game side's requests, paints the DirectDraw back buffer, and
// runs the closing order on WM_CLOSE.
#pragma once
#include "WinTypes.h"
#include "common/window/win32/WindowBase.h"

class cMainWindow : public cWindowBase {
public:
    // Framework initialisation (no resource, no parent, no manager).
    void Init();
    // The class's window procedure: every message to the one object.
    static LRESULT CALLBACK WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

    int32_t m_bCreated = 0;

private:
    void OnClose(HWND hWnd);
};

extern cMainWindow MainWindow;
