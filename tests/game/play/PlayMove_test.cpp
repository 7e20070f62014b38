// Chara set-up, block collision, movement, gravity, knockback and jumping on
// small stages the tests make (blocks written straight into the map).
#include "tests/game/play/PlayWorldSupport.h"

#include <cmath>

#include "game/data/records/EdFlow.h"
#include "game/data/records/EdMove.h"
#include "game/shell/Input.h"

using namespace tw_test;

namespace {
cBlockCell Solid(int8_t type = 1)
{
    cBlockCell c;
    c.m_Block.m_sGraphic = 1;
    c.m_Block.m_byBlockType = type;
    c.m_Block.m_byExemptFaction = -1;
    return c;
}

// The block map cell holding map pixel (x, y) becomes cell.
void SetCellAt(double x, double y, const cBlockCell& cell) { BlockMap.Write(Play().CellIndexAt(x, y), cell); }

class PlayMoveTest : public PlayWorldTest {
protected:
    void SetUp() override
    {
        PlayWorldTest::SetUp();
        // Player 1's input record, as the game always has one (a golden run
        // before this test empties the list).
        PlayerInput(InputStates);
        EnterPlainStage(10);
        ASSERT_EQ(10, Play().SubSteps());
    }
    // A computer chara of the sample palette, summoned at a map position.
    cGameComChara* Chara(double x, double y, int8_t flying = 0) { return SummonEnemy(x - 320 - 16, y - 320 - 16, flying); }
    cGamePlayerChara& P() { return *Players.At(0); }
    // A flow of one long wait bound to a trigger: it runs once the trigger fired.
    static cGameFlow& WatchTrigger(cGameChara& c, int8_t trigger)
    {
        cEdFlow f;
        f.m_byTrigger = trigger;
        cEdCommand wait;
        wait.m_byKind = 1;
        wait.m_sTime = 100;
        f.m_Commands.push_back(wait);
        c.AddFlow(f);
        return c.m_Flows.back();
    }
};
}

TEST_F(PlayMoveTest, EdgesAreSampledByTheSizeMultiplier)
{
    cGameComChara c;
    c.m_nFaction = 1;
    c.m_nBaseHeight = 32;
    c.m_nBaseWidth = 32;
    // A block only under the edge's last sample (y + 31) is found.
    const int32_t x = 12 * 32 + 4, y = 14 * 32 + 16;
    SetCellAt(x, y + 31, Solid());
    c.m_Def.m_byGiant = 1;
    EXPECT_EQ(Play().CellIndexAt(x, y + 31), Play().FindBlockOnEdge(c, x, y, x, y + 31));
    // Multiplier 2 samples y, y + 31 and y + 62: the stronger lower one wins
    // only when strictly stronger, so the upper solid cell stays.
    c.m_Def.m_byGiant = 2;
    SetCellAt(x, y + 62, Solid(2));
    EXPECT_EQ(Play().CellIndexAt(x, y + 62), Play().FindBlockOnEdge(c, x, y, x, y + 62));
    // Neither vertical nor horizontal, or a negative multiplier: index 0.
    EXPECT_EQ(0, Play().FindBlockOnEdge(c, x, y, x + 5, y + 5));
    c.m_Def.m_byGiant = -1;
    EXPECT_EQ(0, Play().FindBlockOnEdge(c, x, y, x, y + 31));
}

