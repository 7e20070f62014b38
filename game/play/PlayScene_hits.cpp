// Faction hits: charas of different factions hurt each other on contact,
// once per sub-step. Only the faction lists are walked, so objects of one
// faction are never compared with each other; one attacker is kept from
// hurting the same victim every sub-step by the victim's immunity lists.
#include "game/data/GameGlobals.h"
#include "game/data/SoundRequest.h"
#include "game/data/records/EdStage.h"
#include "game/play/PlayScene.h"

namespace {
constexpr int32_t kSoundHit = 7, kSoundCharaDies = 9;

// A chara takes part in contact hits: not a block chara, appeared, not
// dying, and on screen when the stage spares what is off it.
bool CanTouch(const cGameChara& c, bool onScreenOnly)
{
    return !c.m_Def.m_byBlock && c.m_bAppeared && !c.m_bDead && (!onScreenOnly || c.m_bOnScreen);
}
}

int32_t cPlayScene::CheckGroupHits()
{
    return HitCharasWithCharas();
}

int32_t cPlayScene::HitCharasWithCharas()
{
    const bool onScreenOnly = PlayStage.m_bNoDamageOffScreen != 0;
    for (size_t i = 0; i < m_FactionCharas.size(); ++i)
        for (size_t j = i + 1; j < m_FactionCharas.size(); ++j)
            for (cGameChara* l : m_FactionCharas[i])
                for (cGameChara* n : m_FactionCharas[j]) {
                    // Tested per pair: a chara defeated by one pair is dying for the next.
                    if (!CanTouch(*l, onScreenOnly) || !CanTouch(*n, onScreenOnly) ||
                        !l->m_HitChara.m_Rect.IsOverlap(n->m_HitChara.m_Rect))
                        continue;
                    if (const int32_t r = CharasMeet(*l, *n))
                        return r;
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
            PlaySe(kSoundCharaDies);
        const int32_t r = KillChara(&s.victim);
        if (r == PLAY_CLEAR || r == PLAY_DIE)
            return r;
    }
    return 0;
}
