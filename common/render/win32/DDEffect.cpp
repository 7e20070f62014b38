// Pixel effect blits: translucency, colour change, the colour wash, the fade
// of a surface, the palette of a palette image and the blend table; and the
// preparation, route choice and locks every effect shares.
#include "common/render/win32/DDEffectLocal.h"

#include "common/log/Log.h"

// Turns the caller's surfaces into the ones really drawn with, in Direct3D mode only. The source
// rectangle is converted first, while the mirror is still known. A null sx skips that step; if sx
// is given, sy, sw and sh must be given too.
void DDPrepareEffect(DDSURFACEDATA** lplpDst, DDSURFACEDATA** lplpSrc, int* sx, int* sy, int* sw, int* sh)
{
    if (!lpDTCon)
        return;
    if (sx && lplpSrc && *lplpSrc)
        DDAdjustMirror(*lplpSrc, sx, sy, sw, sh);
    DDResolveMirror(lplpDst);
    DDMapBackBuffer(lplpDst);
    if (lplpSrc) {
        DDResolveMirror(lplpSrc);
        DDMapBackBuffer(lplpSrc);
    }
}

// Chooses between drawing a quad and working on locked pixels. Ask it after DDPrepareEffect, since
// the answer depends on the mapped surfaces. It is false for DirectDraw, for a system-memory
// source and for a destination that is no render target.
bool DDTextureRoute(const DDSURFACEDATA* lpDst, const DDSURFACEDATA* lpSrc)
{
    return lpDTCon && lpDst && lpSrc && lpDst->lpDT && lpSrc->lpDT && lpDst->lpDT->bRenderTarget &&
           lpSrc->lpDT->nMemType != DTMEMORYTYPE_SYSTEM;
}

// Closes and reopens an unsorted batch, so blits queued earlier are handed over before the effect
// that follows them. A sorted batch is left open.
void DDFlushUnsortedBatch()
{
    if (lpDTCon && DrawBatch.IsOpen() && !DrawBatch.IsSorted()) {
        DDEndBatch();
        DDBeginBatch(0);
    }
}

// Takes both locks or none: if the source fails, the destination is released before false is
// returned. Locks still held from an earlier call are dropped first.
bool cEffectLocks::Lock(DDSURFACEDATA* lpDst, DDSURFACEDATA* lpSrc)
{
    Unlock();
    if (!m_dst.Lock(lpDst))
        return false;
    // The same surface (after the mapping) is locked once and read where it
    // is written.
    DDSURFACEDATA* src = lpSrc;
    DDResolveMirror(&src);
    DDMapBackBuffer(&src);
    // m_dst.m_lpSD is the surface after mapping, so the source is resolved and mapped the same way
    // before the two are compared.
    m_bSame = src == m_dst.m_lpSD;
    if (!m_bSame && !m_src.Lock(lpSrc)) {
        m_dst.Unlock();
        return false;
    }
    return true;
}

void cEffectLocks::Unlock()
{
    m_src.Unlock();
    m_dst.Unlock();
    m_bSame = false;
}

// Collects the formats and flags the pixel routines need. Call it after Lock, because the direct
// back buffer flag comes from the locked destination; before that it is false.
cEffectMode cEffectLocks::Mode() const
{
    cEffectMode m;
    m.m_bD3D = lpDTCon != nullptr;
    m.m_nBpp = g_DD.nBpp;
    m.m_bDirectBackBuffer = lpDTCon && m_dst.m_lpSD && DDIsDirectBackBuffer(m_dst.m_lpSD);
    m.m_surface = g_DD.pfSurface;
    m.m_backBuffer = g_DD.pfBack;
    m.m_dwTransPixel = g_DD.trans.m_dwPixel;
    return m;
}

