// The flow, stage clear, game wait, message, warp, target, status operation
// and item acquisition command dialogs under Wine, opened from a flow's
// command list through the command chooser as the flow page opens them and
// driven through their windows: each kind's new command shown, filled in and
// confirmed (its record and list text read back), the enable rules, the
// message's parallel flag, text limits and variable renames, the status
// operation's lists and ranges, Cancel; then the commands saved in a stage
// and read back by the game's stage loader.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "common/platform/Sys.h"
#include "common/platform/win32/Sjis.h"
#include "editor/data/CommonVarNames.h"
#include "editor/data/EditState.h"
#include "editor/flows/win32/FlowOperationDialog.h"
#include "editor/flows/win32/GameWaitDialog.h"
#include "editor/flows/win32/GetItemDialog.h"
#include "editor/flows/win32/MessageDialog.h"
#include "editor/flows/win32/SetTargetDialog.h"
#include "editor/flows/win32/StageClearDialog.h"
#include "editor/flows/win32/StatusOperation2Dialog.h"
#include "editor/flows/win32/StatusOperationDialog.h"
#include "editor/flows/win32/WarpDialog.h"
#include "editor/framework/win32/InputDialogIds.h"
#include "game/data/records/EdMove.h"
#include "game/data/records/EdPalette.h"
#include "game/data/records/EdStage.h"
#include "tests/common/window/win32/DialogDriver.h"
#include "tests/common/window/win32/WindowTestSupport.h"
#include "tests/editor/data/EdTestSupport.h"
#include "tests/editor/flows/win32/CommandDialogsTest.h"
#include "tests/editor/flows/win32/FlowTestHost.h"
#include "tests/game/play/GoldenRun.h"

using namespace tw_test;

// A namespace of its own: the test programs compile their files in batches,
// where this file's helpers would meet the same names of the others.
namespace flow_command_dialogs_test {

namespace {


// A text pasted over the whole edit, as the author's Ctrl+V does (a
// multi-line edit reports no change for WM_SETTEXT).
void Paste(HWND dlg, WORD id, const wchar_t* text)
{
    // 0 to -1 selects the whole text, so the replacement drops what stood there. Without the
    // selection the new text would go in at the caret, beside the old one.
    SendDlgItemMessageW(dlg, id, EM_SETSEL, 0, -1);
    SendDlgItemMessageW(dlg, id, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text));
}


// Builds a name table of `count` entries and names only those given, by their index, which must
// lie below `count`. The index is the variable's number: {3, "スイッチ"} reads "003 スイッチ" in the
// dialogs' lists. Entry 0 takes up a place in the table but has no row, so 256 entries give 255
// rows.
cCheckedVector<cEdValInfo> Names(int count, std::vector<std::pair<int, const char*>> named)
{
    cCheckedVector<cEdValInfo> v;
    v.resize(static_cast<size_t>(count));
    for (auto& n : named)
        v.At(n.first).m_strName = n.second;
    return v;
}

// A new command of the kind inserted at the list's top through the
// chooser, its dialog's steps run (the last ends it); the host's rows
// afterwards in *lpRows. The insert's result.
int32_t Insert(cCheckedVector<cEdCommand>& commands, int32_t kind, std::deque<cDialogStep> kindSteps,
               std::vector<std::wstring>* lpRows = nullptr)
{
    // The host works on the caller's own list through the pointer, so the list has to outlive the
    // DoModal below, and the caller finds the result in it afterwards.
    cFlowHost host(&commands);
    // The steps form a queue in the order in which the windows come up: the host, the chooser, the
    // kind's dialog with whatever it opens, then the host again. A step is tied to its window by
    // the caption.
    std::deque<cDialogStep> steps{{kHost,
                                   [](HWND dlg) {
                                       SelectRow(dlg, 0);
                                       Click(dlg, IDC_CMD_TEST_INSERT);
                                   }},
                                  {kChooser, [kind](HWND dlg) { Click(dlg, ButtonOf(kind)); }}};
    for (cDialogStep& s : kindSteps)
        steps.push_back(std::move(s));
    // The rows are read before the close, as the list control goes away with its window. WM_CLOSE
    // is posted, so this step has returned by the time the host handles it.
    steps.push_back({kHost, [lpRows](HWND dlg) {
                         if (lpRows)
                             *lpRows = ListRows(dlg);
                         PostMessageW(dlg, WM_CLOSE, 0, 0);
                     }});
    // The driver has to be in place before DoModal, which does not return until the host is
    // closed. With no driver nobody would press the buttons and the test would hang.
    cDialogDriver driver(std::move(steps));
    host.DoModal(0);
    // Asked only after the modal loop has ended, when the whole queue should have had its turn.
    EXPECT_TRUE(driver.Done());
    // The tests below read this as 1 after the kind's dialog was left with OK and 0 after Cancel,
    // whatever else was done in the dialog, a variable rename included.
    return host.m_nResult;
}
// The list's command at `row` edited through the chooser (its kind's
// dialog directly).
int32_t Edit(cCheckedVector<cEdCommand>& commands, int row, std::deque<cDialogStep> kindSteps,
             std::vector<std::wstring>* lpRows = nullptr)
{
    cFlowHost host(&commands);
    // Unlike Insert, no chooser step stands between the host and the kind's steps: editing a
    // stored command leads straight to the dialog of its kind. `row` has to be an existing row of
    // the list.
    std::deque<cDialogStep> steps{{kHost, [row](HWND dlg) {
                                       SelectRow(dlg, row);
                                       Click(dlg, IDC_CMD_TEST_EDIT);
                                   }}};
    for (cDialogStep& s : kindSteps)
        steps.push_back(std::move(s));
    steps.push_back({kHost, [lpRows](HWND dlg) {
                         if (lpRows)
                             *lpRows = ListRows(dlg);
                         PostMessageW(dlg, WM_CLOSE, 0, 0);
                     }});
    cDialogDriver driver(std::move(steps));
    host.DoModal(0);
    EXPECT_TRUE(driver.Done());
    return host.m_nResult;
}
// One dialog step that runs `act` and then OK.
std::deque<cDialogStep> ThenOk(const wchar_t* caption, std::function<void(HWND)> act)
{
    // The step holds its own copy of `act`, as it runs long after this function has returned. What
    // `act` itself captures by reference must live until Insert or Edit returns, which locals of
    // the calling test do. A failed EXPECT in `act` does not end it, so OK is still pressed and
    // the dialog does not stay open.
    return {{caption, [act](HWND d) {
                 act(d);
                 Click(d, IDC_OK);
             }}};
}


// Fixture for the dialogs that read the editor's globals. SetUp puts the common names, the open
// stage, the common palette and the edit state aside and installs small known ones; TearDown puts
// them back, so that a test may rename or modify freely. Message boxes are recorded instead of
// shown, and one recorded box fails the test.
class FlowCommandDialogsTest : public ed_test::EditorDataTest {
protected:
    void SetUp() override
    {
        EditorDataTest::SetUp();
        // Renaming a common variable writes data\GValInfo.dat by this relative path, and two tests
        // look for the file there afterwards.
        ASSERT_TRUE(SysCreateDirectory("data"));
        m_common = CommonVarNames;
        // A swap, not a copy: the global now holds the fresh stage that m_stage was, so the names
        // and items set below go onto a default stage. The same swap in TearDown brings the old
        // one back.
        m_stage.Swap(Stage);
        m_palette = CommonPalette.m_Items;
        m_state = EditState.m_nOpenSheetKind;
        m_context = EditState.m_nSheetContext;
        m_modified = EditState.m_bModified;
        // Variable 3 is used where a row is picked (row 2, one less than the number), 12 where a
        // stored number has to find its name. The other names stay empty and show as the number
        // alone, such as "001 ".
        CommonVarNames = Names(256, {{3, "スイッチ"}, {12, "ボス撃破"}});
        // Stage variable 2 is row 1 of its list. The table's size differs from the common one, 99
        // rows against 255, so a dialog that filled a list from the wrong table would be noticed.
        Stage.m_ValInfos = Names(100, {{2, "扉"}});
        // Three entries make two rows, "001 コイン" and "002 鍵", since entry 0 is not listed. The
        // stage's two entries below make the single row "001 宝箱".
        CommonPalette.m_Items.resize(3);
        CommonPalette.m_Items.At(1).m_strName = "コイン";
        CommonPalette.m_Items.At(2).m_strName = "鍵";
        Stage.m_Items.resize(2);
        Stage.m_Items.At(1).m_strName = "宝箱";
        // Kind 2 with context 0 is the state in which the item dialog offers both palettes and
        // shows its note. The palette test sets other pairs itself.
        EditState.m_nOpenSheetKind = 2;
        EditState.m_nSheetContext = 0;
        // Starts at 0 so that the 1 the stage variable test expects can only come from the rename.
        EditState.m_bModified = 0;
        // A static member outlives each dialog and each test. It is reset so that a status
        // operation opened here does not depend on which tests ran before.
        cStatusOperationDialog::s_nLastStatus = -1;
        // The hook answers IDOK at once, so an unexpected box cannot block the run. The lambda
        // captures nothing and therefore reaches its list through the static Boxes().
        SysSetMessageBoxHook([](const char* text, const char*, UINT) {
            Boxes().push_back(text);
            return IDOK;
        });
        // The list is static and shared by the tests of this fixture, so entries of an earlier
        // test have to go before this one starts.
        Boxes().clear();
    }
    void TearDown() override
    {
        // front() is evaluated only when the check fails, and then the list holds at least one
        // text, so the empty list is not touched.
        EXPECT_TRUE(Boxes().empty()) << Boxes().front();
        SysSetMessageBoxHook(nullptr);
        CommonVarNames = m_common;
        // Undoes the swap of SetUp: the global gets its old stage back, and the stage the test
        // worked on goes away with the fixture.
        Stage.Swap(m_stage);
        CommonPalette.m_Items = m_palette;
        EditState.m_nOpenSheetKind = m_state;
        EditState.m_nSheetContext = m_context;
        EditState.m_bModified = m_modified;
        // The base class comes last, in the reverse order of SetUp, once the globals no longer
        // hold this fixture's data.
        EditorDataTest::TearDown();
    }
    static std::vector<std::string>& Boxes()
    {
        static std::vector<std::string> boxes;
        return boxes;
    }

