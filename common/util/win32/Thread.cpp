#include "common/util/win32/Thread.h"

#include <process.h>

#include "common/log/Log.h"

cThread::~cThread() { Exit(); }

bool cThread::Start(Procedure procedure, void* argument)
{
    std::lock_guard<std::mutex> hold(m_lock);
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
    m_dwThreadID = id;
    m_hThread = reinterpret_cast<HANDLE>(h);
    return true;
}

bool cThread::RunningId(DWORD id) const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_hThread && m_dwThreadID == id && WaitForSingleObject(m_hThread, 0) == WAIT_TIMEOUT;
}

bool cThread::Running() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_hThread && WaitForSingleObject(m_hThread, 0) == WAIT_TIMEOUT;
}

HANDLE cThread::Share() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    HANDLE own = nullptr;
    if (m_hThread && !DuplicateHandle(GetCurrentProcess(), m_hThread, GetCurrentProcess(), &own, 0, FALSE,
                                      DUPLICATE_SAME_ACCESS))
        own = nullptr;
    return own;
}

void cThread::LetGo(DWORD id)
{
    std::lock_guard<std::mutex> hold(m_lock);
    if (!m_hThread || m_dwThreadID != id)
        return;  // let go already (and perhaps started anew) by another thread
    CloseHandle(m_hThread);
    m_hThread = nullptr;
    m_dwThreadID = 0;
}

void cThread::Wait()
{
    const DWORD id = m_dwThreadID;
    if (!m_hThread)
        return;
    while (RunningId(id))
        Sleep(1);
    LetGo(id);
}

bool cThread::Suspend()
{
    std::lock_guard<std::mutex> hold(m_lock);
    if (!m_hThread)
        return true;
    return SuspendThread(m_hThread) != static_cast<DWORD>(-1);
}

bool cThread::Resume()
{
    std::lock_guard<std::mutex> hold(m_lock);
    if (!m_hThread)
        return true;
    return ResumeThread(m_hThread) != static_cast<DWORD>(-1);
}

void cThread::Exit()
{
    const DWORD id = m_dwThreadID;
    if (!m_hThread)
        return;
    m_bStopRequested = true;
    // A suspended thread could never read its WM_QUIT: resumed until its
    // suspend count is 0 (ResumeThread returns the count before the call).
    for (;;) {
        DWORD before = static_cast<DWORD>(-1);
        {
            std::lock_guard<std::mutex> hold(m_lock);
            if (m_hThread && m_dwThreadID == id)
                before = ResumeThread(m_hThread);
        }
        if (before == 0 || before == 1)
            break;
        if (before == static_cast<DWORD>(-1)) {
            if (!RunningId(id))
                break;
            Sleep(1);
        }
    }
    ErrorLog("Exit A");
    PostThreadMessageW(id, WM_QUIT, 0, 0);
    ErrorLog("Exit B");
    ErrorLog("Exit C");
    // The first post fails while the thread has no message queue yet: it is
    // repeated at every poll. The thread is waited for, never terminated.
    int polls = 0;
    while (RunningId(id)) {
        Sleep(1);
        PostThreadMessageW(id, WM_QUIT, 0, 0);
        if (++polls == 200)
            ReportLogErr("スレッド %lu の終了を待っています", static_cast<unsigned long>(id));
    }
    ErrorLog("Exit D");
    LetGo(id);
    ErrorLog("Exit E");
}
