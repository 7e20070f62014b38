// Screen and palette effects: frames, framed images, number strips, waves,
// splits, turns, bursts, palette blending and cycling, and the screen fades.
#include "common/render/ScreenEffect.h"
#include "common/render/win32/DDEffectLocal.h"

namespace {

// The fade angles, kept for the whole run: one pair for each mode.
double g_dOutD3D = kFadeOutStart, g_dInD3D = kFadeInStart;
// DDFadeOut and DDFadeIn compare these with the start constants by exact equality and take the
// DirectDraw snapshot only on a match, so anything else that changes them decides whether a new
// picture is captured.
double g_dOutDD = kFadeOutStart, g_dInDD = kFadeInStart;

bool FitsInt(int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; }

void BltAll(DDSURFACEDATA* lpDst, const std::vector<cEffectBlit>& blits, DDSURFACEDATA* lpSrc, int nFlags)
{
    for (const cEffectBlit& b : blits)
        DDBlt(lpDst, b.m_nX, b.m_nY, b.m_nWidth, b.m_nHeight, lpSrc, b.m_nSrcX, b.m_nSrcY, nFlags);
}

// The size of a destination as the layouts clip to it.
void SizeOf(DDSURFACEDATA* lpSD, int* w, int* h)
{
    // The layouts need the size of the surface that is really drawn to, so a mirror and the back
    // buffer are resolved on a local copy. The caller's pointer stays as it was, and a null result
    // gives 0 by 0.
    DDSURFACEDATA* sd = lpSD;
    DDResolveMirror(&sd);
    DDMapBackBuffer(&sd);
    *w = sd ? sd->nWidth : 0;
    *h = sd ? sd->nHeight : 0;
}

// Direct3D: black with the alpha of the angle over the whole (mapped) back
// buffer. False when the scene or the render target fails.
bool DrawFadeQuad(double angle)
{
    DDSURFACEDATA* target = &BackBuffer;
    DDMapBackBuffer(&target);
    const int W = target->nWidth, H = target->nHeight;
    DTVERTEX v[4];
    // The alpha goes into the top byte and the colour bytes stay zero, which makes the quad black:
    // an alpha of 0x80 gives the diffuse colour 0x80000000.
    BuildBlitQuad(v, 0, 0, W, H, 0, 0, W, H, target->nTexWidth, target->nTexHeight, FadeBlackAlpha(angle) << 24);
    bool restored = false;
    // Both stages select argument 2, the vertex diffuse, so no texel reaches the result and only
    // the black with its alpha is drawn.
    const bool drawn = DDDrawEffectQuad(target, target, nullptr, v, [] {
        lpDevice->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
        lpDevice->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
        lpDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
        lpDevice->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    }, &restored);
    return drawn && restored;
}

// DirectDraw: the picture of the angle: 8 bits through the hardware palette,
// other depths by mixing the snapshot in the fade surface with the colour.
void DrawFadeDD(double angle, cPalEntry* lpPalette, int nFirst, int nLast, uint8_t r, uint8_t g, uint8_t b,
                const cPalEntry* lpSrc)
{
    const int w = FadeWeight(angle);
    // At 8 bits no pixel changes: the palette is blended and the entries sent to the hardware. The
    // upload is clamped to the 256 entries, so a range of -5 to 300 sends entries 0 to 255, a
    // count of 256.
    if (g_DD.nBpp == 8) {
        DDBlendPalette(lpPalette, nFirst, nLast, w, r, g, b, lpSrc);
        const int first = std::max(nFirst, 0), last = std::min(nLast, 255);
        if (g_DD.lpDDPal && lpPalette && first <= last)
            g_DD.lpDDPal->SetEntries(0, static_cast<DWORD>(first), static_cast<DWORD>(last - first + 1),
                                     reinterpret_cast<PALETTEENTRY*>(lpPalette + first));
    } else {
        DDFade_UnPal(&BackBuffer, w, r, g, b, &FadeSurface);
    }
}

void Snapshot()
{
    // DrawFadeDD reads FadeSurface only at depths other than 8 bits, so the copy is skipped for
    // palette modes.
    if (g_DD.nBpp != 8)
        DDBlt(&FadeSurface, 0, 0, BackBuffer.nWidth, BackBuffer.nHeight, &BackBuffer, 0, 0, 0);
}

} // namespace

