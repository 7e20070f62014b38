// Pixel rules of the geometric and area effects: rotation, lens, blur and
// mosaic. Every loop runs only over destination pixels inside the
// destination, so a huge rectangle, radius or cell costs no more than the
// surface; every source read is tested against the source.
#include <cmath>

#include "common/render/PixelEffect.h"
#include "common/render/PixelEffectLocal.h"

using namespace tw_fx;

namespace {

// A source pixel written into the destination: unchanged, or at 16 bits in
// Direct3D onto the full-screen back buffer rewritten in its format (green
// widened to 6 bits, no alpha).
inline uint32_t ForDestination(const cEffectMode& m, uint32_t p)
{
    if (m.m_bD3D && m.m_nBpp == 16 && m.m_bDirectBackBuffer)
        return SurfaceToBackBufferPixel(m.m_surface, m.m_backBuffer, p);
    return p;
}

// Coordinates are 64-bit, so a sum such as srcX + u cannot wrap around and pass the test as a
// small number.
inline bool Inside(const cPixelBuffer& b, int64_t x, int64_t y)
{
    return x >= 0 && y >= 0 && x < b.m_nWidth && y < b.m_nHeight;
}

} // namespace

// The forward turn serves only to find the box to visit. The pixels themselves are found
// backwards, each destination pixel looking up its source pixel, so the turned image gets no holes
// from rounding.
void PixelBltRotate(const cEffectMode& m, const cPixelBuffer& dst, int x, int y, int w, int h, int cx, int cy,
                    int angle, const cPixelBuffer& src, int srcX, int srcY, int bTrans)
{
    if (!Usable(m, dst) || !Usable(m, src) || w <= 0 || h <= 0)
        return;
    const double theta = angle * 0.017453292519943278;
    // The products are cut toward zero to whole 1024ths. An angle of 90 gives S = 1024 and C = 0,
    // so the offset (10, 0) from the pivot turns to (0, 10): right becomes down.
    const int64_t S = static_cast<int64_t>(1024 * std::sin(theta)), C = static_cast<int64_t>(1024 * std::cos(theta));
    // The turned corners give the box to visit, widened by 2 on every side.
    int64_t minX = INT64_MAX, maxX = INT64_MIN, minY = INT64_MAX, maxY = INT64_MIN;
    const int64_t corners[4][2] = {{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}};
    for (const auto& c : corners) {
        const int64_t X = c[0] - cx, Y = c[1] - cy;
        const int64_t tx = ((X * C - Y * S) >> 10) + cx, ty = ((X * S + Y * C) >> 10) + cy;
        minX = std::min(minX, tx), maxX = std::max(maxX, tx);
        minY = std::min(minY, ty), maxY = std::max(maxY, ty);
    }
    // Column c lands on destination x + c - cx: only the columns and rows
    // inside the destination are visited.
    const int64_t c0 = std::max(minX - 2, static_cast<int64_t>(cx) - x);
    const int64_t c1 = std::min(maxX + 2, static_cast<int64_t>(cx) - x + dst.m_nWidth);
    const int64_t r0 = std::max(minY - 2, static_cast<int64_t>(cy) - y);
    const int64_t r1 = std::min(maxY + 2, static_cast<int64_t>(cy) - y + dst.m_nHeight);
    // The inverse turn, by -theta. At 90 degrees S2 = -1024 and C2 = 0, so the pixel 10 below the
    // pivot reads the one 10 to its right.
    const int64_t S2 = static_cast<int64_t>(1024 * std::sin(-theta)), C2 = static_cast<int64_t>(1024 * std::cos(-theta));
    const int bytes = m.m_nBpp / 8;
    const bool keyed = bTrans == 1;
    for (int64_t r = r0; r < r1; ++r) {
        const int64_t Y = r - cy;
        uint8_t* row = Addr(dst, 0, y + Y);
        for (int64_t c = c0; c < c1; ++c) {
            const int64_t X = c - cx;
            const int64_t u = ((X * C2 - Y * S2) >> 10) + cx, v = ((X * S2 + Y * C2) >> 10) + cy;
            // The box is larger than the turned image, so many visited pixels fall outside it. The
            // image rectangle and the source buffer are tested separately because the rectangle
            // may reach past the source.
            if (u < 0 || v < 0 || u >= w || v >= h || !Inside(src, srcX + u, srcY + v))
                continue;
            const uint32_t p = Get(bytes, Addr(src, srcX + u, srcY + v));
            // The key is compared with the raw source value, before ForDestination may rewrite it
            // in another format.
            if (keyed && p == m.m_dwTransPixel)
                continue;
            Put(bytes, row + (x + X) * bytes, ForDestination(m, p));
        }
    }
}

