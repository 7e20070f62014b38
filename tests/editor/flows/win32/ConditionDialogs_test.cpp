// The condition kind chooser, the seven condition dialogs and the key
// condition dialog under Wine, opened as a data sheet opens them: from a
// condition list and a key condition list of a page, through the lists' edit
// and insert commands. The dialogs are driven through their controls; the
// record and the list's row are read back after OK and after Cancel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "common/platform/Sys.h"
#include "common/platform/win32/Sjis.h"
#include "editor/data/CommonVarNames.h"
#include "editor/data/EdCommonPalette.h"
#include "editor/data/EditState.h"
#include "editor/flows/ConditionText.h"
#include "editor/flows/win32/ConditionKindChooser.h"
#include "editor/flows/win32/DistanceCondDialog.h"
#include "editor/flows/win32/KeyCondDialog.h"
#include "editor/flows/win32/StatusCond2Dialog.h"
#include "editor/flows/win32/StatusCond3Dialog.h"
#include "editor/flows/win32/StatusCondDialog.h"
#include "editor/flows/win32/VarCondDialog.h"
#include "editor/framework/ListInstances.h"
#include "editor/framework/win32/InputDialogIds.h"
#include "game/data/records/EdStage.h"
#include "tests/common/window/win32/DialogDriver.h"
#include "tests/common/window/win32/ScriptedDialog.h"
#include "tests/common/window/win32/WindowTestSupport.h"
#include "tests/editor/data/EdTestSupport.h"
#include "tests/editor/flows/win32/ConditionTestIds.h"

using namespace tw_test;

// A namespace of its own: the test programs compile their files in batches,
// where this file's helpers would meet the same names of the others.
namespace condition_dialogs_test {

namespace {

constexpr WORD kConditionPage = IDD_COND_TEST_PAGE;
static_assert(IDC_COND_TEST_LIST == kConditionListID && IDC_COND_TEST_KEY_LIST == kKeyCondListID,
              "the template's lists carry the ids of their bindings");

// A page with a condition list (an appearance list unless told otherwise)
// and a key condition list.
class cConditionPage : public cScriptedDialog<cConditionPage> {
public:
    // The list items are bound to the page's own vectors here, before a window exists. A test
    // therefore fills m_Conds or m_Keys first, runs the page, and reads the results from the same
    // vectors afterwards.
    cConditionPage() : cScriptedDialog(kConditionPage)
    {
        SetConditionListParam(m_CondItem.m_Param, &m_Conds, ConditionToText);
        SetKeyCondListParam(m_KeyItem.m_Param, &m_Keys, KeyCondRow);
    }
    // The base handler runs first and the lists are attached after it. Attaching needs the list
    // boxes, which exist only once the dialog has been created, so this cannot move into the
    // constructor.
    LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override
    {
        cDialogBase::OnInitDialog(wParam, lParam);
        AttachList(m_CondItem);
        AttachList(m_KeyItem);
        return 0;
    }
    cListCtrl<cEdCondition>& Conds() { return m_CondItem.m_Ctrl; }
    cListCtrl<cEdKeyCond>& Keys() { return m_KeyItem.m_Ctrl; }
    // The rows the list box shows (the separator row last).
    std::vector<std::string> Rows(WORD id)
    {
        // Each buffer is one character longer than the reported length, because LB_GETTEXT writes
        // a terminating zero as well. That character is dropped again before the row is converted
        // to Shift-JIS, the form in which rows are compared with the narrow expected strings.
        std::vector<std::string> rows;
        HWND list = Item(id);
        const LRESULT n = SendMessageW(list, LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < n; ++i) {
            std::wstring w(static_cast<size_t>(SendMessageW(list, LB_GETTEXTLEN, i, 0)) + 1, L'\0');
            SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(&w[0]));
            w.resize(w.size() - 1);
            rows.push_back(WideToSjis(w.c_str()));
        }
        return rows;
    }

    // The page is a member of the fixture, so these records outlive one modal run. A test that
    // runs the page repeatedly has to clear them itself before it fills in the next case.
    cCheckedVector<cEdCondition> m_Conds;
    cCheckedVector<cEdKeyCond> m_Keys;
    cListItem<cEdCondition> m_CondItem;
    cListItem<cEdKeyCond> m_KeyItem;
};

// Makes count entries, unnamed except for the given positions, each of which must be below count.
// The dialogs' lists leave out entry 0: Names(256, ...) gives a list of 255 rows, where variable 5
// stands at position 4.
cCheckedVector<cEdValInfo> Names(int count, std::vector<std::pair<int, const char*>> named)
{
    cCheckedVector<cEdValInfo> v;
    v.resize(static_cast<size_t>(count));
    for (auto& n : named)
        v.At(n.first).m_strName = n.second;
    return v;
}

// Dialog control helpers: what an author's choice sends.
void Choose(HWND dlg, WORD id, int pos)
{
    // CB_SETCURSEL changes the selection without notifying the parent. The CBN_SELCHANGE of a real
    // choice is therefore sent by hand; without it the dialog would not refill or enable the
    // controls that depend on this list.
    HWND combo = GetDlgItem(dlg, id);
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(pos), 0);
    SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}
