// The game's start dialog and name dialog, filled in as a player does: the
// renderer choice and the "don't show again" flag stored in
// "user_data\\Boot.dat", the ranking name edited in place and held to three
// characters, where each opens, and the picture each shows in its corner.
#include <gtest/gtest.h>

#include "WinTypes.h"

#include <cstdlib>
#include <string>

#include "common/log/Log.h"
#include "common/platform/win32/Sjis.h"
#include "game/data/records/EdSystem.h"
#include "game/data/records/OptionRecords.h"
#include "game/data/records/StorySave.h"
#include "game/shell/Game.h"
#include "game/shell/Scene.h"
#include "game/shell/ShellWindow.h"
#include "game/shell/win32/GameDialogIds.h"
#include "game/shell/win32/GameDialogs.h"
#include "tests/common/window/win32/DialogDriver.h"
#include "tests/common/window/win32/WindowTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace tw_test;

namespace {

// BM_CLICK goes through SendMessageW, so the button has changed its state and told the dialog
// before Click returns. Clicks in a row therefore act in the order written, and the one that ends
// the dialog has to come last.
void Click(HWND dlg, int id) { SendMessageW(GetDlgItem(dlg, id), BM_CLICK, 0, 0); }
bool IsChecked(HWND dlg, int id) { return SendDlgItemMessageW(dlg, id, BM_GETCHECK, 0, 0) == BST_CHECKED; }
// Typed into the edit key by key, replacing its selection (nothing typed:
// the selection deleted); a character past the limit is refused as typed.
void Type(HWND edit, const std::wstring& text)
{
    if (text.empty())
        SendMessageW(edit, WM_CHAR, VK_BACK, 0);
    // Typed characters pass through the edit's own input handling, where a text limit applies.
    // SetWindowTextW is not held to such a limit, so the three-character rule can be tested only
    // by typing.
    for (wchar_t ch : text)
        SendMessageW(edit, WM_CHAR, ch, 0);
}
// Reads at most 255 characters. The buffer starts zeroed, so a window without text gives an empty
// string.
std::wstring Text(HWND w)
{
    wchar_t b[256] = {};
    GetWindowTextW(w, b, 256);
    return b;
}

// Keeps the globals these tests change. The member initializers copy them while the fixture is
// constructed, which is before SetUp sets the test's own title, and TearDown puts them back even
// when an ASSERT ended the test early. PlayData and PlayScene are not among them: a test that
// changes those must restore them itself.
class GameDialogsTest : public ::testing::Test {
protected:
    TempDir m_dir;
    cString m_title = SystemData.m_strTitle;
    int32_t m_startKind = Game.m_nStartKind;
    cString m_optionName = OptionData.m_strRankingName;

    void SetUp() override
    {
        // Boot.dat is read and written under this relative path, so the folder has to exist before
        // a start dialog can store anything.
        CreateDirectoryW(L"user_data", nullptr);
        // The tests give this same text to AnswerDialogs as the start dialog's title, so both must
        // change together.
        SystemData.m_strTitle = "はじまりの草原";
    }
    void TearDown() override
    {
        SystemData.m_strTitle = m_title;
        Game.m_nStartKind = m_startKind;
        OptionData.m_strRankingName = m_optionName;
    }
    // Loads into an object of the caller's, so that what reached the disk is compared apart from
    // the object the dialog filled in.
    static bool ReadBoot(cBootConfig& boot) { return boot.LoadFile("user_data\\Boot.dat"); }
};

} // namespace

