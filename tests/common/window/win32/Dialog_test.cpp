// The dialog framework under Wine, driven with real window messages and real
// keyboard input (SendInput), inside the dialog's own modal loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "common/log/Log.h"
#include "common/platform/win32/Sjis.h"
#include "common/window/win32/DlgManager.h"
#include "tests/common/window/win32/TestDialog.h"
#include "tests/common/window/win32/WindowTestSupport.h"
#include "tests/support/TestSupport.h"

#include <imm.h>

using namespace tw_test;

namespace {
// Only the message and the virtual key are compared, so the order of the keys and repeats of one
// don't matter to the caller.
bool Has(const std::vector<std::pair<UINT, WPARAM>>& keys, UINT msg, WPARAM vk)
{
    return std::find(keys.begin(), keys.end(), std::make_pair(msg, vk)) != keys.end();
}

// Brings the dialog to the front and gives the item the keyboard focus.
void FocusItem(cTestDialog& d, int id)
{
    // SendInput delivers to whatever window has the focus in the foreground, so both calls are
    // needed before a key is sent. The pump lets the focus messages run before the caller clears
    // its records or types.
    SetForegroundWindow(d.m_hWnd);
    SetFocus(d.Item(id));
    PumpMessages(d.m_hWnd);
}

// The caret's offset in UTF-16 units, a line break counting as two (CR and LF). A selection that
// is not empty gives 0xFFFFFFFF, which can't pass for a real offset in the comparisons below.
DWORD Caret(HWND edit)
{
    DWORD a = 0, b = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
    return a == b ? a : 0xFFFFFFFFu;
}

// Global because a hook procedure gets no pointer of the caller's. The test using it clears it
// before setting the hook.
std::vector<UINT> g_contextMenus;
// A WH_CALLWNDPROC hook sees messages that are sent, not those that are posted; DefWindowProc
// sends WM_CONTEXTMENU. Each call is passed on, so that other hooks still get it.
LRESULT CALLBACK WatchContextMenu(int code, WPARAM w, LPARAM l)
{
    const CWPSTRUCT* c = reinterpret_cast<const CWPSTRUCT*>(l);
    if (code == HC_ACTION && c->message == WM_CONTEXTMENU)
        g_contextMenus.push_back(c->message);
    return CallNextHookEx(nullptr, code, w, l);
}
} // namespace

// One object is run twice: the handle must be null again after the first run, and the second must
// return the value set in between, not the 7 of the first.
TEST(WindowDialog, RunsModallyAgainAndReturnsItsResult)
{
    cTestDialog d;
    bool ran = false;
    EXPECT_EQ(7, d.Run([&](cTestDialog& dlg) { ran = dlg.m_hWnd != nullptr; }));
    EXPECT_TRUE(ran);
    EXPECT_EQ(nullptr, d.m_hWnd);
    d.m_nEndWith = 3;
    EXPECT_EQ(3, d.Run(nullptr));
}

TEST(WindowDialog, ModalRunHidesAndDisablesTheRegisteredWindows)
{
    cDlgManager manager;
    cWindowBase other;
    other.m_hWnd = CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                                   GetModuleHandleW(nullptr), nullptr);
    manager.Register(&other);
    cTestDialog d;
    d.m_lpManager = &manager;
    bool hidden = false, disabled = false;
    // The script runs inside the modal loop, the only time when the hiding and disabling are in
    // force. It therefore stores what it sees, and the checks after DoModal compare that with the
    // restored state.
    d.m_Script = [&](cTestDialog&) {
        hidden = !IsWindowVisible(other.m_hWnd);
        disabled = (GetWindowLongPtrW(other.m_hWnd, GWL_STYLE) & WS_DISABLED) != 0;
    };
    d.DoModal(kRunHideOthers | kRunDisableOthers);
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(disabled);
    EXPECT_TRUE(IsWindowVisible(other.m_hWnd));
    EXPECT_FALSE(GetWindowLongPtrW(other.m_hWnd, GWL_STYLE) & WS_DISABLED);
    DestroyWindow(other.m_hWnd);
}

