// The palette windows' list work without a window: choosing an entry as the
// pen, the clipboard (cut and insert moving an entry, also between the
// common and the stage palette), inserting, deleting and counting entries,
// with the clipboard source and the chosen entry following the edits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/data/EdDefaults.h"
#include "editor/data/EditState.h"
#include "editor/data/PrjOption.h"
#include "editor/data/StageDocument.h"
#include "editor/objects/palettes/PaletteList.h"
#include "game/data/records/EdPalette.h"
#include "game/data/records/EdStage.h"
#include "tests/editor/data/EdTestSupport.h"
#include "tests/editor/objects/PaletteTestSupport.h"

using namespace ed_test;
using namespace palette_test;

namespace {

class PaletteListTest : public PaletteFixture {
protected:
    void SetUp() override
    {
        PaletteFixture::SetUp();
        Prepare();
    }
    // A fresh stage and edit state, the lists filled.
    void Prepare()
    {
        PaletteFixture::Prepare(10, 100, 5, 200);
        FillNamed(CommonPalette.m_Charas, 3, "CC", 100);
        FillNamed(Stage.m_Charas, 3, "SC", 200);
    }
    static std::vector<std::string> Common() { return Names(CommonPalette.m_Blocks); }
    static std::vector<std::string> StageNames() { return Names(Stage.m_Blocks); }
    static const cEdBlock& Pen() { return EditState.m_BrushBlocks.At(0); }

