// The bitmap converter's work: where each nearest colour lands, the order of
// the transparent and line options, a whole file converted and read back,
// the files refused, and the file list's rules for adding and dropping.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/platform/Sys.h"
#include "common/render/BmpFile.h"
#include "editor/shell/BitmapConvert.h"
#include "tests/common/render/BmpFixture.h"
#include "tests/support/TestSupport.h"

namespace {

// A game palette whose 256 colours are far apart, so that each entry's own
// colour is nearest to that entry: blue = i, green = 255 - i, red = (i * 7) & 255.
std::vector<uint8_t> GamePalette()
{
    std::vector<uint8_t> p(1024);
    for (int i = 0; i < 256; ++i) {
        p[i * 4] = static_cast<uint8_t>(i);
        p[i * 4 + 1] = static_cast<uint8_t>(255 - i);
        p[i * 4 + 2] = static_cast<uint8_t>((i * 7) & 255);
    }
    return p;
}
// The editor palette: grey ramps, unlike every game colour.
std::vector<uint8_t> EditPalette()
{
    std::vector<uint8_t> p(1024);
    for (int i = 0; i < 256; ++i)
        p[i * 4] = p[i * 4 + 1] = p[i * 4 + 2] = static_cast<uint8_t>(i);
    return p;
}
// Entry i of a palette as the fixture's 0x00RRGGBB.
uint32_t Rgb(const std::vector<uint8_t>& pal, int i)
{
    return uint32_t(pal[i * 4 + 2]) << 16 | uint32_t(pal[i * 4 + 1]) << 8 | pal[i * 4];
}

} // namespace

TEST(BitmapConvert, NearestEntriesLandOutsideTheReservedOnes)
{
    struct Case {
        int nearest;
        int out;
    };
    const Case cases[] = {{0, 52},    {1, 16},    {9, 16},    {15, 16},  {16, 16}, {17, 17}, {100, 100},
                          {207, 207}, {208, 16},  {220, 16},  {239, 16}, {254, 16}, {255, 31}};
    for (const Case& c : cases)
        EXPECT_EQ(c.out, MapNearestIndex(c.nearest)) << c.nearest;
    for (int n = 0; n < 256; ++n) {
        const int out = MapNearestIndex(n);
        EXPECT_TRUE(out == 52 || out == 31 || (out >= 16 && out <= 207)) << n;
    }
}

TEST(BitmapConvert, NearestColourIsTheClosestEntryAndTheFirstOfEquals)
{
    const std::vector<uint8_t> pal = GamePalette();
    for (int i : {0, 1, 15, 100, 220, 255})
        EXPECT_EQ(i, NearestPaletteIndex(pal.data(), pal[i * 4 + 2], pal[i * 4 + 1], pal[i * 4])) << i;
    // Near entry 100, off by a little.
    EXPECT_EQ(100, NearestPaletteIndex(pal.data(), pal[402] + 1, pal[401], pal[400] - 1));
    std::vector<uint8_t> flat(1024, 0);
    flat[5 * 4] = flat[9 * 4] = 200;   // two equal blues: the lower index wins
    EXPECT_EQ(5, NearestPaletteIndex(flat.data(), 0, 0, 190));
}

