// What the map view's pens do to the stage: the pattern placed on one layer
// or, with Shift, on all three (cut at the stage's edge), one player chara
// kept, the flood fill tiling the pattern from the clicked cell and giving
// up on paths deeper than 5000 steps, the selected rectangle copied into the
// pen, cleared and its charas turned, the cell under a view point and the
// cells of the view the mouse passed between two points.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "editor/data/EditState.h"
#include "editor/data/StageDocument.h"
#include "editor/shell/MapEdit.h"

// Failures name the cells.
void PrintTo(const cViewCellPos& c, std::ostream* os) { *os << "(" << c.m_nCol << "," << c.m_nRow << ")"; }

namespace {

cEdBlock Block(int16_t g)
{
    cEdBlock b;
    b.m_sGraphic = g;
    return b;
}

cEdChara Chara(int16_t g, bool player)
{
    cEdChara c;
    c.m_sGraphic = g;
    c.m_byOperation = player ? 0 : 1;
    return c;
}

cEdItem Item(int16_t g)
{
    cEdItem i;
    i.m_sGraphic = g;
    return i;
}

class MapEdit : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_stage.SetDefault();
        ASSERT_TRUE(SetSize(m_stage, 20, 15, 0, 0));
        m_state.Reset();
    }
    // A pen pattern of w x h elements on each layer, numbered from base.
    void Pattern(int w, int h, int16_t base)
    {
        m_state.m_Tools.m_nBrushWidth = w;
        m_state.m_Tools.m_nBrushHeight = h;
        m_state.m_BrushBlocks.clear();
        m_state.m_BrushCharas.clear();
        m_state.m_BrushItems.clear();
        for (int k = 0; k < w * h; ++k) {
            m_state.m_BrushBlocks.push_back(Block(static_cast<int16_t>(base + k)));
            m_state.m_BrushCharas.push_back(Chara(static_cast<int16_t>(base + k), false));
            m_state.m_BrushItems.push_back(Item(static_cast<int16_t>(base + k)));
        }
    }
    int16_t B(int x, int y) const { return m_stage.m_BlockGrid.At(CellIndex(m_stage, x, y)).m_sGraphic; }
    int16_t C(int x, int y) const { return m_stage.m_CharaGrid.At(CellIndex(m_stage, x, y)).m_sGraphic; }
    int16_t I(int x, int y) const { return m_stage.m_ItemGrid.At(CellIndex(m_stage, x, y)).m_sGraphic; }
    int Count(int16_t g) const
    {
        int n = 0;
        for (int y = 0; y < m_stage.m_nHeight; ++y)
            for (int x = 0; x < m_stage.m_nWidth; ++x)
                n += B(x, y) == g;
        return n;
    }

    cEdStage m_stage;
    cEditState m_state;
};

TEST_F(MapEdit, NormalPenPlacesThePatternOnTheChosenLayersInsideTheStage)
{
    Pattern(2, 2, 10);
    cLayerChoice blocks;
    // At the last column only the left column of the pattern lands.
    PlacePattern(m_stage, m_state, 19, 3, blocks);
    EXPECT_EQ(B(19, 3), 10);
    EXPECT_EQ(B(19, 4), 12);
    EXPECT_EQ(C(19, 3), 0);
    EXPECT_EQ(I(19, 3), 0);
    // With Shift: block, chara and item at once.
    cLayerChoice all;
    all.m_bAll = true;
    PlacePattern(m_stage, m_state, 0, 0, all);
    EXPECT_EQ(B(1, 1), 13);
    EXPECT_EQ(C(1, 1), 13);
    EXPECT_EQ(I(1, 0), 11);
    EXPECT_EQ(all.Mask(), kUndoAll);
    cLayerChoice items;
    items.m_nLayer = 2;
    EXPECT_EQ(items.Mask(), kUndoItems);
}

