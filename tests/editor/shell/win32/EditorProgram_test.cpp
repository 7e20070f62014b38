// editor.exe under Wine as an author starts it in the folder it ships in,
// beside game.exe and the sample game: the start-up with its report log and
// folders, the whole project loaded, the orderly end by WM_CLOSE that saves
// its settings and nothing else, a second start, a damaged settings file,
// the default data copied when asked (a refused copy told), the project
// files it cannot do without, a folder whose path the programs
// cannot use, the save questions before the editor or the session ends, its
// private messages from another program, its toolbars, and the test play's
// running mark.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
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
#include "editor/shell/win32/AppWindow.h"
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

// Started with the game on a folder without "data": the game's copy has
// made it (and the author added a file) while the editor's question waits.
// Yes there leaves that folder as it is and says why the editor ends, in the
// game's words; a No (above) ends it without a box.
TEST_F(EditorProgramTest, DataMadeWhileTheQuestionWaitsIsLeftAloneAndTheFailureTold)
{
    ASSERT_TRUE(SysRemoveTree("data"));
    cEditorProcess editor;
    ASSERT_TRUE(editor.Start());
    HWND box = editor.WaitBoxSaying("データが存在しません！デフォルトデータを作成しますか？\n");
    ASSERT_NE(nullptr, box) << Report();
    ASSERT_TRUE(SysCreateDirectory("data"));
    ASSERT_TRUE(WriteFileBytes("data\\Mine.dat", {'m', 'i', 'n', 'e'}));
    std::map<std::string, std::vector<uint8_t>> before, after;
    Snapshot("data", before);
    Answer(box, IDYES);

    const char told[] = "「data」フォルダの作成に失敗…\n「default」フォルダに問題がある可能性があります。";
    box = editor.WaitBoxSaying(told);
    ASSERT_NE(nullptr, box) << editor.Describe();
    EXPECT_EQ("エラー", WindowTitle(box));
    Answer(box, IDOK);
    EXPECT_EQ(0, editor.WaitExit());
    // The report's line feeds are CR LF.
    EXPECT_NE(std::string::npos, Report().find("「data」フォルダの作成に失敗…\r\n「default」")) << Report();
    Snapshot("data", after);
    EXPECT_TRUE(before == after);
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

namespace {

const char kStagePath[] = "data\\stg4\\Field-1.stg4_666";
const char kSaveQuestion[] = "ステージが変更された可能性があります。\n保存しますか？";

struct cTitledSearch {
    DWORD pid;
    std::string title;
    HWND found;
};

BOOL CALLBACK FindTitled(HWND h, LPARAM l)
{
    cTitledSearch* s = reinterpret_cast<cTitledSearch*>(l);
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    if (pid == s->pid && IsWindowVisible(h) && WindowTitle(h) == s->title) {
        s->found = h;
        return FALSE;
    }
    return TRUE;
}

// A visible window of the program with that title, waited for up to ms.
HWND WaitTitled(cGameProcess& program, const std::string& title, DWORD ms = 30000)
{
    const DWORD start = GetTickCount();
    for (;;) {
        cTitledSearch s = {program.m_pi.dwProcessId, title, nullptr};
        EnumWindows(FindTitled, reinterpret_cast<LPARAM>(&s));
        if (s.found || GetTickCount() - start >= ms || program.Ended())
            return s.found;
        Pump(20);
    }
}

// The editor started on the sample stage, its stage editor window found.
class cEditorOnStage : public cEditorProcess {
public:
    bool Open()
    {
        if (!Start()) {
            m_strWhy = "CreateProcess failed with error " + std::to_string(GetLastError());
            return false;
        }
        // A loaded machine slows the start: the wait lasts while the editor
        // runs, bounded only against a hang, and a failure names the windows
        // the editor did show.
        m_hStageEdit = WaitTitled(*this, std::string("Tarnwick  ") + kStagePath, 180000);
        m_hTop = WaitTopWindow();
        if (m_hStageEdit && m_hTop)
            return true;
        m_strWhy = std::string(m_hStageEdit ? "no top window" : "no stage editor window") + "; the editor " + Describe();
        return false;
    }
    // Every block of the stage cleared through the editor's own command:
    // the stage has changes that are not on disk.
    bool ChangeTheStage()
    {
        PostMessageW(m_hStageEdit, WM_COMMAND, 40057, 0);
        HWND box = WaitBoxSaying("全てのブロックをクリアしますか？");
        if (!box)
            return false;
        Answer(box, IDYES);
        Pump(300);
        return true;
    }
    HWND m_hStageEdit = nullptr;
    HWND m_hTop = nullptr;
    std::string m_strWhy;  // why Open failed
};

// The stage on disk has no block left: the editor's change was saved.
bool StageSavedWithoutBlocks()
{
    cEdStage saved;
    if (!EdLoadStageFile(saved, kStagePath))
        return false;
    for (const cEdBlock& b : std::as_const(saved.m_BlockGrid))
        if (b.m_sGraphic != 0)
            return false;
    return true;
}

// A message sent to the editor from another thread (its handler may show
// boxes, which this thread answers meanwhile).
class cSentMessage {
public:
    cSentMessage(HWND h, UINT message, WPARAM wParam, LPARAM lParam)
        : m_thread([=] {
              DWORD_PTR result = 0;
              if (SendMessageTimeoutW(h, message, wParam, lParam, SMTO_NORMAL, 120000, &result))
                  m_result = static_cast<long>(result);
              m_done = true;
          })
    {
    }
    ~cSentMessage() { m_thread.join(); }
    // The handler's result once it returned (-1 when the send failed).
    long Result()
    {
        while (!m_done)
            Pump(20);
        return m_result;
    }

private:
    std::atomic<bool> m_done{false};
    std::atomic<long> m_result{-1};
    std::thread m_thread;
};

} // namespace

TEST_F(EditorProgramTest, TheSessionsEndAndATaskbarCloseOfferTheStageForSaving)
{
    RememberLastStage(kStagePath);
    const std::vector<uint8_t> original = ReadFileBytes(kStagePath);
    ASSERT_FALSE(original.empty());
    const struct {
        const char* what;
        UINT message;
        int answer;  // at the save question
    } cases[] = {
        {"closed from the taskbar", WM_CLOSE, IDYES},
        {"closed from the taskbar, then cancelled", WM_CLOSE, IDCANCEL},
        {"the session is to end", WM_QUERYENDSESSION, IDYES},
        {"the session is to end, cancelled", WM_QUERYENDSESSION, IDCANCEL},
        {"the session ends", WM_ENDSESSION, IDYES},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WriteFileBytes(kStagePath, original));
        cEditorOnStage editor;
        ASSERT_TRUE(editor.Open()) << editor.m_strWhy << "\n" << Report();
        ASSERT_TRUE(editor.ChangeTheStage());
        HWND top = editor.m_hTop;
        std::unique_ptr<cSentMessage> sent;
        if (c.message == WM_CLOSE) {
            PostMessageW(top, WM_CLOSE, 0, 0);
            HWND exit = editor.WaitBoxSaying(kConfirmExit);
            ASSERT_NE(nullptr, exit);
            Answer(exit, IDYES);
        } else {
            sent.reset(new cSentMessage(top, c.message, c.message == WM_ENDSESSION ? TRUE : 0, 0));
        }
        HWND box = editor.WaitBoxSaying(kSaveQuestion);
        ASSERT_NE(nullptr, box) << "no save question";
        EXPECT_EQ("保存確認", WindowTitle(box));
        Answer(box, c.answer);
        if (c.answer == IDCANCEL) {
            // The editor, its stage and its changes stay; the session is refused.
            if (sent)
                EXPECT_EQ(FALSE, sent->Result());
            Pump(500);
            EXPECT_FALSE(editor.Ended());
            EXPECT_TRUE(ReadFileBytes(kStagePath) == original);
            PostMessageW(top, WM_CLOSE, 0, 0);
            HWND exit = editor.WaitBoxSaying(kConfirmExit);
            ASSERT_NE(nullptr, exit);
            Answer(exit, IDYES);
            HWND again = editor.WaitBoxSaying(kSaveQuestion);
            ASSERT_NE(nullptr, again);
            Answer(again, IDNO);
            EXPECT_EQ(0, editor.WaitExit());
            EXPECT_TRUE(ReadFileBytes(kStagePath) == original);
            continue;
        }
        if (c.message == WM_QUERYENDSESSION) {
            EXPECT_EQ(TRUE, sent->Result());
            // The session ends: asked once only, the editor ends.
            cSentMessage end(top, WM_ENDSESSION, TRUE, 0);
            EXPECT_EQ(0, editor.WaitExit());
            EXPECT_EQ(nullptr, editor.WaitBox(500));
        } else {
            EXPECT_EQ(0, editor.WaitExit());
        }
        EXPECT_TRUE(StageSavedWithoutBlocks());
        // The exit's own saves were made: the stage is remembered.
        cEditConfig config;
        EXPECT_TRUE(LoadEditConfigFile(config, "e_data\\EditConfig.dat"));
        EXPECT_STREQ(kStagePath, config.m_strLastStage.c_str());
    }
}