TEST(BitmapConvert, TransparentThenLineThenNearest)
{
    const std::vector<uint8_t> pal = GamePalette();
    auto colourOf = [&](int entry, uint8_t v, const cBitmapConvertOptions& o) {
        return ConvertPixelIndex(v, pal[entry * 4 + 2], pal[entry * 4 + 1], pal[entry * 4], o, pal.data());
    };
    cBitmapConvertOptions none;
    none.m_bUseTransparent = 0;
    cBitmapConvertOptions trans3;
    trans3.m_nTransparentIndex = 3;
    cBitmapConvertOptions line5;
    line5.m_bUseTransparent = 0;
    line5.m_bReplaceLine = 1;
    line5.m_nLineFrom = 5;
    line5.m_nLineTo = 12;
    cBitmapConvertOptions both = line5;
    both.m_bUseTransparent = 1;
    both.m_nTransparentIndex = 5;
    struct Case {
        const char* what;
        const cBitmapConvertOptions* options;
        uint8_t v;
        int entry;   // the game entry whose colour v has
        int out;
    };
    const Case cases[] = {
        {"nearest 0", &none, 3, 0, 52},
        {"nearest 255", &none, 3, 255, 31},
        {"nearest 220", &none, 3, 220, 16},
        {"nearest 100", &none, 3, 100, 100},
        {"transparent index", &trans3, 3, 100, 0},
        {"not the transparent index, nearest 0", &trans3, 4, 0, 52},
        {"line colour", &line5, 5, 100, 12},
        {"line colour off its index", &line5, 6, 100, 100},
        {"transparent wins over line", &both, 5, 100, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.out, colourOf(c.entry, c.v, *c.options)) << c.what;
}

TEST(BitmapConvert, FileConvertedAndReadBack)
{
    tw_test::TempDir dir;
    const std::vector<uint8_t> game = GamePalette(), edit = EditPalette();
    // Input entry k has the colour of game entry kEntries[k]; pixels use
    // every input index, in a width that needs row padding.
    const int kEntries[] = {100, 0, 255, 220, 17, 100, 3};
    tw_test::BmpSpec spec;
    spec.width = 5;
    spec.height = 3;
    spec.bitCount = 8;
    for (int e : kEntries)
        spec.palette.push_back(Rgb(game, e));
    spec.palette.resize(256, 0x00FFFFFF);
    spec.pixels = {0, 1, 2, 3, 4, 5, 6, 0, 1, 2, 3, 4, 5, 6, 0};
    for (bool topDown : {false, true}) {
        SCOPED_TRACE(topDown ? "top-down input" : "bottom-up input");
        spec.topDown = topDown;
        ASSERT_TRUE(SysCreateDirectory("out"));
        ASSERT_TRUE(tw_test::WriteFileBytes("in.bmp", tw_test::MakeBmp(spec)));
        cBitmapConvertOptions o;
        o.m_nTransparentIndex = 0;   // input index 0 becomes 0 although its colour is entry 100's
        o.m_bReplaceLine = 1;
        o.m_nLineFrom = 6;
        o.m_nLineTo = 13;
        ASSERT_EQ(kConvertDone, ConvertBitmapFile("in.bmp", "out\\in.bmp", o, game.data(), edit.data()));

        const std::vector<uint8_t> bytes = tw_test::ReadFileBytes("out\\in.bmp");
        ASSERT_EQ(14u + 40u + 1024u + 8u * 3u, bytes.size());
        int32_t height;
        std::memcpy(&height, bytes.data() + 22, 4);
        EXPECT_EQ(3, height);   // written bottom-up
        EXPECT_EQ(8, bytes[28]);
        uint8_t table[1024];
        BuildConvertedPalette(table, game.data(), edit.data());
        EXPECT_EQ(0, std::memcmp(table, bytes.data() + 54, 1024));
        EXPECT_EQ(0, std::memcmp(edit.data() + 10 * 4, table + 10 * 4, 24));
        EXPECT_EQ(0, std::memcmp(game.data() + 16 * 4, table + 16 * 4, 192 * 4));
        EXPECT_EQ(0, std::memcmp(edit.data() + 208 * 4, table + 208 * 4, 32 * 4));
        EXPECT_EQ(0, std::memcmp(game.data() + 240 * 4, table + 240 * 4, 16 * 4));

        cBmpImage image;
        ASSERT_TRUE(ReadBmpFile("out\\in.bmp", &image));
        const uint8_t want[] = {0, 52, 31, 16, 17, 100, 13};
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                EXPECT_EQ(want[spec.pixels[y * 5 + x]], image.m_bits[y * image.m_nPitch + x]) << x << "," << y;
        ASSERT_TRUE(SysRemoveTree("out"));
    }
}

TEST(BitmapConvert, RefusedFilesWriteNothingAndAreNamed)
{
    tw_test::TempDir dir;
    const std::vector<uint8_t> game = GamePalette(), edit = EditPalette();
    tw_test::BmpSpec deep;
    deep.width = 2;
    deep.height = 2;
    deep.bitCount = 24;
    deep.pixels = {1, 2, 3, 4};
    ASSERT_TRUE(tw_test::WriteFileBytes("deep.bmp", tw_test::MakeBmp(deep)));
    tw_test::BmpSpec ok;
    ok.width = 2;
    ok.height = 2;
    ok.bitCount = 8;
    ok.palette.assign(256, 0);
    ok.pixels = {1, 2, 3, 4};
    std::vector<uint8_t> lying = tw_test::MakeBmp(ok);
    lying[10] = 0xF0;   // pixel offset past the file's end
    lying[11] = 0xFF;
    ASSERT_TRUE(tw_test::WriteFileBytes("lying.bmp", lying));
    ASSERT_TRUE(tw_test::WriteFileBytes("ok.bmp", tw_test::MakeBmp(ok)));
    const cBitmapConvertOptions o;

    struct Case {
        const char* in;
        const char* out;
        eBitmapConvertResult result;
        const char* text;
    };
    const Case cases[] = {
        {"deep.bmp", "deep_out.bmp", kConvertNot256, "deep.bmp は256色ではありません！"},
        {"missing.bmp", "missing_out.bmp", kConvertLoadFailed, "missing.bmp のロードに失敗！"},
        {"lying.bmp", "lying_out.bmp", kConvertLoadFailed, "lying.bmp のロードに失敗！"},
        // A missing output folder is not made.
        {"ok.bmp", "nofolder\\ok.bmp", kConvertWriteFailed, "nofolder\\ok.bmp のオープンに失敗！"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.result, ConvertBitmapFile(c.in, c.out, o, game.data(), edit.data())) << c.in;
        EXPECT_FALSE(SysPathExists(c.out)) << c.in;
        EXPECT_EQ(std::string(c.text), ConvertFailureText(c.result, c.in, c.out).Str());
    }
    EXPECT_TRUE(ConvertFailureText(kConvertDone, "a", "b").IsEmpty());

    // Over the input itself: replaced, and no new file left beside it.
    const std::vector<uint8_t> before = tw_test::ReadFileBytes("ok.bmp");
    ASSERT_EQ(kConvertDone, ConvertBitmapFile("ok.bmp", "ok.bmp", o, game.data(), edit.data()));
    EXPECT_NE(before, tw_test::ReadFileBytes("ok.bmp"));
    EXPECT_FALSE(SysPathExists("ok.bmp.new"));
}

TEST(BitmapConvert, OutputPaths)
{
    struct Case {
        const char* in;
        int overwrite;
        const char* out;
    };
    const Case cases[] = {
        {"bmp\\chara\\a.bmp", 0, "bmp\\convert\\a.bmp"},
        {"bmp\\chara\\a.bmp", 1, "bmp\\chara\\a.bmp"},
        {"a.bmp", 0, "bmp\\convert\\a.bmp"},
        {"C:\\x\\表.bmp", 0, "bmp\\convert\\表.bmp"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(c.out), ConvertOutputPath(c.in, c.overwrite, "bmp\\convert").Str()) << c.in;
    // An absolute path longer than a path buffer keeps its whole file name.
    const std::string deep = "C:\\" + std::string(300, 'd') + "\\long.bmp";
    EXPECT_EQ("bmp\\convert\\long.bmp", ConvertOutputPath(deep.c_str(), 0, "bmp\\convert").Str());
}

// The output folder is kept in the editor's settings, which travel with the
// folder: an output is written only inside the working folder.
TEST(BitmapConvert, AnOutputIsAllowedOnlyInsideTheWorkingFolder)
{
    tw_test::TempDir dir;
    ASSERT_TRUE(SysCreateDirectory("game"));
    std::filesystem::current_path("game");
    const std::string inside = (std::filesystem::current_path() / "bmp" / "a.bmp").string();
    const std::string above = (std::filesystem::current_path().parent_path() / "a.bmp").string();
    const struct {
        std::string out;
        bool allowed;
    } cases[] = {
        {"bmp\\convert\\a.bmp", true},
        {".\\bmp\\convert\\\\a.bmp", true},
        {"bmp\\..\\a.bmp", true},
        {inside, true},
        {"..\\a.bmp", false},
        {"bmp\\..\\..\\a.bmp", false},
        {"bmp/../../a.bmp", false},
        {above, false},
        {"\\\\server\\share\\a.bmp", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.allowed, IsConvertOutputAllowed(c.out.c_str())) << c.out;
    EXPECT_EQ("..\\a.bmp は作業フォルダの外なので、書き込みませんでした！",
              ConvertFailureText(kConvertOutsideFolder, "bmp\\a.bmp", "..\\a.bmp").Str());
}

// Without overwriting, an output is refused when it names a listed input or
// an earlier output: compared as Windows compares names.
TEST(BitmapConvert, SamePathComparesAsWindowsNamesFiles)
{
    const struct {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"bmp\\convert\\a.bmp", "bmp\\convert\\a.bmp", true},
        {"bmp\\convert\\a.bmp", "BMP/Convert\\A.BMP", true},
        {"bmp\\convert\\a.bmp", "bmp\\convert\\b.bmp", false},
        {"bmp\\convert\\a.bmp", "bmp\\convert\\a.bmpx", false},
        // "表" ends in the byte of '\\', "ア" and "ｱ" differ only in width:
        // double-byte characters are compared as they are.
        {"bmp\\表.bmp", "bmp\\表.bmp", true},
        {"bmp\\表.bmp", "bmp\\\x95/.bmp", false},
        {"bmp\\ア.bmp", "bmp\\ｱ.bmp", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.same, SameConvertPath(c.a, c.b)) << c.a << " " << c.b;
}

TEST(BitmapConvert, ListTakesEachPathOnceAndAtMostAThousand)
{
    cCheckedVector<cString> list;
    EXPECT_EQ(1, AddConvertFile(list, "bmp\\a.bmp"));
    EXPECT_EQ(0, AddConvertFile(list, "bmp\\a.bmp"));
    EXPECT_EQ(1, AddConvertFile(list, "bmp\\A.bmp"));   // exact comparison
    while (list.Count() < kConvertListMax)
        ASSERT_EQ(1, AddConvertFile(list, ("f" + std::to_string(list.Count()) + ".bmp").c_str()));
    EXPECT_EQ(-1, AddConvertFile(list, "more.bmp"));
    EXPECT_EQ(0, AddConvertFile(list, "bmp\\a.bmp"));
    EXPECT_EQ(kConvertListMax, list.Count());
}

TEST(BitmapConvert, DroppedFoldersGiveTheirBitmapsAndFilesNeedTheExtension)
{
    tw_test::TempDir dir;
    ASSERT_TRUE(SysCreateDirectory("pics"));
    ASSERT_TRUE(SysCreateDirectory("pics\\sub"));
    ASSERT_TRUE(SysCreateDirectory("pics\\dir.bmp"));
    for (const char* f : {"pics\\a.bmp", "pics\\b.png", "pics\\sub\\c.bmp", "loose.bmp", "LOUD.BMP", "note.txt"})
        ASSERT_TRUE(tw_test::WriteFileBytes(f, {1}));

    cCheckedVector<cString> list;
    for (const char* p : {"pics", "loose.bmp", "LOUD.BMP", "note.txt", "loose.bmp", "pics"})
        EXPECT_TRUE(AddDroppedPath(list, p)) << p;
    std::vector<std::string> got;
    for (int i = 0; i < list.Count(); ++i)
        got.push_back(list.At(i).Str());
    EXPECT_EQ((std::vector<std::string>{"pics\\a.bmp", "loose.bmp"}), got);

    // A full list leaves the dropped files out and says so.
    while (list.Count() < kConvertListMax)
        AddConvertFile(list, ("f" + std::to_string(list.Count())).c_str());
    ASSERT_TRUE(tw_test::WriteFileBytes("new.bmp", {1}));
    EXPECT_FALSE(AddDroppedPath(list, "new.bmp"));
    EXPECT_TRUE(AddDroppedPath(list, "loose.bmp"));   // already there
    EXPECT_EQ(kConvertListMax, list.Count());
}
