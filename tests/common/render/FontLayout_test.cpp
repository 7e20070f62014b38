// The font rules without a device: cell layout, measure, caches, symbols,
// placing, colours and boxes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/render/FontLayout.h"
#include "common/util/String.h"

namespace {

// A laid-out text as words: D<bytes>@x,y (rendered directly), H<code>@x,y
// (half-width cache), F<cell x>,<cell y>@x,y (full-width cache; "F+" added by
// this layout). Bytes and codes in hex.
std::string Describe(const std::vector<cFontGlyph>& glyphs)
{
    std::string s;
    char buf[64];
    for (const cFontGlyph& g : glyphs) {
        if (!s.empty())
            s += ' ';
        switch (g.m_kind) {
        case cFontGlyph::kDirect:
            s += 'D';
            // The unsigned type matters: a byte such as 82 held in a signed char would be widened
            // with its sign and print as FFFFFF82.
            for (unsigned char c : g.m_text) {
                std::snprintf(buf, sizeof buf, "%02X", c);
                s += buf;
            }
            break;
        case cFontGlyph::kHalf:
            std::snprintf(buf, sizeof buf, "H%02X", static_cast<unsigned char>(g.m_text[0]));
            s += buf;
            break;
        case cFontGlyph::kFull:
            std::snprintf(buf, sizeof buf, "F%s%d,%d", g.m_bAdded ? "+" : "", g.m_nCellX, g.m_nCellY);
            s += buf;
            break;
        }
        std::snprintf(buf, sizeof buf, "@%d,%d", g.m_nX, g.m_nY);
        s += buf;
    }
    return s;
}

// Writes each symbol as <source x>@x,y. With a spacing of 10 the letters a to z lie 10 apart in
// the symbol image, so x, the 24th letter, gives 23 x 10 = 230.
std::string DescribeSymbols(const std::vector<cSymbolCell>& cells)
{
    std::string s;
    char buf[48];
    for (const cSymbolCell& c : cells) {
        std::snprintf(buf, sizeof buf, "%s%d@%d,%d", s.empty() ? "" : " ", c.m_nSrcX, c.m_nX, c.m_nY);
        s += buf;
    }
    return s;
}

// One text with its expected glyphs, symbols and size. The Japanese literals must compile to
// two-byte Shift-JIS codes, because the expected strings spell あ as 82A0.
struct LayoutCase {
    const char* name;
    const char* text;
    // Passed to LayoutFontText alone, where it leaves the letters a to z out of the glyphs.
    // LayoutFontSymbols takes no such switch, so a case with false here can still expect symbol
    // cells.
    bool symbols;
    int cache;  // 0 none, else the capacity of a one-row full-width cache (cells 16 x 16)
    const char* glyphs;
    const char* symbolCells;
    int width, height;  // measure
};

// Cells of 10 x 12 (spacing 10, line height 12).
const LayoutCase kLayout[] = {
    {"a pair is one cell", "あA", false, 0, "D82A0@0,0 D41@10,0", "", 20, 12},
    {"a pair from the cache", "あA", false, 4, "F+0,0@0,0 H41@10,0", "", 20, 12},
    {"a bad trail byte gives two cells", "\x81\x39Z", false, 4, "H81@0,0 H39@10,0 H5A@20,0", "", 30, 12},
    {"a lead byte before a line feed", "\x81\nB", false, 0, "D81@0,0 D42@0,12", "", 10, 24},
    {"a trailing line feed adds a line", "AB\n", false, 0, "D41@0,0 D42@10,0", "", 20, 24},
    {"the longest line decides the width", "A\nあいう\nBC", false, 0,
     "D41@0,0 D82A0@0,12 D82A2@10,12 D82A4@20,12 D42@0,24 D43@10,24", "", 30, 36},
    {"spaces only advance", " A\x81\x40" "B", false, 4, "H41@10,0 H42@30,0", "", 40, 12},
    {"letters become symbols", "xa\nz", true, 4, "", "230@0,0 0@10,0 250@0,12", 20, 24},
    {"a full-width letter is no symbol", "\x82\x81" "a", true, 0, "D8281@0,0", "0@10,0", 20, 12},
    {"letters without the symbol switch are drawn", "ab", false, 0, "D61@0,0 D62@10,0", "0@0,0 10@10,0", 20, 12},
    {"half-width katakana from its unsigned code", "\xB1\xC1", false, 4, "HB1@0,0 HC1@10,0", "", 20, 12},
    {"past the cache's capacity: drawn directly", "あいうあう", false, 2,
     "F+0,0@0,0 F+16,0@10,0 D82A4@20,0 F0,0@30,0 D82A4@40,0", "", 50, 12},
    {"an empty text draws nothing", "", true, 4, "", "", 0, 12},
};

TEST(FontLayout, CellLayoutSymbolsAndMeasure)
{
    for (const LayoutCase& c : kLayout) {
        SCOPED_TRACE(c.name);
        // Both caches are made anew for each case, because laying out a text adds characters to
        // the full-width one. With room for two, あ and い are added, う is drawn directly, and the
        // second あ is found again at cell 0,0 without the plus.
        cFastFontCells half, full;
        half.Init(0, 10, 12, 16, 16);
        // These cells are 16 wide while the text advances by 10, so the second cached character is
        // read from x 16 but placed at x 10.
        full.Init(1, 16, 16, c.cache, 1);
        const std::vector<cFontGlyph> g =
            LayoutFontText(c.text, 10, 12, c.symbols, c.cache ? &half : nullptr, c.cache ? &full : nullptr);
        EXPECT_EQ(Describe(g), c.glyphs);
        EXPECT_EQ(DescribeSymbols(LayoutFontSymbols(c.text, 10, 12)), c.symbolCells);
        // Starting from -1 shows an output that was never written, since 0 is a valid width.
        int w = -1, h = -1;
        MeasureFontText(c.text, 10, 12, &w, &h);
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);
    }
}

