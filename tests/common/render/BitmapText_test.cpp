#include <gtest/gtest.h>

#include <vector>

#include "common/render/BitmapText.h"

namespace {

TEST(BitmapText, CellOfEachByte)
{
    struct Case {
        uint8_t b;
        int column, row;
    } cases[] = {
        {'A', 1, 4},  {' ', 0, 2},  {'~', 14, 7}, {0x7F, 15, 7},
        {0xB1, 1, 1}, {0xA6, 6, 0}, {0xBF, 15, 1},  // half-width katakana, rows 0 and 1
        {0xC1, 1, 8}, {0xDD, 13, 9},                // rows 8 and 9
        {0x01, 1, 0}, {0x85, 5, 8}, {0xA0, 0, 10}, {0xDE, 14, 13}, {0xFF, 15, 15},
    };
    for (const Case& c : cases) {
        int column = -1, row = -1;
        BitmapTextCell(c.b, &column, &row);
        EXPECT_EQ(c.column, column) << std::hex << int(c.b);
        EXPECT_EQ(c.row, row) << std::hex << int(c.b);
    }
}

TEST(BitmapText, LayoutWithLineFeedAndWrap)
{
    std::vector<cTextGlyph> g = LayoutBitmapText("AB\nC", 10, 20, 8, 16, 640);
    ASSERT_EQ(3u, g.size());
    EXPECT_EQ(10, g[0].m_nX);
    EXPECT_EQ(20, g[0].m_nY);
    EXPECT_EQ(8 * 1, g[0].m_nSrcX);  // "A": column 1, row 4
    EXPECT_EQ(16 * 4, g[0].m_nSrcY);
    EXPECT_EQ(18, g[1].m_nX);
    EXPECT_EQ(20, g[1].m_nY);
    EXPECT_EQ(10, g[2].m_nX);
    EXPECT_EQ(36, g[2].m_nY);
    EXPECT_EQ(8 * 3, g[2].m_nSrcX);
    // The offset from x wraps when it reaches the screen width.
    g = LayoutBitmapText("abcd", 100, 0, 8, 10, 24);
    ASSERT_EQ(4u, g.size());
    EXPECT_EQ(116, g[2].m_nX);
    EXPECT_EQ(0, g[2].m_nY);
    EXPECT_EQ(100, g[3].m_nX);
    EXPECT_EQ(10, g[3].m_nY);
    EXPECT_TRUE(LayoutBitmapText("", 0, 0, 8, 8, 640).empty());
    EXPECT_TRUE(LayoutBitmapText(nullptr, 0, 0, 8, 8, 640).empty());
    g = LayoutBitmapText("\n\nZ", 0, 0, 8, 8, 640);
    ASSERT_EQ(1u, g.size());
    EXPECT_EQ(16, g[0].m_nY);
}

// A 16 x 10 cell font sheet of 2 x 2 cells at 32 bits: each cell holds its
// own number in its top-left pixel and is transparent elsewhere.
TEST(BitmapText, DrawnOnThePixelRoute)
{
    const int cw = 2, ch = 2;
    std::vector<uint32_t> sheet(static_cast<size_t>(16 * cw) * 10 * ch, 0);
    for (int row = 0; row < 10; ++row)
        for (int col = 0; col < 16; ++col)
            sheet[static_cast<size_t>(row * ch) * 16 * cw + col * cw] = 0xFF000000u | (row << 4) | col;
    cPixelBuffer font{reinterpret_cast<uint8_t*>(sheet.data()), 16 * cw * 4, 16 * cw, 10 * ch, 4};
    std::vector<uint32_t> screen(static_cast<size_t>(20) * 20, 0x11);
    cPixelBuffer dst{reinterpret_cast<uint8_t*>(screen.data()), 20 * 4, 20, 20, 4};
    DrawBitmapTextPixels(dst, 10, 12, cw, ch, font, "AB\nC", 640);
    auto at = [&](int x, int y) { return screen[static_cast<size_t>(y) * 20 + x]; };
    EXPECT_EQ(0xFF000041u, at(10, 12));
    EXPECT_EQ(0xFF000042u, at(12, 12));
    EXPECT_EQ(0xFF000043u, at(10, 14));
    EXPECT_EQ(0x11u, at(11, 12));  // the transparent rest of the cell leaves the screen
    EXPECT_EQ(0x11u, at(11, 13));
    // Half-width katakana 0xB1 comes from row 1.
    DrawBitmapTextPixels(dst, 0, 0, cw, ch, font, "\xB1", 640);
    EXPECT_EQ(0xFF000011u, at(0, 0));
    // Text running off the screen draws what lies on it, no fault.
    DrawBitmapTextPixels(dst, 18, 18, cw, ch, font, "AAAA\nAAAA", 640);
    EXPECT_EQ(0xFF000041u, at(18, 18));
}

} // namespace
