// Formations and motions of shots: where the objects of one volley stand and
// how they set off (per formation, against the shooter's drawn rectangle),
// how each motion steers a shot sub-step by sub-step, the summons that use
// the same layouts, and the list of shots aimed at a chara.
#include "tests/game/play/ShotTestSupport.h"

#include <vector>

#include "game/data/records/EdStage.h"
#include "game/play/Steering.h"

using namespace tw_test;

namespace {
constexpr double kPi = 3.14159265358979323846;

// A chara's drawn rectangle in map pixels.
struct cBox {
    int L, T, R, B, cx, cy;
    explicit cBox(const cGameChara& c)
    {
        const int sx = static_cast<int>(Play().Screen().AxisX().m_dPos), sy = static_cast<int>(Play().Screen().AxisY().m_dPos);
        L = sx + c.m_rcScreen.left;
        T = sy + c.m_rcScreen.top;
        R = sx + c.m_rcScreen.right;
        B = sy + c.m_rcScreen.bottom;
        cx = sx + c.CentreX();
        cy = sy + c.CentreY();
    }
};

class FormationTest : public ShotTest {
protected:
    // A flying computer chara without flows at stage pixel (x, y), aiming at
    // player 1, and the world built at one sub-step per frame.
    cGameComChara* Shooter(double x, double y, int32_t facing = 0)
    {
        Begin(1, 2);
        cGameComChara* e = SummonEnemy(x, y, 1);
        if (e) {
            e->m_nFacing = facing;
            e->UpdateScreenRect();
        }
        return e;
    }
    static cEdShot Formation(int8_t formation, int8_t count, int8_t direction, int16_t p1 = 0, int16_t p2 = 0,
                             int16_t p3 = 0)
    {
        cEdShot d = Def(20, direction);  // 2 pixels a frame
        d.m_byFormation = formation;
        d.m_byCount = count;
        d.m_sFormationParam[0] = p1;
        d.m_sFormationParam[1] = p2;
        d.m_sFormationParam[2] = p3;
        return d;
    }
    static std::vector<cGameShot*> Shots() { return {Play().Shots().All().begin(), Play().Shots().All().end()}; }
};

struct cPlaced {
    double x, y;     // relative to the reference named by the case
    double angle;    // flight, degrees (0 left, 90 up)
};

void ExpectFlight(const cGameShot& s, double angle, double speed)
{
    EXPECT_NEAR(-std::cos(angle * kPi / 180) * speed, s.m_dOwnVX, 1e-6) << "angle " << angle;
    EXPECT_NEAR(-std::sin(angle * kPi / 180) * speed, s.m_dOwnVY, 1e-6) << "angle " << angle;
}

TEST_F(FormationTest, RowsFansAndBurstsStandBesideTheShooter)
{
    // Positions relative to the shooter's drawn rectangle: x from its left
    // (L), right (R) or centre (C) and y from its top (T), bottom (B) or
    // centre (C), as the column "ref" says.
    struct Case {
        const char* name;
        cEdShot def;
        const char* ref;  // x reference, y reference
        std::vector<cPlaced> placed;
    };
    const Case cases[] = {
        // Three in a column right of it, 16 apart, the middle one centred.
        {"row right", Formation(0, 3, 3, 1), "RC", {{1, -40, 180}, {1, -8, 180}, {1, 24, 180}}},
        // Two side by side above it, touching.
        {"row up", Formation(0, 2, 6), "CT", {{-16, -16, 90}, {0, -16, 90}}},
        // Stacked up from its foot line on its left.
        {"stack left", Formation(1, 3, 2), "LB", {{-15, -15, 0}, {-15, -31, 0}, {-15, -47, 0}}},
        // A fan of three, 30 degrees apart, centred on the direction.
        {"fan of three", Formation(2, 3, 2, 30), "LC", {{-15, -8, -30}, {-15, -8, 0}, {-15, -8, 30}}},
        {"fan of four", Formation(2, 4, 2, 10), "LC", {{-15, -8, -15}, {-15, -8, -5}, {-15, -8, 5}, {-15, -8, 15}}},
        {"fan of one", Formation(2, 1, 3, 40), "RC", {{1, -8, 180}}},
        // A burst from its centre, evenly round.
        {"burst of three", Formation(4, 3, 2), "CC", {{-8, -8, 0}, {-8, -8, 120}, {-8, -8, 240}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cGameComChara* e = Shooter(10 * 32, 6 * 32);
        ASSERT_NE(nullptr, e);
        const cBox b(*e);
        Fire(*e, c.def);
        const std::vector<cGameShot*> shots = Shots();
        ASSERT_EQ(c.placed.size(), shots.size());
        const int rx = c.ref[0] == 'L' ? b.L : (c.ref[0] == 'R' ? b.R : b.cx);
        const int ry = c.ref[1] == 'T' ? b.T : (c.ref[1] == 'B' ? b.B : b.cy);
        for (size_t i = 0; i < shots.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(rx + c.placed[i].x, shots[i]->m_dX);
            EXPECT_EQ(ry + c.placed[i].y, shots[i]->m_dY);
            ExpectFlight(*shots[i], c.placed[i].angle, 2);
        }
    }
}

TEST_F(FormationTest, ClonesStepTheirSpeedAngleAndOffset)
{
    cGameComChara* e = Shooter(10 * 32, 6 * 32, 1);
    ASSERT_NE(nullptr, e);
    const cBox b(*e);
    cEdShot d = Formation(0, 1, 0);  // one straight ahead (right)
    d.m_byClones = 2;
    d.m_sSpeedPerClone = 10;
    d.m_sAngle = 10;
    d.m_sAnglePerClone = 20;
    d.m_bMirrorRotation = 1;   // facing right: 360 - angle
    d.m_sOffsetY = 4;
    d.m_sOffsetYPerClone = 8;
    d.m_bMirrorY = 0;
    Fire(*e, d);
    const std::vector<cGameShot*> shots = Shots();
    ASSERT_EQ(3u, shots.size());
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(i, shots[static_cast<size_t>(i)]->m_sTag);
        ExpectFlight(*shots[static_cast<size_t>(i)], 180 + 360 - (10 + 20 * i), 2 + i);
    }
    // Turned rows keep their place; the offsets move them.
    EXPECT_EQ(b.R + 1, shots[0]->m_dX);
    EXPECT_EQ(b.cy - 8 + 4, shots[0]->m_dY);
    EXPECT_EQ(b.cy - 8 + 20, shots[2]->m_dY);
}

TEST_F(FormationTest, AimedShotsFlyAtTheTargetsCentre)
{
    for (int8_t formation : {0, 1, 2}) {
        SCOPED_TRACE(int(formation));
        // Above and right of the hero.
        cGameComChara* e = Shooter(10 * 32, 6 * 32, 0);
        ASSERT_NE(nullptr, e);
        cEdShot d = Formation(formation, 1, 0);
        d.m_bAimAtTarget = 1;
        Fire(*e, d);
        ASSERT_EQ(1u, Play().Shots().All().size());
        const cGameShot& s = *Play().Shots().All().front();
        const cGamePlayerChara& h = Hero();
        const double sx = static_cast<int>(Play().Screen().AxisX().m_dPos), sy = static_cast<int>(Play().Screen().AxisY().m_dPos);
        const double dx = sx + h.CentreX() - (s.m_dX + 8), dy = sy + h.CentreY() - (s.m_dY + 8);
        // Whole degrees: within one degree of the true line.
        const double want = std::atan2(dy, dx), got = std::atan2(s.m_dOwnVY, s.m_dOwnVX);
        EXPECT_NEAR(want, got, kPi / 180);
        EXPECT_NEAR(2, std::hypot(s.m_dOwnVX, s.m_dOwnVY), 1e-9);
    }
}

TEST_F(FormationTest, RingsAndRainNeedATarget)
{
    cGameComChara* e = Shooter(10 * 32, 6 * 32);
    ASSERT_NE(nullptr, e);
    const cBox t(Hero());
    // A ring of four at 32 pixels, each flying at the hero's centre.
    Fire(*e, Formation(5, 4, 2, 2));
    std::vector<cGameShot*> shots = Shots();
    ASSERT_EQ(4u, shots.size());
    const cPlaced ring[] = {{32, 0, 0}, {0, 32, 90}, {-32, 0, 180}, {0, -32, 270}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(t.cx - 8 + ring[i].x, shots[i]->m_dX);
        EXPECT_EQ(t.cy - 8 + ring[i].y, shots[i]->m_dY);
        ExpectFlight(*shots[i], ring[i].angle, 2);
    }
    Play().Shots().Clear();
    // Rain: two rows falling from the top of the screen in line with the
    // hero, packed (no gap); three across each row, 16 apart.
    SystemData.m_bCompatThunder = 0;
    Fire(*e, Formation(3, 2, 7, 0, 3, 1));
    shots = Shots();
    ASSERT_EQ(6u, shots.size());
    const int sy = static_cast<int>(Play().Screen().AxisY().m_dPos);
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(t.cx - 8 - 16 + 16 * static_cast<int>(i % 3), shots[i]->m_dX);
        EXPECT_EQ(sy + 16 * static_cast<int>(i / 3), shots[i]->m_dY);
        ExpectFlight(*shots[i], 270, 2);
    }
    Play().Shots().Clear();
    // No target: neither fires.
    e->m_lpTarget = nullptr;
    Fire(*e, Formation(5, 4, 2, 2));
    Fire(*e, Formation(3, 1, 7));
    EXPECT_TRUE(Play().Shots().All().empty());
}

class MotionTest : public FormationTest {
protected:
    // A shot of a motion from a shooter right of the hero, flying left.
    cGameShot* Launch(int8_t motion, int16_t p1 = 0, int16_t p2 = 0, int16_t p3 = 0, int16_t speed = 20)
    {
        cGameComChara* e = Shooter(12 * 32, 6 * 32);
        if (!e)
            return nullptr;
        cEdShot d = Def(speed, 2);
        d.m_byMotion = motion;
        d.m_sMotionParam[0] = p1;
        d.m_sMotionParam[1] = p2;
        d.m_sMotionParam[2] = p3;
        return Fire(*e, d);
    }
    // The unit direction from the shot's centre to the hero's.
    static void ToHero(const cGameShot& s, double& ux, double& uy)
    {
        const double dx = Hero().CentreX() - s.CentreX(), dy = Hero().CentreY() - s.CentreY();
        const double d = std::hypot(dx, dy);
        ux = dx / d;
        uy = dy / d;
    }
    static cGamePlayerChara& Hero() { return *Players.At(0); }
};

TEST_F(MotionTest, AimingTurnsOnceAtItsDistance)
{
    struct Case {
        int8_t motion;
        int16_t p1;
        int turnAt;  // sub-steps flown straight first (-1: never turns)
    };
    const Case cases[] = {
        {1, 0, 0},    // at the hero at once
        {1, 4, 32},   // 4 hbl at 2 pixels a sub-step
        {3, 0, 0},    // at the target (the hero)
        {2, 0, -1},   // nearest chara of faction 0: none there
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "motion " << int(c.motion) << " p1 " << c.p1);
        // Faction 5 has no chara for the nearest-chara aim.
        cGameShot* s = Launch(c.motion, c.p1, 5);
        ASSERT_NE(nullptr, s);
        const int last = c.turnAt < 0 ? 60 : c.turnAt;
        for (int k = 0; k < last; ++k) {
            ASSERT_EQ(1, Steps(1));
            ASSERT_NEAR(-2, s->m_dOwnVX, kEps) << "step " << k;
            ASSERT_NEAR(0, s->m_dOwnVY, kEps);
        }
        if (c.turnAt < 0)
            continue;
        s->UpdateScreenRect();
        double ux, uy;
        ToHero(*s, ux, uy);
        ASSERT_EQ(1, Steps(1));
        EXPECT_NEAR(2 * ux, s->m_dOwnVX, 1e-9);
        EXPECT_NEAR(2 * uy, s->m_dOwnVY, 1e-9);
        // Once only: the hero moves, the shot does not follow.
        const double vx = s->m_dOwnVX, vy = s->m_dOwnVY;
        Hero().m_dY -= 64;
        Hero().ClampY(2);
        Hero().UpdateScreenRect();
        ASSERT_EQ(3, Steps(3));
        EXPECT_EQ(vx, s->m_dOwnVX);
        EXPECT_EQ(vy, s->m_dOwnVY);
    }
}

