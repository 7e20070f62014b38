// Pixel formats, palette entries and the colour conversions of the renderer,
// without a device. A pixel format is eight 32-bit values: red, green, blue
// and alpha shift, then their maxima (the channel mask shifted down). A
// channel is read as (pixel >> shift) AND maximum and written as
// value << shift.
#pragma once
#include <cstdint>

// One entry of the renderer palette; the layout of Windows' PALETTEENTRY
// (red, green, blue, flags), so the device side may hand an array of these to
// DirectDraw directly.
struct cPalEntry {
    uint8_t m_cbRed;
    uint8_t m_cbGreen;
    uint8_t m_cbBlue;
    uint8_t m_cbFlags;
};
static_assert(sizeof(cPalEntry) == 4, "cPalEntry must match PALETTEENTRY");

struct cPixelFormat {
    uint32_t m_dwRShift;
    uint32_t m_dwGShift;
    uint32_t m_dwBShift;
    uint32_t m_dwAShift;
    uint32_t m_dwRMax;
    uint32_t m_dwGMax;
    uint32_t m_dwBMax;
    uint32_t m_dwAMax;
};

// Direct3D format numbers the renderer uses (D3DFORMAT values).
constexpr uint32_t kD3DFmtA8R8G8B8 = 21;
constexpr uint32_t kD3DFmtX8R8G8B8 = 22;
constexpr uint32_t kD3DFmtR5G6B5 = 23;
constexpr uint32_t kD3DFmtA1R5G5B5 = 25;

// Scans mask from bit 0 up over at most bitCount bits: *shift = the zero bits
// below the lowest set bit (bitCount when none is set); *max = mask >> shift,
// left unchanged when no bit is set within bitCount.
void ChannelFromMask(uint32_t mask, uint32_t bitCount, uint32_t* shift, uint32_t* max);
// The DirectDraw reading of a primary surface's format: red, green and blue
// from their masks (ChannelFromMask); the alpha entries are not touched.
void PixelFormatFromMasks(cPixelFormat* pf, uint32_t rMask, uint32_t gMask, uint32_t bMask,
                          uint32_t bitCount);

// The fixed Direct3D formats: shifts 16/8/0/24 maxima 255 x4; 10/5/0/15 with
// 31/31/31/1; 11/5/0/16 with 31/63/31/0.
cPixelFormat PixelFormatA8R8G8B8();
cPixelFormat PixelFormatA1R5G5B5();
cPixelFormat PixelFormatR5G6B5();

// What a Direct3D start-up at bitsPerPixel in windowMode (0 full-screen,
// 1 windowed) uses: D3DFORMAT of the back buffer and of every texture, the
// surface pixel format and the back-buffer pixel format (equal to the surface
// format where the back-buffer format is not used).
struct cD3DFormats {
    uint32_t m_dwBackBufferFormat;
    uint32_t m_dwTextureFormat;
    cPixelFormat m_surface;
    cPixelFormat m_backBuffer;
};
// False (out untouched) for a depth other than 16 and 32.
bool D3DFormatsForDepth(int bitsPerPixel, int windowMode, cD3DFormats* out);

// (pixel >> shift) AND max; 0 for a shift of 32 or more.
uint32_t PixelChannel(uint32_t pixel, uint32_t shift, uint32_t max);
// value << shift; 0 for a shift of 32 or more.
uint32_t PlaceChannel(uint32_t value, uint32_t shift);

// DDRGBToPixel's value: each channel of the entry ANDed with its maximum and
// placed with its shift (entries hold values in the format's own range), kept
// to 16 bits.
uint16_t RGBToPixel(const cPixelFormat& pf, const cPalEntry& entry);
// 8-bit channels scaled to the format (c x max / 255, integer) and placed;
// alpha is not written.
uint32_t RGB255ToPixel(const cPixelFormat& pf, uint8_t red, uint8_t green, uint8_t blue);
// An ARGB colour scaled channel by channel (alpha included) to the format.
uint32_t ARGBToPixel(const cPixelFormat& pf, uint32_t argb);
// An ARGB colour for the full-screen 16-bit back buffer: scaled with the
// surface format's maxima, green doubled, placed with the back-buffer format's
// shifts (alpha with the back-buffer alpha maximum).
uint32_t ARGBToBackBufferPixel(const cPixelFormat& surface, const cPixelFormat& backBuffer, uint32_t argb);
// A surface-format pixel turned into a back-buffer pixel: channels read with
// the surface format, green doubled, placed with the back-buffer shifts.
uint32_t SurfaceToBackBufferPixel(const cPixelFormat& surface, const cPixelFormat& backBuffer, uint32_t pixel);
