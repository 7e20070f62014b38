// The options headless with scripted keys: the items and their values on
// the screen, editing with wrap-around, cancel restoring the value, the name
// dialog request, and the option file written on the way to the title.
#include "tests/game/shell/headless/HeadlessGameSupport.h"

#include "game/data/DataPaths.h"
#include "game/shell/OptionScene.h"

using namespace tw_test;

namespace {

// Only the options id gets the real scene here. Every other id, the title included, is passed on
// to TestScenes.
cScene* OptionAndTestScenes(int32_t id)
{
    if (id == SCENE_OPTION)
        return new cOptionScene;
    return TestScenes(id);
}

class OptionSceneTest : public HeadlessGameTest {
protected:
    void SetUp() override
    {
        HeadlessGameTest::SetUp();
        SetSceneFactory(OptionAndTestScenes);
        // A failed ASSERT in SetUp makes GoogleTest skip the test body, so no test runs on a game
        // that did not start.
        ASSERT_TRUE(HeadlessGameStart("", kShow)) << Report();
    }
    // Null when the scene object is missing or of another type, so call it only after Enter has
    // succeeded.
    cOptionScene* Options() { return dynamic_cast<cOptionScene*>(Game.SceneObject(SCENE_OPTION)); }
    void Enter()
    {
        ASSERT_NE(nullptr, EnterScene(SCENE_OPTION));
        // State 1 is the item list, where up and down move the cursor. Editing a value and
        // cancelling it both end here again.
        ASSERT_EQ(1, Options()->m_nState);
    }
    static void Press(int vk) { PressFrame(vk); }
    static int32_t Row() { return MenuCursor.Current().m_nRow; }
};

TEST_F(OptionSceneTest, TheItemsAndTheirValues)
{
    OptionData.m_nPalette = 3;
    OptionData.m_bMusic = 0;
    OptionData.m_nRankingMode = 2;
    OptionData.m_strRankingName = "xyz";
    SysHeadlessClearRecords();
    Enter();
    EXPECT_TRUE(Has("Request 1030 3 0"));
    EXPECT_EQ((std::vector<int32_t>{0, 1, 2, 3, 4, 5}), Options()->Items());
    // Item values stand 16 pixels apart from y 96, so row r is at 96 + 16 * r: the ranking mode in
    // row 3 is at 144 and the name in row 4 at 160.
    const char* const expected[] = {
        "Text Blank 240 32 h30 \"オプション\"", "Text Blank 64 96 h16 \"カラー\"",
        "Text Blank 208 96 h16 \"3\"",        "Text Blank 208 112 h16 \"OFF\"",
        "Text Blank 208 144 h16 \"自動登録（登録名入力）\"", "Text Blank 208 160 h16 \"xyz\"",
    };
    for (const char* line : expected)
        EXPECT_TRUE(Has(line)) << line << "\n" << ::testing::PrintToString(Lines("Text Blank"));
    // Only the enabled items; none enabled: the first kind.
    for (cEdMenuItem& m : SystemData.m_OptionMenu)
        m.m_bShow = 0;
    Enter();
    EXPECT_EQ(std::vector<int32_t>{0}, Options()->Items());
}

TEST_F(OptionSceneTest, EditingWrapsAndCancelRestores)
{
    // Each case starts at one end of its range, so a single key press has to wrap: up from palette
    // 23 gives 0, down from 0 gives 23. The pointers lead into the global OptionData, so the
    // checks read the value the scene is editing.
    const struct {
        int row, key;
        int32_t* value;
        int32_t from, to;
    } cases[] = {
        {0, kUp, &OptionData.m_nPalette, 23, 0},   {0, kDown, &OptionData.m_nPalette, 0, 23},
        {1, kUp, &OptionData.m_bMusic, 1, 0},      {2, kUp, &OptionData.m_nSeVolume, 10, 0},
        {2, kDown, &OptionData.m_nSeVolume, 0, 10}, {3, kUp, &OptionData.m_nRankingMode, 3, 0},
    };
    for (const auto& c : cases) {
        *c.value = c.from;
        // Entering anew puts the cursor back on row 0, which the count of down presses below
        // relies on.
        Enter();
        for (int i = 0; i < c.row; ++i)
            Press(kDown);
        Press('Z');
        Press(c.key);
        EXPECT_EQ(c.to, *c.value) << c.row;
        // Decide keeps it and returns to the items.
        Press('Z');
        EXPECT_EQ(c.to, *c.value) << c.row;
        EXPECT_EQ(c.row, Row());
        // Cancel while editing restores the value editing began with.
        Press('Z');
        // The value to come back is the one last decided, not the case's first: palette 23 was
        // stored as 0, goes to 1 and 2 here, and cancel gives 0.
        Press(c.key);
        Press(c.key);
        Press('X');
        EXPECT_EQ(c.to, *c.value) << c.row;
        EXPECT_EQ(1, Options()->m_nState);
    }
}

TEST_F(OptionSceneTest, TheNameItemAsksForTheDialog)
{
    Enter();
    for (int i = 0; i < 4; ++i)
        Press(kDown);
    // Cleared after the cursor moves, so the records checked below come from the deciding press
    // alone.
    SysHeadlessClearRecords();
    Press('Z');
    EXPECT_TRUE(Has("Request 1025 0 0"));
    EXPECT_TRUE(Has("Dialog name"));
    EXPECT_EQ(1, Options()->m_nState);
    EXPECT_EQ(4, Row());
}

TEST_F(OptionSceneTest, LeavingWritesTheOptionsAndGoesToTheTitle)
{
    // The two ways out run in this order on one file: the first pass leaves volume 8 in it, so
    // reading 7 after the second shows that it was written again.
    for (int key : {'X', 'Z'}) {
        OptionData.m_nSeVolume = 7;
        Enter();
        if (key == 'Z') {
            // Up from row 0 wraps to the last row.
            Press(kUp);  // "もどる", the last item
            EXPECT_EQ(5, Row());
        } else {
            Press(kDown);
            Press(kDown);
            Press('Z');
            Press(kUp);  // volume 8
            Press('Z');
        }
        Press(key);
        HeadlessGameRun(12);
        EXPECT_EQ(SCENE_TITLE, Game.m_nScene);
        EXPECT_EQ(SCENE_OPTION, Game.m_nPrevScene);
        // Loaded into a separate object, so the check sees the file and not the values still in
        // memory.
        cOptionData saved;
        ASSERT_TRUE(saved.LoadFile(DataPath(PATH_OPTION)));
        EXPECT_EQ(key == 'X' ? 8 : 7, saved.m_nSeVolume);
    }
}

TEST_F(OptionSceneTest, AnOptionFileThatCannotBeWrittenKeepsTheOldOneAndIsReported)
{
    OptionData.m_nSeVolume = 4;
    // Puts a file with volume 4 in place first. The edit then makes it 5 in memory, so 4 read back
    // at the end means the old file survived.
    ASSERT_TRUE(OptionData.SaveFile(DataPath(PATH_OPTION)));
    // The new file's place is taken by a folder: the write cannot happen.
    const std::string fresh = std::string(DataPath(PATH_OPTION)) + ".new";
    ASSERT_TRUE(SysCreateDirectory(fresh.c_str()));
    Enter();
    Press(kDown);
    Press(kDown);
    Press('Z');
    Press(kUp);  // volume 5
    Press('Z');
    Press('X');
    HeadlessGameRun(12);
    EXPECT_EQ(SCENE_TITLE, Game.m_nScene);
    cOptionData saved;
    ASSERT_TRUE(saved.LoadFile(DataPath(PATH_OPTION)));
    EXPECT_EQ(4, saved.m_nSeVolume);
    EXPECT_NE(std::string::npos, Report().find("の保存に失敗しました")) << Report();
}

} // namespace
