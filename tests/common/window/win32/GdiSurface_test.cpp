// The drawing surface under Windows: DIB sections, the loader's kinds and
// messages, masked blits with a key colour, text lines and grids, checked on
// the surfaces' own pixels.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/platform/Sys.h"
#include "common/window/GdiImage.h"
#include "common/window/win32/GdiSurface.h"
#include "tests/common/render/BmpFixture.h"
#include "tests/common/render/BmpKindsFixture.h"
#include "tests/support/TestSupport.h"

using namespace tw_test;

namespace {

std::vector<std::string> g_surfaceBoxes;
int CatchBox(const char* text, const char*, UINT)
{
    g_surfaceBoxes.push_back(text);
    return IDOK;
}

// Boxes caught, a fresh folder.
struct GdiRun {
    TempDir dir;
    GdiRun()
    {
        g_surfaceBoxes.clear();
        SysSetMessageBoxHook(CatchBox);
    }
    ~GdiRun() { SysSetMessageBoxHook(nullptr); }
};

// A pixel of a 24- or 32-bit surface as 0xRRGGBB.
uint32_t Px(const cGdiSurface& s, int x, int y)
{
    const int bpp = s.m_bm.bmBitsPixel / 8;
    const uint8_t* p = static_cast<const uint8_t*>(s.m_lpBits) + y * s.m_bm.bmWidthBytes + x * bpp;
    return static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[0];
}

bool HasInk(const cGdiSurface& s, int x0, int y0, int x1, int y1)
{
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (Px(s, x, y) != 0xFFFFFF)
                return true;
    return false;
}

TEST(GdiSurface, EightBitSurfacesUseTheEditorPaletteWithBlackAndWhiteEnds)
{
    GdiRun run;
    for (int i = 0; i < 256; ++i)
        GdiPaletteTable()[i] = RGBQUAD{static_cast<BYTE>(i), 100, 50, 0};
    BmpSpec spec{4, 1, 8, {0x112233, 0x445566, 0x778899}, {0, 1, 2, 255}};
    ASSERT_TRUE(WriteFileBytes("p8.bmp", MakeBmp(spec)));
    cGdiSurface s;
    ASSERT_TRUE(s.LoadBmp("p8.bmp", 0, 0, 0, 0));
    EXPECT_EQ(s.m_bm.bmBitsPixel, 8);
    EXPECT_EQ(static_cast<uint8_t*>(s.m_lpBits)[2], 2);
    // Shown with the editor palette (not the file's), entry 0 black and 255 white.
    EXPECT_EQ(GetPixel(s.m_hDC, 0, 0), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(s.m_hDC, 2, 0), RGB(50, 100, 2));
    EXPECT_EQ(GetPixel(s.m_hDC, 3, 0), RGB(255, 255, 255));
    EXPECT_TRUE(g_surfaceBoxes.empty());
}

TEST(GdiSurface, LoaderKindsBlankSurfacesAndRefusals)
{
    GdiRun run;
    // "E": a white 100 x 50 surface, no file read.
    cGdiLoadRequest blank;
    std::strcpy(blank.m_szPath, "E");
    blank.m_nBits = 24;
    blank.m_nWidth = 100;
    blank.m_nHeight = 50;
    cGdiSurface e;
    ASSERT_TRUE(e.LoadBmpEx(blank));
    EXPECT_EQ(e.m_nWidth, 100);
    EXPECT_EQ(e.m_nHeight, 50);
    EXPECT_EQ(Px(e, 99, 49), 0xFFFFFFu);

    // 24 bits, 30 wide: no skew; the bottom file row is the surface's last.
    BmpSpec wide{30, 2, 24, {}, std::vector<uint32_t>(60)};
    for (int i = 0; i < 60; ++i)
        wide.pixels[static_cast<size_t>(i)] = static_cast<uint32_t>(i * 4);
    ASSERT_TRUE(WriteFileBytes("w24.bmp", MakeBmp(wide)));
    cGdiSurface w;
    ASSERT_TRUE(w.LoadBmp("w24.bmp", 0, 0, 0, 0));
    EXPECT_EQ(w.m_bm.bmWidthBytes, 92);
    EXPECT_EQ(Px(w, 29, 0), 29u * 4);
    EXPECT_EQ(Px(w, 0, 1), 30u * 4);
    EXPECT_EQ(Px(w, 29, 1), 59u * 4);

    BmpSpec s32{2, 1, 32, {}, {0xFF010203, 0xFF040506}};
    ASSERT_TRUE(WriteFileBytes("s32.bmp", MakeBmp(s32)));
    cGdiSurface t;
    EXPECT_TRUE(t.LoadBmp("s32.bmp", 0, 0, 0, 0));
    EXPECT_EQ(Px(t, 1, 0), 0x040506u);

    // 16 and 4 bits and a missing file: the exact messages, false.
    ASSERT_TRUE(WriteFileBytes("k16.bmp", MakeHandFile(Spec(40, 16, 0), 8, 4)));
    ASSERT_TRUE(WriteFileBytes("k4.bmp", MakeHandFile(Spec(40, 4, 0, false, 0, 0, 0, 0, 16), 8, 4)));
    cGdiSurface r;
    EXPECT_FALSE(r.LoadBmp("k16.bmp", 0, 0, 0, 0));
    EXPECT_FALSE(r.LoadBmp("k4.bmp", 0, 0, 0, 0));
    EXPECT_FALSE(r.LoadBmp("none.bmp", 0, 0, 0, 0));
    EXPECT_EQ(g_surfaceBoxes, (std::vector<std::string>{
                           "k16.bmp の読み込みに失敗しました！\n256色と24bit色以外の形式には対応していません。",
                           "k4.bmp の読み込みに失敗しました！\n256色と24bit色以外の形式には対応していません。",
                           "none.bmp が読み込めません！"}));
}

TEST(GdiSurface, CellMirroringAndMaskedBlitWithAMagentaKey)
{
    GdiRun run;
    // 64 x 32, a distinct colour per column: cell width 32 mirrors each half.
    BmpSpec sheet{64, 32, 24, {}, std::vector<uint32_t>(64 * 32)};
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x)
            sheet.pixels[static_cast<size_t>(y * 64 + x)] = static_cast<uint32_t>(x + 1);
    ASSERT_TRUE(WriteFileBytes("sheet.bmp", MakeBmp(sheet)));
    cGdiSurface m;
    ASSERT_TRUE(m.LoadBmp("sheet.bmp", 0, 0, 32, 0));
    EXPECT_EQ(Px(m, 0, 7), 32u);
    EXPECT_EQ(Px(m, 31, 7), 1u);
    EXPECT_EQ(Px(m, 32, 7), 64u);
    EXPECT_EQ(Px(m, 63, 7), 33u);

