/*
 * Computes where text goes without drawing it: glyph positions, symbol cells, measures, colours
 * and the cell grid of the glyph caches. cFastFontCells gives out cells in order of registration,
 * and LayoutFontText registers double-byte characters it does not find, so laying out a text can
 * change the full-width cache. HalfCacheText and FullCacheText break their lines where the cell
 * rows end, so a character's line and column match its cell. LayoutFontText and LayoutFontSymbols
 * walk the same text separately and have to advance alike, or symbols would miss the gaps left for
 * them.
 */
#include "common/render/FontLayout.h"

#include <algorithm>
#include <cstring>

#include "common/util/String.h"

// The most common double-byte characters of a game's texts, prerendered so
// that they cost a blit from the first frame on.
const char kFastFontFixedChars[] =
    "０１２３４５６７８９ー～、。．！？「」（）・…※→↑↓←＋－＝○"
    "●×ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺａｂｃｄ"
    "ｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚあいうえおかきくけこ"
    "さしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれ"
    "ろわをんがぎぐげござじずぜぞだぢづでどばびぶべぼぱぴぷぺぽぁぃぅ"
    "ぇぉっゃゅょアイウエオカキクケコサシスセソタチツテトナニヌネノハ"
    "ヒフヘホマミムメモヤユヨラリルレロワヲンガギグゲゴザジズゼゾダヂ"
    "ヅデトバビブベボヴパピプペポァィゥェォッャュョ□■☆★％＆＜＞：";

void cFastFontCells::Init(int nKind, int nCellWidth, int nCellHeight, int nPerRow, int nRows)
{
    m_nKind = nKind;
    m_nCellWidth = nCellWidth;
    m_nCellHeight = nCellHeight;
    m_nPerRow = std::max(nPerRow, 0);
    m_nRows = std::max(nRows, 0);
    m_entries.clear();
    m_nCount = 0;
}

bool cFastFontCells::AddChar(const char* lpChar)
{
    // This test has to stay ahead of the divisions below, because Init can leave m_nPerRow at 0.
    // Duplicates are not looked for: adding a character twice uses up two cells, so callers try
    // Find first or start from freshly initialised cells.
    if (!lpChar || m_nCount >= Capacity())
        return false;
    cFastFontEntry e{};
    e.m_szChar[0] = lpChar[0];
    // For an empty string the second byte is not read, as it would lie past the terminator.
    e.m_szChar[1] = lpChar[0] ? lpChar[1] : 0;
    e.m_nCell = m_nCount;
    // Cells fill row by row: with 32 per row and 24-pixel-wide cells, the entry numbered 33 lands
    // at x 24 in the second row.
    e.m_nX = (m_nCount % m_nPerRow) * m_nCellWidth;
    e.m_nY = (m_nCount / m_nPerRow) * m_nCellHeight;
    m_entries.push_back(e);
    ++m_nCount;
    return true;
}

// The result points into m_entries, so use it before the next AddChar or Init changes them.
const cFastFontEntry* cFastFontCells::Find(const char* lpChar) const
{
    if (!lpChar)
        return nullptr;
    for (const cFastFontEntry& e : m_entries)
        if (e.m_szChar[0] == lpChar[0] && e.m_szChar[1] == lpChar[1])
            return &e;
    return nullptr;
}

void cFastFontCells::HalfCell(uint8_t code, int* lpX, int* lpY) const
{
    *lpX = (code % 16) * m_nCellWidth;
    *lpY = (code / 16) * m_nCellHeight;
}

std::string HalfCacheText()
{
    std::string text = "\n";
    for (int r = 1; r < 16; ++r) {
        for (int c = 0; c < 16; ++c)
            text += static_cast<char>(r * 16 + c);
        text += '\n';
    }
    return text;
}

void RegisterFixedChars(cFastFontCells* lpCells)
{
    for (const char* p = kFastFontFixedChars; p[0] && p[1]; p += 2)
        if (!lpCells->AddChar(p))
            break;
}

