// Byte helpers of the sample game's generator: little-endian writers, file
// output, and the 8-bit picture the art is drawn on.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "common/render/PixelFormat.h"

namespace sample_game {

void Put16(std::vector<uint8_t>& b, uint32_t v);
void Put32(std::vector<uint8_t>& b, uint32_t v);
void PutText(std::vector<uint8_t>& b, const char* text);  // the bytes, no terminator
// Writes the bytes to a file of the working folder (path with backslashes);
// false when it cannot be written whole.
bool WriteBytes(const char* path, const std::vector<uint8_t>& bytes);

// An 8-bit picture over the game palette; index 0 is the transparent colour.
class cSheet {
public:
    cSheet(int w, int h, uint8_t fill = 0) : m_nW(w), m_nH(h), m_Pixels(static_cast<size_t>(w) * h, fill) {}
    int Width() const { return m_nW; }
    int Height() const { return m_nH; }
    uint8_t Get(int x, int y) const;
    // Drawing is clipped to the picture.
    void Set(int x, int y, uint8_t c);
    void Fill(int x, int y, int w, int h, uint8_t c);
    void Frame(int x, int y, int w, int h, uint8_t c);
    void Disc(int cx, int cy, int r, uint8_t c);
    void Ellipse(int cx, int cy, int rx, int ry, uint8_t c);
    void Line(int x0, int y0, int x1, int y1, uint8_t c);
    // Text in the generator's own 5 x 7 capitals and digits, each pixel
    // scale x scale, 6 x scale apart; lower case is drawn as upper case.
    void Text(int x, int y, const char* text, int scale, uint8_t c);
    static int TextWidth(const char* text, int scale);
    // Copies a w x h block of another sheet, transparent pixels skipped.
    void Paste(const cSheet& src, int sx, int sy, int w, int h, int dx, int dy);
    // Replaces colour a by b inside a rectangle.
    void Recolour(int x, int y, int w, int h, uint8_t a, uint8_t b);

    // A bottom-up 8-bit BMP file with the 256-entry colour table.
    std::vector<uint8_t> Bmp(const cPalEntry palette[256]) const;

private:
    int m_nW;
    int m_nH;
    std::vector<uint8_t> m_Pixels;
};

} // namespace sample_game
