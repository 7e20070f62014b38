// The stage options' OK: the wheel direction and the changed mark always,
// a deeper undo history only when the free memory holds it, a shallower one
// without asking.
#include <gtest/gtest.h>

#include "editor/data/EdDefaults.h"
#include "editor/data/EditState.h"
#include "editor/data/StageDocument.h"
#include "editor/shell/settings/StageOptions.h"
#include "tests/editor/data/EdTestSupport.h"

using namespace ed_test;

namespace {

class StageOptionsTest : public EditorDataTest {
protected:
    void SetUp() override
    {
        EditorDataTest::SetUp();
        EdSetDefault(m_stage);
        ASSERT_TRUE(SetSize(m_stage, 20, 15, 0, 0));
        m_state.m_fnFreeMemory = [this] { return m_free; };
        Reset();
    }
    // Depth 3 with its history built, nothing changed.
    void Reset()
    {
        m_free = uint64_t(1) << 40;
        m_stage.m_nUndoDepth = 3;
        m_stage.m_nWheelDir = 0;
        m_state.SetUndoCount(m_stage);
        m_state.m_bModified = 0;
        ASSERT_EQ(3, m_state.Depth());
    }
    uint64_t Step() const { return cEditState::SnapshotSize(m_stage.m_nPitch, m_stage.m_nHeight); }

    cEdStage m_stage;
    cEditState m_state;
    uint64_t m_free = uint64_t(1) << 40;
};

TEST_F(StageOptionsTest, DepthChangesAgainstTheFreeMemory)
{
    const struct {
        int32_t depth;
        uint64_t freeSteps;   // the free memory, in steps
        bool applied;
        int32_t kept;         // the depth afterwards
    } cases[] = {
        {3, 0, true, 3},           // unchanged: nothing measured
        {5, 11, true, 5},          // room for the history's own measure too
        {5, 4, true, 1},           // 2 x (5 - 3) steps pass; the rebuild lowers it quietly
        {5, 3, false, 3},          // one step short: refused, old depth kept
        {1, 3, true, 1},           // shallower: never measured
        {0, 0, true, 0},           // no history at all
        {12, 1u << 20, true, 9},   // held to 9
    };
    for (const auto& c : cases) {
        Reset();
        m_free = c.freeSteps * Step();
        cStageOptions o = StageOptionsOf(m_stage);
        o.m_nUndoDepth = c.depth;
        o.m_nWheelDir = 1;
        EXPECT_EQ(c.applied, ApplyStageOptions(o, m_stage, m_state)) << c.depth;
        EXPECT_EQ(c.kept, m_stage.m_nUndoDepth) << c.depth;
        EXPECT_EQ(c.kept, m_state.Depth()) << c.depth;
        // The rest took effect either way.
        EXPECT_EQ(1, m_stage.m_nWheelDir) << c.depth;
        EXPECT_EQ(1, m_state.m_bModified) << c.depth;
    }
}

TEST_F(StageOptionsTest, RefusedDepthKeepsTheHistory)
{
    m_state.PushUndo(m_stage, 1);
    m_free = 0;
    cStageOptions o = StageOptionsOf(m_stage);
    o.m_nUndoDepth = 4;
    EXPECT_FALSE(ApplyStageOptions(o, m_stage, m_state));
    EXPECT_EQ(1, m_state.UndoCount());
    // A new depth rebuilds it empty.
    m_free = uint64_t(1) << 40;
    o.m_nUndoDepth = 2;
    EXPECT_TRUE(ApplyStageOptions(o, m_stage, m_state));
    EXPECT_EQ(0, m_state.UndoCount());
    EXPECT_EQ(2, m_state.Depth());
}

} // namespace
