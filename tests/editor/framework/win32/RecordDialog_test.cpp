// The record-dialog base under Wine, on the framework's test template (9101):
// opened in the edit-context form, its bindings attached in order, the
// handlers and the enable rules run by the one change rule once the dialog
// is initialised (never while the values are first shown), OK writing the
// working copy back, and a bound id that the template lacks reported.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/platform/Sys.h"
#include "common/platform/win32/Sjis.h"
#include "editor/framework/EdClose.h"
#include "editor/framework/win32/RecordDialog.h"
#include "tests/common/window/win32/DialogDriver.h"
#include "tests/common/window/win32/WindowTestSupport.h"
#include "tests/editor/framework/win32/EdTestDialog.h"

using namespace tw_test;

namespace {

struct cTestRecord {
    int32_t m_nCount = 10;
    int16_t m_sKind = 1;
    int8_t m_bOn = 0;
    cString m_strName = "名前";
    int32_t m_nUnbound = 7;   // no control: OK must keep it
};

class cTestRecordDialog : public cRecordDialog<cTestRecord> {
public:
    cTestRecordDialog(cEditContext<cTestRecord>* lpContext, WORD wExtraID)
        : cRecordDialog(kEdDialog, ContextOpen(lpContext, nullptr, nullptr, nullptr, 0))
    {
        BindValue(kEditCount, &m_Work.m_nCount, 0, 80, kSpinCount, 5);
        BindCombo(kComboKind, &m_Work.m_sKind, kKindNames, 1);
        BindCheck(kCheckOn, &m_Work.m_bOn);
        BindText(kEditName, &m_Work.m_strName, 12, 1);
        if (wExtraID)
            BindLabel(wExtraID);
        Handle(kCheckOn, [this] { ++m_nCheckRuns; });
        Handle(kComboKind, CBN_DROPDOWN, [this] { ++m_nDropDowns; });
    }
    // The name is editable only while the box is ticked.
    void UpdateCtrls() override
    {
        ++m_nUpdates;
        if (auto* check = CtrlOf<cCheckCtrl<int8_t>>(kCheckOn))
            EnableItem(kEditName, check->GetCheck());
    }

    int m_nUpdates = 0, m_nCheckRuns = 0, m_nDropDowns = 0;
};

void Notify(HWND dlg, WORD id, WORD code)
{
    SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(GetDlgItem(dlg, id)));
}

std::vector<std::string> g_recordBoxes;

} // namespace

TEST(RecordDialog, HandlersAndEnableRulesFollowTheOneChangeRuleAndOkWritesBack)
{
    cTestRecord record;
    cEditContext<cTestRecord> context;
    context.m_lpRecord = &record;
    context.m_bNew = 1;
    cTestRecordDialog d(&context, 0);
    struct Seen {
        int updates, checks, drops;
    };
    std::vector<Seen> seen;
    bool nameEnabled = true, isNew = false;
    std::vector<WORD> ids;
    auto look = [&] { seen.push_back({d.m_nUpdates, d.m_nCheckRuns, d.m_nDropDowns}); };
    cDialogDriver driver({{L"バインドのテスト", [&](HWND dlg) {
                               isNew = d.m_Context.m_bNew == 1;
                               ids = d.BoundIDs();
                               look();                                       // 0: as opened
                               nameEnabled = IsWindowEnabled(GetDlgItem(dlg, kEditName)) != FALSE;
                               SetDlgItemTextW(dlg, kEditCount, L"33");      // EN_UPDATE: a change
                               look();                                       // 1
                               Notify(dlg, kEditCount, EN_KILLFOCUS);        // no change
                               Notify(dlg, kComboKind, CBN_DROPDOWN);        // its own handler
                               look();                                       // 2
                               SendDlgItemMessageW(dlg, kCheckOn, BM_CLICK, 0, 0);   // a change with a handler
                               look();                                       // 3
                               SendDlgItemMessageW(dlg, kComboKind, CB_SETCURSEL, 2, 0);
                               Notify(dlg, kComboKind, CBN_SELCHANGE);       // a change: the rules run
                               look();                                       // 4
                               SetDlgItemTextW(dlg, kEditName, L"変数");
                               PostMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDC_OK, BN_CLICKED), 0);
                           }}});
    EXPECT_EQ(1, d.DoModal(0));
    EXPECT_TRUE(driver.Done());
    EXPECT_TRUE(isNew);
    EXPECT_EQ((std::vector<WORD>{kEditCount, kSpinCount, kComboKind, kCheckOn, kEditName}), ids);
    ASSERT_EQ(5u, seen.size());
    // Opened: the rules ran once, no handler while the values were shown.
    EXPECT_EQ(1, seen[0].updates);
    EXPECT_EQ(0, seen[0].checks);
    EXPECT_FALSE(nameEnabled);
    EXPECT_EQ(2, seen[1].updates);
    EXPECT_EQ(2, seen[2].updates);
    EXPECT_EQ(1, seen[2].drops);
    EXPECT_EQ(3, seen[3].updates);   // the tick's handler, then the rules
    EXPECT_EQ(1, seen[3].checks);
    EXPECT_EQ(4, seen[4].updates);
    EXPECT_EQ(1, seen[4].drops);
    // Written back: the controls' values, the unbound member as it was.
    EXPECT_EQ(33, record.m_nCount);
    EXPECT_EQ(3, record.m_sKind);
    EXPECT_EQ(1, record.m_bOn);
    EXPECT_STREQ("変数", record.m_strName.c_str());
    EXPECT_EQ(7, record.m_nUnbound);
}