    cPaletteList m_commonBlocks{kPaletteCommon, kPaletteBlocks};
    cPaletteList m_stageBlocks{kPaletteStage, kPaletteBlocks};
};

using V = std::vector<std::string>;

TEST_F(PaletteListTest, GridCellsAndRows)
{
    struct Case {
        int x, y, top, index;
    } cases[] = {
        {0, 0, 0, 0}, {31, 31, 0, 0}, {32, 0, 0, 1}, {255, 0, 0, 7}, {0, 32, 0, 8},
        {40, 70, 3, 1 + 5 * 8}, {256, 0, 0, -1}, {-1, 5, 0, -1}, {5, -1, 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.index, cPaletteList::CellIndexAt(c.x, c.y, c.top)) << c.x << "," << c.y << " top " << c.top;
    // 241 entries (0 to 240) need 31 rows; 8 entries one, 9 two.
    for (auto [count, rows] : {std::pair{241, 31}, {8, 1}, {9, 2}, {2, 1}}) {
        FillNamed(CommonPalette.m_Blocks, count - 1, "C", 100);
        EXPECT_EQ(rows, m_commonBlocks.Rows()) << count;
    }
}

// The chosen entry as the pen: a 1 x 1 copy inheriting as the project says
// for its palette, entry 0 for an index past the end, nothing for none.
TEST_F(PaletteListTest, ChoosingMakesThePen)
{
    EditState.m_Tools.m_nBrushWidth = 3;
    EditState.m_Tools.m_nBrushHeight = 2;
    EditState.m_BrushBlocks.resize(6);
    m_commonBlocks.Choose(4);
    ASSERT_EQ(1, EditState.m_BrushBlocks.Count());
    EXPECT_EQ(1, EditState.m_Tools.m_nBrushWidth);
    EXPECT_EQ(1, EditState.m_Tools.m_nBrushHeight);
    EXPECT_EQ(104, Pen().m_sGraphic);
    EXPECT_EQ(1, Pen().m_byInheritKind);   // "コモン→配置": the common palette
    EXPECT_EQ(4, Pen().m_sParentIndex);
    EXPECT_EQ(PrjOption.DefInheritCheck(2, 0).Raw(), std::vector<int8_t>(Pen().m_InheritFlags.begin(),
                                                                       Pen().m_InheritFlags.end()));

    m_stageBlocks.Choose(2);
    EXPECT_EQ(202, Pen().m_sGraphic);
    EXPECT_EQ(2, Pen().m_byInheritKind);   // "ステージ→配置": the stage palette
    EXPECT_EQ(2, Pen().m_sParentIndex);
    EXPECT_EQ(kPaletteStage, EditState.m_Tools.m_nSelSide);

    m_stageBlocks.Choose(6);               // past the stage's 6 entries
    EXPECT_EQ(0, EditState.m_Tools.m_nSelPalette);
    EXPECT_EQ(0, Pen().m_sGraphic);

    EditState.m_Tools.m_nSelPalette = -1;
    EditState.m_BrushBlocks.At(0).m_sGraphic = 77;
    m_commonBlocks.PenFromSelection();
    EXPECT_EQ(77, Pen().m_sGraphic);
}

// A chara chosen while the block layer is current goes to the chara pen and
// the chara layer's kept tools, not the blocks'.
TEST_F(PaletteListTest, ChoosingForAnotherLayerKeepsThisLayersTools)
{
    cPaletteList charas(kPaletteCommon, kPaletteCharas);
    m_commonBlocks.Choose(3);
    charas.Choose(2);
    EXPECT_EQ(3, EditState.m_Tools.m_nSelPalette);
    EXPECT_EQ(2, EditState.m_LayerTools[1].m_nSelPalette);
    EXPECT_EQ(103, Pen().m_sGraphic);
    EXPECT_EQ(102, EditState.m_BrushCharas.At(0).m_sGraphic);
}

TEST_F(PaletteListTest, CutThenInsertCopiedMovesTheEntry)
{
    ASSERT_TRUE(m_commonBlocks.CopyEntry(3, true));
    EXPECT_TRUE(EditState.m_Clip.m_bCut);
    EXPECT_EQ(V({"", "C1", "C2", "C3", "C4", "C5", "C6", "C7", "C8", "C9", "C10"}), Common());  // a cut removes nothing yet
    ASSERT_TRUE(m_commonBlocks.InsertCopiedEntry(1));
    EXPECT_EQ(V({"", "C3", "C1", "C2", "C4", "C5", "C6", "C7", "C8", "C9", "C10"}), Common());
    EXPECT_FALSE(EditState.m_Clip.m_bValid);
    EXPECT_FALSE(EditState.m_Clip.m_bCut);
    EXPECT_FALSE(m_commonBlocks.InsertCopiedEntry(1));   // nothing left to insert
    EXPECT_EQ(11, m_commonBlocks.Count());
}

TEST_F(PaletteListTest, CutFromTheStageInsertedIntoTheCommonPaletteMovesAcross)
{
    Stage.m_Blocks.At(2).m_byInheritKind = 1;
    Stage.m_Blocks.At(2).m_sParentIndex = 5;
    ASSERT_TRUE(m_stageBlocks.CopyEntry(2, true));
    ASSERT_TRUE(m_commonBlocks.InsertCopiedEntry(kPaletteEnd));
    EXPECT_EQ("S2", Common().back());
    EXPECT_EQ(0, CommonPalette.m_Blocks.At(11).m_byInheritKind);
    EXPECT_EQ(V({"", "S1", "S3", "S4", "S5"}), StageNames());
    EXPECT_FALSE(EditState.m_Clip.m_bValid);
}

// A copy keeps the clipboard; inserting it twice makes two copies, and an
// insertion before the source moves the source along.
TEST_F(PaletteListTest, CopiesStayOnTheClipboard)
{
    ASSERT_TRUE(m_commonBlocks.CopyEntry(5, false));
    ASSERT_TRUE(m_commonBlocks.InsertCopiedEntry(2));
    EXPECT_EQ(6, EditState.m_Clip.m_nIndex);
    ASSERT_TRUE(m_commonBlocks.InsertCopiedEntry(kPaletteEnd));
    EXPECT_EQ(V({"", "C1", "C5", "C2", "C3", "C4", "C5", "C6", "C7", "C8", "C9", "C10", "C5"}), Common());
    EXPECT_TRUE(EditState.m_Clip.m_bValid);
    // The stage palette inserting elsewhere leaves the common source alone.
    m_stageBlocks.InsertNewEntry(1);
    EXPECT_EQ(6, EditState.m_Clip.m_nIndex);
}

TEST_F(PaletteListTest, PasteOverwritesAndDropsParentsOfItsOwnPalette)
{
    struct Case {
        int side, fromKind, index, landedAt, kindAfter;
    } cases[] = {
        {kPaletteCommon, 1, 4, 4, 0},
        {kPaletteCommon, 2, 4, 4, 0},
        {kPaletteStage, 1, 2, 2, 1},     // the common palette stays its parent
        {kPaletteStage, 2, 2, 2, 0},
        {kPaletteStage, 1, kPaletteEnd, 5, 1},   // past the end: the last entry
        {kPaletteStage, 1, 6, 5, 1},
    };
    for (const Case& c : cases) {
        Prepare();
        cEdBlock& source = CommonPalette.m_Blocks.At(7);
        source.m_byInheritKind = static_cast<int8_t>(c.fromKind);
        source.m_sParentIndex = 1;
        ASSERT_TRUE(m_commonBlocks.CopyEntry(7, false));
        cPaletteList target(c.side, kPaletteBlocks);
        ASSERT_TRUE(target.PasteEntry(c.index));
        const auto& list = c.side == kPaletteCommon ? CommonPalette.m_Blocks : Stage.m_Blocks;
        EXPECT_EQ("C7", std::string(list.At(c.landedAt).m_strName.GetStr())) << c.side << " " << c.index;
        EXPECT_EQ(c.kindAfter, list.At(c.landedAt).m_byInheritKind) << c.side << " " << c.index;
    }
}

// Entry 0 is never cut, copied, overwritten, deleted or an insertion point,
// and nothing happens without a valid clipboard.
TEST_F(PaletteListTest, EntryZeroAndAnEmptyClipboardAreRefused)
{
    EXPECT_FALSE(m_commonBlocks.CopyEntry(0, false));
    EXPECT_FALSE(m_commonBlocks.CopyEntry(11, true));
    EXPECT_FALSE(EditState.m_Clip.m_bValid);
    EXPECT_FALSE(m_commonBlocks.PasteEntry(3));
    EXPECT_FALSE(m_commonBlocks.InsertCopiedEntry(3));
    ASSERT_TRUE(m_commonBlocks.CopyEntry(3, false));
    EXPECT_FALSE(m_commonBlocks.PasteEntry(0));
    EXPECT_FALSE(m_commonBlocks.InsertCopiedEntry(0));
    EXPECT_EQ(-1, m_commonBlocks.InsertNewEntry(0));
    EXPECT_FALSE(m_commonBlocks.DeleteEntry(0));
    EXPECT_FALSE(m_commonBlocks.DeleteEntry(11));
    EXPECT_FALSE(m_commonBlocks.DeleteEntry(-1));
    EXPECT_EQ(V({"", "C1", "C2", "C3", "C4", "C5", "C6", "C7", "C8", "C9", "C10"}), Common());
}

TEST_F(PaletteListTest, DeletingFollowsTheClipboardAndTheChosenEntry)
{
    // The clipboard's source deleted: the clipboard is empty.
    ASSERT_TRUE(m_commonBlocks.CopyEntry(4, true));
    ASSERT_TRUE(m_commonBlocks.DeleteEntry(4));
    EXPECT_FALSE(EditState.m_Clip.m_bValid);
    EXPECT_FALSE(EditState.m_Clip.m_bCut);
    // An entry before the source deleted: the source moves up.
    ASSERT_TRUE(m_commonBlocks.CopyEntry(6, false));
    ASSERT_TRUE(m_commonBlocks.DeleteEntry(2));
    EXPECT_EQ(5, EditState.m_Clip.m_nIndex);
    EXPECT_EQ("C7", std::string(CommonPalette.m_Blocks.At(5).m_strName.GetStr()));
    // The same index in the other palette leaves it alone.
    ASSERT_TRUE(m_stageBlocks.DeleteEntry(1));
    EXPECT_EQ(5, EditState.m_Clip.m_nIndex);

    // The chosen entry before the deleted one stays; after it, it moves up
    // with the pen; the chosen entry deleted: entry 0, an empty pen.
    m_commonBlocks.Choose(3);
    ASSERT_TRUE(m_commonBlocks.DeleteEntry(5));
    EXPECT_EQ(3, EditState.m_Tools.m_nSelPalette);
    ASSERT_TRUE(m_commonBlocks.DeleteEntry(1));
    EXPECT_EQ(2, EditState.m_Tools.m_nSelPalette);
    EXPECT_EQ(2, Pen().m_sParentIndex);
    EXPECT_EQ(105, Pen().m_sGraphic);
    ASSERT_TRUE(m_commonBlocks.DeleteEntry(2));
    EXPECT_EQ(0, EditState.m_Tools.m_nSelPalette);
    EXPECT_EQ(0, Pen().m_sGraphic);
}

TEST_F(PaletteListTest, NewEntriesComeFromTheProjectDefaults)
{
    PrjOption.m_DefaultBlock.m_strName = "new";
    PrjOption.m_DefaultBlock.m_sGraphic = 42;
    // New stage palette entries inherit from the common entry of their own
    // index when the project says so.
    PrjOption.m_nInheritSource[0][0] = 1;
    PrjOption.m_DefInheritCheck[0][0].At(0) = 1;   // the name
    EXPECT_EQ(3, m_commonBlocks.InsertNewEntry(3));
    EXPECT_EQ("new", Common()[3]);
    EXPECT_EQ(0, CommonPalette.m_Blocks.At(3).m_byInheritKind);
    EXPECT_EQ(6, m_stageBlocks.InsertNewEntry(kPaletteEnd));   // appended after entry 5
    const cEdBlock& e = Stage.m_Blocks.At(6);
    EXPECT_EQ(1, e.m_byInheritKind);
    EXPECT_EQ(6, e.m_sParentIndex);
    EXPECT_EQ("C5", std::string(e.m_strName.GetStr()));   // common entry 6 after the insertion at 3
    EXPECT_EQ(42, e.m_sGraphic);
}

TEST_F(PaletteListTest, EntryCount)
{
    // The stage palette growing from 6 to 9 entries: entries 6 to 8 get the
    // "ステージ" default with their own index as parent (here the common
    // palette's graphic); the stage is marked changed.
    PrjOption.m_nInheritSource[0][0] = 1;
    PrjOption.m_DefInheritCheck[0][0].At(2) = 1;   // the graphic
    ASSERT_TRUE(m_stageBlocks.CopyEntry(2, false));
    m_stageBlocks.Choose(4);
    ASSERT_TRUE(m_stageBlocks.SetEntryCount(8));
    ASSERT_EQ(9, Stage.m_Blocks.Count());
    for (int i = 6; i <= 8; ++i) {
        EXPECT_EQ(1, Stage.m_Blocks.At(i).m_byInheritKind) << i;
        EXPECT_EQ(i, Stage.m_Blocks.At(i).m_sParentIndex) << i;
        EXPECT_EQ(100 + i, Stage.m_Blocks.At(i).m_sGraphic) << i;
    }
    EXPECT_EQ(0, Stage.m_Blocks.At(5).m_byInheritKind);
    EXPECT_TRUE(EditState.m_bModified);
    EXPECT_FALSE(EditState.m_bPaletteModified);
    EXPECT_FALSE(EditState.m_Clip.m_bValid);
    EXPECT_EQ(4, EditState.m_Tools.m_nSelPalette);
    EXPECT_EQ(204, Pen().m_sGraphic);

    for (int bad : {0, -1, 1000}) {
        EXPECT_FALSE(m_stageBlocks.SetEntryCount(bad)) << bad;
        EXPECT_EQ(9, Stage.m_Blocks.Count());
    }
    ASSERT_TRUE(m_stageBlocks.SetEntryCount(999));
    EXPECT_EQ(1000, Stage.m_Blocks.Count());
    // A full list takes no more entries, new or copied: a palette file of
    // more is refused when read.
    EXPECT_EQ(-1, m_stageBlocks.InsertNewEntry(5));
    ASSERT_TRUE(m_stageBlocks.CopyEntry(2, false));
    EXPECT_FALSE(m_stageBlocks.InsertCopiedEntry(kPaletteEnd));
    EXPECT_EQ(1000, Stage.m_Blocks.Count());
    ASSERT_TRUE(m_stageBlocks.DeleteEntry(999));
    EXPECT_EQ(999, m_stageBlocks.InsertNewEntry(kPaletteEnd));

    // 11 common entries cut to 5 + 1: the common palette is marked changed;
    // a chosen entry that no longer exists falls back to entry 0.
    EditState.m_bModified = 0;
    m_commonBlocks.Choose(8);
    ASSERT_TRUE(m_commonBlocks.SetEntryCount(5));
    EXPECT_EQ(V({"", "C1", "C2", "C3", "C4", "C5"}), Common());
    EXPECT_TRUE(EditState.m_bPaletteModified);
    EXPECT_FALSE(EditState.m_bModified);
    EXPECT_EQ(0, EditState.m_Tools.m_nSelPalette);
    EXPECT_EQ(0, Pen().m_sGraphic);
}

// The data sheet's context points at the entry in its list, and the pen is
// a plain copy of it.
TEST_F(PaletteListTest, PointingTheSheetAtAnEntry)
{
    ASSERT_TRUE(m_stageBlocks.PointSheetAt(3));
    EXPECT_EQ(1, EditState.m_nSheetContext);
    EXPECT_EQ(&Stage.m_Blocks.At(3), EditState.m_lpSheetBlock);
    EXPECT_EQ(3, EditState.m_nSheetIndex);
    EXPECT_EQ(203, Pen().m_sGraphic);
    EXPECT_EQ(0, Pen().m_byInheritKind);
    ASSERT_TRUE(m_commonBlocks.PointSheetAt(0));
    EXPECT_EQ(2, EditState.m_nSheetContext);
    EXPECT_FALSE(m_commonBlocks.PointSheetAt(11));
    EXPECT_FALSE(m_commonBlocks.PointSheetAt(-1));
    EXPECT_EQ(&CommonPalette.m_Blocks.At(0), EditState.m_lpSheetBlock);
}

// Switching the layer empties the clipboard, so a paste always reads the
// record of the visible palettes' kind.
TEST_F(PaletteListTest, ALayerSwitchEmptiesTheClipboard)
{
    ASSERT_TRUE(m_commonBlocks.CopyEntry(2, false));
    EditState.SetLayer(1);
    EXPECT_FALSE(EditState.m_Clip.m_bValid);
    EXPECT_FALSE(cPaletteList(kPaletteCommon, kPaletteCharas).PasteEntry(2));
}

} // namespace
