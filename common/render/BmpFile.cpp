#include "common/render/BmpFile.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <utility>

#include "common/log/Log.h"
#include "common/platform/Sys.h"

namespace {
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t U32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

bool Refuse(const char* name, const char* reason)
{
    ReportLogErr("LoadBmp Err %s (%s)", name ? name : "", reason);
    return false;
}

constexpr uint32_t kFileHeader = 14;
constexpr uint32_t kCoreHeader = 12;
constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiRle8 = 1;
constexpr uint32_t kBiRle4 = 2;
constexpr uint32_t kBiBitfields = 3;

// What the headers say, once checked.
struct cBmpHeader {
    uint32_t m_dwOffBits = 0;
    int32_t m_nWidth = 0;
    int32_t m_nHeight = 0;
    bool m_bTopDown = false;
    uint32_t m_dwBitCount = 0;
    uint32_t m_dwCompression = 0;
    uint32_t m_dwSizeImage = 0;
    uint32_t m_dwColors = 0;     // colour-table entries (palette kinds)
    uint32_t m_dwEntrySize = 4;  // 3 in the core header's table
    uint64_t m_qwTableAt = 0;
    // 16 bits, and 32 bits with bit fields other than 8-8-8: each pixel
    // taken apart by the red, green, blue and alpha masks (alpha 0: none).
    bool m_bMasks = false;
    uint32_t m_aMask[4] = {};
    bool m_bAlpha = false;       // 32 bits: the file declares an alpha channel
};

// A mask is one run of set bits (or none).
bool Contiguous(uint32_t m)
{
    if (m == 0)
        return true;
    while (!(m & 1))
        m >>= 1;
    return (m & (m + 1)) == 0;
}

// The masks of a bit-field file, as Windows takes them: the colour masks
// one run of bits each, inside the pixel; the alpha mask (0 for none) too.
// The reason for a refusal, or null.
const char* CheckMasks(const uint32_t* masks, uint32_t bits)
{
    const uint64_t inside = bits == 16 ? 0xFFFFu : 0xFFFFFFFFu;
    for (int i = 0; i < 4; ++i) {
        if ((i < 3 && masks[i] == 0) || masks[i] > inside)
            return "unsupported colour masks";
        if (!Contiguous(masks[i]))
            return "colour mask with a gap";
    }
    return nullptr;
}

// Reads and checks the headers; the reason for a refusal, or null.
const char* ParseHeader(const uint8_t* data, size_t size, cBmpHeader* out)
{
    if (!data || size < kFileHeader + 4 || data[0] != 'B' || data[1] != 'M')
        return "not a bitmap file";
    cBmpHeader h;
    h.m_dwOffBits = U32(data + 10);
    const uint32_t infoSize = U32(data + 14);
    // The core header and BITMAPINFOHEADER with its V2 to V5 extensions.
    if (infoSize != kCoreHeader && infoSize != 40 && infoSize != 52 && infoSize != 56 && infoSize != 108 &&
        infoSize != 124)
        return "unsupported header size";
    if (size < static_cast<uint64_t>(kFileHeader) + infoSize)
        return "header longer than the file";
    const uint8_t* p = data + kFileHeader;
    uint32_t planes, clrUsed = 0;
    int64_t rawHeight;
    if (infoSize == kCoreHeader) {
        h.m_nWidth = U16(p + 4);
        rawHeight = U16(p + 6);
        planes = U16(p + 8);
        h.m_dwBitCount = U16(p + 10);
        h.m_dwEntrySize = 3;
    } else {
        h.m_nWidth = static_cast<int32_t>(U32(p + 4));
        rawHeight = static_cast<int32_t>(U32(p + 8));
        planes = U16(p + 12);
        h.m_dwBitCount = U16(p + 14);
        h.m_dwCompression = U32(p + 16);
        h.m_dwSizeImage = U32(p + 20);
        clrUsed = U32(p + 32);
    }
    if (h.m_nWidth <= 0 || rawHeight == 0 || rawHeight == INT32_MIN)
        return "bad size";
    h.m_bTopDown = rawHeight < 0;
    h.m_nHeight = static_cast<int32_t>(h.m_bTopDown ? -rawHeight : rawHeight);
    if (h.m_nWidth > kBmpMaxSide || h.m_nHeight > kBmpMaxSide)
        return "size too large";
    if (planes != 1)
        return "bad plane count";
    const uint32_t bits = h.m_dwBitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return "unsupported bit count";
    if (infoSize == kCoreHeader && (bits == 16 || bits == 32))
        return "unsupported bit count";

    h.m_qwTableAt = static_cast<uint64_t>(kFileHeader) + infoSize;
    switch (h.m_dwCompression) {
    case kBiRgb:
        break;
    case kBiRle8:
    case kBiRle4:
        if (bits != (h.m_dwCompression == kBiRle8 ? 8u : 4u))
            return "compression does not match the bit count";
        if (h.m_bTopDown)
            return "top-down bitmaps cannot be compressed";
        break;
    case kBiBitfields: {
        if (bits != 16 && bits != 32)
            return "compression does not match the bit count";
        // The masks follow a 40-byte header and sit inside the longer ones.
        if (infoSize == 40) {
            if (size < h.m_qwTableAt + 12)
                return "masks past the end of the file";
            h.m_qwTableAt += 12;
        }
        // Any masks Windows reads: one run of bits each (ARGB4444, 10-10-10,
        // RGBA in any byte order); the alpha mask is in the longer headers.
        const uint8_t* m = p + 40;
        const uint32_t masks[4] = {U32(m), U32(m + 4), U32(m + 8), infoSize >= 56 ? U32(m + 12) : 0};
        if (const char* reason = CheckMasks(masks, bits))
            return reason;
        for (int i = 0; i < 4; ++i)
            h.m_aMask[i] = masks[i];
        // The plain 8-8-8 layout is copied as it stands.
        h.m_bMasks = bits == 16 || masks[0] != 0xFF0000u || masks[1] != 0xFF00u || masks[2] != 0xFFu ||
                     (masks[3] != 0 && masks[3] != 0xFF000000u);
        h.m_bAlpha = bits == 32 && masks[3] != 0;
        break;
    }
    default:
        return "unsupported compression";
    }

    if (bits <= 8) {
        h.m_dwColors = (infoSize == kCoreHeader || clrUsed == 0) ? 1u << bits : clrUsed;
        if (h.m_dwColors > 256)
            return "bad colour count";
    }
    const uint64_t tableEnd = h.m_qwTableAt + static_cast<uint64_t>(h.m_dwColors) * h.m_dwEntrySize;
    if (tableEnd > size)
        return "colour table past the end of the file";
    if (h.m_dwOffBits < tableEnd || h.m_dwOffBits > size)
        return "bad pixel offset";
    if (bits == 16 && h.m_dwCompression == kBiRgb) {
        // 16 bits without bit fields are 5-5-5.
        h.m_bMasks = true;
        h.m_aMask[0] = 0x7C00;
        h.m_aMask[1] = 0x3E0;
        h.m_aMask[2] = 0x1F;
    }
    if (h.m_dwCompression != kBiRle8 && h.m_dwCompression != kBiRle4) {
        const uint64_t stride = (static_cast<uint64_t>(h.m_nWidth) * bits + 31) / 32 * 4;
        if (h.m_dwOffBits + stride * static_cast<uint64_t>(h.m_nHeight) > size)
            return "pixels past the end of the file";
    }
    *out = h;
    return nullptr;
}

// One channel of a pixel taken apart by its mask, as 8 bits: a narrower
// channel widened by repeating its bits until the 8 are filled, as Windows
// does (the largest value of any width becomes 255: 2-bit 3, 1-bit 1, 3-bit
// 7), a wider one cut to its high 8 bits.
struct cMaskField {
    uint32_t m_dwMask = 0;
    int m_nShift = 0;
    int m_nBits = 0;
    explicit cMaskField(uint32_t mask) : m_dwMask(mask)
    {
        for (uint32_t m = mask; m && !(m & 1); m >>= 1)
            ++m_nShift;
        for (uint32_t m = mask >> m_nShift; m & 1; m >>= 1)
            ++m_nBits;
    }
    uint8_t Of(uint32_t pixel) const
    {
        if (m_nBits == 0)
            return 0;
        uint32_t v = (pixel & m_dwMask) >> m_nShift;
        if (m_nBits >= 8)
            return static_cast<uint8_t>(v >> (m_nBits - 8));
        uint32_t out = 0;
        for (int at = 8 - m_nBits; at > -m_nBits; at -= m_nBits)
            out |= at >= 0 ? v << at : v >> -at;
        return static_cast<uint8_t>(out);
    }
};

// Uncompressed rows into the image (its bits already sized).
void DecodeRows(const uint8_t* pixels, const cBmpHeader& h, cBmpImage* img)
{
    const uint32_t bits = h.m_dwBitCount;
    const size_t stride = (static_cast<size_t>(h.m_nWidth) * bits + 31) / 32 * 4;
    const cMaskField red(h.m_aMask[0]), green(h.m_aMask[1]), blue(h.m_aMask[2]), alpha(h.m_aMask[3]);
    for (int32_t y = 0; y < h.m_nHeight; ++y) {
        // Files store rows bottom-up unless the height is negative.
        const int32_t fileRow = h.m_bTopDown ? y : h.m_nHeight - 1 - y;
        const uint8_t* src = pixels + static_cast<size_t>(fileRow) * stride;
        uint8_t* dst = img->m_bits.data() + static_cast<size_t>(y) * img->m_nPitch;
        switch (bits) {
        case 1:
        case 4: {
            const uint32_t perByte = 8 / bits, mask = (1u << bits) - 1;
            for (int32_t x = 0; x < h.m_nWidth; ++x) {
                const uint32_t shift = 8 - bits * (x % perByte + 1);
                dst[x] = static_cast<uint8_t>(src[x / perByte] >> shift & mask);
            }
            break;
        }
        case 16:
            // Into 24 bits: an alpha channel is not drawn, as GDI draws it.
            for (int32_t x = 0; x < h.m_nWidth; ++x) {
                const uint32_t v = U16(src + 2 * x);
                uint8_t* o = dst + 3 * x;
                o[0] = blue.Of(v);
                o[1] = green.Of(v);
                o[2] = red.Of(v);
            }
            break;
        case 32:
            if (h.m_bMasks) {
                for (int32_t x = 0; x < h.m_nWidth; ++x) {
                    const uint32_t v = U32(src + 4 * x);
                    uint8_t* o = dst + 4 * x;
                    o[0] = blue.Of(v);
                    o[1] = green.Of(v);
                    o[2] = red.Of(v);
                    o[3] = h.m_bAlpha ? alpha.Of(v) : 0xFF;
                }
                break;
            }
            [[fallthrough]];
        default:  // 8, 24 and 32 bits (8-8-8) are kept as the file holds them
            std::memcpy(dst, src, static_cast<size_t>(h.m_nWidth) * bits / 8);
            // A fourth byte that no mask calls alpha is not alpha: opaque, as
            // GDI draws it, so that both renderer modes agree.
            if (bits == 32 && !h.m_bAlpha)
                for (int32_t x = 0; x < h.m_nWidth; ++x)
                    dst[4 * x + 3] = 0xFF;
            break;
        }
    }
}

// The 4- and 8-bit run-length streams: runs of one index (two alternating
// indices at 4 bits), absolute runs padded to 16 bits, and the escapes end
// of line, end of bitmap and delta. Rows run bottom-up; pixels a stream
// skips keep index 0. A run that reaches past the end of its row is cut
// there, as Windows draws it (writers encode the row padding too); one past
// the last row, or a stream that ends early, is refused. The reason for a
// refusal, or null.
// The column after a run of n from x, held at the row's end: what lies past
// it is not drawn.
inline int32_t Advance(int32_t x, uint32_t n, int32_t w)
{
    return static_cast<int64_t>(x) + n >= w ? w : x + static_cast<int32_t>(n);
}

const char* DecodeRle(const uint8_t* p, const uint8_t* end, bool four, cBmpImage* img)
{
    const int32_t w = img->m_nWidth, h = img->m_nHeight;
    int32_t x = 0, y = 0;  // y counts file rows from the bottom
    auto row = [&]() { return img->m_bits.data() + static_cast<size_t>(h - 1 - y) * img->m_nPitch; };
    for (;;) {
        if (end - p < 2) {
            // A stream that filled every row may lack its end mark.
            return (y >= h || (y == h - 1 && x >= w)) ? nullptr : "RLE data ends before the last row";
        }
        const uint32_t n = p[0], c = p[1];
        p += 2;
        if (n > 0) {
            if (y >= h)
                return "RLE run past the last row";
            uint8_t* o = row() + x;
            for (uint32_t i = 0; i < n && i < static_cast<uint32_t>(w - x); ++i)
                o[i] = static_cast<uint8_t>(four ? ((i & 1) ? c & 15 : c >> 4) : c);
            x = Advance(x, n, w);
            continue;
        }
        if (c == 0) {  // end of line
            if (y >= h)
                return "RLE line past the last row";
            x = 0;
            ++y;
            continue;
        }
        if (c == 1)  // end of bitmap
            return nullptr;
        if (c == 2) {  // delta: right and up
            if (end - p < 2)
                return "RLE data ends inside a delta";
            x += p[0];
            y += p[1];
            p += 2;
            if (x > w || y > h)
                return "RLE delta past the image";
            continue;
        }
        // Absolute run of c indices.
        const size_t bytes = four ? (c + 1) / 2 : c;
        if (static_cast<size_t>(end - p) < bytes)
            return "RLE data ends inside a run";
        if (y >= h)
            return "RLE run past the last row";
        uint8_t* o = row() + x;
        for (uint32_t i = 0; i < c && i < static_cast<uint32_t>(w - x); ++i)
            o[i] = four ? static_cast<uint8_t>((i & 1) ? p[i / 2] & 15 : p[i / 2] >> 4) : p[i];
        x = Advance(x, c, w);
        const size_t padded = (bytes + 1) & ~static_cast<size_t>(1);
        p += padded <= static_cast<size_t>(end - p) ? padded : bytes;
    }
}
} // namespace