// A change that a handler takes is still followed by the enable rules: the
// name edit, enabled only while the box is ticked, follows the box although
// the box has a handler of its own; a handler that ends the dialog is the
// last thing its change runs.
TEST(RecordDialog, TheEnableRulesFollowAHandledChangeUnlessItEndedTheDialog)
{
    for (bool endInHandler : {false, true}) {
        cTestRecord record;
        cEditContext<cTestRecord> context;
        context.m_lpRecord = &record;
        cTestRecordDialog d(&context, 0);
        if (endInHandler)
            d.Handle(kComboKind, [&d] { d.End(0); });
        bool before = true, ticked = false;
        int updatesBeforeEnd = -1;
        cDialogDriver driver({{L"バインドのテスト", [&](HWND dlg) {
                                   before = IsWindowEnabled(GetDlgItem(dlg, kEditName)) != FALSE;
                                   SendDlgItemMessageW(dlg, kCheckOn, BM_CLICK, 0, 0);
                                   ticked = IsWindowEnabled(GetDlgItem(dlg, kEditName)) != FALSE;
                                   updatesBeforeEnd = d.m_nUpdates;
                                   SendDlgItemMessageW(dlg, kComboKind, CB_SETCURSEL, 2, 0);
                                   Notify(dlg, kComboKind, CBN_SELCHANGE);
                                   if (!endInHandler)
                                       PostMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDC_CANCEL, BN_CLICKED), 0);
                               }}});
        EXPECT_EQ(0, d.DoModal(0));
        EXPECT_TRUE(driver.Done());
        EXPECT_FALSE(before);
        EXPECT_TRUE(ticked) << "the rules did not follow the handled tick";
        EXPECT_EQ(1, d.m_nCheckRuns);
        // The combo's change: the rules once more, or not at all once its
        // handler has ended the dialog.
        EXPECT_EQ(updatesBeforeEnd + (endInHandler ? 0 : 1), d.m_nUpdates) << endInHandler;
        EXPECT_EQ(10, record.m_nCount);
    }
}

TEST(RecordDialog, ABoundIdTheTemplateLacksIsReportedAndTheRestWorks)
{
    g_recordBoxes.clear();
    SysSetMessageBoxHook([](const char* text, const char*, UINT) {
        g_recordBoxes.push_back(text);
        return IDOK;
    });
    const int offers = EditorOfferCloseRequests();
    cTestRecord record;
    cEditContext<cTestRecord> context;
    context.m_lpRecord = &record;
    cTestRecordDialog d(&context, 4321);
    std::vector<WORD> missing;
    cDialogDriver driver({{L"バインドのテスト", [&](HWND dlg) {
                               missing = d.MissingIDs();
                               SetDlgItemTextW(dlg, kEditCount, L"20");
                               PostMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDC_CANCEL, BN_CLICKED), 0);
                           }}});
    EXPECT_EQ(0, d.DoModal(0));
    SysSetMessageBoxHook(nullptr);
    EXPECT_TRUE(driver.Done());
    EXPECT_EQ(std::vector<WORD>{4321}, missing);
    ASSERT_EQ(1u, g_recordBoxes.size());
    EXPECT_EQ("コントロールID 【4321】 が見つかりません！", g_recordBoxes[0]);
    EXPECT_EQ(offers + 1, EditorOfferCloseRequests());
    EXPECT_EQ(10, record.m_nCount);   // cancelled
}

namespace {

// A chooser over the same record: its "kind" button (here label 300) opens
// the kind's dialog over the chooser's working copy; for an existing record
// it presses that button itself while it is set up.
class cTestChooser : public cRecordDialog<cTestRecord> {
public:
    explicit cTestChooser(cEditContext<cTestRecord>* lpContext)
        : cRecordDialog(kEdDialog, ContextOpen(lpContext, nullptr, nullptr, nullptr, 0))
    {
        OnClick(kLabelNumber, [this] {
            cEditContext<cTestRecord> context = m_Context;
            context.m_lpRecord = &m_Work;
            cTestRecordDialog kind(&context, 0);
            const INT_PTR r = kind.DoModal(0);
            End(r && Store() ? 1 : 0);
        });
    }
    LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override
    {
        cRecordDialog::OnInitDialog(wParam, lParam);
        if (!m_Context.m_bNew)
            SendMessageW(m_hWnd, WM_COMMAND, MAKEWPARAM(kLabelNumber, BN_CLICKED), 0);
        return 0;
    }
};

} // namespace

TEST(RecordDialog, AChooserOpensTheKindDialogOfAnExistingRecordUnseenAndEndsWithItsResult)
{
    for (bool ok : {true, false}) {
        cTestRecord record;
        cEditContext<cTestRecord> context;
        context.m_lpRecord = &record;
        cTestChooser chooser(&context);
        int shown = 0;
        cDialogDriver driver({{L"バインドのテスト", [&](HWND dlg) {
                                   shown = (dlg != chooser.m_hWnd) + 2 * (IsWindowVisible(chooser.m_hWnd) != FALSE);
                                   SetDlgItemTextW(dlg, kEditCount, L"44");
                                   PostMessageW(dlg, WM_COMMAND, MAKEWPARAM(ok ? IDC_OK : IDC_CANCEL, BN_CLICKED), 0);
                               }}});
        EXPECT_EQ(ok ? 1 : 0, chooser.DoModal(0));
        EXPECT_TRUE(driver.Done());
        EXPECT_EQ(1, shown) << "only the kind's dialog is seen";
        EXPECT_EQ(ok ? 44 : 10, record.m_nCount);
    }
}
