#include "editor/framework/EdClose.h"

#include "common/platform/Sys.h"

namespace {
volatile long g_nRequests = 0;
volatile long g_nOffers = 0;
}

void EditorRequestClose()
{
    InterlockedIncrement(&g_nRequests);
    HWND hWnd = g_hMainWnd;
    if (!hWnd || !IsWindow(hWnd))
        return;
    // DestroyWindow works only on the thread that owns the window.
    if (GetWindowThreadProcessId(hWnd, nullptr) == GetCurrentThreadId())
        DestroyWindow(hWnd);
    else
        PostMessageW(hWnd, kEdMsgDestroyRequest, 0, 0);
}

void InstallEditorCloseHandler()
{
    SysSetCloseHandler(EditorRequestClose);
}

int EditorCloseRequests()
{
    return static_cast<int>(g_nRequests);
}

void EditorOfferClose()
{
    InterlockedIncrement(&g_nOffers);
    HWND hWnd = g_hMainWnd;
    if (hWnd && IsWindow(hWnd))
        PostMessageW(hWnd, WM_CLOSE, 0, 0);
}

int EditorOfferCloseRequests()
{
    return static_cast<int>(g_nOffers);
}
