// The stage settings worked out without a window: the hidden widths of the
// scroll limits, the memory note beside the size, and the committed resize
// with its anchors, its memory refusal and its undo history.
#include <gtest/gtest.h>

#include "editor/data/EdDefaults.h"
#include "editor/data/EditState.h"
#include "editor/data/StageDocument.h"
#include "editor/shell/settings/StageSettings.h"
#include "tests/editor/data/EdTestSupport.h"

using namespace ed_test;

namespace {

TEST(StageSettingsTest, HiddenWidthsClampTheLimitsForTheDisplay)
{
    const struct {
        int32_t w, h, l, r, t, b;
        cHiddenWidths expected;
    } cases[] = {
        {30, 20, 25, 0, 0, 0, {10, 29, 0, 19}},     // left 25 clamped to 30 - 20
        {30, 20, 3, 25, 2, 16, {3, 4, 2, 3}},       // all within the stage
        {20, 15, 0, 19, 0, 14, {0, 0, 0, 0}},       // the limits at the edges hide nothing
        {20, 15, 9, 40, 9, 40, {0, 0, 0, 0}},       // beyond the stage: clamped
        {512, 512, 492, 19, 497, 14, {492, 492, 497, 497}},
    };
    for (const auto& c : cases) {
        const cHiddenWidths h = HiddenWidths(c.w, c.h, c.l, c.r, c.t, c.b);
        EXPECT_EQ(c.expected.m_nLeft, h.m_nLeft) << c.w << "," << c.l;
        EXPECT_EQ(c.expected.m_nRight, h.m_nRight) << c.w << "," << c.r;
        EXPECT_EQ(c.expected.m_nTop, h.m_nTop) << c.h << "," << c.t;
        EXPECT_EQ(c.expected.m_nBottom, h.m_nBottom) << c.h << "," << c.b;
    }
    EXPECT_STREQ("隠れる幅 10(bl)", HiddenWidthText(10).c_str());
}

TEST(StageSettingsTest, MemoryNoteShowsTwoStepsAndTheStepsThatFit)
{
    // A 20 x 15 stage: pitch 32, 32 x 15 x 2273 bytes a step.
    const uint64_t step = cEditState::SnapshotSize(20, 15);
    ASSERT_EQ(uint64_t(32 * 15 * 2273), step);
    const struct {
        uint64_t available;
        int32_t depth;
        const char* undo;
    } cases[] = {
        {100 * step, 9, ""},                          // room for 99 more
        {4 * step, 9, "※元に戻せる回数 9 → 3"},      // (1 + 4 - 2) steps fit
        {4 * step, 3, ""},                            // exactly the depth: no note
        {0, 1, "※元に戻せる回数 1 → 0"},             // less than two steps: 0
        {0, 0, ""},
    };
    for (const auto& c : cases) {
        const cMemoryNote note = MakeMemoryNote(20, 15, 20, 15, c.available, c.depth);
        EXPECT_STREQ(c.undo, note.m_strUndo.c_str()) << c.available;
        cString memory;
        memory.Format("%9u KB\r\n%9u KB\r\n", static_cast<unsigned>(2 * step / 1024),
                      static_cast<unsigned>((step + c.available) / 1024));
        EXPECT_STREQ(memory.c_str(), note.m_strMemory.c_str());
    }
    // A wider stage on a smaller one: the new size's steps, the current size's room.
    const cMemoryNote wide = MakeMemoryNote(40, 30, 20, 15, 0, 1);
    cString memory;
    memory.Format("%9u KB\r\n%9u KB\r\n", static_cast<unsigned>(2 * cEditState::SnapshotSize(64, 30) / 1024),
                  static_cast<unsigned>(step / 1024));
    EXPECT_STREQ(memory.c_str(), wide.m_strMemory.c_str());
}

class StageResizeTest : public EditorDataTest {
protected:
    void SetUp() override
    {
        EditorDataTest::SetUp();
        EdSetDefault(m_stage);
        ASSERT_TRUE(SetSize(m_stage, 20, 15, 0, 0));
        m_stage.m_nUndoDepth = 2;
        m_state.m_fnFreeMemory = [] { return uint64_t(1) << 40; };
        m_state.SetUndoCount(m_stage);
        Place(3, 4, 7);
        // The player, near the right edge.
        cEdChara& hero = m_stage.m_CharaGrid.At(CellIndex(m_stage, 18, 2));
        hero.m_sGraphic = 1;
        hero.m_byOperation = 0;
        m_stage.m_ItemGrid.At(CellIndex(m_stage, 10, 14)).m_sGraphic = 2;
        m_state.PushUndo(m_stage, kUndoAll);
    }
    void Place(int32_t x, int32_t y, int16_t g) { m_stage.m_BlockGrid.At(CellIndex(m_stage, x, y)).m_sGraphic = g; }
    int16_t BlockAt(int32_t x, int32_t y) const { return m_stage.m_BlockGrid.At(CellIndex(m_stage, x, y)).m_sGraphic; }

