// Real system message boxes under Wine, answered from inside their loops by
// the dialog driver, which reads the box and presses a button with window
// messages.
#include <gtest/gtest.h>

#include <string>

#include "common/log/Log.h"
#include "common/platform/Sys.h"
#include "common/platform/win32/Sjis.h"
#include "common/util/MesBox.h"
#include "tests/common/window/win32/DialogDriver.h"
#include "tests/support/TestSupport.h"

namespace {

struct FoundBox {
    HWND box = nullptr;
    std::wstring caption;
    std::wstring text;  // the texts of its static controls, one after another
    HWND owner = nullptr;
};

BOOL CALLBACK CollectStatic(HWND child, LPARAM lp)
{
    wchar_t cls[32] = {};
    GetClassNameW(child, cls, 32);
    if (_wcsicmp(cls, L"Static") == 0) {
        wchar_t t[1024] = {};
        GetWindowTextW(child, t, 1024);
        reinterpret_cast<FoundBox*>(lp)->text += t;
    }
    return TRUE;
}

BOOL CALLBACK FindDialog(HWND w, LPARAM lp)
{
    wchar_t cls[32] = {};
    GetClassNameW(w, cls, 32);
    if (wcscmp(cls, L"#32770") != 0 || !IsWindowVisible(w))
        return TRUE;
    reinterpret_cast<FoundBox*>(lp)->box = w;
    return FALSE;
}

// Shows a box on this thread while the driver reads it and presses button;
// the box's answer and what the driver saw.
template <class Show>
int ShowAndPress(Show show, int button, FoundBox& seen)
{
    tw_test::cDialogDriver driver({{L"", [&seen, button](HWND box) {
                                        seen.box = box;
                                        wchar_t cap[256] = {};
                                        GetWindowTextW(box, cap, 256);
                                        seen.caption = cap;
                                        EnumChildWindows(box, CollectStatic, reinterpret_cast<LPARAM>(&seen));
                                        seen.owner = GetWindow(box, GW_OWNER);
                                        if (HWND b = GetDlgItem(box, button))
                                            SendMessageW(b, BM_CLICK, 0, 0);
                                    }}});
    return show();
}

} // namespace

TEST(SystemBox, ErrorBoxIsARealBoxWithTheErrorCaption)
{
    SysSetMessageBoxHook(nullptr);
    FoundBox seen;
    int r = ShowAndPress([] { return ErrBox("データの読み込みに失敗…"); }, IDOK, seen);
    ASSERT_NE(nullptr, seen.box);
    EXPECT_EQ(IDOK, r);
    EXPECT_EQ(SjisToWide("エラー"), seen.caption);
    EXPECT_NE(std::wstring::npos, seen.text.find(SjisToWide("データの読み込みに失敗…")));
    EXPECT_EQ(nullptr, seen.owner);  // a thread without windows: no owner
}

TEST(SystemBox, TheButtonPressedIsReturned)
{
    SysSetMessageBoxHook(nullptr);
    for (int button : {IDYES, IDNO}) {
        FoundBox seen;
        int r = ShowAndPress(
            [] { return MesBox("既に起動しています。\n再起動しますか？", "ゲーム", MB_YESNO | MB_ICONQUESTION); },
            button, seen);
        ASSERT_NE(nullptr, seen.box);
        EXPECT_EQ(button, r);
        EXPECT_EQ(SjisToWide("ゲーム"), seen.caption);
    }
}

TEST(SystemBox, BoxIsOwnedByTheActiveWindowOfTheThread)
{
    SysSetMessageBoxHook(nullptr);
    HWND w = CreateWindowExW(0, L"STATIC", L"owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                             nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(nullptr, w);
    SetActiveWindow(w);
    if (GetActiveWindow() != w) {
        DestroyWindow(w);
        GTEST_SKIP() << "the display gives no activation";
    }
    FoundBox seen;
    int r = ShowAndPress([] { return MesBox("t", "c", MB_OKCANCEL); }, IDCANCEL, seen);
    EXPECT_EQ(IDCANCEL, r);
    EXPECT_EQ(w, seen.owner);
    DestroyWindow(w);
}

TEST(SystemBox, HookAnswersWithoutAWindow)
{
    SysSetMessageBoxHook([](const char*, const char*, UINT) { return IDNO; });
    EXPECT_EQ(IDNO, MesBox("t", "c", MB_YESNO));
    FoundBox none;
    EnumThreadWindows(GetCurrentThreadId(), FindDialog, reinterpret_cast<LPARAM>(&none));
    EXPECT_EQ(nullptr, none.box);
    SysSetMessageBoxHook(nullptr);
}

// A report line with a box: both logs hold it while the real box is open (a
// program ended then keeps it), read from inside the box's loop.
TEST(SystemBox, TheReportLineIsOnDiskWhileTheBoxIsOpen)
{
    SysSetMessageBoxHook(nullptr);
    tw_test::TempDir dir;
    ASSERT_TRUE(CreateReportLog("Report_Test.txt"));
    SetErrorLog(1, "EC_Test.txt");
    RestartErrorLog();
    std::string report, error;
    FoundBox seen;
    tw_test::cDialogDriver driver({{L"", [&](HWND box) {
                                        seen.box = box;
                                        report = tw_test::ReadFileText("Report_Test.txt");
                                        error = tw_test::ReadFileText("EC_Test.txt");
                                        SendMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
                                    }}});
    EXPECT_TRUE(ReportLogErrBox("%s のロードに失敗！", "data\\WorldMap.dat"));
    SetErrorLog(0, "");
    ASSERT_NE(nullptr, seen.box);
    EXPECT_EQ("data\\WorldMap.dat のロードに失敗！\r\n", report);
    EXPECT_EQ("data\\WorldMap.dat のロードに失敗！\r\n", error);
}