    TempDir m_dir;
    cCheckedVector<cEdValInfo> m_common;
    cEdStage m_stage;
    cCheckedVector<cEdItem> m_palette;
    int32_t m_state = 0, m_context = 0, m_modified = 0;
};

// One kind filled in through its dialog: what it shows for a new command,
// what is typed, and what the command holds after OK.
struct cKindCase {
    int32_t kind;
    // Used both to find the kind's window and as the trace text, so it must match the window title
    // exactly.
    const wchar_t* caption;
    std::function<void(HWND)> fill;   // reads the defaults (EXPECTs) and types
    // Runs after the dialog and the host are closed, on the command stored in the list. An ASSERT
    // in it leaves only this function; the test then goes on with the row.
    std::function<void(const cEdCommand&)> check;
    // Null skips only the comparison with a fixed text, as for the message; the row is still
    // compared with what CommandListRow makes of the command. The rows begin with "P-" for a
    // parallel command, then a number: "P-0" for the warp, "0" for the stage clear, "45" for a
    // game wait of 45.
    const wchar_t* row;               // the list text of the stored command
};

// In each entry `fill` first reads the defaults of a new command and then types. That order
// matters, because a pick changes which controls are enabled and, in some dialogs, what the other
// lists hold.
std::vector<cKindCase> KindCases()
{
    return {
        {kCmdKindFlowOperation, L"フローの操作",
         [](HWND d) {
             EXPECT_EQ(L"開始", SelectedText(d, IDC_FLOWOP_OPERATION));
             EXPECT_EQ(L"このフロー", SelectedText(d, IDC_FLOWOP_TARGET));
             EXPECT_FALSE(Enabled(d, IDC_FLOWOP_ID));
             // The list has 27 rows. The row picked is the number stored: row 3 is "C" and a
             // stored 5 shows as "E", so the letters begin at row 1 and row 0 stands before them.
             EXPECT_EQ(28 - 1, Count(d, IDC_FLOWOP_ID));
             Pick(d, IDC_FLOWOP_OPERATION, 2);
             Pick(d, IDC_FLOWOP_TARGET, 2);
             // The ID can be chosen only once the target is "IDで指定"; with the default "このフロー" it
             // was greyed.
             EXPECT_TRUE(Enabled(d, IDC_FLOWOP_ID));
             Pick(d, IDC_FLOWOP_ID, 3);   // "C"
         },
         [](const cEdCommand& c) {
             // The count is asserted before the entries are read, since a shorter list would have
             // no entry 2 to look at. The parameters follow the dialog from top to bottom:
             // operation, target, ID.
             ASSERT_EQ(3, c.m_Params.Count());
             EXPECT_EQ(2, c.m_Params.At(0));
             EXPECT_EQ(2, c.m_Params.At(1));
             EXPECT_EQ(3, c.m_Params.At(2));
             EXPECT_EQ(1, c.m_bParallel);
             EXPECT_EQ(0, c.m_sTime);
         },
         L"P-0 ◆ フローの操作 ◆ 一時停止 IDで指定(C)"},
        {kCmdKindStageClear, L"ステージクリア",
         [](HWND d) {
             EXPECT_EQ(L"次のステージへ", SelectedText(d, IDC_STAGECLEAR_MODE));
             // The greyed number already holds its default of 1. Two separate controls unlock the
             // rest: the mode enables the number, the warp box enables X and Y.
             EXPECT_EQ(L"1", Text(d, IDC_STAGECLEAR_NUMBER));
             EXPECT_FALSE(Enabled(d, IDC_STAGECLEAR_NUMBER));
             EXPECT_FALSE(Enabled(d, IDC_STAGECLEAR_X));
             EXPECT_FALSE(Enabled(d, IDC_STAGECLEAR_Y));
             Pick(d, IDC_STAGECLEAR_MODE, 1);
             EXPECT_TRUE(Enabled(d, IDC_STAGECLEAR_NUMBER));
             Type(d, IDC_STAGECLEAR_NUMBER, L"150");   // held to 99
             SetCheck(d, IDC_STAGECLEAR_WARP, true);
             EXPECT_TRUE(Enabled(d, IDC_STAGECLEAR_X));
             EXPECT_TRUE(Enabled(d, IDC_STAGECLEAR_Y));
             Type(d, IDC_STAGECLEAR_X, L"12");
             Type(d, IDC_STAGECLEAR_Y, L"7");
         },
         [](const cEdCommand& c) {
             ASSERT_EQ(5, c.m_Params.Count());
             EXPECT_EQ(1, c.m_Params.At(0));
             // The typed 150 arrives as 99: the limit is applied to the value that is stored, and
             // the OK is not refused.
             EXPECT_EQ(99, c.m_Params.At(1));
             EXPECT_EQ(1, c.m_Params.At(2));
             EXPECT_EQ(12, c.m_Params.At(3));
             EXPECT_EQ(7, c.m_Params.At(4));
             EXPECT_EQ(0, c.m_bParallel);
         },
         L"0 ◆ ステージクリア ◆"},
        {kCmdKindGameWait, L"ゲームウエイト",
         [](HWND d) {
             EXPECT_EQ(L"20", Text(d, IDC_GAME_WAIT_TIME));
             Type(d, IDC_GAME_WAIT_TIME, L"45");
         },
         [](const cEdCommand& c) {
             ASSERT_EQ(1, c.m_Params.Count());
             EXPECT_EQ(45, c.m_Params.At(0));
             // The list row shows 45 all the same, so for this kind the number in front comes from
             // the parameter and not from m_sTime.
             EXPECT_EQ(0, c.m_sTime) << "the wait is not the run time";
             EXPECT_EQ(0, c.m_bParallel);
         },
         L"45 ◆ ゲームウエイト ◆"},
        {kCmdKindMessage, L"メッセージ",
         [](HWND d) {
             EXPECT_EQ(L"", Text(d, IDC_MSG_TEXT));
             EXPECT_EQ(L"画面中央に表示", SelectedText(d, IDC_MSG_POSITION));
             EXPECT_EQ(L"進行キーが押されるまで表示", SelectedText(d, IDC_MSG_DURATION));
             // With the default duration, until the key is pressed, the pause is checked and
             // cannot be changed. The command therefore stores 1 for it and is not parallel.
             EXPECT_TRUE(Checked(d, IDC_MSG_PAUSE));
             EXPECT_FALSE(Enabled(d, IDC_MSG_PAUSE));
             EXPECT_EQ(L"30", Text(d, IDC_MSG_TIME));
             EXPECT_FALSE(Enabled(d, IDC_MSG_TIME));
             EXPECT_EQ(L"1", Text(d, IDC_MSG_INTERVAL));
             EXPECT_FALSE(Enabled(d, IDC_MSG_INTERVAL));
             EXPECT_TRUE(Checked(d, IDC_MSG_WINDOW));
             EXPECT_TRUE(Checked(d, IDC_MSG_KEEP_INSIDE));
             EXPECT_FALSE(Enabled(d, IDC_MSG_X));
             EXPECT_FALSE(Enabled(d, IDC_MSG_FOLLOW_SCREEN));
             EXPECT_EQ(L"001 ", SelectedText(d, IDC_MSG_COMMON_VAR));
             // Row 2 is variable 3, and in the stage list row 1 is variable 2: the row is one less
             // than the variable's number because entry 0 is left out.
             EXPECT_EQ(L"003 スイッチ", Entry(d, IDC_MSG_COMMON_VAR, 2));
             EXPECT_EQ(L"002 扉", Entry(d, IDC_MSG_STAGE_VAR, 1));
             Type(d, IDC_MSG_TEXT, L"こんにちは\r\n#C3. 個");
             SetCheck(d, IDC_MSG_SHOW_VARS, true);
             SetCheck(d, IDC_MSG_AUTO_UPDATE, true);
             // The interval follows the auto-update box; before the box was checked it was greyed
             // with its default of 1.
             EXPECT_TRUE(Enabled(d, IDC_MSG_INTERVAL));
             Type(d, IDC_MSG_INTERVAL, L"6");
             // X and Y are open only for positions given in coordinates. The pick has to come
             // before the typing, as it does for a user.
             Pick(d, IDC_MSG_POSITION, 7);   // "画面座標で指定"
             EXPECT_TRUE(Enabled(d, IDC_MSG_X));
             Type(d, IDC_MSG_X, L"25");      // held to 20
             Type(d, IDC_MSG_Y, L"4");
         },
         [](const cEdCommand& c) {
             ASSERT_EQ(17, c.m_Params.Count());
             // The line break comes back as the same two characters that were typed, and the text
             // is compared in the Shift_JIS bytes in which the command keeps it.
             EXPECT_STREQ("こんにちは\r\n#C3. 個", c.m_strText.c_str());
             EXPECT_EQ(7, c.m_Params.At(0));
             EXPECT_EQ(20, c.m_Params.At(1));
             EXPECT_EQ(4, c.m_Params.At(2));
             EXPECT_EQ(1, c.m_Params.At(5));
             // The display time was greyed throughout, yet its 30 is stored: OK writes what a
             // disabled control holds as well.
             EXPECT_EQ(30, c.m_Params.At(7));
             // The pause, stored as 1 from a box that is checked but greyed. The parallel flag
             // below is its opposite.
             EXPECT_EQ(1, c.m_Params.At(8));
             EXPECT_EQ(1, c.m_Params.At(9));
             EXPECT_EQ(1, c.m_Params.At(11));
             EXPECT_EQ(1, c.m_Params.At(14));
             EXPECT_EQ(6, c.m_Params.At(16));
             EXPECT_EQ(0, c.m_bParallel) << "a paused message is not parallel";
         },
         nullptr},
        {kCmdKindWarp, L"ワープ",
         [](HWND d) {
             EXPECT_EQ(L"方向と距離で指定", SelectedText(d, IDC_WARP_MODE));
             EXPECT_EQ(L"2", Text(d, IDC_WARP_DISTANCE));
             EXPECT_FALSE(Checked(d, IDC_WARP_MIRROR_X));
             EXPECT_FALSE(Enabled(d, IDC_WARP_X));
             EXPECT_FALSE(Enabled(d, IDC_WARP_COORD));
             Pick(d, IDC_WARP_DIRECTION, 3);   // "右"
             Type(d, IDC_WARP_DISTANCE, L"70");   // held to 64
             // The distance per clone may be negative, unlike anything typed into the distance
             // itself here; the -3 has to survive with its sign.
             Type(d, IDC_WARP_DISTANCE_CLONE, L"-3");
         },
         [](const cEdCommand& c) {
             // A warp keeps its values in a move record of its own and not in the parameter list.
             // The pointer is asserted because each line below goes through it.
             ASSERT_TRUE(c.m_pMove);
             EXPECT_EQ(0, c.m_pMove->m_byTargetMode);
             EXPECT_EQ(3, c.m_pMove->m_byDirection);
             EXPECT_EQ(64, c.m_pMove->m_sDistance);
             EXPECT_EQ(-3, c.m_pMove->m_sDistancePerClone);
             EXPECT_EQ(0, c.m_pMove->m_bMirrorX);
             EXPECT_EQ(1, c.m_bParallel);
             EXPECT_EQ(0, c.m_sTime);
         },
         L"P-0 ◆ ワープ ◆ 方向と距離で指定 右 距64"},
        {kCmdKindSetTarget, L"ターゲットの設定",
         [](HWND d) {
             EXPECT_EQ(L"主人公", SelectedText(d, IDC_TARGET_KIND));
             // With the hero as target none of the narrowing controls applies, so all nine are
             // greyed. The id is printed on failure because the loop would otherwise not say which
             // control it was.
             for (WORD id : {IDC_TARGET_RANGE, IDC_TARGET_FACTION, IDC_TARGET_ALL_FACTIONS, IDC_TARGET_BY_ID,
                             IDC_TARGET_ID, IDC_TARGET_NOT_SELF, IDC_TARGET_NOT_SHOT_HIT, IDC_TARGET_NOT_SHOT_PASS,
                             IDC_TARGET_NOT_BLOCK})
                 EXPECT_FALSE(Enabled(d, id)) << id;
             // Greyed boxes still show their defaults; "not self" and "not shot pass" are checked
             // before a target kind has made them available.
             EXPECT_TRUE(Checked(d, IDC_TARGET_NOT_SELF));
             EXPECT_TRUE(Checked(d, IDC_TARGET_NOT_SHOT_PASS));
             Pick(d, IDC_TARGET_KIND, 2);
             EXPECT_TRUE(Enabled(d, IDC_TARGET_RANGE));
             EXPECT_TRUE(Enabled(d, IDC_TARGET_FACTION));
             EXPECT_FALSE(Enabled(d, IDC_TARGET_ID));
             // Two rules meet here: kind 2 opens the faction list, and the all-factions box closes
             // it again.
             SetCheck(d, IDC_TARGET_ALL_FACTIONS, true);
             EXPECT_FALSE(Enabled(d, IDC_TARGET_FACTION));
             // Moving on to kind 3 closes the range that kind 2 had opened, so the enable state
             // follows the present kind and not the ones chosen before.
             Pick(d, IDC_TARGET_KIND, 3);
             EXPECT_FALSE(Enabled(d, IDC_TARGET_RANGE));
             SetCheck(d, IDC_TARGET_BY_ID, true);
             EXPECT_TRUE(Enabled(d, IDC_TARGET_ID));
             Type(d, IDC_TARGET_ID, L"42");
             SetCheck(d, IDC_TARGET_NOT_BLOCK, true);
         },
         [](const cEdCommand& c) {
             ASSERT_EQ(10, c.m_Params.Count());
             EXPECT_EQ(3, c.m_Params.At(0));
             EXPECT_EQ(1, c.m_Params.At(2));
             EXPECT_EQ(1, c.m_Params.At(4));
             EXPECT_EQ(1, c.m_Params.At(6));
             EXPECT_EQ(1, c.m_Params.At(7));
             EXPECT_EQ(1, c.m_Params.At(8));
             // The typed ID is the last of the ten parameters, and it counts because the by-ID box
             // was checked. The list text names that choice, "キャラIDで指定", without the number.
             EXPECT_EQ(42, c.m_Params.At(9));
             EXPECT_EQ(1, c.m_bParallel);
         },
         L"P-0 ◆ ターゲットの設定 ◆ キャラ(キャラIDで指定)"},
        {kCmdKindStatusOperation, L"ステータスの操作",
         [](HWND d) {
             EXPECT_EQ(L"ステータス", SelectedText(d, IDC_STATOP_LEFT_SOURCE));
             EXPECT_EQ(L"自分", SelectedText(d, IDC_STATOP_LEFT_OWNER));
             EXPECT_EQ(L"キャラ変数", SelectedText(d, IDC_STATOP_LEFT_STATUS));
             EXPECT_EQ(L"1 キャラ変数-1", SelectedText(d, IDC_STATOP_LEFT_VAR));
             EXPECT_EQ(L"＝", SelectedText(d, IDC_STATOP_OPERATOR));
             EXPECT_EQ(L"定数", SelectedText(d, IDC_STATOP_RIGHT_KIND));
             EXPECT_EQ(L"0", Text(d, IDC_STATOP_CONSTANT));
             // For a chara variable the bar box is greyed but checked. HP enables it, as the test
             // of the swapped lists shows.
             EXPECT_TRUE(Checked(d, IDC_STATOP_BAR));
             EXPECT_FALSE(Enabled(d, IDC_STATOP_BAR));
             EXPECT_TRUE(Enabled(d, IDC_STATOP_NOT_INVINCIBLE));
             EXPECT_TRUE(Enabled(d, IDC_STATOP_PERCENT));
             EXPECT_FALSE(Enabled(d, IDC_STATOP_CALC_MODE));
             EXPECT_FALSE(Enabled(d, IDC_STATOP_LEFT_RENAME));
             EXPECT_FALSE(Enabled(d, IDC_STATOP_LEFT_SCOPE));
             EXPECT_FALSE(Enabled(d, IDC_STATOP_RAND_MIN));
             // Row 2 is stored as 3, since the variables count from 1.
             Pick(d, IDC_STATOP_LEFT_VAR, 2);   // chara variable 3
             Pick(d, IDC_STATOP_OPERATOR, 1);   // "＋"
             Type(d, IDC_STATOP_CONSTANT, L"-15");
         },
         [](const cEdCommand& c) {
             ASSERT_EQ(18, c.m_Params.Count());
             EXPECT_EQ(0, c.m_Params.At(0));
             EXPECT_EQ(3, c.m_Params.At(2));
             EXPECT_EQ(1, c.m_Params.At(5));
             EXPECT_EQ(-15, c.m_Params.At(7));
             // The right side's variable number. The right side is a constant here, so the list
             // was not used, but its first row still stores variable 1 and not 0.
             EXPECT_EQ(1, c.m_Params.At(11));
             EXPECT_EQ(1, c.m_Params.At(16));
             EXPECT_EQ(1, c.m_bParallel);
         },
         L"P-0 ◆ ステータスの操作 ◆ 自分 の 「3 キャラ変数-3」を ＋ -15"},
        {kCmdKindStatusOperation2, L"ステータスの操作2",
         [](HWND d) {
             EXPECT_EQ(L"自分", SelectedText(d, IDC_STATOP2_OWNER));
             EXPECT_EQ(L"消滅", SelectedText(d, IDC_STATOP2_SWITCH));
             EXPECT_EQ(L"ON", SelectedText(d, IDC_STATOP2_VALUE));
             Pick(d, IDC_STATOP2_SWITCH, 5);   // "巨大化"
             // Choosing another state refills the value list: the "ON" shown for "消滅" gives way to
             // ten scales, and the selection goes to the first of them.
             EXPECT_EQ(10, Count(d, IDC_STATOP2_VALUE));
             EXPECT_EQ(L"しない", Entry(d, IDC_STATOP2_VALUE, 0));
             EXPECT_EQ(L"×100", Entry(d, IDC_STATOP2_VALUE, 9));
             EXPECT_EQ(L"しない", SelectedText(d, IDC_STATOP2_VALUE));
         },
         [](const cEdCommand& c) {
             ASSERT_EQ(3, c.m_Params.Count());
             EXPECT_EQ(0, c.m_Params.At(0));
             EXPECT_EQ(5, c.m_Params.At(1));
             // Row 0 is stored as 1, so for this state the stored value is the row plus one. The
             // ON/OFF kind of list has no such shift to rely on.
             EXPECT_EQ(1, c.m_Params.At(2)) << "\"しない\" is giant scale 1";
         },
         L"P-0 ◆ ステータスの操作2 ◆ 自分 の 巨大化 を しない にする"},
        {kCmdKindGetItem, L"アイテムの取得",
         [](HWND d) {
             EXPECT_EQ(L"コモンパレット", SelectedText(d, IDC_GETITEM_PALETTE));
             EXPECT_EQ(2, Count(d, IDC_GETITEM_PALETTE));
             EXPECT_EQ(L"001 コイン", SelectedText(d, IDC_GETITEM_ITEM));
             // The note depends on the edit state that SetUp installed, kind 2 with context 0.
             EXPECT_TRUE(Shown(d, IDC_GETITEM_NOTE)) << "opened from a chara's flow page";
             // Switching to the stage's palette refills the item list, here from the two common
             // items to the stage's single one, whose first row is left chosen.
             Pick(d, IDC_GETITEM_PALETTE, 1);
             EXPECT_EQ(1, Count(d, IDC_GETITEM_ITEM));
             EXPECT_EQ(L"001 宝箱", Entry(d, IDC_GETITEM_ITEM, 0));
         },
         [](const cEdCommand& c) {
             ASSERT_EQ(2, c.m_Params.Count());
             EXPECT_EQ(1, c.m_Params.At(0));
             // Item 1, the first row of the stage palette. Row numbers and item numbers differ by
             // one here too, while the palette above is stored as its row.
             EXPECT_EQ(1, c.m_Params.At(1));
             EXPECT_EQ(1, c.m_bParallel);
         },
         L"P-0 ◆ アイテムの取得 ◆ 「001 宝箱」"},
    };
}

} // namespace

