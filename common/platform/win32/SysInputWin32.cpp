/*
 * Answers key queries from the hook if one is set, otherwise from the keyboard, and reads
 * joysticks through joyGetPosEx.
 */
#include "common/platform/SysInput.h"

#include "WinTypes.h"

#include <atomic>

#include <mmsystem.h>

#include "common/platform/win32/SysKeyHook.h"

namespace {
std::atomic<SysKeyHook> g_keyHook{nullptr};
}

void SysSetKeyHook(SysKeyHook hook) { g_keyHook = hook; }

bool SysKeyDown(int vk)
{
    // Loaded once, so a hook cleared meanwhile by another thread is not called as null.
    if (SysKeyHook hook = g_keyHook)
        return hook(vk);
    // The top bit alone means held now.
    return (GetAsyncKeyState(vk) & 0x8000) != 0;
}

bool SysReadJoystick(uint32_t id, cSysJoystick* lpState)
{
    if (!lpState)
        return false;
    JOYINFOEX info = {};
    info.dwSize = sizeof info;
    info.dwFlags = JOY_RETURNX | JOY_RETURNY | JOY_RETURNBUTTONS;
    if (joyGetPosEx(id, &info) != JOYERR_NOERROR)
        return false;
    lpState->dwX = info.dwXpos;
    lpState->dwY = info.dwYpos;
    lpState->dwButtons = info.dwButtons;
    return true;
}
