// The editor's close on an internal fault destroys its real top-level window,
// from the window's own thread and from another one; the shell's folder
// chooser opens on the start folder and returns the choice in Shift-JIS.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "common/log/Log.h"
#include "common/platform/Sys.h"
#include "common/platform/win32/Sjis.h"
#include "common/util/CheckedVector.h"
#include "editor/framework/EdClose.h"
#include "editor/framework/EdSys.h"
#include "tests/common/window/win32/WindowTestSupport.h"
#include "tests/support/TestSupport.h"

#include <commctrl.h>  // after windows.h
#include <shlobj.h>

namespace {

int g_destroyed = 0;
int g_closes = 0;

LRESULT CALLBACK TopProc(HWND w, UINT msg, WPARAM wp, LPARAM lp)
{
    // As the editor's top-level window: only its own request (with the key).
    if (msg == kEdMsgDestroyRequest && lp == EditorMessageKey()) {
        DestroyWindow(w);
        return 0;
    }
    if (msg == WM_CLOSE) {
        ++g_closes;  // the exit question would come here: never reached
        return 0;
    }
    if (msg == WM_DESTROY)
        ++g_destroyed;
    return DefWindowProcW(w, msg, wp, lp);
}

HWND MakeTopWindow()
{
    return tw_test::CreateTestWindow(L"TarnwickEditorCloseTest", TopProc, L"Tarnwick", WS_OVERLAPPED, 0, 0, 50, 50);
}

void Pump()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&msg);
}

} // namespace

TEST(EdWindows, BadIndexDestroysTheTopLevelWindowWithoutTheExitQuestion)
{
    InstallEditorCloseHandler();
    g_destroyed = g_closes = 0;

    HWND top = MakeTopWindow();
    ASSERT_NE(nullptr, top);
    g_hMainWnd = top;
    cCheckedVector<int> v(3);
    v.At(3) = 5;
    EXPECT_FALSE(IsWindow(top));
    EXPECT_EQ(1, g_destroyed);

    // From a worker thread the request is posted to the window's own thread.
    top = MakeTopWindow();
    ASSERT_NE(nullptr, top);
    g_hMainWnd = top;
    std::thread worker([&v] { v.At(-1) = 5; });
    worker.join();
    EXPECT_TRUE(IsWindow(top));
    Pump();
    EXPECT_FALSE(IsWindow(top));
    EXPECT_EQ(2, g_destroyed);
    EXPECT_EQ(0, g_closes);
    EXPECT_EQ((std::vector<int>{0, 0, 0}), v.Raw());

    // Without a window nothing happens.
    g_hMainWnd = nullptr;
    v.At(7);
    g_hMainWnd = nullptr;
    SysSetCloseHandler(nullptr);
}

namespace {

// The folder tree of the chooser dialog.
HWND FolderTree(HWND dialog)
{
    HWND tree = nullptr;
    EnumChildWindows(
        dialog,
        [](HWND w, LPARAM p) -> BOOL {
            wchar_t cls[32] = L"";
            GetClassNameW(w, cls, 32);
            if (std::wstring(cls) != L"SysTreeView32")
                return TRUE;
            *reinterpret_cast<HWND*>(p) = w;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&tree));
    return tree;
}

// True once the dialog's folder tree has moved its selection off its root
// (the chooser selects the start folder after it has opened).
bool MovedOffRoot(HWND dialog)
{
    HWND tree = FolderTree(dialog);
    if (!tree)
        return false;
    LRESULT caret = SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0);
    LRESULT root = SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0);
    return caret != 0 && caret != root;
}

// The text of the folder selected in the dialog's tree.
std::wstring SelectedFolderName(HWND dialog)
{
    HWND tree = FolderTree(dialog);
    if (!tree)
        return std::wstring();
    wchar_t text[MAX_PATH] = L"";
    TVITEMW item = {};
    item.mask = TVIF_TEXT;
    item.hItem = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
    item.pszText = text;
    item.cchTextMax = MAX_PATH;
    if (!item.hItem || !SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)))
        return std::wstring();
    return text;
}