TEST_F(FlowCommandDialogsTest, EachKindFromAFlowStoresWhatItsDialogShows)
{
    // One pass for each kind, from chooser to list text. The command list is new in each pass, so
    // the inserted command is at index 0 and row 0 of the host is its text.
    for (const cKindCase& k : KindCases()) {
        SCOPED_TRACE(WideToSjis(k.caption));
        cCheckedVector<cEdCommand> commands;
        std::vector<std::wstring> rows;
        EXPECT_EQ(1, Insert(commands, k.kind, ThenOk(k.caption, k.fill), &rows));
        // Asserted before At(0), which has nothing to return if the insert failed.
        ASSERT_EQ(1, commands.Count());
        const cEdCommand& c = commands.At(0);
        EXPECT_EQ(k.kind, c.m_byKind);
        k.check(c);
        ASSERT_FALSE(rows.empty());
        // The row is the command list's text of the stored command.
        cString text;
        // Builds the text anew from the stored command, so a host that still showed the text from
        // before OK would be caught. The row is wide text and the function gives Shift_JIS, hence
        // the conversion.
        CommandListRow(text, 0, &c);
        EXPECT_EQ(SjisToWide(text.c_str()), rows[0]);
        if (k.row) {
            EXPECT_EQ(std::wstring(k.row), rows[0]);
        }
    }
}

