// The command tests' flow: a flow's command list in a dialog of its own
// with the flow page's "挿入" and "編集", which run the command chooser as
// the flow page runs it, and what the tests read of it.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WinTypes.h"
#include "common/record/DataFile.h"
#include "editor/flows/CommandText.h"
#include "editor/flows/win32/CommandChooser.h"
#include "editor/framework/ListInstances.h"
#include "tests/editor/flows/win32/CommandTestIds.h"
#include "tests/support/TestSupport.h"

namespace tw_test {

// A flow's command list with the flow page's "挿入" and "編集".
class cFlowHost : public cBoundDialog {
public:
    explicit cFlowHost(cCheckedVector<cEdCommand>* lpCommands) : cBoundDialog(IDD_CMD_TEST_FLOW, nullptr, 1, nullptr)
    {
        cListParam<cEdCommand> p;
        SetCommandListParam(p, lpCommands, CommandListRow);
        m_lpList = BindList(p);
        OnClick(IDC_CMD_TEST_INSERT, [this] { m_nResult = InsertCommandByChooser(*m_lpList, nullptr, m_lpChooser); });
        OnClick(IDC_CMD_TEST_EDIT, [this] { m_nResult = EditCommandByChooser(*m_lpList, nullptr, m_lpChooser); });
        Handle(IDC_CMD_TEST_LIST, LBN_SELCHANGE, [this] { m_lpList->ReadSel(); });
        // The driver's way out when a step gives up.
        Handle(IDCANCEL, BN_CLICKED, [this] { End(0); });
    }

    cListCtrl<cEdCommand>* m_lpList = nullptr;
    cCommandChooser* m_lpChooser = nullptr;
    int32_t m_nResult = -1;     // of the last insert or edit
};

inline std::vector<uint8_t> BytesOf(const cEdCommand& c)
{
    cEdCommand copy = c;
    cDataFile f = cDataFile::ToMemory();
    EXPECT_TRUE(copy.Save(f));
    return f.Bytes();
}

// Everything a command holds, its parameter list as it is (a save would
// size it to the kind first).
inline std::string Dump(const cCheckedVector<cEdCommand>& list)
{
    std::string s;
    for (int32_t i = 0; i < list.Count(); ++i) {
        const cEdCommand& c = list.At(i);
        s += Hex(BytesOf(c)) + "| params";
        for (int32_t k = 0; k < c.m_Params.Count(); ++k)
            s += " " + std::to_string(c.m_Params.At(k));
        s += "\n";
    }
    return s;
}

inline std::vector<std::wstring> ListRows(HWND dlg)
{
    std::vector<std::wstring> rows;
    HWND list = GetDlgItem(dlg, IDC_CMD_TEST_LIST);
    const LRESULT n = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
        std::wstring t(static_cast<size_t>(SendMessageW(list, LB_GETTEXTLEN, i, 0)) + 1, L'\0');
        SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(&t[0]));
        t.resize(wcslen(t.c_str()));
        rows.push_back(t);
    }
    return rows;
}

inline void Click(HWND dlg, WORD id) { PostMessageW(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

// Selects row i of the command list as the author's click does.
inline void SelectRow(HWND dlg, int row)
{
    HWND list = GetDlgItem(dlg, IDC_CMD_TEST_LIST);
    SendMessageW(list, LB_SETSEL, FALSE, -1);
    SendMessageW(list, LB_SETSEL, TRUE, row);
    SendMessageW(list, LB_SETCARETINDEX, row, 0);
    SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDC_CMD_TEST_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}

} // namespace tw_test