cPixelBuffer cBmpImage::Pixels()
{
    int bpp = m_nBitCount / 8;
    return {m_bits.empty() ? nullptr : m_bits.data(), m_nPitch, m_nWidth, m_nHeight, bpp};
}

uint32_t cBmpImage::TopLeft() const
{
    uint32_t v = 0;
    int bpp = m_nBitCount / 8;
    for (int i = 0; i < bpp && static_cast<size_t>(i) < m_bits.size(); ++i)
        v |= static_cast<uint32_t>(m_bits[static_cast<size_t>(i)]) << (8 * i);
    return v;
}

void cBmpImage::SetMissingColors(const cPalEntry& color)
{
    if (m_nBitCount != 8)
        return;
    for (int32_t i = m_nColors < 0 ? 0 : m_nColors; i < 256; ++i)
        m_aPalette[i] = cPalEntry{color.m_cbRed, color.m_cbGreen, color.m_cbBlue, 0};
}

void cBmpImage::ReplaceMissingIndices(uint8_t index)
{
    if (m_nBitCount != 8 || m_nIndexPastTable == 0)
        return;
    for (int32_t y = 0; y < m_nHeight; ++y) {
        uint8_t* row = m_bits.data() + static_cast<size_t>(y) * m_nPitch;
        for (int32_t x = 0; x < m_nWidth; ++x)
            if (row[x] >= m_nColors)
                row[x] = index;
    }
}

