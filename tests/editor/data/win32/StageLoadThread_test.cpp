// The editor opens a stage on the loader thread while its window thread
// dispatches messages (the windows keep painting and taking input); WM_QUIT
// abandons the open and leaves the open stage as it was.
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "WinTypes.h"
#include "common/platform/Sys.h"
#include "editor/data/EdDefaults.h"
#include "editor/data/EdSettings.h"
#include "editor/data/StageDocument.h"
#include "editor/data/StageLoad.h"
#include "game/data/win32/LoaderThread.h"
#include "tests/common/window/win32/WindowTestSupport.h"
#include "tests/game/data/records/PaletteTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace tw_test;

namespace {

constexpr UINT kPing = WM_USER + 9;
HWND g_hWnd = nullptr;
DWORD g_caller = 0;
std::atomic<int> g_pingsOnCaller{0};
std::atomic<bool> g_sawPing{false};
std::atomic<int> g_boxes{0};

LRESULT CALLBACK PingProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == kPing) {
        if (GetCurrentThreadId() == g_caller)
            ++g_pingsOnCaller;
        return 0;
    }
    return DefWindowProcW(hWnd, msg, wParam, lParam);
}

int QuietBox(const char*, const char*, UINT)
{
    ++g_boxes;
    return IDOK;
}

// On the loader thread, after the file was read: a message to the window,
// and a wait until the window thread has dispatched it.
void WaitForPing()
{
    PostMessageW(g_hWnd, kPing, 0, 0);
    for (int i = 0; i < 10000 && g_pingsOnCaller == 0; ++i)
        Sleep(1);
    g_sawPing = g_pingsOnCaller > 0;
}

// On the loader thread: WM_QUIT to the window thread, then a wait until the
// window thread asks the loader thread to stop.
void QuitAndWait()
{
    PostThreadMessageW(g_caller, WM_QUIT, 3, 0);
    for (int i = 0; i < 10000 && !thLoader.StopRequested(); ++i)
        Sleep(1);
}

class EdStageLoadThreadTest : public ::testing::Test {
protected:
    RecordGlobalsGuard m_guard;
    TempDir m_dir;
    cEdStage m_keep;

    void SetUp() override
    {
        ApplyEditorRecordSettings();
        SysSetMessageBoxHook(QuietBox);
        g_boxes = 0;
        g_hWnd = CreateMessageWindow(L"EdStageLoadPing", PingProc);
        ASSERT_NE(nullptr, g_hWnd);
        g_caller = GetCurrentThreadId();
        g_pingsOnCaller = 0;
        g_sawPing = false;
        m_keep.Swap(Stage);
        EdSetDefault(Stage);
        Stage.m_strName = "前";

        cEdStage s;
        EdSetDefault(s);
        ASSERT_TRUE(SetSize(s, 64, 40, 0, 0));
        s.m_strName = "開く";
        for (int32_t x = 0; x < 64; ++x)
            s.m_BlockGrid.At(CellIndex(s, x, 39)).m_sGraphic = 1;
        s.m_CharaGrid.At(CellIndex(s, 3, 38)).m_sGraphic = 1;
        s.m_CharaGrid.At(CellIndex(s, 3, 38)).m_byOperation = 0;
        ASSERT_TRUE(SaveStageFile(s, "s.stg4_666"));
    }
    void TearDown() override
    {
        SetStageLoadHook(nullptr);
        DestroyWindow(g_hWnd);
        SysSetMessageBoxHook(nullptr);
        Stage.Swap(m_keep);
    }
};

TEST_F(EdStageLoadThreadTest, MessagesAreDispatchedWhileTheStageLoads)
{
    SetStageLoadHook(WaitForPing);
    ASSERT_TRUE(LoadStageByName("s.stg4_666"));
    EXPECT_TRUE(g_sawPing.load());
    EXPECT_STREQ("開く", Stage.m_strName.c_str());
    EXPECT_EQ(1, Stage.m_BlockGrid.At(CellIndex(Stage, 63, 39)).m_sGraphic);
    EXPECT_TRUE(HasPlayer(Stage));
    EXPECT_EQ(nullptr, thLoader.m_hThread);
    EXPECT_EQ(0, g_boxes.load());
}

TEST_F(EdStageLoadThreadTest, QuitWhileLoadingLeavesTheOpenStage)
{
    SetStageLoadHook(QuitAndWait);
    EXPECT_FALSE(LoadStageByName("s.stg4_666"));
    EXPECT_STREQ("前", Stage.m_strName.c_str());
    EXPECT_EQ(20, Stage.m_nWidth);
    EXPECT_EQ(0, g_boxes.load());
    EXPECT_EQ(nullptr, thLoader.m_hThread);
    // The WM_QUIT is there again for the editor's own loop.
    MSG msg;
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(3u, msg.wParam);
    // The next open runs normally.
    SetStageLoadHook(nullptr);
    ASSERT_TRUE(LoadStageByName("s.stg4_666"));
    EXPECT_STREQ("開く", Stage.m_strName.c_str());
}

} // namespace
