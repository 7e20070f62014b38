/*
 * Moves rectangles of pixels between buffers in memory, with the clipping, mirroring and colour
 * lookup that go with it. ClipBltRect, AdjustMirrorRect and ClipFillRect only rewrite coordinates,
 * so their results can go to a device or to the loops here. The two blits cut their destination
 * loops to the visible part with VisibleSpan, then test each source row and column against the
 * source buffer. Pixels pass through GetPixel and PutPixel as packed 32-bit values. No state is
 * kept between calls; the buffers belong to the caller.
 */
#include "common/render/PixelBlit.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

#include "common/log/Log.h"

namespace {
inline uint8_t* PixelAddress(const cPixelBuffer& b, int x, int y)
{
    // The offsets are widened before multiplying, so a negative pitch steps backwards through
    // memory. Nothing is range-checked here.
    return b.m_pBits + static_cast<ptrdiff_t>(y) * b.m_nPitch + static_cast<ptrdiff_t>(x) * b.m_nBytesPerPixel;
}

// Rows of the rectangle [pos, pos + len) that fall inside [0, limit): the
// loops below run only there, which skips exactly the pixels that would be
// skipped one by one.
inline void VisibleSpan(int pos, int len, int limit, int* first, int* end)
{
    // With pos -3, len 10 and limit 5 this gives first 3 and end 8: steps 3 to 7 land on pixels 0
    // to 4. Working in 64 bits keeps the negation and the subtraction from overflowing, and the
    // final max turns a rectangle that is wholly outside into an empty span.
    long long f = std::max<long long>(0, -static_cast<long long>(pos));
    long long e = std::min<long long>(len, static_cast<long long>(limit) - pos);
    *first = static_cast<int>(f);
    *end = static_cast<int>(std::max(f, e));
}

// The caller must rule out a zero divisor. A negative product, as from a mirrored source, rounds
// toward zero: -7 / 2 gives -3.
inline int Trunc64(long long num, long long den)
{
    return static_cast<int>(num / den);  // C++ division truncates toward zero
}
}

uint32_t GetPixel(const cPixelBuffer& b, int x, int y)
{
    const uint8_t* p = PixelAddress(b, x, y);
    // Building the value byte by byte works for unaligned rows and for 3-byte pixels, which have
    // no matching integer type.
    switch (b.m_nBytesPerPixel) {
    case 1:
        return p[0];
    case 2:
        return static_cast<uint32_t>(p[0] | p[1] << 8);
    case 3:
        return static_cast<uint32_t>(p[0] | p[1] << 8 | p[2] << 16);
    case 4:
        return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
               static_cast<uint32_t>(p[3]) << 24;
    }
    return 0;
}

