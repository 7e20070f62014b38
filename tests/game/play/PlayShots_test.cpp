// Shots and sword blades: where a fired shot starts and how fast it flies per
// sub-step, its range and life time, blocks and the screen's surroundings
// that end it, the blade that follows its owner, and the shot command's
// firing through a flow, the auto scroll and the spread's random numbers.
// Small stages made here (the sample game's database and palette); a speed
// value v is v x 0.1 pixels per frame, at most 6 pixels per sub-step.
#include "tests/game/play/ShotTestSupport.h"

#include <cmath>

#include "common/platform/Sys.h"
#include "common/util/Random.h"
#include "game/data/records/DbSwordType.h"
#include "game/data/records/EdFlow.h"

using namespace tw_test;

namespace {
int g_closes = 0;

// A shot sits in its faction's list from its adding to its removal; one of
// a faction outside 0..7 is reported (the program closes in order) and kept
// in the shot list alone. A chara that dies is no shot's target any more; one
// that leaves the world is no shot's hit either.
TEST(PlayShots, TheFactionListsFollowTheShotList)
{
    const struct {
        const char* what;
        int32_t faction;
        bool listed;
    } cases[] = {
        {"the first faction", 0, true},
        {"the last faction", 7, true},
        {"below the factions", -1, false},
        {"past them", 8, false},
    };
    SysSetCloseHandler([] { ++g_closes; });
    for (const auto& c : cases) {
        g_closes = 0;
        cPlayShots shots;
        cGameComChara target, other;
        cGameShot s;
        s.m_nFaction = c.faction;
        cGameShot* added = shots.AddShot(s);
        EXPECT_EQ(c.listed ? 0 : 1, g_closes) << c.what;
        ASSERT_EQ(1u, shots.All().size()) << c.what;
        EXPECT_EQ(added, shots.All().front()) << c.what;
        ASSERT_EQ(8u, shots.FactionCount());
        for (size_t f = 0; f < shots.FactionCount(); ++f) {
            const bool own = c.listed && static_cast<int32_t>(f) == c.faction;
            EXPECT_EQ(own ? 1u : 0u, shots.OfFaction(f).size()) << c.what << " faction " << f;
        }
        added->m_lpTarget = &target;
        added->m_HitCharas = {&other, &target};
        shots.ForgetTarget(&target);
        EXPECT_EQ(nullptr, added->m_lpTarget) << c.what;
        EXPECT_EQ(2u, added->m_HitCharas.size()) << c.what;
        added->m_lpTarget = &target;
        shots.ForgetChara(&target);
        EXPECT_EQ(nullptr, added->m_lpTarget) << c.what;
        EXPECT_EQ(std::vector<cGameChara*>{&other}, added->m_HitCharas) << c.what;
        shots.RemoveShot(added);
        EXPECT_TRUE(shots.All().empty()) << c.what;
        for (size_t f = 0; f < shots.FactionCount(); ++f)
            EXPECT_TRUE(shots.OfFaction(f).empty()) << c.what << " faction " << f;
    }
    SysSetCloseHandler(nullptr);
}

TEST_F(ShotTest, ShotsStartBesideTheShooterAndFlyAtTheirSpeedPerSubStep)
{
    struct Case {
        int8_t direction;  // option of the definition
        int32_t facing;
        int32_t level;
        double vx, vy;     // pixels per sub-step
    };
    const Case cases[] = {
        {0, 1, 1, 4, 0},              // "前" facing right
        {0, 0, 2, -2, 0},             // "前" facing left, two sub-steps
        {1, 1, 1, -4, 0},             // "後"
        {6, 1, 1, 0, -4},             // up
        {4, 0, 4, 0, -1},             // "前Y" facing left: up, four sub-steps
        {10, 0, 1, 4 * kK, -4 * kK},  // up-right
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "direction " << int(c.direction) << " level " << c.level);
        Begin(c.level, 8);
        Hero().m_nFacing = c.facing;
        cGameShot* s = Fire(Hero(), Def(40, c.direction));
        ASSERT_NE(nullptr, s);
        EXPECT_EQ(1, s->m_bIsShot);
        EXPECT_EQ(Hero().m_nFaction, s->m_nFaction);
        EXPECT_EQ(Hero().m_nId, s->m_nShooter);
        if (c.direction == 0 && c.facing == 1) {
            EXPECT_EQ(HeroRight() + 1, s->m_dX);
        }
        const double x0 = s->m_dX, y0 = s->m_dY;
        ASSERT_EQ(3, Steps(3));
        EXPECT_NEAR(x0 + 3 * c.vx, s->m_dX, kEps);
        EXPECT_NEAR(y0 + 3 * c.vy, s->m_dY, kEps);
        EXPECT_EQ(c.vx > 0 ? 1 : (c.vx < 0 ? 0 : c.facing), s->m_nFacing);
    }
}