std::string FullCacheText(const cFastFontCells& cells)
{
    std::string text;
    int n = 0;
    for (const cFastFontEntry& e : cells.Entries()) {
        if (n >= cells.Capacity())
            break;
        text.append(e.m_szChar, 2);
        if (++n % cells.PerRow() == 0)
            text += '\n';
    }
    return text;
}

std::vector<cFontGlyph> LayoutFontText(const char* text, int spacing, int lineHeight, bool symbols,
                                       const cFastFontCells* lpHalf, cFastFontCells* lpFull)
{
    std::vector<cFontGlyph> glyphs;
    if (!text)
        return glyphs;
    // Without a cell advance each non-empty line becomes one direct glyph, bypassing caches and
    // symbols; empty lines still move y down.
    if (spacing == 0) {
        int y = 0;
        for (const char* p = text;;) {
            const int n = LineLength(p);
            if (n > 0)
                glyphs.push_back(cFontGlyph{cFontGlyph::kDirect, 0, y, std::string(p, n), 0, 0, false});
            if (!p[n])
                break;
            p += n + 1;
            y += lineHeight;
        }
        return glyphs;
    }
    const bool cached = lpHalf && lpFull;
    int x = 0, y = 0;
    for (const char* p = text; *p;) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (IsDBCSPair(p)) {
            const std::string ch(p, 2);
            p += 2;
            // The full-width space only advances, so it takes no cache cell.
            if (ch == "\x81\x40") {  // the full-width space
                x += spacing;
                continue;
            }
            cFontGlyph g{cFontGlyph::kDirect, x, y, ch, 0, 0, false};
            if (cached) {
                const cFastFontEntry* e = lpFull->Find(ch.c_str());
                // When the cache is full AddChar fails and the glyph stays kDirect. m_bAdded marks
                // only the first use of a new cell; a repeat in the same text finds the entry and
                // leaves it false, so the cell's image has to be drawn before the repeat is
                // copied.
                if (!e && lpFull->AddChar(ch.c_str())) {
                    e = &lpFull->Entries().back();
                    g.m_bAdded = true;
                }
                if (e) {
                    g.m_kind = cFontGlyph::kFull;
                    g.m_nCellX = e->m_nX;
                    g.m_nCellY = e->m_nY;
                }
            }
            glyphs.push_back(g);
            x += spacing;
            continue;
        }
        ++p;
        if (c == '\n') {
            x = 0;
            y += lineHeight;
            continue;
        }
        // A letter shown as a symbol leaves its cell blank here but still advances, and
        // LayoutFontSymbols returns the same position for the overlay.
        if (c == ' ' || (symbols && c >= 'a' && c <= 'z')) {
            x += spacing;
            continue;
        }
        // The cell position stays 0 even for kHalf, since HalfCell can derive it from the code.
        glyphs.push_back(cFontGlyph{cached ? cFontGlyph::kHalf : cFontGlyph::kDirect, x, y,
                                    std::string(1, static_cast<char>(c)), 0, 0, false});
        x += spacing;
    }
    return glyphs;
}

