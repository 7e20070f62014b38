// The movement commands: directions and their speeds, aimed, ground-turn,
// homing and off-screen avoiding speeds, the hand-over of a command's
// speeds to the chara, and the executors of the move and turn kinds.
#include <cmath>

#include "common/util/Trig.h"
#include "game/data/GameGlobals.h"
#include "game/data/SoundRequest.h"
#include "game/data/records/EdStage.h"
#include "game/play/GameChara.h"
#include "game/play/MoveCommands.h"
#include "game/play/PlayScene.h"
#include "game/play/Steering.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr int32_t kLeft = 2, kRight = 3, kUp = 6, kDown = 7, kUpLeft = 8, kDownLeft = 9, kUpRight = 10,
                  kDownRight = 11;

int32_t CommandSubSteps() { return PlayStage.m_nHitSubSteps > 0 ? PlayStage.m_nHitSubSteps : 1; }

const cEdMove* MoveOf(const cGameCommand& cmd) { return cmd.m_lpDef ? cmd.m_lpDef->m_pMove.get() : nullptr; }

bool Fixed(const cGameChara& c) { return c.m_Def.m_bFixedDirection != 0; }

bool LivingTarget(const cGameChara& c) { return c.m_lpTarget && !c.m_lpTarget->m_bDead; }

// Left diagonals and left ask to face left, the right ones to face right.
int32_t RequestOfCode(int32_t code)
{
    switch (code) {
    case kLeft:
    case kUpLeft:
    case kDownLeft:
        return 1;
    case kRight:
    case kUpRight:
    case kDownRight:
        return 2;
    default:
        return 0;
    }
}

// The wishes of a direction code: -1, 0 or +1 per axis (y down).
void Wishes(int32_t code, int32_t& wx, int32_t& wy)
{
    wx = wy = 0;
    switch (code) {
    case kLeft: wx = -1; break;
    case kRight: wx = 1; break;
    case kUp: wy = -1; break;
    case kDown: wy = 1; break;
    case kUpLeft: wx = -1; wy = -1; break;
    case kDownLeft: wx = -1; wy = 1; break;
    case kUpRight: wx = 1; wy = -1; break;
    case kDownRight: wx = 1; wy = 1; break;
    default: break;
    }
}

// Every move leaves a place fixed on the screen.
void Unpin(cGameChara& c) { c.m_bFixedScreenX = c.m_bFixedScreenY = 0; }

// The move record of a command that moves the chara, which then leaves a
// fixed screen place; null (nothing done) without one.
const cEdMove* BeginMove(cGameChara& c, const cGameCommand& cmd)
{
    const cEdMove* move = MoveOf(cmd);
    if (move)
        Unpin(c);
    return move;
}

// True at the first step of a run (its mark is then set).
bool FirstStep(cGameCommand& cmd)
{
    if (cmd.m_bFirstStep)
        return false;
    cmd.m_bFirstStep = 1;
    return true;
}

// The command's speeds to the chara (a walker's vertical one dropped), one
// step counted.
int32_t HandOver(cGameChara& c, cGameCommand& cmd, const cEdMove& move)
{
    if (!c.m_bFlying)
        cmd.m_dVY = 0;
    c.ApplyMoveVelocity(cmd.m_dVX, cmd.m_dVY, cmd.m_nFacingRequest, cmd, move, 0);
    ++cmd.m_nStepCount;
    return 0;
}

// The block chara of that id while it is in the chara list.
const cGameComChara* FindCarrier(int32_t id)
{
    for (const cGameComChara* c : CharaList)
        if (c && c->m_nId == id && c->m_Def.m_byBlock)
            return c;
    return nullptr;
}

// The point a homing move aims at: the target's centre and offset, on x
// only for a walking chara.
void HomingPoint(const cGameChara& c, const cGameCommand& cmd, double& x, double& y)
{
    x = y = 0;
    if (c.m_bFlying)
        c.m_lpTarget->HomingTargetPoint(x, y, cmd);
    else
        x = c.m_lpTarget->CentreX() + cmd.m_nTargetOffsetX;
}
}

