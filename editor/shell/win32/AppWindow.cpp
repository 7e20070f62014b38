#include "editor/shell/win32/AppWindow.h"

#include <cstring>

#include "common/log/Log.h"
#include "common/platform/Sys.h"
#include "common/window/win32/DialogBase.h"
#include "editor/data/EditState.h"
#include "editor/framework/win32/EdBoxes.h"
#include "editor/framework/win32/PropSheet.h"
#include "editor/framework/EdClose.h"
#include "editor/shell/win32/EditorApp.h"
#include "editor/shell/win32/StageEditorLink.h"
#include "game/data/records/EdStage.h"
#include "game/data/win32/LoaderThread.h"

// The window manager is built before the top-level window and goes after
// it (one file, one order): every window the editor has registers with it,
// and the last of them leave it as the top-level window's object goes.
cDlgManager EditorWindows;
cAppWindow AppWindow;

namespace {

const char kFinishFirst[] = "開いているダイアログを閉じてから終了してください。";

// The timer that looks, while a test play runs, whether its game has ended.
constexpr UINT_PTR kTestPlayTimer = 0x7E57;
constexpr UINT kTestPlayPollMs = 250;
constexpr UINT kRebuildRetryMs = 100;

// The game's end notice: wParam is its main window (0 from a game that sends
// it once that window is gone); 4 bytes holding 1 after a run, 0 after a
// failed start. The game's main window is of the class "Tarnwick" and
// belongs to another process.
bool IsGameEndNotice(HWND hSender, const COPYDATASTRUCT* cds)
{
    if (!cds || cds->dwData != kGameNoticeEnd || cds->cbData != sizeof(int32_t) || !cds->lpData)
        return false;
    int32_t value;
    std::memcpy(&value, cds->lpData, sizeof value);
    if (value != 0 && value != 1)
        return false;
    if (!hSender)
        return true;
    wchar_t cls[32] = {};
    DWORD pid = 0;
    GetWindowThreadProcessId(hSender, &pid);
    return GetClassNameW(hSender, cls, 32) > 0 && std::wcscmp(cls, L"Tarnwick") == 0 && pid != GetCurrentProcessId();
}

// Where the activation goes back when the author returns to the editor:
// the stage editor, unless a window it opened holds it disabled (a sheet, a
// dialog, the world map); then that window, the one the author last had
// there, else the newest sheet that shows. A disabled window is never made
// active: its keys would act behind the window that holds it. Null: none.
HWND WindowToActivate(HWND hStageEditor)
{
    if (!hStageEditor || IsWindowEnabled(hStageEditor))
        return hStageEditor;
    const auto usable = [](HWND h) { return h && IsWindow(h) && IsWindowVisible(h) && IsWindowEnabled(h); };
    // Windows keeps the last active popup on the top owner of the chain (the
    // stage editor has one of its own above it), not on each owner.
    // The top owner itself (the editor's hidden top window, active after a
    // restore from the taskbar) or a window outside the stage editor's is
    // none of its windows.
    const auto ownedByEditor = [hStageEditor](HWND h) {
        for (HWND o = GetWindow(h, GW_OWNER); o; o = GetWindow(o, GW_OWNER))
            if (o == hStageEditor)
                return true;
        return false;
    };
    const HWND last = GetLastActivePopup(GetAncestor(hStageEditor, GA_ROOTOWNER));
    if (last != hStageEditor && usable(last) && ownedByEditor(last))
        return last;
    const auto& sheets = EditorWindows.m_Sheets;
    for (auto it = sheets.rbegin(); it != sheets.rend(); ++it)
        if (it->m_lpSheet && usable(it->m_lpSheet->m_hWnd))
            return it->m_lpSheet->m_hWnd;
    return nullptr;
}

} // namespace

cAppWindow::~cAppWindow()
{
    DeleteStageEditWindow(m_lpStageEdit);
    m_lpStageEdit = nullptr;
    if (m_hTestPlay)
        CloseHandle(m_hTestPlay);
    m_hTestPlay = nullptr;
}

LRESULT CALLBACK cAppWindow::WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return AppWindow.MsgProc(hWnd, message, wParam, lParam);
}

LRESULT cAppWindow::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    cWindowBase::OnInitDialog(wParam, lParam);
    m_bInitialised = 1;
    return 0;
}

