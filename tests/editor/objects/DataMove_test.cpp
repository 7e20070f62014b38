// The data move dialog's operations: the new order of a list and where each
// old entry went, then the operation on a palette with the placed elements
// and stage palette entries that named the entries following them.
#include <gtest/gtest.h>

#include <vector>

#include "editor/objects/palettes/DataMove.h"
#include "editor/objects/palettes/PaletteList.h"
#include "tests/editor/objects/PaletteTestSupport.h"

using namespace ed_test;
using namespace palette_test;

namespace {

using cNumbers = std::vector<int32_t>;

TEST(DataMove, PlansOnAListOfSix)
{
    const struct {
        int32_t mode, from, to, dest;
        cNumbers order;
        cNumbers newIndex;
    } cases[] = {
        {kDataMove, 3, 4, 1, {0, 3, 4, 1, 2, 5}, {0, 3, 4, 1, 2, 5}},
        {kDataMove, 1, 2, 6, {0, 3, 4, 5, 1, 2}, {0, 4, 5, 1, 2, 3}},
        {kDataMove, 1, 1, 3, {0, 2, 1, 3, 4, 5}, {0, 2, 1, 3, 4, 5}},
        // Into itself or just after: nothing.
        {kDataMove, 2, 4, 2, {0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5}},
        {kDataMove, 2, 4, 5, {0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5}},
        {kDataCopyInsert, 1, 2, 6, {0, 1, 2, 3, 4, 5, 1, 2}, {0, 1, 2, 3, 4, 5}},
        {kDataCopyInsert, 4, 5, 1, {0, 4, 5, 1, 2, 3, 4, 5}, {0, 3, 4, 5, 6, 7}},
        {kDataDelete, 4, 5, 1, {0, 1, 2, 3}, {0, 1, 2, 3, -1, -1}},
        {kDataDelete, 1, 1, 1, {0, 2, 3, 4, 5}, {0, -1, 1, 2, 3, 4}},
        // from > to, or a range past the list: nothing.
        {kDataDelete, 4, 2, 1, {0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5}},
        {kDataMove, 6, 9, 1, {0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5}},
    };
    for (const auto& c : cases) {
        const cDataMovePlan plan = PlanDataMove(6, c.mode, c.from, c.to, c.dest);
        EXPECT_EQ(c.order, plan.m_Order) << c.mode << " " << c.from << "-" << c.to << " to " << c.dest;
        EXPECT_EQ(c.newIndex, plan.m_NewIndex) << c.mode << " " << c.from << "-" << c.to << " to " << c.dest;
    }
}

TEST(DataMove, CopiesStopAtTheLargestList)
{
    EXPECT_EQ(1000u, PlanDataMove(998, kDataCopyInsert, 1, 5, 998).m_Order.size());
    EXPECT_FALSE(PlanDataMove(1000, kDataCopyInsert, 1, 5, 3).Changes());
}

class DataMoveTest : public PaletteFixture {
protected:
    void SetUp() override
    {
        PaletteFixture::SetUp();
        PaletteFixture::Prepare(5, 100, 5, 200);
    }
};

// Moving common entries: the stage palette entry and the placed block that
// inherit from them follow, one whose parent was deleted keeps its own
// values without a parent; the stage is marked, selection and clipboard go.
TEST_F(DataMoveTest, ParentsFollowTheirEntries)
{
    cEdBlock& entry = Stage.m_Blocks.At(1);
    entry.m_byInheritKind = 1;
    entry.m_sParentIndex = 4;
    cEdBlock& placed = Stage.m_BlockGrid.At(CellIndex(Stage, 2, 2));
    placed.m_byInheritKind = 1;
    placed.m_sParentIndex = 3;
    cEdBlock& fromStage = Stage.m_BlockGrid.At(CellIndex(Stage, 3, 3));
    fromStage.m_byInheritKind = 2;
    fromStage.m_sParentIndex = 3;
    EditState.m_Clip.m_bValid = 1;
    EditState.m_Tools.m_nSelSide = kPaletteCommon;
    EditState.m_Tools.m_nSelPalette = 5;

    cPaletteList common(kPaletteCommon, kPaletteBlocks);
    ASSERT_TRUE(common.MoveEntries(kDataMove, 3, 4, 1));   // C3 C4 before C1
    EXPECT_EQ((std::vector<std::string>{"", "C3", "C4", "C1", "C2", "C5"}), Names(CommonPalette.m_Blocks));
    EXPECT_EQ(2, Stage.m_Blocks.At(1).m_sParentIndex);           // C4
    EXPECT_EQ(1, Stage.m_BlockGrid.At(CellIndex(Stage, 2, 2)).m_sParentIndex);   // C3
    EXPECT_EQ(3, Stage.m_BlockGrid.At(CellIndex(Stage, 3, 3)).m_sParentIndex);   // the stage's own: as it was
    EXPECT_EQ(0, EditState.m_Clip.m_bValid);
    EXPECT_EQ(1, EditState.m_bPaletteModified);

    ASSERT_TRUE(common.MoveEntries(kDataDelete, 1, 1, 1));   // C3 goes
    const cEdBlock& orphan = Stage.m_BlockGrid.At(CellIndex(Stage, 2, 2));
    EXPECT_EQ(0, orphan.m_byInheritKind);
    EXPECT_EQ(0, orphan.m_sParentIndex);
    EXPECT_EQ(1, Stage.m_Blocks.At(1).m_sParentIndex);       // C4, one up
    // The chosen entry is held inside the shorter list.
    EXPECT_LE(EditState.m_Tools.m_nSelPalette, 4);

    // The stage palette: only what names it follows.
    cPaletteList stage(kPaletteStage, kPaletteBlocks);
    ASSERT_TRUE(stage.MoveEntries(kDataMove, 3, 3, 1));
    EXPECT_EQ(1, Stage.m_BlockGrid.At(CellIndex(Stage, 3, 3)).m_sParentIndex);
    EXPECT_EQ(1, EditState.m_bModified);
}

} // namespace
