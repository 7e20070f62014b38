// Faction hits, once per sub-step: shots hurt the charas of other factions,
// charas of different factions hurt each other on contact, and shots of
// different factions may put each other out. Only the faction lists are
// walked, so objects of one faction are never compared with each other; one
// attacker is kept from hurting the same victim every sub-step by the
// victim's immunity lists, a shot by its list of charas already hit.
#include <algorithm>

#include "game/data/GameGlobals.h"
#include "game/data/SoundRequest.h"
#include "game/data/records/EdStage.h"
#include "game/play/GameShot.h"
#include "game/play/PlayScene.h"

namespace {
constexpr int32_t kSoundHit = 7, kHitSoundCharaDies = 9;

// A chara takes part in contact hits: not a block chara, appeared, not
// dying, and on screen when the stage spares what is off it.
bool CanTouch(const cGameChara& c, bool onScreenOnly)
{
    return !c.m_Def.m_byBlock && c.m_bAppeared && !c.m_bDead && (!onScreenOnly || c.m_bOnScreen);
}

// A shot does something to a chara it meets: a power, an impact or an item.
bool ShotAffects(const cGameShot& s)
{
    return s.m_Def.m_nPower != 0 || s.m_Def.m_byImpact != 0 || s.m_Def.m_byItemSource != 0;
}

// A shot can hit k: k has appeared, is not dying, does not let shots pass
// ("無敵" 2), was not hit by it before, and both are on screen when the
// stage spares what is off it.
bool ShotCanHit(const cGameShot& s, const cGameChara& k, bool onScreenOnly)
{
    if (onScreenOnly && (!s.m_bOnScreen || !k.m_bOnScreen))
        return false;
    if (!k.m_bAppeared || k.m_bDead || k.m_Def.m_byInvincible == 2 || !k.m_HitShot.m_Rect.IsOverlap(s.m_rcHit))
        return false;
    return std::find(s.m_HitCharas.begin(), s.m_HitCharas.end(), &k) == s.m_HitCharas.end();
}
}

int32_t cPlayScene::CheckGroupHits()
{
    int32_t r = 0;
    const size_t step = static_cast<size_t>(m_nSubStep - 1);
    if (step < m_SubStepMarks.size() && m_SubStepMarks[step])
        r = HitShotsWithCharas();
    if (!r)
        r = HitCharasWithCharas();
    if (!r)
        m_Shots.HitEachOther();
    return r;
}

int32_t cPlayScene::HitShotsWithCharas()
{
    const bool onScreenOnly = PlayStage.m_bNoDamageOffScreen != 0;
    for (size_t u = 0; u < m_Shots.FactionCount(); ++u) {
        const auto& shots = m_Shots.OfFaction(u);
        for (auto it = shots.begin(); it != shots.end();) {
            cGameShot* s = *it++;
            bool vanish = false;
            for (size_t v = 0; v < m_FactionCharas.size(); ++v) {
                if (v == u)
                    continue;
                for (cGameChara* k : m_FactionCharas[v]) {
                    if (!ShotCanHit(*s, *k, onScreenOnly))
                        continue;
                    if (const int32_t r = ShotMeetsChara(*s, *k, vanish))
                        return r;
                }
            }
            if (vanish)
                m_Shots.RemoveShot(s);
        }
    }
    return 0;
}

int32_t cPlayScene::ShotMeetsChara(cGameShot& s, cGameChara& k, bool& vanish)
{
    k.FireTrigger(7);
    if (!ShotAffects(s) || k.IsShotImmune())
        return 0;
    if (k.DamageByShot(s)) {
        if (k.m_nOperator != 0)
            PlaySe(kHitSoundCharaDies);
        const int32_t r = KillChara(&k);
        if (r == PLAY_CLEAR || r == PLAY_DIE)
            return r;
    } else {
        PlaySe(kSoundHit);
        k.StartShotImmunity();
    }
    // A blade cuts on through everything; a shot goes on through what it pierces.
    const bool pierces = !s.IsShot() || (k.m_Def.m_byBlock ? s.m_Def.m_bPassBlockCharas : s.m_Def.m_bPassCharas);
    if (pierces)
        s.m_HitCharas.push_back(&k);
    else
        vanish = true;
    // The item a shot carries is taken by player 1 whoever the shot hit; its
    // commands may clear the stage or kill the hero.
    if (s.m_Def.m_byItemSource != 0)
        return cPlayItems::TakePalette(s.m_Def.m_byItemSource, s.m_Def.m_sItem, Player1());
    return 0;
}

int32_t cPlayScene::HitCharasWithCharas()
{
    const bool onScreenOnly = PlayStage.m_bNoDamageOffScreen != 0;
    // Tested per pair: a chara defeated by one pair is dying for the next.
    // Only a meeting runs anything, so a chara's own test is made again
    // after each of its meetings; the ranges, the cheaper test, go first.
    for (size_t i = 0; i < m_FactionCharas.size(); ++i)
        for (size_t j = i + 1; j < m_FactionCharas.size(); ++j) {
            if (m_FactionCharas[j].empty())
                continue;
            for (cGameChara* l : m_FactionCharas[i]) {
                if (!CanTouch(*l, onScreenOnly))
                    continue;
                for (cGameChara* n : m_FactionCharas[j]) {
                    if (!l->m_HitChara.m_Rect.IsOverlap(n->m_HitChara.m_Rect) || !CanTouch(*n, onScreenOnly))
                        continue;
                    if (const int32_t r = CharasMeet(*l, *n))
                        return r;
                    if (!CanTouch(*l, onScreenOnly))
                        break;
                }
            }
        }
    return 0;
}

int32_t cPlayScene::CharasMeet(cGameChara& l, cGameChara& n)
{
    l.FireTrigger(4);
    n.FireTrigger(4);
    const bool hurtL = n.HasContactAttack() && !l.IsImmuneTo(n.m_nId);
    const int32_t deadL = hurtL ? l.DamageByChara(n) : 0;
    const bool hurtN = l.HasContactAttack() && !n.IsImmuneTo(l.m_nId);
    const int32_t deadN = hurtN ? n.DamageByChara(l) : 0;
    if (!hurtL && !hurtN)
        return 0;
    PlaySe(kSoundHit);
    struct {
        cGameChara& victim;
        const cGameChara& attacker;
        bool hurt;
        int32_t dead;
    } const sides[] = {{l, n, hurtL, deadL}, {n, l, hurtN, deadN}};
    for (const auto& s : sides) {
        if (!s.hurt)
            continue;
        if (!s.dead) {
            s.victim.StartImmunity(s.attacker.m_nId);
            continue;
        }
        if (s.victim.m_nOperator != 0)
            PlaySe(kHitSoundCharaDies);
        const int32_t r = KillChara(&s.victim);
        if (r == PLAY_CLEAR || r == PLAY_DIE)
            return r;
    }
    return 0;
}
