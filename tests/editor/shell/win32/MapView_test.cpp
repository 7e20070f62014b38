// The map view drawn onto a real drawing surface: a small stage with a
// block, a chara and an item at known cells, drawn from sheets the test
// writes, compared pixel by pixel with the sheets' cells; the grid, the
// guides and the pen cursor in their colours.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "common/window/GdiImage.h"
#include "editor/data/StageDocument.h"
#include "editor/shell/graphics/win32/EditGraphics.h"
#include "editor/shell/graphics/win32/MapView.h"
#include "game/data/records/Database.h"
#include "tests/common/render/BmpFixture.h"
#include "tests/support/TestSupport.h"

using namespace tw_test;

namespace {

constexpr uint32_t kKey = 0xFF00FF;       // the sheets' transparent colour
constexpr uint32_t kBack = 0;             // colour 0: black, whatever the palette's entry 0 (the key colour)

// Every 32 x 32 cell of a sheet in its own colour (sheet tag, column, row);
// with bHole its top-left 16 x 16 quarter is the key colour.
uint32_t CellColour(int tag, int col, int row) { return static_cast<uint32_t>(tag << 16 | (col + 1) << 8 | (row + 1)); }

std::string WriteSheet(const char* name, int tag, int w, int h, int cell, bool bHole)
{
    BmpSpec s{w, h, 24, {}, std::vector<uint32_t>(static_cast<size_t>(w * h))};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool hole = bHole && x % cell < cell / 2 && y % cell < cell / 2;
            s.pixels[static_cast<size_t>(y * w + x)] = hole ? kKey : CellColour(tag, x / cell, y / cell);
        }
    EXPECT_TRUE(WriteFileBytes(name, MakeBmp(s)));
    return name;
}

uint32_t Px(const cGdiSurface& s, int x, int y)
{
    const uint8_t* p = static_cast<const uint8_t*>(s.m_lpBits) + y * s.m_bm.bmWidthBytes + x * 4;
    return static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[0];
}

class MapViewDraw : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_stage = Stage;
        m_db = Database;
        const uint8_t key[4] = {0xFF, 0x00, 0xFF, 0};
        SetDrawColor(key);
        GdiPalette()[0] = 0x1E;
        GdiPalette()[1] = 0x14;
        GdiPalette()[2] = 0x0A;
        // Blocks without a mask, the others masked; chara sheet 0 plain and
        // mirrored by cells of 32; items of 64-pixel columns; the mini
        // sheet of 16-pixel cells.
        ASSERT_TRUE(EditGraphics[kSheetBlock].m_Surface.LoadBmp(WriteSheet("b.bmp", 1, 64, 480, 32, true).c_str(), 0, 0, 0, 0));
        const std::string chara = WriteSheet("c.bmp", 2, 640, 480, 32, true);
        ASSERT_TRUE(EditGraphics[kSheetChara].m_Surface.LoadBmp(chara.c_str(), 0, 1, 0, 0));
        ASSERT_TRUE(EditGraphics[kSheetChara + 1].m_Surface.LoadBmp(chara.c_str(), 0, 1, 32, 0));
        ASSERT_TRUE(EditGraphics[kSheetItem].m_Surface.LoadBmp(WriteSheet("i.bmp", 3, 128, 480, 32, true).c_str(), 0, 1, 0, 0));
        ASSERT_TRUE(
            EditGraphics[kSheetItemMini].m_Surface.LoadBmp(WriteSheet("m.bmp", 4, 64, 240, 16, true).c_str(), 0, 1, 0, 0));
        ASSERT_TRUE(EditGraphics[kSheetMark].m_Surface.LoadBmp(WriteSheet("k.bmp", 5, 64, 480, 32, true).c_str(), 0, 1, 0, 0));
        ASSERT_TRUE(m_view.Create(640, 480, 32, 0));

        Stage.SetDefault();
        ASSERT_TRUE(SetSize(Stage, 30, 20, 0, 0));
        // A block at (2, 1) showing block cell 16 (column 1, row 1), an item
        // on it (item cell 1), a right-facing chara at (3, 1) of sheet 0
        // row 1, frame 2, and at (4, 2) one of row 2 with mark 1.
        Stage.m_BlockGrid.At(CellIndex(Stage, 2, 1)).m_sGraphic = 16;
        Stage.m_ItemGrid.At(CellIndex(Stage, 2, 1)).m_sGraphic = 1;
        cEdChara& c = Stage.m_CharaGrid.At(CellIndex(Stage, 3, 1));
        c.m_sGraphic = 1;
        c.m_sGraphicOffset = 2;
        c.m_bFacingRight = 1;
        cEdChara& marked = Stage.m_CharaGrid.At(CellIndex(Stage, 4, 2));
        marked.m_sGraphic = 2;
        marked.m_byMarkDisplay = 1;
        marked.m_sMark = 1;
        Database.m_AnimeSets.resize(1);
    }
    void TearDown() override
    {
        for (int i = 0; i < kEditSheetCount; ++i)
            EditGraphics[i].m_Surface.Release();
        Stage = m_stage;
        Database = m_db;
    }

    void Draw(int32_t open, const cMapView& view, const cPenState& pen)
    {
        cPenPatterns patterns;
        patterns.m_lpBlocks = &m_brush;
        DrawMapView(&m_view, open, view, pen, patterns);
        GdiFlush();
    }

    TempDir m_dir;
    cEdStage m_stage;
    cDatabase m_db;
    cGdiSurface m_view;
    cCheckedVector<cEdBlock> m_brush;
};

