// A data sheet's record without its window: opened in each editing context,
// "←" / "→" through a copy of the palette list (cancel writes nothing, apply
// writes every visited entry), the write-back of each context with the
// inheritance that follows it (a table over the three kinds), and the flow a
// chara without one receives.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "editor/data/EdDefaults.h"
#include "editor/data/EditState.h"
#include "editor/data/PrjOption.h"
#include "editor/data/StageDocument.h"
#include "editor/objects/palettes/PaletteKinds.h"
#include "editor/objects/sheets/SheetRecord.h"
#include "game/data/records/EdPalette.h"
#include "game/data/records/EdStage.h"
#include "tests/editor/data/EdTestSupport.h"
#include "tests/editor/objects/PaletteTestSupport.h"

using namespace ed_test;
using namespace palette_test;

namespace {

class SheetRecordTest : public PaletteFixture {
protected:
    void SetUp() override
    {
        PaletteFixture::SetUp();
        Prepare(6, 0, 5, 20);
    }
    static void Point(int context, cEdBlock* record, int index)
    {
        EditState.m_nSheetContext = context;
        EditState.m_lpSheetBlock = record;
        EditState.m_nSheetIndex = index;
    }
    // A placed block inheriting its name from entry index of a palette.
    static cEdBlock& PlaceInheriting(int x, int kind, int index)
    {
        cEdBlock& b = Stage.m_BlockGrid.At(CellIndex(Stage, x, 0));
        b.m_sGraphic = 1;
        b.m_byInheritKind = static_cast<int8_t>(kind);
        b.m_sParentIndex = static_cast<int16_t>(index);
        b.m_InheritFlags.At(0) = 1;
        return b;
    }
};

using V = std::vector<std::string>;

TEST_F(SheetRecordTest, StepsWrapInsideTheEntriesAfterEntryZero)
{
    Point(1, &Stage.m_Blocks.At(4), 4);
    cSheetRecord<cEdBlock> sheet;
    ASSERT_TRUE(sheet.Open());
    EXPECT_TRUE(sheet.Navigable());
    const struct {
        int step, index;
    } steps[] = {{+1, 5}, {+1, 1}, {-1, 5}, {-1, 4}};
    for (const auto& s : steps) {
        sheet.Step(s.step);
        EXPECT_EQ(s.index, sheet.Index());
        EXPECT_EQ("S" + std::to_string(s.index), std::string(sheet.Work().m_strName.GetStr()));
    }
    // Only entries 0 and 1: both ways stay on 1.
    FillNamed(Stage.m_Blocks, 1, "S", 20);
    Point(1, &Stage.m_Blocks.At(1), 1);
    ASSERT_TRUE(sheet.Open());
    sheet.Step(+1);
    EXPECT_EQ(1, sheet.Index());
    sheet.Step(-1);
    EXPECT_EQ(1, sheet.Index());
}

// Entry 3 edited, "→", entry 4 edited: cancel (no apply) leaves both, apply
// writes both and the placed elements inherit the new values.
TEST_F(SheetRecordTest, VisitedEntriesAreWrittenTogetherOnApplyOnly)
{
    const cEdBlock& placed = PlaceInheriting(2, 2, 4);
    // Entry 3 renamed, "→", entry 4 renamed.
    auto edit = [](cSheetRecord<cEdBlock>& sheet) {
        Point(1, &Stage.m_Blocks.At(3), 3);
        ASSERT_TRUE(sheet.Open());
        sheet.Work().m_strName = "three";
        sheet.Step(+1);
        sheet.Work().m_strName = "four";
    };
    {
        cSheetRecord<cEdBlock> cancelled;
        edit(cancelled);
    }
    EXPECT_EQ(V({"", "S1", "S2", "S3", "S4", "S5"}), Names(Stage.m_Blocks));

    cSheetRecord<cEdBlock> sheet;
    edit(sheet);
    int pushes = 0;
    sheet.Apply([&](int32_t) { ++pushes; });
    EXPECT_EQ(V({"", "S1", "S2", "three", "four", "S5"}), Names(Stage.m_Blocks));
    EXPECT_EQ("four", std::string(placed.m_strName.GetStr()));
    EXPECT_TRUE(EditState.m_bModified);
    EXPECT_FALSE(EditState.m_bPaletteModified);
    EXPECT_EQ(0, pushes);   // palette entries are not in the map's history
}

TEST_F(SheetRecordTest, EachContextWritesBackToItsOwnPlace)
{
    // Common palette entry 2: the stage palette entry and the placed element
    // that inherit from it follow; the common palette is marked changed.
    cEdBlock& stageEntry = Stage.m_Blocks.At(1);
    stageEntry.m_byInheritKind = 1;
    stageEntry.m_sParentIndex = 2;
    stageEntry.m_InheritFlags.At(0) = 1;
    const cEdBlock& placed = PlaceInheriting(1, 1, 2);
    Point(2, &CommonPalette.m_Blocks.At(2), 2);
    cSheetRecord<cEdBlock> common;
    ASSERT_TRUE(common.Open());
    common.Work().m_strName = "new";
    common.Apply(nullptr);
    EXPECT_EQ("new", Names(CommonPalette.m_Blocks)[2]);
    EXPECT_EQ("new", Names(Stage.m_Blocks)[1]);
    EXPECT_EQ("new", std::string(placed.m_strName.GetStr()));
    EXPECT_TRUE(EditState.m_bPaletteModified);
    EXPECT_FALSE(EditState.m_bModified);

    // A placed element: an undo step of its layer first, then the cell.
    cEdBlock& cell = Stage.m_BlockGrid.At(CellIndex(Stage, 5, 5));
    cell.m_sGraphic = 3;
    Point(0, &cell, -1);
    cSheetRecord<cEdBlock> element;
    ASSERT_TRUE(element.Open());
    EXPECT_FALSE(element.Navigable());
    element.Work().m_sGraphic = 9;
    std::vector<int> masks;
    int16_t graphicAtPush = 0;
    element.Apply([&](int32_t mask) {
        masks.push_back(mask);
        graphicAtPush = cell.m_sGraphic;
    });
    EXPECT_EQ(std::vector<int>{kUndoBlocks}, masks);
    EXPECT_EQ(3, graphicAtPush);
    EXPECT_EQ(9, cell.m_sGraphic);
    EXPECT_TRUE(EditState.m_bModified);

    // The project's default record.
    Point(3, &PrjOption.m_DefaultBlock, -1);
    cSheetRecord<cEdBlock> defaults;
    ASSERT_TRUE(defaults.Open());
    defaults.Work().m_sGraphic = 77;
    EXPECT_EQ(1, PrjOption.m_DefaultBlock.m_sGraphic);
    defaults.Apply(nullptr);
    EXPECT_EQ(77, PrjOption.m_DefaultBlock.m_sGraphic);
}

TEST_F(SheetRecordTest, ACharaWithoutFlowsGetsOneAndBadOpensAreRefused)
{
    FillNamed(Stage.m_Charas, 2, "SC", 0);
    for (cEdChara& c : Stage.m_Charas.Raw())
        c.m_Flows.clear();
    EditState.m_nSheetContext = 1;
    EditState.m_lpSheetChara = &Stage.m_Charas.At(1);
    EditState.m_nSheetIndex = 1;
    {
        cSheetRecord<cEdChara> sheet;
        ASSERT_TRUE(sheet.Open());
        EXPECT_EQ(1, sheet.Work().m_Flows.Count());
        sheet.Step(+1);
        EXPECT_EQ(1, sheet.Work().m_Flows.Count());
    }
    // Only the working copies had it: the sheet was never applied.
    EXPECT_EQ(0, Stage.m_Charas.At(1).m_Flows.Count());
    EXPECT_EQ(0, Stage.m_Charas.At(2).m_Flows.Count());
    {
        // Applied, both entries visited keep their flow.
        cSheetRecord<cEdChara> sheet;
        ASSERT_TRUE(sheet.Open());
        sheet.Step(+1);
        sheet.Apply(nullptr);
    }
    EXPECT_EQ(1, Stage.m_Charas.At(1).m_Flows.Count());
    EXPECT_EQ(1, Stage.m_Charas.At(2).m_Flows.Count());

    cSheetRecord<cEdBlock> sheet;
    const struct {
        int context;
        bool record;
        int index;
    } bad[] = {{1, true, 6}, {1, true, -1}, {2, true, 7}, {0, false, 0}, {4, true, 1}};
    for (const auto& b : bad) {
        Point(b.context, b.record ? &Stage.m_Blocks.At(1) : nullptr, b.index);
        EXPECT_FALSE(sheet.Open()) << b.context << " " << b.index;
    }
}

// A placed element written back after its undo step: the step keeps the
// element as it was (the sheet takes the cell again, as the step shares the
// grid's chunks), the cell gets the working copy, and an undo brings the old
// element back.
TEST_F(SheetRecordTest, APlacedElementsWriteBackLeavesItsStepAsItWas)
{
    Stage.m_nUndoDepth = 2;
    const auto freeMemory = EditState.m_fnFreeMemory;
    EditState.m_fnFreeMemory = [] { return 64ull << 30; };
    EditState.SetUndoCount(Stage);
    const int32_t cell = CellIndex(Stage, 3, 2);
    cEdBlock& b = Stage.m_BlockGrid.At(cell);
    b.m_sGraphic = 4;
    b.m_strName = "old";
    Point(0, &b, -1);
    EditState.m_nSheetCell = cell;
    cSheetRecord<cEdBlock> sheet;
    ASSERT_TRUE(sheet.Open());
    sheet.Work().m_strName = "new";
    sheet.Apply([](int32_t mask) { EditState.PushUndo(Stage, mask); });
    ASSERT_EQ(1, EditState.UndoCount());
    EXPECT_EQ("old", std::string(EditState.m_Undo.m_Steps.At(0).m_Blocks.At(cell).m_strName.GetStr()));
    EXPECT_EQ("new", std::string(std::as_const(Stage.m_BlockGrid).At(cell).m_strName.GetStr()));
    EditState.Undo(Stage);
    EXPECT_EQ("old", std::string(std::as_const(Stage.m_BlockGrid).At(cell).m_strName.GetStr()));
    EditState.ClearUndo();
    EditState.m_fnFreeMemory = freeMemory;
}

// The write-back table, for each kind: where the working copy goes in each
// context, the undo step (only a placed element's, of its layer), the
// changed flags, and the elements that inherit the written entry's name.
template <class T>
class SheetWriteBack : public PaletteFixture {
protected:
    using K = palette_kinds::Kind<T>;
    void SetUp() override
    {
        PaletteFixture::SetUp();
        Prepare(3, 0, 3, 10);
        FillNamed(K::List(kPaletteCommon), 3, "C", 0);
        FillNamed(K::List(kPaletteStage), 3, "S", 10);
    }
    static cCellGrid<T>& Grid();
    // Cell x of row 0 occupied, inheriting its name from entry index of a palette.
    static T& PlaceInheriting(int x, int kind, int index)
    {
        T& e = Grid().At(CellIndex(Stage, x, 0));
        e.m_sGraphic = 1;
        e.m_byInheritKind = static_cast<int8_t>(kind);
        e.m_sParentIndex = static_cast<int16_t>(index);
        if (e.m_InheritFlags.Count() < K::kGroups)
            e.m_InheritFlags.resize(static_cast<size_t>(K::kGroups), 0);
        e.m_InheritFlags.At(0) = 1;
        return e;
    }
};
template <>
cCellGrid<cEdBlock>& SheetWriteBack<cEdBlock>::Grid() { return Stage.m_BlockGrid; }
template <>
cCellGrid<cEdChara>& SheetWriteBack<cEdChara>::Grid() { return Stage.m_CharaGrid; }
template <>
cCellGrid<cEdItem>& SheetWriteBack<cEdItem>::Grid() { return Stage.m_ItemGrid; }

using Kinds = ::testing::Types<cEdBlock, cEdChara, cEdItem>;
TYPED_TEST_SUITE(SheetWriteBack, Kinds);

TYPED_TEST(SheetWriteBack, EachContextWritesToItsPlace)
{
    using T = TypeParam;
    using K = palette_kinds::Kind<T>;
    using F = SheetWriteBack<T>;
    const T& fromStage = F::PlaceInheriting(1, 2, 2);
    const T& fromCommon = F::PlaceInheriting(2, 1, 3);
    T& placed = F::Grid().At(CellIndex(Stage, 4, 0));
    placed.m_sGraphic = 5;
    struct cCase {
        int context;
        T* record;
        int index;
        std::function<std::string()> written;   // the name where the context writes
        std::vector<int> masks;
        bool modified, paletteModified;
    };
    const cCase cases[] = {
        {0, &placed, -1, [&] { return std::string(placed.m_strName.GetStr()); }, {K::kUndoMask}, true, false},
        {1, &K::List(kPaletteStage).At(2), 2, [] { return Names(K::List(kPaletteStage))[2]; }, {}, true, false},
        {2, &K::List(kPaletteCommon).At(3), 3, [] { return Names(K::List(kPaletteCommon))[3]; }, {}, false, true},
        {3, &K::Default(), -1, [] { return std::string(K::Default().m_strName.GetStr()); }, {}, false, false},
    };
    for (const cCase& c : cases) {
        EditState.m_bModified = 0;
        EditState.m_bPaletteModified = 0;
        EditState.m_nSheetContext = c.context;
        K::Sheet() = c.record;
        EditState.m_nSheetIndex = c.index;
        cSheetRecord<T> sheet;
        ASSERT_TRUE(sheet.Open()) << c.context;
        sheet.Work().m_strName.Format("new%d", c.context);
        std::vector<int> masks;
        sheet.Apply([&](int32_t mask) { masks.push_back(mask); });
        EXPECT_EQ("new" + std::to_string(c.context), c.written()) << c.context;
        EXPECT_EQ(c.masks, masks) << c.context;
        EXPECT_EQ(c.modified, EditState.m_bModified != 0) << c.context;
        EXPECT_EQ(c.paletteModified, EditState.m_bPaletteModified != 0) << c.context;
    }
    // The placed elements inherit the written palette entries.
    EXPECT_EQ("new1", std::string(fromStage.m_strName.GetStr()));
    EXPECT_EQ("new2", std::string(fromCommon.m_strName.GetStr()));
}

} // namespace
