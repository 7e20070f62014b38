// Sound requests reach the main window's thread from any thread, one at a
// time, and each caller waits until its request has been handled.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "WinTypes.h"
#include "common/platform/Sys.h"
#include "game/data/SoundRequest.h"

namespace {

// Only the window thread touches these while the window lives.
std::vector<WPARAM> g_played;
DWORD g_windowThread = 0;
std::atomic<int> g_otherThreadCalls{0};

LRESULT CALLBACK SoundWndProc(HWND h, UINT msg, WPARAM w, LPARAM l)
{
    if (msg == kPlaySoundMessage) {
        if (GetCurrentThreadId() != g_windowThread)
            ++g_otherThreadCalls;
        g_played.push_back(w);
        return 0;
    }
    return DefWindowProcW(h, msg, w, l);
}

// The main window on a thread of its own, pumping its messages as the
// game's window thread does.
class cWindowThread {
public:
    cWindowThread()
    {
        std::atomic<HWND> wnd{nullptr};
        m_thread = std::thread([&] {
            g_windowThread = GetCurrentThreadId();
            WNDCLASSW wc{};
            wc.lpfnWndProc = SoundWndProc;
            wc.hInstance = GetModuleHandleW(nullptr);
            wc.lpszClassName = L"TarnwickSoundTest";
            RegisterClassW(&wc);
            HWND h = CreateWindowW(L"TarnwickSoundTest", L"Tarnwick", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                                   nullptr, wc.hInstance, nullptr);
            wnd = h;
            MSG m;
            while (GetMessageW(&m, nullptr, 0, 0) > 0) {
                TranslateMessage(&m);
                DispatchMessageW(&m);
            }
            DestroyWindow(h);
        });
        while (!wnd)
            Sleep(1);
        m_hWnd = wnd;
    }
    ~cWindowThread()
    {
        PostThreadMessageW(g_windowThread, WM_QUIT, 0, 0);
        m_thread.join();
    }
    HWND m_hWnd = nullptr;

private:
    std::thread m_thread;
};

TEST(SoundRequestWindow, RequestsArePlayedOnTheWindowThreadBeforeTheCallerGoesOn)
{
    g_played.clear();
    cWindowThread window;
    g_hMainWnd = window.m_hWnd;

    PlaySe(2);
    // SendMessage returned: the window thread has already handled it.
    ASSERT_EQ(1u, g_played.size());
    EXPECT_EQ(2u, g_played[0]);
    PlayDbSe(0);
    EXPECT_EQ(1u, g_played.size());

    // Four threads, each with its own numbers; every request is handled once,
    // and each thread's requests arrive in its order.
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 25; ++i)
                PlayDbSe(static_cast<int16_t>(t * 100 + i + 1));
        });
    for (auto& th : threads)
        th.join();
    g_hMainWnd = nullptr;

    ASSERT_EQ(101u, g_played.size());
    std::vector<int> next(4, 0);
    for (size_t k = 1; k < g_played.size(); ++k) {
        const int n = static_cast<int>(g_played[k]) - 16 - 1;
        const int t = n / 100, i = n % 100;
        ASSERT_TRUE(t >= 0 && t < 4) << g_played[k];
        EXPECT_EQ(next[t], i) << "thread " << t;
        next[t] = i + 1;
    }
    EXPECT_EQ(std::vector<int>(4, 25), next);
    EXPECT_EQ(0, g_otherThreadCalls.load());
}

} // namespace