TEST(WindowDialog, DisablingGivesBackOnlyWhatItTook)
{
    cDlgManager manager;
    cWindowBase a, b;
    for (cWindowBase* w : {&a, &b}) {
        w->m_hWnd = CreateWindowExW(0, L"STATIC", L"w", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                                    GetModuleHandleW(nullptr), nullptr);
        manager.Register(w);
    }
    const auto disabled = [](const cWindowBase& w) { return (GetWindowLongPtrW(w.m_hWnd, GWL_STYLE) & WS_DISABLED) != 0; };

    // b is held disabled by something else (the owner of a message box):
    // a hold and its give-back leave it so.
    EnableWindow(b.m_hWnd, FALSE);
    // Only a is taken by this hold, since b is disabled already. The returned number names the
    // hold for GiveBack and IsHeld tells a window taken by a hold from one disabled otherwise.
    const int32_t first = manager.HoldDisabled();
    EXPECT_TRUE(disabled(a));
    EXPECT_TRUE(manager.IsHeld(a.m_hWnd));
    EXPECT_FALSE(manager.IsHeld(b.m_hWnd));
    // A second hold over the first (a progress window over a sheet), given
    // back first and then last: a stays disabled until both are back.
    const int32_t second = manager.HoldDisabled();
    EXPECT_NE(first, second);
    // The holds are given back in the order they were made, not in reverse: the second one alone
    // must be enough to keep a disabled.
    manager.GiveBack(first);
    EXPECT_TRUE(disabled(a));
    manager.GiveBack(second);
    EXPECT_FALSE(disabled(a));
    EXPECT_TRUE(disabled(b));
    manager.GiveBack(second);   // twice: nothing
    EXPECT_FALSE(disabled(a));

    // EnableAll's pairs nest the same way; an enable with none kept does nothing.
    manager.EnableAll(1);
    // b is still disabled from the EnableWindow call at the top, which shows that the unmatched
    // enable did not touch it.
    EXPECT_TRUE(disabled(b));
    EnableWindow(b.m_hWnd, TRUE);
    // With b enabled by hand, both windows are now free to be taken. Two disables need two
    // enables: after the first enable both are still disabled, after the second both are enabled.
    manager.EnableAll(0);
    manager.EnableAll(0);
    manager.EnableAll(1);
    EXPECT_TRUE(disabled(a) && disabled(b));
    manager.EnableAll(1);
    EXPECT_FALSE(disabled(a) || disabled(b));
    // A modal run leaves a window disabled by another as it found it.
    EnableWindow(b.m_hWnd, FALSE);
    cTestDialog d;
    d.m_lpManager = &manager;
    d.DoModal(kRunDisableOthers);
    EXPECT_FALSE(disabled(a));
    EXPECT_TRUE(disabled(b));
    for (cWindowBase* w : {&a, &b})
        DestroyWindow(w->m_hWnd);
}

TEST(WindowDialog, CommandSentFromInsideOnCommandIsDropped)
{
    cTestDialog d;
    d.Run([](cTestDialog& dlg) {
        SendMessageW(dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(kNestButton, BN_CLICKED),
                     reinterpret_cast<LPARAM>(dlg.Item(kNestButton)));
        SendMessageW(dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(kOkButton, BN_CLICKED), 0);
    });
    EXPECT_EQ(0, d.m_nNestResult);
    // Just the two commands the script sent may be recorded, in that order. A third entry would
    // mean that a command sent while OnCommand was running got through.
    EXPECT_EQ((std::vector<WORD>{kNestButton, kOkButton}), d.m_Commands);
}

TEST(WindowDialog, TypingRefusesTheLineAfterTheLast)
{
    cTestDialog d;
    std::wstring shown, shownAfter;
    DWORD caret = 0, caretAfter = 0;
    d.Run([&](cTestDialog& dlg) {
        FocusItem(dlg, kEditLines);
        std::wstring text;
        // 31 times "ab" with a break, then a last "ab" without one: 32 lines and 31 breaks. Each
        // line holds one a, so counting a and the line feeds below checks both numbers.
        for (int i = 0; i < 31; ++i)
            text += L"ab\r";
        text += L"ab";  // 32 lines
        TypeText(dlg.m_hWnd, text);
        shown = WindowText(dlg.Item(kEditLines));
        caret = Caret(dlg.Item(kEditLines));
        TypeText(dlg.m_hWnd, L"\r");  // the 33rd line
        shownAfter = WindowText(dlg.Item(kEditLines));
        caretAfter = Caret(dlg.Item(kEditLines));
        // The bound strings are filled from the controls here, while the controls still exist; the
        // check of m_strLines after the run relies on it.
        dlg.AllCtrlToData();
    });
    EXPECT_EQ(32, std::count(shown.begin(), shown.end(), L'a'));
    EXPECT_EQ(31, std::count(shown.begin(), shown.end(), L'\n'));
    EXPECT_EQ(shown, shownAfter);
    // The caret stands at the end of the text. Both sides count CR and LF: 32 * 2 letters and 31 *
    // 2 break characters make 126.
    EXPECT_EQ(shown.size(), caret);
    EXPECT_EQ(caret, caretAfter);
    EXPECT_EQ(WideToSjis(shown.c_str()), d.m_strLines.Str());
}

