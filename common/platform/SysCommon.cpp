// Backend-independent parts of the platform seam.
#include "common/platform/Sys.h"

HWND g_hMainWnd = nullptr;

namespace {
SysCloseHandler g_closeHandler = nullptr;
}

void SysSetCloseHandler(SysCloseHandler handler) { g_closeHandler = handler; }

void SysRequestClose()
{
    if (g_closeHandler)
        g_closeHandler();
    else
        SysPostClose(g_hMainWnd);
}
