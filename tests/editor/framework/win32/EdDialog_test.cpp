// The editor's bound controls in a real dialog under Wine: every control kind
// shows its bound value, takes real input and gives the value back only
// through CtrlToData; the numeric edit filters and clamps as the author types
// and its up-down moves it by the step; the combo kinds and the lookups.
#include <gtest/gtest.h>

#include <string>

#include "common/platform/Sys.h"
#include "common/platform/win32/Sjis.h"
#include "common/util/MesBox.h"
#include "editor/framework/EdClose.h"
#include "editor/framework/win32/DlgItems.h"
#include "tests/common/window/win32/WindowTestSupport.h"
#include "tests/editor/framework/win32/EdTestDialog.h"
#include "tests/support/TestSupport.h"

#include <commctrl.h>
#include <imm.h>

namespace tw_test {
// Drives a real dialog with messages and simulated keys, and compares what its controls show with
// what its bound members hold. Each dialog test hands Run a callback that acts while the windows
// exist and copies results into locals, mostly checked once Run returns. The bound members outlive
// the windows, so stored values can still be read from the dialog object. Typed text goes to the
// focused control through the message queue, so the order is focus, type, pump, then read.
const char* const kKindNames[] = {"なし", "左", "右", ""};
}

using namespace tw_test;

namespace {

// A global object, so the up-down and slider classes are registered before any test creates a
// dialog. A template that names an unregistered class cannot be created.
struct CommonControls {
    CommonControls()
    {
        INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_UPDOWN_CLASS | ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&icc);
    }
} g_commonControls;

std::wstring Text(cEdTestDialog& d, int id) { return WindowText(d.Item(id)); }

// Focus on an item, its text selected so that typing replaces it.
void Retype(cEdTestDialog& d, int id, const std::wstring& text)
{
    SetForegroundWindow(d.m_hWnd);
    SetFocus(d.Item(id));
    SendMessageW(d.Item(id), EM_SETSEL, 0, -1);
    // Lets the focus change settle before the keys are sent.
    PumpMessages(d.m_hWnd);
    TypeText(d.m_hWnd, text);
}

// A click on the upper (up) or lower half of an up-down control.
void ClickSpin(HWND spin, bool up)
{
    RECT r;
    GetClientRect(spin, &r);
    // Two pixels inside the top or bottom edge, well away from the line between the two halves.
    LPARAM at = MAKELPARAM(r.right / 2, up ? 2 : r.bottom - 3);
    SendMessageW(spin, WM_LBUTTONDOWN, MK_LBUTTON, at);
    // The release follows at once, so the press counts as one step and does not start repeating.
    SendMessageW(spin, WM_LBUTTONUP, 0, at);
}

// Gives -1 (CB_ERR) when nothing is selected.
int CurSel(cEdTestDialog& d, int id) { return static_cast<int>(SendMessageW(d.Item(id), CB_GETCURSEL, 0, 0)); }

} // namespace

