// Inheritance in the editor: entries take ticked groups from a parent in the
// palettes handed in, SetInherit points an entry at a parent with default
// flags, and a chara taking its flows from a parent without any gets one
// default flow.
#include <string>
#include <vector>

#include "common/log/Log.h"
#include "editor/data/EdInherit.h"
#include "editor/data/RecordCompare.h"
#include "game/data/records/EdPalette.h"
#include "game/data/records/EdStage.h"
#include "tests/editor/data/EdTestSupport.h"

using namespace ed_test;

namespace {

// A common palette and a stage palette of their own; the globals hold other
// entries, which must never be used.
class EdInherit : public EditorDataTest {
protected:
    void SetUp() override
    {
        EditorDataTest::SetUp();
        tw_test::SetDatabaseTableSizes(10);
        common.m_Blocks.resize(4);
        common.m_Charas.resize(4);
        common.m_Items.resize(4);
        stage.m_Blocks.resize(5);
        stage.m_Charas.resize(5);
        stage.m_Items.resize(5);
        ctx.common = common.Lists();
        ctx.stage = stage.PaletteLists();
        m_globals = CommonPalette;
        m_globalStageBlocks = Stage.m_Blocks;
        // A decoy in the globals at every index the tests use.
        for (auto* list : {&CommonPalette.m_Blocks, &Stage.m_Blocks}) {
            list->resize(8);
            for (auto& b : *list) {
                b.m_sGraphic = 99;
                b.m_strName = "global";
            }
        }
    }
    void TearDown() override
    {
        CommonPalette = m_globals;
        Stage.m_Blocks = m_globalStageBlocks;
        EditorDataTest::TearDown();
    }
    static cCheckedVector<int8_t> Flags(int n, int8_t value)
    {
        return cCheckedVector<int8_t>(static_cast<size_t>(n), value);
    }

    cEdPalette common;
    cEdStage stage;
    cPaletteContext ctx;

private:
    cEdPalette m_globals;
    cCheckedVector<cEdBlock> m_globalStageBlocks;
};

} // namespace

TEST_F(EdInherit, IndexZeroNeverActsAsAParent)
{
    common.m_Blocks.At(0).m_sGraphic = 7;
    cEdBlock b;
    b.m_strName = "own";
    b.m_sGraphic = 3;
    b.m_byInheritKind = 1;
    b.m_sParentIndex = 0;
    b.m_InheritFlags = Flags(11, 1);
    cEdBlock before = b;
    EdApplyInherit(b, ctx);
    EXPECT_TRUE(b == before);
    EXPECT_EQ(1, b.m_byInheritKind);
}

TEST_F(EdInherit, TickedGroupsComeFromTheParentInTheHandedInPalette)
{
    cEdBlock& parent = stage.m_Blocks.At(2);
    parent.m_byGraphicSource = 1;
    parent.m_sGraphic = 7;
    parent.m_sFrame = 3;
    parent.m_strName = "parent";
    parent.m_Conditions.emplace_back().m_byCompare = 2;

    cEdBlock b;
    b.m_strName = "own";
    b.m_Conditions.emplace_back();
    b.m_byInheritKind = 2;
    b.m_sParentIndex = 2;
    b.m_InheritFlags.At(2) = 1;
    EdApplyInherit(b, ctx);
    EXPECT_EQ(1, b.m_byGraphicSource);
    EXPECT_EQ(7, b.m_sGraphic);
    EXPECT_EQ(3, b.m_sFrame);
    EXPECT_STREQ("own", b.m_strName.c_str());
    ASSERT_EQ(1u, b.m_Conditions.size());
    EXPECT_EQ(0, b.m_Conditions.At(0).m_byCompare);
}

TEST_F(EdInherit, ParentPastTheListTurnsTheKindOffAndKeepsTheIndex)
{
    // Index equal to the stage palette's item count (5).
    cEdItem i;
    i.m_sGraphic = 4;
    i.m_byInheritKind = 2;
    i.m_sParentIndex = 5;
    i.m_InheritFlags = Flags(13, 1);
    EdApplyInherit(i, ctx);
    EXPECT_EQ(0, i.m_byInheritKind);
    EXPECT_EQ(5, i.m_sParentIndex);
    EXPECT_EQ(4, i.m_sGraphic);
    i.Validate(ctx);
    EXPECT_EQ(5, i.m_sParentIndex);
}

TEST_F(EdInherit, TakingFlowsFromAParentWithoutFlowsLeavesOneDefaultFlow)
{
    cEdChara c;
    c.m_sGraphic = 2;
    c.m_Flows.emplace_back().m_Commands.emplace_back();
    c.m_byInheritKind = 1;
    c.m_sParentIndex = 3;
    c.m_InheritFlags.At(36) = 1;
    EdApplyInherit(c, ctx);
    ASSERT_EQ(1u, c.m_Flows.size());
    const cEdFlow& f = c.m_Flows.At(0);
    EXPECT_TRUE(f.m_Conditions.empty() && f.m_KeyConds.empty() && f.m_Commands.empty());
    EXPECT_EQ(3, f.m_byKeyTolerance);  // the editor's new flow
    // Nothing in it: the next Validate removes it again.
    c.Validate(ctx);
    EXPECT_TRUE(c.m_Flows.empty());

    // A parent with flows gives its own; without the flag nothing changes.
    common.m_Charas.At(3).m_Flows.emplace_back().m_byTrigger = 5;
    common.m_Charas.At(3).m_Flows.At(0).m_Commands.emplace_back();
    EdApplyInherit(c, ctx);
    ASSERT_EQ(1u, c.m_Flows.size());
    EXPECT_EQ(5, c.m_Flows.At(0).m_byTrigger);
    c.m_InheritFlags.At(36) = 0;
    c.m_Flows.clear();
    EdApplyInherit(c, ctx);
    EXPECT_TRUE(c.m_Flows.empty());
    // A parent out of range gives no flow either.
    c.m_InheritFlags.At(36) = 1;
    c.m_sParentIndex = 4;
    EdApplyInherit(c, ctx);
    EXPECT_TRUE(c.m_Flows.empty());
    EXPECT_EQ(0, c.m_byInheritKind);
}

