// Text transfer between cString values and dialog controls, in Shift-JIS
// through the 5120-byte text limit.
#pragma once
#include "WinTypes.h"
#include "common/util/String.h"

// Reads the control's text into out, at most n - 1 bytes (n at most 5120,
// counting the NUL), never cutting a double-byte character. An unknown
// control gives the empty string.
void GetDlgItemString(HWND hDlg, int id, cString& out, int n);
// Sets the control's text; an empty string sets "".
void SetDlgItemString(HWND hDlg, int id, const cString& text);