TEST_F(GameDialogsTest, TheStartDialogStoresTheChoiceAndTheFlagInBootDat)
{
    // Left at its defaults, which the dialog must show as Direct3D chosen (m_nRenderer 1) and the
    // flag clear (m_bDontShow 0).
    cBootConfig boot;
    RECT placed = {};
    POINT cursor = {};
    bool shown = false;
    const bool ok = AnswerDialogs({{L"はじまりの草原",
                                    [&](HWND dlg) {
                                        // Position, pointer and check marks are taken before the
                                        // first click: the clicks change the marks, and OK ends
                                        // the dialog.
                                        GetWindowRect(dlg, &placed);
                                        GetCursorPos(&cursor);
                                        // As stored: Direct3D, shown again.
                                        shown = IsChecked(dlg, IDC_START_D3D) && !IsChecked(dlg, IDC_START_DD) &&
                                                !IsChecked(dlg, IDC_START_DONT_SHOW);
                                        Click(dlg, IDC_START_DD);
                                        Click(dlg, IDC_START_DONT_SHOW);
                                        Click(dlg, IDC_START_OK);
                                    }}},
                                  [&] { EXPECT_TRUE(ShellRunStartDialog(boot)); });
    ASSERT_TRUE(ok);
    EXPECT_TRUE(shown);
    // Renderer 0 is DirectDraw and 1 is Direct3D. The object passed in and the file must both
    // carry the new choice.
    EXPECT_EQ(0, boot.m_nRenderer);
    EXPECT_EQ(1, boot.m_bDontShow);
    cBootConfig stored;
    ASSERT_TRUE(ReadBoot(stored));
    EXPECT_EQ(0, stored.m_nRenderer);
    EXPECT_EQ(1, stored.m_bDontShow);
    // Without a main window the game screen starts at the desktop's origin.
    EXPECT_EQ(133, placed.left);
    EXPECT_EQ(104, placed.top);
    // The pointer is expected 181 right of and 198 below the dialog's corner, which is 314, 302 on
    // the screen.
    EXPECT_EQ(133 + 181, cursor.x);
    EXPECT_EQ(104 + 198, cursor.y);

    // Shown again over that file: DirectDraw and the flag come checked;
    // Direct3D chosen again.
    ASSERT_TRUE(AnswerDialogs({{L"はじまりの草原",
                                [&](HWND dlg) {
                                    // This run starts from the object just loaded from the file,
                                    // with renderer 0 and flag 1, so these marks show that stored
                                    // values reach the controls. The variable is used again here,
                                    // which is why the first run's result is checked before this
                                    // point.
                                    shown = IsChecked(dlg, IDC_START_DD) && IsChecked(dlg, IDC_START_DONT_SHOW);
                                    Click(dlg, IDC_START_D3D);
                                    Click(dlg, IDC_START_OK);
                                }}},
                              [&] { EXPECT_TRUE(ShellRunStartDialog(stored)); }));
    EXPECT_TRUE(shown);
    EXPECT_EQ(1, stored.m_nRenderer);
    // Another fresh object, as the one given to the dialog would hold 1 even if the file still
    // held 0.
    cBootConfig again;
    ASSERT_TRUE(ReadBoot(again));
    EXPECT_EQ(1, again.m_nRenderer);
}

// A choice that cannot be stored is reported; the dialog still ends with it.
TEST_F(GameDialogsTest, AStartChoiceThatCannotBeStoredIsReported)
{
    // The report has to be open before the dialog runs, because the failure message is looked for
    // in it afterwards.
    ASSERT_TRUE(CreateReportLog("Report_Game.txt"));
    // A folder where the file goes: it cannot be written.
    ASSERT_TRUE(CreateDirectoryW(L"user_data\\Boot.dat", nullptr));
    cBootConfig boot;
    ASSERT_TRUE(AnswerDialogs({{L"はじまりの草原",
                                [](HWND dlg) {
                                    Click(dlg, IDC_START_DD);
                                    Click(dlg, IDC_START_OK);
                                }}},
                              [&] { EXPECT_TRUE(ShellRunStartDialog(boot)); }));
    // The player's choice of DirectDraw still holds for this start, although no file keeps it.
    EXPECT_EQ(0, boot.m_nRenderer);
    const std::string report = ReadFileText("Report_Game.txt");
    EXPECT_NE(std::string::npos, report.find("user_data\\Boot.dat の保存に失敗しました！")) << report;
}

