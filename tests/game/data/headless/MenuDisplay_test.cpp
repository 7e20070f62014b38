// The menu box and the status gauges drawn over the headless renderer, whose
// record shows what reached the back buffer.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "common/platform/headless/SysHeadless.h"
#include "common/render/DDRender.h"
#include "common/render/DDSurface.h"
#include "common/util/String.h"
#include "game/data/GameGlobals.h"
#include "game/data/MenuDisplay.h"
#include "game/data/records/EdSystem.h"

namespace {

class MenuDrawTest : public ::testing::Test {
protected:
    // Copied while the fixture is constructed, which is before SetUp resets SystemData, so
    // TearDown can put back the earlier settings.
    cEdSystem m_keep = SystemData;
    DDSURFACEDATA m_table[1] = {};
    DDSURFACEINFO m_infos[1] = {};
    void SetUp() override
    {
        SystemData.SetDefault();
        CopyText(m_infos[0].szFileName, sizeof m_infos[0].szFileName, "E");
        m_infos[0].nWidth = 128;
        m_infos[0].nHeight = 176;
        ASSERT_TRUE(DDInit(1, nullptr, 640, 480, 32, 1, 1, 1, 60, 1, m_table, m_infos, 1, 0));
        const int all[1] = {0};
        ASSERT_TRUE(DDLoadSurfaces(m_table, all, 1));
        ASSERT_TRUE(CreateFonts(Fonts, FontData, kFontCount));
        // Cleared after the surfaces and fonts are made, so the records compared hold only what a
        // test draws.
        SysHeadlessClearRecords();
        SysHeadlessSetRecording(true);
    }
    void TearDown() override
    {
        DDRelease();
        SysHeadlessSetRecording(false);
        SysHeadlessClearRecords();
        SystemData = m_keep;
    }
};

TEST_F(MenuDrawTest, MenuBoxHoldsTheTextsAsTheyStand)
{
    // The percent signs must come out unchanged, which shows that the text is not used as a format
    // string.
    SystemData.m_Texts.At(12) = "100%セーブ %s";
    DrawMenuText(264, 200, 19, 2, 1);
    DrawMenuText(10, 20, 12, 2, 0);
    DrawMenuText(10, 20, 12, 0, 1);   // no lines: nothing
    DrawMenuText(10, 20, 12, -1, 0);
    // Each line ends in a newline, the last one too. The calls with 0 and -1 lines leave no
    // record.
    const std::vector<std::string> expect = {
        "TextBox Back 264 200 h16 \" しゅうりょう\n つづける\n\"",
        "TextBox Back 10 20 h16 \"100%セーブ %s\nやっぱりやめる\n\"",
    };
    EXPECT_EQ(expect, SysHeadlessRecords());
}

TEST_F(MenuDrawTest, GaugeBarFollowsTheValueAndItsWarningLevel)
{
    // The bar is value * 50 / maximum, rounded down: 33 of 100 gives 16.5 and so 16. A maximum of
    // 0 or less gives 0, and INT_MAX would overflow if multiplied in 32 bits.
    const struct {
        int32_t value, maximum, want;
    } widths[] = {
        {100, 100, 50}, {0, 100, 0}, {33, 100, 16}, {1, 3, 16}, {7, 0, 0}, {5, -4, 0},
        {150, 100, 50},  // never past the frame
        {-3, 100, 0}, {999999, 999999, 50}, {INT_MAX, INT_MAX, 50},
    };
    for (const auto& c : widths)
        EXPECT_EQ(c.want, GaugeBarWidth(c.value, c.maximum)) << c.value << "/" << c.maximum;

    // Defaults: HP and SP turn low at 33 per cent.
    DrawStatusGauge(&BackBuffer, &m_table[0], 40, 3, 2, 80, 100);
    DrawStatusGauge(&BackBuffer, &m_table[0], 120, 3, 3, 33, 100);
    DrawStatusGauge(&BackBuffer, &m_table[0], 200, 3, 2, 0, 100);  // empty: the frame alone
    DrawStatusGauge(&BackBuffer, &m_table[0], 200, 3, 1, 50, 100); // not a gauge
    // Each gauge is a 50-wide frame from row 128 and then its bar. 80 of 100 gives 40 pixels from
    // row 144; 33 of 100 is already low and takes row 160. Gauge 3 reads from column 64, gauge 2
    // from column 0.
    const std::vector<std::string> expect = {
        "Blt Back 40 3 50 16 T0 0 128 1",   "Blt Back 40 3 40 16 T0 0 144 1",
        "Blt Back 120 3 50 16 T0 64 128 1", "Blt Back 120 3 16 16 T0 64 160 1",
        "Blt Back 200 3 50 16 T0 0 128 1",
    };
    EXPECT_EQ(expect, SysHeadlessRecords());
}

} // namespace
