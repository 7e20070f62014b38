// The database pages' rules that need no window: the name a file gives its
// record, the sample graphic's ranges by kind, the preview's frame list as
// the animation player plays it.
#include <gtest/gtest.h>

#include <string>

#include "editor/database/DbPageRules.h"

TEST(DbPageRules, TheNameOfAFileLosesItsFolderAndExtension)
{
    struct Case {
        const char* path;
        bool taken;
        const char* name;
    } const cases[] = {
        {"bmp\\chara_sp\\hero.bmp", true, "hero"},
        {"hero.bmp", true, "hero"},
        {"bgm\\title.theme.ogg", true, "title.theme"},   // only the last extension goes
        {"wave\\v1.0\\hit", false, "old"},               // a dot in the folder is no extension
        {"hero", false, "old"},                          // without an extension the name stays
        {"", false, "old"},
        {"bmp\\表示.bmp", true, "表示"},                  // a trail byte 0x5C is no folder mark
        {".bmp", true, ""},
    };
    for (const Case& c : cases) {
        cString name("old");
        EXPECT_EQ(DbNameFromPath(c.path, name), c.taken) << c.path;
        EXPECT_EQ(name.Str(), std::string(c.name)) << c.path;
    }
}

TEST(DbPageRules, TheSampleGraphicIsRangedByItsKind)
{
    struct Case {
        int kind, excCount, numberMax;
        bool cell;
        int cellMax;
        bool pick;
    } const cases[] = {
        {0, 3, 119, false, 19, true},  {1, 3, 119, true, 19, true},   {2, 3, 119, false, 19, true},
        {3, 3, 119, false, 19, true},  {4, 3, 2, true, 239, false},   {4, 1, 1, true, 239, false},
        {9, 3, 119, false, 19, true},  {-1, 3, 119, false, 19, true},
    };
    for (const Case& c : cases) {
        const cDbGraphicRange r = DbGraphicRangeOf(c.kind, c.excCount);
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(r.m_nNumberMin, 1);
        EXPECT_EQ(r.m_nNumberMax, c.numberMax);
        EXPECT_EQ(r.m_bCell, c.cell);
        EXPECT_EQ(r.m_nCellMax, c.cellMax);
        EXPECT_EQ(r.m_bPick, c.pick);
    }
}

TEST(DbPageRules, APatternOfTimeFiveShowsForThirtyTicksAndTheListStartsAgain)
{
    cDbAnime a;
    a.m_Patterns.resize(2);
    a.m_Patterns.At(0).m_nCell = 3;
    a.m_Patterns.At(0).m_nTime = 5;
    a.m_Patterns.At(1).m_nCell = 7;
    a.m_Patterns.At(1).m_nTime = 1;
    cCheckedVector<cAnimeSequence> seqs;
    seqs.push_back(DbAnimePreviewFrames(a));
    ASSERT_EQ(seqs.At(0).Count(), 3);
    EXPECT_EQ(seqs.At(0).At(2).m_nValue, kAnimeRestart);
    cAnimePlayer player;
    player.SetSequences(seqs);
    std::string shown;
    EXPECT_EQ(player.GetValue(), 3);
    // Ticks 1 to 29 stay on the first pattern, 30 to 35 show the second,
    // tick 36 is the first again.
    for (int tick = 1; tick <= 72; ++tick)
        shown += static_cast<char>('0' + player.Update());
    const std::string cycle = std::string(29, '3') + std::string(6, '7') + "3";
    EXPECT_EQ(shown.substr(0, 36), cycle);
    EXPECT_EQ(shown.substr(36, 36), cycle);
}
