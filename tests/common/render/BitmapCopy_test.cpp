#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/log/Log.h"
#include "common/render/BitmapCopy.h"
#include "tests/support/TestSupport.h"

namespace {

struct Image {
    std::vector<uint8_t> bytes;
    cPixelBuffer buf;
    Image(int w, int h, int bpp, uint32_t fill = 0)
    {
        bytes.assign(static_cast<size_t>(w) * bpp * h, 0);
        buf = {bytes.data(), w * bpp, w, h, bpp};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                PutPixel(buf, x, y, fill);
    }
    uint32_t At(int x, int y) const { return GetPixel(buf, x, y); }
};

TEST(MirrorIndex, CellRule)
{
    EXPECT_EQ(31, MirrorIndex(0, 32));
    EXPECT_EQ(0, MirrorIndex(31, 32));
    EXPECT_EQ(63, MirrorIndex(32, 32));
    EXPECT_EQ(127, MirrorIndex(96, 32));  // partial last cell of a 100-wide image: outside
    EXPECT_EQ(5, MirrorIndex(5, 0));
    EXPECT_EQ(2, MirrorIndex(0, 3));
}

TEST(CopyBitmap, Mirrored8BitCellsSkipPartialEdgeCells)
{
    // 100 x 3 with mirror cell width 32: cells 0 to 2 flipped, the last 4
    // columns not copied.
    Image src(100, 3, 1), dst(100, 3, 1, 0xEE);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 100; ++x)
            PutPixel(src.buf, x, y, static_cast<uint32_t>(x));
    ASSERT_TRUE(CopyBitmap8(dst.buf, src.buf, "a.bmp", 32, 0));
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 96; ++x)
            EXPECT_EQ(static_cast<uint32_t>(MirrorIndex(x, 32)), dst.At(x, y)) << x;
        for (int x = 96; x < 100; ++x)
            EXPECT_EQ(0xEEu, dst.At(x, y)) << x;
    }
    // Rows by a cell height of 2 over 3 rows: rows 0 and 1 swap, row 2 is a
    // partial cell and is not copied.
    Image rows(2, 3, 1, 0xEE), srcRows(2, 3, 1);
    for (int y = 0; y < 3; ++y)
        PutPixel(srcRows.buf, 0, y, static_cast<uint32_t>(10 + y));
    ASSERT_TRUE(CopyBitmap8(rows.buf, srcRows.buf, "b.bmp", 0, 2));
    EXPECT_EQ(11u, rows.At(0, 0));
    EXPECT_EQ(10u, rows.At(0, 1));
    EXPECT_EQ(0xEEu, rows.At(0, 2));
}

