// What the fuzz targets ask of a record that loaded: it saves, and what it
// saved loads again whole (with sameBytes, and saves to the same bytes).
#pragma once
#include "common/record/DataFile.h"
#include "common/record/SerialData.h"

template <class T>
void RoundTrip(T& r, bool sameBytes = false)
{
    cDataFile w = cDataFile::ToMemory();
    r.Save(w);
    g_nFileVersion = g_nDataVersion;
    cDataFile f = cDataFile::FromBytes(w.Bytes());
    T again;
    if (!again.Load(f) || f.Remaining() != 0)
        __builtin_trap();
    if (!sameBytes)
        return;
    cDataFile w2 = cDataFile::ToMemory();
    again.Save(w2);
    if (w2.Bytes() != w.Bytes())
        __builtin_trap();
}
