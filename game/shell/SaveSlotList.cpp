/*
 * Draws one window of story slots, row by row from index first; DrawSaveSlots writes the numbers
 * and leaves the dates to DrawSlotDate.
 */
#include "game/shell/SaveSlotList.h"

#include "common/render/DDSurface.h"
#include "common/render/Font.h"
#include "game/data/GameGlobals.h"

namespace {
constexpr int32_t kRowHeight = 16;
constexpr int32_t kListWidth = 320;
}

void DrawSlotDate(const cSaveSlotInfo& info, DDSURFACEDATA* lpSurface, int32_t x, int32_t y)
{
    if (!info.m_bExists)
        return;
    const cSaveTime& d = info.m_Date;
    Fonts[1].DrawF(lpSurface, x, y, "%04d/%02d/%02d %02d:%02d\n", d.wYear, d.wMonth, d.wDay, d.wHour, d.wMinute);
}

void DrawSaveSlots(DDSURFACEDATA* lpSurface, int32_t x, int32_t y, const cCheckedVector<cSaveSlotInfo>& slots,
                   int32_t first, int32_t rows)
{
    if (rows <= 0)
        return;
    Fonts[1].DrawFrame(lpSurface, x, y, kListWidth, rows * kRowHeight);
    for (int32_t i = 0; i < rows; ++i) {
        const int32_t top = y + i * kRowHeight;
        // The line takes the last pixel line of its row: with y 160, row 0 has it at 175. The
        // bottom row gets none.
        if (i + 1 < rows)
            DDFillRect(lpSurface, x, top + kRowHeight - 1, kListWidth, 1, 240);
        const int32_t n = first + i;
        // Rows past the end of the list stay blank inside the frame.
        if (!slots.InRange(n))
            continue;
        Fonts[1].DrawF(lpSurface, x + 16, top, "%d", n + 1);
        DrawSlotDate(slots.At(n), lpSurface, x + 64, top);
    }
}