int32_t KeyDirToMoveDir(int32_t keyDir, int32_t facing)
{
    static const int32_t table[10] = {0, kLeft, kRight, kUp, kDown, kUpLeft, kDownLeft, kUpRight, kDownRight, 0};
    if (keyDir == 0)
        return facing != 0 ? kRight : kLeft;
    return keyDir > 0 && keyDir < 10 ? table[keyDir] : 0;
}

int32_t cGameChara::ResolveMoveDirection(int32_t option) const
{
    const bool right = m_nFacing != 0;
    switch (option) {
    case 0: return right ? kRight : kLeft;
    case 1: return right ? kLeft : kRight;
    case 4: return right ? kDown : kUp;
    case 5: return right ? kUp : kDown;
    case 12: {
        const cGameFlow* flow = HasPlay() ? Play().Running().flow : nullptr;
        const int32_t code = KeyDirToMoveDir(flow ? flow->m_nStartKeyDir : 0, m_nFacing);
        // A walker keeps the horizontal part of a diagonal.
        if (!m_bFlying && (code == kUpLeft || code == kDownLeft))
            return kLeft;
        if (!m_bFlying && (code == kUpRight || code == kDownRight))
            return kRight;
        return code;
    }
    default: return option;
    }
}

void cGameChara::DirectionToVelocity(double& vx, double& vy, int32_t& request, double s, int32_t option) const
{
    vx = vy = 0;
    const int32_t code = ResolveMoveDirection(option);
    if (code < kLeft || code > kDownRight || code == 4 || code == 5)
        return;
    int32_t wx, wy;
    Wishes(code, wx, wy);
    const double part = wx != 0 && wy != 0 ? s * kInvSqrt2 : s;
    vx = wx * part;
    if (m_bFlying)
        vy = wy * part;
    if (!Fixed(*this))
        request = RequestOfCode(code);
}

void cGameChara::DirectionToVelocityAngled(double& vx, double& vy, int32_t& request, double s, int32_t option,
                                           int32_t angle) const
{
    const int32_t code = ResolveMoveDirection(option);
    int32_t base = 0;
    switch (code) {
    case kRight: base = 180; break;
    case kUp: base = 90; break;
    case kDown: base = 270; break;
    case kUpLeft: base = 45; break;
    case kDownLeft: base = 315; break;
    case kUpRight: base = 135; break;
    case kDownRight: base = 225; break;
    default: break;
    }
    const double theta = (base + angle) * kPi / 180;
    vx = -TrigCos(theta) * s;
    vy = m_bFlying ? -TrigSin(theta) * s : 0;
    if (!Fixed(*this) && code >= kLeft && code <= kDownRight)
        request = RequestOfCode(code);
}

void cGameChara::AimedVelocity(double& vx, double& vy, int32_t& request, double s, int32_t tx, int32_t ty,
                               const cEdMove& move, int32_t& countdown) const
{
    const cPlayScene& play = Play();
    const double sx = play.Screen().AxisX().m_dPos, sy = play.Screen().AxisY().m_dPos;
    const double cx = CentreX() + sx, cy = CentreY() + sy;
    double dx = 0, dy = 0;
    switch (move.m_byCoordMode) {
    case 0:
        dx = tx + m_dPlaceX - cx;
        dy = ty + m_dPlaceY - cy;
        break;
    case 1:
        dx = tx;
        dy = ty;
        break;
    case 2:
        dx = play.Screen().AxisX().m_nOrigin + tx + 16 - cx;
        dy = play.Screen().AxisY().m_nOrigin + ty + 16 - cy;
        break;
    case 3:
        dx = tx + sx + 16 - cx;
        dy = ty + sy + 16 - cy;
        break;
    default:
        break;
    }
    if (!move.m_bTargetXOn)
        dx = 0;
    if (!move.m_bTargetYOn)
        dy = 0;
    const double d = std::sqrt(dx * dx + dy * dy);
    vx = vy = 0;
    if (d != 0) {
        if (!move.m_bNoHorizontal)
            vx = dx / d * s;
        if (!move.m_bNoVertical)
            vy = dy / d * s;
    }
    if (!Fixed(*this))
        request = vx < -1e-8 ? 1 : (vx > 1e-8 ? 2 : 0);
    if (move.m_bUntilTarget && s != 0) {
        const double steps = std::trunc(std::fabs(d) / std::fabs(s));
        countdown = steps >= 2147483647.0 ? 2147483647 : static_cast<int32_t>(steps);
        // Less than a step away: no overshoot and back.
        if (move.m_bSmooth && countdown < 1) {
            if (move.m_bTargetXOn && !move.m_bNoHorizontal) {
                vx = 0;
                request = 0;
            }
            if (move.m_bTargetYOn && !move.m_bNoVertical)
                vy = 0;
        }
    }
}

