// Message boxes with an owner window, the exit question and the cursor
// shapes of the editor's windows. Texts are Shift-JIS.
#pragma once
#include "WinTypes.h"
#include "common/util/String.h"

// MessageBox over owner with text, caption and type; the button pressed. An
// error box has its report line first (ReportErrorBox).
int ShowMessageOwner(HWND hOwner, const char* lpText, const char* lpCaption, UINT nType);
// printf-style text through a 1024-byte buffer (cut there, never inside a
// double-byte character) under the caption "エラー" with MB_OK.
int ErrorBoxOwner(HWND hOwner, const char* lpFormat, ...) TW_PRINTF(2, 3);
// True when the author answers Yes to "終了しますか？\n" ("終了確認").
bool ConfirmExit(HWND hOwner);
// The wait cursor around long operations, and the arrow again.
void SetWaitCursor();
void SetArrowCursor();
