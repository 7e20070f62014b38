// The pixel route of the effect blits as functions over memory: translucent
// and colour-changed drawing, the fade toward a colour, the palette read from
// a palette image, rotation, the lens, blur and mosaic. The device side locks
// the surfaces (destination first) and passes their pixels with the rules of
// the renderer's mode and depth; these functions never read or write outside
// the two buffers, whatever rectangle, angle, radius or cell they are given.
#pragma once
#include <cstdint>

#include "common/render/PixelBlit.h"
#include "common/render/PixelFormat.h"

// The renderer's mode and depth as the pixel rules see them.
struct cEffectMode {
    int m_bD3D = 0;                  // Direct3D rules (else DirectDraw)
    int m_nBpp = 32;                 // 8 (DirectDraw), 16 or 32; other depths draw nothing
    int m_bDirectBackBuffer = 0;     // Direct3D 16 bits: the destination is the full-screen back buffer
    cPixelFormat m_surface{};        // every surface
    cPixelFormat m_backBuffer{};     // the full-screen 16-bit back buffer (Direct3D)
    uint32_t m_dwTransPixel = 0;     // the transparent colour's pixel value (palette index at 8 bits)
};

// The rectangle w x h at (x, y) in the destination and at (srcX, srcY) in
// the source, cut to the part where both pixels lie inside their buffers:
// false when nothing is left. 64-bit arithmetic: any int input is safe.
bool ClipPairRect(const cPixelBuffer& dst, const cPixelBuffer& src, int* x, int* y, int* w, int* h, int* srcX,
                  int* srcY);

// DDBltAlpha's pixel route: the even mix of source and destination by the
// rules of the mode (Direct3D 32: each channel halved sum, alpha 255; 16:
// with the back-buffer format for the direct back buffer, else the surface
// format with the alpha bit; DirectDraw 32 and 16: a destination equal to the
// transparent pixel takes the source; 8: index 0 takes the source, any other
// blendTable[dst * 256 + src]). bTrans 1 skips transparent source pixels
// (DirectDraw 8 bits: index 0). A null blend table draws nothing at 8 bits.
void PixelBltAlpha(const cEffectMode& m, const cPixelBuffer& dst, int x, int y, int w, int h,
                   const cPixelBuffer& src, int srcX, int srcY, int bTrans, const uint8_t* blendTable);

// DDBltColorChange's pixel route: the source moved toward the colour, the
// destination not read. Direct3D: level 1 halves, levels 2 to 4 mix with
// factors 64, 32, 16 out of 255, other levels give the plain colour; a level
// of 0 or less draws nothing. DirectDraw: level halvings toward the colour
// (8 bits: level lookups blendTable[v * 256 + colorIndex]); level 0 draws
// nothing, a negative one copies the source.
void PixelBltColorChange(const cEffectMode& m, const cPixelBuffer& dst, int x, int y, int w, int h,
                         const cPixelBuffer& src, int srcX, int srcY, int bTrans, const cPalEntry& color,
                         int colorIndex, int level, const uint8_t* blendTable);

// DDFade_UnPal (DirectDraw 16 and 32 bits): every destination pixel (within
// the source's size too) = (colour x (256 - rate) + source x rate) >> 8 per
// channel; rate is held to 0 to 256. The fourth byte (32) stays.
void PixelFade(const cEffectMode& m, const cPixelBuffer& dst, int rate, uint8_t red, uint8_t green, uint8_t blue,
               const cPixelBuffer& src);

// DDSetPalette_UnPal's reading of a 16- or 32-bit palette image: entry k
// from the pixel at row 8 + k / 16, column k mod 16 (the buffer must be at
// least 16 x 24, else nothing). Direct3D takes only pixels whose alpha is
// set and widens 16-bit channels to 0-255; DirectDraw takes every pixel as it
// stands (16 bits: raw channels, flags kept; 32 bits: the fourth byte too).
void ReadPaletteImage(const cEffectMode& m, const cPixelBuffer& image, cPalEntry* palette);

// DDBltRotate's pixel route: the w x h image at (srcX, srcY) turned by angle
// degrees (clockwise on the screen) about the pivot (centerX, centerY) of the
// image, the pivot put on (x, y); fixed point with 10 fraction bits. bTrans 1
// skips source pixels equal to the transparent pixel value.
void PixelBltRotate(const cEffectMode& m, const cPixelBuffer& dst, int x, int y, int w, int h, int centerX,
                    int centerY, int angle, const cPixelBuffer& src, int srcX, int srcY, int bTrans);

// DDBltLens's pixel route: a magnifying circle of the radius at (x, y) from
// the source around (srcX, srcY). False (nothing drawn) for a negative depth
// or radius, or when the depth is not below trunc(sqrt(radius^2 + depth^2))
// (radius 0 among them). bClear (Direct3D 32 bits) writes 0 outside the
// circle and for transparent or missing source pixels.
bool PixelBltLens(const cEffectMode& m, const cPixelBuffer& dst, int x, int y, int radius, int depth,
                  const cPixelBuffer& src, int srcX, int srcY, int bTrans, int bClear);

// DDBltBlur's pixel route: each pixel the average of the 2 blurX x 2 blurY
// window reaching one further up and left (within the rectangle), channels
// summed in the format's own range; transparent pixels left out and left
// unchanged with bTrans 1. Nothing at 8 bits or for an extent of 0 or less.
void PixelBltBlur(const cEffectMode& m, const cPixelBuffer& dst, int x, int y, int w, int h, int blurX, int blurY,
                  const cPixelBuffer& src, int srcX, int srcY, int bTrans);

// DDBltMosaic's pixel route: cells of the size from the rectangle's top-left,
// each painted in one value (the average at Direct3D 32 and DirectDraw 16 and
// 32 bits, the top-left pixel at Direct3D 16 and DirectDraw 8 bits). Nothing
// for a cell size of 0 or less.
void PixelBltMosaic(const cEffectMode& m, const cPixelBuffer& dst, int x, int y, int w, int h, int cellSize,
                    const cPixelBuffer& src, int srcX, int srcY, int bTrans);
