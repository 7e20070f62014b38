// The fixed tables of the game's start-up: the music table handed to the
// music manager, the sound-effect volumes of the volume option, and the
// display-mode decision from the System.ini values.
#pragma once
#include <cstdint>

constexpr int32_t kMusicSongCount = 5;   // title, world map, challenge, option, stage
constexpr int32_t kMusicOggNameSize = 260;
constexpr int32_t kMusicMidiNameSize = 264;
// The song names the music manager plays (it writes a song's file into them
// when a screen names its music); filled with the table at start-up.
extern char MusicOggNames[kMusicSongCount][kMusicOggNameSize];
extern char MusicMidiNames[kMusicSongCount][kMusicMidiNameSize];
// Writes the table's names into both arrays.
void ResetMusicNames();
// The table's names of song n (0 to 4), null outside.
const char* MusicOggName(int32_t n);
const char* MusicMidiName(int32_t n);

constexpr int32_t kVolumeLevelCount = 11;
// DirectSound volume (hundredths of a decibel) of sound-effect volume option
// 0 to 10; a level outside is taken as the nearest end.
int32_t SoundVolumeOfLevel(int32_t level);

// Show states the decision can hand back (Windows' values).
constexpr int32_t kShowMaximized = 3;

// The System.ini values of the display and what the desktop and the System
// record say.
struct cDisplayRequest {
    int32_t bDirect3D = 0;   // renderer after the renderer choice (0 or 1)
    int32_t nWindowMode = 0; // WindowMode: 0 full screen, else windowed
    int32_t nBpp = 0;        // Bpp: 0 automatic, else 8, 16 or 32
    int32_t nVSync = 0;      // VSync: 0 off, 1 on, 2 automatic
    int32_t nColorFormat = 0;// System colour format: 0 256 colours with palette
    int32_t nDesktopDepth = 0;
    int32_t nCallerShow = 0; // show state handed to the program
    int32_t bOs6OrLater = 1; // Windows 6.0 or later
};

// The outcome: valid with the windowed flag, vertical sync, colour depth and
// show state, or refused with the message to show.
struct cDisplayMode {
    bool bValid = false;
    int32_t bWindowed = 0;
    int32_t nVSync = 0;
    int32_t nDepth = 0;
    int32_t nShowState = 0;
    const char* lpMessage = nullptr;  // when refused
};

// The display-mode rules of start-up (windowed flag and vertical sync, the
// automatic depth, then which combinations each renderer accepts).
cDisplayMode DecideDisplayMode(const cDisplayRequest& r);