TEST_F(FlowCommandDialogsTest, CancelLeavesNoNewCommandAndAnEditedOneAsItWas)
{
    cCheckedVector<cEdCommand> commands;
    // Three kinds that store differently: the message has a text beside its parameters, the warp a
    // move record, the status operation parameters alone. A cancelled insert must leave none of
    // them behind.
    for (int32_t kind : {kCmdKindMessage, kCmdKindWarp, kCmdKindStatusOperation}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(0, Insert(commands, kind, {{L"", [](HWND d) { Click(d, IDC_CANCEL); }}}));
        EXPECT_EQ(0, commands.Count());
    }
    // An existing message with a stale position and a short parameter list:
    // Cancel leaves even the list's length.
    cEdCommand m;
    m.m_byKind = kCmdKindMessage;
    m.m_strText.Set("元の文");
    // Three parameters where the dialog writes 17, and 40 as a position that is no row of the
    // list. The combo box therefore shows an empty selection.
    m.m_Params.resize(3);
    m.m_Params.At(0) = 40;
    commands.push_back(m);
    // The whole list is compared as one dump, so a change to the text, the values or the number of
    // parameters would show.
    const std::string before = Dump(commands);
    EXPECT_EQ(0, Edit(commands, 0, {{L"メッセージ", [](HWND d) {
                                         EXPECT_EQ(L"", SelectedText(d, IDC_MSG_POSITION));
                                         Type(d, IDC_MSG_TEXT, L"変えた");
                                         SetCheck(d, IDC_MSG_ERASE, true);
                                         Click(d, IDC_CANCEL);
                                     }}}));
    EXPECT_EQ(before, Dump(commands));
    // OK keeps the stale position it did not choose.
    EXPECT_EQ(1, Edit(commands, 0, ThenOk(L"メッセージ", [](HWND) {})));
    // The empty selection is not written over the stored 40, although OK fills the list up from 3
    // to 17 parameters.
    EXPECT_EQ(40, commands.At(0).m_Params.At(0));
    EXPECT_EQ(17, commands.At(0).m_Params.Count());
}

