// Geometric and area effect blits: rotation, lens, circle, blur and mosaic.
#include <cmath>

#include "common/log/Log.h"
#include "common/render/ScreenEffect.h"
#include "common/render/win32/DDEffectLocal.h"

// Draws the source turned by nAngle degrees so that its pivot (nCenterX, nCenterY) lands on (x,
// y). The texture route turns the four corners of a quad, the other route turns pixels. Since y
// runs downwards, a positive angle turns clockwise on the texture route.
bool DDBltRotate(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, int nCenterX, int nCenterY,
                 int nAngle, DDSURFACEDATA* lpSrcSD, int nSrcX, int nSrcY, int bTrans)
{
    if (!lpDstSD || !lpSrcSD)
        return true;
    int sx = nSrcX, sy = nSrcY, sw = nWidth, sh = nHeight;
    DDPrepareEffect(&lpDstSD, &lpSrcSD, &sx, &sy, &sw, &sh);
    if (DDTextureRoute(lpDstSD, lpSrcSD)) {
        DTDATA* sdt = lpSrcSD->lpDT;
        if (!sdt->lpTexture)
            return true;
        DDFlushUnsortedBatch();
        const double theta = nAngle * 0.017453292519943278;
        const float s = static_cast<float>(std::sin(theta)), c = static_cast<float>(std::cos(theta));
        DTVERTEX v[4];
        // This call is needed for the texture coordinates and the diffuse colour; the x and y it
        // writes are replaced below. The corners array must therefore follow the same vertex
        // order: top left, bottom left, top right, bottom right.
        BuildBlitQuad(v, 0, 0, nWidth, nHeight, sx, sy, sw, sh, lpSrcSD->nTexWidth, lpSrcSD->nTexHeight,
                      lpDTCon->dwDiffuse);
        // The corners turned about the middle of the pivot pixel, which lands
        // on the middle of pixel (x, y): the pixel route turns pixels about
        // the pivot pixel, so both routes draw the same picture (unturned, the
        // usual x - 0.5 of every quad).
        const float corners[4][2] = {{0.0f, 0.0f},
                                     {0.0f, static_cast<float>(nHeight)},
                                     {static_cast<float>(nWidth), 0.0f},
                                     {static_cast<float>(nWidth), static_cast<float>(nHeight)}};
        // With a 10 x 10 source, pivot (5, 5), target (100, 100) and angle 0, the first corner
        // becomes 0 - 5.5 + 100 = 94.5. That is the usual half-pixel shift of a quad placed at 95.
        const float px = static_cast<float>(nCenterX) + 0.5f, py = static_cast<float>(nCenterY) + 0.5f;
        for (int k = 0; k < 4; ++k) {
            const float X = corners[k][0] - px, Y = corners[k][1] - py;
            v[k].x = X * c - Y * s + static_cast<float>(x);
            v[k].y = X * s + Y * c + static_cast<float>(y);
        }
        // The operations are copied now and captured by value, so the lambda does not depend on
        // the context when it runs.
        const DWORD colorOp = lpDTCon->dwColorOp, alphaOp = lpDTCon->dwAlphaOp;
        DDDrawEffectQuad(lpDstSD, lpSrcSD, sdt->lpTexture, v, [=] { DDSetBlitStates(colorOp, alphaOp); });
        return true;
    }
    cEffectLocks locks;
    if (!locks.Lock(lpDstSD, lpSrcSD))
        return false;
    PixelBltRotate(locks.Mode(), locks.Dst(), x, y, nWidth, nHeight, nCenterX, nCenterY, nAngle, locks.Src(), nSrcX,
                   nSrcY, bTrans);
    return true;
}

