// Sound effects asked for from any thread: the request is sent to the main
// window (WM_USER+5, wParam the sound number), whose thread plays entry
// wParam of the sound list; the caller waits until it has been handled.
// Numbers 0 to 16 are the system sounds of the system settings; database
// sound k (from 1) is number k + 16.
#pragma once
#include <cstdint>

#include "WinTypes.h"

constexpr UINT kPlaySoundMessage = WM_USER + 5;
constexpr int32_t kDatabaseSoundBase = 16;

// Sends system sound n (counted from 0).
void PlaySe(int32_t n);
// Sends database sound n as n + 16; nothing for 0 (no sound).
void PlayDbSe(int16_t n);