TEST_F(MotionTest, HomingFollowsUntilItsEndDistance)
{
    struct Case {
        int16_t start, end;  // hbl
        int follow;          // sub-steps that steer
    };
    const Case cases[] = {
        {0, 999, 40},  // steers all along
        {0, 0, 0},     // ends at once: straight
        {1, 2, 8},     // from 8 to 16 pixels of flight
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "start " << c.start << " end " << c.end);
        cGameShot* s = Launch(4, c.start, c.end);
        ASSERT_NE(nullptr, s);
        for (int k = 0; k < 40; ++k) {
            s->UpdateScreenRect();
            double ux, uy;
            ToHero(*s, ux, uy);
            const bool steers = k >= c.start * 8 && k < c.end * 8;
            const double vx = s->m_dOwnVX, vy = s->m_dOwnVY;
            ASSERT_EQ(1, Steps(1));
            if (steers) {
                EXPECT_NEAR(2 * ux, s->m_dOwnVX, 1e-9) << "step " << k;
                EXPECT_NEAR(2 * uy, s->m_dOwnVY, 1e-9) << "step " << k;
            } else {
                EXPECT_EQ(vx, s->m_dOwnVX) << "step " << k;
                EXPECT_EQ(vy, s->m_dOwnVY) << "step " << k;
            }
        }
    }
}

