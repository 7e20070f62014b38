// editor.exe under Wine as an author starts it in the folder it ships in,
// beside game.exe and the sample game: the start-up with its report log and
// folders, the whole project loaded, the orderly end by WM_CLOSE that saves
// its settings and nothing else, a second start, a damaged settings file,
// the project files it cannot do without, a folder whose path the programs
// cannot use, the save questions before the editor or the session ends, its
// private messages from another program, its toolbars, and the test play's
// running mark.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/platform/Sys.h"
#include "editor/data/EditConfig.h"
#include "editor/data/StageDocument.h"
#include "editor/shell/ProjectLoad.h"
#include "game/data/records/EdStage.h"
#include "tests/common/window/win32/WindowTestSupport.h"
#include "tests/game/shell/win32/GameProcess.h"

#include <commctrl.h>

using namespace tw_test;

namespace {

const char kConfirmExit[] = "終了しますか？\n";

class cEditorProcess : public cGameProcess {
public:
    cEditorProcess() { m_strProgram = L"editor.exe"; }
    HWND WaitTopWindow(DWORD ms = 30000) { return WaitWindow(L"Tarnwick_Editor", ms); }
    // WM_CLOSE, the exit question answered Yes, the end waited for.
    long CloseAndWait(HWND top)
    {
        PostMessageW(top, WM_CLOSE, 0, 0);
        HWND box = WaitBoxSaying(kConfirmExit);
        if (!box)
            return -2;
        Answer(box, IDYES);
        return WaitExit();
    }
};

// Every file under a folder with its bytes.
void Snapshot(const std::string& folder, std::map<std::string, std::vector<uint8_t>>& out)
{
    std::vector<std::string> names;
    if (!SysListDirectory(folder.c_str(), names))
        return;
    for (const std::string& n : names) {
        const std::string path = folder + "\\" + n;
        if (SysIsDirectory(path.c_str()))
            Snapshot(path, out);
        else
            out[path] = ReadFileBytes(path.c_str());
    }
}

class EditorProgramTest : public ::testing::Test {
protected:
    TempDir m_dir;
    void SetUp() override
    {
        ASSERT_TRUE(PrepareGameFolder());
        ASSERT_TRUE(CopyFileW((BuildFolder() + L"\\editor.exe").c_str(), L"editor.exe", FALSE));
    }
    static std::string Report() { return ReadFileText("Report_Editor.txt"); }
    // The settings of an editor that ended with the stage open.
    static void RememberLastStage(const char* path)
    {
        ASSERT_TRUE(SysCreateDirectory("e_data"));
        cEditConfig config;
        config.m_strLastStage = path;
        ASSERT_TRUE(SaveEditConfigFile(config, "e_data\\EditConfig.dat"));
    }
    // The report log holds the start line and the machine description, and
    // no line of a failure.
    static void ExpectCleanReport()
    {
        const std::string r = Report();
        EXPECT_EQ(0u, r.find("App : ver 666")) << r;
        for (const char* bad : {"失敗", "読み込めません", "err V", "err L", "！"})
            EXPECT_EQ(std::string::npos, r.find(bad)) << bad << "\n" << r;
    }
};

} // namespace

TEST_F(EditorProgramTest, StartsOnTheSampleProjectAndSavesOnlyItsSettingsAtExit)
{
    std::map<std::string, std::vector<uint8_t>> before, after;
    Snapshot("data", before);
    ASSERT_FALSE(SysPathExists("e_data"));

    cEditorProcess editor;
    ASSERT_TRUE(editor.Start());
    HWND top = editor.WaitTopWindow();
    ASSERT_NE(nullptr, top) << Report();
    EXPECT_EQ("Tarnwick", WindowTitle(top));
    // Off screen: only its taskbar button shows.
    RECT r = {};
    GetWindowRect(top, &r);
    EXPECT_EQ(9999, r.left);
    EXPECT_EQ(9999, r.top);
    for (int32_t i = 0; i < kEditorFolderCount; ++i)
        EXPECT_TRUE(SysIsDirectory(EditorFolder(i))) << EditorFolder(i);
    ExpectCleanReport();
    EXPECT_FALSE(SysPathExists("EC_Editor.txt"));

    EXPECT_EQ(0, editor.CloseAndWait(top));
    ExpectCleanReport();
    cEditConfig config;
    EXPECT_TRUE(LoadEditConfigFile(config, "e_data\\EditConfig.dat"));
    EXPECT_STREQ("", config.m_strLastStage.c_str());
    // The project is left as it was (its variable names are written back as they are).
    Snapshot("data", after);
    EXPECT_EQ(before.size(), after.size());
    for (const auto& f : before)
        EXPECT_TRUE(after[f.first] == f.second) << f.first;
}

