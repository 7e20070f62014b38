// The palette services of the front end: the palette option of the 8-bit
// screen and the per-frame colour animation.
#include <cstdio>
#include <cstring>

#include "common/log/Log.h"
#include "common/render/DDEffect.h"
#include "common/render/DDPrimary.h"
#include "common/render/DDRender.h"
#include "common/util/MesBox.h"
#include "game/data/GameGlobals.h"
#include "game/data/records/EdSystem.h"
#include "game/shell/Game.h"
#include "game/shell/ShellState.h"

cColourAnimation ColourAnimation;

namespace {
constexpr uint32_t kOpAdd = 7;        // D3DTOP_ADD
constexpr uint32_t kOpSubtract = 10;  // D3DTOP_SUBTRACT
constexpr int32_t kCycleFirst = 16;   // the twelve rows of 16 colours the option moves
constexpr int32_t kCycleLast = 207;

uint32_t Argb(int32_t r, int32_t g, int32_t b)
{
    return 0xFF000000u | static_cast<uint32_t>(r & 0xFF) << 16 | static_cast<uint32_t>(g & 0xFF) << 8 |
           static_cast<uint32_t>(b & 0xFF);
}
} // namespace

void ApplyPaletteOption(cPalEntry* lpPalette, int32_t n)
{
    if (n >= 0 && n < 12) {
        DDCyclePalette(lpPalette, kCycleFirst, kCycleLast, n * 16, 1, lpPalette);
        return;
    }
    if (n < 12 || n > 23)
        return;
    // One colour row over the whole range: the row is taken first, since it
    // lies inside the range it fills.
    cPalEntry row[16];
    std::memcpy(row, lpPalette + (n - 11) * 16, sizeof row);
    for (int32_t first = kCycleFirst; first + 15 <= kCycleLast; first += 16)
        std::memcpy(lpPalette + first, row, sizeof row);
}

bool LoadPaletteFile(int32_t n)
{
    if (lpDTCon || !DDIsReady() || DDGetBpp() != 8)
        return true;
    char path[64];
    std::snprintf(path, sizeof path, "bmp\\hbt\\hbt%02d.dat", n);
    if (!DDLoadBlendTable(DDGetBlendTable(), path)) {
        ErrBoxF("%s の読み込みに失敗！", path);
        return false;
    }
    if (!DDLoadPaletteFromFile(DDCurrentPalette(), SurfaceInfos[0].szFileName, g_bWindowed)) {
        ErrorLog("DDLoadPaletteFromFile失敗");
        return false;
    }
    ApplyPaletteOption(DDCurrentPalette(), n);
    std::memcpy(DDSavedPalette(), DDCurrentPalette(), 256 * sizeof(cPalEntry));
    DDSetPaletteEntries(0, 255, DDSavedPalette());
    return true;
}

bool StepToward(int32_t& value, int32_t& falling, int32_t step, int32_t minimum, int32_t maximum)
{
    if (!falling) {
        value += step;
        if (value >= maximum) {
            value -= step;
            falling = 1;
        }
        return false;
    }
    value -= step;
    if (value <= minimum) {
        value += step;
        falling = 0;
        return true;
    }
    return false;
}

void CyclePalette()
{
    cColourAnimation& a = ColourAnimation;
    if (!lpDTCon) {
        if (!SystemData.m_bColourAnimation || DDGetBpp() != 8)
            return;
        if (++a.m_nCounter < 6)
            return;
        a.m_nCounter = 0;
        cPalEntry* saved = DDSavedPalette();
        for (int32_t first = 208; first <= 236; first += 4)
            DDCyclePalette(saved, first, first + 3, 1, 1, saved);
        DDSetPaletteEntries(208, 32, saved);
        return;
    }
    // Each entry is made from the value before this frame's step.
    const int32_t* v = a.m_aValue;
    const int32_t A = v[0], B = v[1], C = v[2], D = v[3], E = v[4], F = v[5], G = v[6], H = v[7], I = v[8];
    DDCOLORPAIR* t = a.m_aTable;
    t[1] = {Argb(A, A, A), kOpAdd};
    t[2] = {Argb(B, B, B), kOpSubtract};
    t[3] = {Argb(C, 0, 0), kOpAdd};
    t[4] = {Argb(0, D, 0), kOpAdd};
    t[5] = {Argb(0, 0, E), kOpAdd};
    t[6] = {Argb(F, F, 0), kOpAdd};
    t[7] = {Argb(G, 0, G / 4), kOpAdd};
    t[8] = {Argb(H / 4, 0, H), kOpAdd};
    switch (a.m_nPhase) {
    case 0:
        t[9] = {Argb(I, 0, 0), kOpAdd};
        break;
    case 1:
        t[9] = {Argb(0, I, 0), kOpAdd};
        break;
    case 2:
        t[9] = {Argb(0, 0, I), kOpAdd};
        break;
    default:
        t[9] = {Argb(I, I, 0), kOpAdd};
        break;
    }
    // The step comes from a data file: kept within the colour range, so that
    // no value can run away.
    const int32_t step = SystemData.m_nEffectSpeed < 0 ? 0 : SystemData.m_nEffectSpeed > 255 ? 255 : SystemData.m_nEffectSpeed;
    for (int32_t i = 0; i < 8; ++i)
        StepToward(a.m_aValue[i], a.m_aFalling[i], step, 0, 255);
    if (StepToward(a.m_aValue[8], a.m_aFalling[8], step, 0, 255))
        a.m_nPhase = (a.m_nPhase + 1) % 4;
}