// nAlpha is a transparency: 0 draws the source fully, 255 hides it. It only works on the texture
// route. The pixel route gets the blend table instead, the renderer's own if lpBlendTable is null.
bool DDBltAlpha(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrcSD, int nSrcX,
                int nSrcY, int bTrans, const uint8_t* lpBlendTable, int nAlpha)
{
    if (!lpDstSD || !lpSrcSD)
        return true;
    int sx = nSrcX, sy = nSrcY, sw = nWidth, sh = nHeight;
    DDPrepareEffect(&lpDstSD, &lpSrcSD, &sx, &sy, &sw, &sh);
    if (DDTextureRoute(lpDstSD, lpSrcSD)) {
        DTDATA* sdt = lpSrcSD->lpDT;
        if (!sdt->lpTexture)
            return true;  // lost until the next restore
        DDFlushUnsortedBatch();
        DTVERTEX v[4];
        // The transparency is inverted into the diffuse alpha and the colour stays white, so the
        // texture keeps its hues. For nAlpha 128 the result is 0x7FFFFFFF. The mask makes values
        // out of range wrap: 256 gives 255, fully opaque again.
        const uint32_t diffuse = static_cast<uint32_t>((255 - nAlpha) & 255) << 24 | 0xFFFFFFu;
        BuildBlitQuad(v, x, y, nWidth, nHeight, sx, sy, sw, sh, lpSrcSD->nTexWidth, lpSrcSD->nTexHeight, diffuse);
        bool restored = false;
        DDDrawEffectQuad(lpDstSD, lpSrcSD, sdt->lpTexture, v,
                         [] { DDSetBlitStates(D3DTOP_MODULATE, D3DTOP_MODULATE); }, &restored);
        // If the draw reports restored, stage 0 goes back to texture alpha alone, the same
        // operation DDResetAlphaOp chooses.
        if (restored) {
            lpDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
            lpDevice->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
        }
        return true;
    }
    cEffectLocks locks;
    // A failed lock counts as done in Direct3D mode, but gives false in DirectDraw mode.
    if (!locks.Lock(lpDstSD, lpSrcSD))
        return lpDTCon != nullptr;
    PixelBltAlpha(locks.Mode(), locks.Dst(), x, y, nWidth, nHeight, locks.Src(), nSrcX, nSrcY, bTrans,
                  lpBlendTable ? lpBlendTable : DDGetBlendTable());
    return true;
}

bool DDBltHalf(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrcSD, int nSrcX,
               int nSrcY, int bTrans, const uint8_t* lpBlendTable)
{
    return DDBltAlpha(lpDstSD, x, y, nWidth, nHeight, lpSrcSD, nSrcX, nSrcY, bTrans, lpBlendTable, 128);
}

bool DDBltColorChange(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrcSD,
                      int nSrcX, int nSrcY, int bTrans, const cPalEntry* lpPalette, const uint8_t* lpBlendTable,
                      int nColorIndex, int nLevel)
{
    // Level 0 leaves the destination alone in both modes. Negative levels stop here too in
    // Direct3D mode, while DirectDraw passes them on to the pixel routine.
    if (!lpDstSD || !lpSrcSD || !lpPalette || (lpDTCon ? nLevel <= 0 : nLevel == 0))
        return true;
    // The index wraps at 256, so 256 reads entry 0. The colour is copied, and the palette is not
    // needed afterwards.
    const cPalEntry color = lpPalette[nColorIndex & 255];
    int sx = nSrcX, sy = nSrcY, sw = nWidth, sh = nHeight;
    DDPrepareEffect(&lpDstSD, &lpSrcSD, &sx, &sy, &sw, &sh);
    if (DDTextureRoute(lpDstSD, lpSrcSD)) {
        DTDATA* sdt = lpSrcSD->lpDT;
        if (!sdt->lpTexture)
            return true;
        DDFlushUnsortedBatch();
        DTVERTEX v[4];
        BuildBlitQuad(v, x, y, nWidth, nHeight, sx, sy, sw, sh, lpSrcSD->nTexWidth, lpSrcSD->nTexHeight, 0xFFFFFFFFu);
        // The factor is the share of the texture that remains: about half at level 1, then 31, 19
        // and 6 percent, and from level 5 on only the colour. At level 2, a texture red of 200 and
        // a colour red of 100 give 200 x 80/255 + 100 x 175/255, about 131.
        const uint32_t factor = nLevel == 1 ? 128 : nLevel == 2 ? 80 : nLevel == 3 ? 48 : nLevel == 4 ? 16 : 0;
        const D3DCOLOR tf = factor << 24 | static_cast<uint32_t>(color.m_cbRed) << 16 |
                            static_cast<uint32_t>(color.m_cbGreen) << 8 | color.m_cbBlue;
        // texture x factor / 255 + colour x (1 - factor / 255); the states stay.
        DDDrawEffectQuad(lpDstSD, lpSrcSD, sdt->lpTexture, v, [tf] {
            lpDevice->SetRenderState(D3DRS_TEXTUREFACTOR, tf);
            lpDevice->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_BLENDFACTORALPHA);
            lpDevice->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
            lpDevice->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_TFACTOR);
            lpDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
            lpDevice->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
        });
        return true;
    }
    cEffectLocks locks;
    if (!locks.Lock(lpDstSD, lpSrcSD))
        return lpDTCon != nullptr;
    // 8 bits always looks up the renderer's own table.
    (void)lpBlendTable;
    PixelBltColorChange(locks.Mode(), locks.Dst(), x, y, nWidth, nHeight, locks.Src(), nSrcX, nSrcY, bTrans, color,
                        nColorIndex, nLevel, DDGetBlendTable());
    return true;
}