TEST_F(MapEdit, PlacedPlayerCharasStayOne)
{
    m_state.m_BrushCharas.clear();
    m_state.m_BrushCharas.push_back(Chara(3, true));
    cLayerChoice charas;
    charas.m_nLayer = 1;
    PlaceAt(m_stage, m_state, 2, 2, 0, charas);
    PlaceAt(m_stage, m_state, 5, 5, 0, charas);
    int x = -1, y = -1;
    ASSERT_TRUE(FindPlayer(m_stage, x, y));
    EXPECT_EQ(x, 5);
    EXPECT_EQ(C(2, 2), 0);
    // A fill with a player chara pattern leaves exactly one player.
    ASSERT_TRUE(FloodFill(m_stage, m_state, 1, 0, 0));
    int players = 0;
    for (int yy = 0; yy < m_stage.m_nHeight; ++yy)
        for (int xx = 0; xx < m_stage.m_nWidth; ++xx) {
            const cEdChara& c = m_stage.m_CharaGrid.At(CellIndex(m_stage, xx, yy));
            players += c.m_sGraphic != 0 && c.m_byOperation == 0;
        }
    EXPECT_EQ(players, 1);
}

TEST_F(MapEdit, LineAndRectangleCellsTakeTheirElements)
{
    Pattern(3, 1, 20);
    cLayerChoice blocks;
    PlaceCells(m_stage, m_state, LineCells(m_stage, 0, 0, 4, 0, 3), blocks);
    EXPECT_EQ((std::vector<int16_t>{B(0, 0), B(1, 0), B(2, 0), B(3, 0), B(4, 0)}),
              (std::vector<int16_t>{20, 21, 22, 20, 21}));
    PlaceCells(m_stage, m_state, RectCells(m_stage, 6, 6, 5, 5, 3, 1), blocks);
    EXPECT_EQ((std::vector<int16_t>{B(5, 5), B(6, 5), B(5, 6), B(6, 6)}), (std::vector<int16_t>{20, 21, 20, 21}));
}

TEST_F(MapEdit, FillTilesThePatternFromTheClickedCellInsideItsRegion)
{
    // A wall across column 5 closes the left part (5 x 15 cells).
    for (int y = 0; y < 15; ++y)
        m_stage.m_BlockGrid.At(CellIndex(m_stage, 5, y)) = Block(1);
    Pattern(2, 1, 30);
    ASSERT_TRUE(FloodFill(m_stage, m_state, 0, 2, 4));
    EXPECT_EQ(B(2, 4), 30);   // the clicked cell takes element 0
    EXPECT_EQ(B(3, 4), 31);
    EXPECT_EQ(B(1, 4), 31);   // leftwards the pattern wraps
    EXPECT_EQ(B(0, 9), 30);
    EXPECT_EQ(B(5, 4), 1);    // the wall stays
    EXPECT_EQ(B(6, 4), 0);    // beyond it nothing
    EXPECT_EQ(Count(30) + Count(31), 75);
    // Filling again from a cell that now equals its pattern element changes
    // only the cells equal to it, each once.
    ASSERT_TRUE(FloodFill(m_stage, m_state, 0, 2, 4));
    EXPECT_EQ(B(2, 4), 30);
    EXPECT_EQ(B(3, 4), 31);
}

TEST_F(MapEdit, FillGivesUpOnPathsDeeperThan5000Steps)
{
    // A corridor one cell wide winding through 100 x 200 cells: rows of
    // walls with a gap at alternate ends.
    ASSERT_TRUE(SetSize(m_stage, 100, 200, 0, 0));
    for (int y = 1; y < 200; y += 2)
        for (int x = 0; x < 100; ++x)
            if (x != ((y / 2) % 2 ? 0 : 99))
                m_stage.m_BlockGrid.At(CellIndex(m_stage, x, y)) = Block(1);
    Pattern(1, 1, 7);
    ASSERT_TRUE(FloodFill(m_stage, m_state, 0, 0, 0));
    EXPECT_EQ(Count(7), kMaxFillDepth);
    EXPECT_EQ(B(99, 0), 7);
    EXPECT_EQ(B(0, 199), 0);
}

