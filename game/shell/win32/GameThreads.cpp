#include "game/shell/win32/GameThreads.h"

#include <algorithm>
#include <vector>

#include "common/log/Log.h"
#include "common/platform/Sys.h"
#include "game/shell/Game.h"
#include "game/shell/ShellState.h"
#include "game/shell/ShellWindow.h"

std::atomic<int32_t> GameThreadsHeld{0};

namespace {
// The threads whose last stop timed out (window thread only).
std::vector<const cThread*> g_stuck;

void MarkStuck(const cThread& thread, bool bStuck)
{
    auto at = std::find(g_stuck.begin(), g_stuck.end(), &thread);
    if (bStuck && at == g_stuck.end())
        g_stuck.push_back(&thread);
    else if (!bStuck && at != g_stuck.end())
        g_stuck.erase(at);
}
} // namespace

unsigned __stdcall GameLoop(void*)
{
    MSG msg;
    for (;;) {
        if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                ErrorLog("GameLoop WM_QUIT!");
                return 1;
            }
            continue;  // the start handshake's WM_APP among them
        }
        if (!g_bActive || GameThreadsHeld) {
            Sleep(1);
            continue;
        }
        if (!Game.Step()) {
            PostMessageW(g_hMainWnd, WM_CLOSE, 0, 0);
            return 1;
        }
    }
}

bool StartGameThread()
{
    if (!thGame.Start(GameLoop, nullptr))
        return false;
    // Until the new thread's queue exists, so that a later WM_QUIT is not lost.
    while (!PostThreadMessageW(thGame.m_dwThreadID, WM_APP, 0, 0) && thGame.Running())
        Sleep(0);
    return true;
}

bool StopThread(cThread& thread, const char* lpName, DWORD nTimeoutMs)
{
    // The thread that started it may let it go meanwhile (the game thread
    // at the end of a pause): its handle is only asked about, never kept.
    const DWORD start = GetTickCount();
    while (thread.Running()) {
        PostThreadMessageW(thread.m_dwThreadID, WM_QUIT, 0, 0);
        if (GetTickCount() - start >= nTimeoutMs) {
            ReportLogErr("%s が終了しません", lpName);
            MarkStuck(thread, true);
            return false;
        }
        // Wakes for messages sent to this thread too: a thread that is
        // sending a request to the window when the stop begins gets its
        // answer (the requests answer at once while closing) and can end.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_SENDMESSAGE);
        MSG msg;
        PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
    thread.Exit();  // the thread has ended: only lets its handle go
    MarkStuck(thread, false);
    return true;
}

bool GameThreadStuck() { return !g_stuck.empty(); }

void SuspendGameThreads() { GameThreadsHeld = 1; }
void ResumeGameThreads() { GameThreadsHeld = 0; }