// User and kernel time of a process in milliseconds.
double ProcessorMs(HANDLE process)
{
    FILETIME created, ended, kernel, user;
    if (!GetProcessTimes(process, &created, &ended, &kernel, &user))
        return -1;
    auto ms = [](const FILETIME& t) {
        return static_cast<double>(static_cast<uint64_t>(t.dwHighDateTime) << 32 | t.dwLowDateTime) / 10000.0;
    };
    return ms(kernel) + ms(user);
}

TEST_F(EditorProgramTest, AnIdleEditorWaitsForMessages)
{
    cEditorProcess editor;
    ASSERT_TRUE(editor.Start());
    HWND top = editor.WaitTopWindow();
    ASSERT_NE(nullptr, top) << Report();
    Pump(500);
    const double before = ProcessorMs(editor.m_pi.hProcess);
    ASSERT_GE(before, 0);
    Pump(2000);
    const double used = ProcessorMs(editor.m_pi.hProcess) - before;
    EXPECT_LT(used, 400) << "ms of processor time in 2 s of idling";
    EXPECT_EQ(0, editor.CloseAndWait(top));
}

TEST_F(EditorProgramTest, ExitQuestionAnsweredNoKeepsItRunning)
{
    cEditorProcess editor;
    ASSERT_TRUE(editor.Start());
    HWND top = editor.WaitTopWindow();
    ASSERT_NE(nullptr, top) << Report();
    PostMessageW(top, WM_CLOSE, 0, 0);
    HWND box = editor.WaitBoxSaying(kConfirmExit);
    ASSERT_NE(nullptr, box);
    EXPECT_EQ("終了確認", WindowTitle(box));
    Answer(box, IDNO);
    Pump(500);
    EXPECT_FALSE(editor.Ended());
    EXPECT_FALSE(SysPathExists("e_data\\EditConfig.dat"));
    EXPECT_EQ(0, editor.CloseAndWait(top));
    EXPECT_TRUE(SysPathExists("e_data\\EditConfig.dat"));
}

TEST_F(EditorProgramTest, ASecondStartIsRefusedAndTheFirstRunsOn)
{
    cEditorProcess first;
    ASSERT_TRUE(first.Start());
    HWND top = first.WaitTopWindow();
    ASSERT_NE(nullptr, top) << Report();

    cEditorProcess second;
    ASSERT_TRUE(second.Start());
    HWND box = second.WaitBoxSaying("既に起動しています");
    ASSERT_NE(nullptr, box);
    EXPECT_EQ("二重起動", WindowTitle(box));
    Answer(box, IDOK);
    EXPECT_EQ(0, second.WaitExit());
    EXPECT_FALSE(first.Ended());
    EXPECT_EQ(0, first.CloseAndWait(top));
}

TEST_F(EditorProgramTest, DamagedSettingsAreReportedAndTheDefaultsUsed)
{
    ASSERT_TRUE(SysCreateDirectory("e_data"));
    ASSERT_TRUE(WriteFileBytes("e_data\\EditConfig.dat", {0x9A, 0x02, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 1, 2}));
    std::map<std::string, std::vector<uint8_t>> before, after;
    Snapshot("data", before);

    cEditorProcess editor;
    ASSERT_TRUE(editor.Start());
    HWND top = editor.WaitTopWindow();
    ASSERT_NE(nullptr, top) << Report();
    EXPECT_NE(std::string::npos, Report().find("e_data\\EditConfig.dat")) << Report();
    EXPECT_EQ(0, editor.CloseAndWait(top));
    // Written whole at the exit, with the defaults.
    cEditConfig config;
    ASSERT_TRUE(LoadEditConfigFile(config, "e_data\\EditConfig.dat"));
    EXPECT_EQ(cEditConfig().m_nNewStagePalette, config.m_nNewStagePalette);
    Snapshot("data", after);
    EXPECT_TRUE(before == after);
}

