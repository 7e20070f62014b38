/*
 * Builds small 8-bit pictures in memory, one palette index per pixel, and encodes them as
 * uncompressed BMP data. The shape, text and copy methods all end in Set, which clips, so callers
 * may draw partly or wholly off the sheet. Bmp assembles header, palette and rows through the
 * little-endian Put helpers and returns a byte vector, which WriteBytes can store on disk.
 */
#include "tools/sample/SampleFiles.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/platform/Sys.h"

namespace sample_game {

// Low byte first, whatever the host's byte order; bits above 15 are dropped. 0x1234 is appended as
// 34 12.
void Put16(std::vector<uint8_t>& b, uint32_t v)
{
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& b, uint32_t v)
{
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// The terminating zero is not appended.
void PutText(std::vector<uint8_t>& b, const char* text)
{
    b.insert(b.end(), text, text + std::strlen(text));
}

bool WriteBytes(const char* path, const std::vector<uint8_t>& bytes)
{
    FILE* f = SysOpenFile(path, "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first in the expression so the file is closed even after a short write. Its
    // result counts too, since buffered data may only reach the disk at that point.
    return std::fclose(f) == 0 && ok;
}

// Outside the sheet reads as index 0, the same value Paste treats as transparent.
uint8_t cSheet::Get(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_nW || y >= m_nH)
        return 0;
    return m_Pixels[static_cast<size_t>(y) * m_nW + x];
}

void cSheet::Set(int x, int y, uint8_t c)
{
    if (x < 0 || y < 0 || x >= m_nW || y >= m_nH)
        return;
    // Pixels are stored row by row from the top without padding. Widening y first makes the whole
    // index calculation run in size_t.
    m_Pixels[static_cast<size_t>(y) * m_nW + x] = c;
}

void cSheet::Fill(int x, int y, int w, int h, uint8_t c)
{
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            Set(i, j, c);
}

// The border lies inside the w by h rectangle, hence the - 1 on the far edges.
void cSheet::Frame(int x, int y, int w, int h, uint8_t c)
{
    Fill(x, y, w, 1, c);
    Fill(x, y + h - 1, w, 1, c);
    Fill(x, y, 1, h, c);
    Fill(x + w - 1, y, 1, h, c);
}

void cSheet::Disc(int cx, int cy, int r, uint8_t c)
{
    Ellipse(cx, cy, r, r, c);
}

// The centre pixel is included, so the shape spans 2 * rx + 1 by 2 * ry + 1 pixels. With both
// radii 2, offset (1,1) gives 4 + 4 <= 16 and is drawn, while (2,1) gives 16 + 4 > 16 and is not.
void cSheet::Ellipse(int cx, int cy, int rx, int ry, uint8_t c)
{
    if (rx <= 0 || ry <= 0)
        return;
    for (int j = -ry; j <= ry; ++j)
        for (int i = -rx; i <= rx; ++i)
            // Integer test of (i/rx)^2 + (j/ry)^2 <= 1, so every run draws the same pixels.
            if (static_cast<long>(i) * i * ry * ry + static_cast<long>(j) * j * rx * rx <=
                static_cast<long>(rx) * rx * ry * ry)
                Set(cx + i, cy + j, c);
}

// Bresenham's line for every direction, both end points included. From (0,0) to (3,1), err starts
// at 2 and the pixels are (0,0), (1,0), (2,1), (3,1).
void cSheet::Line(int x0, int y0, int x1, int y1, uint8_t c)
{
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    // dy is kept negative so that one error term serves both axes.
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        Set(x0, y0, c);
        if (x0 == x1 && y0 == y1)
            break;
        // Both tests must use the error from before this step; a diagonal move happens when both
        // pass.
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

namespace {

// 5 x 7 glyphs, one byte per row, bit 4 the leftmost pixel.
struct cGlyph {
    char ch;
    uint8_t rows[7];
};
const cGlyph kGlyphs[] = {
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}}, {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
    {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}}, {'D', {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}}, {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}}, {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}}, {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}},
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}}, {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}}, {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}}, {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}}, {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}}, {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
    {'Y', {0x11, 0x11, 0x0A, 0x04, 0x04, 0x04, 0x04}}, {'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}}, {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}}, {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}}, {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}}, {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}}, {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'!', {0x04, 0x04, 0x04, 0x04, 0x04, 0x00, 0x04}}, {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}},
    {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}}, {':', {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x0C, 0x00}},
    {'?', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x00, 0x04}}, {'+', {0x00, 0x04, 0x04, 0x1F, 0x04, 0x04, 0x00}},
    {'x', {0x00, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x00}},
};