TEST(WindowDialog, WrappedEditNeverSplitsADoubleByteCharacter)
{
    cTestDialog d;
    std::wstring wide, afterBackspace, one;
    DWORD caret = 0;
    d.Run([&](cTestDialog& dlg) {
        FocusItem(dlg, kEditWide);
        TypeText(dlg.m_hWnd, L"アイウエオ");
        wide = WindowText(dlg.Item(kEditWide));
        // Backspace at the start of the second line: the first is full.
        SendMessageW(dlg.Item(kEditWide), EM_SETSEL, 5, 5);
        // Offset 5 is three characters plus CR and LF, the start of the second line. Taking the
        // break away would only make the text wrap at the same place again, so text and caret are
        // both expected unchanged.
        PressKey(dlg.m_hWnd, VK_BACK);
        afterBackspace = WindowText(dlg.Item(kEditWide));
        caret = Caret(dlg.Item(kEditWide));
        // One line of at most 4 double-byte characters (8 bytes).
        FocusItem(dlg, kEditOne);
        // The a takes 1 byte and three double-byte characters take 6, which makes 7. The fourth
        // would make 9, over the 8 allowed, so it is refused whole and the last byte stays unused.
        TypeText(dlg.m_hWnd, L"aアイウエ");
        one = WindowText(dlg.Item(kEditOne));
        dlg.AllCtrlToData();
    });
    EXPECT_EQ(L"アイウ\r\nエオ", wide);
    EXPECT_EQ(wide, afterBackspace);
    EXPECT_EQ(5u, caret);
    EXPECT_EQ(L"aアイウ", one);
    EXPECT_EQ(std::string("aアイウ"), d.m_strOne.Str());
    EXPECT_EQ(std::string("アイウ\r\nエオ"), d.m_strWide.Str());
}

TEST(WindowDialog, BoundTextIsShownWithinTheLimits)
{
    cTestDialog d;
    d.m_strWide = "アイウエオカキクケコサシ";  // 12 characters: wraps into 4 lines, 3 allowed
    // In Shift-JIS the second byte of ソ is 0x5C, the code of the backslash, so treating the text
    // byte by byte instead of by character could spoil it.
    d.m_strOne = "ソード";
    std::wstring wide, one;
    d.Run([&](cTestDialog& dlg) {
        wide = WindowText(dlg.Item(kEditWide));
        one = WindowText(dlg.Item(kEditOne));
    });
    EXPECT_EQ(L"アイウ\r\nエオカ\r\nキクケ", wide);
    EXPECT_EQ(L"ソード", one);
    EXPECT_EQ(std::string("アイウエオカキクケコサシ"), d.m_strWide.Str());  // unchanged until CtrlToData
}

