// Helpers of the editor data tests: a fixture that restores every
// process-wide value the record classes read (versions, strip and test-flow
// settings, the database, the scroll switches), switches between the game's
// and the editor's settings, and serialises records for byte comparisons.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/platform/Sys.h"
#include "common/record/SerialData.h"
#include "editor/data/EdSettings.h"
#include "game/data/records/Database.h"
#include "game/data/records/EdFlow.h"
#include "game/data/records/EdPalette.h"
#include "game/data/records/EdSystem.h"
#include "game/data/records/FlowVocabulary.h"
#include "tests/support/TestSupport.h"

namespace ed_test {

using tw_test::Bytes;

class EditorDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_data = g_nDataVersion;
        m_file = g_nFileVersion;
        m_strip = g_bStripCR;
        m_keep = g_bKeepTestPlayFlows;
        m_testPlay = g_bTestPlay;
        m_always = SystemData.m_bTestFlowsAlways;
        for (int i = 0; i < kSystemStateCount; ++i)
            m_states[i] = SystemStateTable[i];
        m_db = Database;
        m_fill = g_PaletteFill;
        g_bTestPlay = 0;
        SystemData.m_bTestFlowsAlways = 0;
        EditorSettings();
    }
    void TearDown() override
    {
        g_nDataVersion = m_data;
        g_nFileVersion = m_file;
        g_bStripCR = m_strip;
        g_bKeepTestPlayFlows = m_keep;
        g_bTestPlay = m_testPlay;
        SystemData.m_bTestFlowsAlways = m_always;
        for (int i = 0; i < kSystemStateCount; ++i)
            SystemStateTable[i] = m_states[i];
        Database = m_db;
        g_PaletteFill = m_fill;
        SysSetMessageBoxHook(nullptr);
    }

    // The editor's start-up settings.
    static void EditorSettings() { ApplyEditorRecordSettings(); }
    // The game's: texts lose their carriage returns, test-play flows are dropped.
    static void GameSettings()
    {
        g_nDataVersion = kDataVersion;
        g_bStripCR = true;
        g_bKeepTestPlayFlows = 0;
        g_PaletteFill = cPaletteFill();
    }

private:
    uint32_t m_data = 0, m_file = 0;
    bool m_strip = false;
    int32_t m_keep = 0, m_testPlay = 0, m_always = 0;
    cStateDef m_states[kSystemStateCount];
    cDatabase m_db;
    cPaletteFill m_fill;
};

// The record's bytes as its Save writes them (after the version word).
template <class T>
std::vector<uint8_t> RecordBytes(T& record)
{
    cDataFile f = cDataFile::ToMemory();
    EXPECT_TRUE(record.Save(f));
    return f.Bytes();
}

// Loads a record from bytes written at the current version; false when refused.
template <class T>
bool LoadBytes(T& record, const std::vector<uint8_t>& bytes, uint32_t version = kDataVersion)
{
    cDataFile f = cDataFile::FromBytes(bytes);
    g_nFileVersion = version;
    bool ok = record.Load(f);
    return ok && f.Remaining() == 0;
}

// Message boxes shown while alive ("caption|text"), answered with OK.
inline std::vector<std::string>& CaughtBoxes()
{
    static std::vector<std::string> boxes;
    return boxes;
}
class BoxCatcher {
public:
    BoxCatcher()
    {
        CaughtBoxes().clear();
        SysSetMessageBoxHook([](const char* text, const char* caption, UINT) {
            CaughtBoxes().push_back(std::string(caption) + "|" + text);
            return IDOK;
        });
    }
    ~BoxCatcher() { SysSetMessageBoxHook(nullptr); }
    const std::vector<std::string>& Boxes() const { return CaughtBoxes(); }
};

} // namespace ed_test
