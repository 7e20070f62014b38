// The headless sound device of the host build: buffers are plain records, and
// every play is written to a list that tests (and headless play runs) read.
#pragma once
#include <cstdint>
#include <vector>

#include "WinTypes.h"
#include "common/sound/WaveFile.h"

struct IDirectSoundBuffer {
    cWaveFormat format{};
    uint32_t bytes = 0;
    IDirectSoundBuffer* source = nullptr;   // the buffer it duplicates, or null
    int volume = 0;
    int plays = 0;
};

struct cDSHeadlessPlay {
    IDirectSoundBuffer* buffer;
    DWORD flags;
};

// The plays since the last call, in order (the list is emptied).
std::vector<cDSHeadlessPlay> DSHeadless_TakePlays();
// The format the primary buffer was given by the last successful create.
cWaveFormat DSHeadless_PrimaryFormat();
// Makes the next device creation fail with a DSDEV_ code (0: succeed again).
void DSHeadless_FailCreate(int code);
// Buffers created (and duplicated) and not yet released.
int DSHeadless_LiveBuffers();
