// The rules of the text fonts, without a device: the cell layout of a
// Shift-JIS text, its measure, the glyph caches' cell bookkeeping and the
// texts that build them, the symbol overlay, the placing of one rendered
// character, the text colour of a palette entry and the centring of boxes.
// The device side (common/render/win32/Font*.cpp) draws what these say.
#pragma once
#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "common/render/PixelFormat.h"

// The 256 double-byte characters every full-width cache holds from its first
// build on, in cell order (512 bytes of Shift-JIS).
extern const char kFastFontFixedChars[];

// One character of a full-width cache: its two bytes and its cell.
struct cFastFontEntry {
    char m_szChar[3];    // two bytes and a terminator
    int32_t m_nCell;     // cell number, in insertion order
    int32_t m_nX, m_nY;  // the cell's top-left pixel in the cache image
};

// Which cells of a glyph cache hold what. Kind 0 holds every single-byte code
// in a 16 x 16 grid (code k at column k % 16, row k / 16); kind 1 holds
// double-byte characters in the order they were added.
class cFastFontCells {
public:
    void Init(int nKind, int nCellWidth, int nCellHeight, int nPerRow, int nRows);
    int Kind() const { return m_nKind; }
    int CellWidth() const { return m_nCellWidth; }
    int CellHeight() const { return m_nCellHeight; }
    int PerRow() const { return m_nPerRow; }
    int Rows() const { return m_nRows; }
    int Capacity() const { return m_nPerRow * m_nRows; }
    int Count() const { return m_nCount; }
    // Image size of the cache: (cell width x cells per row) x (cell height x rows).
    int ImageWidth() const { return m_nCellWidth * m_nPerRow; }
    int ImageHeight() const { return m_nCellHeight * m_nRows; }

    // Registers a double-byte character in the next free cell; false when
    // the cache is full.
    bool AddChar(const char* lpChar);
    // The first entry holding the two bytes; null when absent.
    const cFastFontEntry* Find(const char* lpChar) const;
    const std::list<cFastFontEntry>& Entries() const { return m_entries; }
    // The top-left pixel of the cell of a single-byte code (kind 0).
    void HalfCell(uint8_t code, int* lpX, int* lpY) const;

private:
    int m_nKind = 0;
    int m_nCellWidth = 0, m_nCellHeight = 0;
    int m_nPerRow = 0, m_nRows = 0;
    std::list<cFastFontEntry> m_entries;
    int m_nCount = 0;
};

// The text a half-width cache is drawn from: 16 lines, line 0 empty, line r
// the 16 bytes r x 16 .. r x 16 + 15, each line ended by a line feed.
std::string HalfCacheText();
// First build of a full-width cache: registers the fixed characters in order
// until the table ends or the cache is full.
void RegisterFixedChars(cFastFontCells* lpCells);
// The text a full-width cache is drawn from: its characters in cell order,
// a line feed after every row, at most its capacity.
std::string FullCacheText(const cFastFontCells& cells);

// One step of a laid-out text, relative to the text's origin.
struct cFontGlyph {
    enum Kind {
        kDirect,  // render m_text at the cell (a line of text when the font has no spacing)
        kHalf,    // copy the half-width cache's cell of m_text[0]
        kFull,    // copy the full-width cache's cell at (m_nCellX, m_nCellY)
    };
    Kind m_kind;
    int32_t m_nX, m_nY;          // cell origin
    std::string m_text;          // the character (one or two bytes), or a line
    int32_t m_nCellX, m_nCellY;  // kFull: the cell in the cache image
    bool m_bAdded;               // kFull: added by this layout, render it into its cell first
};

// Lays a text out in cells of spacing x lineHeight. With a spacing of 0
// every line is one kDirect step (lines lineHeight apart). Otherwise: a
// double-byte pair is one cell (a full-width space only advances); a
// single-byte space advances; "a" to "z" advance without drawing while
// symbols is set (the overlay draws them); a line feed starts the next line;
// any other byte is one cell. With the caches (both non-null) pairs come from
// the full-width cache, added when absent and drawn directly when it is
// full, and single bytes from the half-width cache; without them everything
// is drawn directly.
std::vector<cFontGlyph> LayoutFontText(const char* text, int spacing, int lineHeight, bool symbols,
                                       const cFastFontCells* lpHalf, cFastFontCells* lpFull);

// One cell of the symbol overlay: where it goes (relative to the text's
// origin) and its source x in the symbol image (source y is 0).
struct cSymbolCell {
    int32_t m_nX, m_nY;
    int32_t m_nSrcX;
};
// The letters "a" to "z" of a text with their cells (a double-byte pair is one
// cell and never a letter; a line feed starts the next line). Nothing when
// the spacing is 0.
std::vector<cSymbolCell> LayoutFontSymbols(const char* text, int spacing, int lineHeight);

// The measure of a text laid out in cells: lines x lineHeight high (a final
// line feed adds an empty line), the longest line's character count (a pair
// counts one) x spacing wide.
void MeasureFontText(const char* text, int spacing, int lineHeight, int* lpWidth, int* lpHeight);

// Where a rendered character goes within its cell at (x, y). Centred:
// (x + spacing/2 - width/2, y + lineHeight/2 - height/2) with the character's
// measured size; otherwise a single-byte character at (x + spacing/8,
// y + lineHeight/16 - 1) and a double-byte one at (x, y). Halvings are
// arithmetic shifts.
void DirectCharOrigin(int x, int y, bool doubleByte, bool centre, int charWidth, int charHeight, int spacing,
                      int lineHeight, int* lpX, int* lpY);

// The text colour of palette entry index: Direct3D (d3d non-zero) opaque
// ARGB; DirectDraw a GDI colour (red in the low byte): at 16 bits each channel
// scaled from the surface format's range (x 255 / maximum, low 8 bits), at
// other depths the entry's bytes. 0 without a depth or for an index outside
// 0 to 255.
uint32_t FontTextColor(int d3d, int bitsPerPixel, const cPalEntry* palette, const cPixelFormat& surface, int index);

// The grid of a full-width cache: Direct3D cells per row min(1024 / spacing,
// 32) and rows min(1024 / lineHeight, 32); DirectDraw min(screen width /
// spacing, 32) and min(screen height / lineHeight, 30).
void FullCacheGrid(int d3d, int spacing, int lineHeight, int screenWidth, int screenHeight, int* lpPerRow,
                   int* lpRows);

// A box coordinate of exactly 10000 centres the box on the frame image:
// imageSize/2 - size/2; any other value is kept.
int BoxCoordinate(int value, int imageSize, int size);

// Bytes before the first line feed or the end.
int LineLength(const char* text);
