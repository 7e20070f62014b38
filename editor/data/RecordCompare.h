// The editor's comparison of flow records: whether an edited record differs
// from the one it was copied from. Stored fields compare through the record
// layer (cSerialData::IsEqual); lists compare in length and element by
// element; a command's move and shot records compare by content, an absent
// record equalling only an absent one.
#pragma once

#include "game/data/records/EdCommand.h"
#include "game/data/records/EdCondition.h"
#include "game/data/records/EdFlow.h"
#include "game/data/records/EdKeyCond.h"
#include "game/data/records/EdMove.h"
#include "game/data/records/EdShot.h"

bool operator==(const cEdCondition& a, const cEdCondition& b);
bool operator==(const cEdKeyCond& a, const cEdKeyCond& b);
bool operator==(const cEdFlow& a, const cEdFlow& b);
bool operator==(const cEdCommand& a, const cEdCommand& b);
bool operator==(const cEdMove& a, const cEdMove& b);
bool operator==(const cEdShot& a, const cEdShot& b);

inline bool operator!=(const cEdCondition& a, const cEdCondition& b) { return !(a == b); }
inline bool operator!=(const cEdKeyCond& a, const cEdKeyCond& b) { return !(a == b); }
inline bool operator!=(const cEdFlow& a, const cEdFlow& b) { return !(a == b); }
inline bool operator!=(const cEdCommand& a, const cEdCommand& b) { return !(a == b); }
inline bool operator!=(const cEdMove& a, const cEdMove& b) { return !(a == b); }
inline bool operator!=(const cEdShot& a, const cEdShot& b) { return !(a == b); }
