// The ranking file of a stage per play mode: its name, the time text, and
// loading that falls back to the default ranking.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/platform/Sys.h"
#include "game/data/records/Ranking.h"
#include "tests/support/TestSupport.h"

using namespace tw_test;

namespace {

TEST(RankingFileTest, PathsOfTheModes)
{
    const struct {
        int32_t mode;
        const char* key;
        const char* path;  // null: no ranking file
    } cases[] = {
        {0, "data\\stg4\\Cave.", "user_data\\story\\Cave.rkg"},
        {1, "data\\stg4\\c07.", "user_data\\challenge\\c07.rkg"},
        {2, "stages\\表\\Cave.", "user_data\\free\\Cave.rkg"},  // 表 ends in byte 0x5C
        {0, "", "user_data\\story\\rkg"},                      // a stage without an extension
        {3, "data\\stg4\\Cave.", nullptr},                      // test play keeps no ranking
        {-1, "data\\stg4\\Cave.", nullptr},
        // Keys come from data: no folder of theirs stays, whichever separator,
        // and a name Windows opens as a device or a stream is refused.
        {2, "a\\a\\z/../../../../x.", "user_data\\free\\x.rkg"},
        {1, "data/stg4/c07.", "user_data\\challenge\\c07.rkg"},
        {2, "stages\\ソ.", "user_data\\free\\ソ.rkg"},       // ソ ends in byte 0x5C
        {2, "data\\stg4\\console.", "user_data\\free\\console.rkg"},
        {2, "data\\stg4\\nul.", nullptr},
        {0, "data\\stg4\\COM1.", nullptr},
        {0, "data\\stg4\\Aux .", nullptr},
        {2, "data\\stg4\\a:b.", nullptr},
    };
    for (const auto& c : cases) {
        char out[260] = {};
        EXPECT_EQ(c.path != nullptr, MakeRankingPath(out, sizeof out, c.mode, c.key)) << c.mode << c.key;
        if (c.path)
            EXPECT_STREQ(c.path, out);
    }
    // A name that does not fit is refused.
    char small[16];
    EXPECT_FALSE(MakeRankingPath(small, sizeof small, 0, "data\\stg4\\Cave."));
}

TEST(RankingFileTest, TimeText)
{
    const struct {
        int32_t v;
        const char* text;
    } cases[] = {{0, "00:00.00"}, {12345, "02:03.45"}, {599999, "99:59.99"}, {6000 * 120 + 5, "120:00.05"}};
    for (const auto& c : cases) {
        char out[32];
        FormatRankingValue(out, sizeof out, c.v);
        EXPECT_STREQ(c.text, out) << c.v;
    }
}

TEST(RankingFileTest, LoadingFallsBackToTheDefault)
{
    TempDir dir;
    ASSERT_TRUE(SysCreateDirectory("user_data") && SysCreateDirectory("user_data\\challenge"));
    cRanking saved;
    saved.m_Lists.At(2).Insert("abc", 4567);
    ASSERT_TRUE(saved.SaveForMode(1, "data\\stg4\\c01."));
    EXPECT_FALSE(saved.SaveForMode(3, "data\\stg4\\c01."));

    cRanking r;
    ASSERT_TRUE(r.LoadForMode(1, "other\\c01."));  // the folder part does not count
    EXPECT_EQ(4567, r.m_Lists.At(2).m_Entries.At(0).m_nValue);
    // Another mode's folder, a damaged file, a mode without rankings: the
    // default ranking.
    EXPECT_FALSE(r.LoadForMode(0, "data\\stg4\\c01."));
    EXPECT_EQ(0, r.m_Lists.At(2).m_Entries.At(0).m_bUsed);
    ASSERT_TRUE(r.LoadForMode(1, "data\\stg4\\c01."));
    ASSERT_TRUE(WriteFileBytes("user_data\\challenge\\c01.rkg", {0x9A, 0x02, 0, 0, 7}));
    EXPECT_FALSE(r.LoadForMode(1, "data\\stg4\\c01."));
    EXPECT_EQ(kRankingCategoryCount, r.m_Lists.Count());
    EXPECT_EQ(0, r.m_Lists.At(2).m_Entries.At(0).m_bUsed);
    EXPECT_FALSE(r.LoadForMode(3, "data\\stg4\\c01."));
    EXPECT_EQ(0, r.m_Lists.At(2).m_nOrder);
}

TEST(RankingFileTest, AKeyFromDataSavesAndLoadsOnlyInTheModesFolder)
{
    TempDir dir;
    ASSERT_TRUE(SysCreateDirectory("user_data") && SysCreateDirectory("user_data\\free"));
    cRanking saved;
    saved.m_Lists.At(0).Insert("abc", 123);
    // Its slashes climb nowhere: the file is the mode folder's "x.rkg".
    ASSERT_TRUE(saved.SaveForMode(2, "a\\a\\z/../../../../x."));
    cRanking back;
    ASSERT_TRUE(back.LoadForMode(2, "data\\stg4\\x."));
    EXPECT_EQ(123, back.m_Lists.At(0).m_Entries.At(0).m_nValue);
    // A device name is neither written nor read (the host's file system
    // keeps such a name as a file; Windows opens the device).
    EXPECT_FALSE(saved.SaveForMode(2, "data\\nul."));
    std::vector<std::string> names;
    ASSERT_TRUE(SysListDirectory("user_data\\free", names));
    EXPECT_EQ(std::vector<std::string>{"x.rkg"}, names);
    ASSERT_TRUE(WriteFileBytes("user_data\\free\\nul.rkg", ReadFileBytes("user_data\\free\\x.rkg")));
    EXPECT_FALSE(back.LoadForMode(2, "data\\nul."));
    EXPECT_EQ(0, back.m_Lists.At(0).m_Entries.At(0).m_bUsed);
}

} // namespace
