// The running renderer: draw state, virtual back buffer, frame end, texture
// size rules, device loss and recovery, and the DirectDraw pixel format.
#include "common/render/win32/DDState.h"

#include <cstring>

#include "common/log/Log.h"
#include "common/render/DDBlt.h"
#include "common/render/win32/DDSurfaceLocal.h"
#include "common/render/TextureSize.h"
#include "common/util/Timer.h"

// The setters only store values in the context; QuadD3D or a batch request picks them up at the
// next blit. Without a Direct3D context they do nothing.
void DDSetDiffuse(uint32_t argb)
{
    if (lpDTCon)
        lpDTCon->dwDiffuse = argb;
}
void DDResetDiffuse() { DDSetDiffuse(0xFFFFFFFF); }
void DDSetColorOp(uint32_t op)
{
    if (lpDTCon)
        lpDTCon->dwColorOp = op;
}
void DDResetColorOp() { DDSetColorOp(D3DTOP_MODULATE); }
void DDSetAlphaOp(uint32_t op)
{
    if (lpDTCon)
        lpDTCon->dwAlphaOp = op;
}
// The default takes alpha from the texture alone, so the alpha byte of the diffuse colour has no
// effect on plain blits.
void DDResetAlphaOp() { DDSetAlphaOp(D3DTOP_SELECTARG1); }

// Stores the key in whichever contexts exist. DDRGB3 is filled blue first, so the arguments are
// turned round here.
void DDSetLoadKey16(uint8_t cbRed, uint8_t cbGreen, uint8_t cbBlue)
{
    const DDRGB3 key{cbBlue, cbGreen, cbRed};
    if (lpDTCon)
        lpDTCon->rgbLoadKey16 = key;
    if (g_DD.lpDDCon)
        g_DD.lpDDCon->rgbLoadKey16 = key;
}

// The list keeps bare pointers, and both restore paths call through them. A font must be taken out
// with DDRemoveFont before it is destroyed.
void DDAddFont(cDeviceFont* lpFont)
{
    if (lpFont)
        g_DD.fonts.push_back(lpFont);
}

void DDRemoveFont(cDeviceFont* lpFont) { g_DD.fonts.remove(lpFont); }

// True only for the real back buffer in window mode 0. A back buffer already mapped to
// VirBackBuffer gives false, so callers pass the surface after mapping.
bool DDIsDirectBackBuffer(const DDSURFACEDATA* lpSD) { return lpSD == &BackBuffer && g_DD.nWindowMode == 0; }

IDirectDrawSurface7* DDSurfaceOf(const DDSURFACEDATA* lpSD)
{
    return lpSD && lpSD->lpDD ? lpSD->lpDD->lpSurface : nullptr;
}

void DDSetVirtualBackBuffer(int bOn)
{
    if (!lpDTCon)
        return;
    // When the virtual buffer is switched off, its picture is copied to the real back buffer
    // first, while the old flag is still set; otherwise what was drawn so far would be missing
    // from the next frame.
    if (lpDTCon->bVirtualBackBuffer && !bOn && VirBackBuffer.lpDT && VirBackBuffer.lpDT->lpSurface)
        DDCopyVirtualBackBuffer(&BackBuffer, &VirBackBuffer);
    lpDTCon->bVirtualBackBuffer = bOn;
    lpDTCon->lpDefaultTarget = bOn ? &BackBuffer : &VirBackBuffer;
    if (lpDTCon->lpDefaultTarget->lpDT && lpDTCon->lpDefaultTarget->lpDT->lpSurface)
        DDSetRenderTarget(0, lpDTCon->lpDefaultTarget);
}

// Redirects the back buffer to the virtual one while that is on, and returns 1 if it did. Other
// surfaces pass through unchanged, so mapping twice does no harm.
int DDMapBackBuffer(DDSURFACEDATA** lplpSD)
{
    if (lpDTCon && lpDTCon->bVirtualBackBuffer && lplpSD && *lplpSD == &BackBuffer) {
        *lplpSD = &VirBackBuffer;
        return 1;
    }
    return 0;
}

void DDCopyVirtualBackBuffer(DDSURFACEDATA* lpBack, DDSURFACEDATA* lpVir)
{
    if (!lpDTCon)
        return;
    // The flag makes DDBltStretch use the real back buffer as destination. It must be cleared
    // again after the blit, or each later blit would become this copy.
    lpDTCon->bVirtualCopy = 1;
    DDSetAlphaOp(D3DTOP_DISABLE);
    DDBlt(lpBack, 0, 0, lpVir->nWidth, lpVir->nHeight, lpVir, 0, 0, 0);
    DDResetAlphaOp();
    lpDTCon->bVirtualCopy = 0;
}

