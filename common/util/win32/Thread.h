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
#include <mutex>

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
    // Wait and Exit may run on two threads at once (the thread that started
    // the held one waits while the window thread stops it): the handle is
    // closed exactly once, by whichever comes second to it.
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

    // True while a thread is held and has not ended.
    bool Running() const;
    // A handle of its own to the held thread, for a caller that waits on it
    // while another thread may let the held one go; the caller closes it.
    // Null without a thread.
    HANDLE Share() const;

    // Set by Exit, cleared by Start; read by the thread itself.
    bool StopRequested() const { return m_bStopRequested.load(std::memory_order_relaxed); }
    const std::atomic<bool>* StopFlag() const { return &m_bStopRequested; }

    // Read by other threads (the window thread's closing order) while the
    // thread that started the held one lets it go.
    std::atomic<DWORD> m_dwThreadID{0};      // target of posted thread messages
    std::atomic<HANDLE> m_hThread{nullptr};  // null while no thread is held

private:
    // Running, of the thread of that id only.
    bool RunningId(DWORD id) const;
    // Closes the held handle when it still is the thread of that id.
    void LetGo(DWORD id);

    mutable std::mutex m_lock;  // over the handle's use and its close
    std::atomic<bool> m_bStopRequested{false};
};
