// Music never stops the game: with a MIDI driver whose open does not answer
// (tests/common/sound/win32/HangingMidiOpen.h), the game started in this
// process plays on from the title into the world map (whose song is a MIDI
// file) and the first stage, says so once in its report log, and Escape ends
// it in order while the driver still hangs.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "tests/common/sound/win32/HangingMidiOpen.h"
#include "tests/game/shell/win32/GameProcess.h"
#include "tests/game/shell/win32/InProcessGame.h"

using namespace tw_test;

namespace {

class MusicThatHangsTest : public ::testing::Test {
protected:
    TempDir m_dir;
    void SetUp() override { ASSERT_TRUE(PrepareGameFolder()); }
    static std::string Report() { return ReadFileText("Report_Game.txt"); }
};

} // namespace

TEST_F(MusicThatHangsTest, TheGamePlaysOnAndClosesInOrder)
{
    cHangingMidiOpen driver;
    // The story's script up to the first stage's play.
    cKeyScript keys;
    std::string error;
    ASSERT_TRUE(ReadKeyScript("story.keys", keys, error)) << error;
    keys.resize(500);
    cInProcessGame game;
    ASSERT_TRUE(game.Start()) << Report();
    EXPECT_GE(game.Play(keys, true), 500) << Report();
    // The frames go on after the script (the stage's song is not tried).
    const int frames = game.Frames();
    const DWORD start = GetTickCount();
    while (game.Frames() < frames + 30 && GetTickCount() - start < 10000 && game.Serve(10)) {
    }
    EXPECT_GE(game.Frames(), frames + 30);
    EXPECT_NE(std::string::npos, game.m_Recorder.m_strText.find("stage data\\stg4\\Field-1.stg4_666"))
        << game.m_Recorder.m_strText;
    EXPECT_EQ(1, driver.Opens());
    const std::string report = Report();
    const std::string line = "Open 応答がありません";
    EXPECT_NE(std::string::npos, report.find(line)) << report;
    EXPECT_EQ(report.find(line), report.rfind(line)) << report;
    // Escape while the open still waits in the driver.
    EXPECT_TRUE(game.Close(true, 20000)) << Report();
    EXPECT_EQ(nullptr, g_hMainWnd);
    game.End();
    EXPECT_TRUE(game.m_Boxes.empty()) << game.m_Boxes.front();
    EXPECT_EQ(std::string::npos, Report().find("が終了しません")) << Report();
}

// Escape pressed while the world map's song request waits in the driver's
// open: the window thread takes it once the wait has ended, and the program
// ends in order (the script's frames stop there).
TEST_F(MusicThatHangsTest, EscapeWhileTheRequestWaitsEndsTheGameInOrder)
{
    cHangingMidiOpen driver;
    cKeyScript keys;
    std::string error;
    ASSERT_TRUE(ReadKeyScript("story.keys", keys, error)) << error;
    keys.resize(500);
    cInProcessGame game;
    ASSERT_TRUE(game.Start()) << Report();
    // Pressed (from another thread) as soon as the open waits.
    std::thread press([&] {
        EXPECT_TRUE(WaitUntil([&] { return driver.Opens() > 0; }));
        PostMessageW(g_hMainWnd, WM_KEYDOWN, VK_ESCAPE, 0);
    });
    const int frames = game.Play(keys);
    press.join();
    EXPECT_LT(frames, 100) << game.m_Recorder.m_strText;
    EXPECT_TRUE(game.Close(false, 20000)) << Report();
    EXPECT_EQ(nullptr, g_hMainWnd);
    game.End();
    EXPECT_TRUE(game.m_Boxes.empty()) << game.m_Boxes.front();
    const std::string report = Report();
    EXPECT_NE(std::string::npos, report.find("Open 応答がありません")) << report;
    EXPECT_EQ(std::string::npos, report.find("が終了しません")) << report;
}
