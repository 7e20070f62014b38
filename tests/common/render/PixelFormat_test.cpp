/*
 * Checks how colour masks become shifts and channel maxima, and how colours are converted with
 * them between pixel layouts, along with the rounding and limits of texture sizes. Most cases are
 * tables run through one call and compared exactly, so integer rounding is part of what is fixed.
 * Output values are often preset to odd numbers to show what a call leaves alone. The size limit
 * test creates a report log in a temporary directory first, because its refusals are checked
 * through the lines they write.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/log/Log.h"
#include "common/render/PixelFormat.h"
#include "common/render/TextureSize.h"
#include "tests/support/TestSupport.h"

namespace {

// Arguments run as four shifts, then four maxima, each in the order red, green, blue, alpha. The
// label tells apart calls that share one test.
void ExpectFormat(const cPixelFormat& f, uint32_t rs, uint32_t gs, uint32_t bs, uint32_t as, uint32_t rm,
                  uint32_t gm, uint32_t bm, uint32_t am, const char* what)
{
    EXPECT_EQ(rs, f.m_dwRShift) << what;
    EXPECT_EQ(gs, f.m_dwGShift) << what;
    EXPECT_EQ(bs, f.m_dwBShift) << what;
    EXPECT_EQ(as, f.m_dwAShift) << what;
    EXPECT_EQ(rm, f.m_dwRMax) << what;
    EXPECT_EQ(gm, f.m_dwGMax) << what;
    EXPECT_EQ(bm, f.m_dwBMax) << what;
    EXPECT_EQ(am, f.m_dwAMax) << what;
}

TEST(PixelFormat, ShiftsAndMaximaFromMasks)
{
    // The shift is the number of clear bits below the mask and the maximum is the mask moved down
    // to bit 0: 0x7E0 has five clear bits and six set ones, so 5 and 63.
    struct Case {
        uint32_t mask, bits, shift, max;
    } cases[] = {
        {0xF800, 16, 11, 31}, {0x7E0, 16, 5, 63},   {0x1F, 16, 0, 31},       // R5G6B5
        {0x7C00, 16, 10, 31}, {0x3E0, 16, 5, 31},   {0x8000, 16, 15, 1},     // A1R5G5B5
        {0xFF0000, 32, 16, 255}, {0xFF00, 32, 8, 255}, {0xFF, 32, 0, 255},   // X8R8G8B8
        {0xFF000000, 32, 24, 255},                                          // alpha byte
        {0x0F00, 16, 8, 15},                                                // A4R4G4B4 red
    };
    for (const Case& c : cases) {
        // 99 is the answer to none of the cases, so an output left unwritten fails.
        uint32_t shift = 99, max = 99;
        ChannelFromMask(c.mask, c.bits, &shift, &max);
        EXPECT_EQ(c.shift, shift) << std::hex << c.mask;
        EXPECT_EQ(c.max, max) << std::hex << c.mask;
    }
    // No set bit within the bit count: the shift counts every bit scanned and
    // the maximum is left as it was (R5G6B5's alpha: shift 16, maximum 0).
    uint32_t shift = 0, max = 0;
    ChannelFromMask(0, 16, &shift, &max);
    EXPECT_EQ(16u, shift);
    EXPECT_EQ(0u, max);
    max = 7;
    ChannelFromMask(0x10000, 16, &shift, &max);  // the bit lies beyond the count
    EXPECT_EQ(16u, shift);
    EXPECT_EQ(7u, max);
}

TEST(PixelFormat, DirectDrawReadingIsRepeatableAndLeavesAlpha)
{
    // Alpha is preset because this call takes no alpha mask; 3 and 9 must come through every
    // reading below.
    cPixelFormat f{};
    f.m_dwAShift = 3;
    f.m_dwAMax = 9;
    PixelFormatFromMasks(&f, 0xF800, 0x7E0, 0x1F, 16);
    ExpectFormat(f, 11, 5, 0, 3, 31, 63, 31, 9, "R5G6B5");
    // Reading into an already filled format must replace the values, not add to them. The next
    // reading also has to bring the green maximum back down from 63 to 31.
    PixelFormatFromMasks(&f, 0xF800, 0x7E0, 0x1F, 16);
    ExpectFormat(f, 11, 5, 0, 3, 31, 63, 31, 9, "read twice");
    PixelFormatFromMasks(&f, 0x7C00, 0x3E0, 0x1F, 16);
    ExpectFormat(f, 10, 5, 0, 3, 31, 31, 31, 9, "X1R5G5B5");
    PixelFormatFromMasks(&f, 0xFF0000, 0xFF00, 0xFF, 32);
    ExpectFormat(f, 16, 8, 0, 3, 255, 255, 255, 9, "X8R8G8B8");
}

TEST(PixelFormat, Direct3DFormatsByDepthAndWindowMode)
{
    cD3DFormats f{};
    ASSERT_TRUE(D3DFormatsForDepth(32, 1, &f));
    EXPECT_EQ(22u, f.m_dwBackBufferFormat);
    EXPECT_EQ(21u, f.m_dwTextureFormat);
    ExpectFormat(f.m_surface, 16, 8, 0, 24, 255, 255, 255, 255, "32");
    ASSERT_TRUE(D3DFormatsForDepth(16, 1, &f));
    EXPECT_EQ(25u, f.m_dwBackBufferFormat);
    EXPECT_EQ(25u, f.m_dwTextureFormat);
    ExpectFormat(f.m_surface, 10, 5, 0, 15, 31, 31, 31, 1, "16 windowed");
    ExpectFormat(f.m_backBuffer, 10, 5, 0, 15, 31, 31, 31, 1, "16 windowed back");
    // Full-screen at 16 bits is the case where the back buffer differs from the textures: green
    // gains a bit and alpha disappears, leaving shift 16 and maximum 0 as for an empty mask.
    ASSERT_TRUE(D3DFormatsForDepth(16, 0, &f));
    EXPECT_EQ(23u, f.m_dwBackBufferFormat);
    EXPECT_EQ(25u, f.m_dwTextureFormat);
    ExpectFormat(f.m_surface, 10, 5, 0, 15, 31, 31, 31, 1, "16 full-screen");
    ExpectFormat(f.m_backBuffer, 11, 5, 0, 16, 31, 63, 31, 0, "16 full-screen back");
    cD3DFormats untouched{};
    // A marker to show that a refused depth leaves the caller's structure as it was.
    untouched.m_dwTextureFormat = 5;
    EXPECT_FALSE(D3DFormatsForDepth(24, 1, &untouched));
    EXPECT_FALSE(D3DFormatsForDepth(8, 0, &untouched));
    EXPECT_EQ(5u, untouched.m_dwTextureFormat);
}

TEST(PixelFormat, ColourConversions)
{
    const cPixelFormat a1 = PixelFormatA1R5G5B5(), r565 = PixelFormatR5G6B5(), x8 = PixelFormatA8R8G8B8();
    // Palette entries hold channel values in the format's own range.
    EXPECT_EQ(0x7FFF, RGBToPixel(a1, {31, 31, 31, 0}));
    EXPECT_EQ(0xFFFF, RGBToPixel(r565, {31, 63, 31, 0}));
    EXPECT_EQ(0x7C00 | 0x1F, RGBToPixel(a1, {0xFF, 0x20, 0xFF, 0}));  // masked, not scaled
    // 8-bit channels scaled with integer division.
    EXPECT_EQ(0xF81Fu, RGB255ToPixel(r565, 255, 0, 255));
    // 128 x 31 / 255 = 15 and 128 x 63 / 255 = 31, both rounded down.
    EXPECT_EQ((15u << 11) | (31u << 5) | 15u, RGB255ToPixel(r565, 128, 128, 128));
    // No alpha is given, so the top byte stays 0 even though the format has an alpha channel.
    EXPECT_EQ(0xFF0080u, RGB255ToPixel(x8, 255, 0, 128));
    EXPECT_EQ(0xFFFFu, ARGBToPixel(a1, 0xFFFFFFFF));
    EXPECT_EQ(0x7C00u, ARGBToPixel(a1, 0x80FF0000));  // alpha 128 x 1 / 255 = 0
    EXPECT_EQ(0x12345678u, ARGBToPixel(x8, 0x12345678));
    // The full-screen back buffer: green doubled into six bits, alpha gone.
    EXPECT_EQ(0xFFDFu, ARGBToBackBufferPixel(a1, r565, 0xFFFFFFFF));
    // Green 31 doubles to 62, not 63, so full green is 0x07C0 and white ends as 0xFFDF.
    EXPECT_EQ(0x07C0u, ARGBToBackBufferPixel(a1, r565, 0xFF00FF00));
    EXPECT_EQ(0xFFDFu, SurfaceToBackBufferPixel(a1, r565, 0xFFFF));
    EXPECT_EQ(0xF81Fu, SurfaceToBackBufferPixel(a1, r565, 0x7C1F));
    EXPECT_EQ(0x0040u, SurfaceToBackBufferPixel(a1, r565, 0x8020));  // green 1 -> 2
    // Shifts of 32 and more place and read nothing.
    EXPECT_EQ(0u, PlaceChannel(1, 32));
    // C++ leaves a 32-bit shift by 32 undefined, so the helpers have to answer 0 themselves.
    EXPECT_EQ(0u, PixelChannel(0xFFFFFFFF, 32, 0xFF));
}

// Each side first goes up to a power of two, then the smaller takes the larger: 100 x 60 becomes
// 128 x 64, then 128 x 128. Zero stays 0, and (1 << 30) + 1 is left alone because the next power,
// 2^31, does not fit in an int.
TEST(TextureSize, RoundsToPowersOfTwoAndSquares)
{
    struct Case {
        int w, h, pow2, square, ew, eh;
    } cases[] = {
        {100, 60, 1, 0, 128, 64},  {100, 60, 1, 1, 128, 128}, {100, 60, 0, 0, 100, 60},
        {100, 60, 0, 1, 100, 100}, {64, 64, 1, 0, 64, 64},    {1, 3, 1, 0, 1, 4},
        {640, 480, 1, 0, 1024, 512}, {257, 2, 1, 1, 512, 512}, {0, 5, 1, 0, 0, 8},
        {(1 << 30) + 1, 2, 1, 0, (1 << 30) + 1, 2},
    };
    for (const Case& c : cases) {
        int w = c.w, h = c.h;
        RoundTextureSize(&w, &h, c.pow2, c.square);
        EXPECT_EQ(c.ew, w) << c.w << "x" << c.h << " pow2 " << c.pow2 << " square " << c.square;
        EXPECT_EQ(c.eh, h) << c.w << "x" << c.h << " pow2 " << c.pow2 << " square " << c.square;
    }
}

// A side equal to its limit passes and writes nothing.
TEST(TextureSize, ChecksLimitsAndReportsEachSide)
{
    tw_test::TempDir dir;
    ASSERT_TRUE(CreateReportLog("Report.txt"));
    EXPECT_TRUE(CheckTextureSizeLimits(2048, 2048, 2048, 2048));
    EXPECT_EQ("", tw_test::ReadFileText("Report.txt"));
    // The limits differ, 2048 across and 1024 down, and each refused size breaks only one of them,
    // so the messages below show that each side is reported with its own limit.
    EXPECT_FALSE(CheckTextureSizeLimits(4096, 100, 2048, 1024));
    EXPECT_FALSE(CheckTextureSizeLimits(-1, 100, 2048, 1024));  // unsigned: huge
    EXPECT_FALSE(CheckTextureSizeLimits(100, 4096, 2048, 1024));
    std::string log = tw_test::ReadFileText("Report.txt");
    EXPECT_NE(std::string::npos, log.find("このビデオカードでは横幅2048を超える画像はサポートされていません！"));
    EXPECT_NE(std::string::npos, log.find("このビデオカードでは縦幅1024を超える画像はサポートされていません！"));
}

} // namespace
