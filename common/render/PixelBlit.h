// The pixel route of the renderer as functions over memory: the clipping
// rule, the mirror rule, blits (Direct3D's locked path and the DirectDraw
// colour-key copy, which is also the plain reference for what DirectDraw's
// Blt draws), fills and the palette-number colours of the fills. No device:
// the caller locks the surfaces and passes their pixels.
#pragma once
#include <cstdint>

#include "common/render/PixelFormat.h"

// A locked surface or an image in memory. The pitch is in bytes and may be
// negative (bottom-up rows: m_pBits then points at the top row). Bytes per
// pixel 1, 2, 3 or 4.
struct cPixelBuffer {
    uint8_t* m_pBits;
    int32_t m_nPitch;
    int32_t m_nWidth;
    int32_t m_nHeight;
    int32_t m_nBytesPerPixel;
};

// Pixel at (x, y); the caller keeps it inside the buffer. Little-endian.
uint32_t GetPixel(const cPixelBuffer& b, int x, int y);
void PutPixel(const cPixelBuffer& b, int x, int y, uint32_t value);

// Blit flags.
constexpr int kBltOpaque = 0;
constexpr int kBltTransparent = 1;

// DDClipBlt over sizes: the destination surface is dstWidth x dstHeight, the
// source surface srcWidth x srcHeight; the rectangles are clipped in place by
// the rule of the mode (d3d non-zero: Direct3D, where a stretched or mirrored
// blit keeps its destination position and leaves the destination to the
// device). 1 when something remains to draw, else 0.
int ClipBltRect(int d3d, int dstWidth, int dstHeight, int srcWidth, int srcHeight, int* x, int* y,
                int* width, int* height, int* srcX, int* srcY, int* srcW, int* srcH);

// DDAdjustMirror's rule for a source shown mirrored cell by cell (cell size
// 0: that direction unchanged): a rectangle one cell wide moves one cell on
// and its width is negated; a narrower one moves to x + c - 2 (x mod c) with
// the width negated; a wider one is left as it is. The same for y.
void AdjustMirrorRect(int cellWidth, int cellHeight, int* srcX, int* srcY, int* srcW, int* srcH);

// Direct3D's pixel route of DDBltStretch: no clipping, every pixel is tested
// against both surfaces. Same size copies directly; otherwise each destination
// pixel takes the source pixel at trunc(k x sw / w) (single precision), a
// negative source size reading mirrored (columns sx - 1 down to sx + sw).
// flags 1 skips transparent source pixels (16 bits: none of 0xA000 set;
// 32 bits: alpha byte 0). Both buffers of 2 or 4 bytes per pixel and equal;
// other depths copy nothing. With directBackBuffer at 16 bits, pixels are
// converted from the surface format to the back-buffer format.
void PixelBltStretch(const cPixelBuffer& dst, int x, int y, int width, int height, const cPixelBuffer& src,
                     int srcX, int srcY, int srcW, int srcH, int flags);
void PixelBltStretch(const cPixelBuffer& dst, int x, int y, int width, int height, const cPixelBuffer& src,
                     int srcX, int srcY, int srcW, int srcH, int flags, bool directBackBuffer,
                     const cPixelFormat& surface, const cPixelFormat& backBuffer);

// What DirectDraw's Blt / BltFast draw for a rectangle pair that ClipBltRect
// (DirectDraw) left: destination pixel (x + k, y + j) takes source pixel
// (srcX + k x srcW / width, srcY + j x srcH / height) (integer, nearest
// below); with flags 1 a source pixel equal to colorKey is not drawn. Any
// depth, both buffers equal; pixels outside either surface are skipped.
void PixelBltColorKey(const cPixelBuffer& dst, int x, int y, int width, int height, const cPixelBuffer& src,
                      int srcX, int srcY, int srcW, int srcH, int flags, uint32_t colorKey);

// Clips a fill rectangle to a surface of the size on every edge (x below 0
// becomes 0 and the width shrinks by as much; a right edge beyond the width
// is pulled back; the same for y). False when nothing remains.
bool ClipFillRect(int surfaceWidth, int surfaceHeight, int* x, int* y, int* width, int* height);
// Writes the pixel value into the part of the rectangle inside the buffer.
void FillRectPixels(const cPixelBuffer& dst, int x, int y, int width, int height, uint32_t pixel);

// DDFillRect's colour of palette entry palNum: Direct3D (16 and 32 bits)
// entry 0 gives fillColor, any other 0xFF000000 | red << 16 | green << 8 |
// blue; DirectDraw 8 bits the number itself, 16 bits RGBToPixel, 24 and 32
// bits red << 16 | green << 8 | blue. A number above 255 writes
// "PalNumToRGB(DWORD dwPalNum) Err dwPalNum = %d" to the error log and gives 0.
uint32_t PalNumToColor(int d3d, int bitsPerPixel, const cPalEntry* palette, const cPixelFormat& surface,
                       uint32_t fillColor, uint32_t palNum);
