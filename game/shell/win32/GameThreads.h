// The game's threads on Windows: the game thread's loop, the closing order
// that stops the threads before the window goes, and the hold of the frame
// loops around a modal dialog.
#pragma once
#include <atomic>

#include "WinTypes.h"
#include "common/util/win32/Thread.h"
#include "game/shell/PauseLoops.h"

extern cThread thGame;
extern cThread thPause;
extern cThread thRanking;

// A close while thPause or thRanking runs asks that loop to end
// (AskPauseLoopToClose, PauseLoops.h): the play scene ends its blocking
// command or its ranking view and closes the program afterwards.
// Set while a modal dialog of the window thread is open: the frame loops run
// no frame (they sleep) until it is cleared.
extern std::atomic<int32_t> GameThreadsHeld;

// The game thread's procedure: frames while the program is active, until
// WM_QUIT or a frame that asks to close (WM_CLOSE posted to the main window).
unsigned __stdcall GameLoop(void* lpArgument);
// Starts the game thread and waits until its message queue exists.
bool StartGameThread();
// Stops a thread: stop request and WM_QUIT until it ends, serving messages
// sent to this thread meanwhile (a requester waiting on the window never
// blocks the stop). False, with a report line, when it has not ended within
// nTimeoutMs; the thread is then left alone (never terminated).
bool StopThread(cThread& thread, const char* lpName, DWORD nTimeoutMs);
// True while a thread could not be stopped (a later stop of the same thread
// that succeeds takes it back): the program then ends without releasing what
// that thread may still use.
bool GameThreadStuck();
