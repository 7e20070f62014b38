// What the map view draws, without a device: the sheet cells of a chip by
// its graphic source, the cells of a view, the guide lines, the walked cells
// of a line and a rectangle, and the pen cursor of each pen mode.
#include <gtest/gtest.h>

#include <vector>

#include "editor/data/StageDocument.h"
#include "editor/shell/graphics/MapDraw.h"
#include "game/data/records/Database.h"

namespace {

// The planning code looks up animation sets and special bitmaps in the global Database, so each
// test gets a small known one and the former contents are put back afterwards.
class MapDraw : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The copy has to be taken before the first change below, or TearDown would restore the
        // test's own records.
        m_db = Database;
        // Animation set 1 adds 4 while invincible, 8 as a block and 2 flying;
        // special bitmap 1 has plain cells, 2 cells of 2 x 2 blocks.
        Database.m_AnimeSets.resize(2);
        Database.m_AnimeSets.At(1).m_nInvincibleShift = 4;
        Database.m_AnimeSets.At(1).m_nBlockShift = 8;
        Database.m_AnimeSets.At(1).m_nFlyShift = 2;
        // Records 0 to 2 exist, so number 3 is the first one missing; likewise two animation sets
        // make set 7 unknown.
        Database.m_CharaExcBmps.resize(3);
        Database.m_CharaExcBmps.At(1).m_bGiant = 0;
        Database.m_CharaExcBmps.At(2).m_bGiant = 1;
        Database.m_CharaExcBmps.At(2).m_nGiantSize = 2;
    }
    // Runs even when an ASSERT ends the test early, so the changed tables don't reach later tests.
    void TearDown() override { Database = m_db; }
    cDatabase m_db;
};

cChipBlit Blit(int sheet, int exc, int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh)
{
    return {sheet, exc, sx, sy, sw, sh, dx, dy, dw, dh};
}
// A whole 32 x 32 cell at its own size. The -1 says that no special bitmap is used; blits from a
// special bitmap have -1 as their sheet instead.
cChipBlit Full(int sheet, int sx, int sy) { return Blit(sheet, -1, sx, sy, 32, 32, 0, 0, 32, 32); }
// The small form: the same 32 x 32 source shrunk to 16 x 16 in the top right quarter of the cell.
cChipBlit Quarter(int sheet, int sx, int sy) { return Blit(sheet, -1, sx, sy, 32, 32, 16, 0, 16, 16); }

std::vector<cChipBlit> Plan(const cChipLook& look, bool small)
{
    std::vector<cChipBlit> out;
    PlanChip(look, small, out);
    return out;
}

// Uses EXPECT rather than ASSERT because a gtest ASSERT returns without a value, which a function
// returning a stage can't do.
cEdStage Sized(int w, int h)
{
    cEdStage s;
    s.SetDefault();
    EXPECT_TRUE(SetSize(s, w, h, 0, 0));
    return s;
}

