/*
 * Turns a string into glyph positions first and draws them afterwards, so the layout can be used
 * without any pixel buffer.
 */
#include "common/render/BitmapText.h"

// Byte 0x41 gives column 1, row 4; 0xB1 gives column 1, row 11 - 10 = 1.
void BitmapTextCell(uint8_t b, int* column, int* row)
{
    *column = b & 0x0F;
    *row = b >> 4;
    // The font image packs the half-width katakana around the ASCII rows.
    if (b >= 0xA6 && b <= 0xBF)
        *row -= 10;
    else if (b >= 0xC0 && b <= 0xDD)
        *row -= 4;
}

std::vector<cTextGlyph> LayoutBitmapText(const char* text, int x, int y, int cellW, int cellH, int screenWidth)
{
    std::vector<cTextGlyph> glyphs;
    if (!text)
        return glyphs;
    int offset = 0, lineY = y;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        if (*p == 10) {
            offset = 0;
            lineY += cellH;
            continue;
        }
        int column, row;
        BitmapTextCell(*p, &column, &row);
        glyphs.push_back({x + offset, lineY, cellW * column, cellH * row});
        offset += cellW;
        // Tested after the glyph is placed, so the last one may stick out: cells of 10 with width
        // 25 sit at 0, 10 and 20 before wrapping. A line feed right after a wrap leaves an empty
        // line.
        if (offset >= screenWidth) {
            offset = 0;
            lineY += cellH;
        }
    }
    return glyphs;
}

void DrawBitmapTextPixels(const cPixelBuffer& dst, int x, int y, int cellW, int cellH, const cPixelBuffer& font,
                          const char* text, int screenWidth)
{
    for (const cTextGlyph& g : LayoutBitmapText(text, x, y, cellW, cellH, screenWidth))
        PixelBltStretch(dst, g.m_nX, g.m_nY, cellW, cellH, font, g.m_nSrcX, g.m_nSrcY, cellW, cellH, kBltTransparent);
}