// Ends a frame: virtual copy, frame wait, end of scene, present. Returns 0 only when the device is
// lost, which tells the caller to go through DDRestoreSurface; without Direct3D it returns 1.
int DDPresent(unsigned nFps, int bShow, DDSURFACEDATA* lpFont)
{
    if (!lpDTCon || !lpDevice)
        return 1;
    // The copy is itself a draw and may open a scene, so it has to come before DDEndScene.
    if (lpDTCon->bVirtualBackBuffer)
        DDCopyVirtualBackBuffer(&BackBuffer, &VirBackBuffer);
    // With vertical sync off the frame rate is held here: WaitFrame is asked again after each 1 ms
    // sleep until it agrees.
    if (!g_DD.bVSync) {
        while (!WaitFrame(nFps, bShow, lpFont))
            Sleep(1);
    }
    DDEndScene();
    HRESULT hr = DDHooks().pfnPresent ? DDHooks().pfnPresent(lpDevice) : lpDevice->Present(nullptr, nullptr, nullptr, nullptr);
    if (hr == D3DERR_DEVICELOST) {
        if (g_DD.nWindowMode == 0)
            ShowWindow(g_DD.hWnd, SW_SHOWMINNOACTIVE);
        return 0;
    }
    return 1;
}

void DDAdjustTextureSize(int* lpWidth, int* lpHeight)
{
    if (!lpDTCon || !lpWidth || !lpHeight)
        return;
    RoundTextureSize(lpWidth, lpHeight, lpDTCon->bPow2, lpDTCon->bSquare);
}

// The limits come from the device caps, so without a Direct3D context any size passes.
bool DDCheckTextureSize(int nWidth, int nHeight)
{
    if (!lpDTCon)
        return true;
    return CheckTextureSizeLimits(nWidth, nHeight, lpDTCon->caps.MaxTextureWidth, lpDTCon->caps.MaxTextureHeight);
}

namespace {

// An installed hook answers in place of the device, for both tests in DDRestoreSurface.
HRESULT CooperativeLevel()
{
    return DDHooks().pfnTestCooperativeLevel ? DDHooks().pfnTestCooperativeLevel(lpDevice)
                                             : lpDevice->TestCooperativeLevel();
}

// Direct3D 9 refuses a Reset while the device still holds a default-pool
// object: render target 0 goes back to the swap chain's back buffer and the
// texture stages, stream and indices are emptied.
void UnbindDeviceObjects()
{
    IDirect3DSurface9* back = nullptr;
    if (SUCCEEDED(lpDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back)) && back) {
        lpDevice->SetRenderTarget(0, back);
        // GetBackBuffer adds a reference. Keeping it would itself make the Reset fail.
        back->Release();
    }
    for (DWORD stage = 0; stage < 2; ++stage)
        lpDevice->SetTexture(stage, nullptr);
    lpDevice->SetStreamSource(0, nullptr, 0, 0);
    lpDevice->SetIndices(nullptr);
}

} // namespace

// Brings the device back in a fixed order: release video-memory objects, reset, set states, fetch
// the back buffer, re-create the textures, restore the fonts. Returns 1 when the device runs or
// nothing is to be done, and 0 when it cannot be reset yet or the reset failed, so the caller can
// try again later.
int DDRestoreSurface()
{
    ErrorLog("Restore In");
    if (!lpDTCon || !lpDevice) {
        ErrorLog("DDではDDRestoreSurfaceは未対応");
        return 1;
    }
    // A healthy device needs nothing: releasing first would leave every
    // texture gone with no reset to bring them back (a repeated or stray
    // restore request would blank the screen for good).
    if (CooperativeLevel() == D3D_OK) {
        ErrorLog("Restore Out (device running)");
        return 1;
    }
    // Video-memory textures must go before the reset; their descriptors,
    // vertex buffers and lockable copies stay for the re-creation.
    for (DDSURFACEDATA* sd : g_DD.textures) {
        if (sd->lpDT && sd->lpDT->nMemType != DTMEMORYTYPE_SYSTEM) {
            DDSafeRelease(sd->lpDT->lpSurface);
            DDSafeRelease(sd->lpDT->lpTexture);
        }
    }
    int i = 0;
    for (cDeviceFont* f : g_DD.fonts) {
        ErrorLogF("Font i = %d", i++);
        f->OnLostDevice();
    }
    // BackBuffer holds a reference to the swap chain's buffer, which also blocks a Reset.
    if (BackBuffer.lpDT)
        DDSafeRelease(BackBuffer.lpDT->lpSurface);

    ErrorLog("a-");
    // A device that is still lost cannot be reset; only D3DERR_DEVICENOTRESET allows it. Returning
    // 0 here leaves the textures released until a later call succeeds.
    if (CooperativeLevel() != D3DERR_DEVICENOTRESET) {
        ErrorLog("復旧失敗…リセット可能な状態ではありません…");
        return 0;
    }
    ErrorLog("a");
    // A scene left open across the reset would refuse the next BeginScene.
    DDEndScene();
    lpDTCon->bScene = 0;
    UnbindDeviceObjects();
    HRESULT hr = DDHooks().pfnReset ? DDHooks().pfnReset(lpDevice, &lpDTCon->d3dpp) : lpDevice->Reset(&lpDTCon->d3dpp);
    if (FAILED(hr))
        return 0;
    // A Reset puts the render states back to Direct3D's defaults, so the renderer's own must be
    // set before anything is drawn.
    DDSetRenderStates();
    // The reset made a new back buffer. The reference taken here is kept in lpSurface until the
    // next loss.
    if (BackBuffer.lpDT && SUCCEEDED(lpDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &BackBuffer.lpDT->lpSurface)))
        BackBuffer.lpDT->lpSurface->GetDesc(&BackBuffer.lpDT->desc);

    i = 0;
    // The list may not change while it is walked: re-creation in restore mode
    // never appends.
    for (DDSURFACEDATA* sd : g_DD.textures) {
        ErrorLogF("i = %d lpSD->szSurfaceType = %s lpSD->szFileName = %s Size = (%d,%d)", i++, sd->szSurfaceType,
                  sd->szFileName, sd->nWidth, sd->nHeight);
        DTDATA* dt = sd->lpDT;
        if (!dt)
            continue;
        // An empty name or "E" means there is no file to load from. Such a surface comes back
        // without its picture, and bLost tells its user to draw it again.
        if (sd->szFileName[0] && std::strcmp(sd->szFileName, "E") != 0) {
            // System-memory textures were not released above and still hold their image, so the
            // file is not read again.
            if (dt->nMemType == DTMEMORYTYPE_SYSTEM)
                continue;
            char name[260];
            CopyText(name, sizeof name, sd->szFileName);
            // The two creators report success in opposite ways: this one returns 0 for success,
            // DDCreateSurface returns 0 for failure.
            if (DDCreateSurfaceFromFile(sd, name, dt->bColorKey, g_DD.nBpp, sd->nMemType, dt->nMemType,
                                        sd->lpMirrorBase, 0, sd->nMirrorW, sd->nMirrorH, 1) != 0)
                ErrorLog("Err");
        } else {
            if (!DDCreateSurface(sd, sd->nWidth, sd->nHeight, dt->bColorKey, sd->nMemType, dt->nMemType,
                                 sd->lpMirrorBase, 1))
                ErrorLog("Err");
            sd->bLost = 1;
        }
    }
    // Fonts follow the reset, as the counterpart of the OnLostDevice calls above.
    for (cDeviceFont* f : g_DD.fonts)
        f->Restore();
    if (g_DD.nWindowMode == 0)
        ShowWindow(g_DD.hWnd, SW_SHOWNORMAL);
    ErrorLog("Restore Out");
    return 1;
}