bool ReadBmpMemory(const uint8_t* data, size_t size, const char* name, cBmpImage* image)
{
    cBmpHeader h;
    if (const char* reason = ParseHeader(data, size, &h))
        return Refuse(name, reason);

    cBmpImage img;
    img.m_nWidth = h.m_nWidth;
    img.m_nHeight = h.m_nHeight;
    img.m_nFileBitCount = static_cast<int32_t>(h.m_dwBitCount);
    img.m_nBitCount = h.m_dwBitCount <= 8 ? 8 : (h.m_dwBitCount == 32 ? 32 : 24);
    img.m_nPitch = static_cast<int32_t>((static_cast<int64_t>(h.m_nWidth) * img.m_nBitCount + 31) / 32 * 4);
    img.m_nColors = static_cast<int32_t>(h.m_dwColors);
    img.m_bAlpha = h.m_bAlpha;
    for (uint32_t i = 0; i < h.m_dwColors; ++i) {
        const uint8_t* e = data + h.m_qwTableAt + static_cast<uint64_t>(i) * h.m_dwEntrySize;
        img.m_aPalette[i] = {e[2], e[1], e[0], 0};
    }
    try {
        // A compressed image is not bounded by the file's size: up to the
        // largest side squared.
        img.m_bits.assign(static_cast<size_t>(img.m_nPitch) * static_cast<size_t>(img.m_nHeight), 0);
    } catch (const std::bad_alloc&) {
        return Refuse(name, "not enough memory for the image");
    }
    if (h.m_dwCompression == kBiRle8 || h.m_dwCompression == kBiRle4) {
        // The stream ends at the file's end, or earlier where the header's
        // image size says so.
        size_t end = size;
        if (h.m_dwSizeImage != 0 && h.m_dwSizeImage < size - h.m_dwOffBits)
            end = h.m_dwOffBits + static_cast<size_t>(h.m_dwSizeImage);
        if (const char* reason = DecodeRle(data + h.m_dwOffBits, data + end, h.m_dwCompression == kBiRle4, &img))
            return Refuse(name, reason);
    } else {
        DecodeRows(data + h.m_dwOffBits, h, &img);
    }

    if (img.m_nBitCount == 8) {
        int32_t first = -1;
        for (int32_t y = 0; y < img.m_nHeight; ++y) {
            const uint8_t* row = img.m_bits.data() + static_cast<size_t>(y) * img.m_nPitch;
            for (int32_t x = 0; x < img.m_nWidth; ++x) {
                if (row[x] >= img.m_nColors) {
                    if (first < 0)
                        first = row[x];
                    ++img.m_nIndexPastTable;
                }
            }
        }
        // Once a file: the pixels are drawn in the transparent colour.
        if (img.m_nIndexPastTable > 0)
            ReportLogErr("LoadBmp %s (%d pixels use colour indices past the %d-entry colour table, such as %d; "
                         "they are drawn transparent)",
                         name ? name : "", img.m_nIndexPastTable, img.m_nColors, first);
    }
    *image = std::move(img);
    return true;
}

