// Reader of Windows bitmap (BMP) files: 8 bits with a colour table, 24 and
// 32 bits, uncompressed (BI_RGB; 32 bits also BI_BITFIELDS with the standard
// masks), bottom-up or top-down. Bitmap files are outside input: a header
// that lies about its sizes, offsets or colour count is refused with a report
// line, and nothing is read past the file's bytes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/render/PixelBlit.h"
#include "common/render/PixelFormat.h"

// Largest side accepted (pixels); a larger one is refused as a lie or a
// mistake long before memory runs out.
constexpr int32_t kBmpMaxSide = 16384;

class cBmpImage {
public:
    int32_t m_nWidth = 0;
    int32_t m_nHeight = 0;
    int32_t m_nBitCount = 0;       // 8, 24 or 32
    int32_t m_nPitch = 0;          // bytes per row in m_bits (rows padded to 4 bytes)
    int32_t m_nColors = 0;         // colour-table entries the file holds (8 bits)
    cPalEntry m_aPalette[256] = {};  // colour table (red, green, blue, flags 0); missing entries black
    std::vector<uint8_t> m_bits;   // rows top-down, pixels as in the file (blue, green, red[, x])

    // The pixels as a buffer, top row first (pointer into m_bits).
    cPixelBuffer Pixels();
    // Top-left pixel value as the file stores it (palette index at 8 bits).
    uint32_t TopLeft() const;
};

// Reads a bitmap held in memory; name is used in the report line. False (image
// unchanged) with a report line when the bytes are not a bitmap this reader
// takes.
bool ReadBmpMemory(const uint8_t* data, size_t size, const char* name, cBmpImage* image);
// Reads a bitmap file (Shift-JIS path); false (image unchanged) with a report
// line when the file is missing or refused.
bool ReadBmpFile(const char* path, cBmpImage* image);