    eStageResize Resize(int32_t w, int32_t h, int32_t ax, int32_t ay, uint64_t available = uint64_t(1) << 40)
    {
        m_w = w;
        m_h = h;
        return ResizeStage(m_stage, m_state, &m_w, &m_h, ax, ay, available);
    }

    cEdStage m_stage;
    cEditState m_state;
    int32_t m_w = 0, m_h = 0;
};

TEST_F(StageResizeTest, AnchorsDecideWhereCellsComeAndGo)
{
    const struct {
        int32_t w, h, ax, ay;
        int32_t blockX, blockY;    // where the block at (3, 4) is afterwards
        int32_t heroX, heroY;      // where the player is
    } cases[] = {
        {24, 15, 1, 0, 7, 4, 22, 2},    // left anchor, widened by 4: every object 4 cells right
        {24, 15, 0, 0, 3, 4, 18, 2},    // right anchor: nothing moves
        {20, 18, 0, 1, 3, 7, 18, 5},    // top anchor, 3 rows more: everything 3 down
        {21, 15, 1, 0, 4, 4, 19, 2},
    };
    for (const auto& c : cases) {
        SetUp();
        ASSERT_EQ(eStageResize::kResized, Resize(c.w, c.h, c.ax, c.ay)) << c.w;
        EXPECT_EQ(c.w, m_stage.m_nWidth);
        EXPECT_EQ(c.h, m_stage.m_nHeight);
        EXPECT_EQ(7, BlockAt(c.blockX, c.blockY)) << c.w << "x" << c.h;
        int32_t px = 0, py = 0;
        ASSERT_TRUE(FindPlayer(m_stage, px, py));
        EXPECT_EQ(c.heroX, px);
        EXPECT_EQ(c.heroY, py);
        // The history's steps were of the old size.
        EXPECT_EQ(0, m_state.UndoCount());
    }
}

TEST_F(StageResizeTest, ShrinkingCutsAndMovesACutOffPlayerToTheFirstCell)
{
    // A 40-wide stage with the player at column 30; shrunk back to 20 from the right.
    ASSERT_EQ(eStageResize::kResized, Resize(40, 15, 0, 0));
    m_stage.m_CharaGrid.At(CellIndex(m_stage, 18, 2)) = cEdChara();
    cEdChara& hero = m_stage.m_CharaGrid.At(CellIndex(m_stage, 30, 2));
    hero.m_sGraphic = 1;
    hero.m_byOperation = 0;
    // No free memory at all: a smaller stage is never refused.
    ASSERT_EQ(eStageResize::kResized, Resize(20, 15, 0, 0, 0));
    int32_t px = 0, py = 0;
    ASSERT_TRUE(FindPlayer(m_stage, px, py));
    EXPECT_EQ(0, px);
    EXPECT_EQ(0, py);
    EXPECT_EQ(7, BlockAt(3, 4));
}

TEST_F(StageResizeTest, SmallSizesAreRaisedAndTheSameSizeChangesNothing)
{
    EXPECT_EQ(eStageResize::kUnchanged, Resize(5, 3, 1, 1));
    EXPECT_EQ(20, m_w);
    EXPECT_EQ(15, m_h);
    EXPECT_EQ(1, m_state.UndoCount()) << "an unchanged size keeps the history";
    EXPECT_EQ(eStageResize::kResized, Resize(5, 40, 0, 0));
    EXPECT_EQ(20, m_stage.m_nWidth);
    EXPECT_EQ(40, m_stage.m_nHeight);
}

TEST_F(StageResizeTest, LargerStageThanTheMemoryHoldsIsRefusedAndKept)
{
    const uint64_t two = 2 * cEditState::SnapshotSize(64, 64);
    EXPECT_EQ(eStageResize::kNoMemory, Resize(64, 64, 0, 0, two - 1));
    EXPECT_EQ(20, m_stage.m_nWidth);
    EXPECT_EQ(15, m_stage.m_nHeight);
    EXPECT_EQ(7, BlockAt(3, 4));
    EXPECT_EQ(1, m_state.UndoCount()) << "a refused size keeps the history";
    // Growing one way and shrinking the other still needs the memory.
    EXPECT_EQ(eStageResize::kNoMemory, Resize(512, 15, 0, 0, 0));
    EXPECT_EQ(eStageResize::kResized, Resize(64, 64, 0, 0, two));
}

TEST_F(StageResizeTest, SizeBeyondTheGridLimitFails)
{
    EXPECT_EQ(eStageResize::kFailed, Resize(600, 15, 0, 0));
    EXPECT_EQ(20, m_stage.m_nWidth);
    EXPECT_EQ(7, BlockAt(3, 4));
}

} // namespace