TEST_F(PlayMoveTest, WallsPushOutKillingBlocksKillTheHeroOnly)
{
    cGameComChara* c = Chara(14 * 32, 16 * 32);
    ASSERT_NE(nullptr, c);
    const cGameFlow& leftFlow = WatchTrigger(*c, 11);
    // Left edge at x = 64 inside a solid cell: moved to the next boundary, 96.
    c->m_dX = 64;
    c->m_dY = 16 * 32 + 4;
    c->ClampX(2);
    c->ClampY(2);
    SetCellAt(64, c->m_dY, Solid());
    SetCellAt(64, c->m_dBottom, Solid());
    EXPECT_EQ(0, Play().CollideLeft(*c));
    EXPECT_DOUBLE_EQ(96, c->m_dX);
    EXPECT_EQ(1, c->m_bLeft);
    EXPECT_EQ(0, c->m_nWallSide);
    EXPECT_EQ(1, leftFlow.m_bRunning);
    // A killing block stops a computer chara like a solid one ...
    c->m_dX = 5 * 32 + 20;
    c->ClampX(2);
    SetCellAt(c->m_dRight, c->m_dY, Solid(2));
    SetCellAt(c->m_dRight, c->m_dBottom, Solid(2));
    EXPECT_EQ(0, Play().CollideRight(*c));
    EXPECT_DOUBLE_EQ(6 * 32 - 1, c->m_dRight);
    // ... but kills the hero, unless the block exempts the hero's faction.
    cGamePlayerChara& p = P();
    p.m_dX = 5 * 32 + 20;
    p.m_dY = c->m_dY;
    p.ClampX(2);
    p.ClampY(2);
    EXPECT_EQ(PLAY_DIE, Play().CollideRight(p));
    for (const double y : {p.m_dY, p.m_dBottom})
        EditCell(Play().CellIndexAt(p.m_dRight, y),
                 [&](cBlockCell& cell) { cell.m_Block.m_byExemptFaction = static_cast<int8_t>(p.m_nFaction); });
    EXPECT_EQ(0, Play().CollideRight(p));
    // Flying through blocks never collides; flying to be destroyed dies.
    c->SetMoveType(1);
    c->m_dX = 5 * 32 + 20;
    c->ClampX(2);
    EXPECT_EQ(0, Play().CollideRight(*c));
    EXPECT_DOUBLE_EQ(5 * 32 + 20, c->m_dX);
    c->SetMoveType(3);
    EXPECT_EQ(PLAY_DIE, Play().CollideRight(*c));
    // A movement type above 3 changes nothing.
    c->SetMoveType(5);
    EXPECT_EQ(1, c->m_bFlying);
    EXPECT_EQ(2, c->m_byBlockMode);
}

