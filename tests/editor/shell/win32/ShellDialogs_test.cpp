// The editor's generic dialogs driven by real window messages: characters
// typed into the edit, OK, Cancel and the close box; the progress window
// with the other windows disabled while it is open; and the top-level
// window's handling of the game's notices and of the rebuild request.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/platform/win32/Sjis.h"
#include "editor/data/EditState.h"
#include "editor/framework/win32/InputDialogs.h"
#include "editor/shell/win32/AppWindow.h"
#include "editor/shell/win32/EditorApp.h"
#include "editor/shell/win32/StageEditorLink.h"
#include "game/data/records/EdStage.h"
#include "tests/common/window/win32/DialogDriver.h"
#include "tests/common/window/win32/WindowTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace tw_test;

namespace {

// Opens a dialog with open() while the script drives it from the dialog's
// own loop once it shows with its caption; open()'s result.
int32_t Drive(const wchar_t* caption, const std::function<void(HWND)>& script,
              const std::function<int32_t()>& open)
{
    cDialogDriver driver({{caption, script}});
    const int32_t r = open();
    EXPECT_TRUE(driver.Done()) << WideToSjis(caption);
    return r;
}

void Type(HWND dlg, const std::wstring& text)
{
    HWND edit = GetDlgItem(dlg, IDC_INPUT_EDIT);
    for (wchar_t c : text)
        SendMessageW(edit, WM_CHAR, c, 0);
}

void ClickItem(HWND dlg, int id) { PostMessageW(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

std::function<void(HWND)> TypeThen(const std::wstring& text, int id)
{
    return [text, id](HWND dlg) {
        Type(dlg, text);
        if (id == WM_CLOSE)
            PostMessageW(dlg, WM_CLOSE, 0, 0);
        else
            ClickItem(dlg, id);
    };
}

std::string EditText(HWND dlg) { return WideToSjis(WindowText(GetDlgItem(dlg, IDC_INPUT_EDIT)).c_str()); }

} // namespace

TEST(InputDialogs, ValueIsTypedOverTheShownOneAndHeldToTheRange)
{
    const struct {
        const wchar_t* typed;
        int end;
        int32_t result, value;
    } cases[] = {
        {L"123", IDC_OK, 1, 123},       // the shown 5 was selected: typing replaces it
        {L"5000", IDC_OK, 1, 999},      // past the maximum: the maximum
        {L"42", IDC_CANCEL, 0, 5},      // Cancel keeps the value
        {L"42", WM_CLOSE, 0, 5},             // so does the close box
        {L"", IDC_OK, 1, 5},            // OK without typing keeps it too
    };
    for (const auto& c : cases) {
        int32_t value = 5;
        std::string shown, caption;
        const int32_t r = Drive(
            L"データ数",
            [&](HWND dlg) {
                shown = EditText(dlg);
                caption = WideToSjis(WindowText(dlg).c_str());
                TypeThen(c.typed, c.end)(dlg);
            },
            [&] { return InputValue(nullptr, nullptr, &value, 1, 999, "データ数", nullptr, 0); });
        EXPECT_EQ(c.result, r) << WideToSjis(c.typed);
        EXPECT_EQ(c.value, value) << WideToSjis(c.typed);
        EXPECT_EQ("5", shown);
        EXPECT_EQ("データ数", caption);
        EXPECT_EQ(nullptr, CurrentValueDialog());
    }
}

TEST(InputDialogs, ValueDialogOpensAtTheGivenScreenPosition)
{
    int32_t value = 1;
    RECT r = {};
    EXPECT_EQ(1, Drive(
                     L"データ数",
                     [&](HWND dlg) {
                         GetWindowRect(dlg, &r);
                         ClickItem(dlg, IDC_OK);
                     },
                     [&] { return InputValueAt(nullptr, nullptr, &value, 1, 99, "データ数", 120, 90); }));
    EXPECT_EQ(120, r.left);
    EXPECT_EQ(90, r.top);
}

TEST(InputDialogs, TextIsTypedWithinItsLength)
{
    const struct {
        const wchar_t* typed;
        int32_t maxLength, wide;
        int end;
        int32_t result;
        const char* text;
    } cases[] = {
        {L"変数あ", 12, 1, IDC_OK, 1, "変数あ"},
        {L"abcdefgh", 4, 0, IDC_OK, 1, "abcd"},   // bytes
        {L"あいうえおか", 4, 1, IDC_OK, 1, "あいうえ"},  // characters
        {L"xyz", 12, 1, IDC_CANCEL, 0, "old"},
        {L"xyz", 12, 1, WM_CLOSE, 0, "old"},
    };
    for (const auto& c : cases) {
        cString text = "old";
        const int32_t r = Drive(L"変数名の入力", TypeThen(c.typed, c.end), [&] {
            return InputString(nullptr, nullptr, &text, c.maxLength, c.wide, "変数名の入力", nullptr, 0);
        });
        EXPECT_EQ(c.result, r) << c.text;
        EXPECT_STREQ(c.text, text.c_str());
        EXPECT_EQ(nullptr, CurrentStringDialog());
    }
}

TEST(InputDialogs, ProgressDisablesTheOtherWindowsUntilClosed)
{
    cDlgManager manager;
    cWindowBase other;
    other.m_hWnd = CreateTestWindow(L"EdShellOther", DefWindowProcW, L"other", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100);
    ASSERT_NE(nullptr, other.m_hWnd);
    manager.Register(&other);

    ShowProgress(nullptr, &manager, "ステージを読み込んでいます...", "ステージの読み込み", nullptr, 0, 1);
    ASSERT_NE(nullptr, CurrentProgressDialog());
    HWND first = CurrentProgressDialog()->m_hWnd;
    ASSERT_TRUE(IsWindow(first));
    EXPECT_TRUE(IsWindowVisible(first));
    EXPECT_EQ("ステージの読み込み", WideToSjis(WindowText(first).c_str()));
    EXPECT_EQ("ステージを読み込んでいます...", WideToSjis(WindowText(GetDlgItem(first, IDC_PROGRESS_TEXT)).c_str()));
    EXPECT_FALSE(IsWindowEnabled(other.m_hWnd));
    // The close box does not end it: the operation still runs.
    SendMessageW(first, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(first));

    // A second one takes the place of the first.
    ShowProgress(nullptr, &manager, "ステージを保存しています...", "ステージの保存", nullptr, 0, 0);
    HWND second = CurrentProgressDialog()->m_hWnd;
    EXPECT_FALSE(IsWindow(first));
    EXPECT_TRUE(IsWindow(second));
    EXPECT_FALSE(IsWindowEnabled(other.m_hWnd));

    CloseProgress();
    EXPECT_EQ(nullptr, CurrentProgressDialog());
    EXPECT_FALSE(IsWindow(second));
    EXPECT_TRUE(IsWindowEnabled(other.m_hWnd));
    manager.Unregister(&other);
    DestroyWindow(other.m_hWnd);
    other.m_hWnd = nullptr;
}

// The window that was working before the progress window is the active one
// again after it (Ctrl+S, then Ctrl+Z at once): the windows are given back
// before the progress window goes, so the activation can return to its owner.
TEST(InputDialogs, ClosingTheProgressActivatesItsOwnerAgain)
{
    cDlgManager manager;
    cWindowBase owner;
    owner.m_hWnd = CreateTestWindow(L"EdShellOwner", DefWindowProcW, L"owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                    300, 200);
    ASSERT_NE(nullptr, owner.m_hWnd);
    manager.Register(&owner);
    SetForegroundWindow(owner.m_hWnd);
    SetActiveWindow(owner.m_hWnd);
    PumpMessages();
    ASSERT_EQ(owner.m_hWnd, GetActiveWindow());

    ShowProgress(&owner, &manager, "ステージを保存しています...", "ステージの保存", &owner, 1, 0);
    ASSERT_NE(nullptr, CurrentProgressDialog());
    PumpMessages();
    EXPECT_FALSE(IsWindowEnabled(owner.m_hWnd));
    CloseProgress();
    PumpMessages();
    EXPECT_TRUE(IsWindowEnabled(owner.m_hWnd));
    EXPECT_EQ(owner.m_hWnd, GetActiveWindow());
    manager.Unregister(&owner);
    DestroyWindow(owner.m_hWnd);
    owner.m_hWnd = nullptr;
}

namespace {

struct NoticeCase {
    const char* what;
    int32_t testPlaying;
    ULONG_PTR dwData;
    DWORD cbData;
    int32_t value;
    int sender;  // 0 none, 1 a window of this program of the game's class, 2 of another class
    bool taken;
};

LRESULT CALLBACK Plain(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcW(h, m, w, l); }

} // namespace

TEST(AppWindow, OnlyTheGamesEndNoticeEndsARunningTestPlay)
{
    const NoticeCase cases[] = {
        {"end after a run", 1, 0, 4, 1, 0, true},
        {"end after a failed start", 1, 0, 4, 0, 0, true},
        {"start notice", 1, 1, 4, 1, 0, false},
        {"no test play running", 0, 0, 4, 1, 0, false},
        {"wrong size", 1, 0, 2, 1, 0, false},
        {"unknown value", 1, 0, 4, 7, 0, false},
        {"sender of the game's class in this program", 1, 0, 4, 1, 1, false},
        {"sender of another class", 1, 0, 4, 1, 2, false},
    };
    HWND gameLike = CreateTestWindow(L"Tarnwick", Plain, L"", WS_OVERLAPPED, 0, 0, 10, 10);
    HWND other = CreateTestWindow(L"EdShellOther2", Plain, L"", WS_OVERLAPPED, 0, 0, 10, 10);
    Stage.SetDefault();
    Stage.m_nUndoDepth = 3;
    for (const NoticeCase& c : cases) {
        EditState.ClearUndo();
        EditState.m_bPathSet = 1;
        EditState.m_bTestPlaying = c.testPlaying;
        int32_t value = c.value;
        COPYDATASTRUCT cds = {c.dwData, c.cbData, &value};
        const HWND sender = c.sender == 1 ? gameLike : c.sender == 2 ? other : nullptr;
        EXPECT_EQ(c.taken, AppWindow.OnCopyData(sender, &cds)) << c.what;
        EXPECT_EQ(c.taken ? 0 : c.testPlaying, EditState.m_bTestPlaying) << c.what;
        // The history released for the game is made again for the open stage.
        EXPECT_EQ(c.taken ? 3 : 0, EditState.Depth()) << c.what;
    }
    // With no stage open the history stays as it is.
    EditState.ClearUndo();
    EditState.m_bPathSet = 0;
    EditState.m_bTestPlaying = 1;
    int32_t one = 1;
    COPYDATASTRUCT end = {0, 4, &one};
    EXPECT_TRUE(AppWindow.OnCopyData(nullptr, &end));
    EXPECT_EQ(0, EditState.Depth());
    EXPECT_EQ(0, EditState.m_bTestPlaying);
    DestroyWindow(gameLike);
    DestroyWindow(other);
}

TEST(AppWindow, RebuildKeepsTheOpenStageAndResetsTheRest)
{
    // The stage editor window that goes writes the project options: into a
    // folder of this test's own, not the one the program was started in.
    tw_test::TempDir dir;
    for (WPARAM w : {WPARAM(1), WPARAM(0), WPARAM(2)}) {
        EditState.m_strStagePath = "data\\stg4\\Field-1.stg4_666";
        EditState.m_bPathSet = 1;
        EditState.m_nLayer = 2;
        EditState.m_nPen = 3;
        cStageEditWindow* before = StageEditor;
        AppWindow.OnUserRebuild(w);
        EXPECT_STREQ("data\\stg4\\Field-1.stg4_666", EditState.m_strStagePath.c_str());
        EXPECT_EQ(1, EditState.m_bPathSet);
        EXPECT_EQ(w == 1 ? 0 : 2, EditState.m_nLayer);
        EXPECT_EQ(w == 1 ? 0 : 3, EditState.m_nPen);
        // wParam 1 builds the stage editor window anew; any other value
        // leaves the windows as they are (never the editor without them).
        ASSERT_NE(nullptr, StageEditor);
        EXPECT_NE(nullptr, StageEditHandle(StageEditor));
        if (w != 1)
            EXPECT_EQ(before, StageEditor);
    }
    DeleteStageEditWindow(AppWindow.m_lpStageEdit);
    AppWindow.m_lpStageEdit = nullptr;
    StageEditor = nullptr;
}
