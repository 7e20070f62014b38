// Replays across builds (tests/game/shell/CrossReplay.h), headless: the
// replay recorded under Wine and the one recorded here both play to the
// world their recording ended with; and a new recording plays back here
// exactly (with TW_REPLAY_RECORD=1 it is kept as this build's pair).
#include "tests/game/shell/headless/HeadlessGameSupport.h"

#include "tests/game/shell/CrossReplay.h"

using namespace tw_test;

namespace {

class CrossReplayTest : public HeadlessGameTest {
protected:
    void SetUp() override
    {
        HeadlessGameTest::SetUp();
        SetSceneFactory(nullptr);  // the game's own scenes
        ASSERT_TRUE(HeadlessGameStart("", kShow)) << Report();
        SysHeadlessSetRecording(false);
    }
    void TearDown() override
    {
        HeadlessGameTest::TearDown();
        for (int i = 0; i < kReplayBufferCount; ++i) {
            Replay[i].Clear();
            ReplayStart[i].Reset();
            ReplayStage[i].SetDefault();
        }
        ReplayPath = cString();
        PlayData.Reset();
    }
    // The frames of the script, each with its keys.
    static void Run(const cKeyScript& script)
    {
        for (const std::vector<int>& keys : script) {
            SysHeadlessReleaseAllKeys();
            for (int vk : keys)
                SysHeadlessSetKey(vk, true);
            HeadlessGameRun(1);
        }
        SysHeadlessReleaseAllKeys();
    }
    // The replay of the working folder played out: the text of its last frame.
    std::string PlayOut()
    {
        if (!PrepareCrossStage(true))
            return "replay not read";
        // Twice the recorded frames at most: playing out stops it.
        for (size_t i = 0; i < 2 * CrossReplayScript().size() && !CrossReplayPlayedOut(); ++i)
            HeadlessGameRun(1);
        return CrossReplayPlayedOut() ? CrossReplayEnd() : "not played out\n" + CrossReplayEnd();
    }
};

} // namespace

TEST_F(CrossReplayTest, TheReplayRecordedUnderWinePlaysToItsEnd)
{
    std::string end;
    ASSERT_TRUE(TakeKeptReplay("wine", end));
    EXPECT_EQ(end, PlayOut());
}

TEST_F(CrossReplayTest, TheReplayRecordedHerePlaysToItsEnd)
{
    std::string end;
    ASSERT_TRUE(TakeKeptReplay("host", end));
    const std::string played = PlayOut();
    std::string told;
    if (RetellWhenAsked("host", played, told))
        FAIL() << told;
    EXPECT_EQ(end, played);
}

TEST_F(CrossReplayTest, ARecordingPlaysBackExactly)
{
    ASSERT_TRUE(PrepareCrossStage(false));
    Run(CrossReplayScript());
    ASSERT_EQ(2, CurrentPlayScene()->m_nState) << "the script must not end the stage";
    ASSERT_FALSE(Players.At(0)->m_bDead);
    EXPECT_GT(CrossReplayShots(), 0u);
    const std::string recorded = CrossReplayEnd();
    ASSERT_TRUE(SaveCrossReplay());
    Game.DeleteScenes();
    EXPECT_EQ(recorded, PlayOut());
    std::string told;
    if (!HasFailure() && KeepRecordingWhenAsked("host", recorded, told))
        FAIL() << told;
}