TEST_F(ShotTest, RangeAndLifeTimeEndTheShotOrStopIt)
{
    struct Case {
        int16_t range;     // hbl, 0 off
        int16_t life;      // 1/10 s, 0 off
        int16_t speed;
        int32_t level;
        int8_t stay;       // "最後に消滅しない"
        int alive;         // sub-steps before the one that removes it (-1: never in 100)
        double travel;     // pixels flown by then
    };
    const Case cases[] = {
        {4, 0, 40, 1, 0, 12, 48},   // 64 pixels less its width, 4 a frame
        {4, 0, 40, 2, 0, 24, 48},   // the same in half steps
        {1, 0, 40, 1, 0, 1, 4},     // no longer than its width: one frame at its speed
        {1, 0, 200, 2, 0, 2, 0},    // a frame's flight beyond its width: it stands that frame
        {2, 0, 200, 5, 0, 5, 16},   // shorter than a frame's flight: the range in one frame
        {4, 0, 40, 1, 1, -1, 48},   // stops at the end and stays
        {0, 1, 10, 2, 0, 12, 6},    // lives 6 frames
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "range " << c.range << " life " << c.life << " speed " << c.speed
                                        << " level " << c.level);
        Begin(c.level, 1);
        Hero().m_nFacing = 1;
        cEdShot d = Def(c.speed);
        d.m_bRangeOn = c.range != 0;
        d.m_sRange = c.range;
        d.m_bLifetimeOn = c.life != 0;
        d.m_sLifetime = c.life;
        d.m_bStayAtEnd = c.stay;
        cGameShot* s = Fire(Hero(), d);
        ASSERT_NE(nullptr, s);
        const double x0 = s->m_dX;
        if (c.alive < 0) {
            ASSERT_EQ(100, Steps(100));
            EXPECT_NEAR(c.travel, s->m_dX - x0, kEps);
            EXPECT_EQ(0, s->m_Def.m_byMotion);
            continue;
        }
        ASSERT_EQ(c.alive, Steps(c.alive));
        EXPECT_NEAR(c.travel, s->m_dX - x0, kEps);
        EXPECT_EQ(0, Steps(1));
        EXPECT_TRUE(Play().Shots().All().empty());
        EXPECT_TRUE(Play().Shots().OfFaction(static_cast<size_t>(Hero().m_nFaction)).empty());
    }
}

TEST_F(ShotTest, BlocksStopShotsUnlessTheyPassThem)
{
    for (int8_t pass = 0; pass <= 1; ++pass) {
        SCOPED_TRACE(testing::Message() << "pass " << int(pass));
        Begin(1, 1, 8);  // a wall at column 8: map x 576
        Hero().m_nFacing = 1;
        cEdShot d = Def(60);  // the speed limit of one sub-step
        d.m_bPassBlocks = pass;
        cGameShot* s = Fire(Hero(), d);
        ASSERT_NE(nullptr, s);
        // The first sub-step whose right edge reaches the wall removes it.
        const int steps = static_cast<int>(std::ceil((576 - 15 - s->m_dX) / 6));
        if (pass) {
            EXPECT_EQ(steps + 5, Steps(steps + 5));
        } else {
            EXPECT_EQ(steps - 1, Steps(100));
        }
    }
}

TEST_F(ShotTest, ABigShotSamplesTheCellsUnderItsMiddle)
{
    Begin(1, 1);
    cEdShot d = Def(0);
    d.m_byGiant = 4;  // 64 x 64
    cGameShot* s = Fire(Hero(), d);
    ASSERT_NE(nullptr, s);
    ASSERT_EQ(64, s->m_nWidth);
    // Put it in the air with one block cell under its middle only.
    s->m_dX = (10 + 6) * 32 + 16;
    s->m_dY = (10 + 4) * 32 + 16;
    s->ClampX(2);
    s->ClampY(2);
    EXPECT_EQ(0, s->HitsBlock());
    BlockMap.Write(Play().CellIndex(10 + 7, 10 + 5), Play().Cell(Play().CellIndex(10 + 7, 10 + 13)));
    EXPECT_EQ(1, s->HitsBlock());
}

