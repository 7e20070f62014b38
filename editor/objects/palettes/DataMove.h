// The data move dialog's work on one palette list: move a range of entries
// before another entry, insert copies of a range, or delete a range, with
// the numbers that placed elements and stage palette entries name as their
// inheritance parent following the entries they named.
#pragma once
#include <cstdint>
#include <vector>

#include "game/data/records/ListLimits.h"

// The operations, in the order of the dialog's list.
enum eDataMoveMode : int32_t { kDataMove = 0, kDataCopyInsert = 1, kDataDelete = 2 };

// The largest list size (entry 0 and 999 entries): the most a palette file
// may hold.
constexpr int32_t kDataMoveMaxSize = static_cast<int32_t>(kMaxPaletteEntries);

// What an operation does to a list of count entries: the old index of each
// entry of the new list in order (a copy repeats its original's), and for
// each old index the new index of that entry (-1: deleted; a copied entry's
// original, not its copy). from .. to (1-based numbers, entry 0 never in a
// range) and dest are the dialog's; a range with from > to, a move into
// itself, a range outside the list or a list already full changes nothing.
// Copies stop at kDataMoveMaxSize entries.
struct cDataMovePlan {
    std::vector<int32_t> m_Order;
    std::vector<int32_t> m_NewIndex;
    bool Changes() const;
};
cDataMovePlan PlanDataMove(int32_t count, int32_t mode, int32_t from, int32_t to, int32_t dest);
