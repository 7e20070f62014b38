// The play frame's rules one by one: activation and the awake rules of
// computer charas, removal with its links, the dead-chara pass, death, the
// time limit switched off and the camera that follows the hero.
#include "tests/game/play/GoldenRun.h"

using namespace tw_test;

namespace {
class PlayFrameTest : public GoldenRunTest {
protected:
    // A 60 x 15 stage with a floor; the hero at the left edge, so the
    // screen shows cells 0 to 19.
    void SetUp() override
    {
        GoldenRunTest::SetUp();
        PlainStage(60, 15, 1, 12);
        Solid(0, 59, 13, 14);
    }
    // The computer chara made from placement k of the stage.
    static cGameComChara* Chara(size_t k)
    {
        auto it = CharaList.Raw().begin();
        std::advance(it, static_cast<long>(k));
        return *it;
    }
    // Walkers on cells x0..x1 of row 12, then the world.
    void StartWithWalkers(int x0, int x1)
    {
        for (int x = x0; x <= x1; ++x)
            Place(Walker(), x, 12);
        PlayStage.CopyHeaderFrom(Stage);
        Start();
    }
    // from aims at to.
    static void Aim(cGameChara* from, cGameChara* to)
    {
        from->m_lpTarget = to;
        to->m_TargetedBy.push_back(from);
    }
    static cEdChara Walker(int8_t range = 0, int8_t judge = 0, int16_t group = -1)
    {
        cEdChara c = Enemy();
        c.m_byCopies = 0;
        c.m_nHeldItem = -1;
        c.m_byFlying = 0;
        c.m_byActivityRange = range;
        c.m_byActivityJudge = judge;
        c.m_bGroupOn = group >= 0;
        c.m_sGroup = group >= 0 ? group : 0;
        return c;
    }
};
}

TEST_F(PlayFrameTest, ComputerCharasWakeByRangeGroupAndJudgeType)
{
    const struct {
        const char* what;
        cEdChara def;
        int x;
        int awake;
    } cases[] = {
        {"on screen", Walker(), 5, 1},
        {"off screen", Walker(), 40, 0},
        {"off screen, range ignoring x", Walker(2), 40, 1},
        {"off screen, range ignoring y only", Walker(1), 40, 0},
        {"off screen, active everywhere", Walker(3), 40, 1},
        {"off screen, its group mate on screen", Walker(0, 0, 7), 45, 1},
        {"on screen, group mate of the one before", Walker(0, 0, 7), 6, 1},
        {"off screen, group nobody woke", Walker(0, 0, 8), 50, 0},
    };
    for (const auto& c : cases)
        Place(c.def, c.x, 12);
    PlayStage.CopyHeaderFrom(Stage);
    Start();
    Play().UpdateActivation();
    for (size_t k = 0; k < std::size(cases); ++k) {
        EXPECT_EQ(cases[k].awake, Chara(k)->m_bAwake) << cases[k].what;
        EXPECT_EQ(1, Chara(k)->m_bAppeared) << cases[k].what;
    }
    EXPECT_EQ(1, Players.At(0)->m_bAwakeMark);
    EXPECT_EQ(1, Play().Activation().AwakeMarks()[7]);
    EXPECT_EQ(0, Play().Activation().AwakeMarks()[8]);
}

TEST_F(PlayFrameTest, JudgeTypeOneAndAirborneWalkersStayAwakeOffScreen)
{
    Place(Walker(0, 1), 5, 12);   // judge type 1
    Place(Walker(), 6, 12);       // plain walker
    Place(Walker(), 7, 12);       // walker that will be in the air
    cEdChara flyer = Walker();
    flyer.m_byFlying = 1;
    Place(flyer, 8, 8);           // flyer in the air
    PlayStage.CopyHeaderFrom(Stage);
    Start();
    Play().UpdateActivation();
    for (size_t k = 0; k < 4; ++k)
        ASSERT_EQ(1, Chara(k)->m_bAwake) << k;
    // All four leave the screen range; the third and the flyer are in the air.
    for (size_t k = 0; k < 4; ++k) {
        Chara(k)->m_dX += 40 * 32;
        Chara(k)->ClampX(2);
        Chara(k)->m_bAirborne = 0;
    }
    Chara(2)->m_bAirborne = 1;
    Chara(3)->m_bAirborne = 1;
    Play().UpdateActivation();
    EXPECT_EQ(1, Chara(0)->m_bAwake);
    EXPECT_EQ(1, Chara(0)->m_bIgnoreX);
    EXPECT_EQ(1, Chara(0)->m_bIgnoreY);
    EXPECT_EQ(0, Chara(1)->m_bAwake);
    EXPECT_EQ(1, Chara(2)->m_bAwake);
    EXPECT_EQ(0, Chara(3)->m_bAwake);
    // Once an airborne walker has fallen asleep, being in the air no longer wakes it.
    Chara(2)->m_bAirborne = 0;
    Play().UpdateActivation();
    EXPECT_EQ(0, Chara(2)->m_bAwake);
    Chara(2)->m_bAirborne = 1;
    Play().UpdateActivation();
    EXPECT_EQ(0, Chara(2)->m_bAwake);
}

