// Steering: aimed and homing speeds with the auto-scroll corrections, the
// circular-motion step and the time units.
#include <cmath>

#include "common/util/Trig.h"
#include "game/data/GameGlobals.h"
#include "game/data/records/EdStage.h"
#include "game/data/records/EdSystem.h"
#include "game/play/GameChara.h"
#include "game/play/PlayScene.h"
#include "game/play/Steering.h"

const double kInvSqrt2 = 1.0 / std::sqrt(2.0);

namespace {
constexpr double kSteerPi = 3.14159265358979323846;

double SteerSubSteps() { return PlayStage.m_nHitSubSteps > 0 ? PlayStage.m_nHitSubSteps : 1; }

// The auto-scroll speed of an axis while the screen moves on it, else 0.
double MovingScroll(const cScrollAxis& a) { return a.m_bLimited ? 0 : a.m_dAutoSpeed; }

int32_t RequestOf(double vx) { return vx > 0 ? 2 : (vx < 0 ? 1 : 0); }

// The speed of magnitude |(vx, vy)| that meets a point moving with the
// screen at (q, o) per sub-step; false (speeds as far as found) when no
// such speed can be worked out.
bool Intercept(double& vx, double& vy, double dx, double dy, double q, double o)
{
    const double v2 = vx * vx + vy * vy;
    const double r = dx * dx * o * o + dy * dy * q * q - 2 * dx * dy * o * q;
    // The two cases are one solution with the axes exchanged.
    const bool onY = std::fabs(dy) >= std::fabs(dx);
    const double a = onY ? dy : dx, b = onY ? dx : dy;  // the leading and the other axis
    const double qa = onY ? o : q, qb = onY ? q : o;     // their scroll speeds
    double& va = onY ? vy : vx;
    double& vb = onY ? vx : vy;
    const double a2 = a * a;
    if (a2 == 0)
        return false;
    const double w = b * b / a2 + 1;
    const double y = (2 * qa * b * b - 2 * b * a * qb) / a2;
    const double disc = y * y - 4 * w * (r / a2 - v2);
    // The point runs away faster than the chara can follow: the plain aim stays.
    if (disc < 0)
        return true;
    // The root whose meeting time is ahead: the one on the side of the
    // point's distance.
    va = (y + (a < 0 ? -1 : 1) * std::sqrt(disc)) / (2 * w);
    if (qa - va == 0)
        return false;
    const double t = -a / (qa - va);
    if (t == 0)
        return false;
    vb = (b + t * qb) / t;
    return true;
}
}

double FramesToSeconds(double count) { return count / SteerSubSteps() / 60; }

int32_t AimVelocity(double& vx, double& vy, int32_t& request, const cGameObject* chara, double fromX, double fromY,
                    double toX, double toY, double s, int32_t invert, int32_t noFlee, int32_t test)
{
    const cPlayScene& play = Play();
    const double q = MovingScroll(play.Screen().AxisX()), o = MovingScroll(play.Screen().AxisY());
    const bool compat = SystemData.m_bCompatAutoScroll != 0;
    const double dx = toX - fromX, dy = toY - fromY;
    if (s < 0 && !noFlee) {
        const double t = s * kInvSqrt2;
        vx = toX <= fromX ? -t : t;
        vy = toY <= fromY ? -t : t;
        request = RequestOf(vx);
        if (compat) {
            vx += q;
            vy += o;
        } else if (chara && (chara->m_bScrollSync ? invert == 0 : invert == 1)) {
            vx -= q;
            vy -= o;
        }
        return 0;
    }
    double d = std::sqrt(dx * dx + dy * dy);
    if (d == 0)
        d = 1;
    vx = s * dx / d;
    vy = s * dy / d;
    if (compat) {
        vx += q;
        vy += o;
    } else if (chara && !chara->m_bScrollSync) {
        vx -= q;
        vy -= o;
    } else if (chara && invert == 0 && (q != 0 || o != 0)) {
        if (!Intercept(vx, vy, dx, dy, q, o))
            return 0;
    }
    request = RequestOf(vx);
    return test && std::fabs(dx) < std::fabs(s) && std::fabs(dy) < std::fabs(s) ? 1 : 0;
}

