// Headless renderer: blits, fills, bitmap text, batches and scenes, each
// draw written to the record list (lines in DDHeadless.h).
#include <cstdarg>
#include <cstdio>
#include <string>

#include "common/platform/Sys.h"
#include "common/platform/headless/SysHeadless.h"
#include "common/render/DDBlt.h"
#include "common/render/DDRender.h"
#include "common/render/headless/DDHeadless.h"

namespace {
// Drawing to a null descriptor, or to one not yet created or already released, is refused here:
// the callers return -1 and write no line.
bool Drawable(const DDSURFACEDATA* sd) { return sd && (sd->lpDD || sd->lpDT); }
}

long DDFillRect(DDSURFACEDATA* lpSD, int x, int y, int w, int h, uint32_t dwPalNum)
{
    if (!Drawable(lpSD))
        return -1;
    SysHeadlessRecordF("Fill %s %d %d %d %d c%u", DDHeadlessName(lpSD), x, y, w, h, dwPalNum);
    return 0;
}

// The null test has to come before DDFillRect, because the size is read from the descriptor to
// build the call.
long DDFillSurface(DDSURFACEDATA* lpSD, uint32_t dwPalNum)
{
    return lpSD ? DDFillRect(lpSD, 0, 0, lpSD->nWidth, lpSD->nHeight, dwPalNum) : -1;
}

long DDFillRectRGB(DDSURFACEDATA* lpSD, int x, int y, int w, int h, uint32_t dwColor)
{
    if (!Drawable(lpSD))
        return -1;
    SysHeadlessRecordF("FillRGB %s %d %d %d %d #%08x", DDHeadlessName(lpSD), x, y, w, h, dwColor);
    return 0;
}

long DDFillSurfaceRGB(DDSURFACEDATA* lpSD, uint32_t dwColor)
{
    return lpSD ? DDFillRectRGB(lpSD, 0, 0, lpSD->nWidth, lpSD->nHeight, dwColor) : -1;
}

// Both surfaces must exist. The rectangle is recorded as passed, without clipping to either
// surface, so coordinates outside it show up in the line.
long DDBlt(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy, int nFlags)
{
    if (!Drawable(lpDst) || !Drawable(lpSrc))
        return -1;
    // Two calls: the name buffer is per call.
    std::string dst = DDHeadlessName(lpDst);
    SysHeadlessRecordF("Blt %s %d %d %d %d %s %d %d %d", dst.c_str(), x, y, w, h, DDHeadlessName(lpSrc), sx, sy,
                       nFlags);
    return 0;
}

long DDBltStretch(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy, int sw,
                  int sh, int nFlags)
{
    if (!Drawable(lpDst) || !Drawable(lpSrc))
        return -1;
    // Copied because two table surfaces share one name buffer: without the copy, a stretch from T1
    // to T2 would show the same name twice.
    std::string dst = DDHeadlessName(lpDst);
    SysHeadlessRecordF("Stretch %s %d %d %d %d %s %d %d %d %d %d", dst.c_str(), x, y, w, h, DDHeadlessName(lpSrc), sx,
                       sy, sw, sh, nFlags);
    return 0;
}

// The colour pair is left out, so the line cannot be told from that of a plain DDBlt.
long DDBltColor(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy, int nFlags,
                DDCOLORPAIR)
{
    return DDBlt(lpDst, x, y, w, h, lpSrc, sx, sy, nFlags);
}

long DDBltStretchColor(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy,
                       int sw, int sh, int nFlags, DDCOLORPAIR)
{
    return DDBltStretch(lpDst, x, y, w, h, lpSrc, sx, sy, sw, sh, nFlags);
}

void DDResolveMirror(DDSURFACEDATA**) {}
void DDAdjustMirror(DDSURFACEDATA*, int*, int*, int*, int*) {}
int DDBeginScene() { return 1; }
void DDEndScene() {}
int DDSetRenderTarget(int, DDSURFACEDATA*) { return 1; }
// Batches hold nothing back: each blit or fill is recorded at the moment it is called, so the
// lines keep call order with or without a batch around them.
void DDBeginBatch(int) {}
void DDBatchKey(DDSURFACEDATA*) {}
long DDEndBatch() { return 0; }
void DDBeginFillBatch() {}
void DDEndFillBatch() {}

// Only the destination has to exist. A missing font surface is still recorded, a null one under
// the name "null", and null text becomes an empty string.
long DDBltText(DDSURFACEDATA* lpDst, int x, int y, int, int, DDSURFACEDATA* lpFont, const char* text)
{
    if (!Drawable(lpDst))
        return -1;
    std::string dst = DDHeadlessName(lpDst);
    SysHeadlessRecordF("BitmapText %s %d %d %s \"%s\"", dst.c_str(), x, y, DDHeadlessName(lpFont), text ? text : "");
    return 0;
}

long DDBltTextF(DDSURFACEDATA* lpDst, int x, int y, int cw, int ch, DDSURFACEDATA* lpFont, const char* fmt, ...)
{
    // Text is cut to 255 characters plus the terminator before it is recorded.
    char buf[256];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, args);
    va_end(args);
    return DDBltText(lpDst, x, y, cw, ch, lpFont, buf);
}

int DDMesBox(const char* text, const char* caption, unsigned type) { return SysMessageBox(text, caption, type); }
int DDDialogMode(int) { return 1; }
