// Small bitmap files made by the tests themselves: 8 bits with a colour
// table, 24 and 32 bits, stored bottom-up as image tools write them. Header
// only, so the Windows tests of the renderer can write the same fixtures.
#pragma once
#include <cstdint>
#include <vector>

#include "tests/support/TestSupport.h"

namespace tw_test {

struct BmpSpec {
    int32_t width = 0;
    int32_t height = 0;          // positive: rows stored bottom-up
    uint16_t bitCount = 24;      // 8, 24 or 32
    std::vector<uint32_t> palette;  // 8 bits: 0x00RRGGBB entries
    std::vector<uint32_t> pixels;   // top-down, width x height: indices (8) or 0xAARRGGBB
    bool topDown = false;        // stores a negative height, rows top-down
};

// The rows' stride in bytes (padded to 4).
inline uint32_t BmpStride(int32_t width, uint16_t bitCount)
{
    return (static_cast<uint32_t>(width) * bitCount + 31) / 32 * 4;
}

inline std::vector<uint8_t> MakeBmp(const BmpSpec& s)
{
    const uint32_t stride = BmpStride(s.width, s.bitCount);
    const uint32_t colors = s.bitCount == 8 ? static_cast<uint32_t>(s.palette.size()) : 0;
    const uint32_t offBits = 14 + 40 + colors * 4;
    const uint32_t imageSize = stride * static_cast<uint32_t>(s.height);
    Bytes b;
    b.u8('B').u8('M').u32(offBits + imageSize).u16(0).u16(0).u32(offBits);
    b.u32(40).i32(s.width).i32(s.topDown ? -s.height : s.height).u16(1).u16(s.bitCount).u32(0).u32(imageSize);
    b.i32(2835).i32(2835).u32(colors).u32(0);
    for (uint32_t i = 0; i < colors; ++i)
        b.u8(s.palette[i] & 0xFF).u8((s.palette[i] >> 8) & 0xFF).u8((s.palette[i] >> 16) & 0xFF).u8(0);
    for (int32_t r = 0; r < s.height; ++r) {
        const int32_t y = s.topDown ? r : s.height - 1 - r;
        size_t start = b.b.size();
        for (int32_t x = 0; x < s.width; ++x) {
            uint32_t p = s.pixels[static_cast<size_t>(y) * s.width + x];
            if (s.bitCount == 8) {
                b.u8(p & 0xFF);
            } else {
                b.u8(p & 0xFF).u8((p >> 8) & 0xFF).u8((p >> 16) & 0xFF);
                if (s.bitCount == 32)
                    b.u8((p >> 24) & 0xFF);
            }
        }
        while (b.b.size() - start < stride)
            b.u8(0);
    }
    return b.b;
}

} // namespace tw_test
