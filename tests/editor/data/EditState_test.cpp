// The edit states' undo histories: stage steps by layer mask within the
// depth (a step widened to further layers by the edit it was pushed for),
// the depth against the free memory (injected) and against storage that
// cannot be allocated, the world map's three steps, and an undone stage
// saved to the bytes it had.
#include <functional>
#include <new>
#include <utility>
#include <string>
#include <vector>

#include "common/log/Log.h"
#include "editor/data/EdDefaults.h"
#include "editor/data/EditState.h"
#include "editor/data/RecordCompare.h"
#include "editor/data/StageDocument.h"
#include "tests/editor/data/EdTestSupport.h"

using namespace ed_test;
using tw_test::Hex;

namespace {

constexpr uint64_t kPlenty = 64ull << 30;

class EditStateTest : public EditorDataTest {
protected:
    tw_test::TempDir m_dir;
    cEditState m_state;
    cEdStage m_stage;
    void SetUp() override
    {
        EditorDataTest::SetUp();
        ASSERT_TRUE(CreateReportLog("Report.txt"));
        m_state.m_fnFreeMemory = [] { return kPlenty; };
        EdSetDefault(m_stage);
    }
};

// One step of a sequence: 'e' an edit of the layers of mask (pushed first,
// as the stage editor does, then every layer of the mask set to value at
// cell (1, 1)), 'w' the edit before it going on to the layers of mask (the
// newest step widened to them first), 'u' undo, 'r' redo.
struct Op {
    char kind;
    int32_t mask = 0;
    int16_t value = 0;
};
Op E(int32_t mask, int16_t value) { return {'e', mask, value}; }
Op W(int32_t mask, int16_t value) { return {'w', mask, value}; }
const Op U{'u'}, R{'r'};

struct Cells {
    int16_t block, chara, item;
    bool operator==(const Cells& o) const { return block == o.block && chara == o.chara && item == o.item; }
};
std::ostream& operator<<(std::ostream& os, const Cells& c)
{
    return os << c.block << "/" << c.chara << "/" << c.item;
}

Cells At11(const cEdStage& s)
{
    const int32_t i = CellIndex(s, 1, 1);
    return {s.m_BlockGrid.At(i).m_sGraphic, s.m_CharaGrid.At(i).m_sGraphic, s.m_ItemGrid.At(i).m_sGraphic};
}

// Runs ops on a document: undo, redo, or an edit (edit(doc, op) after the
// push, as the editor windows do it).
template <class State, class Doc, class Edit>
void RunOps(State& state, Doc& doc, const std::vector<Op>& ops, Edit edit)
{
    for (const Op& op : ops) {
        if (op.kind == 'u')
            state.Undo(doc);
        else if (op.kind == 'r')
            state.Redo(doc);
        else
            edit(doc, op);
    }
}

void RunStage(cEditState& state, cEdStage& stage, const std::vector<Op>& ops)
{
    RunOps(state, stage, ops, [&state](cEdStage& s, const Op& op) {
        if (op.kind == 'w')
            state.WidenUndo(s, op.mask);
        else
            state.PushUndo(s, op.mask);
        const int32_t i = CellIndex(s, 1, 1);
        if (op.mask & kUndoBlocks)
            s.m_BlockGrid.At(i).m_sGraphic = op.value;
        if (op.mask & kUndoCharas)
            s.m_CharaGrid.At(i).m_sGraphic = op.value;
        if (op.mask & kUndoItems)
            s.m_ItemGrid.At(i).m_sGraphic = op.value;
    });
}

} // namespace

