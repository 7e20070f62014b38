// The stage loads on the loader thread while the calling thread keeps
// dispatching its window messages; WM_QUIT ends the wait.
#include <gtest/gtest.h>

#include <atomic>
#include <iostream>
#include <string>
#include <thread>

#include "WinTypes.h"
#include "common/log/Log.h"
#include "common/platform/Sys.h"
#include "common/platform/win32/Sjis.h"
#include "game/data/StageLoader.h"
#include "game/data/records/EdStage.h"
#include "game/data/win32/LoaderThread.h"
#include "tests/common/window/win32/WindowTestSupport.h"
#include "tests/game/data/records/PaletteTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace tw_test;

namespace {

// Runs stage loads against a live message queue and checks what the caller, the loader thread and
// the globals look like afterwards. The fixture owns a message window whose PingProc notes in
// file-level globals what it saw. The tests post messages before or during LoadStageByName, then
// compare those globals, Stage and the log files. The last test starts this same program again as
// a child, hands it an event name and a stage path through an environment variable, and closes its
// window at a different moment of each load.
constexpr UINT kPing = WM_USER + 7;
constexpr UINT kNestedLoad = WM_USER + 8;
// -1 means the handler never ran, 0 that its load was refused, 1 that it loaded. An expected 0
// therefore also proves that the message was dispatched.
std::atomic<int> g_nestedResult{-1};
std::atomic<int> g_pings{0};
std::atomic<int> g_pingsWhileLoading{0};
// Set in SetUp on the thread that creates the window. Windows calls a window procedure on that
// same thread, so PingProc reads it there.
DWORD g_caller = 0;
std::atomic<bool> g_otherThread{false};

LRESULT CALLBACK PingProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == kPing) {
        ++g_pings;
        // Dispatched on the calling thread while the loader thread holds the load.
        if (thLoader.m_hThread && GetCurrentThreadId() == g_caller) {
            ++g_pingsWhileLoading;
            if (thLoader.m_dwThreadID != g_caller)
                g_otherThread = true;
        }
        return 0;
    }
    if (msg == kNestedLoad) {
        // A handler that starts a load while the caller still waits for one.
        g_nestedResult = LoadStageByName("Small.stg4_666", 1, nullptr) ? 1 : 0;
        return 0;
    }
    return DefWindowProcW(hWnd, msg, wParam, lParam);
}

std::atomic<int> g_boxes{0};
// Stands in for the real message box, which would block an unattended run until somebody clicked
// it. The count lets a test assert that no box was shown.
int QuietBox(const char*, const char*, UINT)
{
    ++g_boxes;
    return IDOK;
}

// A stage of size x size cells with every cell of the three layers occupied.
void WriteBigStage(const char* path, int size, const char* name = "大きい")
{
    cEdStage s;
    s.m_nWidth = size;
    s.m_nHeight = size;
    s.m_strName = name;
    cEdChara c;
    c.m_sGraphic = 1;
    c.m_Flows.resize(1);
    c.m_Flows.At(0).m_Commands.resize(1);
    c.m_Flows.At(0).m_Commands.At(0).m_byKind = 1;
    cEdBlock b;
    b.m_sGraphic = 1;
    cEdItem i;
    i.m_sGraphic = 1;
    for (int n = 0; n < size * size; ++n) {
        // Only the first chara gets operation 0; the size * size - 1 others get 1.
        c.m_byOperation = n == 0 ? 0 : 1;
        s.m_PlacedCharas.push_back(c);
        s.m_PlacedBlocks.push_back(b);
        s.m_PlacedItems.push_back(i);
    }
    // ASSERT_TRUE returns from the function it stands in, so this helper has to return void.
    ASSERT_TRUE(s.SaveFile(path));
}

// The tests write files under relative names, and these end up in m_dir. Each test starts with
// zeroed counters and a default Stage.
class StageLoaderThreadTest : public ::testing::Test {
protected:
    RecordGlobalsGuard m_guard;
    TempDir m_dir;
    HWND m_hWnd = nullptr;

