// Drawing under Wine in both renderer modes: a fixture sheet the test writes
// is drawn opaque, keyed, mirrored, tinted and stretched with a line of
// bitmap text, and the back buffer is compared with the model. Also the draw
// batches' order on the device, fills, and the message box answer.
#include <thread>

#include "common/util/MesBox.h"
#include "common/util/Timer.h"
#include "tests/common/render/win32/RenderFixture.h"

using namespace tw_test;

namespace {

constexpr uint32_t kGrey = 0x202020;
constexpr uint32_t kSkip = 0xFFFFFFFFu;

class BlitTest : public RenderTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        ASSERT_TRUE(WriteFileBytes("sheet.bmp", SheetBmp()));
        ASSERT_TRUE(WriteFileBytes("font.bmp", FontBmp()));
        ASSERT_TRUE(Start(GetParam(), 32));
        ASSERT_EQ(SetTrans("sheet.bmp"), 1);
    }
    void TearDown() override
    {
        for (DDSURFACEDATA* sd : {&m_sheet, &m_mirror, &m_font})
            DDReleaseSurface(sd);
        RenderTest::TearDown();
    }
    bool D3D() const { return GetParam() != 0; }
    void Clear() { DDFillRectRGB(&BackBuffer, 0, 0, 640, 480, D3D() ? 0xFF000000u | kGrey : kGrey); }

    DDSURFACEDATA m_sheet{}, m_mirror{}, m_font{};
};

} // namespace

TEST_P(BlitTest, SheetDrawnOpaqueKeyedMirroredTintedStretchedWithText)
{
    ASSERT_EQ(DDCreateSurfaceFromFile(&m_sheet, "sheet.bmp", 1, 32, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0, 0, 0, 0), 0);
    EXPECT_EQ(m_sheet.nWidth, kSheetW);
    EXPECT_EQ(m_sheet.nHeight, kSheetH);
    // The mirrored twin: Direct3D shows the sheet's texture flipped cell by
    // cell, DirectDraw holds its own copy with the cells flipped.
    ASSERT_EQ(DDCreateSurfaceFromFile(&m_mirror, "sheet.bmp", 1, 32, 0, DTMEMORYTYPE_VIDEO_RT, &m_sheet, 0, 16, 0, 0), 0);
    if (D3D()) {
        EXPECT_EQ(m_mirror.lpDT->lpTexture, nullptr);
        EXPECT_EQ(m_mirror.lpMirrorBase, &m_sheet);
    }
    ASSERT_EQ(DDCreateSurfaceFromFile(&m_font, "font.bmp", 1, 32, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0, 0, 0, 0), 0);

    Clear();
    DDBlt(&BackBuffer, 10, 10, kSheetW, kSheetH, &m_sheet, 0, 0, 0);   // opaque
    DDBlt(&BackBuffer, 100, 10, kSheetW, kSheetH, &m_sheet, 0, 0, 1);  // keyed
    for (int c = 0; c < 4; ++c)                                         // mirrored, cell by cell
        DDBlt(&BackBuffer, 200 + 16 * c, 10, 16, kSheetH, &m_mirror, 16 * c, 0, 1);
    DDBlt(&BackBuffer, 200, 60, 8, kSheetH, &m_mirror, 40, 0, 1);      // part of a mirrored cell
    DDBltColor(&BackBuffer, 300, 10, kSheetW, kSheetH, &m_sheet, 0, 0, 1,
               DDCOLORPAIR{0xFF808080, D3DTOP_MODULATE});               // tinted (Direct3D only)
    DDBltStretch(&BackBuffer, 400, 10, 128, 64, &m_sheet, 0, 0, kSheetW, kSheetH, 1);  // stretched
    DDBlt(&BackBuffer, -10, 200, kSheetW, kSheetH, &m_sheet, 0, 0, 1);  // clipped at the left edge
    EXPECT_EQ(DDBltText(&BackBuffer, 10, 100, 8, 16, &m_font, "AB\nC"), 0);

    auto sheet = [](int x, int y) { return SheetPixel(x, y); };
    // Opaque: the transparent block replaces what was there (the colour key).
    ExpectRegion(&BackBuffer, 10, 10, kSheetW, kSheetH, sheet, 0, "opaque");
    ExpectRegion(&BackBuffer, 100, 10, kSheetW, kSheetH,
                 [](int x, int y) { return x < 4 && y < 4 ? kGrey : SheetPixel(x, y); }, 0, "keyed");
    ExpectRegion(&BackBuffer, 200, 10, kSheetW, kSheetH,
                 [](int x, int y) {
                     int src = 16 * (x / 16) + 15 - x % 16;
                     return src < 4 && y < 4 ? kGrey : SheetPixel(src, y);
                 },
                 0, "mirrored");
    ExpectRegion(&BackBuffer, 200, 60, 8, kSheetH, [](int x, int y) { return SheetPixel(39 - x, y); }, 0,
                 "mirrored part");
    if (D3D()) {
        ExpectRegion(&BackBuffer, 300, 10, kSheetW, kSheetH,
                     [](int x, int y) {
                         if (x < 4 && y < 4)
                             return kGrey;
                         uint32_t c = SheetPixel(x, y), r = 0;
                         for (int s = 0; s < 24; s += 8)
                             r |= (((c >> s) & 0xFF) * 0x80 / 255) << s;
                         return r;
                     },
                     2, "tinted");
    } else {
        ExpectRegion(&BackBuffer, 300, 10, kSheetW, kSheetH,
                     [](int x, int y) { return x < 4 && y < 4 ? kGrey : SheetPixel(x, y); }, 0, "tint ignored");
    }
    // Stretched twice: each source pixel covers a 2 x 2 block. Direct3D
    // samples points: the first pixel of each block is exact (the other three
    // may take the next texel, half a texel on). DirectDraw under Wine filters
    // a stretch linearly: every pixel is compared with a tolerance of one
    // gradient step (8), away from the edge of the transparent block.
    const bool d3d = D3D();
    ExpectRegion(&BackBuffer, 400, 10, 128, 64,
                 [d3d](int x, int y) {
                     if (d3d ? (x % 2 || y % 2) : (x < 10 && y < 10))
                         return kSkip;
                     return x / 2 < 4 && y / 2 < 4 ? kGrey : SheetPixel(x / 2, y / 2);
                 },
                 d3d ? 0 : 8, "stretched");
    ExpectRegion(&BackBuffer, 0, 200, kSheetW - 10, kSheetH, [](int x, int y) { return SheetPixel(x + 10, y); }, 0,
                 "clipped");
    ExpectRegion(&BackBuffer, 0, 199, 40, 1, [](int, int) { return kGrey; }, 0, "above the clipped blit");

    // Text: "A" (column 1, row 4) at (10, 100), "B" at (18, 100), "C" at
    // (10, 116); the first column of each cell is transparent.
    auto glyph = [](int col) {
        return [col](int x, int) { return x == 0 ? kGrey : FontCellColor(col, 4); };
    };
    ExpectRegion(&BackBuffer, 10, 100, 8, 16, glyph(1), 0, "A");
    ExpectRegion(&BackBuffer, 18, 100, 8, 16, glyph(2), 0, "B");
    ExpectRegion(&BackBuffer, 10, 116, 8, 16, glyph(3), 0, "C");
    ExpectRegion(&BackBuffer, 18, 116, 8, 16, [](int, int) { return kGrey; }, 0, "after C");
}

