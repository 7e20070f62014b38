// List helpers shared by the three palette entry classes (block, chara, item).
#pragma once
#include <cstddef>
#include <cstdint>

#include "common/record/SerialData.h"
#include "game/data/records/ListLimits.h"
#include "game/data/records/PaletteContext.h"

// The list emptied and refilled with n entries at their class defaults.
template <class T>
void ResetEntryList(cCheckedVector<T>& list, int32_t n)
{
    list.clear();
    if (n <= 0)
        return;
    // One default entry copied n times: a copy costs far less than building
    // and defaulting each entry afresh, and is the same record.
    const T proto;
    list.resize(static_cast<size_t>(n), proto);
}

// Reads a list of palette entries in place: 4-byte count (refused when it
// passes the editor's kMaxPaletteEntries, or when the rest of the file could
// not hold that many entries of minEntryBytes), then
// each entry built at its class defaults where it stays and loaded, in order.
// An entry whose parent is an earlier entry of the same list inherits that
// entry as loaded; a later one, a default entry (the list counts as long as
// its file says while it loads). A count the file does not back up is
// refused as soon as the rest of the file cannot hold the entries it still
// claims, and costs no more memory than the entries read by then.
template <class T>
bool ReadEntryList(cCheckedVector<T>& list, cDataFile& file, size_t minEntryBytes)
{
    uint32_t n = 0;
    if (!ReadListCount<T>(file, n, minEntryBytes, kMaxPaletteEntries))
        return false;
    list.clear();
    list.reserve(ReserveForCount<T>(file, n));
    cLoadingPaletteScope loading(&list, static_cast<int32_t>(n));
    for (uint32_t i = 0; i < n; ++i)
        if (!BacksElements(file, n - i, minEntryBytes) || !AppendForCount(list.Raw(), n).Load(file))
            return false;
    return true;
}
