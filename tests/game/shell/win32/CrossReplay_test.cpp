// Replays across builds (tests/game/shell/CrossReplay.h) under Wine, with the
// game's window, renderer, sound and threads in this process: the replay
// recorded by the host build and the one recorded here both play to the
// world their recording ended with; with TW_REPLAY_RECORD=1 a new recording
// plays back here exactly and is kept as this build's pair.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/game/shell/CrossReplay.h"
#include "tests/game/shell/win32/GameProcess.h"
#include "tests/game/shell/win32/InProcessGame.h"

using namespace tw_test;

namespace {

class CrossReplayTest : public ::testing::Test {
protected:
    TempDir m_dir;
    void SetUp() override { ASSERT_TRUE(PrepareGameFolder()); }
    void TearDown() override
    {
        for (int i = 0; i < kReplayBufferCount; ++i) {
            Replay[i].Clear();
            ReplayStart[i].Reset();
            ReplayStage[i].SetDefault();
        }
        ReplayPath = cString();
        SystemData.m_bReplaySaveKeys = 0;
    }
    static std::string Report() { return ReadFileText("Report_Game.txt"); }
    // Frames without keys for a playback: twice the recorded ones at most,
    // as playing out stops the run.
    static cKeyScript PlaybackFrames() { return cKeyScript(2 * CrossReplayScript().size()); }

    // The script's frames in a game started afresh on the prepared stage
    // (replay: the replay file of the working folder); the text of the last
    // frame, the shots it holds and whether the hero is alive and playing.
    struct cRunEnd {
        std::string text;
        size_t shots = 0;
        bool playing = false;
    };
    static cRunEnd Run(bool replay, const cKeyScript& script)
    {
        cRunEnd end;
        cInProcessGame game;
        if (!game.Start()) {
            end.text = "start failed\n" + Report();
            return end;
        }
        if (!PrepareCrossStage(replay)) {
            end.text = "stage not prepared";
            return end;
        }
        game.m_bRecordReplays = !replay;
        game.m_lpStopWhen = replay ? CrossReplayPlayedOut : nullptr;
        const int frames = game.Play(script);
        if (replay ? !CrossReplayPlayedOut() : frames != static_cast<int>(script.size())) {
            end.text = "the game closed or the replay did not play out\n" + Report();
            return end;
        }
        // The game thread waits now: its world holds still.
        end.text = CrossReplayEnd();
        end.shots = CrossReplayShots();
        const cPlayScene* play = CurrentPlayScene();
        end.playing = play && play->m_nState == 2 && Players.Count() > 0 && Players.At(0) && !Players.At(0)->m_bDead;
        if (!replay && !SaveCrossReplay())
            end.text = "replay not written";
        EXPECT_TRUE(game.Close(false, 30000)) << Report();
        game.End();
        return end;
    }
};

} // namespace

TEST_F(CrossReplayTest, TheReplayRecordedByTheHostBuildPlaysToItsEnd)
{
    std::string end;
    ASSERT_TRUE(TakeKeptReplay("host", end));
    EXPECT_EQ(end, Run(true, PlaybackFrames()).text);
}

TEST_F(CrossReplayTest, TheReplayRecordedHerePlaysToItsEnd)
{
    std::string end;
    ASSERT_TRUE(TakeKeptReplay("wine", end));
    const std::string played = Run(true, PlaybackFrames()).text;
    std::string told;
    if (RetellWhenAsked("wine", played, told))
        FAIL() << told;
    EXPECT_EQ(end, played);
}

// Records this build's pair again; only when asked (the host build tests
// recording and playback on every run, and a Wine run of the game costs
// seconds).
TEST_F(CrossReplayTest, ARecordingPlaysBackExactly)
{
    const char* record = std::getenv("TW_REPLAY_RECORD");
    if (!record || std::string(record) != "1")
        GTEST_SKIP() << "TW_REPLAY_RECORD=1 records";
    const cRunEnd recorded = Run(false, CrossReplayScript());
    ASSERT_TRUE(recorded.playing) << recorded.text;
    EXPECT_GT(recorded.shots, 0u);
    EXPECT_EQ(recorded.text, Run(true, PlaybackFrames()).text);
    std::string told;
    if (!HasFailure() && KeepRecordingWhenAsked("wine", recorded.text, told))
        FAIL() << told;
}
