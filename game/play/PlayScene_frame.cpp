// One frame of play (the Play state): input, play time and time limit,
// trigger guards, then N sub-steps of world update in a fixed order —
// activation, life timers, the block charas, the player, the other charas,
// shots, auto-vanish, hits and pickup — and the drawing. Flows, triggers and
// collisions see each other's results in this order, so it is kept exactly.
#include <algorithm>
#include <iterator>

#include "common/log/Log.h"
#include "common/platform/Sys.h"
#include "common/util/Timer.h"
#include "game/data/GameGlobals.h"
#include "game/data/SoundRequest.h"
#include "game/data/records/EdStage.h"
#include "game/data/records/EdSystem.h"
#include "game/data/records/InputState.h"
#include "game/play/GameShot.h"
#include "game/play/PlayConditions.h"
#include "game/play/PlayScene.h"
#include "game/play/WalkAhead.h"
#include "game/shell/Game.h"
#include "game/shell/Input.h"
#include "game/shell/ShellState.h"
#include "game/shell/StartUp.h"

namespace {
constexpr int32_t kMaxPlayTime = 599999;
constexpr int32_t kSoundPlayerDies = 8, kSoundCharaDies = 9;

bool ReplayMode() { return Game.m_nPlayMode == 3; }
bool BothSides(const cGameChara& c) { return (c.m_bLeft && c.m_bRight) || (c.m_bUp && c.m_bDown); }

// The lines that a chara's step reads (the chara up to its drop item, its
// first flows), asked for while the chara before it steps: a stage's charas
// do not fit in the second-level cache, and each would otherwise be waited
// for line by line.
void PrefetchForStep(const cGameComChara* c)
{
    PrefetchBytes(c, &c->m_DropItem);
    const cGameFlow* f = c->m_Flows.data();
    PrefetchBytes(f, f + std::min<size_t>(c->m_Flows.size(), 3));
}
}

int cPlayScene::StatePlay()
{
    if (UpdatePlay())
        Draw(1, 0, 1, 1);
    return 0;
}

int32_t cPlayScene::UpdatePlay()
{
    if (m_bQuit) {
        SysPostClose(g_hMainWnd);
        return 0;
    }
    if (CheckPauseKey()) {
        m_nSubState = 0;
        m_nState = 3;
        return 0;
    }
    if (CheckReplaySaveKeys())
        return 0;
    ++m_nFrameCount;
    if (ReadPlayInput())
        return 0;
    CountPlayTime();
    cGamePlayerChara* p = Player1();
    if (CountDownTimeLimit(-1)) {
        if (p && !p->m_bDead)
            KillPlayer();
        return 0;
    }
    if (!p)
        return 1;
    // Once per frame: the trigger guards (of the charas that are not
    // dying), and the fixed screen positions that warps set for one frame.
    p->ClearTriggerGuards();
    p->m_bFixedScreenX = p->m_bFixedScreenY = 0;
    for (cGameComChara* c : CharaList) {
        if (!c->m_bDead)
            c->ClearTriggerGuards();
        c->m_bFixedScreenX = c->m_bFixedScreenY = 0;
    }
    return StepWorld(*p) ? 0 : 1;
}

int32_t cPlayScene::ReadPlayInput()
{
    cInputState& in = PlayerInput(InputStates);
    cGamePlayerChara* p = Player1();
    if (ReplayMode()) {
        // The recorded words were filtered when they were played. Played
        // out, the stage starts again from its banner, as recorded.
        if (cPlayReplay::PlayFrame(in)) {
            PlayData.ApplyRetry(true, Game.m_nPlayMode, g_bStageFilePlay != 0);
            Restart(1);
            return 1;
        }
    } else {
        if (p && p->m_bIgnoreDir)
            in.ClearDirection();
        if (p && p->m_bIgnoreButtons)
            in.ClearButtons();
        // A button held through a menu does not reach the player until released.
        if (in.m_wButtons == 0)
            m_bInputLatch = 0;
        else if (m_bInputLatch)
            in.ClearButtons();
        cPlayReplay::RecordFrame(in);
    }
    in.RecordHistory();
    in.UpdateKeyLog();
    return 0;
}

