// editor.exe's file choices outside the game's folder: a picture of the
// database window, a sound of the system settings, the game program of the
// project options, a background layer's picture and a world event's stage,
// chosen above the folder or on another drive, are refused with the message
// the stage and world-map dialogs give, and the path shown stays as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/platform/Sys.h"
#include "editor/data/EditConfig.h"
#include "editor/database/DatabaseSheetIds.h"
#include "editor/objects/worldmap/win32/WorldMapIds.h"
#include "editor/shell/settings/ProjectOptionIds.h"
#include "editor/shell/settings/SystemSettingsIds.h"
#include "editor/shell/win32/BackgroundDialogIds.h"
#include "editor/shell/win32/StageEditWindow.h"
#include "editor/shell/settings/win32/StageSettingsSheetIds.h"
#include "tests/editor/shell/win32/EditorDriver.h"

namespace editor_file_choice_test {

using namespace editor_driver;

constexpr char kRefusal[] = "作業フォルダの外のファイルは選べません。";

// A file of the name written in a folder above the working folder, and one
// on another drive (none when the machine has no second drive): their full
// paths.
std::vector<std::string> FilesOutside(const char* lpName)
{
    std::vector<std::string> files;
    char above[MAX_PATH] = {};
    if (GetFullPathNameA((std::string("..\\") + lpName).c_str(), MAX_PATH, above, nullptr) &&
        WriteFileBytes(above, {0}))
        files.push_back(above);
    char cur[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, cur);
    for (const char* folder : {"C:\\windows\\temp\\", "Z:\\tmp\\"}) {
        if (toupper(cur[0]) == folder[0])
            continue;
        const std::string path = std::string(folder) + lpName;
        if (WriteFileBytes(path.c_str(), {0})) {
            files.push_back(path);
            break;
        }
    }
    return files;
}

TEST(EditorFileChoiceTest, AFileOutsideTheGamesFolderIsRefused)
{
    TempDir dir;
    ASSERT_TRUE(PrepareGameFolder());
    ASSERT_TRUE(CopyFileW((BuildFolder() + L"\\editor.exe").c_str(), L"editor.exe", FALSE));
    ASSERT_TRUE(SysCreateDirectory("e_data"));
    cEditConfig config;
    config.m_strLastStage = kSampleStagePath;
    ASSERT_TRUE(SaveEditConfigFile(config, "e_data\\EditConfig.dat"));
    const std::string name = "tw_outside_" + std::to_string(GetCurrentProcessId());
    const struct {
        const char* what;
        std::vector<cStep> open;   // to the window with the browse button
        const char* window;        // that window (a sheet: the page)
        int page;
        WORD browse, edit;
        const char* files;         // the file dialog's title
        std::string ext;
        std::vector<const char*> close;   // the windows closed afterwards, in order
    } cases[] = {
        {"a picture of the database", {{"", -1, kCmdDatabase}}, "データベース", 7, IDC_DB_BROWSE, IDC_DB_PATH,
         "ビットマップの選択", ".bmp", {"データベース"}},
        {"a sound of the system settings", {{"", -1, kCmdSystem}}, "システムの設定", 2, IDC_SYS3_SOUND_BROWSE_00,
         IDC_SYS3_SOUND_00, "効果音の選択", ".wav", {"システムの設定"}},
        {"the game program of the project options", {{"", -1, kCmdProjectOptions}}, "プロジェクトオプション", 0,
         IDC_PRJ_GAME_BROWSE, IDC_PRJ_GAME_PATH, "ゲームプログラムの選択", ".exe", {"プロジェクトオプション"}},
        {"a background layer's picture",
         {{"", -1, kCmdStageSettings}, {"ステージの設定", 0, IDC_SB_BG_INSERT}}, "背景", -1, IDC_BG_BROWSE,
         IDC_BG_IMAGE, "ビットマップの選択", ".bmp", {"背景", "ステージの設定"}},
        {"a world event's stage",
         {{"", -1, kCmdWorldMap}, {"ワールドマップ", -1, IDM_WORLD_EVENT_LAYER}, {"イベントパレット", -1, IDC_EVENT_EDIT}},
         "イベント", -1, IDC_WEV_BROWSE, IDC_WEV_STAGE, "ステージファイルの選択", ".stg4_666",
         {"イベント", "ワールドマップ"}},
    };
    std::vector<std::string> written;
    struct cRemove {
        std::vector<std::string>& files;
        ~cRemove()
        {
            for (const std::string& f : files)
                DeleteFileA(f.c_str());
        }
    } remove{written};
    cEditor editor;
    ASSERT_TRUE(editor.Open());
    int tried = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(editor.Walk(c.open));
        ASSERT_TRUE(editor.PageOf(c.window, c.page));
        const std::string before = editor.Text(c.window, c.page, c.edit);
        const std::vector<std::string> outside = FilesOutside((name + c.ext).c_str());
        written.insert(written.end(), outside.begin(), outside.end());
        for (const std::string& file : outside) {
            SCOPED_TRACE(file);
            ASSERT_TRUE(editor.Walk({{c.window, c.page, c.browse}}));
            HWND files = editor.Titled(c.files);
            ASSERT_NE(nullptr, files);
            // The name box (a combo, or an edit) and Open.
            const std::wstring wide = SjisToWide(file.c_str());
            for (int id : {0x47c, 0x480})
                if (HWND box = GetDlgItem(files, id))
                    SendMessageW(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()));
            PostMessageW(files, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            HWND refusal = editor.WaitBoxSaying(kRefusal);
            ASSERT_NE(nullptr, refusal) << "the file was not refused";
            EXPECT_EQ("エラー", WindowTitle(refusal));
            ASSERT_TRUE(editor.Reply(refusal, IDOK));
            EXPECT_EQ(before, editor.Text(c.window, c.page, c.edit));
            ++tried;
        }
        for (const char* w : c.close)
            ASSERT_TRUE(editor.Close(w)) << w;
    }
    EXPECT_GE(tried, 5);
    PostMessageW(editor.m_hTop, WM_CLOSE, 0, 0);
    std::vector<std::string> others;
    EXPECT_EQ(0, editor.AnswerUntilEnded({}, others));
    for (const std::string& other : others)
        ADD_FAILURE() << "a box: " << other;
}

} // namespace editor_file_choice_test