TEST(WindowDialog, KeyboardHookHandsKeysToTheDialog)
{
    cTestDialog d;
    std::vector<std::pair<UINT, WPARAM>> enter, special, composing, ctrlModeless, ctrlModal;
    std::vector<std::pair<UINT, int32_t>> controlKeys;
    d.Run([&](cTestDialog& dlg) {
        // The edit has the focus, not the dialog, so a key found in m_Keys has been handed over by
        // the hook. The records are cleared before each step to keep the keys of one step out of
        // the next.
        FocusItem(dlg, kEditOne);
        dlg.m_Keys.clear();
        PressKey(dlg.m_hWnd, VK_RETURN);
        enter = dlg.m_Keys;

        dlg.m_Keys.clear();
        dlg.m_Recorder.m_Keys.clear();
        PressKey(dlg.m_hWnd, VK_DELETE);
        // Delete is expected twice in this list: first announced as WM_HOOK_SPECIALKEY, then as an
        // ordinary WM_KEYDOWN. The recorder is copied as well, because it is cleared again further
        // down.
        special = dlg.m_Keys;
        controlKeys = dlg.m_Recorder.m_Keys;

        // An input-method composition in progress keeps its Enter.
        HWND edit = dlg.Item(kEditOne);
        HIMC imc = ImmGetContext(edit);
        // A failed ASSERT in here leaves only the lambda; the checks after Run are still made, on
        // whatever was recorded up to then.
        ASSERT_NE(nullptr, imc);
        ImmSetOpenStatus(imc, TRUE);
        // The length is given in bytes also for the wide function: two wchar_t, the character and
        // its terminator.
        ASSERT_TRUE(ImmSetCompositionStringW(imc, SCS_SETSTR, const_cast<wchar_t*>(L"あ"), 2 * sizeof(wchar_t),
                                             nullptr, 0));
        // Proves that a composition is really in progress. Without one, the checks that Enter did
        // not reach the dialog would say nothing about the input method.
        ASSERT_GT(ImmGetCompositionStringW(imc, GCS_COMPSTR, nullptr, 0), 0);
        dlg.m_Keys.clear();
        PressKey(dlg.m_hWnd, VK_RETURN);
        composing = dlg.m_Keys;
        // The composition is cancelled and the input method closed before the Ctrl steps, so that
        // neither can take the keys pressed there.
        ImmNotifyIME(imc, NI_COMPOSITIONSTR, CPS_CANCEL, 0);
        ImmSetOpenStatus(imc, FALSE);
        ImmReleaseContext(edit, imc);

        // In Ctrl mode (modeless dialogs) nothing reaches the dialog while Ctrl is held.
        dlg.m_Hook.KeyboardHook(dlg.m_hWnd, 1);
        dlg.m_Keys.clear();
        // The flag of SendVk means release: false presses Ctrl, true lets it go. The A in between
        // is thus typed with Ctrl held.
        SendVk(VK_CONTROL, false);
        PressKey(dlg.m_hWnd, 'A');
        SendVk(VK_CONTROL, true);
        // SendVk is followed by a pump of its own so that the release of Ctrl is recorded before
        // the list is copied; the WM_KEYUP check depends on it.
        PumpMessages(dlg.m_hWnd);
        ctrlModeless = dlg.m_Keys;
        // Back to mode 0 for the same key sequence, which must now reach the dialog. The pair of
        // runs shows that the mode, not the Ctrl key itself, holds the keys back.
        dlg.m_Hook.KeyboardHook(dlg.m_hWnd, 0);
        dlg.m_Keys.clear();
        dlg.m_Recorder.m_Keys.clear();
        SendVk(VK_CONTROL, false);
        PressKey(dlg.m_hWnd, 'A');
        SendVk(VK_CONTROL, true);
        PumpMessages(dlg.m_hWnd);
        ctrlModal = dlg.m_Keys;
    });
    EXPECT_TRUE(Has(enter, WM_KEYDOWN, VK_RETURN));
    EXPECT_TRUE(Has(enter, WM_KEYUP, VK_RETURN));
    EXPECT_TRUE(Has(special, WM_HOOK_SPECIALKEY, VK_DELETE));
    EXPECT_TRUE(Has(special, WM_KEYDOWN, VK_DELETE));  // sent on by the dialog
    EXPECT_NE(controlKeys.end(), std::find(controlKeys.begin(), controlKeys.end(), std::make_pair(UINT(VK_DELETE), 0)));
    EXPECT_FALSE(Has(composing, WM_KEYDOWN, VK_RETURN));
    EXPECT_FALSE(Has(composing, WM_HOOK_SPECIALKEY, VK_RETURN));
    EXPECT_FALSE(Has(ctrlModeless, WM_KEYDOWN, 'A'));
    EXPECT_FALSE(Has(ctrlModeless, WM_KEYDOWN, VK_CONTROL));
    // Only the release comes through in Ctrl mode, since Ctrl is no longer held by then.
    EXPECT_TRUE(Has(ctrlModeless, WM_KEYUP, VK_CONTROL));
    EXPECT_TRUE(Has(ctrlModal, WM_KEYDOWN, 'A'));
    EXPECT_NE(d.m_Recorder.m_Keys.end(),
              std::find(d.m_Recorder.m_Keys.begin(), d.m_Recorder.m_Keys.end(), std::make_pair(UINT('A'), 1)));
    // CtrlHeld belongs to the class and not to one hook, so a value left set here would carry over
    // into later dialogs.
    EXPECT_EQ(0, cHook::CtrlHeld());
}

