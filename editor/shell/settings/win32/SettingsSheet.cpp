#include "editor/shell/settings/win32/SettingsSheet.h"

#include <utility>

#include "common/platform/win32/Sjis.h"

cSettingsSheet::cSettingsSheet(cWindowBase* lpOwner, cDlgManager* lpManager, cPropSheet** lppSlot,
                               std::function<void()> fnClosed)
    : cPropSheet(lpOwner, lpManager, lppSlot, std::move(fnClosed))
{
    // The frame (its buttons and tabs) is held with the pages while a window
    // opened over the sheet takes the input: an OK pressed meanwhile would
    // close that owned window with its edits.
    if (lpManager)
        lpManager->RegisterOther(&m_hWnd);
}

cSettingsSheet::~cSettingsSheet()
{
    if (m_lpManager)
        m_lpManager->UnregisterOther(&m_hWnd);
    DiscardPages();
}

bool cSettingsSheet::ApplySheet(bool)
{
    Keep();
    // Twice: a page may store what another page's values decide.
    for (int32_t pass = 0; pass < 2; ++pass)
        for (cDialogBase* page : m_Pages)
            static_cast<cSettingsPage*>(page)->Commit();
    Complete();
    if (Save())
        return true;
    Restore();
    return false;
}

cSettingsPage* cSettingsSheet::Page(int32_t index) const
{
    return static_cast<cSettingsPage*>(PageAt(index));
}

void cSettingsSheet::Close()
{
    if (m_hWnd)
        PostMessageW(m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
}

cSettingsPage::cSettingsPage(WORD wResID, cSettingsSheet* lpSheet)
    : cSheetPage(wResID, lpSheet), m_lpSettings(lpSheet)
{
}

void cSettingsPage::Commit()
{
    // Unattached controls would store what an empty window shows.
    if (m_bPageReady && m_hWnd)
        AllCtrlToData();
}

LRESULT cSettingsPage::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    m_bPageReady = 0;
    cBoundDialog::OnInitDialog(wParam, lParam);
    m_bPageReady = 1;
    return 0;
}

void cSettingsPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    cBoundDialog::OnCommand(wParam, lParam);
    if (!m_hWnd || !m_bPageReady)
        return;
    if (GetChangedCtrlID(wParam)) {
        if (HWND sheet = GetParent(m_hWnd))
            SendMessageW(sheet, PSM_CHANGED, reinterpret_cast<WPARAM>(m_hWnd), 0);
    }
}

void cSettingsPage::OnSetActive()
{
    if (m_bPageReady)
        UpdateCtrls();
}

LRESULT cSettingsPage::MsgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DESTROY:
        m_bPageReady = 0;
        OnPageDestroy();
        break;
    default:
        break;
    }
    return cSheetPage::MsgProc(hWnd, message, wParam, lParam);
}
