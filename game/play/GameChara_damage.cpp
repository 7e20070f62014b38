// Damage to a chara that another chara or a shot touched: the power
// against its defence, the knockback, the triggers, and the invincibility
// and same-attacker immunity that keep one attacker from hurting it every
// sub-step.
#include <algorithm>
#include <cstdint>
#include <list>

#include "game/data/records/EdStage.h"
#include "game/play/GameChara.h"
#include "game/play/GameShot.h"
#include "game/play/PlayScene.h"

namespace {
constexpr int64_t kMaxDamage = 999999;

int32_t SubStepsN() { return Play().SubSteps(); }

// The HP change of a hit of power p against defence d: a positive power
// less the defence (0..999999) is lost; any other power is used as it is.
int32_t HpChangeOfHit(int32_t power, int32_t defence)
{
    int64_t d = power;
    if (d > 0)
        d = std::min(kMaxDamage, std::max<int64_t>(0, d - defence));
    return static_cast<int32_t>(std::min<int64_t>(-d, INT32_MAX));
}

// The attacker's hit effect (0 none) where the two hit ranges meet.
void AddHitEffect(int32_t effect, const cRectD& attacker, const cRectD& victim, int32_t multiplier)
{
    if (effect == 0 || !HasPlay())
        return;
    Play().Pictures().AddEffect().CreateAtHit(effect, attacker, victim, multiplier);
}
}

// The HP change of a hit, then the hit effect and the knockback, then
// triggers 1 (a power) and 2 (an impact).
template <class Impact>
int32_t cGameChara::TakeHit(int32_t power, int32_t impact, Impact knock)
{
    const int32_t result = ChangeHp(HpChangeOfHit(power, m_Def.m_nDefence), 0, 1);
    knock();
    if (power != 0)
        FireTrigger(1);
    if (impact != 0)
        FireTrigger(2);
    return result;
}

int32_t cGameChara::DamageByChara(const cGameChara& attacker)
{
    return TakeHit(attacker.m_Def.m_nBodyHitPower, attacker.m_Def.m_byBodyHitImpact, [&] {
        AddHitEffect(attacker.m_Def.m_sBodyHitEffect, attacker.m_HitChara.m_Rect, m_HitChara.m_Rect, attacker.Giant());
        ImpactFromChara(attacker);
    });
}

int32_t cGameChara::DamageByShot(const cGameShot& shot)
{
    return TakeHit(shot.m_Def.m_nPower, shot.m_Def.m_byImpact, [&] {
        AddHitEffect(shot.m_Def.m_sEffect, shot.m_rcHit, m_HitShot.m_Rect, shot.Giant());
        ImpactFromShot(shot);
    });
}

void cGameChara::ImpactFromChara(const cGameChara& attacker)
{
    const double dx = attacker.m_dVX;
    double dy = attacker.m_dVY;
    // A walker pushes down only when it falls onto this chara.
    if (!attacker.m_bFlying && dy < 8.0 * SubStepsN() * PlayStage.m_dGravityPerStep)
        dy = 0;
    ApplyImpact(attacker.m_Def.m_byBodyHitImpact, dx, dy);
}

void cGameChara::ImpactFromShot(const cGameShot& shot)
{
    if (shot.IsShot())
        ApplyImpact(shot.m_Def.m_byImpact, shot.m_dVX, shot.m_dVY);
    else
        ApplyImpact(shot.m_Def.m_byImpact, shot.m_nFacing ? 1 : -1, 0);
}

void cGameChara::StartImmunity(int32_t attackerId)
{
    const cEdStage& st = PlayStage;
    const bool hero = m_nOperator == 0;
    const int32_t n = SubStepsN();
    m_nInvincible = (hero ? st.m_nHeroImmune : st.m_nEnemyImmune) * n;
    cImmunity node;
    node.m_nAttacker = attackerId;
    node.m_nCount = (hero ? st.m_nHeroImmuneSame : st.m_nEnemyImmuneSame) * n;
    m_Immunity.push_back(node);
    ++m_nImmunityCount;
}

void cGameChara::StartShotImmunity()
{
    const cEdStage& st = PlayStage;
    m_nInvincible = (m_nOperator == 0 ? st.m_nHeroImmune : st.m_nEnemyImmune) * SubStepsN();
}

int32_t cGameChara::IsImmuneTo(int32_t attackerId) const
{
    if (m_nInvincible > 0)
        return 1;
    for (const cImmunity& i : m_Immunity)
        if (i.m_nAttacker == attackerId)
            return 1;
    return 0;
}
