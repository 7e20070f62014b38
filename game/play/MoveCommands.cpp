// The executors of the commands that move or turn the chara running them:
// each works out the sub-step's speeds and hands them to the chara.
#include "game/play/MoveCommands.h"

#include <cmath>
#include <utility>

#include "common/util/Trig.h"
#include "game/data/GameGlobals.h"
#include "game/data/SoundRequest.h"
#include "game/data/records/EdStage.h"
#include "game/play/GameChara.h"
#include "game/play/PlayScene.h"
#include "game/play/Steering.h"

namespace {
constexpr double kCommandPi = 3.14159265358979323846;

int32_t CommandSubSteps() { return PlayStage.m_nHitSubSteps > 0 ? PlayStage.m_nHitSubSteps : 1; }

const cEdMove* MoveOf(const cGameCommand& cmd) { return cmd.m_lpDef ? cmd.m_lpDef->m_pMove.get() : nullptr; }

bool FixedDirection(const cGameChara& c) { return c.m_Def.m_bFixedDirection != 0; }

bool LivingTarget(const cGameChara& c) { return c.m_lpTarget && !c.m_lpTarget->m_bDead; }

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
} // namespace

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
        if (move->m_bReverseOnTurn && FixedDirection(chara) && chara.m_nFacing != cmd.m_nLastFacing) {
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
            const double theta = TrigAtan2(-cmd.m_dVY, -cmd.m_dVX) + cmd.m_nAngle * kCommandPi / 180;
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
    if (!FixedDirection(chara) || !cmd.m_lpDef)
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
