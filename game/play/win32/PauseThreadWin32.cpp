// The pause loop on its own thread (thPause), as the program's closing
// order expects: the window's close finds it running, sets the quit request
// and posts WM_QUIT to it.
#include "WinTypes.h"
#include "common/log/Log.h"
#include "game/play/PauseThread.h"
#include "game/play/PlayScene.h"
#include "game/shell/win32/GameThreads.h"

namespace {
unsigned __stdcall PauseThreadEntry(void* lpScene) { return PauseThreadProc(static_cast<cPlayScene*>(lpScene)); }
}

bool RunPauseThread(cPlayScene& scene)
{
    // The program is closing: the command ends at once, as if closed while
    // it waited.
    if (!BeginPauseLoop()) {
        scene.m_bQuit = 1;
        return true;
    }
    if (!thPause.Start(PauseThreadEntry, &scene)) {
        ErrorLog("thPause を開始できません");
        if (EndPauseLoop())
            scene.m_bQuit = 1;
        return false;
    }
    // Until the new thread's queue exists, so that the window's WM_QUIT is
    // never lost.
    while (!PostThreadMessageW(thPause.m_dwThreadID, WM_APP, 0, 0) && thPause.Running())
        Sleep(0);
    // The window thread's closing order may let the ended thread go first.
    thPause.Wait();
    // Also a close that came as the loop was ending.
    if (EndPauseLoop())
        scene.m_bQuit = 1;
    return true;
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
