// The whole program on Windows (WinMain's body): logs, the single instance,
// the main window, start-up, the game thread, the message loop and shutdown.
// Returns the exit code: WM_QUIT's wParam after a run, 0 when start-up
// stopped early.
#pragma once
#include <string>

#include "WinTypes.h"

int RunGame(HINSTANCE hInst, const char* lpCmdLine, int nShowState);

// The command line after the program's name (quoted or not) and the spaces
// that follow it, as Shift-JIS; a character without a Shift-JIS form makes
// the result empty and is reported.
std::string CommandLineArguments(const wchar_t* lpCommandLine);

// The second-start rule: when a game of this kit owns a window of class
// "Tarnwick", it is asked to close (WM_CLOSE) and waited for at most
// nTimeoutMs; true when none is left. A window of that class that belongs to
// another program is never touched (false).
bool CloseRunningGame(DWORD nTimeoutMs);
