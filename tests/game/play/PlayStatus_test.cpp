// Status values: the operations with their limits, the status command on
// charas, the system and the variables (sources, percentages, HP and SP
// through their changes), and the status condition.
#include "game/play/PlayStatus.h"

#include <climits>
#include <functional>
#include <set>
#include <utility>

#include "game/data/records/StorySave.h"
#include "game/play/PlayConditions.h"
#include "tests/game/play/PlayFlowSupport.h"

using namespace tw_test;

namespace {
// p0..p17 of a status command, 0 but for the given {index, value} pairs.
cEdCommand StatusCommand(std::initializer_list<std::pair<int32_t, int32_t>> set)
{
    cEdCommand c;
    c.m_byKind = 22;
    // A param that is not given stays 0, and 0 has a meaning in each place the tests use: a chara
    // or system item on the left side (p0), the chara itself (p3), set (p5) and the constant as
    // source (p6). A case therefore names just what differs from that.
    for (int32_t i = 0; i < 18; ++i)
        c.m_Params.push_back(0);
    for (const auto& p : set)
        c.m_Params.At(p.first) = p.second;
    return c;
}

// Chara item of the chara itself: p4 item, p5 operation, constant p7.
cEdCommand CharaOp(int32_t item, int32_t op, int32_t value,
                   std::initializer_list<std::pair<int32_t, int32_t>> more = {})
{
    cEdCommand c = StatusCommand({{4, item}, {5, op}, {7, value}});
    // Written after the base values, so a pair in more with index 4, 5 or 7 would replace item,
    // operation or constant.
    for (const auto& p : more)
        c.m_Params.At(p.first) = p.second;
    return c;
}

// Runs status commands and conditions directly on charas made by Enemy(), whose known values the
// expected numbers are worked out from. The last test goes through flows instead.
class PlayStatusTest : public PlayFlowTest {
protected:
    void SetUp() override
    {
        PlayFlowTest::SetUp();
        // Four common variables, indexes 0 to 3, so that index 4 is the first one outside. The
        // base SetUp has to come first, as it prepares the play this adds to.
        PlayData.m_CommonVars.Raw().assign(4, 0);
    }
    // An enemy with HP 50 of 200, SP 5 of 10, defence and score 0, not
    // invincible, no target.
    cGameComChara* Enemy()
    {
        cGameComChara* c = Chara();
        // The definition's HP and SP are the maxima, the chara's own are the current values. They
        // differ here so that a percentage of the maximum (10 % is 20) can be told from one of the
        // current HP (10 % is 5).
        c->m_Def.m_nHp = 200;
        c->m_nHp = 50;
        c->m_Def.m_nSp = 10;
        c->m_nSp = 5;
        c->m_Def.m_nDefence = 0;
        c->m_Def.m_nScore = 0;
        // An invincible chara refuses HP losses, so the HP cases start from 0 and switch it on in
        // their setup where they need it.
        c->m_Def.m_byInvincible = 0;
        c->m_lpTarget = nullptr;
        return c;
    }
    // Status condition: left kind 0 with subject, item, operator, constant.
    static cEdCondition Status(int8_t owner, int8_t item, int8_t op, int32_t value, int8_t percent = 0)
    {
        // Kind 4 is the status condition. Its source stays the constant unless a test sets
        // m_byValueSource afterwards.
        cEdCondition c = KindCondition(4, owner, item, op, value);
        c.m_bPercent = percent;
        return c;
    }
};

TEST(StatusOps, OperationsHoldTheirLimits)
{
    // Operations are 0 set, 1 add, 2 subtract, 3 multiply, 4 divide, 5 remainder and 6 percentage.
    // The work is done in 64 bits and then held to lo..hi: INT_MIN / -1 is 2147483648 and ends at
    // 999999. Where nothing is computed (a divisor of 0, an unknown operation) the value comes
    // back as it was, even outside the limits: 42 stays 42 with limits 0..7. A percentage rounds
    // halves away from 0, so 50 % of 5 is 2.5 and gives 3.
    struct {
        const char* name;
        int64_t value, operand;
        int32_t op, lo, hi;
        int64_t want;
    } cases[] = {
        {"set above the limit", 3, 9, 0, 0, 7, 7},
        {"add to the limit", 999990, 20, 1, -999999, 999999, 999999},
        {"subtract below 0", 5, 8, 2, 0, 99, 0},
        {"product above the limit", 600000, 5, 3, -999999, 999999, 999999},
        {"product of opposite signs", 600000, -5, 3, -999999, 999999, -999999},
        {"product past 32 bits", INT_MAX, INT_MAX, 3, -999999, 999999, 999999},
        {"divide by 0 keeps", 42, 0, 4, 0, 7, 42},
        {"remainder by 0 keeps", -42, 0, 5, 0, 7, -42},
        {"divide toward 0", -7, 2, 4, -99, 99, -3},
        {"remainder keeps the sign", -7, 3, 5, -99, 99, -1},
        {"least int by -1", INT_MIN, -1, 4, -999999, 999999, 999999},
        {"percentage, half up", 5, 50, 6, -99, 99, 3},
        {"percentage, half away from 0", -5, 50, 6, -99, 99, -3},
        {"percentage below a half", 1, 49, 6, -99, 99, 0},
        {"unknown operation keeps", 42, 1, 7, 0, 7, 42},
        {"negative operation keeps", 42, 1, -1, 0, 7, 42},
    };
    for (const auto& k : cases)
        EXPECT_EQ(k.want, ApplyOp(k.value, k.operand, k.op, k.lo, k.hi)) << k.name;
    // The narrow forms take the whole operand before the limits.
    int8_t z = 3;
    // Cut to 8 bits, 256 would be 0 and the result 0. Taken whole it is held to 7, and that is
    // both returned and stored in z.
    EXPECT_EQ(7, ApplyOpChar(z, 256, 0, 0, 7));
    EXPECT_EQ(7, z);
    int16_t mark = 100;
    EXPECT_EQ(119, ApplyOpShort(mark, 70000, 1, 0, 119));
    int32_t v = 10;
    // 10 + INT_MIN is far below the range and ends at the lower limit.
    EXPECT_EQ(-999999, ApplyOpInt(v, INT_MIN, 1, -999999, 999999));
}

TEST_F(PlayStatusTest, CommandChangesCharaItems)
{
    // Chara items used here: 0 chara variable (index in p2), 1 HP, 2 SP, 3 maximum HP, 4 maximum
    // SP, 6 Z, 8 sight, 10 impact, 11 defence, 14 score. Sources in p6: 2 is a chara item (owner
    // p12, item p13), 3 a variable (space p10, index p11). p15 makes an HP operand a percentage of
    // the maximum (1) or of the current HP (2); p14 makes the operand a percentage of the item
    // itself, so 50 % of defence 200 sets 100.
    struct {
        const char* name;
        cEdCommand cmd;
        // Null where the values from Enemy() are enough.
        std::function<void(cGameComChara&)> setup;
        std::function<int64_t(const cGameComChara&)> read;
        // For a command that must be ignored this is the starting value, such as HP 50 with a
        // missing target or a variable index of 99.
        int64_t want;
    } cases[] = {
        {"HP -10 of the maximum", CharaOp(1, 2, 10, {{15, 1}}), nullptr, [](auto& c) { return c.m_nHp; }, 30},
        {"HP -10 of the current", CharaOp(1, 2, 10, {{15, 2}}), nullptr, [](auto& c) { return c.m_nHp; }, 45},
        {"HP up to the maximum", CharaOp(1, 1, 500), nullptr, [](auto& c) { return c.m_nHp; }, 200},
        {"HP of an invincible chara, switch on", CharaOp(1, 1, 10, {{17, 1}}),
         [](auto& c) { c.m_Def.m_byInvincible = 1; }, [](auto& c) { return c.m_nHp; }, 50},
        {"HP loss of an invincible chara", CharaOp(1, 2, 10), [](auto& c) { c.m_Def.m_byInvincible = 1; },
         [](auto& c) { return c.m_nHp; }, 50},
        {"HP gain of an invincible chara", CharaOp(1, 1, 10), [](auto& c) { c.m_Def.m_byInvincible = 1; },
         [](auto& c) { return c.m_nHp; }, 60},
        {"SP to 0", CharaOp(2, 0, -3), nullptr, [](auto& c) { return c.m_nSp; }, 0},
        {"maximum HP below HP lowers HP", CharaOp(3, 0, 30), nullptr, [](auto& c) { return c.m_nHp; }, 30},
        {"maximum SP below SP lowers SP", CharaOp(4, 0, 2), nullptr, [](auto& c) { return c.m_nSp; }, 2},
        {"score 600000 x 5", CharaOp(14, 3, 5), [](auto& c) { c.m_Def.m_nScore = 600000; },
         [](auto& c) { return c.m_Def.m_nScore; }, 999999},
        {"Z set to 9", CharaOp(6, 0, 9), nullptr, [](auto& c) { return c.m_Def.m_byZ; }, 7},
        {"impact below -20", CharaOp(10, 2, 100), nullptr, [](auto& c) { return c.m_Def.m_byBodyHitImpact; }, -20},
        {"defence 50 % of itself", CharaOp(11, 0, 50, {{14, 1}}), [](auto& c) { c.m_Def.m_nDefence = 200; },
         [](auto& c) { return c.m_Def.m_nDefence; }, 100},
        {"divide by a source variable of 0", StatusCommand({{4, 11}, {5, 4}, {6, 3}, {10, 0}, {11, 1}}),
         [](auto& c) { c.m_Def.m_nDefence = 200; }, [](auto& c) { return c.m_Def.m_nDefence; }, 200},
        {"sight of a computer chara stays", CharaOp(8, 0, 5), [](auto& c) { c.m_Def.m_byViewRange = 2; },
         [](auto& c) { return c.m_Def.m_byViewRange; }, 2},
        {"source: the sight of a computer chara", StatusCommand({{4, 11}, {6, 2}, {13, 8}}),
         [](auto& c) { c.m_Def.m_nDefence = 9; }, [](auto& c) { return c.m_Def.m_nDefence; }, 9},
        {"source: own HP into a chara variable", StatusCommand({{2, 1}, {6, 2}, {13, 1}}), nullptr,
         [](auto& c) { return c.m_Vars.at(1); }, 50},
        {"chara variable index outside", CharaOp(0, 0, 5, {{2, 99}}), nullptr, [](auto& c) { return c.m_nHp; }, 50},
        {"the target, which it lacks", CharaOp(1, 0, 1, {{3, 1}}), nullptr, [](auto& c) { return c.m_nHp; }, 50},
        {"source subject target, which it lacks", StatusCommand({{4, 1}, {6, 2}, {12, 1}, {13, 1}}), nullptr,
         [](auto& c) { return c.m_nHp; }, 50},
        {"left side of kind 2", StatusCommand({{0, 2}, {4, 1}, {7, 1}}), nullptr, [](auto& c) { return c.m_nHp; }, 50},
    };
    for (const auto& k : cases) {
        // A new chara for each case, so that HP, maxima or invincibility changed by one case do
        // not reach the next.
        cGameComChara* c = Enemy();
        // An empty std::function throws when called, so the null setups are skipped.
        if (k.setup)
            k.setup(*c);
        DoStatusOperation(*c, k.cmd);
        EXPECT_EQ(k.want, k.read(*c)) << k.name;
    }
}

TEST_F(PlayStatusTest, StoppabilitySetsTheFrictionAndTargetsGoDown)
{
    cGameComChara* c = Enemy();
    // 500 is held to the item's limit of 200, and the friction is derived from the held value, not
    // from the 500 asked for.
    DoStatusOperation(*c, CharaOp(13, 0, 500));
    EXPECT_EQ(200, c->m_Def.m_sStopEase);
    EXPECT_DOUBLE_EQ(200 * 0.01, c->m_dFriction);  // N = 1
    // A gauge shows a change that leaves HP above 0.
    DoStatusOperation(*c, CharaOp(1, 2, 10, {{16, 1}}));
    EXPECT_EQ(120, c->m_HpGauge.m_nFrames);
    // HP is 50 - 10 = 40 of 200 by now, which on a scale of 50 gives a length of 10.
    EXPECT_EQ(40 * 50 / 200, c->m_HpGauge.m_nLength);
    // HP of another chara taken to 0 asks the scene to check for the dead;
    // the chara's own does not.
    cGameComChara* other = Enemy();
    c->m_lpTarget = other;
    // Cleared first so that the count below comes from these two commands alone. The chara's own
    // HP goes to 0 before the target's, to show that the mark is still 0 in between.
    Play().Outcome().ClearDeathMark();
    DoStatusOperation(*c, CharaOp(1, 0, 0));
    EXPECT_EQ(0, Play().Outcome().DeathsMarked());
    DoStatusOperation(*c, CharaOp(1, 0, 0, {{3, 1}}));
    EXPECT_EQ(0, other->m_nHp);
    EXPECT_EQ(1, Play().Outcome().DeathsMarked());
}

TEST_F(PlayStatusTest, ReadingStoppabilityGivesTheFrictionAgain)
{
    // The friction drifted from the stoppability (a move or a block changed
    // it); reading "止まりやすさ" of the chara or its target as a source,
    // in the command or the condition, takes it back to the stoppability's.
    cGameComChara* c = Enemy();
    cGameComChara* other = Enemy();
    c->m_lpTarget = other;
    // At 0.01 per point these stand for frictions of 0.30 and 0.70, so the result tells whose
    // stoppability was read.
    c->m_Def.m_sStopEase = 30;
    other->m_Def.m_sStopEase = 70;
    // Takes the condition by value and returns the changed copy, with source 2 (a chara item) and
    // item 13, the stoppability of the given owner.
    auto withStopSource = [](cEdCondition k, int8_t owner) {
        k.m_byValueSource = 2;
        k.m_byValueOwner = owner;
        k.m_byValueItem = 13;
        return k;
    };
    // The friction is set again as a side effect of the read, whatever becomes of the value. The
    // commands store it in common variable 0, and the condition on the target is false (30 == 70)
    // yet still restores the target's friction.
    struct {
        const char* name;
        std::function<void()> read;
        cGameComChara* who;
        double want;
    } cases[] = {
        {"command, own", [&] { DoStatusOperation(*c, StatusCommand({{0, 1}, {6, 2}, {12, 0}, {13, 13}})); }, c, 0.30},
        {"command, target",
         [&] { DoStatusOperation(*c, StatusCommand({{0, 1}, {6, 2}, {12, 1}, {13, 13}})); }, other, 0.70},
        {"condition, own", [&] { EXPECT_TRUE(CheckStatusCondition(withStopSource(Status(0, 13, 0, 0), 0), c)); }, c,
         0.30},
        {"condition, target",
         [&] { EXPECT_FALSE(CheckStatusCondition(withStopSource(Status(0, 13, 0, 0), 1), c)); }, other, 0.70},
        {"condition through the list",
         [&] { EXPECT_TRUE(CheckCondition(withStopSource(Status(0, 1, 2, 0), 0), c)); }, c, 0.30},
    };
    for (const auto& k : cases) {
        // 5 matches neither stoppability, so a friction that was given again cannot be mistaken
        // for one left alone.
        c->m_dFriction = other->m_dFriction = 5;
        k.read();
        EXPECT_DOUBLE_EQ(k.want, k.who->m_dFriction) << k.name;  // N = 1
        // The read may touch just the chara it reads from; the other one keeps its drifted 5.
        cGameComChara* untouched = k.who == c ? other : c;
        EXPECT_EQ(5, untouched->m_dFriction) << k.name;
    }
    // Another source item leaves the friction alone.
    c->m_dFriction = 5;
    EXPECT_TRUE(CheckStatusCondition(Status(0, 1, 2, 0), c));
    EXPECT_EQ(5, c->m_dFriction);
}

TEST_F(PlayStatusTest, SourcesAndVariables)
{
    cGameComChara* c = Enemy();
    // Random bounds in either order.
    std::set<int32_t> seen;
    // With four possible values, 200 draws make it practically certain that each turns up, both
    // bounds included.
    for (int i = 0; i < 200; ++i) {
        // Source 1 draws between p8 and p9, here given as 5 and 2, the larger first. The result is
        // set into common variable 1.
        DoStatusOperation(*c, StatusCommand({{0, 1}, {1, 0}, {2, 1}, {6, 1}, {8, 5}, {9, 2}}));
        seen.insert(PlayData.m_CommonVars.At(1));
    }
    EXPECT_EQ((std::set<int32_t>{2, 3, 4, 5}), seen);
    // Stage variable from a common one, then 50 % of itself.
    PlayData.m_CommonVars.At(2) = 999999;
    // Space 1 in p1 is the stage's variables and space 0 in p10 the common ones: common variable 2
    // is copied into stage variable 3.
    DoStatusOperation(*c, StatusCommand({{0, 1}, {1, 1}, {2, 3}, {6, 3}, {10, 0}, {11, 2}}));
    EXPECT_EQ(999999, Play().StageVars().at(3));
    DoStatusOperation(*c, StatusCommand({{0, 1}, {1, 1}, {2, 3}, {5, 1}, {7, 50}, {14, 1}}));
    EXPECT_EQ(999999, Play().StageVars().at(3));  // + 500000, held
    // Operation 6 replaces the value by its percentage, while p14 above only turned the operand
    // into one: 50 % of 999999 is 499999.5, rounded up to 500000.
    DoStatusOperation(*c, StatusCommand({{0, 1}, {1, 1}, {2, 3}, {5, 6}, {7, 50}}));
    EXPECT_EQ(500000, Play().StageVars().at(3));
    // Spaces and indexes outside their tables change nothing.
    const std::vector<int32_t> common = PlayData.m_CommonVars.Raw();
    // Three ways to miss a table: a variable space of 2, index 4 just past the four common
    // variables, and a source index of -1. In the last one the left side is valid, but without a
    // source value it must keep what it has.
    DoStatusOperation(*c, StatusCommand({{0, 1}, {1, 2}, {2, 0}, {7, 7}}));
    DoStatusOperation(*c, StatusCommand({{0, 1}, {1, 0}, {2, 4}, {7, 7}}));
    DoStatusOperation(*c, StatusCommand({{0, 1}, {1, 0}, {2, 0}, {6, 3}, {10, 0}, {11, -1}}));
    EXPECT_EQ(common, PlayData.m_CommonVars.Raw());
}

TEST_F(PlayStatusTest, SystemItems)
{
    cGameComChara* c = Enemy();
    // Subject 2 in p3 is the system. Its items are 0 time limit, 1 and 2 auto scroll on x and y, 3
    // score and 4 lives.
    auto system = [&](int32_t item, int32_t op, int32_t value) {
        DoStatusOperation(*c, StatusCommand({{3, 2}, {4, item}, {5, op}, {7, value}}));
    };
    Play().Outcome().SetTimeLimit(100);
    system(0, 1, 2000);
    EXPECT_EQ(999, Play().Outcome().TimeLimit());
    Play().Screen().AxisX().m_bAuto = 1;
    // 600 is held to 480, and as the x axis is scrolling by itself its running speed follows at
    // once: 480 x 0.1 is 48 pixels.
    system(1, 0, 600);
    EXPECT_EQ(480, PlayStage.m_nAutoScrollX);
    EXPECT_DOUBLE_EQ(48.0, Play().Screen().AxisX().m_dAutoSpeed);
    // The y axis is not on auto scroll: the new value is stored in the stage, but the command does
    // not start the scroll.
    system(2, 0, -30);
    EXPECT_EQ(-30, PlayStage.m_nAutoScrollY);
    EXPECT_EQ(0, Play().Screen().AxisY().m_bAuto);
    PlayData.m_nScore = 10;
    system(3, 2, 20);
    EXPECT_EQ(0, PlayData.m_nScore);
    // Infinite lives are a special value that a command leaves alone, even when it sets a number.
    // Ordinary lives are held to 99 below.
    PlayData.m_nLives = kInfiniteLives;
    system(4, 0, 3);
    EXPECT_EQ(kInfiniteLives, PlayData.m_nLives);
    PlayData.m_nLives = 98;
    system(4, 1, 5);
    EXPECT_EQ(99, PlayData.m_nLives);
}

TEST_F(PlayStatusTest, ConditionsCompareWithTheSource)
{
    cGameComChara* c = Enemy();
    cGamePlayerChara* p = Players.At(0);
    p->m_Def.m_byViewRange = 4;
    Play().StageVars().at(3) = 7;
    // Equal to the HP that Enemy() gives, for the case comparing HP with this variable.
    PlayData.m_CommonVars.At(1) = 50;
    PlayData.m_nLives = kInfiniteLives;
    // Started without a limit, so the time reads 0 although 30 is passed.
    Play().Outcome().StartTimeLimit(false, 30);
    auto withSource = [](cEdCondition k, int8_t source, int8_t owner, int8_t item, int8_t scope = 0,
                         int16_t index = 0) {
        k.m_byValueSource = source;
        k.m_byValueOwner = owner;
        k.m_byValueItem = item;
        k.m_byValueScope = scope;
        k.m_sValueIndex = index;
        return k;
    };
    // Left kind 1 compares a variable instead of a status item; scope picks the common (0) or
    // stage (1) table.
    auto variable = [](int8_t scope, int16_t index, int8_t op, int32_t value, int8_t percent = 0) {
        cEdCondition k = Status(0, 0, op, value, percent);
        k.m_byLeftKind = 1;
        k.m_byLeftScope = scope;
        k.m_sIndex = index;
        return k;
    };
    // The same comparison as the case that holds for stage variable 3, so the left kind alone
    // makes it fail.
    cEdCondition leftKind2 = variable(1, 3, 0, 7);
    leftKind2.m_byLeftKind = 2;
    // Operators used here: 0 equal, 2 at least, 4 greater. A percentage counts from the maximum
    // for HP (50 % of 200 is 100). Defence and variables have no maximum, so with the percent flag
    // they are compared with 0, whatever the constant says. A source that cannot be read makes the
    // condition false, even for HP >= 0.
    struct {
        const char* name;
        cEdCondition cond;
        bool want;
    } cases[] = {
        {"HP >= 50 % of the maximum (100)", Status(0, 1, 2, 50, 1), false},
        {"HP >= 25 % of the maximum", Status(0, 1, 2, 25, 1), true},
        {"defence == 10 % compares with 0", Status(0, 11, 0, 10, 1), true},
        {"defence == 10", Status(0, 11, 0, 10), false},
        {"items above 14 hold", Status(0, 15, 0, 1), true},
        {"a negative item does not", Status(0, -1, 0, 0), false},
        {"the target, which it lacks", Status(1, 1, 2, 0), false},
        {"operator 6", Status(0, 1, 6, 50), false},
        {"HP == common variable 1", withSource(Status(0, 1, 0, 0), 3, 0, 0, 0, 1), true},
        {"source index outside", withSource(Status(0, 1, 2, 0), 3, 0, 0, 0, 9), false},
        {"source: a computer chara's sight", withSource(Status(0, 1, 2, 0), 2, 0, 8), false},
        {"source: the target's HP, no target", withSource(Status(0, 1, 2, 0), 2, 1, 1), false},
        {"stage variable 3 == 7", variable(1, 3, 0, 7), true},
        {"stage variable 3 > 0 %: compared with 0", variable(1, 3, 4, 50, 1), true},
        {"variable space 2", variable(2, 3, 0, 7), false},
        {"variable index outside", variable(0, 99, 0, 0), false},
        {"infinite lives never compare", Status(2, 4, 2, 0), false},
        {"time without a limit reads 0", Status(2, 0, 0, 0), true},
        {"system item 5", Status(2, 5, 0, 0), false},
        {"left kind 2", leftKind2, false},
    };
    for (const auto& k : cases)
        EXPECT_EQ(k.want, CheckStatusCondition(k.cond, c)) << k.name;
    // Exactly 50 % of the maximum of 200: at least includes equality.
    c->m_nHp = 100;
    EXPECT_TRUE(CheckStatusCondition(Status(0, 1, 2, 50, 1), c));
    // A player's sight can be read as a source (4 hbl).
    c->m_lpTarget = p;
    // Matches the player's sight of 4 set above, now reached as the target's item 8. The same item
    // of a computer chara gave no value in the table.
    c->m_Def.m_nDefence = 4;
    EXPECT_TRUE(CheckStatusCondition(withSource(Status(0, 11, 0, 0), 2, 1, 8), c));
    // Kind 4 through the condition list.
    EXPECT_TRUE(CheckCondition(Status(0, 11, 0, 4), c));
}

TEST_F(PlayStatusTest, FlowsRunTheCommandAndStartOnTheCondition)
{
    cGameComChara* c = Enemy();
    // A 常時 flow adds 1 to chara variable 0 each frame; a flow of trigger
    // 1 (fired here by hand before it) starts once that variable is 2.
    cEdFlow add;
    add.m_byTrigger = 0;
    add.m_Commands.push_back(StatusCommand({{2, 0}, {5, 1}, {7, 1}}));
    c->AddFlow(add);
    cEdFlow gated;
    gated.m_byTrigger = 1;
    // Item 0 is the chara variable, with the index left at 0: at least 2.
    gated.m_Conditions.push_back(Status(0, 0, 2, 2));
    gated.m_Commands.push_back(StatusCommand({{4, 14}, {7, 77}}));
    c->AddFlow(gated);
    for (int frame = 1; frame <= 3; ++frame) {
        // Lets the same triggers fire again in each frame of the loop.
        c->ClearTriggerGuards();
        // Fired before the frame's addition, so the condition sees the count of the frame before:
        // 0, 1, then 2. The gated flow therefore starts in frame 3, not in frame 2, where the
        // variable reaches 2 only later.
        c->FireTrigger(1);
        c->FireTrigger(0);
        c->RunFlows(0);
        EXPECT_EQ(frame, c->m_Vars.at(0));
        // The score stays at the 0 from Enemy() until the gated flow runs, and 77 in frame 3 shows
        // that it runs its command in the frame it starts.
        EXPECT_EQ(frame == 3 ? 77 : 0, c->m_Def.m_nScore) << frame;
    }
}
}
