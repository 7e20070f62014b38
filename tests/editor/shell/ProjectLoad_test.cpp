// The editor's project at start-up without a window: its folders, the stage
// template copied from the project's template, the whole sample project
// loaded file by file (and each missing file reported by name), and the
// stage of the last exit opened again or replaced by a new stage (also when
// it lies outside the working folder, which is left untouched).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/log/Log.h"
#include "common/platform/Sys.h"
#include "editor/data/CommonVarNames.h"
#include "editor/data/EditState.h"
#include "editor/data/StageLoad.h"
#include "editor/shell/ProjectLoad.h"
#include "game/data/records/Database.h"
#include "game/data/records/EdStage.h"
#include "game/data/records/EdWorldMap.h"
#include "tests/editor/data/EdTestSupport.h"
#include "tests/support/TestSupport.h"
#include "tools/sample/SampleGame.h"

using namespace tw_test;

namespace {

std::vector<std::string> g_boxes;
int RecordBox(const char* text, const char*, UINT)
{
    g_boxes.push_back(text);
    return IDOK;
}

class ProjectLoadTest : public ed_test::EditorDataTest {
protected:
    TempDir m_dir;
    void SetUp() override
    {
        EditorDataTest::SetUp();
        g_boxes.clear();
        SysSetMessageBoxHook(RecordBox);
    }
    static bool WriteText(const char* path, const std::string& text)
    {
        return WriteFileBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
    }
};

} // namespace

TEST_F(ProjectLoadTest, FoldersAreTheEditorsOwnThenTheSharedOnes)
{
    EXPECT_STREQ("e_data", EditorFolder(0));
    EXPECT_STREQ("e_bmp", EditorFolder(1));
    EXPECT_STREQ("user_data", EditorFolder(2));
    EXPECT_STREQ("data\\stg4\\old_ver", EditorFolder(10));
    EXPECT_STREQ("bgm", EditorFolder(kEditorFolderCount - 1));
    {
        CloseCounter closes;
        EXPECT_STREQ("", EditorFolder(kEditorFolderCount));
        EXPECT_EQ(1, closes.Count());
    }
    // Made in order, nested ones after their parents; existing ones stay.
    ASSERT_TRUE(SysCreateDirectory("e_data"));
    ASSERT_TRUE(WriteText("e_data\\keep.txt", "x"));
    CreateEditorFolders();
    for (int32_t i = 0; i < kEditorFolderCount; ++i)
        EXPECT_TRUE(SysIsDirectory(EditorFolder(i))) << EditorFolder(i);
    EXPECT_EQ("x", ReadFileText("e_data\\keep.txt"));
}

