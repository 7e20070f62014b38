#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>

#include "common/log/Log.h"
#include "common/platform/Sys.h"
#include "common/util/win32/Thread.h"
#include "tests/support/TestSupport.h"

namespace {

// What a test thread did: 1 running, 2 left its loop by itself.
struct Probe {
    std::atomic<int> state{0};
    std::atomic<int> ticks{0};
    DWORD delayQueueMs = 0;
};

unsigned __stdcall EndsByItself(void* arg)
{
    Probe* p = static_cast<Probe*>(arg);
    p->state = 1;
    Sleep(30);
    p->state = 2;
    return 0;
}

// The loop of the programs' worker threads: work until WM_QUIT arrives.
unsigned __stdcall EndsOnQuit(void* arg)
{
    Probe* p = static_cast<Probe*>(arg);
    p->state = 1;
    Sleep(p->delayQueueMs);  // no message queue yet during this time
    MSG msg;
    for (;;) {
        if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT)
                break;
            continue;
        }
        ++p->ticks;
        Sleep(1);
    }
    p->state = 2;
    return 0;
}

// Works without reading its queue, checking the stop request between steps.
struct StopProbe {
    Probe p;
    cThread* thread = nullptr;
};
unsigned __stdcall ChecksStopRequest(void* arg)
{
    StopProbe* s = static_cast<StopProbe*>(arg);
    s->p.state = 1;
    while (!s->thread->StopRequested()) {
        ++s->p.ticks;
        Sleep(1);
    }
    s->p.state = 2;
    return 0;
}

// Reads neither its queue nor the stop request; ends when its event is set.
struct LateProbe {
    Probe p;
    HANDLE finish = nullptr;
};
unsigned __stdcall EndsLate(void* arg)
{
    LateProbe* l = static_cast<LateProbe*>(arg);
    l->p.state = 1;
    WaitForSingleObject(l->finish, INFINITE);
    l->p.state = 2;
    return 0;
}

void WaitForState(Probe& p, int state)
{
    for (int i = 0; i < 5000 && p.state != state; ++i)
        Sleep(1);
    ASSERT_EQ(state, p.state.load());
}

const char* const kExitLines = "Exit A\r\nExit B\r\nExit C\r\nExit D\r\nExit E\r\n";

// The error log on, fresh, in a temporary folder.
struct ErrorLogRun {
    tw_test::TempDir dir;
    ErrorLogRun()
    {
        SetErrorLog(1, "EC_Test.txt");
        RestartErrorLog();
    }
    ~ErrorLogRun() { SetErrorLog(0, ""); }
    std::string Text() const { return tw_test::ReadFileText("EC_Test.txt"); }
};

} // namespace

TEST(Thread, ThreadThatEndsByItselfIsWaitedFor)
{
    Probe p;
    cThread t;
    ASSERT_TRUE(t.Start(EndsByItself, &p));
    EXPECT_NE(nullptr, t.m_hThread);
    EXPECT_NE(0u, t.m_dwThreadID);
    t.Wait();
    EXPECT_EQ(2, p.state.load());
    EXPECT_EQ(nullptr, t.m_hThread);
    t.Wait();  // nothing held: returns at once
}

TEST(Thread, ExitStopsAThreadThatEndsOnQuitWithTheFiveLines)
{
    ErrorLogRun log;
    Probe p;
    cThread t;
    ASSERT_TRUE(t.Start(EndsOnQuit, &p));
    WaitForState(p, 1);
    t.Exit();
    EXPECT_EQ(2, p.state.load());  // left its loop itself, not terminated
    EXPECT_EQ(nullptr, t.m_hThread);
    EXPECT_EQ(kExitLines, log.Text());
}

TEST(Thread, ExitRepostsUntilTheQueueExists)
{
    Probe p;
    p.delayQueueMs = 40;  // the first WM_QUIT finds no queue
    cThread t;
    ASSERT_TRUE(t.Start(EndsOnQuit, &p));
    WaitForState(p, 1);
    t.Exit();
    EXPECT_EQ(2, p.state.load());
}

TEST(Thread, ThreadThatChecksTheStopRequestEndsByItself)
{
    ErrorLogRun log;
    StopProbe s;
    cThread t;
    s.thread = &t;
    ASSERT_TRUE(t.Start(ChecksStopRequest, &s));
    WaitForState(s.p, 1);
    EXPECT_FALSE(t.StopRequested());
    t.Exit();
    EXPECT_EQ(2, s.p.state.load());  // left its loop itself
    EXPECT_EQ(nullptr, t.m_hThread);
    EXPECT_EQ(kExitLines, log.Text());
    // A new start clears the request.
    s.p.state = 0;
    ASSERT_TRUE(t.Start(ChecksStopRequest, &s));
    WaitForState(s.p, 1);
    EXPECT_FALSE(t.StopRequested());
    t.Exit();
}

