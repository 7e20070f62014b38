// Headless renderer: the effect blits and screen effects. Palette
// arithmetic and the fade angles are the portable ones the Windows renderer
// uses; each draw is recorded (lines below, besides those of DDHeadless.h):
//   <Effect> <dst> <x> <y> <w> <h> <src> <sx> <sy>   (BltAlpha, BltHalf, ...)
//     then what the effect does: BltAlpha, ChangeColor " a<alpha>" (ChangeColor
//     also " #rrggbb"); BltRotate " r<angle>"; BltLens " d<depth>"; BltCircle
//     " r<radius> s<step>"; BltMosaic " c<cell>"; BltSplit " rows|cols
//     s<strip> o<offset>"; BltWave " rows|cols n<waves> a<amplitude>
//     p<phase> s<strip>"
//   FadeOut <angle>   FadeIn <angle>                  (the angle drawn)
//   FrameRect <dst> <x> <y> <w> <h> <thickness> c<n>
//   Number <dst> <x> <y> <value>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/platform/headless/SysHeadless.h"
#include "common/render/DDEffect.h"
#include "common/render/DDRender.h"
#include "common/render/ScreenEffect.h"
#include "common/render/headless/DDHeadless.h"
#include "common/render/headless/DDHeadlessLocal.h"

namespace {

// Common path of the effect blits: the target needs a data block, while the source may be null and
// is then written as "-". The source's block is not tested. The callers ignore the result, so an
// effect on a missing target leaves no line but can still report success.
bool Effect(const char* name, DDSURFACEDATA* dst, int x, int y, int w, int h, DDSURFACEDATA* src, int sx, int sy,
            const std::string& extra = std::string())
{
    if (!dst || !(dst->lpDD || dst->lpDT))
        return false;
    // The target's name is copied before the source's is fetched, since both may come from the
    // same buffer.
    std::string d = DDHeadlessName(dst);
    SysHeadlessRecordF("%s %s %d %d %d %d %s %d %d%s", name, d.c_str(), x, y, w, h, src ? DDHeadlessName(src) : "-",
                       sx, sy, extra.c_str());
    return true;
}

std::string Alpha(int alpha) { return " a" + std::to_string(alpha); }

} // namespace

bool DDBltAlpha(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrcSD, int nSrcX,
                int nSrcY, int, const uint8_t*, int nAlpha)
{
    Effect("BltAlpha", lpDstSD, x, y, nWidth, nHeight, lpSrcSD, nSrcX, nSrcY, Alpha(nAlpha));
    return true;
}

bool DDBltHalf(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrcSD, int nSrcX,
               int nSrcY, int, const uint8_t*)
{
    Effect("BltHalf", lpDstSD, x, y, nWidth, nHeight, lpSrcSD, nSrcX, nSrcY);
    return true;
}

bool DDBltColorChange(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrcSD,
                      int nSrcX, int nSrcY, int, const cPalEntry*, const uint8_t*, int, int)
{
    Effect("BltColorChange", lpDstSD, x, y, nWidth, nHeight, lpSrcSD, nSrcX, nSrcY);
    return true;
}

bool DDChangeColor(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, int nAlpha, uint8_t bRed,
                   uint8_t bGreen, uint8_t bBlue)
{
    char colour[16];
    // The text takes nine bytes with its terminator. Alpha 128 with pure red makes the whole
    // suffix " a128 #ff0000".
    std::snprintf(colour, sizeof colour, " #%02x%02x%02x", bRed, bGreen, bBlue);
    Effect("ChangeColor", lpDstSD, x, y, nWidth, nHeight, nullptr, 0, 0, Alpha(nAlpha) + colour);
    return true;
}

bool DDChangeColorFrom(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrcSD, int,
                       uint8_t, uint8_t, uint8_t)
{
    // Recorded under the same name as DDChangeColor, but with a real source and without the alpha
    // and colour suffix; the presence of a source tells the two apart.
    Effect("ChangeColor", lpDstSD, x, y, nWidth, nHeight, lpSrcSD, 0, 0);
    return true;
}

bool DDFade_UnPal(DDSURFACEDATA* lpDstSD, int, uint8_t, uint8_t, uint8_t, DDSURFACEDATA* lpSrcSD)
{
    // The effect covers the whole target, so its size is read from the descriptor and a null
    // target has to be caught first.
    if (lpDstSD)
        Effect("Fade_UnPal", lpDstSD, 0, 0, lpDstSD->nWidth, lpDstSD->nHeight, lpSrcSD, 0, 0);
    return true;
}

