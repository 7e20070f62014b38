// The Direct3D draw batches, bitmap text, and message boxes over the
// full-screen renderer.
#include "common/render/DDBlt.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <vector>

#include "common/log/Log.h"
#include "common/platform/win32/Sjis.h"
#include "common/render/BitmapText.h"
#include "common/render/win32/DDSurfaceLocal.h"

namespace {

// 16-bit indices reach 4 x 16384 vertices: a longer run is drawn in parts.
constexpr size_t kMaxRunQuads = 16384;

// Holds the vertex and index buffers of one run and releases them when it goes out of scope, so
// DrawRun and FillRun can return early at any step. Make has to succeed before Draw, and both must
// get the same quad count.
struct RunBuffers {
    IDirect3DVertexBuffer9* vb = nullptr;
    IDirect3DIndexBuffer9* ib = nullptr;
    ~RunBuffers()
    {
        DDSafeRelease(vb);
        DDSafeRelease(ib);
    }
    // Vertex and index buffers for n quads filled from v; false (reported) on failure.
    bool Make(const std::vector<DTVERTEX>& v, size_t n)
    {
        if (FAILED(lpDevice->CreateVertexBuffer(static_cast<UINT>(n * 4 * sizeof(DTVERTEX)), D3DUSAGE_WRITEONLY,
                                                kDTVertexFVF, D3DPOOL_MANAGED, &vb, nullptr))) {
            // Set back to null so that the destructor has no pointer to release.
            vb = nullptr;
            ReportLogErr("CreateVertexBuffer Err");
            return false;
        }
        void* p = nullptr;
        if (FAILED(vb->Lock(0, 0, &p, 0)))
            return false;
        std::memcpy(p, v.data(), n * 4 * sizeof(DTVERTEX));
        vb->Unlock();
        if (FAILED(lpDevice->CreateIndexBuffer(static_cast<UINT>(n * 4 * sizeof(uint16_t)), D3DUSAGE_WRITEONLY,
                                               D3DFMT_INDEX16, D3DPOOL_MANAGED, &ib, nullptr))) {
            ib = nullptr;
            ReportLogErr("CreateVertexBuffer Err");
            return false;
        }
        if (FAILED(ib->Lock(0, 0, &p, 0)))
            return false;
        uint16_t* idx = static_cast<uint16_t*>(p);
        // Index i names vertex i, so quad j owns indices 4j to 4j + 3. With 16384 quads the last
        // index is 65535, the largest a 16-bit entry can hold.
        for (size_t i = 0; i < n * 4; ++i)
            idx[i] = static_cast<uint16_t>(i);
        ib->Unlock();
        return true;
    }
    long Draw(size_t n)
    {
        lpDevice->SetStreamSource(0, vb, 0, sizeof(DTVERTEX));
        lpDevice->SetIndices(ib);
        lpDevice->SetFVF(kDTVertexFVF);
        HRESULT hr = S_OK;
        // Each quad is its own strip of two triangles; one long strip would join neighbouring
        // quads. Quad 2, for example, starts at index 8 and uses vertices 8 to 11. The result
        // returned is that of the last quad.
        for (size_t j = 0; j < n; ++j)
            hr = lpDevice->DrawIndexedPrimitive(D3DPT_TRIANGLESTRIP, 0, static_cast<UINT>(4 * j), 4,
                                                static_cast<UINT>(4 * j), 2);
        return hr;
    }
};

long DrawRun(const cDrawRequest* r, size_t n)
{
    // Texture, target, flags and colour operations are taken from the first request for the whole
    // run, so a caller may only pass requests that agree in them; DDEndBatch relies on DrawRunEnd
    // for this.
    DTDATA* sdt = r[0].m_lpSrc->lpDT;
    // A source without a texture is skipped and counts as success.
    if (!sdt || !sdt->lpTexture)
        return 0;
    std::vector<DTVERTEX> v(n * 4);
    for (size_t j = 0; j < n; ++j)
        BuildBlitQuad(&v[4 * j], r[j].m_nX, r[j].m_nY, r[j].m_nWidth, r[j].m_nHeight, r[j].m_nSrcX, r[j].m_nSrcY,
                      r[j].m_nSrcW, r[j].m_nSrcH, r[j].m_lpSrc->nTexWidth, r[j].m_lpSrc->nTexHeight, r[j].m_dwDiffuse);
    RunBuffers b;
    if (!b.Make(v, n))
        return E_FAIL;
    if (!DDBeginScene() || !DDSetRenderTarget(0, r[0].m_lpDest))
        return E_FAIL;
    // With flags 0 and a colour-keyed source, the destination areas are first cleared to the key
    // colour on the back buffer or the fill colour elsewhere. The whole run is cleared before its
    // first quad is drawn.
    if (r[0].m_nFlags == 0 && sdt->bColorKey) {
        const D3DCOLOR c = r[0].m_lpDest == &BackBuffer ? g_DD.trans.m_dwColorKey : g_DD.trans.m_dwFillColor;
        for (size_t j = 0; j < n; ++j) {
            // D3DRECT takes edges, not sizes: x 10 with width 32 gives a right edge of 42.
            D3DRECT rc{r[j].m_nX, r[j].m_nY, r[j].m_nX + r[j].m_nWidth, r[j].m_nY + r[j].m_nHeight};
            lpDevice->Clear(1, &rc, D3DCLEAR_TARGET, c, 1.0f, 0);
        }
    }
    DDSetBlitStates(r[0].m_dwColorOp, r[0].m_dwAlphaOp);
    lpDevice->SetTexture(0, sdt->lpTexture);
    long hr = b.Draw(n);
    // The default target is put back so that later drawing does not land in this run's
    // destination.
    DDSetRenderTarget(0, lpDTCon->lpDefaultTarget);
    return hr;
}

long FillRun(const cFillRequest* r, size_t n)
{
    std::vector<DTVERTEX> v(n * 4);
    for (size_t j = 0; j < n; ++j)
        BuildFillQuad(&v[4 * j], r[j].m_nX, r[j].m_nY, r[j].m_nWidth, r[j].m_nHeight, r[j].m_dwColor);
    RunBuffers b;
    if (!b.Make(v, n))
        return E_FAIL;
    if (!DDBeginScene() || !DDSetRenderTarget(0, r[0].m_lpDest))
        return E_FAIL;
    // The colour comes from the vertices alone (argument 2, diffuse), so the texture bound below
    // does not change it.
    lpDevice->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    lpDevice->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    lpDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    lpDevice->SetTexture(0, WorkSD.lpDT ? WorkSD.lpDT->lpTexture : nullptr);
    long hr = b.Draw(n);
    DDSetRenderTarget(0, lpDTCon->lpDefaultTarget);
    return hr;
}

} // namespace

