// The editor's comparison of flow records and palette entries: whether an
// edited record differs from the one it was copied from. Stored fields
// compare through the record layer (cSerialData::IsEqual); lists compare in
// length and element by element; a command's move and shot records compare
// by content, an absent record equalling only an absent one.
#pragma once

#include "game/data/records/EdBlock.h"
#include "game/data/records/EdChara.h"
#include "game/data/records/EdCommand.h"
#include "game/data/records/EdCondition.h"
#include "game/data/records/EdFlow.h"
#include "game/data/records/EdItem.h"
#include "game/data/records/EdKeyCond.h"
#include "game/data/records/EdMove.h"
#include "game/data/records/EdShot.h"

bool operator==(const cEdCondition& a, const cEdCondition& b);
bool operator==(const cEdKeyCond& a, const cEdKeyCond& b);
bool operator==(const cEdFlow& a, const cEdFlow& b);
bool operator==(const cEdCommand& a, const cEdCommand& b);
bool operator==(const cEdMove& a, const cEdMove& b);
bool operator==(const cEdShot& a, const cEdShot& b);

// Palette entries: two entries whose graphic index is 0 both stand for
// nothing and are equal whatever else they hold (the stage editor's flood
// fill treats every empty cell alike). Otherwise the declared fields and the
// name, the inherit flags (length included), the appearance conditions and
// the chara's flows or the item's effect commands must be equal. Cell
// position and a chara's carried item take no part.
bool operator==(const cEdBlock& a, const cEdBlock& b);
bool operator==(const cEdChara& a, const cEdChara& b);
bool operator==(const cEdItem& a, const cEdItem& b);

inline bool operator!=(const cEdBlock& a, const cEdBlock& b) { return !(a == b); }
inline bool operator!=(const cEdChara& a, const cEdChara& b) { return !(a == b); }
inline bool operator!=(const cEdItem& a, const cEdItem& b) { return !(a == b); }
inline bool operator!=(const cEdCondition& a, const cEdCondition& b) { return !(a == b); }
inline bool operator!=(const cEdKeyCond& a, const cEdKeyCond& b) { return !(a == b); }
inline bool operator!=(const cEdFlow& a, const cEdFlow& b) { return !(a == b); }
inline bool operator!=(const cEdCommand& a, const cEdCommand& b) { return !(a == b); }
inline bool operator!=(const cEdMove& a, const cEdMove& b) { return !(a == b); }
inline bool operator!=(const cEdShot& a, const cEdShot& b) { return !(a == b); }