TEST(WindowDialog, OwnScrollBarMovesAndClamps)
{
    cTestDialog d;
    d.SetLayout(360, 280, 100, 100, 800, 600, WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 0,
                cWindowGeometry::kVertBar);
    // The range is 0 to 100 with a page of 10 and a line of 1, bound to m_nScrollPos. A scroll bar
    // with a page stops at maximum - page + 1, here 100 - 10 + 1 = 91.
    d.m_VScroll.m_Param.Set(0, nullptr, SB_CTL, &d.m_nScrollPos, 0, 100, 10, 1);
    std::vector<int> seen;
    RECT client = {}, bar = {};
    WORD barId = 0;
    d.Run([&](cTestDialog& dlg) {
        HWND h = dlg.m_hWnd;
        HWND v = dlg.m_VScroll.m_Ctrl.m_hWnd;
        ASSERT_NE(nullptr, v);
        barId = static_cast<WORD>(GetDlgCtrlID(v));
        GetClientRect(h, &client);
        GetWindowRect(v, &bar);
        // Turns the bar's screen rectangle into client coordinates of the dialog; the 2 stands for
        // the two corner points of the RECT.
        MapWindowPoints(nullptr, h, reinterpret_cast<POINT*>(&bar), 2);
        // Expected positions in turn: 1, 11, 91, 91 (a line past the end is clamped), 81, 0, 0 (a
        // line before the start is clamped).
        for (WPARAM code : {SB_LINEDOWN, SB_PAGEDOWN, SB_BOTTOM, SB_LINEDOWN, SB_PAGEUP, SB_TOP, SB_LINEUP}) {
            SendMessageW(h, WM_VSCROLL, code, reinterpret_cast<LPARAM>(v));
            seen.push_back(dlg.m_VScroll.m_Ctrl.GetPos());
        }
        // Keys: Down (a special key, through WM_USER + 1000), then Page Down.
        FocusItem(dlg, kEditOne);
        PressKey(h, VK_DOWN);
        PumpMessages(h);
        // From here the bound variable is read instead of the bar, so the keys are also shown to
        // update the data: 0 to 1 by Down, then to 11 by Page Down.
        seen.push_back(dlg.m_nScrollPos);
        PressKey(h, VK_NEXT);
        PumpMessages(h);
        seen.push_back(dlg.m_nScrollPos);
        // A right click on the bar opens no context menu.
        g_contextMenus.clear();
        HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, WatchContextMenu, nullptr, GetCurrentThreadId());
        // The press alone would prove nothing: it is the button's release that DefWindowProc turns
        // into WM_CONTEXTMENU.
        SendMessageW(v, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(3, 20));
        SendMessageW(v, WM_RBUTTONUP, 0, MAKELPARAM(3, 20));
        PumpMessages(h);
        UnhookWindowsHookEx(hook);
    });
    EXPECT_EQ(1009, barId);
    EXPECT_EQ((std::vector<int>{1, 11, 91, 91, 81, 0, 0, 1, 11}), seen);
    // The bar is added beside the 360 asked for, not taken out of it: the client grows by the
    // bar's width and the bar starts at 360.
    EXPECT_EQ(360 + GetSystemMetrics(SM_CXVSCROLL), client.right);
    EXPECT_EQ(280, client.bottom);
    EXPECT_EQ(360, bar.left);
    EXPECT_EQ(0, bar.top);
    EXPECT_EQ(280, bar.bottom);
    EXPECT_TRUE(g_contextMenus.empty());
}

TEST(WindowDialog, MessageTraceGoesToTheErrorLog)
{
    TempDir dir;
    SetErrorLog(1, "EC_Test.txt");
    RestartErrorLog();
    cTestDialog d;
    d.SetTrace("試験", 1);
    d.Run([](cTestDialog& dlg) {
        // The values are chosen so that each part can be told apart in the log: 0x5555 is 21845,
        // 0x00020001 is 131073 with high word 2 and low word 1, and 0x00040003 is 262147 with 4
        // and 3.
        SendMessageW(dlg.m_hWnd, 0x5555, 0x00020001, 0x00040003);
        wchar_t buf[16];
        SendMessageW(dlg.m_hWnd, WM_GETTEXT, 16, reinterpret_cast<LPARAM>(buf));
    });
    // The log setting outlives the dialog, so it is switched off before the file is read and
    // before other tests run.
    SetErrorLog(0, "EC_Test.txt");
    std::string log = ReadFileText("EC_Test.txt");
    EXPECT_NE(std::string::npos, log.find("試験 | msg:21845 | wp:131073(2,1) | lp:262147(4,3)"));
    EXPECT_NE(std::string::npos, log.find("試験 | msg:WM_INITDIALOG"));
    // The separator after the name keeps a longer one, such as WM_GETTEXTLENGTH, from matching.
    EXPECT_EQ(std::string::npos, log.find("msg:WM_GETTEXT |"));
}

