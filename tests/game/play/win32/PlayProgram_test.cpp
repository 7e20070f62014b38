// game.exe under Wine playing a stage file given on its command line: the
// play scene fades in and shows the stage banner of "bmp\\Word.bmp", then
// plays until the window is closed, and the program ends in order; a stage
// whose goal lies under the hero is cleared at once and shows its "CLEAR！"
// banner. A game wait holds the stage on the pause thread, and a close
// during it ends the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "common/render/BmpFile.h"
#include "tools/sample/SampleGame.h"
#include "game/data/GameGlobals.h"
#include "game/data/StageLoader.h"
#include "game/data/records/Database.h"
#include "game/data/records/EdFlow.h"
#include "game/data/records/EdPalette.h"
#include "game/data/records/EdStage.h"
#include "tests/common/window/win32/WindowTestSupport.h"
#include "tests/game/shell/win32/GameProcess.h"
#include "tests/game/play/PresentationStage.h"

using namespace tw_test;

namespace {

class PlayProgramTest : public ::testing::Test {
protected:
    TempDir m_dir;
    void SetUp() override { ASSERT_TRUE(PrepareGameFolder()); }
    static std::string Report() { return ReadFileText("Report_Game.txt"); }
};

// A pixel of a banner of "bmp\\Word.bmp" (the part at (sx, sy), 128 x 32)
// that is not transparent: its place in the banner and its colour 0xRRGGBB.
bool BannerPixel(int sx, int sy, int* x, int* y, uint32_t* rgb)
{
    cBmpImage img;
    if (!ReadBmpFile("bmp\\Word.bmp", &img) || img.m_nBitCount != 8)
        return false;
    for (int yy = 8; yy < 24; ++yy)
        for (int xx = 8; xx < 120; ++xx) {
            const uint8_t index = img.m_bits[static_cast<size_t>(sy + yy) * img.m_nPitch + sx + xx];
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

// Whether a screenshot shows the colour at a point of the window's client area.
bool ShotPixelIs(const cScreenShot& shot, HWND w, int x, int y, uint32_t want)
{
    POINT p = {x, y};
    ClientToScreen(w, &p);
    if (!shot.Contains(p.x, p.y))
        return false;
    const uint32_t got = shot.Rgb(p.x, p.y);
    for (int shift = 0; shift <= 16; shift += 8) {
        const int d = static_cast<int>((got >> shift) & 0xFF) - static_cast<int>((want >> shift) & 0xFF);
        if (d > 8 || d < -8)
            return false;
    }
    return true;
}

bool ScreenPixelIs(HWND w, int x, int y, uint32_t want)
{
    cScreenShot shot;
    return TakeScreenShot("shot.ppm", shot) && ShotPixelIs(shot, w, x, y, want);
}

// The share of the opaque pixels of a 32 x 32 cell of a sheet (mirrored
// when asked) that the screenshot shows at (x, y) of the client area.
double CellMatch(const cScreenShot& shot, POINT origin, const cBmpImage& sheet, int sx, int sy, bool mirrored, int x,
                 int y)
{
    int opaque = 0, same = 0;
    for (int j = 0; j < 32; ++j)
        for (int i = 0; i < 32; ++i) {
            const int px = sx + (mirrored ? 31 - i : i), py = sy + j;
            if (px >= sheet.m_nWidth || py >= sheet.m_nHeight)
                return 0;
            const uint8_t index = sheet.m_bits[static_cast<size_t>(py) * sheet.m_nPitch + px];
            if (index == 0)
                continue;
            ++opaque;
            const int X = origin.x + x + i, Y = origin.y + y + j;
            if (X < 0 || Y < 0 || X >= shot.width || Y >= shot.height)
                continue;
            const cPalEntry& e = sheet.m_aPalette[index];
            const uint8_t* p = shot.At(X, Y);
            same += std::abs(p[0] - e.m_cbRed) <= 8 && std::abs(p[1] - e.m_cbGreen) <= 8 &&
                    std::abs(p[2] - e.m_cbBlue) <= 8;
        }
    return opaque ? static_cast<double>(same) / opaque : 0;
}

// The best match of any cell of a sheet row (any frame, either facing)
// placed anywhere in [x0, x1] x [y0, y1].
double BestRowMatch(const cScreenShot& shot, POINT origin, const cBmpImage& sheet, int row, int x0, int x1, int y0,
                    int y1)
{
    double best = 0;
    for (int frame = 0; frame * 32 < sheet.m_nWidth && frame < 16; ++frame)
        for (int m = 0; m < 2; ++m)
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x)
                    best = std::max(best, CellMatch(shot, origin, sheet, frame * 32, row * 32, m != 0, x, y));
    return best;
}

// Asks shown() until it holds while the game's window stands. The game
// counts its fade, its banners and its waits in frames, and a loaded machine
// draws only a few frames a second (a clear after the two ready banners came
// 50 s after the start beside two busy cores): the bound only catches a hang.
template <class Shown>
bool WaitShown(HWND w, Shown shown)
{
    const DWORD start = GetTickCount();
    for (;;) {
        Pump(50);
        if (shown())
            return true;
        if (!IsWindow(w) || GetTickCount() - start >= 180000)
            return false;
    }
}

// Waits until the screen shows the colour there.
bool WaitForScreenPixel(HWND w, int x, int y, uint32_t colour)
{
    return WaitShown(w, [&] { return ScreenPixelIs(w, x, y, colour); });
}

} // namespace

TEST_F(PlayProgramTest, TheFirstStageShowsItsBlocksHeroAndEnemies)
{
    // Where the sample's first stage puts them: grass at (5, 13), the hero
    // at (2, 12) and a slime at (14, 12), with the screen at the stage's
    // top-left corner (the hero starts near the left edge).
    const int g = sample_game::BLOCK_GRASS;
    const int heroRow = sample_game::CHARA_HERO, heroX = 2;
    const int enemyRow = sample_game::CHARA_SLIME, enemyX = 14;
    cBmpImage blocks, charas;
    ASSERT_TRUE(ReadBmpFile("bmp\\Block.bmp", &blocks));
    ASSERT_TRUE(ReadBmpFile("bmp\\Character1.bmp", &charas));
    ASSERT_EQ(8, blocks.m_nBitCount);
    ASSERT_EQ(8, charas.m_nBitCount);

    cGameProcess game;
    ASSERT_TRUE(game.Start(L"data\\stg4\\Field-1.stg4_666"));
    HWND w = game.WaitMainWindow();
    ASSERT_NE(nullptr, w) << Report();
    // Blocks stand still: the cell at (5, 13) is drawn there once the fade is over.
    POINT origin = {0, 0};
    cScreenShot shot;
    double block = 0;
    WaitShown(w, [&] {
        origin = {0, 0};
        ClientToScreen(w, &origin);
        block = TakeScreenShot("shot.ppm", shot)
                    ? CellMatch(shot, origin, blocks, (g / 15) * 32, (g % 15) * 32, false, 5 * 32, 13 * 32)
                    : 0;
        return block >= 0.95;
    });
    EXPECT_GE(block, 0.95) << "the ground block is not drawn at its cell";
    // Standing on the ground (row 13), the hero near its start cell and the
    // first enemy somewhere along its patrol.
    Pump(3000);
    origin = {0, 0};
    ClientToScreen(w, &origin);
    ASSERT_TRUE(TakeScreenShot("shot.ppm", shot));
    const int hx = heroX * 32, ex = enemyX * 32, top = 12 * 32;
    EXPECT_GE(BestRowMatch(shot, origin, charas, heroRow, hx - 4, hx + 4, top - 2, top + 2), 0.9)
        << "the hero is not drawn at its place";
    EXPECT_GE(BestRowMatch(shot, origin, charas, enemyRow, ex - 160, ex + 160, top - 2, top + 2), 0.9)
        << "the enemy is not drawn on its ground";
    EXPECT_FALSE(game.Ended());
    PostMessageW(w, WM_CLOSE, 0, 0);
    EXPECT_EQ(0, game.WaitExit());
}

TEST_F(PlayProgramTest, StageFilesShowTheirBannersAndPlayOn)
{
    ASSERT_TRUE(WriteGoalStage("data\\stg4\\Goal.stg4_666"));
    const struct {
        const char* what;
        const wchar_t* stage;
        int sx, sy;  // the banner's part of "bmp\\Word.bmp"
        int x, y;    // its place on the screen
        bool stays;  // still shown 3 s later
    } cases[] = {
        // The banners stand 80 frames each (2.6 s together, longer on a slow
        // machine); play goes on after them.
        {"the stage banner", L"data\\stg4\\Castle-2.stg4_666", 0, 0, 256, 224, false},
        // The goal is taken in the first frame of play; the clear banner
        // stays until the result is confirmed.
        {"the clear banner of a goal under the hero", L"data\\stg4\\Goal.stg4_666", 0, 64, 256, 192, true},
    };
    for (const auto& c : cases) {
        int bx = 0, by = 0;
        uint32_t colour = 0;
        ASSERT_TRUE(BannerPixel(c.sx, c.sy, &bx, &by, &colour)) << c.what;
        cGameProcess game;
        ASSERT_TRUE(game.Start(c.stage)) << c.what;
        HWND w = game.WaitMainWindow();
        ASSERT_NE(nullptr, w) << Report();
        EXPECT_TRUE(WaitForScreenPixel(w, c.x + bx, c.y + by, colour)) << c.what << " did not appear";
        Pump(3000);
        EXPECT_FALSE(game.Ended()) << c.what;
        if (c.stays) {
            EXPECT_TRUE(ScreenPixelIs(w, c.x + bx, c.y + by, colour)) << c.what << " left by itself";
        }
        const std::string report = Report();
        EXPECT_EQ(std::string::npos, report.find("err V")) << report;
        EXPECT_EQ(std::string::npos, report.find("err L")) << report;
        PostMessageW(w, WM_CLOSE, 0, 0);
        EXPECT_EQ(0, game.WaitExit()) << c.what;
    }
}

TEST_F(PlayProgramTest, ScreenColourCoversTheStage)
{
    // The hero's stage-start flow turns the whole screen red at once.
    ASSERT_TRUE(WriteStageWithStartFlow("data\\stg4\\Red.stg4_666", {KindCommand(32, {255, 0, 0, 100, 0, 0})}));
    cGameProcess game;
    ASSERT_TRUE(game.Start(L"data\\stg4\\Red.stg4_666"));
    HWND w = game.WaitMainWindow();
    ASSERT_NE(nullptr, w) << Report();
    // Over the status bar, the blocks and the sky alike (the frame counter
    // at the bottom right and the stage banners in the middle are drawn
    // after the stage: the middle turns red once play has begun).
    const POINT points[] = {{10, 10}, {320, 240}, {160, 440}, {600, 100}};
    // The last frames of the fade-in can show the middle red before the
    // READY banner stands over it: play has begun once the banner has been
    // seen over the red screen and has gone.
    EXPECT_TRUE(WaitShown(w, [w] {
        cScreenShot shot;
        return TakeScreenShot("shot.ppm", shot) && ShotPixelIs(shot, w, 10, 10, 0xFF0000) &&
               !ShotPixelIs(shot, w, 320, 240, 0xFF0000);
    })) << "the screen did not turn red under the banner";
    EXPECT_TRUE(WaitForScreenPixel(w, 320, 240, 0xFF0000)) << "the middle did not turn red";
    for (const POINT& p : points)
        EXPECT_TRUE(ScreenPixelIs(w, p.x, p.y, 0xFF0000)) << p.x << ", " << p.y;
    EXPECT_FALSE(game.Ended());
    PostMessageW(w, WM_CLOSE, 0, 0);
    EXPECT_EQ(0, game.WaitExit());
}
namespace {

cEdCommand Command(int8_t kind, const std::vector<int32_t>& params, const char* text = "")
{
    cEdCommand cmd;
    cmd.m_byKind = kind;
    cmd.m_strText = text;
    for (int32_t p : params)
        cmd.m_Params.push_back(p);
    return cmd;
}

// The common palette's hero with one more flow, always running.
bool GiveHeroFlow(const std::vector<cEdCommand>& commands)
{
    if (!CommonPalette.LoadFile("data\\CommonPalette.cplt4"))
        return false;
    for (cEdChara& c : CommonPalette.m_Charas) {
        if (c.m_byOperation != 0 || c.m_sGraphic == 0)
            continue;
        cEdFlow f;
        f.m_byTrigger = 0;
        for (const cEdCommand& cmd : commands)
            f.m_Commands.push_back(cmd);
        c.m_Flows.push_back(f);
        return CommonPalette.SaveFile("data\\CommonPalette.cplt4");
    }
    return false;
}

// The share of the pixels of a screen row from x0 to x1 that show the colour.
double RowShare(HWND w, int x0, int x1, int y, uint32_t colour)
{
    POINT o = {0, 0};
    ClientToScreen(w, &o);
    cScreenShot shot;
    if (!TakeScreenShot("shot.ppm", shot) || o.y + y >= shot.height || o.x + x1 >= shot.width)
        return 0;
    int same = 0;
    for (int x = x0; x <= x1; ++x) {
        const uint8_t* p = shot.At(o.x + x, o.y + y);
        same += std::abs(p[0] - static_cast<int>(colour >> 16)) <= 8 &&
                std::abs(p[1] - static_cast<int>((colour >> 8) & 0xFF)) <= 8 &&
                std::abs(p[2] - static_cast<int>(colour & 0xFF)) <= 8;
    }
    return static_cast<double>(same) / (x1 - x0 + 1);
}

} // namespace

TEST_F(PlayProgramTest, AGameWaitHoldsTheStageBeforeItsNextCommand)
{
    // A wait of 3 s, then the stage is cleared: the clear banner cannot
    // show before the ready banners (2.6 s) and the wait have passed.
    ASSERT_TRUE(GiveHeroFlow({Command(18, {30}), Command(17, {0})}));
    int bx = 0, by = 0;
    uint32_t colour = 0;
    ASSERT_TRUE(BannerPixel(0, 64, &bx, &by, &colour));
    cGameProcess game;
    ASSERT_TRUE(game.Start(L"data\\stg4\\Castle-2.stg4_666"));
    HWND w = game.WaitMainWindow();
    ASSERT_NE(nullptr, w) << Report();
    Pump(4000);
    EXPECT_FALSE(ScreenPixelIs(w, 256 + bx, 192 + by, colour)) << "the clear came before the wait ended";
    EXPECT_TRUE(WaitForScreenPixel(w, 256 + bx, 192 + by, colour)) << "the stage was not cleared after the wait";
    PostMessageW(w, WM_CLOSE, 0, 0);
    EXPECT_EQ(0, game.WaitExit());
}

TEST_F(PlayProgramTest, ClosingDuringAGameWaitEndsTheProgram)
{
    ASSERT_TRUE(GiveHeroFlow({Command(18, {9999})}));
    cGameProcess game;
    ASSERT_TRUE(game.Start(L"data\\stg4\\Castle-2.stg4_666"));
    HWND w = game.WaitMainWindow();
    ASSERT_NE(nullptr, w) << Report();
    Pump(6000);
    ASSERT_FALSE(game.Ended());
    const DWORD start = GetTickCount();
    PostMessageW(w, WM_CLOSE, 0, 0);
    EXPECT_EQ(0, game.WaitExit(15000));
    EXPECT_LT(GetTickCount() - start, 10000u);
}

TEST_F(PlayProgramTest, AMessageWindowStandsOverTheStageUntilItsKey)
{
    // A boxed message in the middle of the screen that waits for the
    // confirm button: "こんにちは！" is 6 cells of 16 and a frame, 98 x 18 at
    // (271, 231); its frame shows the font's frame colour.
    ASSERT_TRUE(GiveHeroFlow({Command(19, {0, 0, 0, 0, 0, 1, 0, 30, 1, 0, 0, 0, 0, 0, 1, 0, 1}, "こんにちは！")}));
    cBmpImage palette;
    ASSERT_TRUE(ReadBmpFile("bmp\\plt\\Palette.bmp", &palette));
    const cPalEntry& e = palette.m_aPalette[240];
    const uint32_t frame = static_cast<uint32_t>(e.m_cbRed) << 16 | static_cast<uint32_t>(e.m_cbGreen) << 8 | e.m_cbBlue;
    cGameProcess game;
    ASSERT_TRUE(game.Start(L"data\\stg4\\Field-1.stg4_666"));
    HWND w = game.WaitMainWindow();
    ASSERT_NE(nullptr, w) << Report();
    double top = 0, bottom = 0;
    WaitShown(w, [&] {
        top = RowShare(w, 271, 368, 231, frame);
        bottom = RowShare(w, 271, 368, 248, frame);
        return top >= 0.9 && bottom >= 0.9;
    });
    EXPECT_GE(top, 0.9) << "no message window's frame at its place";
    EXPECT_GE(bottom, 0.9);
    // It stays while the world waits for the key.
    Pump(2000);
    EXPECT_GE(RowShare(w, 271, 368, 231, frame), 0.9) << "the message left by itself";
    PostMessageW(w, WM_CLOSE, 0, 0);
    EXPECT_EQ(0, game.WaitExit());
}
