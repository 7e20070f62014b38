// Message boxes that also work over the full-screen renderer, and the
// out-of-memory exit.
#pragma once
#include "common/util/String.h"
#include "WinTypes.h"

// The renderer installs its own box while it runs full-screen; null removes it.
typedef int (*FullScreenBoxFn)(const char* text, const char* caption, UINT type);
void SetFullScreenBox(FullScreenBoxFn fn);

// Before an error box (the caption "エラー" or the stop icon) shows, its text
// is written unchanged as a line of the report log: the report names what the
// user was told, even when the program ends while the box is open. Nothing
// for any other box. Every route to a box calls it.
void ReportErrorBox(const char* text, const char* caption, UINT type);

// The renderer's box when one is installed, else the system box owned by the
// calling thread's active window. Returns the button pressed. An error box
// has its report line first (ReportErrorBox).
int MesBox(const char* text, const char* caption, UINT type);
// MesBox(text, "エラー", MB_OK).
int ErrBox(const char* text);
// printf into a 1024-byte buffer (cut there), then ErrBox.
int ErrBoxF(const char* fmt, ...) TW_PRINTF(1, 2);
// As ErrBoxF, only while the error log is on; else 0 and nothing shown.
int DebugBoxF(const char* fmt, ...) TW_PRINTF(1, 2);
// "メモリが不足しています！" and an orderly close through the main window.
void OutOfMemory();