// The DirectDraw counterpart of DDRestoreSurface. The primary surface decides: if it is not lost,
// the other surfaces are not looked at. The result is true on every path.
bool DDRestore()
{
    if (lpDTCon) {
        ErrorLog("D3DではDDRestoreは未対応");
        return true;
    }
    IDirectDrawSurface7* prim = DDSurfaceOf(&PrimarySurface);
    if (!prim || prim->IsLost() != DDERR_SURFACELOST)
        return true;
    prim->Restore();
    if (IDirectDrawSurface7* back = DDSurfaceOf(&BackBuffer))
        if (back->IsLost() == DDERR_SURFACELOST)
            back->Restore();
    for (int i = 0; g_DD.lpSurfaces && i < g_DD.nCount; ++i) {
        DDSURFACEDATA* sd = &g_DD.lpSurfaces[i];
        IDirectDrawSurface7* s = DDSurfaceOf(sd);
        if (!s || s->IsLost() != DDERR_SURFACELOST)
            continue;
        // Restore returns the memory but not the pixels. Images with a file are loaded again;
        // those without get bLost so that their user redraws them.
        s->Restore();
        if (sd->nMemType == 0) {
            if (!sd->szFileName[0] || std::strcmp(sd->szFileName, "E") == 0)
                sd->bLost = 1;
            else
                DDReloadBitmap(sd, g_DD.nBpp);
        }
    }
    // An 8-bit screen also gets its 256 saved colours back. The cast relies on palSaved having the
    // layout of PALETTEENTRY.
    if (g_DD.nBpp == 8 && g_DD.lpDDPal)
        g_DD.lpDDPal->SetEntries(0, 0, 256, reinterpret_cast<PALETTEENTRY*>(g_DD.palSaved));
    for (cDeviceFont* f : g_DD.fonts)
        f->Restore();
    return true;
}

// Leaves lpFmt untouched in Direct3D mode, without a primary surface or when the query fails, so
// the caller should fill it beforehand.
void DDGetPixelFormat(cPixelFormat* lpFmt)
{
    IDirectDrawSurface7* prim = DDSurfaceOf(&PrimarySurface);
    if (lpDTCon || !prim || !lpFmt)
        return;
    DDPIXELFORMAT pf{};
    // DirectDraw checks dwSize and rejects the call if it is not set.
    pf.dwSize = sizeof pf;
    if (FAILED(prim->GetPixelFormat(&pf)))
        return;
    PixelFormatFromMasks(lpFmt, pf.dwRBitMask, pf.dwGBitMask, pf.dwBBitMask, pf.dwRGBBitCount);
}

uint32_t DDRGBToPixel(const cPalEntry& e)
{
    return lpDTCon ? 0 : RGBToPixel(g_DD.pfSurface, e);
}