// The side, head and foot tests answer as reading each sampled cell with
// GetHitAttr would: the stronger attribute decides, a cell whose conditions
// fail or that exempts the chara's faction reads as empty, conditions are
// checked (their held mark set) on every sample.
TEST_F(PlayMoveTest, EdgeTestsAnswerAsTheirSampledCellsRead)
{
    enum Cond { NONE, FAILS, HOLDS };
    struct Spec {
        int8_t type;
        bool exempt;
        Cond cond;
    };
    const Spec empty{0, false, NONE}, solid{1, false, NONE}, deadly{2, false, NONE};
    enum Outcome { PASS, STOP, HERO_DIES };
    const struct {
        Spec first, second;  // top and bottom of a side, left and right of head and feet
        Outcome outcome;
    } cases[] = {
        {solid, empty, STOP},
        {empty, solid, STOP},
        {empty, deadly, HERO_DIES},
        {{2, true, NONE}, solid, STOP},
        {{1, true, NONE}, empty, PASS},
        {{1, false, FAILS}, empty, PASS},
        {{1, false, HOLDS}, empty, STOP},
        {{2, false, HOLDS}, {1, false, FAILS}, HERO_DIES},
        {{2, false, FAILS}, solid, STOP},
        {{1, false, FAILS}, {1, false, HOLDS}, STOP},
        {deadly, {1, false, HOLDS}, HERO_DIES},
    };
    cGameComChara* enemy = Chara(14 * 32, 16 * 32);
    ASSERT_NE(nullptr, enemy);
    Play().StageVars()[4] = 1;
    const char* const edges[] = {"left", "right", "top", "bottom"};
    for (cGameChara* c : {static_cast<cGameChara*>(enemy), static_cast<cGameChara*>(&P())}) {
        const bool hero = c == &P();
        for (int32_t edge = 0; edge < 4; ++edge)
            for (const auto& k : cases) {
                SCOPED_TRACE(testing::Message() << (hero ? "hero " : "enemy ") << edges[edge] << " edge, case "
                                                << (&k - cases));
                // Across the corner of four cells: each edge samples two.
                c->m_dX = 15 * 32 - c->m_nWidth / 2;
                c->m_dY = 17 * 32 - c->m_nHeight / 2;
                c->m_dVX = c->m_dVY = 0;
                c->m_bLeft = c->m_bRight = c->m_bUp = c->m_bDown = 0;
                c->ClampX(2);
                c->ClampY(2);
                const double x = edge == 1 ? c->m_dRight : c->m_dX, y = edge == 3 ? c->m_dBottom : c->m_dY;
                const int32_t cells[2] = {Play().CellIndexAt(x, y), edge < 2 ? Play().CellIndexAt(x, c->m_dBottom)
                                                                         : Play().CellIndexAt(c->m_dRight, y)};
                ASSERT_NE(cells[0], cells[1]);
                const Spec specs[2] = {k.first, k.second};
                for (int32_t i = 0; i < 2; ++i) {
                    cBlockCell cell = Solid(specs[i].type);
                    if (specs[i].exempt)
                        cell.m_Block.m_byExemptFaction = static_cast<int8_t>(c->m_nFaction);
                    if (specs[i].cond != NONE) {
                        cEdCondition cond;
                        cond.m_byKind = 2;  // stage variable 3 (0) or 4 (1) == 1
                        cond.m_sIndex = specs[i].cond == HOLDS ? 4 : 3;
                        cond.m_nValue = 1;
                        cell.m_Block.m_Conditions.push_back(cond);
                    }
                    BlockMap.Write(cells[i], cell);
                }
                const int32_t answer = edge == 0   ? Play().CollideLeft(*c)
                                       : edge == 1 ? Play().CollideRight(*c)
                                       : edge == 2 ? Play().CollideTop(*c)
                                                   : Play().CollideBottom(*c);
                const Outcome want = k.outcome == HERO_DIES && !hero ? STOP : k.outcome;
                EXPECT_EQ(want == HERO_DIES ? PLAY_DIE : 0, answer);
                if (want != HERO_DIES) {
                    const int32_t flags[4] = {c->m_bLeft, c->m_bRight, c->m_bUp, c->m_bDown};
                    EXPECT_EQ(want == STOP ? 1 : 0, flags[edge]);
                }
                for (int32_t i = 0; i < 2; ++i)
                    EXPECT_EQ(specs[i].cond == HOLDS ? 1 : 0, BlockMap.At(cells[i]).m_byFlag);
                for (const int32_t cell : cells)
                    BlockMap.Write(cell, Solid(0));
            }
    }
}

// A chara keeps its edges' scans across sub-steps: a scan at the same place
// is answered anew when the chara reads the map differently (faction, base
// size) or a cell's conditions may read differently, with no map change.
TEST_F(PlayMoveTest, KeptEdgeScansFollowTheCharaAndCellConditions)
{
    cGameComChara* c = Chara(14 * 32, 16 * 32);
    ASSERT_NE(nullptr, c);
    const int32_t h = c->m_nBaseHeight;
    ASSERT_TRUE(h >= 4 && h <= 32 && h % 2 == 0) << h;
    // The left edge across rows 16 and 17 of column 14: its samples, y and
    // y + h - 1, lie one in each.
    auto blockedOnTheLeft = [&] {
        c->m_dX = 14 * 32 + 8;
        c->m_dY = 17 * 32 - h / 2;
        c->m_bLeft = 0;
        c->ClampX(2);
        c->ClampY(2);
        Play().CollideLeft(*c);
        return c->m_bLeft == 1;
    };
    const int32_t lower = Play().CellIndexAt(14 * 32 + 8, 17 * 32 + 8);
    cBlockCell solid = Solid();
    solid.m_Block.m_byExemptFaction = static_cast<int8_t>(c->m_nFaction);
    BlockMap.Write(lower, solid);
    EXPECT_FALSE(blockedOnTheLeft());
    EXPECT_FALSE(blockedOnTheLeft());
    const int32_t faction = c->m_nFaction;
    c->m_nFaction = faction + 1;
    EXPECT_TRUE(blockedOnTheLeft());
    // Half the base height samples y and y + h / 2 - 1, both in row 16.
    c->m_nBaseHeight = h / 2;
    EXPECT_FALSE(blockedOnTheLeft());
    c->m_nBaseHeight = h;
    EXPECT_TRUE(blockedOnTheLeft());
    c->m_nFaction = faction;
    EXPECT_FALSE(blockedOnTheLeft());
    // A cell with conditions is read again each time.
    cEdCondition cond;
    cond.m_byKind = 2;  // stage variable 3 == 1
    cond.m_sIndex = 3;
    cond.m_nValue = 1;
    EditCell(lower, [&](cBlockCell& cell) {
        cell.m_Block.m_byExemptFaction = -1;
        cell.m_Block.m_Conditions.push_back(cond);
    });
    Play().StageVars()[3] = 0;
    EXPECT_FALSE(blockedOnTheLeft());
    Play().StageVars()[3] = 1;
    EXPECT_TRUE(blockedOnTheLeft());
    Play().StageVars()[3] = 0;
    EXPECT_FALSE(blockedOnTheLeft());
}