TEST_F(MapDraw, ChipsOfEverySourceComeFromTheirSheetCells)
{
    cEdChara right;
    right.m_bFacingRight = 1;
    // With frame 1 this makes 1 + 2 + 8 = 11, hence x = 32 * 11 in the case below. The set's
    // invincible shift of 4 must stay out of the sum.
    cEdChara shifted;  // flying and a block: 2 + 8 frames on
    shifted.m_sAnimeSet = 1;
    shifted.m_byFlying = 1;
    shifted.m_byBlock = 1;
    cEdChara unknownSet;
    unknownSet.m_sAnimeSet = 7;
    unknownSet.m_byFlying = 1;
    struct Case {
        const char* what;
        int source, number, frame;
        const cEdChara* chara;
        bool small;
        std::vector<cChipBlit> want;
    };
    // Sheets are numbered down the columns, 15 cells each: block 17 is 15 + 2, column 1, row 2.
    // Chara 31 is 2 * 15 + 1, third sheet, row 1, with the frame choosing the column; 120 / 15 = 8
    // is past the last sheet. Items step 64 pixels a column and ignore the frame. Shots have 30 to
    // a column. Special bitmap n uses surface 2 * n, or 2 * n + 1 when mirrored; frame 17 is 16 +
    // 1 with plain cells, frame 9 is 8 + 1 with giant ones.
    const Case cases[] = {
        {"block 17: column 1, row 2", 0, 17, 0, nullptr, false, {Full(kSheetBlock, 32, 64)}},
        {"block small", 0, 17, 0, nullptr, true, {Quarter(kSheetBlock, 32, 64)}},
        {"nothing for number 0", 0, 0, 0, nullptr, false, {}},
        {"chara sheet 2 row 1 frame 3", 1, 31, 3, nullptr, false, {Full(kSheetChara + 4, 96, 32)}},
        {"right-facing chara: mirrored copy", 1, 31, 3, &right, false, {Full(kSheetChara + 5, 96, 32)}},
        {"animation-set offsets added", 1, 2, 1, &shifted, false, {Full(kSheetChara, 32 * 11, 64)}},
        {"an unknown set adds nothing", 1, 2, 1, &unknownSet, false, {Full(kSheetChara, 32, 64)}},
        {"block in chara frame 22: mirrored at x - 640", 1, 16, 22, nullptr, false, {Full(kSheetChara + 3, 64, 32)}},
        {"chara sheet past the eighth", 1, 120, 0, nullptr, false, {}},
        {"item 16 full", 2, 16, 5, nullptr, false, {Full(kSheetItem, 64, 32)}},
        {"item 16 small: mini sheet", 2, 16, 5, nullptr, true,
         {Blit(kSheetItemMini, -1, 32, 16, 16, 16, 16, 0, 16, 16)}},
        {"shot 31 centred", 3, 31, 0, nullptr, false, {Blit(kSheetShot, -1, 32, 16, 16, 16, 8, 8, 16, 16)}},
        {"shot of a right-facing chara", 3, 31, 0, &right, false,
         {Blit(kSheetShotMirror, -1, 32, 16, 16, 16, 8, 8, 16, 16)}},
        {"shot small", 3, 1, 0, nullptr, true, {Blit(kSheetShot, -1, 0, 16, 16, 16, 20, 4, 8, 8)}},
        {"special bitmap 1 frame 17", 4, 1, 17, nullptr, false, {Blit(-1, 2, 32, 32, 32, 32, 0, 0, 32, 32)}},
        {"special bitmap 1 small", 4, 1, 0, nullptr, true, {Blit(-1, 2, 0, 0, 32, 32, 16, 0, 16, 16)}},
        {"giant cells shrunk into the cell, right-facing", 4, 2, 9, &right, false,
         {Blit(-1, 5, 64, 64, 64, 64, 0, 0, 32, 32)}},
        {"special bitmap the table lacks", 4, 3, 0, nullptr, false, {}},
        {"unknown source", 9, 3, 0, nullptr, false, {}},
    };
    for (const Case& c : cases) {
        cChipLook look;
        look.m_nSource = c.source;
        look.m_nNumber = c.number;
        look.m_nFrame = c.frame;
        look.m_lpChara = c.chara;
        // Cases with a chara record also set the kind; the others keep the default of a fresh
        // look, so nothing carries over from case to case.
        if (c.chara)
            look.m_nKind = 1;
        EXPECT_EQ(Plan(look, c.small), c.want) << c.what;
    }
}