// Passes the destination as its own source, which DDChangeColorFrom takes as a wash with the
// colour alone.
bool DDChangeColor(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, int nAlpha, uint8_t bRed,
                   uint8_t bGreen, uint8_t bBlue)
{
    return DDChangeColorFrom(lpDstSD, x, y, nWidth, nHeight, lpDstSD, nAlpha, bRed, bGreen, bBlue);
}

bool DDChangeColorFrom(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrcSD,
                       int nAlpha, uint8_t bRed, uint8_t bGreen, uint8_t bBlue)
{
    if (!lpDTCon) {
        ErrorLog("DDrawでは DDChangeColor(DDSURFACEDATA *lpDstSD,int x,int y,int nWidth,int nHeight,int nAlpha,"
                 "BYTE bRed,BYTE bGreen,BYTE bBlue) は未対応");
        return true;
    }
    if (!lpDstSD || !lpSrcSD)
        return true;
    DDPrepareEffect(&lpDstSD, &lpSrcSD);
    // The wash covers the whole destination whatever the rectangle says.
    const int W = lpDstSD->nWidth, H = lpDstSD->nHeight;
    // Alpha is inverted as in DDBltAlpha, so nAlpha 0 covers completely and 255 leaves the picture
    // as it was.
    const uint32_t diffuse = static_cast<uint32_t>((255 - nAlpha) & 255) << 24 | static_cast<uint32_t>(bRed) << 16 |
                             static_cast<uint32_t>(bGreen) << 8 | bBlue;
    DTVERTEX v[4];
    BuildBlitQuad(v, 0, 0, W, H, 0, 0, W, H, lpSrcSD->nTexWidth, lpSrcSD->nTexHeight, diffuse);
    // A source that is the destination (the back buffer, as the screen wash
    // passes it) is not sampled while it is drawn into: the colour alone.
    IDirect3DTexture9* tex = lpSrcSD != lpDstSD && lpSrcSD->lpDT ? lpSrcSD->lpDT->lpTexture : nullptr;
    DDFlushUnsortedBatch();
    // The vertex buffer comes from the source if it has one, otherwise from the destination. The
    // wash can therefore be drawn even when no texture is used.
    DDSURFACEDATA* vbOwner = lpSrcSD->lpDT && lpSrcSD->lpDT->lpVB ? lpSrcSD : lpDstSD;
    // Without a texture both operations select argument 2, the diffuse colour, so nothing is read
    // from stage 0's texture.
    DDDrawEffectQuad(lpDstSD, vbOwner, tex, v, [tex] {
        if (tex)
            DDSetBlitStates(D3DTOP_MODULATE, D3DTOP_MODULATE);
        else
            DDSetBlitStates(D3DTOP_SELECTARG2, D3DTOP_SELECTARG2);
    });
    return true;
}

// Works in DirectDraw mode only; Direct3D logs a message and returns true without touching the
// surface. False means that a lock failed.
bool DDFade_UnPal(DDSURFACEDATA* lpDstSD, int nRate, uint8_t bRed, uint8_t bGreen, uint8_t bBlue,
                  DDSURFACEDATA* lpSrcSD)
{
    if (lpDTCon) {
        ErrorLog("D3DではDDFade_UnPalは未対応");
        return true;
    }
    if (!lpDstSD || !lpSrcSD)
        return true;
    cEffectLocks locks;
    if (!locks.Lock(lpDstSD, lpSrcSD))
        return false;
    PixelFade(locks.Mode(), locks.Dst(), nRate, bRed, bGreen, bBlue, locks.Src());
    return true;
}

// Reads a palette out of an image's pixels, so it needs a 16 or 32-bit screen. It returns true
// even if the lock fails; lpPalette is then not written, and a caller that must know has to
// prepare it beforehand.
bool DDSetPalette_UnPal(cPalEntry* lpPalette, DDSURFACEDATA* lpSD)
{
    if (!lpPalette || !lpSD || (g_DD.nBpp != 16 && g_DD.nBpp != 32))
        return true;
    cEffectLocks lock;
    // Passing the surface as both destination and source makes cEffectLocks lock it once.
    if (!lock.Lock(lpSD, lpSD)) {
        if (lpDTCon)
            ErrorLog("DDSetPalette_UnPal Lock Err");
        return true;
    }
    ReadPaletteImage(lock.Mode(), lock.Dst(), lpPalette);
    return true;
}