TEST_F(GameDialogsTest, QuittingOrClosingTheStartDialogStoresNothing)
{
    // Both ways pick DirectDraw before leaving, so there is a changed choice to drop. Without that
    // click an unchanged object would prove nothing.
    const struct {
        const char* name;
        std::function<void(HWND)> act;
    } ways[] = {
        {"ゲーム中止", [](HWND dlg) {
             Click(dlg, IDC_START_DD);
             Click(dlg, IDC_START_QUIT);
         }},
        {"close box", [](HWND dlg) {
             Click(dlg, IDC_START_DD);
             SendMessageW(dlg, WM_CLOSE, 0, 0);
         }},
    };
    for (const auto& w : ways) {
        cBootConfig boot;
        ASSERT_TRUE(AnswerDialogs({{L"はじまりの草原", w.act}}, [&] { EXPECT_FALSE(ShellRunStartDialog(boot)); }))
            << w.name;
        // Still the default 1, where the clicked DirectDraw would have made it 0.
        EXPECT_EQ(1, boot.m_nRenderer) << w.name;
        EXPECT_EQ(0, boot.m_bDontShow) << w.name;
        // No attributes means no such file. The ways share the folder, so a file written by the
        // first would fail the second as well.
        EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(L"user_data\\Boot.dat")) << w.name;
    }
}

TEST_F(GameDialogsTest, TheNameDialogEditsTheOptionsNameHeldToThreeCharacters)
{
    Game.m_nStartKind = 5;  // the option scene
    // Traced for "ABCDE": A replaces the selected "aaa", B and C follow, D and E are refused,
    // leaving "ABC". The limit counts characters and not bytes, so "aあb" is full at 4 bytes and
    // "あいう" at 6. The empty case deletes the selection, and the empty name must be stored too.
    const struct {
        const char* typed;  // Shift-JIS, key by key
        const char* stored;
    } cases[] = {
        {"ABCDE", "ABC"},
        {"あいうえ", "あいう"},  // three double-byte characters: 6 bytes
        {"aあbい", "aあb"},
        {"", ""},
    };
    for (const auto& c : cases) {
        // Set anew for each case, since the case before has stored its own result here.
        OptionData.m_strRankingName = "aaa";
        std::wstring before;
        // Start values that differ from the expected 0 and 3, so a query that fills in nothing
        // cannot pass.
        DWORD selStart = 1, selEnd = 0;
        RECT placed = {};
        POINT cursor = {};
        ASSERT_TRUE(AnswerDialogs({{L"",
                                    [&](HWND dlg) {
                                        HWND edit = GetDlgItem(dlg, IDC_NAME_EDIT);
                                        before = Text(edit);
                                        SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&selStart),
                                                     reinterpret_cast<LPARAM>(&selEnd));
                                        GetWindowRect(dlg, &placed);
                                        GetCursorPos(&cursor);
                                        // Converted first because WM_CHAR carries one UTF-16 unit
                                        // here: あ is two bytes in Shift-JIS but must arrive as a
                                        // single character.
                                        Type(edit, SjisToWide(c.typed));
                                        Click(dlg, IDC_NAME_OK);
                                    }}},
                                  [] { ShellRunNameDialog(); }))
            << c.typed;
        // The name shown whole and selected, so typing replaces it.
        EXPECT_EQ(L"aaa", before);
        EXPECT_EQ(0u, selStart);
        EXPECT_EQ(3u, selEnd);
        EXPECT_EQ(std::string(c.stored), OptionData.m_strRankingName.c_str()) << c.typed;
        EXPECT_EQ(240, placed.left);
        EXPECT_EQ(220, placed.top);
        // That is 80 right of and 65 below the dialog's corner at 240, 220.
        EXPECT_EQ(320, cursor.x);
        EXPECT_EQ(285, cursor.y);
    }
}