TEST_F(EditorProgramTest, ItsPrivateMessagesFromAnotherProgramChangeNothing)
{
    RememberLastStage(kStagePath);
    cEditorOnStage editor;
    ASSERT_TRUE(editor.Open()) << editor.m_strWhy << "\n" << Report();
    // The rebuild message with another parameter, or without the editor's
    // own value; the destroy request without it; the rebuild's retry timer
    // while no rebuild waits for it.
    PostMessageW(editor.m_hTop, WM_USER, 0, 0);
    PostMessageW(editor.m_hTop, WM_USER, 1, 0);
    PostMessageW(editor.m_hTop, WM_USER, 2, 12345);
    PostMessageW(editor.m_hTop, WM_APP + 0x3F0, 0, 0);
    PostMessageW(editor.m_hTop, WM_APP + 0x3F0, 0, 1);
    PostMessageW(editor.m_hTop, WM_TIMER, kRebuildTimer, 0);
    // A command after them, on the same thread's queue: its question shows
    // once they were all handled, and only if the stage editor is still there.
    PostMessageW(editor.m_hStageEdit, WM_COMMAND, 40057, 0);
    HWND marker = editor.WaitBoxSaying("全てのブロックをクリアしますか？");
    ASSERT_NE(nullptr, marker) << "the stage editor did not answer after the messages";
    Answer(marker, IDNO);
    EXPECT_FALSE(editor.Ended());
    EXPECT_TRUE(IsWindow(editor.m_hStageEdit));
    EXPECT_TRUE(IsWindowVisible(editor.m_hStageEdit));
    EXPECT_EQ(0, editor.CloseAndWait(editor.m_hTop));
}