TEST_F(ProjectLoadTest, TemplateCopyKeepsTheFoundVersionDigits)
{
    const struct {
        const char* found;
        const char* copy;
    } cases[] = {
        {"default\\stg4\\Default.stg4_666", "data\\stg4\\Default.stg4_666"},
        {"default\\stg4\\Default.stg4_201", "data\\stg4\\Default.stg4_201"},
        {"x_07", "data\\stg4\\Default.stg4__07"},
        {"ab", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.copy, StageTemplateCopyPath(c.found)) << c.found;
}

TEST_F(ProjectLoadTest, TemplateIsCopiedOnlyWhenDataLacksOne)
{
    for (const char* d : {"data", "data\\stg4", "default", "default\\stg4"})
        ASSERT_TRUE(SysCreateDirectory(d));
    // Neither side: nothing to copy.
    EXPECT_FALSE(EnsureStageTemplate());

    // An older template on the default side only: the newest is copied under its own number.
    ASSERT_TRUE(WriteText("default\\stg4\\Default.stg4_150", "old"));
    ASSERT_TRUE(WriteText("default\\stg4\\Default.stg4_201", "newer"));
    EXPECT_TRUE(EnsureStageTemplate());
    EXPECT_EQ("newer", ReadFileText("data\\stg4\\Default.stg4_201"));
    EXPECT_FALSE(SysPathExists("data\\stg4\\Default.stg4_150"));

    // Data holds one now: the default side is not looked at again.
    ASSERT_TRUE(WriteText("default\\stg4\\Default.stg4_666", "newest"));
    EXPECT_TRUE(EnsureStageTemplate());
    EXPECT_FALSE(SysPathExists("data\\stg4\\Default.stg4_666"));
    EXPECT_TRUE(g_boxes.empty());
}

TEST_F(ProjectLoadTest, SampleProjectLoadsEveryFileWithoutAMessage)
{
    ASSERT_TRUE(sample_game::WriteSampleGame("テストゲーム"));
    // A project without its own template takes the default one.
    ASSERT_TRUE(SysDeleteFile("data\\stg4\\Default.stg4_666"));
    Database = cDatabase();
    CommonVarNames.clear();
    WorldMap = cEdWorldMap();
    ASSERT_TRUE(LoadProjectData());
    EXPECT_TRUE(g_boxes.empty()) << g_boxes.front();
    EXPECT_GE(CommonVarNames.Count(), 1);
    EXPECT_GT(Database.m_CharaExcBmps.Count(), 0);
    EXPECT_GT(Database.m_Sounds.Count(), 1);
    EXPECT_GT(WorldMap.m_nWidth, 0);
    EXPECT_GT(CommonPalette.m_Charas.Count(), 2);
    EXPECT_TRUE(SysPathExists("data\\stg4\\Default.stg4_666"));
}

TEST_F(ProjectLoadTest, AMissingProjectFileStopsTheLoadNamingIt)
{
    const char* const files[] = {"data\\GValInfo.dat",        "data\\database\\Anime.dat", "data\\System.dat",
                                 "data\\CommonPalette.cplt4", "data\\PrjOption.dat",       "data\\WorldMap.dat"};
    ASSERT_TRUE(sample_game::WriteSampleGame("テストゲーム"));
    for (const char* file : files) {
        const std::vector<uint8_t> bytes = ReadFileBytes(file);
        ASSERT_TRUE(SysDeleteFile(file));
        g_boxes.clear();
        EXPECT_FALSE(LoadProjectData()) << file;
        ASSERT_EQ(1u, g_boxes.size()) << file;
        EXPECT_EQ(0u, g_boxes[0].find(std::string(file) + " の読み込みに失敗しました！")) << g_boxes[0];
        ASSERT_TRUE(WriteFileBytes(file, bytes));
    }
}

TEST_F(ProjectLoadTest, LastStageOpensAgainOrGivesWayToANewStage)
{
    ASSERT_TRUE(sample_game::WriteSampleGame("テストゲーム"));
    ASSERT_TRUE(LoadProjectData());

    ASSERT_TRUE(ReopenLastStage("data\\stg4\\Field-1.stg4_666"));
    EXPECT_EQ(1, EditState.m_bPathSet);
    EXPECT_STREQ("data\\stg4\\Field-1.stg4_666", EditState.m_strStagePath.c_str());
    EXPECT_EQ(Stage.m_nUndoDepth, EditState.Depth());
    EXPECT_TRUE(g_boxes.empty());

    // Deleted since the last exit: reported, and a new 32 x 32 stage, not open.
    EXPECT_FALSE(ReopenLastStage("data\\stg4\\Gone.stg4_666"));
    EXPECT_EQ(1u, g_boxes.size());
    EXPECT_EQ(0, EditState.m_bPathSet);
    EXPECT_STREQ("", EditState.m_strStagePath.c_str());
    EXPECT_EQ(32, Stage.m_nWidth);
    EXPECT_EQ(32, Stage.m_nHeight);
    EXPECT_EQ(static_cast<size_t>(Stage.m_nPitch) * 32, Stage.m_BlockGrid.size());
    EXPECT_EQ(Stage.m_nUndoDepth, EditState.Depth());

    // None remembered: nothing tried, nothing said.
    g_boxes.clear();
    EXPECT_FALSE(ReopenLastStage(""));
    EXPECT_EQ(0, EditState.m_bPathSet);
    EXPECT_TRUE(g_boxes.empty());
}

namespace {

// On a disk that takes no more: tests/support/writes-stop.sh runs the
// program with its files limited in size and gives it a folder of its own
// that holds "long", a file longer than the program may write; without it
// the test is skipped.
class ProjectLoadWritesStop : public ed_test::EditorDataTest {
protected:
    void SetUp() override
    {
        EditorDataTest::SetUp();
        const char* folder = std::getenv("TW_WRITES_STOP_FOLDER");
        if (!folder)
            GTEST_SKIP() << "run by writes-stop.sh under a file size limit";
        m_old = std::filesystem::current_path();
        std::filesystem::current_path(folder);
    }
    void TearDown() override
    {
        if (!m_old.empty())
            std::filesystem::current_path(m_old);
        EditorDataTest::TearDown();
    }
    std::filesystem::path m_old;
};

} // namespace

// The default template longer than the disk takes: the cut copy is removed
// (a later start would take it as the project's template) and the failure
// told.
TEST_F(ProjectLoadWritesStop, ATemplateCopyCutShortIsRemovedAndTold)
{
    for (const char* d : {"data", "data\\stg4", "default", "default\\stg4"})
        ASSERT_TRUE(SysCreateDirectory(d));
    // Moved, not written: the program may not write a file that long.
    ASSERT_TRUE(SysReplaceFile("long", "default\\stg4\\Default.stg4_666"));
    ASSERT_TRUE(CreateReportLog("Report.txt"));
    EXPECT_FALSE(EnsureStageTemplate());
    EXPECT_FALSE(SysPathExists("data\\stg4\\Default.stg4_666"));
    const std::string report = ReadFileText("Report.txt");
    EXPECT_NE(std::string::npos,
              report.find("ステージのテンプレート default\\stg4\\Default.stg4_666 を data\\stg4\\Default.stg4_666 "
                          "にコピーできません"))
        << report;
}

// The settings file travels with the folder: a last stage outside it is
// neither recovered nor read, even with its kept copy in "data\\work\\"; the
// editor starts without a stage and the report log says why. An absolute path
// inside the folder still opens.
TEST_F(ProjectLoadTest, ALastStageOutsideTheFolderIsNotTouchedAndNoStageIsOpen)
{
    const std::string report = (std::filesystem::current_path() / "Report.txt").string();
    ASSERT_TRUE(CreateReportLog(report.c_str()));
    ASSERT_TRUE(SysCreateDirectory("outside"));
    const std::vector<uint8_t> text = {'k', 'e', 'e', 'p', ' ', 'm', 'e'};
    ASSERT_TRUE(WriteFileBytes("outside\\x.txt", text));
    ASSERT_TRUE(SysCreateDirectory("game"));
    std::filesystem::current_path("game");
    ASSERT_TRUE(sample_game::WriteSampleGame("テストゲーム"));
    ASSERT_TRUE(LoadProjectData());
    CreateEditorFolders();
    const char kStage[] = "data\\stg4\\Field-1.stg4_666";
    const std::vector<uint8_t> stage = ReadFileBytes(kStage);
    ASSERT_FALSE(stage.empty());
    const struct {
        const char* path;
        const char* file;   // the file outside, as seen from the working folder
    } cases[] = {
        {"..\\outside\\x.txt", "..\\outside\\x.txt"},
        {"..\\outside\\new.stg4_666", "..\\outside\\new.stg4_666"},
        {"data\\..\\..\\outside\\x.txt", "..\\outside\\x.txt"},
        {"data/../../outside/x.txt", "..\\outside\\x.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // A whole stage as the kept copy: moved over the path, it would open.
        const std::string backup = StageBackupPath(c.path);
        ASSERT_TRUE(WriteFileBytes(backup.c_str(), stage));
        const std::vector<uint8_t> before = ReadFileBytes(c.file);
        g_boxes.clear();
        EXPECT_FALSE(ReopenLastStage(c.path));
        EXPECT_TRUE(g_boxes.empty()) << g_boxes.front();
        EXPECT_EQ(0, EditState.m_bPathSet);
        EXPECT_STREQ("", EditState.m_strStagePath.c_str());
        EXPECT_EQ(32, Stage.m_nWidth);
        EXPECT_TRUE(SysPathExists(backup.c_str()));
        EXPECT_EQ(before, ReadFileBytes(c.file));
        const std::string log = ReadFileText(report.c_str());
        EXPECT_NE(std::string::npos, log.find(std::string(c.path) + " はゲームのフォルダの外を指すため開きません"))
            << log;
    }
    EXPECT_EQ(text, ReadFileBytes("..\\outside\\x.txt"));
    EXPECT_FALSE(SysPathExists("..\\outside\\new.stg4_666"));

    const std::string full = (std::filesystem::current_path() / "data" / "stg4" / "Field-1.stg4_666").string();
    g_boxes.clear();
    ASSERT_TRUE(ReopenLastStage(full.c_str()));
    EXPECT_TRUE(g_boxes.empty());
    EXPECT_STREQ(full.c_str(), EditState.m_strStagePath.c_str());
}
