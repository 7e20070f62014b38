// Reader of Windows bitmap (BMP) files: every kind the system's own loaders
// read. 1, 4 and 8 bits with a colour table (uncompressed, 4-bit RLE and
// 8-bit RLE), 16 bits (5-5-5, or any bit fields: 5-6-5, 4-4-4-4, ...), 24
// and 32 bits (8-8-8, or any bit fields: 10-10-10, alpha in any byte, ...);
// the 12-byte core header and the 40-, 52-, 56-, 108- and 124-byte headers;
// rows bottom-up or top-down. Bit fields are taken as Windows takes them:
// each mask one run of bits inside the pixel. The image comes out in one of three forms the
// surfaces take: palette indices (one byte a pixel, with the colour table),
// 24-bit or 32-bit colour.
//
// Bitmap files are outside input: a header or an RLE stream that lies about
// sizes, offsets or colour counts is refused with the report line
// "LoadBmp Err <file> (<reason>)", and nothing is read past the file's bytes
// or written past the image.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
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
    int32_t m_nBitCount = 0;       // 8 (palette indices), 24 or 32: the form of m_bits
    int32_t m_nFileBitCount = 0;   // bits per pixel as the file stores them: 1, 4, 8, 16, 24 or 32
    int32_t m_nPitch = 0;          // bytes per row in m_bits (rows padded to 4 bytes)
    int32_t m_nColors = 0;         // colour-table entries the file holds (palette images)
    bool m_bAlpha = false;         // 32 bits: the file declares its fourth byte alpha (else it reads 255)
    int32_t m_nIndexPastTable = 0; // pixels whose index lies past the colour table
    cPalEntry m_aPalette[256] = {};  // colour table (red, green, blue, flags 0); missing entries black
    std::vector<uint8_t> m_bits;   // rows top-down: indices, or blue, green, red[, fourth byte]

    // The pixels as a buffer, top row first (pointer into m_bits).
    cPixelBuffer Pixels();
    // Top-left pixel value as m_bits holds it (palette index at 8 bits).
    uint32_t TopLeft() const;
    // Palette images: the entries past the file's colour table take the
    // colour, so that pixels whose index lies past the table draw in it (the
    // loaders pass the transparent colour).
    void SetMissingColors(const cPalEntry& color);
    // Palette images: every pixel whose index lies past the colour table
    // becomes the index (8-bit screens, where the indices are drawn as they
    // stand).
    void ReplaceMissingIndices(uint8_t index);
};

// Reads a bitmap held in memory; name is used in the report lines. False
// (image unchanged) with a report line when the bytes are not a bitmap this
// reader takes. Indices past the colour table are accepted and reported once.
bool ReadBmpMemory(const uint8_t* data, size_t size, const char* name, cBmpImage* image);
// Reads a bitmap file (Shift-JIS path); false (image unchanged) with a report
// line when the file is missing or refused.
bool ReadBmpFile(const char* path, cBmpImage* image);
// The whole of an open bitmap file into bytes, and the file closed; false
// with a report line (path names it) when it cannot be read, is longer than
// the largest picture this reader takes, or there is no room for it.
bool ReadBmpFileBytes(std::FILE* file, const char* path, std::vector<uint8_t>* bytes);
