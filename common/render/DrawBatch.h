// The two Direct3D draw batches as data, without a device: the sorted draw
// batch (textured quads, ordered by source) and the fill batch (coloured
// rectangles), with the quad vertices both draw. The device side opens and
// ends them (DDBeginBatch / DDEndBatch, DDBeginFillBatch / DDEndFillBatch),
// appends requests while they are open, and draws the runs Finish hands back.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/util/CheckedVector.h"

// The surface descriptor; defined by the device side of the renderer. The
// batches only hold and compare pointers to it.
struct DDSURFACEDATA;

// One vertex of a screen-space quad (FVF 0x144: XYZRHW | DIFFUSE | TEX1),
// 28 bytes.
struct DTVERTEX {
    float x, y, z, rhw;
    uint32_t diffuse;
    float u, v;
};
static_assert(sizeof(DTVERTEX) == 28, "DTVERTEX must be the 28-byte vertex");
constexpr uint32_t kDTVertexFVF = 0x144;

// The 4 vertices of a blit quad in triangle-strip order: (x - 0.5, y - 0.5),
// (x - 0.5, y + h - 0.5), (x + w - 0.5, y - 0.5), (x + w - 0.5, y + h - 0.5),
// texture coordinates the source rectangle divided by the texture size
// (texW, texH; a side of 0 gives coordinates 0), z 0, rhw 1.
void BuildBlitQuad(DTVERTEX* v, int x, int y, int width, int height, int srcX, int srcY, int srcW, int srcH,
                   int texW, int texH, uint32_t diffuse);
// The 4 vertices of a fill quad: the same corners, the colour as diffuse,
// texture coordinates 0.
void BuildFillQuad(DTVERTEX* v, int x, int y, int width, int height, uint32_t color);

// A draw request of the sorted batch (rectangles after clipping).
struct cDrawRequest {
    int32_t m_nKey;
    DDSURFACEDATA* m_lpDest;
    DDSURFACEDATA* m_lpSrc;
    int32_t m_nX, m_nY, m_nWidth, m_nHeight;
    int32_t m_nSrcX, m_nSrcY, m_nSrcW, m_nSrcH;  // negative width or height: mirrored
    int32_t m_nFlags;
    uint32_t m_dwDiffuse;  // the renderer's diffuse colour when the request was made
    uint32_t m_dwColorOp;  // D3DTEXTUREOP
    uint32_t m_dwAlphaOp;  // D3DTEXTUREOP
    int32_t m_nReserved;   // 0
};

// True when two requests may be drawn in one run: same source, destination,
// diffuse colour, flags, colour and alpha operation and reserved field.
bool SameDrawRun(const cDrawRequest& a, const cDrawRequest& b);

class cDrawBatch {
public:
    // Opens the batch empty, with the sort flag.
    void Begin(int sort);
    bool IsOpen() const { return m_bOpen; }
    bool IsSorted() const { return m_nSort != 0; }
    // Open batch with the sort flag: registers the source once, with the key
    // 100000 x (number of sources registered before + 1).
    void Key(const DDSURFACEDATA* lpSrc);
    // The key of a registered source; 0 for one not registered or without the
    // sort flag.
    int32_t SourceKey(const DDSURFACEDATA* lpSrc) const;
    // Appends a request (open batch only; false when closed): its key is the
    // source's key plus the request counter, which then counts up.
    bool Add(const cDrawRequest& request);
    int32_t Count() const { return m_requests.Count(); }
    // Closes the batch and hands back its requests in drawing order (sorted
    // by key, ascending and stable, with the sort flag; call order without),
    // emptying requests, keys and counter.
    void Finish(std::vector<cDrawRequest>* out);

private:
    bool m_bOpen = false;
    int32_t m_nSort = 0;
    int32_t m_nCounter = 0;
    cCheckedVector<cDrawRequest> m_requests;
    cCheckedVector<std::pair<const DDSURFACEDATA*, int32_t>> m_keys;
};

// A fill request: the destination and its rectangle after clipping, ARGB.
struct cFillRequest {
    DDSURFACEDATA* m_lpDest;
    int32_t m_nX, m_nY, m_nWidth, m_nHeight;
    uint32_t m_dwColor;
};

class cFillBatch {
public:
    // Opens the batch empty.
    void Begin();
    bool IsOpen() const { return m_bOpen; }
    // Appends a request (open batch only; false when closed).
    bool Add(const cFillRequest& request);
    int32_t Count() const { return m_requests.Count(); }
    // Closes the batch and hands back its requests in call order, emptied.
    void Finish(std::vector<cFillRequest>* out);

private:
    bool m_bOpen = false;
    cCheckedVector<cFillRequest> m_requests;
};

// End (one past) of the run that starts at begin: consecutive draw requests
// with SameDrawRun, fill requests with the same destination.
size_t DrawRunEnd(const std::vector<cDrawRequest>& requests, size_t begin);
size_t FillRunEnd(const std::vector<cFillRequest>& requests, size_t begin);

// The renderer's two batches.
extern cDrawBatch DrawBatch;
extern cFillBatch FillBatch;
