// A world map made with the world map editor's operations, saved as the
// editor saves it and loaded by the game's start-up reader, played in the
// world-map scene: two worlds and a gate that opens once the first is
// cleared; the marker walks up to the gate, is stopped, and passes once
// the first world is cleared.
#include "tests/game/shell/headless/HeadlessGameSupport.h"

#include "editor/data/EditState.h"
#include "editor/data/WorldMapDocument.h"
#include "editor/objects/worldmap/WorldMapEdit.h"
#include "game/data/DataPaths.h"
#include "game/data/records/EdWorldMap.h"
#include "game/data/records/StorySave.h"
#include "game/shell/WorldMapScene.h"

using namespace tw_test;

namespace {

constexpr int32_t kPassable = 5;

cScene* WorldMapOnly(int32_t id)
{
    if (id == SCENE_WORLD_MAP)
        return new cWorldMapScene;
    return TestScenes(id);
}

class EditorWorldMapTest : public HeadlessGameTest {
protected:
    cStorySave m_play = PlayData;
    cEdWorldMap m_map = WorldMap;

    void SetUp() override
    {
        HeadlessGameTest::SetUp();
        SetSceneFactory(WorldMapOnly);
        ASSERT_TRUE(HeadlessGameStart("", kShow)) << Report();
    }
    void TearDown() override
    {
        HeadlessGameTest::TearDown();
        PlayData = m_play;
        WorldMap = m_map;
    }
    cWorldMapScene* Map() { return dynamic_cast<cWorldMapScene*>(Game.SceneObject(SCENE_WORLD_MAP)); }
    static int32_t X() { return MenuCursor.Current().m_nColumn; }
};

} // namespace

TEST_F(EditorWorldMapTest, AMapMadeInTheEditorIsPlayed)
{
    // The editor's side: a default map, a passable road painted along row 5
    // with a 5 x 1 pattern taken from a painted strip, the worlds placed from
    // a template with their numbers given by the editor, and a gate of two
    // pages: a road once world 1 is cleared, else a wall.
    cEdWorldMap made;
    cWorldEditState state;
    state.m_fnFreeMemory = [] { return uint64_t(1) << 40; };
    ChooseChip(state, kPassable);
    ASSERT_TRUE(state.Push(made));
    for (int32_t x = 0; x < 5; ++x)
        PaintChipPattern(made, state, x, 5);
    TakeChipRect(made, state, 4, 5, 0, 5);
    for (int32_t x = 5; x < 20; x += 5)
        PaintChipPattern(made, state, x, 5);
    made.m_Templates.At(0).m_Pages.At(0).m_nType = WORLD_EVENT_WORLD;
    made.m_Templates.At(0).m_Pages.At(0).m_strStartStage = "data\\stg4\\Field-1.stg4_666";
    SyncTemplate(made, state, 0);
    for (int32_t x : {3, 10}) {
        TemplateWorkEvent(made, state, x, 5, true);
        PlaceEvent(made, state.m_Event, x, 5);
    }
    NewWorkEvent(made, state, 6, 5, false);
    cEdWorldEvent& gate = state.m_Event;
    gate.m_Pages.At(0).m_nType = WORLD_EVENT_ROAD;
    gate.m_Pages.At(0).m_nNeedWorld = 1;
    gate.m_Pages.emplace_back().m_nType = WORLD_EVENT_WALL;
    PlaceEvent(made, gate, 6, 5);
    made.m_nStartX = 4;
    made.m_nStartY = 5;
    ASSERT_EQ(3, made.m_Events.Count());
    EXPECT_EQ(1, made.m_Events.At(0).m_Pages.At(0).m_nWorldNumber);
    EXPECT_EQ(2, made.m_Events.At(1).m_Pages.At(0).m_nWorldNumber);

    // Saved as the editor saves it, read as the game reads it at start-up.
    WorldMap = made;
    SysCreateDirectory("data");
    ASSERT_TRUE(SaveWorldMap());
    WorldMap = cEdWorldMap();
    ASSERT_TRUE(LoadRecordKeeping(WorldMap, DataPath(PATH_WORLD_MAP)));
    ASSERT_EQ(3, WorldMap.m_Events.Count());
    ASSERT_EQ(20, WorldMap.m_nWidth);

    // Played: the marker starts at the map's start and walks right to the gate.
    NewGameData(PlayData);
    PlayData.m_nMapX = WorldMap.m_nStartX;
    PlayData.m_nMapY = WorldMap.m_nStartY;
    Game.m_nPlayMode = PLAY_STORY;
    Game.m_nPrevScene = SCENE_TITLE;
    ASSERT_NE(nullptr, EnterScene(SCENE_WORLD_MAP));
    ASSERT_EQ(1, Map()->m_nState);
    EXPECT_EQ(4, X());
    PressFrame(kRight);
    EXPECT_EQ(5, X());
    PressFrame(kRight);
    EXPECT_EQ(5, X()) << "the gate is a wall while world 1 is not cleared";

    PlayData.m_WorldCleared.At(1) = 1;
    PressFrame(kRight);
    EXPECT_EQ(6, X());
    PressFrame(kRight);
    EXPECT_EQ(7, X());
}