TEST_F(GameDialogsTest, TheNameDialogClosedOrUnboundStoresNothing)
{
    Game.m_nStartKind = 5;
    OptionData.m_strRankingName = "xyz";
    ASSERT_TRUE(AnswerDialogs({{L"",
                                [](HWND dlg) {
                                    // Puts a different name in the edit, so that closing has
                                    // something to discard.
                                    SetWindowTextW(GetDlgItem(dlg, IDC_NAME_EDIT), L"new");
                                    SendMessageW(dlg, WM_CLOSE, 0, 0);
                                }}},
                              [] { ShellRunNameDialog(); }));
    EXPECT_STREQ("xyz", OptionData.m_strRankingName.c_str());
    // Neither the option scene nor a play scene: an empty edit, nothing stored.
    Game.m_nStartKind = 0;
    const cString registration = PlayData.m_strRankingName;
    // A start value the edit should not give: the empty text expected below can then come only
    // from reading the control.
    std::wstring shown = L"?";
    ASSERT_TRUE(AnswerDialogs({{L"",
                                [&](HWND dlg) {
                                    HWND edit = GetDlgItem(dlg, IDC_NAME_EDIT);
                                    shown = Text(edit);
                                    SetWindowTextW(edit, L"abc");
                                    Click(dlg, IDC_NAME_OK);
                                }}},
                              [] { ShellRunNameDialog(); }));
    EXPECT_EQ(L"", shown);
    // OK was pressed with "abc" in the edit, yet neither the options' name nor the registration's
    // may take it.
    EXPECT_STREQ("xyz", OptionData.m_strRankingName.c_str());
    EXPECT_STREQ(registration.c_str(), PlayData.m_strRankingName.c_str());
}

// While the play scene exists (a stage's ranking registration) the dialog
// edits the registration's name, not the options'.
TEST_F(GameDialogsTest, TheNameDialogInPlayEditsTheRegistrationsName)
{
    Game.m_nStartKind = 0;
    OptionData.m_strRankingName = "xyz";
    const cString registration = PlayData.m_strRankingName;
    PlayData.m_strRankingName = "pqr";
    cScene play;
    // The global points at a local object from here on, so it must be cleared before this function
    // returns by any path.
    PlayScene = &play;
    std::wstring shown;
    // The result is kept and asserted only after the globals are restored. An ASSERT here would
    // return at once on failure and leave PlayScene pointing at a destroyed scene.
    const bool answered = AnswerDialogs({{L"",
                                          [&](HWND dlg) {
                                              HWND edit = GetDlgItem(dlg, IDC_NAME_EDIT);
                                              shown = Text(edit);
                                              SetWindowTextW(edit, L"abc");
                                              Click(dlg, IDC_NAME_OK);
                                          }}},
                                        [] { ShellRunNameDialog(); });
    PlayScene = nullptr;
    // Copied before the next line overwrites the name with the saved one.
    const std::string stored = PlayData.m_strRankingName.c_str();
    PlayData.m_strRankingName = registration;
    ASSERT_TRUE(answered);
    EXPECT_EQ(L"pqr", shown);
    EXPECT_EQ("abc", stored);
    EXPECT_STREQ("xyz", OptionData.m_strRankingName.c_str());
}

