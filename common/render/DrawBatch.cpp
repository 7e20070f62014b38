/*
 * Gathers textured quads and coloured rectangles while a batch is open, and builds the four strip
 * vertices of each kind of quad. In a sorted batch a source has to pass through Key before its
 * requests reach Add, since Add fixes the sort key at once and a later registration does not
 * change it. Finish closes the batch and moves the requests out in drawing order; DrawRunEnd and
 * FillRunEnd then split that list into runs.
 */
#include "common/render/DrawBatch.h"

#include <algorithm>

cDrawBatch DrawBatch;
cFillBatch FillBatch;

namespace {
void Corners(DTVERTEX* v, int x, int y, int w, int h)
{
    // Half a pixel up and left puts texel centres on pixel centres.
    const float l = static_cast<float>(x) - 0.5f, t = static_cast<float>(y) - 0.5f;
    const float r = static_cast<float>(x + w) - 0.5f, b = static_cast<float>(y + h) - 0.5f;
    v[0].x = l; v[0].y = t;
    v[1].x = l; v[1].y = b;
    v[2].x = r; v[2].y = t;
    v[3].x = r; v[3].y = b;
    for (int i = 0; i < 4; ++i) {
        v[i].z = 0.0f;
        v[i].rhw = 1.0f;
    }
}

float Coord(int n, int size)
{
    return size == 0 ? 0.0f : static_cast<float>(n) / static_cast<float>(size);
}
}

void BuildBlitQuad(DTVERTEX* v, int x, int y, int w, int h, int sx, int sy, int sw, int sh, int texW, int texH,
                   uint32_t diffuse)
{
    Corners(v, x, y, w, h);
    // A negative sw or sh mirrors by swapping the texture edges, not the corners: sx 32, sw -32
    // and texW 64 give u0 0.5 and u1 0.
    const float u0 = Coord(sx, texW), u1 = Coord(sx + sw, texW);
    const float v0 = Coord(sy, texH), v1 = Coord(sy + sh, texH);
    v[0].u = u0; v[0].v = v0;
    v[1].u = u0; v[1].v = v1;
    v[2].u = u1; v[2].v = v0;
    v[3].u = u1; v[3].v = v1;
    for (int i = 0; i < 4; ++i)
        v[i].diffuse = diffuse;
}

void BuildFillQuad(DTVERTEX* v, int x, int y, int w, int h, uint32_t color)
{
    Corners(v, x, y, w, h);
    for (int i = 0; i < 4; ++i) {
        v[i].u = v[i].v = 0.0f;
        v[i].diffuse = color;
    }
}

bool SameDrawRun(const cDrawRequest& a, const cDrawRequest& b)
{
    // The key and the rectangles are left out because they may differ from quad to quad within a
    // run.
    return a.m_lpSrc == b.m_lpSrc && a.m_lpDest == b.m_lpDest && a.m_dwDiffuse == b.m_dwDiffuse &&
           a.m_nFlags == b.m_nFlags && a.m_dwColorOp == b.m_dwColorOp && a.m_dwAlphaOp == b.m_dwAlphaOp &&
           a.m_nReserved == b.m_nReserved;
}

void cDrawBatch::Begin(int sort)
{
    m_bOpen = true;
    m_nSort = sort;
    m_requests.clear();
    m_keys.clear();
    m_nCounter = 0;
}

void cDrawBatch::Key(const DDSURFACEDATA* lpSrc)
{
    if (!m_bOpen || !m_nSort)
        return;
    for (const auto& k : m_keys)
        if (k.first == lpSrc)
            return;
    m_keys.push_back({lpSrc, 100000 * (m_keys.Count() + 1)});
}

int32_t cDrawBatch::SourceKey(const DDSURFACEDATA* lpSrc) const
{
    if (!m_nSort)
        return 0;
    for (const auto& k : m_keys)
        if (k.first == lpSrc)
            return k.second;
    // Registered keys start at 100000, so requests of an unregistered source sort ahead of them
    // while the counter is below that.
    return 0;
}

bool cDrawBatch::Add(const cDrawRequest& request)
{
    if (!m_bOpen)
        return false;
    cDrawRequest r = request;
    // The counter runs on across all sources, which keeps call order within one source: request 7
    // from the second registered source gets 200007.
    r.m_nKey = SourceKey(r.m_lpSrc) + m_nCounter++;
    m_requests.push_back(r);
    return true;
}

void cDrawBatch::Finish(std::vector<cDrawRequest>* out)
{
    out->clear();
    if (m_bOpen) {
        // The swap hands over the storage without copying; out was cleared above, so a closed
        // batch yields an empty list.
        out->swap(m_requests.Raw());
        // Equal keys (past 100000 requests) keep their call order.
        if (m_nSort)
            std::stable_sort(out->begin(), out->end(),
                             [](const cDrawRequest& a, const cDrawRequest& b) { return a.m_nKey < b.m_nKey; });
    }
    m_requests.clear();
    m_keys.clear();
    m_nCounter = 0;
    m_bOpen = false;
}

void cFillBatch::Begin()
{
    m_bOpen = true;
    m_requests.clear();
}

bool cFillBatch::Add(const cFillRequest& request)
{
    if (!m_bOpen)
        return false;
    m_requests.push_back(request);
    return true;
}

void cFillBatch::Finish(std::vector<cFillRequest>* out)
{
    out->clear();
    if (m_bOpen)
        out->swap(m_requests.Raw());
    m_requests.clear();
    m_bOpen = false;
}

size_t DrawRunEnd(const std::vector<cDrawRequest>& r, size_t begin)
{
    size_t end = begin + 1;
    while (end < r.size() && SameDrawRun(r[begin], r[end]))
        ++end;
    // With begin at or past the end, begin + 1 would overshoot; the clamp returns the size
    // instead.
    return std::min(end, r.size());
}

size_t FillRunEnd(const std::vector<cFillRequest>& r, size_t begin)
{
    size_t end = begin + 1;
    while (end < r.size() && r[end].m_lpDest == r[begin].m_lpDest)
        ++end;
    return std::min(end, r.size());
}