cMapView FullView(int col, int row)
{
    cMapView v;
    v.m_nWidth = 640;
    v.m_nHeight = 480;
    v.m_nCol = col;
    v.m_nRow = row;
    return v;
}

TEST_F(MapViewDraw, PlacedElementsShowTheirSheetCells)
{
    cPenState pen;
    pen.m_nMode = 3;
    pen.m_nCursorX = 10;
    pen.m_nCursorY = 10;
    Draw(1, FullView(0, 0), pen);

    // The block cell (64..95, 32..63): block sheet cell (1, 1) (no mask:
    // its hole is copied as black) but the top-right quarter, which shows
    // the item's mini chip (cell (0, 1) of the mini sheet) whose own hole
    // lets the block through.
    EXPECT_EQ(Px(m_view, 64 + 20, 32 + 20), CellColour(1, 1, 1));
    EXPECT_EQ(Px(m_view, 64 + 2, 32 + 2), 0u);
    EXPECT_EQ(Px(m_view, 64 + 28, 32 + 12), CellColour(4, 0, 1));
    EXPECT_EQ(Px(m_view, 64 + 18, 32 + 3), CellColour(1, 1, 1));

    // The right-facing chara: mirrored frame 2 of row 1, its hole now in the
    // top-right quarter, showing the background there.
    EXPECT_EQ(Px(m_view, 96 + 4, 32 + 4), CellColour(2, 2, 1));
    EXPECT_EQ(Px(m_view, 96 + 20, 32 + 20), CellColour(2, 2, 1));
    EXPECT_EQ(Px(m_view, 96 + 24, 32 + 6), kBack);

    // The mark (column 0, row 1 of the mark sheet) over the chara at (4, 2):
    // in both holes the background shows.
    EXPECT_EQ(Px(m_view, 128 + 20, 64 + 20), CellColour(5, 0, 1));
    EXPECT_EQ(Px(m_view, 128 + 4, 64 + 4), kBack);

    // Empty cells show colour 0; white grid lines every 32 pixels.
    EXPECT_EQ(Px(m_view, 5 * 32 + 10, 3 * 32 + 10), kBack);
    EXPECT_EQ(Px(m_view, 5 * 32, 3 * 32 + 10), 0xFFFFFFu);
    EXPECT_EQ(Px(m_view, 5 * 32 + 10, 3 * 32), 0xFFFFFFu);
    // The centre guide, and the cursor's 2-pixel frame at cell (10, 10).
    EXPECT_EQ(Px(m_view, 304, 100), 0xFF4020u);
    EXPECT_EQ(Px(m_view, 100, 256), 0xFF4020u);
    EXPECT_EQ(Px(m_view, 320 + 10, 320), 0x8000FFu);
    EXPECT_EQ(Px(m_view, 320 + 10, 319), 0x8000FFu);
    EXPECT_EQ(Px(m_view, 320 + 10, 320 + 10), kBack);
}

TEST_F(MapViewDraw, ScrolledViewScrollGuidesAndNoStage)
{
    Stage.m_bScrollLeftOn = 1;
    Stage.m_nScrollLeft = 2;
    cPenState pen;
    pen.m_nMode = kPenModeSelect;  // no drag: no cursor at all
    // One column and row on: the block now at cell (1, 0) of the view.
    Draw(1, FullView(1, 1), pen);
    EXPECT_EQ(Px(m_view, 32 + 20, 20), CellColour(1, 1, 1));
    // The left scroll limit just left of column 2, now the view's column 1.
    EXPECT_EQ(Px(m_view, 31, 100), 0x20FF40u);
    // The centre guide has not moved.
    EXPECT_EQ(Px(m_view, 304, 100), 0xFF4020u);

    // No stage open: colour 0 everywhere, no grid.
    Draw(0, FullView(0, 0), pen);
    for (int y = 0; y < 480; y += 31)
        for (int x = 0; x < 640; x += 29)
            ASSERT_EQ(Px(m_view, x, y), kBack) << x << "," << y;
}

TEST_F(MapViewDraw, RectanglePreviewShowsThePatternTiledInItsCells)
{
    m_brush.resize(1);
    m_brush.At(0).m_sGraphic = 3;  // block cell (0, 3)
    cPenState pen;
    pen.m_nMode = 2;
    pen.m_bDragging = pen.m_bLeftHeld = true;
    pen.m_nStartX = 6;
    pen.m_nStartY = 6;
    pen.m_nCursorX = 5;
    pen.m_nCursorY = 5;
    Draw(1, FullView(0, 0), pen);
    for (int cy : {5, 6})
        for (int cx : {5, 6})
            EXPECT_EQ(Px(m_view, cx * 32 + 20, cy * 32 + 20), CellColour(1, 0, 3)) << cx << "," << cy;
    // The frame of the whole rectangle, not of each cell.
    EXPECT_EQ(Px(m_view, 5 * 32 + 40, 5 * 32), 0x8000FFu);
    EXPECT_NE(Px(m_view, 6 * 32 + 10, 6 * 32 + 1), 0x8000FFu);
}

} // namespace