TEST_F(PlayMoveTest, BlocksWithConditionsAppearWhenTheyHold)
{
    const int32_t idx = Play().CellIndexAt(8 * 32, 8 * 32);
    cEdCondition cond;
    cond.m_byKind = 2;  // stage variable 3 == 1
    cond.m_sIndex = 3;
    cond.m_nValue = 1;
    cBlockCell solid = Solid();
    solid.m_Block.m_Conditions.push_back(cond);
    BlockMap.Write(idx, solid);
    EXPECT_EQ(0, Play().GetHitAttr(idx, 0));
    Play().StageVars()[3] = 1;
    EXPECT_EQ(1, Play().GetHitAttr(idx, 0));
    Play().StageVars()[3] = 0;
    EXPECT_EQ(0, Play().GetHitAttr(idx, 0));
    // With "once held, held for good" it stays once it has held.
    EditCell(idx, [](cBlockCell& cell) { cell.m_Block.m_bConditionOnce = 1; });
    Play().StageVars()[3] = 1;
    EXPECT_EQ(1, Play().GetHitAttr(idx, 0));
    Play().StageVars()[3] = 0;
    EXPECT_EQ(1, Play().GetHitAttr(idx, 0));
    // An index past the variables never holds.
    cond.m_sIndex = 9999;
    EditCell(idx, [&](cBlockCell& cell) {
        cell.m_Block.m_Conditions.At(0) = cond;
        cell.m_byFlag = 0;
    });
    EXPECT_EQ(0, Play().GetHitAttr(idx, 0));
}

TEST_F(PlayMoveTest, ClampsKeepObjectsInsideTheirRanges)
{
    cGameComChara* c = Chara(14 * 32, 16 * 32);
    ASSERT_NE(nullptr, c);
    const int32_t w = c->m_nWidth;
    const int32_t extent = (20 + 10) * 32, outer = 20 * 32 + 640;
    const struct {
        int32_t mode;
        double x, wantX;
        int32_t code;
    } cases[] = {
        {2, -3.5, 0, 3}, {2, 100, 100, 2}, {2, 400, 400, 0}, {2, outer - 2.0, double(outer - w), 3},
        {2, extent - 2.0, extent - 2.0, 2}, {1, 100, 320, 0}, {1, extent - 2.0, double(extent - w), 0},
        {0, 10, 320, 0}, {0, 400, 400, 0},
    };
    for (const auto& k : cases) {
        c->m_dX = k.x;
        EXPECT_EQ(k.code, c->ClampX(k.mode)) << k.mode << " " << k.x;
        EXPECT_DOUBLE_EQ(k.wantX, c->m_dX) << k.mode << " " << k.x;
        EXPECT_DOUBLE_EQ(c->m_dX + w - 1, c->m_dRight);
        EXPECT_EQ(static_cast<int32_t>(c->m_dX) >> 5, c->m_rcCell.left);
    }
    // A walking chara that falls below the stage area answers 7; a flying
    // one at the world's top or bottom 8.
    c->m_dY = (15 + 10) * 32 - 2;
    c->m_dVY = 0.5;
    EXPECT_EQ(7, c->MoveY());
    c->SetMoveType(2);
    c->m_dY = 1;
    c->m_dVY = -3;
    EXPECT_EQ(8, c->MoveY());
    // At the world's left edge MoveX answers 4.
    c->m_dX = 1;
    c->m_dVX = -3;
    EXPECT_EQ(4, c->MoveX());
}

