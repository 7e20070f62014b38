// Blits in both modes, the Direct3D scene and render target.
#include "common/render/DDBlt.h"

#include "common/log/Log.h"
#include "common/render/win32/DDSurfaceLocal.h"

// Swaps a mirror descriptor for the surface it stands for, one link deep. It acts only in Direct3D
// mode; a null pointer or a surface without a base is left as it is.
void DDResolveMirror(DDSURFACEDATA** lplpSD)
{
    if (lpDTCon && lplpSD && *lplpSD && (*lplpSD)->lpMirrorBase)
        *lplpSD = (*lplpSD)->lpMirrorBase;
}

// Converts a source rectangle given on a mirror, using the mirror's own nMirrorW and nMirrorH. It
// must therefore run before DDResolveMirror, which replaces the descriptor holding those sizes.
void DDAdjustMirror(DDSURFACEDATA* lpSrc, int* sx, int* sy, int* sw, int* sh)
{
    if (lpDTCon && lpSrc && lpSrc->lpMirrorBase)
        AdjustMirrorRect(lpSrc->nMirrorW, lpSrc->nMirrorH, sx, sy, sw, sh);
}

// Opens the scene on demand, so each draw can call it first. bScene makes repeated calls succeed
// without a second BeginScene, which Direct3D would refuse until EndScene. Returns 0 without a
// device or when the call fails, and the flag then stays clear for another try.
int DDBeginScene()
{
    if (!lpDevice || !lpDTCon)
        return 0;
    if (lpDTCon->bScene)
        return 1;
    HRESULT hr = lpDevice->BeginScene();
    if (FAILED(hr)) {
        ReportLogErr("BeginScene Err %x", static_cast<unsigned>(hr));
        return 0;
    }
    lpDTCon->bScene = 1;
    return 1;
}

// Does nothing when no scene is open, so DDPresent and DDRestoreSurface can both call it without
// checking.
void DDEndScene()
{
    if (lpDevice && lpDTCon && lpDTCon->bScene) {
        lpDevice->EndScene();
        lpDTCon->bScene = 0;
    }
}

// Accepts only a surface that was created as a render target and still has its Direct3D surface;
// after a device loss that pointer can be gone, and the result is 0 with the target unchanged.
int DDSetRenderTarget(int nIndex, DDSURFACEDATA* lpDst)
{
    if (!lpDevice || !lpDst || !lpDst->lpDT || !lpDst->lpDT->bRenderTarget || !lpDst->lpDT->lpSurface)
        return 0;
    HRESULT hr = lpDevice->SetRenderTarget(0, lpDst->lpDT->lpSurface);
    if (FAILED(hr)) {
        ReportLogErr("SetRenderTarget Err %x (%s)", static_cast<unsigned>(hr), lpDst->szFileName);
        return 0;
    }
    return 1;
}

// Sets stage 0 to combine the texture (argument 1) with the vertex colour (argument 2). With
// D3DTOP_MODULATE a diffuse of 0xFFFFFFFF leaves the texture colour unchanged, while
// D3DTOP_SELECTARG1 for alpha ignores the diffuse alpha. The device must exist, as it is not
// tested here.
void DDSetBlitStates(DWORD dwColorOp, DWORD dwAlphaOp)
{
    lpDevice->SetTextureStageState(0, D3DTSS_COLOROP, dwColorOp);
    lpDevice->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    lpDevice->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    lpDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, dwAlphaOp);
    lpDevice->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    lpDevice->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
}

namespace {

// The DirectDraw blit behind DDBlt and DDBltStretch. A 0 result is also DD_OK, so callers cannot
// tell a finished blit from one that was clipped away or had no surface.
long BltDD(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy, int sw, int sh,
           int nFlags, bool fast)
{
    IDirectDrawSurface7* d = DDSurfaceOf(lpDst);
    IDirectDrawSurface7* s = DDSurfaceOf(lpSrc);
    if (!d || !s)
        return 0;
    if (!ClipBltRect(0, lpDst->nWidth, lpDst->nHeight, lpSrc->nWidth, lpSrc->nHeight, &x, &y, &w, &h, &sx, &sy,
                     &sw, &sh))
        return 0;
    RECT sr{sx, sy, sx + sw, sy + sh};
    // BltFast takes only a destination point and cannot scale, so fast is passed only by DDBlt,
    // where both rectangles have the same size. Flag 1 turns on the source colour key in either
    // call.
    if (fast)
        return d->BltFast(x, y, s, &sr, (nFlags == 1 ? DDBLTFAST_SRCCOLORKEY : DDBLTFAST_NOCOLORKEY) | DDBLTFAST_WAIT);
    RECT dr{x, y, x + w, y + h};
    return d->Blt(&dr, s, &sr, (nFlags == 1 ? DDBLT_KEYSRC : 0) | DDBLT_WAIT, nullptr);
}

// Draws one clipped rectangle as a textured strip of two triangles. The vertices go into the
// source's own vertex buffer, so each blit from a surface overwrites the quad of the one before.
// DDBltStretch has already checked lpDT and clipped the rectangle.
long QuadD3D(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy, int sw, int sh,
             int nFlags)
{
    DTDATA* sdt = lpSrc->lpDT;
    if (!sdt->lpTexture || !sdt->lpVB)
        return 0;  // lost until the next restore: draws nothing
    void* p = nullptr;
    if (FAILED(sdt->lpVB->Lock(0, 0, &p, 0)))
        return 0;
    BuildBlitQuad(static_cast<DTVERTEX*>(p), x, y, w, h, sx, sy, sw, sh, lpSrc->nTexWidth, lpSrc->nTexHeight,
                  lpDTCon->dwDiffuse);
    sdt->lpVB->Unlock();
    if (!DDBeginScene() || !DDSetRenderTarget(0, lpDst))
        return 0;
    // Clear works on the current render target, so it has to follow DDSetRenderTarget. Its
    // rectangle holds corners, not sizes: x 10 with w 20 clears columns 10 to 29.
    if (nFlags == 0 && sdt->bColorKey) {
        // Opaque: the transparent areas of the source replace the destination too.
        D3DRECT r{x, y, x + w, y + h};
        lpDevice->Clear(1, &r, D3DCLEAR_TARGET,
                        lpDst == &BackBuffer ? g_DD.trans.m_dwColorKey : g_DD.trans.m_dwFillColor, 1.0f, 0);
    }
    DDSetBlitStates(lpDTCon->dwColorOp, lpDTCon->dwAlphaOp);
    lpDevice->SetTexture(0, sdt->lpTexture);
    lpDevice->SetStreamSource(0, sdt->lpVB, 0, sizeof(DTVERTEX));
    lpDevice->SetFVF(kDTVertexFVF);
    HRESULT hr = lpDevice->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
    // The target goes back to the default one, so draws that do not choose a target themselves do
    // not land in lpDst.
    DDSetRenderTarget(0, lpDTCon->lpDefaultTarget);
    return hr;
}

} // namespace