TEST_F(EditorProgramTest, AMissingSheetEndsTheStartAndForgetsTheLastStage)
{
    // The last stage is remembered, and a sheet the editor draws with is gone.
    RememberLastStage("data\\stg4\\Field-1.stg4_666");
    ASSERT_TRUE(SysDeleteFile("bmp\\Mark.bmp"));

    cEditorProcess editor;
    ASSERT_TRUE(editor.Start());
    HWND box = editor.WaitBoxSaying("bmp\\Mark.bmp が読み込めません！");
    ASSERT_NE(nullptr, box) << Report();
    Answer(box, IDOK);
    box = editor.WaitBoxSaying(
        "プロジェクトのロードに失敗しました！フォルダやファイルの位置や名称が変更された可能性があります！");
    ASSERT_NE(nullptr, box);
    Answer(box, IDOK);
    EXPECT_EQ(0, editor.WaitExit());
    cEditConfig after;
    ASSERT_TRUE(LoadEditConfigFile(after, "e_data\\EditConfig.dat"));
    EXPECT_STREQ("", after.m_strLastStage.c_str());
}

TEST_F(EditorProgramTest, TheLastStageIsOpenedAgain)
{
    RememberLastStage("data\\stg4\\Field-1.stg4_666");

    cEditorProcess editor;
    ASSERT_TRUE(editor.Start());
    HWND top = editor.WaitTopWindow();
    ASSERT_NE(nullptr, top) << Report();
    ExpectCleanReport();
    EXPECT_EQ(0, editor.CloseAndWait(top));
    cEditConfig after;
    ASSERT_TRUE(LoadEditConfigFile(after, "e_data\\EditConfig.dat"));
    EXPECT_STREQ("data\\stg4\\Field-1.stg4_666", after.m_strLastStage.c_str());
}

// A game that the editor started: found by its window, asked to close as a
// player closes it, and never left behind by a test that failed.
class cStartedGame {
public:
    ~cStartedGame()
    {
        if (!m_hProcess)
            return;
        if (WaitForSingleObject(m_hProcess, 0) == WAIT_TIMEOUT)
            TerminateProcess(m_hProcess, 99);
        CloseHandle(m_hProcess);
    }
    // Waits (pumping) for the game's window to show.
    bool Wait(DWORD ms)
    {
        const DWORD start = GetTickCount();
        while (GetTickCount() - start < ms) {
            HWND w = FindWindowW(L"Tarnwick", nullptr);
            if (w && IsWindowVisible(w)) {
                DWORD pid = 0;
                GetWindowThreadProcessId(w, &pid);
                m_hWnd = w;
                m_hProcess = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, pid);
                return m_hProcess != nullptr;
            }
            Pump(50);
        }
        return false;
    }
    bool CloseAndWait(DWORD ms)
    {
        PostMessageW(m_hWnd, WM_CLOSE, 0, 0);
        const DWORD start = GetTickCount();
        while (WaitForSingleObject(m_hProcess, 0) == WAIT_TIMEOUT) {
            if (GetTickCount() - start >= ms)
                return false;
            Pump(20);
        }
        return true;
    }
    HWND m_hWnd = nullptr;
    HANDLE m_hProcess = nullptr;
};

TEST_F(EditorProgramTest, ATestPlayStartsTheGameOnTheStageAndTheEditorResumesAfterIt)
{
    RememberLastStage("data\\stg4\\Field-1.stg4_666");

    cEditorProcess editor;
    ASSERT_TRUE(editor.Start());
    HWND stageEditor = editor.WaitWindow(L"#32770", 30000);
    ASSERT_EQ("Tarnwick  data\\stg4\\Field-1.stg4_666", WindowTitle(stageEditor)) << Report();
    HWND top = editor.WaitTopWindow();
    ASSERT_NE(nullptr, top);

    // The toolbar's "テストプレイ": the game comes up on the stage.
    PostMessageW(stageEditor, WM_COMMAND, 40081, 0);
    {
        cStartedGame game;
        ASSERT_TRUE(game.Wait(60000)) << Report();
        Pump(1000);
        const std::string gameReport = ReadFileText("Report_Game.txt");
        EXPECT_EQ(0u, gameReport.find("App : ver 666")) << gameReport;
        EXPECT_EQ(std::string::npos, gameReport.find("読み込みに失敗")) << gameReport;
        EXPECT_TRUE(game.CloseAndWait(30000));
    }
    // The editor heard the end: the next request starts a game at once
    // (a running mark left set would ignore it, then refuse it).
    Pump(500);
    PostMessageW(stageEditor, WM_COMMAND, 40081, 0);
    {
        cStartedGame game;
        ASSERT_TRUE(game.Wait(60000)) << Report();
        EXPECT_TRUE(game.CloseAndWait(30000));
    }
    Pump(500);
    EXPECT_FALSE(editor.Ended());
    EXPECT_EQ(nullptr, FindWindowW(L"Tarnwick", nullptr));
    ExpectCleanReport();
    EXPECT_EQ(0, editor.CloseAndWait(top));
}