std::vector<cSymbolCell> LayoutFontSymbols(const char* text, int spacing, int lineHeight)
{
    std::vector<cSymbolCell> cells;
    if (!text || spacing == 0)
        return cells;
    int x = 0, y = 0;
    for (const char* p = text; *p;) {
        if (IsDBCSPair(p)) {
            p += 2;
            x += spacing;
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(*p++);
        if (c == '\n') {
            x = 0;
            y += lineHeight;
            continue;
        }
        // The third value is the offset into the symbol strip, one spacing per letter: with
        // spacing 12, 'c' starts at 24.
        if (c >= 'a' && c <= 'z')
            cells.push_back(cSymbolCell{x, y, spacing * (c - 'a')});
        x += spacing;
    }
    return cells;
}

void MeasureFontText(const char* text, int spacing, int lineHeight, int* lpWidth, int* lpHeight)
{
    int lines = 0, widest = 0;
    // Null counts as an empty text, which still measures one line high and 0 wide. A trailing line
    // feed likewise adds a line.
    for (const char* p = text ? text : "";;) {
        const int n = LineLength(p);
        ++lines;
        widest = std::max(widest, CountChars(std::string(p, n).c_str()));
        if (!p[n])
            break;
        p += n + 1;
    }
    *lpWidth = widest * spacing;
    *lpHeight = lines * lineHeight;
}

void DirectCharOrigin(int x, int y, bool doubleByte, bool centre, int charWidth, int charHeight, int spacing,
                      int lineHeight, int* lpX, int* lpY)
{
    // Both sizes are halved separately, which matters for odd ones: spacing 24 and width 13 give x
    // + 12 - 6 = x + 6, whereas halving the difference would give 5. Uncentred single-byte
    // characters get a small inset instead: spacing 16 and line height 32 move them by 2 and 1.
    if (centre) {
        *lpX = x + (spacing >> 1) - (charWidth >> 1);
        *lpY = y + (lineHeight >> 1) - (charHeight >> 1);
    } else if (doubleByte) {
        *lpX = x;
        *lpY = y;
    } else {
        *lpX = x + (spacing >> 3);
        *lpY = y + (lineHeight >> 4) - 1;
    }
}

uint32_t FontTextColor(int d3d, int bitsPerPixel, const cPalEntry* palette, const cPixelFormat& surface, int index)
{
    if (!palette || index < 0 || index > 255 || bitsPerPixel == 0)
        return 0;
    const cPalEntry& e = palette[index];
    // Direct3D takes opaque ARGB with red in the high colour byte; the GDI colours returned
    // further down hold red in the lowest byte.
    if (d3d)
        return 0xFF000000u | static_cast<uint32_t>(e.m_cbRed) << 16 | static_cast<uint32_t>(e.m_cbGreen) << 8 |
               e.m_cbBlue;
    if (bitsPerPixel == 16) {
        // The entries hold channel values in the 16-bit format's own range.
        auto widen = [](uint32_t v, uint32_t max) { return max ? (v * 255 / max) & 0xFF : 0; };
        // A channel with maximum 31 maps 31 to 255 and 16 to 131. The mask in widen keeps a value
        // above its maximum from spilling into the next channel.
        return widen(e.m_cbRed, surface.m_dwRMax) | widen(e.m_cbGreen, surface.m_dwGMax) << 8 |
               widen(e.m_cbBlue, surface.m_dwBMax) << 16;
    }
    return static_cast<uint32_t>(e.m_cbRed) | static_cast<uint32_t>(e.m_cbGreen) << 8 |
           static_cast<uint32_t>(e.m_cbBlue) << 16;
}

void FullCacheGrid(int d3d, int spacing, int lineHeight, int screenWidth, int screenHeight, int* lpPerRow, int* lpRows)
{
    // Rules out a division by zero below; the resulting 0 x 0 grid has no room for characters.
    if (spacing <= 0 || lineHeight <= 0) {
        *lpPerRow = *lpRows = 0;
        return;
    }
    // Direct3D limits the grid to 1024 pixels each way, DirectDraw to the screen size. Spacing 24
    // would allow 42 per row in Direct3D and is cut to 32; spacing 40 gives 25.
    if (d3d) {
        *lpPerRow = std::min(1024 / spacing, 32);
        *lpRows = std::min(1024 / lineHeight, 32);
    } else {
        *lpPerRow = std::min(screenWidth / spacing, 32);
        *lpRows = std::min(screenHeight / lineHeight, 30);
    }
}

// Exactly 10000 asks for centring, so it cannot serve as a real coordinate: an image of 640 and a
// size of 200 give 320 - 100 = 220.
int BoxCoordinate(int value, int imageSize, int size) { return value == 10000 ? imageSize / 2 - size / 2 : value; }

int LineLength(const char* text)
{
    if (!text)
        return 0;
    // A bytewise search cannot cut a character in two, because a Shift-JIS trail byte is never a
    // line feed. The result indexes either the line feed or the terminator, which is how callers
    // recognise the last line.
    const char* e = std::strchr(text, '\n');
    return static_cast<int>(e ? e - text : std::strlen(text));
}
