// cThread: the wrapper that starts, suspends, resumes, joins and stops the
// worker threads of the programs (the game loop, the pause loop, loaders).
// A thread procedure run under it leaves its loop when it finds WM_QUIT in its
// message queue; a procedure that works for long without reading its queue
// (the stage loader) checks StopRequested between steps instead. A thread is
// never terminated from outside: one killed in the middle of its work can
// hold a lock (the heap's) for ever and hang the whole program.
#pragma once
#include "WinTypes.h"

#include <atomic>

class cThread {
public:
    typedef unsigned(__stdcall* Procedure)(void* argument);

    cThread() = default;
    cThread(const cThread&) = delete;
    cThread& operator=(const cThread&) = delete;
    // Exit.
    ~cThread();

    // Begins a thread running procedure(argument) (not suspended); false when
    // none could be started, or when the thread this object holds still runs
    // (it would become unreachable). A held thread that has ended is let go.
    bool Start(Procedure procedure, void* argument);
    // Blocks until the thread has ended (polling every 1 ms), then lets it go.
    void Wait();
    // SuspendThread; true without a thread, false when the call fails.
    bool Suspend();
    // ResumeThread; true without a thread, false when the call fails.
    bool Resume();
    // Stops the thread: resumes it, sets the stop request and posts WM_QUIT
    // (again every 1 ms) until the thread has ended by itself; writes
    // "Exit A" .. "Exit E" to the error log, and a line to the report log
    // when the thread is still running after 200 polls. Nothing without a
    // thread. Blocks the caller until the thread has ended.
    void Exit();

    // Set by Exit, cleared by Start; read by the thread itself.
    bool StopRequested() const { return m_bStopRequested.load(std::memory_order_relaxed); }
    const std::atomic<bool>* StopFlag() const { return &m_bStopRequested; }

    DWORD m_dwThreadID = 0;     // target of posted thread messages
    HANDLE m_hThread = nullptr; // null while no thread is held

private:
    std::atomic<bool> m_bStopRequested{false};
};
