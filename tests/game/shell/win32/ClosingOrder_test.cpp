// The closing order of the main window in this process, with test threads in
// the places of the game thread and the pause thread: WM_CLOSE while a nested
// pause loop runs, a game thread that is sending a request when the close
// begins, and a thread that does not end. Also which requests the window
// serves: only those its own program sends.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "WinTypes.h"
#include "common/log/Log.h"
#include "common/platform/Sys.h"
#include "game/shell/Requests.h"
#include "game/shell/ShellState.h"
#include "game/shell/win32/GameThreads.h"
#include "game/shell/win32/MainWindow.h"
#include "tests/common/window/win32/WindowTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace tw_test;

namespace {

std::atomic<int> g_requests{0};
std::atomic<bool> g_release{false};

// Removes the thread's waiting messages; true when WM_QUIT was among them.
bool QuitArrived()
{
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE))
        if (m.message == WM_QUIT)
            return true;
    return false;
}

// The game thread's loop as GameLoop runs it, without frames; also the
// pause thread's.
unsigned __stdcall IdleGame(void*)
{
    while (!QuitArrived())
        Sleep(1);
    return 1;
}

// A game thread whose command waits for the pause thread: when that has
// ended it asks to close again, as the play scene does.
unsigned __stdcall GameWaitingForPause(void*)
{
    MSG m;
    PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE);  // its queue, for the start handshake
    while (thPause.m_hThread && WaitForSingleObject(thPause.m_hThread, 1) == WAIT_TIMEOUT) {
    }
    thPause.Wait();
    PostMessageW(g_hMainWnd, WM_CLOSE, 0, 0);
    return IdleGame(nullptr);
}

// A game thread that keeps asking the window thread for music and files.
unsigned __stdcall Requesting(void*)
{
    while (!QuitArrived()) {
        RequestBgm(4, 0);
        RequestName();  // the name dialog's stand-in answers at once
        ++g_requests;
    }
    return 1;
}

// A window whose procedure, sent WM_APP, has another program post a request
// to the main window and then runs a message loop for a while, as a dialog
// would while the sender waits.
LRESULT CALLBACK PumpingWindow(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_APP)
        return DefWindowProcW(hWnd, message, wParam, lParam);
    PostMessageW(g_hMainWnd, static_cast<UINT>(wParam), 0, 0);
    const DWORD start = GetTickCount();
    MSG m;
    while (GetTickCount() - start < 50) {
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&m);
        Sleep(1);
    }
    return 1;
}

// A thread that reads no messages until it is released.
unsigned __stdcall Stubborn(void*)
{
    MSG m;
    PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE);
    while (!g_release)
        Sleep(1);
    return 1;
}

void StartAndWaitForQueue(cThread& t, cThread::Procedure p)
{
    ASSERT_TRUE(t.Start(p, nullptr));
    while (!PostThreadMessageW(t.m_dwThreadID, WM_APP, 0, 0))
        Sleep(0);
}

class ClosingOrderTest : public ::testing::Test {
protected:
    TempDir m_dir;
    HWND m_hWnd = nullptr;
    void SetUp() override
    {
        SetErrorLog(1, "EC_Test.txt");
        RestartErrorLog();
        m_hWnd = CreateTestWindow(L"TarnwickClosingTest", cMainWindow::WindowProc, L"", WS_POPUP, 0, 0, 64, 64);
        ASSERT_NE(nullptr, m_hWnd);
        g_hMainWnd = m_hWnd;
        SetRequestsClosing(false);
        PauseQuitRequest = 0;
        g_requests = 0;
        g_release = false;
    }
    void TearDown() override
    {
        g_release = true;
        thPause.Exit();
        thGame.Exit();
        if (g_hMainWnd)
            DestroyWindow(g_hMainWnd);
        g_hMainWnd = nullptr;
        SetRequestsClosing(false);
        SetErrorLog(0, "");
    }
    // The window thread's loop until WM_QUIT; false when it did not come.
    static bool RunUntilQuit(DWORD ms)
    {
        const DWORD start = GetTickCount();
        MSG m;
        while (GetTickCount() - start < ms) {
            while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
                if (m.message == WM_QUIT)
                    return true;
                DispatchMessageW(&m);
            }
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
        }
        return false;
    }
    static std::string Log() { return ReadFileText("EC_Test.txt"); }
};

} // namespace