TEST(FontLayout, FontWithoutSpacingDrawsWholeLines)
{
    // With spacing 0 there are no cells, so each line becomes one direct glyph. The empty second
    // line yields no glyph but still takes its 14 pixels, which puts the third line at y 28.
    EXPECT_EQ(Describe(LayoutFontText("AB\n\nあC", 0, 14, true, nullptr, nullptr)), "D4142@0,0 D82A043@0,28");
    EXPECT_EQ(DescribeSymbols(LayoutFontSymbols("abc", 0, 14)), "");
    int w = -1, h = -1;
    MeasureFontText("AB\nC", 0, 14, &w, &h);
    // The width is cells times spacing, hence 0, while the height still counts two lines of 14.
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 28);
}

TEST(FontLayout, FullCacheCellsFillRowByRowAndStopAtCapacity)
{
    cFastFontCells full;
    full.Init(1, 10, 12, 3, 2);
    EXPECT_EQ(full.Capacity(), 6);
    EXPECT_EQ(full.ImageWidth(), 30);
    EXPECT_EQ(full.ImageHeight(), 24);
    const char* chars[] = {"あ", "い", "う", "え", "お", "か"};
    for (const char* ch : chars)
        EXPECT_TRUE(full.AddChar(ch));
    // The six cells are taken, so a seventh character is refused and the count stays at 6.
    EXPECT_FALSE(full.AddChar("き"));
    EXPECT_EQ(full.Count(), 6);
    const cFastFontEntry* e = full.Find("え");
    ASSERT_NE(e, nullptr);
    // Cell 3 in rows of three is column 0 of row 1, hence x 0 and y 12. Cell 5 is column 2 of the
    // same row, hence x 20.
    EXPECT_EQ(e->m_nCell, 3);
    EXPECT_EQ(e->m_nX, 0);
    EXPECT_EQ(e->m_nY, 12);
    EXPECT_EQ(full.Find("か")->m_nX, 20);
    EXPECT_EQ(full.Find("き"), nullptr);
    EXPECT_EQ(FullCacheText(full), "あいう\nえおか\n");

    cFastFontCells half;
    half.Init(0, 10, 12, 16, 16);
    int x, y;
    // A half-width cell follows from the code alone, without any AddChar: 0x41 is column 1, row 4,
    // so 1 x 10 and 4 x 12.
    half.HalfCell(0x41, &x, &y);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 48);
    half.HalfCell(0xFF, &x, &y);
    EXPECT_EQ(x, 150);
    EXPECT_EQ(y, 180);
}

