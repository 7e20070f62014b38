// cThread: the wrapper that starts, suspends, resumes, joins and stops the
// worker threads of the programs (the game loop, the pause loop, loaders).
// A thread procedure run under it leaves its loop when it finds WM_QUIT in its
// message queue; Exit posts WM_QUIT and terminates a thread that has not ended
// after 200 polls (about 200 ms).
#pragma once
#include "WinTypes.h"

class cThread {
public:
    typedef unsigned(__stdcall* Procedure)(void* argument);

    cThread() = default;
    cThread(const cThread&) = delete;
    cThread& operator=(const cThread&) = delete;
    // Exit.
    ~cThread();

    // Begins a thread running procedure(argument) (not suspended); false when
    // none could be started. A thread still held is let go (its handle closed).
    bool Start(Procedure procedure, void* argument);
    // Blocks until the thread has ended (polling every 1 ms), then lets it go.
    void Wait();
    // SuspendThread; true without a thread, false when the call fails.
    bool Suspend();
    // ResumeThread; true without a thread, false when the call fails.
    bool Resume();
    // Stops the thread: resumes it, posts WM_QUIT until it ends, terminates it
    // from the 200th poll on; writes "Exit A" .. "Exit E" to the error log.
    // Nothing without a thread. Blocks the caller until the thread has ended.
    void Exit();

    DWORD m_dwThreadID = 0;     // target of posted thread messages
    HANDLE m_hThread = nullptr; // null while no thread is held
};
