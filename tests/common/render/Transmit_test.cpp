/*
 * Checks which transparency values ApplyTransmit writes for each renderer mode and colour depth.
 * Each table row starts from a freshly marked cTransmit, makes one call and compares every marked
 * field, so a field that must stay untouched is tested as strictly as one that must change.
 */
#include <gtest/gtest.h>

#include "common/render/Transmit.h"

namespace {

// The marker is neither 0 nor a colour used in the table, so a field written as 0 can be told from
// one left alone.
cTransmit Marked()
{
    cTransmit t;
    t.m_dwPixel = 0xAAAAAAAA;
    t.m_rgbTransmit[0] = t.m_rgbTransmit[1] = t.m_rgbTransmit[2] = 0xAA;
    t.m_dwColorKey = 0xAAAAAAAA;
    t.m_dwColorKey16 = 0xAAAAAAAA;
    t.m_dwFillColor = 0xAAAAAAAA;
    t.m_wTransmit16 = 0xAAAA;
    return t;
}

// DDSetTransmit in every mode and depth: which values change, and to what.
TEST(Transmit, EveryModeAndDepth)
{
    // The DirectDraw 555 row also uses a1, yet expects 0x7FE0: full red and green with the alpha
    // bit clear.
    const cPixelFormat a1 = PixelFormatA1R5G5B5(), r565 = PixelFormatR5G6B5(), x8 = PixelFormatA8R8G8B8();
    struct Case {
        const char* what;
        int d3d, bpp;
        cPixelFormat f;
        uint8_t r, g, b;
        uint32_t pixel;
        uint8_t rgb0, rgb1, rgb2;  // blue, green, red
        uint32_t key, key16, fill;
        uint16_t w16;
    } cases[] = {
        {"D3D 32", 1, 32, x8, 255, 0, 128, 0, 128, 0, 255, 0xFFFF0080, 0, 0, 0},
        // The 16-bit caller passes 5-bit channels: masked, alpha bit set.
        {"D3D 16", 1, 16, a1, 31, 0, 31, 0xAAAAAAAA, 31, 0, 31, 0xFF1F001F, 0xFC1F, 0, 0},
        {"DD 32", 0, 32, x8, 255, 0, 128, 0xFF0080, 128, 0, 255, 0xAAAAAAAA, 0xAAAAAAAA, 0xAAAAAAAA, 0xAAAA},
        {"DD 16 565", 0, 16, r565, 255, 0, 255, 0xF81F, 0xAA, 0xAA, 0xAA, 0xAAAAAAAA, 0xAAAAAAAA, 0xAAAAAAAA,
         0xAAAA},
        {"DD 16 555", 0, 16, a1, 255, 255, 0, 0x7FE0, 0xAA, 0xAA, 0xAA, 0xAAAAAAAA, 0xAAAAAAAA, 0xAAAAAAAA,
         0xAAAA},
        {"DD 8", 0, 8, x8, 255, 0, 255, 0xAAAAAAAA, 0xAA, 0xAA, 0xAA, 0xAAAAAAAA, 0xAAAAAAAA, 0xAAAAAAAA, 0xAAAA},
        {"DD 24", 0, 24, x8, 255, 0, 255, 0xAAAAAAAA, 0xAA, 0xAA, 0xAA, 0xAAAAAAAA, 0xAAAAAAAA, 0xAAAAAAAA,
         0xAAAA},
    };
    for (const Case& c : cases) {
        cTransmit t = Marked();
        // For "D3D 16", red 31 << 10 plus blue 31 plus the alpha bit 0x8000 gives the key16 value
        // 0xFC1F.
        ApplyTransmit(&t, c.d3d, c.bpp, c.f, c.r, c.g, c.b);
        EXPECT_EQ(c.pixel, t.m_dwPixel) << c.what;
        EXPECT_EQ(c.rgb0, t.m_rgbTransmit[0]) << c.what;
        EXPECT_EQ(c.rgb1, t.m_rgbTransmit[1]) << c.what;
        EXPECT_EQ(c.rgb2, t.m_rgbTransmit[2]) << c.what;
        EXPECT_EQ(c.key, t.m_dwColorKey) << c.what;
        EXPECT_EQ(c.key16, t.m_dwColorKey16) << c.what;
        EXPECT_EQ(c.fill, t.m_dwFillColor) << c.what;
        EXPECT_EQ(c.w16, t.m_wTransmit16) << c.what;
    }
}

} // namespace
