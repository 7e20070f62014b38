// Reading one database table file after its version word: the record count
// N, then N records, record 0 first. Records below N start from the table's
// own records, missing ones from the class default, so every member that an
// older file lacks keeps that value.
#pragma once
#include <cstdint>
#include <utility>

#include "common/record/SerialData.h"

// Reads a table from an open file into table; false (table unchanged) when
// the file is damaged or holds no records: every table needs its record 0.
template <class T>
bool ReadDatabaseTable(cDataFile& file, cCheckedVector<T>& table)
{
    constexpr size_t kMin = MinRecordBytes<T>();
    uint32_t n = 0;
    if (!file.ReadCount(n, kMin) || n == 0)
        return false;
    const T def;
    cCheckedVector<T> loaded;
    // Grown one loaded record at a time, so memory follows the bytes read
    // rather than a count the file merely claims.
    for (uint32_t i = 0; i < n; ++i) {
        if (!BacksElements(file, n - i, kMin))
            return false;
        T r = table.InRange(static_cast<int32_t>(i)) ? table.At(static_cast<int32_t>(i)) : def;
        if (!r.Load(file))
            return false;
        // The records' own strings (tail lists were stripped while loading).
        if (g_bStripCR)
            r.StripCR();
        loaded.push_back(std::move(r));
    }
    table.swap(loaded);
    return true;
}
