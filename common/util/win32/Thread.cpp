#include "common/util/win32/Thread.h"

#include <process.h>

#include "common/log/Log.h"

cThread::~cThread() { Exit(); }

bool cThread::Start(Procedure procedure, void* argument)
{
    unsigned id = 0;
    // The run-time library's start, so the C library is set up for the thread.
    uintptr_t h = _beginthreadex(nullptr, 0, procedure, argument, 0, &id);
    if (h == 0)
        return false;
    if (m_hThread)
        CloseHandle(m_hThread);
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
    // A suspended thread could never read its WM_QUIT.
    while (!Resume())
        Sleep(1);
    ErrorLog("Exit A");
    PostThreadMessageW(m_dwThreadID, WM_QUIT, 0, 0);
    ErrorLog("Exit B");
    ErrorLog("Exit C");
    // The first post fails while the thread has no message queue yet: repeat it.
    int polls = 0;
    while (WaitForSingleObject(m_hThread, 0) == WAIT_TIMEOUT) {
        Sleep(1);
        PostThreadMessageW(m_dwThreadID, WM_QUIT, 0, 0);
        if (++polls >= 200)
            TerminateThread(m_hThread, 0);
    }
    ErrorLog("Exit D");
    CloseHandle(m_hThread);
    m_hThread = nullptr;
    ErrorLog("Exit E");
}