void cPlayScene::CountPlayTime()
{
    if (m_nPlayTime >= kMaxPlayTime)
        return;
    ++m_nPlayFrames;
    m_nPlayTime = std::min(kMaxPlayTime, m_nPlayFrames * 100 / 60);
}

int32_t cPlayScene::CountDownTimeLimit(int32_t delta)
{
    if (m_Outcome.TimeLimitOff() || !CountEvery(1, 60))
        return 0;
    return m_Outcome.ChangeTimeLimit(delta) ? 1 : 0;
}

// ---------------------------------------------------------------- sub-steps

template <class Step>
int32_t cPlayScene::WalkCharas(Step step)
{
    return m_Activation.Walk(CharaList.Raw(), step);
}

int32_t cPlayScene::StepWorld(cGamePlayerChara& p)
{
    const int32_t n = SubSteps();
    for (int32_t i = 1; i <= n; ++i) {
        m_nSubStep = i;
        ++m_nSubStepTotal;
        UpdateActivation();
        // While player 1 is dying the charas, the player and removals stand
        // still; shots and the scroll go on.
        const bool dying = p.m_bDead != 0;
        BeginCharaSubStep(dying);
        p.CountDownImmunity();
        p.ClearContactFlags();
        p.SavePrevPos();
        p.SavePrevDirection();
        p.SavePrevState();
        m_Screen.Advance();
        if (!dying && (BlockCharaPass() || PlayerPass(p) || CharaPass()))
            return 1;
        m_Shots.Update(i);
        if (dying)
            continue;
        if (i == 1)
            AutoVanish();
        if (ResolveHits(p))
            return 1;
    }
    return 0;
}

void cPlayScene::BeginCharaSubStep(bool dying)
{
    // One walk for both: a chara's countdowns and marks are its own, and a
    // chara removed by its life timer changes only the target links of the
    // others, so the order of the two per chara is that of two walks.
    cWalkAhead<cGameComChara> ahead(CharaList.Raw());
    WalkCharas([&](cGameComChara* c) {
        if (const cGameComChara* n = ahead.Next()) {
            __builtin_prefetch(&n->m_bDead);
            __builtin_prefetch(&n->m_nLifeTimer);
            __builtin_prefetch(&n->m_nInvincible);
            __builtin_prefetch(&n->m_dX);
            __builtin_prefetch(&n->m_dPrevX);
        }
        if (!dying && !c->m_bDead && c->m_nLifeTimer != kLifeUnlimited && --c->m_nLifeTimer < 0) {
            DetachChara(c);
            return 0;
        }
        c->CountDownImmunity();
        c->ClearContactFlags();
        c->SavePrevPos();
        return 0;
    });
    if (dying)
        return;
    m_Items.CountDownLifeTimers();
}

int32_t cPlayScene::DefeatAfterFlows(cGameComChara* c)
{
    const int32_t r = DefeatChara(c);
    if (SystemData.m_bDeathEffectByCommand) {
        // The chara stays to show its death, unless the stage is over.
        if (r == 1) {
            DetachChara(c);
            return 1;
        }
        PlaySe(kSoundCharaDies);
    } else {
        DetachChara(c);
    }
    return r != 0 ? 1 : 0;
}

void cPlayScene::MoveChara(cGameComChara& c, bool& vanish, bool& crushed)
{
    vanish = c.MoveX() == 4;
    crushed = CollideX(c) == PLAY_DIE;
    c.ApplyGravity();
    const int32_t my = c.MoveY();
    crushed = crushed || my == 7;
    vanish = vanish || my == 8;
    crushed = CollideY(c) == PLAY_DIE || crushed;
}

int32_t cPlayScene::AfterMove(cGameComChara* c, bool vanish, bool crushed)
{
    if (crushed) {
        PlaySe(kSoundCharaDies);
        const int32_t r = DefeatChara(c);
        if (r == 1)
            DetachChara(c);
        return r != 0 ? 1 : 0;
    }
    if (vanish) {
        DetachChara(c);
        return 0;
    }
    c->CountDownKnockbackX();
    c->CountDownKnockbackY();
    return 0;
}