void DDFrameRect(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, int nThick, uint32_t dwPalNum)
{
    cEffectRect bars[4];
    FrameBars(x, y, nWidth, nHeight, nThick, bars);
    // While the fill batch is open, DDFillRectRGB can queue the Direct3D quads instead of drawing
    // each bar by itself.
    DDBeginFillBatch();
    for (const cEffectRect& r : bars)
        DDFillRect(lpDstSD, r.m_nX, r.m_nY, r.m_nWidth, r.m_nHeight, dwPalNum);
    DDEndFillBatch();
}

void DDBltFramed(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrcSD, int nThick,
                 uint32_t dwPalNum)
{
    DDBlt(lpDstSD, x, y, nWidth, nHeight, lpSrcSD, 0, 0, 0);
    // The frame lies outside the image: x 10, width 100 and thickness 3 give a frame at 7 that is
    // 106 wide. The sums are made in 64 bits, and a frame that does not fit an int is left out
    // while the image stays drawn.
    const int64_t fx = static_cast<int64_t>(x) - nThick, fy = static_cast<int64_t>(y) - nThick;
    const int64_t fw = nWidth + 2 * static_cast<int64_t>(nThick), fh = nHeight + 2 * static_cast<int64_t>(nThick);
    if (FitsInt(fx) && FitsInt(fy) && FitsInt(fw) && FitsInt(fh))
        DDFrameRect(lpDstSD, static_cast<int>(fx), static_cast<int>(fy), static_cast<int>(fw), static_cast<int>(fh),
                    nThick, dwPalNum);
}

void DDBltNumber(DDSURFACEDATA* lpDstSD, int x, int y, int nCellW, int nCellH, DDSURFACEDATA* lpDigits, int nSrcX,
                 int nSrcY, int nFlags, int nValue, int nMinDigits, int bCenter, int nUnused)
{
    BltAll(lpDstSD, NumberLayout(x, y, nCellW, nCellH, nSrcX, nSrcY, nValue, nMinDigits, bCenter), lpDigits, nFlags);
}

void DDBltWave(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, int nWaves, double dAmplitude,
               int nPhase, int nStrip, DDSURFACEDATA* lpSrcSD, int nSrcX, int nSrcY, int nFlags, int bColumns)
{
    // A strip size of zero or less draws nothing here, whereas DDBltSplit takes zero as a plain
    // blit.
    if (nStrip <= 0)
        return;
    int dw, dh;
    SizeOf(lpDstSD, &dw, &dh);
    DDBeginBatch(0);
    BltAll(lpDstSD, WaveLayout(x, y, nWidth, nHeight, nWaves, dAmplitude, nPhase, nStrip, nSrcX, nSrcY, bColumns, dw, dh),
           lpSrcSD, nFlags);
    DDEndBatch();
}

long DDBltSplit(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, int nStrip, int nOffset,
                DDSURFACEDATA* lpSrcSD, int nSrcX, int nSrcY, int nFlags, int bColumns)
{
    if (nStrip == 0)
        return DDBlt(lpDstSD, x, y, nWidth, nHeight, lpSrcSD, nSrcX, nSrcY, nFlags);
    int dw, dh;
    SizeOf(lpDstSD, &dw, &dh);
    DDBeginBatch(0);
    BltAll(lpDstSD, SplitLayout(x, y, nWidth, nHeight, nStrip, nOffset, nSrcX, nSrcY, bColumns, dw, dh), lpSrcSD,
           nFlags);
    // The result is that of ending the batch; the results of the single blits are dropped in
    // BltAll.
    return DDEndBatch();
}

