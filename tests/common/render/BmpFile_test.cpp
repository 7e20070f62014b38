/*
 * Builds small BMP files in memory from a description, reads them back through the reader and
 * compares size, palette, pixels and report text. Damaged inputs start as a valid file in which
 * one or two header fields are overwritten at fixed byte offsets, or whose length is changed, so a
 * refusal can be traced to that change. Tests that check the report create the temporary folder
 * first, then the log, and read the log back after the reads.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <string>

#include "common/log/Log.h"
#include "common/render/BmpFile.h"
#include "tests/common/render/BmpFixture.h"
#include "tests/support/TestSupport.h"

using namespace tw_test;

namespace {

// Palette entries are 0xRRGGBB and pixels are palette indices, top row first. The second row is
// the first one reversed, so a picture read upside down gives different corners.
BmpSpec Sheet8()
{
    BmpSpec s;
    s.width = 3;
    s.height = 2;
    s.bitCount = 8;
    s.palette = {0xFF00FF, 0x102030, 0xFFFFFF};
    s.pixels = {0, 1, 2, 2, 1, 0};
    return s;
}

// Six different colours, so swapped channels or rows show up. A row is 9 bytes, padded to 12 in
// the file.
BmpSpec Sheet24()
{
    BmpSpec s;
    s.width = 3;
    s.height = 2;
    s.bitCount = 24;
    s.pixels = {0xFF00FF, 0x112233, 0x445566, 0x778899, 0xAABBCC, 0x000000};
    return s;
}

// Writes little-endian v at offset off (patching a made file into a lie).
void Patch32(std::vector<uint8_t>& b, size_t off, uint32_t v)
{
    // at() throws if an offset lies outside the file, so a wrong offset fails the test instead of
    // writing past the buffer.
    for (int i = 0; i < 4; ++i)
        b.at(off + i) = static_cast<uint8_t>(v >> (8 * i));
}
// Needed for the plane and bit count fields, which are two bytes each and adjacent: a four-byte
// write to one would also change its neighbour.
void Patch16(std::vector<uint8_t>& b, size_t off, uint16_t v)
{
    b.at(off) = static_cast<uint8_t>(v);
    b.at(off + 1) = static_cast<uint8_t>(v >> 8);
}

TEST(BmpFile, Reads8BitWithPaletteTopDownRows)
{
    std::vector<uint8_t> file = MakeBmp(Sheet8());
    cBmpImage img;
    ASSERT_TRUE(ReadBmpMemory(file.data(), file.size(), "a.bmp", &img));
    EXPECT_EQ(3, img.m_nWidth);
    EXPECT_EQ(2, img.m_nHeight);
    EXPECT_EQ(8, img.m_nBitCount);
    // Three one-byte pixels are rounded up to the next multiple of four.
    EXPECT_EQ(4, img.m_nPitch);
    EXPECT_EQ(3, img.m_nColors);
    EXPECT_EQ(0xFF, img.m_aPalette[0].m_cbRed);
    EXPECT_EQ(0x00, img.m_aPalette[0].m_cbGreen);
    EXPECT_EQ(0xFF, img.m_aPalette[0].m_cbBlue);
    EXPECT_EQ(0x10, img.m_aPalette[1].m_cbRed);
    EXPECT_EQ(0x30, img.m_aPalette[1].m_cbBlue);
    EXPECT_EQ(0, img.m_aPalette[200].m_cbRed);  // entries the file lacks stay black
    cPixelBuffer px = img.Pixels();
    // At 8 bits GetPixel gives the palette index, not the colour.
    EXPECT_EQ(0u, GetPixel(px, 0, 0));
    EXPECT_EQ(2u, GetPixel(px, 2, 0));
    EXPECT_EQ(2u, GetPixel(px, 0, 1));
    EXPECT_EQ(0u, GetPixel(px, 2, 1));
    EXPECT_EQ(0u, img.TopLeft());
}

TEST(BmpFile, Reads24And32BitBottomUpAndTopDown)
{
    // The expected pixels are the same for both row orders, because the reader has to hand out the
    // top row first however the file stores it.
    for (uint16_t bits : {24, 32}) {
        for (bool topDown : {false, true}) {
            BmpSpec s = Sheet24();
            s.bitCount = bits;
            s.topDown = topDown;
            if (bits == 32)
                for (auto& p : s.pixels)
                    p |= 0xFF000000u;
            std::vector<uint8_t> file = MakeBmp(s);
            cBmpImage img;
            ASSERT_TRUE(ReadBmpMemory(file.data(), file.size(), "b.bmp", &img)) << bits << topDown;
            cPixelBuffer px = img.Pixels();
            uint32_t mask = bits == 24 ? 0xFFFFFFu : 0xFFFFFFFFu;
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 3; ++x)
                    EXPECT_EQ(s.pixels[y * 3 + x] & mask, GetPixel(px, x, y)) << bits << topDown << x << y;
            EXPECT_EQ(0xFF00FFu, img.TopLeft() & 0xFFFFFF);
        }
    }
}

TEST(BmpFile, ReadsFromFileAndReportsMissingFile)
{
    TempDir dir;
    ASSERT_TRUE(CreateReportLog("Report.txt"));
    ASSERT_TRUE(WriteFileBytes("sheet.bmp", MakeBmp(Sheet24())));
    cBmpImage img;
    EXPECT_TRUE(ReadBmpFile("sheet.bmp", &img));
    EXPECT_EQ(3, img.m_nWidth);
    // A fresh image is used because the first one already has width 3; here a width of 0 shows the
    // failed read set nothing.
    cBmpImage other;
    EXPECT_FALSE(ReadBmpFile("missing.bmp", &other));
    EXPECT_EQ(0, other.m_nWidth);
    EXPECT_NE(std::string::npos, ReadFileText("Report.txt").find("LoadBmp Err missing.bmp"));
}

// A file longer than the largest picture the reader takes (a sparse one,
// so the test writes little) is refused before it is read into memory.
TEST(BmpFile, RefusesAFileLongerThanAnyPicture)
{
    TempDir dir;
    ASSERT_TRUE(CreateReportLog("Report.txt"));
    ASSERT_TRUE(WriteFileBytes("huge.bmp", MakeBmp(Sheet24())));
    // Widened before multiplying so the product is not computed in int. The sum is four bytes per
    // pixel at the maximum size plus 65536 bytes, and one byte more must be refused.
    const auto limit = static_cast<std::uintmax_t>(kBmpMaxSide) * kBmpMaxSide * 4 + 65536;
    std::error_code error;
    std::filesystem::resize_file("huge.bmp", limit + 1, error);
    ASSERT_FALSE(error) << error.message();
    cBmpImage img;
    EXPECT_FALSE(ReadBmpFile("huge.bmp", &img));
    EXPECT_EQ(0, img.m_nWidth);
    // The header still describes a valid 3 x 2 picture, so the reason in brackets shows that the
    // length caused the refusal.
    EXPECT_NE(std::string::npos, ReadFileText("Report.txt").find("LoadBmp Err huge.bmp (cannot read the file)"));
}

// Every lie of the header is refused with a report line naming the file, and
// the image handed in keeps what it held.
TEST(BmpFile, RefusesHeadersThatLie)
{
    const std::vector<uint8_t> good8 = MakeBmp(Sheet8());
    const std::vector<uint8_t> good24 = MakeBmp(Sheet24());
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    // Each case changes its own copy of the base, so changes do not add up.
    auto add = [&](const char* what, const std::vector<uint8_t>& base, auto change) {
        std::vector<uint8_t> b = base;
        change(b);
        cases.push_back({what, b});
    };
    add("not BM", good24, [](auto& b) { b[0] = 'X'; });
    add("too short", good24, [](auto& b) { b.resize(16); });
    add("header size unknown", good24, [](auto& b) { Patch32(b, 14, 41); });
    // The resize lengthens the file to 114 bytes, but a 124-byte header starting at 14 would end
    // at 138.
    add("header size past the end", good24, [](auto& b) { Patch32(b, 14, 124); b.resize(14 + 100); });
    add("zero width", good24, [](auto& b) { Patch32(b, 18, 0); });
    add("negative width", good24, [](auto& b) { Patch32(b, 18, 0xFFFFFFFF); });
    add("zero height", good24, [](auto& b) { Patch32(b, 22, 0); });
    // This value has no positive counterpart in a 32-bit int, so it cannot simply be negated to
    // get the row count.
    add("INT_MIN height", good24, [](auto& b) { Patch32(b, 22, 0x80000000u); });
    add("width larger than the pixels", good24, [](auto& b) { Patch32(b, 18, 4000); });
    // Three rows of 12 bytes from offset 54 would end at 90, while the file has 78 bytes.
    add("height larger than the pixels", good24, [](auto& b) { Patch32(b, 22, 3); });
    add("huge width", good24, [](auto& b) { Patch32(b, 18, 0x7FFFFFFF); });
    add("top-down height larger than the pixels", good24, [](auto& b) { Patch32(b, 22, static_cast<uint32_t>(-50)); });
    // Adding the 24 pixel bytes in 32 bits would wrap to 8 and seem to fit.
    add("pixel offset past the end", good24, [](auto& b) { Patch32(b, 10, 0xFFFFFFF0u); });
    add("pixel offset inside the header", good24, [](auto& b) { Patch32(b, 10, 20); });
    // Offset 58 is the second palette entry; the three entries occupy 54 to 65.
    add("pixel offset inside the colour table", good8, [](auto& b) { Patch32(b, 10, 14 + 40 + 4); });
    add("colour count above 256", good8, [](auto& b) { Patch32(b, 14 + 32, 257); });
    add("colour table past the end", good8, [](auto& b) { Patch32(b, 14 + 32, 200); });
    add("bit count 2", good8, [](auto& b) { Patch16(b, 14 + 14, 2); });
    add("bit count 64", good24, [](auto& b) { Patch16(b, 14 + 14, 64); });
    add("8-bit RLE at 24 bits", good24, [](auto& b) { Patch32(b, 14 + 16, 1); });
    add("4-bit RLE at 8 bits", good8, [](auto& b) { Patch32(b, 14 + 16, 2); });
    add("JPEG compression", good24, [](auto& b) { Patch32(b, 14 + 16, 4); });
    add("bit fields at 24 bits", good24, [](auto& b) { Patch32(b, 14 + 16, 3); });
    // The height still matches the two stored rows, so only the pairing of RLE with top-down order
    // is wrong.
    add("8-bit RLE top-down", good8, [](auto& b) { Patch32(b, 14 + 16, 1); Patch32(b, 22, static_cast<uint32_t>(-2)); });
    add("two planes", good24, [](auto& b) { Patch16(b, 14 + 12, 2); });
    // The lost byte is row padding, so padding counts towards the required size.
    add("truncated pixels", good24, [](auto& b) { b.pop_back(); });

    TempDir dir;
    ASSERT_TRUE(CreateReportLog("Report.txt"));
    for (const Case& c : cases) {
        cBmpImage img;
        // A marker value that no case would produce, to detect any write to the image on failure.
        img.m_nWidth = 77;
        EXPECT_FALSE(ReadBmpMemory(c.bytes.data(), c.bytes.size(), "lie.bmp", &img)) << c.what;
        EXPECT_EQ(77, img.m_nWidth) << c.what;
    }
    std::string log = ReadFileText("Report.txt");
    size_t lines = 0;
    for (size_t p = log.find("LoadBmp Err lie.bmp"); p != std::string::npos; p = log.find("LoadBmp Err lie.bmp", p + 1))
        ++lines;
    // Equality also catches a refusal that reports twice.
    EXPECT_EQ(cases.size(), lines);
}

TEST(BmpFile, AcceptsFewerColoursAndBitfields32)
{
    // A colour table of 2 entries: indices beyond it read black.
    BmpSpec s = Sheet8();
    s.palette.resize(2);
    // The pixels are rewritten because index 2 no longer has an entry.
    s.pixels = {0, 1, 1, 1, 1, 0};
    std::vector<uint8_t> b = MakeBmp(s);
    cBmpImage img;
    ASSERT_TRUE(ReadBmpMemory(b.data(), b.size(), "two.bmp", &img));
    EXPECT_EQ(2, img.m_nColors);

    // 32 bits with BI_BITFIELDS and the standard masks after a 40-byte header.
    BmpSpec t = Sheet24();
    t.bitCount = 32;
    std::vector<uint8_t> plain = MakeBmp(t);
    // 54 bytes are the 14-byte file header plus the 40-byte info header; the masks go between
    // these and the pixels.
    std::vector<uint8_t> bf(plain.begin(), plain.begin() + 54);
    Patch32(bf, 14 + 16, 3);
    Bytes masks;
    masks.u32(0xFF0000).u32(0xFF00).u32(0xFF);
    bf.insert(bf.end(), masks.b.begin(), masks.b.end());
    bf.insert(bf.end(), plain.begin() + 54, plain.end());
    // The pixels moved by three 4-byte masks; with the old offset the masks would be taken as
    // pixels.
    Patch32(bf, 10, 54 + 12);
    ASSERT_TRUE(ReadBmpMemory(bf.data(), bf.size(), "bf.bmp", &img));
    EXPECT_EQ(0x112233u, GetPixel(img.Pixels(), 1, 0) & 0xFFFFFF);
    // Offset 54 holds the red mask. The new value sets bits 12 to 15 and 20 to 23, leaving 16 to
    // 19 clear.
    Patch32(bf, 14 + 40, 0xF0F000);  // a mask with a gap is refused
    EXPECT_FALSE(ReadBmpMemory(bf.data(), bf.size(), "bf.bmp", &img));
}

} // namespace
