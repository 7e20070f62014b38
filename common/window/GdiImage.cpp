/*
 * Keeps the palette, two palette indices and key colour that window drawing shares, and does its
 * pixel work in memory. Bitmap bytes or files go through the BMP reader into FromBmp, which copies
 * the rows into a cGdiImage; mirroring and key clearing then change that image in place, while
 * BuildMask writes a second one. The palette has to be loaded before SetPaletteColor and
 * SetPaletteColorRGB, which search it. GridLines and TextLines only compute lines and use none of
 * this state.
 */
#include "common/window/GdiImage.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "common/platform/Sys.h"
#include "common/render/BmpFile.h"

namespace {
uint8_t g_Palette[256 * 4] = {};
uint8_t g_nTransparent = 0;
uint8_t g_nMask = 0;
uint8_t g_Key[4] = {};

constexpr size_t kPaletteAt = 54;      // after the file and information headers
constexpr size_t kPaletteBytes = 256 * 4;

// Compares blue, green and red but not the reserved byte. When a colour occurs twice the lowest
// index wins; -1 tells the setters to keep their old index.
int32_t FindEntry(const uint8_t* c)
{
    for (int32_t i = 0; i < 256; ++i) {
        const uint8_t* e = g_Palette + i * 4;
        if (e[0] == c[0] && e[1] == c[1] && e[2] == c[2])
            return i;
    }
    return -1;
}

bool IsKey(const uint8_t* px) { return px[0] == g_Key[0] && px[1] == g_Key[1] && px[2] == g_Key[2]; }

// Swaps the pixels (bpp bytes each) at (x1, y1) and (x2, y2).
void SwapPixels(cGdiImage& img, int32_t bpp, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    std::swap_ranges(img.Row(y1) + x1 * bpp, img.Row(y1) + (x1 + 1) * bpp, img.Row(y2) + x2 * bpp);
}

// Mirrors the rectangle left to right and/or top to bottom.
void MirrorRect(cGdiImage& img, int32_t bpp, int32_t x0, int32_t y0, int32_t w, int32_t h, bool lr, bool tb)
{
    // Every pixel pairs with its image; each pair is swapped once.
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            int32_t mx = lr ? w - 1 - x : x, my = tb ? h - 1 - y : y;
            // Comparing row-major positions lets only the earlier pixel of a pair swap. With w = 3
            // mirrored left to right, x = 0 swaps with 2, x = 1 meets itself, and x = 2 is
            // skipped, as a second swap would undo the first.
            if (my * w + mx > y * w + x)
                SwapPixels(img, bpp, x0 + x, y0 + y, x0 + mx, y0 + my);
        }
    }
}
} // namespace

int32_t GdiStride(int32_t nWidth, int32_t nBits)
{
    // Rounds the bits up to whole 32-bit units: 5 pixels of 24 bits give (120 + 31) / 32 = 4
    // units, so 16 bytes for 15 bytes of pixels. The 64-bit product keeps a large width from
    // overflowing before the division.
    return static_cast<int32_t>((static_cast<int64_t>(nWidth) * nBits + 31) / 32 * 4);
}

void cGdiImage::Resize(int32_t nWidth, int32_t nHeight, int32_t nBits)
{
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    m_nBits = nBits;
    m_nStride = GdiStride(nWidth, nBits);
    // Overwrites every byte, so no old pixels survive even when the size stays the same.
    m_Pixels.assign(static_cast<size_t>(m_nStride) * static_cast<size_t>(nHeight), 0);
}

uint8_t* GdiPalette() { return g_Palette; }

bool ReadBmpPalette(uint8_t* lpTable, const char* lpPath)
{
    FILE* f = lpPath ? SysOpenFile(lpPath, "rb") : nullptr;
    if (!f)
        return false;
    // Read into a local buffer first, so that a short read never leaves lpTable half filled.
    uint8_t buf[kPaletteAt + kPaletteBytes];
    size_t got = std::fread(buf, 1, sizeof buf, f);
    std::fclose(f);
    // A file too short to hold the table leaves the palette as it was.
    if (got != sizeof buf)
        return false;
    std::memcpy(lpTable, buf + kPaletteAt, kPaletteBytes);
    return true;
}

bool LoadPaletteTable(const char* lpPath) { return ReadBmpPalette(g_Palette, lpPath); }

void SetPaletteColor(const uint8_t* lpColor)
{
    // The index is looked up once, in the palette as it is now; loading another palette later does
    // not move it.
    int32_t i = FindEntry(lpColor);
    if (i >= 0)
        g_nTransparent = static_cast<uint8_t>(i);
}

void SetPaletteColorRGB(const uint8_t* lpColor)
{
    int32_t i = FindEntry(lpColor);
    if (i >= 0)
        g_nMask = static_cast<uint8_t>(i);
}

void SetDrawColor(const uint8_t* lpColor) { std::memcpy(g_Key, lpColor, 4); }
uint8_t GdiTransparentIndex() { return g_nTransparent; }
uint8_t GdiMaskIndex() { return g_nMask; }
const uint8_t* GdiKeyColor() { return g_Key; }