TEST_F(EdInherit, SetInheritCases)
{
    struct Case {
        const char* what;
        int32_t recordKind, kind, index;
        int flagCount;
        int8_t kindAfter;
        int16_t indexAfter;
        std::vector<int8_t> flagsAfter;  // empty: the default flags
        bool copied;                      // the parent's graphic taken
    } cases[] = {
        {"stage parent equal to the list length", INHERIT_RECORD_BLOCK, 2, 5, 11, 0, 0,
         std::vector<int8_t>(11, 0), false},
        {"negative stage parent", INHERIT_RECORD_BLOCK, 2, -1, 11, 0, 0, std::vector<int8_t>(11, 0), false},
        {"common parent in range", INHERIT_RECORD_BLOCK, 1, 3, 11, 1, 3, {}, true},
        {"stage parent in range", INHERIT_RECORD_BLOCK, 2, 4, 11, 2, 4, {}, true},
        {"common parent past the common list", INHERIT_RECORD_BLOCK, 1, 4, 11, 0, 0,
         std::vector<int8_t>(11, 0), false},
        // The record kind picks the list: 3 stage charas, though 5 blocks.
        {"tested in the stage chara list", INHERIT_RECORD_CHARA, 2, 4, 11, 0, 0, std::vector<int8_t>(11, 0), false},
        {"tested in the common chara list", INHERIT_RECORD_CHARA, 1, 3, 11, 1, 3, {}, true},
        {"unknown record kind", 7, 1, 1, 11, 0, 0, std::vector<int8_t>(11, 0), false},
        {"inherit kind 0 keeps the index", INHERIT_RECORD_BLOCK, 0, 3, 11, 0, 3, {}, false},
        {"inherit kind 3 is never invalid", INHERIT_RECORD_BLOCK, 3, 40, 11, 3, 40, {}, false},
        {"index 0 with the common palette", INHERIT_RECORD_BLOCK, 1, 0, 11, 1, 0, {}, false},
        {"default flags of another length", INHERIT_RECORD_BLOCK, 1, 2, 9, 1, 2, {}, true},
    };
    stage.m_Charas.resize(3);
    for (auto& b : common.m_Blocks)
        b.m_sGraphic = 21;
    for (auto& b : stage.m_Blocks)
        b.m_sGraphic = 22;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cEdBlock b;
        b.m_sGraphic = 5;
        b.m_InheritFlags.At(4) = 1;
        b.m_byInheritKind = 2;
        b.m_sParentIndex = 1;
        cCheckedVector<int8_t> defaults(static_cast<size_t>(c.flagCount), 0);
        defaults.At(2) = 1;
        SetInherit(b, c.recordKind, c.kind, c.index, defaults, ctx);
        EXPECT_EQ(c.kindAfter, b.m_byInheritKind);
        EXPECT_EQ(c.indexAfter, b.m_sParentIndex);
        EXPECT_EQ(c.flagsAfter.empty() ? defaults.Raw() : c.flagsAfter, b.m_InheritFlags.Values());
        EXPECT_EQ(c.copied ? (c.kind == 1 ? 21 : 22) : 5, b.m_sGraphic);
    }
}

TEST_F(EdInherit, SetInheritReportsFlagsOfAnotherLengthOnlyWhileTheErrorLogIsOn)
{
    BoxCatcher boxes;
    cEdChara c;
    SetInherit(c, INHERIT_RECORD_CHARA, 1, 1, cCheckedVector<int8_t>(36, 1), ctx);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(36, c.m_InheritFlags.Count());
    // Groups 0 to 35 act, group 36 (flows) does not.
    common.m_Charas.At(1).m_strName = "parent";
    common.m_Charas.At(1).m_Flows.emplace_back().m_Commands.emplace_back();
    EdApplyInherit(c, ctx);
    EXPECT_STREQ("parent", c.m_strName.c_str());
    EXPECT_TRUE(c.m_Flows.empty());

    tw_test::TempDir dir;
    SetErrorLog(1, "EC_Editor.txt");
    cEdItem i;
    SetInherit(i, INHERIT_RECORD_ITEM, 1, 1, cCheckedVector<int8_t>(12, 0), ctx);
    SetErrorLog(0, "");
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ("エラー|lpData->m_bbInherit.size() != DefInheritCheck.size()\nデフォルトの継承設定がおかしい？",
              boxes.Boxes()[0]);
    EXPECT_EQ(12, i.m_InheritFlags.Count());
}

TEST_F(EdInherit, OnlyTheHandedInPalettesAreRead)
{
    // The globals hold graphic 99 at every index: a lookup there would show.
    for (int32_t kind : {1, 2}) {
        cEdBlock b;
        SetInherit(b, INHERIT_RECORD_BLOCK, kind, 3, cCheckedVector<int8_t>(11, 1), ctx);
        EXPECT_EQ(0, b.m_sGraphic) << kind;
        EXPECT_STREQ("", b.m_strName.c_str()) << kind;
    }
    // An index the handed-in common palette lacks but the global one has.
    cEdBlock b;
    SetInherit(b, INHERIT_RECORD_BLOCK, 1, 6, cCheckedVector<int8_t>(11, 1), ctx);
    EXPECT_EQ(0, b.m_byInheritKind);
    EXPECT_EQ(0, b.m_sGraphic);
}