// Works on locked pixels in both modes. False means unusable arguments, a failed lock or a refusal
// by PixelBltLens.
bool DDBltLens(DDSURFACEDATA* lpDstSD, int x, int y, int nRadius, int nDepth, DDSURFACEDATA* lpSrcSD, int nSrcX,
               int nSrcY, int bTrans, int bClear)
{
    if (nDepth < 0 || nRadius < 0)
        return false;
    // G is the whole part of the sphere radius, and it must be larger than the depth. Radius 3
    // with depth 4 gives 5 and is accepted; radius 2 with depth 4 gives 4.47, cut to 4, and is
    // refused, as radius 0 is for any depth. Squaring in long double avoids integer overflow.
    const long double G = std::floor(std::sqrt(static_cast<long double>(nRadius) * nRadius +
                                               static_cast<long double>(nDepth) * nDepth));
    if (G <= nDepth || !lpDstSD || !lpSrcSD)
        return false;
    DDPrepareEffect(&lpDstSD, &lpSrcSD);
    cEffectLocks locks;
    if (!locks.Lock(lpDstSD, lpSrcSD))
        return false;
    return PixelBltLens(locks.Mode(), locks.Dst(), x, y, nRadius, nDepth, locks.Src(), nSrcX, nSrcY, bTrans, bClear);
}

long DDBltCircle(DDSURFACEDATA* lpDstSD, int x, int y, int nRangeX, int nRangeY, int nRadius, int nStep,
                 DDSURFACEDATA* lpSrcSD, int nSrcX, int nSrcY, int nFlags)
{
    if (nRadius <= 0 || nStep <= 0 || !lpDstSD || !lpSrcSD)
        return 0;
    // Mirrors are resolved here because the layout needs the real surface sizes. The back buffer
    // is not mapped, as DDBltStretch does that for each strip.
    DDResolveMirror(&lpDstSD);
    DDResolveMirror(&lpSrcSD);
    const std::vector<cEffectBlit> strips =
        CircleLayout(x, y, nRangeX, nRangeY, nRadius, nStep, nSrcX, nSrcY, lpSrcSD->nWidth, lpSrcSD->nHeight,
                     lpDstSD->nWidth, lpDstSD->nHeight);
    // The strips are gathered in one batch, and the result is that of DDEndBatch; the values
    // returned by the single blits are dropped.
    DDBeginBatch(0);
    for (const cEffectBlit& b : strips) {
        // Source and destination strips have the same size, so DirectDraw can use DDBlt and its
        // unscaled fast path.
        if (lpDTCon)
            DDBltStretch(lpDstSD, b.m_nX, b.m_nY, b.m_nWidth, b.m_nHeight, lpSrcSD, b.m_nSrcX, b.m_nSrcY, b.m_nWidth,
                         b.m_nHeight, nFlags);
        else
            DDBlt(lpDstSD, b.m_nX, b.m_nY, b.m_nWidth, b.m_nHeight, lpSrcSD, b.m_nSrcX, b.m_nSrcY, nFlags);
    }
    return DDEndBatch();
}

// Works on locked pixels in both modes. A blur size of 0 or less, or a null surface, counts as
// done and returns true; only a failed lock gives false.
bool DDBltBlur(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, int nBlurX, int nBlurY,
               DDSURFACEDATA* lpSrcSD, int nSrcX, int nSrcY, int bTrans)
{
    if (nBlurX <= 0 || nBlurY <= 0 || !lpDstSD || !lpSrcSD)
        return true;
    DDPrepareEffect(&lpDstSD, &lpSrcSD);
    cEffectLocks locks;
    if (!locks.Lock(lpDstSD, lpSrcSD))
        return false;
    // On an 8-bit screen pixels are palette indices, and the average of two indices is not the
    // average of their colours. The call logs this and draws nothing.
    if (g_DD.nBpp == 8) {
        ErrorLog("8ビットぼかしは不可能！");
        return true;
    }
    PixelBltBlur(locks.Mode(), locks.Dst(), x, y, nWidth, nHeight, nBlurX, nBlurY, locks.Src(), nSrcX, nSrcY, bTrans);
    return true;
}

// Follows the same pattern as DDBltBlur: a cell size of 0 or less returns true without drawing,
// and a failed lock returns false.
bool DDBltMosaic(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, int nCellSize,
                 DDSURFACEDATA* lpSrcSD, int nSrcX, int nSrcY, int bTrans)
{
    if (nCellSize <= 0 || !lpDstSD || !lpSrcSD)
        return true;
    DDPrepareEffect(&lpDstSD, &lpSrcSD);
    cEffectLocks locks;
    if (!locks.Lock(lpDstSD, lpSrcSD))
        return false;
    PixelBltMosaic(locks.Mode(), locks.Dst(), x, y, nWidth, nHeight, nCellSize, locks.Src(), nSrcX, nSrcY, bTrans);
    return true;
}