    void SetUp() override
    {
        SysSetMessageBoxHook(QuietBox);
        g_boxes = 0;
        m_hWnd = CreateMessageWindow(L"StageLoaderPing", PingProc);
        ASSERT_NE(nullptr, m_hWnd);
        g_caller = GetCurrentThreadId();
        g_pings = 0;
        g_pingsWhileLoading = 0;
        g_otherThread = false;
        Stage.SetDefault();
        // A marker name: a load that is broken off must leave it in place, while a finished load
        // replaces it.
        Stage.m_strName = "前";
    }
    void TearDown() override
    {
        DestroyWindow(m_hWnd);
        SysSetMessageBoxHook(nullptr);
        SetErrorLog(0, "");
        Stage.SetDefault();
    }
};

TEST_F(StageLoaderThreadTest, MessagesAreDispatchedWhileTheLoaderThreadReads)
{
    WriteBigStage("Big.stg4_666", 96);
    std::atomic<bool> stop{false};
    HWND target = m_hWnd;
    // The poster only queues messages. They reach PingProc during the load only if LoadStageByName
    // itself dispatches while it waits, since this thread runs no other loop.
    std::thread poster([&] {
        while (!stop) {
            PostMessageW(target, kPing, 0, 0);
            Sleep(1);
        }
    });
    bool ok = LoadStageByName("Big.stg4_666", 1, nullptr);
    // Must come before join, or the poster would loop on and join would never return.
    stop = true;
    // Joined before the first ASSERT: an early return with a joinable std::thread would end the
    // whole program through std::terminate.
    poster.join();
    ASSERT_TRUE(ok);
    EXPECT_EQ("大きい", std::string(Stage.m_strName.c_str()));
    EXPECT_EQ(96 * 96, Stage.m_PlacedCharas.Count());
    EXPECT_GT(g_pingsWhileLoading.load(), 0);
    EXPECT_TRUE(g_otherThread.load());
    EXPECT_EQ(nullptr, thLoader.m_hThread);  // cleaned up after the load
}

TEST_F(StageLoaderThreadTest, QuitWhileWaitingStopsTheLoad)
{
    WriteBigStage("Quit.stg4_666", 48);
    SetErrorLog(1, "EC_test.txt");
    // Queued before the load starts, so the wait finds it. The 5 is an exit code that has to
    // survive until the PeekMessageW below.
    PostThreadMessageW(GetCurrentThreadId(), WM_QUIT, 5, 0);
    bool quit = false;
    EXPECT_FALSE(LoadStageByName("Quit.stg4_666", 0, nullptr, &quit));
    EXPECT_TRUE(quit);  // the caller can tell it from a damaged file
    EXPECT_EQ("前", std::string(Stage.m_strName.c_str()));
    EXPECT_EQ(nullptr, thLoader.m_hThread);
    EXPECT_EQ(0, g_boxes.load());  // no "読み込みに失敗" box
    std::string log = ReadFileText("EC_test.txt");
    EXPECT_NE(std::string::npos, log.find("msg.message == WM_QUIT")) << log;
    // The WM_QUIT is there again for the caller's own loop.
    MSG msg;
    // PM_REMOVE takes the message out of the queue; left there, it would stop the next load as
    // well.
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(static_cast<UINT>(WM_QUIT), msg.message);
    EXPECT_EQ(5u, msg.wParam);
    // The next load runs normally.
    EXPECT_TRUE(LoadStageByName("Quit.stg4_666", 0, nullptr, &quit));
    // quit was still true from the first call, so this shows that a normal load resets it.
    EXPECT_FALSE(quit);
}

