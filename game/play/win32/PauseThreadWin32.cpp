// The pause loop and the ranking view on their own threads (thPause,
// thRanking), as the program's closing order expects: the window's close
// finds the loop running, sets the quit request and posts WM_QUIT to it.
#include "WinTypes.h"
#include "common/log/Log.h"
#include "game/play/PauseThread.h"
#include "game/play/PlayScene.h"
#include "game/shell/win32/GameThreads.h"

namespace {
unsigned __stdcall PauseThreadEntry(void* lpScene) { return PauseThreadProc(static_cast<cPlayScene*>(lpScene)); }
unsigned __stdcall RankingThreadEntry(void* lpScene) { return RankingThreadProc(static_cast<cPlayScene*>(lpScene)); }

// Runs one nested loop on its thread and waits for it to end.
bool RunLoopThread(cThread& thread, unsigned(__stdcall* entry)(void*), cPlayScene& scene, const char* lpFailure)
{
    // The program is closing: the loop ends at once, as if closed while it
    // ran.
    if (!BeginPauseLoop()) {
        scene.AskQuit();
        return true;
    }
    if (!thread.Start(entry, &scene)) {
        ErrorLog(lpFailure);
        if (EndPauseLoop())
            scene.AskQuit();
        return false;
    }
    // Until the new thread's queue exists, so that the window's WM_QUIT is
    // never lost.
    while (!PostThreadMessageW(thread.m_dwThreadID, WM_APP, 0, 0) && thread.Running())
        Sleep(0);
    // The window thread's closing order may let the ended thread go first.
    thread.Wait();
    // Also a close that came as the loop was ending.
    if (EndPauseLoop())
        scene.AskQuit();
    return true;
}
} // namespace

bool RunPauseThread(cPlayScene& scene) { return RunLoopThread(thPause, PauseThreadEntry, scene, "thPause を開始できません"); }

bool RunRankingThread(cPlayScene& scene)
{
    return RunLoopThread(thRanking, RankingThreadEntry, scene, "thRanking を開始できません");
}

bool PauseQuitArrived()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        if (msg.message == WM_QUIT)
            return true;
    return false;
}

void PostPauseQuit() { PostThreadMessageW(GetCurrentThreadId(), WM_QUIT, 0, 0); }

void PauseFrameStarts() {}
