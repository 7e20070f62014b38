// The editor's graphic sheets loaded from the sample game as drawing
// surfaces: mirrored copies, the chip picker's composed sources with their
// masks, the two backgrounds, and the chara special bitmaps with their
// failures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/platform/Sys.h"
#include "common/window/GdiImage.h"
#include "editor/shell/graphics/win32/EditGraphics.h"
#include "tests/support/TestSupport.h"
#include "tools/sample/SampleGame.h"

using namespace tw_test;

namespace {

// The message texts caught since the last clear; the hook, the fixture and the tests share this
// one list.
std::vector<std::string> g_graphicsBoxes;
// Answering IDOK at once keeps a box from stopping the run to wait for a click.
int RecordBox(const char* text, const char*, UINT)
{
    g_graphicsBoxes.push_back(text);
    return IDOK;
}

// Rows are stepped by the padded stride of an 8-bit image, not by the width. There is no range
// check, so the surface must be loaded and the point inside it.
uint8_t Pixel(const cGdiSurface& s, int32_t x, int32_t y)
{
    return static_cast<const uint8_t*>(s.m_lpBits)[static_cast<size_t>(y) * GdiStride(s.m_nWidth, 8) + x];
}
// The mask is read as one byte per pixel with the same stride as the colours, so one (x, y)
// addresses both.
uint8_t MaskPixel(const cGdiSurface& s, int32_t x, int32_t y)
{
    return static_cast<const uint8_t*>(s.m_lpMaskBits)[static_cast<size_t>(y) * GdiStride(s.m_nWidth, 8) + x];
}

// Every pixel of the mirrored copy is the plain sheet's pixel mirrored
// inside its cell of cell pixels.
bool MirroredByCells(const cGdiSurface& plain, const cGdiSurface& mirror, int32_t cell)
{
    if (plain.m_nWidth != mirror.m_nWidth || plain.m_nHeight != mirror.m_nHeight)
        return false;
    // Columns after the last full cell have no mirror partner and are not compared: a width of 100
    // with cells of 32 checks 96 columns.
    const int32_t whole = plain.m_nWidth / cell * cell;
    // With cells of 32, x = 40 lies in the cell starting at 32, 8 pixels in, so it must match
    // plain column 32 + 31 - 8 = 55.
    for (int32_t y = 0; y < plain.m_nHeight; ++y)
        for (int32_t x = 0; x < whole; ++x)
            if (Pixel(mirror, x, y) != Pixel(plain, x / cell * cell + cell - 1 - x % cell, y))
                return false;
    return true;
}

// A rectangle of one surface equals one of another.
bool SameRect(const cGdiSurface& a, int32_t ax, int32_t ay, const cGdiSurface& b, int32_t bx, int32_t by, int32_t w,
              int32_t h)
{
    // Nothing is clipped: the rectangle has to lie inside both surfaces.
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            if (Pixel(a, ax + x, ay + y) != Pixel(b, bx + x, by + y))
                return false;
    return true;
}

class EditGraphicsTest : public ::testing::Test {
protected:
    // As a member it is destroyed only after TearDown has released the graphics.
    TempDir m_dir;
    void SetUp() override
    {
        ASSERT_TRUE(sample_game::WriteSampleGame("テストゲーム"));
        ASSERT_TRUE(LoadPaletteTable("bmp\\plt\\Palette.bmp"));
        // The list is global and would otherwise carry one test's boxes into the next.
        g_graphicsBoxes.clear();
        SysSetMessageBoxHook(RecordBox);
    }
    void TearDown() override
    {
        // The sheets are global too, so they are released here, while the hook still catches any
        // box.
        ReleaseEditGraphics();
        SysSetMessageBoxHook(nullptr);
    }
};

} // namespace