TEST_F(StageLoaderThreadTest, LoadAskedForWhileOneRunsIsRefused)
{
    WriteBigStage("Big.stg4_666", 96);
    WriteBigStage("Small.stg4_666", 4, "小さい");
    ASSERT_TRUE(CreateReportLog("Report_test.txt"));
    g_nestedResult = -1;
    // Waits in the queue until the big load dispatches it, so PingProc calls LoadStageByName from
    // inside the outer call.
    PostMessageW(m_hWnd, kNestedLoad, 0, 0);
    ASSERT_TRUE(LoadStageByName("Big.stg4_666", 1, nullptr));
    EXPECT_EQ(0, g_nestedResult.load());
    EXPECT_EQ("大きい", std::string(Stage.m_strName.c_str()));
    EXPECT_EQ(96 * 96, Stage.m_PlacedCharas.Count());
    std::string log = ReadFileText("Report_test.txt");
    EXPECT_NE(std::string::npos, log.find("ステージ読み込み中の読み込み要求 Small.stg4_666 は受け付けません")) << log;
    // Once the first has ended, the next load runs.
    ASSERT_TRUE(LoadStageByName("Small.stg4_666", 1, nullptr));
    EXPECT_EQ("小さい", std::string(Stage.m_strName.c_str()));
}

// ---- closing the program during a load, in a child process of this program ----

const wchar_t kCloseChildEnv[] = L"TW_LOAD_CLOSE_CHILD";
const wchar_t kCloseChildClass[] = L"TarnwickLoadCloseChild";

// WM_CLOSE destroys the window, WM_DESTROY then posts WM_QUIT with 7, and the child checks for
// that 7 at its end.
LRESULT CALLBACK CloseChildProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_CLOSE) {
        DestroyWindow(hWnd);
        return 0;
    }
    if (msg == WM_DESTROY) {
        PostQuitMessage(7);
        return 0;
    }
    return DefWindowProcW(hWnd, msg, wParam, lParam);
}

} // namespace

// The child: a main window, a stage load, and its message loop afterwards.
// The parent closes the window while the stage loads.
TEST(StageLoaderChild, CloseDuringLoad)
{
    wchar_t arg[1024];
    // Returns 0 when the variable is not set, so an ordinary run of all tests skips this one.
    if (!GetEnvironmentVariableW(kCloseChildEnv, arg, 1024))
        GTEST_SKIP() << "runs as a child of CloseDuringALoadEndsTheProgram";
    const std::wstring a(arg);
    // The value has the form id|path. A Windows file name cannot contain a bar and the id has
    // none, so the first bar is the separator.
    const size_t bar = a.find(L'|');
    ASSERT_NE(std::wstring::npos, bar);
    const std::wstring id = a.substr(0, bar);
    const std::string path = WideToSjis(a.substr(bar + 1).c_str());
    RecordGlobalsGuard guard;
    // The id becomes the window title, by which the parent finds the window of this very run.
    HWND w = CreateTestWindow(kCloseChildClass, CloseChildProc, id.c_str(), WS_OVERLAPPEDWINDOW, 0, 0, 100, 100);
    ASSERT_NE(nullptr, w);
    HANDLE ready = OpenEventW(EVENT_MODIFY_STATE, FALSE, id.c_str());
    ASSERT_NE(nullptr, ready);
    // Signalled only once the window exists and right before the load, as the parent looks for the
    // window soon after.
    SetEvent(ready);
    CloseHandle(ready);
    bool quit = false;
    EXPECT_FALSE(LoadStageByName(path.c_str(), 0, nullptr, &quit));
    EXPECT_TRUE(quit);
    // The program's own loop ends on the WM_QUIT posted again.
    MSG msg = {};
    // GetMessageW returns 0 for WM_QUIT and still fills msg, so its code can be checked after the
    // loop.
    while (GetMessageW(&msg, nullptr, 0, 0) > 0)
        DispatchMessageW(&msg);
    EXPECT_EQ(static_cast<UINT>(WM_QUIT), msg.message);
    EXPECT_EQ(7u, msg.wParam);
}