TEST(WindowDialog, ScreenshotShowsTheJapaneseTexts)
{
    cTestDialog d;
    cScreenShot shot;
    bool taken = false;
    RECT kana1 = {}, kana2 = {}, sword = {}, caption = {};
    d.Run([&](cTestDialog& dlg) {
        // A caption of two different five-character halves.
        SetWindowTextW(dlg.m_hWnd, SjisToWide("あいうえおかきくけこ").c_str());
        SetForegroundWindow(dlg.m_hWnd);
        // RDW_UPDATENOW has the window and its children painted before the call returns, so the
        // wait that follows is only for the display.
        RedrawWindow(dlg.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        PumpFor(dlg.m_hWnd, 300);  // the X server shows what GDI drew
        GetWindowRect(dlg.Item(kLabelKana1), &kana1);
        GetWindowRect(dlg.Item(kLabelKana2), &kana2);
        GetWindowRect(dlg.Item(kLabelSword), &sword);
        GetWindowRect(dlg.m_hWnd, &caption);
        POINT client = {0, 0};
        ClientToScreen(dlg.m_hWnd, &client);
        // The caption bar without the frame and the close button.
        caption = RECT{caption.left + 4, caption.top + 3, caption.left + (caption.right - caption.left) * 2 / 3,
                       client.y - 2};
        // The picture is taken while the dialog is still shown. The rectangles are in screen
        // coordinates, as the pixels read later are.
        taken = TakeScreenShot("window_dialog.ppm", shot);
    });
    if (!taken)
        GTEST_SKIP() << "no screenshot outside Wine";
    // Dark means a channel sum under 300, an average below 100 of 255: 90, 90, 110 is dark, 100,
    // 100, 100 is not.
    auto isDark = [&](int x, int y) {
        const uint8_t* p = shot.At(x, y);
        return (p[0] + p[1] + p[2]) < 3 * 100;
    };
    auto dark = [&](const RECT& r) { return shot.CountDark(r); };
    EXPECT_GT(dark(kana1), 40);
    EXPECT_GT(dark(kana2), 40);
    EXPECT_GT(dark(sword), 60);
    // Boxes in place of glyphs would make two texts of five characters alike.
    int w = std::min(kana1.right - kana1.left, kana2.right - kana2.left);
    // The smaller width and height of the two labels keep the comparison inside both rectangles.
    int h = std::min(kana1.bottom - kana1.top, kana2.bottom - kana2.top);
    EXPECT_GT(shot.CountDiffering({kana1.left, kana1.top}, {kana2.left, kana2.top}, w, h), 40);

    // The caption: boxes would make its two halves alike.
    int x0 = caption.right, x1 = caption.left - 1;
    // Finds the first and last column with a dark pixel. The start values are crossed, so a
    // caption without any leaves x1 - x0 negative and the ASSERT below stops the test.
    for (int x = caption.left; x < caption.right; ++x)
        for (int y = caption.top; y < caption.bottom; ++y)
            if (isDark(x, y)) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
            }
    ASSERT_GT(x1 - x0, 40) << "no caption text";
    // Boxes repeat: some shift of a few pixels makes the halves alike.
    int half = (x1 - x0 + 1) / 2, captionInk = 0, captionDiffer = 1 << 30;
    for (int y = caption.top; y < caption.bottom; ++y)
        for (int x = 0; x < half; ++x)
            captionInk += isDark(x0 + x, y);
    // Seven shifts are tried and the smallest count of differing pixels is kept, so the halves
    // count as different only if no shift makes them match.
    for (int shift = -3; shift <= 3; ++shift) {
        int n = 0;
        for (int y = caption.top; y < caption.bottom; ++y)
            for (int x = 0; x < half - 3; ++x)
                n += isDark(x0 + x, y) != isDark(x0 + half + shift + x, y);
        captionDiffer = std::min(captionDiffer, n);
    }
    // The first half must hold some ink of its own, so that the difference below compares drawn
    // text.
    EXPECT_GT(captionInk, 30);
    EXPECT_GT(captionDiffer, 30);
}
