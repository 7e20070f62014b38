// The pixel work of the editor's GDI drawing surface, without a device: the
// shared drawing state (the editor palette of 8-bit surfaces, the
// transparent and mask indices, the key colour of 24- and 32-bit pictures),
// the loader's decoding of BMP files (through the renderer's checked reader,
// 8, 24 and 32 bits only), mirroring by cells, masks and key colour, and the
// lines of grids and texts. Images are top-down with rows padded to 4 bytes,
// as the surface's DIB sections hold them. Window thread only.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Bytes of one row of a surface: width x bits, padded to 4 bytes.
int32_t GdiStride(int32_t nWidth, int32_t nBits);

struct cGdiImage {
    int32_t m_nWidth = 0;
    int32_t m_nHeight = 0;
    int32_t m_nBits = 0;       // 8, 24 or 32
    int32_t m_nStride = 0;
    std::vector<uint8_t> m_Pixels;   // rows top-down
    uint8_t* Row(int32_t y) { return m_Pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(m_nStride); }
    const uint8_t* Row(int32_t y) const
    {
        return m_Pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(m_nStride);
    }
    // A blank image (zero bytes) of the size and depth.
    void Resize(int32_t nWidth, int32_t nHeight, int32_t nBits);
};

// --- shared drawing state ---
// The editor palette: 256 entries of blue, green, red, reserved.
uint8_t* GdiPalette();
// The editor palette from a palette bitmap: the 256 entries that follow the
// 54 bytes of its headers. False (palette unchanged) when the file does not
// open or is too short to hold them.
bool LoadPaletteTable(const char* lpPath);
bool ReadBmpPalette(uint8_t* lpTable, const char* lpPath);
// The transparent index: the first palette entry whose blue, green, red are
// the first three bytes (unchanged when none matches).
void SetPaletteColor(const uint8_t* lpColor);
// The mask index, found the same way.
void SetPaletteColorRGB(const uint8_t* lpColor);
// The key colour of 24- and 32-bit pictures (blue, green, red, reserved).
void SetDrawColor(const uint8_t* lpColor);
uint8_t GdiTransparentIndex();
uint8_t GdiMaskIndex();
const uint8_t* GdiKeyColor();

// --- loading ---
enum class eGdiBmp { kOk, kUnreadable, kUnsupported };
// Decodes the bytes of a bitmap file for a surface: 8-bit pictures keep their
// indices (the editor palette colours them), 24- and 32-bit ones their
// colours. kUnsupported for other depths (1, 4, 16 bits); kUnreadable, with
// the reader's report line, for damaged files. The image is changed only on kOk.
eGdiBmp DecodeGdiBmp(const uint8_t* lpData, size_t nSize, const char* lpName, cGdiImage* lpOut);
// The same for a file (Shift-JIS path); a missing file is kUnreadable.
eGdiBmp ReadGdiBmpFile(const char* lpPath, cGdiImage* lpOut);
// In place: with both cell sizes each whole cell is turned by 180 degrees;
// with only the width each strip of that width is mirrored left to right;
// with only the height each strip of that height top to bottom. Columns and
// rows past the whole cells stay.
void MirrorCells(cGdiImage& img, int32_t nCellW, int32_t nCellH);
// The mask of a picture: 8 bits: 255 where the pixel is the transparent
// index, else the mask index; 24 and 32 bits: white where the pixel is the
// key colour, else black (a 32-bit pixel's fourth byte as it was).
void BuildMask(const cGdiImage& img, cGdiImage& mask);
// 24 and 32 bits: pixels of the key colour become black, so that a masked
// blit leaves the destination there. 8-bit pictures are left.
void ClearKeyColor(cGdiImage& img);

// --- lines ---
struct cGdiLine {
    int32_t x1, y1, x2, y2;
};
// The lines of a grid: verticals at x + k x cell width for k = 0 to
// width / cell width, then one at x + width - 1; horizontals the same way.
// None when a cell size is 0.
std::vector<cGdiLine> GridLines(int32_t x, int32_t y, int32_t nWidth, int32_t nHeight, int32_t nCellW,
                                int32_t nCellH);
// The lines of a text (split at '\n').
std::vector<std::string> TextLines(const char* lpText);
// Line height of surface text, in pixels.
constexpr int32_t kGdiTextLineHeight = 20;