// A single-line edit control answers a new text with EN_CHANGE to its parent before the call
// returns. The tests rely on this when they read back a corrected number on the very next line.
void Type(HWND dlg, WORD id, const wchar_t* text) { SetDlgItemTextW(dlg, id, text); }
// Sent, so the click has been handled when this returns. It is used for check boxes, whose effect
// the same step goes on to read or build on.
void Click(HWND dlg, WORD id) { SendDlgItemMessageW(dlg, id, BM_CLICK, 0, 0); }
// Posted, so that the driver's step returns before the button acts. A sent click on a button that
// opens another modal dialog would not come back until that dialog had ended, and the script could
// not move on to its next step.
void PostClick(HWND dlg, WORD id) { PostMessageW(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
void PostOk(HWND dlg) { PostClick(dlg, IDC_OK); }
void PostCancel(HWND dlg) { PostClick(dlg, IDC_CANCEL); }

std::string Text(HWND dlg, WORD id) { return WideToSjis(WindowText(GetDlgItem(dlg, id)).c_str()); }
int ComboCount(HWND dlg, WORD id) { return static_cast<int>(SendDlgItemMessageW(dlg, id, CB_GETCOUNT, 0, 0)); }
int ComboSel(HWND dlg, WORD id) { return static_cast<int>(SendDlgItemMessageW(dlg, id, CB_GETCURSEL, 0, 0)); }
// The position must be that of an existing entry, and so ComboText needs a list with a selection.
// The extra character holds the terminating zero that CB_GETLBTEXT writes.
std::string ComboEntry(HWND dlg, WORD id, int pos)
{
    HWND combo = GetDlgItem(dlg, id);
    std::wstring w(static_cast<size_t>(SendMessageW(combo, CB_GETLBTEXTLEN, pos, 0)) + 1, L'\0');
    SendMessageW(combo, CB_GETLBTEXT, pos, reinterpret_cast<LPARAM>(&w[0]));
    w.resize(w.size() - 1);
    return WideToSjis(w.c_str());
}
std::string ComboText(HWND dlg, WORD id) { return ComboEntry(dlg, id, ComboSel(dlg, id)); }
bool Enabled(HWND dlg, WORD id) { return IsWindowEnabled(GetDlgItem(dlg, id)) != FALSE; }
bool Checked(HWND dlg, WORD id) { return SendDlgItemMessageW(dlg, id, BM_GETCHECK, 0, 0) == BST_CHECKED; }

// In screen coordinates, so that the centres of a dialog and of a list inside another window can
// be compared directly.
POINT Centre(HWND w)
{
    RECT r;
    GetWindowRect(w, &r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Fills the four fields most kinds use and leaves the others as the record's constructor set them.
// Cond(1, 5, 1, 0) is kind 1 on variable 5 with value 1 and comparison 0, which reads "「005 スイッチ」
// が 1 である".
cEdCondition Cond(int kind, int var, int value, int op)
{
    cEdCondition c;
    c.m_byKind = static_cast<int8_t>(kind);
    c.m_sIndex = static_cast<int16_t>(var);
    c.m_nValue = value;
    c.m_byCompare = static_cast<int8_t>(op);
    return c;
}

// A record's bytes as saved (a copy is saved: Save takes no constant).
template <class T>
std::vector<uint8_t> BytesOf(T record)
{
    // Comparing saved bytes covers the fields a test does not name, so a dialog that disturbed an
    // unrelated saved field would be noticed too.
    return ed_test::RecordBytes(record);
}

// Uses the same function the page's condition list is bound to. Comparing a row with this text
// shows that the list displays the right record; the wording itself is checked against literal
// strings elsewhere.
std::string Row(const cEdCondition& c)
{
    cString s;
    ConditionToText(s, 0, &c);
    return s.c_str();
}

class ConditionDialogsTest : public ed_test::EditorDataTest {
protected:
    // Puts known names and a fresh stage in place of the globals the dialogs work on, keeping the
    // old ones in members for TearDown. The names are replaced only after they have been copied,
    // and the stage is exchanged with the empty m_stage rather than copied.
    void SetUp() override
    {
        EditorDataTest::SetUp();
        // Renaming a common variable and saving the palette write into this folder by relative
        // path, so it has to exist before the dialogs run.
        ASSERT_TRUE(SysCreateDirectory("data"));
        m_common = CommonVarNames;
        m_stage.Swap(Stage);
        m_state = EditState.m_nOpenSheetKind;
        m_layer = EditState.m_nLayer;
        m_modified = EditState.m_bModified;
        CommonVarNames = Names(256, {{5, "スイッチ"}, {12, "ボス撃破"}});
        // 100 entries make 99 stage variables in the lists, against 255 common ones. The different
        // counts let a test tell which of the two lists a dialog is showing.
        Stage.m_ValInfos = Names(100, {{12, "扉"}});
        EditState.m_nOpenSheetKind = 2;
        // Layer 0 does not by itself offer the distance kind. In this state only the allow
        // argument of InsertCondition decides whether its button is enabled.
        EditState.m_nLayer = 0;
        // Starts at 0 so that a test can tell whether a rename marked the stage as changed.
        EditState.m_bModified = 0;
        // A real message box would wait for a user inside the modal loop. The hook answers it with
        // OK at once and keeps the text for TearDown to report.
        SysSetMessageBoxHook([](const char* text, const char*, UINT) {
            Boxes().push_back(text);
            return IDOK;
        });
        Boxes().clear();
    }
    void TearDown() override
    {
        // Makes an unexpected message box a failure in each test of the fixture. The text after <<
        // is evaluated only when the check fails, so front() is reached only when there is an
        // entry.
        EXPECT_TRUE(Boxes().empty()) << Boxes().front();
        CommonVarNames = m_common;
        // Swapping again hands the original stage back and leaves the test's stage in m_stage, to
        // go with the fixture.
        Stage.Swap(m_stage);
        EditState.m_nOpenSheetKind = m_state;
        EditState.m_nLayer = m_layer;
        EditState.m_bModified = m_modified;
        EditorDataTest::TearDown();
    }
    static std::vector<std::string>& Boxes()
    {
        // Static because the hook's lambda captures nothing and so cannot reach a fixture object.
        // SetUp empties the list, or texts from an earlier test would count against this one.
        static std::vector<std::string> boxes;
        return boxes;
    }
    // Runs the page with the records and the script; the script's checks
    // and its dialogs' steps run inside its modal loop.
    // The page stands well inside the screen, so that the dialogs placed on
    // its lists are not pushed back into it.
    void RunPage(std::function<void(cConditionPage&)> script)
    {
        // An ASSERT inside the script returns from the script's lambda only. The page then ends
        // and the test body goes on after RunPage, so checks placed there still run.
        m_page.Run([&](cConditionPage& page) {
            SetWindowPos(page.m_hWnd, nullptr, 200, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
            script(page);
        });
    }

    TempDir m_dir;
    cConditionPage m_page;
    cCheckedVector<cEdValInfo> m_common;
    cEdStage m_stage;
    int32_t m_state = 0, m_layer = 0, m_modified = 0;
};

// One kind: a condition as it was, what the author does in its dialog and
// the condition OK leaves.
struct cKindCase {
    const wchar_t* caption;
    cEdCondition before;
    // Works the controls but does not end the dialog. The test adds the ending itself, so the same
    // actions run once before Cancel, once before the close box and once before OK.
    std::function<void(HWND)> act;
    // Applied to a copy of the record as it was, so a field not touched here is expected to keep
    // its old value.
    std::function<void(cEdCondition&)> expect;   // the changes OK makes
    // Written out as a literal, because a text made by ConditionToText would agree with the list
    // even if the wording were wrong.
    const char* row;                              // the row after OK
};

// One case for each kind from 1 to 7. Each starts from a record that differs from a new one, so a
// dialog that ignored the stored values would show the wrong entries.
std::vector<cKindCase> KindCases()
{
    cEdCondition status = Cond(4, 1, 50, 3);
    status.m_sValueIndex = 1;
    status.m_byItem = 1;
    status.m_bPercent = 1;
    // A chara's flags are numbered from 1 and the system's from 0. Here item 5 is the fifth of the
    // six entries, "巨大化"; after the change to the system, position 1 in the list is stored as item
    // 1.
    cEdCondition status2 = Cond(5, 1, 0, 0);
    status2.m_byItem = 5;
    cEdCondition status3 = Cond(6, 0, 0, 1);
    // For this kind the comparison field holds the choice made in the truth list. The record
    // starts at 1, and choosing position 0 stores 0, which the row shows as "なら".
    status3.m_byOwner = 1;
    status3.m_byItem = 1;
    // The mode is the position in the axis list: 6 is the circle "円" and 0 is "横". The comparison
    // stays at 1 throughout, which the row shows as "外".
    cEdCondition distance = Cond(7, 0, 10, 1);
    distance.m_byDistanceMode = 6;
    return {
        {L"コモン変数条件", Cond(1, 5, 1, 0),
         [](HWND d) {
             EXPECT_EQ("005 スイッチ", ComboText(d, IDC_VARCOND_COMMON));
             // Entry 0 of the 256 names is not listed, so list positions run one behind the
             // variable numbers. Position 11, chosen next, is variable 12.
             EXPECT_EQ(255, ComboCount(d, IDC_VARCOND_COMMON));
             Choose(d, IDC_VARCOND_COMMON, 11);
             Type(d, IDC_VARCOND_VALUE, L"1000000");
             // 1000000 is one above the largest value and is already replaced by 999999 while
             // typing, not only when OK is pressed.
             EXPECT_EQ("999999", Text(d, IDC_VARCOND_VALUE));
             Choose(d, IDC_VARCOND_COMPARE, 3);
         },
         [](cEdCondition& c) {
             c.m_sIndex = 12;
             c.m_nValue = 999999;
             c.m_byCompare = 3;
         },
         "コモン変数条件 ： 「012 ボス撃破」 が 999999 以下"},
        {L"ステージ変数条件", Cond(2, 1, 0, 0),
         [](HWND d) {
             // 99 rows from 100 entries: the stage's names are listed, not the common ones.
             // Position 11 is again variable 12, this time "扉".
             EXPECT_EQ(99, ComboCount(d, IDC_VARCOND_STAGE));
             Choose(d, IDC_VARCOND_STAGE, 11);
             Type(d, IDC_VARCOND_VALUE, L"-5");
             Choose(d, IDC_VARCOND_COMPARE, 1);
         },
         [](cEdCondition& c) {
             c.m_sIndex = 12;
             c.m_nValue = -5;
             c.m_byCompare = 1;
         },
         "ステージ変数条件 ： 「012 扉」 が -5 でない"},
        {L"キャラ変数条件", Cond(3, 8, -3, 5),
         [](HWND d) {
             EXPECT_EQ("8 キャラ変数-8", ComboText(d, IDC_VARCOND_CHARA));
             // The chara variables are a fixed set of eight, numbered from 1, so position 0 is
             // stored as 1. The comparison is left alone and must still be 5, "より下", in the
             // resulting row.
             EXPECT_EQ(8, ComboCount(d, IDC_VARCOND_CHARA));
             Choose(d, IDC_VARCOND_CHARA, 0);
             Type(d, IDC_VARCOND_VALUE, L"7");
         },
         [](cEdCondition& c) {
             c.m_sIndex = 1;
             c.m_nValue = 7;
         },
         "キャラ変数条件 ： キャラ変数 「1 キャラ変数-1」が 7 より下"},
        {L"ステータス条件", status,
         [](HWND d) {
             EXPECT_TRUE(Enabled(d, IDC_STATCOND_PERCENT));
             EXPECT_TRUE(Checked(d, IDC_STATCOND_PERCENT));
             // Z座標: the value held to -8 .. 8, no percent.
             Choose(d, IDC_STATCOND_ITEM, 6);
             // Choosing the item is enough to correct the value. The record's 50 becomes 8 before
             // anything is typed, and the percent mark is taken away together with its control.
             EXPECT_EQ("8", Text(d, IDC_STATCOND_VALUE));
             EXPECT_FALSE(Enabled(d, IDC_STATCOND_PERCENT));
             EXPECT_FALSE(Checked(d, IDC_STATCOND_PERCENT));
             Type(d, IDC_STATCOND_VALUE, L"-20");
             EXPECT_EQ("-8", Text(d, IDC_STATCOND_VALUE));
         },
         [](cEdCondition& c) {
             c.m_byItem = 6;
             c.m_nValue = -8;
             c.m_bPercent = 0;
         },
         "ステータス条件 ： 自分 の Z座標 が -8 以下"},
        {L"ステータス条件2", status2,
         [](HWND d) {
             EXPECT_EQ(6, ComboCount(d, IDC_STAT2COND_FLAG));
             EXPECT_EQ("巨大化", ComboText(d, IDC_STAT2COND_FLAG));
             EXPECT_EQ(10, ComboCount(d, IDC_STAT2COND_VALUE));
             EXPECT_EQ("しない", ComboText(d, IDC_STAT2COND_VALUE));
             // The system's switches from flag 0.
             Choose(d, IDC_STAT2COND_SUBJECT, 2);
             // Changing the subject refills the flag list, from six entries to two. The value list
             // follows the flag in turn, from ten entries to two, so the choices have to be made
             // in the order subject, flag, value.
             EXPECT_EQ(2, ComboCount(d, IDC_STAT2COND_FLAG));
             Choose(d, IDC_STAT2COND_FLAG, 1);
             EXPECT_EQ("縦スクロール", ComboText(d, IDC_STAT2COND_FLAG));
             EXPECT_EQ(2, ComboCount(d, IDC_STAT2COND_VALUE));
             EXPECT_EQ("主人公の位置に合わせてスクロール", ComboEntry(d, IDC_STAT2COND_VALUE, 0));
             Choose(d, IDC_STAT2COND_VALUE, 1);
         },
         [](cEdCondition& c) {
             c.m_byOwner = 2;
             c.m_byItem = 1;
             c.m_sIndex = 1;
         },
         "ステータス条件2 ： 縦スクロール が オートスクロール である"},
        {L"ステータス条件3", status3,
         [](HWND d) {
             // Two subjects here, where the status condition's list has three.
             EXPECT_EQ(2, ComboCount(d, IDC_STAT3COND_SUBJECT));
             Choose(d, IDC_STAT3COND_STATE, 3);
             Choose(d, IDC_STAT3COND_TRUTH, 0);
         },
         [](cEdCondition& c) {
             c.m_byItem = 3;
             c.m_byCompare = 0;
         },
         "ステータス条件3 ： ターゲット が 画面内にいる なら"},
        {L"距離条件", distance,
         [](HWND d) {
             Type(d, IDC_DISTCOND_VALUE, L"41");
             // 40 is the largest distance, so 41 is cut back by one.
             EXPECT_EQ("40", Text(d, IDC_DISTCOND_VALUE));
             Choose(d, IDC_DISTCOND_AXIS, 0);
         },
         [](cEdCondition& c) {
             c.m_nValue = 40;
             c.m_byDistanceMode = 0;
         },
         "距離条件 ： 主人公 が 横 40 外"},
    };
}

} // namespace

// Runs each kind through Cancel, the close box and OK in that order. The two endings that must
// change nothing come first, which leaves the record in its original state for OK.
TEST_F(ConditionDialogsTest, AnExistingConditionOpensOnlyItsKindsDialogWhichOkWritesAndCancelLeaves)
{
    for (const cKindCase& k : KindCases()) {
        m_page.m_Conds.clear();
        // A neighbour in front of the edited condition puts the latter in row 1. An edit that used
        // the first row instead of the current one would then be noticed.
        m_page.m_Conds.push_back(Cond(1, 5, 0, 0));
        m_page.m_Conds.push_back(k.before);
        cEdCondition changed = k.before;
        k.expect(changed);
        RunPage([&](cConditionPage& page) {
            // Cancel and the close box leave the condition for OK to change.
            for (int ending : {1, 2, 0}) {
                const std::string what = WideToSjis(k.caption) + " " + std::to_string(ending);
                const cEdCondition& want = ending == 0 ? changed : k.before;
                page.Conds().SetSelOnly(1, 1);
                // Starts as true so that the later check also fails if the dialog's step was not
                // run at all.
                bool chooserSeen = true;
                POINT dialogCentre = {}, listCentre = Centre(page.Item(kConditionListID));
                cDialogDriver driver({{k.caption, [&](HWND d) {
                                           // The kind dialog is owned by the chooser even when the
                                           // chooser is not shown. The result is false only if
                                           // there is such an owner and it is invisible; a dialog
                                           // opened without a chooser counts as a failure too.
                                           HWND chooser = GetWindow(d, GW_OWNER);
                                           chooserSeen = !chooser || IsWindowVisible(chooser);
                                           dialogCentre = Centre(d);
                                           k.act(d);
                                           if (ending == 0)
                                               PostOk(d);
                                           else if (ending == 1)
                                               PostCancel(d);
                                           else
                                               PostMessageW(d, WM_CLOSE, 0, 0);
                                       }}});
                // Returns only after the dialog has ended, with the driver's step run inside it.
                // The result is 1 for OK and 0 for both other endings.
                const int32_t r = EditCondition(page.Conds(), nullptr, 1);
                EXPECT_TRUE(driver.Done()) << what;
                EXPECT_EQ(ending == 0 ? 1 : 0, r) << what;
                EXPECT_FALSE(chooserSeen) << what;
                // Centred on the condition list (within the frame and caption).
                EXPECT_NEAR(listCentre.x, dialogCentre.x, 20) << what;
                EXPECT_NEAR(listCentre.y, dialogCentre.y, 20) << what;
                const std::vector<std::string> rows = page.Rows(kConditionListID);
                // Two conditions and the separator row. Rows from a smaller list could not be
                // indexed below, hence ASSERT.
                ASSERT_EQ(3u, rows.size()) << what;
                EXPECT_EQ(Row(want), rows[1]) << what;
                if (ending == 0) {
                    EXPECT_EQ(k.row, rows[1]) << what;
                }
                ASSERT_EQ(2, page.m_Conds.Count()) << what;
                EXPECT_EQ(BytesOf(want), BytesOf(page.m_Conds.At(1))) << what;
            }
        });
    }
}

// Goes through the chooser for a new condition. After OK the new record must stand before the old
// one; after Cancel in the kind dialog or closing the chooser, the list must be as it was.
TEST_F(ConditionDialogsTest, ANewConditionTakesTheChosenKindWithItsDefaultsOrIsDroppedAgain)
{
    struct {
        WORD button;
        const wchar_t* caption;
        int ending;   // 0 OK, 1 Cancel in the kind dialog, 2 the chooser's close box
        std::function<void(HWND)> look;
        // Read only for cases that end with OK. The others carry a default record that is not
        // compared with anything.
        cEdCondition want;
    } cases[] = {
        {IDC_COND_KIND_COMMON_VAR, L"コモン変数条件", 0,
         [](HWND d) { EXPECT_EQ("001 ", ComboText(d, IDC_VARCOND_COMMON)); }, Cond(1, 1, 0, 0)},
        {IDC_COND_KIND_STAGE_VAR, L"ステージ変数条件", 1, nullptr, cEdCondition()},
        {IDC_COND_KIND_CHARA_VAR, L"キャラ変数条件", 0,
         [](HWND d) { EXPECT_EQ("1 キャラ変数-1", ComboText(d, IDC_VARCOND_CHARA)); }, Cond(3, 1, 0, 0)},
        {IDC_COND_KIND_STATUS, L"ステータス条件", 0, nullptr, [] {
             // Both variable numbers of a new status condition start at 1, the first variable,
             // although neither side uses a variable yet. The record must hold them even so.
             cEdCondition c = Cond(4, 1, 0, 0);
             c.m_sValueIndex = 1;
             return c;
         }()},
        {IDC_COND_KIND_STATUS2, L"ステータス条件2", 0,
         [](HWND d) {
             EXPECT_EQ("透明", ComboText(d, IDC_STAT2COND_FLAG));
             EXPECT_EQ("OFF", ComboText(d, IDC_STAT2COND_VALUE));
         },
         [] {
             // The defaults follow the numbering of a chara's flags: item 1 is the first one,
             // "透明", and index 0 is the first value, "OFF".
             cEdCondition c = Cond(5, 0, 0, 0);
             c.m_byItem = 1;
             return c;
         }()},
        {IDC_COND_KIND_STATUS3, L"ステータス条件3", 0, nullptr, Cond(6, 0, 0, 0)},
        {IDC_COND_KIND_DISTANCE, L"距離条件", 0, [](HWND d) { EXPECT_EQ("10", Text(d, IDC_DISTCOND_VALUE)); },
         Cond(7, 0, 10, 0)},
        {IDC_COND_KIND_COMMON_VAR, nullptr, 2, nullptr, cEdCondition()},
    };
    for (auto& c : cases) {
        const std::string what = std::to_string(c.button) + " " + std::to_string(c.ending);
        // Has a kind, variable, value and comparison of its own, so the old condition can be
        // recognised after it has moved down a row and any damage to it shows.
        const cEdCondition old = Cond(2, 12, 3, 4);
        m_page.m_Conds.clear();
        m_page.m_Conds.push_back(old);
        RunPage([&](cConditionPage& page) {
            page.Conds().SetSelOnly(0, 1);
            std::deque<cDialogStep> steps;
            steps.push_back({L"条件", [&](HWND chooser) {
                                 if (c.ending == 2)
                                     PostMessageW(chooser, WM_CLOSE, 0, 0);
                                 else
                                     PostClick(chooser, c.button);
                             }});
            // With no caption the chooser itself is closed and no kind dialog follows. Adding a
            // step for one would leave the driver unfinished and fail the Done check.
            if (c.caption)
                steps.push_back({c.caption, [&](HWND d) {
                                     if (c.look)
                                         c.look(d);
                                     if (c.ending == 0)
                                         PostOk(d);
                                     else
                                         PostCancel(d);
                                 }});
            cDialogDriver driver(steps);
            // A flow's conditions offer the distance.
            const int32_t r = InsertCondition(page.Conds(), nullptr, 1);
            EXPECT_TRUE(driver.Done()) << what;
            EXPECT_EQ(c.ending == 0 ? 1 : 0, r) << what;
            const std::vector<std::string> rows = page.Rows(kConditionListID);
            if (c.ending == 0) {
                ASSERT_EQ(3u, rows.size()) << what;
                EXPECT_EQ(Row(c.want), rows[0]) << what;
                EXPECT_EQ(Row(old), rows[1]) << what;
                EXPECT_EQ(1, page.Conds().GetCurIndex()) << what;   // the row that was current
            } else {
                ASSERT_EQ(2u, rows.size()) << what;
                EXPECT_EQ(Row(old), rows[0]) << what;
            }
        });
        if (c.ending == 0) {
            ASSERT_EQ(2, m_page.m_Conds.Count()) << what;
            EXPECT_EQ(BytesOf(c.want), BytesOf(m_page.m_Conds.At(0))) << what;
        } else {
            ASSERT_EQ(1, m_page.m_Conds.Count()) << what;
        }
        // The old condition is last in both outcomes: at index 1 behind an inserted one, or at
        // index 0 when the new one was dropped.
        EXPECT_EQ(BytesOf(old), BytesOf(m_page.m_Conds.At(m_page.m_Conds.Count() - 1)))
            << what;
    }
}

TEST_F(ConditionDialogsTest, TheDistanceIsOfferedToAFlowsConditionsOrWhileTheCharasAreEdited)
{
    // The button is enabled if allow is set or the layer is 1. Layer 2 with allow 0 shows that it
    // is not just any layer other than 0, and layer 0 with allow 1 that the argument is enough by
    // itself.
    struct {
        int allow, layer;
        bool enabled;
    } cases[] = {{0, 0, false}, {0, 2, false}, {0, 1, true}, {1, 0, true}, {1, 2, true}};
    for (auto& c : cases) {
        EditState.m_nLayer = c.layer;
        m_page.m_Conds.clear();
        RunPage([&](cConditionPage& page) {
            // Starts as the opposite of what is expected, so the check cannot pass if the
            // chooser's step was not run.
            bool enabled = !c.enabled;
            std::vector<std::string> captions;
            cDialogDriver driver({{L"条件", [&](HWND chooser) {
                                       enabled = Enabled(chooser, IDC_COND_KIND_DISTANCE);
                                       // The loop needs the seven buttons' ids to be consecutive,
                                       // from the first kind to the distance. The captions are
                                       // collected in that order, which is also the order of the
                                       // kinds.
                                       for (WORD id = IDC_COND_KIND_FIRST; id <= IDC_COND_KIND_DISTANCE; ++id)
                                           captions.push_back(Text(chooser, id));
                                       PostMessageW(chooser, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
                                   }}});
            EXPECT_EQ(0, InsertCondition(page.Conds(), nullptr, c.allow));
            EXPECT_TRUE(driver.Done());
            EXPECT_EQ(c.enabled, enabled) << c.allow << " " << c.layer;
            EXPECT_EQ((std::vector<std::string>{"コモン変数条件", "ステージ変数条件", "キャラ変数条件", "ステータス条件",
                                                "ステータス条件2", "ステータス条件3", "距離条件"}),
                      captions);
        });
        // The list was empty before, so this also checks that cancelling the chooser removes the
        // new record from a list that has no other.
        EXPECT_EQ(0, m_page.m_Conds.Count());
    }
}

// The picture and the button rectangles have to be taken while the chooser is open. They are kept
// outside the script and examined once the page has closed.
TEST_F(ConditionDialogsTest, ScreenshotOfTheChooserShowsItsSevenButtons)
{
    m_page.m_Conds.clear();
    cScreenShot shot;
    bool taken = false;
    std::vector<RECT> buttons;
    RunPage([&](cConditionPage& page) {
        cDialogDriver driver({{L"条件", [&](HWND chooser) {
                                   // Another window in front would be in the picture instead.
                                   // After the forced redraw, messages are pumped for a while so
                                   // that the painting can reach the screen before the shot.
                                   SetForegroundWindow(chooser);
                                   RedrawWindow(chooser, nullptr, nullptr,
                                                RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
                                   PumpFor(chooser, 300);
                                   for (WORD id = IDC_COND_KIND_FIRST; id <= IDC_COND_KIND_DISTANCE; ++id) {
                                       RECT r;
                                       // Screen coordinates, which are used unchanged as positions
                                       // in the picture.
                                       GetWindowRect(GetDlgItem(chooser, id), &r);
                                       buttons.push_back(r);
                                   }
                                   taken = TakeScreenShot("condition_chooser.ppm", shot);
                                   PostMessageW(chooser, WM_CLOSE, 0, 0);
                               }}});
        // With allow 0 and the fixture's layer 0 the distance button is disabled. That is why its
        // caption is counted with a threshold of its own below.
        InsertCondition(page.Conds(), nullptr, 0);
        EXPECT_TRUE(driver.Done());
    });
    if (!taken)
        GTEST_SKIP() << "no screenshot outside Wine";
    ASSERT_EQ(7u, buttons.size());
    for (size_t i = 0; i < buttons.size(); ++i) {
        RECT inner = buttons[i];
        // Leaves out the button's border, whose dark lines would otherwise count as caption ink
        // even on a button with no text.
        InflateRect(&inner, -3, -3);
        // The caption's ink: the disabled "距離条件" is drawn a lighter grey.
        EXPECT_GT(shot.CountDark(inner, i == 6 ? 200 : 128), 30) << "button " << i;
    }
    // Two captions of different words do not look alike.
    const int w = std::min(buttons[0].right - buttons[0].left, buttons[3].right - buttons[3].left);
    const int h = std::min(buttons[0].bottom - buttons[0].top, buttons[3].bottom - buttons[3].top);
    EXPECT_GT(shot.CountDiffering({buttons[0].left, buttons[0].top}, {buttons[3].left, buttons[3].top}, w, h), 40);
}

// Walks one dialog through its left sources, then its right sources, checking after each choice
// which controls are usable. The values entered on the way are kept and checked in the stored
// record at the end.
TEST_F(ConditionDialogsTest, TheStatusConditionEnablesTheControlsOfItsSourcesAndListsTheirVariables)
{
    cEdCondition c = Cond(4, 3, 50, 0);
    c.m_byItem = 1;
    c.m_sValueIndex = 1;
    m_page.m_Conds.push_back(c);
    RunPage([&](cConditionPage& page) {
        cDialogDriver driver({{L"ステータス条件", [&](HWND d) {
            // Takes the ids that must be enabled and those that must be disabled at one moment.
            // Ids in neither list are not checked, so the later calls name only the controls that
            // matter for the change just made.
            auto enabled = [&](std::vector<WORD> on, std::vector<WORD> off, const char* when) {
                for (WORD id : on)
                    EXPECT_TRUE(Enabled(d, id)) << when << ": " << id;
                for (WORD id : off)
                    EXPECT_FALSE(Enabled(d, id)) << when << ": " << id;
            };
            enabled({IDC_STATCOND_SUBJECT, IDC_STATCOND_ITEM, IDC_STATCOND_VALUE, IDC_STATCOND_PERCENT},
                    {IDC_STATCOND_LEFT_SCOPE, IDC_STATCOND_LEFT_VAR, IDC_STATCOND_LEFT_RENAME, IDC_STATCOND_RAND_MIN,
                     IDC_STATCOND_RAND_MAX, IDC_STATCOND_RIGHT_SUBJECT, IDC_STATCOND_RIGHT_ITEM,
                     IDC_STATCOND_RIGHT_SCOPE, IDC_STATCOND_RIGHT_VAR, IDC_STATCOND_RIGHT_RENAME},
                    "HP against a constant");
            EXPECT_EQ(15, ComboCount(d, IDC_STATCOND_ITEM));
            EXPECT_EQ(3, ComboCount(d, IDC_STATCOND_SUBJECT));
            // The chara variable status: its variable from the chara variables.
            Choose(d, IDC_STATCOND_ITEM, 0);
            enabled({IDC_STATCOND_LEFT_VAR}, {IDC_STATCOND_LEFT_RENAME, IDC_STATCOND_PERCENT}, "キャラ変数");
            EXPECT_EQ(8, ComboCount(d, IDC_STATCOND_LEFT_VAR));
            // The record's variable 3 is shown at once when the item needs a variable, although
            // the dialog opened on HP, where this list is disabled.
            EXPECT_EQ("3 キャラ変数-3", ComboText(d, IDC_STATCOND_LEFT_VAR));
            // The system: its five values, which have no chara variable.
            Choose(d, IDC_STATCOND_SUBJECT, 2);
            // The item list is refilled for the new subject, from 15 entries to five, and position
            // 0, "時間", is selected.
            EXPECT_EQ(5, ComboCount(d, IDC_STATCOND_ITEM));
            EXPECT_EQ("時間", ComboText(d, IDC_STATCOND_ITEM));
            enabled({}, {IDC_STATCOND_LEFT_VAR, IDC_STATCOND_PERCENT}, "システム");
            Type(d, IDC_STATCOND_VALUE, L"5000");
            // The limit belongs to the item on the left: 5000 is cut to 999 for the time. Once a
            // variable takes its place, -5000 is accepted as typed.
            EXPECT_EQ("999", Text(d, IDC_STATCOND_VALUE));
            // A variable on the left: the common names, then the stage's.
            Choose(d, IDC_STATCOND_LEFT_SOURCE, 1);
            enabled({IDC_STATCOND_LEFT_SCOPE, IDC_STATCOND_LEFT_VAR, IDC_STATCOND_LEFT_RENAME},
                    {IDC_STATCOND_SUBJECT, IDC_STATCOND_ITEM}, "変数");
            EXPECT_EQ(255, ComboCount(d, IDC_STATCOND_LEFT_VAR));
            // Position 4 is variable 5, as entry 0 is left out. In the stage's list below,
            // position 11 is variable 12 for the same reason.
            EXPECT_EQ("005 スイッチ", ComboEntry(d, IDC_STATCOND_LEFT_VAR, 4));
            Choose(d, IDC_STATCOND_LEFT_SCOPE, 1);
            EXPECT_EQ(99, ComboCount(d, IDC_STATCOND_LEFT_VAR));
            Choose(d, IDC_STATCOND_LEFT_VAR, 11);
            // A variable compared with any value again.
            Type(d, IDC_STATCOND_VALUE, L"-5000");
            EXPECT_EQ("-5000", Text(d, IDC_STATCOND_VALUE));
            // The right sources.
            Choose(d, IDC_STATCOND_RIGHT_SOURCE, 1);
            enabled({IDC_STATCOND_RAND_MIN, IDC_STATCOND_RAND_MAX}, {IDC_STATCOND_VALUE, IDC_STATCOND_RIGHT_SUBJECT},
                    "乱数");
            Type(d, IDC_STATCOND_RAND_MIN, L"-3");
            Type(d, IDC_STATCOND_RAND_MAX, L"9");
            Choose(d, IDC_STATCOND_RIGHT_SOURCE, 2);
            enabled({IDC_STATCOND_RIGHT_SUBJECT, IDC_STATCOND_RIGHT_ITEM, IDC_STATCOND_RIGHT_VAR},
                    {IDC_STATCOND_RAND_MIN, IDC_STATCOND_RIGHT_SCOPE, IDC_STATCOND_RIGHT_RENAME}, "ステータス");
            // The right item starts at position 0, the chara variable, so its variable list is
            // enabled and has eight rows. Choosing item 2, SP, disables it again.
            EXPECT_EQ(8, ComboCount(d, IDC_STATCOND_RIGHT_VAR));
            Choose(d, IDC_STATCOND_RIGHT_ITEM, 2);
            enabled({}, {IDC_STATCOND_RIGHT_VAR}, "SP");
            Choose(d, IDC_STATCOND_RIGHT_SOURCE, 3);
            enabled({IDC_STATCOND_RIGHT_SCOPE, IDC_STATCOND_RIGHT_VAR, IDC_STATCOND_RIGHT_RENAME},
                    {IDC_STATCOND_RIGHT_SUBJECT, IDC_STATCOND_RIGHT_ITEM}, "変数");
            EXPECT_EQ(255, ComboCount(d, IDC_STATCOND_RIGHT_VAR));
            Choose(d, IDC_STATCOND_RIGHT_VAR, 4);
            Choose(d, IDC_STATCOND_COMPARE, 1);
            PostOk(d);
        }}});
        EXPECT_EQ(1, EditCondition(page.Conds(), nullptr, 1));
        EXPECT_TRUE(driver.Done());
        EXPECT_EQ("ステータス条件 ： 「012 扉」が 「005 スイッチ」 でない", page.Rows(kConditionListID)[0]);
    });
    // What was entered for sources no longer in use is stored too. The right side ends as a
    // variable, source 3, yet the constant -5000, the random bounds -3 and 9 and the right item 2
    // are all in the record.
    const cEdCondition& r = m_page.m_Conds.At(0);
    EXPECT_EQ(1, r.m_byLeftKind);
    EXPECT_EQ(1, r.m_byLeftScope);
    EXPECT_EQ(12, r.m_sIndex);
    EXPECT_EQ(2, r.m_byOwner);        // left as the status controls were
    EXPECT_EQ(0, r.m_byItem);
    EXPECT_EQ(3, r.m_byValueSource);
    EXPECT_EQ(0, r.m_byValueScope);
    EXPECT_EQ(5, r.m_sValueIndex);
    EXPECT_EQ(-5000, r.m_nValue);
    EXPECT_EQ(-3, r.m_nRandomMin);
    EXPECT_EQ(9, r.m_nRandomMax);
    EXPECT_EQ(2, r.m_byValueItem);
    EXPECT_EQ(1, r.m_byCompare);
}

// OK is pressed without touching a control. The records must come back corrected, which shows that
// the limits are applied when a dialog opens and not only when the author types.
TEST_F(ConditionDialogsTest, NumbersOutsideTheirListsAreMovedInsideBeforeTheyShow)
{
    cEdCondition common = Cond(1, -4, 5, 9);
    // Variable 40 is a valid common variable and must survive, while the numbers around it are out
    // of range.
    cEdCondition status = Cond(4, 40, 0, -2);
    status.m_byLeftKind = 7;
    status.m_byOwner = 5;
    status.m_byItem = 30;
    status.m_byValueSource = 9;
    cEdCondition status2 = Cond(5, 44, 0, 0);
    status2.m_byItem = 9;
    cEdCondition distance = Cond(7, 0, 90, 3);
    distance.m_byDistanceMode = 12;
    m_page.m_Conds.push_back(common);
    m_page.m_Conds.push_back(status);
    m_page.m_Conds.push_back(status2);
    m_page.m_Conds.push_back(distance);
    const wchar_t* captions[] = {L"コモン変数条件", L"ステータス条件", L"ステータス条件2", L"距離条件"};
    RunPage([&](cConditionPage& page) {
        for (int i = 0; i < 4; ++i) {
            page.Conds().SetSelOnly(i, 1);
            cDialogDriver driver({{captions[i], [](HWND d) { PostOk(d); }}});
            EXPECT_EQ(1, EditCondition(page.Conds(), nullptr, 1));
            EXPECT_TRUE(driver.Done());
        }
    });
    const auto& c = m_page.m_Conds;
    EXPECT_EQ(1, c.At(0).m_sIndex);
    EXPECT_EQ(5, c.At(0).m_byCompare);
    EXPECT_EQ(1, c.At(1).m_byLeftKind);
    EXPECT_EQ(2, c.At(1).m_byOwner);
    // The item's limit depends on the corrected subject. Owner 5 becomes 2, the system, whose five
    // items end at 4, so item 30 becomes 4; limited by a chara's 15 items it would have become 14.
    EXPECT_EQ(4, c.At(1).m_byItem);
    EXPECT_EQ(3, c.At(1).m_byValueSource);
    EXPECT_EQ(0, c.At(1).m_byCompare);
    EXPECT_EQ(40, c.At(1).m_sIndex);
    EXPECT_EQ(6, c.At(2).m_byItem);
    EXPECT_EQ(1, c.At(2).m_sIndex);
    // The distance's numbers end at their upper limits: value 90 at 40, mode 12 at 6, the circle,
    // and comparison 3 at 1.
    EXPECT_EQ(40, c.At(3).m_nValue);
    EXPECT_EQ(6, c.At(3).m_byDistanceMode);
    EXPECT_EQ(1, c.At(3).m_byCompare);
}

// Checks that a number beyond the names is treated differently from one that is merely out of
// range: it is shown with a placeholder and stored unchanged instead of being moved to the last
// named variable.
TEST_F(ConditionDialogsTest, AVariablePastItsShortenedNameListShowsAsItselfAndOkKeepsIt)
{
    // The open stage names 99 variables; these conditions were made when it
    // named more.
    cEdCondition status = Cond(4, 120, 0, 0);
    status.m_byLeftKind = 1;
    status.m_byLeftScope = 1;
    status.m_byValueSource = 3;
    status.m_byValueScope = 1;
    status.m_sValueIndex = 12;
    m_page.m_Conds.push_back(Cond(2, 150, 7, 0));
    m_page.m_Conds.push_back(status);
    RunPage([&](cConditionPage& page) {
        EXPECT_EQ("ステージ変数条件 ： 「150 ???」 が 7 である", page.Rows(kConditionListID)[0]);
        cDialogDriver stage({{L"ステージ変数条件", [](HWND d) {
                                  EXPECT_EQ("150 ???", ComboText(d, IDC_VARCOND_STAGE));
                                  EXPECT_EQ(150, ComboCount(d, IDC_VARCOND_STAGE));
                                  EXPECT_EQ("099 ", ComboEntry(d, IDC_VARCOND_STAGE, 98));
                                  Type(d, IDC_VARCOND_VALUE, L"8");
                                  PostOk(d);
                              }}});
        EXPECT_EQ(1, EditCondition(page.Conds(), nullptr, 0));
        EXPECT_TRUE(stage.Done());

        page.Conds().SetSelOnly(1, 1);
        // The steps are matched in order, and each click on a rename button is posted by the step
        // before. The second step meeting the condition's dialog again shows that the click on the
        // placeholder opened no text dialog.
        cDialogDriver both({
            {L"ステータス条件",
             [](HWND d) {
                 EXPECT_EQ("120 ???", ComboText(d, IDC_STATCOND_LEFT_VAR));
                 EXPECT_EQ("012 扉", ComboText(d, IDC_STATCOND_RIGHT_VAR));
                 // A placeholder has no name to change.
                 PostClick(d, IDC_STATCOND_LEFT_RENAME);
             }},
            {L"ステータス条件", [](HWND d) { PostClick(d, IDC_STATCOND_RIGHT_RENAME); }},
            {L"変数名の入力",
             [](HWND d) {
                 Type(d, IDC_INPUT_EDIT, L"裏門");
                 PostOk(d);
             }},
            {L"ステータス条件",
             [](HWND d) {
                 // Both sides list the stage's names: both show the new one,
                 // and the left side still its own number.
                 EXPECT_EQ("012 裏門", ComboText(d, IDC_STATCOND_RIGHT_VAR));
                 EXPECT_EQ("012 裏門", ComboEntry(d, IDC_STATCOND_LEFT_VAR, 11));
                 EXPECT_EQ("120 ???", ComboText(d, IDC_STATCOND_LEFT_VAR));
                 PostOk(d);
             }},
        });
        EXPECT_EQ(1, EditCondition(page.Conds(), nullptr, 0));
        EXPECT_TRUE(both.Done());
    });
    const auto& c = m_page.m_Conds;
    EXPECT_EQ(150, c.At(0).m_sIndex);
    EXPECT_EQ(8, c.At(0).m_nValue);
    EXPECT_EQ(120, c.At(1).m_sIndex);
    EXPECT_EQ(12, c.At(1).m_sValueIndex);
    EXPECT_EQ("ステータス条件 ： 「120 ???」が 「012 裏門」 である", Row(c.At(1)));
}

// The names belong to no single condition, so a rename is written to the file even though the
// condition's dialog is then cancelled. The condition itself must stay on variable 12.
TEST_F(ConditionDialogsTest, RenamingACommonVariableWritesTheNamesFileAtOnceWhateverBecomesOfTheCondition)
{
    // An older names file, replaced whole.
    cCheckedVector<cEdValInfo> old = Names(3, {{1, "古い"}});
    // Three entries only, so the count of 256 read back later proves that the whole list was
    // written and not just the renamed entry.
    ASSERT_TRUE(SaveValInfo(old, "data\\GValInfo.dat"));
    m_page.m_Conds.push_back(Cond(1, 12, 1, 0));
    RunPage([&](cConditionPage& page) {
        std::string shownName, comboAfter;
        cDialogDriver driver({
            {L"コモン変数条件", [](HWND d) { PostClick(d, IDC_VARCOND_RENAME); }},
            {L"変数名の入力",
             [&](HWND d) {
                 shownName = Text(d, IDC_INPUT_EDIT);
                 Type(d, IDC_INPUT_EDIT, L"中ボス撃破");
                 PostOk(d);
             }},
            {L"コモン変数条件",
             [&](HWND d) {
                 comboAfter = ComboText(d, IDC_VARCOND_COMMON);
                 PostCancel(d);
             }},
        });
        // 0 because the dialog was cancelled; the rename done in between does not turn this into a
        // change of the condition.
        EXPECT_EQ(0, EditCondition(page.Conds(), nullptr, 0));
        EXPECT_TRUE(driver.Done());
        EXPECT_EQ("ボス撃破", shownName);
        EXPECT_EQ("012 中ボス撃破", comboAfter);
        // The row reads the new name the next time it is drawn.
        EXPECT_EQ("コモン変数条件 ： 「012 中ボス撃破」 が 1 である", page.Rows(kConditionListID)[0]);
    });
    EXPECT_EQ(12, m_page.m_Conds.At(0).m_sIndex);
    EXPECT_STREQ("中ボス撃破", CommonVarNames.At(12).m_strName.c_str());
    cCheckedVector<cEdValInfo> saved;
    ASSERT_TRUE(LoadValInfoFile(saved, "data\\GValInfo.dat"));
    ASSERT_EQ(256, saved.Count());
    EXPECT_STREQ("中ボス撃破", saved.At(12).m_strName.c_str());
    EXPECT_STREQ("スイッチ", saved.At(5).m_strName.c_str());
    // The common names have their own file, so renaming one leaves the stage's changed mark at 0.
    EXPECT_EQ(0, EditState.m_bModified);
}

// Two renames that write no names file. The stage's variable is part of the stage and sets its
// changed mark; the common variable renamed from the status dialog changes only the list in
// memory, even though that dialog is cancelled.
TEST_F(ConditionDialogsTest, StageAndStatusRenamesStayInMemoryUntilTheirOwnersSave)
{
    cEdCondition status = Cond(4, 5, 0, 0);
    status.m_byLeftKind = 1;
    m_page.m_Conds.push_back(Cond(2, 12, 0, 0));
    m_page.m_Conds.push_back(status);
    RunPage([&](cConditionPage& page) {
        cDialogDriver stage({
            {L"ステージ変数条件", [](HWND d) { PostClick(d, IDC_VARCOND_RENAME); }},
            {L"変数名の入力",
             [](HWND d) {
                 Type(d, IDC_INPUT_EDIT, L"裏口");
                 PostOk(d);
             }},
            {L"ステージ変数条件", [](HWND d) { PostOk(d); }},
        });
        EXPECT_EQ(1, EditCondition(page.Conds(), nullptr, 0));
        EXPECT_TRUE(stage.Done());
        page.Conds().SetSelOnly(1, 1);
        cDialogDriver left({
            {L"ステータス条件", [](HWND d) { PostClick(d, IDC_STATCOND_LEFT_RENAME); }},
            {L"変数名の入力",
             [](HWND d) {
                 Type(d, IDC_INPUT_EDIT, L"新名");
                 PostOk(d);
             }},
            {L"ステータス条件",
             [](HWND d) {
                 EXPECT_EQ("005 新名", ComboText(d, IDC_STATCOND_LEFT_VAR));
                 PostCancel(d);
             }},
        });
        EXPECT_EQ(0, EditCondition(page.Conds(), nullptr, 0));
        EXPECT_TRUE(left.Done());
    });
    EXPECT_STREQ("裏口", Stage.m_ValInfos.At(12).m_strName.c_str());
    EXPECT_EQ(1, EditState.m_bModified);   // the stage has a change to save
    EXPECT_STREQ("新名", CommonVarNames.At(5).m_strName.c_str());
    // Unlike the common variable dialog, the status dialog leaves the file to be written later.
    // The fixture starts without one, so its absence is enough to show this.
    EXPECT_FALSE(SysPathExists("data\\GValInfo.dat"));
}

// The case where the rename button has nothing to act on, once with an empty list and once with a
// placeholder selected.
TEST_F(ConditionDialogsTest, RenamingWithoutAVariableBeepsAndOpensNothing)
{
    // No names at all: a condition on no variable shows an empty list, one
    // on variable 1 its placeholder row, which has no name to change.
    CommonVarNames = Names(1, {});
    m_page.m_Conds.push_back(Cond(1, 0, 0, 0));
    m_page.m_Conds.push_back(Cond(1, 1, 0, 0));
    RunPage([&](cConditionPage& page) {
        for (int i = 0; i < 2; ++i) {
            page.Conds().SetSelOnly(i, 1);
            int entries = -1;
            cDialogDriver driver({
                {L"コモン変数条件",
                 [&](HWND d) {
                     entries = ComboCount(d, IDC_VARCOND_COMMON);
                     PostClick(d, IDC_VARCOND_RENAME);
                 }},
                // No text dialog came in between: the condition's dialog is
                // the one enabled.
                {L"コモン変数条件", [](HWND d) { PostCancel(d); }},
            });
            EXPECT_EQ(0, EditCondition(page.Conds(), nullptr, 0));
            EXPECT_TRUE(driver.Done());
            // The loop index doubles as the expected count. Condition 0 is on variable 0 and has
            // no rows; condition 1 is on variable 1 and has the one placeholder row.
            EXPECT_EQ(i, entries);
        }
    });
    // Only entry 0 is left in the names, so the attempts must not have added an entry for variable
    // 1.
    EXPECT_EQ(1, CommonVarNames.Count());
    EXPECT_FALSE(SysPathExists("data\\GValInfo.dat"));
}

namespace {

// Each pair is a position in the key states and the state stored there; positions must lie within
// the record's list. A row names only keys in state 1: {2, 1} shows "→", while {4, 2} shows no
// key.
cEdKeyCond KeyCond(int min, int max, std::vector<std::pair<int, int>> states)
{
    cEdKeyCond k;
    k.m_sPressMin = static_cast<int16_t>(min);
    k.m_sPressMax = static_cast<int16_t>(max);
    for (auto& s : states)
        k.m_KeyStates.At(s.first) = static_cast<int8_t>(s.second);
    return k;
}

} // namespace

// The record deliberately has its shortest press, 30, above its longest, 10. The dialog must show
// a valid pair, but the record itself may change only on OK.
TEST_F(ConditionDialogsTest, TheKeyConditionKeepsItsLongestPressAtLeastItsShortest)
{
    for (bool ok : {true, false}) {
        const cEdKeyCond before = KeyCond(30, 10, {{4, 2}});
        m_page.m_Keys.clear();
        m_page.m_Keys.push_back(before);
        RunPage([&](cConditionPage& page) {
            std::string opened, raised, held, clamped;
            bool enabledAfterAny = true;
            RECT placed = {};
            cDialogDriver driver({{L"キー条件", [&](HWND d) {
                                       GetWindowRect(d, &placed);
                                       // Already raised from 10 to the shortest press, 30, when
                                       // the dialog opens. Raising the shortest to 50 takes the
                                       // longest along, and lowering the longest to 20 is then
                                       // refused and leaves 50.
                                       opened = Text(d, IDC_KEYCOND_TIME_MAX);
                                       Type(d, IDC_KEYCOND_TIME_MIN, L"50");
                                       raised = Text(d, IDC_KEYCOND_TIME_MAX);
                                       Type(d, IDC_KEYCOND_TIME_MAX, L"20");
                                       held = Text(d, IDC_KEYCOND_TIME_MAX);
                                       Type(d, IDC_KEYCOND_TIME_MIN, L"1000");
                                       clamped = Text(d, IDC_KEYCOND_TIME_MIN);
                                       // The shortest press has to come down before the longest.
                                       // With 999 still in the first field, 40 would be raised
                                       // again.
                                       Type(d, IDC_KEYCOND_TIME_MIN, L"2");
                                       Type(d, IDC_KEYCOND_TIME_MAX, L"40");
                                       Choose(d, IDC_KEYCOND_RIGHT, 1);
                                       Choose(d, IDC_KEYCOND_Z, 1);
                                       Choose(d, IDC_KEYCOND_F, 2);
                                       Choose(d, IDC_KEYCOND_MATCH, 1);
                                       Click(d, IDC_KEYCOND_FRONT_BACK);
                                       Click(d, IDC_KEYCOND_ANY_TIME);
                                       // True if either field is still enabled, so the later check
                                       // requires that pressing for any length disables both.
                                       enabledAfterAny = Enabled(d, IDC_KEYCOND_TIME_MIN) ||
                                                         Enabled(d, IDC_KEYCOND_TIME_MAX);
                                       if (ok)
                                           PostOk(d);
                                       else
                                           PostCancel(d);
                                   }}});
            EXPECT_EQ(ok ? 1 : 0, EditKeyCond(page.Keys(), nullptr));
            EXPECT_TRUE(driver.Done());
            EXPECT_EQ("30", opened);
            EXPECT_EQ("50", raised);
            EXPECT_EQ("50", held);
            EXPECT_EQ("999", clamped);
            EXPECT_FALSE(enabledAfterAny);
            // An edited row's dialog opens at the page's corner, not on the list.
            RECT pageRect;
            GetWindowRect(page.m_hWnd, &pageRect);
            EXPECT_EQ(pageRect.left, placed.left);
            EXPECT_EQ(pageRect.top, placed.top);
            // Pressing for any length shows as "1～∞" although 2 and 40 are stored. F is in state 2
            // and so is not named. After Cancel the row still shows the unsorted "30～10" of the
            // record.
            EXPECT_EQ(ok ? "1～∞ ： → ･ Z " : "30～10 ： ", page.Rows(kKeyCondListID)[0]);
        });
        const cEdKeyCond& k = m_page.m_Keys.At(0);
        if (ok) {
            // The two times stay in the record even though the any-length mark makes them unused
            // in the row, so they are still there if the mark is taken away.
            EXPECT_EQ(2, k.m_sPressMin);
            EXPECT_EQ(40, k.m_sPressMax);
            EXPECT_EQ(1, k.m_bPressAnyLength);
            EXPECT_EQ(1, k.m_bFacingRelative);
            EXPECT_EQ(1, k.m_byMode);
            ASSERT_EQ(kKeyStateCount, k.m_KeyStates.Count());
            EXPECT_EQ(1, k.m_KeyStates.At(2));
            EXPECT_EQ(1, k.m_KeyStates.At(11));
            EXPECT_EQ(2, k.m_KeyStates.At(18));
            // No control for this key was touched. Its state has to come through from the old
            // record.
            EXPECT_EQ(2, k.m_KeyStates.At(4));
        } else {
            EXPECT_EQ(BytesOf(before), BytesOf(k));
        }
    }
}

// A new key condition is placed over its list, while an edited one opens at the page's corner.
// Cancel must remove the record that was inserted for the dialog.
TEST_F(ConditionDialogsTest, ANewKeyConditionOpensOnTheListAndIsDroppedWhenCancelled)
{
    for (bool ok : {true, false}) {
        m_page.m_Keys.clear();
        m_page.m_Keys.push_back(KeyCond(1, 10, {{2, 1}}));
        RunPage([&](cConditionPage& page) {
            POINT centre = {};
            std::string least, most;
            cDialogDriver driver({{L"キー条件", [&](HWND d) {
                                       centre = Centre(d);
                                       least = Text(d, IDC_KEYCOND_TIME_MIN);
                                       most = Text(d, IDC_KEYCOND_TIME_MAX);
                                       Choose(d, IDC_KEYCOND_X, 1);
                                       ok ? PostOk(d) : PostCancel(d);
                                   }}});
            EXPECT_EQ(ok ? 1 : 0, InsertKeyCond(page.Keys(), nullptr));
            EXPECT_TRUE(driver.Done());
            const POINT list = Centre(page.Item(kKeyCondListID));
            EXPECT_NEAR(list.x, centre.x, 20);
            EXPECT_NEAR(list.y, centre.y, 20);
            // A new key condition's times start at the least press.
            EXPECT_EQ("1", least);
            EXPECT_EQ("1", most);
            const std::vector<std::string> rows = page.Rows(kKeyCondListID);
            ASSERT_EQ(ok ? 3u : 2u, rows.size());
            if (ok) {
                EXPECT_EQ("1～1 ： X ", rows[0]);
            }
            // The old row follows the new one after OK and is back at the top after Cancel.
            EXPECT_EQ("1～10 ： → ", rows[ok ? 1 : 0]);
        });
        ASSERT_EQ(ok ? 2 : 1, m_page.m_Keys.Count());
    }
}

TEST_F(ConditionDialogsTest, AShortOrDamagedKeyConditionIsShownAndStoredWithNineteenKnownStates)
{
    cEdKeyCond k;
    // Cuts the states to five, so the controls for later keys, F at position 18 among them, have
    // no stored state to show.
    k.m_KeyStates.resize(5);
    k.m_KeyStates.At(1) = 7;
    k.m_KeyStates.At(2) = 1;
    k.m_sPressMin = -4;
    k.m_sPressMax = 3000;
    k.m_byMode = 9;
    m_page.m_Keys.push_back(k);
    RunPage([&](cConditionPage& page) {
        cDialogDriver driver({{L"キー条件", [](HWND d) {
                                   // State 7 is beyond the known ones and is shown as the last, 2.
                                   // A missing state is shown as "--", which is stored as 0.
                                   EXPECT_EQ("離", ComboText(d, IDC_KEYCOND_LEFT));
                                   EXPECT_EQ("--", ComboText(d, IDC_KEYCOND_F));
                                   PostOk(d);
                               }}});
        EXPECT_EQ(1, EditKeyCond(page.Keys(), nullptr));
        EXPECT_TRUE(driver.Done());
    });
    const cEdKeyCond& r = m_page.m_Keys.At(0);
    // OK writes the full number of states, so a short record is repaired by being edited once.
    // Missing places are filled with 0 and the valid state at position 2 is kept.
    ASSERT_EQ(kKeyStateCount, r.m_KeyStates.Count());
    EXPECT_EQ(2, r.m_KeyStates.At(1));
    EXPECT_EQ(1, r.m_KeyStates.At(2));
    EXPECT_EQ(0, r.m_KeyStates.At(18));
    EXPECT_EQ(1, r.m_sPressMin);
    EXPECT_EQ(999, r.m_sPressMax);
    EXPECT_EQ(2, r.m_byMode);
}

// Takes records made by the dialogs through the palette file and back. The byte comparison shows
// that nothing is lost on the way, and the row texts that the values mean what the author chose.
TEST_F(ConditionDialogsTest, WhatTheDialogsStoreIsSavedWithThePaletteAndReadBackByTheGame)
{
    // A chara's flow gets a condition of each of three kinds and a key
    // condition through the dialogs, as its flow page would insert them.
    RunPage([&](cConditionPage& page) {
        struct {
            WORD button;
            const wchar_t* caption;
            std::function<void(HWND)> act;
        } inserts[] = {
            {IDC_COND_KIND_DISTANCE, L"距離条件",
             [](HWND d) {
                 Choose(d, IDC_DISTCOND_TARGET, 1);
                 Choose(d, IDC_DISTCOND_AXIS, 6);
                 Type(d, IDC_DISTCOND_VALUE, L"7");
             }},
            {IDC_COND_KIND_STATUS, L"ステータス条件",
             [](HWND d) {
                 // A new status condition starts on the chara variable item, for which the percent
                 // box is disabled. HP has to be chosen first, or the click on the box would have
                 // no effect.
                 Choose(d, IDC_STATCOND_ITEM, 1);
                 Type(d, IDC_STATCOND_VALUE, L"50");
                 Click(d, IDC_STATCOND_PERCENT);
                 Choose(d, IDC_STATCOND_COMPARE, 3);
             }},
            {IDC_COND_KIND_COMMON_VAR, L"コモン変数条件",
             [](HWND d) {
                 Choose(d, IDC_VARCOND_COMMON, 4);
                 Type(d, IDC_VARCOND_VALUE, L"1");
             }},
        };
        for (auto& in : inserts) {
            cDialogDriver driver({{L"条件", [&](HWND chooser) { PostClick(chooser, in.button); }},
                                  {in.caption, [&](HWND d) {
                                       in.act(d);
                                       PostOk(d);
                                   }}});
            EXPECT_EQ(1, InsertCondition(page.Conds(), nullptr, 1));
            EXPECT_TRUE(driver.Done());
            // An insert leaves the previously current row selected, one further down. Going back
            // to row 0 puts each new condition in front, so the list ends in reverse: common
            // variable, status, distance.
            page.Conds().SetSelOnly(0, 1);
        }
        cDialogDriver keys({{L"キー条件", [](HWND d) {
                                   Choose(d, IDC_KEYCOND_RIGHT, 1);
                                   Choose(d, IDC_KEYCOND_Z, 1);
                                   Type(d, IDC_KEYCOND_TIME_MAX, L"10");
                                   PostOk(d);
                               }}});
        EXPECT_EQ(1, InsertKeyCond(page.Keys(), nullptr));
        EXPECT_TRUE(keys.Done());
    });
    ASSERT_EQ(3, m_page.m_Conds.Count());
    ASSERT_EQ(1, m_page.m_Keys.Count());

    cEdPalette palette;
    // The flow is put into the chara at index 1, hence two entries.
    palette.m_Charas.resize(2);
    cEdFlow flow;
    flow.m_Conditions = m_page.m_Conds;
    flow.m_KeyConds = m_page.m_Keys;
    palette.m_Charas.At(1).m_Flows.push_back(flow);
    ASSERT_TRUE(SaveCommonPaletteFile(palette, "data\\CommonPalette.cplt4", cPaletteLists()));

    // The game's start-up reads the palette file this way.
    cEdPalette game;
    ASSERT_TRUE(LoadRecordKeeping(game, "data\\CommonPalette.cplt4"));
    ASSERT_GE(game.m_Charas.Count(), 2);
    ASSERT_EQ(1, game.m_Charas.At(1).m_Flows.Count());
    const cEdFlow& read = game.m_Charas.At(1).m_Flows.At(0);
    ASSERT_EQ(3, read.m_Conditions.Count());
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(BytesOf(m_page.m_Conds.At(i)), BytesOf(read.m_Conditions.At(i))) << i;
    EXPECT_EQ("コモン変数条件 ： 「005 スイッチ」 が 1 である", Row(read.m_Conditions.At(0)));
    EXPECT_EQ("ステータス条件 ： 自分 の HP が 50% 以下", Row(read.m_Conditions.At(1)));
    EXPECT_EQ("距離条件 ： ターゲット が 円 7 以内", Row(read.m_Conditions.At(2)));
    ASSERT_EQ(1, read.m_KeyConds.Count());
    EXPECT_EQ(BytesOf(m_page.m_Keys.At(0)), BytesOf(read.m_KeyConds.At(0)));
    cString keyRow;
    KeyCondToText(keyRow, read.m_KeyConds.At(0));
    // The same two keys joined by "+", since the match list was left at its first entry. In the
    // earlier test the second entry joined them with "･".
    EXPECT_STREQ("1～10 ： → + Z ", keyRow.c_str());
}

// The only kinds with a dialog are 1 to 7. For another kind, editing cannot skip the chooser as it
// does for an existing condition, so the chooser has to be visible here.
TEST_F(ConditionDialogsTest, AConditionOfAKindNoDialogHasShowsTheChooserAndReadsAsAPlaceholder)
{
    // A kind past the table, as a damaged file can leave it.
    const cEdCondition damaged = Cond(9, 5, 1, 0);
    m_page.m_Conds.push_back(damaged);
    RunPage([&](cConditionPage& page) {
        EXPECT_EQ("???", page.Rows(kConditionListID)[0]);
        // Closing the chooser comes first, because the second pass needs the damaged record
        // unchanged. Choosing a kind then keeps the record's other numbers: variable 5 is within
        // the eight chara variables and stays, as do the value 1 and the comparison 0.
        for (bool choose : {false, true}) {
            bool shown = false;
            std::deque<cDialogStep> steps;
            steps.push_back({L"条件", [&](HWND chooser) {
                                 shown = IsWindowVisible(chooser) != FALSE;
                                 if (choose)
                                     PostClick(chooser, IDC_COND_KIND_CHARA_VAR);
                                 else
                                     PostMessageW(chooser, WM_CLOSE, 0, 0);
                             }});
            if (choose)
                steps.push_back({L"キャラ変数条件", [](HWND d) { PostOk(d); }});
            cDialogDriver driver(steps);
            EXPECT_EQ(choose ? 1 : 0, EditCondition(page.Conds(), nullptr, 1));
            EXPECT_TRUE(driver.Done());
            EXPECT_TRUE(shown);
            if (!choose) {
                EXPECT_EQ(BytesOf(damaged), BytesOf(page.m_Conds.At(0)));
            }
        }
        // The chosen kind, its variable moved inside the chara variables.
        EXPECT_EQ("キャラ変数条件 ： キャラ変数 「5 キャラ変数-5」が 1 である", page.Rows(kConditionListID)[0]);
    });
}

}  // namespace condition_dialogs_test
