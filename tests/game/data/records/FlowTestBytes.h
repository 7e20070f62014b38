// Byte builders and a fixture shared by the flow and command record tests.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "common/record/SerialData.h"
#include "game/data/records/Database.h"
#include "game/data/records/EdCommand.h"
#include "game/data/records/EdFlow.h"
#include "game/data/records/EdSystem.h"
#include "tests/support/TestSupport.h"

namespace flow_test {

using tw_test::Bytes;

// Restores every process-wide value these tests change, the database tables
// included.
class FlowRecordTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_data = g_nDataVersion;
        m_file = g_nFileVersion;
        m_strip = g_bStripCR;
        m_testPlay = g_bTestPlay;
        m_always = SystemData.m_bTestFlowsAlways;
        g_nDataVersion = kDataVersion;
        g_nFileVersion = kDataVersion;
        g_bStripCR = false;
        g_bTestPlay = 0;
        SystemData.m_bTestFlowsAlways = 0;
        m_database = Database;
        tw_test::SetDatabaseTableSizes(100);
    }
    void TearDown() override
    {
        g_nDataVersion = m_data;
        g_nFileVersion = m_file;
        g_bStripCR = m_strip;
        g_bTestPlay = m_testPlay;
        SystemData.m_bTestFlowsAlways = m_always;
        Database = m_database;
    }

private:
    uint32_t m_data = 0, m_file = 0;
    bool m_strip = false;
    int32_t m_testPlay = 0, m_always = 0;
    cDatabase m_database;
};

// The record part of a flow: 8 one-byte blocks, no strings.
inline Bytes& FlowHead(Bytes& b, int8_t trigger = 0, int8_t group = 0, int8_t testOnly = 0, int8_t id = 0)
{
    b.u32(8).u8(id).u8(group).u8(testOnly).u8(0).u8(0).u8(trigger).u8(0).u8(0).u32(0);
    return b;
}

// A flow with empty lists.
inline Bytes& EmptyFlow(Bytes& b, int8_t trigger = 0, int8_t group = 0, int8_t testOnly = 0, int8_t id = 0)
{
    return FlowHead(b, trigger, group, testOnly, id).u32(0).u32(0).u32(0);
}

// The record part of a command: 8 blocks and the text.
struct CommandHead {
    int8_t item = 0, kind = 1;
    int16_t time = 0, timePerClone = 0;
    int8_t parallel = 0;
    int16_t sound = 0;
    int8_t soundOnScreen = 1;
    int16_t anime = 0;
    std::string text;
    void Write(Bytes& b) const
    {
        b.u32(8).u8(item).u8(kind).u16(time).u16(timePerClone).u8(parallel).u16(sound).u8(soundOnScreen).u16(anime);
        b.u32(1).str(text);
    }
};

// A whole command: head, optional records (already encoded), nested flows
// (count and bytes), parameters.
inline Bytes& Command(Bytes& b, const CommandHead& head, const std::vector<int32_t>& params,
                      const std::vector<uint8_t>* move = nullptr, const std::vector<uint8_t>* shot = nullptr,
                      uint32_t flowCount = 0, const std::vector<uint8_t>& flows = {})
{
    head.Write(b);
    b.u32(move ? 1 : 0);
    if (move)
        b.raw(*move);
    b.u32(shot ? 1 : 0);
    if (shot)
        b.raw(*shot);
    b.u32(flowCount).raw(flows);
    b.u32(static_cast<uint32_t>(params.size()));
    for (int32_t p : params)
        b.i32(p);
    return b;
}

// The bytes a record saves for the given data version (no version word).
template <class T>
std::vector<uint8_t> SavedAs(T& record, uint32_t version)
{
    uint32_t keep = g_nDataVersion;
    g_nDataVersion = version;
    cDataFile f = cDataFile::ToMemory();
    record.Save(f);
    g_nDataVersion = keep;
    record.DeclareFields(g_nDataVersion);
    return f.Bytes();
}

// Loads record from bytes as a file of the given version; true when the whole
// input was read and accepted.
template <class T>
bool LoadAs(T& record, const std::vector<uint8_t>& bytes, uint32_t version)
{
    g_nFileVersion = version;
    cDataFile f = cDataFile::FromBytes(bytes);
    bool ok = record.Load(f);
    return ok && f.Remaining() == 0;
}

template <class T>
std::vector<uint8_t> Saved(T& record)
{
    cDataFile f = cDataFile::ToMemory();
    record.Save(f);
    return f.Bytes();
}

} // namespace flow_test
