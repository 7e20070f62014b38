// The editor's sound preview: a small player over the multimedia control
// interface (through MciSeam.h), one slot per open file, "waveaudio" for
// WAVE files and "sequencer" for Standard MIDI Files. The editor owns one
// player (EditorPreviewPlayer) for its whole run; a disabled player answers
// every request with success and plays nothing. Failures go to the error
// log only. Window thread only.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "WinTypes.h"

struct cMciSlot {
    uint32_t m_nDevice = 0;        // 0: closed
    std::string m_strType;         // device type
    std::string m_strFile;         // the file it opened (a copy: the caller's text may go)
};

struct cMciPlayer {
    uint8_t m_bEnabled = 0;
    std::vector<cMciSlot> m_Slots;
    int32_t m_nPlaying = -1;       // the slot that plays, or -1
    int32_t Count() const { return static_cast<int32_t>(m_Slots.size()); }
};

// The editor's one preview player.
cMciPlayer& EditorPreviewPlayer();

// Enabled, nothing playing.
void MciPlayerInit(cMciPlayer* p);
// One slot per name of the null-terminated list, each opened on the device
// type (a slot that does not open stays closed). False only when the slots
// cannot be had; true when disabled.
bool MciPlayerOpen(cMciPlayer* p, const char* lpType, const char* const* lpNames);
// The slot's file replaced by lpFile on the device type (the sequencer closes
// every slot's device first: only one can be open). True when it opened (or
// disabled); false for a slot index outside the slots.
bool ChangeSound(cMciPlayer* p, int32_t nSlot, const char* lpType, const char* lpFile);
// Plays the slot (stopping the one that plays); from nStart unless bResume;
// MM_MCINOTIFY to hNotify at the end with bNotify.
void MciPlay(HWND hNotify, cMciPlayer* p, int32_t nSlot, int32_t bNotify, int32_t bResume, uint32_t nStart);
// Stops and rewinds (bPause 0) or pauses the playing slot; nothing plays afterwards.
void Stop(cMciPlayer* p, int32_t bPause);
// Every slot's device closed, no slots.
void MciCloseAll(cMciPlayer* p);
// MciCloseAll, then disabled.
void MciPlayerRelease(cMciPlayer* p);
// Plays the file in the slot by its extension: "wav" or "WAV" on waveaudio,
// "mid" or "MID" on the sequencer (notifying hNotify at the end); any other
// extension or letter case, and a path outside the working folder (reported
// by CheckDataPath), is refused without touching a device. The
// caller's path is never changed: a "MID" file is opened under the same name
// with "mid". True when playback started (or disabled).
bool PlayPreview(HWND hNotify, cMciPlayer* p, int32_t nSlot, const char* lpPath, uint32_t nStart);
