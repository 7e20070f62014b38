// The save menu headless with scripted keys: the entries the author
// enabled, the slot list (its first slot, scrolling and paging), saving to a
// slot through the yes/no box, the auto-save switch, the way back to the
// world map and the question before the title.
#include "tests/game/shell/headless/HeadlessGameSupport.h"

#include "game/data/records/StorySave.h"
#include "game/shell/SaveScene.h"

using namespace tw_test;

namespace {

cScene* SaveAndTestScenes(int32_t id)
{
    if (id == SCENE_SAVE)
        return new cSaveScene;
    return TestScenes(id);
}

class SaveSceneTest : public HeadlessGameTest {
protected:
    cStorySave m_play = PlayData;
    void SetUp() override
    {
        HeadlessGameTest::SetUp();
        SetSceneFactory(SaveAndTestScenes);
        ASSERT_TRUE(HeadlessGameStart("", kShow)) << Report();
        NewGameData(PlayData);
        Game.m_nPrevScene = SCENE_WORLD_MAP;
    }
    void TearDown() override
    {
        HeadlessGameTest::TearDown();
        PlayData = m_play;
    }
    cSaveScene* Save() { return dynamic_cast<cSaveScene*>(Game.SceneObject(SCENE_SAVE)); }
    void Enter()
    {
        ASSERT_NE(nullptr, EnterScene(SCENE_SAVE));
        ASSERT_EQ(1, Save()->m_nState);
    }
    static void Press(int vk) { PressFrame(vk); }
    // Down to menu row n and decide.
    void Choose(int n)
    {
        for (int i = 0; i < n; ++i)
            Press(kDown);
        Press('Z');
    }
    static int32_t Row() { return MenuCursor.Current().m_nRow; }
    static bool SlotFile(int n)
    {
        char path[64];
        std::snprintf(path, sizeof path, "user_data\\story\\Story%02d.dat", n);
        return SysPathExists(path);
    }
};

TEST_F(SaveSceneTest, TheEnabledEntriesLeadToTheirStates)
{
    const struct {
        std::initializer_list<int> shown;
        std::vector<int32_t> entries;
    } cases[] = {
        {{0, 1, 2, 3}, {0, 1, 2, 3}},
        {{1, 3}, {1, 3}},
        {{}, {0}},  // nothing enabled: "セーブ" alone
    };
    for (const auto& c : cases) {
        for (cEdMenuItem& m : SystemData.m_WorldMapMenu)
            m.m_bShow = 0;
        for (int k : c.shown)
            SystemData.m_WorldMapMenu.At(k).m_bShow = 1;
        Enter();
        EXPECT_EQ(c.entries, Save()->Entries());
        // Each entry's state is 2 + its index in the save menu.
        for (size_t i = 0; i < c.entries.size(); ++i) {
            Enter();
            Choose(static_cast<int>(i));
            const int32_t state = Save()->m_nState;
            EXPECT_TRUE(state == 2 + c.entries[i] || (c.entries[i] == 2 && state == 6)) << i << " " << state;
        }
    }
    // The menu's window and texts at (264, 192).
    for (cEdMenuItem& m : SystemData.m_WorldMapMenu)
        m.m_bShow = 1;
    Enter();
    SysHeadlessClearRecords();
    HeadlessGameRun(1);
    EXPECT_TRUE(Has("TextFrame Back 264 192 h16 \"\""));
    EXPECT_TRUE(Has("Text Back 280 208 h16 \"オートセーブ\""));
    EXPECT_FALSE(Lines("Blt Back 264 192 16 16 T49 64 0 1").empty());
}

TEST_F(SaveSceneTest, CancelAndBackLeadToTheWorldMapAndTheTitleAsksFirst)
{
    Enter();
    Press('X');
    HeadlessGameRun(12);
    EXPECT_EQ(SCENE_WORLD_MAP, Game.m_nScene);
    EXPECT_EQ(SCENE_SAVE, Game.m_nPrevScene);
    // "タイトルへ": the question opens on "やっぱりやめる", which returns.
    Enter();
    Choose(3);
    EXPECT_EQ(5, Save()->m_nState);
    HeadlessGameRun(1);
    EXPECT_EQ(1, Row());
    Press('Z');
    EXPECT_EQ(1, Save()->m_nState);
    EXPECT_EQ(3, Row());  // the menu's cursor where it was
    Press('Z');
    Press(kUp);
    Press('Z');
    HeadlessGameRun(12);
    EXPECT_EQ(SCENE_TITLE, Game.m_nScene);
}

TEST_F(SaveSceneTest, TheSlotListOpensOnTheRunsSlotAndScrolls)
{
    const struct {
        int32_t slot;
        int32_t row, top;
    } cases[] = {{-1, 0, 0}, {4, 4, 4}, {94, 94, 89}};
    for (const auto& c : cases) {
        PlayData.m_nSaveSlot = c.slot;
        Enter();
        Press('Z');
        EXPECT_EQ(2, Save()->m_nState);
        EXPECT_EQ(c.row, Row()) << c.slot;
        EXPECT_EQ(c.top, Save()->SlotTop()) << c.slot;
    }
    // From slot 1: down from the 10th row scrolls by one; right turns a page
    // of 9 and stops on the last page; left goes back.
    PlayData.m_nSaveSlot = -1;
    Enter();
    Press('Z');
    for (int i = 0; i < 10; ++i)
        Press(kDown);
    EXPECT_EQ(10, Row());
    EXPECT_EQ(1, Save()->SlotTop());
    Press(kRight);
    EXPECT_EQ(19, Row());
    EXPECT_EQ(10, Save()->SlotTop());
    for (int i = 0; i < 12; ++i)
        Press(kRight);
    EXPECT_EQ(98, Row());
    EXPECT_EQ(89, Save()->SlotTop());
    Press(kLeft);
    EXPECT_EQ(89, Row());
    EXPECT_EQ(80, Save()->SlotTop());
    SysHeadlessClearRecords();
    HeadlessGameRun(1);
    EXPECT_TRUE(Has("Text Back 168 160 h16 \"81\""));
    // Cancel goes back to the menu on the save entry.
    Press('X');
    EXPECT_EQ(1, Save()->m_nState);
    EXPECT_EQ(0, Row());
}

TEST_F(SaveSceneTest, SavingToASlotAsksFirst)
{
    Enter();
    Press('Z');
    for (int i = 0; i < 4; ++i)
        Press(kDown);
    // The box opens on "やっぱりやめる": deciding there saves nothing.
    Press('Z');
    HeadlessGameRun(1);
    EXPECT_EQ(1, Row());
    SysHeadlessClearRecords();
    HeadlessGameRun(1);
    EXPECT_FALSE(Lines("TextBox Back ").empty());
    EXPECT_FALSE(Lines("Blt Back 152 224 16 16 T49 80 0 1").empty()) << "the list's cursor stays, dimmed";
    Press('Z');
    EXPECT_FALSE(SlotFile(5));
    EXPECT_EQ(4, Row());
    // "セーブする" on slot 5 writes Story05.dat and the run takes the slot.
    Press('Z');
    Press(kUp);
    SysHeadlessClearRecords();
    Press('Z');
    EXPECT_TRUE(Has("Request 1029 5 0"));
    EXPECT_TRUE(SlotFile(5));
    EXPECT_EQ(4, PlayData.m_nSaveSlot);
    EXPECT_EQ(1, SaveSlots.At(4).m_bExists);
    EXPECT_EQ(2, Save()->m_nState);
    cStorySave loaded;
    EXPECT_TRUE(loaded.LoadSlot(4));
}

TEST_F(SaveSceneTest, TheAutoSaveNeedsASlot)
{
    // Never saved: the notice, then the menu again.
    Enter();
    Choose(1);
    EXPECT_EQ(3, Save()->m_nState);
    SysHeadlessClearRecords();
    HeadlessGameRun(1);
    bool notice = false;
    for (const std::string& l : Lines("TextBox Back "))
        notice = notice || l.find("保存先が不明です！") != std::string::npos;
    EXPECT_TRUE(notice);
    Press('Z');
    EXPECT_EQ(1, Save()->m_nState);
    EXPECT_EQ(0, PlayData.m_bAutoSave);
    // With a slot: on saves at once (the slot keeps the choice), off only switches.
    PlayData.m_nSaveSlot = 2;
    Enter();
    Choose(1);
    HeadlessGameRun(1);
    EXPECT_EQ(1, Row());  // the line of the present setting (off)
    Press(kUp);
    Press('Z');
    EXPECT_EQ(1, PlayData.m_bAutoSave);
    EXPECT_TRUE(SlotFile(3));
    cStorySave loaded;
    ASSERT_TRUE(loaded.LoadSlot(2));
    EXPECT_EQ(1, loaded.m_bAutoSave);
    Choose(0);
    HeadlessGameRun(1);
    EXPECT_EQ(0, Row());
    Press(kDown);
    Press('Z');
    EXPECT_EQ(0, PlayData.m_bAutoSave);
}

TEST_F(SaveSceneTest, TheTotalScoreShowsWhenThereIsOne)
{
    SystemData.m_bStoryTotalScore = 1;
    PlayData.m_nTotalScore = 0;
    Enter();
    SysHeadlessClearRecords();
    HeadlessGameRun(1);
    EXPECT_TRUE(Lines("TextBox Back 232 260").empty());
    PlayData.m_nTotalScore = 1234;
    SysHeadlessClearRecords();
    HeadlessGameRun(1);
    // "トータルスコア" and four digits: 11 cells centred on x 320.
    EXPECT_TRUE(Has("TextBox Back 232 260 h16 \"トータルスコア1234\""));
}

} // namespace
