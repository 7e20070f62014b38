// Helpers of the palette and stage tests: stored entries of any data
// version, and a guard for the process-wide version and test-play values
// and the database (whose tables it sizes with SetDatabaseTableSizes).
#pragma once
#include <cstdint>
#include <type_traits>
#include <vector>

#include "common/record/SerialData.h"
#include "game/data/records/Database.h"
#include "game/data/records/EdBlock.h"
#include "game/data/records/EdChara.h"
#include "game/data/records/EdItem.h"
#include "game/data/records/EdShot.h"
#include "tests/support/TestSupport.h"

namespace tw_test {

// Restores the record layer's process-wide values, the test-play flag and the
// database table sizes at the end of a test.
class RecordGlobalsGuard {
public:
    RecordGlobalsGuard()
        : m_data(g_nDataVersion), m_file(g_nFileVersion), m_strip(g_bStripCR), m_test(g_bTestPlay),
          m_db(Database)
    {
        // Every table large enough that ordinary references stay as set.
        tw_test::SetDatabaseTableSizes(10);
    }
    ~RecordGlobalsGuard()
    {
        g_nDataVersion = m_data;
        g_nFileVersion = m_file;
        g_bStripCR = m_strip;
        g_bTestPlay = m_test;
        Database = m_db;
    }

private:
    uint32_t m_data, m_file;
    bool m_strip;
    int32_t m_test;
    cDatabase m_db;
};

// The bytes of an entry as a writer of `version` stored it: the declared part
// in that version's layout, as held (the entry itself is not validated), then
// the tail with its lists.
template <class T>
std::vector<uint8_t> StoredEntry(T& e, uint32_t version)
{
    const uint32_t keep = g_nDataVersion;
    g_nDataVersion = version;
    cDataFile f = cDataFile::ToMemory();
    e.cSerialData::Save(f);
    f.Write(&e.m_sCellX, 2);
    f.Write(&e.m_sCellY, 2);
    if constexpr (std::is_same<T, cEdChara>::value)
        f.WriteI32(e.m_nHeldItem);
    f.WriteU32(static_cast<uint32_t>(e.m_InheritFlags.size()));
    if (!e.m_InheritFlags.empty())
        f.Write(e.m_InheritFlags.data(), e.m_InheritFlags.size());
    SaveRecordList(f, e.m_Conditions);
    if constexpr (std::is_same<T, cEdChara>::value)
        SaveRecordList(f, e.m_Flows);
    if constexpr (std::is_same<T, cEdItem>::value)
        SaveRecordList(f, e.m_Commands);
    g_nDataVersion = keep;
    return f.Bytes();
}

// Loads an entry from stored bytes as a file of `version`; false when refused.
template <class T>
bool LoadEntry(T& e, const std::vector<uint8_t>& bytes, uint32_t version)
{
    g_nFileVersion = version;
    cDataFile f = cDataFile::FromBytes(bytes);
    bool ok = e.Load(f);
    return ok && f.Remaining() == 0;
}

// The bytes an entry saves at the current version.
template <class T>
std::vector<uint8_t> SavedBytes(T& e)
{
    cDataFile f = cDataFile::ToMemory();
    e.Save(f);
    return f.Bytes();
}

} // namespace tw_test