// The order in the list counts: the graphic comes first and the mark after it, so that the mark
// ends up on top.
TEST_F(MapDraw, MarksFollowTheGraphicAndNeverAnEmptyCell)
{
    cEdBlock block;
    block.m_sGraphic = 3;
    block.m_byMarkDisplay = 2;  // "editor only" shows here too
    block.m_sMark = 16;
    // Graphic 3 is column 0, row 3; mark 16 is 15 + 1, column 1, row 1.
    EXPECT_EQ(Plan(BlockLook(block), false), (std::vector<cChipBlit>{Full(kSheetBlock, 0, 96), Full(kSheetMark, 32, 32)}));
    EXPECT_EQ(Plan(BlockLook(block), true),
              (std::vector<cChipBlit>{Quarter(kSheetBlock, 0, 96), Quarter(kSheetMark, 32, 32)}));
    // The mark is still set here, yet graphic 0 means an empty cell and suppresses it.
    block.m_sGraphic = 0;
    EXPECT_TRUE(Plan(BlockLook(block), false).empty());

    // The records' own fields: a chara's frame is its shift, an item keeps
    // its source.
    cEdChara chara;
    // Graphic 5 gives row 5, y = 160; the offset 2 gives x = 64; facing right picks the mirrored
    // sheet at + 1.
    chara.m_sGraphic = 5;
    chara.m_sGraphicOffset = 2;
    chara.m_bFacingRight = 1;
    EXPECT_EQ(Plan(CharaLook(chara), false), (std::vector<cChipBlit>{Full(kSheetChara + 1, 64, 160)}));
    cEdItem item;
    item.m_sGraphic = 1;
    item.m_byMarkDisplay = 1;
    // Mark 0 is a real mark, the sheet's first cell, unlike graphic 0, which draws nothing.
    item.m_sMark = 0;
    EXPECT_EQ(Plan(ItemLook(item), true), (std::vector<cChipBlit>{Blit(kSheetItemMini, -1, 0, 16, 16, 16, 16, 0, 16, 16),
                                                                  Quarter(kSheetMark, 0, 0)}));
}

// 100 / 32 + 1 = 4 columns from column 3 would reach 6, but the stage ends at 4, leaving 2. 70 /
// 32 + 1 = 3 rows from row 1 fit exactly.
TEST_F(MapDraw, VisibleCellsTakeOneMoreRowAndColumnInsideTheStage)
{
    cEdStage s = Sized(5, 4);
    cMapView view;
    view.m_nWidth = 100;   // 3 whole columns and a part
    view.m_nHeight = 70;   // 2 whole rows and a part
    view.m_nCol = 3;
    view.m_nRow = 1;
    std::vector<cViewCell> cells = VisibleCells(s, view);
    ASSERT_EQ(cells.size(), 6u);  // columns 3 and 4, rows 1 to 3
    // A cell's index is (row << pitch exponent) + column, so the row pitch comes from the stage
    // and isn't assumed to equal its width of 5.
    const int pitchShift = s.m_nPitchExp;
    EXPECT_EQ(cells[0].m_nIndex, (1 << pitchShift) + 3);
    EXPECT_EQ(cells[0].m_nX, 0);
    EXPECT_EQ(cells[0].m_nY, 0);
    // Cells run row by row, so the last is column 4, row 3. Its position is relative to the view's
    // corner: (4 - 3) * 32 = 32 and (3 - 1) * 32 = 64.
    EXPECT_EQ(cells[5].m_nIndex, (3 << pitchShift) + 4);
    EXPECT_EQ(cells[5].m_nX, 32);
    EXPECT_EQ(cells[5].m_nY, 64);
}

