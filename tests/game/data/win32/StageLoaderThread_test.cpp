// The stage loads on the loader thread while the calling thread keeps
// dispatching its window messages; WM_QUIT ends the wait.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "WinTypes.h"
#include "common/log/Log.h"
#include "common/platform/Sys.h"
#include "game/data/StageLoader.h"
#include "game/data/records/EdStage.h"
#include "game/data/win32/LoaderThread.h"
#include "tests/game/data/records/PaletteTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace tw_test;

namespace {

constexpr UINT kPing = WM_USER + 7;
std::atomic<int> g_pings{0};
std::atomic<int> g_pingsWhileLoading{0};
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
    return DefWindowProcW(hWnd, msg, wParam, lParam);
}

int QuietBox(const char*, const char*, UINT) { return IDOK; }

// A stage of size x size cells with every cell of the three layers occupied.
void WriteBigStage(const char* path, int size)
{
    cEdStage s;
    s.m_nWidth = size;
    s.m_nHeight = size;
    s.m_strName = "大きい";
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
        c.m_byOperation = n == 0 ? 0 : 1;
        s.m_PlacedCharas.push_back(c);
        s.m_PlacedBlocks.push_back(b);
        s.m_PlacedItems.push_back(i);
    }
    ASSERT_TRUE(s.SaveFile(path));
}

class StageLoaderThreadTest : public ::testing::Test {
protected:
    RecordGlobalsGuard m_guard;
    TempDir m_dir;
    HWND m_hWnd = nullptr;

    void SetUp() override
    {
        SysSetMessageBoxHook(QuietBox);
        WNDCLASSW wc = {};
        wc.lpfnWndProc = PingProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"StageLoaderPing";
        RegisterClassW(&wc);
        m_hWnd = CreateWindowExW(0, L"StageLoaderPing", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
        ASSERT_NE(nullptr, m_hWnd);
        g_caller = GetCurrentThreadId();
        g_pings = 0;
        g_pingsWhileLoading = 0;
        g_otherThread = false;
        Stage.SetDefault();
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
    std::thread poster([&] {
        while (!stop) {
            PostMessageW(target, kPing, 0, 0);
            Sleep(1);
        }
    });
    bool ok = LoadStageByName("Big.stg4_666", 1, nullptr);
    stop = true;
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
    PostThreadMessageW(GetCurrentThreadId(), WM_QUIT, 0, 0);
    EXPECT_FALSE(LoadStageByName("Quit.stg4_666", 0, nullptr));
    EXPECT_EQ("前", std::string(Stage.m_strName.c_str()));
    EXPECT_EQ(nullptr, thLoader.m_hThread);
    std::string log = ReadFileText("EC_test.txt");
    EXPECT_NE(std::string::npos, log.find("msg.message == WM_QUIT")) << log;
}

} // namespace