namespace {

// A toolbar of a window, its buttons' rectangles read from the other
// process through memory of that process.
class cRemoteToolbar {
public:
    explicit cRemoteToolbar(HWND owner) { m_hWnd = FindWindowExW(owner, nullptr, TOOLBARCLASSNAMEW, nullptr); }
    HWND m_hWnd = nullptr;
    // The button of the command: its image index (TB_GETBITMAP) and its
    // rectangle on the screen; false when the toolbar has no such button.
    bool Button(int command, int* image, RECT* onScreen) const
    {
        const LRESULT index = SendMessageW(m_hWnd, TB_COMMANDTOINDEX, command, 0);
        if (index < 0)
            return false;
        *image = static_cast<int>(SendMessageW(m_hWnd, TB_GETBITMAP, command, 0));
        DWORD pid = 0;
        GetWindowThreadProcessId(m_hWnd, &pid);
        HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
        if (!process)
            return false;
        void* remote = VirtualAllocEx(process, nullptr, sizeof(RECT), MEM_COMMIT, PAGE_READWRITE);
        bool ok = remote && SendMessageW(m_hWnd, TB_GETITEMRECT, static_cast<WPARAM>(index),
                                         reinterpret_cast<LPARAM>(remote)) != 0;
        SIZE_T read = 0;
        ok = ok && ReadProcessMemory(process, remote, onScreen, sizeof(RECT), &read) && read == sizeof(RECT);
        if (remote)
            VirtualFreeEx(process, remote, 0, MEM_RELEASE);
        CloseHandle(process);
        MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(onScreen), 2);
        return ok;
    }
};

