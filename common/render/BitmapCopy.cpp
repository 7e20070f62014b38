/*
 * Copies images pixel by pixel with the order reversed inside each cell, either at the same depth
 * or converted to 16 bits, and turns colours back into palette indices. Both mirrored copies go
 * through ForEachMirrored, which takes positions from MirrorIndex and leaves the pixel work to the
 * lambda it is given. CopyBitmap8 only adds size and depth checks before the plain copy.
 * BuildIndexImage stands apart and mirrors nothing. No state is kept between calls.
 */
#include "common/render/BitmapCopy.h"

#include <algorithm>

#include "common/log/Log.h"

int MirrorIndex(int i, int cell)
{
    if (cell <= 0)
        return i;
    // With a cell of 4, indices 0 to 3 become 3 to 0, and 5 becomes 4 + (3 - 1) = 6. Applying it
    // twice gives back the index, for i of 0 or more.
    return cell * (i / cell) + (cell - 1 - i % cell);
}

namespace {
// Walks the source in order and hands each pixel to put at its mirrored
// position. A partial cell at the right or bottom edge always begins with a
// position outside the image, so stopping there leaves the whole partial cell
// uncopied, as the GDI path of the loader does.
template <class Put>
void ForEachMirrored(int width, int height, int cellW, int cellH, Put put)
{
    for (int y = 0; y < height; ++y) {
        int my = MirrorIndex(y, cellH);
        if (my >= height)
            return;
        for (int x = 0; x < width; ++x) {
            int mx = MirrorIndex(x, cellW);
            // Ends this row only. With width 11 and cell 4, column 8 maps to 11 and stops the row,
            // although 9 would map to 10, inside the image.
            if (mx >= width)
                break;
            put(x, y, mx, my);
        }
    }
}
}

void CopyPixelsMirrored(const cPixelBuffer& dst, const cPixelBuffer& src, int cellW, int cellH)
{
    if (!dst.m_pBits || !src.m_pBits || dst.m_nBytesPerPixel != src.m_nBytesPerPixel)
        return;
    // The mirrored positions are checked against this same smaller size, so neither buffer is
    // reached outside its own bounds.
    int w = std::min(dst.m_nWidth, src.m_nWidth), h = std::min(dst.m_nHeight, src.m_nHeight);
    ForEachMirrored(w, h, cellW, cellH,
                    [&](int x, int y, int mx, int my) { PutPixel(dst, mx, my, GetPixel(src, x, y)); });
}

bool CopyBitmap8(const cPixelBuffer& dst, const cPixelBuffer& src, const char* fileName, int cellW, int cellH)
{
    if (dst.m_nWidth != src.m_nWidth || dst.m_nHeight != src.m_nHeight || dst.m_nBytesPerPixel != 1 ||
        src.m_nBytesPerPixel != 1) {
        ErrorLogF("CopyBitmap Err %s Surface(%d,%d) Bmp(%d,%d)", fileName ? fileName : "", dst.m_nWidth,
                  dst.m_nHeight, src.m_nWidth, src.m_nHeight);
        return false;
    }
    CopyPixelsMirrored(dst, src, cellW, cellH);
    return true;
}

bool CopyBitmapTo16(const cPixelBuffer& dst, const cPixelBuffer& src, const cPixelFormat& f, const uint8_t loadKey[3],
                    uint32_t transparentPixel, int cellW, int cellH)
{
    if (!dst.m_pBits || !src.m_pBits || dst.m_nBytesPerPixel != 2 ||
        (src.m_nBytesPerPixel != 3 && src.m_nBytesPerPixel != 4))
        return false;
    int w = std::min(dst.m_nWidth, src.m_nWidth), h = std::min(dst.m_nHeight, src.m_nHeight);
    const uint32_t blueMask = PlaceChannel(f.m_dwBMax, f.m_dwBShift);
    ForEachMirrored(w, h, cellW, cellH, [&](int x, int y, int mx, int my) {
        uint32_t p = GetPixel(src, x, y);
        // Any fourth source byte is dropped here, so alpha affects neither the key match nor the
        // colour.
        uint8_t b = static_cast<uint8_t>(p), g = static_cast<uint8_t>(p >> 8), r = static_cast<uint8_t>(p >> 16);
        uint32_t v;
        if (b == loadKey[0] && g == loadKey[1] && r == loadKey[2]) {
            v = transparentPixel;
        } else {
            // With blue in the lowest bits, stepping down at full blue keeps the change from
            // carrying into the next channel: 0x001F becomes 0x001E, while 0x0000 becomes 0x0001.
            v = RGB255ToPixel(f, r, g, b);
            // An opaque colour that lands on the transparent value is moved
            // one step so it stays visible.
            if (v == transparentPixel)
                v = ((v & blueMask) == blueMask) ? v - 1 : v + 1;
        }
        PutPixel(dst, mx, my, v);
    });
    return true;
}

std::vector<uint8_t> BuildIndexImage(const cPixelBuffer& src, const cPalEntry* pal, const cPixelFormat& f)
{
    std::vector<uint8_t> out;
    const int bpp = src.m_nBytesPerPixel;
    if (!src.m_pBits || (bpp != 2 && bpp != 3 && bpp != 4) || src.m_nWidth <= 0 || src.m_nHeight <= 0)
        return out;
    // The pitch may be negative, so its size is used. A 24-bit row with pitch 16 gives 16 / 3 = 5
    // pixels, and the width is the lower limit.
    const int pitchPixels = std::max(src.m_nWidth, (src.m_nPitch < 0 ? -src.m_nPitch : src.m_nPitch) / bpp);
    out.assign(static_cast<size_t>(pitchPixels) * src.m_nHeight, 0);
    // The palette is converted once, into the form GetPixel returns, so the search compares plain
    // integers. pal must hold 256 entries.
    uint32_t keys[256];
    for (int i = 0; i < 256; ++i)
        keys[i] = bpp == 2 ? RGBToPixel(f, pal[i])
                           : static_cast<uint32_t>(pal[i].m_cbRed) << 16 |
                                 static_cast<uint32_t>(pal[i].m_cbGreen) << 8 | pal[i].m_cbBlue;
    for (int y = 0; y < src.m_nHeight; ++y) {
        for (int x = 0; x < src.m_nWidth; ++x) {
            uint32_t p = GetPixel(src, x, y);
            // The keys have no fourth byte, so a nonzero one in the pixel would prevent every
            // match.
            if (bpp == 4)
                p &= 0xFFFFFFu;
            for (int i = 0; i < 256; ++i) {
                if (keys[i] == p) {
                    out[static_cast<size_t>(y) * pitchPixels + x] = static_cast<uint8_t>(i);
                    break;
                }
            }
        }
    }
    return out;
}