LRESULT cAppWindow::MsgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT base = WndProc(hWnd, message, wParam, lParam);
    m_bFirstMessage = 1;
    switch (message) {
    case WM_DESTROY:
        // A stage load in progress ends before the loop does.
        thLoader.Exit();
        g_hMainWnd = nullptr;
        PostQuitMessage(0);
        return 0;
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_QUERYENDSESSION:
        return OnQueryEndSession();
    case WM_ENDSESSION:
        OnEndSession(wParam != 0);
        return 0;
    case WM_TIMER:
        if (wParam == kTestPlayTimer) {
            TestPlayRunning();
            return 0;
        }
        if (wParam == kRebuildTimer) {
            KillTimer(hWnd, kRebuildTimer);
            if (m_bRebuildWaiting)
                OnUserRebuild(kRebuildKeepStage);
            return 0;
        }
        break;
    case WM_ACTIVATEAPP:
        OnActivateApp(wParam, lParam);
        return 0;
    case WM_MOVE:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        return 0;
    case WM_WINDOWPOSCHANGING:
        // Any placement of this window counts as the application being active.
        SendMessageW(hWnd, WM_ACTIVATEAPP, 1, 0);
        return DefWindowProcW(hWnd, message, wParam, lParam);
    case WM_COPYDATA:
        OnCopyData(reinterpret_cast<HWND>(wParam), reinterpret_cast<const COPYDATASTRUCT*>(lParam));
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE) {
            PostMessageW(hWnd, WM_CLOSE, 0, 0);
            return 0;
        }
        break;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_RESTORE && StageEditHandle(m_lpStageEdit)) {
            RestoreWindows();
            return 0;
        }
        break;
    case kEdMsgDestroyRequest:
        // Only the editor's own request: another program's message of the
        // same number must not end it without its questions.
        if (lParam != EditorMessageKey())
            break;
        DestroyWindow(hWnd);
        return 0;
    case kMsgRebuild:
        if (wParam != kRebuildKeepStage || lParam != EditorMessageKey())
            break;
        OnUserRebuild(wParam);
        return 0;
    default:
        break;
    }
    return base ? 0 : DefWindowProcW(hWnd, message, wParam, lParam);
}

void cAppWindow::OnActivateApp(WPARAM wParam, LPARAM lParam)
{
    AppActive = wParam ? 1 : 0;
    if (!StageEditHandle(m_lpStageEdit) || lParam == 0)
        return;
    if (wParam) {
        RestoreWindows();
        return;
    }
    // Going to the background while minimised: everything stays hidden and
    // only the taskbar button is left.
    if (EditorMode == 0 && StageEditInitialised(m_lpStageEdit) && StageEditMinimised(m_lpStageEdit)) {
        HideStageEditWindows(m_lpStageEdit);
        ShowWindow(m_hWnd, SW_MINIMIZE);
    }
}

void cAppWindow::RestoreWindows()
{
    if (m_hWnd)
        ShowWindow(m_hWnd, SW_RESTORE);
    FocusRestorePending = 1;
    if (EditorMode == 0 && StageEditHandle(m_lpStageEdit) && StageEditInitialised(m_lpStageEdit) &&
        StageEditMinimised(m_lpStageEdit)) {
        ShowStageEditWindows(m_lpStageEdit);
        SetStageEditMinimised(m_lpStageEdit, false);
    }
}

bool cAppWindow::OnCopyData(HWND hSender, const COPYDATASTRUCT* lpData)
{
    // Another program could send the same message: the notice ends a test
    // play only while one runs, only in the form the game sends it, and
    // only from the game this editor started (when the shell named it).
    if (!EditState.m_bTestPlaying || !IsGameEndNotice(hSender, lpData))
        return false;
    if (m_hTestPlay) {
        DWORD pid = 0;
        if (!hSender || !GetWindowThreadProcessId(hSender, &pid) || pid != m_dwTestPlayId)
            return false;
    }
    EndTestPlay();
    return true;
}

void cAppWindow::WatchTestPlay(HANDLE hProcess)
{
    if (m_hTestPlay)
        CloseHandle(m_hTestPlay);
    m_hTestPlay = hProcess;
    m_dwTestPlayId = hProcess ? GetProcessId(hProcess) : 0;
    if (m_hTestPlay && m_hWnd)
        SetTimer(m_hWnd, kTestPlayTimer, kTestPlayPollMs, nullptr);
}

void cAppWindow::EndTestPlay()
{
    if (m_hWnd)
        KillTimer(m_hWnd, kTestPlayTimer);
    if (m_hTestPlay)
        CloseHandle(m_hTestPlay);
    m_hTestPlay = nullptr;
    m_dwTestPlayId = 0;
    if (!EditState.m_bTestPlaying)
        return;
    // The history was released before the game started.
    if (EditState.m_bPathSet)
        EditState.SetUndoCount(Stage);
    if (HWND h = WindowToActivate(StageEditHandle(m_lpStageEdit)))
        SetActiveWindow(h);
    EditState.m_bTestPlaying = 0;
}

bool cAppWindow::TestPlayRunning()
{
    if (m_hTestPlay && WaitForSingleObject(m_hTestPlay, 0) != WAIT_TIMEOUT)
        EndTestPlay();
    return EditState.m_bTestPlaying != 0;
}

