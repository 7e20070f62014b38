// The world-map scene headless with scripted keys, on a small map of the
// test's own: the marker's steps (walls, roads, impassable chips, the map's
// edges), the pages that show, the stage menu of a world (opened at once on a
// world that cannot be passed, its cancel stepping back), starting a stage,
// the way to the save menu, the lives box and the ranking keys.
#include "tests/game/shell/headless/HeadlessGameSupport.h"

#include "game/data/records/EdWorldMap.h"
#include "game/data/records/StorySave.h"
#include "game/play/PlayScene.h"
#include "game/shell/WorldMapScene.h"

using namespace tw_test;

namespace {

constexpr int kFree = 5, kBlocked = 0;  // chips of the default map: 0-4 impassable, 5-9 passable

cScene* WorldMapAndTestScenes(int32_t id)
{
    if (id == SCENE_WORLD_MAP)
        return new cWorldMapScene;
    return TestScenes(id);
}

cEdWorldEventPage MakePage(int type, int world, const char* stage = "")
{
    cEdWorldEventPage p;
    p.m_nType = type;
    p.m_nWorldNumber = world;
    p.m_strWorldName = "森";
    p.m_strStartStage = stage;
    return p;
}

void AddEvent(int x, int y, std::initializer_list<cEdWorldEventPage> pages)
{
    cEdWorldEvent e;
    e.m_nX = x;
    e.m_nY = y;
    e.m_Pages.clear();
    for (const cEdWorldEventPage& p : pages)
        e.m_Pages.push_back(p);
    WorldMap.m_Events.push_back(e);
}

class WorldMapSceneTest : public HeadlessGameTest {
protected:
    cStorySave m_play = PlayData;
    cEdWorldMap m_map = WorldMap;
    std::string m_field = "data\\stg4\\Field-1.stg4_666";