long DDBltTurn(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrc1, int nSrcX1,
               int nSrcY1, DDSURFACEDATA* lpSrc2, int nSrcX2, int nSrcY2, int nSrcWidth, int nSrcHeight, int nFlags,
               int nStep, int nMode)
{
    // An unknown mode draws nothing and returns the mode less one, so 5 gives 4. The subtraction
    // is done in 64 bits because INT_MIN - 1 would overflow an int.
    if (nMode != 0 && nMode != 1)
        return static_cast<long>(static_cast<int64_t>(nMode) - 1);
    cTurnBlit t;
    if (!TurnLayout(x, y, nWidth, nHeight, nStep, nMode, &t))
        return 0;
    // The layout chooses which of the two images shows at this step; both share one source size,
    // and only the source position differs.
    return t.m_nSource ? DDBltStretch(lpDstSD, t.m_nX, t.m_nY, t.m_nWidth, t.m_nHeight, lpSrc2, nSrcX2, nSrcY2,
                                      nSrcWidth, nSrcHeight, nFlags)
                       : DDBltStretch(lpDstSD, t.m_nX, t.m_nY, t.m_nWidth, t.m_nHeight, lpSrc1, nSrcX1, nSrcY1,
                                      nSrcWidth, nSrcHeight, nFlags);
}

void DDBlendPalette(cPalEntry* lpDst, int nFirst, int nLast, int nWeight, uint8_t bRed, uint8_t bGreen,
                    uint8_t bBlue, const cPalEntry* lpSrc)
{
    BlendPalette(lpDst, nFirst, nLast, nWeight, bRed, bGreen, bBlue, lpSrc);
}

bool DDFadeOut(cPalEntry* lpPalette, int nFirst, int nLast, uint8_t bRed, uint8_t bGreen, uint8_t bBlue,
               double dStep, const cPalEntry* lpSrcPalette, uint8_t bRestart)
{
    // Direct3D lays a black quad over the picture, so the palette range and the colour arguments
    // have no effect in this mode.
    if (lpDTCon) {
        if (bRestart)
            g_dOutD3D = 0;
        // A failed draw returns before the angle advances, so the next call tries the same step
        // again.
        if (!DrawFadeQuad(g_dOutD3D))
            return false;
        return FadeOutAdvance(&g_dOutD3D, dStep);
    }
    // This test comes before the restart changes the angle. A restart in the middle of a fade
    // therefore goes on blending from the snapshot already held, not from a half-faded screen.
    if (g_dOutDD == kFadeOutStart)
        Snapshot();
    if (bRestart)
        g_dOutDD = 0;
    DrawFadeDD(g_dOutDD, lpPalette, nFirst, nLast, bRed, bGreen, bBlue, lpSrcPalette);
    return FadeOutAdvance(&g_dOutDD, dStep);
}

bool DDFadeIn(cPalEntry* lpPalette, int nFirst, int nLast, uint8_t bRed, uint8_t bGreen, uint8_t bBlue,
              double dStep, const cPalEntry* lpSrcPalette, uint8_t bRestart)
{
    if (lpDTCon) {
        // The fade in runs the other way from the fade out: a restart puts the angle at 90 instead
        // of 0.
        if (bRestart)
            g_dInD3D = 90;
        if (!DrawFadeQuad(g_dInD3D))
            return false;
        return FadeInAdvance(&g_dInD3D, dStep);
    }
    // As in DDFadeOut, the snapshot must precede DrawFadeDD, which overwrites the back buffer it
    // is copied from.
    if (g_dInDD == kFadeInStart)
        Snapshot();
    if (bRestart)
        g_dInDD = 90;
    DrawFadeDD(g_dInDD, lpPalette, nFirst, nLast, bRed, bGreen, bBlue, lpSrcPalette);
    return FadeInAdvance(&g_dInDD, dStep);
}

void DDCyclePalette(cPalEntry* lpDst, int nFirst, int nLast, int nCount, int nDirection, const cPalEntry* lpSrc)
{
    // At other depths, such as 24 bits, the destination palette is left untouched.
    if (g_DD.nBpp == 8 || g_DD.nBpp == 16 || g_DD.nBpp == 32)
        CyclePalette(lpDst, nFirst, nLast, nCount, nDirection, lpSrc);
}

void DDBltBurst(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrcSD, int nSrcX,
                int nSrcY, int nOffset, int nFlags)
{
    DDBeginBatch(0);
    BltAll(lpDstSD, BurstLayout(x, y, nWidth, nHeight, nSrcX, nSrcY, nOffset), lpSrcSD, nFlags);
    DDEndBatch();
}