TEST_F(PlayFrameTest, AppearanceConditionsHideACharaUntilTheyHold)
{
    cEdChara c = Walker();
    cEdCondition cond;
    cond.m_byKind = 2;  // stage variable 4 == 1
    cond.m_sIndex = 4;
    cond.m_byCompare = 0;
    cond.m_nValue = 1;
    c.m_Conditions.push_back(cond);
    c.m_bConditionOnce = 1;
    Place(c, 5, 12);
    PlayStage.CopyHeaderFrom(Stage);
    Start();
    Play().UpdateActivation();
    EXPECT_EQ(0, Chara(0)->m_bAppeared);
    EXPECT_EQ(0, Chara(0)->m_bAwake);
    Play().StageVars()[4] = 1;
    Play().UpdateActivation();
    EXPECT_EQ(1, Chara(0)->m_bAppeared);
    EXPECT_EQ(1, Chara(0)->m_bAwake);
    // Held once with the "once" option: it holds from then on.
    Play().StageVars()[4] = 0;
    Play().UpdateActivation();
    EXPECT_EQ(1, Chara(0)->m_bAppeared);
}

TEST_F(PlayFrameTest, RemovalClearsTargetsAndLifeTimersRemoveInOneWalk)
{
    StartWithWalkers(4, 8);
    cGameComChara* a = Chara(0);
    cGameComChara* b = Chara(1);
    // a aims at b; b aims at player 1 (as set-up makes every chara do).
    Aim(a, b);
    cGamePlayerChara* p = Players.At(0);
    ASSERT_NE(p->m_TargetedBy.end(), std::find(p->m_TargetedBy.begin(), p->m_TargetedBy.end(), b));
    const int32_t faction = b->m_nFaction;
    Play().DetachChara(b);
    EXPECT_EQ(nullptr, a->m_lpTarget);
    EXPECT_EQ(p->m_TargetedBy.end(), std::find(p->m_TargetedBy.begin(), p->m_TargetedBy.end(), b));
    const auto& fl = Play().FactionCharas(static_cast<size_t>(faction));
    EXPECT_EQ(fl.end(), std::find(fl.begin(), fl.end(), b));
    EXPECT_EQ(4, CountCharas());
    // Three neighbours whose life runs out in the same sub-step all go in
    // that one walk of the list; unlimited ones stay.
    Chara(0)->m_nLifeTimer = 0;
    Chara(1)->m_nLifeTimer = 0;
    Chara(2)->m_nLifeTimer = 0;
    Chara(3)->m_nLifeTimer = 50;
    Run({}, {1});
    ASSERT_EQ(1, CountCharas());
    EXPECT_EQ(50 - Play().SubSteps(), Chara(0)->m_nLifeTimer);
}

TEST_F(PlayFrameTest, DeadCharaPassRemovesOrLeavesThemDying)
{
    for (int option = 0; option < 2; ++option) {
        SystemData.m_bDeathEffectByCommand = option;
        while (Stage.m_PlacedCharas.Count() > 1)  // the hero only
            Stage.m_PlacedCharas.Raw().pop_back();
        StartWithWalkers(4, 7);
        Chara(0)->m_bVanish = 1;
        Chara(1)->m_nHp = 0;
        Chara(1)->m_Def.m_nScore = 0;
        Chara(2)->m_nHp = 0;
        Chara(2)->m_Def.m_nScore = 30;
        EXPECT_EQ(0, Play().RemoveDeadCharas()) << option;
        // The vanishing chara goes at once; the defeated ones score, then go
        // at once (option off) or stay dying on screen (option on).
        EXPECT_EQ(option ? 3 : 1, CountCharas()) << option;
        EXPECT_EQ(30, PlayData.m_nScore) << option;
        if (option) {
            EXPECT_EQ(1, Chara(0)->m_bDead);
            EXPECT_EQ(1, Chara(1)->m_bDead);
            // A chara already dying is not defeated again.
            EXPECT_EQ(0, Play().RemoveDeadCharas());
            EXPECT_EQ(3, CountCharas());
        }
        EXPECT_EQ(0, Chara(option ? 2 : 0)->m_bDead) << option;
        // Player 1 at HP 0: it dies and the frame is to end.
        Players.At(0)->m_nHp = 0;
        EXPECT_EQ(1, Play().RemoveDeadCharas()) << option;
        EXPECT_EQ(1, Players.At(0)->m_bDead) << option;
        PlayData.m_nScore = 0;
    }
}