// True only for the BackBuffer object itself, compared by address, and only while the last start
// was full screen.
bool DDIsDirectBackBuffer(const DDSURFACEDATA* lpSD) { return lpSD == &BackBuffer && DDGetWindowMode() == 0; }

bool DDBltRotate(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, int, int, int nAngle,
                 DDSURFACEDATA* lpSrcSD, int nSrcX, int nSrcY, int)
{
    Effect("BltRotate", lpDstSD, x, y, nWidth, nHeight, lpSrcSD, nSrcX, nSrcY, " r" + std::to_string(nAngle));
    return true;
}

bool DDBltLens(DDSURFACEDATA* lpDstSD, int x, int y, int nRadius, int nDepth, DDSURFACEDATA* lpSrcSD, int nSrcX,
               int nSrcY, int, int)
{
    // A radius of 0 or less, or a negative depth, fails without a line; a depth of 0 is accepted.
    // The radius is recorded as both width and height.
    if (nRadius <= 0 || nDepth < 0)
        return false;
    Effect("BltLens", lpDstSD, x, y, nRadius, nRadius, lpSrcSD, nSrcX, nSrcY, " d" + std::to_string(nDepth));
    return true;
}

long DDBltCircle(DDSURFACEDATA* lpDstSD, int x, int y, int nRangeX, int nRangeY, int nRadius, int nStep,
                 DDSURFACEDATA* lpSrcSD, int nSrcX, int nSrcY, int)
{
    // A radius or step of 0 or less draws nothing, but returns the same 0 as a recorded circle, so
    // the result does not show the difference.
    if (nRadius <= 0 || nStep <= 0)
        return 0;
    Effect("BltCircle", lpDstSD, x, y, nRangeX, nRangeY, lpSrcSD, nSrcX, nSrcY,
           " r" + std::to_string(nRadius) + " s" + std::to_string(nStep));
    return 0;
}

bool DDBltBlur(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, int, int, DDSURFACEDATA* lpSrcSD,
               int nSrcX, int nSrcY, int)
{
    Effect("BltBlur", lpDstSD, x, y, nWidth, nHeight, lpSrcSD, nSrcX, nSrcY);
    return true;
}

bool DDBltMosaic(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, int nCellSize, DDSURFACEDATA* lpSrcSD,
                 int nSrcX, int nSrcY, int)
{
    // A cell size of 0 or less is skipped without a line and still counts as success.
    if (nCellSize > 0)
        Effect("BltMosaic", lpDstSD, x, y, nWidth, nHeight, lpSrcSD, nSrcX, nSrcY, " c" + std::to_string(nCellSize));
    return true;
}

void DDFrameRect(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, int nThick, uint32_t dwPalNum)
{
    if (!lpDstSD || !(lpDstSD->lpDD || lpDstSD->lpDT))
        return;
    SysHeadlessRecordF("FrameRect %s %d %d %d %d %d c%u", DDHeadlessName(lpDstSD), x, y, nWidth, nHeight, nThick,
                       dwPalNum);
}

void DDBltFramed(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrcSD, int nThick,
                 uint32_t dwPalNum)
{
    Effect("BltFramed", lpDstSD, x, y, nWidth, nHeight, lpSrcSD, 0, 0);
    // The frame lies outside the picture, so it starts one thickness earlier and is two
    // thicknesses larger. A 100 x 50 picture at 10, 20 with thickness 2 gets a frame at 8, 18 of
    // 104 x 54. The blit line comes first, then the FrameRect line.
    DDFrameRect(lpDstSD, x - nThick, y - nThick, nWidth + 2 * nThick, nHeight + 2 * nThick, nThick, dwPalNum);
}

// Negative values are not drawn and leave no line. The digit surface is not looked at, so a number
// is recorded even when that surface is missing.
void DDBltNumber(DDSURFACEDATA* lpDstSD, int x, int y, int, int, DDSURFACEDATA*, int, int, int, int nValue, int, int,
                 int)
{
    if (!lpDstSD || !(lpDstSD->lpDD || lpDstSD->lpDT) || nValue < 0)
        return;
    SysHeadlessRecordF("Number %s %d %d %d", DDHeadlessName(lpDstSD), x, y, nValue);
}