TEST_F(PlayMoveTest, FallingCharasLandOnTheFloorAndCountAirborneTime)
{
    for (int32_t x = 0; x < 20; ++x)
        BlockMap.Write(((14 + 10) << Play().Screen().AxisX().m_nShift) + x + 10, Solid());
    cGameComChara* c = Chara(14 * 32, 20 * 32);
    ASSERT_NE(nullptr, c);
    WatchTrigger(*c, 15);
    for (int32_t i = 0; i < 600 && !c->m_bDown; ++i) {
        c->ClearContactFlags();
        c->ApplyGravity();
        c->MoveY();
        Play().CollideY(*c);
    }
    EXPECT_EQ(1, c->m_bDown);
    EXPECT_EQ((14 + 10) * 32 - 1, static_cast<int32_t>(c->m_dBottom));  // its last pixel row
    EXPECT_EQ(0, c->m_bAirborne);
    EXPECT_EQ(0.0, c->m_dVY);
    EXPECT_EQ(1, c->m_Flows.back().m_bRunning);
    EXPECT_EQ(1, c->IsOnGround());
    // Walked off: airborne only after 8 frames of sub-steps; a computer
    // chara cannot jump then, while the counter runs it cannot either.
    cBlockCell none;
    none.m_Block.m_byBlockType = 0;
    BlockMap.Write(c->m_nLandedBlock, none);
    c->m_dVY = 0;
    for (int32_t i = 0; i < 8 * 10 - 1; ++i)
        Play().CollideBottom(*c);
    EXPECT_EQ(0, c->m_bAirborne);
    EXPECT_EQ(79, c->m_nAirCount);
    cGameCommand jump;
    EXPECT_EQ(1, c->StartJump(&jump));
    EXPECT_EQ(0.0, c->m_dVY);  // refused: the counter runs
    Play().CollideBottom(*c);
    EXPECT_EQ(1, c->m_bAirborne);
}

TEST_F(PlayMoveTest, JumpSpeedsReachTheirHeight)
{
    cGameComChara* c = Chara(14 * 32, 16 * 32);
    ASSERT_NE(nullptr, c);
    const double g = PlayStage.m_dGravityPerStep;
    for (int8_t hbl : {1, 3, 6}) {
        const double v = c->JumpSpeedForHbl(hbl);
        EXPECT_LT(v, 0);
        // Rising sub-step by sub-step (gravity first) climbs the height.
        double vy = v, rise = 0;
        while (vy < 0) {
            rise -= vy;
            vy += g;
        }
        EXPECT_NEAR(hbl * 16.0, rise, 1.0) << static_cast<int>(hbl);
        const int32_t k = static_cast<int32_t>(10 - v / g);
        EXPECT_EQ(k / 10 / 6 + 1, c->JumpFrames(hbl));
    }
    // The hero's jump is scaled by the stage's gravity setting.
    EXPECT_DOUBLE_EQ(c->JumpSpeedForHeight(48) * (0.99 - PlayStage.m_dGravity * 0.025),
                     P().JumpSpeedForHeight(48));
}

