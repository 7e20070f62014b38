// Menu and status display helpers over the system settings, as tables.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "game/data/MenuDisplay.h"
#include "game/data/records/EdSystem.h"
#include "tests/support/TestSupport.h"

using namespace tw_test;

namespace {

class MenuDisplayTest : public ::testing::Test {
protected:
    void SetUp() override { SystemData.SetDefault(); }
    void TearDown() override { SystemData = m_keep; }
    cEdSystem m_keep = SystemData;
};

TEST_F(MenuDisplayTest, RankingItemsFollowTheModesSetting)
{
    // Defaults: story, challenge and free show all five values; test play none.
    for (int32_t mode = 0; mode < 3; ++mode)
        EXPECT_EQ(5, CountRankingItems(mode)) << mode;
    EXPECT_EQ(0, CountRankingItems(3));

    const struct {
        int32_t enabled;
        std::vector<uint8_t> items;
        int32_t want;
    } cases[] = {
        {0, {1, 1, 1, 1, 1}, 0},        // off: nothing, whatever its items say
        {1, {1, 0, 1, 0, 0}, 2},
        {1, {0, 0, 0, 0, 0}, 0},
        {1, {2, 255, 0, 0, 1}, 3},      // any non-zero flag shows
        {1, {1, 1, 1, 1, 1, 1, 1}, 5},  // a longer list counts five at most
        {1, {1}, 1},
    };
    for (const auto& c : cases) {
        cEdRankingSetting& r = SystemData.m_Rankings.At(1);
        r.m_bEnabled = c.enabled;
        r.m_Items.Raw() = c.items;
        EXPECT_EQ(c.want, CountRankingItems(1));
    }
}

TEST_F(MenuDisplayTest, MenuLeftEdgeCentresTheWidestText)
{
    SystemData.m_Texts.At(0) = "";
    SystemData.m_Texts.At(1) = "ab\ncd";     // a line feed counts nothing
    SystemData.m_Texts.At(2) = "あいうえおか";
    SystemData.m_Texts.At(3) = "x";
    const struct {
        int32_t centre, first, lines, cursor, want;
    } cases[] = {
        {320, 19, 2, 1, 264},   // "しゅうりょう" (6) and "つづける" (4), with cursor: 320 - 7 * 16 / 2
        {320, 19, 2, 0, 272},
        {320, 19, 0, 1, 312},   // no lines: only the cursor column
        {320, 19, 0, 0, 320},
        {320, 19, -3, 0, 320},  // a negative count is no lines
        {100, 0, 1, 0, 100},    // an empty text is 0 wide
        {100, 1, 1, 0, 68},     // "ab\ncd" is 4 characters
        {0, 2, 2, 1, -56},      // left of the screen: 7 characters
        {320, 3, 1, 0, 312},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.want, GetMenuLeft(c.centre, c.first, c.lines, c.cursor))
            << c.centre << " " << c.first << " " << c.lines << " " << c.cursor;
}

TEST_F(MenuDisplayTest, MenuTextIsBuiltLineByLineAndTakenLiterally)
{
    SystemData.m_Texts.At(12) = "100%セーブ %s";
    SystemData.m_Texts.At(13) = "";
    EXPECT_EQ(std::string(" 100%セーブ %s\n \n"), BuildMenuText(12, 2, 1).Str());
    EXPECT_EQ(std::string("100%セーブ %s\n\n"), BuildMenuText(12, 2, 0).Str());
    EXPECT_EQ(std::string(""), BuildMenuText(12, 0, 1).Str());
    EXPECT_EQ(7, GetMenuWidth(19, 2, 1));
    EXPECT_EQ(0, GetMenuWidth(19, 0, 0));
}

TEST_F(MenuDisplayTest, StatusIsLowAtOrBelowItsWarningLevel)
{
    const struct {
        int32_t percent, warn, value, maximum, want;
    } cases[] = {
        {1, 33, 33, 100, 1},   // exactly the share
        {1, 33, 34, 100, 0},
        {1, 33, 0, 100, 1},
        {1, 33, 1, 3, 0},      // 33.3 per cent is above 33
        {1, 50, 1, 2, 1},
        {1, 0, 0, 100, 1},
        {1, 0, 1, 100, 0},
        {1, 33, 0, 0, 0},      // an empty gauge never divides
        {1, 33, 5, 0, 0},
        {1, 33, -1, 0, 1},
        {1, 33, INT_MAX, INT_MAX, 0},
        {0, 10, 10, 100, 1},   // absolute warning
        {0, 10, 11, 100, 0},
        {0, 10, -5, 0, 1},
        {0, 0, 0, 0, 1},
    };
    for (const auto& c : cases) {
        cEdStatusItem& s = SystemData.m_StatusItems.At(2);
        s.m_bWarnPercent = c.percent;
        s.m_nWarnValue = c.warn;
        EXPECT_EQ(c.want, IsStatusLow(2, c.value, c.maximum))
            << c.percent << " " << c.warn << " " << c.value << "/" << c.maximum;
    }
}

TEST_F(MenuDisplayTest, BadIndicesAreReportedAndUseElementZero)
{
    // The access is reported (an orderly close is asked for) and the call
    // goes on with an empty element.
    CloseCounter closes;
    EXPECT_EQ(320, GetMenuLeft(320, SystemData.m_Texts.Count(), 1, 0));
    EXPECT_EQ(1, closes.Count());
    EXPECT_EQ(0, CountRankingItems(4));
    EXPECT_EQ(2, closes.Count());
}

} // namespace
