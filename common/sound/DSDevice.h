// Device half of the sound effects (DSound.h): the DirectSound object, its
// primary buffer and secondary buffers. One implementation per backend:
// common/sound/win32 (DirectSound) and common/sound/headless (a recording
// device for the host build, see headless/DSHeadless.h).
#pragma once
#include <cstdint>

#include "WinTypes.h"
#include "common/sound/WaveFile.h"

struct IDirectSoundBuffer;

enum {
    DSDEV_OK = 0,
    DSDEV_CREATE_ERR = 1,       // DirectSoundCreate failed
    DSDEV_COOPLEVEL_ERR = 2,    // SetCooperativeLevel failed
    DSDEV_PRIMARY_ERR = 3,      // the primary buffer could not be created
};

// Creates the device at priority level for the window and its primary buffer
// with the given PCM format; a DSDEV_ code. On failure nothing is left.
int DSDev_Create(HWND hWnd, int nRate, int nBits, int nChannels);
// True while the device exists.
bool DSDev_IsReady();
// Releases the primary buffer and the device.
void DSDev_Release();
// A static secondary buffer of `bytes` bytes with the format, filled with the
// samples (volume, pan, frequency controls); null on failure.
IDirectSoundBuffer* DSDev_CreateBuffer(const cWaveFormat& format, const uint8_t* samples, uint32_t bytes);
// A duplicate sharing the source's samples; null on failure.
IDirectSoundBuffer* DSDev_Duplicate(IDirectSoundBuffer* source);
// Stops the buffer, sets its play position to 0 and plays it with the flags.
void DSDev_Restart(IDirectSoundBuffer* buffer, DWORD flags);
int DSDev_GetVolume(IDirectSoundBuffer* buffer);
void DSDev_SetVolume(IDirectSoundBuffer* buffer, int volume);
void DSDev_ReleaseBuffer(IDirectSoundBuffer* buffer);