TEST(FontLayout, TheFixedTableIs256PairsInItsOrder)
{
    ASSERT_EQ(std::strlen(kFastFontFixedChars), 512u);
    for (int i = 0; i < 512; i += 2)
        EXPECT_TRUE(IsDBCSPair(kFastFontFixedChars + i)) << i;
    EXPECT_EQ(std::string(kFastFontFixedChars, 20), "０１２３４５６７８９");
    EXPECT_EQ(std::string(kFastFontFixedChars + 22, 2), "\x81\x60");  // ～
    EXPECT_EQ(std::string(kFastFontFixedChars + 2 * 29, 2), "\x81\x7C");  // －
    EXPECT_EQ(std::string(kFastFontFixedChars + 502, 10), "％＆＜＞：");
    // "ト" stands twice, as the table has it (after "テ" and after "デ").
    const std::string t(kFastFontFixedChars);
    const size_t first = t.find("テト");
    ASSERT_NE(first, std::string::npos);
    EXPECT_NE(t.find("デト"), std::string::npos);

    // A first build registers the table until the cache is full.
    cFastFontCells big, small;
    big.Init(1, 16, 16, 32, 32);
    RegisterFixedChars(&big);
    // All 256 entries take a cell although ト occurs twice, so a repeated character is not merged.
    // Dropping the repeat would shift the cells of the characters after it.
    EXPECT_EQ(big.Count(), 256);
    EXPECT_EQ(big.Find("あ")->m_nCell, 86);
    small.Init(1, 16, 16, 10, 3);
    RegisterFixedChars(&small);
    // Registration stops at the 10 x 3 cells and the rest of the table is left out. The first row
    // of text is ten two-byte characters and a line feed, 21 bytes.
    EXPECT_EQ(small.Count(), 30);
    EXPECT_EQ(FullCacheText(small).substr(0, 21), "０１２３４５６７８９\n");
}

TEST(FontLayout, HalfCacheTextHoldsEveryCodeInItsCell)
{
    const std::string t = HalfCacheText();
    // Row 0 is a bare line feed, as its codes would include the string terminator and the line
    // feed itself. Each of the 15 other rows is 16 codes and a line feed.
    ASSERT_EQ(t.size(), 1u + 15 * 17);
    EXPECT_EQ(t[0], '\n');
    for (int r = 1; r < 16; ++r) {
        for (int c = 0; c < 16; ++c)
            EXPECT_EQ(static_cast<unsigned char>(t[1 + (r - 1) * 17 + c]), r * 16 + c);
        EXPECT_EQ(t[(r - 1) * 17 + 17], '\n');
    }
    // Laid out in 10 x 12 cells, code k lands in column k % 16, row k / 16.
    // Rows of lead bytes are laid out as the pairs they form, as any text is.
    int singles = 0;
    for (const cFontGlyph& g : LayoutFontText(t.c_str(), 10, 12, false, nullptr, nullptr)) {
        const unsigned char k = static_cast<unsigned char>(g.m_text[0]);
        // Rows 8, 9, 14 and 15 are skipped: there two neighbouring codes can merge into one glyph,
        // so a code no longer stands in its own column.
        if (k >= 0x80 && k < 0xA0)
            continue;
        if (k >= 0xE0)
            continue;
        ++singles;
        EXPECT_EQ(g.m_text.size(), 1u);
        EXPECT_EQ(g.m_nX, (k % 16) * 10);
        EXPECT_EQ(g.m_nY, (k / 16) * 12);
    }
    EXPECT_EQ(singles, 16 * 7 - 1 + 16 * 4);  // rows 1-7 less the space, rows 10-13
    // The first four codes of row 8 show this. 80 stands alone, 81 takes 82 as its trail byte, and
    // 83 has nothing after it, so it lands in column 2 instead of 3.
    EXPECT_EQ(Describe(LayoutFontText(t.substr(1 + 7 * 17, 4).c_str(), 10, 12, false, nullptr, nullptr)),
              "D80@0,0 D8182@10,0 D83@20,0");
}