TEST_F(FlowCommandDialogsTest, TheMessagesParallelFlagFollowsItsPause)
{
    cCheckedVector<cEdCommand> commands;
    // The flags are filled in while the dialog is open and checked after it has closed. Both start
    // as false, so a step that did not run fails the test.
    bool stageEnd = false, timed = false;
    EXPECT_EQ(1, Insert(commands, kCmdKindMessage, ThenOk(L"メッセージ", [&](HWND d) {
                            Pick(d, IDC_MSG_DURATION, 1);   // "ステージ終了まで表示"
                            // Showing until the stage ends cannot pause: the pause is unchecked
                            // and greyed, and a time makes no sense either. Following the screen
                            // becomes possible.
                            stageEnd = !Checked(d, IDC_MSG_PAUSE) && !Enabled(d, IDC_MSG_PAUSE) &&
                                       Enabled(d, IDC_MSG_FOLLOW_SCREEN) && !Enabled(d, IDC_MSG_TIME);
                            Pick(d, IDC_MSG_DURATION, 2);   // "時間で指定"
                            timed = Enabled(d, IDC_MSG_PAUSE) && Enabled(d, IDC_MSG_TIME) &&
                                    Enabled(d, IDC_MSG_FOLLOW_SCREEN);
                            // A timed message is the case in which the author may choose the
                            // pause. Switched off, it has to give a parallel command, 1, with
                            // parameter 8 at 0.
                            SetCheck(d, IDC_MSG_PAUSE, false);
                        })));
    EXPECT_TRUE(stageEnd);
    EXPECT_TRUE(timed);
    ASSERT_EQ(1, commands.Count());
    EXPECT_EQ(1, commands.At(0).m_bParallel);
    EXPECT_EQ(0, commands.At(0).m_Params.At(8));
    // Paused again: not parallel.
    EXPECT_EQ(1, Edit(commands, 0, ThenOk(L"メッセージ", [](HWND d) { SetCheck(d, IDC_MSG_PAUSE, true); })));
    EXPECT_EQ(0, commands.At(0).m_bParallel);
}

TEST_F(FlowCommandDialogsTest, ErasingAMessageGreysItsTextAndLayoutButNotItsId)
{
    cCheckedVector<cEdCommand> commands;
    // Collects the controls that are still enabled, so a failure prints their ids and not just
    // that something was wrong. The expected list is empty.
    std::vector<WORD> on;
    bool idFollows = false;
    EXPECT_EQ(1, Insert(commands, kCmdKindMessage, ThenOk(L"メッセージ", [&](HWND d) {
                            SetCheck(d, IDC_MSG_ERASE, true);
                            for (WORD id : {IDC_MSG_TEXT, IDC_MSG_SHOW_VARS, IDC_MSG_AUTO_UPDATE, IDC_MSG_INTERVAL,
                                            IDC_MSG_WINDOW, IDC_MSG_POSITION, IDC_MSG_X, IDC_MSG_Y, IDC_MSG_OFFSET_X,
                                            IDC_MSG_OFFSET_Y, IDC_MSG_KEEP_INSIDE, IDC_MSG_FOLLOW_SCREEN,
                                            IDC_MSG_DURATION, IDC_MSG_TIME, IDC_MSG_PAUSE}) {
                                if (Enabled(d, id))
                                    on.push_back(id);
                            }
                            // The ID stays usable while erasing, and checking its box opens the
                            // number edit. The number must be typed after that, since it belongs
                            // to a control of its own.
                            SetCheck(d, IDC_MSG_ID_ON, true);
                            idFollows = Enabled(d, IDC_MSG_ID_ON) && Enabled(d, IDC_MSG_ID);
                            Type(d, IDC_MSG_ID, L"1200");   // held to 999
                        })));
    EXPECT_EQ(std::vector<WORD>{}, on);
    EXPECT_TRUE(idFollows);
    ASSERT_EQ(1, commands.Count());
    // Erasing and the use of an ID are separate flags, 15 and 12 between them, and 13 is the ID.
    // Its 1200 was cut to 999.
    EXPECT_EQ(1, commands.At(0).m_Params.At(15));
    EXPECT_EQ(1, commands.At(0).m_Params.At(12));
    EXPECT_EQ(999, commands.At(0).m_Params.At(13));
}

TEST_F(FlowCommandDialogsTest, TheMessageTextKeepsToItsLinesAndCharacters)
{
    cCheckedVector<cEdCommand> commands;
    // 30 double-byte characters on a line: the 30th goes to the next line.
    std::wstring longLine(30, L'あ');
    // 40 lines: more than the window holds.
    std::wstring manyLines;
    // The first line gets no break in front, so the text has 40 lines and 39 breaks.
    for (int i = 0; i < 40; ++i)
        manyLines += i ? L"\r\n行" : L"行";
    std::wstring afterMany;
    EXPECT_EQ(1, Insert(commands, kCmdKindMessage, ThenOk(L"メッセージ", [&](HWND d) {
                            // The paste is refused as a whole and not cut to the lines that fit:
                            // the edit is empty again, as it was before. The second paste then
                            // starts from that empty edit.
                            Paste(d, IDC_MSG_TEXT, manyLines.c_str());
                            afterMany = Text(d, IDC_MSG_TEXT);
                            Paste(d, IDC_MSG_TEXT, longLine.c_str());
                        })));
    EXPECT_EQ(L"", afterMany) << "40 lines are refused";
    ASSERT_EQ(1, commands.Count());
    const std::string text = commands.At(0).m_strText.c_str();
    // 29 characters stay on the line and the 30th follows after a real line break. The break is
    // part of the stored text, not just of its display.
    const std::string want = WideToSjis((std::wstring(29, L'あ') + L"\r\nあ").c_str());
    EXPECT_EQ(want, text);
}