TEST(EdDialog, EveryControlShowsItsBoundValue)
{
    cEdTestDialog d;
    std::wstring count, level, rate, speed, name, slider;
    // Starts at values no check expects, so a callback that did not run cannot pass.
    int check = -1, kind = -1, pick = -1, conv = -1, track = -1, scroll = -1;
    LONG_PTR editStyle = 0, spinStyle = 0;
    SIZE picture = {};
    int pictureBuffer[2] = {};
    d.Run([&](cEdTestDialog& dlg) {
        count = Text(dlg, kEditCount);
        level = Text(dlg, kEditLevel);
        rate = Text(dlg, kEditRate);
        speed = Text(dlg, kEditSpeed);
        name = Text(dlg, kEditName);
        slider = Text(dlg, kSliderEdit);
        check = static_cast<int>(SendMessageW(dlg.Item(kCheckOn), BM_GETCHECK, 0, 0));
        kind = CurSel(dlg, kComboKind);
        pick = CurSel(dlg, kComboPick);
        conv = CurSel(dlg, kComboConv);
        track = static_cast<int>(SendMessageW(dlg.Item(kSlider), TBM_GETPOS, 0, 0));
        scroll = GetScrollPos(dlg.Item(kScroll), SB_CTL);
        editStyle = GetWindowLongPtrW(dlg.Item(kEditCount), GWL_STYLE);
        spinStyle = GetWindowLongPtrW(dlg.Item(kSpinCount), GWL_STYLE);
        RECT pr;
        GetClientRect(dlg.Item(kPicture), &pr);
        // A client rectangle starts at 0,0, so its right and bottom are the width and height.
        picture = SIZE{pr.right, pr.bottom};
        pictureBuffer[0] = dlg.m_Pictures.At(0).m_Ctrl.m_Surface[1].m_nWidth;
        pictureBuffer[1] = dlg.m_Pictures.At(0).m_Ctrl.m_Surface[1].m_nHeight;
    });
    EXPECT_EQ(L"42", count);
    EXPECT_EQ(L"50", level);
    EXPECT_EQ(L"20", rate);
    EXPECT_EQ(L"1.25", speed);  // the step's two decimals
    EXPECT_EQ(L"ソード", name);
    EXPECT_EQ(L"30", slider);
    EXPECT_EQ(BST_CHECKED, check);
    EXPECT_EQ(1, kind);   // value 2, minimum 1
    EXPECT_EQ(1, pick);
    EXPECT_EQ(1, conv);   // {5, 9, 12}: 9
    EXPECT_EQ(30, track);
    EXPECT_EQ(10, scroll);
    // ES_NUMBER would refuse the minus sign and the decimal point, and UDS_SETBUDDYINT would let
    // the up-down write its own position into the box. The numeric edit does both jobs itself.
    EXPECT_FALSE(editStyle & ES_NUMBER);
    EXPECT_FALSE(spinStyle & UDS_SETBUDDYINT);
    EXPECT_EQ(64, picture.cx);
    EXPECT_EQ(32, picture.cy);
    // The picture's surface 1 has the size of its client area.
    EXPECT_EQ(64, pictureBuffer[0]);
    EXPECT_EQ(32, pictureBuffer[1]);
}

