/*
 * Runs the number and text dialogs modally and keeps the progress window open between two calls.
 * Each kind has one global slot that owns its dialog: the entry function empties the slot through
 * Discard, builds a new dialog and, for the modal kinds, hands it to RunModal, which stores it,
 * waits for the answer and discards it again. ShowProgress leaves its dialog in the slot until
 * CloseProgress or the next ShowProgress.
 */
#include "editor/framework/win32/InputDialogs.h"

#include <new>

#include "common/platform/win32/Sjis.h"
#include "common/util/MesBox.h"
#include "common/util/win32/DlgText.h"
#include "editor/framework/win32/EdBoxes.h"

namespace {

cValueInputDialog* g_lpValue = nullptr;
cStringInputDialog* g_lpString = nullptr;
cProgressDialog* g_lpProgress = nullptr;

// Empties the slot before the dialog is torn down, so the Current... functions give null rather
// than a dying object. A modeless window is destroyed before its object is deleted; an empty slot
// passes through without effect.
template <class Dialog>
void Discard(Dialog*& p)
{
    Dialog* d = p;
    p = nullptr;
    if (d && d->m_bModeless)
        d->DestroyModeless();
    delete d;
}

// Takes ownership of fresh, which may be null after a failed allocation: that is reported and
// answered like a cancel. The slot is filled before DoModal so that the dialog can be reached
// while it runs, and the result is kept before Discard deletes the object. A DoModal result of 1
// counts as OK; 2 or -1, for example, gives 0.
template <class Dialog>
int32_t RunModal(Dialog*& slot, Dialog* fresh, int32_t nRun = 0)
{
    if (!fresh) {
        OutOfMemory();
        return 0;
    }
    slot = fresh;
    const int32_t r = static_cast<int32_t>(fresh->DoModal(nRun));
    Discard(slot);
    return r == 1 ? 1 : 0;
}

} // namespace

template <class T>
LRESULT cInputDialog<T>::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    cRecordDialog<T>::OnInitDialog(wParam, lParam);
    SetWindowTextW(this->m_hWnd, SjisToWide(m_strCaption.c_str()).c_str());
    // m_nX alone decides whether a position was given, so both coordinates have to be set
    // together, before the dialog runs.
    if (m_nX != kNoPosition)
        this->Move(m_nX, m_nY);
    SetFocus(GetDlgItem(this->m_hWnd, IDC_INPUT_EDIT));
    SendDlgItemMessageW(this->m_hWnd, IDC_INPUT_EDIT, EM_SETSEL, 0, -1);
    return 0;
}

// The body of OnInitDialog is visible in this source file alone, so a further record type needs
// its own instantiation here.
template class cInputDialog<int32_t>;
template class cInputDialog<cString>;

cValueInputDialog::cValueInputDialog(cWindowBase* lpParent, cDlgManager* lpManager, cCtrlBase* lpAnchor,
                                     int32_t bCenter, int32_t* lpValue, int32_t nMin, int32_t nMax,
                                     const char* lpCaption)
    : cInputDialog(lpValue, IDD_VALUE_INPUT, lpParent, lpManager, lpAnchor, bCenter, lpCaption)
{
    // Bound to m_Work and not to *lpValue, so typing leaves the caller's number alone until OK.
    BindValue(IDC_INPUT_EDIT, &m_Work, nMin, nMax, IDC_INPUT_SPIN);
}

cStringInputDialog::cStringInputDialog(cWindowBase* lpParent, cDlgManager* lpManager, cCtrlBase* lpAnchor,
                                       int32_t bCenter, cString* lpText, int32_t nMaxLength, int32_t bWide,
                                       const char* lpCaption)
    : cInputDialog(lpText, IDD_STRING_INPUT, lpParent, lpManager, lpAnchor, bCenter, lpCaption)
{
    BindText(IDC_INPUT_EDIT, &m_Work, nMaxLength, bWide);
}

