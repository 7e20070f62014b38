// The command dialogs' Wine tests: a flow's command list (FlowTestHost.h)
// whose "挿入" and "編集" run the command chooser, the dialog steps that
// insert or edit a command through it, the author's actions on a dialog's
// controls, and the boxes shown, caught. Golden runs of the flows made
// (tests/game/play/GoldenRun.h) come with the fixture.
#pragma once
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "WinTypes.h"
#include "common/platform/Sys.h"
#include "editor/flows/CommandKinds.h"
#include "editor/flows/win32/CommandChooserIds.h"
#include "editor/flows/win32/CommandDialog.h"
#include "editor/framework/DialogIds.h"
#include "tests/common/window/win32/DialogDriver.h"
#include "tests/common/window/win32/WindowTestSupport.h"
#include "tests/editor/flows/win32/FlowTestHost.h"
#include "tests/game/play/GoldenRun.h"

namespace tw_test {

inline const wchar_t kHost[] = L"フローのテスト";
inline const wchar_t kChooser[] = L"コマンド";

inline std::wstring Text(HWND dlg, WORD id) { return WindowText(GetDlgItem(dlg, id)); }
inline void Type(HWND dlg, WORD id, const wchar_t* text) { SetDlgItemTextW(dlg, id, text); }
inline bool Enabled(HWND dlg, WORD id) { return IsWindowEnabled(GetDlgItem(dlg, id)) != FALSE; }
inline bool Shown(HWND dlg, WORD id) { return IsWindowVisible(GetDlgItem(dlg, id)) != FALSE; }
inline bool Checked(HWND dlg, WORD id) { return IsDlgButtonChecked(dlg, id) == BST_CHECKED; }
inline int Selected(HWND dlg, WORD id) { return static_cast<int>(SendDlgItemMessageW(dlg, id, CB_GETCURSEL, 0, 0)); }
inline int Count(HWND dlg, WORD id) { return static_cast<int>(SendDlgItemMessageW(dlg, id, CB_GETCOUNT, 0, 0)); }
// The text of a drop-down list's entry; none for a position below 0.
inline std::wstring Entry(HWND dlg, WORD id, int pos)
{
    HWND combo = GetDlgItem(dlg, id);
    if (pos < 0)
        return L"";
    std::wstring t(static_cast<size_t>(SendMessageW(combo, CB_GETLBTEXTLEN, pos, 0)) + 1, L'\0');
    SendMessageW(combo, CB_GETLBTEXT, pos, reinterpret_cast<LPARAM>(&t[0]));
    t.resize(wcslen(t.c_str()));
    return t;
}
inline std::wstring SelectedText(HWND dlg, WORD id) { return Entry(dlg, id, Selected(dlg, id)); }
// The author's choice in a drop-down list.
inline void Pick(HWND dlg, WORD id, int pos)
{
    HWND combo = GetDlgItem(dlg, id);
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(pos), 0);
    SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}
// A check box clicked until it shows the state.
inline void SetCheck(HWND dlg, WORD id, bool on)
{
    if (Checked(dlg, id) != on)
        SendDlgItemMessageW(dlg, id, BM_CLICK, 0, 0);
}

// An up-down control's arrow pressed delta times.
inline void Spin(HWND dlg, WORD spinID, int delta)
{
    NMUPDOWN ud = {};
    ud.hdr.hwndFrom = GetDlgItem(dlg, spinID);
    ud.hdr.idFrom = spinID;
    ud.hdr.code = UDN_DELTAPOS;
    ud.iDelta = delta;
    SendMessageW(dlg, WM_NOTIFY, spinID, reinterpret_cast<LPARAM>(&ud));
}

// The button of the kind in the chooser (1267 onwards; 1299 is not one of
// them, so the kinds from the background change on sit one further).
inline WORD ButtonOf(int32_t kind)
{
    return static_cast<WORD>(IDC_CHOOSE_WAIT + kind - 1 + (kind >= kCmdKindChangeBackground ? 1 : 0));
}

inline std::vector<std::string>& Boxes()
{
    static std::vector<std::string> boxes;
    return boxes;
}

// A look at each window: the new command of each kind from first to last in
// its dialog, brought to the front and shot into the screenshot folder as
// command_<kind>.ppm (once the picture shows its OK button's label), then
// cancelled.
inline void ShootEachCommandDialog(int32_t first, int32_t last)
{
    const std::string dir = ScreenshotFolder();
    for (int32_t kind = first; kind <= last; ++kind) {
        SCOPED_TRACE(kind);
        cEdCommand command;
        command.m_byKind = static_cast<int8_t>(kind);
        cCommandEditContext context;
        context.m_lpRecord = &command;
        context.m_bNew = 1;
        bool shown = false;
        cScreenShot shot;
        cDialogDriver driver({{L"", [&](HWND d) {
                                   SetForegroundWindow(d);
                                   RedrawWindow(d, nullptr, nullptr,
                                                RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
                                   RECT ok = {};
                                   GetWindowRect(GetDlgItem(d, IDC_OK), &ok);
                                   InflateRect(&ok, -4, -3);
                                   shown = ShootShowing(dir + "\\command_" + std::to_string(kind) + ".ppm", ok, 10,
                                                        shot, [d] { PumpFor(d, 50); });
                                   Click(d, IDC_CANCEL);
                               }}});
        RunCommandDialog(kind, nullptr, &context, nullptr, nullptr);
        EXPECT_TRUE(driver.Done());
        EXPECT_TRUE(shown) << "no picture showed the OK button's label";
    }
}

class CommandDialogsTest : public GoldenRunTest {
protected:
    void SetUp() override
    {
        GoldenRunTest::SetUp();
        Boxes().clear();
        SysSetMessageBoxHook([](const char* text, const char*, UINT) {
            Boxes().push_back(text);
            return IDOK;
        });
    }
    void TearDown() override
    {
        SysSetMessageBoxHook(nullptr);
        GoldenRunTest::TearDown();
    }

    // A new command of the kind inserted at row `row` of the list through
    // the chooser, its dialog's steps run (the last ends it); the host's
    // rows afterwards in *lpRows. The insert's result.
    int32_t Insert(cCheckedVector<cEdCommand>& commands, int32_t kind, std::deque<cDialogStep> kindSteps,
                   std::vector<std::wstring>* lpRows = nullptr, int row = 0)
    {
        cFlowHost host(&commands);
        std::deque<cDialogStep> steps{{kHost,
                                       [row](HWND dlg) {
                                           SelectRow(dlg, row);
                                           Click(dlg, IDC_CMD_TEST_INSERT);
                                       }},
                                      {kChooser, [kind](HWND dlg) { Click(dlg, ButtonOf(kind)); }}};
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
    // The list's command at `row` edited through the chooser (its kind's
    // dialog directly).
    int32_t Edit(cCheckedVector<cEdCommand>& commands, int row, std::deque<cDialogStep> kindSteps)
    {
        cFlowHost host(&commands);
        std::deque<cDialogStep> steps{{kHost, [row](HWND dlg) {
                                           SelectRow(dlg, row);
                                           Click(dlg, IDC_CMD_TEST_EDIT);
                                       }}};
        for (cDialogStep& s : kindSteps)
            steps.push_back(std::move(s));
        steps.push_back({kHost, [](HWND dlg) { PostMessageW(dlg, WM_CLOSE, 0, 0); }});
        cDialogDriver driver(std::move(steps));
        host.DoModal(0);
        EXPECT_TRUE(driver.Done());
        return host.m_nResult;
    }
};

} // namespace tw_test
