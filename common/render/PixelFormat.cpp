/*
 * Turns colours into packed pixels and back for the layouts a cPixelFormat describes. A format
 * comes from channel masks or from the fixed tables, and D3DFormatsForDepth pairs the texture
 * format with the back-buffer format. The conversions fit each channel to the format and join them
 * through PlaceChannel. RGBToPixel fits by masking and the 255-range conversions by scaling, so a
 * caller must know which range its values are in.
 */
#include "common/render/PixelFormat.h"

void ChannelFromMask(uint32_t mask, uint32_t bitCount, uint32_t* shift, uint32_t* max)
{
    // The shift starts from zero on every reading, so reading a format twice
    // gives the same result.
    uint32_t s = 0;
    // Keeps s at 31 or below in the loop's shift, because shifting a 32-bit value by 32 is
    // undefined.
    if (bitCount > 32)
        bitCount = 32;
    while (s < bitCount && (mask & (1u << s)) == 0)
        ++s;
    *shift = s;
    // When no bit was found s equals bitCount, possibly 32, so the shift is skipped. A mask of
    // 0x07E0 over 16 bits stops at s = 5 and gives a maximum of 63.
    if (s < bitCount)
        *max = mask >> s;
}

void PixelFormatFromMasks(cPixelFormat* pf, uint32_t rMask, uint32_t gMask, uint32_t bMask, uint32_t bitCount)
{
    ChannelFromMask(rMask, bitCount, &pf->m_dwRShift, &pf->m_dwRMax);
    ChannelFromMask(gMask, bitCount, &pf->m_dwGShift, &pf->m_dwGMax);
    ChannelFromMask(bMask, bitCount, &pf->m_dwBShift, &pf->m_dwBMax);
}

cPixelFormat PixelFormatA8R8G8B8() { return {16, 8, 0, 24, 255, 255, 255, 255}; }
cPixelFormat PixelFormatA1R5G5B5() { return {10, 5, 0, 15, 31, 31, 31, 1}; }
// The alpha maximum of 0 turns any scaled or masked alpha into 0, so the shift of 16 adds no bit.
cPixelFormat PixelFormatR5G6B5() { return {11, 5, 0, 16, 31, 63, 31, 0}; }

bool D3DFormatsForDepth(int bitsPerPixel, int windowMode, cD3DFormats* out)
{
    cD3DFormats f{};
    if (bitsPerPixel == 32) {
        f.m_dwBackBufferFormat = kD3DFmtX8R8G8B8;
        f.m_dwTextureFormat = kD3DFmtA8R8G8B8;
        f.m_surface = PixelFormatA8R8G8B8();
        f.m_backBuffer = f.m_surface;
    } else if (bitsPerPixel == 16) {
        f.m_dwTextureFormat = kD3DFmtA1R5G5B5;
        f.m_surface = PixelFormatA1R5G5B5();
        if (windowMode != 0) {
            // A window shares the desktop's format, which the device accepts
            // as A1R5G5B5 for its back buffer.
            f.m_dwBackBufferFormat = kD3DFmtA1R5G5B5;
            f.m_backBuffer = f.m_surface;
        } else {
            f.m_dwBackBufferFormat = kD3DFmtR5G6B5;
            f.m_backBuffer = PixelFormatR5G6B5();
        }
    } else {
        return false;
    }
    *out = f;
    return true;
}

uint32_t PixelChannel(uint32_t pixel, uint32_t shift, uint32_t max)
{
    return shift >= 32 ? 0 : (pixel >> shift) & max;
}

uint32_t PlaceChannel(uint32_t value, uint32_t shift)
{
    return shift >= 32 ? 0 : value << shift;
}

uint16_t RGBToPixel(const cPixelFormat& pf, const cPalEntry& e)
{
    // Masking wraps: with a maximum of 31, a red of 31 stays 31 but 40 becomes 8.
    uint32_t v = PlaceChannel(e.m_cbRed & pf.m_dwRMax, pf.m_dwRShift) |
                 PlaceChannel(e.m_cbGreen & pf.m_dwGMax, pf.m_dwGShift) |
                 PlaceChannel(e.m_cbBlue & pf.m_dwBMax, pf.m_dwBShift);
    return static_cast<uint16_t>(v);
}

uint32_t RGB255ToPixel(const cPixelFormat& pf, uint8_t red, uint8_t green, uint8_t blue)
{
    return PlaceChannel(blue * pf.m_dwBMax / 255, pf.m_dwBShift) |
           PlaceChannel(green * pf.m_dwGMax / 255, pf.m_dwGShift) |
           PlaceChannel(red * pf.m_dwRMax / 255, pf.m_dwRShift);
}

uint32_t ARGBToPixel(const cPixelFormat& pf, uint32_t argb)
{
    uint32_t a = argb >> 24, r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    // With a 1-bit alpha only 255 survives the truncating division; 254 already gives 0.
    return PlaceChannel(a * pf.m_dwAMax / 255, pf.m_dwAShift) | PlaceChannel(r * pf.m_dwRMax / 255, pf.m_dwRShift) |
           PlaceChannel(g * pf.m_dwGMax / 255, pf.m_dwGShift) | PlaceChannel(b * pf.m_dwBMax / 255, pf.m_dwBShift);
}

uint32_t ARGBToBackBufferPixel(const cPixelFormat& surface, const cPixelFormat& back, uint32_t argb)
{
    // The division comes before the doubling, so green is even and at most 62 with a 5-bit
    // surface. White through A1R5G5B5 to R5G6B5 gives 31, 62, 31, which is 0xFFDF.
    uint32_t a = argb >> 24, r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    // The back buffer has one more green bit than the textures: the 5-bit
    // value is doubled into it.
    return PlaceChannel((a * surface.m_dwAMax / 255) & back.m_dwAMax, back.m_dwAShift) |
           PlaceChannel(r * surface.m_dwRMax / 255, back.m_dwRShift) |
           PlaceChannel(g * surface.m_dwGMax / 255 * 2, back.m_dwGShift) |
           PlaceChannel(b * surface.m_dwBMax / 255, back.m_dwBShift);
}

uint32_t SurfaceToBackBufferPixel(const cPixelFormat& surface, const cPixelFormat& back, uint32_t pixel)
{
    // Green is doubled below without a test, so back must have one more green bit than surface.
    uint32_t a = PixelChannel(pixel, surface.m_dwAShift, surface.m_dwAMax);
    uint32_t r = PixelChannel(pixel, surface.m_dwRShift, surface.m_dwRMax);
    uint32_t g = PixelChannel(pixel, surface.m_dwGShift, surface.m_dwGMax);
    uint32_t b = PixelChannel(pixel, surface.m_dwBShift, surface.m_dwBMax);
    return PlaceChannel(a & back.m_dwAMax, back.m_dwAShift) | PlaceChannel(r, back.m_dwRShift) |
           PlaceChannel(g * 2, back.m_dwGShift) | PlaceChannel(b, back.m_dwBShift);
}