// Pixels of a rectangle of the screen shot in colour (not a shade of grey).
int ColouredPixels(const cScreenShot& shot, const RECT& r)
{
    int n = 0;
    for (int y = std::max<int>(r.top, 0); y < std::min<int>(r.bottom, shot.height); ++y)
        for (int x = std::max<int>(r.left, 0); x < std::min<int>(r.right, shot.width); ++x) {
            const uint8_t* p = shot.At(x, y);
            const int hi = std::max({p[0], p[1], p[2]}), lo = std::min({p[0], p[1], p[2]});
            n += hi - lo > 40;
        }
    return n;
}

} // namespace

TEST_F(EditorProgramTest, EveryToolbarButtonShowsItsPicture)
{
    RememberLastStage(kStagePath);
    cEditorOnStage editor;
    ASSERT_TRUE(editor.Open()) << editor.m_strWhy << "\n" << Report();
    // The palettes of the block layer show beside the stage editor.
    HWND common = WaitTitled(editor, "[コモン]ブロックパレット");
    HWND stage = WaitTitled(editor, "[ステージ]ブロックパレット");
    ASSERT_NE(nullptr, common);
    ASSERT_NE(nullptr, stage);
    const struct {
        HWND window;
        std::vector<int> commands;   // the buttons of its picture strips
    } bars[] = {
        {editor.m_hStageEdit, {40048, 40049, 40050, 40081, 40134}},
        {common, {40044, 40045, 40046, 40047, 40087, 40139, 40140}},
        {stage, {40044, 40045, 40046, 40047, 40087, 40139, 40140}},
    };
    // The palettes may open over one another, and on a loaded machine the
    // bars paint late: each bar's window is raised above the others (without
    // taking the focus) and shots are taken until every button of it shows
    // colour, or the time is up and the last shot is judged.
    for (const auto& bar : bars) {
        cScreenShot shot;
        const auto painted = [&] {
            SetWindowPos(bar.window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            Pump(100);
            if (!TakeScreenShot("toolbars.ppm", shot))
                return false;
            cRemoteToolbar toolbar(bar.window);
            for (int command : bar.commands) {
                int image = -1;
                RECT r = {};
                if (!toolbar.m_hWnd || !toolbar.Button(command, &image, &r) || ColouredPixels(shot, r) < 8)
                    return false;
            }
            return true;
        };
        for (int i = 0; i < 20 && !painted(); ++i)
            Pump(400);
        SetWindowPos(bar.window, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        cRemoteToolbar toolbar(bar.window);
        ASSERT_NE(nullptr, toolbar.m_hWnd) << WindowTitle(bar.window);
        for (int command : bar.commands) {
            int image = -1;
            RECT r = {};
            ASSERT_TRUE(toolbar.Button(command, &image, &r)) << WindowTitle(bar.window) << " " << command;
            EXPECT_GE(image, 0) << WindowTitle(bar.window) << " " << command;
            EXPECT_GE(ColouredPixels(shot, r), 8) << WindowTitle(bar.window) << " " << command;
        }
    }
    // Nothing was missing.
    EXPECT_EQ(std::string::npos, Report().find("ツールバーの画像")) << Report();
    EXPECT_EQ(0, editor.CloseAndWait(editor.m_hTop));
}

namespace {

BOOL CALLBACK EndGameWindow(HWND h, LPARAM)
{
    wchar_t cls[32] = {};
    GetClassNameW(h, cls, 32);
    if (wcscmp(cls, L"Tarnwick") != 0 && WindowTitle(h) != "二重起動")
        return TRUE;
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    if (pid == GetCurrentProcessId())
        return TRUE;
    if (HANDLE p = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid)) {
        TerminateProcess(p, 99);
        WaitForSingleObject(p, 5000);
        CloseHandle(p);
    }
    return TRUE;
}

// A test that failed half-way leaves no game behind, not even one the
// editor started that the test did not expect.
struct cNoGameLeft {
    ~cNoGameLeft() { EnumWindows(EndGameWindow, 0); }
};

} // namespace

TEST_F(EditorProgramTest, TheTestPlayEndsWithItsOwnGameHoweverItEnds)
{
    cNoGameLeft guard;
    RememberLastStage(kStagePath);
    cEditorOnStage editor;
    ASSERT_TRUE(editor.Open()) << editor.m_strWhy << "\n" << Report();
    PostMessageW(editor.m_hStageEdit, WM_COMMAND, 40081, 0);
    {
        cStartedGame game;
        ASSERT_TRUE(game.Wait(60000)) << Report();
        const DWORD started = GetTickCount();
        // Another program's end notice, from a window of the game's class:
        // not the game the editor started, so the test play runs on.
        WNDCLASSW wc = {};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"Tarnwick";
        RegisterClassW(&wc);
        HWND forger = CreateWindowExW(0, L"Tarnwick", L"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                                      wc.hInstance, nullptr);
        ASSERT_NE(nullptr, forger);
        int32_t one = 1;
        COPYDATASTRUCT end = {0, 4, &one};
        DWORD_PTR answer = 0;
        SendMessageTimeoutW(editor.m_hTop, WM_COPYDATA, reinterpret_cast<WPARAM>(forger),
                            reinterpret_cast<LPARAM>(&end), SMTO_NORMAL, 10000, &answer);
        DestroyWindow(forger);
        UnregisterClassW(L"Tarnwick", wc.hInstance);
        while (GetTickCount() - started < 3200)
            Pump(50);
        PostMessageW(editor.m_hStageEdit, WM_COMMAND, 40081, 0);
        HWND refused = editor.WaitBoxSaying("二重起動はできません！", 20000);
        ASSERT_NE(nullptr, refused) << "a second game was started";
        Answer(refused, IDOK);
        while (IsWindow(refused))
            Pump(20);
        // The game ends without a word (as a crash ends it) and the author
        // asks for the next test play at once, before the editor's timer has
        // looked at the game again (the editor held still meanwhile): the
        // test play is over all the same.
        ASSERT_NE(static_cast<DWORD>(-1), SuspendThread(editor.m_pi.hThread));
        const BOOL ended = TerminateProcess(game.m_hProcess, 3);
        WaitForSingleObject(game.m_hProcess, INFINITE);
        PostMessageW(editor.m_hStageEdit, WM_COMMAND, 40081, 0);
        ResumeThread(editor.m_pi.hThread);
        ASSERT_TRUE(ended);
    }
    {
        cStartedGame game;
        const DWORD asked = GetTickCount();
        bool started = false;
        while (!(started = game.Wait(100)) && GetTickCount() - asked < 60000u)
            ASSERT_EQ(nullptr, editor.WaitBoxSaying("二重起動はできません！", 0))
                << "the next test play was refused as a second game";
        ASSERT_TRUE(started) << "no new test play: " << Report();
        EXPECT_TRUE(game.CloseAndWait(30000));
    }
    Pump(500);
    EXPECT_FALSE(editor.Ended());
    EXPECT_EQ(0, editor.CloseAndWait(editor.m_hTop));
}