TEST_F(PlayFrameTest, DeathClearsEveryLinkUnlessTheStageIsCleared)
{
    StartWithWalkers(4, 5);
    cGameComChara* a = Chara(0);
    cGameComChara* b = Chara(1);
    Aim(b, a);
    a->m_Def.m_nScore = 999990;
    PlayData.m_nScore = 20;
    // The stage was cleared meanwhile: the score counts, nothing else happens.
    Play().Outcome().SetEnd(1);
    EXPECT_EQ(1, a->Die());
    EXPECT_EQ(999999, PlayData.m_nScore);
    EXPECT_EQ(0, a->m_bDead);
    EXPECT_EQ(a, b->m_lpTarget);
    Play().Outcome().SetEnd(0);
    EXPECT_EQ(0, a->Die());
    EXPECT_EQ(1, a->m_bDead);
    EXPECT_EQ(nullptr, b->m_lpTarget);
    EXPECT_TRUE(a->m_TargetedBy.empty());
    EXPECT_EQ(nullptr, a->m_lpTarget);
    cGamePlayerChara* p = Players.At(0);
    EXPECT_EQ(p->m_TargetedBy.end(), std::find(p->m_TargetedBy.begin(), p->m_TargetedBy.end(), a));
}

TEST_F(PlayFrameTest, ATimeLimitSwitchedOffNeverCounts)
{
    PlayStage.CopyHeaderFrom(Stage);
    PlayStage.m_bTimeLimitOn = 0;
    PlayStage.m_nTimeLimit = 1;
    Start();
    Run({}, {300});
    EXPECT_EQ(999, Play().Outcome().TimeLimit());
    EXPECT_EQ(0, Players.At(0)->m_bDead);
    EXPECT_EQ(300 * 100 / 60, Play().PlayTime());
}

TEST_F(PlayFrameTest, TheScreenFollowsTheHeroCentredWithinItsLimits)
{
    PlayStage.CopyHeaderFrom(Stage);
    Start();
    cGamePlayerChara& p = *Players.At(0);
    const cScrollAxis& ax = Play().Screen().AxisX();
    const struct {
        double x, scroll;
    } cases[] = {
        {900, 900 - (320 - 16 / 2)},      // the box centred: x - (320 - w / 2)
        {400, 320},                         // held at the left limit
        {60 * 32 + 320 - 40, (60 + 10) * 32 - 640},  // held at the right limit
    };
    ASSERT_EQ(16, p.m_nWidth);
    for (const auto& c : cases) {
        p.m_dX = c.x;
        p.UpdatePosX();
        EXPECT_EQ(c.scroll, ax.m_dPos) << c.x;
    }
}

TEST_F(PlayFrameTest, BlockCharasIgnoreTheStageHitRangesAndScaleWithTheirSize)
{
    PlayStage.CopyHeaderFrom(Stage);
    // Odd enemy sizes that an ordinary chara would take.
    PlayStage.m_nEnemyBlockWalkW = 10;
    PlayStage.m_nEnemyCharaWalkW = 6;
    PlayStage.m_nEnemyShotW = 4;
    Start();
    for (int8_t giant : {1, 2}) {
        cEdChara b = Walker();
        b.m_byBlock = 1;
        b.m_byGiant = giant;
        Play().SpawnPlacedChara(6, 10, b, nullptr);
        const cGameComChara& c = *CharaList.Raw().back();
        const int32_t size = 32 * giant;
        EXPECT_EQ(size, c.m_nWidth) << int(giant);
        EXPECT_EQ(size, c.m_nHeight) << int(giant);
        EXPECT_EQ(0, c.m_nDrawOffsetX) << int(giant);
        for (const cHitRange* r : {&c.m_HitChara, &c.m_HitShot}) {
            EXPECT_EQ(0, r->m_nOffsetX) << int(giant);
            EXPECT_EQ(0, r->m_nOffsetY) << int(giant);
            EXPECT_EQ(size, r->m_nWidth) << int(giant);
            EXPECT_EQ(size, r->m_nHeight) << int(giant);
        }
    }
}