    // A 2 x 1 sprite, magenta then red, blitted with its mask onto green.
    const uint8_t magenta[4] = {255, 0, 255, 0};
    SetDrawColor(magenta);
    BmpSpec sprite{2, 1, 24, {}, {0xFF00FF, 0xFF0000}};
    ASSERT_TRUE(WriteFileBytes("sprite.bmp", MakeBmp(sprite)));
    cGdiSurface spr;
    ASSERT_TRUE(spr.LoadBmp("sprite.bmp", 0, 1, 0, 0));
    cGdiSurface dst;
    ASSERT_TRUE(dst.Create(4, 1, 24, 0));
    const uint8_t green[3] = {0, 200, 0};
    dst.FillRGB(green);
    EXPECT_EQ(Px(dst, 3, 0), 0x00C800u);
    EXPECT_TRUE(dst.BltMask(1, 0, 2, 1, spr, 0, 0, 0));
    GdiFlush();
    EXPECT_EQ(Px(dst, 1, 0), 0x00C800u);   // the key colour left the destination
    EXPECT_EQ(Px(dst, 2, 0), 0xFF0000u);
    // Without the mask the key pixel is copied as the black it became.
    dst.BltMask(1, 0, 2, 1, spr, 0, 0, 1);
    GdiFlush();
    EXPECT_EQ(Px(dst, 1, 0), 0u);
}

TEST(GdiSurface, TextLinesAndGrid)
{
    GdiRun run;
    cGdiSurface s;
    ASSERT_TRUE(s.Create(80, 60, 32, 0));
    s.CreateFont("ＭＳ ゴシック", 8, 16);
    s.TextOut(10, 10, "\nB", RGB(0, 0, 0), TRANSPARENT);
    GdiFlush();
    EXPECT_FALSE(HasInk(s, 0, 0, 80, 30));
    EXPECT_TRUE(HasInk(s, 10, 30, 30, 50));
    s.Fill(RGB(255, 255, 255));
    s.TextOut(10, 10, "A\nあ", RGB(0, 0, 0), TRANSPARENT);
    GdiFlush();
    EXPECT_TRUE(HasInk(s, 10, 10, 30, 30));
    EXPECT_TRUE(HasInk(s, 10, 30, 30, 50));

    // Formatted text cut at 255 bytes: a double-byte character whose trail
    // byte fell off is left out, not drawn as a stray mark after the spaces.
    cGdiSurface f;
    ASSERT_TRUE(f.Create(2100, 24, 32, 0));
    f.CreateFont("ＭＳ ゴシック", 8, 16);
    f.Fill(RGB(0, 0, 0));
    cGdiSurface::TextOutF(&f, 0, 0, "%s%s", std::string(254, ' ').c_str(), "あ");
    GdiFlush();
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 2100; ++x)
            ASSERT_EQ(Px(f, x, y), 0u) << x << "," << y;

    cGdiSurface g;
    ASSERT_TRUE(g.Create(640, 480, 32, 0));
    g.Fill(RGB(0, 0, 0));
    g.Grid(0, 0, 640, 480, 32, 32, RGB(255, 255, 255));
    GdiFlush();
    int vertical = 0, horizontal = 0;
    for (int x = 0; x < 640; ++x)
        vertical += Px(g, x, 100) == 0xFFFFFF;
    for (int y = 0; y < 480; ++y)
        horizontal += Px(g, 100, y) == 0xFFFFFF;
    // 20 lines at multiples of 32 inside the surface (the 21st lies at 640),
    // one at 639; 15 (the 16th at 480), one at 479.
    EXPECT_EQ(vertical, 21);
    EXPECT_EQ(horizontal, 16);
    EXPECT_EQ(Px(g, 639, 100), 0xFFFFFFu);
    EXPECT_EQ(Px(g, 100, 479), 0xFFFFFFu);
    EXPECT_EQ(Px(g, 33, 100), 0u);
}

} // namespace
