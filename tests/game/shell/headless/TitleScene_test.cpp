// The title scene headless on the sample game, with scripted keys: the items
// the author enabled, the cursor's row, each item's way out, the continue
// list and a new run's play data.
#include "tests/game/shell/headless/HeadlessGameSupport.h"

#include "game/data/records/EdWorldMap.h"
#include "game/data/records/StorySave.h"
#include "game/shell/TitleScene.h"

using namespace tw_test;

namespace {

class TitleSceneTest : public HeadlessGameTest {
protected:
    cStorySave m_play = PlayData;
    void SetUp() override
    {
        HeadlessGameTest::SetUp();
        SetSceneFactory(TitleAndTestScenes);
        SysHeadlessResetCloseCount();
    }
    void TearDown() override
    {
        HeadlessGameTest::TearDown();
        PlayData = m_play;
        SysHeadlessResetCloseCount();
    }
    // Only the listed kinds enabled (after start-up loaded System.dat).
    static void Enable(std::initializer_list<int> kinds)
    {
        for (cEdMenuItem& m : SystemData.m_TitleMenu)
            m.m_bShow = 0;
        for (int k : kinds)
            SystemData.m_TitleMenu.At(k).m_bShow = 1;
    }
    cTitleScene* Title() { return dynamic_cast<cTitleScene*>(Game.SceneObject(SCENE_TITLE)); }
    // Frames until the menu takes keys.
    void ReachMenu()
    {
        HeadlessGameRun(12);
        ASSERT_NE(nullptr, Title());
        ASSERT_EQ(1, Title()->m_nState);
    }
    // Presses a key for one frame, then one frame without it.
    void Press(int vk)
    {
        HeadlessGameRun(1, [vk](int) { SysHeadlessSetKey(vk, true); });
        HeadlessGameRun(1, [vk](int) { SysHeadlessSetKey(vk, false); });
    }
    int32_t Row() const { return MenuCursor.Current().m_nRow; }
};

TEST_F(TitleSceneTest, TheGameStartsAtTheTitle)
{
    SetSceneFactory(nullptr);
    ASSERT_TRUE(HeadlessGameStart("", kShow)) << Report();
    SysHeadlessClearRecords();
    HeadlessGameRun(12);
    ASSERT_NE(nullptr, Title());
    EXPECT_EQ(1, Title()->m_nState);
    // The title music, the picture, the menu window and its items, the cursor.
    EXPECT_TRUE(Has("Request 1030 0 0"));
    EXPECT_FALSE(Lines("Blt Back 0 0 640 480 T47 0 0 0").empty());
    // The sample game's graphic menu: each item's picture row 32 pixels right.
    EXPECT_FALSE(Lines("Blt Blank 32 0 192 32 T48 0 0 0").empty()) << ::testing::PrintToString(Lines("Blt Blank"));
    EXPECT_FALSE(Lines("Blt Blank 32 192 192 32 T48 0 192 0").empty());
    EXPECT_FALSE(Lines("Blt Back 192 240 32 32 T49 0 0 1").empty());
    EXPECT_EQ(7u, Title()->Items().size());
}

TEST_F(TitleSceneTest, ShownItemsAndTheCursorRow)
{
    ASSERT_TRUE(HeadlessGameStart("", kShow));
    const struct {
        std::initializer_list<int> kinds;
        int32_t startKind;
        int32_t row;        // row after Init
        int32_t afterMove;  // row after the first frame of the menu
    } cases[] = {
        {{0, 1, 2, 3, 4, 5, 6}, 0, 0, 0},
        {{0, 1, 2, 3, 4, 5, 6}, 5, 5, 5},      // back from the options
        {{0, 1, 5, 6}, 5, 2, 2},
        {{0, 1, 2, 4, 5}, 3, 3, 3},            // stage-file item hidden, 5 items: row 3
        {{0, 1, 2, 4}, 3, 3, 3},               // 4 items: row 3
        {{0, 1, 2}, 3, 3, 0},                  // 3 items: the first
        {{}, 3, 3, 0},                         // none: one item of kind 0
    };
    for (const auto& c : cases) {
        Enable(c.kinds);
        Game.m_nStartKind = c.startKind;
        cTitleScene t;
        t.Init();
        EXPECT_EQ(c.row, Row()) << c.startKind;
        const size_t n = c.kinds.size() ? c.kinds.size() : 1;
        ASSERT_EQ(n, t.Items().size());
        MenuCursor.Move(0, t.MenuX(), t.MenuY(), 0, 32, 1, static_cast<int32_t>(n));
        EXPECT_EQ(c.afterMove, Row()) << c.startKind;
    }
    // No item enabled: kind 0 with the text of entry 0, in a window as wide
    // as the text (32 per character and 34).
    SystemData.m_bTitleImage = 0;
    Enable({});
    SysHeadlessClearRecords();
    cTitleScene t;
    t.Init();
    EXPECT_EQ(std::vector<int32_t>{0}, t.Items());
    const std::string text = SystemData.m_TitleMenu.At(0).m_strText.c_str();
    bool drawn = false;
    for (const std::string& l : Lines("Text Blank 32 0 "))
        drawn = drawn || l.find("\"" + text + "\"") != std::string::npos;
    EXPECT_TRUE(drawn) << ::testing::PrintToString(Lines("Text"));
    EXPECT_EQ(32 * CountMenuChars(text.c_str()) + 34, BackSurfaces.At(0).nWidth);
    EXPECT_EQ(34, BackSurfaces.At(0).nHeight);
    EXPECT_EQ(6, CountMenuChars("しゅうりょう"));
    EXPECT_EQ(3, CountMenuChars("a\nb\nc"));
    // With the graphic menu the pictures are centred on x 320.
    SystemData.m_bTitleImage = 1;
    cTitleScene g;
    g.Init();
    EXPECT_EQ(288 - SurfaceTable[48].nWidth / 2, g.MenuX());
    SystemData.m_bTitleImage = 0;
}

TEST_F(TitleSceneTest, ANewStoryResetsThePlayDataAndGoesToTheWorldMap)
{
    ASSERT_TRUE(HeadlessGameStart("", kShow));
    SystemData.m_InitialLives.At(0) = 4;
    SystemData.m_InfiniteLives.At(0) = 0;
    PlayData.m_nLap = 5;
    PlayData.m_CommonVars.At(3) = 8;
    PlayData.m_nSaveSlot = 7;
    ReachMenu();
    SysHeadlessClearRecords();
    Press('Z');
    EXPECT_TRUE(Has("Request 1029 1 0"));
    EXPECT_EQ(0, Game.m_nStartKind);
    EXPECT_EQ(0, Game.m_nPlayMode);
    EXPECT_EQ(0, PlayData.m_nLap);
    EXPECT_EQ(0, PlayData.m_CommonVars.At(3));
    EXPECT_EQ(256, PlayData.m_CommonVars.Count());
    EXPECT_EQ(1000, PlayData.m_WorldCleared.Count());
    EXPECT_EQ(1, PlayData.m_WorldCleared.At(0));
    EXPECT_EQ(25, PlayData.m_StoredFlags.Count());
    EXPECT_EQ(-1, PlayData.m_nSaveSlot);
    EXPECT_STREQ("aaa", PlayData.m_strRankingName.c_str());
    EXPECT_EQ(WorldMap.m_nStartX, PlayData.m_nMapX);
    EXPECT_EQ(4, PlayData.m_nStartLives);
    EXPECT_EQ(3, PlayData.m_nLives);
    HeadlessGameRun(12);
    EXPECT_EQ(SCENE_WORLD_MAP, Game.m_nScene);
}

TEST_F(TitleSceneTest, EachItemLeadsWhereItsKindSays)
{
    ASSERT_TRUE(HeadlessGameStart("", kShow));
    const struct {
        int kind;
        int32_t scene, mode;
    } cases[] = {{2, SCENE_STAGE_SELECT, 1}, {5, SCENE_OPTION, 0}};
    for (const auto& c : cases) {
        Game.m_nScene = SCENE_TITLE;
        Game.m_nStartKind = c.kind;
        Game.m_nPlayMode = 0;
        HeadlessGameRun(1);
        ReachMenu();
        EXPECT_EQ(c.kind, Row());
        Press('Z');
        HeadlessGameRun(12);
        EXPECT_EQ(c.scene, Game.m_nScene) << c.kind;
        EXPECT_EQ(c.mode, Game.m_nPlayMode) << c.kind;
        EXPECT_EQ(c.kind, Game.m_nStartKind);
    }
    // A challenge without "Challenge.dat": a reset run with the progress of
    // the System's worlds.
    EXPECT_EQ(SystemData.m_nChallengeWorlds, PlayData.m_Challenge.Count());
    // Back from the options the cursor stands on that item again.
    Game.m_nScene = SCENE_TITLE;
    HeadlessGameRun(1);
    ReachMenu();
    EXPECT_EQ(5, Row());
}

TEST_F(TitleSceneTest, FreePlayAsksForAStageFileAndKeepsTheMenuWhenCancelled)
{
    ASSERT_TRUE(HeadlessGameStart("", kShow));
    Game.m_nStartKind = 3;
    ReachMenu();
    SysHeadlessClearRecords();
    Press('Z');
    EXPECT_TRUE(Has("Request 1026 0 0"));
    EXPECT_TRUE(Has("Dialog stage file"));
    EXPECT_EQ(1, Title()->m_nState);
    EXPECT_EQ(3, Row());
    // The replay item: answered as cancelled, the menu stays too.
    Press(kDown);
    Press('Z');
    EXPECT_TRUE(Has("Request 1027 0 0"));
    EXPECT_EQ(1, Title()->m_nState);
    EXPECT_EQ(4, Row());
    // A stage chosen: it is loaded and play begins.
    ShellHeadlessSetStageFileAnswer("data\\stg4\\Field-1.stg4_666");
    Press(kUp);
    Press('Z');
    EXPECT_EQ(2, Game.m_nPlayMode);
    EXPECT_STREQ("data\\stg4\\Field.", PlayData.m_strStageKey.c_str());
    EXPECT_EQ(1, PlayData.m_nWorld);
    EXPECT_EQ(1, PlayData.m_nArea);
    HeadlessGameRun(12);
    EXPECT_EQ(SCENE_PLAY, Game.m_nScene);
}

TEST_F(TitleSceneTest, QuitClosesTheGameInOrder)
{
    ASSERT_TRUE(HeadlessGameStart("", kShow));
    Game.m_nStartKind = 6;
    ReachMenu();
    ASSERT_EQ(6, Row());
    const int run = HeadlessGameRun(5, [](int frame) { SysHeadlessSetKey('Z', frame == 0); });
    EXPECT_LT(run, 5);
    EXPECT_EQ(1, SysHeadlessCloseCount());
    EXPECT_EQ(SCENE_TITLE, Game.m_nScene);
}

TEST_F(TitleSceneTest, ContinueListsTheSlotsAndLoadsOne)
{
    ASSERT_TRUE(HeadlessGameStart("", kShow));
    // A saved run in slot 2.
    cStorySave saved;
    NewGameData(saved);
    saved.m_nLap = 3;
    ASSERT_TRUE(saved.SaveSlot(1, SaveSlots));
    Game.m_nStartKind = 1;
    ReachMenu();
    SysHeadlessClearRecords();
    Press('Z');
    EXPECT_EQ(2, Title()->m_nState);
    HeadlessGameRun(1);
    EXPECT_FALSE(Lines("TextFrame Back 152 160").empty());
    EXPECT_FALSE(Lines("Blt Back 152 160 16 16 T49 64 0 1").empty());
    // Slot 1 is empty: the buzzer, the list stays.
    SysHeadlessClearRecords();
    Press('Z');
    EXPECT_TRUE(Has("Request 1029 3 0"));
    EXPECT_EQ(2, Title()->m_nState);
    // Cancel goes back to the menu, on the continue item.
    Press('X');
    EXPECT_EQ(1, Title()->m_nState);
    EXPECT_EQ(1, Row());
    // Again, down to slot 2, which loads.
    Press('Z');
    HeadlessGameRun(1);
    Press(kDown);
    PlayData.m_nLap = 0;
    Press('Z');
    EXPECT_EQ(3, PlayData.m_nLap);
    HeadlessGameRun(12);
    EXPECT_EQ(SCENE_WORLD_MAP, Game.m_nScene);
}

} // namespace