TEST_F(MapDraw, ScrollLimitLinesMoveWithTheViewTheCentreGuideStays)
{
    cEdStage s = Sized(40, 30);
    s.m_bScrollLeftOn = s.m_bScrollRightOn = s.m_bScrollTopOn = s.m_bScrollBottomOn = 1;
    s.m_nScrollLeft = 2;
    s.m_nScrollRight = 30;
    s.m_nScrollTop = 1;
    s.m_nScrollBottom = 20;
    cMapView view;
    view.m_nWidth = 640;
    view.m_nHeight = 480;
    const uint32_t g = kScrollGuideColor;
    // Left and top lines lie one pixel before the limit cell: 2 * 32 - 1 = 63. Right and bottom
    // limits include their cell and lie past it: (30 + 1) * 32 + 1 = 993. Lines outside the view
    // are returned too.
    EXPECT_EQ(ScrollLimitGuide(s, view), (std::vector<cViewLine>{{63, 0, 63, 479, g},
                                                                 {993, 0, 993, 479, g},
                                                                 {0, 31, 639, 31, g},
                                                                 {0, 673, 639, 673, g}}));
    view.m_nCol = 2;
    view.m_nRow = 1;
    // Scrolling by 2 columns and 1 row takes 64 off each x and 32 off each y, so 63 becomes -1 and
    // 673 becomes 641.
    EXPECT_EQ(ScrollLimitGuide(s, view), (std::vector<cViewLine>{{-1, 0, -1, 479, g},
                                                                 {929, 0, 929, 479, g},
                                                                 {0, -1, 639, -1, g},
                                                                 {0, 641, 639, 641, g}}));
    s.m_bScrollRightOn = s.m_bScrollTopOn = 0;
    EXPECT_EQ(ScrollLimitGuide(s, view).size(), 2u);
    const uint32_t c = kCentreGuideColor;
    // The lines lie 16 pixels either side of the centre of a 640 x 480 view, (320, 240), framing
    // one cell's size. The function takes no view, so scrolling can't move them.
    EXPECT_EQ(CentreGuide(), (std::vector<cViewLine>{{304, 0, 304, 479, c},
                                                     {336, 0, 336, 479, c},
                                                     {0, 224, 639, 224, c},
                                                     {0, 256, 639, 256, c}}));
}