// In Direct3D mode a plain blit is a stretch with equal sizes. In DirectDraw mode it goes to BltDD
// directly, so lpDst and lpSrc are not tested for null here first.
long DDBlt(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy, int nFlags)
{
    if (lpDTCon)
        return DDBltStretch(lpDst, x, y, w, h, lpSrc, sx, sy, w, h, nFlags);
    return BltDD(lpDst, x, y, w, h, lpSrc, sx, sy, w, h, nFlags, true);
}

long DDBltStretch(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy, int sw,
                  int sh, int nFlags)
{
    if (!lpDst || !lpSrc)
        return 0;
    // The rectangle is converted while lpSrc is still the mirror; the DDResolveMirror calls below
    // lose that information.
    DDAdjustMirror(lpSrc, &sx, &sy, &sw, &sh);
    if (!lpDTCon)
        return BltDD(lpDst, x, y, w, h, lpSrc, sx, sy, sw, sh, nFlags, false);
    if (!lpDevice)
        return 0;
    DDResolveMirror(&lpDst);
    DDResolveMirror(&lpSrc);
    // While DDCopyVirtualBackBuffer runs, both ends are fixed here. The normal mapping would turn
    // the back buffer into the virtual one and make source and destination the same surface.
    if (lpDTCon->bVirtualCopy) {
        lpDst = &BackBuffer;
        lpSrc = &VirBackBuffer;
    } else {
        DDMapBackBuffer(&lpDst);
        DDMapBackBuffer(&lpSrc);
    }
    DTDATA* ddt = lpDst->lpDT;
    DTDATA* sdt = lpSrc->lpDT;
    if (!ddt || !sdt)
        return 0;
    if (ddt->bRenderTarget && sdt->nMemType != DTMEMORYTYPE_SYSTEM) {
        if (!ClipBltRect(1, lpDst->nWidth, lpDst->nHeight, lpSrc->nWidth, lpSrc->nHeight, &x, &y, &w, &h, &sx, &sy,
                         &sw, &sh))
            return 0;
        // An open batch stores the diffuse colour and both operations by value, so a
        // DDResetDiffuse straight after the call does not alter the queued blit. The 0 says
        // nothing about the later draw.
        if (DrawBatch.IsOpen()) {
            DrawBatch.Add(cDrawRequest{0, lpDst, lpSrc, x, y, w, h, sx, sy, sw, sh, nFlags, lpDTCon->dwDiffuse,
                                       lpDTCon->dwColorOp, lpDTCon->dwAlphaOp, 0});
            return 0;
        }
        return QuadD3D(lpDst, x, y, w, h, lpSrc, sx, sy, sw, sh, nFlags);
    }
    // Pixel route: the device cannot draw here (system-memory source, or a
    // destination that is no render target).
    if (lpDst == lpSrc)
        return 0;
    cSurfaceLock dst, src;
    if (!dst.Lock(lpDst))
        return 0;
    if (!src.Lock(lpSrc))
        return 0;
    // The direct back buffer test uses the surface that was really locked, since its pixels may be
    // in pfBack's format rather than pfSurface's.
    PixelBltStretch(dst.Buffer(), x, y, w, h, src.Buffer(), sx, sy, sw, sh, nFlags, DDIsDirectBackBuffer(dst.m_lpSD),
                    g_DD.pfSurface, g_DD.pfBack);
    src.Unlock();
    dst.Unlock();
    return 0;
}

// The colour pair takes effect in Direct3D mode only; DirectDraw draws the plain blit.
long DDBltColor(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy, int nFlags,
                DDCOLORPAIR pair)
{
    if (lpDTCon)
        return DDBltStretchColor(lpDst, x, y, w, h, lpSrc, sx, sy, w, h, nFlags, pair);
    return DDBlt(lpDst, x, y, w, h, lpSrc, sx, sy, nFlags);
}

long DDBltStretchColor(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy,
                       int sw, int sh, int nFlags, DDCOLORPAIR pair)
{
    if (!lpDTCon)
        return DDBltStretch(lpDst, x, y, w, h, lpSrc, sx, sy, sw, sh, nFlags);
    DDSetDiffuse(pair.dwDiffuse);
    DDSetColorOp(pair.dwColorOp);
    long r = DDBltStretch(lpDst, x, y, w, h, lpSrc, sx, sy, sw, sh, nFlags);
    // The state returns to the defaults, white and D3DTOP_MODULATE, not to what it was before. A
    // caller with its own diffuse or colour operation has to set it again.
    DDResetDiffuse();
    DDResetColorOp();
    return r;
}
