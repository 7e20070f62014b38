// game.exe under Wine playing a stage file given on its command line: the
// play scene fades in and shows the stage banner of "bmp\\Word.bmp", then
// plays until the window is closed, and the program ends in order.
#include <gtest/gtest.h>

#include "common/render/BmpFile.h"
#include "tests/common/window/win32/WindowTestSupport.h"
#include "tests/game/shell/win32/GameProcess.h"

using namespace tw_test;

namespace {

class PlayProgramTest : public ::testing::Test {
protected:
    TempDir m_dir;
    void SetUp() override { ASSERT_TRUE(PrepareGameFolder()); }
    static std::string Report() { return ReadFileText("Report_Game.txt"); }
};

// A pixel of the stage banner (part (0, 0), 128 x 32 of "bmp\\Word.bmp")
// that is not transparent: its place in the banner and its colour 0xRRGGBB.
bool BannerPixel(int* x, int* y, uint32_t* rgb)
{
    cBmpImage img;
    if (!ReadBmpFile("bmp\\Word.bmp", &img) || img.m_nBitCount != 8)
        return false;
    for (int yy = 8; yy < 24; ++yy)
        for (int xx = 8; xx < 120; ++xx) {
            const uint8_t index = img.m_bits[static_cast<size_t>(yy) * img.m_nPitch + xx];
            if (index == 0)
                continue;
            const cPalEntry& e = img.m_aPalette[index];
            *x = xx;
            *y = yy;
            *rgb = static_cast<uint32_t>(e.m_cbRed) << 16 | static_cast<uint32_t>(e.m_cbGreen) << 8 | e.m_cbBlue;
            return true;
        }
    return false;
}

bool ScreenPixelIs(HWND w, int x, int y, uint32_t want)
{
    POINT p = {x, y};
    ClientToScreen(w, &p);
    cScreenShot shot;
    if (!TakeScreenShot("shot.ppm", shot) || p.x < 0 || p.y < 0 || p.x >= shot.width || p.y >= shot.height)
        return false;
    const uint8_t* px = shot.At(p.x, p.y);
    const uint32_t got = static_cast<uint32_t>(px[0]) << 16 | static_cast<uint32_t>(px[1]) << 8 | px[2];
    for (int shift = 0; shift <= 16; shift += 8) {
        const int d = static_cast<int>((got >> shift) & 0xFF) - static_cast<int>((want >> shift) & 0xFF);
        if (d > 8 || d < -8)
            return false;
    }
    return true;
}

} // namespace

TEST_F(PlayProgramTest, AStageFileIsPlayedFromItsBanner)
{
    int bx = 0, by = 0;
    uint32_t colour = 0;
    ASSERT_TRUE(BannerPixel(&bx, &by, &colour));
    cGameProcess game;
    ASSERT_TRUE(game.Start(L"data\\stg4\\Castle-2.stg4_666"));
    HWND w = game.WaitMainWindow();
    ASSERT_NE(nullptr, w) << Report();
    bool shown = false;
    for (int i = 0; i < 60 && !shown; ++i) {
        Pump(50);
        shown = ScreenPixelIs(w, 256 + bx, 224 + by, colour);
    }
    EXPECT_TRUE(shown) << "the stage banner did not appear";
    // Play goes on after the banners (they stand about 2.6 s together).
    Pump(3000);
    EXPECT_FALSE(game.Ended());
    const std::string report = Report();
    EXPECT_EQ(std::string::npos, report.find("err V")) << report;
    EXPECT_EQ(std::string::npos, report.find("err L")) << report;
    PostMessageW(w, WM_CLOSE, 0, 0);
    EXPECT_EQ(0, game.WaitExit());
}