TEST(EdDialog, InputReachesTheBoundValuesOnlyThroughCtrlToData)
{
    cEdTestDialog d;
    std::wstring count, countAfterSpin, countAtMax, level, rateMinus, rate, speedTyped, speedLeft, name, slider;
    int32_t countBefore = 0;
    d.Run([&](cEdTestDialog& dlg) {
        // The "a" is dropped and the digits around it stay, giving 75, while the bound value is
        // still 42.
        Retype(dlg, kEditCount, L"7a5");           // a letter never gets in
        count = Text(dlg, kEditCount);
        countBefore = dlg.m_nCount;
        ClickSpin(dlg.Item(kSpinCount), true);      // + 5
        countAfterSpin = Text(dlg, kEditCount);
        // The first click went from 75 to 80, the maximum, so these two change nothing.
        ClickSpin(dlg.Item(kSpinCount), true);      // the maximum holds
        ClickSpin(dlg.Item(kSpinCount), true);
        countAtMax = Text(dlg, kEditCount);

        Retype(dlg, kEditLevel, L"99999");          // beyond a short: its largest, then the maximum
        level = Text(dlg, kEditLevel);
        // A lone minus stays although the minimum is 0, since it may begin a number; the range is
        // applied once a digit follows.
        Retype(dlg, kEditRate, L"-");
        rateMinus = Text(dlg, kEditRate);
        TypeText(dlg.m_hWnd, L"5");                 // minus five: below the minimum 0
        rate = Text(dlg, kEditRate);
        // While the box has the focus the extra decimals stay. Leaving it cuts the text to 3.14,
        // and that is the value stored later, not 3.14159.
        Retype(dlg, kEditSpeed, L"3.14159");
        speedTyped = Text(dlg, kEditSpeed);
        SetFocus(dlg.Item(kEditName));              // leaving shows the step's decimals
        PumpMessages(dlg.m_hWnd);
        speedLeft = Text(dlg, kEditSpeed);

        // A position beyond the text puts the caret at its end, so the character is appended to
        // "ソード".
        SendMessageW(dlg.Item(kEditName), EM_SETSEL, 100, 100);
        TypeText(dlg.m_hWnd, L"剣");
        name = Text(dlg, kEditName);

        SendMessageW(dlg.Item(kCheckOn), BM_CLICK, 0, 0);
        PumpMessages(dlg.m_hWnd);
        // A key, unlike CB_SETCURSEL, makes the combo send its change notification, which
        // m_LastChanged records.
        SetFocus(dlg.Item(kComboKind));
        PressKey(dlg.m_hWnd, VK_DOWN);              // "左" -> "右"
        EXPECT_EQ(kComboKind, dlg.m_LastChanged);
        // No notification comes from this message, so the value 12 stored later shows that
        // CtrlToData reads the control itself.
        SendMessageW(dlg.Item(kComboConv), CB_SETCURSEL, 2, 0);
        SetFocus(dlg.Item(kSlider));
        PressKey(dlg.m_hWnd, VK_RIGHT);             // one line: 5
        // The slider goes from 30 to 35 and its edit box follows.
        slider = Text(dlg, kSliderEdit);
        SendMessageW(dlg.Item(kScroll), SBM_SETPOS, 33, TRUE);
        PumpMessages(dlg.m_hWnd);

        // Nothing has been stored yet.
        EXPECT_EQ(42, dlg.m_nCount);
        EXPECT_EQ(50, dlg.m_sLevel);
        EXPECT_EQ(1, dlg.m_bOn);
        EXPECT_EQ(std::string("ソード"), dlg.m_strName.Str());
        // Must run inside the callback, while there are still controls to read.
        dlg.AllCtrlToData();
    });
    EXPECT_EQ(L"75", count);
    EXPECT_EQ(42, countBefore);
    EXPECT_EQ(L"80", countAfterSpin);
    EXPECT_EQ(L"80", countAtMax);
    EXPECT_EQ(L"100", level);
    EXPECT_EQ(L"-", rateMinus);
    EXPECT_EQ(L"0", rate);
    EXPECT_EQ(L"3.14159", speedTyped);
    EXPECT_EQ(L"3.14", speedLeft);
    EXPECT_EQ(L"ソード剣", name);
    EXPECT_EQ(L"35", slider);

    EXPECT_EQ(80, d.m_nCount);
    EXPECT_EQ(100, d.m_sLevel);
    EXPECT_EQ(0, d.m_cRate);
    EXPECT_DOUBLE_EQ(3.14, d.m_dSpeed);
    EXPECT_EQ(std::string("ソード剣"), d.m_strName.Str());
    EXPECT_EQ(0, d.m_bOn);
    // Position 2 plus the minimum 1.
    EXPECT_EQ(3, d.m_sKind);
    EXPECT_EQ(12, d.m_sConv);
    // The one combo left alone gives back its old value.
    EXPECT_EQ(1, d.m_nPick);
    EXPECT_EQ(35, d.m_nVolume);
    EXPECT_EQ(33, d.m_nScroll);
}

