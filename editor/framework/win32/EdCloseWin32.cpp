#include "editor/framework/EdClose.h"

#include "common/platform/Sys.h"

#include <cstdint>

namespace {
volatile long g_nRequests = 0;
volatile long g_nOffers = 0;

// Mixes the bits of a value (splitmix64's finaliser).
uint64_t Mix(uint64_t x)
{
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}
} // namespace

LPARAM EditorMessageKey()
{
    // Made once from what differs between runs and machines: the counter,
    // the process and thread, the time and where the stack lies.
    static const LPARAM key = [] {
        LARGE_INTEGER counter = {};
        QueryPerformanceCounter(&counter);
        int local = 0;
        uint64_t k = Mix(static_cast<uint64_t>(counter.QuadPart));
        k = Mix(k ^ (static_cast<uint64_t>(GetCurrentProcessId()) << 32 | GetCurrentThreadId()));
        k = Mix(k ^ GetTickCount() ^ reinterpret_cast<uintptr_t>(&local));
        const LPARAM v = static_cast<LPARAM>(k);
        return v != 0 ? v : 1;
    }();
    return key;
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
        PostMessageW(hWnd, kEdMsgDestroyRequest, 0, EditorMessageKey());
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
