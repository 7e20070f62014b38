// The commands that move and turn a chara: the speeds each kind hands to
// the chara per sub-step, where it ends, when it turns, and the steering
// they rest on. Small stages made here, one sub-step per frame unless a
// test says otherwise (a speed value v is v x 0.1 pixels per sub-step).
#include "tests/game/play/GoldenRun.h"

#include <cmath>
#include <utility>

#include "game/data/records/EdFlow.h"
#include "game/data/records/EdMove.h"
#include "game/play/MoveCommands.h"
#include "game/play/Steering.h"

using namespace tw_test;

namespace {
constexpr double kEps = 1e-9;
const double kK = 1 / std::sqrt(2.0);

class MoveCommandTest : public GoldenRunTest {
protected:
    cGamePlayerChara& Hero() { return *Players.At(0); }
    void SetUp() override
    {
        GoldenRunTest::SetUp();
        // Ground on rows 13 and 14, the hero on it at the left.
        PlainStage(20, 15, 1, 12);
        Solid(0, 19, 13, 14);
        PlayStage.CopyHeaderFrom(Stage);
        PlayStage.m_nHitLevel = 1;
        Start();
        ASSERT_EQ(1, Play().SubSteps());
    }
    // A computer chara without flows at stage pixel (x, y); fixed: its
    // "向き固定".
    static cGameComChara* Make(double x, double y, int8_t flying, int8_t fixed = 0, int32_t facing = 0)
    {
        cGameComChara* c = SummonEnemy(x, y, flying);
        if (c) {
            c->m_Def.m_bFixedDirection = fixed;
            c->m_nFacing = facing;
            c->UpdateScreenRect();
        }
        return c;
    }
    // A move command of a kind with a time in 1/10 s (x 6 sub-steps).
    static cEdCommand MoveCommand(int8_t kind, int16_t time, const cEdMove& m)
    {
        cEdCommand c;
        c.m_byKind = kind;
        c.m_sTime = time;
        c.CreateEdMove();
        *c.m_pMove = m;
        return c;
    }
    static cEdMove Move(int16_t speed, int8_t direction = 0)
    {
        cEdMove m;
        m.m_sSpeed = speed;
        m.m_byDirection = direction;
        return m;
    }
    // The command as a flow of c, prepared as the chara's set-up prepares it.
    static cGameCommand& Prepare(cGameChara& c, const cEdCommand& cmd)
    {
        cEdFlow f;
        f.m_byTrigger = 19;
        f.m_Commands.push_back(cmd);
        c.AddFlow(f);
        return c.m_Flows.back().m_Commands[0];
    }
    // One sub-step of the command on c (the first one resets it): the
    // speeds it added to the chara's.
    static std::pair<double, double> StepOnce(cGameChara& c, cGameCommand& cmd)
    {
        if (cmd.m_nCountdown == 0)
            cmd.Reset();
        c.m_dVX = c.m_dVY = 0;
        c.UpdateScreenRect();
        cmd.Step(c);
        return {c.m_dVX, c.m_dVY};
    }
    // n sub-steps, the chara moved by what the command added (no blocks,
    // no gravity): the largest and smallest offsets from the start.
    struct cPath {
        double minX = 0, maxX = 0, minY = 0, maxY = 0, endX = 0, endY = 0;
    };
    static cPath Follow(cGameChara& c, cGameCommand& cmd, int n)
    {
        cPath p;
        const double x0 = c.m_dX, y0 = c.m_dY;
        for (int i = 0; i < n; ++i) {
            const std::pair<double, double> v = StepOnce(c, cmd);
            c.m_dX += v.first;
            c.m_dY += v.second;
            c.UpdatePosX();
            c.UpdatePosY();
            p.minX = std::min(p.minX, c.m_dX - x0);
            p.maxX = std::max(p.maxX, c.m_dX - x0);
            p.minY = std::min(p.minY, c.m_dY - y0);
            p.maxY = std::max(p.maxY, c.m_dY - y0);
        }
        p.endX = c.m_dX - x0;
        p.endY = c.m_dY - y0;
        return p;
    }
};
}