TEST_F(PlayMoveTest, KnockbackFollowsImpactAndResistance)
{
    cGameComChara* c = Chara(14 * 32, 16 * 32);
    ASSERT_NE(nullptr, c);
    const int32_t n = 10;
    auto speed = [&](double p) { return (std::sqrt(1 + std::fabs(p) * n * 128) - 1) / (2.0 * n); };
    // Impact 20 against resistance 25: no speed, but active.
    c->m_Def.m_byImpactResist = 25;
    c->ApplyImpact(20, 1, 0);
    EXPECT_EQ(0.0, c->m_dKnockVX);
    EXPECT_EQ(1, c->m_bKnockActive);
    // Impact -30 with resistance 5 is limited to -20 (a pull).
    c->m_bKnockActive = 0;
    c->m_Def.m_byImpactResist = 5;
    c->m_dAX = 2;
    c->ApplyImpact(-30, 3, 1);
    EXPECT_DOUBLE_EQ(-speed(-20 * 3 / 4.0), c->m_dKnockVX);
    EXPECT_DOUBLE_EQ(-speed(-20 * 1 / 4.0), c->m_dKnockVY);
    EXPECT_EQ(0.0, c->m_dAX);  // opposite to the push
    // The speed decays by 1 / N per sub-step and travels about 16 x |p|.
    c->m_Def.m_byImpactResist = 0;
    c->m_dKnockVY = 0;
    c->ApplyImpact(10, 1, 0);
    double travel = 0;
    for (int32_t i = 0; i < 10000 && c->m_dKnockVX != 0; ++i) {
        travel += c->m_dKnockVX;
        c->CountDownKnockbackX();
    }
    EXPECT_EQ(0.0, c->m_dKnockVX);
    EXPECT_NEAR(160, travel, 16);
    // Zero impact does nothing at all.
    c->m_bKnockActive = 0;
    c->ApplyImpact(0, 1, 0);
    EXPECT_EQ(0, c->m_bKnockActive);
}

TEST_F(PlayMoveTest, ReleasingTheJumpKeyCutsTheRiseOnce)
{
    for (int32_t x = 0; x < 20; ++x)
        BlockMap.Write(((14 + 10) << Play().Screen().AxisX().m_nShift) + x + 10, Solid());
    cGamePlayerChara& p = P();
    // Stand the hero on the floor.
    for (int32_t i = 0; i < 2000 && !p.m_bDown; ++i) {
        p.ClearContactFlags();
        p.ApplyGravity();
        p.MoveY();
        Play().CollideY(p);
    }
    ASSERT_EQ(1, p.m_bDown);
    ASSERT_EQ(0, p.m_bAirborne);
    // A jump command whose height the key decides (kind 1, 3 hbl) run by a
    // flow with key conditions.
    cEdCommand def;
    def.m_byKind = 10;
    def.m_Params = cCheckedVector<int32_t>{1, 0, 3, 0, 3};
    cGameCommand cmd;
    cmd.m_lpDef = &def;
    cmd.m_dJumpSpeed = p.JumpSpeedForHbl(3);
    cmd.m_nDuration = 30 * 10;
    // Its last key condition: Z (button 1, key state 11) pressed.
    cEdKeyCond key;
    key.m_KeyStates.At(11) = 1;
    cGameFlow flow;
    flow.m_KeyConds.push_back(&key);
    Play().Running().flow = &flow;
    ASSERT_NE(nullptr, p.Input());
    auto press = [&](int32_t held) {
        p.Input()->m_wButtons = held ? 1 : 0;
        p.Input()->UpdateKeyLog();
    };
    auto pass = [&](int32_t held) {
        p.m_bJumpDone = 0;
        press(held);
        p.StartJump(&cmd);
        p.ClearContactFlags();
        p.ApplyGravity();
        p.MoveY();
        Play().CollideY(p);
    };
    pass(1);
    EXPECT_EQ(1, p.m_bJumping);
    EXPECT_LT(p.m_dVY, 0);
    for (int32_t i = 0; i < 5; ++i)
        pass(1);
    const double rising = p.m_dVY;
    ASSERT_LT(rising, 0);
    p.m_bJumpDone = 0;
    press(0);
    p.StartJump(&cmd);
    EXPECT_DOUBLE_EQ(rising * 0.3, p.m_dVY);
    EXPECT_EQ(1, p.m_bJumpCut);
    // A second release in the same jump changes nothing.
    p.m_bJumpDone = 0;
    p.StartJump(&cmd);
    EXPECT_DOUBLE_EQ(rising * 0.3, p.m_dVY);
    // Once per pass only.
    press(1);
    const int32_t hold = p.m_nHoldCount;
    p.StartJump(&cmd);
    EXPECT_EQ(hold, p.m_nHoldCount);
    Play().Running().flow = nullptr;
}