// Each pixel at offset (i, j) in the circle reads the source at that offset times depth / z, where
// z = sqrt(G^2 - i^2 - j^2). With radius 30 and depth 40, G is 50: offset 10 has z near 48.99 and
// reads offset 8, while the rim at 30 has z = 40 and reads itself. The middle is therefore
// enlarged and the rim joins the surroundings.
bool PixelBltLens(const cEffectMode& m, const cPixelBuffer& dst, int x, int y, int radius, int depth,
                  const cPixelBuffer& src, int srcX, int srcY, int bTrans, int bClear)
{
    if (depth < 0 || radius < 0)
        return false;
    const long double rr = static_cast<long double>(radius) * radius;
    const int64_t G = static_cast<int64_t>(std::sqrt(rr + static_cast<long double>(depth) * depth));
    // The root is cut to a whole number, so a small radius with a large depth fails too: radius 3
    // and depth 10 give 10.4, cut to 10, which is not above the depth.
    if (G <= depth)
        return false;
    // The result speaks only of the lens shape, so unusable buffers draw nothing and still give
    // true.
    if (!Usable(m, dst) || !Usable(m, src))
        return true;
    const int bytes = m.m_nBpp / 8;
    const bool clear32 = m.m_bD3D && m.m_nBpp == 32 && bClear;
    const long double GG = static_cast<long double>(G) * G;
    int64_t j0, j1, i0, i1;
    // Span returns offsets from the circle's top-left corner, and subtracting the radius makes
    // them relative to the centre. With y = 5 and radius 10, j0 is 5, so j starts at -5, which is
    // destination row 0.
    Span(static_cast<int64_t>(y) - radius, 2 * static_cast<int64_t>(radius) + 1, dst.m_nHeight, &j0, &j1);
    Span(static_cast<int64_t>(x) - radius, 2 * static_cast<int64_t>(radius) + 1, dst.m_nWidth, &i0, &i1);
    for (int64_t jj = j0; jj < j1; ++jj) {
        const int64_t j = jj - radius;
        uint8_t* row = Addr(dst, 0, y + j);
        for (int64_t ii = i0; ii < i1; ++ii) {
            const int64_t i = ii - radius;
            uint8_t* d = row + (x + i) * bytes;
            // Up to 2^63: exact in extended precision, not in 64-bit integers.
            const long double d2 = static_cast<long double>(i) * i + static_cast<long double>(j) * j;
            if (d2 > rr) {  // outside the lens
                if (clear32)
                    Put(4, d, 0);
                continue;
            }
            // G is never below the radius and d2 is at most rr here, so the root's argument does
            // not go negative. It can reach 0 on the rim, for example at depth 0, and the pixel
            // then keeps its own offset instead of dividing by zero.
            const long double z = std::sqrt(GG - d2);
            int64_t ox = i, oy = j;
            if (z != 0) {
                // The cast cuts toward zero after 0.5 is added, so 8.16 gives 8 but -8.16 gives
                // -7.
                const long double fx = i * static_cast<long double>(depth) / z + 0.5L;
                const long double fy = j * static_cast<long double>(depth) / z + 0.5L;
                // An offset beyond any surface reads nothing.
                ox = std::fabs(fx) < 4e9L ? static_cast<int64_t>(fx) : INT32_MAX;
                oy = std::fabs(fy) < 4e9L ? static_cast<int64_t>(fy) : INT32_MAX;
            }
            if (!Inside(src, srcX + ox, srcY + oy)) {
                if (clear32)
                    Put(4, d, 0);
                continue;
            }
            const uint32_t p = Get(bytes, Addr(src, srcX + ox, srcY + oy));
            // bTrans counts only in Direct3D at 16 bits. Direct3D at 32 bits skips zero alpha and
            // DirectDraw skips the transparent pixel value whatever bTrans says.
            if (m.m_bD3D && m.m_nBpp == 32) {
                if ((p >> 24) == 0) {
                    if (bClear)
                        Put(4, d, 0);
                    continue;
                }
            } else if (m.m_bD3D) {
                if (bTrans == 1 && TransparentD3D(16, p))
                    continue;
            } else if (p == m.m_dwTransPixel) {
                continue;
            }
            Put(bytes, d, ForDestination(m, p));
        }
    }
    return true;
}

