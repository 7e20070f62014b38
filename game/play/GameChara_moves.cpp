// The chara's movement: directions and their speeds, aimed, ground-turn,
// homing and off-screen avoiding speeds, and the hand-over of a command's
// speeds to the chara (the commands that ask for them: MoveCommands.cpp).
#include <cmath>

#include "common/util/Trig.h"
#include "game/data/GameGlobals.h"
#include "game/data/records/EdStage.h"
#include "game/play/GameChara.h"
#include "game/play/PlayScene.h"
#include "game/play/Steering.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
// Codes 4 and 5 are left out: as move options they mean a vertical direction that depends on the
// facing, and ResolveMoveDirection turns them into 6 or 7.
constexpr int32_t kLeft = 2, kRight = 3, kUp = 6, kDown = 7, kUpLeft = 8, kDownLeft = 9, kUpRight = 10,
                  kDownRight = 11;

bool Fixed(const cGameChara& c) { return c.m_Def.m_bFixedDirection != 0; }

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

// The block chara of that id while it is in the chara list.
const cGameComChara* FindCarrier(int32_t id)
{
    for (const cGameComChara* c : CharaList)
        if (c && c->m_nId == id && c->m_Def.m_byBlock)
            return c;
    return nullptr;
}
}

// Keys 1 to 8 map to direction codes, so key 5 gives 8 (up-left). Key 0 means no key and falls
// back to the facing; 9 and out-of-range values give 0, which DirectionToVelocity treats as no
// movement.
int32_t KeyDirToMoveDir(int32_t keyDir, int32_t facing)
{
    static const int32_t table[10] = {0, kLeft, kRight, kUp, kDown, kUpLeft, kDownLeft, kUpRight, kDownRight, 0};
    if (keyDir == 0)
        return facing != 0 ? kRight : kLeft;
    return keyDir > 0 && keyDir < 10 ? table[keyDir] : 0;
}

// Turns options that depend on the facing or the start key into direction codes. Other values pass
// through unchecked, so callers test the range themselves.
int32_t cGameChara::ResolveMoveDirection(int32_t option) const
{
    const bool right = m_nFacing != 0;
    switch (option) {
    case 0: return right ? kRight : kLeft;
    case 1: return right ? kLeft : kRight;
    case 4: return right ? kDown : kUp;
    case 5: return right ? kUp : kDown;
    case 12: {
        // Without a play or a running flow the key counts as 0, so the chara goes the way it
        // faces.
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

// The request is written only for a valid code on a chara whose direction is not fixed, so the
// caller must give it a starting value.
void cGameChara::DirectionToVelocity(double& vx, double& vy, int32_t& request, double s, int32_t option) const
{
    vx = vy = 0;
    const int32_t code = ResolveMoveDirection(option);
    if (code < kLeft || code > kDownRight || code == 4 || code == 5)
        return;
    int32_t wx, wy;
    Wishes(code, wx, wy);
    // With wishes on both axes each part is scaled by 1/sqrt 2, which keeps the length of the
    // diagonal at s.
    const double part = wx != 0 && wy != 0 ? s * kInvSqrt2 : s;
    vx = wx * part;
    if (m_bFlying)
        vy = wy * part;
    if (!Fixed(*this))
        request = RequestOfCode(code);
}

// Angles start at left and run through up (90) and right (180) to down (270). Right with an added
// angle of 30 gives 210 degrees: vx is about 0.87 s and vy 0.5 s, to the right and down. Left
// needs no case because its base is 0.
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

// Builds the vector from the chara's centre to the target and gives it the length s. The countdown
// is written only for a move that runs until its target with a non-zero speed.
void cGameChara::AimedVelocity(double& vx, double& vy, int32_t& request, double s, int32_t tx, int32_t ty,
                               const cEdMove& move, int32_t& countdown) const
{
    const cPlayScene& play = Play();
    // Adding the scroll position brings the centre into world coordinates, where modes 0 and 2
    // measure. In mode 3 it cancels out, so that target is a fixed place on the screen; mode 1
    // takes tx and ty as the displacement itself.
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
    // An axis switched off here drops out of the distance, while m_bNoHorizontal and m_bNoVertical
    // below drop only the speed. With dx 30, dy 40 and s 5 the result is (3, 4); without a target
    // x it is (0, 5), with m_bNoHorizontal (0, 4).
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
        // Whole steps, rounded down: 52 dots at speed 5 give 10. The cap keeps the conversion to
        // int32_t defined for tiny speeds.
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

// Writes into the command directly: a pushed chara reverses, otherwise the ground under its two
// lower corners decides whether it asks to turn.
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
            // With b = 4 and the chara facing right, a carrier displacement of 3 gives -4 + 3 =
            // -1, and one of -3 gives -4 - 6 = -10.
            const double d = carrier->m_dX - m_dCarrierX;
            const bool against = (m_nFacing != 0 && d < 0) || (m_nFacing == 0 && d > 0);
            cmd.m_dVX = -b + (against ? 2 * d : d);
        }
        // The push is used up here, so one push causes one reversal; the ground is not probed in
        // that call.
        m_bPushed = 0;
        return;
    }
    // The row just below the feet: a bottom of 62.5 gives 63 / 32 = 1, a bottom of 63.5 gives 64 /
    // 32 = 2. It is held to the stage's last row.
    int32_t row = static_cast<int32_t>(m_dBottom + 1.1) / 32;
    const int32_t lastRow = play.Screen().AxisY().m_nExtent / 32 - 1;
    if (row > lastRow)
        row = lastRow;
    // With ground under one corner only, the chara asks to face that side. Both or neither leave
    // the request at 0, and m_dVX keeps its value either way.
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

// Gives a speed only to a chara that is nearly or wholly off the side opposite to its wished
// direction; in other positions the speed stays 0.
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
        // The scroll speed is part of the result, so s is measured against the screen. With c = 2
        // and s = 5 a wish to the left gives -3 in the world, which is -5 on the screen, and the
        // margin is 32 + 3 dots.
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
    // The force argument overrides a fixed direction but not m_bKeepFacing. A request of 0 leaves
    // the facing as it is.
    if (!move.m_bKeepFacing && (!Fixed(*this) || force)) {
        if (request == 1)
            m_nFacing = 0;
        else if (request == 2)
            m_nFacing = 1;
    }
    // Without inertia the speeds are added, so commands running side by side add up. With inertia
    // they act as accelerations gathered in m_dAX and m_dAY.
    if (!move.m_bInertia) {
        m_dVX += vx;
        m_dVY += vy;
    } else {
        // A push against the current motion is scaled by the turn correction and leaves the
        // friction flag alone. A zero v counts as no opposition, so it clears the flag too.
        auto push = [&](double& a, double v, int32_t& friction) {
            double p = FramesToSeconds(v);
            if ((a < 0 && v > 0) || (a > 0 && v < 0))
                p *= move.m_dTurnCorrection;
            else
                friction = 0;  // no slowing down while pushed its own way
            a += p;
            // The limit is the m_dSpeed2 that CreateFlows sets for inertia moves: 2.9 plus a push
            // of 0.3 under a limit of 3 stays at 3.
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
