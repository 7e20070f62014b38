#include "WinTypes.h"

#include "common/log/Log.h"
#include "game/data/StageLoader.h"
#include "game/data/win32/LoaderThread.h"

namespace {
unsigned __stdcall LoadStageThreadProc(void* arg)
{
    // A message queue of its own, so that the starter's WM_APP and Exit's
    // WM_QUIT can reach the thread. The load itself never reads the queue: it
    // checks the thread's stop request between records.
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

void RunStageLoaderThread(cStageLoadJob& job)
{
    job.m_pStop = thLoader.StopFlag();
    if (!thLoader.Start(LoadStageThreadProc, &job)) {
        ReportLogErr("%s", "ステージ読み込みスレッドを開始できません");
        return;
    }
    // A handle of this loop's own: a window that closes meanwhile stops the
    // thread and lets its handle go (thLoader.Exit).
    HANDLE h = thLoader.Share();
    // Until the new thread's queue exists; a thread that has already ended
    // never will have one.
    while (!PostThreadMessageW(thLoader.m_dwThreadID, WM_APP, 0, 0) && !ThreadEnded(h))
        Sleep(0);

    MSG msg;
    bool quit = false;
    WPARAM quitCode = 0;
    // The queue is read at least once, so a WM_QUIT that came before a quick
    // load ended still stops it instead of depending on the thread's speed.
    for (bool first = true; !quit && (first || !ThreadEnded(h)); first = false) {
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                ErrorLog("msg.message == WM_QUIT");
                quit = true;
                quitCode = msg.wParam;
                break;
            }
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        // Sleeps until the thread ends or a message arrives, instead of
        // spinning a processor for the whole load.
        if (!quit && !ThreadEnded(h))
            MsgWaitForMultipleObjects(1, &h, FALSE, INFINITE, QS_ALLINPUT);
    }
    // On WM_QUIT the stop request ends the load at its next record; either
    // way the job is not left before the thread has ended.
    thLoader.Exit();
    if (h)
        CloseHandle(h);
    if (quit) {
        // The caller's own loop still has to see it to end.
        PostQuitMessage(static_cast<int>(quitCode));
        job.m_bQuit = true;
    }
}