// The two ways a mirrored image is made agree: the DirectDraw load copies
// pixels to their mirrored positions, Direct3D draws each full cell with a
// negative source width. Both leave the partial last cell alone.
TEST(CopyBitmap, LoadMirrorMatchesCellByCellNegativeBlit)
{
    const int w = 100, h = 3, cell = 32;
    Image src(w, h, 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            PutPixel(src.buf, x, y, 0xFF000000u | static_cast<uint32_t>(y << 8 | x));
    Image loaded(w, h, 4, 0), drawn(w, h, 4, 0);
    CopyPixelsMirrored(loaded.buf, src.buf, cell, 0);
    for (int i = 0; i < w / cell; ++i)
        PixelBltStretch(drawn.buf, i * cell, 0, cell, h, src.buf, (i + 1) * cell, 0, -cell, h, kBltOpaque);
    EXPECT_EQ(loaded.bytes, drawn.bytes);
    EXPECT_EQ(src.At(31, 1), drawn.At(0, 1));
    EXPECT_EQ(0u, drawn.At(97, 0));
}

TEST(CopyBitmap, EightBitSizeMismatchCopiesNothing)
{
    tw_test::TempDir dir;
    SetErrorLog(1, "EC.txt");
    Image src(4, 4, 1, 7), dst(5, 4, 1, 0);
    EXPECT_FALSE(CopyBitmap8(dst.buf, src.buf, "bmp\\x.bmp", 0, 0));
    SetErrorLog(0, "");
    EXPECT_EQ(0u, dst.At(0, 0));
    EXPECT_NE(std::string::npos, tw_test::ReadFileText("EC.txt").find("CopyBitmap Err bmp\\x.bmp Surface(5,4) Bmp(4,4)"));
}

TEST(CopyBitmap, TrueColourTo16BitKeysAndNudges)
{
    const cPixelFormat f = PixelFormatR5G6B5();
    const uint8_t loadKey[3] = {0xFF, 0x00, 0xFF};  // blue, green, red: magenta
    const uint32_t transparent = 0x0841;           // red 1, green 2, blue 1
    struct Case {
        uint32_t rgb;  // 0xRRGGBB in the bitmap
        uint32_t expect;
    } cases[] = {
        {0xFF00FF, 0x0841},                             // the load key: transparent
        {0xFFFFFF, 0xFFFF},                             // plain conversion
        {0x808080, (15u << 11) | (31u << 5) | 15u},     // integer division
        {0x0A0A0A, 0x0842},                             // lands on transparent: +1
    };
    for (int bpp : {3, 4}) {
        Image src(4, 1, bpp), dst(4, 1, 2, 0xEEEE);
        for (int i = 0; i < 4; ++i)
            PutPixel(src.buf, i, 0, cases[i].rgb | (bpp == 4 ? 0xFF000000u : 0));
        ASSERT_TRUE(CopyBitmapTo16(dst.buf, src.buf, f, loadKey, transparent, 0, 0));
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(cases[i].expect, dst.At(i, 0)) << bpp << " " << std::hex << cases[i].rgb;
    }
    // Blue at its maximum: one step down instead.
    Image src(1, 1, 3), dst(1, 1, 2);
    PutPixel(src.buf, 0, 0, 0x0000FF);
    ASSERT_TRUE(CopyBitmapTo16(dst.buf, src.buf, f, loadKey, 0x001F, 0, 0));
    EXPECT_EQ(0x001Eu, dst.At(0, 0));
    // Mirrored like the 8-bit copy.
    Image wide(4, 1, 3), out(4, 1, 2);
    for (int i = 0; i < 4; ++i)
        PutPixel(wide.buf, i, 0, static_cast<uint32_t>(i * 0x101010 + 0x202020));
    ASSERT_TRUE(CopyBitmapTo16(out.buf, wide.buf, f, loadKey, 0, 2, 0));
    EXPECT_EQ(RGB255ToPixel(f, 0x30, 0x30, 0x30), out.At(0, 0));
    EXPECT_EQ(RGB255ToPixel(f, 0x20, 0x20, 0x20), out.At(1, 0));
    // Other depths are refused.
    Image eight(1, 1, 1);
    EXPECT_FALSE(CopyBitmapTo16(dst.buf, eight.buf, f, loadKey, 0, 0, 0));
}

TEST(IndexImage, FirstMatchingEntryPerPixel)
{
    cPalEntry pal[256] = {};
    pal[1] = {0x10, 0x20, 0x30, 0};
    pal[2] = {0x10, 0x20, 0x30, 0};  // a later duplicate is never chosen
    pal[3] = {31, 0, 31, 0};         // 16 bits: channel values in the format's range
    const cPixelFormat f = PixelFormatR5G6B5();

    Image img32(3, 2, 4);
    PutPixel(img32.buf, 0, 0, 0xFF102030);  // alpha is ignored
    PutPixel(img32.buf, 1, 0, 0x00000000);  // entry 0 (black)
    PutPixel(img32.buf, 2, 0, 0x00ABCDEF);  // no entry: 0
    std::vector<uint8_t> idx = BuildIndexImage(img32.buf, pal, f);
    ASSERT_EQ(6u, idx.size());
    EXPECT_EQ(1, idx[0]);
    EXPECT_EQ(0, idx[1]);
    EXPECT_EQ(0, idx[2]);

    Image img16(2, 1, 2);
    PutPixel(img16.buf, 0, 0, 0xF81F);
    idx = BuildIndexImage(img16.buf, pal, f);
    ASSERT_EQ(2u, idx.size());
    EXPECT_EQ(3, idx[0]);

    // The image is height x pitch in pixels.
    std::vector<uint8_t> padded(8 * 3 * 2, 0);
    cPixelBuffer wide{padded.data(), 8 * 3, 5, 2, 3};
    EXPECT_EQ(16u, BuildIndexImage(wide, pal, f).size());
    Image eight(2, 2, 1);
    EXPECT_TRUE(BuildIndexImage(eight.buf, pal, f).empty());
}

} // namespace