bool ReadBmpFileBytes(std::FILE* f, const char* path, std::vector<uint8_t>* bytes)
{
    bytes->clear();
    // The largest acceptable image plus generous headers; anything longer is
    // not read into memory.
    const long limit = static_cast<long>(kBmpMaxSide) * kBmpMaxSide * 4 + 65536;
    bool ok = std::fseek(f, 0, SEEK_END) == 0;
    long len = ok ? std::ftell(f) : -1;
    ok = ok && len >= 0 && len <= limit && std::fseek(f, 0, SEEK_SET) == 0;
    bool room = true;
    if (ok) {
        try {
            bytes->resize(static_cast<size_t>(len));
        } catch (const std::bad_alloc&) {
            ok = room = false;
        }
        ok = ok && (len == 0 || std::fread(bytes->data(), 1, bytes->size(), f) == bytes->size());
    }
    std::fclose(f);
    if (!room)
        return Refuse(path, "not enough memory");
    if (!ok) {
        bytes->clear();
        return Refuse(path, "cannot read the file");
    }
    return true;
}

bool ReadBmpFile(const char* path, cBmpImage* image)
{
    FILE* f = SysOpenFile(path, "rb");
    if (!f)
        return Refuse(path, "cannot open the file");
    std::vector<uint8_t> bytes;
    if (!ReadBmpFileBytes(f, path, &bytes))
        return false;
    return ReadBmpMemory(bytes.data(), bytes.size(), path, image);
}