TEST_F(EditStateTest, UndoAndRedoSequences)
{
    struct Case {
        const char* what;
        int32_t depth;
        std::vector<Op> ops;
        Cells want;
        int32_t undo, redo;
    };
    const Case cases[] = {
        {"depth 1: a push replaces the only step", 1, {E(1, 5), E(1, 6), U}, {5, 0, 0}, 0, 1},
        {"depth 1: a second undo does nothing", 1, {E(1, 5), E(1, 6), U, U}, {5, 0, 0}, 0, 1},
        {"depth 1: redo", 1, {E(1, 5), E(1, 6), U, R}, {6, 0, 0}, 1, 0},
        {"depth 3 keeps the last three pushes", 3, {E(1, 1), E(1, 2), E(1, 3), E(1, 4), U, U, U, U}, {1, 0, 0}, 0, 3},
        {"redo all the way back", 3, {E(1, 1), E(1, 2), E(1, 3), U, U, U, R, R, R, R}, {3, 0, 0}, 3, 0},
        {"a chara step leaves blocks and items", 3, {E(7, 1), E(2, 2), U}, {1, 1, 1}, 1, 1},
        {"an item step", 3, {E(7, 1), E(4, 3), E(1, 4), U, U}, {1, 1, 1}, 1, 2},
        {"all layers back at once", 3, {E(7, 1), E(7, 2), U}, {1, 1, 1}, 1, 1},
        {"a push after an undo empties the redo side", 3, {E(1, 1), E(1, 2), U, E(1, 3), R}, {3, 0, 0}, 2, 0},
        {"depth 0 keeps nothing", 0, {E(1, 1), U}, {1, 0, 0}, 0, 0},
        {"undo and redo of nothing", 2, {U, R}, {0, 0, 0}, 0, 0},
        {"a widened step gives back the layers it gained", 3, {E(7, 1), E(1, 2), W(6, 3), U}, {1, 1, 1}, 1, 1},
        {"and takes them forward again", 3, {E(7, 1), E(1, 2), W(6, 3), W(7, 4), U, R}, {4, 4, 4}, 2, 0},
        {"nothing widened without a step", 0, {E(1, 1), W(2, 2), U}, {1, 2, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cEdStage stage = m_stage;
        stage.m_nUndoDepth = c.depth;
        m_state.SetUndoCount(stage);
        EXPECT_EQ(c.depth, m_state.Depth());
        RunStage(m_state, stage, c.ops);
        EXPECT_EQ(c.want, At11(stage));
        EXPECT_EQ(c.undo, m_state.UndoCount());
        EXPECT_EQ(c.redo, m_state.RedoCount());
    }
}

TEST_F(EditStateTest, AStepRecordsOnlyItsLayers)
{
    m_stage.m_nUndoDepth = 3;
    m_state.SetUndoCount(m_stage);
    RunStage(m_state, m_stage, {E(7, 1), E(2, 2)});
    // Changes the step does not cover stay when it is undone.
    const int32_t i = CellIndex(m_stage, 1, 1);
    m_stage.m_BlockGrid.At(i).m_sGraphic = 9;
    m_state.Undo(m_stage);
    EXPECT_EQ((Cells{9, 1, 1}), At11(m_stage));
    ASSERT_EQ(1, m_state.RedoCount());
    EXPECT_EQ(2, m_state.m_Redo.m_Steps.At(0).m_nMask);
    EXPECT_EQ(2, m_state.m_Redo.m_Steps.At(0).m_Charas.At(i).m_sGraphic);

    // While a test play runs nothing is recorded.
    m_state.m_bTestPlaying = 1;
    EXPECT_FALSE(m_state.PushUndo(m_stage, kUndoAll));
    EXPECT_EQ(1, m_state.UndoCount());
    EXPECT_EQ(0, m_state.RedoCount());
    m_state.m_bTestPlaying = 0;

    // A stage resized without the history rebuilt is never copied past its
    // grids: nothing is recorded or restored.
    ASSERT_TRUE(SetSize(m_stage, 40, 15, 0, 0));
    m_state.PushUndo(m_stage, kUndoAll);
    m_state.Undo(m_stage);
    EXPECT_EQ(1, m_state.UndoCount());
    EXPECT_EQ(40, m_stage.m_nWidth);
}

TEST_F(EditStateTest, AnUndoneStageSavesToTheBytesItHad)
{
    const int32_t a = CellIndex(m_stage, 3, 2), b = CellIndex(m_stage, 19, 14);
    m_stage.m_BlockGrid.At(a).m_sGraphic = 4;
    m_stage.m_CharaGrid.At(b).m_sGraphic = 7;
    m_stage.m_CharaGrid.At(b).m_byOperation = 0;
    m_stage.m_ItemGrid.At(a).m_sGraphic = 2;
    m_stage.m_nUndoDepth = 2;
    m_state.SetUndoCount(m_stage);
    const auto bytes = [&] {
        cDataFile f = cDataFile::ToMemory();
        EXPECT_TRUE(EdSaveStage(m_stage, f));
        return f.Bytes();
    };
    const std::vector<uint8_t> before = bytes();

    m_state.PushUndo(m_stage, kUndoBlocks | kUndoCharas);
    m_stage.m_BlockGrid.At(a).m_sGraphic = 0;
    m_stage.m_BlockGrid.At(b).m_sGraphic = 5;
    m_stage.m_CharaGrid.At(b).m_sGraphic = 0;
    m_state.PushUndo(m_stage, kUndoItems);
    m_stage.m_ItemGrid.At(a) = cEdItem();
    EXPECT_NE(Hex(before), Hex(bytes()));
    m_state.Undo(m_stage);
    m_state.Undo(m_stage);
    EXPECT_EQ(Hex(before), Hex(bytes()));
}

// A step's layers share the stage's chunks of cells; whatever writes the
// stage after the push (a cell, a chara's flows, an item's effects, a walk
// over every cell, the one-player placement, a save's normalisation, a
// resize) leaves the stored step as it was pushed, and only the chunks
// written stop being shared.
TEST_F(EditStateTest, AnEditAfterAPushNeverChangesTheStoredStep)
{
    ASSERT_TRUE(SetSize(m_stage, 64, 64, 0, 0));  // 4 chunks a layer
    cEdChara enemy;
    enemy.m_sGraphic = 3;
    enemy.m_Flows.resize(1);
    enemy.m_Flows.At(0).m_Commands.resize(2);
    enemy.m_Flows.At(0).m_Commands.At(0).m_byKind = 1;
    cEdItem coin;
    coin.m_sGraphic = 1;
    coin.m_Commands.resize(1);
    coin.m_Commands.At(0).m_bItemCommand = 1;
    for (int32_t i = 0; i < m_stage.m_CharaGrid.Count(); ++i) {
        m_stage.m_CharaGrid.At(i) = enemy;
        m_stage.m_ItemGrid.At(i) = coin;
    }
    const int32_t cell = CellIndex(m_stage, 5, 40), distant = CellIndex(m_stage, 60, 2);
    struct Case {
        const char* what;
        std::function<void(cEdStage&)> edit;
        bool farShared;  // the chunk of a cell far from the edit still shared
    };
    const Case cases[] = {
        {"a cell's field", [&](cEdStage& s) { s.m_CharaGrid.At(cell).m_sGraphic = 9; }, true},
        {"a chara's flow", [&](cEdStage& s) { s.m_CharaGrid.At(cell).m_Flows.At(0).m_Commands.At(0).m_sTime = 99; },
         true},
        {"an item's effects", [&](cEdStage& s) { s.m_ItemGrid.At(cell).m_Commands.resize(3); }, true},
        {"a walk over every cell",
         [](cEdStage& s) {
             for (cEdChara& c : s.m_CharaGrid)
                 c.m_byFaction = 5;
         },
         false},
        {"the one-player placement",
         [&](cEdStage& s) {
             cEdChara hero = enemy;
             hero.m_byOperation = 0;
             SetCharaAt(s, cell, hero);
         },
         true},
        {"a save",
         [](cEdStage& s) {
             cDataFile f = cDataFile::ToMemory();
             EXPECT_TRUE(EdSaveStage(s, f));
         },
         false},
        {"a resize", [](cEdStage& s) { ASSERT_TRUE(SetSize(s, 30, 64, 1, 0)); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cEdStage stage = m_stage;
        stage.m_nUndoDepth = 2;
        m_state.SetUndoCount(stage);
        const std::vector<cEdChara> charas(std::as_const(stage.m_CharaGrid).begin(),
                                           std::as_const(stage.m_CharaGrid).end());
        const std::vector<cEdItem> items(std::as_const(stage.m_ItemGrid).begin(), std::as_const(stage.m_ItemGrid).end());
        m_state.PushUndo(stage, kUndoCharas | kUndoItems);
        const cStageStep& step = m_state.m_Undo.m_Steps.At(0);
        ASSERT_TRUE(step.m_Charas.SharesCell(stage.m_CharaGrid, cell));
        c.edit(stage);
        ASSERT_EQ(charas.size(), step.m_Charas.size());
        for (int32_t i = 0; i < step.m_Charas.Count(); ++i) {
            ASSERT_TRUE(charas[static_cast<size_t>(i)] == step.m_Charas.At(i)) << i;
            ASSERT_TRUE(items[static_cast<size_t>(i)] == step.m_Items.At(i)) << i;
        }
        EXPECT_EQ(c.farShared, step.m_Charas.SharesCell(stage.m_CharaGrid, distant));
        // The undo brings the stage's layers back as pushed.
        if (stage.m_nWidth == 64) {
            m_state.Undo(stage);
            for (int32_t i = 0; i < stage.m_CharaGrid.Count(); ++i)
                ASSERT_TRUE(charas[static_cast<size_t>(i)] == std::as_const(stage.m_CharaGrid).At(i)) << i;
            EXPECT_EQ(1, m_state.RedoCount());
        }
    }
}

TEST_F(EditStateTest, TheDepthFollowsTheFreeMemory)
{
    // 512 x 512 cells cost 595,853,312 bytes a step by the estimate.
    EXPECT_EQ(595853312u, cEditState::SnapshotSize(512, 512));
    EXPECT_EQ(32u * 15 * 2273, cEditState::SnapshotSize(20, 15));  // the pitch is a power of two
    const uint64_t size = cEditState::SnapshotSize(32, 15);
    struct Case {
        int32_t pitch, height, depth;
        uint64_t free;
        int32_t want;
    };
    const Case cases[] = {
        {512, 512, 3, 1000000000, 0},       // (1e9 - 595,853,312) / 1,191,706,624 = 0
        {32, 15, 3, kPlenty, 3},
        {32, 15, 5, size + 2 * size * 2, 2},
        {32, 15, 5, size + 2 * size * 2 - 1, 1},
        {32, 15, 2, size - 1, 0},
        {32, 15, 9, 0, 0},
        {32, 15, 0, kPlenty, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pitch << "x" << c.height << " depth " << c.depth << " free " << c.free);
        // Only the size is read; a 512 x 512 stage needs no grids here.
        cEdStage stage;
        stage.m_nPitch = c.pitch;
        stage.m_nHeight = c.height;
        stage.m_nUndoDepth = c.depth;
        m_state.m_fnFreeMemory = [&c] { return c.free; };
        m_state.SetUndoCount(stage);
        EXPECT_EQ(c.want, m_state.Depth());
        EXPECT_EQ(c.want, stage.m_nUndoDepth);
        EXPECT_EQ(static_cast<size_t>(c.want), m_state.m_Undo.m_Steps.size());
        EXPECT_EQ(static_cast<size_t>(c.want), m_state.m_Redo.m_Steps.size());
    }
    EXPECT_NE(std::string::npos, tw_test::ReadFileText("Report.txt").find("元に戻せる回数を 0回 に強制変更！"));
}

TEST_F(EditStateTest, StorageThatCannotBeAllocatedLowersTheDepth)
{
    m_stage.m_nUndoDepth = 5;
    m_state.m_fnBeforeAlloc = [](int32_t step) {
        if (step == 2)
            throw std::bad_alloc();
    };
    m_state.SetUndoCount(m_stage);
    EXPECT_EQ(2, m_state.Depth());
    EXPECT_EQ(2, m_stage.m_nUndoDepth);
    EXPECT_NE(std::string::npos, tw_test::ReadFileText("Report.txt").find("元に戻せる回数を 2回 に強制変更！"));
    // The steps there are work.
    RunStage(m_state, m_stage, {E(1, 1), E(1, 2), E(1, 3), U, U, U});
    EXPECT_EQ((Cells{1, 0, 0}), At11(m_stage));
    EXPECT_EQ(0, m_state.UndoCount());
    EXPECT_EQ(2, m_state.RedoCount());
}

TEST_F(EditStateTest, LayersKeepTheirTools)
{
    std::vector<int32_t> shown;
    m_state.m_fnShowLayer = [&](int32_t layer) { shown.push_back(layer); };
    m_state.m_Tools.m_nSelPalette = 4;
    m_state.m_Tools.m_nBrushWidth = 3;
    m_state.SetLayer(1);
    EXPECT_EQ(0, m_state.m_Tools.m_nSelPalette);
    EXPECT_EQ(1, m_state.m_Tools.m_nBrushWidth);
    m_state.m_Tools.m_nSelPalette = 7;
    m_state.PushLayer(2);
    EXPECT_EQ(1, m_state.m_nBaseLayer);
    m_state.NextLayer();
    EXPECT_EQ(0, m_state.m_nLayer);
    EXPECT_EQ(4, m_state.m_Tools.m_nSelPalette);
    EXPECT_EQ(3, m_state.m_Tools.m_nBrushWidth);
    m_state.NextLayer();
    EXPECT_EQ(7, m_state.m_Tools.m_nSelPalette);
    EXPECT_EQ((std::vector<int32_t>{1, 2, 0, 1}), shown);

    const struct {
        int32_t pen, kind;
    } pens[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 3}};
    for (const auto& p : pens) {
        m_state.SetPen(p.pen);
        EXPECT_EQ(p.kind, m_state.m_nDrawKind) << p.pen;
    }
    m_state.m_SelCharas->emplace_back();
    const auto old = m_state.m_SelCharas;
    m_state.SetSelectMode(1);
    EXPECT_TRUE(m_state.m_SelCharas->empty());
    EXPECT_EQ(1, old->Count());

    m_state.Reset();
    EXPECT_EQ(-1, m_state.m_nMouseCellX);
    EXPECT_EQ(1, m_state.m_BrushCharas.Count());
    EXPECT_EQ(0, m_state.m_nLayer);
}

namespace {

// The world map's sequences: 'e' pushes, sets cell 0 to value and, with a
// mask, places one more event.
void RunWorld(cWorldEditState& state, cEdWorldMap& map, const std::vector<Op>& ops)
{
    RunOps(state, map, ops, [&state](cEdWorldMap& m, const Op& op) {
        state.Push(m);
        m.m_Cells.At(0) = op.value;
        if (op.mask)
            m.m_Events.emplace_back();
    });
}

} // namespace

TEST_F(EditStateTest, TheWorldMapKeepsThreeSteps)
{
    struct Case {
        const char* what;
        std::vector<Op> ops;
        int32_t cell, events, undo, redo;
    };
    const Case cases[] = {
        {"one step back and forth", {E(0, 1), E(1, 2), U}, 1, 0, 1, 1},
        {"and forward", {E(0, 1), E(1, 2), U, R}, 2, 1, 2, 0},
        {"a fourth push drops the oldest", {E(0, 1), E(0, 2), E(0, 3), E(0, 4), U, U, U, U}, 1, 0, 0, 3},
        {"a push empties the redo side", {E(0, 1), E(0, 2), U, E(0, 3), R}, 3, 0, 2, 0},
        {"nothing to undo", {U, R}, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cWorldEditState state;
        state.m_fnFreeMemory = [] { return kPlenty; };
        cEdWorldMap map;
        RunWorld(state, map, c.ops);
        EXPECT_EQ(c.cell, map.m_Cells.At(0));
        EXPECT_EQ(c.events, map.m_Events.Count());
        EXPECT_EQ(c.undo, state.UndoCount());
        EXPECT_EQ(c.redo, state.RedoCount());
    }
}

TEST_F(EditStateTest, AWorldStepThatDoesNotFitDropsTheHistory)
{
    cWorldEditState state;
    cEdWorldMap map;
    map.m_Events.emplace_back().m_Pages.emplace_back();
    // 480 cells and an event of two pages.
    const uint64_t step = cWorldEditState::SnapshotSize(map.m_Cells, map.m_Events);
    EXPECT_EQ(4u * 480 + 76 + 16 * 2, step);

    uint64_t free = kPlenty;
    state.m_fnFreeMemory = [&free] { return free; };
    EXPECT_TRUE(state.Push(map));
    EXPECT_TRUE(state.Push(map));
    free = step;  // not below the step: dropped
    EXPECT_FALSE(state.Push(map));
    EXPECT_EQ(0, state.UndoCount());

    // An undo whose redo step cannot be kept changes nothing and leaves no
    // history.
    free = kPlenty;
    RunWorld(state, map, {E(0, 5), E(0, 6)});
    free = 10;
    state.Undo(map);
    EXPECT_EQ(6, map.m_Cells.At(0));
    EXPECT_EQ(0, state.UndoCount());
    EXPECT_EQ(0, state.RedoCount());

    // A step of another map size is never laid over the resized grid.
    free = kPlenty;
    RunWorld(state, map, {E(0, 7)});
    ASSERT_TRUE(map.SetSize(40, 15));
    state.Undo(map);
    EXPECT_EQ(64 * 15, map.m_Cells.Count());
    EXPECT_EQ(0, state.UndoCount());

    // Reset clears the history and takes the first template; the pattern of
    // a rectangle taken earlier goes, chip 0 is chosen as the palette chooses
    // it; the event layer's kept tools stay for the next session.
    RunWorld(state, map, {E(0, 8)});
    map.m_Templates.At(0).m_strName = "最初";
    state.m_Tools.m_nPen = 3;
    state.m_Tools.m_nPen2 = 2;
    state.m_Tools.m_nSelIndex = -1;
    state.m_Tools.m_nSelWidth = 2;
    state.m_Tools.m_nSelHeight = 2;
    state.m_ChipBuffer.Raw().assign({5, 6, 7, 8});
    state.m_LayerTools[1].m_nSelIndex = 9;
    state.m_LayerTools[1].m_nSelWidth = 3;
    state.Reset(map);
    EXPECT_EQ(0, state.UndoCount());
    EXPECT_EQ("最初", state.m_CurTemplate.m_strName.Str());
    EXPECT_EQ(0, state.m_Tools.m_nPen);
    EXPECT_EQ(-1, state.m_nDragX);
    EXPECT_EQ(0, state.m_Tools.m_nSelIndex);
    EXPECT_EQ(1, state.m_Tools.m_nSelWidth);
    EXPECT_EQ(1, state.m_Tools.m_nSelHeight);
    EXPECT_EQ(std::vector<int32_t>{0}, state.m_ChipBuffer.Raw());
    EXPECT_EQ(9, state.m_LayerTools[1].m_nSelIndex);
    EXPECT_EQ(3, state.m_LayerTools[1].m_nSelWidth);
    // Left on the event layer: its tools are stored before the reset.
    state.SetLayer(1);
    state.m_Tools.m_nSelIndex = state.m_Tools.m_nSelTemplate = 4;
    state.Reset(map);
    EXPECT_EQ(0, state.m_nLayer);
    EXPECT_EQ(0, state.m_Tools.m_nSelIndex);
    EXPECT_EQ(4, state.m_LayerTools[1].m_nSelTemplate);
    state.SetLayer(1);
    EXPECT_EQ(4, state.m_Tools.m_nSelIndex);
    state.SetLayer(0);
    state.SetPen(2);
    state.m_Tools.m_nPen2 = 1;
    state.SetPen(0);
    EXPECT_EQ(0, state.m_Tools.m_nPen2);
}
