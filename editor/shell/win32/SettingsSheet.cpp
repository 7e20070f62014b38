#include "editor/shell/win32/SettingsSheet.h"

#include <utility>

#include "common/platform/win32/Sjis.h"

cSettingsSheet::cSettingsSheet(cWindowBase* lpOwner, cDlgManager* lpManager, cPropSheet** lppSlot,
                               std::function<void()> fnClosed)
    : cPropSheet(1, lpOwner, lpManager), m_fnClosed(std::move(fnClosed))
{
    m_lpKey = this;
    if (lpManager && lppSlot)
        lpManager->RegisterSheet(static_cast<cPropSheet*>(this), lppSlot);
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
    if (m_hWnd && IsWindow(m_hWnd)) {
        // Its owner goes first (the editor closes): nothing is to be told.
        m_bDiscarding = true;
        DestroyWindow(m_hWnd);
    }
    m_hWnd = nullptr;
    for (cDialogBase* page : m_Pages)
        delete page;
    m_Pages.clear();
}

bool cSettingsSheet::CreatePages(const char* lpCaption)
{
    if (!Create())
        return false;
    SetWindowTextW(m_hWnd, SjisToWide(lpCaption ? lpCaption : "").c_str());
    return true;
}

bool cSettingsSheet::Apply()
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
    if (index < 0 || index >= static_cast<int32_t>(m_Pages.size()))
        return nullptr;
    return static_cast<cSettingsPage*>(m_Pages[static_cast<size_t>(index)]);
}

int32_t cSettingsSheet::PageIndex(const cDialogBase* lpPage) const
{
    for (size_t i = 0; i < m_Pages.size(); ++i)
        if (m_Pages[i] == lpPage)
            return static_cast<int32_t>(i);
    return -1;
}

void cSettingsSheet::OnPageDestroyed(cSettingsPage* lpPage)
{
    // Only a sheet the author closed tells its owner: one destroyed with its
    // owner (owned windows go first as the editor closes) would give back a
    // hold and repaint on a dying editor.
    if (PageIndex(lpPage) != 0 || m_bDiscarding || !m_bClosedByAuthor || !m_fnClosed)
        return;
    // Once: the callback may open windows that outlive this sheet.
    std::function<void()> closed = std::move(m_fnClosed);
    m_fnClosed = nullptr;
    closed();
}

void cSettingsSheet::Close()
{
    if (m_hWnd)
        PostMessageW(m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
}

cSettingsPage::cSettingsPage(WORD wResID, cSettingsSheet* lpSheet)
    : cBoundDialog(wResID, nullptr, kWindowKindPage, lpSheet ? lpSheet->m_lpManager : nullptr), m_lpSettings(lpSheet)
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

LRESULT cSettingsPage::MsgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DESTROY:
        m_bPageReady = 0;
        OnPageDestroy();
        if (m_lpSettings)
            m_lpSettings->OnPageDestroyed(this);
        break;
    case WM_NOTIFY: {
        const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
        if (!hdr || hdr->hwndFrom != GetParent(hWnd))
            break;
        LRESULT result = 0;
        switch (hdr->code) {
        case PSN_SETACTIVE:
            if (m_bPageReady)
                UpdateCtrls();
            break;
        case PSN_KILLACTIVE:
            result = FALSE;
            break;
        case PSN_APPLY:
            // The system tells every page that has a window; the sheet's
            // apply stores them all, so the first page runs it (the sheet
            // opens on it, so it always has a window).
            // A failed write keeps the sheet open with the edits in it.
            if (m_lpSettings && m_lpSettings->PageIndex(this) == 0 && !m_lpSettings->Apply())
                result = PSNRET_INVALID_NOCHANGEPAGE;
            else
                result = PSNRET_NOERROR;
            break;
        default:
            return cBoundDialog::MsgProc(hWnd, message, wParam, lParam);
        }
        SetWindowLongPtrW(hWnd, DWLP_MSGRESULT, result);
        return TRUE;
    }
    default:
        break;
    }
    return cBoundDialog::MsgProc(hWnd, message, wParam, lParam);
}