int32_t cPlayScene::BlockCharaPass()
{
    // Only a block chara gathered by the activation pass can move here:
    // nothing since then makes a chara appear or turns one into a block
    // (no flow has run), so without any the walk is skipped.
    if (m_Activation.BlockCharas().empty())
        return 0;
    return WalkCharas([&](cGameComChara* c) {
        if (!c->m_Def.m_byBlock || c->m_bDead || !c->m_bAppeared || !c->m_bAwake)
            return 0;
        c->FireTrigger(0);
        m_Outcome.ClearDeathMark();
        if (c->RunFlows(0) == 1)
            return DefeatAfterFlows(c);
        if (m_Outcome.DeathsMarked() && RemoveDeadCharas())
            return 1;
        if (!m_Activation.WalkChara())
            return 0;
        bool vanish = false, crushed = false;
        MoveChara(*c, vanish, crushed);
        return AfterMove(c, vanish, crushed);
    });
}

int32_t cPlayScene::PlayerDies(const char* reason)
{
    ErrorLog(reason);
    KillPlayer();
    return 1;
}

int32_t cPlayScene::PlayerSqueezed(cGamePlayerChara& p, const char* reason)
{
    ErrorLogF("Player[P1].LRUD = %d,%d,%d,%d", p.m_bLeft, p.m_bRight, p.m_bUp, p.m_bDown);
    p.RestorePrevPos();
    return PlayerDies(reason);
}

int32_t cPlayScene::PlayerPass(cGamePlayerChara& p)
{
    p.FireTrigger(0);
    m_Outcome.ClearDeathMark();
    if (p.RunFlows(0)) {
        KillPlayer();
        return 1;
    }
    if (m_Outcome.EndRequest() == 1) {
        ClearStage();
        m_nState = 4;
        return 1;
    }
    if (m_Outcome.EndRequest() == 2) {
        KillPlayer();
        return 1;
    }
    if (m_Outcome.DeathsMarked() && RemoveDeadCharas())
        return 1;
    cPlayItems::ApplyFootBlockEffect(*this, p);
    if (p.m_bRiding)
        MoveWithCarrier(p);
    p.MoveX();
    KeepInScreenX(p);
    if (CollideX(p) == PLAY_DIE)
        return PlayerDies("Dead 1");
    KeepInScreenX(p);
    p.ApplyGravity();
    if (p.MoveY() == 7)
        return PlayerDies("Dead 2");
    if (KeepInScreenY(p) == PLAY_DIE)
        return PlayerDies("Dead 3");
    if (CollideY(p) == PLAY_DIE)
        return PlayerDies("Dead 4");
    if (KeepInScreenY(p) == PLAY_DIE)
        return PlayerDies("Dead 5");
    // A block just summoned over the player spares it the squeezes for a
    // moment (the grace countdown of the flow passes).
    const bool spared = p.m_nGrace != 0;
    if (!spared && BothSides(p))
        return PlayerSqueezed(p, "Dead SP");
    if (SolidContact(p) == PLAY_DIE && !p.m_bDead && !spared)
        return PlayerDies("Dead 6");
    if ((p.m_bLeft || p.m_bRight) && CollideXBoth(p) == PLAY_DIE && !p.m_bDead && !spared)
        return PlayerDies("Dead 7");
    if ((p.m_bUp || p.m_bDown) && CollideYBoth(p) == PLAY_DIE && !p.m_bDead && !spared)
        return PlayerDies("Dead 8");
    if (!spared && BothSides(p))
        return PlayerSqueezed(p, "Dead 9");
    p.CountDownKnockbackX();
    p.CountDownKnockbackY();
    return 0;
}

