// The defaults the editor gives a new or cleared record. They start from the
// record layer's reset (numbers 0, texts empty) and add the class's own
// defaults; only the editor makes new flows, so their default key input
// ease of 3 lives here. Lists of a flow and the parameters and nested flows
// of a command are kept.
#pragma once

#include "game/data/records/EdCondition.h"
#include "game/data/records/EdFlow.h"
#include "game/data/records/EdPalette.h"
#include "game/data/records/EdStage.h"
#include "game/data/records/EdStageParts.h"

// Records with defaults of their own (database records, key conditions,
// commands, move and shot records).
template <class T>
void EdSetDefault(T& record)
{
    record.SetDefault();
}

// Every field 0.
void EdSetDefault(cEdCondition& condition);
// The reset and key input ease 3.
void EdSetDefault(cEdFlow& flow);
// An empty name.
void EdSetDefault(cEdValInfo& name);
// The common palette: one default entry per list (a normalisation then adds
// the project's default entry at index 1).
void EdSetDefault(cEdPalette& palette);
// A new stage: the game's defaults, 20 x 15 cells of empty grids and 255
// empty variable names (StageDocument.cpp).
void EdSetDefault(cEdStage& stage);
