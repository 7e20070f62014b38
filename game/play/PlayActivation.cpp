/*
 * Refreshes the marks that say what has appeared, is on screen and is awake, and takes charas out
 * of a list while it may be walked. Update clears the group marks, passes them to each appeared
 * chara in a first walk, and only then reads them in a second one that also gathers the block
 * charas. Remove keeps both that gathered list and a running Walk free of the chara that leaves.
 */
#include "game/play/PlayActivation.h"

#include <algorithm>

#include "game/data/GameGlobals.h"
#include "game/play/GameShot.h"
#include "game/play/PlayScene.h"
#include "game/play/WalkAhead.h"

namespace {
constexpr size_t kGroupCount = 60;
}

void cPlayActivation::StartStage()
{
    m_AwakeMarks.assign(kGroupCount, 0);
}

void cPlayActivation::Update(cPlayScene& play)
{
    if (cGamePlayerChara* p = play.Player1()) {
        p->m_bAppeared = 1;
        p->m_bOnScreen = 1;
        p->m_bAwakeMark = 1;
    }
    // Zeroes the entries but adds none: their number comes from StartStage, which has to run
    // before the first pass.
    std::fill(m_AwakeMarks.begin(), m_AwakeMarks.end(), 0);
    cWalkAhead<cGameComChara> ahead(CharaList.Raw());
    for (cGameComChara* c : CharaList) {
        if (const cGameComChara* n = ahead.Next()) {
            __builtin_prefetch(&n->m_Def.m_Conditions);
            __builtin_prefetch(&n->m_Def.m_sGroup);
            __builtin_prefetch(&n->m_dX);
            __builtin_prefetch(&n->m_bAppeared);
            __builtin_prefetch(&n->m_bActivated);
        }
        if (play.CheckCharaConditions(*c)) {
            c->m_bAppeared = 1;
            c->m_bOnScreen = c->IsOnScreen();
            c->UpdateScreenActivation(m_AwakeMarks);
        } else {
            c->m_bAppeared = 0;
            c->m_bOnScreen = 0;
        }
    }
    m_BlockCharas.clear();
    cWalkAhead<cGameComChara> ahead2(CharaList.Raw());
    for (cGameComChara* c : CharaList) {
        if (const cGameComChara* n = ahead2.Next()) {
            __builtin_prefetch(&n->m_rcScreen);
            __builtin_prefetch(&n->m_Def.m_byBlock);
            __builtin_prefetch(&n->m_bAirborne);
            __builtin_prefetch(&n->m_bActivated);
        }
        // A chara whose conditions failed is not awake even if its group is, since UpdateAwake is
        // then not called.
        c->m_bAwake = c->m_bAppeared && c->UpdateAwake(m_AwakeMarks) ? 1 : 0;
        if (c->m_Def.m_byBlock && c->m_bAppeared)
            m_BlockCharas.push_back(c);
    }
    for (cGameItem* item : ItemList) {
        if (play.CheckItemConditions(*item)) {
            item->m_bAppeared = 1;
            item->m_bOnScreen = item->IsOnScreen();
        } else {
            item->m_bAppeared = 0;
            item->m_bOnScreen = 0;
        }
    }
    for (cGameShot* s : play.Shots().All()) {
        s->m_bAppeared = 1;
        s->m_bOnScreen = s->IsOnScreen();
    }
}

void cPlayActivation::Remove(cCharaList& l, cGameComChara* c)
{
    RemoveFromPtrList(m_BlockCharas, c);
    auto it = std::find(l.begin(), l.end(), c);
    if (it != l.end()) {
        // A walk of the list goes on past the removed node.
        if (m_lpWalkList == &l && m_itWalkNext == it)
            ++m_itWalkNext;
        // Erasing from a std::list leaves iterators to other nodes valid, so Walk can go on from
        // m_itWalkNext after its current chara is erased.
        l.erase(it);
    }
    if (m_lpWalkChara == c)
        m_lpWalkChara = nullptr;
}
