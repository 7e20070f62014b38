#include "WinTypes.h"

#include "common/log/Log.h"
#include "game/data/StageLoader.h"
#include "game/data/win32/LoaderThread.h"

cThread thLoader;

namespace {
unsigned __stdcall LoadStageThreadProc(void* arg)
{
    // A message queue of its own, so that the starter's WM_APP and Exit's
    // WM_QUIT can reach the thread.
    MSG msg;
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
    cStageLoadJob& job = *static_cast<cStageLoadJob*>(arg);
    RunStageLoadJob(job);
    return job.m_pStage->m_bLoaded ? 1 : 0;
}

bool ThreadEnded(HANDLE h)
{
    return WaitForSingleObject(h, 0) != WAIT_TIMEOUT;
}
}

bool RunStageLoaderThread(cStageLoadJob& job)
{
    if (!thLoader.Start(LoadStageThreadProc, &job))
        return false;
    // Until the new thread's queue exists; a thread that has already ended
    // never will have one.
    while (!PostThreadMessageW(thLoader.m_dwThreadID, WM_APP, 0, 0) && !ThreadEnded(thLoader.m_hThread))
        Sleep(0);

    MSG msg;
    while (!ThreadEnded(thLoader.m_hThread)) {
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                ErrorLog("msg.message == WM_QUIT");
                thLoader.Exit();
                return false;
            }
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        // Sleeps until the thread ends or a message arrives, instead of
        // spinning a processor for the whole load.
        HANDLE h = thLoader.m_hThread;
        MsgWaitForMultipleObjects(1, &h, FALSE, INFINITE, QS_ALLINPUT);
    }
    thLoader.Exit();
    return true;
}
