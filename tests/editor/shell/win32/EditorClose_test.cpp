// editor.exe asked to close from outside while its windows are open: from
// its taskbar button, from the task list and by the end of the session. With
// a dialog waiting in a sheet or window the author is asked to finish it
// first and nothing is taken down under it; a sheet's edits that were not
// applied are asked about as its own OK or Cancel would settle them; on its
// way out it shows no error box, and its settings are written at the end,
// with the stage editor's place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/platform/Sys.h"
#include "editor/data/EditConfig.h"
#include "editor/database/DatabaseSheetIds.h"
#include "editor/database/DbEffectPageIds.h"
#include "editor/objects/sheets/win32/BlockDataSheetIds.h"
#include "editor/objects/sheets/win32/CharaDataSheetIds.h"
#include "editor/objects/sheets/win32/DataSheetIds.h"
#include "editor/objects/worldmap/win32/WorldMapIds.h"
#include "editor/shell/settings/ProjectOptionIds.h"
#include "editor/shell/settings/SystemSettingsIds.h"
#include "editor/shell/win32/StageEditWindow.h"
#include "editor/shell/settings/win32/StageSettingsSheetIds.h"
#include "tests/editor/shell/win32/EditorDriver.h"

namespace editor_close_test {

using namespace editor_driver;

constexpr char kSettingsPath[] = "e_data\\EditConfig.dat";
// What the exit writes.
constexpr const wchar_t* kExitFiles[] = {L"e_data\\EditConfig.dat", L"data\\GValInfo.dat"};
constexpr char kFinishFirst[] = "開いているダイアログを閉じてから終了してください。";

class EditorCloseTest : public ::testing::Test {
protected:
    TempDir m_dir;
    void SetUp() override
    {
        ASSERT_TRUE(PrepareGameFolder());
        ASSERT_TRUE(CopyFileW((BuildFolder() + L"\\editor.exe").c_str(), L"editor.exe", FALSE));
        ASSERT_TRUE(SysCreateDirectory("e_data"));
    }
    // The settings of an exit with the sample stage open, and the common
    // variable names, written long ago.
    static void WriteOldSettings()
    {
        cEditConfig config;
        config.m_strLastStage = kSampleStagePath;
        ASSERT_TRUE(SaveEditConfigFile(config, kSettingsPath));
        const FILETIME old = OldTime();
        for (const wchar_t* file : kExitFiles) {
            HANDLE f = CreateFileW(file, FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
            ASSERT_NE(INVALID_HANDLE_VALUE, f);
            EXPECT_TRUE(SetFileTime(f, nullptr, nullptr, &old));
            CloseHandle(f);
        }
    }
    static FILETIME OldTime()
    {
        const SYSTEMTIME day = {2001, 1, 1, 1, 0, 0, 0, 0};
        FILETIME t = {};
        SystemTimeToFileTime(&day, &t);
        return t;
    }
    // The exit wrote its files afresh, the settings with the stage open.
    static void ExpectSettingsWritten()
    {
        const FILETIME old = OldTime();
        for (const wchar_t* file : kExitFiles) {
            WIN32_FILE_ATTRIBUTE_DATA a = {};
            ASSERT_TRUE(GetFileAttributesExW(file, GetFileExInfoStandard, &a));
            EXPECT_GT(CompareFileTime(&a.ftLastWriteTime, &old), 0) << WideToSjis(file) << " was not written";
        }
        cEditConfig config;
        ASSERT_TRUE(LoadEditConfigFile(config, kSettingsPath));
        EXPECT_STREQ(kSampleStagePath, config.m_strLastStage.c_str());
    }
    static std::string Report() { return ReadFileText("Report_Editor.txt"); }
    // The end asked for along the route carried on with the answers (the
    // session's question answered Yes, then its end told) until the editor
    // has ended in order, with no other box.
    static void EndAnswering(cEditor& editor, eRoute route, const std::map<std::string, int>& answers)
    {
        std::vector<std::string> others;
        if (route == eRoute::kSignOut) {
            EXPECT_EQ(TRUE, editor.AnswerUntilQueryAnswered(answers, others));
            editor.EndSession();
        }
        EXPECT_EQ(0, editor.AnswerUntilEnded(answers, others)) << Report();
        for (const std::string& other : others)
            ADD_FAILURE() << "a box: " << other;
    }
};

// The bytes of a file hold the text (Shift-JIS).
bool FileHolds(const char* lpPath, const char* lpText)
{
    const std::vector<uint8_t> bytes = ReadFileBytes(lpPath);
    const std::vector<uint8_t> text(lpText, lpText + std::strlen(lpText));
    return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
}

// A dialog waiting in a sheet or window (a modal run inside it).
struct cWaitingDialog {
    const char* what;
    std::vector<cStep> steps;   // to the dialog
    const char* dialog;         // its title
};
const cWaitingDialog kLayerDialog = {
    "the stage settings' layer dialog", {{"", -1, kCmdStageSettings}, {"ステージの設定", 0, IDC_SB_BG_INSERT}}, "背景"};
// A file dialog, which browses in wave\\.
const cWaitingDialog kSoundChooser = {"the system settings' sound file dialog",
                                      {{"", -1, kCmdSystem}, {"システムの設定", 2, IDC_SYS3_SOUND_BROWSE_00}},
                                      "効果音の選択"};

// Every dialog a sheet or window opens, each close route: the author is asked
// to finish the dialog first and the editor stays as it was; once the dialog
// is closed, the route ends the editor in order with no error box and the
// settings written.
TEST_F(EditorCloseTest, ADialogWaitingInASheetIsFinishedFirstOnEveryRoute)
{
    const cWaitingDialog cases[] = {
        kLayerDialog,
        kSoundChooser,
        {"the project options' program file dialog",
         {{"", -1, kCmdProjectOptions}, {"プロジェクトオプション", 0, IDC_PRJ_GAME_BROWSE}},
         "ゲームプログラムの選択"},
        {"the database's animation pattern dialog",
         {{"", -1, kCmdDatabase}, {"データベース", 1, IDC_DB_PATTERN_EDIT}},
         "アニメパターン"},
        {"the database's effect pattern dialog",
         {{"", -1, kCmdDatabase}, {"データベース", 4, IDC_DB_EFFECT_PATTERN_INSERT}},
         "アニメ"},
        {"a block sheet's condition chooser",
         {{"", -1, kCmdProjectOptions},
          {"プロジェクトオプション", 0, IDC_PRJ_DEFAULT_BLOCK},
          {"ブロックデータ", 0, IDC_SHEET_COND_INSERT}},
         "条件"},
        {"a chara sheet's command chooser",
         {{"", -1, kCmdProjectOptions},
          {"プロジェクトオプション", 0, IDC_PRJ_DEFAULT_CHARA},
          {"キャラデータ", 3, IDC_FLOW_CMD_INSERT}},
         "コマンド"},
        {"the world map's event dialog",
         {{"", -1, kCmdWorldMap}, {"ワールドマップ", -1, IDM_WORLD_EVENT_LAYER}, {"イベントパレット", -1, IDC_EVENT_EDIT}},
         "イベント"},
    };
    int row = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteOldSettings();
        cEditor editor;
        ASSERT_TRUE(editor.Open()) << Report();
        ASSERT_TRUE(editor.Walk(c.steps));
        HWND dialog = editor.Titled(c.dialog);
        ASSERT_NE(nullptr, dialog) << "the dialog did not open";
        for (eRoute route : {eRoute::kTaskbar, eRoute::kEndTask, eRoute::kSignOut}) {
            SCOPED_TRACE(RouteName(route));
            editor.AskToEnd(route);
            HWND box = editor.WaitBoxSaying(kFinishFirst);
            ASSERT_NE(nullptr, box) << "not asked to finish the dialog first";
            ASSERT_TRUE(editor.Reply(box, IDOK));
            if (route == eRoute::kSignOut) {
                EXPECT_EQ(FALSE, editor.QueryAnswer()) << "the session's end was not refused";
            }
            ASSERT_TRUE(editor.Responds()) << std::hex << editor.WaitExit(0);
            EXPECT_TRUE(IsWindow(dialog));
        }
        // The dialog closed, the route ends the editor with its sheet open.
        ASSERT_TRUE(editor.Close(c.dialog));
        const eRoute route = static_cast<eRoute>(row++ % 3);
        SCOPED_TRACE(RouteName(route));
        editor.AskToEnd(route);
        // Whatever was touched is left as it was.
        const std::map<std::string, int> answers = {
            {"ステージが変更された可能性があります。\n保存しますか？", IDNO},
            {"コモンパレットが変更された可能性があります。\n保存しますか？", IDNO},
            {"ワールドマップが変更された可能性があります。\n保存しますか？", IDNO},
            {"「ステージの設定」の変更が適用されていません。\n適用しますか？", IDNO},
            {"「システムの設定」の変更が適用されていません。\n適用しますか？", IDNO},
            {"「プロジェクトオプション」の変更が適用されていません。\n適用しますか？", IDNO},
            {"「データベース」の変更が適用されていません。\n適用しますか？", IDNO},
            {"「ブロックデータ」の変更が適用されていません。\n適用しますか？", IDNO},
            {"「キャラデータ」の変更が適用されていません。\n適用しますか？", IDNO},
        };
        EndAnswering(editor, route, answers);
        ExpectSettingsWritten();
    }
}

// The files under a folder, with their sizes.
std::map<std::wstring, uintmax_t> FilesUnder(const wchar_t* lpFolder)
{
    std::map<std::wstring, uintmax_t> files;
    std::error_code ec;
    for (const auto& e : std::filesystem::recursive_directory_iterator(lpFolder, ec))
        files[e.path().wstring()] = e.is_regular_file() ? e.file_size() : 0;
    return files;
}

// The session ends while a dialog waits in a sheet (its question was
// refused, the end came all the same): the settings are written in the
// working folder, also while a file dialog browses in another folder (which
// moves the process's current folder there), and nothing lands in that
// folder; the editor, whose windows cannot be taken down under the dialog,
// is left to the session to end, without crashing meanwhile.
TEST_F(EditorCloseTest, TheSessionsEndWhileADialogWaitsWritesTheSettings)
{
    for (const cWaitingDialog& c : {kLayerDialog, kSoundChooser}) {
        SCOPED_TRACE(c.what);
        WriteOldSettings();
        const std::map<std::wstring, uintmax_t> wave = FilesUnder(L"wave");
        cEditor editor;
        ASSERT_TRUE(editor.Open()) << Report();
        ASSERT_TRUE(editor.Walk(c.steps));
        HWND dialog = editor.Titled(c.dialog);
        ASSERT_NE(nullptr, dialog);
        editor.EndSession();
        for (int i = 0; i < 1500 && !editor.m_End.m_bDone; ++i)
            Pump(20);
        ASSERT_TRUE(editor.m_End.m_bDone);
        ExpectSettingsWritten();
        EXPECT_TRUE(FilesUnder(L"wave") == wave) << "files written under wave\\";
        EXPECT_TRUE(editor.Responds()) << std::hex << editor.WaitExit(0);
        EXPECT_TRUE(IsWindow(dialog));
    }
}

// A file the exit cannot write (a folder stands in its place) leaves its line
// in the report; the editor ends in order without a box. The project's
// options are written as the stage editor's window goes.
TEST_F(EditorCloseTest, AFileTheExitCannotWriteLeavesItsReportLine)
{
    WriteOldSettings();
    cEditor editor;
    ASSERT_TRUE(editor.Open()) << Report();
    std::vector<const wchar_t*> files(std::begin(kExitFiles), std::end(kExitFiles));
    files.push_back(L"data\\PrjOption.dat");
    for (const wchar_t* file : files) {
        ASSERT_TRUE(DeleteFileW(file));
        ASSERT_TRUE(CreateDirectoryW(file, nullptr));
    }
    editor.AskToEnd(eRoute::kTaskbar);
    EndAnswering(editor, eRoute::kTaskbar,
                 {{"ステージが変更された可能性があります。\n保存しますか？", IDNO},
                  {"コモンパレットが変更された可能性があります。\n保存しますか？", IDNO}});
    const std::string report = Report();
    for (const wchar_t* file : files)
        EXPECT_NE(std::string::npos, report.find(WideToSjis(file) + " の保存に失敗しました！")) << report;
}

// The stage editor's window moved, then the editor ended along each route:
// the settings written at the end hold where that window stood, also when
// the session's end (after which the process may be ended at any moment)
// ends it.
TEST_F(EditorCloseTest, TheStageEditorsPlaceIsKeptOnEveryRoute)
{
    for (eRoute route : {eRoute::kTaskbar, eRoute::kSignOut}) {
        SCOPED_TRACE(RouteName(route));
        WriteOldSettings();
        cEditor editor;
        ASSERT_TRUE(editor.Open()) << Report();
        const int x = route == eRoute::kTaskbar ? 37 : 53, y = 41;
        ASSERT_TRUE(SetWindowPos(editor.m_hStageEditor, nullptr, x, y, 0, 0,
                                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE));
        ASSERT_TRUE(editor.Responds());
        RECT r = {};
        ASSERT_TRUE(GetWindowRect(editor.m_hStageEditor, &r));
        editor.AskToEnd(route);
        const std::map<std::string, int> answers = {
            {"ステージが変更された可能性があります。\n保存しますか？", IDNO},
            {"コモンパレットが変更された可能性があります。\n保存しますか？", IDNO},
        };
        EndAnswering(editor, route, answers);
        cEditConfig config;
        ASSERT_TRUE(LoadEditConfigFile(config, kSettingsPath));
        ASSERT_GT(config.m_Windows.Count(), EDWND_STAGE_EDITOR);
        const cEdWindowPos& pos = config.m_Windows.At(EDWND_STAGE_EDITOR);
        EXPECT_EQ(1, pos.m_bSaved);
        EXPECT_EQ(r.left, pos.m_nX);
        EXPECT_EQ(r.top, pos.m_nY);
    }
}

// The session ends without its question answered (a forced end after a
// refusal): nothing can keep it going, so a Cancel skips no later question.
// The database window's edit answered Cancel, the stage's changes are still
// offered for saving.
TEST_F(EditorCloseTest, AtTheSessionsEndACancelSkipsNoLaterQuestion)
{
    WriteOldSettings();
    const char kAnimeSets[] = "data\\database\\AnimeSet.dat";
    const std::vector<uint8_t> stage = ReadFileBytes(kSampleStagePath), sets = ReadFileBytes(kAnimeSets);
    cEditor editor;
    ASSERT_TRUE(editor.Open()) << Report();
    // Every block cleared: the stage has changes that are not on disk.
    PostMessageW(editor.m_hStageEditor, WM_COMMAND, kCmdClearBlocks, 0);
    HWND clear = editor.WaitBoxSaying("全てのブロックをクリアしますか？");
    ASSERT_NE(nullptr, clear);
    ASSERT_TRUE(editor.Reply(clear, IDYES));
    ASSERT_TRUE(editor.Walk({{"", -1, kCmdDatabase}}));
    ASSERT_NE(nullptr, editor.Titled("データベース"));
    ASSERT_TRUE(editor.Type("データベース", 0, IDC_DB_NAME, "閉じる前の名前"));
    editor.EndSession();
    const std::map<std::string, int> answers = {
        {"「データベース」の変更が適用されていません。\n適用しますか？", IDCANCEL},
        {"ステージが変更された可能性があります。\n保存しますか？", IDYES},
        {"コモンパレットが変更された可能性があります。\n保存しますか？", IDNO},
    };
    std::vector<std::string> others;
    EXPECT_EQ(0, editor.AnswerUntilEnded(answers, others)) << Report();
    for (const std::string& other : others)
        ADD_FAILURE() << "a box: " << other;
    EXPECT_TRUE(ReadFileBytes(kAnimeSets) == sets);
    EXPECT_FALSE(ReadFileBytes(kSampleStagePath) == stage) << "the stage's changes were not offered for saving";
    ExpectSettingsWritten();
}

// Each kind of sheet with an edit not applied yet, closed from the taskbar:
// asked about as its OK or Cancel would settle it. Yes applies the edit
// (its file written, or the document it changed offered for saving next),
// No drops it, Cancel keeps the editor and the sheet with the edit.
TEST_F(EditorCloseTest, ASheetsUnappliedEditsAreAskedAboutAtTheClose)
{
    const char kTyped[] = "閉じる前の名前";
    const struct {
        const char* what;
        std::vector<cStep> steps;   // to the sheet
        const char* sheet;
        int page;
        WORD edit;
        eRoute route;
        int answer;
        const char* file;           // where an applied edit ends up
        bool saveStage;             // the applied edit changed the stage: its save question follows
    } cases[] = {
        {"the database window", {{"", -1, kCmdDatabase}}, "データベース", 0, IDC_DB_NAME, eRoute::kTaskbar, IDYES,
         "data\\database\\AnimeSet.dat", false},
        {"the system settings, at the session's end", {{"", -1, kCmdSystem}}, "システムの設定", 0, IDC_SYS1_TITLE,
         eRoute::kSignOut, IDYES, "data\\System.dat", false},
        {"the project options, dropped", {{"", -1, kCmdProjectOptions}}, "プロジェクトオプション", 0,
         IDC_PRJ_GAME_PATH, eRoute::kEndTask, IDNO, "data\\PrjOption.dat", false},
        {"the stage settings", {{"", -1, kCmdStageSettings}}, "ステージの設定", 0, IDC_SB_NAME, eRoute::kTaskbar, IDYES,
         kSampleStagePath, true},
        {"a data sheet of a default block, at the session's end",
         {{"", -1, kCmdProjectOptions}, {"プロジェクトオプション", 0, IDC_PRJ_DEFAULT_BLOCK}}, "ブロックデータ", 0,
         IDC_BLOCK_NAME, eRoute::kSignOut, IDYES, "data\\PrjOption.dat", false},
        {"the database window, cancelled", {{"", -1, kCmdDatabase}}, "データベース", 0, IDC_DB_NAME, eRoute::kTaskbar,
         IDCANCEL, "data\\database\\AnimeSet.dat", false},
        {"the system settings, cancelled at the session's end", {{"", -1, kCmdSystem}}, "システムの設定", 0,
         IDC_SYS1_TITLE, eRoute::kSignOut, IDCANCEL, "data\\System.dat", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteOldSettings();
        const std::vector<uint8_t> before = ReadFileBytes(c.file);
        ASSERT_FALSE(before.empty());
        cEditor editor;
        ASSERT_TRUE(editor.Open()) << Report();
        ASSERT_TRUE(editor.Walk(c.steps));
        ASSERT_NE(nullptr, editor.Titled(c.sheet));
        ASSERT_TRUE(editor.Type(c.sheet, c.page, c.edit, kTyped));
        editor.AskToEnd(c.route);
        if (c.route != eRoute::kSignOut) {
            HWND exit = editor.WaitBoxSaying(kExitQuestion);
            ASSERT_NE(nullptr, exit);
            ASSERT_TRUE(editor.Reply(exit, IDYES));
        }
        HWND box = editor.WaitBoxSaying(std::string("「") + c.sheet + "」の変更が適用されていません。\n適用しますか？");
        ASSERT_NE(nullptr, box) << "no question about the sheet's edit";
        EXPECT_EQ("適用確認", WindowTitle(box));
        ASSERT_TRUE(editor.Reply(box, c.answer));
        std::map<std::string, int> answers = {
            {"ステージが変更された可能性があります。\n保存しますか？", c.saveStage ? IDYES : IDNO},
            {"コモンパレットが変更された可能性があります。\n保存しますか？", IDNO},
            {"「プロジェクトオプション」の変更が適用されていません。\n適用しますか？", IDNO},
        };
        std::vector<std::string> others;
        if (c.route == eRoute::kSignOut) {
            // Cancel refuses the session's end; else it ends.
            EXPECT_EQ(c.answer == IDCANCEL ? FALSE : TRUE, editor.AnswerUntilQueryAnswered(answers, others));
            if (c.answer != IDCANCEL)
                editor.EndSession();
        }
        if (c.answer == IDCANCEL) {
            // The editor, the sheet and its edit stay.
            EXPECT_TRUE(editor.Responds());
            EXPECT_NE(nullptr, editor.Titled(c.sheet, 0));
            EXPECT_TRUE(ReadFileBytes(c.file) == before);
            editor.AskToEnd(eRoute::kEndTask);
            answers[std::string("「") + c.sheet + "」の変更が適用されていません。\n適用しますか？"] = IDNO;
            EXPECT_EQ(0, editor.AnswerUntilEnded(answers, others)) << Report();
            EXPECT_TRUE(ReadFileBytes(c.file) == before);
        } else {
            EXPECT_EQ(0, editor.AnswerUntilEnded(answers, others)) << Report();
            EXPECT_EQ(c.answer == IDYES, FileHolds(c.file, kTyped));
        }
        for (const std::string& other : others)
            ADD_FAILURE() << "a box: " << other;
        ExpectSettingsWritten();
    }
}

} // namespace editor_close_test