TEST_F(ShotTest, ShotsBeyondTheirSidesAutoVanishRecordVanish)
{
    Begin(1, 2);
    cEdAutoVanish& v = PlayStage.m_AutoVanish[3];  // the hero's shots
    v = cEdAutoVanish();
    v.m_bLeftOn = 1;
    v.m_nLeft = 1;
    Hero().m_nFacing = 0;
    cGameShot* s = Fire(Hero(), Def(40));
    ASSERT_NE(nullptr, s);
    const double sx = Play().Screen().AxisX().m_dPos;
    // Removed in the first sub-step after its right edge is a cell left of the screen.
    const int steps = static_cast<int>(std::ceil((s->m_dRight - (sx - 32)) / 4));
    EXPECT_EQ(steps - 1, Steps(200));
    // An enemy's shot follows the enemies' shot record, here all off: it
    // goes on to the world's edge.
    cGameComChara* e = SummonEnemy(3 * 32, 11 * 32);
    ASSERT_NE(nullptr, e);
    e->m_nFacing = 0;
    e->UpdateScreenRect();
    PlayStage.m_AutoVanish[4] = cEdAutoVanish();
    cGameShot* es = Fire(*e, Def(40));
    ASSERT_NE(nullptr, es);
    EXPECT_GT(Steps(200), steps + 10);
}

TEST_F(ShotTest, ABladeFollowsItsOwnerThroughTheSwordPositions)
{
    cDbSwordType& type = Database.m_SwordTypes.At(0);
    ASSERT_EQ(2, type.m_Positions.Count());
    type.m_Positions.At(0).m_nOffsetX = 4;       // mirrored when facing right
    type.m_Positions.At(1).m_nDirection = 2;     // above
    type.m_Positions.At(1).m_nWidth = 16;
    type.m_Positions.At(1).m_nHeight = 48;
    Begin(2, 6);
    Hero().m_nFacing = 1;
    cEdShot d = Def(0);
    d.m_byMotion = 0;  // sword type
    cGameCommand cmd;
    cEdCommand def;
    def.m_byKind = kCommandSword;
    def.CreateEdShot();
    *def.m_pShot = d;
    cmd.m_lpDef = &def;
    DispatchCommand(Hero(), cmd);
    ASSERT_EQ(1u, Play().Shots().All().size());
    cGameShot* b = Play().Shots().All().back();
    EXPECT_EQ(0, b->m_bIsShot);
    const int n = 2;
    // Position 0: in front, vertically centred, the offset mirrored.
    ASSERT_EQ(1, Steps(1));
    const cRectI& r = Hero().m_rcScreen;
    const double sx = static_cast<int>(Play().Screen().AxisX().m_dPos), sy = static_cast<int>(Play().Screen().AxisY().m_dPos);
    EXPECT_EQ(sx + r.right + 1 - 4, b->m_dX);
    EXPECT_EQ(sy + Hero().CentreY() - 16, b->m_dY);
    EXPECT_EQ(b->m_dX, b->m_rcHit.left);
    EXPECT_EQ(32, b->m_nHitWidth);
    // The owner moves and turns: the blade goes with it.
    Hero().m_dX -= 40;
    Hero().ClampX(2);
    Hero().m_nFacing = 0;
    ASSERT_EQ(1, Steps(1));
    Hero().UpdateScreenRect();
    EXPECT_EQ(sx + Hero().m_rcScreen.left - 32 + 4, b->m_dX);
    EXPECT_EQ(0, b->m_nFacing);
    // Position 0 lasts 6N + 1 sub-steps, then position 1 stands above.
    ASSERT_EQ(6 * n - 1, Steps(6 * n - 1));
    EXPECT_EQ(1, b->m_nBladePos);
    ASSERT_EQ(1, Steps(1));
    EXPECT_EQ(16, b->m_nWidth);
    EXPECT_EQ(48, b->m_nHitHeight);
    EXPECT_EQ(sy + Hero().m_rcScreen.top - 47, b->m_dY);
    EXPECT_EQ(sx + Hero().CentreX() - 8, b->m_dX);
    ASSERT_EQ(6 * n - 1, Steps(6 * n - 1));
    EXPECT_EQ(0, Steps(1));
}

TEST_F(ShotTest, ABladeGoesInTheSubStepItsOwnerIsGone)
{
    Begin(1, 2);
    cGameComChara* e = SummonEnemy(8 * 32, 11 * 32);
    ASSERT_NE(nullptr, e);
    e->UpdateScreenRect();
    cEdCommand def;
    def.m_byKind = kCommandSword;
    def.CreateEdShot();
    *def.m_pShot = Def(0);
    cGameCommand cmd;
    cmd.m_lpDef = &def;
    DispatchCommand(*e, cmd);
    ASSERT_EQ(1u, Play().Shots().All().size());
    ASSERT_EQ(2, Steps(2));
    Play().DetachChara(e);
    EXPECT_EQ(0, Steps(1));
}