TEST_F(MotionTest, TheWaveSwingsAcrossTheFlightByItsAmplitude)
{
    for (int32_t facing : {0, 1}) {
        SCOPED_TRACE(facing);
        cGameComChara* e = Shooter(10 * 32, 6 * 32, facing);
        ASSERT_NE(nullptr, e);
        cEdShot d = Def(10, 0);  // ahead at 1 pixel a sub-step
        d.m_byMotion = 8;
        d.m_sMotionParam[0] = 1;   // 16 pixels
        d.m_sMotionParam[1] = 10;  // 10 degrees a frame: 36 frames a wave
        cGameShot* s = Fire(*e, d);
        ASSERT_NE(nullptr, s);
        const double y0 = s->m_dY, x0 = s->m_dX;
        double top = y0, bottom = y0;
        for (int k = 0; k < 36; ++k) {
            ASSERT_EQ(1, Steps(1));
            top = std::min(top, s->m_dY);
            bottom = std::max(bottom, s->m_dY);
            // Along the flight it keeps its speed.
            EXPECT_NEAR(x0 + (facing ? 1 : -1) * (k + 1), s->m_dX, 1e-9);
        }
        // Up first either way by about the amplitude, then down past the
        // start line (the across speed restarts from 0 where it turns, so
        // the lower swing is the shorter).
        EXPECT_NEAR(-16, top - y0, 1.5);
        EXPECT_GT(bottom - y0, 8);
    }
}

