#include "common/util/win32/Thread.h"

#include <process.h>

#include "common/log/Log.h"

cThread::~cThread() { Exit(); }

bool cThread::Start(Procedure procedure, void* argument)
{
    if (m_hThread) {
        if (WaitForSingleObject(m_hThread, 0) == WAIT_TIMEOUT) {
            ErrorLogF("cThread::Start: thread %lu still runs", static_cast<unsigned long>(m_dwThreadID));
            return false;
        }
        CloseHandle(m_hThread);
        m_hThread = nullptr;
        m_dwThreadID = 0;
    }
    m_bStopRequested = false;
    unsigned id = 0;
    // The run-time library's start, so the C library is set up for the thread.
    uintptr_t h = _beginthreadex(nullptr, 0, procedure, argument, 0, &id);
    if (h == 0)
        return false;
    m_hThread = reinterpret_cast<HANDLE>(h);
    m_dwThreadID = id;
    return true;
}

void cThread::Wait()
{
    if (!m_hThread)
        return;
    while (WaitForSingleObject(m_hThread, 0) == WAIT_TIMEOUT)
        Sleep(1);
    CloseHandle(m_hThread);
    m_hThread = nullptr;
}

bool cThread::Suspend()
{
    if (!m_hThread)
        return true;
    return SuspendThread(m_hThread) != static_cast<DWORD>(-1);
}

bool cThread::Resume()
{
    if (!m_hThread)
        return true;
    return ResumeThread(m_hThread) != static_cast<DWORD>(-1);
}

void cThread::Exit()
{
    if (!m_hThread)
        return;
    m_bStopRequested = true;
    // A suspended thread could never read its WM_QUIT: resumed until its
    // suspend count is 0 (ResumeThread returns the count before the call).
    for (;;) {
        DWORD before = ResumeThread(m_hThread);
        if (before == 0 || before == 1)
            break;
        if (before == static_cast<DWORD>(-1)) {
            if (WaitForSingleObject(m_hThread, 0) != WAIT_TIMEOUT)
                break;
            Sleep(1);
        }
    }
    ErrorLog("Exit A");
    PostThreadMessageW(m_dwThreadID, WM_QUIT, 0, 0);
    ErrorLog("Exit B");
    ErrorLog("Exit C");
    // The first post fails while the thread has no message queue yet: it is
    // repeated at every poll. The thread is waited for, never terminated.
    int polls = 0;
    while (WaitForSingleObject(m_hThread, 1) == WAIT_TIMEOUT) {
        PostThreadMessageW(m_dwThreadID, WM_QUIT, 0, 0);
        if (++polls == 200)
            ReportLogErr("スレッド %lu の終了を待っています", static_cast<unsigned long>(m_dwThreadID));
    }
    ErrorLog("Exit D");
    CloseHandle(m_hThread);
    m_hThread = nullptr;
    ErrorLog("Exit E");
}
