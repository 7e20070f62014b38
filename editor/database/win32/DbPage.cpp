#include "editor/database/win32/DbPage.h"

#include <cstring>
#include <string>

#include "common/util/win32/DlgText.h"
#include "common/window/CtrlRules.h"
#include "common/window/win32/FileDialog.h"
#include "editor/database/DbPageRules.h"
#include "editor/database/win32/DatabaseSheet.h"
#include "editor/framework/FileUtils.h"
#include "editor/framework/win32/InputDialogs.h"

#include <commctrl.h>

cDbPage::cDbPage(WORD wResID, cDatabaseSheet* lpSheet, int32_t nFirst, int32_t nMaxCount)
    : cSheetPage(wResID, lpSheet), m_lpDbSheet(lpSheet), m_nFirst(nFirst), m_nMaxCount(nMaxCount)
{
    // A right click on a row of one of the page's lists: that row, shown as
    // picked, and the list's popup menu.
    OnListPopup(0, [this](cListCtrlBase& list) { OnRowPicked(&list); });
}

void cDbPage::BindFile(WORD wPathID, WORD wBrowseID, cString* lpPath, int32_t* lpSameAsFileName,
                       const cDbBrowse* lpBrowse)
{
    m_wPathID = wPathID;
    BindCheck(IDC_DB_SAME_NAME, lpSameAsFileName);
    BindText(wPathID, lpPath, 260, 0);
    BindBrowse(wBrowseID, wPathID, lpBrowse);
}

void cDbPage::BindBrowse(WORD wBrowseID, WORD wPathID, const cDbBrowse* lpBrowse)
{
    OnClick(wBrowseID, [this, wPathID, lpBrowse] { Browse(wPathID, lpBrowse); });
}

bool cDbPage::Browse(WORD wPathID, const cDbBrowse* lpBrowse)
{
    if (!lpBrowse)
        return false;
    char name[260] = "";
    // The filter: its description and pattern, then the empty text ending the list.
    cString filter;
    filter.Format("%s|%s|", lpBrowse->m_lpFilterName, lpBrowse->m_lpFilterPattern);
    std::string pairs(filter.c_str());
    for (char& c : pairs)
        if (c == '|')
            c = '\0';
    pairs.push_back('\0');
    if (!OpenFileDialog(m_hWnd, name, sizeof name, lpBrowse->m_lpFolder, lpBrowse->m_lpTitle, pairs.c_str(),
                        lpBrowse->m_lpExt, 0, nullptr))
        return false;
    // Players get the game's folder only: a file outside it is refused.
    if (!TakePathInsideWorkFolder(name))
        return false;
    SetDlgItemString(m_hWnd, wPathID, cString(name));
    return true;
}

void cDbPage::SameAsFileName()
{
    if (!m_wPathID || !m_hWnd)
        return;
    const bool same = IsDlgButtonChecked(m_hWnd, IDC_DB_SAME_NAME) == BST_CHECKED;
    EnableItem(IDC_DB_NAME, same ? 0 : 1);
    if (!same)
        return;
    cString path, name, shown;
    GetDlgItemString(m_hWnd, m_wPathID, path, 260);
    if (!DbNameFromPath(path.c_str(), name))
        return;
    GetDlgItemString(m_hWnd, IDC_DB_NAME, shown, 260);
    // Written only when it differs: the edit's echo comes back here.
    if (std::strcmp(shown.c_str(), name.c_str()) != 0)
        SetDlgItemString(m_hWnd, IDC_DB_NAME, name);
}

void cDbPage::AskCount()
{
    int32_t n = ShownCount();
    cCtrlBase* button = CtrlOf<cButtonCtrl>(IDC_DB_COUNT);
    if (InputValue(this, m_lpManager, &n, 1, m_nMaxCount, "データ数", button, 0))
        SetShownCount(n);
    ShowDataExcept(RecordList()->m_wID);
}

void cDbPage::FollowCommand() { SameAsFileName(); }

void cDbPage::OnCtrlChanged(WORD wID)
{
    if (IsShowing())
        return;
    FollowCommand();
    for (int32_t i = 0; i < m_Ctrls.Count(); ++i) {
        cCtrlBase* c = m_Ctrls.At(i);
        if (ReadsBack(c))
            c->CtrlToData();
    }
    // The list stores nothing while no row or the separator row is current.
    StoreEdit();
    UpdateCtrls();
}

LRESULT cDbPage::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    m_bWindowMade = true;
    cBoundDialog::OnInitDialog(wParam, lParam);
    m_bInitialised = 0;
    if (HWND corner = GetDlgItem(m_hWnd, IDC_DB_CORNER))
        ShowWindow(corner, SW_HIDE);
    cListCtrlBase* list = RecordList();
    list->SetMenuAccel(kDbTableCommands.wAccelTable, kDbTableCommands.wMenu, kDbTableCommands.nMode,
                       kDbTableCommands.nSet);
    LoadSelected();
    ShowData();
    SameAsFileName();
    m_bInitialised = 1;
    FollowCommand();
    AfterCommand();
    return 0;
}

void cDbPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    cBoundDialog::OnCommand(wParam, lParam);
    if (!m_bInitialised || IsShowing())
        return;
    FollowCommand();
    AfterCommand();
    // Every command of the author's offers the apply button, also one that
    // changed nothing; the focus passing over the controls (a tab chosen,
    // Tab pressed) is none.
    if (m_hSheet && !FocusOnly(wParam, lParam))
        SendMessageW(m_hSheet, PSM_CHANGED, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

bool cDbPage::FocusOnly(WPARAM wParam, LPARAM lParam) const
{
    if (!lParam)
        return false;
    for (int32_t i = 0; i < m_Ctrls.Count(); ++i) {
        const cCtrlBase* c = m_Ctrls.At(i);
        if (c->m_wID == LOWORD(wParam))
            return IsFocusNotification(c->m_nType, HIWORD(wParam));
    }
    return false;
}

void cDbPage::OnSetActive()
{
    LoadSelected();
    OnActivated();
    if (m_lpDbSheet)
        m_lpDbSheet->OnPageActive(this);
}

LRESULT cDbPage::MsgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DESTROY:
        if (m_lpDbSheet)
            m_lpDbSheet->OnPageDestroyed(this);
        break;
    default:
        break;
    }
    return cSheetPage::MsgProc(hWnd, message, wParam, lParam);
}
