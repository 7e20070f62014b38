/*
 * Shows the editor's owned message boxes and switches the cursor. Both the error box and the exit
 * question go through ShowMessageOwner, so their texts reach ReportErrorBox too.
 */
#include "editor/framework/win32/EdBoxes.h"

#include <cstdarg>

#include "common/platform/win32/Sjis.h"
#include "common/util/MesBox.h"

int ShowMessageOwner(HWND hOwner, const char* lpText, const char* lpCaption, UINT nType)
{
    // Comes first because MessageBoxW returns only after the box is closed.
    ReportErrorBox(lpText, lpCaption, nType);
    return MessageBoxW(hOwner, SjisToWide(lpText ? lpText : "").c_str(), SjisToWide(lpCaption ? lpCaption : "").c_str(),
                       nType);
}

int ErrorBoxOwner(HWND hOwner, const char* lpFormat, ...)
{
    char buf[1024];
    va_list ap;
    va_start(ap, lpFormat);
    FormatToBuffer(buf, sizeof buf, lpFormat, ap);
    va_end(ap);
    return ShowMessageOwner(hOwner, buf, "エラー", MB_OK);
}

bool ConfirmExit(HWND hOwner)
{
    // Anything but Yes means staying, including the 0 that MessageBoxW returns on failure.
    return ShowMessageOwner(hOwner, "終了しますか？\n", "終了確認", MB_YESNO) == IDYES;
}

void SetWaitCursor() { SetCursor(LoadCursorW(nullptr, IDC_WAIT)); }

void SetArrowCursor() { SetCursor(LoadCursorW(nullptr, IDC_ARROW)); }
