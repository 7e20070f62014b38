// The command chooser under Wine, opened as the flow page opens it: from a
// flow's command list (insert or edit), driven through its windows. The
// buttons it shows, a new command through the wait dialog (defaults, OK,
// Cancel, the close box, Escape), an existing command's dialog opened
// directly and cancelled byte for byte, and a screenshot of the chooser.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "common/platform/win32/Sjis.h"
#include "common/record/DataFile.h"
#include "editor/flows/CommandText.h"
#include "editor/flows/win32/CommandChooser.h"
#include "editor/flows/win32/WaitDialog.h"
#include "editor/framework/ListInstances.h"
#include "tests/common/window/win32/DialogDriver.h"
#include "tests/common/window/win32/WindowTestSupport.h"
#include "tests/editor/data/EdTestSupport.h"
#include "tests/editor/flows/win32/FlowTestHost.h"

using namespace tw_test;

// A namespace of its own: the test programs compile their files in batches,
// where this file's helpers would meet the same names of the others.
namespace command_chooser_test {

namespace {

// Each step names the window it acts on by one of these titles, so they must match the captions of
// the dialogs.
const wchar_t kHost[] = L"フローのテスト";
const wchar_t kChooser[] = L"コマンド";
const wchar_t kWait[] = L"ウエイト";

// IsWindowVisible also needs the parents to be visible, so this is true only while the dialog
// itself is shown. A missing control gives false as well, the same answer as a hidden one.
bool Visible(HWND dlg, WORD id) { return IsWindowVisible(GetDlgItem(dlg, id)) != FALSE; }
// Looks at the control's own state only; a disabled dialog around it does not make this false.
bool Enabled(HWND dlg, WORD id) { return IsWindowEnabled(GetDlgItem(dlg, id)) != FALSE; }

// The time counts tenths of a second. The parallel flag shows in the list as a prefix: Wait(30, 1)
// reads as "P-30 ◆ ウエイト ◆".
cEdCommand Wait(int16_t time, int8_t parallel)
{
    cEdCommand c;
    c.m_byKind = kCmdKindWait;
    c.m_sTime = time;
    c.m_bParallel = parallel;
    return c;
}

// Starts each test with two commands, a parallel wait at 0 and a status operation at 1. The host
// works on m_commands through a pointer, so a test reads the outcome from that list once the host
// has closed.
class CommandChooserTest : public ed_test::EditorDataTest {
protected:
    void SetUp() override
    {
        EditorDataTest::SetUp();
        tw_test::SetDatabaseTableSizes(4);
        m_commands.push_back(Wait(30, 1));
        cEdCommand status;
        status.m_byKind = kCmdKindStatusOperation;
        // Two of the 18 parameters are set: index 2 picks the chara variable and index 7 the
        // number. Together they read as "自分 の 「1 キャラ変数-1」を ＝ 5".
        status.m_Params.resize(18);
        status.m_Params.At(2) = 1;   // chara variable 1
        status.m_Params.At(7) = 5;
        m_commands.push_back(status);
    }

    // Runs the host modally with the steps; the host is closed at the end
    // unless the last step is its own.
    bool Run(cFlowHost& host, std::deque<cDialogStep> steps)
    {
        // The steps must not be empty, as back() is read at once. A test whose last step is on the
        // host has to close it itself, because DoModal returns only after the host closes.
        if (steps.back().title != kHost)
            steps.push_back({kHost, [](HWND dlg) { PostMessageW(dlg, WM_CLOSE, 0, 0); }});
        // The driver has to exist before DoModal, which blocks until the host is closed; the steps
        // run while it does. Done is asked afterwards, when no further step can run.
        cDialogDriver driver(std::move(steps));
        host.DoModal(0);
        return driver.Done();
    }

