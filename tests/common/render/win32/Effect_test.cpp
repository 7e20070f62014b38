// The effects under Wine in both renderer modes: translucency at alpha 0,
// 128 and 255, a quarter turn, a circle, a fade to black, colour change and
// wash, mosaic, frames and splits, read back from the back buffer and held
// against models. Direct3D draws them on its texture route from a
// render-target source and on its pixel route from a system-memory one; the
// two are held against each other where the routes are meant to agree.
#include <cstdlib>
#include <filesystem>

#include "common/render/DDEffect.h"
#include "common/render/ScreenEffect.h"
#include "tests/common/render/win32/RenderFixture.h"

using namespace tw_test;

namespace {

constexpr uint32_t kEffectGrey = 0x202020;
constexpr uint32_t kEffectSkip = 0xFFFFFFFFu;

uint32_t Mean(uint32_t a, uint32_t b)
{
    return (((a >> 16 & 255) + (b >> 16 & 255)) >> 1) << 16 | (((a >> 8 & 255) + (b >> 8 & 255)) >> 1) << 8 |
           (((a & 255) + (b & 255)) >> 1);
}

// src drawn with the alpha a over dst by Direct3D's blend: src x a / 255 +
// dst x (255 - a) / 255.
uint32_t Blend(uint32_t src, uint32_t dst, uint32_t a)
{
    uint32_t out = 0;
    for (int s = 0; s < 24; s += 8)
        out |= (((src >> s & 255) * a + (dst >> s & 255) * (255 - a)) / 255) << s;
    return out;
}

class EffectTest : public RenderTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        ASSERT_TRUE(WriteFileBytes("sheet.bmp", SheetBmp()));
        ASSERT_TRUE(Start(GetParam(), 32));
        ASSERT_EQ(SetTrans("sheet.bmp"), 1);  // magenta
        ASSERT_EQ(DDCreateSurfaceFromFile(&m_sheet, "sheet.bmp", 1, 32, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0, 0, 0, 0), 0);
        // Direct3D: the same image in system memory takes the pixel route.
        ASSERT_EQ(DDCreateSurfaceFromFile(&m_sys, "sheet.bmp", 1, 32, 1, DTMEMORYTYPE_SYSTEM, nullptr, 0, 0, 0, 0), 0);
        Clear();
    }
    void TearDown() override
    {
        DDReleaseSurface(&m_sheet);
        DDReleaseSurface(&m_sys);
        RenderTest::TearDown();
    }
    bool D3D() const { return GetParam() != 0; }
    void Clear(uint32_t rgb = kEffectGrey) { DDFillRectRGB(&BackBuffer, 0, 0, 640, 480, D3D() ? 0xFF000000u | rgb : rgb); }
    // The sheet's pixel, or what shows where it is transparent.
    static uint32_t Sheet(int x, int y, uint32_t under = kEffectGrey)
    {
        return x < 4 && y < 4 ? under : SheetPixel(x, y);
    }

    DDSURFACEDATA m_sheet{}, m_sys{};
};

} // namespace

TEST_P(EffectTest, AlphaZeroHalfAndFull)
{
    const int alphas[] = {0, 128, 255};
    for (int k = 0; k < 3; ++k) {
        ASSERT_TRUE(DDBltAlpha(&BackBuffer, 10 + 80 * k, 10, kSheetW, kSheetH, &m_sheet, 0, 0, 1, nullptr, alphas[k]));
        ASSERT_TRUE(DDBltAlpha(&BackBuffer, 10 + 80 * k, 100, kSheetW, kSheetH, &m_sys, 0, 0, 1, nullptr, alphas[k]));
    }
    for (int k = 0; k < 3; ++k) {
        const std::string what = "alpha " + std::to_string(alphas[k]);
        if (D3D()) {
            // The texture route: nAlpha 0 opaque, 255 invisible.
            const uint32_t a = 255 - alphas[k];
            ExpectRegion(&BackBuffer, 10 + 80 * k, 10, kSheetW, kSheetH,
                         [&](int x, int y) { return x < 4 && y < 4 ? kEffectGrey : Blend(SheetPixel(x, y), kEffectGrey, a); }, 1,
                         (what + ", texture route").c_str());
        } else {
            // DirectDraw: the even mix whatever the alpha.
            ExpectRegion(&BackBuffer, 10 + 80 * k, 10, kSheetW, kSheetH,
                         [](int x, int y) { return x < 4 && y < 4 ? kEffectGrey : Mean(SheetPixel(x, y), kEffectGrey); }, 0,
                         what.c_str());
        }
        // The pixel route (Direct3D's from system memory, and DirectDraw's).
        ExpectRegion(&BackBuffer, 10 + 80 * k, 100, kSheetW, kSheetH,
                     [](int x, int y) { return x < 4 && y < 4 ? kEffectGrey : Mean(SheetPixel(x, y), kEffectGrey); }, 0,
                     (what + ", pixel route").c_str());
    }
    // Beside the drawings the back buffer is untouched.
    EXPECT_EQ(ReadRGB(&BackBuffer, 5, 5), kEffectGrey);
}

