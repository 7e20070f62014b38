// The whole sample game played headless by a key script (see
// tests/game/shell/SampleRun.h): in story mode from the title through the
// world map, both worlds and the boss to the ending and back to the title;
// and the challenge mode's two worlds. The Windows build plays the same
// scripts under Wine against the same golden files.
#include "tests/game/shell/headless/HeadlessGameSupport.h"

#include "tests/game/shell/SampleRun.h"

using namespace tw_test;

namespace {

class SampleRunTest : public HeadlessGameTest {
protected:
    void SetUp() override
    {
        HeadlessGameTest::SetUp();
        SetSceneFactory(nullptr);  // the game's own scenes
    }
    // Plays the script from the start of the program; the recorder's text.
    cRunRecorder Run(const char* script)
    {
        cRunRecorder rec;
        cKeyScript keys;
        std::string error;
        EXPECT_TRUE(ReadKeyScript(script, keys, error)) << error;
        EXPECT_TRUE(HeadlessGameStart("", 10)) << Report();
        // Nothing kept of what is drawn: the run is long.
        SysHeadlessSetRecording(false);
        // Stage starts take a new random seed from the clock while replays
        // are recorded; the Windows run's clock is another.
        SystemData.m_bReplaySaveKeys = 0;
        const int closes = SysHeadlessCloseCount();
        int frame = 0;
        for (; frame < static_cast<int>(keys.size()) && SysHeadlessCloseCount() == closes; ++frame) {
            for (const cScriptKey& k : ScriptKeys())
                SysHeadlessSetKey(k.vk, false);
            for (int vk : keys[static_cast<size_t>(frame)])
                SysHeadlessSetKey(vk, true);
            // A blocking command's frames run inside the frame that began it.
            HeadlessGameRun(1);
            rec.AfterFrame(frame);
        }
        EXPECT_EQ(static_cast<int>(keys.size()), frame) << "the game closed\n" << Report();
        rec.End(frame);
        return rec;
    }
};

} // namespace

TEST_F(SampleRunTest, StoryFromTheTitleToTheEndingAndBack)
{
    const cRunRecorder rec = Run("story.keys");
    // Both worlds' stages, the boss's last, and the title after the ending.
    const std::vector<std::string> stages = {"data\\stg4\\Field-1.stg4_666", "data\\stg4\\Field-2.stg4_666",
                                             "data\\stg4\\Castle-1.stg4_666", "data\\stg4\\Castle-2.stg4_666"};
    std::vector<std::string> cleared;
    for (const std::string& s : rec.m_Stages)
        if (cleared.empty() || cleared.back() != s)
            cleared.push_back(s);
    EXPECT_EQ(stages, cleared) << rec.m_strText;
    EXPECT_EQ(4, rec.m_nClears) << rec.m_strText;
    EXPECT_EQ(SCENE_TITLE, Game.m_nScene);
    EXPECT_EQ(1, PlayData.m_WorldCleared.At(1));
    EXPECT_EQ(1, PlayData.m_WorldCleared.At(2));
    EXPECT_TRUE(Boxes().empty()) << Boxes().front();
    std::string golden;
    EXPECT_TRUE(MatchesSampleGolden("story.txt", rec.m_strText, golden)) << golden;
}

TEST_F(SampleRunTest, ChallengeThroughBothWorlds)
{
    const cRunRecorder rec = Run("challenge.keys");
    const std::vector<std::string> stages = {"data\\stg4\\c01-1.stg4_666", "data\\stg4\\c01-2.stg4_666",
                                             "data\\stg4\\c02-1.stg4_666", "data\\stg4\\c02-2.stg4_666"};
    EXPECT_EQ(stages, rec.m_Stages) << rec.m_strText;
    EXPECT_EQ(4, rec.m_nClears) << rec.m_strText;
    EXPECT_EQ(SCENE_TITLE, Game.m_nScene);
    ASSERT_EQ(2, PlayData.m_Challenge.Count());
    EXPECT_EQ(1, PlayData.m_Challenge.At(0).m_bCleared);
    EXPECT_EQ(1, PlayData.m_Challenge.At(1).m_bCleared);
    EXPECT_TRUE(Boxes().empty()) << Boxes().front();
    std::string golden;
    EXPECT_TRUE(MatchesSampleGolden("challenge.txt", rec.m_strText, golden)) << golden;
}