TEST_P(BlitTest, SystemMemorySourceDrawsTheSamePixels)
{
    // A sheet in system memory takes the pixel route in Direct3D mode; it
    // must draw what the texture route draws.
    ASSERT_EQ(DDCreateSurfaceFromFile(&m_sheet, "sheet.bmp", 1, 32, 1, DTMEMORYTYPE_SYSTEM, nullptr, 0, 0, 0, 0), 0);
    ASSERT_EQ(DDCreateSurfaceFromFile(&m_font, "sheet.bmp", 1, 32, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0, 0, 0, 0), 0);
    Clear();
    DDBlt(&BackBuffer, 10, 10, kSheetW, kSheetH, &m_sheet, 0, 0, 1);
    DDBlt(&BackBuffer, 100, 10, kSheetW, kSheetH, &m_font, 0, 0, 1);
    auto keyed = [](int x, int y) { return x < 4 && y < 4 ? kGrey : SheetPixel(x, y); };
    ExpectRegion(&BackBuffer, 10, 10, kSheetW, kSheetH, keyed, 0, "system memory");
    ExpectRegion(&BackBuffer, 100, 10, kSheetW, kSheetH, keyed, 0, "video memory");
    // A mirrored source through the pixel route (negative source width),
    // opaque: the texels of the colour key were loaded as transparent black.
    DDFillRectRGB(&BackBuffer, 0, 100, 640, 100, D3D() ? 0xFF000000u | kGrey : kGrey);
    DDBltStretch(&BackBuffer, 10, 100, 32, 16, &m_sheet, 32, 0, -32, 16, 0);
    if (D3D())
        ExpectRegion(&BackBuffer, 10, 100, 32, 16,
                     [](int x, int y) { return 31 - x < 4 && y < 4 ? 0u : SheetPixel(31 - x, y); }, 0,
                     "mirrored pixel route");
}

