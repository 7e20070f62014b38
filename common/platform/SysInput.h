// Platform seam of player input: the keyboard's asynchronous key state and
// the joysticks of the multimedia joystick API, read once per frame by the
// game thread (or the pause thread while it runs the frames). Windows:
// GetAsyncKeyState and joyGetPosEx (common/platform/win32). Headless: the
// state a test scripts (common/platform/headless/SysHeadless.h).
#pragma once
#include <cstdint>

// True while the virtual key (Windows' codes: 0x25 left arrow, 'Z' ...) is
// held. Any thread; works while the window thread is busy.
bool SysKeyDown(int vk);

// One joystick reading: axes 0 (left, up) to 65535 (right, down), centre
// about 32767; button bits (bit i = button i + 1).
struct cSysJoystick {
    uint32_t dwX = 32767;
    uint32_t dwY = 32767;
    uint32_t dwButtons = 0;
};
// Reads joystick id (0 the first); false, state untouched, when it is not
// there or cannot be read.
bool SysReadJoystick(uint32_t id, cSysJoystick* lpState);