// The longer axis sets the number of steps and the other coordinate is rounded to the nearest
// cell: from (0, 0) to (5, 2), x = 2 gives 0.8, row 1, and x = 3 gives 1.2, row 1 again.
TEST_F(MapDraw, LineCellsGoOneCellAStepAlongTheLineAndStopAt200)
{
    // Wide enough that the 250-column line below is cut by the limit of 200 and not by the stage's
    // edge.
    cEdStage s = Sized(300, 20);
    // A cell to itself: that cell.
    EXPECT_EQ(LineCells(s, 4, 4, 4, 4, 1), (std::vector<cPatternCell>{{4, 4, 0}}));
    // Along a row with a pattern row of 2 elements in turn.
    EXPECT_EQ(LineCells(s, 1, 2, 4, 2, 2),
              (std::vector<cPatternCell>{{1, 2, 0}, {2, 2, 1}, {3, 2, 0}, {4, 2, 1}}));
    // A shallow slope keeps to the line's own rows.
    EXPECT_EQ(LineCells(s, 0, 0, 5, 2, 1), (std::vector<cPatternCell>{{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {3, 1, 0},
                                                                      {4, 2, 0}, {5, 2, 0}}));
    // A diagonal.
    EXPECT_EQ(LineCells(s, 3, 3, 0, 0, 1),
              (std::vector<cPatternCell>{{3, 3, 0}, {2, 2, 0}, {1, 1, 0}, {0, 0, 0}}));
    // Longer than 200 cells: 200 of them.
    std::vector<cPatternCell> longLine = LineCells(s, 0, 0, 250, 0, 1);
    // The full line would have 251 cells. The size is asserted because back() on an empty vector
    // is undefined.
    ASSERT_EQ(longLine.size(), 200u);
    EXPECT_EQ(longLine.back().m_nX, 199);
    // Steps outside the stage are left out but keep the pattern going.
    cEdStage small = Sized(20, 15);
    // Columns 20 and 21 lie outside a stage 20 wide, so only the first two of four steps remain.
    EXPECT_EQ(LineCells(small, 18, 0, 21, 0, 3), (std::vector<cPatternCell>{{18, 0, 0}, {19, 0, 1}}));
}

// The element is (row % height) * width + column % width, counted from the top left corner
// whichever way the drag went: cell (4, 4) is one row and one column in, 1 * 2 + 1 = 3.
TEST_F(MapDraw, RectangleCellsTileThePatternFromTheTopLeftCorner)
{
    cEdStage s = Sized(20, 15);
    // Dragged from bottom-right to top-left, a 2 x 2 pattern over 3 x 2 cells.
    EXPECT_EQ(RectCells(s, 5, 4, 3, 3, 2, 2), (std::vector<cPatternCell>{{3, 3, 0}, {4, 3, 1}, {5, 3, 0},
                                                                        {3, 4, 2}, {4, 4, 3}, {5, 4, 2}}));
    // Cells past the stage's edge are left out.
    EXPECT_EQ(RectCells(s, 19, 14, 20, 15, 1, 1), (std::vector<cPatternCell>{{19, 14, 0}}));
}

// Frames are in view pixels: the view starts at column 1, row 2, so the cursor cell (3, 4) is at
// (64, 64) and the start cell (5, 2) at (128, 0).
TEST_F(MapDraw, PenCursorOfEachMode)
{
    cEdStage s = Sized(40, 30);
    cMapView view;
    view.m_nWidth = 640;
    view.m_nHeight = 480;
    view.m_nCol = 1;
    view.m_nRow = 2;
    cPenState pen;
    pen.m_nCursorX = 3;
    pen.m_nCursorY = 4;
    pen.m_nPatternW = 2;
    pen.m_nPatternH = 3;
    pen.m_nStartX = 5;
    pen.m_nStartY = 2;
    const cViewRect atCursor{64, 64, 32, 32};
    struct Case {
        int mode;
        bool dragging, held;
        uint32_t color;
        std::vector<cViewRect> frames;
        size_t cells;
    };
    // Mode 0 frames the whole 2 x 3 pattern, 64 x 96 pixels. Mode 1 previews the 3 cells of the
    // diagonal from start to cursor, mode 2 the 3 x 3 rectangle between them. These previews need
    // both the drag and the held button; the selection frame needs the drag alone and yields no
    // cells.
    const Case cases[] = {
        {0, false, false, kPenColor, {{64, 64, 64, 96}}, 0},
        {1, false, false, kPenColor, {atCursor}, 0},
        {1, true, false, kPenColor, {atCursor}, 0},  // the button went up: no preview
        {1, true, true, kPenColor, {{128, 0, 32, 32}, {96, 32, 32, 32}, {64, 64, 32, 32}}, 3},
        {2, false, false, kPenColor, {atCursor}, 0},
        {2, true, true, kPenColor, {{64, 0, 96, 96}}, 9},
        {3, false, false, kPenColor, {atCursor}, 0},
        {kPenModeSelect, false, false, kSelectionColor, {}, 0},
        {kPenModeSelect, true, false, kSelectionColor, {{64, 0, 96, 96}}, 0},
    };
    for (const Case& c : cases) {
        pen.m_nMode = c.mode;
        pen.m_bDragging = c.dragging;
        pen.m_bLeftHeld = c.held;
        const cPenCursor cursor = PlanPenCursor(s, view, pen);
        EXPECT_EQ(cursor.color, c.color) << c.mode;
        EXPECT_EQ(cursor.frames, c.frames) << c.mode << c.dragging << c.held;
        EXPECT_EQ(cursor.cells.size(), c.cells) << c.mode;
    }
    // The rectangle preview's cells are in view pixels with the tiled pattern.
    pen.m_nMode = 2;
    // Both flags must be set again, since the loop's last case left the button up and no cells
    // would be planned.
    pen.m_bDragging = pen.m_bLeftHeld = true;
    const cPenCursor rect = PlanPenCursor(s, view, pen);
    EXPECT_EQ(rect.cells.front(), (cPatternCell{64, 0, 0}));
    // The last cell is two rows and two columns in: 2 % 3 = 2 and 2 % 2 = 0, so element 2 * 2 + 0
    // = 4.
    EXPECT_EQ(rect.cells.back(), (cPatternCell{128, 64, 4}));
}

} // namespace
