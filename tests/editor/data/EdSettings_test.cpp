// The editor's start-up settings of the shared records and vocabulary.
#include "editor/data/EdSettings.h"
#include "editor/data/EdVocabulary.h"
#include "game/data/records/EdStage.h"
#include "tests/editor/data/EdTestSupport.h"

using namespace ed_test;

namespace {
// Spoils the process-wide record settings, applies the editor's start-up settings once, then
// checks the versions, flags and scroll switch table they leave behind. The fixture restores those
// globals afterwards.
class EdSettings : public EditorDataTest {};
}

TEST_F(EdSettings, StartUpKeepsTextsAndTestFlowsAndNamesTheScrollSwitches)
{
    // SetUp has already applied the editor settings, so without these opposite values the checks
    // below would pass even if the call did nothing.
    g_nDataVersion = 600;
    g_bStripCR = true;
    g_bKeepTestPlayFlows = 0;
    for (auto& s : SystemStateTable)
        s = cStateDef();
    ApplyEditorRecordSettings();
    EXPECT_EQ(666u, g_nDataVersion);
    EXPECT_FALSE(g_bStripCR);
    EXPECT_TRUE(TestPlayFlowsEnabled());

    struct Expect {
        const char* name;
    } expect[kSystemStateCount] = {{"横スクロール"}, {"縦スクロール"}};
    for (int i = 0; i < kSystemStateCount; ++i) {
        const cStateDef& s = SystemStateTable[i];
        EXPECT_STREQ(expect[i].name, s.m_strName);
        EXPECT_EQ(0, s.m_nLow);
        EXPECT_EQ(1, s.m_nHigh);
        EXPECT_EQ(0, s.m_nDefault);
        // Stops the test here on a wrong count, because the next lines index options 0 and 1.
        ASSERT_EQ(2, s.OptionCount());
        EXPECT_STREQ("主人公の位置に合わせてスクロール", s.m_Options[0]);
        EXPECT_STREQ("オートスクロール", s.m_Options[1]);
        EXPECT_EQ(ScrollModeNames, s.m_Options);
    }
    // Filling twice changes nothing.
    InitScrollParamDescs(SystemStateTable);
    EXPECT_STREQ("縦スクロール", SystemStateTable[1].m_strName);
}