TEST_F(FlowCommandDialogsTest, RenamingACommonVariableInAMessageSavesTheNamesAtOnceAStageVariableMarksTheStage)
{
    cCheckedVector<cEdCommand> commands;
    std::wstring commonAfter, stageAfter;
    // Expects 0 because the message itself is cancelled at the end. The steps alternate between
    // the message window and the name input that opens on top of it.
    EXPECT_EQ(0, Insert(commands, kCmdKindMessage,
                        {{L"メッセージ",
                          [](HWND d) {
                              Pick(d, IDC_MSG_COMMON_VAR, 2);   // variable 3
                              // Posted and not clicked directly: the button opens a modal window,
                              // and a sent click would not return before that window is closed.
                              // The step would then wait for the one after it.
                              PostMessageW(d, WM_COMMAND, MAKEWPARAM(IDC_MSG_COMMON_RENAME, BN_CLICKED), 0);
                          }},
                         {L"変数名の入力",
                          [](HWND d) {
                              EXPECT_EQ(L"スイッチ", Text(d, IDC_INPUT_EDIT));
                              Type(d, IDC_INPUT_EDIT, L"ながいなまえの変数名です");   // 12 characters
                              Click(d, IDC_OK);
                          }},
                         {L"メッセージ",
                          [&](HWND d) {
                              // Read after the rename, with no new pick: the list has taken the
                              // new name and still has the same variable chosen. All 12 characters
                              // are there.
                              commonAfter = SelectedText(d, IDC_MSG_COMMON_VAR);
                              Pick(d, IDC_MSG_STAGE_VAR, 1);   // variable 2
                              PostMessageW(d, WM_COMMAND, MAKEWPARAM(IDC_MSG_STAGE_RENAME, BN_CLICKED), 0);
                          }},
                         {L"変数名の入力",
                          [](HWND d) {
                              Type(d, IDC_INPUT_EDIT, L"裏門");
                              Click(d, IDC_OK);
                          }},
                         {L"メッセージ", [&](HWND d) {
                              stageAfter = SelectedText(d, IDC_MSG_STAGE_VAR);
                              Click(d, IDC_CANCEL);
                          }}}));
    EXPECT_EQ(L"003 ながいなまえの変数名です", commonAfter);
    EXPECT_EQ(L"002 裏門", stageAfter);
    EXPECT_EQ(0, commands.Count());
    // The common names are on disk although the message was cancelled.
    cCheckedVector<cEdValInfo> saved;
    ASSERT_TRUE(LoadValInfoFile(saved, "data\\GValInfo.dat"));
    // The file holds the full table, entry 0 and the unnamed ones included. Variable 12 is checked
    // below to see that a rename writes the others along unchanged.
    ASSERT_EQ(256, saved.Count());
    EXPECT_STREQ("ながいなまえの変数名です", saved.At(3).m_strName.c_str());
    EXPECT_STREQ("ボス撃破", saved.At(12).m_strName.c_str());
    // The stage's name is the open stage's, saved with it.
    EXPECT_STREQ("裏門", Stage.m_ValInfos.At(2).m_strName.c_str());
    // A stage variable's name is part of the stage, so renaming one sets the modified flag; the
    // cancelled message does not take that back.
    EXPECT_EQ(1, EditState.m_bModified);
}

TEST_F(FlowCommandDialogsTest, FlowOperationWarpAndTargetKeepWhatTheirGreyedControlsHold)
{
    // "このフロー" greys the ID, which keeps its value.
    cCheckedVector<cEdCommand> commands;
    cEdCommand f;
    f.m_byKind = kCmdKindFlowOperation;
    f.m_Params.resize(3);
    // Target 2 is the choice by ID, and ID 5 is "E". The target is then changed to the flow
    // itself, which greys the ID but must not reset the 5.
    f.m_Params.At(1) = 2;
    f.m_Params.At(2) = 5;
    commands.push_back(f);
    bool idOff = true;
    EXPECT_EQ(1, Edit(commands, 0, ThenOk(L"フローの操作", [&](HWND d) {
                          EXPECT_EQ(L"E", SelectedText(d, IDC_FLOWOP_ID));
                          Pick(d, IDC_FLOWOP_TARGET, 0);
                          idOff = !Enabled(d, IDC_FLOWOP_ID);
                      })));
    EXPECT_TRUE(idOff);
    EXPECT_EQ(0, commands.At(0).m_Params.At(1));
    EXPECT_EQ(5, commands.At(0).m_Params.At(2));

    // A warp to an absolute point: both mirror boxes cleared and greyed.
    commands.clear();
    struct {
        bool point, relative, absolute;
    } seen = {};
    EXPECT_EQ(1, Insert(commands, kCmdKindWarp, ThenOk(L"ワープ", [&](HWND d) {
                            // A target point takes the place of direction and distance: those
                            // controls are greyed and the coordinate ones open.
                            Pick(d, IDC_WARP_MODE, 2);
                            seen.point = !Enabled(d, IDC_WARP_DIRECTION) && !Enabled(d, IDC_WARP_DISTANCE) &&
                                         !Enabled(d, IDC_WARP_DISTANCE_CLONE) && Enabled(d, IDC_WARP_COORD) &&
                                         Enabled(d, IDC_WARP_X) && Enabled(d, IDC_WARP_Y_DOT);
                            // Both boxes are checked while the coordinates are still relative.
                            // Only then can the switch to absolute ones be seen to clear them, and
                            // not merely to grey them.
                            SetCheck(d, IDC_WARP_MIRROR_X, true);
                            SetCheck(d, IDC_WARP_MIRROR_Y, true);
                            seen.relative = Enabled(d, IDC_WARP_MIRROR_X) && Enabled(d, IDC_WARP_MIRROR_Y);
                            Pick(d, IDC_WARP_COORD, 1);   // "絶対座標"
                            seen.absolute = !Enabled(d, IDC_WARP_MIRROR_X) && !Checked(d, IDC_WARP_MIRROR_X) &&
                                            !Enabled(d, IDC_WARP_MIRROR_Y) && !Checked(d, IDC_WARP_MIRROR_Y);
                            Type(d, IDC_WARP_X, L"-700");   // held to -640
                            Type(d, IDC_WARP_Y_DOT, L"16");
                        })));
    EXPECT_TRUE(seen.point);
    EXPECT_TRUE(seen.relative);
    EXPECT_TRUE(seen.absolute);
    // Asserted because the reference below is taken through this pointer. The reference is valid
    // as long as the command list is not changed.
    ASSERT_TRUE(commands.At(0).m_pMove);
    const cEdMove& m = *commands.At(0).m_pMove;
    EXPECT_EQ(2, m.m_byTargetMode);
    EXPECT_EQ(1, m.m_byCoordMode);
    EXPECT_EQ(0, m.m_bMirrorX);
    EXPECT_EQ(0, m.m_bMirrorY);
    EXPECT_EQ(-640, m.m_sTargetX);
    EXPECT_EQ(16, m.m_sTargetYDot);
}

TEST_F(FlowCommandDialogsTest, TheStatusOperationSwapsItsListsAndRanges)
{
    cCheckedVector<cEdCommand> commands;
    // What the dialog showed at each stage, copied out because later picks change the same
    // controls again and the window is gone once Insert returns.
    struct {
        bool hp = false, charaId = false, system = false, rightVar = false;
        std::wstring firstSystem, lastSystem, stageVar;
        std::wstring clamped;
    } seen;
    EXPECT_EQ(1, Insert(commands, kCmdKindStatusOperation, ThenOk(L"ステータスの操作", [&](HWND d) {
                            Pick(d, IDC_STATOP_LEFT_STATUS, 1);   // "HP"
                            seen.hp = !Enabled(d, IDC_STATOP_PERCENT) && Enabled(d, IDC_STATOP_CALC_MODE) &&
                                      Enabled(d, IDC_STATOP_BAR) && !Enabled(d, IDC_STATOP_LEFT_VAR);
                            // 500 is typed while HP is chosen, before the switch to a status with
                            // a smaller range. The pick below must cut the value at once, without
                            // a further key or OK.
                            Type(d, IDC_STATOP_CONSTANT, L"500");
                            Pick(d, IDC_STATOP_LEFT_STATUS, 5);   // "キャラID"
                            seen.clamped = Text(d, IDC_STATOP_CONSTANT);
                            seen.charaId = Enabled(d, IDC_STATOP_CONSTANT) && !Enabled(d, IDC_STATOP_PERCENT) &&
                                           !Enabled(d, IDC_STATOP_CALC_MODE) && !Enabled(d, IDC_STATOP_BAR);
                            // Another owner has other statuses: the system's list has five rows,
                            // from "時間" to "残り人数", and replaces the one for charas.
                            Pick(d, IDC_STATOP_LEFT_OWNER, 2);   // "システム"
                            seen.firstSystem = Entry(d, IDC_STATOP_LEFT_STATUS, 0);
                            seen.lastSystem = Entry(d, IDC_STATOP_LEFT_STATUS, Count(d, IDC_STATOP_LEFT_STATUS) - 1);
                            seen.system = Count(d, IDC_STATOP_LEFT_STATUS) == 5 &&
                                          !Enabled(d, IDC_STATOP_NOT_INVINCIBLE);
                            // Comes after the change of owner, since the rows are now the system's
                            // and the same row number meant another status before.
                            Pick(d, IDC_STATOP_LEFT_STATUS, 3);   // "スコア"
                            Pick(d, IDC_STATOP_RIGHT_KIND, 3);    // "変数"
                            Pick(d, IDC_STATOP_RIGHT_SCOPE, 1);   // "ステージ変数"
                            // Row 1 is stage variable 2, taken from the stage's names because the
                            // scope was switched just before.
                            seen.stageVar = Entry(d, IDC_STATOP_RIGHT_VAR, 1);
                            seen.rightVar = Enabled(d, IDC_STATOP_RIGHT_VAR) && Enabled(d, IDC_STATOP_RIGHT_RENAME) &&
                                            !Enabled(d, IDC_STATOP_CONSTANT) && Enabled(d, IDC_STATOP_RIGHT_SCOPE) &&
                                            !Enabled(d, IDC_STATOP_RIGHT_OWNER);
                            Pick(d, IDC_STATOP_RIGHT_VAR, 1);
                        })));
    EXPECT_TRUE(seen.hp);
    EXPECT_EQ(L"99", seen.clamped) << "500 held to the range of キャラID";
    EXPECT_TRUE(seen.charaId);
    EXPECT_TRUE(seen.system);
    EXPECT_EQ(L"時間", seen.firstSystem);
    EXPECT_EQ(L"残り人数", seen.lastSystem);
    EXPECT_EQ(L"002 扉", seen.stageVar);
    EXPECT_TRUE(seen.rightVar);
    ASSERT_EQ(1, commands.Count());
    const cCommandParams& p = commands.At(0).m_Params;
    // Owner 2 and status 3 as picked. Statuses are stored by their row, unlike variables, which
    // are stored by row plus one.
    EXPECT_EQ(2, p.At(3));
    EXPECT_EQ(3, p.At(4));
    // The right side ends up as a variable, but the constant is still stored, with the 99 it was
    // cut to and not the 500 that was typed.
    EXPECT_EQ(99, p.At(7));
    EXPECT_EQ(3, p.At(6));
    EXPECT_EQ(1, p.At(10));
    // Row 1 of the stage variables, stored as number 2.
    EXPECT_EQ(2, p.At(11));
}