// The first visible dialog that the thread shows, or null.
HWND ShownDialog(DWORD thread)
{
    HWND found = nullptr;
    EnumThreadWindows(
        thread,
        [](HWND w, LPARAM p) -> BOOL {
            wchar_t cls[16] = L"";
            GetClassNameW(w, cls, 16);
            if (std::wstring(cls) == L"#32770" && IsWindowVisible(w)) {
                *reinterpret_cast<HWND*>(p) = w;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// How long a helper waits for the chooser before it gives up with Cancel (so
// a failing test never hangs); a loaded machine can take many seconds to
// open it and select a folder in its tree. The helpers answer as soon as the
// dialog is ready.
constexpr ULONGLONG kDialogPatienceMs = 90000;

// Presses a button of the first dialog that the thread shows, OK only once
// the start folder is selected. Wine's chooser now and then leaves its first
// selection on the root although the start folder was asked for; two seconds
// after the dialog showed, and every two seconds after, the folder is asked
// for again through the same message.
void AnswerDialog(DWORD thread, WPARAM button, std::wstring folder, std::atomic<bool>& answered)
{
    HWND found = nullptr;
    ULONGLONG askedAt = 0;
    for (const ULONGLONG start = GetTickCount64(); GetTickCount64() - start < kDialogPatienceMs; Sleep(10)) {
        found = ShownDialog(thread);
        if (!found)
            continue;
        if (button != IDOK || MovedOffRoot(found)) {
            PostMessageW(found, WM_COMMAND, button, 0);
            answered = true;
            return;
        }
        const ULONGLONG now = GetTickCount64();
        if (!askedAt)
            askedAt = now;
        if (now - askedAt >= 2000) {
            SendMessageW(found, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(folder.c_str()));
            askedAt = now;
        }
    }
    if (found)
        PostMessageW(found, WM_COMMAND, IDCANCEL, 0);
}

// The child of the tree's selected folder that shows the name, or null;
// the selected folder is opened to list its children.
HTREEITEM ChildNamed(HWND tree, const std::wstring& name)
{
    const LPARAM at = SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0);
    if (!at)
        return nullptr;
    SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, at);
    for (LPARAM child = SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CHILD, at); child;
         child = SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, child)) {
        wchar_t text[MAX_PATH] = L"";
        TVITEMW item = {};
        item.mask = TVIF_TEXT;
        item.hItem = reinterpret_cast<HTREEITEM>(child);
        item.pszText = text;
        item.cchTextMax = MAX_PATH;
        if (SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)) && name == text)
            return item.hItem;
    }
    return nullptr;
}

// In the first chooser that the thread shows, once it has selected the start
// folder, clicks the start folder's child of that name in the tree, as the
// author would, and presses OK once the tree shows it selected. (The
// chooser's own selection by path compares the folders' times as well: a
// folder above that changed since the tree was filled, such as the temporary
// folder beside other tests, is then not found.)
void ChooseFolder(DWORD thread, std::wstring name, std::atomic<bool>& answered)
{
    HWND found = nullptr;
    for (const ULONGLONG start = GetTickCount64(); GetTickCount64() - start < kDialogPatienceMs; Sleep(10)) {
        found = ShownDialog(thread);
        if (!found || !MovedOffRoot(found))
            continue;
        if (SelectedFolderName(found) == name) {
            PostMessageW(found, WM_COMMAND, IDOK, 0);
            answered = true;
            return;
        }
        HWND tree = FolderTree(found);
        if (HTREEITEM child = ChildNamed(tree, name))
            SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(child));
    }
    if (found)
        PostMessageW(found, WM_COMMAND, IDCANCEL, 0);
}

} // namespace

TEST(EdWindows, BrowseFolderOpensOnTheStartFolderAndReturnsTheChoice)
{
    tw_test::TempDir dir;
    ASSERT_TRUE(SysCreateDirectory("フォルダ表"));
    std::string full;
    ASSERT_TRUE(SysGetFullPath("フォルダ表", full));

    for (WPARAM button : {static_cast<WPARAM>(IDOK), static_cast<WPARAM>(IDCANCEL)}) {
        std::atomic<bool> answered{false};
        std::thread helper(AnswerDialog, GetCurrentThreadId(), button, SjisToWide(full), std::ref(answered));
        char out[260] = "junk";
        bool chose = BrowseFolder(nullptr, out, "フォルダ表", "フォルダの選択");
        helper.join();
        ASSERT_TRUE(answered);
        if (button == IDOK) {
            EXPECT_TRUE(chose);
            EXPECT_STREQ(full.c_str(), out);
        } else {
            EXPECT_FALSE(chose);
            EXPECT_STREQ("", out);
        }
    }
}

TEST(EdWindows, BrowseFolderRefusesAFolderThatShiftJisCannotName)
{
    // "José" would come back as "Jose", which names another folder.
    tw_test::TempDir dir;
    std::string top;
    ASSERT_TRUE(SysGetCurrentDirectory(top));
    ASSERT_TRUE(CreateReportLog((top + "\\Report.txt").c_str()));
    ASSERT_TRUE(SysCreateDirectory("フォルダ表"));
    ASSERT_TRUE(SysCreateDirectory("フォルダ表\\Jose"));
    const std::wstring jose = SjisToWide(top + "\\フォルダ表\\") + L"Jos\u00e9";
    ASSERT_TRUE(CreateDirectoryW(jose.c_str(), nullptr));

    std::atomic<bool> answered{false};
    std::thread helper(ChooseFolder, GetCurrentThreadId(), std::wstring(L"Jos\u00e9"), std::ref(answered));
    char out[260] = "junk";
    bool chose = BrowseFolder(nullptr, out, "フォルダ表", "フォルダの選択");
    helper.join();
    ASSERT_TRUE(answered);
    EXPECT_FALSE(chose);
    EXPECT_STREQ("", out);
    EXPECT_NE(std::string::npos, tw_test::ReadFileText("Report.txt")
                                     .find("Shift-JISで表せない文字を含むパスは使えません: " + top +
                                           "\\フォルダ表\\Jos?"));
}