void PutPixel(const cPixelBuffer& b, int x, int y, uint32_t v)
{
    uint8_t* p = PixelAddress(b, x, y);
    // The limit of 4 keeps the shift below 32 bits. Bytes of the value above the pixel's depth are
    // dropped.
    for (int i = 0; i < b.m_nBytesPerPixel && i < 4; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}

int ClipBltRect(int d3d, int dstW, int dstH, int srcSurfW, int srcSurfH, int* x, int* y, int* w, int* h, int* sx,
                int* sy, int* sw, int* sh)
{
    // A negative source size is let through because it means mirrored; a negative destination size
    // has no meaning here.
    if (*w <= 0 || *h <= 0 || *sw == 0 || *sh == 0)
        return 0;
    // The signs are kept because clipping a source that lies wholly outside its surface makes its
    // size change sign, which the last test looks for.
    const bool swNeg = *sw < 0, shNeg = *sh < 0;

    // Unscaled copies, in both modes. The width and height are positive here, so a mirrored source
    // can't take this branch.
    if (*sw == *w && *sh == *h) {
        int left = std::max(*sx, 0), top = std::max(*sy, 0);
        int right = static_cast<int>(std::min<long long>(static_cast<long long>(*sx) + *sw, srcSurfW));
        int bottom = static_cast<int>(std::min<long long>(static_cast<long long>(*sy) + *sh, srcSurfH));
        // One destination pixel equals one source pixel, so what is cut off the left is added to
        // the source start. With x -10, sx 0, a width of 64 and a wide enough surface, left
        // becomes 10, x becomes 0 and 54 columns remain.
        if (*x < 0) {
            left -= *x;
            *x = 0;
        }
        // The right edge is limited in both cases: a blit that hangs over
        // both edges of the destination must still draw its middle.
        right = static_cast<int>(std::min<long long>(right, static_cast<long long>(left) + dstW - *x));
        if (*y < 0) {
            top -= *y;
            *y = 0;
        }
        bottom = static_cast<int>(std::min<long long>(bottom, static_cast<long long>(top) + dstH - *y));
        *sx = left;
        *sy = top;
        *sw = *w = right - left;
        *sh = *h = bottom - top;
    } else {
        // The requested sizes serve as divisors below, after the current ones have been replaced
        // by the clipped ones.
        const int reqW = *sw, reqH = *sh;
        int right = static_cast<int>(static_cast<long long>(*sx) + *sw);
        int bottom = static_cast<int>(static_cast<long long>(*sy) + *sh);
        // A mirrored source has its right edge below its start. Swapping puts the edges in order
        // for the clamps, and the second swap restores the direction: start 64 with width -64
        // becomes 0 to 64, is clamped, and goes back to 64 and 0.
        if (d3d) {
            if (*sw < 0)
                std::swap(*sx, right);
            if (*sh < 0)
                std::swap(*sy, bottom);
        }
        *sx = std::max(*sx, 0);
        *sy = std::max(*sy, 0);
        right = std::min(right, srcSurfW);
        bottom = std::min(bottom, srcSurfH);
        // The destination shrinks in proportion to the source: 64 columns asked for, 48 kept and a
        // width of 128 give 128 x 48 / 64 = 96. Absolute sizes are used so that mirroring leaves
        // the destination size positive.
        if (d3d) {
            if (reqW < 0)
                std::swap(*sx, right);
            if (reqH < 0)
                std::swap(*sy, bottom);
            *sw = right - *sx;
            *sh = bottom - *sy;
            // The destination keeps its position (the device clips it); only
            // its size follows the part of the source that was kept.
            *w = Trunc64(static_cast<long long>(*w) * (*sw < 0 ? -static_cast<long long>(*sw) : *sw),
                         reqW < 0 ? -static_cast<long long>(reqW) : reqW);
            *h = Trunc64(static_cast<long long>(*h) * (*sh < 0 ? -static_cast<long long>(*sh) : *sh),
                         reqH < 0 ? -static_cast<long long>(reqH) : reqH);
        } else {
            // The source rectangle handed to DirectDraw must lie inside the
            // source surface, so its size becomes what was kept.
            *w = Trunc64(static_cast<long long>(*w) * (static_cast<long long>(right) - *sx), reqW);
            *h = Trunc64(static_cast<long long>(*h) * (static_cast<long long>(bottom) - *sy), reqH);
            *sw = right - *sx;
            *sh = bottom - *sy;
            // The part hanging off the left is taken from the source at the same scale. With x
            // -32, width 128 and 64 source columns from 0, the source starts at 16 with 48 columns
            // left, and the destination is 96 wide at 0.
            if (*x < 0) {
                // The test for zero width protects the division below. A rectangle that ends
                // exactly at 0 gets through, is left with width 0 and is refused at the end.
                if (*x + *w < 0 || *w == 0)
                    return 0;
                int nsx = static_cast<int>(static_cast<double>(-*x) / *w * *sw + *sx);
                *sw -= nsx - *sx;
                *sx = nsx;
                *w += *x;
                *x = 0;
            }
            // Only the share of the source that fits is kept: x 576, width 128 and a surface 640
            // wide leave 64 of 128, so 64 source columns become 32. The sum is made in 64 bits
            // because it may pass the int range.
            if (*x + static_cast<long long>(*w) > dstW) {
                if (*x >= dstW || *w == 0)
                    return 0;
                *sw = static_cast<int>(static_cast<double>(dstW - *x) / *w * *sw);
                *w = dstW - *x;
            }
            if (*y < 0) {
                if (*y + *h < 0 || *h == 0)
                    return 0;
                int nsy = static_cast<int>(static_cast<double>(-*y) / *h * *sh + *sy);
                *sh -= nsy - *sy;
                *sy = nsy;
                *h += *y;
                *y = 0;
            }
            if (*y + static_cast<long long>(*h) > dstH) {
                if (*y >= dstH || *h == 0)
                    return 0;
                *sh = static_cast<int>(static_cast<double>(dstH - *y) / *h * *sh);
                *h = dstH - *y;
            }
        }
    }
    // A source starting at 100 on a surface 64 wide ends up with its right edge at 64 and a size
    // of -36. The changed sign shows that nothing was left of it.
    if (*sw == 0 || *sh == 0 || (*sw < 0) != swNeg || (*sh < 0) != shNeg)
        return 0;
    // Scaling down can truncate a destination size to 0 even though some source remains.
    return (*w > 0 && *h > 0) ? 1 : 0;
}

void AdjustMirrorRect(int cellW, int cellH, int* sx, int* sy, int* sw, int* sh)
{
    // Skipping a cell size of 0 also keeps the remainder below from dividing by zero.
    if (cellW != 0) {
        // The new start is the column just past the mirrored part, since a negative width reads
        // from start - 1 downwards. In cells of 32, start 64 and width 32 become 96 and -32,
        // reading 95 down to 64. Start 40 and width 8 become 40 + 32 - 2 x 8 = 56 and -8, reading
        // 55 down to 48.
        if (*sw == cellW) {
            *sx += cellW;
            *sw = -*sw;
        } else if (*sw < cellW) {
            *sx = *sx + cellW - 2 * (*sx % cellW);
            *sw = -*sw;
        }
    }
    if (cellH != 0) {
        if (*sh == cellH) {
            *sy += cellH;
            *sh = -*sh;
        } else if (*sh < cellH) {
            *sy = *sy + cellH - 2 * (*sy % cellH);
            *sh = -*sh;
        }
    }
}

void PixelBltStretch(const cPixelBuffer& dst, int x, int y, int w, int h, const cPixelBuffer& src, int sx, int sy,
                     int sw, int sh, int flags)
{
    // Empty formats are enough here: they are read only when converting for the back buffer, which
    // this overload turns off.
    cPixelFormat none{};
    PixelBltStretch(dst, x, y, w, h, src, sx, sy, sw, sh, flags, false, none, none);
}

void PixelBltStretch(const cPixelBuffer& dst, int x, int y, int w, int h, const cPixelBuffer& src, int sx, int sy,
                     int sw, int sh, int flags, bool directBackBuffer, const cPixelFormat& surface,
                     const cPixelFormat& backBuffer)
{
    const int bpp = dst.m_nBytesPerPixel;
    if ((bpp != 2 && bpp != 4) || src.m_nBytesPerPixel != bpp || !dst.m_pBits || !src.m_pBits)
        return;
    // This also keeps the scale factors below from dividing by zero.
    if (w <= 0 || h <= 0)
        return;
    // Equal sizes bypass the float scaling, so those positions are exact whatever their size.
    const bool same = (sw == w && sh == h);
    const float fx = static_cast<float>(sw) / static_cast<float>(w);
    const float fy = static_cast<float>(sh) / static_cast<float>(h);
    // The flags are compared as a whole, not as bits: any value other than kBltTransparent draws
    // opaque.
    const bool keyed = (flags == kBltTransparent);
    const bool convert = directBackBuffer && bpp == 2;

    int j0, j1, k0, k1;
    VisibleSpan(y, h, dst.m_nHeight, &j0, &j1);
    VisibleSpan(x, w, dst.m_nWidth, &k0, &k1);
    // Source positions in 64 bits: one near the end of the range plus the
    // step (or a scaled step past the 32-bit range) is past it.
    for (int j = j0; j < j1; ++j) {
        long long row;
        if (same) {
            row = static_cast<long long>(sy) + j;
        } else {
            long long r = static_cast<long long>(static_cast<float>(j) * fy);
            // A mirrored source starts one row before sy: with sy 32 and both sizes 32 in
            // magnitude, step 0 reads row 31 and step 31 reads row 0.
            if (sh < 0)
                r -= 1;
            row = sy + r;
        }
        if (row < 0 || row >= src.m_nHeight)
            continue;
        for (int k = k0; k < k1; ++k) {
            long long col;
            if (same) {
                col = static_cast<long long>(sx) + k;
            } else {
                const long long c = static_cast<long long>(static_cast<float>(k) * fx);
                if (sw >= 0) {
                    // Rounding in the float product could step past the requested columns, so the
                    // offset is tested against the source width as well as the surface.
                    if (c < 0 || c > sw - 1LL)
                        continue;
                    col = sx + c;
                } else {
                    // Mirrored offsets run from 0 down to sw + 1, which with the extra -1 covers
                    // columns sx - 1 to sx + sw.
                    if (c < sw + 1LL || c > 0)
                        continue;
                    col = sx + c - 1;
                }
            }
            if (col < 0 || col >= src.m_nWidth)
                continue;
            uint32_t p = GetPixel(src, static_cast<int>(col), static_cast<int>(row));
            if (keyed) {
                // Bit 13 counts as well as the alpha bit at 16 bits.
                if (bpp == 2 ? (p & 0xA000u) == 0 : (p >> 24) == 0)
                    continue;
            }
            // Conversion comes after the transparency test, because that test reads bits of the
            // surface format.
            if (convert)
                p = SurfaceToBackBufferPixel(surface, backBuffer, p);
            PutPixel(dst, x + k, y + j, p);
        }
    }
}

void PixelBltColorKey(const cPixelBuffer& dst, int x, int y, int w, int h, const cPixelBuffer& src, int sx, int sy,
                      int sw, int sh, int flags, uint32_t colorKey)
{
    const int bpp = dst.m_nBytesPerPixel;
    if (bpp < 1 || bpp > 4 || src.m_nBytesPerPixel != bpp || !dst.m_pBits || !src.m_pBits)
        return;
    if (w <= 0 || h <= 0)
        return;
    const bool keyed = (flags == kBltTransparent);
    int j0, j1, k0, k1;
    VisibleSpan(y, h, dst.m_nHeight, &j0, &j1);
    VisibleSpan(x, w, dst.m_nWidth, &k0, &k1);
    for (int j = j0; j < j1; ++j) {
        // In 64 bits: a source position near the end of the range plus the
        // step is past it.
        const long long row = sy + static_cast<long long>(Trunc64(static_cast<long long>(j) * sh, h));
        if (row < 0 || row >= src.m_nHeight)
            continue;
        for (int k = k0; k < k1; ++k) {
            const long long col = sx + static_cast<long long>(Trunc64(static_cast<long long>(k) * sw, w));
            if (col < 0 || col >= src.m_nWidth)
                continue;
            uint32_t p = GetPixel(src, static_cast<int>(col), static_cast<int>(row));
            // The whole pixel is compared, so at 4 bytes the top byte must match the key too.
            if (keyed && p == colorKey)
                continue;
            PutPixel(dst, x + k, y + j, p);
        }
    }
}

bool ClipFillRect(int surfW, int surfH, int* x, int* y, int* w, int* h)
{
    // The edges are 64-bit so that a position plus a size can't overflow. With x -5, width 20 and
    // a surface 10 wide, the result is x 0 and width 10.
    long long left = *x, top = *y, right = left + *w, bottom = top + *h;
    left = std::max<long long>(left, 0);
    top = std::max<long long>(top, 0);
    right = std::min<long long>(right, surfW);
    bottom = std::min<long long>(bottom, surfH);
    // When nothing remains only the sizes are cleared; the position stays as the caller gave it.
    if (right <= left || bottom <= top) {
        *w = *h = 0;
        return false;
    }
    *x = static_cast<int>(left);
    *y = static_cast<int>(top);
    *w = static_cast<int>(right - left);
    *h = static_cast<int>(bottom - top);
    return true;
}

void FillRectPixels(const cPixelBuffer& dst, int x, int y, int w, int h, uint32_t pixel)
{
    if (!dst.m_pBits || dst.m_nBytesPerPixel < 1 || dst.m_nBytesPerPixel > 4)
        return;
    // The parameters are copies, so clipping them doesn't reach the caller, and the loops below
    // need no test per pixel.
    if (!ClipFillRect(dst.m_nWidth, dst.m_nHeight, &x, &y, &w, &h))
        return;
    for (int j = 0; j < h; ++j)
        for (int k = 0; k < w; ++k)
            PutPixel(dst, x + k, y + j, pixel);
}

uint32_t PalNumToColor(int d3d, int bpp, const cPalEntry* pal, const cPixelFormat& f, uint32_t fillColor,
                       uint32_t palNum)
{
    // Checked before the palette is touched, as a larger number would read past its 256 entries.
    if (palNum > 255) {
        ErrorLogF("PalNumToRGB(DWORD dwPalNum) Err dwPalNum = %d", static_cast<int>(palNum));
        return 0;
    }
    // The entry is read before the mode is known, so the palette must be valid even at 8 bits,
    // where its colour isn't used.
    const cPalEntry& e = pal[palNum];
    const uint32_t rgb = static_cast<uint32_t>(e.m_cbRed) << 16 | static_cast<uint32_t>(e.m_cbGreen) << 8 | e.m_cbBlue;
    if (d3d) {
        if (bpp != 16 && bpp != 32)
            return 0;
        // Entry 0 passes the caller's fillColor through unchanged. The result is 32-bit ARGB on
        // 16-bit surfaces too.
        return palNum == 0 ? fillColor : 0xFF000000u | rgb;
    }
    switch (bpp) {
    case 8:
        return palNum;
    case 16:
        // The one case that depends on the surface's channel layout.
        return RGBToPixel(f, e);
    case 24:
    case 32:
        return rgb;
    }
    return 0;
}