TEST_F(FlowCommandDialogsTest, TheStatusOperationKeepsAStoredVariablePastTheNamesAndRenamesOnlyVariables)
{
    cCheckedVector<cEdCommand> commands;
    cEdCommand c;
    c.m_byKind = kCmdKindStatusOperation;
    c.m_Params.resize(18);
    c.m_Params.At(0) = 1;     // a variable
    c.m_Params.At(1) = 0;     // common
    c.m_Params.At(2) = 300;   // past the 255 names
    c.m_Params.At(6) = 3;     // right: a variable
    c.m_Params.At(10) = 0;
    c.m_Params.At(11) = 12;
    commands.push_back(c);
    std::wstring left, right;
    EXPECT_EQ(1, Edit(commands, 0,
                      {{L"ステータスの操作",
                        [&](HWND d) {
                            left = SelectedText(d, IDC_STATOP_LEFT_VAR);
                            // Posted for the same reason as in the message dialog: the name input
                            // is modal and would hold up this step.
                            PostMessageW(d, WM_COMMAND, MAKEWPARAM(IDC_STATOP_RIGHT_RENAME, BN_CLICKED), 0);
                        }},
                       {L"変数名の入力",
                        [](HWND d) {
                            EXPECT_EQ(L"ボス撃破", Text(d, IDC_INPUT_EDIT));
                            Type(d, IDC_INPUT_EDIT, L"中ボス");
                            Click(d, IDC_OK);
                        }},
                       {L"ステータスの操作", [&](HWND d) {
                            // The dialog is on top again with the right variable still chosen, now
                            // under its new name. OK follows, so the operation is stored as well.
                            right = SelectedText(d, IDC_STATOP_RIGHT_VAR);
                            Click(d, IDC_OK);
                        }}}));
    EXPECT_EQ(L"300 ???", left);
    EXPECT_EQ(L"012 中ボス", right);
    EXPECT_EQ(300, commands.At(0).m_Params.At(2));
    // The name is changed in memory straight away. This differs from the message dialog, whose
    // rename also writes the file.
    EXPECT_STREQ("中ボス", CommonVarNames.At(12).m_strName.c_str());
    // The common names wait for the editor's exit.
    EXPECT_FALSE(SysPathExists("data\\GValInfo.dat"));
}

// A 32-bit variable number far past the names (damaged data) opens the
// dialog at once with the names alone, nothing chosen, and OK keeps it.
TEST_F(FlowCommandDialogsTest, TheStatusOperationOpensOnADamagedVariableNumberAndKeepsIt)
{
    cCheckedVector<cEdCommand> commands;
    cEdCommand c;
    c.m_byKind = kCmdKindStatusOperation;
    c.m_Params.resize(18);
    c.m_Params.At(0) = 1;              // a variable
    c.m_Params.At(1) = 1;              // stage
    // Unlike 300 in the test before, these two numbers get no row. A list filled row by row up to
    // them would take billions of entries.
    c.m_Params.At(2) = 2000000000;
    c.m_Params.At(6) = 3;              // right: a variable
    c.m_Params.At(10) = 0;
    c.m_Params.At(11) = 0x7fffffff;
    commands.push_back(c);
    // Start values that no opened dialog would give. The selections in particular are expected to
    // be empty, so an empty start would pass without the step having run.
    int leftRows = -1, rightRows = -1;
    std::wstring left = L"?", right = L"?";
    EXPECT_EQ(1, Edit(commands, 0, ThenOk(L"ステータスの操作", [&](HWND d) {
                          leftRows = Count(d, IDC_STATOP_LEFT_VAR);
                          rightRows = Count(d, IDC_STATOP_RIGHT_VAR);
                          left = SelectedText(d, IDC_STATOP_LEFT_VAR);
                          right = SelectedText(d, IDC_STATOP_RIGHT_VAR);
                      })));
    // 99 and 255 rows are exactly the named ranges of the 100 stage and 256 common entries.
    EXPECT_EQ(99, leftRows);
    EXPECT_EQ(255, rightRows);
    EXPECT_EQ(L"", left);
    EXPECT_EQ(L"", right);
    // With nothing selected, OK leaves the stored numbers alone, up to the largest 32-bit value on
    // the right side.
    EXPECT_EQ(2000000000, commands.At(0).m_Params.At(2));
    EXPECT_EQ(0x7fffffff, commands.At(0).m_Params.At(11));
}

TEST_F(FlowCommandDialogsTest, TheSecondStatusOperationListsTheOwnersStatesAndTheirValues)
{
    cCheckedVector<cEdCommand> commands;
    std::vector<std::wstring> states;
    std::wstring value;
    EXPECT_EQ(1, Insert(commands, kCmdKindStatusOperation2, ThenOk(L"ステータスの操作2", [&](HWND d) {
                            // The first two picks belong to the default owner and leave row 3
                            // chosen in both lists. The system has only two states, so the change
                            // of owner has to drop those selections with the old rows.
                            Pick(d, IDC_STATOP2_SWITCH, 3);   // "飛行"
                            Pick(d, IDC_STATOP2_VALUE, 3);
                            Pick(d, IDC_STATOP2_OWNER, 2);    // "システム"
                            for (int i = 0; i < Count(d, IDC_STATOP2_SWITCH); ++i)
                                states.push_back(Entry(d, IDC_STATOP2_SWITCH, i));
                            Pick(d, IDC_STATOP2_SWITCH, 1);
                            Pick(d, IDC_STATOP2_VALUE, 1);
                            value = SelectedText(d, IDC_STATOP2_VALUE);
                        })));
    EXPECT_EQ((std::vector<std::wstring>{L"横スクロール", L"縦スクロール"}), states);
    EXPECT_EQ(L"オートスクロール", value);
    ASSERT_EQ(1, commands.Count());
    // Owner, state and value as last picked; the earlier 3s must not come through. The value is
    // stored as its row here, 1 for row 1.
    EXPECT_EQ(2, commands.At(0).m_Params.At(0));
    EXPECT_EQ(1, commands.At(0).m_Params.At(1));
    EXPECT_EQ(1, commands.At(0).m_Params.At(2));
}