TEST_P(EffectTest, QuarterTurnAgreesOnBothRoutes)
{
    ASSERT_TRUE(DDBltRotate(&BackBuffer, 160, 240, kSheetW, kSheetH, 32, 16, 90, &m_sheet, 0, 0, 1));
    ASSERT_TRUE(DDBltRotate(&BackBuffer, 480, 240, kSheetW, kSheetH, 32, 16, 90, &m_sys, 0, 0, 1));
    // Destination (x + X, y + Y) shows image pixel (32 + Y, 16 - X).
    for (int cx : {160, 480}) {
        ExpectRegion(&BackBuffer, cx - 40, 240 - 40, 80, 80,
                     [](int i, int j) {
                         const int X = i - 40, Y = j - 40, u = 32 + Y, v = 16 - X;
                         if (u < 0 || u >= kSheetW || v < 0 || v >= kSheetH)
                             return kEffectGrey;
                         return Sheet(u, v);
                     },
                     0, cx == 160 ? "quarter turn, texture route in Direct3D" : "quarter turn, pixel route");
    }
}

TEST_P(EffectTest, CircleOfStrips)
{
    EXPECT_EQ(DDBltCircle(&BackBuffer, 320, 240, 320, 240, 0, 1, &m_sheet, 32, 16, 0), 0);
    DDBltCircle(&BackBuffer, 320, 240, 320, 240, 12, 1, &m_sheet, 32, 16, 0);
    // The model: the strips the layout gives, copied over the grey.
    std::vector<uint32_t> model(80 * 80, kEffectGrey);
    for (const cEffectBlit& b : CircleLayout(320, 240, 320, 240, 12, 1, 32, 16, kSheetW, kSheetH, 640, 480))
        for (int j = 0; j < b.m_nHeight; ++j)
            for (int i = 0; i < b.m_nWidth; ++i)
                model[(b.m_nY + j - 200) * 80 + (b.m_nX + i - 280)] = SheetPixel(b.m_nSrcX + i, b.m_nSrcY + j);
    ExpectRegion(&BackBuffer, 280, 200, 80, 80, [&](int x, int y) { return model[y * 80 + x]; }, 0, "circle");
    EXPECT_NE(ReadRGB(&BackBuffer, 320, 240), kEffectGrey);
    EXPECT_EQ(ReadRGB(&BackBuffer, 320 - 12, 240 - 12), kEffectGrey);
}

TEST_P(EffectTest, FadeToBlackAndBack)
{
    cPalEntry* pal = DDCurrentPalette();
    const uint32_t c = 0x4080C0;
    Clear(c);
    // Step 45 from the start: 90 (the picture), 45, then 0 (black), finished.
    EXPECT_FALSE(DDFadeOut(pal, 0, 255, 0, 0, 0, 45, DDSavedPalette(), 0));
    EXPECT_EQ(ReadRGB(&BackBuffer, 50, 50), c);
    EXPECT_FALSE(DDFadeOut(pal, 0, 255, 0, 0, 0, 45, DDSavedPalette(), 0));
    // 45 degrees: Direct3D lays black with alpha 255 - 180, DirectDraw mixes
    // 181 / 256 of the picture.
    ExpectRegion(&BackBuffer, 0, 0, 640, 480, [](int, int) { return 0x2D5A87u; }, 1, "half way");
    EXPECT_TRUE(DDFadeOut(pal, 0, 255, 0, 0, 0, 45, DDSavedPalette(), 0));
    ExpectRegion(&BackBuffer, 0, 0, 640, 480, [](int, int) { return 0u; }, 0, "black");
    // Re-armed: the next fade out starts from the picture again; restarted,
    // it ends at once.
    Clear(c);
    EXPECT_FALSE(DDFadeOut(pal, 0, 255, 0, 0, 0, 45, DDSavedPalette(), 0));
    EXPECT_EQ(ReadRGB(&BackBuffer, 600, 400), c);
    EXPECT_TRUE(DDFadeOut(pal, 0, 255, 0, 0, 0, 45, DDSavedPalette(), 1));
    EXPECT_EQ(ReadRGB(&BackBuffer, 600, 400), 0u);
    // A fade in restarted shows the picture at once.
    Clear(c);
    EXPECT_TRUE(DDFadeIn(pal, 0, 255, 0, 0, 0, 30, DDSavedPalette(), 1));
    EXPECT_EQ(ReadRGB(&BackBuffer, 600, 400), c);
}