TEST_F(PlayMoveTest, FlowsGetTheirTimesSpeedsAnglesAndAnimationLinks)
{
    cGameComChara* c = Chara(14 * 32, 16 * 32);
    ASSERT_NE(nullptr, c);
    cEdFlow flow;
    flow.m_byId = 2;
    cEdCommand straight;
    straight.m_byKind = 2;
    straight.m_sTime = 5;
    straight.m_sTimePerClone = 1;
    straight.CreateEdMove();
    straight.m_pMove->m_sAngle = 10;
    straight.m_sAnime = 0;
    straight.m_pMove->m_sAnglePerClone = 100;
    straight.m_pMove->m_sSpeed = 20;
    straight.m_pMove->m_sSpeedPerClone = 5;
    straight.m_pMove->m_bySpecMode = 0;
    straight.m_pMove->m_bMirrorX = 1;
    flow.m_Commands.push_back(straight);
    cCheckedVector<cEdFlow> list;
    list.push_back(flow);
    list.push_back(flow);
    list.At(1).m_byId = 3;
    const int32_t n = 10;
    for (int32_t tag : {0, 3, 4}) {
        c->m_sTag = static_cast<int16_t>(tag);
        EXPECT_EQ(2, c->CreateFlows(list, 0, 0, -1));
        const cGameCommand& cmd = c->m_Flows[0].m_Commands[0];
        EXPECT_EQ((1 * tag + 5) * n * 6, cmd.m_nDuration) << tag;
        EXPECT_DOUBLE_EQ((5 * tag + 20) * 0.1 / n, cmd.m_dSpeed) << tag;
        EXPECT_EQ((100 * tag + 10) % 360, cmd.m_nAngle) << tag;
        EXPECT_EQ(&c->m_Def.m_Flows.At(0).m_Commands.At(0), cmd.m_lpDef);
    }
    // Facing right with the horizontal mirror: 360 - angle.
    c->m_sTag = 0;
    c->CreateFlows(list, 1, 0, -1);
    EXPECT_EQ(350, c->m_Flows[0].m_Commands[0].m_nAngle);
    // Appending keeps the definitions and instances in step and latches keys.
    c->AddFlow(flow);
    ASSERT_EQ(3u, c->m_Flows.size());
    EXPECT_EQ(3, c->m_Def.m_Flows.Count());
    EXPECT_EQ(1, c->m_Flows[2].m_bKeyLatch);
    for (size_t i = 0; i < c->m_Flows.size(); ++i) {
        EXPECT_EQ(&c->m_Def.m_Flows.At(static_cast<int32_t>(i)), c->m_Flows[i].m_lpDef);
        EXPECT_EQ(static_cast<int32_t>(i), c->m_Flows[i].m_nIndex);
    }
    // Deleting by id removes every match and answers the first index.
    EXPECT_EQ(0, c->DeleteFlows(2));
    ASSERT_EQ(1u, c->m_Flows.size());
    EXPECT_EQ(3, c->m_Flows[0].m_lpDef->m_byId);
    EXPECT_EQ(-1, c->DeleteFlows(9));
    EXPECT_EQ(0, c->DeleteFlows(0));
    EXPECT_TRUE(c->m_Flows.empty());
    EXPECT_EQ(0, c->m_Def.m_Flows.Count());
}