TEST_F(MotionTest, TheWavesFirstCallKeepsAComponentItTurnsRound)
{
    // Up-right at 2 pixels a frame with the default wave (64 pixels, 4
    // degrees a frame, from 0): the first call adds the whole across speed
    // 64 x 4 x pi / 180 along (-K, -K), which turns the horizontal
    // component from +1.414 to about -1.745; it is kept, not stopped at 0.
    cGameComChara* e = Shooter(10 * 32, 6 * 32, 1);
    ASSERT_NE(nullptr, e);
    cEdShot d = Def(20, 10);
    d.m_byMotion = 8;
    d.m_sMotionParam[0] = 4;
    d.m_sMotionParam[1] = 4;
    d.m_sMotionParam[2] = 0;
    cGameShot* s = Fire(*e, d);
    ASSERT_NE(nullptr, s);
    ASSERT_NEAR(2 * kK, s->m_dOwnVX, 1e-9);
    ASSERT_EQ(1, Steps(1));
    const double across = 64 * 4 * 3.14159265358979323846 / 180;
    EXPECT_NEAR(2 * kK - across * kK, s->m_dOwnVX, 1e-9);
    EXPECT_NEAR(-1.745, s->m_dOwnVX, 1e-3);
    EXPECT_NEAR(-2 * kK - across * kK, s->m_dOwnVY, 1e-9);
    // A later call whose change turns a component round stops it at 0:
    // the across speed falls off, so the horizontal one crosses back.
    double vx = s->m_dOwnVX;
    int k = 0;
    for (; k < 200 && vx < 0; ++k) {
        ASSERT_EQ(1, Steps(1));
        if (s->m_dOwnVX >= 0)
            break;
        vx = s->m_dOwnVX;
    }
    ASSERT_LT(k, 200);
    EXPECT_EQ(0, s->m_dOwnVX);
}

TEST_F(MotionTest, AFallingShotLeavesTheFlightToGravity)
{
    cGameShot* s = Launch(9, 2);  // after 2 hbl: 16 sub-steps
    ASSERT_NE(nullptr, s);
    ASSERT_EQ(16, Steps(16));
    EXPECT_EQ(1, s->m_bFlying);
    ASSERT_EQ(1, Steps(1));
    EXPECT_EQ(0, s->m_bFlying);
    const double g = PlayStage.m_dGravityPerStep;
    const double vy = s->m_dVY;
    ASSERT_EQ(1, Steps(1));
    EXPECT_NEAR(vy + g, s->m_dVY, 1e-9);
    EXPECT_NEAR(-2, s->m_dVX, 1e-9);
}