namespace {

// Writes an averaged colour (channels in the format's range) by the blur's
// and mosaic's rules of the mode.
inline void PutAverage(const cEffectMode& m, uint8_t* d, uint32_t r, uint32_t g, uint32_t b)
{
    const cPixelFormat& sf = m.m_surface;
    if (m.m_nBpp == 32) {
        // Direct3D makes the pixel opaque; DirectDraw keeps the fourth byte already in the
        // destination, so d must be readable as well as writable.
        const uint32_t top = m.m_bD3D ? 0xFF000000u : (Load<uint32_t>(d) & 0xFF000000u);
        Store<uint32_t>(d, top | (r & 255) << 16 | (g & 255) << 8 | (b & 255));
    } else if (m.m_bD3D && m.m_bDirectBackBuffer) {
        // The average is in the surface's range, so green is doubled for the back buffer's wider
        // channel: 31 becomes 62.
        Store<uint16_t>(d, static_cast<uint16_t>(Pack(m.m_backBuffer, r, g * 2, b)));
    } else {
        Store<uint16_t>(d, static_cast<uint16_t>(Pack(sf, r, g, b) | (m.m_bD3D ? AlphaBit(sf) : 0)));
    }
}

inline cRGB ReadRGB(const cEffectMode& m, uint32_t p)
{
    // At 32 bits the channel positions are fixed and m_surface is not consulted. At 16 bits the
    // channels keep their raw range, so a 5-bit channel gives 0 to 31.
    if (m.m_nBpp == 32)
        return {p >> 16 & 255, p >> 8 & 255, p & 255};
    return Channels(m.m_surface, p);
}

} // namespace

void PixelBltBlur(const cEffectMode& m, const cPixelBuffer& dst, int x, int y, int w, int h, int blurX, int blurY,
                  const cPixelBuffer& src, int srcX, int srcY, int bTrans)
{
    // Pixels at 8 bits are palette indices, whose average would mean no colour.
    if (blurX <= 0 || blurY <= 0 || m.m_nBpp == 8 || !Usable(m, dst) || !Usable(m, src))
        return;
    const int bytes = m.m_nBpp / 8;
    const bool keyed = bTrans == 1;
    int64_t i0, i1, j0, j1;
    // Here i counts rows and j columns, the other way round from the lens.
    Span(y, h, dst.m_nHeight, &i0, &i1);
    Span(x, w, dst.m_nWidth, &j0, &j1);
    // Window pixels come from the rectangle and from the source.
    int64_t wr0, wr1, wc0, wc1;
    // These limits are offsets within the rectangle, like i and j, so they can be compared
    // directly with the window's edges.
    Span(srcY, h, src.m_nHeight, &wr0, &wr1);
    Span(srcX, w, src.m_nWidth, &wc0, &wc1);
    for (int64_t i = i0; i < i1; ++i) {
        for (int64_t j = j0; j < j1; ++j) {
            if (!Inside(src, srcX + j, srcY + i))
                continue;
            if (keyed && TransparentByMode(m, Get(bytes, Addr(src, srcX + j, srcY + i))))
                continue;
            uint64_t sr = 0, sg = 0, sb = 0, n = 0;
            // Both ends are included. With blurY = 2, row 5 averages rows 3 to 6, and row 0 only
            // rows 0 and 1. Pixels cut off are not counted in n, so edges do not darken.
            const int64_t ya = std::max(i - blurY, wr0), yb = std::min(i + blurY - 1, wr1 - 1);
            const int64_t xa = std::max(j - blurX, wc0), xb = std::min(j + blurX - 1, wc1 - 1);
            for (int64_t wy = ya; wy <= yb; ++wy) {
                const uint8_t* s = Addr(src, srcX + xa, srcY + wy);
                for (int64_t wx = xa; wx <= xb; ++wx, s += bytes) {
                    const uint32_t p = Get(bytes, s);
                    if (keyed && TransparentByMode(m, p))
                        continue;
                    const cRGB c = ReadRGB(m, p);
                    sr += c.r, sg += c.g, sb += c.b, ++n;
                }
            }
            // The window contains the pixel itself, which has already passed the same tests, so n
            // is at least 1; the check guards the divisions.
            if (n)
                PutAverage(m, Addr(dst, x + j, y + i), static_cast<uint32_t>(sr / n), static_cast<uint32_t>(sg / n),
                           static_cast<uint32_t>(sb / n));
        }
    }
}

