// The rules of the database window's pages that need no window: the name a
// file gives its record, the ranges of an animation's sample graphic by its
// kind, and the frame list an animation's preview plays.
#pragma once
#include <cstdint>

#include "common/util/AnimePlayer.h"
#include "common/util/String.h"
#include "game/data/records/DbAnime.h"

// "ファイル名と同じ": the name a path gives (no folder, no extension). False,
// name untouched, for a path without an extension.
bool DbNameFromPath(const char* lpPath, cString& name);

// The sample graphic's controls for a graphic kind (0 block .. 4 special
// bitmap): the graphic number's range, whether the start frame is offered
// and its range, whether the chip picker is.
struct cDbGraphicRange {
    int32_t m_nNumberMin = 1;
    int32_t m_nNumberMax = 119;
    bool m_bCell = false;
    int32_t m_nCellMax = 19;
    bool m_bPick = true;
};
// nExcCount: the special bitmap table's record count (record 0 is none).
cDbGraphicRange DbGraphicRangeOf(int32_t kind, int32_t nExcCount);

// The preview's one frame list: each pattern's frame offset for its time in
// ticks of 1/60 s, then the code that starts the list again.
cAnimeSequence DbAnimePreviewFrames(const cDbAnime& anime);