TEST_P(BlitTest, FillsClipAndTransparentFillsClear)
{
    DDSURFACEDATA work{};
    ASSERT_TRUE(DDCreateSurface(&work, 40, 20, 1, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0));
    DDFillSurfaceRGB(&work, D3D() ? 0xFF0000FFu : 0x0000FFu);
    // A fill at x = -10, 30 wide covers columns 0 to 19.
    DDFillRectRGB(&work, -10, 0, 30, 20, D3D() ? 0xFFFFFFFFu : 0xFFFFFFu);
    EXPECT_EQ(ReadRGB(&work, 0, 5), 0xFFFFFFu);
    EXPECT_EQ(ReadRGB(&work, 19, 5), 0xFFFFFFu);
    EXPECT_EQ(ReadRGB(&work, 20, 5), 0x0000FFu);
    // Beyond every edge: clipped, nothing refused.
    DDFillRectRGB(&work, 30, 15, 100, 100, D3D() ? 0xFF00FF00u : 0x00FF00u);
    EXPECT_EQ(ReadRGB(&work, 39, 19), 0x00FF00u);
    EXPECT_EQ(ReadRGB(&work, 29, 19), 0x0000FFu);
    if (D3D()) {
        // Entry 0 is the transparent fill colour: on a colour-keyed render
        // target the rectangle is cleared, not blended.
        DDFillRect(&work, 0, 0, 10, 10, 0);
        EXPECT_EQ(ReadAlpha(&work, 5, 5), 0u);
        EXPECT_EQ(ReadAlpha(&work, 15, 15), 255u);
        // The fill batch draws what the single fills draw.
        DDBeginFillBatch();
        DDFillRectRGB(&BackBuffer, 0, 0, 50, 50, 0xFF112233);
        DDFillRectRGB(&BackBuffer, 10, 10, 10, 10, 0xFF445566);
        DDFillRectRGB(&work, 0, 0, 5, 5, 0xFF778899);
        EXPECT_EQ(ReadRGB(&BackBuffer, 15, 15) == 0x445566u, false);  // not drawn yet
        DDEndFillBatch();
        EXPECT_EQ(ReadRGB(&BackBuffer, 5, 5), 0x112233u);
        EXPECT_EQ(ReadRGB(&BackBuffer, 15, 15), 0x445566u);
        EXPECT_EQ(ReadRGB(&work, 2, 2), 0x778899u);
    } else {
        DDCurrentPalette()[9] = cPalEntry{1, 2, 3, 0};
        DDFillRect(&work, 0, 0, 10, 10, 9);
        EXPECT_EQ(ReadRGB(&work, 5, 5), 0x010203u);
    }
    DDFillRect(&work, 0, 0, 5, 5, 300);  // no such entry: reported, colour 0
    EXPECT_NE(Errors().find("PalNumToRGB(DWORD dwPalNum) Err dwPalNum = 300"), std::string::npos);
    DDReleaseSurface(&work);
    DDReleaseSurface(&work);  // a second release does nothing
    EXPECT_EQ(work.lpDT, nullptr);
    EXPECT_EQ(work.lpDD, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Modes, BlitTest, ::testing::Values(1, 0),
                         [](const ::testing::TestParamInfo<int>& i) { return i.param ? "Direct3D" : "DirectDraw"; });

namespace {

// Two solid sources: A red, B green.
void MakeSolids(DDSURFACEDATA* a, DDSURFACEDATA* b)
{
    ASSERT_TRUE(DDCreateSurface(a, 16, 16, 0, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0));
    ASSERT_TRUE(DDCreateSurface(b, 16, 16, 0, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0));
    DDFillSurfaceRGB(a, 0xFFFF0000);
    DDFillSurfaceRGB(b, 0xFF00FF00);
}

} // namespace

TEST_F(RenderTest, SortedBatchDrawsBySourceUnsortedInCallOrder)
{
    ASSERT_TRUE(Start(1, 32));
    DDSURFACEDATA a{}, b{};
    MakeSolids(&a, &b);
    DDFillRectRGB(&BackBuffer, 0, 0, 640, 480, 0xFF000000);

    // Sorted, A registered before B: B1 then A1 on one spot are drawn A1, B1.
    DDBeginBatch(1);
    DDBatchKey(&a);
    DDBatchKey(&b);
    DDBlt(&BackBuffer, 0, 0, 16, 16, &b, 0, 0, 0);
    DDBlt(&BackBuffer, 0, 0, 16, 16, &a, 0, 0, 0);
    EXPECT_EQ(ReadRGB(&BackBuffer, 8, 8), 0x000000u);  // collected, not drawn yet
    DDEndBatch();
    EXPECT_EQ(ReadRGB(&BackBuffer, 8, 8), 0x00FF00u);

    // Unsorted: call order, the last one on top.
    DDBeginBatch(0);
    DDBlt(&BackBuffer, 20, 0, 16, 16, &b, 0, 0, 0);
    DDBlt(&BackBuffer, 20, 0, 16, 16, &a, 0, 0, 0);
    DDEndBatch();
    EXPECT_EQ(ReadRGB(&BackBuffer, 28, 8), 0xFF0000u);

    // A long run of one source in one buffer.
    DDBeginBatch(0);
    for (int i = 0; i < 600; ++i)
        DDBlt(&BackBuffer, i % 40 * 16, 100 + i / 40 * 16, 16, 16, i % 2 ? &a : &b, 0, 0, 0);
    DDEndBatch();
    EXPECT_EQ(ReadRGB(&BackBuffer, 8, 108), 0x00FF00u);
    EXPECT_EQ(ReadRGB(&BackBuffer, 24, 108), 0xFF0000u);
    EXPECT_EQ(ReadRGB(&BackBuffer, 39 * 16 + 8, 100 + 14 * 16 + 8), 0xFF0000u);  // the 600th
    DDReleaseSurface(&a);
    DDReleaseSurface(&b);
}

TEST_F(RenderTest, StretchedBlitFromAClippedSourceKeepsItsPosition)
{
    ASSERT_TRUE(Start(1, 32));
    DDSURFACEDATA a{};
    ASSERT_TRUE(DDCreateSurface(&a, 32, 16, 0, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0));
    DDFillSurfaceRGB(&a, 0xFFFF0000);
    DDFillRectRGB(&BackBuffer, 0, 0, 640, 480, 0xFF000000);
    // The source starts at -16: the kept half is drawn half as wide, at x 100.
    DDBltStretch(&BackBuffer, 100, 10, 64, 16, &a, -16, 0, 32, 16, 0);
    EXPECT_EQ(ReadRGB(&BackBuffer, 100, 15), 0xFF0000u);
    EXPECT_EQ(ReadRGB(&BackBuffer, 131, 15), 0xFF0000u);
    EXPECT_EQ(ReadRGB(&BackBuffer, 132, 15), 0x000000u);
    DDReleaseSurface(&a);
}

TEST_F(RenderTest, MesBoxReturnsTheButtonThePlayerChose)
{
    ASSERT_TRUE(Start(1, 32));
    for (int button : {IDNO, IDYES}) {
        bool answered = false;
        cDialogDriver driver(AnswerBox(L"確認", button, &answered));
        int r = DDMesBox("続けますか？", "確認", MB_YESNO);
        EXPECT_TRUE(answered);
        EXPECT_EQ(r, button);
    }
    // In a window the renderer does not take over the boxes.
    EXPECT_EQ(MesBox("x", "y", MB_OK), IDOK);
    ASSERT_EQ(g_boxes.size(), 1u);
}

TEST_P(BlitTest, TextInsideAnOpenBatchKeepsWhatWasQueuedAroundIt)
{
    ASSERT_EQ(DDCreateSurfaceFromFile(&m_sheet, "sheet.bmp", 1, 32, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0, 0, 0, 0), 0);
    ASSERT_EQ(DDCreateSurfaceFromFile(&m_font, "font.bmp", 1, 32, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0, 0, 0, 0), 0);
    Clear();
    DDBeginBatch(0);
    DDBlt(&BackBuffer, 10, 10, kSheetW, kSheetH, &m_sheet, 0, 0, 0);
    DDBltText(&BackBuffer, 10, 100, 8, 16, &m_font, "AB");
    DDBlt(&BackBuffer, 100, 10, kSheetW, kSheetH, &m_sheet, 0, 0, 0);
    DDEndBatch();
    auto sheet = [](int x, int y) { return SheetPixel(x, y); };
    ExpectRegion(&BackBuffer, 10, 10, kSheetW, kSheetH, sheet, 0, "sprite before the text");
    ExpectRegion(&BackBuffer, 100, 10, kSheetW, kSheetH, sheet, 0, "sprite after the text");
    // "A" (0x41) is column 1, row 4 of the font, "B" column 2; each cell's
    // first column is transparent.
    ExpectRegion(&BackBuffer, 10, 100, 16, 16, [](int x, int) { return x % 8 == 0 ? kGrey : FontCellColor(1 + x / 8, 4); },
                 0, "text");
}

TEST_P(BlitTest, FrameRateReadoutDrawnWithTheBitmapFont)
{
    ASSERT_EQ(DDCreateSurfaceFromFile(&m_font, "font.bmp", 1, 32, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0, 0, 0, 0), 0);
    Clear();
    ResetTimers();
    while (!WaitFrame(60, 1, &m_font))
        Sleep(1);
    if (D3D()) {
        // "FPS-Ave ..." at (0, 16): "F" is column 6, row 4 of the font.
        ExpectRegion(&BackBuffer, 0, 16, 8, 16, [](int x, int) { return x == 0 ? kGrey : FontCellColor(6, 4); }, 0, "F");
    } else {
        EXPECT_EQ(ReadRGB(&BackBuffer, 3, 20), kGrey);  // DirectDraw paces in the frame step, no readout
    }
}