void DDBltWave(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, int nWaves, double dAmplitude,
               int nPhase, int nStrip, DDSURFACEDATA* lpSrcSD, int nSrcX, int nSrcY, int, int bColumns)
{
    char extra[96];
    // With four waves, amplitude 2.5, phase 30 and strips of 2 by rows the suffix is " rows n4
    // a2.5 p30 s2".
    std::snprintf(extra, sizeof extra, " %s n%d a%g p%d s%d", bColumns ? "cols" : "rows", nWaves, dAmplitude, nPhase,
                  nStrip);
    // Strips must be at least 1 high or wide; otherwise the call does nothing.
    if (nStrip > 0)
        Effect("BltWave", lpDstSD, x, y, nWidth, nHeight, lpSrcSD, nSrcX, nSrcY, extra);
}

long DDBltSplit(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, int nStrip, int nOffset,
                DDSURFACEDATA* lpSrcSD, int nSrcX, int nSrcY, int, int bColumns)
{
    char extra[64];
    std::snprintf(extra, sizeof extra, " %s s%d o%d", bColumns ? "cols" : "rows", nStrip, nOffset);
    Effect("BltSplit", lpDstSD, x, y, nWidth, nHeight, lpSrcSD, nSrcX, nSrcY, extra);
    return 0;
}

long DDBltTurn(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrc1, int nSrcX1,
               int nSrcY1, DDSURFACEDATA*, int, int, int, int, int, int, int nMode)
{
    // Only modes 0 and 1 are drawn. Other modes return nMode - 1 without a line, so 2 gives 1 and
    // -1 gives -2, and the result is not 0 for any of them.
    if (nMode != 0 && nMode != 1)
        return nMode - 1;
    // Only the first source appears in the line; the second is not recorded.
    Effect("BltTurn", lpDstSD, x, y, nWidth, nHeight, lpSrc1, nSrcX1, nSrcY1);
    return 0;
}

// Unlike the blits, this does its real work on the caller's palette entries and writes no line, so
// its effect shows in the entries and not in the record.
void DDBlendPalette(cPalEntry* lpDst, int nFirst, int nLast, int nWeight, uint8_t bRed, uint8_t bGreen,
                    uint8_t bBlue, const cPalEntry* lpSrc)
{
    BlendPalette(lpDst, nFirst, nLast, nWeight, bRed, bGreen, bBlue, lpSrc);
}

// One call draws one step of the fade. The angle is recorded before it advances, so a restarted
// fade begins with "FadeOut 0" whatever the step. It is kept between calls, so bRestart must be
// set on the first call only; setting it each time would hold the fade at its start.
bool DDFadeOut(cPalEntry*, int, int, uint8_t, uint8_t, uint8_t, double dStep, const cPalEntry*, uint8_t bRestart)
{
    if (bRestart)
        g_dHeadlessFadeOut = 0;
    SysHeadlessRecordF("FadeOut %g", g_dHeadlessFadeOut);
    return FadeOutAdvance(&g_dHeadlessFadeOut, dStep);
}

// The mirror image of DDFadeOut with an angle of its own, so the two do not disturb each other. A
// restart begins at 90, and that is the first angle recorded.
bool DDFadeIn(cPalEntry*, int, int, uint8_t, uint8_t, uint8_t, double dStep, const cPalEntry*, uint8_t bRestart)
{
    if (bRestart)
        g_dHeadlessFadeIn = 90;
    SysHeadlessRecordF("FadeIn %g", g_dHeadlessFadeIn);
    return FadeInAdvance(&g_dHeadlessFadeIn, dStep);
}

void DDCyclePalette(cPalEntry* lpDst, int nFirst, int nLast, int nCount, int nDirection, const cPalEntry* lpSrc)
{
    const int bpp = DDGetBpp();
    // The depth is that of the last DDInit. At any other depth the target entries are left as they
    // are, not even copied from the source.
    if (bpp == 8 || bpp == 16 || bpp == 32)
        CyclePalette(lpDst, nFirst, nLast, nCount, nDirection, lpSrc);
}

void DDBltBurst(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrcSD, int nSrcX,
                int nSrcY, int, int)
{
    Effect("BltBurst", lpDstSD, x, y, nWidth, nHeight, lpSrcSD, nSrcX, nSrcY);
}
