// Play progress as the cases of the run say: stage keys, best and total
// scores, the stage-start snapshot and retries, the player stock, laps and
// the ranking item cursor.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "game/data/records/EdWorldMap.h"
#include "game/data/records/StorySave.h"
#include "tests/game/data/records/PaletteTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace tw_test;

namespace {

class StoryProgressTest : public ::testing::Test {
protected:
    RecordGlobalsGuard m_guard;
    cEdSystem m_system = SystemData;
    void SetUp() override { SystemData.SetDefault(); }
    void TearDown() override { SystemData = m_system; }
};

TEST_F(StoryProgressTest, StageKeys)
{
    const struct {
        const char* path;
        const char* key;
        int32_t numbered;
    } cases[] = {
        {"data\\stg4\\Cave-1.stg4_666", "data\\stg4\\Cave.", 1},
        {"data\\stg4\\Cave-12.stg4_666", "data\\stg4\\Cave.", 1},
        {"data\\stg4\\Boss.stg4_666", "data\\stg4\\Boss.", 0},
        {"data\\stg4\\Cave-2.stg4_666", "data\\stg4\\Cave-2.", 0},
        {"Boss", "", 0},
        {"", "", 0},
        {"-1", ".", 1},
    };
    cStorySave s;
    for (const auto& c : cases) {
        s.m_bNumbered = 7;
        s.SetStageFile(c.path);
        EXPECT_STREQ(c.key, s.m_strStageKey.c_str()) << c.path;
        EXPECT_EQ(c.numbered, s.m_bNumbered) << c.path;
    }
    // The world map's pages give the same keys.
    EXPECT_STREQ("data\\stg4\\Cave.", WorldStageKey("data\\stg4\\Cave-1.stg4_666").c_str());
    EXPECT_STREQ("data\\stg4\\Boss.", WorldStageKey("data\\stg4\\Boss.stg4_666").c_str());
    EXPECT_STREQ("data\\stg4\\Boss.", WorldStageKey("data\\stg4\\Boss").c_str());
}

TEST_F(StoryProgressTest, BestScoresAddWhatTheyRaise)
{
    cStorySave s;
    s.SetStageScore("a.", 100);
    s.SetStageScore("b.", 50);
    EXPECT_EQ(150, s.m_nTotalScore);
    s.SetStageScore("a.", 80);   // lower: nothing
    s.SetStageScore("a.", 100);  // equal: nothing
    EXPECT_EQ(150, s.m_nTotalScore);
    EXPECT_EQ(100, s.GetStageScore("a."));
    s.SetStageScore("a.", 130);  // higher: the difference
    EXPECT_EQ(180, s.m_nTotalScore);
    EXPECT_EQ(130, s.GetStageScore("a."));
    EXPECT_EQ(0, s.GetStageScore("A."));  // keys compare byte for byte
    EXPECT_EQ(2, s.m_BestScores.Count());

    // The total counts only stages still on the world map.
    cEdWorldMap map;
    cEdWorldEvent& e = map.m_Events.emplace_back();
    cEdWorldEventPage& p = e.m_Pages.emplace_back();
    p.m_nType = 0;
    p.m_strStartStage = "a-1.stg4_666";
    cEdWorldEventPage& road = e.m_Pages.emplace_back();
    road.m_nType = 1;
    road.m_strStartStage = "b.stg4_666";
    EXPECT_TRUE(map.HasStage("a."));
    EXPECT_FALSE(map.HasStage("b."));
    s.SumScores(map);
    EXPECT_EQ(130, s.m_nTotalScore);
    EXPECT_EQ(2, s.m_BestScores.Count());
}

TEST_F(StoryProgressTest, RetriesRestoreTheStageStart)
{
    SystemData.m_bStoryResetVars = 1;
    SystemData.m_bChallengeResetVars = 0;
    SystemData.m_bFreeResetVars = 0;
    SystemData.m_bTestResetVars = 1;
    const struct {
        bool forced;
        int32_t mode;
        bool test;
        bool vars, lives;
    } cases[] = {
        {true, 1, false, true, true},    // pause-menu retry
        {false, 0, false, true, false},  // death, story restores variables
        {false, 1, false, false, false}, // challenge does not
        {false, 2, false, false, false},
        {false, 2, true, true, false},   // stage test play has its own setting
        {false, 3, false, true, false},  // another mode counts as on
    };
    for (const auto& c : cases) {
        cStorySave s;
        s.m_CommonVars.At(3) = 5;
        s.m_nLives = 4;
        s.m_nStageScore = 100;
        s.SnapshotStageStart();
        s.m_CommonVars.At(3) = 9;
        s.m_nLives = 1;
        s.m_nStageScore = 300;
        EXPECT_EQ(100, s.ApplyRetry(c.forced, c.mode, c.test));
        EXPECT_EQ(c.vars ? 5 : 9, s.m_CommonVars.At(3)) << c.mode;
        EXPECT_EQ(c.lives ? 4 : 1, s.m_nLives) << c.mode;
        EXPECT_EQ(100, s.m_nStageScore);
    }
}

cEdChara Hero(int16_t graphic, int32_t hp)
{
    cEdChara c;
    c.m_sGraphic = graphic;
    c.m_sAnimeSet = 4;
    c.m_byZ = 6;
    c.m_nHp = hp;
    c.m_nDefence = 12;
    c.m_Flows.resize(2);
    return c;
}

TEST_F(StoryProgressTest, ThePlayerStockCarriesWhatTheSettingsChoose)
{
    // Nothing carried: storing marks the stock present, applying changes nothing.
    SystemData.m_CarryOver.Raw().assign(25, 0);
    cStorySave s;
    s.StorePlayerStatus(0, Hero(7, 50), 40, 3, 1, 2, 1, 600, 5, 9);
    EXPECT_EQ(1, s.m_bStockPresent);
    cEdChara own = Hero(1, 10);
    cEdChara target = own;
    int32_t time = -1, music = -1, hp = -1, sp = -1;
    s.ApplyPlayerStatus(0, target, &time, &music);
    s.GetCarriedStatus(0, hp, sp);
    EXPECT_EQ(Hex(SavedBytes(own)), Hex(SavedBytes(target)));
    EXPECT_EQ(-1, time);
    EXPECT_EQ(-1, hp);

    // Everything carried.
    SystemData.m_CarryOver.Raw().assign(25, 1);
    s.StorePlayerStatus(0, Hero(0, 50), 40, 3, 1, 2, 1, 600, 5, 9);
    s.m_nLives = 0;
    s.ApplyPlayerStatus(0, target, &time, &music);
    s.GetCarriedStatus(0, hp, sp);
    EXPECT_EQ(1, target.m_sGraphic);  // a stored empty cell comes back as 1
    EXPECT_EQ(50, target.m_nHp);
    EXPECT_EQ(12, target.m_nDefence);
    EXPECT_EQ(2, target.m_Flows.Count());
    EXPECT_EQ(1, target.m_sInitEffect);
    EXPECT_EQ(600, time);
    EXPECT_EQ(9, music);
    EXPECT_EQ(5, s.m_nLives);
    EXPECT_EQ(40, hp);
    EXPECT_EQ(3, sp);

    // After a death the properties marked for reset are the chara's own again.
    SystemData.m_ResetAfterDeath.Raw().assign(25, 0);
    SystemData.m_ResetAfterDeath.At(13) = 1;  // maximum HP
    SystemData.m_ResetAfterDeath.At(11) = 1;  // remaining HP
    s.ClearCarriedFlags();
    cEdChara again = Hero(1, 10);
    again.m_nDefence = 0;
    hp = sp = -1;
    s.ApplyPlayerStatus(0, again, &time, &music);
    s.GetCarriedStatus(0, hp, sp);
    EXPECT_EQ(10, again.m_nHp);
    EXPECT_EQ(12, again.m_nDefence);
    EXPECT_EQ(-1, hp);
    EXPECT_EQ(3, sp);

    // Other players grow the list (also when the definition given is one of
    // the stocks); numbers outside 0 to 7 store nothing.
    s.m_Stocks.At(0).m_Chara.m_nDefence = 33;
    s.StorePlayerStatus(2, s.m_Stocks.At(0).m_Chara, 1, 1, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(3, s.m_Stocks.Count());
    EXPECT_EQ(33, s.m_Stocks.At(2).m_Chara.m_nDefence);
    s.StorePlayerStatus(8, Hero(3, 20), 1, 1, 0, 0, 0, 0, 0, 0);
    s.StorePlayerStatus(-1, Hero(3, 20), 1, 1, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(3, s.m_Stocks.Count());
    cEdChara none = Hero(1, 10);
    s.ApplyPlayerStatus(5, none, nullptr, nullptr);
    EXPECT_EQ(10, none.m_nHp);
}

TEST_F(StoryProgressTest, TheNextLapKeepsWorldZeroOpen)
{
    cEdWorldMap map;
    map.m_nStartX = 6;
    map.m_nStartY = 1;
    cStorySave s;
    s.m_WorldCleared.At(5) = 1;
    s.m_WorldCleared.At(999) = 1;
    s.m_nMapX = 9;
    s.StartNextLap(map);
    EXPECT_EQ(1, s.m_nLap);
    EXPECT_EQ(1, s.m_WorldCleared.At(0));
    EXPECT_EQ(0, s.m_WorldCleared.At(5));
    EXPECT_EQ(0, s.m_WorldCleared.At(999));
    EXPECT_EQ(6, s.m_nMapX);
    EXPECT_EQ(1, s.m_nMapY);
    // The count stops at its largest value.
    s.m_nLap = INT32_MAX - 1;
    s.StartNextLap(map);
    s.StartNextLap(map);
    EXPECT_EQ(INT32_MAX, s.m_nLap);
}

TEST_F(StoryProgressTest, RankingCursorMovesOverShownItems)
{
    SystemData.m_Rankings.resize(4);
    auto shown = [](std::initializer_list<int> items) {
        SystemData.m_Rankings.At(1).m_Items.Raw().assign(5, 0);
        for (int i : items)
            SystemData.m_Rankings.At(1).m_Items.At(i) = 1;
    };
    const struct {
        std::initializer_list<int> items;
        int32_t from, steps, to;
    } cases[] = {
        {{2}, 0, 1, 2},          {{2}, 4, -3, 2},       {{2}, 2, 1000000, 2}, {{2}, 0, 0, 2},
        {{0, 3}, 0, 1, 3},       {{0, 3}, 3, 1, 0},     {{0, 3}, 0, -1, 3},   {{0, 3}, 1, 0, 3},
        {{0, 1, 2, 3, 4}, 4, 1, 0}, {{0, 1, 2, 3, 4}, 0, -2147483647 - 1, 2}, {{}, 3, 1, 3},
    };
    for (const auto& c : cases) {
        shown(c.items);
        cStorySave s;
        s.m_nRankingItem = c.from;
        s.MoveRankingCursor(1, c.steps);
        EXPECT_EQ(c.to, s.m_nRankingItem) << c.from << " " << c.steps;
    }
    // A mode without a ranking setting changes nothing.
    cStorySave s;
    s.m_nRankingItem = 1;
    s.MoveRankingCursor(9, 1);
    EXPECT_EQ(1, s.m_nRankingItem);
}

} // namespace