// "巨大化" starts at 1 ("しない"): a stored 0 shows and stores as that.
TEST_F(FlowCommandDialogsTest, TheSecondStatusOperationRaisesAValueBelowItsStatesLowest)
{
    cCheckedVector<cEdCommand> commands;
    cEdCommand c;
    c.m_byKind = kCmdKindStatusOperation2;
    c.m_Params.resize(3);
    // The value itself, parameter 2, is left as resize made it, which is below the 1 this state
    // starts at.
    c.m_Params.At(1) = 5;   // "巨大化"
    commands.push_back(c);
    std::wstring value;
    EXPECT_EQ(1, Edit(commands, 0, ThenOk(L"ステータスの操作2", [&](HWND d) {
                          value = SelectedText(d, IDC_STATOP2_VALUE);
                      })));
    EXPECT_EQ(L"しない", value);
    // The step picked nothing, so OK alone raised the value from 0 to 1.
    EXPECT_EQ(1, commands.At(0).m_Params.At(2));
}

TEST_F(FlowCommandDialogsTest, TheItemAcquisitionsPalettesAndNoteFollowWhereItIsEdited)
{
    struct cCase {
        int32_t sheet, context;
        int palettes;
        bool note;
    };
    // A chara's flow page; an item's effect (no flow page); a common
    // palette entry's chara sheet.
    for (const cCase& k : {cCase{2, 0, 2, true}, cCase{3, 0, 2, false}, cCase{2, 2, 1, true}}) {
        // Gives 20, 30 and 22 for the three cases, so a failure names its sheet and context.
        SCOPED_TRACE(k.sheet * 10 + k.context);
        // Both have to be set before the dialog opens, as it decides on its palettes and note from
        // them. TearDown restores the old values.
        EditState.m_nOpenSheetKind = k.sheet;
        EditState.m_nSheetContext = k.context;
        cCheckedVector<cEdCommand> commands;
        int palettes = 0;
        // Starts as the opposite of what is expected, so the check fails if the step does not run.
        bool note = !k.note;
        EXPECT_EQ(1, Insert(commands, kCmdKindGetItem, ThenOk(L"アイテムの取得", [&](HWND d) {
                                palettes = Count(d, IDC_GETITEM_PALETTE);
                                note = Shown(d, IDC_GETITEM_NOTE);
                                // Row 1 of the common palette is "002 鍵", stored as item 2. The
                                // common palette comes first in all three cases and is stored as
                                // 0.
                                Pick(d, IDC_GETITEM_ITEM, 1);
                            })));
        EXPECT_EQ(k.palettes, palettes);
        EXPECT_EQ(k.note, note);
        ASSERT_EQ(1, commands.Count());
        EXPECT_EQ(0, commands.At(0).m_Params.At(0));
        EXPECT_EQ(2, commands.At(0).m_Params.At(1));
    }
}

// ---- the commands made here, saved in a stage and read back by the game ----

namespace {
// Plays a stage that holds the made commands. It builds on the golden run fixture and not on the
// dialog one, so the names, the palettes and the message box hook set up above do not apply here.
class FlowCommandsPlayed : public GoldenRunTest {
protected:
    // A stage with the hero on the left and a flying chara at (8, 6) whose
    // one always-running flow holds the commands; saved, then entered
    // through the game's stage loader.
    void Enter(const cCheckedVector<cEdCommand>& commands)
    {
        PlainStage(24, 15, 2, 12);
        Solid(0, 23, 13, 14);
        cEdChara c = Enemy();
        c.m_byFlying = 1;
        c.m_byCopies = 0;
        // The flows that Enemy() may bring along are removed, so that only the commands under test
        // act on the chara.
        c.m_Flows.clear();
        cEdFlow f;
        f.m_byTrigger = 0;
        f.m_Commands = commands;
        c.m_Flows.push_back(f);
        Place(c, 8, 6);
        // Saved from a copy, and the global is set back to its defaults before the loader runs.
        // What the test later finds in Stage must therefore have come from the file and not from
        // the editor's memory.
        cEdStage stage = Stage;
        // An ASSERT in a helper ends only the helper, not the test that called it.
        ASSERT_TRUE(stage.SaveFile("data\\stg4\\Commands.stg4_666"));
        Stage.SetDefault();
        // The base class's Enter, which takes the stage's name; it has to be qualified because the
        // one here hides it.
        GoldenRunTest::Enter("Commands");
        // One live chara, the placed one. The hero is not in this list, though he does count among
        // the stage's placed charas.
        ASSERT_EQ(1, CharaList.Count());
        Play().m_nState = 2;
        Play().m_nSubState = 0;
        m_nFrame = 0;
    }
};
} // namespace

TEST_F(FlowCommandsPlayed, EveryKindMadeHereIsReadBackByTheGameAndAWarpMovesTheChara)
{
    // Each kind through its dialog, as a new command takes it: a warp 4 hbl
    // to the right, then the flow stopped for good; the commands after it
    // are only saved and read back.
    cCheckedVector<cEdCommand> commands;
    ASSERT_EQ(1, Insert(commands, kCmdKindWarp, ThenOk(L"ワープ", [](HWND d) {
                            Pick(d, IDC_WARP_DIRECTION, 3);   // "右"
                            Type(d, IDC_WARP_DISTANCE, L"4");
                        })));
    struct cMade {
        int32_t kind;
        const wchar_t* caption;
    };
    // The order is part of the test: the flow operation follows the warp directly, and its
    // permanent stop keeps the stage clear and the rest from being run.
    for (const cMade& k :
         {cMade{kCmdKindFlowOperation, L"フローの操作"}, cMade{kCmdKindStageClear, L"ステージクリア"},
          cMade{kCmdKindGameWait, L"ゲームウエイト"}, cMade{kCmdKindMessage, L"メッセージ"},
          cMade{kCmdKindSetTarget, L"ターゲットの設定"}, cMade{kCmdKindStatusOperation, L"ステータスの操作"},
          cMade{kCmdKindStatusOperation2, L"ステータスの操作2"}, cMade{kCmdKindGetItem, L"アイテムの取得"}}) {
        // A list of its own for each kind, because Insert puts a new command at the top. Inserted
        // into the common list, each would land before the warp and the order would be reversed.
        cCheckedVector<cEdCommand> one;
        ASSERT_EQ(1, Insert(one, k.kind, ThenOk(k.caption, [&](HWND d) {
                                if (k.kind == kCmdKindFlowOperation)
                                    Pick(d, IDC_FLOWOP_OPERATION, 5);   // "永久停止"
                                if (k.kind == kCmdKindMessage)
                                    Type(d, IDC_MSG_TEXT, L"読めますか");
                            })));
        // Appended at the end, so the commands run in the order in which they were made.
        commands.push_back(one.At(0));
    }
    Enter(commands);
    // The placed chara after the hero.
    ASSERT_EQ(2, Stage.m_PlacedCharas.Count());
    const cEdChara& placed = Stage.m_PlacedCharas.At(1);
    ASSERT_EQ(1, placed.m_Flows.Count());
    const cCheckedVector<cEdCommand>& loaded = placed.m_Flows.At(0).m_Commands;
    // The counts must agree before the two lists are walked side by side with one index.
    ASSERT_EQ(commands.Count(), loaded.Count());
    // Each command is compared by its bytes as made in the dialog and as loaded, and the index
    // tells which kind differs.
    for (int32_t i = 0; i < commands.Count(); ++i)
        EXPECT_EQ(BytesOf(commands.At(i)), BytesOf(loaded.At(i))) << i;
    // Taken before the first frame, so the check measures the distance moved and does not depend
    // on how a map position becomes a coordinate.
    const double x0 = CharaList.Raw().front()->m_dX;
    Run({}, {1, 20});
    // One hbl is 16 units, so 4 make 64. A flow that started over would warp again and the
    // difference would be 128 or more, which is why the stop comes second.
    EXPECT_DOUBLE_EQ(x0 + 64, CharaList.Raw().front()->m_dX) << "4 hbl to the right, once";
}

// ---- a look at each window (in the screenshot folder) ----

TEST_F(FlowCommandDialogsTest, Screenshots)
{
    // The two kinds are the first and the last of those in KindCases.
    ShootEachCommandDialog(kCmdKindFlowOperation, kCmdKindGetItem);
}

}  // namespace flow_command_dialogs_test
