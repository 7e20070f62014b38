// The closing order of the main window in this process, with test threads in
// the places of the game thread and the pause thread: WM_CLOSE while a nested
// pause loop or the ranking view runs, a close that comes as a blocking command begins or as its
// loop ends, a game thread that is sending a request when the close begins,
// and a thread that does not end. Also which requests the window serves: only
// those its own program sends.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "WinTypes.h"
#include "common/log/Log.h"
#include "common/platform/Sys.h"
#include "game/play/PauseThread.h"
#include "game/play/PlayScene.h"
#include "game/shell/Requests.h"
#include "game/shell/ShellState.h"
#include "game/shell/win32/GameThreads.h"
#include "game/shell/win32/MainWindow.h"
#include "tests/common/window/win32/WindowTestSupport.h"
#include "tests/game/shell/win32/NameDialogConfirmer.h"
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
// ended and the close reached it, it asks to close again, as the play scene does.
std::atomic<bool> g_closeTaken{false};
unsigned __stdcall GameWaitingForPause(void*)
{
    MSG m;
    PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE);  // its queue, for the start handshake
    while (thPause.m_hThread && WaitForSingleObject(thPause.m_hThread, 1) == WAIT_TIMEOUT) {
    }
    thPause.Wait();
    g_closeTaken = EndPauseLoop();
    if (g_closeTaken)
        PostMessageW(g_hMainWnd, WM_CLOSE, 0, 0);
    return IdleGame(nullptr);
}

// The play scene whose blocking commands the game threads below run: with
// the program inactive its pause loop draws nothing and only waits for its
// WM_QUIT (or the close).
cPlayScene* g_scene = nullptr;
std::atomic<bool> g_waitDone{false};

// A game thread in the middle of a frame when the close comes: the command
// it runs begins its wait once the closing order has stopped the pause
// thread, then the thread reads its queue as GameLoop does.
unsigned __stdcall GameBeginningAWaitAsTheCloseRuns(void*)
{
    MSG m;
    PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE);
    while (!RequestsClosing())
        Sleep(1);
    Sleep(50);
    RunPauseThread(*g_scene);
    g_waitDone = true;
    return IdleGame(nullptr);
}

// A game thread running one blocking command; the test decides when the
// command's wait ends.
unsigned __stdcall GameRunningAWait(void*)
{
    MSG m;
    PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE);
    RunPauseThread(*g_scene);
    g_waitDone = true;
    if (g_scene->QuitAsked())
        PostMessageW(g_hMainWnd, WM_CLOSE, 0, 0);
    return IdleGame(nullptr);
}

// A game thread in the ranking view after a registration; with the program
// inactive the view draws nothing and only waits for its WM_QUIT (or the
// close). It closes again once the view has ended, as the play scene does.
unsigned __stdcall GameInTheRankingView(void*)
{
    MSG m;
    PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE);
    RunRankingThread(*g_scene);
    g_waitDone = true;
    if (g_scene->QuitAsked())
        PostMessageW(g_hMainWnd, WM_CLOSE, 0, 0);
    return IdleGame(nullptr);
}

// A game thread that keeps asking the window thread for music and files.
unsigned __stdcall Requesting(void*)
{
    while (!QuitArrived()) {
        RequestBgm(4, 0);
        RequestName();  // the fixture confirms the name dialog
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
    cNameDialogConfirmer m_names;  // the name requests' dialogs
    void SetUp() override
    {
        SetErrorLog(1, "EC_Test.txt");
        RestartErrorLog();
        m_hWnd = CreateTestWindow(L"TarnwickClosingTest", cMainWindow::WindowProc, L"", WS_POPUP, 0, 0, 64, 64);
        ASSERT_NE(nullptr, m_hWnd);
        g_hMainWnd = m_hWnd;
        SetRequestsClosing(false);
        ResetPauseLoops();
        g_requests = 0;
        g_release = false;
        g_closeTaken = false;
        g_waitDone = false;
        m_active = g_bActive.load();
        g_bActive = 0;
        g_scene = &m_scene;
    }
    void TearDown() override
    {
        g_release = true;
        thPause.Exit();
        thRanking.Exit();
        thGame.Exit();
        ResetPauseLoops();
        g_bActive = m_active.load();
        if (g_hMainWnd)
            DestroyWindow(g_hMainWnd);
        g_hMainWnd = nullptr;
        SetRequestsClosing(false);
        SetErrorLog(0, "");
        // A close's quit message or posts left in this thread's queue would
        // end the next test's message loop at once.
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        }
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
    cPlayScene m_scene;
    std::atomic<int32_t> m_active{0};
};

} // namespace

