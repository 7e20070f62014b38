// Steering of run-time objects toward points: aimed speeds with their
// auto-scroll corrections, the per-sub-step change of a circular motion and
// the time units of the play world. Game thread only.
#pragma once
#include <cstdint>

class cGameObject;

// 1 / sqrt(2), computed once at start.
extern const double kInvSqrt2;

// A count of sub-steps in seconds (count / N / 60).
double FramesToSeconds(double count);

// Speed s from (fromX, fromY) toward (toX, toY) into vx, vy, with the facing
// request of vx's sign (1 left, 2 right, 0 none). A negative s flees along a
// diagonal unless noFlee is set. chara (a chara or a shot; may be null) brings its
// auto-scroll synchronisation: a synchronised chara steers to meet the
// point while the screen carries it. 1 when test is set and the point is
// nearer than s on both axes.
int32_t AimVelocity(double& vx, double& vy, int32_t& request, const cGameObject* chara, double fromX, double fromY,
                    double toX, double toY, double s, int32_t invert, int32_t noFlee, int32_t test);

// The change per sub-step of a sine motion of amplitude a (the
// accumulator in degrees x N, moved on by step and wrapped at 360 x N).
double CircleDeltaX(double a, double b, double& accumulator, double step, double phase);
// The change per sub-step of the first result (-a x h^2 x sin / N^2, h =
// b in radians), with the same accumulator rule.
double CircleDeltaY(double a, double b, double& accumulator, double step, double phase);