TEST_F(MotionTest, TargetShotsAreListedWithTheirTargetUntilEitherGoes)
{
    cGameComChara* e = Shooter(12 * 32, 6 * 32);
    ASSERT_NE(nullptr, e);
    cGameComChara* t = SummonEnemy(4 * 32, 6 * 32, 1);
    ASSERT_NE(nullptr, t);
    t->UpdateScreenRect();
    e->m_lpTarget = t;
    cEdShot d = Def(20, 2);
    d.m_byMotion = 6;  // homing at the target
    cGameShot* a = Fire(*e, d);
    cGameShot* b = Fire(*e, d);
    d.m_byMotion = 0;  // straight: keeps no target
    cGameShot* c = Fire(*e, d);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(t, a->m_lpTarget);
    EXPECT_EQ(nullptr, c->m_lpTarget);
    EXPECT_EQ((std::vector<cGameShot*>{a, b}), t->m_AimingShots);
    Play().Shots().RemoveShot(a);
    EXPECT_EQ(std::vector<cGameShot*>{b}, t->m_AimingShots);
    // The target goes: the shot flies on without it.
    Play().DetachChara(t);
    EXPECT_EQ(nullptr, b->m_lpTarget);
    const double vx = b->m_dOwnVX, vy = b->m_dOwnVY;
    ASSERT_EQ(2, Steps(2));
    EXPECT_EQ(vx, b->m_dOwnVX);
    EXPECT_EQ(vy, b->m_dOwnVY);
    // A target that dies lets go of the shots aimed at it too.
    cGameComChara* u = SummonEnemy(4 * 32, 6 * 32, 1);
    ASSERT_NE(nullptr, u);
    u->UpdateScreenRect();
    e->m_lpTarget = u;
    d.m_byMotion = 3;
    cGameShot* f = Fire(*e, d);
    ASSERT_EQ(u, f->m_lpTarget);
    u->Die();
    EXPECT_EQ(nullptr, f->m_lpTarget);
    EXPECT_TRUE(u->m_AimingShots.empty());
}

TEST_F(FormationTest, SummonsPlaceTheirObjectsByTheFormation)
{
    cGameComChara* e = Shooter(10 * 32, 6 * 32);
    ASSERT_NE(nullptr, e);
    const cBox b(*e);
    int32_t enemy = -1, hero = -1;
    for (int32_t i = 0; i < CommonPalette.m_Charas.Count(); ++i) {
        const cEdChara& c = CommonPalette.m_Charas.At(i);
        if (c.m_sGraphic != 0 && c.m_byOperation == 1 && enemy < 0 && !c.m_byFlying)
            enemy = i;
        if (c.m_sGraphic != 0 && c.m_byOperation == 0)
            hero = i;
    }
    ASSERT_GE(enemy, 0);
    cEdShot d = Formation(0, 2, 2, 1);  // two left of the user, 16 apart
    d.m_sSummonIndex = static_cast<int16_t>(enemy);
    d.m_bySummonFaction = 2;
    d.m_byFaction = 6;
    const int32_t before = CharaList.Count();
    cGameCommand cmd;
    SummonCharas(*e, cmd, d);
    ASSERT_EQ(before + 2, CharaList.Count());
    auto it = CharaList.Raw().rbegin();
    const cGameComChara* second = *it++;
    const cGameComChara* first = *it;
    EXPECT_EQ(6, first->m_nFaction);
    EXPECT_EQ(b.L - 31, first->m_dX - first->m_nBaseDrawOffsetX);
    EXPECT_EQ(second->m_dY - first->m_dY, 48);
    // Past the list's end, or a hero: nothing.
    d.m_sSummonIndex = static_cast<int16_t>(CommonPalette.m_Charas.Count());
    SummonCharas(*e, cmd, d);
    d.m_sSummonIndex = static_cast<int16_t>(hero);
    SummonCharas(*e, cmd, d);
    EXPECT_EQ(before + 2, CharaList.Count());
    // Items: a burst of three from the user's centre (all at one place).
    cEdShot items = Formation(4, 3, 2);
    items.m_sSummonIndex = 1;
    const int32_t itemsBefore = ItemList.Count();
    SummonItems(*e, cmd, items);
    ASSERT_EQ(itemsBefore + 3, ItemList.Count());
    // A block into the cell left of the user, toggled away by the next volley.
    cEdShot block = Formation(2, 1, 2);
    block.m_sSummonIndex = 1;
    block.m_bySummonAction = 2;
    const int32_t cell = Play().CellIndexAt(b.L - 16, b.cy);
    ASSERT_EQ(0, Play().Cell(cell).m_Block.m_byBlockType);
    SummonBlocks(*e, cmd, block);
    EXPECT_NE(0, Play().Cell(cell).m_Block.m_sGraphic);
    SummonBlocks(*e, cmd, block);
    EXPECT_EQ(0, Play().Cell(cell).m_Block.m_sGraphic);
}
}
