/*
 * Copies a stage's undo depth and wheel direction out for editing and applies them back, checking
 * free memory before the undo history may grow.
 */
#include "editor/shell/settings/StageOptions.h"

#include <algorithm>

cStageOptions StageOptionsOf(const cEdStage& stage)
{
    cStageOptions o;
    o.m_nUndoDepth = stage.m_nUndoDepth;
    o.m_nWheelDir = stage.m_nWheelDir;
    return o;
}

bool ApplyStageOptions(const cStageOptions& options, cEdStage& stage, cEditState& state)
{
    const int32_t old = stage.m_nUndoDepth;
    const int32_t depth = std::clamp(options.m_nUndoDepth, 0, 9);
    stage.m_nWheelDir = options.m_nWheelDir == 1 ? 1 : 0;
    state.m_bModified = 1;
    if (depth == old)
        return true;
    if (depth > old) {
        // Only the added steps are measured: going from 2 to 5 needs 2 x 3 snapshots.
        const uint64_t need =
            2 * static_cast<uint64_t>(depth - std::max(old, 0)) * cEditState::SnapshotSize(stage.m_nPitch, stage.m_nHeight);
        const uint64_t available = state.m_fnFreeMemory ? state.m_fnFreeMemory() : 0;
        if (available < need)
            return false;
    }
    // Set first, since SetUndoCount works from the stage.
    stage.m_nUndoDepth = depth;
    state.SetUndoCount(stage);
    return true;
}
