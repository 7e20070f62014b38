// The pixel route of the effect blits over memory, in every mode and depth:
// the rules as tables of cases, the edge cases of each effect, and clipping:
// whatever rectangle, angle, radius, cell or offset, nothing outside the two
// surfaces is written (the guard band stays) or read (the sanitizers).
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "common/log/Log.h"
#include "common/render/BlendTable.h"
#include "common/render/PixelEffect.h"
#include "tests/common/render/EffectFixture.h"
#include "tests/support/TestSupport.h"

using namespace tw_test;

namespace {

// One row of a case table: both pixels are raw values in the mode's own layout, and want is the
// raw value the destination must hold afterwards. A skipped pixel is therefore written as want
// equal to dst.
struct PairCase {
    const char* name;
    cEffectMode mode;
    uint32_t src, dst;
    int bTrans;
    uint32_t want;
};

// One source pixel drawn over one destination pixel.
uint32_t DrawOne(const cEffectMode& m, uint32_t s, uint32_t d, const std::function<void(cPixelBuffer, cPixelBuffer)>& f)
{
    // Surfaces take bytes per pixel, hence the division by 8. The callback gets the destination
    // first and the source second, as the effects do. With one pixel per surface, a write one step
    // too far lands in the guard band checked below.
    cTestSurface src(1, 1, m.m_nBpp / 8), dst(1, 1, m.m_nBpp / 8);
    src.Set(0, 0, s);
    dst.Set(0, 0, d);
    f(dst.Buf(), src.Buf());
    EXPECT_TRUE(dst.GuardIntact());
    return dst.At(0, 0);
}

// A table whose entry a x 256 + b is (7a + 3b) mod 256.
std::vector<uint8_t> MixTable()
{
    // The factors differ so that swapped operands are caught: destination 5 and source 9 give 5 x
    // 7 + 9 x 3 = 62, while the other way round gives 78.
    std::vector<uint8_t> t(65536);
    for (int a = 0; a < 256; ++a)
        for (int b = 0; b < 256; ++b)
            t[a * 256 + b] = static_cast<uint8_t>(a * 7 + b * 3);
    return t;
}

TEST(PixelEffect, AlphaIsTheEvenMixByTheRulesOfEachMode)
{
    const std::vector<uint8_t> table = MixTable();
    // Each channel is summed and halved with the remainder dropped: 0x10 and 0x30 give 0x20, 1 and
    // 2 give 1. On the direct back buffer the source's five-bit green is doubled first, so 20
    // meets the destination's 40 as 40. 0x12FF00FF differs from the transparent colour in its top
    // byte, so it is mixed: red (0x10 + 0xFF) / 2 = 0x87, with the destination's 0x12 kept.
    const PairCase cases[] = {
        {"D3D 32", D3D32(), 0xFF102030, 0xFF305070, 0, 0xFF203850},
        {"D3D 32 rounds down, alpha 255", D3D32(), 0xFF010101, 0x00020202, 0, 0xFF010101},
        {"D3D 32 transparent source skipped", D3D32(), 0x00FFFFFF, 0xFF305070, 1, 0xFF305070},
        {"D3D 32 transparent source mixed when not keyed", D3D32(), 0x00FFFFFF, 0xFF305070, 0, 0xFF97A7B7},
        {"D3D 16", D3D16(), P555(10, 20, 30), P555(20, 4, 0, false), 0, P555(15, 12, 15)},
        {"D3D 16 bit 13 counts as opaque", D3D16(), P555(8, 0, 0, false), P555(0, 0, 0), 1, P555(4, 0, 0)},
        {"D3D 16 neither bit: transparent", D3D16(), P555(4, 0, 0, false), P555(2, 2, 2), 1, P555(2, 2, 2)},
        {"D3D 16 onto the direct back buffer", D3D16(true), P555(10, 20, 30), P565(20, 40, 0), 0, P565(15, 40, 15)},
        {"DD 32 onto the transparent colour", DD32(), 0x00102030, 0x00FF00FF, 0, 0x00102030},
        {"DD 32 compares all 32 bits", DD32(), 0x00102030, 0x12FF00FF, 0, 0x12871097},
        {"DD 32 keeps the fourth byte", DD32(), 0x00102030, 0xAB305070, 0, 0xAB203850},
        {"DD 32 transparent source skipped", DD32(), 0x00FF00FF, 0xAB305070, 1, 0xAB305070},
        {"DD 16 widened, mixed, narrowed", DD16(), P565(31, 63, 31), P565(0, 0, 0), 0, P565(15, 31, 15)},
        {"DD 16 onto the transparent colour", DD16(), P565(1, 2, 3), 0xF81F, 0, P565(1, 2, 3)},
        {"DD 8 table[dst * 256 + src]", DD8(), 9, 5, 0, (5 * 7 + 9 * 3) & 255},
        {"DD 8 onto index 0", DD8(), 9, 0, 0, 9},
        {"DD 8 index 0 skipped", DD8(), 0, 5, 1, 5},
    };
    for (const PairCase& c : cases) {
        // The table is passed in every mode, though only the 8-bit expectations depend on it.
        const uint32_t got = DrawOne(c.mode, c.src, c.dst, [&](cPixelBuffer d, cPixelBuffer s) {
            PixelBltAlpha(c.mode, d, 0, 0, 1, 1, s, 0, 0, c.bTrans, table.data());
        });
        EXPECT_EQ(c.want, got) << c.name;
    }
}

// A level means different things by mode. Direct3D 32 draws nothing at 0 or below, halves at 1,
// weights the source by 64/255 at 2 and gives the plain colour at 5. DirectDraw 32 copies the
// source at -1 and repeats the halving once per level.
TEST(PixelEffect, ColorChangeLevelsByMode)
{
    const std::vector<uint8_t> table = MixTable();
    const cPalEntry color{200, 100, 50, 0};
    struct Case {
        const char* name;
        cEffectMode mode;
        int level;
        uint32_t src, dst, want;
    };
    // Red, with colour 200 over source 16: one halving gives 108 (0x6C); level 2 gives (16 x 64 +
    // 200 x 191) / 255 = 153 (0x99); five halvings run 108, 154, 177, 188, 194 (0xC2). At 8 bits
    // the running value picks the table row and colour index 7 the column: 9 becomes 84, then 84
    // becomes 609 mod 256 = 97. A 565 red of 1 widens to 8, and 8 x 31 / 255 narrows to 0.
    const Case cases[] = {
        {"D3D 32 level 0: nothing", D3D32(), 0, 0xFF102030, 0x11111111, 0x11111111},
        {"D3D 32 level -1: nothing", D3D32(), -1, 0xFF102030, 0x11111111, 0x11111111},
        {"D3D 32 level 1 halves", D3D32(), 1, 0xFF102030, 0, 0xFF6C4231},
        {"D3D 32 level 2 by 64/255", D3D32(), 2, 0xFF102030, 0, 0xFF995231},
        {"D3D 32 level 5: the plain colour", D3D32(), 5, 0xFF102030, 0, 0xFFC86432},
        {"D3D 16 level 1", D3D16(), 1, P555(10, 20, 30), 0, P555(17, 16, 18)},
        {"D3D 16 direct level 1: green not halved", D3D16(true), 1, P555(10, 20, 30), 0, P565(17, 32, 18)},
        {"D3D 16 direct level 2: green doubled", D3D16(true), 2, P555(10, 20, 30), 0, P565(20, 28, 12)},
        {"DD 32 level 0: nothing", DD32(), 0, 0xAA102030, 0x77000000, 0x77000000},
        {"DD 32 level -1 copies the source", DD32(), -1, 0xAA102030, 0x77000000, 0x77102030},
        {"DD 32 level 5: five halvings", DD32(), 5, 0xAA102030, 0x77000000, 0x77C26131},
        {"DD 16 level -1 loses a step to the widening", DD16(), -1, P565(1, 1, 1), 0, P565(0, 0, 0)},
        {"DD 16 level -1 keeps full channels", DD16(), -1, P565(31, 63, 31), 0, P565(31, 63, 31)},
        {"DD 8 level 2: two lookups", DD8(), 2, 9, 0, 97},
    };
    for (const Case& c : cases) {
        const uint32_t got = DrawOne(c.mode, c.src, c.dst, [&](cPixelBuffer d, cPixelBuffer s) {
            // The colour is given twice: as channels, which the 16 and 32 bit results depend on,
            // and as index 7, which the 8-bit lookups use.
            PixelBltColorChange(c.mode, d, 0, 0, 1, 1, s, 0, 0, 0, color, 7, c.level, table.data());
        });
        EXPECT_EQ(c.want, got) << c.name;
    }
    // The 8-bit chain of any length: a table that counts up gives s + level.
    std::vector<uint8_t> up(65536);
    for (int a = 0; a < 256; ++a)
        for (int b = 0; b < 256; ++b)
            up[a * 256 + b] = static_cast<uint8_t>(a + 1);
    // Results repeat every 256 steps: 255 turns 9 into 8, 256 gives 9 back, and INT_MAX, which is
    // 255 mod 256, gives 8 again. The expected sum is taken in 64 bits because 9 + INT_MAX
    // overflows an int.
    for (int level : {1, 255, 256, 1000, INT_MAX}) {
        const uint32_t got = DrawOne(DD8(), 9, 0, [&](cPixelBuffer d, cPixelBuffer s) {
            PixelBltColorChange(DD8(), d, 0, 0, 1, 1, s, 0, 0, 0, color, 7, level, up.data());
        });
        EXPECT_EQ(static_cast<uint32_t>((9 + static_cast<int64_t>(level)) % 256), got) << level;
    }
    // The transparent source is left out when asked.
    EXPECT_EQ(0x11u, DrawOne(DD8(), 0, 0x11, [&](cPixelBuffer d, cPixelBuffer s) {
                  PixelBltColorChange(DD8(), d, 0, 0, 1, 1, s, 0, 0, 1, color, 7, 2, table.data());
              }));
}

// The rate is the source's share out of 256: 0 gives the plain colour, 256 the plain source, 128
// their half-way mix. Rates outside that range act as the nearer end, so -5 matches 0 and 999
// matches 256. The destination's fourth byte, 0x55, stays.
TEST(PixelEffect, FadeMixesColourAndSource)
{
    struct Case {
        int rate;
        uint32_t want;
    };
    for (const Case& c : {Case{0, 0x55C86432}, Case{256, 0x55102030}, Case{128, 0x556C4231}, Case{-5, 0x55C86432},
                          Case{999, 0x55102030}}) {
        // Neither surface contains the other: they share only a 2 x 2 corner. (1, 1) lies inside
        // it, while (0, 2) exists only in the destination and must keep its fill.
        cTestSurface src(3, 2, 4), dst(2, 3, 4);
        src.Fill(0x00102030);
        dst.Fill(0x55000000);
        PixelFade(DD32(), dst.Buf(), c.rate, 200, 100, 50, src.Buf());
        EXPECT_EQ(c.want, dst.At(1, 1)) << c.rate;
        EXPECT_EQ(0x55000000u, dst.At(0, 2)) << "beyond the source";
        EXPECT_TRUE(dst.GuardIntact());
    }
    cTestSurface src(1, 1, 2), dst(1, 1, 2);
    src.Set(0, 0, P565(31, 63, 31));
    PixelFade(DD16(), dst.Buf(), 256, 0, 0, 0, src.Buf());
    EXPECT_EQ(P565(31, 63, 31), dst.At(0, 0));
    // Even at full source share the pixel passes through 8-bit channels, so the lowest step is
    // lost, as in the colour change at level -1.
    src.Set(0, 0, P565(1, 1, 1));
    PixelFade(DD16(), dst.Buf(), 256, 0, 0, 0, src.Buf());
    EXPECT_EQ(P565(0, 0, 0), dst.At(0, 0));
    PixelFade(DD16(), dst.Buf(), 0, 255, 255, 255, src.Buf());
    EXPECT_EQ(P565(31, 63, 31), dst.At(0, 0));
}

// The palette lies in the image from row 8 on, 16 entries to a row, so entry = x + 16 x (y - 8).
// Pixel (5, 9) is thus entry 21.
TEST(PixelEffect, PaletteImageByMode)
{
    cTestSurface img(16, 24, 2);
    img.Set(0, 8, P555(31, 0, 0));         // entry 0, opaque
    img.Set(1, 8, P555(0, 31, 0, false));  // entry 1, alpha bit clear
    cPalEntry pal[256] = {};
    // Preset values show what a read leaves alone: the red must survive the Direct3D read, and the
    // flags the DirectDraw read that follows on the same array.
    pal[1] = cPalEntry{1, 2, 3, 9};
    ReadPaletteImage(D3D16(), img.Buf(), pal);
    // Direct3D widens the five-bit red of 31 to 255. The DirectDraw read below stores the raw
    // channel values instead, 31, 63 and 1.
    EXPECT_EQ(255, pal[0].m_cbRed);
    EXPECT_EQ(1, pal[1].m_cbRed) << "kept where the alpha bit is clear";
    cTestSurface dd(16, 24, 2);
    dd.Set(5, 9, P565(31, 63, 1));  // entry 21
    ReadPaletteImage(DD16(), dd.Buf(), pal);
    EXPECT_EQ(31, pal[21].m_cbRed);
    EXPECT_EQ(63, pal[21].m_cbGreen);
    EXPECT_EQ(1, pal[21].m_cbBlue);
    EXPECT_EQ(9, pal[1].m_cbFlags) << "flags kept at 16 bits";
    cTestSurface small(15, 24, 2);
    // A fresh marker is needed, since the previous read has already gone over entry 0. One column
    // short of 16 is enough for the image to be refused.
    pal[0].m_cbRed = 7;
    ReadPaletteImage(DD16(), small.Buf(), pal);
    EXPECT_EQ(7, pal[0].m_cbRed) << "too narrow: nothing read";
}

// The two numbers after the image size are the pivot within it: source pixel (3, 3) lands on
// destination (10, 9), and the rest turns around that point.
TEST(PixelEffect, RotationByZeroIsTheImageAndByNinetyTurnsIt)
{
    for (const cEffectMode& m : {D3D32(), DD32(), DD16(), DD8()}) {
        cTestSurface src(7, 7, m.m_nBpp / 8), dst(20, 20, m.m_nBpp / 8);
        // The values run from 1 to 67, so they are distinct, fit in 8 bits, and differ from the 0
        // of a pixel not drawn.
        src.Fill([](int x, int y) { return static_cast<uint32_t>(1 + x + 10 * y); });
        PixelBltRotate(m, dst.Buf(), 10, 9, 7, 7, 3, 3, 0, src.Buf(), 0, 0, 0);
        for (int v = 0; v < 7; ++v)
            for (int u = 0; u < 7; ++u)
                ASSERT_EQ(src.At(u, v), dst.At(10 + u - 3, 9 + v - 3)) << m.m_nBpp << " " << u << "," << v;
        EXPECT_EQ(0u, dst.At(6, 9)) << "nothing outside the image";
        // Cleared so that pixels left from the unrotated draw cannot satisfy the checks of the
        // turned one. At 90 degrees the turn is clockwise on screen: source (0, 0) goes to X = 3,
        // Y = -3, the top right corner.
        dst.Fill(0);
        PixelBltRotate(m, dst.Buf(), 10, 9, 7, 7, 3, 3, 90, src.Buf(), 0, 0, 0);
        // Image column u lands on destination row offset u - 3.
        for (int Y = -3; Y <= 3; ++Y)
            for (int X = -3; X <= 3; ++X)
                ASSERT_EQ(src.At(3 + Y, 3 - X), dst.At(10 + X, 9 + Y)) << m.m_nBpp << " " << X << "," << Y;
        EXPECT_TRUE(dst.GuardIntact());
    }
    // The transparent pixel value leaves the destination where it is.
    cTestSurface src(4, 4, 4), dst(8, 8, 4);
    src.Fill(0x00112233);
    src.Set(1, 1, 0xFF00FF);
    dst.Fill(0x7);
    // With pivot (2, 2) placed at (4, 4), the transparent source pixel (1, 1) falls on (3, 3),
    // which must keep its 7.
    PixelBltRotate(DD32(), dst.Buf(), 4, 4, 4, 4, 2, 2, 0, src.Buf(), 0, 0, 1);
    EXPECT_EQ(0x7u, dst.At(3, 3));
    EXPECT_EQ(0x00112233u, dst.At(4, 4));
}

TEST(PixelEffect, LensDepthZeroShowsTheCentreAndRadiusZeroIsRefused)
{
    cTestSurface src(21, 21, 4), dst(21, 21, 4);
    // Each pixel carries its own coordinates, so a wrong result tells which source pixel was read.
    src.Fill([](int x, int y) { return 0xFF000000u | static_cast<uint32_t>(x << 8 | y); });
    dst.Fill(0x12345678);
    const int r = 6;
    ASSERT_TRUE(PixelBltLens(D3D32(), dst.Buf(), 10, 10, r, 0, src.Buf(), 10, 10, 0, 0));
    for (int j = -r; j <= r; ++j)
        for (int i = -r; i <= r; ++i) {
            const int d2 = i * i + j * j;
            // Three zones by squared distance: beyond 36 nothing is drawn, at exactly 36 the pixel
            // shows its own source, and inside every pixel shows the centre. The exact rim is only
            // the four points such as (6, 0).
            const uint32_t want = d2 > r * r ? 0x12345678u : d2 == r * r ? src.At(10 + i, 10 + j) : src.At(10, 10);
            ASSERT_EQ(want, dst.At(10 + i, 10 + j)) << i << "," << j;
        }
    for (int depth : {0, 5, 100})
        EXPECT_FALSE(PixelBltLens(D3D32(), dst.Buf(), 10, 10, 0, depth, src.Buf(), 10, 10, 0, 0)) << depth;
    EXPECT_FALSE(PixelBltLens(D3D32(), dst.Buf(), 10, 10, -1, 3, src.Buf(), 10, 10, 0, 0));
    EXPECT_FALSE(PixelBltLens(D3D32(), dst.Buf(), 10, 10, 4, -1, src.Buf(), 10, 10, 0, 0));
    // bClear (Direct3D 32 bits): the square around the circle is cleared.
    dst.Fill(0x12345678);
    // Radius 3 around (10, 10) spans 7 to 13. Corner (7, 7) has squared distance 18, above 9, so
    // it is outside the circle but inside the cleared square; (6, 7) is one column beyond.
    ASSERT_TRUE(PixelBltLens(D3D32(), dst.Buf(), 10, 10, 3, 2, src.Buf(), 10, 10, 0, 1));
    EXPECT_EQ(0u, dst.At(7, 7));
    EXPECT_EQ(0x12345678u, dst.At(6, 7)) << "outside the square";
    EXPECT_NE(0u, dst.At(10, 10));
    EXPECT_TRUE(dst.GuardIntact());
}

// With a reach of 1 by 1 each pixel averages itself with its left, upper and upper-left
// neighbours, divided by how many of them exist. Red at (1, 1) is (40 + 0 + 0 + 20) / 4 = 15,
// while (1, 0) has two pixels to average and (0, 0) only itself.
TEST(PixelEffect, BlurOneByOneAveragesUpAndLeft)
{
    auto argb = [](uint32_t r, uint32_t g, uint32_t b, uint32_t a = 255) { return a << 24 | r << 16 | g << 8 | b; };
    cTestSurface src(2, 2, 4), dst(2, 2, 4);
    src.Set(0, 0, argb(40, 0, 0));
    src.Set(1, 0, argb(0, 80, 0));
    src.Set(0, 1, argb(0, 0, 120));
    src.Set(1, 1, argb(20, 20, 20));
    PixelBltBlur(D3D32(), dst.Buf(), 0, 0, 2, 2, 1, 1, src.Buf(), 0, 0, 0);
    EXPECT_EQ(argb(40, 0, 0), dst.At(0, 0)) << "the corner is copied";
    EXPECT_EQ(argb(20, 40, 0), dst.At(1, 0));
    EXPECT_EQ(argb(20, 0, 60), dst.At(0, 1));
    EXPECT_EQ(argb(15, 25, 35), dst.At(1, 1));
    // A transparent pixel stays and does not darken its neighbours.
    src.Set(0, 1, argb(0, 0, 120, 0));
    dst.Fill(0x1);
    // The skipped pixel leaves the divisor too: (1, 1) now averages three pixels, 60 / 3 = 20, 100
    // / 3 = 33 and 20 / 3 = 6.
    PixelBltBlur(D3D32(), dst.Buf(), 0, 0, 2, 2, 1, 1, src.Buf(), 0, 0, 1);
    EXPECT_EQ(0x1u, dst.At(0, 1));
    EXPECT_EQ(argb(20, 33, 6), dst.At(1, 1));
    // DirectDraw 16 bits sums the format's own channels; 8 bits draws nothing.
    cTestSurface s16(2, 1, 2), d16(2, 1, 2);
    s16.Set(0, 0, P565(1, 3, 0));
    s16.Set(1, 0, P565(2, 0, 5));
    // Sums stay in 565 steps and round down: red (1 + 2) / 2 = 1, green (3 + 0) / 2 = 1, blue (0 +
    // 5) / 2 = 2.
    PixelBltBlur(DD16(), d16.Buf(), 0, 0, 2, 1, 1, 1, s16.Buf(), 0, 0, 0);
    EXPECT_EQ(P565(1, 1, 2), d16.At(1, 0));
    cTestSurface s8(2, 2, 1), d8(2, 2, 1);
    s8.Fill(9);
    PixelBltBlur(DD8(), d8.Buf(), 0, 0, 2, 2, 1, 1, s8.Buf(), 0, 0, 0);
    EXPECT_EQ(0u, d8.At(1, 1));
}

// Ten pixels in cells of four leave a last cell of two, which is averaged over its own pixels
// rather than a full cell.
TEST(PixelEffect, MosaicCellsFourFourTwo)
{
    cTestSurface src(10, 10, 4), dst(12, 12, 4);
    src.Fill([](int x, int y) { return 0xFF000000u | static_cast<uint32_t>(x * 10) << 16 | static_cast<uint32_t>(y * 10) << 8; });
    PixelBltMosaic(D3D32(), dst.Buf(), 1, 1, 10, 10, 4, src.Buf(), 0, 0, 0);
    const int starts[] = {0, 4, 8}, sizes[] = {4, 4, 2};
    for (int cy = 0; cy < 3; ++cy)
        for (int cx = 0; cx < 3; ++cx) {
            // Red grows by 10 per column, so a cell's mean is 10 times its middle column, (2 x
            // start + size - 1) / 2. The cells give 15, 55 and 85. Multiplying before dividing
            // keeps the halves.
            const uint32_t r = static_cast<uint32_t>(10 * (2 * starts[cx] + sizes[cx] - 1) / 2);
            const uint32_t g = static_cast<uint32_t>(10 * (2 * starts[cy] + sizes[cy] - 1) / 2);
            for (int y = starts[cy]; y < starts[cy] + sizes[cy]; ++y)
                for (int x = starts[cx]; x < starts[cx] + sizes[cx]; ++x)
                    ASSERT_EQ(0xFF000000u | r << 16 | g << 8, dst.At(1 + x, 1 + y)) << x << "," << y;
        }
    EXPECT_EQ(0u, dst.At(11, 11));
    // A cell larger than the rectangle paints it all in one value; Direct3D
    // 16 and DirectDraw 8 bits take the top-left pixel.
    for (const cEffectMode& m : {D3D16(), DD8()}) {
        cTestSurface s(5, 5, m.m_nBpp / 8), d(5, 5, m.m_nBpp / 8);
        s.Fill([](int x, int y) { return static_cast<uint32_t>(0x8000 | (x + 1) * (y + 3)); });
        PixelBltMosaic(m, d.Buf(), 0, 0, 5, 5, 100, s.Buf(), 0, 0, 0);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 5; ++x)
                ASSERT_EQ(s.At(0, 0), d.At(x, y)) << m.m_nBpp;
    }
    // Direct3D 32 with bTrans: one opaque pixel paints its whole cell opaque.
    cTestSurface t(4, 4, 4), d(4, 4, 4);
    // The other fifteen pixels have alpha 0 and are left out of the average, so the colour comes
    // through undimmed, even at (0, 3).
    t.Set(2, 1, 0xFF406080);
    PixelBltMosaic(D3D32(), d.Buf(), 0, 0, 4, 4, 4, t.Buf(), 0, 0, 1);
    EXPECT_EQ(0xFF406080u, d.At(0, 3));
    // DirectDraw 32: an average equal to the transparent colour draws nothing
    // (neither pixel is that colour).
    cEffectMode grey = DD32();
    grey.m_dwTransPixel = 0x808080;
    cTestSurface k(2, 1, 4), e(2, 1, 4);
    // The reds 0x81 and 0x7F average to exactly 0x80. The transparency test thus applies to the
    // result as well, and the second call, with the switch off, draws the same average.
    k.Set(0, 0, 0x818080);
    k.Set(1, 0, 0x7F8080);
    e.Fill(5);
    PixelBltMosaic(grey, e.Buf(), 0, 0, 2, 1, 2, k.Buf(), 0, 0, 1);
    EXPECT_EQ(5u, e.At(1, 0));
    PixelBltMosaic(grey, e.Buf(), 0, 0, 2, 1, 2, k.Buf(), 0, 0, 0);
    EXPECT_EQ(0x808080u, e.At(1, 0));
}

