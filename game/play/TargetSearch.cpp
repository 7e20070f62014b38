/*
 * Searches chara lists by id, by filter or by distance. The nearest search drops null entries,
 * charas that have not appeared and those the filter rejects, then keeps one best candidate on
 * screen and one off it. Nothing is stored between calls, so each result reflects the lists as
 * they stand.
 */
#include "game/play/TargetSearch.h"

#include <cstdlib>

#include "game/data/GameGlobals.h"
#include "game/data/records/EdStage.h"
#include "game/play/GameChara.h"

bool cCharaFilter::Passes(const cGameChara& c) const
{
    if (m_bUseCharaId && c.m_Def.m_byCharaId != m_nCharaId)
        return false;
    if (c.m_bDead)
        return false;
    if (m_bExcludeId && c.m_nId == m_nExcludeId)
        return false;
    if (m_bExcludeInvincible1 && c.m_Def.m_byInvincible == 1)
        return false;
    if (m_bExcludeInvincible2 && c.m_Def.m_byInvincible == 2)
        return false;
    if (m_bExcludeBlocks && c.m_Def.m_byBlock)
        return false;
    return true;
}

// Tests neither death nor appearance, so a dead chara still listed is returned.
cGameChara* FindCharaById(int32_t id)
{
    for (cGamePlayerChara* p : Players.Raw())
        if (p && p->m_nId == id)
            return p;
    for (cGameComChara* c : CharaList)
        if (c->m_nId == id)
            return c;
    return nullptr;
}

cGameChara* FindFirstMatch(const std::list<cGameChara*>& list, const cCharaFilter& filter)
{
    // Unlike the nearest search, this also accepts a chara that has not appeared yet.
    for (cGameChara* c : list)
        if (c && filter.Passes(*c))
            return c;
    return nullptr;
}

cGameChara* FindNearestEx(int32_t x, int32_t y, const std::list<cGameChara*>& list, int32_t mode,
                          const cCharaFilter& filter)
{
    if (mode < 0 || mode > 2)
        return nullptr;
    cGameChara* best[2] = {};  // on screen, off screen
    int32_t bestDistance[2] = {};
    for (cGameChara* c : list) {
        if (!c || !c->m_bAppeared || !filter.Passes(*c))
            continue;
        // Mode 1 puts everyone in slot 0, so being on screen gives no advantage there.
        const int32_t side = mode == 1 || c->m_bOnScreen ? 0 : 1;
        if (mode == 2 && side == 1)
            continue;
        // Offsets of 30 and 40 count as 70, so a chara 60 away along one axis wins.
        const int32_t d = std::abs(c->CentreX() - x) + std::abs(c->CentreY() - y);
        // A later chara must be strictly nearer.
        if (!best[side] || d < bestDistance[side]) {
            best[side] = c;
            bestDistance[side] = d;
        }
    }
    // In mode 0 an on-screen chara at 500 beats an off-screen one at 100.
    return best[0] ? best[0] : best[1];
}

cGameChara* FindNearestChara(int32_t x, int32_t y, const std::list<cGameChara*>& list)
{
    cCharaFilter filter;
    filter.m_bExcludeInvincible2 = 1;
    return FindNearestEx(x, y, list, PlayStage.m_bNoDamageOffScreen ? 2 : 0, filter);
}
