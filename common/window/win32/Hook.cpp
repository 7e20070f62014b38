// The WH_KEYBOARD hook of the dialogs (see common/window/Hook.h).
#include "common/window/Hook.h"

#include <imm.h>

#include "common/util/MesBox.h"

namespace {
// The window property under which KeyboardHook stores its object and the hook procedure finds it
// again.
const wchar_t kHookPropName[] = L"cHook";
// Hooks belong to a thread; each thread that runs dialogs gets its own.
thread_local HHOOK t_hHook = nullptr;

// True when the window's input method holds a composition string.
bool HasComposition(HWND hWnd)
{
    HIMC imc = ImmGetContext(hWnd);
    if (!imc) {
        DebugBoxF("Err ImmGetContext");
        return false;
    }
    // With no buffer the call returns the string's size in bytes; errors are negative and count as
    // no composition.
    bool comp = ImmGetCompositionStringW(imc, GCS_COMPSTR, nullptr, 0) > 0;
    ImmReleaseContext(hWnd, imc);
    return comp;
}

LRESULT CALLBACK KeyboardHookProc(int code, WPARAM wParam, LPARAM lParam)
{
    // A negative code must only be passed on. HC_NOREMOVE marks a key that was peeked at and stays
    // in the queue, so acting on it would handle the key twice.
    if (code >= 0 && code != HC_NOREMOVE) {
        HWND active = GetActiveWindow();
        cHook* hook = active ? static_cast<cHook*>(GetPropW(active, kHookPropName)) : nullptr;
        // An object bound to a second window leaves its property on the first; this test ignores
        // that stale one.
        if (hook && hook->m_hWnd == active) {
            UINT vk = static_cast<UINT>(wParam);
            uint32_t data = static_cast<uint32_t>(lParam);
            // Bit 31 is set when the key goes up; the input method is asked only on a press.
            bool released = (data & 0x80000000u) != 0;
            bool comp = !released && HasComposition(active);
            int32_t held = cHook::CtrlHeld();
            int action = cHook::DecideKey(vk, data, comp, hook->m_nCtrlMode, held);
            cHook::SetCtrlHeld(held);
            switch (action) {
            case cHook::kPostKeyUp:
                PostMessageW(active, WM_KEYUP, wParam, lParam);
                break;
            case cHook::kPostSpecialKey:
                PostMessageW(active, WM_HOOK_SPECIALKEY, wParam, lParam);
                break;
            case cHook::kPostKeyDown:
                PostMessageW(active, WM_KEYDOWN, wParam, lParam);
                break;
            default:
                break;
            }
        }
    }
    return CallNextHookEx(t_hHook, code, wParam, lParam);
}
} // namespace

bool cHook::KeyboardHook(HWND hWnd, int32_t nCtrlMode)
{
    m_hWnd = hWnd;
    m_nCtrlMode = nCtrlMode;
    if (hWnd)
        SetPropW(hWnd, kHookPropName, this);
    // One hook serves the whole thread: further calls just bind another window to its object.
    if (!t_hHook)
        t_hHook = SetWindowsHookExW(WH_KEYBOARD, KeyboardHookProc, nullptr, GetCurrentThreadId());
    return t_hHook != nullptr;
}

void UnhookKeyboard()
{
    if (t_hHook)
        UnhookWindowsHookEx(t_hHook);
    // Cleared so that a later KeyboardHook on this thread installs a new hook.
    t_hHook = nullptr;
}