TEST_F(MapEdit, SelectedRectangleIsCopiedClearedAndTurned)
{
    m_stage.m_BlockGrid.At(CellIndex(m_stage, 3, 3)) = Block(4);
    m_stage.m_BlockGrid.At(CellIndex(m_stage, 4, 4)) = Block(5);
    m_stage.m_CharaGrid.At(CellIndex(m_stage, 3, 4)) = Chara(6, false);
    cEdChara inherited = Chara(7, false);
    inherited.m_InheritFlags.resize(kCharaGroupCount);
    inherited.m_InheritFlags.At(5) = 1;
    m_stage.m_CharaGrid.At(CellIndex(m_stage, 4, 3)) = inherited;

    // Dragged from bottom-right to top-left: the rectangle from (3, 3).
    const cCellRect r = SelectionRect(4, 4, 3, 3);
    EXPECT_EQ((std::vector<int>{r.x, r.y, r.w, r.h}), (std::vector<int>{3, 3, 2, 2}));
    cLayerChoice blocks;
    CopySelectedCells(m_stage, m_state, r, blocks);
    EXPECT_EQ(m_state.m_Tools.m_nBrushWidth, 2);
    EXPECT_EQ(m_state.m_Tools.m_nBrushHeight, 2);
    ASSERT_EQ(m_state.m_BrushBlocks.Count(), 4);
    EXPECT_EQ(m_state.m_BrushBlocks.At(0).m_sGraphic, 4);
    EXPECT_EQ(m_state.m_BrushBlocks.At(3).m_sGraphic, 5);
    EXPECT_EQ(m_state.m_BrushCharas.Count(), 1);  // the other layers' patterns stay
    // Past the stage's edge the copied cells are empty.
    CopySelectedCells(m_stage, m_state, SelectionRect(19, 14, 20, 15), blocks);
    EXPECT_EQ(m_state.m_BrushBlocks.Count(), 4);

    cLayerChoice charas;
    charas.m_nLayer = 1;
    ReverseSelectedCharas(m_stage, r, blocks);  // not the chara layer: nothing
    EXPECT_EQ(m_stage.m_CharaGrid.At(CellIndex(m_stage, 3, 4)).m_bFacingRight, 0);
    ReverseSelectedCharas(m_stage, r, charas);
    EXPECT_EQ(m_stage.m_CharaGrid.At(CellIndex(m_stage, 3, 4)).m_bFacingRight, 1);
    EXPECT_EQ(m_stage.m_CharaGrid.At(CellIndex(m_stage, 4, 3)).m_bFacingRight, 0);  // facing inherited
    EXPECT_EQ(m_stage.m_CharaGrid.At(CellIndex(m_stage, 3, 3)).m_bFacingRight, 0);  // empty cell

    ClearSelectedCells(m_stage, r, charas);
    EXPECT_EQ(C(3, 4), 0);
    EXPECT_EQ(B(3, 3), 4);
    cLayerChoice all;
    all.m_bAll = true;
    ClearSelectedCells(m_stage, r, all);
    EXPECT_EQ(B(3, 3), 0);
    EXPECT_EQ(B(4, 4), 0);
}

TEST_F(MapEdit, CellUnderAViewPoint)
{
    // A 20 x 15 stage in a 300 x 200 view scrolled to (15, 10).
    const struct {
        int px, py;
        bool clamp, found;
        int x, y;
    } cases[] = {
        {0, 0, false, true, 15, 10},
        {150, 100, false, true, 19, 13},
        {170, 100, false, false, 0, 0},   // column 20 lies past the stage
        {-5, 40, false, false, 0, 0},     // outside the view, not clamped
        {-5, 40, true, true, 15, 11},
        {900, 900, true, true, 19, 14},   // clamped into the view, then the stage
    };
    for (const auto& c : cases) {
        int x = 0, y = 0;
        EXPECT_EQ(ViewPointCell(m_stage, c.px, c.py, 300, 200, 15, 10, c.clamp, x, y), c.found) << c.px << "," << c.py;
        if (c.found) {
            EXPECT_EQ(x, c.x) << c.px;
            EXPECT_EQ(y, c.y) << c.py;
        }
    }
}

