// Every kind of bitmap file against ImageMagick: files made in the test run,
// by ImageMagick itself or by the small encoders of the fixture, are read and
// compared pixel for pixel with ImageMagick's own decode of the same file.
// Then the lies of
// run-length streams and headers, each refused with its reason, and pixels
// whose index lies past the colour table.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "common/log/Log.h"
#include "common/render/BmpFile.h"
#include "tests/common/render/BmpKindsFixture.h"
#include "tests/support/TestSupport.h"

using namespace tw_test;

namespace {

// The real ImageMagick, not whatever "convert" comes first on PATH.
const char* const kConvert = "/usr/bin/convert";

bool Convert(const std::string& args)
{
    const std::string cmd = std::string(kConvert) + " " + args + " >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

// ImageMagick's decode of a file: width x height pixels of red, green, blue,
// alpha bytes, top row first; empty when it cannot decode the file.
std::vector<uint8_t> MagickDecode(const std::string& file, int w, int h)
{
    std::remove("decoded.rgba");
    if (!Convert(file + " -depth 8 rgba:decoded.rgba"))
        return {};
    std::vector<uint8_t> px = ReadFileBytes("decoded.rgba");
    if (px.size() != static_cast<size_t>(w) * h * 4)
        return {};
    return px;
}

void WritePpm(const char* path, int w, int h)
{
    Bytes b;
    std::string head = "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
    b.b.assign(head.begin(), head.end());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t c = PatternColor(x, y);
            b.u8(static_cast<uint8_t>(c >> 16)).u8(static_cast<uint8_t>(c >> 8)).u8(static_cast<uint8_t>(c));
        }
    ASSERT_TRUE(WriteFileBytes(path, b.b));
}

// What a file's headers say about its kind.
struct Kind {
    uint32_t infoSize;
    uint32_t bits;
    uint32_t compression;
};
Kind KindOf(const std::vector<uint8_t>& f)
{
    auto u16 = [&](size_t o) { return static_cast<uint32_t>(f.at(o) | f.at(o + 1) << 8); };
    auto u32 = [&](size_t o) { return u16(o) | u16(o + 2) << 16; };
    Kind k{u32(14), 0, 0};
    k.bits = k.infoSize == 12 ? u16(24) : u16(28);
    k.compression = k.infoSize == 12 ? 0 : u32(30);
    return k;
}

// Reads the file and compares every pixel with ImageMagick's decode (or the
// reference given).
void ExpectSameAsMagick(const std::string& file, int w, int h, const std::string& what,
                        std::vector<uint8_t> ref = {})
{
    cBmpImage img;
    ASSERT_TRUE(ReadBmpFile(file.c_str(), &img)) << what;
    ASSERT_EQ(w, img.m_nWidth) << what;
    ASSERT_EQ(h, img.m_nHeight) << what;
    EXPECT_EQ(0, img.m_nIndexPastTable) << what;
    if (ref.empty())
        ref = MagickDecode(file, w, h);
    ASSERT_FALSE(ref.empty()) << what << ": ImageMagick cannot decode it";
    cPixelBuffer px = img.Pixels();
    int bad = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t p = GetPixel(px, x, y);
            uint8_t r, g, b;
            if (img.m_nBitCount == 8) {
                const cPalEntry& e = img.m_aPalette[p];
                r = e.m_cbRed, g = e.m_cbGreen, b = e.m_cbBlue;
            } else {
                r = static_cast<uint8_t>(p >> 16), g = static_cast<uint8_t>(p >> 8), b = static_cast<uint8_t>(p);
            }
            const uint8_t* q = &ref[(static_cast<size_t>(y) * w + x) * 4];
            bool same = r == q[0] && g == q[1] && b == q[2];
            if (img.m_bAlpha)
                same = same && (p >> 24) == q[3];
            if (!same && ++bad <= 3)
                ADD_FAILURE() << what << " at (" << x << "," << y << "): read " << int(r) << "," << int(g) << ","
                              << int(b) << "," << (p >> 24) << " ImageMagick " << int(q[0]) << "," << int(q[1])
                              << "," << int(q[2]) << "," << int(q[3]);
        }
    EXPECT_EQ(0, bad) << what;
}

