/*
 * Shows the finished DirectDraw frame and looks after the primary surface and its palette.
 * DDPresentPrimary copies to the client area in a window, and flips or copies in full screen. The
 * DirectDraw operations do nothing in Direct3D mode, while DDSetTextureFailureText acts only
 * there.
 */
#include "common/render/DDPrimary.h"

#include "common/render/win32/DDState.h"

bool DDIsPrimaryLost()
{
    if (lpDTCon)
        return false;
    IDirectDrawSurface7* prim = DDSurfaceOf(&PrimarySurface);
    return prim && prim->IsLost() == DDERR_SURFACELOST;
}

void DDPresentPrimary(int bFlip, int bWaitVBlank, const cScreenRect* lpClient)
{
    if (lpDTCon || !g_DD.lpDD)
        return;
    IDirectDrawSurface7* prim = DDSurfaceOf(&PrimarySurface);
    IDirectDrawSurface7* back = DDSurfaceOf(&BackBuffer);
    if (!prim || !back)
        return;
    if (g_DD.nWindowMode) {
        if (!lpClient || lpClient->right <= lpClient->left || lpClient->bottom <= lpClient->top)
            return;
        if (bWaitVBlank)
            g_DD.lpDD->WaitForVerticalBlank(DDWAITVB_BLOCKBEGIN, nullptr);
        RECT dst = {lpClient->left, lpClient->top, lpClient->right, lpClient->bottom};
        prim->Blt(&dst, back, nullptr, DDBLT_WAIT, nullptr);
        return;
    }
    if (bFlip) {
        prim->Flip(nullptr, DDFLIP_WAIT);
        return;
    }
    RECT src = {0, 0, g_DD.nWidth, g_DD.nHeight};
    prim->BltFast(0, 0, back, &src, DDBLTFAST_WAIT | DDBLTFAST_NOCOLORKEY);
}

int DDRestoreIfLost(DDSURFACEDATA* lpSD)
{
    if (lpDTCon || !lpSD)
        return 0;
    IDirectDrawSurface7* s = DDSurfaceOf(lpSD);
    if (!s || s->IsLost() != DDERR_SURFACELOST)
        return 0;
    // 1 means the memory is back but its contents are not, so the surface must be drawn again; -1
    // means it is still lost, and 0 that nothing was restored.
    return SUCCEEDED(s->Restore()) ? 1 : -1;
}

int DDGetMonitorFrequency()
{
    DWORD freq = 0;
    if (!g_DD.lpDD || FAILED(g_DD.lpDD->GetMonitorFrequency(&freq)))
        return 0;
    return static_cast<int>(freq);
}

void DDSetPaletteEntries(int nFirst, int nCount, const cPalEntry* lpEntries)
{
    // lpEntries is the start of a whole table, since nFirst also offsets the source. First 250
    // with count 6 ends at 256 and passes; count 7 is refused whole, not cut short.
    if (lpDTCon || g_DD.nBpp != 8 || !g_DD.lpDDPal || !lpEntries || nFirst < 0 || nCount <= 0 || nFirst + nCount > 256)
        return;
    g_DD.lpDDPal->SetEntries(0, static_cast<DWORD>(nFirst), static_cast<DWORD>(nCount),
                             reinterpret_cast<PALETTEENTRY*>(const_cast<cPalEntry*>(lpEntries + nFirst)));
}

void DDSelectPalette()
{
    if (lpDTCon || !g_DD.lpDDPal)
        return;
    if (IDirectDrawSurface7* prim = DDSurfaceOf(&PrimarySurface))
        prim->SetPalette(g_DD.lpDDPal);
}

void DDSetTextureFailureText(const char* lpText)
{
    if (lpDTCon)
        lpDTCon->strTexFailText = lpText ? lpText : "";
}