TEST_F(EditGraphicsTest, SheetsLoadWithTheirMirroredCopiesAndPickerSources)
{
    ASSERT_TRUE(LoadEditGraphics("", ""));
    EXPECT_TRUE(g_graphicsBoxes.empty());
    for (int32_t i = 0; i < kEditSheetCount; ++i) {
        // With both background names empty the load still succeeds, and just these two slots stay
        // without a surface.
        const bool shown = i != kSheetBack && i != kSheetWorldBack;
        EXPECT_EQ(shown, EditGraphics[i].m_Surface.m_hDC != nullptr) << i;
    }
    EXPECT_STREQ("bmp\\Character1.bmp", EditGraphics[kSheetChara + 1].m_szFile);
    for (int32_t k = 0; k < kCharaSheetCount; ++k)
        EXPECT_TRUE(MirroredByCells(EditGraphics[kSheetChara + 2 * k].m_Surface,
                                    EditGraphics[kSheetChara + 2 * k + 1].m_Surface, 32))
            << k;
    EXPECT_TRUE(MirroredByCells(EditGraphics[kSheetShot].m_Surface, EditGraphics[kSheetShotMirror].m_Surface, 16));

    // The composed sources hold the copies, colour 0 elsewhere, and are
    // transparent exactly where colour 0 stands.
    const cGdiSurface& shots = EditGraphics[kSheetPickShot].m_Surface;
    // The sizes are asserted before any pixel is read, since the helpers do not check their range.
    ASSERT_EQ(256, shots.m_nWidth);
    ASSERT_EQ(480, shots.m_nHeight);
    // A 16-pixel chip sits centred in a 32-pixel cell with a margin of 8: chip 1 lands at y = 32 +
    // 8 = 40 and comes from y = 16 of the sheet.
    EXPECT_TRUE(SameRect(shots, 8, 40, EditGraphics[kSheetShot].m_Surface, 0, 16, 16, 16));  // column 0, chip 1
    EXPECT_EQ(0, Pixel(shots, 0, 0));
    EXPECT_EQ(0, Pixel(shots, 31, 31));
    // Guards against a blank sheet, which could satisfy the mask check below without a chip drawn.
    bool drawn = false;
    for (int32_t y = 0; y < shots.m_nHeight; ++y)
        for (int32_t x = 0; x < shots.m_nWidth; ++x) {
            const uint8_t p = Pixel(shots, x, y);
            drawn = drawn || p != 0;
            // ASSERT ends the test at the first wrong pixel instead of reporting up to 256 x 480
            // of them.
            ASSERT_EQ(p == 0 || p == GdiTransparentIndex(), MaskPixel(shots, x, y) == 255) << x << "," << y;
        }
    EXPECT_TRUE(drawn);
    const cGdiSurface& charas = EditGraphics[kSheetPickChara].m_Surface;
    EXPECT_TRUE(SameRect(charas, 0, 0, EditGraphics[kSheetChara].m_Surface, 0, 0, 32, 480));
    const cGdiSurface& blocks = EditGraphics[kSheetPickBlock].m_Surface;
    const cGdiSurface& blockSheet = EditGraphics[kSheetBlock].m_Surface;
    EXPECT_TRUE(SameRect(blocks, 0, 0, blockSheet, 0, 0, blockSheet.m_nWidth, 480));
}

TEST_F(EditGraphicsTest, BackgroundsLoadWhenTheyCanAndAreLeftOutOtherwise)
{
    ASSERT_TRUE(LoadEditGraphics("bmp\\Title.bmp", "bmp\\WorldBack.bmp"));
    EXPECT_NE(nullptr, EditGraphics[kSheetBack].m_Surface.m_hDC);
    EXPECT_NE(nullptr, EditGraphics[kSheetWorldBack].m_Surface.m_hDC);
    EXPECT_STREQ("bmp\\Title.bmp", EditGraphics[kSheetBack].m_szFile);

    const char* const refused[] = {"", "bmp\\Gone.bmp", "..\\Title.bmp", "C:\\Title.bmp"};
    for (const char* file : refused) {
        // On the first pass Title.bmp is still loaded, so a refused reload must also drop the old
        // surface and its file name.
        EXPECT_FALSE(ReloadBackSheet(kSheetBack, file)) << file;
        EXPECT_EQ(nullptr, EditGraphics[kSheetBack].m_Surface.m_hDC) << file;
        EXPECT_STREQ("", EditGraphics[kSheetBack].m_szFile) << file;
    }
    EXPECT_TRUE(g_graphicsBoxes.empty());
    // Only the two backgrounds take other files.
    EXPECT_FALSE(ReloadBackSheet(kSheetBlock, "bmp\\Title.bmp"));
    // Unlike a refused background, a sheet that may not be replaced keeps its surface.
    EXPECT_NE(nullptr, EditGraphics[kSheetBlock].m_Surface.m_hDC);
}

TEST_F(EditGraphicsTest, SpecialBitmapsGetTwoSurfacesEach)
{
    // Record i owns surfaces 2i (plain) and 2i + 1 (mirrored), so 4 records give 8 entries; record
    // 2 gets no path yet.
    cCheckedVector<cDbCharaExcBmp> table(4);
    table.At(0).m_strPath = "bmp\\Block.bmp";  // record 0 stands for none
    table.At(1).m_strPath = "bmp\\Character1.bmp";
    table.At(3).m_strPath = "bmp\\Character1.bmp";
    table.At(3).m_bGiant = 1;
    table.At(3).m_nGiantSize = 2;
    cCheckedVector<cGdiSurface> list;
    ASSERT_TRUE(LoadCharaExcBitmaps(list, table));
    ASSERT_EQ(8, list.Count());
    const bool loaded[] = {false, false, true, true, false, false, true, true};
    for (int32_t i = 0; i < 8; ++i)
        EXPECT_EQ(loaded[i], list.At(i).m_hDC != nullptr) << i;
    EXPECT_TRUE(MirroredByCells(list.At(2), list.At(3), 32));
    // A giant of size 2 is mirrored in cells of 2 x 32 = 64 pixels.
    EXPECT_TRUE(MirroredByCells(list.At(6), list.At(7), 64));

    // A file that is gone or outside the folder stops the load with one box.
    for (const char* file : {"bmp\\chara_sp\\Gone.bmp", "..\\Character1.bmp"}) {
        // Cleared on each pass so that the count below covers this file alone.
        g_graphicsBoxes.clear();
        table.At(2).m_strPath = file;
        EXPECT_FALSE(LoadCharaExcBitmaps(list, table)) << file;
        ASSERT_EQ(1u, g_graphicsBoxes.size()) << file;
        EXPECT_EQ(std::string(file) + " の読み込みに失敗！", g_graphicsBoxes[0]);
    }
}