TEST(Thread, SlowThreadIsWaitedForNeverTerminated)
{
    ErrorLogRun log;
    ASSERT_TRUE(CreateReportLog("Report_Test.txt"));
    LateProbe l;
    l.finish = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    cThread t;
    ASSERT_TRUE(t.Start(EndsLate, &l));
    const DWORD id = t.m_dwThreadID;
    WaitForState(l.p, 1);
    char waiting[64];
    snprintf(waiting, sizeof waiting, "スレッド %lu の終了を待っています\r\n", static_cast<unsigned long>(id));
    // The thread finishes its work once the wait has been reported (after
    // 200 polls); a terminated thread would never get there.
    std::thread finisher([&] {
        for (int i = 0; i < 2000 && tw_test::ReadFileText("Report_Test.txt").empty(); ++i)
            Sleep(5);
        SetEvent(l.finish);
    });
    t.Exit();
    finisher.join();
    CloseHandle(l.finish);
    EXPECT_EQ(2, l.p.state.load());
    EXPECT_EQ(nullptr, t.m_hThread);
    EXPECT_EQ(waiting, tw_test::ReadFileText("Report_Test.txt"));
    EXPECT_EQ(std::string("Exit A\r\nExit B\r\nExit C\r\n") + waiting + "Exit D\r\nExit E\r\n", log.Text());
}

TEST(Thread, StartWhileTheHeldThreadRunsIsRefused)
{
    Probe a, b;
    cThread t;
    ASSERT_TRUE(t.Start(EndsOnQuit, &a));
    WaitForState(a, 1);
    const HANDLE h = t.m_hThread;
    const DWORD id = t.m_dwThreadID;
    EXPECT_FALSE(t.Start(EndsOnQuit, &b));
    EXPECT_EQ(h, t.m_hThread);  // still reachable: Exit stops it
    EXPECT_EQ(id, t.m_dwThreadID);
    EXPECT_EQ(0, b.state.load());
    t.Exit();
    EXPECT_EQ(2, a.state.load());
    // A held thread that has ended is let go by the next start.
    ASSERT_TRUE(t.Start(EndsByItself, &a));
    while (WaitForSingleObject(t.m_hThread, 0) == WAIT_TIMEOUT)
        Sleep(1);
    ASSERT_TRUE(t.Start(EndsByItself, &b));
    t.Wait();
    EXPECT_EQ(2, b.state.load());
}

TEST(Thread, NoThreadMeansNothingDoneAndNothingWritten)
{
    ErrorLogRun log;
    cThread t;
    t.Exit();
    EXPECT_TRUE(t.Suspend());
    EXPECT_TRUE(t.Resume());
    EXPECT_EQ(nullptr, t.m_hThread);
    EXPECT_FALSE(SysPathExists("EC_Test.txt"));
}

TEST(Thread, SuspendAndResume)
{
    Probe p;
    cThread t;
    ASSERT_TRUE(t.Start(EndsOnQuit, &p));
    WaitForState(p, 1);
    ASSERT_TRUE(t.Suspend());
    Sleep(10);
    int frozen = p.ticks;
    Sleep(40);
    EXPECT_EQ(frozen, p.ticks.load());
    ASSERT_TRUE(t.Resume());
    for (int i = 0; i < 2000 && p.ticks == frozen; ++i)
        Sleep(1);
    EXPECT_GT(p.ticks.load(), frozen);
    // Exit resumes a suspended thread so that it can read its WM_QUIT.
    ASSERT_TRUE(t.Suspend());
    t.Exit();
    EXPECT_EQ(2, p.state.load());
}

TEST(Thread, DestructorStopsTheThread)
{
    Probe p;
    {
        cThread t;
        ASSERT_TRUE(t.Start(EndsOnQuit, &p));
        WaitForState(p, 1);
    }
    EXPECT_EQ(2, p.state.load());
}

// The game thread waits for the pause loop while the window thread's closing
// order stops it: both return once the thread has ended, and its handle is
// closed once. A second close would hit whatever handle took the freed slot
// meanwhile: a watcher keeps making events and finds one closed under it.
TEST(Thread, WaitAndExitOnTwoThreadsCloseTheHandleOnce)
{
    std::atomic<bool> done{false};
    std::atomic<int> lost{0};
    std::thread watcher([&] {
        while (!done) {
            HANDLE e = CreateEventW(nullptr, TRUE, FALSE, nullptr);
            Sleep(0);
            if (WaitForSingleObject(e, 0) != WAIT_TIMEOUT)
                ++lost;
            CloseHandle(e);
        }
    });
    for (int i = 0; i < 30; ++i) {
        Probe p;
        cThread t;
        ASSERT_TRUE(t.Start(EndsOnQuit, &p));
        WaitForState(p, 1);
        EXPECT_TRUE(t.Running());
        HANDLE own = t.Share();
        ASSERT_NE(nullptr, own);
        std::thread stopper([&] { t.Exit(); });
        t.Wait();
        stopper.join();
        EXPECT_EQ(2, p.state.load());
        EXPECT_EQ(nullptr, t.m_hThread);
        EXPECT_FALSE(t.Running());
        // A shared handle outlives the held one.
        EXPECT_EQ(static_cast<DWORD>(WAIT_OBJECT_0), WaitForSingleObject(own, 0));
        CloseHandle(own);
    }
    done = true;
    watcher.join();
    EXPECT_EQ(0, lost.load());
    cThread none;
    EXPECT_EQ(nullptr, none.Share());
}