cProgressDialog::cProgressDialog(cWindowBase* lpParent, cDlgManager* lpManager, cWindowBase* lpPlace,
                                 int32_t bCenter, const char* lpMessage, const char* lpTitle)
    : cDialogBase(IDD_PROGRESS, lpParent, 0, lpManager, lpPlace, bCenter)
{
    m_strMessage = lpMessage;
    m_strTitle = lpTitle;
}

LRESULT cProgressDialog::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    cDialogBase::OnInitDialog(wParam, lParam);
    SetWindowTextW(m_hWnd, SjisToWide(m_strTitle.c_str()).c_str());
    SetDlgItemString(m_hWnd, IDC_PROGRESS_TEXT, m_strMessage);
    return 0;
}

LRESULT cProgressDialog::MsgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT r = WndProc(hWnd, message, wParam, lParam);
    // Only CloseProgress ends it: the operation it stands for is still running.
    if (message == WM_CLOSE)
        return TRUE;
    return r;
}

int32_t InputValue(cWindowBase* lpParent, cDlgManager* lpManager, int32_t* lpValue, int32_t nMin, int32_t nMax,
                   const char* lpCaption, cCtrlBase* lpAnchor, int32_t bCenter)
{
    // The previous dialog has to go first: RunModal overwrites the slot without deleting what it
    // held.
    Discard(g_lpValue);
    return RunModal(g_lpValue, new (std::nothrow) cValueInputDialog(lpParent, lpManager, lpAnchor, bCenter, lpValue,
                                                                    nMin, nMax, lpCaption));
}

int32_t InputValueAt(cWindowBase* lpParent, cDlgManager* lpManager, int32_t* lpValue, int32_t nMin, int32_t nMax,
                     const char* lpCaption, int32_t x, int32_t y)
{
    Discard(g_lpValue);
    cValueInputDialog* d =
        new (std::nothrow) cValueInputDialog(lpParent, lpManager, nullptr, 0, lpValue, nMin, nMax, lpCaption);
    if (d) {
        d->m_nX = x;
        d->m_nY = y;
    }
    // The manager's other windows are disabled by the run, which gives them
    // back before the dialog goes, so the calling window is active again.
    return RunModal(g_lpValue, d, lpManager ? kRunDisableOthers : 0);
}

int32_t InputString(cWindowBase* lpParent, cDlgManager* lpManager, cString* lpText, int32_t nMaxLength,
                    int32_t bWide, const char* lpCaption, cCtrlBase* lpAnchor, int32_t bCenter)
{
    Discard(g_lpString);
    return RunModal(g_lpString, new (std::nothrow) cStringInputDialog(lpParent, lpManager, lpAnchor, bCenter, lpText,
                                                                      nMaxLength, bWide, lpCaption));
}

void ShowProgress(cWindowBase* lpParent, cDlgManager* lpManager, const char* lpMessage, const char* lpTitle,
                  cWindowBase* lpPlace, int32_t bCenter, int32_t bWaitCursor)
{
    Discard(g_lpProgress);
    g_lpProgress = new (std::nothrow) cProgressDialog(lpParent, lpManager, lpPlace, bCenter, lpMessage, lpTitle);
    if (!g_lpProgress) {
        OutOfMemory();
        return;
    }
    g_lpProgress->CreateModeless(kRunDisableOthers, 1);
    // Painted at once, since the caller's work may keep it from a message loop for a while.
    if (g_lpProgress->m_hWnd)
        UpdateWindow(g_lpProgress->m_hWnd);
    if (bWaitCursor)
        SetWaitCursor();
}

void CloseProgress()
{
    // With no progress window open, just the cursor changes.
    Discard(g_lpProgress);
    SetArrowCursor();
}

cValueInputDialog* CurrentValueDialog() { return g_lpValue; }
cStringInputDialog* CurrentStringDialog() { return g_lpString; }
cProgressDialog* CurrentProgressDialog() { return g_lpProgress; }