void cGameChara::GroundTurnVelocity(cGameCommand& cmd, const cEdMove&)
{
    cmd.m_dVY = 0;
    cmd.m_nFacingRequest = 0;
    const double b = FacingSign() * cmd.m_dSpeed;
    cmd.m_dVX = b;
    cPlayScene& play = Play();
    if (m_bPushed) {
        cmd.m_nFacingRequest = m_nFacing != 0 ? 1 : 2;
        cmd.m_dVX = -b;
        // Pushed while standing on a block chara that moves: its own
        // displacement since the landing is added (twice when it moved
        // against the chara's way).
        if (const cGameComChara* carrier = FindCarrier(m_nCarrierId)) {
            const double d = carrier->m_dX - m_dCarrierX;
            const bool against = (m_nFacing != 0 && d < 0) || (m_nFacing == 0 && d > 0);
            cmd.m_dVX = -b + (against ? 2 * d : d);
        }
        m_bPushed = 0;
        return;
    }
    int32_t row = static_cast<int32_t>(m_dBottom + 1.1) / 32;
    const int32_t lastRow = play.Screen().AxisY().m_nExtent / 32 - 1;
    if (row > lastRow)
        row = lastRow;
    const bool left = play.GetHitAttr(play.CellIndex(m_rcCell.left, row), m_nFaction) != 0;
    const bool right = play.GetHitAttr(play.CellIndex(m_rcCell.right, row), m_nFaction) != 0;
    if (left && !right)
        cmd.m_nFacingRequest = 1;
    else if (right && !left)
        cmd.m_nFacingRequest = 2;
}

void cGameChara::HomingVelocity(cGameCommand& cmd, const cEdMove& move, double x, double y)
{
    const int32_t test = move.m_bSmooth;
    if (!move.m_bNoHorizontal && !move.m_bNoVertical)
        HomeBoth(cmd, this, x, y, 0, test);
    else if (move.m_bNoHorizontal && !move.m_bNoVertical)
        HomeY(cmd, this, y, 0, test);
    else
        HomeX(cmd, this, x, 0, test);
}