    void SetUp() override
    {
        HeadlessGameTest::SetUp();
        SetSceneFactory(WorldMapAndTestScenes);
        SysHeadlessResetCloseCount();
        ASSERT_TRUE(HeadlessGameStart("", kShow)) << Report();
        // A 30 x 20 map of passable chips, an impassable cell at (4, 3),
        // worlds: 1 at (5, 5) (must be played), 2 at (3, 5) (may be passed),
        // a wall at (7, 5), a road on an impassable chip at (8, 3).
        ASSERT_TRUE(WorldMap.SetSize(30, 20));
        for (int32_t& c : WorldMap.m_Cells)
            c = kFree;
        Cell(4, 3) = kBlocked;
        Cell(8, 3) = kBlocked;
        WorldMap.m_Events.clear();
        AddEvent(5, 5, {MakePage(WORLD_EVENT_WORLD, 1, m_field.c_str())});
        cEdWorldEventPage passable = MakePage(WORLD_EVENT_WORLD, 2, m_field.c_str());
        passable.m_bPassUncleared = 1;
        AddEvent(3, 5, {passable});
        AddEvent(7, 5, {MakePage(WORLD_EVENT_WALL, 0)});
        AddEvent(8, 3, {MakePage(WORLD_EVENT_ROAD, 0)});
        NewGameData(PlayData);
        PlayData.m_nMapX = 4;
        PlayData.m_nMapY = 4;
        Game.m_nPlayMode = PLAY_STORY;
        Game.m_nPrevScene = SCENE_TITLE;
    }
    void TearDown() override
    {
        HeadlessGameTest::TearDown();
        PlayData = m_play;
        WorldMap = m_map;
        SysHeadlessResetCloseCount();
    }
    static int32_t& Cell(int x, int y) { return WorldMap.m_Cells.At(x + (y << WorldMap.m_nPitchShift)); }
    cWorldMapScene* Map() { return dynamic_cast<cWorldMapScene*>(Game.SceneObject(SCENE_WORLD_MAP)); }
    // The scene entered and faded in.
    void Enter() { ASSERT_NE(nullptr, EnterScene(SCENE_WORLD_MAP)); }
    static void Press(int vk) { PressFrame(vk); }
    static int32_t X() { return MenuCursor.Current().m_nColumn; }
    static int32_t Y() { return MenuCursor.Current().m_nRow; }
    void Place(int x, int y)
    {
        ASSERT_EQ(1, Map()->m_nState);
        MenuCursor.Current().m_nColumn = x;
        MenuCursor.Current().m_nRow = y;
    }
};

TEST_F(WorldMapSceneTest, TheMapShowsItsMusicMapAndMarker)
{
    SysHeadlessClearRecords();
    Enter();
    EXPECT_EQ(1, Map()->m_nState);
    EXPECT_TRUE(Has("Request 1030 1 0"));
    // The view puts the marker's cell at (288, 224).
    EXPECT_EQ(4 - 9, Map()->ViewX());
    EXPECT_EQ(4 - 7, Map()->ViewY());
    EXPECT_FALSE(Lines("Blt Back 0 0 640 480 T66 0 0 0").empty());
    EXPECT_FALSE(Lines("Blt Back 288 224 32 32 T49 0 64 1").empty()) << ::testing::PrintToString(Lines("Blt Back 288"));
    // Chip 5 of the 5-column sheet is cell (0, 1); the map's cell (0, 0) lies
    // 5 cells right and 3 down of the view's corner.
    EXPECT_FALSE(Lines("Blt T66 160 96 32 32 T52 0 32 1").empty());
    // The world at (5, 5), not cleared: column 0 of its row.
    EXPECT_FALSE(Lines("Blt T66 320 256 32 32 T53 0 0 1").empty());
}

TEST_F(WorldMapSceneTest, TheMarkerStepsWhereTheMapLetsIt)
{
    Enter();
    const struct {
        int fromX, fromY, key;
        int toX, toY, facing;
    } cases[] = {
        {4, 4, kRight, 5, 4, 3},  {4, 4, kUp, 4, 4, 1},     // impassable chip above
        {6, 5, kRight, 6, 5, 3},                           // a wall on a passable chip
        {8, 4, kUp, 8, 3, 1},                              // a road on an impassable chip
        {0, 0, kLeft, 0, 0, 2},   {0, 0, kUp, 0, 0, 1},     // the map's edges
        {29, 19, kRight, 29, 19, 3}, {29, 19, kDown, 29, 19, 0},
        {3, 4, kDown, 3, 5, 0},                            // a world that may be passed
    };
    for (const auto& c : cases) {
        Place(c.fromX, c.fromY);
        Press(c.key);
        EXPECT_EQ(c.toX, X()) << c.fromX << "," << c.fromY << " key " << c.key;
        EXPECT_EQ(c.toY, Y()) << c.fromX << "," << c.fromY << " key " << c.key;
        EXPECT_EQ(c.facing, Map()->Facing());
        EXPECT_EQ(1, Map()->m_nState);
    }
    // A step that was taken moves the view and is the play data's facing.
    EXPECT_EQ(3 - 9, Map()->ViewX());
    EXPECT_EQ(0, PlayData.m_nMapFacing);
    // A held key: one step, then one every 6 frames after 18.
    Place(10, 10);
    HeadlessGameRun(30, [](int) { SysHeadlessSetKey(kRight, true); });
    SysHeadlessSetKey(kRight, false);
    EXPECT_EQ(10 + 3, X());  // frames 0, 18 and 24
}

TEST_F(WorldMapSceneTest, PagesShowByTheirConditions)
{
    cEdWorldEvent e;
    e.m_Pages.clear();
    cEdWorldEventPage p;
    p.m_nNeedVariable = 3;
    p.m_nNeedValue = 5;
    e.m_Pages.push_back(p);
    PlayData.m_CommonVars.At(3) = 5;
    const int32_t expect[] = {1, 0, 1, 1, 0, 0, 0};  // ==, !=, >=, <=, >, <, unknown
    for (int op = 0; op < 7; ++op) {
        e.m_Pages.At(0).m_nNeedCompare = op;
        EXPECT_EQ(expect[op] != 0, cWorldMapScene::GetActivePage(&e) != nullptr) << op;
    }
    // The first page whose conditions hold; a world not cleared or a total
    // score too low hides a page.
    cEdWorldEventPage second;
    second.m_nNeedWorld = 4;
    cEdWorldEventPage third;
    third.m_nNeedScore = 100;
    e.m_Pages.At(0).m_nNeedCompare = 1;
    e.m_Pages.push_back(second);
    e.m_Pages.push_back(third);
    EXPECT_EQ(nullptr, cWorldMapScene::GetActivePage(&e));
    PlayData.m_nTotalScore = 100;
    EXPECT_EQ(&e.m_Pages.At(2), cWorldMapScene::GetActivePage(&e));
    PlayData.m_WorldCleared.At(4) = 1;
    EXPECT_EQ(&e.m_Pages.At(1), cWorldMapScene::GetActivePage(&e));
    // A variable number the run does not have never matches.
    e.m_Pages.At(0).m_nNeedVariable = 300;
    e.m_Pages.At(0).m_nNeedCompare = 1;
    EXPECT_EQ(&e.m_Pages.At(1), cWorldMapScene::GetActivePage(&e));
    EXPECT_EQ(nullptr, cWorldMapScene::GetActivePage(nullptr));
    // Cell indices stay inside the map.
    EXPECT_EQ(0, cWorldMapScene::WorldCellIndex(-3, 0));
    EXPECT_EQ(29, cWorldMapScene::WorldCellIndex(40, -1));
    EXPECT_EQ(2 + (19 << WorldMap.m_nPitchShift), cWorldMapScene::WorldCellIndex(2, 25));
}

TEST_F(WorldMapSceneTest, AWorldThatMustBePlayedOpensItsMenuAndCancelStepsBack)
{
    Enter();
    SysHeadlessClearRecords();
    Press(kDown);  // (4, 5)
    Press(kRight); // onto world 1: the menu at once
    EXPECT_EQ(2, Map()->m_nState);
    EXPECT_EQ(5, PlayData.m_nMapX);
    EXPECT_EQ(4, PlayData.m_nPrevMapX);
    HeadlessGameRun(1);
    EXPECT_EQ(1, MenuCursor.Current().m_nRow);
    EXPECT_FALSE(Lines("TextBox Back ").empty());
    EXPECT_FALSE(Lines("Blt Back ").empty());
    // "やっぱりやめる": the marker is back where it came from.
    Press('Z');
    EXPECT_EQ(1, Map()->m_nState);
    EXPECT_EQ(4, X());
    EXPECT_EQ(5, Y());
    // Again, and "ステージに挑む": the stage is loaded and play begins.
    Press(kRight);
    ASSERT_EQ(2, Map()->m_nState);
    Press(kUp);
    EXPECT_EQ(0, MenuCursor.Current().m_nRow);
    Press('Z');
    EXPECT_EQ(3, Map()->m_nState);
    EXPECT_EQ(1, PlayData.m_nWorld);
    EXPECT_EQ(1, PlayData.m_nArea);
    EXPECT_STREQ("data\\stg4\\Field.", PlayData.m_strStageKey.c_str());
    EXPECT_EQ(0, PlayData.m_nCurrentEvent);
    EXPECT_EQ(SystemData.m_InitialLives.At(0), PlayData.m_nStartLives);
    HeadlessGameRun(12);
    EXPECT_EQ(SCENE_PLAY, Game.m_nScene);
    EXPECT_EQ(SCENE_WORLD_MAP, Game.m_nPrevScene);
}

TEST_F(WorldMapSceneTest, ClearedWorldsAndButtonOne)
{
    const struct {
        int32_t cleared, replayable, passable;
        int32_t state;  // after button 1 on the world
    } cases[] = {
        {1, 0, 0, 1},  // cleared, not to be played again: button 1 does nothing
        {1, 1, 0, 2},
        {0, 0, 1, 2},  // passable, not cleared
    };
    for (const auto& c : cases) {
        cEdWorldEventPage& p = WorldMap.m_Events.At(0).m_Pages.At(0);
        p.m_bReplayable = c.replayable;
        p.m_bPassUncleared = c.passable;
        PlayData.m_WorldCleared.At(1) = c.cleared;
        PlayData.m_nMapX = 5;
        PlayData.m_nMapY = 5;
        Game.DeleteScenes();
        Enter();
        ASSERT_EQ(1, Map()->m_nState);
        Press('Z');
        EXPECT_EQ(c.state, Map()->m_nState) << c.cleared << c.replayable << c.passable;
        // Cancel keeps the marker on a world it may stand on.
        if (c.state == 2) {
            Press('X');
            EXPECT_EQ(1, Map()->m_nState);
            EXPECT_EQ(5, X());
        }
    }
}

TEST_F(WorldMapSceneTest, StandingOnAWorldThatMustBePlayedStartsIt)
{
    PlayData.m_nMapX = 5;
    PlayData.m_nMapY = 5;
    // Back from the save menu it waits in the world's menu.
    Game.m_nPrevScene = SCENE_SAVE;
    Enter();
    EXPECT_EQ(2, Map()->m_nState);
    EXPECT_EQ(SCENE_WORLD_MAP, Game.m_nScene);
    // From the title it starts the stage after the fade-in.
    Game.DeleteScenes();
    Game.m_nPrevScene = SCENE_TITLE;
    Enter();
    HeadlessGameRun(12);
    EXPECT_EQ(SCENE_PLAY, Game.m_nScene);
    EXPECT_EQ(1, PlayData.m_nWorld);
    // A stage file that cannot be read closes the program in order.
    Game.DeleteScenes();
    Game.m_nScene = SCENE_WORLD_MAP;
    Game.m_nPrevScene = SCENE_TITLE;
    WorldMap.m_Events.At(0).m_Pages.At(0).m_strStartStage = "data\\stg4\\Nothing-1.stg4_666";
    Boxes().clear();
    HeadlessGameRun(12);
    ASSERT_FALSE(Boxes().empty());
    EXPECT_NE(std::string::npos, Boxes()[0].find("ステージファイル data\\stg4\\Nothing-1.stg4_666 が読み込めません！"));
    EXPECT_EQ(1, SysHeadlessCloseCount());
}

TEST_F(WorldMapSceneTest, AfterADeathTheMarkerLeavesAnUnclearedWorld)
{
    PlayData.m_nMapX = 5;
    PlayData.m_nMapY = 5;
    PlayData.m_nPrevMapX = 5;
    PlayData.m_nPrevMapY = 4;
    PlayData.m_bReturnedAfterDeath = 1;
    Game.m_nPrevScene = SCENE_PLAY;
    Enter();
    EXPECT_EQ(1, Map()->m_nState);
    EXPECT_EQ(5, X());
    EXPECT_EQ(4, Y());
    EXPECT_EQ(4, PlayData.m_nMapY);
    EXPECT_EQ(0, PlayData.m_bReturnedAfterDeath);
    EXPECT_EQ(SCENE_WORLD_MAP, Game.m_nScene);
}

TEST_F(WorldMapSceneTest, CancelLeadsToTheSaveMenu)
{
    Enter();
    Press(kRight);
    SysHeadlessClearRecords();
    Press('X');
    EXPECT_TRUE(Has("Request 1029 4 0"));
    EXPECT_EQ(5, PlayData.m_nMapX);
    HeadlessGameRun(12);
    EXPECT_EQ(SCENE_SAVE, Game.m_nScene);
}

TEST_F(WorldMapSceneTest, TheLivesBoxGrowsToTheLeft)
{
    SystemData.m_bLivesOnMap = 1;
    const struct {
        int32_t lives;
        int x;
        const char* text;
    } cases[] = {{3, 589, "3"}, {12, 573, "12"}, {kInfiniteLives, 589, "∞"}};
    for (const auto& c : cases) {
        PlayData.m_nLives = c.lives;
        Game.DeleteScenes();
        Enter();
        SysHeadlessClearRecords();
        HeadlessGameRun(1);
        EXPECT_TRUE(Has("TextFrame Back " + std::to_string(c.x) + " 17 h16 \"\"")) << c.lives;
        EXPECT_FALSE(Lines(("Blt Back " + std::to_string(c.x) + " 19 16 16 T49 0 48 1").c_str()).empty()) << c.lives;
        EXPECT_TRUE(Has("Text Back " + std::to_string(c.x + 16) + " 19 h16 \"" + c.text + "\"")) << c.lives;
    }
    SystemData.m_bLivesOnMap = 0;
    SysHeadlessClearRecords();
    HeadlessGameRun(1);
    EXPECT_TRUE(Lines("TextFrame Back 589").empty());
}

TEST_F(WorldMapSceneTest, TheRankingOfTheWorldUnderTheMarker)
{
    Game.m_bRankingOn = 1;
    // A ranking of the world's stage with one result.
    cRanking r;
    r.m_Lists.At(0).Insert("abc", 1234);
    ASSERT_TRUE(SysCreateDirectory("user_data") && SysCreateDirectory("user_data\\story"));
    ASSERT_TRUE(r.SaveForMode(0, "data\\stg4\\Field."));
    PlayData.SetStageScore("data\\stg4\\Field.", 700);
    PlayData.m_nMapX = 3;
    PlayData.m_nMapY = 5;
    Enter();
    EXPECT_EQ(700, Map()->BestScore());
    EXPECT_EQ(1, Ranking.m_Lists.At(0).m_Entries.At(0).m_bUsed);
    // The world's name and best score; button 3 shows the ranking.
    SysHeadlessClearRecords();
    Press('C');
    EXPECT_EQ(1, PlayData.m_bRankingShown);
    EXPECT_TRUE(Has("Request 1029 6 0"));
    EXPECT_FALSE(Lines("Blt Back 367 64 272 352 ").empty());
    EXPECT_FALSE(Lines("TextBox Back 296 184 h16 \"森\"").empty());
    // Button 4 steps the category over the shown ones.
    Press('V');
    EXPECT_EQ(1, PlayData.m_nRankingItem);
    // With story rankings off, button 3 hides it and button 4 does nothing.
    SystemData.m_Rankings.At(0).m_bEnabled = 0;
    Press('C');
    Press('V');
    EXPECT_EQ(0, PlayData.m_bRankingShown);
    EXPECT_EQ(1, PlayData.m_nRankingItem);
}

} // namespace

TEST_F(WorldMapSceneTest, TheMapSumsTheBestScoresOfItsStagesWhenItStarts)
{
    // Both worlds start Field-1 (its best score counts once); a stage no
    // longer on the map keeps its entry but no longer counts.
    PlayData.SetStageFile(m_field.c_str());
    PlayData.SetStageScore(PlayData.m_strStageKey.c_str(), 300);
    PlayData.SetStageScore("data\\stg4\\Gone.", 500);
    PlayData.m_nTotalScore = 9999;
    Enter();
    EXPECT_EQ(300, PlayData.m_nTotalScore);
    EXPECT_EQ(500, PlayData.GetStageScore("data\\stg4\\Gone."));
}