    cCheckedVector<cEdCommand> m_commands;
};

} // namespace

// Leaves the chooser once by its close box and once by Cancel. Either way the result must be 0 and
// both the shown rows and the dumped commands must stay as they were.
TEST_F(CommandChooserTest, ANewCommandShowsTheKindsButtonsAndTheCloseBoxOrEscapeInsertsNothing)
{
    const std::string before = Dump(m_commands);
    for (bool closeBox : {true, false}) {
        cFlowHost host(&m_commands);
        int shown = 0, enabled = 0, hiddenSpares = 0;
        // The steps capture these by reference, which is sound because Run does not return before
        // the modal host has closed.
        std::vector<std::wstring> names, rowsBefore, rowsAfter;
        ASSERT_TRUE(Run(host, {{kHost, [&](HWND dlg) {
                                   rowsBefore = ListRows(dlg);
                                   SelectRow(dlg, 1);
                                   Click(dlg, IDC_CMD_TEST_INSERT);
                               }},
                               {kChooser, [&](HWND dlg) {
                                    // Entry 0 has no button, so the loop starts at 1 and the name
                                    // of kind i lands at names[i - 1].
                                    for (int32_t i = 1; i < kCommandKindCount; ++i) {
                                        const WORD id = host.m_lpChooser->m_Choices[i].m_wID;
                                        shown += Visible(dlg, id);
                                        enabled += Enabled(dlg, id);
                                        names.push_back(WindowText(GetDlgItem(dlg, id)));
                                    }
                                    // The loop needs the spare ids to be consecutive. GetDlgItem
                                    // is tested first because Visible is false for a missing
                                    // control too, which would otherwise count as a hidden spare.
                                    for (WORD id = IDC_CHOOSE_SPARE_1; id <= IDC_CHOOSE_SPARE_9; ++id)
                                        hiddenSpares += GetDlgItem(dlg, id) && !Visible(dlg, id);
                                    // WM_CLOSE is what the close box leads to, and IDCANCEL is the
                                    // id the dialog manager sends for Escape. The message is
                                    // posted, so the step returns before the dialog begins to
                                    // close.
                                    if (closeBox)
                                        PostMessageW(dlg, WM_CLOSE, 0, 0);
                                    else
                                        Click(dlg, IDCANCEL);
                                }},
                               {kHost, [&](HWND dlg) {
                                    // Read after the chooser has gone, so the rows are those the
                                    // user would see on return. This is the last step and belongs
                                    // to the host, so Run adds no closing step and the next line
                                    // has to do it.
                                    rowsAfter = ListRows(dlg);
                                    PostMessageW(dlg, WM_CLOSE, 0, 0);
                                }}}));
        EXPECT_EQ(0, host.m_nResult);
        EXPECT_EQ(36, shown);
        EXPECT_EQ(9, hiddenSpares);
        EXPECT_EQ(36, enabled);
        ASSERT_EQ(36u, names.size());
        // The kind names are stored in Shift-JIS and the captions are read as UTF-16, so the names
        // are converted before comparing. The size check above keeps the index inside names.
        for (int32_t i = 1; i < kCommandKindCount; ++i)
            EXPECT_EQ(SjisToWide(CommandKindTable[i].m_strName), names[static_cast<size_t>(i - 1)]);
        EXPECT_EQ(rowsBefore, rowsAfter);
        EXPECT_EQ(before, Dump(m_commands));
    }
}

// The order of the two parts matters: the first cancels and must leave two commands, and the
// second inserts one and counts on finding three.
TEST_F(CommandChooserTest, PickingAKindOpensItsDialogOnANewCommandWithItsDefaults)
{
    // Cancelled: the list as it was.
    const std::string before = Dump(m_commands);
    {
        cFlowHost host(&m_commands);
        std::vector<std::wstring> rowsBefore, rowsAfter;
        std::wstring time;
        bool chooserHidden = false;
        ASSERT_TRUE(Run(host, {{kHost, [&](HWND dlg) {
                                   rowsBefore = ListRows(dlg);
                                   SelectRow(dlg, 0);
                                   Click(dlg, IDC_CMD_TEST_INSERT);
                               }},
                               {kChooser, [&](HWND dlg) { Click(dlg, IDC_CHOOSE_WAIT); }},
                               {kWait, [&](HWND dlg) {
                                    // Read before anything is typed, so this is the default of a
                                    // new wait.
                                    time = WindowText(GetDlgItem(dlg, IDC_CMD_TIME));
                                    // The test is that the chooser is disabled, as the owner of a
                                    // modal dialog is while that dialog is open; whether it is
                                    // visible is not asked.
                                    chooserHidden = host.m_lpChooser && IsWindowEnabled(host.m_lpChooser->m_hWnd) == FALSE;
                                    // A value unlike the default, so that it would show in the
                                    // rows or the dump if Cancel stored it.
                                    SetDlgItemTextW(dlg, IDC_CMD_TIME, L"77");
                                    Click(dlg, IDC_CANCEL);
                                }},
                               {kHost, [&](HWND dlg) {
                                    rowsAfter = ListRows(dlg);
                                    PostMessageW(dlg, WM_CLOSE, 0, 0);
                                }}}));
        EXPECT_EQ(0, host.m_nResult);
        EXPECT_EQ(L"1", time) << "a new wait lasts 1/10 s";
        EXPECT_TRUE(chooserHidden) << "the chooser waits under its kind's dialog";
        EXPECT_EQ(rowsBefore, rowsAfter);
        EXPECT_EQ(before, Dump(m_commands));
    }
    // Confirmed: a wait of the typed time before the row that was current.
    {
        cFlowHost host(&m_commands);
        std::vector<std::wstring> rows;
        ASSERT_TRUE(Run(host, {{kHost, [&](HWND dlg) {
                                   SelectRow(dlg, 1);
                                   Click(dlg, IDC_CMD_TEST_INSERT);
                               }},
                               {kChooser, [&](HWND dlg) { Click(dlg, IDC_CHOOSE_WAIT); }},
                               {kWait, [&](HWND dlg) {
                                    // Only the time per clone is typed. The 1 expected in m_sTime
                                    // must then come from the defaults, and -3 shows that a
                                    // negative number is taken.
                                    SetDlgItemTextW(dlg, IDC_CMD_TIME_CLONE, L"-3");
                                    Click(dlg, IDC_OK);
                                }},
                               {kHost, [&](HWND dlg) {
                                    rows = ListRows(dlg);
                                    PostMessageW(dlg, WM_CLOSE, 0, 0);
                                }}}));
        EXPECT_EQ(1, host.m_nResult);
        ASSERT_EQ(3, m_commands.Count());
        // Row 1 was current, so the new wait takes index 1 and the status operation moves to 2.
        // The time per clone does not appear in the row, so -3 can be checked only in the command.
        const cEdCommand& c = m_commands.At(1);
        EXPECT_EQ(0, c.m_bItemCommand);
        EXPECT_EQ(kCmdKindWait, c.m_byKind);
        EXPECT_EQ(1, c.m_sTime);
        EXPECT_EQ(-3, c.m_sTimePerClone);
        EXPECT_EQ(0, c.m_bParallel);
        ASSERT_EQ(4u, rows.size());   // three commands and the separator
        EXPECT_EQ(L"P-30 ◆ ウエイト ◆", rows[0]);
        EXPECT_EQ(L"1 ◆ ウエイト ◆", rows[1]);
        EXPECT_EQ(L"0 ◆ ステータスの操作 ◆ 自分 の 「1 キャラ変数-1」を ＝ 5", rows[2]);
    }
}

// An edit goes straight to the kind's dialog. The Cancel pass must come first: the OK pass expects
// to find 30, 2 and the tick again, which also proves that Cancel stored nothing.
TEST_F(CommandChooserTest, AnExistingCommandOpensItsKindsDialogUnseenAndCancelLeavesItByteForByte)
{
    // Parameters a wait does not keep: the dialog's copy drops them, the
    // command keeps them unless OK stores the copy.
    m_commands.At(0).m_Params = {4, 5, 6};
    m_commands.At(0).m_sTimePerClone = 2;
    const std::string before = Dump(m_commands);
    for (bool ok : {false, true}) {
        cFlowHost host(&m_commands);
        std::wstring time, clone;
        // This and chooserSeen start with values the checks reject, so they cannot pass unless the
        // wait step has run.
        int checked = -1;
        bool chooserSeen = true;
        std::vector<std::wstring> rows;
        ASSERT_TRUE(Run(host, {{kHost, [&](HWND dlg) {
                                   SelectRow(dlg, 0);
                                   Click(dlg, IDC_CMD_TEST_EDIT);
                               }},
                               {kWait, [&](HWND dlg) {
                                    // The chooser object may exist during an edit; what counts is
                                    // that its window is not shown.
                                    chooserSeen = host.m_lpChooser && IsWindowVisible(host.m_lpChooser->m_hWnd);
                                    time = WindowText(GetDlgItem(dlg, IDC_CMD_TIME));
                                    clone = WindowText(GetDlgItem(dlg, IDC_CMD_TIME_CLONE));
                                    checked = static_cast<int>(IsDlgButtonChecked(dlg, IDC_CMD_PARALLEL));
                                    SetDlgItemTextW(dlg, IDC_CMD_TIME, L"45");
                                    // The box starts ticked, so one click clears it. After OK the
                                    // flag is 0 and the row loses its "P-", reading "45 ◆ ウエイト ◆".
                                    SendDlgItemMessageW(dlg, IDC_CMD_PARALLEL, BM_CLICK, 0, 0);
                                    Click(dlg, ok ? IDC_OK : IDC_CANCEL);
                                }},
                               {kHost, [&](HWND dlg) {
                                    rows = ListRows(dlg);
                                    PostMessageW(dlg, WM_CLOSE, 0, 0);
                                }}}));
        EXPECT_FALSE(chooserSeen) << "only the kind's dialog is seen";
        EXPECT_EQ(L"30", time);
        EXPECT_EQ(L"2", clone);
        EXPECT_EQ(1, checked);
        ASSERT_FALSE(rows.empty());
        if (!ok) {
            EXPECT_EQ(0, host.m_nResult);
            EXPECT_EQ(before, Dump(m_commands));
            EXPECT_EQ(L"P-30 ◆ ウエイト ◆", rows[0]);
        } else {
            // The result is 1 when the host's list was changed, for an edit as for an insertion,
            // and 0 after Cancel.
            EXPECT_EQ(1, host.m_nResult);
            const cEdCommand& c = m_commands.At(0);
            EXPECT_EQ(45, c.m_sTime);
            EXPECT_EQ(0, c.m_bParallel);
            EXPECT_EQ(0, c.m_Params.Count()) << "OK stores the parameters sized to the kind";
            EXPECT_EQ(L"45 ◆ ウエイト ◆", rows[0]);
        }
    }
}

// Compares the middle of the wait dialog with the middle of the list, both in screen coordinates.
// The last step is on the wait dialog, so Run adds the one that closes the host.
TEST_F(CommandChooserTest, TheKindsDialogOpensCentredOnTheCommandList)
{
    cFlowHost host(&m_commands);
    RECT list = {}, wait = {};
    ASSERT_TRUE(Run(host, {{kHost, [&](HWND dlg) {
                               // Away from where a dialog without an anchor would open.
                               SetWindowPos(dlg, nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
                               // Measured after the move above; a rectangle taken earlier would
                               // give the old place.
                               GetWindowRect(GetDlgItem(dlg, IDC_CMD_TEST_LIST), &list);
                               SelectRow(dlg, 0);
                               Click(dlg, IDC_CMD_TEST_EDIT);
                           }},
                           {kWait, [&](HWND dlg) {
                                GetWindowRect(dlg, &wait);
                                Click(dlg, IDC_CANCEL);
                            }}}));
    RECT work = {};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // Centred on the list (the framework centres the client areas, so the
    // frames may shift it by their difference), inside the work area.
    const int dx = (wait.left + wait.right) / 2 - (list.left + list.right) / 2;
    // Half the sum of two opposite edges is the middle, so a dialog from 100 to 300 has its middle
    // at 200. The 20 pixels allowed below take up the difference between frames and client areas.
    const int dy = (wait.top + wait.bottom) / 2 - (list.top + list.bottom) / 2;
    EXPECT_LE(std::abs(dx), 20);
    EXPECT_LE(std::abs(dy), 20);
    // The work area is the screen without the taskbar. Only the left and top edges are checked.
    EXPECT_GE(wait.left, work.left);
    EXPECT_GE(wait.top, work.top);
}

// The steps only gather pictures and rectangles while the windows are open; the pixels are counted
// after all of them have closed. Where no picture can be taken the test is skipped, not failed.
TEST_F(CommandChooserTest, ScreenshotOfTheChooser)
{
    cFlowHost host(&m_commands);
    cScreenShot shot;
    bool taken = false;
    std::vector<RECT> buttons;
    RECT spare = {}, parallel = {};
    cScreenShot waitShot;
    bool waitTaken = false;
    ASSERT_TRUE(Run(host, {{kHost, [&](HWND dlg) {
                               SelectRow(dlg, 0);
                               Click(dlg, IDC_CMD_TEST_INSERT);
                           }},
                           {kChooser, [&](HWND dlg) {
                                SetForegroundWindow(dlg);
                                // The picture is taken from the screen, so the dialog is brought
                                // to the front and repainted with all its controls at once;
                                // pumping messages then lets any remaining drawing finish.
                                RedrawWindow(dlg, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
                                PumpFor(dlg, 300);
                                for (int32_t i = 1; i < kCommandKindCount; ++i) {
                                    RECT r = {};
                                    // Screen coordinates, as the picture is of the screen. They
                                    // are stored in the order of the kinds, so buttons[0] belongs
                                    // to kind 1, whose text is checked again below.
                                    GetWindowRect(GetDlgItem(dlg, host.m_lpChooser->m_Choices[i].m_wID), &r);
                                    buttons.push_back(r);
                                }
                                GetWindowRect(GetDlgItem(dlg, IDC_CHOOSE_SPARE_8), &spare);
                                taken = TakeScreenShot("command_chooser.ppm", shot);
                                Click(dlg, IDC_CHOOSE_WAIT);
                            }},
                           {kWait, [&](HWND dlg) {
                                SetForegroundWindow(dlg);
                                RedrawWindow(dlg, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
                                PumpFor(dlg, 300);
                                GetWindowRect(GetDlgItem(dlg, IDC_CMD_PARALLEL), &parallel);
                                waitTaken = TakeScreenShot("wait_command.ppm", waitShot);
                                Click(dlg, IDC_CANCEL);
                            }}}));
    if (!taken)
        GTEST_SKIP() << "no screenshot outside Wine";
    // Each of the 36 buttons shows its name; a spare button shows nothing,
    // not even its frame.
    for (size_t i = 0; i < buttons.size(); ++i) {
        RECT inner = buttons[i];
        // Negative amounts shrink the rectangle by 4 pixels at the left and right and 3 at the top
        // and bottom. This leaves the button's frame out, so the dark pixels counted come from its
        // caption.
        InflateRect(&inner, -4, -3);
        EXPECT_GT(shot.CountDark(inner, 200), 20) << "button " << i + 1;
    }
    EXPECT_EQ(0, shot.CountDark(spare, 200));
    // The wait button's text is dark, as an enabled button's is.
    RECT wait = buttons[0];
    InflateRect(&wait, -4, -3);
    // The limit is 80 here and 200 in the loop above, so grey text that would pass there is not
    // enough here.
    EXPECT_GT(shot.CountDark(wait, 80), 20);
    // The kind's dialog it opened shows its labels.
    ASSERT_TRUE(waitTaken);
    EXPECT_GT(waitShot.CountDark(parallel, 80), 20);
}

}  // namespace command_chooser_test