TEST(FontLayout, PlacingARenderedCharacter)
{
    struct Case {
        bool doubleByte, centre;
        int w, h, spacing, lineHeight, x, y;
    } cases[] = {
        {false, false, 8, 16, 16, 16, 100 + 2, 50 + 1 - 1},  // x + 16/8, y + 16/16 - 1
        {false, false, 5, 9, 10, 10, 100 + 1, 50 - 1},       // 10/8 = 1, 10/16 = 0
        {true, false, 16, 16, 16, 16, 100, 50},
        {true, true, 14, 15, 16, 16, 100 + 8 - 7, 50 + 8 - 7},
        {false, true, 7, 16, 16, 16, 100 + 8 - 3, 50 + 8 - 8},
        {true, true, 40, 33, 32, 32, 100 + 16 - 20, 50 + 16 - 16},
    };
    // Centring halves the cell and the glyph separately: spacing 16 and width 7 give 8 - 3 = 5,
    // where halving the difference would give 4. A glyph wider than its cell starts to the left of
    // it, as 16 - 20 does.
    for (const Case& c : cases) {
        int x = 0, y = 0;
        DirectCharOrigin(100, 50, c.doubleByte, c.centre, c.w, c.h, c.spacing, c.lineHeight, &x, &y);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }
}

TEST(FontLayout, TextColourOfAPaletteEntry)
{
    cPalEntry pal[256] = {};
    pal[241] = cPalEntry{0x12, 0x34, 0x56, 0};
    pal[7] = cPalEntry{31, 63, 16, 0};  // 16-bit entries hold the format's own range
    const cPixelFormat rgb565{11, 5, 0, 0, 31, 63, 31, 0};
    // Direct3D colours come back as opaque ARGB, DirectDraw ones with red in the lowest byte, as
    // GDI expects. In 16-bit DirectDraw each channel is first scaled from the format's range to
    // 255. An index outside 0 to 255, or a depth of 0, gives 0.
    EXPECT_EQ(FontTextColor(1, 32, pal, PixelFormatA8R8G8B8(), 241), 0xFF123456u);
    EXPECT_EQ(FontTextColor(1, 16, pal, PixelFormatA1R5G5B5(), 241), 0xFF123456u);
    EXPECT_EQ(FontTextColor(0, 32, pal, rgb565, 241), 0x563412u);
    EXPECT_EQ(FontTextColor(0, 8, pal, rgb565, 241), 0x563412u);
    EXPECT_EQ(FontTextColor(0, 16, pal, rgb565, 7), 0x83FFFFu);  // 16 x 255 / 31 = 131
    EXPECT_EQ(FontTextColor(0, 0, pal, rgb565, 241), 0u);
    EXPECT_EQ(FontTextColor(0, 32, pal, rgb565, 256), 0u);
    EXPECT_EQ(FontTextColor(0, 32, pal, rgb565, -1), 0u);
}

