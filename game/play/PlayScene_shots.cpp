// The scene's shots: adding, removing and their part of a sub-step.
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

// The scene keeps its own copy, held by pointer in two lists: m_Shots owns it, and the faction
// list only refers to it. A shot with a faction out of range is reported but still lives in
// m_Shots, so it moves and is deleted like the others.
cGameShot* cPlayScene::AddShot(const cGameShot& shot)
{
    cGameShot* copy = new cGameShot(shot);
    m_Shots.push_back(copy);
    if (ValidFaction(copy->m_nFaction))
        m_FactionShots[static_cast<size_t>(copy->m_nFaction)].push_back(copy);
    else
        ReportBadIndex('V', copy->m_nFaction, kFactionCount, static_cast<int32_t>(sizeof(std::list<cGameShot*>)));
    return copy;
}

// Both lists must lose the pointer before the delete. The faction list is found by the shot's
// present m_nFaction, so that value has to be the one it was added with.
void cPlayScene::RemoveShot(cGameShot* shot)
{
    if (!shot)
        return;
    if (ValidFaction(shot->m_nFaction))
        m_FactionShots[static_cast<size_t>(shot->m_nFaction)].remove(shot);
    auto it = std::find(m_Shots.begin(), m_Shots.end(), shot);
    if (it != m_Shots.end())
        m_Shots.erase(it);
    delete shot;
}

void cPlayScene::ClearShots()
{
    for (auto& l : m_FactionShots)
        l.clear();
    for (cGameShot* s : m_Shots)
        delete s;
    m_Shots.clear();
}

void cPlayScene::UpdateShots(int32_t i)
{
    for (auto it = m_Shots.begin(); it != m_Shots.end();) {
        // Step on first: RemoveShot erases this shot's node, and an iterator still on it would be
        // invalid.
        cGameShot* s = *it++;
        if (s->Update()) {
            RemoveShot(s);
            continue;
        }
        s->ApplyGravity();
        s->MoveY();
        s->MoveX();
        const int32_t record = s->m_nOperator == 0 ? kHeroShotVanish : kEnemyShotVanish;
        // The auto-vanish borders are tested in sub-step 1 only, blocks in every sub-step.
        if ((i == 1 && s->IsShot() && s->IsBeyondAutoVanish(PlayStage.m_AutoVanish[record])) || s->HitsBlock())
            RemoveShot(s);
    }
}