namespace {

TEST_F(StageLoaderThreadTest, CloseDuringALoadEndsTheProgramEveryTime)
{
    if (GetEnvironmentVariableW(kCloseChildEnv, nullptr, 0))
        GTEST_SKIP() << "the child itself";
    WriteBigStage("Close.stg4_666", 320);
    // How long a whole load takes here: the closes fall inside it.
    DWORD t0 = GetTickCount();
    ASSERT_TRUE(LoadStageByName("Close.stg4_666", 0, nullptr));
    // Scales the delay before each close: half the load time, at most 150 ms, times run / 20. With
    // 400 ms, run 10 waits 10 * 150 / 20 = 75 ms.
    const DWORD loadMs = GetTickCount() - t0;
    const std::wstring path = SjisToWide(m_dir.Path() + "\\Close.stg4_666");
    wchar_t self[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, self, MAX_PATH);
    ASSERT_GT(n, 0u);
    for (int run = 0; run < 20; ++run) {
        const std::wstring id = L"TarnwickLoadClose_" + std::to_wstring(GetCurrentProcessId()) + L"_" + std::to_wstring(run);
        // Created before the child starts, so that its OpenEventW finds the name. Process id and
        // run number keep the names of different runs apart.
        HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, id.c_str());
        ASSERT_NE(nullptr, ready);
        // The child inherits this environment because CreateProcessW gets a null block. The
        // variable is removed right after the start, so it stays set in this process no longer
        // than needed.
        SetEnvironmentVariableW(kCloseChildEnv, (id + L"|" + path).c_str());
        std::wstring cmd = L"\"" + std::wstring(self, n) + L"\" --gtest_brief=1 --gtest_filter=StageLoaderChild.CloseDuringLoad";
        STARTUPINFOW si = {};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi = {};
        // CreateProcessW may write into the command line, hence the modifiable buffer of cmd.
        BOOL started = CreateProcessW(nullptr, &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi);
        SetEnvironmentVariableW(kCloseChildEnv, nullptr);
        ASSERT_TRUE(started);
        HANDLE both[2] = {ready, pi.hProcess};
        // Watching the process too ends the wait early if the child exits without signalling. When
        // both are set, the lower index wins and ready counts.
        DWORD w = WaitForMultipleObjects(2, both, FALSE, 60000);
        if (w == WAIT_OBJECT_0) {
            // A different moment of the load each run.
            Sleep(static_cast<DWORD>(run) * (loadMs / 2 < 150 ? loadMs / 2 : 150) / 20);
            HWND child = FindWindowW(kCloseChildClass, id.c_str());
            EXPECT_NE(nullptr, child) << "run " << run;
            PostMessageW(child, WM_CLOSE, 0, 0);
            w = WaitForSingleObject(pi.hProcess, 10000);
            if (w != WAIT_OBJECT_0) {
                // ADD_FAILURE does not return, so the child is still ended and its handles are
                // closed below.
                ADD_FAILURE() << "run " << run << ": the closed program did not end";
                TerminateProcess(pi.hProcess, 99);  // the test's own child, hung
                WaitForSingleObject(pi.hProcess, 5000);
            }
        } else {
            ADD_FAILURE() << "run " << run << ": the child did not start its load";
            TerminateProcess(pi.hProcess, 98);
            WaitForSingleObject(pi.hProcess, 5000);
        }
        // Starts as a failure, so a failed query cannot pass for the 0 that gtest returns when the
        // child's checks hold.
        DWORD code = 1;
        GetExitCodeProcess(pi.hProcess, &code);
        EXPECT_EQ(0u, code) << "run " << run;
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
        CloseHandle(ready);
        // Stops at the first bad run, since a hanging child can cost up to a minute each time.
        if (HasFailure())
            break;
    }
    std::cout << "stage load " << loadMs << " ms\n";
}

} // namespace
