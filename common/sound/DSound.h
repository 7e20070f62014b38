// Sound effects: PCM WAVE files played through DirectSound from static
// secondary buffers. Plain functions over one global state (the DirectSound
// object, the primary buffer, the window and the entry list last loaded).
// Every function first checks that DirectSound exists and otherwise does
// nothing, so a program that never started sound runs on silently.
// Initialisation, loading and release happen on one thread while nothing is
// played; DS_Play may be called from several threads at once (the window
// thread serving requests, the game thread for cursor sounds).
// The device half is common/sound/DSDevice.h (win32: DirectSound; headless:
// a recording device).
#pragma once
#include <atomic>
#include <cstdint>

#include "WinTypes.h"
#include "common/sound/WaveFile.h"
#include "common/util/CheckedVector.h"

struct IDirectSoundBuffer;

// One sound effect: buffer 0 made from the file, buffers 1 .. N-1 duplicates
// of it sharing its samples, played in turn so that a new start does not cut
// the previous one short. Not loaded while the buffer array is null. The
// entry owns its buffers (moving hands them over; destruction releases them).
struct cSoundEntry {
    char m_szName[260] = {};                       // WAVE file the entry was loaded from
    IDirectSoundBuffer** m_lplpBuffers = nullptr;  // owned array of m_nCount buffers
    int32_t m_nCount = 0;                          // N
    std::atomic<int32_t> m_nNext{0};               // buffer of the next play (round robin)

    cSoundEntry() = default;
    cSoundEntry(cSoundEntry&& other) noexcept;
    cSoundEntry& operator=(cSoundEntry&& other) noexcept;
    cSoundEntry(const cSoundEntry&) = delete;
    cSoundEntry& operator=(const cSoundEntry&) = delete;
    ~cSoundEntry();

    bool IsLoaded() const { return m_lplpBuffers != nullptr; }
};

// One sound definition: file path, buffer count (at least 1), volume in
// hundredths of a decibel (-10000 .. 0; 0 = full), a flag of its owner.
struct SOUNDDATA {
    char szFile[260];
    int32_t nBuffers;
    int32_t nVolume;
    int32_t nFlag;
};

// Creates DirectSound and its primary buffer (PCM, the given rate, bits and
// channels; the game passes 22050, 8, 1) for the window. False on failure,
// with "DIRECTSOUNDCREATE_ERR!", "SETCOOPERATIVELEVEL_ERR!" or
// "CREATESOUNDBUFFER_ERR!" in the error log.
bool DS_Init(HWND hWnd, int nRate, int nBits, int nChannels);
// True between a successful DS_Init and DS_Release.
bool DS_IsReady();
// Remembers both lists and loads every entry that is not loaded from the
// definition of the same index (definition's volume, or nVolume when it is
// not 0). Failures of single entries are logged and skipped. Always true.
bool DS_LoadSounds(cCheckedVector<cSoundEntry>* lpEntries, cCheckedVector<SOUNDDATA>* lpDefs, int nVolume);
// Loads one entry with N buffers from a WAVE file and sets the volume (when
// not 0) on each. True without DirectSound (entry untouched). On failure the
// entry is not loaded, or keeps the buffers made before a failed duplicate.
bool DS_CreateSound(cSoundEntry& entry, const char* lpFile, int nBuffers, int nVolume);
// One static buffer filled from a WAVE file; false (logged) on failure.
bool DS_CreateBuffer(IDirectSoundBuffer** lplpSlot, const char* lpFile);
// Reads a WAVE file as PCM (WaveFile.h: other formats DirectSound plays are
// converted); false, wave unchanged, when it cannot be read or is refused
// (the reason written to the report log as "LoadWave Err <file> (<reason>)").
bool DS_LoadWave(const char* lpFile, cLoadedWave& wave);
void DS_FreeWave(cLoadedWave& wave);
// Duplicate of a buffer sharing its samples; true without DirectSound.
bool DS_Duplicate(IDirectSoundBuffer** lplpSlot, IDirectSoundBuffer* lpSource);
// Restarts the entry's next buffer from its start (flags as DirectSound's
// Play; 0 plays once) and moves the round robin on. Any thread.
void DS_Play(cSoundEntry& entry, DWORD dwFlags);
// Sets buffer i's volume (relative 1: added to its current one), clamped to
// -10000 .. 0; returns the volume set, 0 without DirectSound or that buffer.
int DS_SetVolume(cSoundEntry& entry, int i, int nVolume, int bRelative);
// Buffer i's current volume; 0 without DirectSound or that buffer.
int DS_GetVolume(cSoundEntry& entry, int i);
// Cursor sound of a menu: entry nSound of the remembered list is played when
// axis flag 1 is given and key bit 1 (left) or 2 (right) is set, and again
// when axis flag 2 is given and key bit 4 (up) or 8 (down) is set.
void DS_PlayCursorSE(DWORD dwKeys, int nAxes, int nSound);
// Releases the entry's buffers and array (nothing without DirectSound).
void DS_ReleaseSound(cSoundEntry& entry);
// Releases every remembered entry, the primary buffer and DirectSound.
void DS_Release();