void cGameChara::AvoidOffscreenVelocity(cGameCommand& cmd, const cEdMove&) const
{
    const int32_t option = cmd.m_byDirOption;
    const bool relative = option == 0 || option == 1 || option == 4 || option == 5;
    int32_t wx, wy;
    Wishes(relative ? ResolveMoveDirection(option) : option, wx, wy);
    cmd.m_dVX = cmd.m_dVY = 0;
    const double s = cmd.m_dSpeed;
    const cPlayScene& play = Play();
    const cScrollAxis& ax = play.Screen().AxisX();
    const cRectI& r = m_rcScreen;
    if (ax.m_dAutoSpeed == 0 || ax.m_bLimited) {
        if (wx < 0 && r.left > 608)
            cmd.m_dVX = -s;
        else if (wx > 0 && r.right < 32)
            cmd.m_dVX = s;
        if (wy < 0 && r.top > 448)
            cmd.m_dVY = -s;
        else if (wy > 0 && r.bottom < 32)
            cmd.m_dVY = s;
        return;
    }
    // The screen moves: the margin widens with its speed, and the chara is
    // sent back only while the screen can still move that way. Positions
    // here are of the stage area (the world's margin taken off).
    auto axis = [s](const cScrollAxis& a, int32_t wish, int32_t low, int32_t high, int32_t screen, int32_t size,
                    double& v) {
        const double c = a.m_dAutoSpeed;
        const double e = std::fabs(c + 1);
        const double pos = a.m_dPos - a.m_nOrigin;
        if (wish < 0 && low > screen - 32 - e && pos > 0 && pos + c <= size - screen)
            v = c - s;
        else if (wish > 0 && high < e + 32 && pos + c > 0 && pos < size - screen)
            v = c + s;
    };
    axis(ax, wx, r.left, r.right, 640, PlayStage.m_nPixelWidth, cmd.m_dVX);
    axis(play.Screen().AxisY(), wy, r.top, r.bottom, 480, PlayStage.m_nPixelHeight, cmd.m_dVY);
}

int32_t cGameChara::ApplyMoveVelocity(double vx, double vy, int32_t request, cGameCommand& cmd, const cEdMove& move,
                                      int32_t force)
{
    if (!move.m_bKeepFacing && (!Fixed(*this) || force)) {
        if (request == 1)
            m_nFacing = 0;
        else if (request == 2)
            m_nFacing = 1;
    }
    if (!move.m_bInertia) {
        m_dVX += vx;
        m_dVY += vy;
    } else {
        auto push = [&](double& a, double v, int32_t& friction) {
            double p = FramesToSeconds(v);
            if ((a < 0 && v > 0) || (a > 0 && v < 0))
                p *= move.m_dTurnCorrection;
            else
                friction = 0;  // no slowing down while pushed its own way
            a += p;
            const double m = cmd.m_dSpeed2;
            if (a > m)
                a = m;
            else if (a < -m)
                a = -m;
        };
        push(m_dAX, vx, m_bFrictionX);
        push(m_dAY, vy, m_bFrictionY);
    }
    if (move.m_bNoMoveAnime)
        return 1;
    m_bMoved = 1;
    return m_Anime.Change(m_bFlying ? 3 : 1, 0);
}

// ---------------------------------------------------------------- executors

int32_t ExecStraightMove(cGameChara& chara, cGameCommand& cmd)
{
    const cEdMove* move = BeginMove(chara, cmd);
    if (!move)
        return 0;
    if (FirstStep(cmd)) {
        if (move->m_byTargetMode == 1)
            chara.AimedVelocity(cmd.m_dVX, cmd.m_dVY, cmd.m_nFacingRequest, cmd.m_dSpeed, cmd.m_nTargetOffsetX,
                                cmd.m_nTargetOffsetY, *move, cmd.m_nCountdown);
        else if (cmd.m_nAngle != 0)
            chara.DirectionToVelocityAngled(cmd.m_dVX, cmd.m_dVY, cmd.m_nFacingRequest, cmd.m_dSpeed,
                                            cmd.m_byDirOption, cmd.m_nAngle);
        else
            chara.DirectionToVelocity(cmd.m_dVX, cmd.m_dVY, cmd.m_nFacingRequest, cmd.m_dSpeed, cmd.m_byDirOption);
        if (!chara.m_bFlying)
            cmd.m_dVY = 0;
    } else {
        if (!chara.m_bFlying)
            cmd.m_dVY = 0;
        if (move->m_bReverseOnTurn && Fixed(chara) && chara.m_nFacing != cmd.m_nLastFacing) {
            cmd.m_dVX = -cmd.m_dVX;
            cmd.m_dVY = -cmd.m_dVY;
        }
    }
    chara.ApplyMoveVelocity(cmd.m_dVX, cmd.m_dVY, cmd.m_nFacingRequest, cmd, *move, 0);
    cmd.m_nLastFacing = chara.m_nFacing;
    return 0;
}

