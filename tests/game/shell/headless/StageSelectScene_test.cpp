// The challenge world list headless with scripted keys, on the sample game's
// two challenge stages: the worlds that may be chosen, scrolling and paging,
// starting a world, a missing stage file, the cursor kept across visits, the
// rows drawn, the ranking keys and cancel.
#include "tests/game/shell/headless/HeadlessGameSupport.h"

#include "game/data/records/StorySave.h"
#include "game/play/PlayScene.h"
#include "game/shell/StageSelectScene.h"

using namespace tw_test;

namespace {

cScene* SelectAndTestScenes(int32_t id)
{
    if (id == SCENE_STAGE_SELECT)
        return new cStageSelectScene;
    return TestScenes(id);
}

class StageSelectSceneTest : public HeadlessGameTest {
protected:
    cStorySave m_play = PlayData;
    void SetUp() override
    {
        HeadlessGameTest::SetUp();
        SetSceneFactory(SelectAndTestScenes);
        ASSERT_TRUE(HeadlessGameStart("", kShow)) << Report();
        PlayData.Reset();
        PlayData.Validate();
        Game.m_nPlayMode = PLAY_CHALLENGE;
        Game.m_nPrevScene = SCENE_TITLE;
        Game.m_nSelectCursor = Game.m_nSelectTop = 0;
    }
    void TearDown() override
    {
        HeadlessGameTest::TearDown();
        PlayData = m_play;
        Game.m_nSelectCursor = Game.m_nSelectTop = 0;
    }
    cStageSelectScene* Select() { return dynamic_cast<cStageSelectScene*>(Game.SceneObject(SCENE_STAGE_SELECT)); }
    void Enter()
    {
        ASSERT_NE(nullptr, EnterScene(SCENE_STAGE_SELECT));
        ASSERT_EQ(1, Select()->m_nState);
    }
    static void Press(int vk) { PressFrame(vk); }
    static int32_t Row() { return MenuCursor.Current().m_nRow; }
};

TEST_F(StageSelectSceneTest, TheWorldsThatMayBeChosen)
{
    const struct {
        int32_t allOpen, worlds, unlocked;
        int32_t selectable, rows;
    } cases[] = {
        {0, 10, 3, 3, 3},   // only the unlocked worlds, whatever the count
        {1, 10, 3, 10, 10},
        {1, 25, 1, 25, 10},
    };
    for (const auto& c : cases) {
        SystemData.m_bAllWorldsOpen = c.allOpen;
        SystemData.m_nChallengeWorlds = c.worlds;
        PlayData.m_nUnlockedWorlds = c.unlocked;
        Enter();
        EXPECT_EQ(c.selectable, Select()->Selectable()) << c.allOpen << " " << c.worlds;
        EXPECT_EQ(c.rows, Select()->Rows());
    }
    // 25 worlds: right from the top page moves the cursor and the view by 9.
    Press(kRight);
    EXPECT_EQ(9, Row());
    EXPECT_EQ(9, Select()->Top());
    // The cursor at (32, 160 + 32 x (cursor - top)).
    SysHeadlessClearRecords();
    Press(kDown);
    EXPECT_FALSE(Lines("Blt Back 32 192 32 32 T49 0 0 1").empty());
    // The key of the world under the cursor follows it.
    EXPECT_STREQ("data\\stg4\\c11.", PlayData.m_strStageKey.c_str());
    EXPECT_EQ("data\\stg4\\c07-1.stg4", cStageSelectScene::StageName(7));
}

TEST_F(StageSelectSceneTest, ChoosingAWorldStartsItsStage)
{
    SystemData.m_InitialLives.At(1) = 4;
    SystemData.m_InfiniteLives.At(1) = 0;
    PlayData.m_nUnlockedWorlds = 2;
    Enter();
    Press(kDown);
    SysHeadlessClearRecords();
    Press('Z');
    EXPECT_TRUE(Has("Request 1029 1 0"));
    EXPECT_EQ(2, PlayData.m_nWorld);
    EXPECT_EQ(1, PlayData.m_nArea);
    EXPECT_EQ(1, PlayData.m_bNumbered);
    EXPECT_STREQ("data\\stg4\\c02.", PlayData.m_strStageKey.c_str());
    EXPECT_EQ(4, PlayData.m_nStartLives);
    EXPECT_EQ(3, PlayData.m_nLives);
    EXPECT_EQ(1, Game.m_nSelectCursor);
    HeadlessGameRun(12);
    EXPECT_EQ(SCENE_PLAY, Game.m_nScene);
    EXPECT_EQ(SCENE_STAGE_SELECT, Game.m_nPrevScene);
    // Back at the list the cursor stands on the world played.
    Game.m_nScene = SCENE_STAGE_SELECT;
    HeadlessGameRun(12);
    ASSERT_NE(nullptr, Select());
    EXPECT_EQ(1, Row());
}

TEST_F(StageSelectSceneTest, AMissingStageBuzzesAndTheListStays)
{
    SystemData.m_nChallengeWorlds = 3;  // the sample game has stages for two
    PlayData.m_nUnlockedWorlds = 3;
    Enter();
    Press(kDown);
    Press(kDown);
    ASSERT_EQ(2, Row()) << Select()->Selectable();
    Boxes().clear();
    SysHeadlessClearRecords();
    Press('Z');
    EXPECT_TRUE(Has("Request 1029 3 0"));
    ASSERT_EQ(1u, Boxes().size());
    EXPECT_NE(std::string::npos, Boxes()[0].find("ステージファイル data\\stg4\\c03-1.stg4 が読み込めません！"));
    EXPECT_EQ(1, Select()->m_nState);
    // Cancel returns to the title.
    Press('X');
    HeadlessGameRun(12);
    EXPECT_EQ(SCENE_TITLE, Game.m_nScene);
}

TEST_F(StageSelectSceneTest, TheRowsShowClearedMarksAndBestScores)
{
    SystemData.m_bChallengeHighScore = 1;
    SystemData.m_bChallengeTotalScore = 1;
    PlayData.m_nUnlockedWorlds = 2;
    PlayData.m_Challenge.At(0).m_bCleared = 1;
    PlayData.m_Challenge.At(0).m_nBestScore = 500;
    PlayData.m_nTotalScore = 500;
    SysHeadlessClearRecords();
    Enter();
    // "ワールド1" with its mark 8 cells in and its best score after the label.
    EXPECT_FALSE(Lines("Text Blank 64 160 h30 \"ワールド1\"").empty()) << ::testing::PrintToString(Lines("Text"));
    EXPECT_FALSE(Lines("Blt Blank 256 160 32 32 T49 96 0 1").empty());
    EXPECT_TRUE(Lines("Blt Blank 256 192 32 32 T49 96 0 1").empty());
    EXPECT_FALSE(Lines("Text Blank 320 160 h30 \"500\"").empty());
    EXPECT_FALSE(Lines("Text Blank 32 128 h30 \"         ハイスコア\"").empty());
    EXPECT_FALSE(Lines("Text Blank 240 88 h16 \"トータルスコア500\"").empty());
}

TEST_F(StageSelectSceneTest, RankingKeys)
{
    Game.m_bRankingOn = 1;
    PlayData.m_nUnlockedWorlds = 2;
    Enter();
    SysHeadlessClearRecords();
    Press('C');
    EXPECT_EQ(1, PlayData.m_bRankingShown);
    EXPECT_TRUE(Has("Request 1029 6 0"));
    EXPECT_FALSE(Lines("TextFrame Blank 293 109").empty());
    Press('V');
    EXPECT_EQ(1, PlayData.m_nRankingItem);
    // With challenge rankings off, button 3 hides the ranking and button 4
    // does nothing.
    SystemData.m_Rankings.At(1).m_bEnabled = 0;
    SysHeadlessClearRecords();
    Press('V');
    Press('C');
    EXPECT_EQ(0, PlayData.m_bRankingShown);
    EXPECT_EQ(1, PlayData.m_nRankingItem);
    EXPECT_FALSE(Has("Request 1029 6 0"));
}

} // namespace