TEST_F(ClosingOrderTest, ClosingWhileThePauseLoopRunsWaitsForItFirst)
{
    ASSERT_TRUE(BeginPauseLoop());
    StartAndWaitForQueue(thPause, IdleGame);
    StartAndWaitForQueue(thGame, GameWaitingForPause);
    PostMessageW(m_hWnd, WM_CLOSE, 0, 0);
    ASSERT_TRUE(RunUntilQuit(10000)) << Log();
    EXPECT_TRUE(g_closeTaken);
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

TEST_F(ClosingOrderTest, ClosingDuringTheRankingViewEndsTheViewThenTheProgram)
{
    StartAndWaitForQueue(thGame, GameInTheRankingView);
    // A view that never starts fails here rather than holding the run.
    ASSERT_TRUE(tw_test::WaitUntil([] { return thRanking.Running(); })) << Log();
    // The view's queue exists, and the game thread waits for the view.
    ASSERT_TRUE(tw_test::WaitUntil([] { return PostThreadMessageW(thRanking.m_dwThreadID, WM_NULL, 0, 0) != 0; }))
        << Log();
    const DWORD start = GetTickCount();
    PostMessageW(m_hWnd, WM_CLOSE, 0, 0);
    ASSERT_TRUE(RunUntilQuit(10000)) << Log();
    // The window's WM_QUIT ended the view: no wait for the view's own.
    EXPECT_LT(GetTickCount() - start, kPauseQuitWaitMs);
    EXPECT_TRUE(g_waitDone);
    EXPECT_TRUE(m_scene.QuitAsked());
    EXPECT_FALSE(GameThreadStuck());
    EXPECT_EQ(nullptr, thRanking.m_hThread);
    EXPECT_EQ(nullptr, thGame.m_hThread);
    EXPECT_EQ(nullptr, g_hMainWnd);
    const std::string log = Log();
    const size_t a = log.find("WM_CLOSE thRanking.m_hThread");
    const size_t b = log.find("WM_CLOSE 成功！");
    const size_t c = log.find("thGame.Exit()");
    const size_t d = log.find("WM_DESTROY");
    ASSERT_NE(std::string::npos, a) << log;
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
    EXPECT_LT(c, d);
    EXPECT_NE(std::string::npos, d) << log;
}

TEST_F(ClosingOrderTest, AWaitThatBeginsAsTheCloseRunsEndsAtOnce)
{
    ASSERT_TRUE(CreateReportLog("Report_Test.txt"));
    StartAndWaitForQueue(thGame, GameBeginningAWaitAsTheCloseRuns);
    const DWORD start = GetTickCount();
    PostMessageW(m_hWnd, WM_CLOSE, 0, 0);
    ASSERT_TRUE(RunUntilQuit(10000)) << Log();
    // In the usual time, every thread ended, nothing left running.
    EXPECT_LT(GetTickCount() - start, 2500u);
    EXPECT_FALSE(GameThreadStuck());
    EXPECT_EQ(std::string::npos, ReadFileText("Report_Test.txt").find("が終了しません"));
    EXPECT_TRUE(g_waitDone);
    EXPECT_TRUE(m_scene.QuitAsked());
    EXPECT_EQ(nullptr, thPause.m_hThread);
    EXPECT_EQ(nullptr, thGame.m_hThread);
}

// The game thread held just where its command lets the ended loop go: a
// close that comes then reaches the command, which ends the game once.
TEST_F(ClosingOrderTest, ACloseAsTheWaitEndsIsTakenByTheCommand)
{
    StartAndWaitForQueue(thGame, GameRunningAWait);
    while (!thPause.Running())
        Sleep(1);
    const DWORD pause = thPause.m_dwThreadID;
    // The loop's queue exists, and the command waits for the loop to end.
    while (!PostThreadMessageW(pause, WM_NULL, 0, 0))
        Sleep(1);
    Sleep(50);
    // (Both handles taken before the game thread is held: it may be held
    // with the thread objects' lock.)
    HANDLE game = thGame.Share();
    HANDLE loop = thPause.Share();
    ASSERT_NE(nullptr, game);
    ASSERT_NE(nullptr, loop);
    ASSERT_NE(static_cast<DWORD>(-1), SuspendThread(game));
    // The wait ends by itself (its WM_QUIT stands for the confirm button).
    PostThreadMessageW(pause, WM_QUIT, 0, 0);
    ASSERT_EQ(static_cast<DWORD>(WAIT_OBJECT_0), WaitForSingleObject(loop, 5000));
    CloseHandle(loop);
    PostMessageW(m_hWnd, WM_CLOSE, 0, 0);
    RunUntilQuit(100);
    EXPECT_NE(nullptr, g_hMainWnd) << "the command ends first";
    ResumeThread(game);
    CloseHandle(game);
    ASSERT_TRUE(RunUntilQuit(10000)) << Log();
    EXPECT_TRUE(m_scene.QuitAsked());
    EXPECT_FALSE(GameThreadStuck());
}

// A close that comes once the game thread has let the ended loop go closes
// the program at once; the next blocking command does not begin.
TEST_F(ClosingOrderTest, ACloseAfterTheWaitEndedClosesAtOnce)
{
    StartAndWaitForQueue(thGame, GameRunningAWait);
    while (!thPause.Running())
        Sleep(1);
    while (!PostThreadMessageW(thPause.m_dwThreadID, WM_QUIT, 0, 0))
        Sleep(1);
    while (!g_waitDone)
        Sleep(1);
    EXPECT_FALSE(m_scene.QuitAsked());
    PostMessageW(m_hWnd, WM_CLOSE, 0, 0);
    ASSERT_TRUE(RunUntilQuit(10000)) << Log();
    EXPECT_FALSE(BeginPauseLoop());
    EXPECT_FALSE(GameThreadStuck());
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
    EXPECT_TRUE(GameThreadStuck());
    // Stopped after all: the program may release what it holds.
    EXPECT_TRUE(StopThread(thGame, "thGame", 5000));
    EXPECT_FALSE(GameThreadStuck());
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
