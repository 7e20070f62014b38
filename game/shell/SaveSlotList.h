// The story slot list as the title's continue list and the save scene draw
// it: a window 320 wide with one 16-pixel row per visible slot, the slot's
// number and, when its file exists, its save date. Game thread.
#pragma once
#include <cstdint>

#include "common/util/CheckedVector.h"
#include "game/data/records/ProgressRecords.h"

struct DDSURFACEDATA;

// The date of an existing slot at (x, y) as "%04d/%02d/%02d %02d:%02d"; nothing
// for a missing one.
void DrawSlotDate(const cSaveSlotInfo& info, DDSURFACEDATA* lpSurface, int32_t x, int32_t y);
// The window at (x, y) with rows rows from slot first: number "%d" (slot + 1)
// at x + 16, date at x + 64, a line of colour 240 between rows.
void DrawSaveSlots(DDSURFACEDATA* lpSurface, int32_t x, int32_t y, const cCheckedVector<cSaveSlotInfo>& slots,
                   int32_t first, int32_t rows);
