/*
 * Pins the fixed strings that the game's lookup functions return for an integer index: file paths,
 * table paths, extensions, colour names and ranking folders. Callers reach these entries by
 * position, so an entry inserted or moved in a table shifts the later ones and shows up here. Two
 * kinds of failure are kept apart: a bad index into the string tables is reported and gives empty
 * text, while an unknown play mode gives a null pointer.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/data/DataPaths.h"
#include "tests/support/TestSupport.h"

TEST(DataPaths, TablesHoldTheirEntriesInOrder)
{
    EXPECT_STREQ("data\\", DataPath(PATH_DATA));
    EXPECT_STREQ("default\\", DataPath(PATH_DEFAULT));
    EXPECT_STREQ("data\\stg4\\old_ver\\", DataPath(2));
    EXPECT_STREQ("e_data\\EditConfig.dat", DataPath(4));
    EXPECT_STREQ("data\\CommonPalette.cplt4", DataPath(PATH_COMMON_PALETTE));
    EXPECT_STREQ("data\\stg4\\Default.stg4_***", DataPath(11));
    EXPECT_STREQ("data\\WorldMap.dat", DataPath(PATH_WORLD_MAP));
    EXPECT_STREQ("data\\System.dat", DataPath(PATH_SYSTEM));
    EXPECT_STREQ("data\\stg4\\c", DataPath(PATH_CHALLENGE_STAGE_PREFIX));
    EXPECT_STREQ("user_data\\story\\Story", DataPath(PATH_STORY_PREFIX));
    EXPECT_STREQ("user_data\\challenge\\Challenge.dat", DataPath(PATH_CHALLENGE_RECORD));
    EXPECT_STREQ("user_data\\Option.dat", DataPath(PATH_OPTION));
    EXPECT_STREQ("user_data\\", DataPath(PATH_USER_DATA));
    EXPECT_STREQ("user_data\\KeyConfig.dat", DataPath(PATH_KEY_CONFIG));
    EXPECT_STREQ("user_data\\Boot.dat", DataPath(PATH_BOOT));

    // Every "data\\" file with a template has its "default\\" twin right after it.
    for (int i : {5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31, 33, 35}) {
        SCOPED_TRACE(i);
        // Entry 11 is "data\\stg4\\Default.stg4_***", so entry 12 has to be
        // "default\\stg4\\Default.stg4_***": substr(5) cuts off the five characters of "data\\".
        std::string data = DataPath(i);
        ASSERT_EQ(0u, data.rfind("data\\", 0));
        EXPECT_EQ("default\\" + data.substr(5), DataPath(i + 1));
    }

    // The database tables in table order.
    const char* names[kDatabaseTableCount] = {"AnimeSet", "Anime", "Bmp_CharaExc", "SwordType", "Effect",
                                              "CharaEffect", "ScrEffect", "Picture", "Sound", "Bgm"};
    for (int t = 0; t < kDatabaseTableCount; ++t)
        EXPECT_EQ(std::string("data\\database\\") + names[t] + ".dat", DatabasePath(t));

    EXPECT_STREQ("cplt4", FileExtension(EXT_COMMON_PALETTE));
    EXPECT_STREQ("stg4", FileExtension(EXT_STAGE));
    EXPECT_STREQ("plt4", FileExtension(EXT_STAGE_PALETTE));
    EXPECT_STREQ("rkg", FileExtension(EXT_RANKING));

    EXPECT_STREQ("なし", ColorName(0));
    EXPECT_STREQ("白", ColorName(1));
    EXPECT_STREQ("青紫", ColorName(8));
    EXPECT_STREQ("4色", ColorName(9));
    EXPECT_STREQ("", ColorName(10));
}

TEST(DataPaths, RankingFolderOfEachPlayMode)
{
    EXPECT_STREQ("user_data\\story\\", RankingFolder(0));
    EXPECT_STREQ("user_data\\challenge\\", RankingFolder(1));
    EXPECT_STREQ("user_data\\free\\", RankingFolder(2));
    // Modes outside 0 to 2 give null rather than empty text, so a caller has to test the result
    // before using it as a string.
    EXPECT_EQ(nullptr, RankingFolder(3));
    EXPECT_EQ(nullptr, RankingFolder(-1));
}

TEST(DataPaths, BadIndexIsReportedAndGivesEmptyText)
{
    // Has to exist before the bad lookups, since the count of 5 below stands for one report from
    // each of the five calls.
    tw_test::CloseCounter closes;
    EXPECT_STREQ("", DataPath(PATH_COUNT));
    EXPECT_STREQ("", DataPath(-1));
    EXPECT_STREQ("", FileExtension(EXT_COUNT));
    EXPECT_STREQ("", ColorName(kColorNameCount));
    EXPECT_STREQ("", DatabasePath(kDatabaseTableCount));
    EXPECT_EQ(5, closes.Count());
}
