#include "game/play/PlayScene.h"

#include <algorithm>

#include "game/data/GameGlobals.h"
#include "game/data/records/EdStage.h"
#include "game/play/GameShot.h"
#include "game/shell/Game.h"

cPlayScene* g_lpPlay = nullptr;

cPlayScene::cPlayScene()
{
    AddStateHandlers();
    m_FactionCharas.resize(kFactionCount);
    m_Outcome.StartSession();
    g_lpPlay = this;
}

cPlayScene::~cPlayScene()
{
    ClearWorld();
    ClearMessages(m_Messages);
    BlockMap.Clear();
    ReleaseStageGraphics();
    ReleasePictures();
    if (g_lpPlay == this)
        g_lpPlay = nullptr;
}

int32_t cPlayScene::SubSteps() const { return PlayStage.m_nHitSubSteps > 0 ? PlayStage.m_nHitSubSteps : 1; }

cGamePlayerChara* cPlayScene::Player1() const { return Players.empty() ? nullptr : Players.At(0); }

void cPlayScene::ClearWorld()
{
    // Shots first: they leave the lists of the charas they aim at.
    m_Shots.Clear();
    for (cGameChara* c : Players.Raw())
        delete c;
    Players.clear();
    for (cGameComChara* c : CharaList)
        delete c;
    CharaList.clear();
    m_Items.Clear();
    for (auto& l : m_FactionCharas)
        l.clear();
    m_Activation.Clear();
    m_Running = cRunningFlow();
}

void cPlayScene::MoveToFaction(cGameChara& c, int32_t f)
{
    for (auto& l : m_FactionCharas)
        l.remove(&c);
    c.m_nFaction = f;
    m_FactionCharas[static_cast<size_t>(f)].push_back(&c);
}

void cPlayScene::DetachChara(cGameComChara* chara)
{
    if (!chara)
        return;
    // Charas that aim at it lose their target; it leaves its target's list.
    for (cGameChara* t : chara->m_TargetedBy)
        if (t->m_lpTarget == chara)
            t->m_lpTarget = nullptr;
    if (chara->m_lpTarget)
        RemoveFromPtrList(chara->m_lpTarget->m_TargetedBy, static_cast<cGameChara*>(chara));
    for (cGamePlayerChara* p : Players.Raw())
        if (p && p->m_lpTarget == chara)
            p->m_lpTarget = nullptr;
    for (cGameComChara* c : CharaList)
        if (c != chara && c->m_lpTarget == chara)
            c->m_lpTarget = nullptr;
    // Shots aimed at it fly on without a target.
    m_Shots.ForgetChara(chara);
    chara->m_AimingShots.clear();
    // Riders of a carrier remember it by id only.
    if (chara->m_nFaction >= 0 && chara->m_nFaction < kFactionCount)
        m_FactionCharas[static_cast<size_t>(chara->m_nFaction)].remove(chara);
    if (m_Running.chara == chara)
        m_Running = cRunningFlow();
    // A walk of the list goes on past the removed node.
    m_Activation.Remove(CharaList.Raw(), chara);
    delete chara;
}