TEST_P(EffectTest, ColourChangeAndWash)
{
    DDCurrentPalette()[7] = cPalEntry{200, 100, 50, 0};
    const uint32_t col = 0xC86432;
    ASSERT_TRUE(DDBltColorChange(&BackBuffer, 10, 10, kSheetW, kSheetH, &m_sheet, 0, 0, 1, DDCurrentPalette(), nullptr,
                                 7, 1));
    ASSERT_TRUE(DDBltColorChange(&BackBuffer, 10, 100, kSheetW, kSheetH, &m_sys, 0, 0, 1, DDCurrentPalette(), nullptr,
                                 7, 1));
    // Level 1 halves toward the colour: exactly on the pixel routes, by the
    // factor 128 / 255 on the texture route.
    for (int y0 : {10, 100})
        ExpectRegion(&BackBuffer, 10, y0, kSheetW, kSheetH,
                     [&](int x, int y) { return x < 4 && y < 4 ? kEffectGrey : Mean(SheetPixel(x, y), col); },
                     D3D() && y0 == 10 ? 1 : 0, "colour change level 1");
    // Level 0 changes nothing.
    ASSERT_TRUE(DDBltColorChange(&BackBuffer, 300, 10, kSheetW, kSheetH, &m_sheet, 0, 0, 1, DDCurrentPalette(), nullptr,
                                 7, 0));
    EXPECT_EQ(ReadRGB(&BackBuffer, 320, 20), kEffectGrey);

    // The wash lays the colour over the whole screen (Direct3D only).
    Clear();
    EXPECT_TRUE(DDChangeColor(&BackBuffer, 100, 100, 10, 10, 128, 200, 100, 50));
    if (D3D()) {
        ExpectRegion(&BackBuffer, 0, 0, 640, 480, [&](int, int) { return Blend(col, kEffectGrey, 127); }, 1, "wash");
    } else {
        EXPECT_EQ(ReadRGB(&BackBuffer, 5, 5), kEffectGrey);
        EXPECT_NE(Errors().find("DDrawでは DDChangeColor("), std::string::npos);
    }
}

TEST_P(EffectTest, MosaicAndScreenLayouts)
{
    // Mosaic of 8-pixel cells from the sheet (the cell with the transparent
    // block is left out of the comparison: Direct3D holds it as black).
    ASSERT_TRUE(DDBltMosaic(&BackBuffer, 400, 300, kSheetW, kSheetH, 8, &m_sheet, 0, 0, 0));
    ExpectRegion(&BackBuffer, 400, 300, kSheetW, kSheetH,
                 [](int x, int y) {
                     if (x < 8 && y < 8)
                         return kEffectSkip;
                     return static_cast<uint32_t>(32 * (x / 8) + 14) << 16 | static_cast<uint32_t>(64 * (y / 8) + 28) << 8 |
                            0x80;
                 },
                 0, "mosaic");
    // A frame of thickness 2 inside (10, 10, 20, 20).
    DDCurrentPalette()[5] = cPalEntry{0, 200, 0, 0};
    DDFrameRect(&BackBuffer, 10, 10, 20, 20, 2, 5);
    ExpectRegion(&BackBuffer, 10, 10, 20, 20,
                 [](int x, int y) { return x < 2 || y < 2 || x >= 18 || y >= 18 ? 0x00C800u : kEffectGrey; }, 0, "frame");
    // A split of 16-pixel columns: strip 1 moved up by 4, strips 0, 2, 3 down.
    EXPECT_EQ(DDBltSplit(&BackBuffer, 100, 200, kSheetW, kSheetH, 16, 4, &m_sheet, 0, 0, 1, 1), 0);
    EXPECT_EQ(ReadRGB(&BackBuffer, 100 + 20, 200 - 4 + 10), SheetPixel(20, 10));
    EXPECT_EQ(ReadRGB(&BackBuffer, 100 + 40, 200 + 4 + 10), SheetPixel(40, 10));
    // A wave with no strip size draws nothing.
    Clear();
    DDBltWave(&BackBuffer, 0, 0, kSheetW, kSheetH, 1, 5.0, 0, 0, &m_sheet, 0, 0, 1, 1);
    EXPECT_EQ(ReadRGB(&BackBuffer, 30, 20), kEffectGrey);
}

TEST_P(EffectTest, BlendTableOnlyInDirectDraw)
{
    namespace fs = std::filesystem;
    fs::create_directories("bmp/hbt");
    std::vector<uint8_t> bytes(65536);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i * 31 + 7);
    ASSERT_TRUE(WriteFileBytes("bmp\\hbt\\hbt01.dat", bytes));
    std::vector<uint8_t> table(65536, 0);
    if (D3D()) {
        EXPECT_TRUE(DDLoadBlendTable(table.data(), "bmp\\hbt\\missing.dat"));
        EXPECT_EQ(table[5], 0) << "nothing read in Direct3D mode";
        return;
    }
    EXPECT_FALSE(DDLoadBlendTable(table.data(), "bmp\\hbt\\missing.dat"));
    EXPECT_NE(Report().find("DDLoadBlendTable Err bmp\\hbt\\missing.dat"), std::string::npos);
    ASSERT_TRUE(DDLoadBlendTable(table.data(), "bmp\\hbt\\hbt01.dat"));
    EXPECT_EQ(table, bytes);
    EXPECT_EQ(DDGetBlendTable()[1000], bytes[1000]);
}

INSTANTIATE_TEST_SUITE_P(Modes, EffectTest, ::testing::Values(1, 0),
                         [](const ::testing::TestParamInfo<int>& i) { return i.param ? "Direct3D" : "DirectDraw"; });