int32_t ExecGroundTurnMove(cGameChara& chara, cGameCommand& cmd)
{
    const cEdMove* move = MoveOf(cmd);
    if (!move || chara.m_bFlying)
        return 0;
    Unpin(chara);
    if (chara.m_dKnockVX != 0 || chara.m_dKnockVY != 0) {
        cmd.m_dVX = chara.FacingSign() * cmd.m_dSpeed;
        cmd.m_dVY = 0;
        cmd.m_nFacingRequest = 0;
    } else {
        chara.GroundTurnVelocity(cmd, *move);
    }
    chara.ApplyMoveVelocity(cmd.m_dVX, cmd.m_dVY, cmd.m_nFacingRequest, cmd, *move, 1);
    return 0;
}

int32_t ExecCircleMove(cGameChara& chara, cGameCommand& cmd)
{
    const cEdMove* move = MoveOf(cmd);
    if (!move || cmd.m_nRadiusOrDelay == 0)
        return 0;
    Unpin(chara);
    if (FirstStep(cmd))
        cmd.m_dAngleX = cmd.m_dAngleY = cmd.m_nStartAngle;
    // 0 clockwise, 1 counter-clockwise; 2 and 3 by the facing.
    int32_t rotation = cmd.m_byDirOption;
    if (rotation == 2)
        rotation = chara.m_nFacing != 0 ? 1 : 0;
    else if (rotation == 3)
        rotation = chara.m_nFacing != 0 ? 0 : 1;
    cmd.m_dVX = cmd.m_dVY = 0;
    const double step = CommandSubSteps() * cmd.m_dSpeed;
    if (!move->m_bNoHorizontal)
        cmd.m_dVX = -cmd.m_dSpeed * CircleDeltaX(cmd.m_nRadiusOrDelay, 1, cmd.m_dAngleX, step, 0);
    // The vertical part a quarter turn behind: above the centre at angle 0
    // counter-clockwise, below it clockwise.
    const double phase = rotation == 1 ? 90 : 270;
    if (chara.m_bFlying && !move->m_bNoVertical)
        cmd.m_dVY = -cmd.m_dSpeed * CircleDeltaX(cmd.m_nRadiusOrDelay, 1, cmd.m_dAngleY, step, phase);
    chara.ApplyMoveVelocity(cmd.m_dVX, cmd.m_dVY, 0, cmd, *move, 0);
    return 0;
}

int32_t ExecChargeMove(cGameChara& chara, cGameCommand& cmd)
{
    const cEdMove* move = BeginMove(chara, cmd);
    if (!move)
        return 0;
    if (FirstStep(cmd)) {
        if (!LivingTarget(chara)) {
            cmd.m_dVX = cmd.m_dVY = 0;
            return 0;
        }
        if (chara.m_bFlying) {
            double x, y;
            HomingPoint(chara, cmd, x, y);
            chara.HomingVelocity(cmd, *move, x, y);
        } else if (move->m_bNoHorizontal) {
            cmd.m_dVX = 0;
        } else {
            const double from = chara.CentreX();
            const double to = chara.m_lpTarget->CentreX() + cmd.m_nTargetOffsetX;
            AimVelocity(cmd.m_dVX, cmd.m_dVY, cmd.m_nFacingRequest, &chara, from, 0, to, 0, cmd.m_dSpeed, 0, 0, 0);
            cmd.m_dVY = 0;
        }
        // The aimed way turned by the prepared angle (game angles: 0 left,
        // 90 up), at the command's speed.
        if (cmd.m_nAngle != 0 && (cmd.m_dVX != 0 || cmd.m_dVY != 0)) {
            const double theta = TrigAtan2(-cmd.m_dVY, -cmd.m_dVX) + cmd.m_nAngle * kPi / 180;
            const double s = std::fabs(cmd.m_dSpeed);
            cmd.m_dVX = -TrigCos(theta) * s;
            if (chara.m_bFlying)
                cmd.m_dVY = -TrigSin(theta) * s;
            cmd.m_nFacingRequest = cmd.m_dVX > 0 ? 2 : (cmd.m_dVX < 0 ? 1 : 0);
        }
    } else if (!chara.m_bFlying) {
        cmd.m_dVY = 0;
    }
    chara.ApplyMoveVelocity(cmd.m_dVX, cmd.m_dVY, cmd.m_nFacingRequest, cmd, *move, 0);
    return 0;
}

