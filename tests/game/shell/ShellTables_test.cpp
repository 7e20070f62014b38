// The fixed tables of start-up: the display-mode rules, the sound-effect
// volumes, the working folders and the music table.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/data/DataPaths.h"
#include "game/shell/ShellTables.h"

namespace {
const char kWindowDepth[] =
    "画面モードが不正です！\nウインドウモードではSystem.iniの設定と画面の色の設定を合わせて下さい！";
const char kOther[] = "画面モードが不正です！\nSystem.iniと画面の設定を見直して下さい！";
constexpr int kCaller = 10;  // a show state handed to the program
}

TEST(DisplayMode, RowsOfTheTable)
{
    struct Case {
        int d3d, window, bpp, vsync, format, desktop;
        bool valid;
        int windowed, outVsync, depth, show;
        const char* message;
    };
    const Case cases[] = {
        // Direct3D, 16 or 32 bits, full screen: the caller's show state; VSync 2 -> 1.
        {1, 0, 32, 2, 0, 32, true, 0, 1, 32, kCaller, nullptr},
        {1, 0, 16, 0, 1, 24, true, 0, 0, 16, kCaller, nullptr},
        // Direct3D windowed at the desktop's depth.
        {1, 1, 32, 1, 0, 32, true, 1, 1, 32, kCaller, nullptr},
        // DirectDraw full screen at 8 bits with a palette, and at 16/32 bits: maximised.
        {0, 0, 8, 1, 0, 32, true, 0, 1, 8, kShowMaximized, nullptr},
        {0, 0, 16, 0, 1, 32, true, 0, 0, 16, kShowMaximized, nullptr},
        // DirectDraw windowed at the desktop's depth: VSync off.
        {0, 1, 32, 2, 1, 32, true, 1, 0, 32, kCaller, nullptr},
        // Windowed at another depth than the desktop's: the first message.
        {1, 1, 16, 0, 0, 32, false, 1, 0, 16, 0, kWindowDepth},
        {0, 1, 32, 0, 0, 16, false, 1, 0, 32, 0, kWindowDepth},
        // Every other case: the second message (8 bits in a window, 8 bits
        // with full colour, Direct3D at 8 bits, odd depths).
        {1, 1, 8, 0, 0, 8, false, 1, 0, 8, 0, kOther},
        {0, 1, 8, 0, 0, 8, false, 1, 0, 8, 0, kOther},
        {0, 0, 8, 0, 1, 32, false, 0, 0, 8, 0, kOther},
        {1, 0, 8, 0, 0, 32, false, 0, 0, 8, 0, kOther},
        {0, 0, 24, 0, 1, 32, false, 0, 0, 24, 0, kOther},
    };
    for (const Case& c : cases) {
        cDisplayRequest r;
        r.bDirect3D = c.d3d;
        r.nWindowMode = c.window;
        r.nBpp = c.bpp;
        r.nVSync = c.vsync;
        r.nColorFormat = c.format;
        r.nDesktopDepth = c.desktop;
        r.nCallerShow = kCaller;
        const cDisplayMode m = DecideDisplayMode(r);
        const std::string at = "d3d " + std::to_string(c.d3d) + " window " + std::to_string(c.window) + " bpp " +
                               std::to_string(c.bpp) + " desktop " + std::to_string(c.desktop);
        EXPECT_EQ(c.valid, m.bValid) << at;
        EXPECT_EQ(c.windowed, m.bWindowed) << at;
        EXPECT_EQ(c.outVsync, m.nVSync) << at;
        EXPECT_EQ(c.depth, m.nDepth) << at;
        if (c.valid)
            EXPECT_EQ(c.show, m.nShowState) << at;
        else
            EXPECT_STREQ(c.message, m.lpMessage) << at;
    }
}

TEST(DisplayMode, AutomaticDepthAndVSync)
{
    cDisplayRequest r;
    r.nBpp = 0;
    r.nDesktopDepth = 16;
    r.nCallerShow = kCaller;
    // Windowed: the desktop's depth.
    r.bDirect3D = 1;
    r.nWindowMode = 1;
    EXPECT_EQ(16, DecideDisplayMode(r).nDepth);
    EXPECT_TRUE(DecideDisplayMode(r).bValid);
    // Full screen: Direct3D 32; DirectDraw 32 with full-colour bitmaps, else 8.
    r.nWindowMode = 0;
    EXPECT_EQ(32, DecideDisplayMode(r).nDepth);
    r.bDirect3D = 0;
    r.nColorFormat = 1;
    EXPECT_EQ(32, DecideDisplayMode(r).nDepth);
    r.nColorFormat = 0;
    EXPECT_EQ(8, DecideDisplayMode(r).nDepth);
    EXPECT_EQ(kShowMaximized, DecideDisplayMode(r).nShowState);
    // Automatic vertical sync of full-screen DirectDraw: on before Windows
    // 6.0 only.
    r.nVSync = 2;
    r.bOs6OrLater = 1;
    EXPECT_EQ(0, DecideDisplayMode(r).nVSync);
    r.bOs6OrLater = 0;
    EXPECT_EQ(1, DecideDisplayMode(r).nVSync);
}

TEST(ShellTables, VolumesFoldersAndSongs)
{
    const int32_t volumes[11] = {-10000, -3000, -2000, -1300, -800, -500, -300, -150, -80, -30, 0};
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(volumes[i], SoundVolumeOfLevel(i)) << i;
    EXPECT_EQ(-10000, SoundVolumeOfLevel(-1));
    EXPECT_EQ(0, SoundVolumeOfLevel(99));

    ASSERT_EQ(22, kWorkingFolderCount);
    EXPECT_STREQ("user_data", WorkingFolders[0]);
    EXPECT_STREQ("user_data\\rpl4", WorkingFolders[4]);
    EXPECT_STREQ("data\\stg4\\old_ver", WorkingFolders[8]);
    EXPECT_STREQ("bmp\\hbt", WorkingFolders[19]);
    EXPECT_STREQ("bgm", WorkingFolders[21]);

    ResetMusicNames();
    const char* songs[5] = {"Title", "WorldMap", "Challenge", "Option", "Stage"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(std::string("bgm\\") + songs[i] + ".ogg", MusicOggNames[i]);
        EXPECT_EQ(std::string("bgm\\") + songs[i] + ".mid", MusicMidiNames[i]);
    }
    EXPECT_EQ(nullptr, MusicOggName(5));
    EXPECT_EQ(260u, sizeof MusicOggNames[0]);
    EXPECT_EQ(264u, sizeof MusicMidiNames[0]);
}
