// Pieces shared by the renderer's effect files: the Direct3D preparation of
// an effect's surfaces, the choice of route, the locks of the pixel route and
// the one textured quad of the texture route.
#pragma once
#include "common/render/win32/DDSurfaceLocal.h"

#include <cstring>

#include "common/render/DDBlt.h"
#include "common/render/DDEffect.h"
#include "common/render/DrawBatch.h"
#include "common/render/PixelEffect.h"

// Direct3D: the source rectangle converted by the mirror rule (when sx is
// given), both descriptors replaced by their mirror bases and BackBuffer by
// VirBackBuffer while the virtual back buffer is on. DirectDraw: nothing.
void DDPrepareEffect(DDSURFACEDATA** lplpDst, DDSURFACEDATA** lplpSrc, int* sx = nullptr, int* sy = nullptr,
                     int* sw = nullptr, int* sh = nullptr);
// Direct3D, after the preparation: true when the destination is a
// render-target texture and the source's texture is not in system memory.
bool DDTextureRoute(const DDSURFACEDATA* lpDst, const DDSURFACEDATA* lpSrc);
// Draws what an open unsorted draw batch holds and opens it again, so that an
// immediate draw lands after it.
void DDFlushUnsortedBatch();

// The two locks of the pixel route: the destination first, then the source
// (one lock when they are one surface); released in reverse order.
class cEffectLocks {
public:
    ~cEffectLocks() { Unlock(); }
    // False when either lock fails (the other released).
    bool Lock(DDSURFACEDATA* lpDst, DDSURFACEDATA* lpSrc);
    void Unlock();
    cPixelBuffer Dst() const { return m_dst.Buffer(); }
    cPixelBuffer Src() const { return m_bSame ? m_dst.Buffer() : m_src.Buffer(); }
    // The pixel rules of the renderer's mode and depth for this destination.
    cEffectMode Mode() const;

private:
    cSurfaceLock m_dst, m_src;
    bool m_bSame = false;
};

// Draws one quad of the vertices into the destination with the texture (may
// be null) and the states the callback sets, through the vertex buffer of
// lpVBOwner. lpRestored (when given) is set to whether the default render
// target was set back. False when nothing was drawn (no buffer, a failed
// lock, scene or render target).
template <class SetStates>
bool DDDrawEffectQuad(DDSURFACEDATA* lpDst, DDSURFACEDATA* lpVBOwner, IDirect3DTexture9* lpTexture,
                      const DTVERTEX* v, SetStates setStates, bool* lpRestored = nullptr)
{
    if (lpRestored)
        *lpRestored = false;
    IDirect3DVertexBuffer9* vb = lpVBOwner && lpVBOwner->lpDT ? lpVBOwner->lpDT->lpVB : nullptr;
    if (!lpDevice || !vb)
        return false;
    void* p = nullptr;
    if (FAILED(vb->Lock(0, 0, &p, 0)))
        return false;
    std::memcpy(p, v, 4 * sizeof(DTVERTEX));
    vb->Unlock();
    if (!DDBeginScene() || !DDSetRenderTarget(0, lpDst))
        return false;
    setStates();
    lpDevice->SetTexture(0, lpTexture);
    lpDevice->SetStreamSource(0, vb, 0, sizeof(DTVERTEX));
    lpDevice->SetFVF(kDTVertexFVF);
    lpDevice->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
    const int restored = DDSetRenderTarget(0, lpDTCon->lpDefaultTarget);
    if (lpRestored)
        *lpRestored = restored != 0;
    return true;
}