// The cells of a 100 x 70 view (four columns, the last of 4 pixels, three
// rows, the last of 6) that the mouse passed between two points: each cell
// the straight path crosses (through a corner, one of the two cells beside
// it), only where it runs inside the view, without the start's cell.
TEST_F(MapEdit, CellsTheMousePassedBetweenTwoPoints)
{
    using Cells = std::vector<cViewCellPos>;
    const struct {
        const char* what;
        int x0, y0, x1, y1;
        Cells cells;
    } cases[] = {
        {"inside one cell", 5, 5, 20, 20, {}},
        {"along a row", 16, 16, 80, 16, {{1, 0}, {2, 0}}},
        {"back along it", 80, 16, 16, 16, {{1, 0}, {0, 0}}},
        // Two columns for one row: through the side cells between.
        {"slanting", 16, 16, 80, 48, {{1, 0}, {1, 1}, {2, 1}}},
        // Through a corner: one of the two cells beside it, so that the
        // cells stay joined by their sides.
        {"through a corner", 16, 16, 48, 48, {{1, 0}, {1, 1}}},
        {"out of the view", 16, 16, 16, -50, {}},
        {"in from outside", 80, -40, 80, 40, {{2, 0}, {2, 1}}},
        {"out through the short last row", 16, 16, 16, 200, {{0, 1}, {0, 2}}},
        {"out through the narrow last column", 50, 10, 150, 10, {{2, 0}, {3, 0}}},
        {"across the view from outside to outside", -20, 40, 130, 40, {{0, 1}, {1, 1}, {2, 1}, {3, 1}}},
        {"outside all the way", -20, -5, 130, -5, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PointerPathCells(c.x0, c.y0, c.x1, c.y1, 100, 70, 32), c.cells) << c.what;
    // Points far outside the view (the window holds the mouse wherever it goes).
    EXPECT_EQ(PointerPathCells(-32000, 40, 32000, 40, 100, 70, 32), (Cells{{0, 1}, {1, 1}, {2, 1}, {3, 1}}));
}

// The layer whose sheet a right double click opens: the current one when its
// cell is occupied, else the others in the order each layer names.
TEST_F(MapEdit, PlacedElementLayerFollowsTheLookupOrder)
{
    auto put = [&](int x, bool block, bool chara, bool item) {
        m_stage.m_BlockGrid.At(CellIndex(m_stage, x, 0)) = Block(block ? 3 : 0);
        m_stage.m_CharaGrid.At(CellIndex(m_stage, x, 0)) = Chara(chara ? 4 : 0, false);
        m_stage.m_ItemGrid.At(CellIndex(m_stage, x, 0)) = Item(item ? 5 : 0);
    };
    const struct {
        bool block, chara, item;
        int fromBlocks, fromCharas, fromItems;
    } cases[] = {
        {true, true, true, 0, 1, 2},     {false, true, true, 1, 1, 2},   {false, false, true, 2, 2, 2},
        {true, false, false, 0, 0, 0},   {true, false, true, 0, 2, 2},   {true, true, false, 0, 1, 1},
        {false, false, false, -1, -1, -1},
    };
    int x = 0;
    for (const auto& c : cases) {
        put(x, c.block, c.chara, c.item);
        EXPECT_EQ(c.fromBlocks, PlacedLayerAt(m_stage, x, 0, 0)) << x;
        EXPECT_EQ(c.fromCharas, PlacedLayerAt(m_stage, x, 0, 1)) << x;
        EXPECT_EQ(c.fromItems, PlacedLayerAt(m_stage, x, 0, 2)) << x;
        ++x;
    }
    // Outside the stage nothing is opened.
    put(0, true, true, true);
    EXPECT_EQ(-1, PlacedLayerAt(m_stage, -1, 0, 0));
    EXPECT_EQ(-1, PlacedLayerAt(m_stage, 20, 0, 0));
    EXPECT_EQ(-1, PlacedLayerAt(m_stage, 0, 15, 0));
}

} // namespace
