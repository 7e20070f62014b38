// The MIDI stream functions the players call: winmm's by default. No MIDI
// output exists on machines without a synthesiser, so tests install a table
// of their own that plays the queued buffers and sends the notifications.
#pragma once
#include "WinTypes.h"
#include <mmsystem.h>

struct cMidiStreamApi {
    MMRESULT(WINAPI* Open)(LPHMIDISTRM, LPUINT, DWORD, DWORD_PTR, DWORD_PTR, DWORD);
    MMRESULT(WINAPI* Property)(HMIDISTRM, LPBYTE, DWORD);
    MMRESULT(WINAPI* Out)(HMIDISTRM, LPMIDIHDR, UINT);
    MMRESULT(WINAPI* Restart)(HMIDISTRM);
    MMRESULT(WINAPI* Stop)(HMIDISTRM);
    MMRESULT(WINAPI* Pause)(HMIDISTRM);
    MMRESULT(WINAPI* Close)(HMIDISTRM);
    MMRESULT(WINAPI* PrepareHeader)(HMIDIOUT, LPMIDIHDR, UINT);
    MMRESULT(WINAPI* UnprepareHeader)(HMIDIOUT, LPMIDIHDR, UINT);
    MMRESULT(WINAPI* Reset)(HMIDIOUT);
    MMRESULT(WINAPI* GetErrorText)(MMRESULT, LPWSTR, UINT);
    // MIDI output devices: none, and no stream is opened. Null: not asked.
    UINT(WINAPI* GetNumDevs)();
};

// Installs the table players opened from now on use; null: winmm's. A
// driver that hung in an open before is forgotten: the new table is asked.
void MidiSetStreamApi(const cMidiStreamApi* api);