const cGlyph* FindGlyph(char c)
{
    // Lower case shares the capitals' glyphs, except 'x', which has a smaller glyph of its own in
    // the table.
    if (c >= 'a' && c <= 'z' && c != 'x')
        c = static_cast<char>(c - 'a' + 'A');
    for (const cGlyph& g : kGlyphs)
        if (g.ch == c)
            return &g;
    return nullptr;
}

} // namespace

// Each character takes a cell 6 * scale wide: five glyph columns and one blank. A character
// without a glyph, such as a space, draws nothing but still advances.
void cSheet::Text(int x, int y, const char* text, int scale, uint8_t c)
{
    for (int n = 0; text[n]; ++n) {
        const cGlyph* g = FindGlyph(text[n]);
        if (g)
            for (int r = 0; r < 7; ++r)
                for (int k = 0; k < 5; ++k)
                    if (g->rows[r] & (0x10 >> k))
                        Fill(x + (n * 6 + k) * scale, y + r * scale, scale, scale, c);
    }
}

int cSheet::TextWidth(const char* text, int scale)
{
    const int n = static_cast<int>(std::strlen(text));
    // The blank column after the last character is not counted: two characters at scale 2 give (12
    // - 1) * 2 = 22.
    return n ? (n * 6 - 1) * scale : 0;
}

void cSheet::Paste(const cSheet& src, int sx, int sy, int w, int h, int dx, int dy)
{
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const uint8_t c = src.Get(sx + i, sy + j);
            // Index 0 is skipped, so the destination shows through there and Paste can't be used
            // to erase.
            if (c)
                Set(dx + i, dy + j, c);
        }
}

void cSheet::Recolour(int x, int y, int w, int h, uint8_t a, uint8_t b)
{
    // When a is 0, positions off the sheet match as well, but Set ignores them.
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if (Get(i, j) == a)
                Set(i, j, b);
}

std::vector<uint8_t> cSheet::Bmp(const cPalEntry palette[256]) const
{
    // BMP rows are padded to a multiple of four bytes: width 5 gives a stride of 8.
    const uint32_t stride = static_cast<uint32_t>((m_nW + 3) / 4 * 4);
    // File header, info header and 256 four-byte palette entries come before the pixels, 1078
    // bytes in all. The fields below must keep their exact order and size.
    const uint32_t offset = 14 + 40 + 256 * 4;
    std::vector<uint8_t> b;
    b.reserve(offset + stride * m_nH);
    PutText(b, "BM");
    Put32(b, offset + stride * static_cast<uint32_t>(m_nH));
    Put32(b, 0);
    Put32(b, offset);
    Put32(b, 40);
    Put32(b, static_cast<uint32_t>(m_nW));
    // A positive height declares the rows bottom-up, which the pixel loop must match.
    Put32(b, static_cast<uint32_t>(m_nH));
    Put16(b, 1);
    Put16(b, 8);
    Put32(b, 0);
    Put32(b, stride * static_cast<uint32_t>(m_nH));
    Put32(b, 2835);
    Put32(b, 2835);
    Put32(b, 256);
    Put32(b, 0);
    for (int i = 0; i < 256; ++i) {
        // BMP palette entries are stored blue, green, red, then a reserved zero.
        b.push_back(palette[i].m_cbBlue);
        b.push_back(palette[i].m_cbGreen);
        b.push_back(palette[i].m_cbRed);
        b.push_back(0);
    }
    // Row 0 is the top of the sheet, so rows are written from last to first.
    for (int y = m_nH - 1; y >= 0; --y) {
        const uint8_t* row = &m_Pixels[static_cast<size_t>(y) * m_nW];
        b.insert(b.end(), row, row + m_nW);
        for (uint32_t k = static_cast<uint32_t>(m_nW); k < stride; ++k)
            b.push_back(0);
    }
    return b;
}

} // namespace sample_game
