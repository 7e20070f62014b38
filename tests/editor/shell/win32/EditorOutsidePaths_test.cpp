// editor.exe started on a project folder whose editor settings
// ("e_data\\EditConfig.dat", which travels with the folder) name a stage
// outside it, with a kept copy in "data\\work\\" that a recovery would move
// over that path: as the last stage and as the new-stage dialog's template,
// nothing outside is created, replaced or read, the editor goes on without
// that stage, and the report log says why.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/platform/Sys.h"
#include "editor/data/EditConfig.h"
#include "editor/data/StageLoad.h"
#include "editor/framework/DialogIds.h"
#include "editor/shell/win32/NewStageDialogIds.h"
#include "editor/shell/win32/StageEditWindow.h"
#include "tests/editor/shell/win32/EditorDriver.h"

namespace editor_outside_paths_test {

using namespace editor_driver;

const char kRefused[] = " はゲームのフォルダの外を指すため開きません";
// Not a stage: its first four bytes read as a recent version without the end
// marker, so it looks like a save that broke off.
const std::vector<uint8_t> kText = {'n', 'o', 't', ' ', 'a', ' ', 's', 't', 'a', 'g', 'e'};

// The project folder one below the test's own: "..\\outside\\" lies outside
// the editor's working folder and inside the test's.
class EditorOutsidePathsTest : public ::testing::Test {
protected:
    TempDir m_dir;
    void SetUp() override
    {
        ASSERT_TRUE(SysCreateDirectory("outside"));
        ASSERT_TRUE(SysCreateDirectory("game"));
        ASSERT_TRUE(SetCurrentDirectoryW(L"game"));
        ASSERT_TRUE(PrepareGameFolder());
        ASSERT_TRUE(CopyFileW((BuildFolder() + L"\\editor.exe").c_str(), L"editor.exe", FALSE));
        ASSERT_TRUE(SysCreateDirectory("e_data"));
        ASSERT_TRUE(SysCreateDirectory("data\\work"));
    }
    static std::string Report() { return ReadFileText("Report_Editor.txt"); }
    // The sample's first stage as the kept copy of path: moved over it, it
    // would open.
    static bool KeepStageFor(const char* path)
    {
        return WriteFileBytes(StageBackupPath(path).c_str(), ReadFileBytes(kSampleStagePath));
    }
    static bool SaveSettings(const char* lpLastStage, const char* lpTemplate)
    {
        cEditConfig config;
        config.m_strLastStage = lpLastStage;
        if (lpTemplate)
            config.m_strTemplateStage = lpTemplate;
        return SaveEditConfigFile(config, "e_data\\EditConfig.dat");
    }
};

// The stage editor window (the dialog whose title starts with the program's
// name), waited for.
HWND StageEditor(cEditor& editor, DWORD ms = 60000)
{
    const DWORD start = GetTickCount();
    for (;;) {
        for (HWND h : editor.VisibleWindows())
            if (ClassOf(h) == L"#32770" && WindowTitle(h).rfind("Tarnwick", 0) == 0)
                return h;
        if (GetTickCount() - start >= ms || editor.Ended())
            return nullptr;
        Pump(20);
    }
}

TEST_F(EditorOutsidePathsTest, ALastStageOutsideIsNeitherRecoveredNorOpened)
{
    ASSERT_TRUE(WriteFileBytes("..\\outside\\x.txt", kText));
    const struct {
        const char* path;
        bool exists;
    } cases[] = {
        {"..\\outside\\x.txt", true},            // looks unfinished: the copy would replace it
        {"..\\outside\\new.stg4_666", false},    // missing: the copy would make it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        ASSERT_TRUE(SaveSettings(c.path, nullptr));
        ASSERT_TRUE(KeepStageFor(c.path));
        cEditor editor;
        ASSERT_TRUE(editor.Start());
        editor.m_hTop = editor.WaitWindow(L"Tarnwick_Editor", 120000);
        ASSERT_NE(nullptr, editor.m_hTop) << editor.Describe() << "\n" << Report();
        // No stage open: the title is the program's name alone.
        HWND stageEditor = StageEditor(editor);
        ASSERT_NE(nullptr, stageEditor) << editor.Describe();
        EXPECT_EQ("Tarnwick", WindowTitle(stageEditor));
        EXPECT_NE(std::string::npos, Report().find(std::string(c.path) + kRefused)) << Report();

        PostMessageW(editor.m_hTop, WM_CLOSE, 0, 0);
        std::vector<std::string> others;
        EXPECT_EQ(0, editor.AnswerUntilEnded({}, others));
        for (const std::string& other : others)
            ADD_FAILURE() << "a box: " << other;
        EXPECT_EQ(c.exists, SysPathExists(c.path));
        EXPECT_TRUE(SysPathExists(StageBackupPath(c.path).c_str()));
        cEditConfig after;
        ASSERT_TRUE(LoadEditConfigFile(after, "e_data\\EditConfig.dat"));
        EXPECT_STREQ("", after.m_strLastStage.c_str());
    }
    EXPECT_EQ(kText, ReadFileBytes("..\\outside\\x.txt"));
}

TEST_F(EditorOutsidePathsTest, ATemplateOutsideIsNeitherRecoveredNorRead)
{
    const char kTemplate[] = "..\\outside\\T.stg4_***";
    const char kFound[] = "..\\outside\\T.stg4_100";   // the newest numbered file of the template
    ASSERT_TRUE(WriteFileBytes(kFound, kText));
    ASSERT_TRUE(KeepStageFor(kFound));
    ASSERT_TRUE(SaveSettings(kSampleStagePath, kTemplate));
    cEditor editor;
    ASSERT_TRUE(editor.Open()) << editor.Describe();
    const char kDialog[] = "ステージの新規作成";
    ASSERT_TRUE(editor.Walk({{"", -1, kCmdNewStage}}));
    ASSERT_NE(nullptr, editor.Titled(kDialog));
    EXPECT_EQ(kTemplate, editor.Text(kDialog, -1, IDC_NEW_STAGE_TEMPLATE));
    ASSERT_TRUE(editor.Walk({{kDialog, -1, IDC_OK}}));
    HWND ask = editor.WaitBoxSaying("現在のステージは破棄されます。\n新規作成しますか？\n");
    ASSERT_NE(nullptr, ask) << editor.Describe();
    ASSERT_TRUE(editor.Reply(ask, IDYES));
    HWND refusal = editor.WaitBoxSaying("作業フォルダの外のファイルは選べません。");
    ASSERT_NE(nullptr, refusal) << editor.Describe();
    EXPECT_EQ("エラー", WindowTitle(refusal));
    ASSERT_TRUE(editor.Reply(refusal, IDOK));
    // The open stage stays open.
    EXPECT_EQ(std::string("Tarnwick  ") + kSampleStagePath, WindowTitle(editor.m_hStageEditor));
    EXPECT_NE(std::string::npos, Report().find(std::string(kTemplate) + kRefused)) << Report();

    PostMessageW(editor.m_hTop, WM_CLOSE, 0, 0);
    std::vector<std::string> others;
    EXPECT_EQ(0, editor.AnswerUntilEnded({}, others));
    for (const std::string& other : others)
        ADD_FAILURE() << "a box: " << other;
    EXPECT_EQ(kText, ReadFileBytes(kFound));
    EXPECT_TRUE(SysPathExists(StageBackupPath(kFound).c_str()));
}

} // namespace editor_outside_paths_test
