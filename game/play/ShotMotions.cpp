// The motions of shots in flight (index = the definition's "移動タイプ"):
// straight, aiming once at the hero, the nearest chara or the target,
// homing on them, the wave and the fall. Distances of the parameters are
// hbl along the flight.
#include <cmath>

#include "common/util/Trig.h"
#include "game/data/GameGlobals.h"
#include "game/data/records/EdStage.h"
#include "game/play/GameChara.h"
#include "game/play/GameShot.h"
#include "game/play/PlayScene.h"
#include "game/play/ShotFormations.h"
#include "game/play/Steering.h"
#include "game/play/TargetSearch.h"

namespace {
constexpr double kMotionPi = 3.14159265358979323846;

double MotionSubSteps() { return PlayStage.m_nHitSubSteps > 0 ? PlayStage.m_nHitSubSteps : 1; }

// Sub-steps to fly p hbl at the shot's own speed (0 without speed).
int32_t StepsFor(const cGameShot& shot, int32_t p)
{
    return shot.m_dOwnSpeed != 0 ? static_cast<int32_t>(16 * p / shot.m_dOwnSpeed) : 0;
}

// The first call of a motion: the own speed and the steps at which the
// motion starts and (homing) ends.
void FirstCall(cGameShot& shot, bool homing)
{
    if (shot.m_nStep != 0)
        return;
    const cEdShot& d = shot.m_Def;
    shot.m_dOwnSpeed = (d.m_sSpeed + shot.m_sTag * d.m_sSpeedPerClone) * 0.1 / MotionSubSteps();
    if (d.m_sMotionParam[0] != 0)
        shot.m_nMotionStart = StepsFor(shot, d.m_sMotionParam[0]);
    if (homing && d.m_sMotionParam[1] != 0)
        shot.m_nHomingEnd = StepsFor(shot, d.m_sMotionParam[1]);
}

cGameChara* Hero() { return HasPlay() ? Play().Player1() : nullptr; }

cGameChara* LiveTarget(const cGameShot& shot)
{
    return shot.m_lpTarget && !shot.m_lpTarget->m_bDead ? shot.m_lpTarget : nullptr;
}

// The chara of a faction nearest to the shot's centre.
cGameChara* Nearest(const cGameShot& shot, int32_t faction)
{
    const cPlayScene& play = Play();
    if (faction < 0 || faction >= kFactionCount)
        return nullptr;
    return FindNearestChara(shot.CentreX(), shot.CentreY(), play.FactionCharas(static_cast<size_t>(faction)));
}

// The own speed toward a chara's centre (with the shot's scroll rule).
void AimAt(cGameShot& shot, const cGameChara& c, double& vx, double& vy)
{
    int32_t request = 0;
    AimVelocity(vx, vy, request, &shot, shot.CentreX(), shot.CentreY(), c.CentreX(), c.CentreY(), shot.m_dOwnSpeed,
                0, 0, 0);
}

void MotionStraight(cGameShot&) {}

// Aims once, at the start step, at the chara that pick finds.
template <class Pick>
void AimOnce(cGameShot& shot, Pick pick)
{
    FirstCall(shot, false);
    if (shot.m_bMotionDone)
        return;
    if (shot.m_nStep == shot.m_nMotionStart) {
        shot.UpdateScreenRect();
        if (const cGameChara* c = pick()) {
            AimAt(shot, *c, shot.m_dOwnVX, shot.m_dOwnVY);
            if (shot.m_bAccelOn)
                shot.VelocityToward(shot.m_dAX, shot.m_dAY, shot.m_dOwnVX, shot.m_dOwnVY);
        }
        // Nothing found: the shot flies on and never aims again.
        shot.m_bMotionDone = 1;
    }
    ++shot.m_nStep;
}

void MotionAimHero(cGameShot& shot) { AimOnce(shot, [] { return Hero(); }); }
void MotionAimNearest(cGameShot& shot) { AimOnce(shot, [&] { return Nearest(shot, shot.m_Def.m_sMotionParam[1]); }); }
void MotionAimTarget(cGameShot& shot) { AimOnce(shot, [&] { return LiveTarget(shot); }); }

// One homing call: without acceleration the own speed is turned each time;
// with it, set once at the start and then only the acceleration turns.
void HomeToward(cGameShot& shot, const cGameChara& c)
{
    double vx = 0, vy = 0;
    AimAt(shot, c, vx, vy);
    if (!shot.m_bAccelOn || shot.m_nStep == shot.m_nMotionStart) {
        shot.m_dOwnVX = vx;
        shot.m_dOwnVY = vy;
    }
    if (shot.m_bAccelOn)
        shot.VelocityToward(shot.m_dAX, shot.m_dAY, vx, vy);
}

template <class Pick>
void Home(cGameShot& shot, Pick pick)
{
    FirstCall(shot, true);
    if (shot.m_bMotionDone)
        return;
    if (shot.m_nStep >= shot.m_nHomingEnd) {
        shot.m_bMotionDone = 1;
        return;
    }
    if (shot.m_nStep >= shot.m_nMotionStart) {
        shot.UpdateScreenRect();
        if (const cGameChara* c = pick())
            HomeToward(shot, *c);
    }
    ++shot.m_nStep;
}

void MotionHomeHero(cGameShot& shot) { Home(shot, [] { return Hero(); }); }
void MotionHomeTarget(cGameShot& shot) { Home(shot, [&] { return LiveTarget(shot); }); }
// After the nearest chara dies the next nearest is chased.
void MotionHomeNearest(cGameShot& shot) { Home(shot, [&] { return Nearest(shot, shot.m_Def.m_sMotionParam[2]); }); }

void MotionWave(cGameShot& shot)
{
    const cEdShot& d = shot.m_Def;
    const double a = 16.0 * d.m_sMotionParam[0], b = d.m_sMotionParam[1];
    double delta = 0;
    const bool first = shot.m_nStep == 0;
    if (first) {
        const double n = MotionSubSteps();
        const double p0 = shot.m_nFacing != 0 ? d.m_sMotionParam[2] : d.m_sMotionParam[2] + 180;
        // A wave of speed 0 never moves across: its phase stays 0.
        shot.m_dWavePhase = b != 0 ? n * p0 / b : 0;
        double angle = TrigAtan2(shot.m_dOwnVY, shot.m_dOwnVX) * 180 / kMotionPi;
        if (angle < 0)
            angle += 360;
        const double across = (angle - 90) * kMotionPi / 180;
        shot.m_dWaveCos = TrigCos(across);
        shot.m_dWaveSin = TrigSin(across);
        delta = CircleDeltaX(a, b, shot.m_dWavePhase, 1, 0);
        shot.m_nStep = 1;
    } else {
        delta = CircleDeltaY(a, b, shot.m_dWavePhase, 1, 0);
    }
    const double oldX = shot.m_dOwnVX, oldY = shot.m_dOwnVY;
    shot.m_dOwnVX += delta * shot.m_dWaveCos;
    shot.m_dOwnVY += delta * shot.m_dWaveSin;
    // In the later calls a component that changes sign in this step stops
    // at 0; the first call adds the whole across speed and may turn a
    // diagonal flight's component round.
    if (!first) {
        if ((oldX > 0 && shot.m_dOwnVX < 0) || (oldX < 0 && shot.m_dOwnVX > 0))
            shot.m_dOwnVX = 0;
        if ((oldY > 0 && shot.m_dOwnVY < 0) || (oldY < 0 && shot.m_dOwnVY > 0))
            shot.m_dOwnVY = 0;
    }
    if (shot.m_bAccelOn)
        shot.VelocityToward(shot.m_dAX, shot.m_dAY, shot.m_dOwnVX, shot.m_dOwnVY);
}

void MotionFall(cGameShot& shot)
{
    FirstCall(shot, false);
    if (shot.m_bMotionDone)
        return;
    if (shot.m_nStep >= shot.m_nMotionStart) {
        // From now on gravity pulls it and the scroll no longer sets vy.
        shot.m_dVY = shot.m_dOwnVY;
        shot.m_bFlying = 0;
        shot.m_bMotionDone = 1;
    }
    ++shot.m_nStep;
}

typedef void (*tShotMotion)(cGameShot&);
constexpr int32_t kMotionCount = 10;
const tShotMotion ShotMotionTable[kMotionCount] = {MotionStraight,    MotionAimHero,  MotionAimNearest, MotionAimTarget,
                                                   MotionHomeHero,    MotionHomeNearest, MotionHomeTarget,
                                                   MotionHomeNearest, MotionWave,     MotionFall};
}

void RunShotMotion(cGameShot& shot)
{
    const int32_t kind = shot.m_Def.m_byMotion;
    if (kind >= 0 && kind < kMotionCount)
        ShotMotionTable[kind](shot);
}