bool cAppWindow::ConfirmSaveAll(bool bCancelStops)
{
    return !StageEditHandle(m_lpStageEdit) || StageEditConfirmSave(m_lpStageEdit, bCancelStops);
}

bool cAppWindow::Busy() const
{
    return m_nAsking > 0 || RunningHandlers() > 0 || StageEditBusy(m_lpStageEdit);
}

bool cAppWindow::AskBeforeEnd(bool bExitQuestion, bool bCancelStops)
{
    const cAsking asking(this);
    if (bExitQuestion && !ConfirmExit(m_hWnd))
        return false;
    // The sheets first: what they apply may change the stage or the common
    // palette, whose questions come next.
    const bool sheets = AskToApplySheets(&EditorWindows, bCancelStops);
    if (!sheets && bCancelStops)
        return false;
    return ConfirmSaveAll(bCancelStops) && sheets;
}

void cAppWindow::TellFinishFirst() const
{
    // Its own questions are being answered: nothing more to tell.
    if (m_nAsking > 0)
        return;
    SysMessageBox(kFinishFirst, "終了確認", MB_OK | MB_ICONINFORMATION);
}

void cAppWindow::OnClose()
{
    // Also from the taskbar and the task list. A window waiting in a modal
    // run (its handler on the stack) would be taken down under that handler.
    if (Busy()) {
        TellFinishFirst();
        return;
    }
    if (AskBeforeEnd(true) && m_hWnd)
        DestroyWindow(m_hWnd);
}

LRESULT cAppWindow::OnQueryEndSession()
{
    if (Busy()) {
        TellFinishFirst();
        return FALSE;
    }
    // Cancel keeps the session (and the editor) going.
    if (!AskBeforeEnd(false))
        return FALSE;
    m_bSessionAsked = true;
    return TRUE;
}

void cAppWindow::OnEndSession(bool bEnding)
{
    if (!bEnding) {
        // The session goes on: a later end asks again.
        m_bSessionAsked = false;
        return;
    }
    // The process may end as soon as this returns: the editor ends in order
    // and whatever the author wants kept is written now.
    const bool busy = Busy();
    // Nothing keeps the session going now: a Cancel skips no later question.
    if (!m_bSessionAsked && !busy)
        AskBeforeEnd(false, false);
    m_bSessionAsked = true;
    // A window waiting in a modal run of its own cannot be taken down under
    // that run's code; the session's end ends the process instead.
    if (!busy && m_hWnd)
        DestroyWindow(m_hWnd);
    // After the windows went: the places they record as they go (the stage
    // editor's) are written too, and the loop's end writes nothing again.
    SaveAtExit();
}

void cAppWindow::DeleteWindows()
{
    DeleteStageEditWindow(m_lpStageEdit);
    m_lpStageEdit = nullptr;
    StageEditor = nullptr;
}

void cAppWindow::CreateStageEditWindow()
{
    DeleteStageEditWindow(m_lpStageEdit);
    m_lpStageEdit = nullptr;
    m_lpStageEdit = NewStageEditWindow(this, &EditorWindows);
}

void cAppWindow::OnUserRebuild(WPARAM wParam)
{
    // Only the one request: never the editor left without its windows.
    if (wParam != kRebuildKeepStage)
        return;
    // Every editor window goes: never under a handler that waits in a
    // dialog, a box or a menu (a message handled inside that modal run).
    // The stage has changed already, so the windows are made again as soon
    // as nothing waits any more.
    if (Busy()) {
        if (m_hWnd)
            m_bRebuildWaiting = SetTimer(m_hWnd, kRebuildTimer, kRebuildRetryMs, nullptr) != 0;
        return;
    }
    m_bRebuildWaiting = false;
    if (m_hWnd)
        KillTimer(m_hWnd, kRebuildTimer);
    // The window that asked goes with the rest: let it finish what it does.
    Sleep(100);
    DeleteStageEditWindow(m_lpStageEdit);
    m_lpStageEdit = nullptr;
    StageEditor = nullptr;
    const cString path = EditState.m_strStagePath;
    const int32_t open = EditState.m_bPathSet;
    // The changed marks stay for the save questions: the stage's as the
    // command that asked left it (a loaded stage palette, an edit made while
    // the rebuild waited), the common palette's (not part of the stage).
    const int32_t modified = EditState.m_bModified;
    const int32_t paletteModified = EditState.m_bPaletteModified;
    EditState.Reset();
    EditState.m_strStagePath = path;
    EditState.m_bPathSet = open;
    EditState.m_bModified = modified;
    EditState.m_bPaletteModified = paletteModified;
    ResetMapCursor();
    CreateStageEditWindow();
    StageEditor = m_lpStageEdit;
    CreateStagePaletteWindows(m_lpStageEdit);
    if (HWND h = StageEditHandle(m_lpStageEdit))
        SetFocus(h);
}
