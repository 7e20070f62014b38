// Feeds arbitrary bytes to the record reader as the body of a data file of
// any version, and to a list of sub-records.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "common/record/SerialData.h"

namespace {
struct cFuzzRecord : cSerialData {
    int8_t m_c[3] = {};
    int16_t m_s = 0;
    int32_t m_n[2] = {};
    double m_d = 0;
    cString m_a, m_b;
    cFuzzRecord() { DeclareFields(g_nDataVersion); }
    void DeclareFields(uint32_t version) override
    {
        ClearFields();
        AddField(m_c, 3);
        if (version >= 300)
            AddField(&m_s);
        else
            AddDropped(4, 2);
        AddString(&m_a);
        AddField(m_n, 2);
        if (version >= 500) {
            AddField(&m_d);
            AddString(&m_b);
        }
    }
};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4)
        return 0;
    uint32_t version;
    std::memcpy(&version, data, 4);
    g_nFileVersion = version;
    g_bStripCR = (version & 1) != 0;
    cDataFile f = cDataFile::FromBytes(data + 4, size - 4);
    cFuzzRecord r;
    if (r.Load(f)) {
        cCheckedVector<cFuzzRecord> list;
        LoadRecordList(f, list);
    }
    return 0;
}
