// Reading one database table file after its version word: the record count
// N, then N records, record 0 first. Records below N start from the table's
// own records, missing ones from the class default, so every member that an
// older file lacks keeps that value.
#pragma once
#include <cstdint>
#include <type_traits>
#include <utility>

#include "common/record/SerialData.h"
#include "game/data/records/Database.h"
#include "game/data/records/ListLimits.h"

// The most records the editor makes of a table: record 0 and 999 shown ones;
// the animation sets show their record 0, the sword types stop at 99.
template <class T>
constexpr uint32_t DbTableMax()
{
    return std::is_same<T, cDbAnimeSet>::value    ? kMaxDbAnimeSets
           : std::is_same<T, cDbSwordType>::value ? kMaxDbSwordTypes
                                                  : kMaxDbRecords;
}

// Reads a table from an open file into table; false (table unchanged) when
// the file is damaged, holds more records than the editor makes (refused
// with a report line before any is read) or holds none: every table needs
// its record 0.
template <class T>
bool ReadDatabaseTable(cDataFile& file, cCheckedVector<T>& table)
{
    constexpr size_t kMin = MinRecordBytes<T>();
    uint32_t n = 0;
    if (!ReadListCount<T>(file, n, kMin, DbTableMax<T>()) || n == 0)
        return false;
    const T def;
    cCheckedVector<T> loaded;
    // Set aside once for the count as far as the file's bytes back it, so
    // memory follows the bytes read rather than a count the file merely
    // claims.
    loaded.reserve(ReserveForCount<T>(file, n));
    for (uint32_t i = 0; i < n; ++i) {
        if (!BacksElements(file, n - i, kMin))
            return false;
        T& r = AppendForCount(loaded.Raw(), n);
        r = table.InRange(static_cast<int32_t>(i)) ? table.At(static_cast<int32_t>(i)) : def;
        if (!r.Load(file))
            return false;
        // The records' own strings (tail lists were stripped while loading).
        if (g_bStripCR)
            r.StripCR();
    }
    table.swap(loaded);
    return true;
}