TEST_F(ClosingOrderTest, ClosingWhileThePauseLoopRunsWaitsForItFirst)
{
    StartAndWaitForQueue(thPause, IdleGame);
    StartAndWaitForQueue(thGame, GameWaitingForPause);
    PostMessageW(m_hWnd, WM_CLOSE, 0, 0);
    ASSERT_TRUE(RunUntilQuit(10000)) << Log();
    EXPECT_EQ(1, PauseQuitRequest.load());
    EXPECT_EQ(nullptr, thGame.m_hThread);
    EXPECT_EQ(nullptr, thPause.m_hThread);
    EXPECT_EQ(nullptr, g_hMainWnd);
    const std::string log = Log();
    const size_t a = log.find("WM_CLOSE thPause.m_hThread");
    const size_t b = log.find("WM_CLOSE 成功！");
    const size_t c = log.find("thPause.Exit()");
    const size_t d = log.find("thGame.Exit()");
    const size_t e = log.find("WM_DESTROY");
    ASSERT_NE(std::string::npos, a) << log;
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
    EXPECT_LT(c, d);
    EXPECT_LT(d, e);
    EXPECT_NE(std::string::npos, e) << log;
}

TEST_F(ClosingOrderTest, AGameThreadInTheMiddleOfARequestStillEnds)
{
    StartAndWaitForQueue(thGame, Requesting);
    while (g_requests < 20)
        RunUntilQuit(5);
    PostMessageW(m_hWnd, WM_CLOSE, 0, 0);
    ASSERT_TRUE(RunUntilQuit(10000)) << Log();
    EXPECT_EQ(nullptr, thGame.m_hThread);
    EXPECT_FALSE(GameThreadStuck());
    EXPECT_NE(std::string::npos, Log().find("thGame.Exit()"));
}

TEST_F(ClosingOrderTest, AThreadThatDoesNotEndIsReportedNotTerminated)
{
    ASSERT_TRUE(CreateReportLog("Report_Test.txt"));
    StartAndWaitForQueue(thGame, Stubborn);
    const DWORD start = GetTickCount();
    EXPECT_FALSE(StopThread(thGame, "thGame", 300));
    EXPECT_LT(GetTickCount() - start, 5000u);
    EXPECT_NE(std::string::npos, ReadFileText("Report_Test.txt").find("thGame が終了しません"));
    // Still running: it was left alone.
    ASSERT_NE(nullptr, thGame.m_hThread);
    EXPECT_EQ(static_cast<DWORD>(WAIT_TIMEOUT), WaitForSingleObject(thGame.m_hThread, 0));
    g_release = true;
    EXPECT_TRUE(StopThread(thGame, "thGame", 5000));
}

TEST_F(ClosingOrderTest, OnlyTheProgramsOwnRequestsAreServed)
{
    // The request numbers as another program would post or send them (a
    // thread calling SendMessage itself stands for that program): ignored,
    // since a served one would open a dialog or load a stage beside the
    // running game thread.
    NameDialogDone = 0;
    PostMessageW(m_hWnd, kRequestNameDialog, 0, 0);
    RunUntilQuit(50);
    EXPECT_EQ(0, NameDialogDone.load());
    std::atomic<bool> sent{false};
    std::thread other([&] {
        SendMessageW(m_hWnd, kRequestNameDialog, 0, 0);
        sent = true;
    });
    while (!sent)
        RunUntilQuit(5);
    other.join();
    EXPECT_EQ(0, NameDialogDone.load());
    // Nor while one of the program's own sends waits for another window
    // whose procedure runs a message loop: the waiting send is not this one.
    HWND pumping = CreateMessageWindow(L"TarnwickClosingPump", PumpingWindow);
    ASSERT_NE(nullptr, pumping);
    std::atomic<intptr_t> answered{0};
    std::thread own([&] { answered = SysSendMessage(pumping, WM_APP, kRequestNameDialog, 0); });
    while (!answered)
        RunUntilQuit(5);
    own.join();
    RunUntilQuit(20);
    DestroyWindow(pumping);
    EXPECT_EQ(0, NameDialogDone.load());

    // The program's own, from a game thread and from the window thread itself.
    std::atomic<bool> answered2{false};
    std::thread game([&] {
        RequestName();
        answered2 = true;
    });
    while (!answered2)
        RunUntilQuit(5);
    game.join();
    EXPECT_EQ(1, NameDialogDone.load());
    NameDialogDone = 0;
    RequestName();
    EXPECT_EQ(1, NameDialogDone.load());
}