// Every effect with hostile rectangles, offsets, angles, radii and cells in
// every mode: nothing is written outside the destination, the source is
// never written.
TEST(PixelEffect, NothingOutsideTheSurfacesWhateverTheParameters)
{
    const std::vector<uint8_t> table = MixTable();
    const int coords[] = {INT_MIN, -100000, -7, -1, 0, 3, 11, 16, 100000, INT_MAX};
    const int sizes[] = {INT_MIN, -3, 0, 1, 5, 17, INT_MAX};
    const int params[] = {INT_MIN, -720, -1, 0, 1, 2, 45, 90, 4096, INT_MAX};
    for (const cEffectMode& m : {D3D32(), D3D16(), D3D16(true), DD32(), DD16(), DD8()}) {
        const int bytes = m.m_nBpp / 8;
        cTestSurface src(13, 9, bytes), dst(16, 11, bytes);
        auto pattern = [](int x, int y) { return static_cast<uint32_t>(0x80FF0000u | (x * 977 + y * 131)); };
        src.Fill(pattern);
        for (int x : coords)
            for (int w : sizes)
                for (int p : params) {
                    // Deriving y, h and the source offsets from the loop values holds the run to
                    // 700 combinations per mode. The unsigned casts let the sum wrap and keep the
                    // index non-negative, so 10 and 7 must match the array lengths.
                    const int y = coords[(static_cast<unsigned>(x) + static_cast<unsigned>(p)) % 10];
                    const int h = sizes[(static_cast<unsigned>(w) + 3) % 7];
                    const int sx = coords[(static_cast<unsigned>(p) >> 3) % 10], sy = coords[(static_cast<unsigned>(w) >> 2) % 10];
                    cPixelBuffer d = dst.Buf(), s = src.Buf();
                    PixelBltAlpha(m, d, x, y, w, h, s, sx, sy, 1, table.data());
                    PixelBltColorChange(m, d, x, y, w, h, s, sx, sy, p & 1, cPalEntry{9, 8, 7, 0}, p, p, table.data());
                    PixelFade(m, d, p, 1, 2, 3, s);
                    PixelBltRotate(m, d, x, y, w, h, sx, sy, p, s, p, w, p & 1);
                    PixelBltLens(m, d, x, y, p, w, s, sx, sy, 1, 1);
                    // The call above often has a radius or depth that is refused outright. Masking
                    // to 0 to 255 turns -3 into 253 and INT_MAX into 255, so large lenses also
                    // reach the drawing.
                    PixelBltLens(m, d, x, y, w & 0xFF, p & 0xFF, s, sx, sy, 0, 1);
                    PixelBltBlur(m, d, x, y, w, h, p, p, s, sx, sy, p & 1);
                    PixelBltMosaic(m, d, x, y, w, h, p, s, sx, sy, p & 1);
                    // Checked after every combination, so the message names the parameters that
                    // broke the band.
                    ASSERT_TRUE(dst.GuardIntact()) << m.m_nBpp << " " << x << " " << w << " " << p;
                }
        ASSERT_TRUE(src.GuardIntact());
        // The guard covers only writes around the source; comparing with a second surface filled
        // by the same pattern finds writes within it.
        cTestSurface again(13, 9, bytes);
        again.Fill(pattern);
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 13; ++x)
                ASSERT_EQ(again.At(x, y), src.At(x, y)) << "the source is only read";
    }
}

