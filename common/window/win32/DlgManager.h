// cDlgManager: the window manager. It lists the framework windows that run
// modeless (registered by their dialog initialisation) and other windows the
// program registers (the editor's property sheets); a modal run can hide or
// disable all of them meanwhile.
#pragma once
#include <cstdint>
#include <vector>

#include "WinTypes.h"

class cWindowBase;

class cDlgManager {
public:
    // Appends the window unless it is listed already.
    void Register(cWindowBase* lpWindow);
    // Removes the first entry equal to it; true when one was found.
    bool Unregister(cWindowBase* lpWindow);
    // Another window, known by the address of its handle (which may change).
    void RegisterOther(HWND* lphWnd);
    bool UnregisterOther(HWND* lphWnd);

    // ShowWindow SW_SHOW (non-zero) or SW_HIDE on every registered window.
    void ShowAll(int32_t bShow);
    // Clears (non-zero) or sets WS_DISABLED in every registered window's style.
    void EnableAll(int32_t bEnable);

    std::vector<cWindowBase*> m_Windows;
    std::vector<HWND*> m_Others;
};