TEST_F(MoveCommandTest, DirectionsGiveSpeedsAndFacingRequests)
{
    // request -1: none written.
    const struct {
        const char* name;
        int32_t option, facing, flying, fixed, keyDir;
        double vx, vy;
        int32_t request;
    } cases[] = {
        {"forward facing right", 0, 1, 0, 0, 0, 2, 0, 2},
        {"forward facing left", 0, 0, 0, 0, 0, -2, 0, 1},
        {"backward facing right", 1, 1, 0, 0, 0, -2, 0, 1},
        {"forward-Y facing right flies down", 4, 1, 1, 0, 0, 0, 2, 0},
        {"backward-Y facing right flies up", 5, 1, 1, 0, 0, 0, -2, 0},
        {"up needs flying", 6, 0, 0, 0, 0, 0, 0, 0},
        {"up flying", 6, 0, 1, 0, 0, 0, -2, 0},
        {"up-left flying", 8, 1, 1, 0, 0, -2 * kK, -2 * kK, 1},
        {"down-right walking keeps the horizontal part", 11, 0, 0, 0, 0, 2 * kK, 0, 2},
        {"a fixed direction writes no request", 3, 0, 0, 1, 0, 2, 0, -1},
        {"input direction without a key: the facing", 12, 0, 0, 0, 0, -2, 0, 1},
        {"input direction up, walking: no speed", 12, 1, 0, 0, 3, 0, 0, 0},
        {"input direction up-right, walking: right", 12, 0, 0, 0, 7, 2, 0, 2},
        {"input direction up-right, flying", 12, 0, 1, 0, 7, 2 * kK, -2 * kK, 2},
        {"input direction of no single way", 12, 0, 1, 0, 9, 0, 0, -1},
        {"an unknown option", 13, 0, 1, 0, 0, 0, 0, -1},
    };
    cGameComChara* c = Make(200, 100, 0);
    ASSERT_NE(nullptr, c);
    cGameFlow flow;
    Play().Running().flow = &flow;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        c->m_nFacing = k.facing;
        c->m_bFlying = k.flying;
        c->m_Def.m_bFixedDirection = static_cast<int8_t>(k.fixed);
        flow.m_nStartKeyDir = k.keyDir;
        double vx = 9, vy = 9;
        int32_t request = -1;
        c->DirectionToVelocity(vx, vy, request, 2, k.option);
        EXPECT_NEAR(k.vx, vx, kEps);
        EXPECT_NEAR(k.vy, vy, kEps);
        EXPECT_EQ(k.request, request);
    }
    Play().Running().flow = nullptr;
}

TEST_F(MoveCommandTest, AnglesTurnTheDirection)
{
    const double pi = std::acos(-1.0);
    const struct {
        const char* name;
        int32_t option, angle, flying;
        double vx, vy;
        int32_t request;
    } cases[] = {
        {"up-right turned by 10: up and right", 10, 10, 1, 3 * std::cos(35 * pi / 180), -3 * std::sin(35 * pi / 180),
         2},
        {"left turned by 90: up", 2, 90, 1, 0, -3, 1},
        {"right turned by 90 walking: down, so nothing", 3, 90, 0, 0, 0, 2},
        {"no direction: the angle from left", 13, 180, 1, 3, 0, -1},
    };
    cGameComChara* c = Make(200, 100, 1);
    ASSERT_NE(nullptr, c);
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        c->m_bFlying = k.flying;
        double vx = 9, vy = 9;
        int32_t request = -1;
        c->DirectionToVelocityAngled(vx, vy, request, 3, k.option, k.angle);
        EXPECT_NEAR(k.vx, vx, 1e-12);
        EXPECT_NEAR(k.vy, vy, 1e-12);
        EXPECT_EQ(k.request, request);
    }
}

