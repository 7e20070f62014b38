// The editor's part of the flow vocabulary: the two system switches that a
// "ステータス条件2" condition and a "ステータスの操作2" command address with the
// owner "システム". The game leaves them empty.
#pragma once

#include "game/data/records/FlowVocabulary.h"

// Fills the horizontal ("横スクロール") and vertical ("縦スクロール") scroll
// switches: values 0 to 1, default 0, the stage's scroll mode names as value
// texts (0 follows the hero, 1 scrolls by itself).
void InitScrollParamDescs(cStateDef (&descs)[kSystemStateCount]);