TEST_F(PlayMoveTest, AnimationLinksReachTheMarkedPatternWhenTheCommandStarts)
{
    // Animation 1: two lead-in patterns of 1/10 s each, then the marked one.
    Database.m_Animes.resize(2);
    cDbAnime& a = Database.m_Animes.At(1);
    a.m_Patterns.clear();
    for (int32_t i = 0; i < 3; ++i) {
        cDbAnimePattern p;
        p.m_nTime = 1;
        p.m_bRunCommand = i == 2;
        a.m_Patterns.push_back(p);
    }
    cGameComChara* c = Chara(14 * 32, 16 * 32);
    ASSERT_NE(nullptr, c);
    cEdFlow flow;
    cEdCommand wait;
    wait.m_byKind = 1;
    wait.m_sTime = 1;  // 60 sub-steps
    cEdCommand act = wait;
    act.m_sAnime = 1;
    act.m_sTime = 2;
    flow.m_Commands.push_back(act);   // no room before it: lead-in partly skipped
    flow.m_Commands.push_back(wait);
    flow.m_Commands.push_back(wait);
    flow.m_Commands.push_back(act);   // after 60 x 3 sub-steps: starts 120 before
    cEdCommand bad = act;
    bad.m_sAnime = 300;               // no such animation: no link
    flow.m_Commands.push_back(bad);
    cCheckedVector<cEdFlow> list;
    list.push_back(flow);
    c->m_sTag = 0;
    c->CreateFlows(list, 0, 0, -1);
    const auto& links = c->m_Flows[0].m_AnimeLinks;
    ASSERT_EQ(2u, links.size());
    // Lead-in 12 frames = 120 sub-steps at N = 10.
    EXPECT_EQ(0, links[0].m_nStart);
    EXPECT_EQ(12, links[0].m_sSkip);
    EXPECT_EQ(0, links[0].m_sFrames);
    EXPECT_EQ(2 * 6, links[0].m_sCommandTime);
    EXPECT_EQ(1, links[0].m_bHold);
    EXPECT_EQ(120 + 60 + 60 - 120, links[1].m_nStart);
    EXPECT_EQ(0, links[1].m_sSkip);
    EXPECT_EQ(12, links[1].m_sFrames);
}

TEST_F(PlayMoveTest, AnimationSetsOutsideTheTableUseSetZero)
{
    cGameComChara* c = Chara(14 * 32, 16 * 32);
    ASSERT_NE(nullptr, c);
    for (int32_t index : {32768, -1, 5000}) {
        c->SetAnimeSet(index, 1);
        EXPECT_EQ(Database.m_AnimeSets.At(0).m_Slots.Count(), c->m_Anime.SequenceCount()) << index;
        EXPECT_EQ(0, c->m_Anime.Sequence());
    }
    // Not forced and the same index: nothing happens.
    c->SetAnimeSet(0, 1);
    c->m_Anime.Start(1, 1);
    c->SetAnimeSet(0, 0);
    EXPECT_EQ(1, c->m_Anime.Sequence());
}

TEST_F(PlayMoveTest, PlayersAreHeldAtTheScreenEdgesOfAutoScrollingStages)
{
    cGamePlayerChara& p = P();
    // Without auto-scroll nothing holds a walking player.
    p.m_dX = 10;
    Play().KeepInScreenX(p);
    EXPECT_EQ(0, p.m_bLeft);
    // With it, held at the left edge, and pushed out at the bottom: 2.
    Play().Screen().AxisX().m_bAuto = 1;
    Play().Screen().AxisY().m_bAuto = 1;
    p.m_dX = Play().Screen().AxisX().m_dPos - 40;
    Play().KeepInScreenX(p);
    EXPECT_EQ(1, p.m_bLeft);
    EXPECT_GE(p.m_dX, Play().Screen().AxisX().m_dPos);
    p.m_dY = Play().Screen().AxisY().m_dPos + 470;
    p.ClampY(2);
    EXPECT_EQ(PLAY_DIE, Play().KeepInScreenY(p));
    EXPECT_EQ(1, p.m_bDown);
    p.SetPlayerMoveType(2, 0);
    p.m_dY = Play().Screen().AxisY().m_dPos + 470;
    EXPECT_EQ(0, Play().KeepInScreenY(p));
}