TEST_F(MoveCommandTest, StraightMoveAddsItsSpeedEverySubStepAndTurnsTheChara)
{
    const struct {
        const char* name;
        int8_t fixed, keepFacing;
        int32_t facing;  // after the move
    } cases[] = {
        {"turns to its way", 0, 0, 1},
        {"a fixed direction stays", 1, 0, 0},
        {"keep facing", 0, 1, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        cGameComChara* c = Make(200, 100, 0, k.fixed, 0);
        ASSERT_NE(nullptr, c);
        cEdMove m = Move(20, 3);  // right, 2 pixels per sub-step
        m.m_bKeepFacing = k.keepFacing;
        cGameCommand& cmd = Prepare(*c, MoveCommand(2, 10, m));
        for (int i = 0; i < 3; ++i) {
            const std::pair<double, double> v = StepOnce(*c, cmd);
            EXPECT_NEAR(2, v.first, kEps) << i;
            EXPECT_EQ(0, v.second);
        }
        EXPECT_EQ(k.facing, c->m_nFacing);
        EXPECT_EQ(1, c->m_bMoved);
        EXPECT_EQ(1, c->m_Anime.Sequence());  // the walking move
    }
}

TEST_F(MoveCommandTest, StraightMoveReversesWhenAFixedCharaIsTurned)
{
    for (int8_t fixed : {1, 0}) {
        SCOPED_TRACE(fixed);
        cGameComChara* c = Make(200, 100, 1, fixed, 0);
        ASSERT_NE(nullptr, c);
        cEdMove m = Move(20, 10);  // up-right, flying
        m.m_bReverseOnTurn = 1;
        cGameCommand& cmd = Prepare(*c, MoveCommand(2, 10, m));
        std::pair<double, double> v = StepOnce(*c, cmd);
        EXPECT_NEAR(2 * kK, v.first, kEps);
        EXPECT_NEAR(-2 * kK, v.second, kEps);
        // Something else turns the chara (a fixed one stays turned).
        c->m_nFacing = 1 - c->m_nFacing;
        v = StepOnce(*c, cmd);
        const double sign = fixed ? -1 : 1;
        EXPECT_NEAR(sign * 2 * kK, v.first, kEps);
        EXPECT_NEAR(-sign * 2 * kK, v.second, kEps);
        // Once reversed it keeps the new way.
        v = StepOnce(*c, cmd);
        EXPECT_NEAR(sign * 2 * kK, v.first, kEps);
    }
}

TEST_F(MoveCommandTest, StraightMoveTowardATargetPoint)
{
    // The point 96 pixels right of and 128 below the chara's centre (160
    // away), given in each coordinate type; 2 pixels per sub-step.
    const struct {
        const char* name;
        int8_t coord, xOn, yOn, noH, untilTarget, smooth;
        int32_t dx, dy;
        double vx, vy;
        int32_t countdown;  // after the first step (-1: the command's own)
    } cases[] = {
        {"relative", 1, 1, 1, 0, 1, 0, 96, 128, 1.2, 1.6, 79},
        {"from the placement", 0, 1, 1, 0, 0, 0, 96, 128, 1.2, 1.6, -1},
        {"absolute", 2, 1, 1, 0, 0, 0, -96, 128, -1.2, 1.6, -1},
        {"on the screen", 3, 1, 1, 0, 0, 0, -96, 128, -1.2, 1.6, -1},
        {"x switched off", 1, 0, 1, 0, 1, 0, 96, 128, 0, 2, 63},
        {"no horizontal move", 1, 1, 1, 1, 0, 0, 96, 128, 0, 1.6, -1},
        {"nearer than a step: no overshoot", 1, 1, 1, 0, 1, 1, 1, 1, 0, 0, 0},
        {"nearer than a step without the guard", 1, 1, 1, 0, 1, 0, 0, 1, 0, 2, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        cGameComChara* c = Make(6 * 32, 3 * 32, 1);
        ASSERT_NE(nullptr, c);
        const cPlayScene& play = Play();
        const double cx = c->CentreX() + play.Screen().AxisX().m_dPos, cy = c->CentreY() + play.Screen().AxisY().m_dPos;
        double tx = k.dx, ty = k.dy;
        if (k.coord == 0) {
            tx += cx - c->m_dPlaceX;
            ty += cy - c->m_dPlaceY;
        } else if (k.coord == 2) {
            tx += cx - play.Screen().AxisX().m_nOrigin - 16;
            ty += cy - play.Screen().AxisY().m_nOrigin - 16;
        } else if (k.coord == 3) {
            tx += cx - play.Screen().AxisX().m_dPos - 16;
            ty += cy - play.Screen().AxisY().m_dPos - 16;
        }
        cEdMove m = Move(20);
        m.m_byTargetMode = 1;
        m.m_byCoordMode = k.coord;
        m.m_bTargetXOn = k.xOn;
        m.m_bTargetYOn = k.yOn;
        m.m_bNoHorizontal = k.noH;
        m.m_bUntilTarget = k.untilTarget;
        m.m_bSmooth = k.smooth;
        m.m_sTargetXDot = static_cast<int16_t>(tx);
        m.m_sTargetYDot = static_cast<int16_t>(ty);
        ASSERT_EQ(tx, m.m_sTargetXDot);
        cGameCommand& cmd = Prepare(*c, MoveCommand(2, 50, m));
        const std::pair<double, double> v = StepOnce(*c, cmd);
        EXPECT_NEAR(k.vx, v.first, 1e-9);
        EXPECT_NEAR(k.vy, v.second, 1e-9);
        EXPECT_EQ(k.countdown < 0 ? 299 : k.countdown, cmd.m_nCountdown);
    }
}

TEST_F(MoveCommandTest, InertiaPushesTheInertialSpeedUpToItsMaximum)
{
    // Speed 6 pixels per sub-step pushes by 6 / 60 = 0.1 a sub-step; the
    // maximum is 3; against the inertial speed the turn factor 2 applies.
    const struct {
        const char* name;
        double ax0;
        double ax1;       // after one sub-step
        int32_t friction; // the x friction flag after it
    } cases[] = {
        {"from rest", 0, 0.1, 0},
        {"the same way", 1, 1.1, 0},
        {"against: the turn factor", -1, -0.8, 1},
        {"held at the maximum", 2.95, 3, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        cGameComChara* c = Make(200, 100, 0);
        ASSERT_NE(nullptr, c);
        cEdMove m = Move(60, 3);
        m.m_bInertia = 1;
        m.m_sMaxSpeed = 30;
        m.m_dTurnCorrection = 2;
        cGameCommand& cmd = Prepare(*c, MoveCommand(2, 10, m));
        c->m_dAX = k.ax0;
        c->m_bFrictionX = 1;
        const std::pair<double, double> v = StepOnce(*c, cmd);
        EXPECT_EQ(0, v.first);  // the speeds themselves are left alone
        EXPECT_NEAR(k.ax1, c->m_dAX, 1e-12);
        EXPECT_EQ(k.friction, c->m_bFrictionX);
    }
}

TEST_F(MoveCommandTest, GroundTurnMoveTurnsAtLedgesAndWhenPushed)
{
    // A platform of columns 8..11 on row 9 (the chara stands on it).
    for (int col = 8; col <= 11; ++col) {
        EditCell(Play().CellIndex(col + kMapMargin, 9 + kMapMargin), [](cBlockCell& cell) {
            cell.m_Block.m_sGraphic = 1;
            cell.m_Block.m_byBlockType = 1;
            cell.m_Block.m_byExemptFaction = -1;
        });
    }
    const struct {
        const char* name;
        double x;          // stage pixels (row 8, on the platform)
        int32_t facing;
        int8_t flying;
        int32_t knockback, pushed;
        double vx;         // added in the first sub-step
        int32_t facingAfter;
    } cases[] = {
        {"on the platform walks on", 9 * 32, 1, 0, 0, 0, 1, 1},
        {"over the right end turns left", 11 * 32 + 16, 1, 0, 0, 0, 1, 0},
        {"over the left end turns right", 7 * 32 + 16, 0, 0, 0, 0, -1, 1},
        {"in the air: no ground, no turn", 3 * 32, 1, 0, 0, 0, 1, 1},
        {"knocked back: no turn", 11 * 32 + 16, 1, 0, 1, 0, 1, 1},
        {"pushed: back at once", 9 * 32, 1, 0, 0, 1, -1, 0},
        {"a flying chara is left alone", 11 * 32 + 16, 1, 1, 0, 0, 0, 1},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        cGameComChara* c = Make(k.x, 8 * 32, k.flying, 1, k.facing);
        ASSERT_NE(nullptr, c);
        c->m_dKnockVX = k.knockback;
        c->m_bPushed = k.pushed;
        cGameCommand& cmd = Prepare(*c, MoveCommand(3, 10, Move(10)));
        const std::pair<double, double> v = StepOnce(*c, cmd);
        EXPECT_NEAR(k.vx, v.first, kEps);
        EXPECT_EQ(0, v.second);
        EXPECT_EQ(k.facingAfter, c->m_nFacing);  // turned although its direction is fixed
        EXPECT_EQ(0, c->m_bPushed);
        if (k.facingAfter != k.facing && !k.knockback) {
            // The next sub-step walks the new way.
            EXPECT_NEAR(k.facingAfter ? 1 : -1, StepOnce(*c, cmd).first, kEps);
        }
    }
}

TEST_F(MoveCommandTest, CircleMoveGoesOnceRoundItsCircle)
{
    // Radius 2 hbl (32 pixels), 0 to 360 degrees in 360 sub-steps.
    const struct {
        const char* name;
        int8_t rotation;
        int32_t facing;
        int8_t flying;
        double minY, maxY;  // offsets from the start over the loop
        double firstVX, firstVYAfter10;  // signs
    } cases[] = {
        {"counter-clockwise from the top", 1, 0, 1, 0, 64, -1, 1},
        {"clockwise from the bottom", 0, 0, 1, -64, 0, -1, -1},
        {"by the facing: left-facing turns clockwise", 2, 0, 1, -64, 0, -1, -1},
        {"by the facing: right-facing turns counter-clockwise", 2, 1, 1, 0, 64, -1, 1},
        {"walking: only across", 1, 0, 0, 0, 0, -1, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        cGameComChara* c = Make(300, 100, k.flying, 0, k.facing);
        ASSERT_NE(nullptr, c);
        cEdMove m = Move(0, k.rotation);
        m.m_sRadius = 2;
        m.m_sAngle = 0;
        m.m_sDistance = 360;  // the end angle
        cGameCommand& cmd = Prepare(*c, MoveCommand(4, 60, m));
        ASSERT_EQ(360, cmd.m_nDuration);
        EXPECT_NEAR(1, cmd.m_dSpeed, kEps);
        const std::pair<double, double> first = StepOnce(*c, cmd);
        EXPECT_EQ(k.firstVX, first.first < 0 ? -1 : 1);
        cmd.m_nCountdown = 0;  // again from the start
        const double x0 = c->m_dX, y0 = c->m_dY;
        const cPath p = Follow(*c, cmd, 10);
        const double vy10 = p.endY;
        EXPECT_EQ(k.firstVYAfter10, vy10 > 0.01 ? 1 : (vy10 < -0.01 ? -1 : 0));
        c->m_dX = x0;
        c->m_dY = y0;
        c->UpdatePosX();
        c->UpdatePosY();
        cmd.m_nCountdown = 0;
        const cPath loop = Follow(*c, cmd, 360);
        EXPECT_NEAR(-32, loop.minX, 0.5);
        EXPECT_NEAR(32, loop.maxX, 0.5);
        EXPECT_NEAR(k.minY, loop.minY, 0.5);
        EXPECT_NEAR(k.maxY, loop.maxY, 0.5);
        EXPECT_NEAR(0, loop.endX, 1e-6);
        EXPECT_NEAR(0, loop.endY, 1e-6);
    }
    // Radius 0: nothing.
    cGameComChara* c = Make(300, 100, 1);
    ASSERT_NE(nullptr, c);
    cGameCommand& still = Prepare(*c, MoveCommand(4, 60, Move(10, 1)));
    c->m_bFixedScreenX = 1;
    EXPECT_EQ(0, StepOnce(*c, still).first);
    EXPECT_EQ(1, c->m_bFixedScreenX);
}

TEST_F(MoveCommandTest, CircleSetUpMirrorsForRightFacingCharas)
{
    // The editor's senses are for a chara facing left: one built facing
    // right turns the other way and starts half a turn on when its move
    // mirrors across; the senses that follow the facing stay as they are.
    const struct {
        const char* name;
        int8_t rotation, mirrorX, mirrorY;
        int32_t facing;
        int32_t prepared, start;
    } cases[] = {
        {"facing left: as given", 0, 1, 1, 0, 0, 10},
        {"mirrored across", 0, 1, 0, 1, 1, 190},
        {"mirrored across and up-down: back", 1, 1, 1, 1, 1, 190},
        {"mirrored up-down only", 1, 0, 1, 1, 0, 10},
        {"by the facing stays", 2, 1, 0, 1, 2, 190},
        {"by the facing, the other way, stays", 3, 1, 1, 1, 3, 190},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        cGameComChara* c = Make(300, 100, 1, 0, k.facing);
        ASSERT_NE(nullptr, c);
        cEdMove m = Move(10, k.rotation);
        m.m_bMirrorX = k.mirrorX;
        m.m_bMirrorY = k.mirrorY;
        m.m_sRadius = 1;
        m.m_sAngle = 10;
        m.m_sDistance = 100;
        const cGameCommand& cmd = Prepare(*c, MoveCommand(4, 10, m));
        EXPECT_EQ(k.prepared, cmd.m_byDirOption);
        EXPECT_EQ(k.start, cmd.m_nStartAngle);
    }
}

TEST_F(MoveCommandTest, CircleStepWrapsAtAFullTurn)
{
    PlayStage.m_nHitSubSteps = 2;
    double acc = 719;
    CircleDeltaX(32, 1, acc, 1, 0);
    EXPECT_EQ(0, acc);
    acc = 100;
    // a x h x cos(h x (100 / 2 + 10)) / 2, h = pi / 180.
    const double h = std::acos(-1.0) / 180;
    EXPECT_NEAR(32 * h * std::cos(h * 60) / 2, CircleDeltaX(32, 1, acc, 4, 10), 1e-15);
    EXPECT_EQ(104, acc);
    PlayStage.m_nHitSubSteps = 1;
}

TEST_F(MoveCommandTest, ChargeMoveAimsOnceAndKeepsItsWay)
{
    // The target (the hero) stands left of and below the chara.
    const struct {
        const char* name;
        int8_t flying, noH;
        int16_t angle;
        bool target;
    } cases[] = {
        {"flying: straight at the target", 1, 0, 0, true},
        {"walking: across only", 0, 0, 0, true},
        {"walking without horizontal moves: stands", 0, 1, 0, true},
        {"turned by 90 degrees", 1, 0, 90, true},
        {"no target: stands", 1, 0, 0, false},
    };
    cGamePlayerChara& hero = Hero();
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        cGameComChara* c = Make(10 * 32, 4 * 32, k.flying);
        ASSERT_NE(nullptr, c);
        if (!k.target)
            c->m_lpTarget = nullptr;
        ASSERT_EQ(k.target, c->m_lpTarget == &hero);
        hero.UpdateScreenRect();
        const double dx = hero.CentreX() - c->CentreX(), dy = hero.CentreY() - c->CentreY();
        ASSERT_LT(dx, 0);
        ASSERT_GT(dy, 0);
        const double d = std::sqrt(dx * dx + dy * dy);
        cEdMove m = Move(20);
        m.m_bNoHorizontal = k.noH;
        m.m_sAngle = k.angle;
        cGameCommand& cmd = Prepare(*c, MoveCommand(5, 10, m));
        double vx = 2 * dx / d, vy = 2 * dy / d;
        if (!k.flying)
            vx = -2, vy = 0;
        if (k.noH || !k.target)
            vx = vy = 0;
        if (k.angle == 90) {
            // Game angles turn from left toward up: the way (vx, vy) turned
            // a quarter clockwise on the screen.
            const double t = vx;
            vx = -vy;
            vy = t;
        }
        std::pair<double, double> v = StepOnce(*c, cmd);
        EXPECT_NEAR(vx, v.first, 1e-9);
        EXPECT_NEAR(vy, v.second, 1e-9);
        // The target moves away: the way stays.
        hero.m_dX += 100;
        hero.UpdatePosX();
        hero.UpdateScreenRect();
        v = StepOnce(*c, cmd);
        EXPECT_NEAR(vx, v.first, 1e-9);
        EXPECT_NEAR(vy, v.second, 1e-9);
        hero.m_dX -= 100;
        hero.UpdatePosX();
    }
}

TEST_F(MoveCommandTest, HomingMoveFollowsTheTarget)
{
    const struct {
        const char* name;
        int8_t flying, noH, noV;
        bool x, y;  // the axes that home
    } cases[] = {
        {"flying: both axes", 1, 0, 0, true, true},
        {"flying, no horizontal move: y only", 1, 1, 0, false, true},
        {"flying, no vertical move: x only", 1, 0, 1, true, false},
        {"flying, neither: still x", 1, 1, 1, true, false},
        {"walking: x only", 0, 0, 0, true, false},
    };
    cGamePlayerChara& hero = Hero();
    hero.UpdateScreenRect();
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        cGameComChara* c = Make(10 * 32, 4 * 32, k.flying);
        ASSERT_NE(nullptr, c);
        cEdMove m = Move(20);
        m.m_bNoHorizontal = k.noH;
        m.m_bNoVertical = k.noV;
        cGameCommand& cmd = Prepare(*c, MoveCommand(6, 10, m));
        const double dx = hero.CentreX() - c->CentreX(), dy = hero.CentreY() - c->CentreY();
        const double d = std::sqrt(dx * dx + dy * dy);
        const std::pair<double, double> v = StepOnce(*c, cmd);
        const double vx = k.x && k.y ? 2 * dx / d : (k.x ? -2 : 0);
        const double vy = k.x && k.y ? 2 * dy / d : (k.y ? 2 : 0);
        EXPECT_NEAR(vx, v.first, 1e-9);
        EXPECT_NEAR(vy, v.second, 1e-9);
        // The target passes to the other side: the chara turns after it.
        const double x0 = hero.m_dX;
        hero.m_dX = c->m_dX + 200;
        hero.UpdatePosX();
        hero.UpdateScreenRect();
        if (k.x) {
            EXPECT_GT(StepOnce(*c, cmd).first, 0);
        }
        hero.m_dX = x0;
        hero.UpdatePosX();
        hero.UpdateScreenRect();
    }
    // Without a target: nothing.
    cGameComChara* c = Make(10 * 32, 4 * 32, 1);
    ASSERT_NE(nullptr, c);
    c->m_lpTarget = nullptr;
    cGameCommand& cmd = Prepare(*c, MoveCommand(6, 10, Move(20)));
    EXPECT_EQ(0, StepOnce(*c, cmd).first);
    EXPECT_EQ(0, cmd.m_nStepCount);
}

TEST_F(MoveCommandTest, HomingWithADelayAimsWhereTheTargetWas)
{
    // Inaccuracy 3: the point is taken again every 3 sub-steps and the one
    // taken 3 sub-steps before is homed at.
    cGamePlayerChara& hero = Hero();
    cGameComChara* c = Make(10 * 32, 4 * 32, 1);
    ASSERT_NE(nullptr, c);
    cEdMove m = Move(20);
    m.m_sRadius = 3;
    cGameCommand& cmd = Prepare(*c, MoveCommand(6, 10, m));
    ASSERT_EQ(3, cmd.m_nRadiusOrDelay);
    auto moveHero = [&](double x) {
        hero.m_dX = x;
        hero.UpdatePosX();
        hero.UpdateScreenRect();
    };
    const double left = c->m_dX - 200, right = c->m_dX + 200;
    moveHero(left);
    EXPECT_LT(StepOnce(*c, cmd).first, 0);  // step 0: at the point now
    moveHero(right);
    EXPECT_LT(StepOnce(*c, cmd).first, 0);  // steps 1, 2: the speeds stay
    EXPECT_LT(StepOnce(*c, cmd).first, 0);
    EXPECT_LT(StepOnce(*c, cmd).first, 0);  // step 3: the point of step 0 (left)
    EXPECT_LT(StepOnce(*c, cmd).first, 0);
    EXPECT_LT(StepOnce(*c, cmd).first, 0);
    EXPECT_GT(StepOnce(*c, cmd).first, 0);  // step 6: the point of step 3 (right)
}

TEST_F(MoveCommandTest, SteeringAimsFleesAndMeetsAPointCarriedByTheScreen)
{
    double vx = 9, vy = 9;
    int32_t request = -1;
    // From a point onto itself: no speed, no arrival without the test.
    EXPECT_EQ(0, AimVelocity(vx, vy, request, nullptr, 5, 5, 5, 5, 2, 0, 0, 0));
    EXPECT_EQ(0, vx);
    EXPECT_EQ(0, vy);
    EXPECT_EQ(0, request);
    EXPECT_EQ(1, AimVelocity(vx, vy, request, nullptr, 5, 5, 6, 4, 2, 0, 0, 1));
    EXPECT_EQ(0, AimVelocity(vx, vy, request, nullptr, 5, 5, 8, 4, 2, 0, 0, 1));
    // A negative speed flees diagonally at |s| / sqrt 2 per axis, unless
    // fleeing is not allowed.
    EXPECT_EQ(0, AimVelocity(vx, vy, request, nullptr, 0, 0, 10, -3, -2, 0, 0, 0));
    EXPECT_NEAR(-2 * kK, vx, kEps);
    EXPECT_NEAR(2 * kK, vy, kEps);
    EXPECT_EQ(1, request);
    AimVelocity(vx, vy, request, nullptr, 0, 0, 3, -4, -2, 0, 1, 0);
    EXPECT_NEAR(-1.2, vx, kEps);
    EXPECT_NEAR(1.6, vy, kEps);

    // The screen scrolls right by 1 a sub-step. A synchronised chara
    // steers at speed 2 to meet a point the screen carries along; one that
    // is not synchronised has the screen's speed taken off.
    cPlayScene& play = Play();
    play.Screen().AxisX().m_dAutoSpeed = 1;
    play.Screen().AxisX().m_bLimited = 0;
    cGameComChara* c = Make(200, 100, 1);
    ASSERT_NE(nullptr, c);
    const struct {
        double dx, dy;
    } points[] = {{0, -100}, {30, 80}, {-90, 40}, {120, -10}};
    for (const auto& p : points) {
        SCOPED_TRACE(testing::Message() << p.dx << ", " << p.dy);
        c->m_bScrollSync = 1;
        AimVelocity(vx, vy, request, c, 0, 0, p.dx, p.dy, 2, 0, 0, 0);
        EXPECT_NEAR(2, std::sqrt(vx * vx + vy * vy), 1e-9);
        // Meets it: the same time on both axes, forward in time.
        const double t = std::fabs(vy) > 1e-12 ? p.dy / vy : p.dx / (vx - 1);
        EXPECT_GT(t, 0);
        EXPECT_NEAR(p.dx, (vx - 1) * t, 1e-6);
        EXPECT_NEAR(p.dy, vy * t, 1e-6);
        EXPECT_EQ(vx > 0 ? 2 : 1, request);
        c->m_bScrollSync = 0;
        AimVelocity(vx, vy, request, c, 0, 0, p.dx, p.dy, 2, 0, 0, 0);
        const double d = std::sqrt(p.dx * p.dx + p.dy * p.dy);
        EXPECT_NEAR(2 * p.dx / d - 1, vx, 1e-9);
        EXPECT_NEAR(2 * p.dy / d, vy, 1e-9);
    }
    play.Screen().AxisX().m_dAutoSpeed = 0;
}

TEST_F(MoveCommandTest, AvoidingMoveSendsTheCharaBackFromTheScreenEdges)
{
    // Screen rectangles of a 32-pixel chara near the edges, in the middle;
    // a stage wide enough for the screen to move on.
    PlayStage.m_nPixelWidth = 2000;
    const struct {
        const char* name;
        int8_t direction;
        int32_t left, top;
        double autoSpeed;
        double vx, vy;
    } cases[] = {
        {"leaving right, moving left: back", 2, 620, 200, 0, -2, 0},
        {"leaving left, moving right: back", 3, -20, 200, 0, 2, 0},
        {"in the middle: nothing", 2, 300, 200, 0, 0, 0},
        {"leaving right, moving right: nothing", 3, 620, 200, 0, 0, 0},
        {"forward, facing left: like left", 0, 620, 200, 0, -2, 0},
        {"down-left near the top right corner: back on both axes", 9, 620, -20, 0, -2, 2},
        {"the screen scrolls: its speed added", 2, 620, 200, 1, -1, 0},
        {"the screen scrolls: the margin widens", 2, 607, 200, 1, -1, 0},
        {"the screen scrolls: no margin that wide", 2, 600, 200, 1, 0, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        cGameComChara* c = Make(200, 100, 1);
        ASSERT_NE(nullptr, c);
        cPlayScene& play = Play();
        play.Screen().AxisX().m_dAutoSpeed = k.autoSpeed;
        play.Screen().AxisX().m_bLimited = 0;
        play.Screen().AxisX().m_dPos = play.Screen().AxisX().m_nOrigin + 100;
        play.Screen().AxisY().m_dPos = play.Screen().AxisY().m_nOrigin;
        cEdMove m = Move(20, k.direction);
        cGameCommand& cmd = Prepare(*c, MoveCommand(7, 10, m));
        cmd.Reset();
        c->m_dVX = c->m_dVY = 0;
        c->m_rcScreen.left = k.left;
        c->m_rcScreen.right = k.left + 31;
        c->m_rcScreen.top = k.top;
        c->m_rcScreen.bottom = k.top + 31;
        ExecAvoidOffscreenMove(*c, cmd);
        EXPECT_NEAR(k.vx, c->m_dVX, kEps);
        EXPECT_NEAR(k.vy, c->m_dVY, kEps);
        play.Screen().AxisX().m_dAutoSpeed = 0;
    }
}

TEST_F(MoveCommandTest, ChangeDirectionTurnsFixedCharasOnly)
{
    cGamePlayerChara& hero = Hero();  // left of the chara
    const struct {
        const char* name;
        int32_t option, facing, fixed, wallSide;
        bool target;
        int32_t facingAfter, steps;  // step count after one sub-step
    } cases[] = {
        {"left", 0, 1, 1, -1, true, 0, 1},
        {"right", 1, 0, 1, -1, true, 1, 1},
        {"toward the target", 2, 1, 1, -1, true, 0, 1},
        {"away from the target", 3, 0, 1, -1, true, 1, 1},
        {"toward the target without one: waits", 2, 1, 1, -1, false, 1, 0},
        {"toward the last wall", 4, 0, 1, 1, true, 1, 1},
        {"away from the last wall", 5, 0, 1, 0, true, 1, 1},
        {"no wall yet", 4, 0, 1, -1, true, 0, 1},
        {"not fixed: nothing", 1, 0, 0, -1, true, 0, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        cGameComChara* c = Make(10 * 32, 11 * 32, 0, static_cast<int8_t>(k.fixed), k.facing);
        ASSERT_NE(nullptr, c);
        c->m_nWallSide = k.wallSide;
        if (!k.target)
            c->m_lpTarget = nullptr;
        ASSERT_LT(hero.m_dX, c->m_dX);
        cEdCommand turn;
        turn.m_byKind = 9;
        turn.m_sTime = 10;
        turn.m_Params.push_back(k.option);
        cGameCommand& cmd = Prepare(*c, turn);
        StepOnce(*c, cmd);
        EXPECT_EQ(k.facingAfter, c->m_nFacing);
        EXPECT_EQ(k.steps, cmd.m_nStepCount);
    }
    // Every 1/10 s (6 sub-steps) the turn comes again.
    cGameComChara* c = Make(10 * 32, 11 * 32, 0, 1, 1);
    ASSERT_NE(nullptr, c);
    cEdCommand turn;
    turn.m_byKind = 9;
    turn.m_sTime = 10;
    turn.m_Params.push_back(2);
    cGameCommand& cmd = Prepare(*c, turn);
    for (int i = 0; i < 6; ++i) {
        StepOnce(*c, cmd);
        c->m_nFacing = 1;
    }
    EXPECT_EQ(0, cmd.m_nStepCount);
    StepOnce(*c, cmd);
    EXPECT_EQ(0, c->m_nFacing);
}

// A frame-level check: the world's own movement and gravity act on what the
// commands hand over.
TEST_F(MoveCommandTest, DisabledMoveHoldsAWalkerInTheAir)
{
    cGameComChara* c = Make(10 * 32, 4 * 32, 0);
    ASSERT_NE(nullptr, c);
    cEdFlow f;
    f.m_byTrigger = 0;
    cEdCommand hold;
    hold.m_byKind = 8;
    hold.m_sTime = 5;  // 30 frames
    f.m_Commands.push_back(hold);
    cEdMove m = Move(30, 3);
    f.m_Commands.push_back(MoveCommand(2, 5, m));
    c->AddFlow(f);
    c->m_Flows.back().m_bKeyLatch = 0;
    Run({}, {2});
    const double x0 = c->m_dX, y0 = c->m_dY;
    Run({}, {25});
    EXPECT_EQ(x0, c->m_dX);
    EXPECT_EQ(y0, c->m_dY);
    Run({}, {60});
    EXPECT_GT(c->m_dX, x0 + 20);  // then walks right
    EXPECT_GT(c->m_dY, y0);       // and falls
}

// The sample game's slime patrols: it turns away from a wall it walks into
// as it turns at a ledge.
TEST_F(MoveCommandTest, SampleSlimeTurnsAtAWall)
{
    for (int row = 10; row <= 12; ++row) {
        EditCell(Play().CellIndex(4 + kMapMargin, row + kMapMargin), [](cBlockCell& cell) {
            cell.m_Block.m_sGraphic = 1;
            cell.m_Block.m_byBlockType = 1;
            cell.m_Block.m_byExemptFaction = -1;
        });
    }
    cEdChara slime = Enemy();
    slime.m_byCopies = 0;
    Play().SummonChara(6 * 32, 12 * 32, 0, 0, 0, slime);
    ASSERT_FALSE(CharaList.empty());
    cGameComChara* c = CharaList.Raw().back();
    ASSERT_EQ(0, c->m_nFacing);
    const double x0 = c->m_dX;
    Run({}, {120});
    EXPECT_EQ(1, c->m_nFacing);
    EXPECT_GE(c->m_dX, x0 - 32);  // stopped at the wall, 32 pixels away
    const double x1 = c->m_dX;
    Run({}, {180});
    EXPECT_GT(c->m_dX, x1 + 20);  // and walks away from it
}