int32_t cPlayScene::CharaPass()
{
    return WalkCharas([&](cGameComChara* c) {
        if (const cGameComChara* n = m_Activation.WalkNext())
            PrefetchForStep(n);
        if (c->m_Def.m_byBlock || c->m_bDead || !c->m_bAppeared || !c->m_bAwake)
            return 0;
        c->FireTrigger(0);
        m_Outcome.ClearDeathMark();
        if (c->RunFlows(0) == 1) {
            if (c->m_bVanish) {
                DetachChara(c);
                return 0;
            }
            return DefeatAfterFlows(c);
        }
        if (m_Outcome.DeathsMarked() && RemoveDeadCharas())
            return 1;
        if (!m_Activation.WalkChara())
            return 0;
        if (c->m_bRiding)
            MoveWithCarrier(*c);
        bool vanish = false, crushed = false;
        MoveChara(*c, vanish, crushed);
        crushed = SolidContact(*c) == PLAY_DIE || crushed;
        CollideXBoth(*c);
        CollideYBoth(*c);
        return AfterMove(c, vanish, crushed || BothSides(*c));
    });
}

void cPlayScene::AutoVanish()
{
    const cEdStage& st = PlayStage;
    for (int32_t k = 0; k < 2; ++k) {
        if (!m_aVanish[k])
            continue;
        const bool blocks = k == 1;
        WalkCharas([&](cGameComChara* c) {
            if ((c->m_Def.m_byBlock != 0) == blocks && !c->m_bDead && c->m_bAppeared &&
                c->IsBeyondAutoVanish(st.m_AutoVanish[k]))
                DetachChara(c);
            return 0;
        });
    }
    if (!m_aVanish[2])
        return;
    m_Items.VanishBeyond(st.m_AutoVanish[2]);
}

int32_t cPlayScene::ResolveHits(cGamePlayerChara& p)
{
    int32_t r = cPlayItems::CheckBlockItem(*this, p);
    if (!r)
        r = CheckGroupHits();
    if (!r)
        r = m_Items.PickUp(p);
    if (r == PLAY_CLEAR) {
        ClearStage();
        m_nState = 4;
        return 1;
    }
    if (r == PLAY_DIE) {
        KillPlayer();
        return 1;
    }
    return 0;
}

// ---------------------------------------------------------------- activation

bool cPlayScene::ConditionsHold(const cCheckedVector<cEdCondition>& list, int32_t mode, int32_t once, uint8_t& held,
                                const cGameChara* chara)
{
    if (list.empty())
        return true;
    if (once && held)
        return true;
    if (!CheckConditionList(list, mode, chara))
        return false;
    held = 1;
    return true;
}

bool cPlayScene::CheckCharaConditions(cGameChara& c)
{
    return ConditionsHold(c.m_Def.m_Conditions, c.m_Def.m_byConditionMode, c.m_Def.m_bConditionOnce, c.m_byCondHeld,
                          &c);
}

bool cPlayScene::CheckItemConditions(cGameItem& item)
{
    return ConditionsHold(item.m_Def.m_Conditions, item.m_Def.m_byConditionMode, item.m_Def.m_bConditionOnce,
                          item.m_byCondHeld, Player1());
}

void cPlayScene::UpdateActivation() { m_Activation.Update(*this); }

// ---------------------------------------------------------------- deaths

int32_t cPlayScene::KillChara(cGameChara* c)
{
    if (c->m_nOperator == 0)
        return PLAY_DIE;
    return c->m_bDead ? 0 : c->Die();
}

int32_t cPlayScene::DefeatChara(cGameChara* c)
{
    const int32_t r = KillChara(c);
    if (r == PLAY_CLEAR) {
        ClearStage();
        m_nState = 4;
    } else if (r == PLAY_DIE) {
        KillPlayer();
    }
    return r;
}

void cPlayScene::KillPlayer()
{
    cGamePlayerChara* p = Player1();
    PlaySe(kSoundPlayerDies);
    if (p && p->Die()) {
        ClearStage();
        m_nState = 4;
    }
}

int32_t cPlayScene::RemoveDeadCharas()
{
    cGamePlayerChara* p = Player1();
    if (p && p->m_nHp <= 0) {
        KillPlayer();
        return 1;
    }
    auto& l = CharaList.Raw();
    for (auto it = l.begin(); it != l.end();) {
        cGameComChara* c = *it++;
        if (c->m_bVanish) {
            DetachChara(c);
            continue;
        }
        if (c->m_nHp > 0 || c->m_bDead)
            continue;
        if (DefeatAfterFlows(c))
            return 1;
    }
    return 0;
}