TEST_F(ShotTest, TheShotCommandFiresAtItsFirstStepOnly)
{
    Begin(1, 2);
    cGameComChara* e = SummonEnemy(8 * 32, 11 * 32);
    ASSERT_NE(nullptr, e);
    e->m_Flows.clear();
    // An always-running flow: a shot command of 1 s, again and again.
    cEdFlow f;
    f.m_byTrigger = 0;
    cEdCommand shot;
    shot.m_byKind = kCommandShot;
    shot.m_sTime = 10;
    shot.CreateEdShot();
    *shot.m_pShot = Def(10);
    f.m_Commands.push_back(shot);
    e->m_Def.m_Flows.clear();
    e->m_Def.m_Flows.push_back(f);
    e->CreateFlows(e->m_Def.m_Flows, e->m_nFacing, 0, 0);
    std::vector<int> fired;
    int32_t ids = Play().NextId();
    for (int frame = 1; frame <= 150; ++frame) {
        Play().UpdatePlay();
        // Every shot takes the next object id.
        if (Play().NextId() != ids)
            fired.push_back(frame);
        ids = Play().NextId();
    }
    // The first at once, then every 60 frames.
    ASSERT_EQ(3u, fired.size());
    EXPECT_EQ(1, fired[0]);
    EXPECT_EQ(60, fired[1] - fired[0]);
    EXPECT_EQ(60, fired[1] - fired[0]);
}
}

namespace {
// The sample game's turret waits 1.5 s, turns to the hero and fires at it;
// the hero fires back on X. (Shots hurt no one here yet.)
TEST_F(ShotTest, GoldenTurretAndHeroFireAtEachOther)
{
    PlainStage(20, 15, 2, 12);
    Solid(0, 19, 13, 14);
    const cEdChara* turret = nullptr;
    for (const cEdChara& c : CommonPalette.m_Charas)
        if (std::string(c.m_strName.c_str()) == "砲台")
            turret = &c;
    ASSERT_NE(nullptr, turret);
    Place(*turret, 12, 12);
    PlayStage.CopyHeaderFrom(Stage);
    Start();
    const uint16_t kButtonX = 2;
    m_bDumpBits = true;
    ExpectGolden("turret_shots", Run({{1, 6, kInputRight, 0}, {20, 21, 0, kButtonX}}, {30, 95, 120, 180}));
}

// The black knight of the last stage patrols, jumps, turns to the hero and
// fires a fan of three orbs aimed at it.
TEST_F(ShotTest, GoldenKnightFiresAFanOfOrbs)
{
    StartSample("Castle-2");
    m_bDumpBits = true;
    ExpectGolden("knight_shots", Run({}, {150, 170, 300}));
}
}

namespace {
// A synchronised shot rides the auto scroll, also after it stopped at the
// end of its range; an unsynchronised one does not.
TEST_F(ShotTest, SynchronisedShotsRideTheAutoScroll)
{
    PlainStage(60, 15, 2, 12);
    Solid(0, 59, 13, 14);
    PlayStage.CopyHeaderFrom(Stage);
    PlayStage.m_nScrollModeX = 1;
    PlayStage.m_nAutoScrollX = 10;  // 1 pixel a frame
    PlayStage.m_nHitLevel = 2;
    Start();
    ASSERT_NEAR(0.5, Play().Screen().AxisX().m_dAutoSpeed, kEps);
    Hero().m_nFacing = 1;
    Hero().UpdateScreenRect();
    cEdShot d = Def(20);  // 1 pixel a sub-step of its own
    d.m_bRangeOn = 1;
    d.m_sRange = 2;       // 16 pixels beyond its width: 16 sub-steps
    d.m_bStayAtEnd = 1;
    d.m_bScrollSync = 1;
    cGameShot* synced = Fire(Hero(), d);
    d.m_bScrollSync = 0;
    cGameShot* still = Fire(Hero(), d);
    ASSERT_TRUE(synced && still);
    const double x0 = synced->m_dX;
    for (int k = 1; k <= 30; ++k) {
        Play().Screen().AxisX().Advance();
        ASSERT_EQ(1, Steps(1));
        const double own = std::min(k, 16);
        EXPECT_NEAR(x0 + own + 0.5 * k, synced->m_dX, kEps) << "sub-step " << k;
        EXPECT_NEAR(x0 + own, still->m_dX, kEps) << "sub-step " << k;
    }
}

// The spread is drawn before each volley and once more after the last.
TEST_F(ShotTest, ASpreadDrawsARandomNumberPerVolleyAndNoneWithout)
{
    Begin(1, 6);
    cEdShot d = Def(20);
    d.m_byClones = 2;
    const uint32_t before = RandState();
    Fire(Hero(), d);
    EXPECT_EQ(before, RandState());
    d.m_sSpread = 180;
    Fire(Hero(), d);
    uint32_t expect = before;
    for (int i = 0; i < 4; ++i)
        expect = expect * 214013u + 2531011u;
    EXPECT_EQ(expect, RandState());
}
}