TEST_F(PlayFrameTest, AutoVanishRemovesWhatLeftItsRangeInTheFirstSubStep)
{
    // Enemies vanish 2 cells beyond the right edge of the screen; items
    // only at the edge of the world.
    Stage.m_AutoVanish[0].m_bRightOn = 1;
    Stage.m_AutoVanish[0].m_nRight = 2;
    Stage.m_AutoVanish[2].m_bLeftOn = 0;
    Stage.m_AutoVanish[2].m_bTopOn = 1;
    Stage.m_AutoVanish[2].m_nTop = 99;
    cEdChara walker = Walker(3);  // active everywhere: it would walk on
    Place(walker, 21, 12);        // inside the 2 cells
    Place(walker, 23, 12);        // beyond them
    PlayStage.CopyHeaderFrom(Stage);
    Start();
    ASSERT_EQ(2, CountCharas());
    cGameItem* item = new cGameItem;
    item->InitFromDef(50, Coin(), 1);
    item->m_dX = 10 * 32 + 320;
    item->m_dY = 0;  // the top edge of the world
    item->ClampX(2);
    item->ClampY(2);
    ItemList.push_back(item);
    // The object queries the pass uses.
    const cGameComChara& inside = *Chara(0);
    EXPECT_EQ(0, inside.IsOnScreen());
    EXPECT_EQ(1, inside.IsInScreenRange(1, 0));
    EXPECT_EQ(0, inside.IsBeyondAutoVanish(Stage.m_AutoVanish[0]));
    Run({}, {1});
    ASSERT_EQ(1, CountCharas());
    EXPECT_EQ(21, static_cast<int32_t>(Chara(0)->m_dX) / 32 - kMapMargin);
    EXPECT_EQ(0, ItemList.Count());
}

TEST_F(PlayFrameTest, FlowPassStepsRunningFlowsAndStopsWhereTheRulesSay)
{
    auto flow = [](int8_t trigger, bool wait) {
        cEdFlow f;
        f.m_byTrigger = trigger;
        if (wait) {
            cEdCommand c;
            c.m_byKind = 1;  // "ウエイト", 1 s
            c.m_sTime = 10;
            f.m_Commands.push_back(c);
        }
        return f;
    };
    cEdChara def = Walker();
    def.m_Flows.clear();
    def.m_Flows.push_back(flow(19, false));  // no commands
    def.m_Flows.push_back(flow(19, true));   // an ordinary flow
    def.m_Flows.push_back(flow(3, true));    // "死亡した時"
    def.m_Flows.push_back(flow(19, true));   // after it
    Place(def, 5, 12);
    PlayStage.CopyHeaderFrom(Stage);
    Start();
    cGameComChara& c = *Chara(0);
    auto startAll = [&] {
        for (cGameFlow& f : c.m_Flows) {
            f.End(c);
            f.Start(c);
        }
    };
    auto stepped = [&](size_t i) { return c.m_Flows[i].m_Commands.empty() ? 0 : c.m_Flows[i].m_Commands[0].m_nCountdown; };
    const int32_t full = c.m_Flows[1].m_Commands[0].m_nDuration;
    startAll();
    // An ordinary pass: the flow without commands ends at once, the others step.
    EXPECT_EQ(0, c.RunFlows(0));
    EXPECT_EQ(0, c.m_Flows[0].m_bRunning);
    EXPECT_EQ(full - 1, stepped(1));
    EXPECT_EQ(full - 1, stepped(2));
    EXPECT_EQ(full - 1, stepped(3));
    // A dying pass steps only the flows of trigger 3, and HP 0 does not stop it.
    c.m_nHp = 0;
    EXPECT_EQ(1, c.RunFlows(1));
    EXPECT_EQ(full - 1, stepped(1));
    EXPECT_EQ(full - 2, stepped(2));
    EXPECT_EQ(full - 1, stepped(3));
    // An ordinary pass with HP 0 stops after the first flow it stepped.
    EXPECT_EQ(1, c.RunFlows(0));
    EXPECT_EQ(full - 2, stepped(1));
    EXPECT_EQ(full - 2, stepped(2));
    EXPECT_EQ(full - 1, stepped(3));
    // The vanish flag stops a computer chara's pass likewise.
    c.m_nHp = 5;
    c.m_bVanish = 1;
    EXPECT_EQ(1, c.RunFlows(0));
    EXPECT_EQ(full - 3, stepped(1));
    EXPECT_EQ(full - 2, stepped(2));
    EXPECT_EQ(nullptr, Play().Running().chara);
    EXPECT_EQ(nullptr, Play().Running().flow);
}