TEST(BlendTable, ShortOrMissingFilesAreRefusedWithAReportLine)
{
    TempDir dir;
    ASSERT_TRUE(CreateReportLog("Report.txt"));
    // The filler 0x5A makes a partial load visible: the short file holds 1s, so one copied before
    // the length check would change the first entry.
    std::vector<uint8_t> table(kBlendTableSize, 0x5A);
    EXPECT_FALSE(ReadBlendTable("missing.dat", table.data()));
    ASSERT_TRUE(WriteFileBytes("short.dat", std::vector<uint8_t>(kBlendTableSize - 1, 1)));
    EXPECT_FALSE(ReadBlendTable("short.dat", table.data()));
    EXPECT_EQ(0x5A, table[0]) << "left unchanged";
    // Ten bytes too many are accepted and the excess ignored. The comparison below runs over the
    // table's 65536 entries, not the file's length.
    std::vector<uint8_t> bytes(kBlendTableSize + 10);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i * 13);
    ASSERT_TRUE(WriteFileBytes("hbt01.dat", bytes));
    ASSERT_TRUE(ReadBlendTable("hbt01.dat", table.data()));
    EXPECT_TRUE(std::equal(table.begin(), table.end(), bytes.begin()));
    const std::string log = ReadFileText("Report.txt");
    EXPECT_NE(std::string::npos, log.find("DDLoadBlendTable Err missing.dat (cannot open the file)"));
    EXPECT_NE(std::string::npos, log.find("DDLoadBlendTable Err short.dat (65535 bytes, not a table of 65536)"));
    // A successful load must add no line, so the report names only the two refused files.
    EXPECT_EQ(std::string::npos, log.find("hbt01.dat"));
}

} // namespace
