// What the stage options dialog changes: the undo depth of the open stage
// and the direction in which the mouse wheel scrolls the map view.
#pragma once
#include <cstdint>

#include "editor/data/EditState.h"
#include "game/data/records/EdStage.h"

// The dialog's working copy.
struct cStageOptions {
    int32_t m_nUndoDepth = 1;   // 0 to 9
    int32_t m_nWheelDir = 0;    // 0 horizontal, 1 vertical
};

cStageOptions StageOptionsOf(const cEdStage& stage);

// OK of the dialog: the wheel direction at once, the stage marked as
// possibly changed, and the history rebuilt for a new depth. A deeper
// history is first measured: when 2 x (new - old) x one step's size
// (cEditState::SnapshotSize) passes the free memory (state.m_fnFreeMemory),
// the old depth and history stay and false is returned (the caller says
// why); everything else took effect. A shallower one is never measured.
bool ApplyStageOptions(const cStageOptions& options, cEdStage& stage, cEditState& state);
