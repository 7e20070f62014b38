// The editor's seam to the multimedia control interface (MCI) that the sound
// preview plays through. One implementation per backend: win32/ sends the MCI
// commands; headless/ opens a file when it exists, plays nothing and records
// every command ("mci open <type> <file> -> <id>", "mci play <id> from <n>
// notify <0|1>", "mci stop <id>", "mci seek <id> start", "mci pause <id>",
// "mci close <id>") in the headless record list. Window thread only.
#pragma once
#include <cstdint>

#include "WinTypes.h"

// MCI_OPEN of the file (Shift-JIS path) on the device type ("waveaudio",
// "sequencer"). The new device id, or 0 when it did not open; *lpError
// takes the MCI error code (0 on success).
uint32_t MciOpenDevice(const char* lpType, const char* lpFile, uint32_t* lpError);
// MCI_PLAY: from the position unless bResume; with bNotify, MM_MCINOTIFY goes
// to hNotify when playback ends. The MCI error code, 0 on success.
uint32_t MciPlayDevice(uint32_t nDevice, HWND hNotify, int32_t bNotify, int32_t bResume, uint32_t nFrom);
// MCI_STOP, MCI_SEEK to the start, MCI_PAUSE and MCI_CLOSE: the MCI error code, 0 on success.
uint32_t MciStopDevice(uint32_t nDevice);
uint32_t MciSeekDeviceToStart(uint32_t nDevice);
uint32_t MciPauseDevice(uint32_t nDevice);
uint32_t MciCloseDevice(uint32_t nDevice);
