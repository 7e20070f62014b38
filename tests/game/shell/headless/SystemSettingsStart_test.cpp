// A game whose system settings the editor changed and saved (as the system
// settings sheet's apply saves them) shows them from its start: the title
// menu's texts and items, the lives of a new story, a system sound.
#include "tests/game/shell/headless/HeadlessGameSupport.h"

#include "editor/data/SystemDataFile.h"
#include "game/data/DataPaths.h"
#include "game/data/records/Database.h"
#include "game/shell/TitleScene.h"

using namespace tw_test;

namespace {

class SystemSettingsStartTest : public HeadlessGameTest {};

} // namespace

TEST_F(SystemSettingsStartTest, TheGameStartsWithWhatTheEditorSaved)
{
    // The sample game's settings changed and written by the editor's save
    // (which checks music numbers against the database: loaded first).
    ASSERT_TRUE(Database.LoadAll());
    cEdSystem edited;
    ASSERT_TRUE(edited.LoadFile(DataPath(PATH_SYSTEM)));
    edited.m_bTitleImage = 0;
    edited.m_TitleMenu.At(0).m_strText = "さいしょから";
    for (int32_t i = 1; i < edited.m_TitleMenu.Count(); ++i)
        edited.m_TitleMenu.At(i).m_bShow = i == 5;   // "オプション" besides
    edited.m_InfiniteLives.At(0) = 0;
    edited.m_InitialLives.At(0) = 7;
    edited.m_SoundFiles.At(1) = "wave\\ok.wav";
    SystemData = edited;
    ASSERT_TRUE(SaveSystemData());
    SystemData.SetDefault();

    SetSceneFactory(TitleAndTestScenes);
    ASSERT_TRUE(HeadlessGameStart("", 10)) << Report();
    SysHeadlessClearRecords();
    HeadlessGameRun(12);
    auto* title = dynamic_cast<cTitleScene*>(Game.SceneObject(SCENE_TITLE));
    ASSERT_NE(nullptr, title);
    EXPECT_EQ((std::vector<int32_t>{0, 5}), title->Items());
    bool drawn = false;
    for (const std::string& l : Lines("Text "))
        drawn = drawn || l.find("\"さいしょから\"") != std::string::npos;
    EXPECT_TRUE(drawn) << ::testing::PrintToString(Lines("Text"));
    EXPECT_EQ(0, SystemData.m_InfiniteLives.At(0));
    EXPECT_EQ(7, SystemData.m_InitialLives.At(0));
    ASSERT_TRUE(SoundDefinitions.InRange(1));
    EXPECT_STREQ("wave\\ok.wav", SoundDefinitions.At(1).szFile);
}
