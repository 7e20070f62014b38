// Bitmap files of every kind made by the tests themselves from one pattern:
// palette kinds (1, 4 and 8 bits, uncompressed or run-length encoded with
// runs, alternating pairs, absolute runs and deltas), 16, 24 and 32 bits,
// every header size, rows bottom-up or top-down. Header only, so that the
// Windows tests of the renderer write the same files the host tests compare
// with ImageMagick.
#pragma once
#include <cstdint>
#include <vector>

#include "tests/support/TestSupport.h"

namespace tw_test {

// The source picture: runs of two equal pixels along the even rows, a new
// colour at every pixel of the odd ones, every row different; so that
// quantising gives many colours and RLE gives runs.
inline uint32_t PatternColor(int x, int y)
{
    const int k = (y % 2 == 0 ? x / 2 : x) + 40 * y;
    return static_cast<uint32_t>((k * 37 + 11) & 0xFF) << 16 | static_cast<uint32_t>((k * 91 + 7 * y) & 0xFF) << 8 |
           static_cast<uint32_t>((k * 53 + 150) & 0xFF);
}

// Palette indices for the hand-made files: runs, rows without runs,
// alternating pairs, stretches of index 0 and whole rows of it.
inline int PatternIndex(int x, int y, int colors)
{
    if (y % 5 == 4)
        return 0;
    if ((x / 4 + y) % 4 == 0)
        return 0;
    switch (y % 3) {
    case 0: return 1 + ((x / 4) * 7 + y * 3) % (colors - 1);
    case 1: return 1 + (x * 5 + y) % (colors - 1);
    default: return 1 + (x % 2 == 0 ? y % (colors - 1) : (y + 2) % (colors - 1));
    }
}

struct HandSpec {
    uint32_t infoSize = 40;
    uint32_t bits = 24;
    uint32_t compression = 0;
    bool topDown = false;
    uint32_t masks[4] = {0, 0, 0, 0};
    int colors = 0;  // palette kinds: entries written (the core header: 2^bits, and no top-down)
};

// Run-length stream of an index image (rows bottom-up): runs of one index,
// alternating pairs at 4 bits, absolute runs, deltas over stretches of index
// 0, end of line (or a delta up for a row of index 0) and end of bitmap.
inline std::vector<uint8_t> EncodeRle(const std::vector<int>& idx, int w, int h, bool four)
{
    Bytes out;
    for (int y = h - 1; y >= 0; --y) {
        const int* row = &idx[static_cast<size_t>(y) * w];
        bool rowDone = false;
        int x = 0;
        auto zerosFrom = [&](int i) { int n = 0; while (i + n < w && row[i + n] == 0) ++n; return n; };
        if (zerosFrom(0) == w && y > 0) {
            out.u8(0).u8(2).u8(0).u8(1);  // delta straight up
            continue;
        }
        while (x < w && !rowDone) {
            const int z = zerosFrom(x);
            if (x + z == w) {
                out.u8(0).u8(0);
                rowDone = true;
                break;
            }
            if (z >= 2) {
                out.u8(0).u8(2).u8(static_cast<uint8_t>(z)).u8(0);
                x += z;
                continue;
            }
            int run = 1;
            while (x + run < w && run < 255 && row[x + run] == row[x])
                ++run;
            if (run >= 2) {
                out.u8(static_cast<uint8_t>(run)).u8(static_cast<uint8_t>(four ? row[x] << 4 | row[x] : row[x]));
                x += run;
                continue;
            }
            if (four) {
                int alt = 2;
                while (x + alt < w && alt < 255 && row[x + alt] == row[x + alt - 2])
                    ++alt;
                if (alt >= 4) {
                    out.u8(static_cast<uint8_t>(alt)).u8(static_cast<uint8_t>(row[x] << 4 | row[x + 1]));
                    x += alt;
                    continue;
                }
            }
            int n = 1;
            while (x + n < w && n < 255 && !(x + n + 1 < w && row[x + n] == row[x + n + 1]))
                ++n;
            if (n < 3) {
                out.u8(1).u8(static_cast<uint8_t>(four ? row[x] << 4 : row[x]));
                x += 1;
                continue;
            }
            out.u8(0).u8(static_cast<uint8_t>(n));
            size_t bytes = 0;
            for (int i = 0; i < n; i += four ? 2 : 1, ++bytes) {
                if (four)
                    out.u8(static_cast<uint8_t>(row[x + i] << 4 | (i + 1 < n ? row[x + i + 1] : 0)));
                else
                    out.u8(static_cast<uint8_t>(row[x + i]));
            }
            if (bytes % 2)
                out.u8(0);
            x += n;
        }
        if (!rowDone)
            out.u8(0).u8(0);
    }
    out.u8(0).u8(1);
    return out.b;
}

// An 8-bit channel value placed in a bit-field mask: its high bits when the
// mask is narrower, repeated into the low ones when it is wider.
inline uint32_t IntoMask(uint32_t c, uint32_t mask)
{
    if (mask == 0)
        return 0;
    int shift = 0, bits = 0;
    while (!(mask >> shift & 1))
        ++shift;
    while (shift + bits < 32 && (mask >> (shift + bits) & 1))
        ++bits;
    uint32_t v = bits <= 8 ? c >> (8 - bits) : 0;
    for (int have = 0; bits > 8 && have < bits; have += 8)
        v |= bits - have >= 8 ? c << (bits - have - 8) : c >> (8 - (bits - have));
    return v << shift & mask;
}

// Whether a spec's bit fields are other than 5-5-5, 5-6-5 and 8-8-8.
inline bool OtherMasks(const HandSpec& s)
{
    if (s.compression != 3)
        return false;
    const uint32_t* m = s.masks;
    if (s.bits == 16)
        return !(m[0] == 0x7C00 && m[1] == 0x3E0 && m[2] == 0x1F) && !(m[0] == 0xF800 && m[1] == 0x7E0 && m[2] == 0x1F);
    return !(m[0] == 0xFF0000 && m[1] == 0xFF00 && m[2] == 0xFF && (m[3] == 0 || m[3] == 0xFF000000u));
}

// The fourth channel of the pattern where a mask calls it alpha.
inline uint32_t PatternAlpha(int x, int y) { return static_cast<uint32_t>(x * 40 + y * 7) & 0xFF; }

// A file of the pattern in the kind the spec names.
inline std::vector<uint8_t> MakeHandFile(const HandSpec& s, int w, int h)
{
    const bool palette = s.bits <= 8;
    std::vector<int> idx(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            idx[static_cast<size_t>(y) * w + x] = palette ? PatternIndex(x, y, s.colors) : 0;
    Bytes pixels;
    if (s.compression == 1 || s.compression == 2) {
        pixels.raw(EncodeRle(idx, w, h, s.compression == 2));
    } else {
        const size_t stride = (static_cast<size_t>(w) * s.bits + 31) / 32 * 4;
        for (int r = 0; r < h; ++r) {
            const int y = s.topDown ? r : h - 1 - r;
            std::vector<uint8_t> row(stride, 0);
            for (int x = 0; x < w; ++x) {
                const uint32_t c = PatternColor(x, y);
                const uint32_t red = c >> 16, green = c >> 8 & 0xFF, blue = c & 0xFF;
                if (OtherMasks(s)) {
                    const uint32_t v = IntoMask(red, s.masks[0]) | IntoMask(green, s.masks[1]) |
                                       IntoMask(blue, s.masks[2]) | IntoMask(PatternAlpha(x, y), s.masks[3]);
                    for (uint32_t k = 0; k < s.bits / 8; ++k)
                        row[x * (s.bits / 8) + k] = static_cast<uint8_t>(v >> (8 * k));
                    continue;
                }
                switch (s.bits) {
                case 1:
                case 4: {
                    const int per = 8 / static_cast<int>(s.bits);
                    row[x / per] |= static_cast<uint8_t>(idx[static_cast<size_t>(y) * w + x]
                                                         << (8 - s.bits * (x % per + 1)));
                    break;
                }
                case 8: row[x] = static_cast<uint8_t>(idx[static_cast<size_t>(y) * w + x]); break;
                case 16: {
                    const bool six = s.masks[1] == 0x7E0;
                    const uint32_t v = six ? (red >> 3) << 11 | (green >> 2) << 5 | blue >> 3
                                           : (red >> 3) << 10 | (green >> 3) << 5 | blue >> 3;
                    row[2 * x] = static_cast<uint8_t>(v);
                    row[2 * x + 1] = static_cast<uint8_t>(v >> 8);
                    break;
                }
                default:
                    row[x * (s.bits / 8)] = static_cast<uint8_t>(blue);
                    row[x * (s.bits / 8) + 1] = static_cast<uint8_t>(green);
                    row[x * (s.bits / 8) + 2] = static_cast<uint8_t>(red);
                    if (s.bits == 32)
                        row[x * 4 + 3] = static_cast<uint8_t>(x * 40 + y);  // not alpha: no mask says so
                }
            }
            pixels.raw(row);
        }
    }
    Bytes head;
    if (s.infoSize == 12) {
        // The core header: 16-bit sizes and a table of 2^bits three-byte entries.
        head.u32(12).u16(static_cast<uint16_t>(w)).u16(static_cast<uint16_t>(h)).u16(1);
        head.u16(static_cast<uint16_t>(s.bits));
        for (int i = 0; palette && i < (1 << s.bits); ++i)
            head.u8(static_cast<uint8_t>(i * 29)).u8(static_cast<uint8_t>(255 - i * 13)).u8(static_cast<uint8_t>(i * 71));
    } else {
        head.u32(s.infoSize).i32(w).i32(s.topDown ? -h : h).u16(1).u16(static_cast<uint16_t>(s.bits));
        head.u32(s.compression).u32(static_cast<uint32_t>(pixels.b.size())).i32(2835).i32(2835);
        head.u32(static_cast<uint32_t>(s.colors)).u32(0);
    }
    if (s.infoSize == 40 && s.compression == 3)
        head.u32(s.masks[0]).u32(s.masks[1]).u32(s.masks[2]);
    for (int i = 0; s.infoSize > 40 && i < 4 && head.b.size() < s.infoSize; ++i)
        head.u32(s.masks[i]);
    if (s.infoSize >= 108 && head.b.size() < s.infoSize)
        head.u32(0x73524742u);  // sRGB
    while (s.infoSize != 12 && head.b.size() < s.infoSize + (s.infoSize == 40 && s.compression == 3 ? 12u : 0u))
        head.u8(0);
    for (int i = 0; s.infoSize != 12 && i < s.colors; ++i)
        head.u8(static_cast<uint8_t>(i * 29)).u8(static_cast<uint8_t>(255 - i * 13)).u8(static_cast<uint8_t>(i * 71)).u8(0);
    const uint32_t off = 14 + static_cast<uint32_t>(head.b.size());
    Bytes file;
    file.u8('B').u8('M').u32(off + static_cast<uint32_t>(pixels.b.size())).u32(0).u32(off);
    file.raw(head.b).raw(pixels.b);
    return file.b;
}

inline HandSpec Spec(uint32_t infoSize, uint32_t bits, uint32_t compression, bool topDown = false, uint32_t r = 0,
              uint32_t g = 0, uint32_t b = 0, uint32_t a = 0, int colors = 0)
{
    HandSpec s;
    s.infoSize = infoSize;
    s.bits = bits;
    s.compression = compression;
    s.topDown = topDown;
    s.masks[0] = r;
    s.masks[1] = g;
    s.masks[2] = b;
    s.masks[3] = a;
    s.colors = colors;
    return s;
}

// An 8-bit file of 16 x 8 whose colour table holds four colours
// (PastTableColor) while the pixels of its right half use indices 4 to 255.
inline int PastTableIndex(int x, int y) { return x < 8 ? (x + y) % 4 : 4 + (x * 31 + y * 7) % 252; }
inline uint32_t PastTableColor(int i)
{
    static const uint32_t table[4] = {0x102030, 0x40C040, 0xC04040, 0x4040C0};
    return table[i & 3];
}
inline std::vector<uint8_t> PastTableBmp()
{
    const int w = 16, h = 8;
    Bytes f;
    f.u8('B').u8('M').u32(14 + 40 + 16 + w * h).u32(0).u32(14 + 40 + 16);
    f.u32(40).i32(w).i32(h).u16(1).u16(8).u32(0).u32(w * h).i32(0).i32(0).u32(4).u32(0);
    for (int i = 0; i < 4; ++i) {
        const uint32_t c = PastTableColor(i);
        f.u8(c & 0xFF).u8((c >> 8) & 0xFF).u8((c >> 16) & 0xFF).u8(0);
    }
    for (int r = h - 1; r >= 0; --r)
        for (int x = 0; x < w; ++x)
            f.u8(static_cast<uint8_t>(PastTableIndex(x, r)));
    return f.b;
}

} // namespace tw_test
