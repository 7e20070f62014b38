// Real system message boxes under Wine, answered by a helper thread that
// finds the box among the windows of the thread that shows it and presses a
// button with window messages.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "common/platform/Sys.h"
#include "common/platform/win32/Sjis.h"
#include "common/util/MesBox.h"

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

// Waits (up to 10 s) for a box on the given thread, reads it, presses button id.
FoundBox PressButton(DWORD threadId, int button)
{
    FoundBox f;
    for (int i = 0; i < 10000 && !f.box; ++i) {
        EnumThreadWindows(threadId, FindDialog, reinterpret_cast<LPARAM>(&f));
        if (!f.box)
            Sleep(1);
    }
    if (!f.box)
        return f;
    wchar_t cap[256] = {};
    GetWindowTextW(f.box, cap, 256);
    f.caption = cap;
    EnumChildWindows(f.box, CollectStatic, reinterpret_cast<LPARAM>(&f));
    f.owner = GetWindow(f.box, GW_OWNER);
    HWND b = GetDlgItem(f.box, button);
    if (b)
        SendMessageW(b, BM_CLICK, 0, 0);
    return f;
}

// Shows a box on this thread while a helper presses button; the box's
// answer and what the helper saw.
template <class Show>
int ShowAndPress(Show show, int button, FoundBox& seen)
{
    DWORD self = GetCurrentThreadId();
    std::thread helper([&] { seen = PressButton(self, button); });
    int r = show();
    helper.join();
    return r;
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
