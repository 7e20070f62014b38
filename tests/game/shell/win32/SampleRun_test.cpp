// The whole sample game played under Wine by the key scripts of the host
// build's runs (tests/game/shell/SampleRun.h), in this process with the
// game's window, renderer, sound and threads (InProcessGame.h): the story
// from the title to the ending and back, and the challenge mode's worlds.
// The events, world dumps and play data must be those of the host build's
// golden files.
#include <gtest/gtest.h>

#include "tests/game/shell/win32/GameProcess.h"
#include "tests/game/shell/win32/InProcessGame.h"

using namespace tw_test;

namespace {

class SampleRunTest : public ::testing::Test {
protected:
    TempDir m_dir;
    void SetUp() override { ASSERT_TRUE(PrepareGameFolder()); }
    static std::string Report() { return ReadFileText("Report_Game.txt"); }

    void PlayAgainstGolden(const char* script, const char* golden)
    {
        cKeyScript keys;
        std::string error;
        ASSERT_TRUE(ReadKeyScript(script, keys, error)) << error;
        cInProcessGame game;
        ASSERT_TRUE(game.Start()) << Report() << ::testing::PrintToString(game.m_Boxes);
        EXPECT_EQ(static_cast<int>(keys.size()), game.Play(keys)) << "the game closed\n" << Report();
        std::string text;
        EXPECT_TRUE(MatchesSampleGolden(golden, game.m_Recorder.m_strText, text))
            << game.m_Recorder.m_strText << "\n-- golden --\n" << text;
        EXPECT_TRUE(game.Close(false, 30000)) << Report();
        game.End();
        EXPECT_TRUE(game.m_Boxes.empty()) << game.m_Boxes.front();
        const std::string report = Report();
        EXPECT_EQ(std::string::npos, report.find("err V")) << report;
        EXPECT_EQ(std::string::npos, report.find("err L")) << report;
    }
};

} // namespace

TEST_F(SampleRunTest, StoryFromTheTitleToTheEndingAndBack) { PlayAgainstGolden("story.keys", "story.txt"); }

TEST_F(SampleRunTest, ChallengeThroughBothWorlds) { PlayAgainstGolden("challenge.keys", "challenge.txt"); }