namespace {
// theta of a sine motion, then the accumulator moved on (wrapped at N x 360).
double CircleAngle(double h, double& accumulator, double step, double phase)
{
    const double n = SteerSubSteps();
    const double theta = h * (accumulator / n + phase);
    accumulator += step;
    if (accumulator >= n * 360)
        accumulator -= n * 360;
    return theta;
}
}

double CircleDeltaX(double a, double b, double& accumulator, double step, double phase)
{
    const double h = b * kSteerPi / 180;
    return a * h * TrigCos(CircleAngle(h, accumulator, step, phase)) / SteerSubSteps();
}

double CircleDeltaY(double a, double b, double& accumulator, double step, double phase)
{
    const double h = b * kSteerPi / 180, n = SteerSubSteps();
    return -a * h * h * TrigSin(CircleAngle(h, accumulator, step, phase)) / (n * n);
}

// ---------------------------------------------------------------- homing

void cGameChara::HomingTargetPoint(double& x, double& y, const cGameCommand& cmd) const
{
    const cEdMove* m = cmd.m_lpDef ? cmd.m_lpDef->m_pMove.get() : nullptr;
    const bool noX = m && m->m_bNoHorizontal, noY = m && m->m_bNoVertical;
    if (!noX || noY)
        x = CentreX() + cmd.m_nTargetOffsetX;
    if (!noY)
        y = CentreY() + cmd.m_nTargetOffsetY;
}

namespace {
bool Smooth(const cGameCommand& cmd)
{
    return cmd.m_lpDef && cmd.m_lpDef->m_pMove && cmd.m_lpDef->m_pMove->m_bSmooth;
}
}

void cGameChara::HomeBoth(cGameCommand& cmd, const cGameChara* chara, double x, double y, int32_t invert,
                          int32_t test)
{
    if (AimVelocity(cmd.m_dVX, cmd.m_dVY, cmd.m_nFacingRequest, chara, CentreX(), CentreY(), x, y, cmd.m_dSpeed,
                    invert, 0, test) &&
        Smooth(cmd))
        ArriveAt(x, y, &cmd);
}

void cGameChara::HomeX(cGameCommand& cmd, const cGameChara* chara, double x, int32_t invert, int32_t test)
{
    if (HomeStepX(cmd.m_dVX, cmd.m_dVY, cmd.m_nFacingRequest, chara, CentreX(), x, cmd.m_dSpeed, invert, test) &&
        Smooth(cmd))
        ArriveAtX(x, &cmd);
}

void cGameChara::HomeY(cGameCommand& cmd, const cGameChara* chara, double y, int32_t invert, int32_t test)
{
    if (HomeStepY(cmd.m_dVY, cmd.m_dVX, cmd.m_nFacingRequest, chara, CentreY(), y, cmd.m_dSpeed, invert, test) &&
        Smooth(cmd))
        ArriveAtY(y, &cmd);
}

namespace {
// The one-axis step of HomeStepX and HomeStepY (the request only on x).
int32_t HomeStep(double& v, double& other, int32_t& request, bool onX, const cGameChara* chara, double centre,
                 double target, double s, int32_t invert, int32_t test)
{
    const bool back = centre >= target;
    v = back ? -s : s;
    request = onX ? (back ? 1 : 2) : 0;
    other = 0;
    if (invert == 0 && chara && chara->m_bScrollSync && SystemData.m_bCompatAutoScroll && HasPlay())
        v += MovingScroll(onX ? Play().Screen().AxisX() : Play().Screen().AxisY());
    return test && std::fabs(s) > std::fabs(centre - target) ? 1 : 0;
}
}

int32_t cGameChara::HomeStepX(double& v, double& other, int32_t& request, const cGameChara* chara, double centre,
                              double target, double s, int32_t invert, int32_t test)
{
    return HomeStep(v, other, request, true, chara, centre, target, s, invert, test);
}

int32_t cGameChara::HomeStepY(double& v, double& other, int32_t& request, const cGameChara* chara, double centre,
                              double target, double s, int32_t invert, int32_t test)
{
    return HomeStep(v, other, request, false, chara, centre, target, s, invert, test);
}
