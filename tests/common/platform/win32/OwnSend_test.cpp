// SysSendMessage and the own-send check with real message queues: an exact
// copy of a waiting request, posted as another program would, can take the
// request's turn; its sender must still wait until that serving has ended.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "WinTypes.h"
#include "common/platform/Sys.h"
#include "tests/common/window/win32/WindowTestSupport.h"

using namespace tw_test;

namespace {
std::atomic<int> g_served{0};
std::atomic<bool> g_serving{false};

// Serves the program's own WM_APP as a dialog would: with a message loop of
// its own, in which further messages (the sender's own copy) are dispatched.
LRESULT CALLBACK Receiver(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_APP)
        return DefWindowProcW(hWnd, message, wParam, lParam);
    SysOwnSend* own = SysTakeOwnSend(hWnd, message, wParam, lParam);
    if (!own)
        return 0;
    ++g_served;
    g_serving = true;
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < 300) {
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&m);
        Sleep(1);
    }
    g_serving = false;
    SysEndOwnSend(own);
    return 0;
}
} // namespace

TEST(OwnSend, ASenderWaitsWhileACopyServesItsTurn)
{
    HWND hWnd = CreateMessageWindow(L"TarnwickOwnSendReceiver", Receiver);
    ASSERT_NE(nullptr, hWnd);
    // The copy is already taken from the queue when the program's own send
    // of the same message begins.
    PostMessageW(hWnd, WM_APP, 7, 0);
    MSG copy;
    ASSERT_TRUE(PeekMessageW(&copy, hWnd, WM_APP, WM_APP, PM_REMOVE));
    std::atomic<bool> returned{false}, returnedWhileServing{false};
    std::thread sender([&] {
        SysSendMessage(hWnd, WM_APP, 7, 0);
        returnedWhileServing = g_serving.load();
        returned = true;
    });
    const DWORD start = GetTickCount();
    while (!(LOWORD(GetQueueStatus(QS_SENDMESSAGE)) & QS_SENDMESSAGE) && GetTickCount() - start < 5000)
        Sleep(1);
    DispatchMessageW(&copy);
    const DWORD waitStart = GetTickCount();
    while (!returned && GetTickCount() - waitStart < 5000) {
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&m);
        Sleep(1);
    }
    ASSERT_TRUE(returned);
    sender.join();
    EXPECT_FALSE(returnedWhileServing);
    EXPECT_EQ(1, g_served.load());
    DestroyWindow(hWnd);
}
