#include "common/render/BmpFile.h"

#include <cstdio>
#include <cstring>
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
constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiBitfields = 3;
}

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

bool ReadBmpMemory(const uint8_t* data, size_t size, const char* name, cBmpImage* image)
{
    if (!data || size < kFileHeader + 4 || data[0] != 'B' || data[1] != 'M')
        return Refuse(name, "not a bitmap file");
    const uint32_t offBits = U32(data + 10);
    const uint32_t infoSize = U32(data + 14);
    // BITMAPINFOHEADER and its V2 to V5 extensions; the old core header is
    // not used by any tool that writes these images.
    if (infoSize != 40 && infoSize != 52 && infoSize != 56 && infoSize != 108 && infoSize != 124)
        return Refuse(name, "unsupported header size");
    if (size < static_cast<uint64_t>(kFileHeader) + infoSize)
        return Refuse(name, "header longer than the file");
    const uint8_t* h = data + kFileHeader;
    const int32_t width = static_cast<int32_t>(U32(h + 4));
    const int32_t rawHeight = static_cast<int32_t>(U32(h + 8));
    const uint16_t planes = U16(h + 12);
    const uint16_t bitCount = U16(h + 14);
    const uint32_t compression = U32(h + 16);
    const uint32_t clrUsed = U32(h + 32);

    if (width <= 0 || rawHeight == 0 || rawHeight == INT32_MIN)
        return Refuse(name, "bad size");
    const bool topDown = rawHeight < 0;
    const int32_t height = topDown ? -rawHeight : rawHeight;
    if (width > kBmpMaxSide || height > kBmpMaxSide)
        return Refuse(name, "size too large");
    if (planes != 1)
        return Refuse(name, "bad plane count");
    if (bitCount != 8 && bitCount != 24 && bitCount != 32)
        return Refuse(name, "unsupported bit count");

    uint64_t tableAt = static_cast<uint64_t>(kFileHeader) + infoSize;
    if (compression == kBiBitfields && bitCount == 32) {
        // The masks follow a 40-byte header and sit inside the longer ones.
        const uint8_t* m = h + 40;
        if (infoSize == 40) {
            if (size < tableAt + 12)
                return Refuse(name, "masks past the end of the file");
            tableAt += 12;
        }
        if (U32(m) != 0xFF0000u || U32(m + 4) != 0xFF00u || U32(m + 8) != 0xFFu)
            return Refuse(name, "unsupported colour masks");
    } else if (compression != kBiRgb) {
        return Refuse(name, "compressed bitmaps are not supported");
    }

    uint32_t colors = 0;
    if (bitCount == 8) {
        colors = clrUsed == 0 ? 256 : clrUsed;
        if (colors > 256)
            return Refuse(name, "bad colour count");
    }
    const uint64_t tableEnd = tableAt + static_cast<uint64_t>(colors) * 4;
    if (tableEnd > size)
        return Refuse(name, "colour table past the end of the file");
    if (offBits < tableEnd || offBits > size)
        return Refuse(name, "bad pixel offset");

    const uint64_t stride = (static_cast<uint64_t>(width) * bitCount + 31) / 32 * 4;
    const uint64_t need = stride * static_cast<uint64_t>(height);
    if (static_cast<uint64_t>(offBits) + need > size)
        return Refuse(name, "pixels past the end of the file");

    cBmpImage img;
    img.m_nWidth = width;
    img.m_nHeight = height;
    img.m_nBitCount = bitCount;
    img.m_nPitch = static_cast<int32_t>(stride);
    img.m_nColors = static_cast<int32_t>(colors);
    for (uint32_t i = 0; i < colors; ++i) {
        const uint8_t* e = data + tableAt + i * 4;
        img.m_aPalette[i] = {e[2], e[1], e[0], 0};
    }
    img.m_bits.resize(static_cast<size_t>(need));
    const uint8_t* pixels = data + offBits;
    for (int32_t y = 0; y < height; ++y) {
        // Files store rows bottom-up unless the height is negative.
        int32_t fileRow = topDown ? y : height - 1 - y;
        std::memcpy(img.m_bits.data() + static_cast<size_t>(y) * stride,
                    pixels + static_cast<size_t>(fileRow) * stride, static_cast<size_t>(stride));
    }
    *image = std::move(img);
    return true;
}

bool ReadBmpFile(const char* path, cBmpImage* image)
{
    FILE* f = SysOpenFile(path, "rb");
    if (!f)
        return Refuse(path, "cannot open the file");
    std::vector<uint8_t> bytes;
    // The largest acceptable image plus generous headers; anything longer is
    // not read into memory.
    const long limit = static_cast<long>(kBmpMaxSide) * kBmpMaxSide * 4 + 65536;
    bool ok = std::fseek(f, 0, SEEK_END) == 0;
    long len = ok ? std::ftell(f) : -1;
    ok = ok && len >= 0 && len <= limit && std::fseek(f, 0, SEEK_SET) == 0;
    if (ok) {
        bytes.resize(static_cast<size_t>(len));
        ok = len == 0 || std::fread(bytes.data(), 1, bytes.size(), f) == bytes.size();
    }
    std::fclose(f);
    if (!ok)
        return Refuse(path, "cannot read the file");
    return ReadBmpMemory(bytes.data(), bytes.size(), path, image);
}