void DDBeginBatch(int bSort)
{
    if (lpDTCon)
        DrawBatch.Begin(bSort);
}

void DDBatchKey(DDSURFACEDATA* lpSrc)
{
    if (lpDTCon)
        DrawBatch.Key(lpSrc);
}

long DDEndBatch()
{
    std::vector<cDrawRequest> reqs;
    // Finish runs before the device test, so the batch is closed even when there is nothing to
    // draw it with.
    DrawBatch.Finish(&reqs);
    if (!lpDTCon || !lpDevice)
        return 0;
    long hr = 0;
    for (size_t i = 0; i < reqs.size();) {
        size_t end = DrawRunEnd(reqs, i);
        // A run of 40000 requests is drawn as 16384, 16384 and 7232 quads. Order is kept, and the
        // function returns the result of the last part.
        for (size_t k = i; k < end; k += kMaxRunQuads)
            hr = DrawRun(&reqs[k], std::min(kMaxRunQuads, end - k));
        i = end;
    }
    return hr;
}

void DDBeginFillBatch()
{
    if (lpDTCon)
        FillBatch.Begin();
}

void DDEndFillBatch()
{
    std::vector<cFillRequest> reqs;
    FillBatch.Finish(&reqs);
    if (!lpDTCon || !lpDevice)
        return;
    for (size_t i = 0; i < reqs.size();) {
        size_t end = FillRunEnd(reqs, i);
        for (size_t k = i; k < end; k += kMaxRunQuads)
            FillRun(&reqs[k], std::min(kMaxRunQuads, end - k));
        i = end;
    }
}