// Widths 1, 3, 5 and 7 among them; enough colours in each that quantising
// to 200 colours still needs 8 bits.
const int kSizes[][2] = {{1, 20}, {3, 9}, {5, 5}, {7, 4}, {33, 17}};

struct MagickCase {
    const char* name;
    const char* options;  // before the output file
    const char* format;   // ImageMagick's writer
    Kind kind;            // what the written file must be
    // Options of an uncompressed twin of the same picture: where ImageMagick's
    // decode of its own compressed file differs from its decode of the twin,
    // it misreads what it wrote (the runs over the row padding it writes at
    // width 1 spill into other rows), and the twin is the reference.
    const char* twin = nullptr;
};

void PrintTo(const MagickCase& c, std::ostream* os) { *os << c.name; }

class BmpMagick : public ::testing::TestWithParam<MagickCase> {};

// The comparisons run in the host build, where ImageMagick is; the Windows
// build's programs cannot start it.
#if defined(_WIN32)
#define TW_SKIP_WITHOUT_MAGICK() GTEST_SKIP() << "ImageMagick is compared in the host build"
#else
#define TW_SKIP_WITHOUT_MAGICK() (void)0
#endif

TEST_P(BmpMagick, ReadsAsImageMagickDecodes)
{
    TW_SKIP_WITHOUT_MAGICK();
    const MagickCase& c = GetParam();
    TempDir dir;
    ASSERT_TRUE(CreateReportLog("Report.txt"));
    for (const auto& s : kSizes) {
        const int w = s[0], h = s[1];
        const std::string what = std::string(c.name) + " " + std::to_string(w) + "x" + std::to_string(h);
        WritePpm("source.ppm", w, h);
        ASSERT_TRUE(Convert(std::string("source.ppm ") + c.options + " " + c.format + ":made.bmp")) << what;
        const Kind k = KindOf(ReadFileBytes("made.bmp"));
        ASSERT_EQ(c.kind.infoSize, k.infoSize) << what;
        ASSERT_EQ(c.kind.bits, k.bits) << what;
        ASSERT_EQ(c.kind.compression, k.compression) << what;
        std::vector<uint8_t> ref;
        if (c.twin) {
            ASSERT_TRUE(Convert(std::string("source.ppm ") + c.twin + " " + c.format + ":twin.bmp")) << what;
            ref = MagickDecode("made.bmp", w, h);
            const std::vector<uint8_t> twin = MagickDecode("twin.bmp", w, h);
            ASSERT_FALSE(twin.empty()) << what;
            if (ref != twin)
                ref = twin;
        }
        ExpectSameAsMagick("made.bmp", w, h, what, ref);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BmpMagick,
    ::testing::Values(MagickCase{"1 bit", "-colors 2 -compress none", "BMP3", {40, 1, 0}},
                      MagickCase{"4 bits", "-colors 16 -compress none", "BMP3", {40, 4, 0}},
                      MagickCase{"8 bits", "-colors 200 -compress none", "BMP3", {40, 8, 0}},
                      MagickCase{"8-bit RLE", "-colors 200", "BMP3", {40, 8, 1}, "-colors 200 -compress none"},
                      MagickCase{"16 bits 5-6-5", "-define bmp:subtype=RGB565", "BMP", {124, 16, 3}},
                      MagickCase{"16 bits 5-5-5", "-define bmp:subtype=RGB555", "BMP", {124, 16, 3}},
                      MagickCase{"16 bits 1-5-5-5", "-alpha set -define bmp:subtype=ARGB1555", "BMP", {124, 16, 3}},
                      MagickCase{"24 bits", "", "BMP3", {40, 24, 0}},
                      MagickCase{"24 bits, 124-byte header", "", "BMP", {124, 24, 0}},
                      MagickCase{"32 bits with alpha", "-alpha set -channel A -fx \"(i+j)/(w+h)\" +channel", "BMP",
                                 {124, 32, 3}},
                      MagickCase{"core header 1 bit", "-colors 2", "BMP2", {12, 1, 0}},
                      MagickCase{"core header 4 bits", "-colors 16", "BMP2", {12, 4, 0}},
                      MagickCase{"core header 8 bits", "-colors 200", "BMP2", {12, 8, 0}},
                      MagickCase{"core header 24 bits", "", "BMP2", {12, 24, 0}}),
    [](const ::testing::TestParamInfo<MagickCase>& i) { return "Kind" + std::to_string(i.index); });

// ---- files ImageMagick does not write: made here, decoded by it ----

struct HandCase {
    const char* name;
    HandSpec spec;
};

void PrintTo(const HandCase& c, std::ostream* os) { *os << c.name; }

class BmpHandMade : public ::testing::TestWithParam<HandCase> {};

TEST_P(BmpHandMade, ReadsAsImageMagickDecodes)
{
    TW_SKIP_WITHOUT_MAGICK();
    const HandCase& c = GetParam();
    TempDir dir;
    ASSERT_TRUE(CreateReportLog("Report.txt"));
    for (const auto& s : kSizes) {
        const std::string what = std::string(c.name) + " " + std::to_string(s[0]) + "x" + std::to_string(s[1]);
        ASSERT_TRUE(WriteFileBytes("made.bmp", MakeHandFile(c.spec, s[0], s[1])));
        ExpectSameAsMagick("made.bmp", s[0], s[1], what);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BmpHandMade,
    ::testing::Values(HandCase{"4-bit RLE", Spec(40, 4, 2, false, 0, 0, 0, 0, 16)},
                      HandCase{"4-bit RLE, 11 colours", Spec(40, 4, 2, false, 0, 0, 0, 0, 11)},
                      HandCase{"8-bit RLE with deltas", Spec(40, 8, 1, false, 0, 0, 0, 0, 256)},
                      HandCase{"8-bit RLE, 108-byte header, 40 colours", Spec(108, 8, 1, false, 0, 0, 0, 0, 40)},
                      HandCase{"1 bit top-down", Spec(40, 1, 0, true, 0, 0, 0, 0, 2)},
                      HandCase{"core header 4 bits, hand-made", Spec(12, 4, 0, false, 0, 0, 0, 0, 16)},
                      HandCase{"4 bits top-down, 9 colours", Spec(40, 4, 0, true, 0, 0, 0, 0, 9)},
                      HandCase{"8 bits top-down, 100 colours", Spec(40, 8, 0, true, 0, 0, 0, 0, 100)},
                      HandCase{"16 bits 5-5-5 without bit fields", Spec(40, 16, 0)},
                      HandCase{"16 bits 5-6-5, masks after a 40-byte header", Spec(40, 16, 3, false, 0xF800, 0x7E0, 0x1F)},
                      HandCase{"16 bits 5-5-5 bit fields, top-down", Spec(40, 16, 3, true, 0x7C00, 0x3E0, 0x1F)},
                      HandCase{"16 bits 5-6-5, 52-byte header", Spec(52, 16, 3, false, 0xF800, 0x7E0, 0x1F)},
                      HandCase{"16 bits 5-5-5, 56-byte header", Spec(56, 16, 3, true, 0x7C00, 0x3E0, 0x1F)},
                      HandCase{"24 bits top-down", Spec(40, 24, 0, true)},
                      HandCase{"24 bits, 108-byte header", Spec(108, 24, 0)},
                      HandCase{"32 bits without alpha", Spec(40, 32, 0)},
                      HandCase{"32 bits bit fields, 56-byte header, top-down",
                               Spec(56, 32, 3, true, 0xFF0000, 0xFF00, 0xFF, 0)},
                      HandCase{"32 bits RGBA, alpha in the low byte, 108-byte header",
                               Spec(108, 32, 3, false, 0xFF000000u, 0xFF0000, 0xFF00, 0xFF)},
                      HandCase{"32 bits BGR in the high bytes, 40-byte header",
                               Spec(40, 32, 3, true, 0xFF00, 0xFF0000, 0xFF000000u)}),
    [](const ::testing::TestParamInfo<HandCase>& i) { return "Kind" + std::to_string(i.index); });

// ---- lies ----

// A 4 x 2 RLE file around the given stream (8 bits unless four).
std::vector<uint8_t> RleFile(const std::vector<uint8_t>& stream, bool four = false, int w = 4, int h = 2)
{
    HandSpec s = Spec(40, four ? 4 : 8, four ? 2 : 1, false, 0, 0, 0, 0, 16);
    Bytes head;
    head.u32(40).i32(w).i32(h).u16(1).u16(static_cast<uint16_t>(s.bits)).u32(s.compression);
    head.u32(static_cast<uint32_t>(stream.size())).i32(0).i32(0).u32(16).u32(0);
    for (int i = 0; i < 16; ++i)
        head.u32(static_cast<uint32_t>(i * 0x0F0F0F));
    const uint32_t off = 14 + static_cast<uint32_t>(head.b.size());
    Bytes file;
    file.u8('B').u8('M').u32(off + static_cast<uint32_t>(stream.size())).u32(0).u32(off);
    file.raw(head.b).raw(stream);
    return file.b;
}

// Bit fields other than 5-5-5, 5-6-5 and 8-8-8, which ImageMagick widens
// otherwise than Windows: channels of 8 bits and more read back the
// picture's own 8 bits, narrower ones repeat their bits until 8 are filled
// (as Windows widens them, which the Windows tests compare with its own
// decode).
TEST(BmpKinds, AnyBitFieldsLoadAsWindowsTakesThem)
{
    const int w = 33, h = 17;
    // Each channel's bits, by which its 8 bits come back.
    auto widened = [](uint32_t c, int bits) {
        if (bits >= 8)
            return c;
        const uint32_t v = c >> (8 - bits);
        uint32_t out = 0;
        for (int at = 8 - bits; at > -bits; at -= bits)
            out |= at >= 0 ? v << at : v >> -at;
        return out & 0xFF;
    };
    const struct {
        const char* name;
        HandSpec spec;
        int bits[4];   // red, green, blue, alpha (0: none)
    } cases[] = {
        {"16 bits ARGB4444", Spec(124, 16, 3, false, 0xF00, 0xF0, 0xF, 0xF000), {4, 4, 4, 0}},
        {"16 bits 4-4-4 after a 40-byte header", Spec(40, 16, 3, true, 0xF00, 0xF0, 0xF), {4, 4, 4, 0}},
        {"16 bits 6-5-5", Spec(56, 16, 3, false, 0xFC00, 0x3E0, 0x1F), {6, 5, 5, 0}},
        {"32 bits 10-10-10", Spec(40, 32, 3, false, 0x3FF00000, 0xFFC00, 0x3FF), {10, 10, 10, 0}},
        {"32 bits 10-10-10-2", Spec(56, 32, 3, false, 0x3FF00000, 0xFFC00, 0x3FF, 0xC0000000u), {10, 10, 10, 2}},
        {"32 bits 5-6-5 in the low bytes", Spec(108, 32, 3, false, 0xF800, 0x7E0, 0x1F), {5, 6, 5, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> file = MakeHandFile(c.spec, w, h);
        cBmpImage img;
        ASSERT_TRUE(ReadBmpMemory(file.data(), file.size(), "masks.bmp", &img));
        EXPECT_EQ(c.spec.bits == 16 ? 24 : 32, img.m_nBitCount);
        EXPECT_EQ(c.bits[3] != 0 && c.spec.bits == 32, img.m_bAlpha);
        int bad = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint32_t p = GetPixel(img.Pixels(), x, y), src = PatternColor(x, y);
                uint32_t want = widened(src >> 16, c.bits[0]) << 16 | widened(src >> 8 & 0xFF, c.bits[1]) << 8 |
                                widened(src & 0xFF, c.bits[2]);
                if (img.m_nBitCount == 32)
                    want |= (c.bits[3] ? widened(PatternAlpha(x, y), c.bits[3]) : 0xFF) << 24;
                if (p != want && ++bad <= 3)
                    ADD_FAILURE() << "at " << x << "," << y << ": " << std::hex << p << " not " << want;
            }
        EXPECT_EQ(0, bad);
    }
    // The largest value of a narrow channel is 255, and the smallest 0.
    Bytes one;
    one.u8('B').u8('M').u32(14 + 56 + 4).u32(0).u32(14 + 56);
    one.u32(56).i32(2).i32(1).u16(1).u16(16).u32(3).u32(4).i32(0).i32(0).u32(0).u32(0);
    one.u32(0xF00).u32(0xF0).u32(0xF).u32(0xF000).u16(0x0F0F).u16(0xF0F0);
    cBmpImage img;
    ASSERT_TRUE(ReadBmpMemory(one.b.data(), one.b.size(), "one.bmp", &img));
    EXPECT_EQ(0xFF00FFu, GetPixel(img.Pixels(), 0, 0));
    EXPECT_EQ(0x00FF00u, GetPixel(img.Pixels(), 1, 0));
}

// Channels narrower than 4 bits: their bits repeated until 8 are filled, as
// Windows draws them, so that the largest value of every width is 255 (a
// 2-bit alpha of 3 draws opaque) and the others lie evenly below it.
TEST(BmpKinds, NarrowChannelsRepeatTheirBitsToEight)
{
    const struct {
        const char* name;
        uint16_t bits;
        uint32_t masks[4];    // red, green, blue, alpha (0: none)
        uint32_t pixels[2];
        uint32_t want[2];     // as read: 0xAARRGGBB (16 bits: no alpha)
    } cases[] = {
        {"16 bits 1-2-3", 16, {0x20, 0x18, 0x7, 0}, {0x3F, 0x0B}, {0xFFFFFF, 0x00556D}},
        {"16 bits 3-3-2, a 1-bit alpha not drawn", 16, {0xE0, 0x1C, 0x3, 0x100}, {0x1FF, 0x92}, {0xFFFFFF, 0x9292AA}},
        {"16 bits 5-6-5", 16, {0xF800, 0x7E0, 0x1F}, {0xFFFF, 0x8410}, {0xFFFFFF, 0x848284}},
        {"16 bits 6-5-5", 16, {0xFC00, 0x3E0, 0x1F}, {0xFFFF, 0x8210}, {0xFFFFFF, 0x828484}},
        {"32 bits 10-10-10-2", 32, {0x3FF00000, 0xFFC00, 0x3FF, 0xC0000000u}, {0xFFFFFFFFu, 0x40000000},
         {0xFFFFFFFFu, 0x55000000}},
        {"32 bits 8-8-8 and a 1-bit alpha", 32, {0xFF0000, 0xFF00, 0xFF, 0x1000000}, {0x1FFFFFF, 0x123456},
         {0xFFFFFFFFu, 0x00123456}},
        {"32 bits 3-3-3-3", 32, {0xE00, 0x1C0, 0x38, 0x7}, {0xFFF, 0x924}, {0xFFFFFFFFu, 0x92929292u}},
        {"32 bits 5-6-5-2", 32, {0xF800, 0x7E0, 0x1F, 0x30000}, {0x3FFFF, 0x28410}, {0xFFFFFFFFu, 0xAA848284u}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Two pixels in one row (4 or 8 bytes: no padding) after a 56-byte
        // header, which holds the alpha mask.
        const uint32_t pixelBytes = c.bits / 8 * 2;
        Bytes f;
        f.u8('B').u8('M').u32(14 + 56 + pixelBytes).u32(0).u32(14 + 56);
        f.u32(56).i32(2).i32(1).u16(1).u16(c.bits).u32(3).u32(pixelBytes).i32(0).i32(0).u32(0).u32(0);
        for (uint32_t m : c.masks)
            f.u32(m);
        for (uint32_t p : c.pixels)
            c.bits == 16 ? f.u16(static_cast<uint16_t>(p)) : f.u32(p);
        cBmpImage img;
        ASSERT_TRUE(ReadBmpMemory(f.b.data(), f.b.size(), "narrow.bmp", &img));
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(c.want[x], GetPixel(img.Pixels(), x, 0)) << std::hex << "pixel " << x;
    }
}

TEST(BmpKinds, RefusesStreamsAndHeadersThatLieWithTheirReason)
{
    TempDir dir;
    ASSERT_TRUE(CreateReportLog("Report.txt"));
    // The good stream first: two rows, end of bitmap.
    {
        std::vector<uint8_t> good = RleFile({4, 1, 0, 0, 0, 4, 1, 2, 3, 4, 0, 1});
        cBmpImage img;
        ASSERT_TRUE(ReadBmpMemory(good.data(), good.size(), "good.bmp", &img));
        EXPECT_EQ(3u, GetPixel(img.Pixels(), 2, 0));  // the second file row is the top one
        EXPECT_EQ(1u, GetPixel(img.Pixels(), 3, 1));
    }
    // Runs that reach past the end of their row are cut there (writers
    // encode the row padding too); the next row is untouched.
    for (const std::vector<uint8_t>& over :
         {RleFile({5, 1, 0, 0, 0, 1}), RleFile({0, 3, 1, 1, 1, 0, 0, 3, 1, 1, 1, 0, 0, 0, 0, 1}),
          RleFile({0, 5, 0x11, 0x11, 0x10, 0, 0, 0, 0, 1}, true)}) {
        cBmpImage img;
        ASSERT_TRUE(ReadBmpMemory(over.data(), over.size(), "over.bmp", &img));
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(1u, GetPixel(img.Pixels(), x, 1)) << x;
            EXPECT_EQ(0u, GetPixel(img.Pixels(), x, 0)) << x;
        }
    }
    struct Case {
        const char* reason;
        std::vector<uint8_t> bytes;
    };
    Bytes core565;
    core565.u8('B').u8('M').u32(14 + 12 + 8).u32(0).u32(26).u32(12).u16(2).u16(2).u16(1).u16(16);
    core565.u32(0).u32(0);
    Bytes coreTable;  // a 4-bit core file whose 16 table entries do not fit
    coreTable.u8('B').u8('M').u32(14 + 12 + 10).u32(0).u32(36).u32(12).u16(2).u16(2).u16(1).u16(4);
    coreTable.u32(0).u32(0).u16(0);
    const HandSpec gap = Spec(56, 16, 3, false, 0xF00, 0xD0, 0xF, 0xF000);
    const HandSpec outside = Spec(40, 16, 3, false, 0x1F0000, 0x3E0, 0x1F);
    const HandSpec noRed = Spec(40, 32, 3, false, 0, 0xFF00, 0xFF);
    const HandSpec gapAlpha = Spec(108, 32, 3, false, 0xFF0000, 0xFF00, 0xFF, 0x81000000u);
    const std::vector<Case> cases = {
        {"RLE run past the last row", RleFile({4, 1, 0, 0, 4, 1, 0, 0, 4, 1, 0, 1})},
        {"RLE line past the last row", RleFile({0, 0, 0, 0, 0, 0, 0, 1})},
        {"RLE delta past the image", RleFile({0, 2, 5, 0, 0, 1})},
        {"RLE delta past the image", RleFile({0, 2, 0, 3, 0, 1})},
        {"RLE data ends inside a delta", RleFile({0, 2, 1})},
        {"RLE data ends inside a run", RleFile({0, 4, 1, 2})},
        {"RLE data ends before the last row", RleFile({4, 1, 0, 0})},
        {"RLE data ends before the last row", RleFile({})},
        {"unsupported bit count", core565.b},
        {"colour table past the end of the file", coreTable.b},
        {"colour mask with a gap", MakeHandFile(gap, 2, 2)},
        {"colour mask with a gap", MakeHandFile(gapAlpha, 2, 2)},
        {"unsupported colour masks", MakeHandFile(outside, 2, 2)},
        {"unsupported colour masks", MakeHandFile(noRed, 2, 2)},
    };
    for (const Case& c : cases) {
        cBmpImage img;
        img.m_nWidth = 77;
        EXPECT_FALSE(ReadBmpMemory(c.bytes.data(), c.bytes.size(), "lie.bmp", &img)) << c.reason;
        EXPECT_EQ(77, img.m_nWidth) << c.reason;
    }
    const std::string log = ReadFileText("Report.txt");
    for (const Case& c : cases)
        EXPECT_NE(std::string::npos, log.find(std::string("LoadBmp Err lie.bmp (") + c.reason + ")")) << c.reason;
    size_t lines = 0;
    for (size_t p = log.find("LoadBmp Err"); p != std::string::npos; p = log.find("LoadBmp Err", p + 1))
        ++lines;
    EXPECT_EQ(cases.size(), lines);
}

// A palette of one colour with indices up to 255: the file loads, one report
// line says so, and the loaders' two ways of drawing those pixels in the
// transparent colour work.
TEST(BmpKinds, IndicesPastTheTableReportedOnceAndKeyed)
{
    TempDir dir;
    ASSERT_TRUE(CreateReportLog("Report.txt"));
    const int w = 16, h = 16;
    Bytes f;
    f.u8('B').u8('M').u32(14 + 40 + 4 + w * h).u32(0).u32(14 + 40 + 4);
    f.u32(40).i32(w).i32(h).u16(1).u16(8).u32(0).u32(w * h).i32(0).i32(0).u32(1).u32(0);
    f.u8(0x30).u8(0x20).u8(0x10).u8(0);
    for (int i = 0; i < w * h; ++i)
        f.u8(static_cast<uint8_t>(i % 3 == 0 ? 0 : i));
    cBmpImage img;
    ASSERT_TRUE(ReadBmpMemory(f.b.data(), f.b.size(), "idx.bmp", &img));
    EXPECT_EQ(1, img.m_nColors);
    EXPECT_EQ(w * h - (w * h + 2) / 3, img.m_nIndexPastTable);
    const std::string log = ReadFileText("Report.txt");
    size_t first = log.find("LoadBmp idx.bmp (");
    ASSERT_NE(std::string::npos, first) << log;
    EXPECT_EQ(std::string::npos, log.find("LoadBmp idx.bmp (", first + 1)) << "reported once";
    EXPECT_EQ(std::string::npos, log.find("LoadBmp Err")) << "not refused";

    cBmpImage keyed = img;
    keyed.SetMissingColors(cPalEntry{255, 0, 255, 0});
    EXPECT_EQ(0x10, keyed.m_aPalette[0].m_cbRed);  // the file's own entry stays
    for (int i = 1; i < 256; ++i)
        ASSERT_EQ(255, keyed.m_aPalette[i].m_cbRed + keyed.m_aPalette[i].m_cbGreen) << i;
    cBmpImage indexed = img;
    indexed.ReplaceMissingIndices(9);
    cPixelBuffer a = img.Pixels(), b = indexed.Pixels();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            ASSERT_EQ(GetPixel(a, x, y) == 0 ? 0u : 9u, GetPixel(b, x, y)) << x << "," << y;

    // A 4-bit file of 3 colours using index 15: the same.
    std::vector<uint8_t> four = RleFile({4, 0x0F, 0, 0, 4, 0x12, 0, 1}, true);
    four[14 + 32] = 3;  // three colours
    ASSERT_TRUE(ReadBmpMemory(four.data(), four.size(), "four.bmp", &img));
    EXPECT_EQ(2, img.m_nIndexPastTable);
}

} // namespace