void PixelBltMosaic(const cEffectMode& m, const cPixelBuffer& dst, int x, int y, int w, int h, int cell,
                    const cPixelBuffer& src, int srcX, int srcY, int bTrans)
{
    if (cell <= 0 || !Usable(m, dst) || !Usable(m, src))
        return;
    const int bytes = m.m_nBpp / 8;
    const bool keyed = bTrans == 1;
    const cPixelFormat& sf = m.m_surface;
    // The part of the rectangle inside the destination, and the cells over it.
    int64_t i0, i1, j0, j1;
    Span(y, h, dst.m_nHeight, &i0, &i1);
    Span(x, w, dst.m_nWidth, &j0, &j1);
    // Without this an empty span could still enter the loops, since the start is rounded down: i0
    // = i1 = 5 with cells of 4 would start at 4.
    if (i1 <= i0 || j1 <= j0)
        return;
    const bool average = m.m_nBpp == 32 || (!m.m_bD3D && m.m_nBpp == 16);
    // Rounding down to a multiple of the cell keeps the grid tied to the rectangle when its top is
    // cut off. With y = -5 and cells of 4, i0 is 5 and the first cell starts at 4; its hidden row
    // 4 still counts in the average.
    for (int64_t ct = i0 / cell * cell; ct < i1; ct += cell) {
        const int64_t cb = std::min<int64_t>(ct + cell, h);
        for (int64_t cl = j0 / cell * cell; cl < j1; cl += cell) {
            const int64_t cr = std::min<int64_t>(cl + cell, w);
            uint32_t value = 0;
            bool has = false;
            if (average) {
                uint64_t sr = 0, sg = 0, sb = 0, n = 0;
                // Starting at -srcY when that is larger skips rows before the source, so the sum
                // covers only pixels that exist.
                for (int64_t r = std::max(ct, -static_cast<int64_t>(srcY)); r < cb && srcY + r < src.m_nHeight; ++r)
                    for (int64_t c = std::max(cl, -static_cast<int64_t>(srcX)); c < cr && srcX + c < src.m_nWidth; ++c) {
                        const uint32_t p = Get(bytes, Addr(src, srcX + c, srcY + r));
                        if (keyed && TransparentByMode(m, p))
                            continue;
                        cRGB v = ReadRGB(m, p);
                        // Both Widen here and Narrow below round down, so even a uniform cell can
                        // lose a step: with a maximum of 31, 16 widens to 131 and narrows to 15.
                        if (m.m_nBpp == 16)  // DirectDraw 16 bits averages in 0-255
                            v = {Widen(v.r, sf.m_dwRMax), Widen(v.g, sf.m_dwGMax), Widen(v.b, sf.m_dwBMax)};
                        sr += v.r, sg += v.g, sb += v.b, ++n;
                    }
                if (n) {
                    const uint32_t r = static_cast<uint32_t>(sr / n), g = static_cast<uint32_t>(sg / n),
                                   b = static_cast<uint32_t>(sb / n);
                    if (m.m_nBpp == 32) {
                        value = r << 16 | g << 8 | b;
                        // In DirectDraw an average that happens to equal the transparent value
                        // leaves the cell unpainted. Direct3D needs no such test, as PutAverage
                        // gives the pixel full alpha.
                        has = !(keyed && !m.m_bD3D && value == m.m_dwTransPixel);
                    } else {
                        value = Pack(sf, Narrow(r, sf.m_dwRMax), Narrow(g, sf.m_dwGMax), Narrow(b, sf.m_dwBMax));
                        has = !(keyed && value == m.m_dwTransPixel);
                    }
                }
            } else if (Inside(src, srcX + cl, srcY + ct)) {
                // Direct3D 16 and DirectDraw 8 bits: the cell's top-left pixel.
                value = Get(bytes, Addr(src, srcX + cl, srcY + ct));
                // This one pixel decides for the cell: if it is transparent, or lies outside the
                // source, the whole cell stays as it was.
                has = !(keyed && TransparentByMode(m, value));
            }
            if (!has)
                continue;
            // The full visible cell is painted, including places whose own source pixel is
            // transparent.
            for (int64_t r = std::max(ct, i0); r < std::min(cb, i1); ++r) {
                uint8_t* d = Addr(dst, x + std::max(cl, j0), y + r);
                for (int64_t c = std::max(cl, j0); c < std::min(cr, j1); ++c, d += bytes) {
                    // The 32-bit value holds only the three colours, so PutAverage supplies the
                    // fourth byte. A 16-bit average is already packed for the surface, while a
                    // copied pixel may still need the back buffer's format.
                    if (average && m.m_nBpp == 32)
                        PutAverage(m, d, value >> 16 & 255, value >> 8 & 255, value & 255);
                    else
                        Put(bytes, d, average ? value : ForDestination(m, value));
                }
            }
        }
    }
}
