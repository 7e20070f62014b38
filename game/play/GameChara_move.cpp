// Chara movement: gravity, landing and head hits, knockback, the jump
// speeds and the two jump procedures, and the per-kind MoveX / MoveY.
#include <cmath>

#include "game/data/SoundRequest.h"
#include "game/data/records/EdStage.h"
#include "game/play/GameChara.h"
#include "game/play/PlayScene.h"

namespace {
// A stage value of zero or less counts as one sub-step, so callers can divide by the result.
int32_t StepSubSteps()
{
    return PlayStage.m_nHitSubSteps > 0 ? PlayStage.m_nHitSubSteps : 1;
}

// Values within 1e-8 of zero have no sign here, so rounding residue never counts as opposing
// motion.
bool OppositeSigns(double a, double b)
{
    return (a > 1e-8 && b < -1e-8) || (a < -1e-8 && b > 1e-8);
}

int32_t Limit(int32_t v, int32_t lo, int32_t hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

void PlayCommandSound(const cGameCommand* cmd)
{
    if (cmd && cmd->m_lpDef && cmd->m_lpDef->m_sSound != 0)
        PlayDbSe(cmd->m_lpDef->m_sSound);
}
}

void cGameChara::ApplyGravity()
{
    // An upward knockback suspends gravity until its speed has counted down to 0.
    if (m_bFlying || m_bRiding || m_bHeld || m_dKnockVY < 0)
        return;
    m_dVY += PlayStage.m_dGravityPerStep;
}

int32_t cGameChara::IsOnGround() const
{
    // A negative foot block means none. The block counts as ground by its hit attribute for this
    // chara's faction, so the same block can carry one faction and not another.
    if (m_nFootBlock >= 0 && Play().GetHitAttr(m_nFootBlock, m_nFaction) != 0)
        return 1;
    return m_bRiding;
}

void cGameChara::OnBlockBelow()
{
    m_dVY = 0;
    m_dAY = 0;
    m_bDown = 1;
    m_nAirCount = 0;
    m_bAirborne = m_bJumping = m_bJumpCut = m_bKnockActive = 0;
    if (m_nOperator != 0)
        m_bHeadHit = 0;
    // Lifts the chara so that its bottom lies on the last pixel of the 32-pixel row above: a
    // bottom of 325.5 gives 5 + 1 = 6 and ends at 319.5. The old m_dBottom is needed here, so this
    // comes before UpdatePosY.
    m_dY -= (static_cast<int32_t>(m_dBottom) % 32) + 1;
    UpdatePosY();
    FireTrigger(9);
    FireTrigger(13);
    FireTrigger(15);
}

void cGameChara::OnBlockAbove()
{
    // Marking the jump as cut, together with m_bHeadHit, keeps a key that is still held from
    // driving a player's jump on after the bump.
    m_bJumpCut = m_bJumping = 1;
    m_bUp = 1;
    m_bHeadHit = 1;
    m_dVY = 0;
    m_dAY = 0;
    // Drops the top edge into the next 32-pixel row: 37.5 moves by 32 - 5 = 27 to 64.5.
    m_dY += 32 - (static_cast<int32_t>(m_dY) % 32);
    UpdatePosY();
    FireTrigger(9);
    FireTrigger(13);
    FireTrigger(14);
}

void cGameChara::ResetVerticalMotion(int32_t mark)
{
    m_bRiding = 0;
    // A vertical knockback in progress keeps its speed; clearing m_dVY would lose the share that
    // ApplyKnockbackY later subtracts.
    if (m_dKnockVY == 0)
        m_dVY = 0;
    if (mark)
        m_bPushed = 1;
}

void cGameChara::SavePrevPos()
{
    m_dPrevX = m_dX;
    m_dPrevY = m_dY;
    m_dPrevRight = m_dRight;
    m_dPrevBottom = m_dBottom;
}

// Undoes a move back to the last SavePrevPos. Speeds and flags are left as they are.
void cGameChara::RestorePrevPos()
{
    m_dX = m_dPrevX;
    m_dY = m_dPrevY;
    m_dRight = m_dPrevRight;
    m_dBottom = m_dPrevBottom;
}

void cGameChara::ApplyImpact(int32_t impact, double dx, double dy)
{
    // The impact is narrowed to 8 signed bits; a negative one pushes against (dx, dy).
    const int8_t i = static_cast<int8_t>(impact);
    if (i == 0)
        return;
    const int32_t resist = m_Def.m_byImpactResist;
    // Resistance shrinks the impact towards 0 without reversing it, and the strength is held to
    // 20: 10 against a resistance of 4 gives 6, and 3 against 5 gives 0. At 0 the earlier
    // knockback speeds stay, but m_bKnockActive is still set below.
    const int32_t j = i > 0 ? Limit(i - resist, 0, 20) : Limit(i + resist, -20, 0);
    KnockbackVelocity(j, dx, dy);
    // Motion against the push is dropped. m_dVX needs no check because both MoveX versions
    // overwrite it while m_dKnockVX is nonzero.
    if (OppositeSigns(m_dKnockVX, m_dAX))
        m_dAX = 0;
    if (OppositeSigns(m_dKnockVY, m_dAY))
        m_dAY = 0;
    if (OppositeSigns(m_dKnockVY, m_dVY))
        m_dVY = 0;
    m_bKnockActive = 1;
}

void cGameChara::KnockbackVelocity(int32_t impact, double dx, double dy)
{
    if (impact == 0)
        return;
    // The impact is shared between the axes in proportion to |dx| and |dy|. With no direction at
    // all the knockback is cleared, which also avoids a division by zero.
    const double sum = std::fabs(dx) + std::fabs(dy);
    if (sum == 0) {
        m_dKnockVX = m_dKnockVY = 0;
        return;
    }
    const int32_t n = StepSubSteps();
    auto speed = [&](double d) {
        const double p = d * impact / sum;
        // Solves for the start speed that covers 16 * |p| pixels when it falls by 1/n each
        // sub-step. With n = 1, p = 7.5: (sqrt(961) - 1) / 2 = 15, and 15 + 14 + ... + 1 = 120
        // pixels.
        const double s = (std::sqrt(1 + std::fabs(p) * n * 128) - 1) / (2.0 * n);
        return p > 0 ? s : (p < 0 ? -s : 0.0);
    };
    m_dKnockVX = speed(dx);
    m_dKnockVY = speed(dy);
}

void cGameChara::ApplyKnockbackY()
{
    if (m_dKnockVY != 0) {
        // ResetPassSpeeds sets a flyer's m_dVY afresh, so the knockback is simply added.
        if (m_bFlying) {
            m_dVY += m_dKnockVY;
        } else if (m_dKnockVY > 0 && IsOnGround()) {
            m_dKnockVY = 0;
        } else {
            // A walker keeps m_dVY between passes, so the previous share is swapped for the
            // current one instead of piling up; gravity and jump speed remain in it.
            m_dVY = m_dVY - m_dPrevKnockVY + m_dKnockVY;
        }
    }
    m_dPrevKnockVY = m_dKnockVY;
}

// The speed falls by 1 over a full set of sub-steps, the rate that KnockbackVelocity assumes.
void cGameChara::CountDownKnockbackX() { TowardZero(m_dKnockVX, 1.0 / StepSubSteps()); }
void cGameChara::CountDownKnockbackY() { TowardZero(m_dKnockVY, 1.0 / StepSubSteps()); }

double cGameChara::JumpSpeedForHeight(double h) const
{
    const double g = PlayStage.m_dGravityPerStep;
    const double r = g * (g + 8 * h);
    // Up is negative. The formula assumes gravity is added before each move: g = 1 and h = 3 give
    // -3, then moves of -2 and -1, a rise of 3. A negative root term counts as 0.
    double v = (-g - std::sqrt(r > 0 ? r : 0)) / 2;
    if (m_nOperator == 0)
        v *= 0.99 - PlayStage.m_dGravity * 0.025;
    return v;
}

double cGameChara::JumpSpeedForHbl(int8_t n) const { return JumpSpeedForHeight(n * 16.0); }

int32_t cGameChara::JumpFrames(int8_t n) const
{
    const double g = PlayStage.m_dGravityPerStep;
    const int32_t nn = StepSubSteps();
    if (g == 0)
        return 1;
    const double v = JumpSpeedForHbl(n);
    // v / g is the negated number of sub-steps to the top. With g = 1, one sub-step, n = 31 and a
    // nonzero m_nOperator, v is -32, k is 33 and the result is 33 / 6 + 1 = 6 in whole numbers.
    const int32_t k = static_cast<int32_t>(nn - v / g);
    return k / nn / 6 + 1;
}

// ---------------------------------------------------------------- computer charas

int32_t cGameComChara::MoveX()
{
    // Knockback replaces the walking speed; m_dAX neither acts nor decays until it is over.
    if (m_dKnockVX != 0) {
        m_dVX = m_dKnockVX;
    } else if (m_dAX != 0) {
        Decelerate(m_dAX, m_bFrictionX);
        m_dVX += m_dAX;
    }
    const int32_t code = StepX(2);
    // StepX clamped it already: clamping again can move it only where the
    // first clamp did (code 3, a chara wider than the map).
    if (code == 3)
        UpdatePosX();
    return code == 3 ? 4 : code;
}

int32_t cGameComChara::MoveY()
{
    ApplyKnockbackY();
    if (m_dKnockVY == 0 && m_bFlying && m_dAY != 0) {
        Decelerate(m_dAY, m_bFrictionY);
        m_dVY += m_dAY;
    }
    const int32_t code = StepY(2);
    // As in MoveX: only a clamp that moved it (codes 3 and 6) may move it again.
    if (code == 3 || code == 6)
        UpdatePosY();
    // Code 6 belongs to both groups, so m_bFlying decides whether it is reported as 8 or 7.
    if (m_bFlying && (code == 3 || code == 6))
        return 8;
    if (!m_bFlying && (code == 5 || code == 6))
        return 7;
    return code;
}

int32_t cGameComChara::StartJump(cGameCommand* cmd)
{
    // Returns 1 whether or not the jump starts, so the result does not tell the caller which
    // happened.
    if (m_bAirborne || m_bHeadHit || m_bKnockActive || m_nAirCount)
        return 1;
    PlayCommandSound(cmd);
    if (cmd)
        m_dVY = cmd->m_dJumpSpeed;
    m_bJumping = m_bJumpCut = 1;
    m_bRiding = 0;
    return 1;
}

// ---------------------------------------------------------------- player charas

int32_t cGamePlayerChara::MoveX()
{
    if (m_dKnockVX != 0) {
        m_dVX = m_dKnockVX;
    } else if (m_dAX != 0) {
        Decelerate(m_dAX, m_bFrictionX);
        // A foot factor below 1 weakens the acceleration, stopping at 0 so that it cannot reverse:
        // with m_dBaseRate 3, one sub-step and factor 0.5, d is -0.025, and an m_dAX of 0.02
        // becomes 0.
        if (m_nFootEffect == 3 && m_nFootCount > 0) {
            const int32_t n = StepSubSteps();
            const double d = (m_dBaseRate / n / 60) * (m_dFootFactor - 1);
            if (m_dAX > 0) {
                m_dAX += d;
                if (m_dAX < 0)
                    m_dAX = 0;
            } else {
                m_dAX -= d;
                if (m_dAX > 0)
                    m_dAX = 0;
            }
        }
        m_dVX += m_dAX;
    }
    // The cap applies to knockback too. Unlike a computer chara, a player moves without StepX, and
    // the result is always 0.
    m_dVX = CapSpeed(m_dVX);
    m_dX += m_dVX;
    UpdatePosX();
    return 0;
}

int32_t cGamePlayerChara::MoveY()
{
    ApplyKnockbackY();
    if (m_dKnockVY == 0 && m_bFlying && m_dAY != 0) {
        Decelerate(m_dAY, m_bFrictionY);
        m_dVY += m_dAY;
    }
    const int32_t code = StepY(m_bFlying ? 0 : 2);
    UpdatePosY();
    if (!m_bFlying && (code == 5 || code == 6))
        return 7;
    return code;
}

int32_t cGamePlayerChara::StartJump(cGameCommand* cmd)
{
    // One call per flow pass takes effect: RunFlows clears m_bJumpDone before the flows, and if it
    // is still 0 afterwards resets the hold state itself.
    if (m_bFlying || m_bJumpDone || !cmd)
        return 0;
    const int32_t n = StepSubSteps();
    const cEdCommand* def = cmd->m_lpDef;
    const int32_t kind = def && def->m_Params.Count() > 0 ? def->m_Params.At(0) : JUMP_FIXED;
    const cGameFlow* flow = Play().Running().flow;
    const bool flowHasKeys = flow && !flow->m_KeyConds.empty();
    // A key-decided jump is held while the running flow's last key condition
    // holds for this player's input now.
    const cInputState* in = Input();
    const cEdKeyCond* last = flowHasKeys ? flow->m_KeyConds.back() : nullptr;
    bool held = kind == JUMP_FIXED ? true : (last && in && CheckKeyCondition(*in, *last));
    if (kind == JUMP_HOLD_SPEED && def && def->m_Params.Count() > 4) {
        // Speeds are given in tenths per frame, heights in units of 16 pixels. With one sub-step,
        // speeds 50 and 10 and heights 4 and 2, an m_dAX of 3 gives 2 * 3 / 5 + 2 = 3.2, cut to 3,
        // so 48 pixels. The slope starts at zero speed, not at s3.
        const double s1 = def->m_Params.At(1) / (n * 10.0);
        const double s3 = def->m_Params.At(3) / (n * 10.0);
        const int32_t h1 = def->m_Params.At(2), h4 = def->m_Params.At(4);
        const double a = std::fabs(m_dAX);
        int32_t height;
        if (a >= s1)
            height = h1;
        else if (a <= s3)
            height = h4;
        else
            height = s1 != 0 ? static_cast<int32_t>((h1 - h4) * a / s1 + h4) : h1;
        cmd->m_dJumpSpeed = JumpSpeedForHeight(height * 16.0);
    }
    if (held && !m_bJumpBlocked) {
        ++m_nHoldCount;
        if (m_nHoldCount < cmd->m_nDuration || (m_bJumpCut && !m_bRiding) || !m_bJumpReady || m_bHeadHit ||
            (m_dVY >= 0 && !m_bRiding)) {
            // A jump can start only within the first n counts of a hold, so a key kept down since
            // before landing does not trigger one.
            if (!m_bAirborne && m_nHoldCount <= n && (!m_bJumpCut || m_bRiding) && m_bJumpReady && !m_bHeadHit &&
                !m_bKnockActive && !cmd->m_bJumpStarted) {
                m_bJumping = 1;
                if (!m_bRiding) {
                    m_dVY = cmd->m_dJumpSpeed;
                    cmd->m_bJumpStarted = 1;
                    // A rider waits for the last sub-step before leaving its carrier. The factor
                    // is the float value of 1.02, slightly different from the double.
                    PlayCommandSound(cmd);
                } else if (Play().SubStep() == n) {
                    m_bRiding = 0;
                    m_dVY = cmd->m_dJumpSpeed * static_cast<double>(1.02f);
                    cmd->m_bJumpStarted = 1;
                    PlayCommandSound(cmd);
                }
            }
        } else {
            // The full hold time is used up: the jump can no longer be shortened, and m_bJumpReady
            // stays 0 until a release or a landing.
            m_bJumpCut = 1;
            m_bJumpReady = 0;
        }
    } else {
        // Letting go early while rising cuts the speed to 30 percent, for example -10 to -3, for a
        // lower jump. m_bJumpCut keeps this from happening twice.
        if (m_nHoldCount >= 1 && m_nHoldCount <= cmd->m_nDuration - 1 && !m_bJumpCut && !m_bHeadHit &&
            !m_bJumpBlocked && !m_bKnockActive) {
            m_bRiding = 0;
            if (m_dVY < 0)
                m_dVY *= 0.3;
            m_bJumpCut = 1;
        }
        m_nHoldCount = 0;
        m_bJumpReady = 1;
        m_bHeadHit = 0;
    }
    // The speed test keeps a jump that has just begun, with ground still underfoot, from being
    // reset at once. With key conditions the reset also waits until the key is no longer held.
    if (IsOnGround() && m_dVY >= 0) {
        if (!flowHasKeys) {
            m_nHoldCount = 0;
            m_bHeadHit = 0;
            m_bKnockActive = 0;
            m_bJumpReady = 1;
            cmd->m_bJumpStarted = 0;
        } else if (!held) {
            m_nHoldCount = 0;
            m_bHeadHit = 0;
            m_bKnockActive = 0;
            m_bJumpReady = 1;
            cmd->m_bJumpStarted = 0;
            cmd->m_nCountdown = 0;
        }
    }
    m_bJumpDone = 1;
    return 0;
}