long DDBltText(DDSURFACEDATA* lpDst, int x, int y, int cw, int ch, DDSURFACEDATA* lpFont, const char* text)
{
    // Inside a batch the caller opened, the glyphs join it: a batch of the
    // text's own would end the caller's and drop what it had queued.
    const bool own = lpDTCon && !DrawBatch.IsOpen();
    if (own)
        DDBeginBatch(0);
    for (const cTextGlyph& g : LayoutBitmapText(text ? text : "", x, y, cw, ch, g_DD.nWidth))
        DDBlt(lpDst, g.m_nX, g.m_nY, cw, ch, lpFont, g.m_nSrcX, g.m_nSrcY, 1);
    // When the glyphs joined the caller's batch nothing has been drawn yet, so 0 is returned and
    // the outcome comes from the caller's own DDEndBatch.
    return own ? DDEndBatch() : 0;
}

long DDBltTextF(DDSURFACEDATA* lpDst, int x, int y, int cw, int ch, DDSURFACEDATA* lpFont, const char* fmt, ...)
{
    // The formatted text has to fit in 256 bytes.
    char buf[256];
    va_list args;
    va_start(args, fmt);
    FormatToBuffer(buf, sizeof buf, fmt, args);
    va_end(args);
    return DDBltText(lpDst, x, y, cw, ch, lpFont, buf);
}

// Prepares the full-screen output for a GDI dialog (bOn nonzero) or returns it to normal; 1 means
// ready. A nonzero window mode needs no preparation. Each successful switch on must be followed by
// a switch off, as DDMesBox does.
int DDDialogMode(int bOn)
{
    if (g_DD.nWindowMode != 0)
        return 1;
    if (lpDTCon) {
        if (!lpDevice)
            return 0;
        if (bOn) {
            // The scene is ended first because dialog mode must not be switched on between
            // BeginScene and EndScene.
            DDEndScene();
            if (FAILED(lpDevice->SetDialogBoxMode(TRUE))) {
                ErrorLog("D3D_OK != lpDevice->SetDialogBoxMode(TRUE)");
                return 0;
            }
            ShowCursor(TRUE);
            return 1;
        }
        // ShowCursor changes a counter and returns its new value; the cursor is hidden only below
        // 0. From a count of 2 the calls return 1, 0 and -1, and the loop ends.
        while (ShowCursor(FALSE) >= 0) {
        }
        return SUCCEEDED(lpDevice->SetDialogBoxMode(FALSE)) ? 1 : 0;
    }
    if (!g_DD.lpDD)
        return 0;
    if (bOn) {
        // Brings the surface that GDI draws on to the screen; a dialog could otherwise stay hidden
        // behind the flipped one.
        if (FAILED(g_DD.lpDD->FlipToGDISurface()))
            return 0;
        ShowCursor(TRUE);
        return 1;
    }
    while (ShowCursor(FALSE) >= 0) {
    }
    return 1;
}

int DDMesBox(const char* text, const char* caption, unsigned type)
{
    // If the screen cannot be switched, no box is shown and the text goes to the log. The 0
    // returned differs from every button code of MessageBoxW.
    if (!DDDialogMode(1)) {
        ErrorLogF("DDMesBox 失敗! %s, %s", text ? text : "", caption ? caption : "");
        return 0;
    }
    // The player's answer goes back to the caller (a Yes/No question needs it).
    int r = MessageBoxW(g_DD.hWnd, SjisToWide(text ? text : "").c_str(), SjisToWide(caption ? caption : "").c_str(),
                        type);
    // MessageBoxW returns only after the player has answered, so the renderer gets the screen back
    // at this point and not earlier.
    DDDialogMode(0);
    return r;
}