int32_t ExecHomingMove(cGameChara& chara, cGameCommand& cmd)
{
    const cEdMove* move = MoveOf(cmd);
    if (!move || !LivingTarget(chara) || (!chara.m_bFlying && move->m_bNoHorizontal))
        return 0;
    Unpin(chara);
    auto home = [&](double x, double y) {
        if (chara.m_bFlying) {
            chara.HomingVelocity(cmd, *move, x, y);
        } else {
            cmd.m_dVY = 0;
            chara.HomeX(cmd, &chara, x, 0, move->m_bSmooth);
        }
    };
    double x, y;
    HomingPoint(chara, cmd, x, y);
    const int32_t delay = cmd.m_nRadiusOrDelay;
    if (delay <= 0) {
        home(x, y);
    } else if (cmd.m_nStepCount == 0) {
        cmd.m_RunList.clear();
        cmd.m_RunList.emplace_back(x, y);
        home(x, y);
    } else if (cmd.m_nStepCount % delay == 0) {
        // The point of one delay ago.
        const std::pair<double, double> old = cmd.m_RunList.empty() ? std::make_pair(x, y) : cmd.m_RunList.front();
        home(old.first, old.second);
        cmd.m_RunList.emplace_back(x, y);
        cmd.m_RunList.pop_front();
    }
    return HandOver(chara, cmd, *move);
}

int32_t ExecAvoidOffscreenMove(cGameChara& chara, cGameCommand& cmd)
{
    const cEdMove* move = BeginMove(chara, cmd);
    if (!move)
        return 0;
    chara.AvoidOffscreenVelocity(cmd, *move);
    return HandOver(chara, cmd, *move);
}

int32_t ExecDisableMove(cGameChara& chara, cGameCommand&)
{
    chara.m_dVX = chara.m_dVY = chara.m_dAX = chara.m_dAY = 0;
    chara.m_dKnockVX = chara.m_dKnockVY = 0;
    Unpin(chara);
    // Neither the move nor gravity acts in this sub-step.
    chara.m_bHeld = 1;
    return 0;
}

int32_t ExecChangeDirection(cGameChara& chara, cGameCommand& cmd)
{
    if (!Fixed(chara) || !cmd.m_lpDef)
        return 0;
    const cCommandParams& p = cmd.m_lpDef->m_Params;
    const int32_t option = p.Count() > 0 ? p.At(0) : -1;
    if (cmd.m_nStepCount == 0) {
        const cGameChara* target = chara.m_lpTarget;
        if ((option == 2 || option == 3) && !target)
            return 0;
        PlayDbSe(cmd.m_lpDef->m_sSound);
        switch (option) {
        case 0: chara.m_nFacing = 0; break;
        case 1: chara.m_nFacing = 1; break;
        case 2:
        case 3: {
            const bool right = target->m_dX + target->m_nWidth / 2 > chara.m_dX + chara.m_nWidth / 2;
            chara.m_nFacing = (right == (option == 2)) ? 1 : 0;
            break;
        }
        case 4:
        case 5:
            if (chara.m_nWallSide == 0 || chara.m_nWallSide == 1)
                chara.m_nFacing = option == 4 ? chara.m_nWallSide : 1 - chara.m_nWallSide;
            break;
        default: break;
        }
    }
    // The turn (and its sound) comes again every 1/10 s while the command runs.
    if (++cmd.m_nStepCount >= 6 * CommandSubSteps())
        cmd.m_nStepCount = 0;
    return 0;
}
