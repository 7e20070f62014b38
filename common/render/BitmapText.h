// Text drawn from a bitmap font image (16 cells a row), without a device:
// the cell of each byte, the position of each character, and the drawing on
// the pixel route.
#pragma once
#include <cstdint>
#include <vector>

#include "common/render/PixelBlit.h"

// The cell of byte b in the font image: column = low four bits, row = high
// four bits; 0xA6 to 0xBF take row - 10, 0xC0 to 0xDD row - 4.
void BitmapTextCell(uint8_t b, int* column, int* row);

// One character to draw: destination position and the cell's top-left pixel
// in the font image.
struct cTextGlyph {
    int32_t m_nX, m_nY;
    int32_t m_nSrcX, m_nSrcY;
};

// Lays out text at (x, y) with cells of cellWidth x cellHeight: a line feed
// (10) starts the next line; every other byte draws its cell and moves on one
// cell, and when the offset from x reaches screenWidth the next line starts.
std::vector<cTextGlyph> LayoutBitmapText(const char* text, int x, int y, int cellWidth, int cellHeight,
                                         int screenWidth);

// Draws the text on the pixel route: each character is a transparent
// same-size PixelBltStretch of its cell from the font image.
void DrawBitmapTextPixels(const cPixelBuffer& dst, int x, int y, int cellWidth, int cellHeight,
                          const cPixelBuffer& font, const char* text, int screenWidth);
