#include "game/shell/win32/MainWindow.h"

#include "common/log/Log.h"
#include "common/platform/Sys.h"
#include "common/render/DDPrimary.h"
#include "common/render/DDRender.h"
#include "game/data/GameGlobals.h"
#include "game/data/records/EdFlow.h"
#include "game/shell/PauseLoops.h"
#include "game/shell/Requests.h"
#include "game/shell/ShellState.h"
#include "game/shell/win32/EditorLink.h"
#include "game/shell/win32/GameThreads.h"
#include "game/shell/win32/GlobalWindows.h"

// The window manager and the main window come first in the fixed order of
// the global objects (numbers 1 and 2): built before the objects of
// GameGlobals.cpp, destroyed after them.
__attribute__((init_priority(kFirstGlobalsPriority))) cDlgManager DialogManager;
__attribute__((init_priority(kFirstGlobalsPriority))) static cGlobalTraceMark g_mark1(1);
__attribute__((init_priority(kFirstGlobalsPriority))) cMainWindow MainWindow;
__attribute__((init_priority(kFirstGlobalsPriority))) static cGlobalTraceMark g_mark2(2);

namespace {
// Requests being served on the window thread (a dialog or a stage load
// inside a request runs its own message loop).
int g_requestDepth = 0;
bool g_closeDeferred = false;

void UpdateClientRect(HWND hWnd)
{
    RECT r;
    if (!GetClientRect(hWnd, &r))
        return;
    POINT tl = {r.left, r.top}, br = {r.right, r.bottom};
    ClientToScreen(hWnd, &tl);
    ClientToScreen(hWnd, &br);
    g_rcClient.left = tl.x;
    g_rcClient.top = tl.y;
    g_rcClient.right = br.x;
    g_rcClient.bottom = br.y;
}
} // namespace

void cMainWindow::Init()
{
    InitWindow(0, nullptr, nullptr);
    m_lpDlgProc = nullptr;
}

LRESULT CALLBACK cMainWindow::WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return MainWindow.OnMessage(hWnd, message, wParam, lParam);
}

LRESULT cMainWindow::OnMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    m_hWnd = hWnd;
    if (!m_bCreated)
        m_bCreated = 1;
    UpdateMouse(false, 7);

    switch (message) {
    case WM_CREATE:
        m_bCreated = 1;
        return 0;
    case WM_DESTROY:
        ErrorLog("WM_DESTROY");
        // Sent while the window still exists: the editor knows its game by
        // the window's process.
        if (g_bTestPlay)
            NotifyEditorEnd(1);
        g_hMainWnd = nullptr;
        m_hWnd = nullptr;
        PostQuitMessage(0);
        return 0;
    case WM_MOVE:
        UpdateClientRect(hWnd);
        return 0;
    case WM_SIZE:
        UpdateStyle();
        UpdateClientRect(hWnd);
        if (m_hStatusBar)
            SendMessageW(m_hStatusBar, WM_SIZE, wParam, lParam);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(hWnd, &ps);
        if (!lpDTCon && g_bStartupDone)
            DDPresentPrimary(0, 0, &g_rcClient);
        EndPaint(hWnd, &ps);
        return 0;
    }
    case WM_CLOSE:
        OnClose(hWnd);
        return 0;
    case WM_ACTIVATEAPP:
        g_bActive = wParam ? 1 : 0;
        return 0;
    case WM_GETMINMAXINFO:
        FillTrackSizes(lParam);
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE)
            PostMessageW(hWnd, WM_CLOSE, 0, 0);
        return 0;
    case WM_COMMAND:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        return 0;
    case WM_PALETTECHANGED:
        if (reinterpret_cast<HWND>(wParam) == hWnd)
            return 0;
        DDSelectPalette();
        return 0;
    case WM_QUERYNEWPALETTE:
        DDSelectPalette();
        return 0;
    default:
        break;
    }
    if (IsGameRequest(message)) {
        // Only the program's own threads ask, each waiting in SysSendMessage
        // for this very message. The same numbers posted or sent by another
        // program (or broadcast) would open a dialog or load a stage beside a
        // running game thread, or inside a request's own dialog.
        SysOwnSend* own = SysTakeOwnSend(hWnd, message, wParam, lParam);
        if (!own)
            return 0;
        {
            // Ended however the request leaves (an exception swallowed at the
            // kernel callback on x64 Windows included): its sender waits for
            // the end, and a raised depth would put off every later close.
            struct cServing {
                SysOwnSend* send;
                explicit cServing(SysOwnSend* s) : send(s) { ++g_requestDepth; }
                ~cServing()
                {
                    --g_requestDepth;
                    SysEndOwnSend(send);
                }
                cServing(const cServing&) = delete;
                cServing& operator=(const cServing&) = delete;
            } serving(own);
            HandleGameRequest(message, wParam, lParam);
        }
        // A close asked for while the request ran its own message loop.
        if (g_requestDepth == 0 && g_closeDeferred) {
            g_closeDeferred = false;
            PostMessageW(hWnd, WM_CLOSE, 0, 0);
        }
        return 0;
    }
    return DefWindowProcW(hWnd, message, wParam, lParam);
}

void cMainWindow::OnClose(HWND hWnd)
{
    if (AskPauseLoopToClose()) {
        // The pause loop ends its command (the ranking view its view) first;
        // the play scene closes again once it has ended. The two never run
        // together. (A loop that is only starting has no queue yet: it sees
        // the close itself.)
        if (const DWORD id = thPause.m_dwThreadID) {
            ErrorLog("WM_CLOSE thPause.m_hThread");
            PostThreadMessageW(id, WM_QUIT, 0, 0);
        } else if (const DWORD view = thRanking.m_dwThreadID) {
            ErrorLog("WM_CLOSE thRanking.m_hThread");
            PostThreadMessageW(view, WM_QUIT, 0, 0);
        } else {
            ErrorLog("WM_CLOSE thPause.m_hThread");
        }
        return;
    }
    // From here on no pause loop starts: a blocking command that begins now
    // ends at once, and the game thread reads its WM_QUIT.
    if (g_requestDepth > 0) {
        // The requester waits for this request: the threads can stop only
        // after it has been answered.
        g_closeDeferred = true;
        return;
    }
    ErrorLog("WM_CLOSE 成功！");
    SetRequestsClosing(true);
    BgmManager.Stop();
    // A stage load runs on the thread that asked for it and ends with that
    // thread's WM_QUIT (the game thread's, below).
    StopThread(thPause, "thPause", 3000);
    StopThread(thRanking, "thRanking", 3000);
    ErrorLog("thPause.Exit()");
    StopThread(thGame, "thGame", 3000);
    ErrorLog("thGame.Exit()");
    DestroyWindow(hWnd);
}
