/*
 * Holds the shots in flight as heap copies and runs their movement, their hits on one another and
 * their removal. AddShot and RemoveShot keep the owning list and the faction lists in step; a shot
 * deleted from one alone would leave a dangling pointer in the other. Update drops finished shots
 * as it goes, and HitEachOther compares hit rectangles across factions.
 */
#include "game/play/PlayShots.h"

#include <algorithm>

#include "common/util/CheckedVector.h"
#include "game/data/GameGlobals.h"
#include "game/data/records/EdStage.h"
#include "game/play/GameShot.h"
#include "game/play/PlayScene.h"

namespace {
constexpr int32_t kHeroShotVanish = 3, kEnemyShotVanish = 4;  // the stage's auto-vanish records

bool ValidFaction(int32_t f) { return f >= 0 && f < kFactionCount; }
}

cPlayShots::cPlayShots() : m_FactionShots(kFactionCount) {}

cPlayShots::~cPlayShots() { Clear(); }

cGameShot* cPlayShots::AddShot(const cGameShot& shot)
{
    cGameShot* copy = new cGameShot(shot);
    m_Shots.push_back(copy);
    if (ValidFaction(copy->m_nFaction))
        m_FactionShots[static_cast<size_t>(copy->m_nFaction)].push_back(copy);
    else
        ReportBadIndex('V', copy->m_nFaction, kFactionCount, static_cast<int32_t>(sizeof(std::list<cGameShot*>)));
    return copy;
}

void cPlayShots::RemoveShot(cGameShot* shot)
{
    if (!shot)
        return;
    // m_nFaction must still be what it was in AddShot, because it alone chooses the faction list
    // that is searched.
    if (ValidFaction(shot->m_nFaction))
        m_FactionShots[static_cast<size_t>(shot->m_nFaction)].remove(shot);
    auto it = std::find(m_Shots.begin(), m_Shots.end(), shot);
    if (it != m_Shots.end())
        m_Shots.erase(it);
    delete shot;
}

void cPlayShots::Clear()
{
    for (auto& l : m_FactionShots)
        l.clear();
    for (cGameShot* s : m_Shots)
        delete s;
    m_Shots.clear();
}

void cPlayShots::Update(int32_t i)
{
    for (auto it = m_Shots.begin(); it != m_Shots.end();) {
        // The iterator steps on first, since RemoveShot erases the node of s; the other nodes of
        // the list stay valid.
        cGameShot* s = *it++;
        if (s->Update()) {
            RemoveShot(s);
            continue;
        }
        s->ApplyGravity();
        s->MoveY();
        s->MoveX();
        const int32_t record = s->m_nOperator == 0 ? kHeroShotVanish : kEnemyShotVanish;
        if ((i == 1 && s->IsShot() && s->IsBeyondAutoVanish(PlayStage.m_AutoVanish[record])) || s->HitsBlock())
            RemoveShot(s);
    }
}

void cPlayShots::HitEachOther()
{
    for (size_t j = 0; j < m_FactionShots.size(); ++j)
        for (size_t k = j + 1; k < m_FactionShots.size(); ++k)
            for (auto pi = m_FactionShots[j].begin(); pi != m_FactionShots[j].end();) {
                cGameShot* p = *pi++;
                for (auto qi = m_FactionShots[k].begin(); qi != m_FactionShots[k].end();) {
                    cGameShot* q = *qi++;
                    const bool pv = p->m_Def.m_bVanishOnShot != 0, qv = q->m_Def.m_bVanishOnShot != 0;
                    if ((!pv && !qv) || !p->m_rcHit.IsOverlap(q->m_rcHit))
                        continue;
                    // The values are copied out because q may be deleted before p is judged. With
                    // both vanishing on shots, 3 for p against 5 for q removes p and keeps q, and
                    // 4 against 4 removes both. If only one vanishes on shots, it goes whatever
                    // the values.
                    const int32_t ps = p->m_Def.m_byVanishValue, qs = q->m_Def.m_byVanishValue;
                    const bool removeP = pv && (!qv || ps <= qs);
                    if (qv && (!pv || qs <= ps))
                        RemoveShot(q);
                    if (removeP) {
                        // p is deleted here, so the inner walk has to end; pi already points past
                        // it.
                        RemoveShot(p);
                        break;
                    }
                }
            }
}

void cPlayShots::ForgetTarget(const cGameChara* chara)
{
    for (cGameShot* s : m_Shots)
        if (s->m_lpTarget == chara)
            s->m_lpTarget = nullptr;
}

void cPlayShots::ForgetChara(const cGameChara* chara)
{
    // The whole shot list: a chara copied from another may list shots that
    // are not its own.
    for (cGameShot* s : m_Shots) {
        if (s->m_lpTarget == chara)
            s->m_lpTarget = nullptr;
        RemoveFromPtrList(s->m_HitCharas, chara);
    }
}
