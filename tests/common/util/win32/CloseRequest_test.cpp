// The orderly close reaches the main window as a posted WM_CLOSE (0, 0):
// from a bad index, from ErrorLogClose, from OutOfMemory, on any thread.
#include <gtest/gtest.h>

#include <thread>

#include "common/log/Log.h"
#include "common/platform/Sys.h"
#include "common/util/CheckedVector.h"
#include "common/util/MesBox.h"

namespace {

int g_closes = 0;
bool g_badParams = false;

LRESULT CALLBACK MainProc(HWND w, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_CLOSE) {
        ++g_closes;
        g_badParams |= (wp != 0 || lp != 0);
        return 0;  // counted, not closed
    }
    return DefWindowProcW(w, msg, wp, lp);
}

// A real main window stored in g_hMainWnd for the test's life.
class MainWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = MainProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"TarnwickCloseTest";
        RegisterClassW(&wc);
        m_hWnd = CreateWindowExW(0, L"TarnwickCloseTest", L"main", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                                 nullptr, wc.hInstance, nullptr);
        ASSERT_NE(nullptr, m_hWnd);
        g_hMainWnd = m_hWnd;
        SysSetCloseHandler(nullptr);
        g_closes = 0;
        g_badParams = false;
    }
    void TearDown() override
    {
        g_hMainWnd = nullptr;
        DestroyWindow(m_hWnd);
        SysSetMessageBoxHook(nullptr);
    }
    // Dispatches what the window's queue holds, as the message loop would.
    int Pump()
    {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
        EXPECT_FALSE(g_badParams);
        return g_closes;
    }
    HWND m_hWnd = nullptr;
};

} // namespace

TEST_F(MainWindow, BadIndexPostsCloseToTheMainWindow)
{
    cCheckedVector<int> v(2);
    v.At(2) = 5;  // the scratch element takes the write
    EXPECT_EQ(0, g_closes);  // posted, not sent: the current work finishes first
    EXPECT_EQ(1, Pump());
    cCheckedList<int> l;
    l.At(0);
    EXPECT_EQ(2, Pump());
}

TEST_F(MainWindow, BadIndexOnAWorkerThreadClosesThroughTheWindowThread)
{
    std::thread worker([] {
        cCheckedVector<double> v;
        v.At(-1);
    });
    worker.join();
    EXPECT_EQ(1, Pump());
}

TEST_F(MainWindow, ErrorLogClosePostsEvenWithTheLogOff)
{
    SetErrorLog(0, "EC_Test.txt");
    ErrorLogClose(m_hWnd, "closing %d", 1);
    EXPECT_EQ(1, Pump());
}

TEST_F(MainWindow, OutOfMemoryBoxesThenCloses)
{
    static int boxes;
    boxes = 0;
    SysSetMessageBoxHook([](const char*, const char*, UINT) { ++boxes; return IDOK; });
    OutOfMemory();
    EXPECT_EQ(1, boxes);
    EXPECT_EQ(1, Pump());
}

TEST_F(MainWindow, NoMainWindowNoClose)
{
    g_hMainWnd = nullptr;
    SysRequestClose();
    EXPECT_EQ(0, Pump());
}