TEST(EdDialog, NumericEditTakesFullWidthDigitsAndRestoresAnEmptyBox)
{
    cEdTestDialog d;
    std::wstring ime, emptied, left;
    d.Run([&](cEdTestDialog& dlg) {
        // A char box from 0: typed digits stand as they are.
        Retype(dlg, kEditRate, L"");
        // Retype with an empty text types nothing, so the box is emptied here.
        SendMessageW(dlg.Item(kEditRate), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
        HWND edit = dlg.Item(kEditRate);
        HIMC imc = ImmGetContext(edit);
        ASSERT_NE(nullptr, imc);
        ImmSetOpenStatus(imc, TRUE);
        // The length is in bytes, not characters.
        ASSERT_TRUE(ImmSetCompositionStringW(imc, SCS_SETSTR, const_cast<wchar_t*>(L"１２ａ"), 3 * sizeof(wchar_t),
                                             nullptr, 0));
        // Completing the composition sends its result to the edit box by message, hence the pump.
        // The two full-width digits arrive as "12" and the letter is dropped.
        ImmNotifyIME(imc, NI_COMPOSITIONSTR, CPS_COMPLETE, 0);
        PumpMessages(dlg.m_hWnd);
        ImmSetOpenStatus(imc, FALSE);
        ImmReleaseContext(edit, imc);
        ime = Text(dlg, kEditRate);

        // A box from 3, emptied: it reads 3 and shows 3 once left.
        edit = dlg.Item(kEditLevel);
        SetFocus(edit);
        SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
        PumpMessages(dlg.m_hWnd);
        // The box stays empty while it has the focus, so that the author can type a new number
        // without the minimum getting in the way.
        emptied = Text(dlg, kEditLevel);
        EXPECT_EQ(3, dlg.m_ShortEdits.At(0).m_Ctrl.GetValue());  // empty reads as the minimum
        SetFocus(dlg.Item(kEditName));
        PumpMessages(dlg.m_hWnd);
        left = Text(dlg, kEditLevel);
    });
    EXPECT_EQ(L"12", ime);
    EXPECT_EQ(L"", emptied);
    EXPECT_EQ(L"3", left);
}

TEST(EdDialog, ComboKindsRefillAndKeepTheirSelectionInRange)
{
    cEdTestDialog d;
    int afterShrink = -2, minBefore = -2, noEntry = -2;
    int16_t boundAfterMin = 0, twoReads = 0;
    d.Run([&](cEdTestDialog& dlg) {
        auto& pick = dlg.m_IntCombos.At(0).m_Ctrl;
        SendMessageW(dlg.Item(kComboPick), CB_SETCURSEL, 2, 0);
        dlg.m_Colours.resize(1);                 // fewer strings than the selection
        // Resizing the vector does not reach the combo; setting the strings again refills it.
        // Position 2 no longer exists, so the selection falls back to 0.
        pick.SetStrings(&dlg.m_Colours);
        afterShrink = CurSel(dlg, kComboPick);

        auto& kind = dlg.m_ShortCombos.At(0).m_Ctrl;
        dlg.m_sKind = 1;
        // Assigning the bound member does not touch the control, which still shows position 1 from
        // the starting value 2.
        minBefore = CurSel(dlg, kComboKind);
        kind.SetMin(3);                          // the bound value follows the minimum
        boundAfterMin = dlg.m_sKind;

        auto& conv = dlg.m_ShortCombos.At(1).m_Ctrl;
        conv.SetCurData(7);                      // not in the table: no selection
        noEntry = CurSel(dlg, kComboConv);
        // The lookup takes a position, so it works with nothing selected: position 2 of {5, 9, 12}
        // is 12.
        twoReads = conv.PosToData(2);
    });
    EXPECT_EQ(0, afterShrink);
    EXPECT_EQ(1, minBefore);
    EXPECT_EQ(3, boundAfterMin);
    EXPECT_EQ(-1, noEntry);
    EXPECT_EQ(12, twoReads);
}

TEST(EdDialog, LookupsEnableShowAndChangedIds)
{
    tw_test::CloseCounter closes;
    static int s_boxes;
    s_boxes = 0;
    SetFullScreenBox([](const char*, const char*, UINT) { return ++s_boxes, IDOK; });
    // A running total for the process, so the check below looks for an increase of one.
    int offers = EditorOfferCloseRequests();
    cEdTestDialog d;
    bool firstMatch = false, spinDisabled = false, editDisabled = false, labelHidden = false, missing = false;
    WORD changed[6] = {};
    d.Run([&](cEdTestDialog& dlg) {
        cCheckedVector<cLabelItem> twins(2);
        twins.At(0).m_Param.SetID(kLabelNumber);
        twins.At(1).m_Param.SetID(kLabelNumber);
        dlg.AttachCtrls(twins);
        // Of two controls with the same id, the first in the vector is found.
        firstMatch = FindCtrl(twins, kLabelNumber) == &twins.At(0).m_Ctrl;
        // Disabling a numeric edit also disables its up-down, which could otherwise still change
        // the number.
        EnableCtrl(dlg.m_IntEdits, kEditCount, 0);
        editDisabled = !IsWindowEnabled(dlg.Item(kEditCount));
        spinDisabled = !IsWindowEnabled(dlg.Item(kSpinCount));
        ShowCtrl(dlg.m_Labels, kLabelName, 0);
        labelHidden = !IsWindowVisible(dlg.Item(kLabelName));
        // This lookup is the source of the single box and the single close request checked below.
        missing = FindCtrl(dlg.m_Checks, 999) == nullptr;
        // An id comes back only for a notification that means a change: a new selection but not an
        // opened list, an edit's update but not its loss of focus. Otherwise the result is 0. The
        // check box answers even to code 7.
        changed[0] = dlg.GetChangedCtrlID(MAKEWPARAM(kComboKind, CBN_SELCHANGE));
        changed[1] = dlg.GetChangedCtrlID(MAKEWPARAM(kComboKind, CBN_DROPDOWN));
        changed[2] = dlg.GetChangedCtrlID(MAKEWPARAM(kEditLevel, EN_KILLFOCUS));
        changed[3] = dlg.GetChangedCtrlID(MAKEWPARAM(kEditLevel, EN_UPDATE));
        changed[4] = dlg.GetChangedCtrlID(MAKEWPARAM(kCheckOn, 7));
        changed[5] = dlg.GetChangedCtrlID(MAKEWPARAM(kOk, BN_CLICKED));
        dlg.DestroyModeless();  // a modal dialog is left alone
        EXPECT_TRUE(IsWindow(dlg.m_hWnd));
    });
    EXPECT_TRUE(firstMatch);
    EXPECT_TRUE(editDisabled);
    EXPECT_TRUE(spinDisabled);
    EXPECT_TRUE(labelHidden);
    EXPECT_TRUE(missing);
    SetFullScreenBox(nullptr);
    // A missing control id is reported and the editor is asked to close the
    // ordinary way (which offers to save), not closed behind the author.
    EXPECT_EQ(1, s_boxes);
    EXPECT_EQ(offers + 1, EditorOfferCloseRequests());
    EXPECT_EQ(0, closes.Count());
    EXPECT_EQ(kComboKind, changed[0]);
    EXPECT_EQ(0, changed[1]);
    EXPECT_EQ(0, changed[2]);
    EXPECT_EQ(kEditLevel, changed[3]);
    EXPECT_EQ(kCheckOn, changed[4]);
    EXPECT_EQ(kOk, changed[5]);

    cEdTestDialog* heap = new cEdTestDialog;
    // Deletes a dialog that was never shown and clears the pointer, so the second call gets null
    // and does nothing.
    SafeDelete(heap);
    EXPECT_EQ(nullptr, heap);
    SafeDelete(heap);
}

TEST(EdDialog, ScreenshotShowsTheJapaneseLabels)
{
    cEdTestDialog d;
    cScreenShot shot;
    bool taken = false;
    RECT kana1 = {}, kana2 = {}, name = {};
    d.Run([&](cEdTestDialog& dlg) {
        // The shot is taken from the screen, so the dialog must be in front and painted.
        // RDW_UPDATENOW paints it at once, and the pumping gives the display time to show it.
        SetForegroundWindow(dlg.m_hWnd);
        RedrawWindow(dlg.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        PumpFor(dlg.m_hWnd, 300);
        // Screen coordinates, to match the shot.
        GetWindowRect(dlg.Item(kLabelKana1), &kana1);
        GetWindowRect(dlg.Item(kLabelKana2), &kana2);
        GetWindowRect(dlg.Item(kLabelName), &name);
        taken = TakeScreenShot("editor_dialog.ppm", shot);
    });
    if (!taken)
        GTEST_SKIP() << "no screenshot outside Wine";
    auto dark = [&](const RECT& r) { return shot.CountDark(r); };
    EXPECT_GT(dark(name), 40);
    EXPECT_GT(dark(kana1), 40);
    // Boxes in place of glyphs would make the two five-character labels alike.
    int w = std::min(kana1.right - kana1.left, kana2.right - kana2.left);
    // The smaller width and height keep the comparison inside both labels.
    int h = std::min(kana1.bottom - kana1.top, kana2.bottom - kana2.top);
    EXPECT_GT(shot.CountDiffering({kana1.left, kana1.top}, {kana2.left, kana2.top}, w, h), 40);
}