namespace {
eGdiBmp FromBmp(const cBmpImage& bmp, cGdiImage* lpOut)
{
    // Both depths must agree, so a picture the reader delivers at another depth than its file's is
    // refused.
    int32_t bits = bmp.m_nFileBitCount;
    if ((bits != 8 && bits != 24 && bits != 32) || bmp.m_nBitCount != bits)
        return eGdiBmp::kUnsupported;
    cGdiImage img;
    img.Resize(bmp.m_nWidth, bmp.m_nHeight, bits);
    // Pixel bytes only: the reader's pitch and this stride may differ, so rows are copied one by
    // one and the padding keeps the zeros from Resize.
    const size_t rowBytes = static_cast<size_t>(bmp.m_nWidth) * static_cast<size_t>(bits / 8);
    for (int32_t y = 0; y < bmp.m_nHeight; ++y)
        std::memcpy(img.Row(y), bmp.m_bits.data() + static_cast<size_t>(y) * static_cast<size_t>(bmp.m_nPitch),
                    rowBytes);
    *lpOut = std::move(img);
    return eGdiBmp::kOk;
}
} // namespace

eGdiBmp DecodeGdiBmp(const uint8_t* lpData, size_t nSize, const char* lpName, cGdiImage* lpOut)
{
    cBmpImage bmp;
    if (!ReadBmpMemory(lpData, nSize, lpName, &bmp))
        return eGdiBmp::kUnreadable;
    return FromBmp(bmp, lpOut);
}

eGdiBmp ReadGdiBmpFile(const char* lpPath, cGdiImage* lpOut)
{
    cBmpImage bmp;
    if (!ReadBmpFile(lpPath, &bmp))
        return eGdiBmp::kUnreadable;
    return FromBmp(bmp, lpOut);
}

void MirrorCells(cGdiImage& img, int32_t nCellW, int32_t nCellH)
{
    const int32_t bpp = img.m_nBits / 8;
    if (bpp <= 0 || nCellW < 0 || nCellH < 0)
        return;
    if (nCellW && nCellH) {
        // A cell must fit completely: with a width of 70 and cells of 32, cells start at 0 and 32,
        // and columns 64 to 69 stay.
        for (int32_t cy = 0; cy + nCellH <= img.m_nHeight; cy += nCellH)
            for (int32_t cx = 0; cx + nCellW <= img.m_nWidth; cx += nCellW)
                MirrorRect(img, bpp, cx, cy, nCellW, nCellH, true, true);
    } else if (nCellW) {
        for (int32_t cx = 0; cx + nCellW <= img.m_nWidth; cx += nCellW)
            MirrorRect(img, bpp, cx, 0, nCellW, img.m_nHeight, true, false);
    } else if (nCellH) {
        for (int32_t cy = 0; cy + nCellH <= img.m_nHeight; cy += nCellH)
            MirrorRect(img, bpp, 0, cy, img.m_nWidth, nCellH, false, true);
    }
}

void BuildMask(const cGdiImage& img, cGdiImage& mask)
{
    // The copy brings size, depth and the fourth byte of 32-bit pixels, which the three-byte
    // memset below leaves alone.
    mask = img;
    const int32_t bpp = img.m_nBits / 8;
    for (int32_t y = 0; y < img.m_nHeight; ++y) {
        const uint8_t* src = img.Row(y);
        uint8_t* dst = mask.Row(y);
        for (int32_t x = 0; x < img.m_nWidth; ++x) {
            if (bpp == 1) {
                dst[x] = src[x] == g_nTransparent ? 255 : g_nMask;
            } else {
                uint8_t v = IsKey(src + x * bpp) ? 255 : 0;
                std::memset(dst + x * bpp, v, 3);
            }
        }
    }
}

void ClearKeyColor(cGdiImage& img)
{
    // Build the mask before clearing: afterwards these pixels are black and no longer match a key
    // of another colour.
    const int32_t bpp = img.m_nBits / 8;
    if (bpp < 3)
        return;
    for (int32_t y = 0; y < img.m_nHeight; ++y) {
        uint8_t* row = img.Row(y);
        for (int32_t x = 0; x < img.m_nWidth; ++x) {
            if (IsKey(row + x * bpp))
                std::memset(row + x * bpp, 0, 3);
        }
    }
}

std::vector<cGdiLine> GridLines(int32_t x, int32_t y, int32_t nWidth, int32_t nHeight, int32_t nCellW,
                                int32_t nCellH)
{
    std::vector<cGdiLine> lines;
    if (nCellW <= 0 || nCellH <= 0)
        return lines;
    // Width 100 with cells of 32 gives verticals at 0, 32, 64 and 96, then the closing one at 99.
    // At width 96 the last step lands on 96, just outside, and the closing line on 95.
    for (int32_t k = 0; k <= nWidth / nCellW; ++k)
        lines.push_back({x + k * nCellW, y, x + k * nCellW, y + nHeight});
    lines.push_back({x + nWidth - 1, y, x + nWidth - 1, y + nHeight});
    for (int32_t k = 0; k <= nHeight / nCellH; ++k)
        lines.push_back({x, y + k * nCellH, x + nWidth, y + k * nCellH});
    lines.push_back({x, y + nHeight - 1, x + nWidth, y + nHeight - 1});
    return lines;
}

std::vector<std::string> TextLines(const char* lpText)
{
    std::vector<std::string> lines;
    std::string t = lpText ? lpText : "";
    size_t start = 0;
    for (;;) {
        // Each line feed ends a line, so "a\n" gives "a" and an empty line, and a null or empty
        // text gives one empty line. A '\r' stays in its line.
        size_t nl = t.find('\n', start);
        lines.push_back(t.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos)
            break;
        start = nl + 1;
    }
    return lines;
}
