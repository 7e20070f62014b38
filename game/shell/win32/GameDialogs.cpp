/*
 * Connects the controls of the two dialogs to the caller's data. OnInitDialog attaches each
 * control to a value and shows it; only the OK command copies the controls back, so every other
 * way out leaves the data as it was. Both dialogs send their messages through DialogMsg, which
 * adds the close box and focus rules around the framework's WndProc. The dialogs hold a reference
 * or pointer to the caller's data, which must outlive them.
 */
#include "game/shell/win32/GameDialogs.h"

#include "common/log/Log.h"
#include "common/platform/win32/Sjis.h"
#include "common/record/SafeSave.h"
#include "common/window/EditParam.h"
#include "game/data/DataPaths.h"
#include "game/data/records/EdSystem.h"
#include "game/data/records/OptionRecords.h"
#include "game/data/records/StorySave.h"
#include "game/shell/Game.h"
#include "game/shell/win32/GameDialogIds.h"
#include "game/shell/win32/GlobalWindows.h"

namespace {
constexpr int32_t kNameChars = 3;
constexpr int32_t kStartKindOptions = 5;

// A missing control reads as unchecked, and any nonzero state counts as 1, so callers store only 0
// or 1.
int32_t Checked(HWND h) { return h && SendMessageW(h, BM_GETCHECK, 0, 0) != 0 ? 1 : 0; }
void SetChecked(HWND h, bool on)
{
    if (h)
        SendMessageW(h, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

// Moves the dialog's top-left to a point of the game screen and the cursor
// to an offset from it.
void PlaceOnGameScreen(cDialogBase& dlg, HWND hMainWnd, int32_t x, int32_t y, int32_t cursorX, int32_t cursorY)
{
    const POINT p = GameScreenToDesktop(hMainWnd, x, y);
    // With the client area's corner at desktop point (200, 150), the start dialog's offset 133,
    // 104 puts it at (333, 254), and its cursor offset 181, 198 puts the cursor at (514, 452). The
    // zero width and height are ignored because of SWP_NOSIZE.
    SetWindowPos(dlg.m_hWnd, nullptr, p.x, p.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetCursorPos(p.x + cursorX, p.y + cursorY);
}

// Both dialogs: the close box ends with 0; the rest goes to the framework.
LRESULT DialogMsg(cDialogBase& dlg, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CLOSE) {
        dlg.End(0);
        return TRUE;
    }
    const LRESULT r = dlg.WndProc(hWnd, message, wParam, lParam);
    if (message == WM_DESTROY)
        return TRUE;
    if (message == WM_INITDIALOG) {
        // The focus an initialisation gave stays where it was put.
        HWND focus = GetFocus();
        // FALSE tells Windows not to set the focus itself; TRUE would move it to the default
        // control and undo the SetFocus in cNameDialog::OnInitDialog.
        return focus && IsChild(hWnd, focus) ? FALSE : TRUE;
    }
    return r;
}
} // namespace

POINT GameScreenToDesktop(HWND hMainWnd, int32_t x, int32_t y)
{
    POINT p = {x, y};
    if (hMainWnd && IsWindow(hMainWnd))
        ClientToScreen(hMainWnd, &p);
    return p;
}

cString* NameDialogTarget()
{
    // Tested first, so the options' name wins even if a play scene exists. The pointer leads to
    // the live data, which the dialog's OK changes directly.
    if (Game.m_nStartKind == kStartKindOptions)
        return &OptionData.m_strRankingName;
    if (PlayScene)
        return &PlayData.m_strRankingName;
    return nullptr;
}

// ---------------------------------------------------------------- controls

void cRadioCtrl::Attach(cDialogBase* lpOwner, WORD wID, int32_t* lpValue, int32_t nOwnValue)
{
    cCtrlBase::Attach(lpOwner, wID);
    m_lpValue = lpValue;
    m_nOwnValue = nOwnValue;
}

void cRadioCtrl::DataToCtrl()
{
    // Several radios can share one int: with m_nRenderer at 1 the Direct3D button is checked, at 0
    // the DirectDraw button, at 2 neither.
    if (m_lpValue)
        SetChecked(m_hWnd, *m_lpValue == m_nOwnValue);
}

void cRadioCtrl::CtrlToData()
{
    // An unchecked button must not write, or it would overwrite the choice its checked neighbour
    // stores in the same int.
    if (m_lpValue && Checked(m_hWnd))
        *m_lpValue = m_nOwnValue;
}

void cFlagCheckCtrl::Attach(cDialogBase* lpOwner, WORD wID, int32_t* lpValue)
{
    cCtrlBase::Attach(lpOwner, wID);
    m_lpValue = lpValue;
}

void cFlagCheckCtrl::DataToCtrl()
{
    // Any nonzero value shows as checked but is stored back as 1, so a 5 becomes 1 after OK.
    if (m_lpValue)
        SetChecked(m_hWnd, *m_lpValue != 0);
}

void cFlagCheckCtrl::CtrlToData()
{
    if (m_lpValue)
        *m_lpValue = Checked(m_hWnd);
}

// ---------------------------------------------------------------- start dialog

cStartDialog::cStartDialog(cBootConfig& boot, HWND hMainWnd) : m_Boot(boot), m_hMainWnd(hMainWnd)
{
    Init(IDD_GAME_START, nullptr, 0, &DialogManager);
    m_hParent = hMainWnd;
}

LRESULT cStartDialog::MsgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DialogMsg(*this, hWnd, message, wParam, lParam);
}

LRESULT cStartDialog::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    cDialogBase::OnInitDialog(wParam, lParam);
    SetWindowTextW(m_hWnd, SjisToWide(SystemData.m_strTitle.c_str()).c_str());
    m_Direct3D.Attach(this, IDC_START_D3D, &m_Boot.m_nRenderer, 1);
    m_DirectDraw.Attach(this, IDC_START_DD, &m_Boot.m_nRenderer, 0);
    m_DontShow.Attach(this, IDC_START_DONT_SHOW, &m_Boot.m_bDontShow);
    AddCtrl(&m_Direct3D);
    AddCtrl(&m_DirectDraw);
    AddCtrl(&m_DontShow);
    // Comes after all three controls are attached and added, since it fills the controls the
    // dialog knows by then.
    AllDataToCtrl();
    // Any choice but Direct3D is DirectDraw.
    if (m_Boot.m_nRenderer != 1)
        SetChecked(m_DirectDraw.m_hWnd, true);
    PlaceOnGameScreen(*this, m_hMainWnd, 133, 104, 181, 198);
    return 0;
}

void cStartDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    cDialogBase::OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
    case IDC_START_OK:
        AllCtrlToData();
        // Through a new file: a write cut short keeps the earlier choice.
        // The game starts either way; the lost choice is reported.
        if (!SaveRecordFileSafely(m_Boot, DataPath(PATH_BOOT)))
            ReportLogErr("%s の保存に失敗しました！", DataPath(PATH_BOOT));
        End(IDOK);
        break;
    case IDC_START_QUIT:
    // Windows sends IDCANCEL for the Escape key, so Escape counts as quitting.
    case IDCANCEL:
        End(0);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- name dialog

cNameDialog::cNameDialog(cString* lpName, HWND hMainWnd) : m_lpName(lpName), m_hMainWnd(hMainWnd)
{
    Init(IDD_GAME_NAME, nullptr, 0, &DialogManager);
    m_hParent = hMainWnd;
}

LRESULT cNameDialog::MsgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DialogMsg(*this, hWnd, message, wParam, lParam);
}

LRESULT cNameDialog::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    cDialogBase::OnInitDialog(wParam, lParam);
    cEditParam param;
    // Without a name the edit is bound to the dialog's own empty string, so the later CtrlToData
    // has a valid place to write.
    param.Set(IDC_NAME_EDIT, m_lpName ? m_lpName : &m_strEmpty, kNameChars, 1);
    m_Edit.Attach(this, param);
    AddCtrl(&m_Edit);
    m_Edit.DataToCtrl();
    if (m_Edit.m_hWnd) {
        SetFocus(m_Edit.m_hWnd);
        // Selects the whole text, as the end position lies beyond any name, so that typing
        // replaces the old name at once.
        SendMessageW(m_Edit.m_hWnd, EM_SETSEL, 0, 0x7FFFFFFF);
    }
    PlaceOnGameScreen(*this, m_hMainWnd, 240, 220, 80, 65);
    return 0;
}

void cNameDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    cDialogBase::OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
    case IDC_NAME_OK:
        // Unbound, the edit stores into a string of its own.
        m_Edit.CtrlToData();
        End(IDOK);
        break;
    case IDCANCEL:
        End(0);
        break;
    default:
        break;
    }
}
