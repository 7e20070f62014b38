// cHook: the keyboard hook that hands the keys of a dialog to the dialog
// itself, whichever of its controls has the focus, also while an input method
// composes text. One WH_KEYBOARD hook serves every dialog of the thread that
// installs it; each dialog hangs its cHook on its window (property "cHook").
// The decision what a key becomes is portable and tested in the host build;
// the hook itself is in common/window/win32.
#pragma once
#include <cstdint>

#include "WinTypes.h"

// The message the hook posts to the active dialog for a special key
// (WM_USER + 1000); the dialog sends it on to itself as WM_KEYDOWN.
constexpr UINT WM_HOOK_SPECIALKEY = 0x0400u + 1000u;

class cHook {
public:
    // What the hook does with one key.
    enum { kPassOnly = 0, kPostKeyUp, kPostSpecialKey, kPostKeyDown };

    HWND m_hWnd = nullptr;   // the dialog
    int32_t m_nCtrlMode = 0; // the dialog's modeless flag: no keys while Ctrl is held

    // Stores the dialog and the Ctrl mode, sets the dialog's "cHook" property
    // and installs the WH_KEYBOARD hook for the calling thread unless it is
    // installed already; false when it cannot be installed.
    bool KeyboardHook(HWND hWnd, int32_t nCtrlMode);

    // Space, the arrows, Delete and F1 to F8.
    static bool IsSpecialKey(UINT vk);
    // The action for key vk with its key data (bit 31 set: released), whether
    // the input method holds a composition string, the dialog's Ctrl mode and
    // the program-wide Ctrl-held flag, which Ctrl presses and releases change.
    static int DecideKey(UINT vk, uint32_t keyData, bool bComposition, int32_t nCtrlMode, int32_t& bCtrlHeld);
    // The program-wide Ctrl-held flag (1 after Ctrl went down, 0 after it came
    // up), passed to the controls' OnKeyDown.
    static int32_t CtrlHeld();
    static void SetCtrlHeld(int32_t bHeld);
};

// Removes the calling thread's keyboard hook (shutdown).
void UnhookKeyboard();
