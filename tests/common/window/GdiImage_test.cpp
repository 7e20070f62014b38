// The pixel work of the editor's drawing surface: the editor palette and its
// indices, decoding of the kinds the loader takes, mirroring by cells, masks
// and key colour, and the lines of grids and texts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/window/GdiImage.h"
#include "tests/common/render/BmpFixture.h"
#include "tests/common/render/BmpKindsFixture.h"
#include "tests/support/TestSupport.h"

using namespace tw_test;

namespace {

// The pixel (x, y) of a 24- or 32-bit image as 0xRRGGBB, of an 8-bit one as its index.
uint32_t At(const cGdiImage& img, int x, int y)
{
    // Pixels lie in memory as blue, green, red, so p[2] becomes the top byte of the result. The
    // fourth byte of a 32-bit pixel is left out and has to be checked separately.
    const uint8_t* p = img.Row(y) + x * (img.m_nBits / 8);
    if (img.m_nBits == 8)
        return p[0];
    return static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[0];
}

cGdiImage Decoded(const BmpSpec& spec)
{
    // The expectation does not stop the test: after a failed decode the image is still returned,
    // and the caller's own checks run on it.
    std::vector<uint8_t> bytes = MakeBmp(spec);
    cGdiImage img;
    EXPECT_EQ(DecodeGdiBmp(bytes.data(), bytes.size(), "t.bmp", &img), eGdiBmp::kOk);
    return img;
}

TEST(GdiImage, PaletteIsRead54BytesInAndIndicesFoundByColour)
{
    TempDir dir;
    Bytes b;
    // The table starts behind 54 bytes of headers, filled here with 0xEE so that reading from a
    // wrong offset shows up. Entry i is (i, 255 - i, 7, 0), which makes every colour unique and
    // its index findable: entry 9 is 9, 246, 7.
    for (int i = 0; i < 54; ++i)
        b.u8(0xEE);
    for (int i = 0; i < 256; ++i)
        b.u8(static_cast<uint8_t>(i)).u8(static_cast<uint8_t>(255 - i)).u8(7).u8(0);
    ASSERT_TRUE(WriteFileBytes("pal.bmp", b.b));
    ASSERT_TRUE(LoadPaletteTable("pal.bmp"));
    EXPECT_EQ(GdiPalette()[4 * 9 + 0], 9);
    EXPECT_EQ(GdiPalette()[4 * 9 + 1], 246);

    // A file too short for the table, or none: false, the palette as it was.
    std::vector<uint8_t> shortFile(b.b.begin(), b.b.begin() + 600);
    // The whole table needs 54 + 256 * 4 = 1078 bytes, so 600 bytes end in the middle of it.
    ASSERT_TRUE(WriteFileBytes("short.bmp", shortFile));
    EXPECT_FALSE(LoadPaletteTable("short.bmp"));
    EXPECT_FALSE(LoadPaletteTable("none.bmp"));
    // Entry 255 has 255 - 255 = 0 as its second byte. It lies beyond the part the short file could
    // have supplied.
    EXPECT_EQ(GdiPalette()[4 * 255 + 1], 0);

    // The bytes are in the order of the table: entry 20 is 20, 255 - 20 = 235, 7. The second
    // colour is in no entry.
    const uint8_t entry20[3] = {20, 235, 7}, none[3] = {1, 2, 3};
    SetPaletteColor(entry20);
    SetPaletteColorRGB(entry20);
    EXPECT_EQ(GdiTransparentIndex(), 20);
    EXPECT_EQ(GdiMaskIndex(), 20);
    // A colour that is not found keeps the index of the last successful search.
    SetPaletteColor(none);
    EXPECT_EQ(GdiTransparentIndex(), 20);
}

TEST(GdiImage, LoaderTakesEightTwentyFourAndThirtyTwoBitsOnly)
{
    // 8 bits: indices kept whatever the file's colours.
    BmpSpec eight{3, 2, 8, {0xFF0000, 0x00FF00, 0x0000FF}, {0, 1, 2, 2, 1, 0}};
    cGdiImage i8 = Decoded(eight);
    EXPECT_EQ(i8.m_nBits, 8);
    // Rows are padded to a multiple of four bytes, so three 8-bit pixels take 4.
    EXPECT_EQ(i8.m_nStride, 4);
    EXPECT_EQ((std::vector<uint32_t>{At(i8, 0, 0), At(i8, 2, 0), At(i8, 0, 1)}), (std::vector<uint32_t>{0, 2, 2}));

    // 24 bits 30 wide: 92-byte rows, no skew; the first file row is the bottom one.
    BmpSpec wide{30, 3, 24, {}, std::vector<uint32_t>(90)};
    // Each pixel carries its own position, the row in red and the column in blue, so a skewed or
    // upside-down result gives a wrong value at once.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 30; ++x)
            wide.pixels[static_cast<size_t>(y * 30 + x)] = static_cast<uint32_t>(y << 16 | x);
    cGdiImage i24 = Decoded(wide);
    // 30 * 3 = 90 bytes, rounded up to 92. Ignoring the two padding bytes would shift each further
    // row.
    EXPECT_EQ(i24.m_nStride, 92);
    EXPECT_EQ(GdiStride(30, 24), 92);
    for (int y = 0; y < 3; ++y)
        for (int x : {0, 17, 29})
            EXPECT_EQ(At(i24, x, y), static_cast<uint32_t>(y << 16 | x)) << x << "," << y;

    BmpSpec thirtyTwo{2, 1, 32, {}, {0xFF112233, 0xFF445566}};
    EXPECT_EQ(At(Decoded(thirtyTwo), 1, 0), 0x445566u);

    // 16 and 4 bits are refused as unsupported, a damaged file as unreadable.
    for (uint32_t bits : {16u, 4u}) {
        std::vector<uint8_t> f = MakeHandFile(Spec(40, bits, 0, false, 0, 0, 0, 0, bits == 4 ? 16 : 0), 8, 4);
        cGdiImage out;
        EXPECT_EQ(DecodeGdiBmp(f.data(), f.size(), "k.bmp", &out), eGdiBmp::kUnsupported) << bits;
        // A refused file leaves the output image without a size.
        EXPECT_EQ(out.m_nWidth, 0);
    }
    std::vector<uint8_t> bad = MakeBmp(wide);
    // Half of the file is gone, so the pixel data its header announces is incomplete.
    bad.resize(bad.size() / 2);
    cGdiImage out;
    EXPECT_EQ(DecodeGdiBmp(bad.data(), bad.size(), "bad.bmp", &out), eGdiBmp::kUnreadable);
}

TEST(GdiImage, MirroringByCells)
{
    // 64 x 32 of x + 100 y (as blue and green), cell width 32: each half mirrored.
    auto sheet = [] {
        cGdiImage img;
        // Two columns and one row more than whole cells of 32 and 16 fill, to show what happens to
        // the remainder.
        img.Resize(66, 33, 24);
        for (int y = 0; y < 33; ++y)
            for (int x = 0; x < 66; ++x) {
                img.Row(y)[x * 3] = static_cast<uint8_t>(x);
                img.Row(y)[x * 3 + 1] = static_cast<uint8_t>(y);
            }
        return img;
    };
    auto xy = [](const cGdiImage& img, int x, int y) {
        return std::to_string(img.Row(y)[x * 3]) + "," + std::to_string(img.Row(y)[x * 3 + 1]);
    };
    // With 32 x 16 cells, (40, 20) is offset (8, 4) in the cell at (32, 16), so its pixel comes
    // from (32 + 31 - 8, 16 + 15 - 4) = (55, 27). A cell size of 0 leaves that axis alone. Pixels
    // in an incomplete cell stay put on both axes, as (65, 0) shows, although its row belongs to a
    // full cell.
    struct Case {
        int cw, ch;
        std::vector<std::pair<std::pair<int, int>, std::string>> expect;   // (x, y) -> the pixel from
    } cases[] = {
        {32, 0, {{{0, 5}, "31,5"}, {{31, 5}, "0,5"}, {{32, 0}, "63,0"}, {{64, 3}, "64,3"}}},
        {0, 16, {{{3, 0}, "3,15"}, {{3, 16}, "3,31"}, {{3, 32}, "3,32"}}},
        {32, 16, {{{0, 0}, "31,15"}, {{40, 20}, "55,27"}, {{65, 0}, "65,0"}, {{0, 32}, "0,32"}}},
        {0, 0, {{{0, 0}, "0,0"}, {{5, 7}, "5,7"}}},
    };
    for (const Case& c : cases) {
        // A fresh sheet for each case, since MirrorCells changes the image in place.
        cGdiImage img = sheet();
        MirrorCells(img, c.cw, c.ch);
        for (const auto& e : c.expect)
            EXPECT_EQ(xy(img, e.first.first, e.first.second), e.second) << c.cw << "x" << c.ch;
    }
}

TEST(GdiImage, MasksAndKeyColour)
{
    const uint8_t magenta[4] = {255, 0, 255, 0};
    SetDrawColor(magenta);
    for (int bits : {24, 32}) {
        cGdiImage img;
        img.Resize(2, 1, bits);
        const int bpp = bits / 8;
        std::memcpy(img.Row(0), magenta, 3);
        img.Row(0)[bpp] = 10;
        img.Row(0)[bpp + 1] = 20;
        img.Row(0)[bpp + 2] = 30;
        // Only the key-coloured pixel gets a fourth byte. The mask is expected to carry it over,
        // while the colour match goes by the first three bytes.
        if (bits == 32)
            img.Row(0)[3] = 77;
        cGdiImage mask;
        // The mask has to be built first: ClearKeyColor turns the key pixels black, and they could
        // no longer be told from the picture.
        BuildMask(img, mask);
        ClearKeyColor(img);
        EXPECT_EQ(At(mask, 0, 0), 0xFFFFFFu) << bits;
        EXPECT_EQ(At(mask, 1, 0), 0u) << bits;
        EXPECT_EQ(At(img, 0, 0), 0u) << bits;
        // The bytes 10, 20, 30 read back as 0x1E140A, so a pixel of another colour is untouched.
        EXPECT_EQ(At(img, 1, 0), 0x1E140Au) << bits;
        if (bits == 32) {
            EXPECT_EQ(mask.Row(0)[3], 77);
        }
    }
    // 8 bits: 255 on the transparent index, else the mask index; pixels stay.
    uint8_t* pal = GdiPalette();
    // The palette is shared by the tests, so the two entries used here are written directly and do
    // not depend on a palette loaded before.
    pal[4 * 3] = 1, pal[4 * 3 + 1] = 2, pal[4 * 3 + 2] = 3;
    pal[4 * 9] = 4, pal[4 * 9 + 1] = 5, pal[4 * 9 + 2] = 6;
    const uint8_t t[3] = {1, 2, 3}, m[3] = {4, 5, 6};
    // This call picks the transparent index, here 3, and the next one the mask index, here 9. That
    // gives the expected mask 255, 9, 255 for the pixels 3, 200, 3.
    SetPaletteColor(t);
    SetPaletteColorRGB(m);
    cGdiImage img;
    img.Resize(3, 1, 8);
    img.Row(0)[0] = 3;
    img.Row(0)[1] = 200;
    img.Row(0)[2] = 3;
    cGdiImage mask;
    BuildMask(img, mask);
    ClearKeyColor(img);
    EXPECT_EQ((std::vector<uint32_t>{At(mask, 0, 0), At(mask, 1, 0), At(mask, 2, 0)}),
              (std::vector<uint32_t>{255, 9, 255}));
    EXPECT_EQ(At(img, 0, 0), 3u);
}

TEST(GdiImage, GridAndTextLines)
{
    std::vector<cGdiLine> g = GridLines(0, 0, 640, 480, 32, 32);
    std::vector<int> xs, ys;
    for (const cGdiLine& l : g) {
        if (l.x1 == l.x2) {
            xs.push_back(l.x1);
            EXPECT_EQ(l.y1, 0);
            EXPECT_EQ(l.y2, 480);
        } else {
            ys.push_back(l.y1);
            EXPECT_EQ(l.x2, 640);
        }
    }
    // 640 / 32 = 20 cells give 21 lines from 0 to 640, and one more at 639 closes the grid inside
    // the area. Down the side it is 480 / 32 = 15 cells, 16 lines and one at 479.
    ASSERT_EQ(xs.size(), 22u);
    ASSERT_EQ(ys.size(), 17u);
    EXPECT_EQ(xs[20], 640);
    EXPECT_EQ(xs[21], 639);
    EXPECT_EQ(ys[15], 480);
    EXPECT_EQ(ys[16], 479);
    // A zero cell size on one axis empties the whole list, including the lines of the other axis.
    EXPECT_TRUE(GridLines(0, 0, 640, 480, 0, 32).empty());
    EXPECT_TRUE(GridLines(0, 0, 640, 480, 32, 0).empty());

    EXPECT_EQ(TextLines("A\nB"), (std::vector<std::string>{"A", "B"}));
    // The first character ends in the byte 0x5C, the code of a backslash, and must not be cut
    // there.
    EXPECT_EQ(TextLines("表示"), (std::vector<std::string>{"表示"}));
    // An empty text still counts as one line.
    EXPECT_EQ(TextLines(""), (std::vector<std::string>{""}));
    EXPECT_EQ(kGdiTextLineHeight, 20);
}

} // namespace