TEST_F(EditorProgramTest, WithoutDataTheDefaultIsCopiedOnlyWhenAsked)
{
    ASSERT_TRUE(SysRemoveTree("data"));
    for (int answer : {IDNO, IDYES}) {
        cEditorProcess editor;
        ASSERT_TRUE(editor.Start());
        HWND box = editor.WaitBoxSaying("データが存在しません！デフォルトデータを作成しますか？\n");
        ASSERT_NE(nullptr, box) << Report();
        Answer(box, answer);
        if (answer == IDNO) {
            EXPECT_EQ(0, editor.WaitExit());
            EXPECT_FALSE(SysPathExists("data"));
            continue;
        }
        HWND top = editor.WaitTopWindow();
        ASSERT_NE(nullptr, top) << Report();
        EXPECT_TRUE(SysPathExists("data\\System.dat"));
        EXPECT_EQ(0, editor.CloseAndWait(top));
    }
}

namespace {

// The text of a message box (its text control) as the system shows it.
std::wstring BoxTextWide(HWND box)
{
    std::wstring best;
    EnumChildWindows(box, LongestStatic, reinterpret_cast<LPARAM>(&best));
    return best;
}

} // namespace

TEST_F(EditorProgramTest, AFolderWhosePathCannotBeUsedIsToldOfByBothPrograms)
{
    wchar_t here[MAX_PATH] = {};
    ASSERT_GT(GetCurrentDirectoryW(MAX_PATH, here), 0u);
    // A folder named with a character Shift-JIS lacks, and one whose path
    // leaves no room for the names the programs make in it.
    const std::wstring cafe = std::wstring(here) + L"\\Caf\u00e9";
    ASSERT_TRUE(CreateDirectoryW(cafe.c_str(), nullptr));
    std::wstring deep = here;
    while (deep.size() < 246) {
        const size_t n = std::min<size_t>(40, 246 - deep.size() - 1);
        if (n == 0)
            break;
        deep += L"\\" + std::wstring(n, L'd');
        ASSERT_TRUE(CreateDirectoryW(deep.c_str(), nullptr)) << deep.size();
    }
    const struct {
        std::wstring folder;
        const char* reason;
    } folders[] = {
        {cafe, "Shift-JIS で表せない文字が含まれている"},
        {deep, "パスが長すぎる"},
    };
    for (const auto& f : folders) {
        for (const wchar_t* program : {L"game.exe", L"editor.exe"}) {
            SCOPED_TRACE(WideToSjis((std::wstring(program) + L" in " + f.folder).c_str()));
            ASSERT_TRUE(CopyFileW(program, (f.folder + L"\\" + program).c_str(), FALSE));
            ASSERT_TRUE(SetCurrentDirectoryW(f.folder.c_str()));
            cGameProcess started;
            started.m_strProgram = program;
            const bool ok = started.Start();
            SetCurrentDirectoryW(here);
            ASSERT_TRUE(ok);
            // Said in a box before it ends, the folder's path shown as it is.
            HWND box = started.WaitBox();
            ASSERT_NE(nullptr, box);
            const std::wstring text = BoxTextWide(box);
            EXPECT_NE(std::wstring::npos, text.find(SjisToWide(f.reason))) << WideToSjis(text.c_str());
            EXPECT_NE(std::wstring::npos, text.find(f.folder)) << WideToSjis(text.c_str());
            EXPECT_EQ("エラー", WindowTitle(box));
            Answer(box, IDOK);
            EXPECT_EQ(0, started.WaitExit());
        }
    }
}