// Each dialog shows its picture in its top-left corner: the picture control
// takes the bitmap's size and the screen shows the bitmap's pixels there.
// With TW_SHOTS_DIR (a folder of the host) set, the screenshots stay there.
TEST_F(GameDialogsTest, BothDialogsShowTheirPictures)
{
    Game.m_nStartKind = 5;
    const struct {
        const char* name;
        const wchar_t* title;
        int bitmap;
        std::function<void()> run;
        int close;
    } dialogs[] = {
        {"start", L"はじまりの草原", IDB_START_PICTURE, [] {
             cBootConfig boot;
             ShellRunStartDialog(boot);
         }, IDC_START_QUIT},
        {"name", L"", IDB_NAME_PICTURE, [] { ShellRunNameDialog(); }, IDC_NAME_OK},
    };
    for (const auto& d : dialogs) {
        // Loads the picture from this program's own resources in its stored size. A DIB section
        // keeps the bitmap's own colour format instead of the display's, which makes it the
        // reference for the comparison.
        HBITMAP bmp = static_cast<HBITMAP>(
            LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(d.bitmap), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
        ASSERT_NE(nullptr, bmp) << d.name;
        BITMAP info = {};
        GetObjectW(bmp, sizeof info, &info);
        // GetPixel reads through a device context, so the bitmap stays selected into this one
        // until the comparison is over.
        HDC mem = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(mem, bmp);
        SIZE size = {};
        int shown = 0, pixels = 0;
        ASSERT_TRUE(AnswerDialogs({{d.title,
                                    [&](HWND dlg) {
                                        HWND picture = GetDlgItem(dlg, IDC_GAME_PICTURE);
                                        RECT r = {};
                                        // Screen coordinates, the same ones used below to look up
                                        // pixels in the screenshot.
                                        GetWindowRect(picture, &r);
                                        size = {r.right - r.left, r.bottom - r.top};
                                        const char* dir = std::getenv("TW_SHOTS_DIR");
                                        // Wine maps drive Z: to the host's root folder, so a
                                        // TW_SHOTS_DIR of /tmp/shots gives
                                        // Z:/tmp/shots/dialog-start.ppm. Without the variable the
                                        // shot goes to the working folder.
                                        const std::string path =
                                            dir ? std::string("Z:") + dir + "/dialog-" + d.name + ".ppm" : "shot.ppm";
                                        // Until the picture has reached the screen, for 5 s at most.
                                        const DWORD start = GetTickCount();
                                        // Each round repaints, lets messages run for 50 ms and
                                        // takes a new shot, ending early once all pixels match.
                                        // The unsigned tick difference stays right when the
                                        // counter wraps.
                                        do {
                                            RedrawWindow(dlg, nullptr, nullptr,
                                                         RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
                                            GdiFlush();
                                            PumpFor(dlg, 50);
                                            cScreenShot shot;
                                            if (!TakeScreenShot(path, shot))
                                                break;
                                            // Counted from zero in each round, so the final
                                            // numbers describe the last shot alone and not a sum
                                            // over the rounds.
                                            shown = pixels = 0;
                                            for (int y = 0; y < info.bmHeight; ++y)
                                                for (int x = 0; x < info.bmWidth; ++x, ++pixels) {
                                                    const COLORREF c = GetPixel(mem, x, y);
                                                    // A COLORREF holds red in its lowest byte, while the
                                                    // shot's value has red on top: pure red 0x0000FF
                                                    // becomes 0xFF0000.
                                                    const uint32_t rgb = GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c);
                                                    // Contains is asked first, so a pixel outside the
                                                    // shot counts as not shown and its colour is never
                                                    // read.
                                                    shown += shot.Contains(r.left + x, r.top + y) &&
                                                             shot.Rgb(r.left + x, r.top + y) == rgb;
                                                }
                                        } while (shown < pixels && GetTickCount() - start < 5000);
                                        // Reached after a failed shot too, as the dialog must be
                                        // closed for its run to return.
                                        Click(dlg, d.close);
                                    }}},
                                  d.run))
            << d.name;
        // A bitmap cannot be deleted while it is selected into a device context, so the old one
        // goes back first.
        SelectObject(mem, old);
        DeleteDC(mem);
        DeleteObject(bmp);
        EXPECT_EQ(info.bmWidth, size.cx) << d.name;
        EXPECT_EQ(info.bmHeight, size.cy) << d.name;
        // Without this, a run that took no shot would pass the next check with 0 equal to 0.
        EXPECT_GT(pixels, 0) << d.name;
        EXPECT_EQ(pixels, shown) << d.name;
    }
}