TEST(FontLayout, FullCacheGridPerMode)
{
    struct Case {
        int d3d, spacing, lineHeight, perRow, rows;
    } cases[] = {
        {1, 16, 16, 32, 32}, {1, 10, 10, 32, 32}, {1, 32, 32, 32, 32}, {1, 40, 48, 25, 21},
        {0, 16, 16, 32, 30}, {0, 10, 10, 32, 30}, {0, 32, 32, 20, 15}, {0, 0, 16, 0, 0},
    };
    for (const Case& c : cases) {
        int perRow = -1, rows = -1;
        // Large cells reduce the grid instead of enlarging the image: 25 x 21 cells of 40 x 48
        // make 1000 x 1008 pixels. In DirectDraw, cells of 32 are limited by the 640 x 480 screen
        // to 20 x 15. A spacing of 0 gives an empty grid.
        FullCacheGrid(c.d3d, c.spacing, c.lineHeight, 640, 480, &perRow, &rows);
        EXPECT_EQ(perRow, c.perRow) << c.d3d << " " << c.spacing;
        EXPECT_EQ(rows, c.rows) << c.d3d << " " << c.lineHeight;
    }
}

TEST(FontLayout, BoxCoordinateCentresOnlyAtExactly10000)
{
    // The value 10000 asks for centring, (640 - 200) / 2 = 220. Its neighbour 9999 and negative
    // values pass through as plain coordinates.
    EXPECT_EQ(BoxCoordinate(10000, 640, 200), 220);
    EXPECT_EQ(BoxCoordinate(10000, 641, 201), 220);
    EXPECT_EQ(BoxCoordinate(9999, 640, 200), 9999);
    EXPECT_EQ(BoxCoordinate(-5, 640, 200), -5);
    EXPECT_EQ(LineLength("ab\ncd"), 2);
    EXPECT_EQ(LineLength("abc"), 3);
    EXPECT_EQ(LineLength(""), 0);
    EXPECT_EQ(LineLength(nullptr), 0);
}

} // namespace

#include "common/render/Font.h"

// Without a renderer (and in the host build, which has none) a font keeps
// its definition, measures by the cell rule and draws nothing.
TEST(FontWithoutRenderer, MeasuresAndDrawsNothing)
{
    FONTDATA defs[2] = {};
    CopyText(defs[0].szFaceName, sizeof defs[0].szFaceName, "ＭＳ ゴシック");
    defs[0].nHeight = 16;
    defs[0].nSpacing = defs[0].nLineHeight = 16;
    defs[0].nFrameImage = defs[0].nSymbolImage = 5;
    defs[0].nCacheMode = 1;
    std::memset(defs[1].szFaceName, 'A', sizeof defs[1].szFaceName);  // no terminator
    defs[1].nSpacing = 10;
    defs[1].nLineHeight = 12;
    cFont fonts[2];
    ASSERT_TRUE(CreateFonts(fonts, defs, 2));
    EXPECT_EQ(fonts[0].GetSpacing(), 16);
    // The name field was filled to its last byte, so the expected 255 characters show that reading
    // it is bounded and needs no terminator.
    EXPECT_EQ(fonts[1].GetFaceName().size(), 255u);
    int w = -1, h = -1;
    fonts[0].MeasureText("あいA\nB\n", &w, &h);
    // Three cells of 16 in the longest line, and three lines of 16, because the trailing line feed
    // opens one more.
    EXPECT_EQ(w, 48);
    EXPECT_EQ(h, 48);
    fonts[1].MeasureText("", &w, &h);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 12);
    DDSURFACEDATA sd{};
    fonts[0].Draw(&sd, 0, 0, "あ");
    fonts[0].DrawBox(&sd, 10000, 10000, 0, 0, "あ", 4);
    fonts[1].DrawF(nullptr, 0, 0, "%d", 5);
    // The font asks for a cache, yet nothing was cached by the draws above.
    EXPECT_EQ(fonts[0].CachedCharCount(), 0);
}
