// The charas' part of a play frame: immunity countdowns, death, the
// activation and awake rules of computer charas, both kinds' flow passes and
// the hit-range marks of players.
#include <algorithm>
#include <utility>
#include <vector>

#include "common/render/DDEffect.h"
#include "common/render/DDRender.h"
#include "common/render/DDSurface.h"
#include "game/data/GameGlobals.h"
#include "game/data/records/Database.h"
#include "game/data/records/EdStage.h"
#include "game/data/records/EdSystem.h"
#include "game/play/GameChara.h"
#include "game/play/GameShot.h"
#include "game/play/ItemCommands.h"
#include "game/play/PlayScene.h"

namespace {
constexpr int32_t kMaxScore = 999999;
constexpr int32_t kMarkPhases = 32;
constexpr int32_t kMarkPalette = 208;
}

void cGameChara::CountDownImmunity()
{
    m_nInvincible = m_nInvincible > 1 ? m_nInvincible - 1 : 0;
    for (auto it = m_Immunity.begin(); it != m_Immunity.end();) {
        if (it->m_nCount <= 1) {
            it = m_Immunity.erase(it);
            --m_nImmunityCount;
        } else {
            --it->m_nCount;
            ++it;
        }
    }
}

int32_t cGameChara::Die()
{
    cPlayScene& play = Play();
    FireTrigger(3);
    RunFlows(1);
    PlayData.m_nScore = std::min(kMaxScore, std::max(0, PlayData.m_nScore + m_Def.m_nScore));
    // Player 1 takes the drop item; its commands may clear the stage.
    int32_t taken = 0;
    if (cGamePlayerChara* p = play.Player1())
        taken = play.TakeItem(GetDropItem(), *p);
    if (play.Outcome().EndRequest() == 1 || taken == PLAY_CLEAR)
        return 1;
    for (cGameChara* c : m_TargetedBy)
        if (c->m_lpTarget == this)
            c->m_lpTarget = nullptr;
    m_TargetedBy.clear();
    if (m_lpTarget) {
        RemoveFromPtrList(m_lpTarget->m_TargetedBy, this);
        m_lpTarget = nullptr;
    }
    play.Shots().ForgetTarget(this);
    m_AimingShots.clear();
    m_bDead = 1;
    // The death display: the death chara effect, drawn until it ends.
    m_CharaEffect.StartChara(Database.m_CharaEffects.InRange(m_Def.m_sDeathEffect) ? m_Def.m_sDeathEffect : 0,
                             m_Def.m_byDeathEffectMode, 0);
    return 0;
}

// ---------------------------------------------------------------- activation

int32_t cGameComChara::UpdateScreenActivation(std::vector<uint8_t>& marks)
{
    if (!IsInScreenRange(m_bIgnoreX, m_bIgnoreY)) {
        m_bActivated = 0;
        return 0;
    }
    m_bActivated = 1;
    if (m_Def.m_bGroupOn && m_Def.m_sGroup >= 0 && static_cast<size_t>(m_Def.m_sGroup) < marks.size())
        marks[static_cast<size_t>(m_Def.m_sGroup)] = 1;
    return 1;
}

int32_t cGameComChara::UpdateAwake(const std::vector<uint8_t>& marks)
{
    const bool groupAwake = m_Def.m_bGroupOn && m_Def.m_sGroup >= 0 &&
                            static_cast<size_t>(m_Def.m_sGroup) < marks.size() &&
                            marks[static_cast<size_t>(m_Def.m_sGroup)] == 1;
    const bool walking = !m_bFlying;
    // An awake walker that falls or jumps keeps acting off screen.
    if (!m_bActivated && !groupAwake && !(walking && m_bJumping) && !(walking && m_bAwake && m_bAirborne))
        return 0;
    m_bAwake = 1;
    if (m_Def.m_byActivityJudge == 1)
        m_bIgnoreX = m_bIgnoreY = 1;
    UpdateScreenRect();
    return 1;
}

// ---------------------------------------------------------------- flow passes

namespace {
// Speeds at the start of a flow pass: the auto-scroll's on the axes that the
// chara follows (0 where the screen was held at a limit), else 0; a walker
// keeps its vertical speed.
void ResetPassSpeeds(cGameChara& c, bool followX, bool followY)
{
    const cPlayScene& play = Play();
    const double sx = play.Screen().AxisX().m_bLimited ? 0 : play.Screen().AxisX().m_dAutoSpeed;
    const double sy = play.Screen().AxisY().m_bLimited ? 0 : play.Screen().AxisY().m_dAutoSpeed;
    c.m_dVX = followX ? sx : 0;
    if (c.m_bFlying)
        c.m_dVY = followY ? sy : 0;
}

void BeginFlowPass(cGameChara& c)
{
    Play().Running().chara = &c;
    c.m_bHeld = 0;
    c.m_bFrictionX = c.m_bFrictionY = 1;
    c.m_bHide = 0;
    c.m_bMoved = 0;
    if (c.m_nGrace > 0)
        --c.m_nGrace;
}

void ClearCurrent()
{
    cPlayScene& play = Play();
    play.Running().chara = nullptr;
    play.Running().flow = nullptr;
    play.Running().command = nullptr;
}
}

// The flows in order: a running flow without commands ends at once; one
// with commands steps unless paused or stopped (in a dying pass only flows
// of trigger 3 step). 1 when the pass stops early: the vanish flag (when
// stopOnVanish) or, outside a dying pass, HP below 1 after a flow that is
// not of trigger 3.
int32_t cGameChara::RunFlowList(int32_t dying, bool stopOnVanish)
{
    cPlayScene& play = Play();
    for (size_t i = 0; i < m_Flows.size(); ++i) {
        cGameFlow& f = m_Flows[i];
        if (!f.m_bRunning)
            continue;
        if (f.m_Commands.empty()) {
            f.End(*this);
            continue;
        }
        const int32_t trigger = f.Trigger();
        if (f.m_bPaused || f.m_bStopped || (dying && trigger != 3))
            continue;
        play.Running().flow = &f;
        if (f.Step(*this) && i < m_Flows.size())
            m_Flows[i].End(*this);
        if ((stopOnVanish && m_bVanish) || (!dying && trigger != 3 && m_nHp < 1))
            return 1;
    }
    return 0;
}

void cGameChara::EndFlowPass()
{
    ClearCurrent();
    FinishFlowPass();
}

void cGameChara::RestartIdleAnime()
{
    if (m_bMoved || m_dAX != 0 || m_dAY != 0)
        return;
    const int32_t seq = m_bFlying ? 2 : 0;
    if (m_Anime.Sequence() != seq)
        m_Anime.Change(seq, 0);
}

int32_t cGameComChara::RunFlows(int32_t dying)
{
    const bool follow = !SystemData.m_bCompatAutoScroll && m_bScrollSync;
    ResetPassSpeeds(*this, follow, follow);
    BeginFlowPass(*this);
    UpdateFlowAnimes();
    if (RunFlowList(dying, true)) {
        ClearCurrent();
        return 1;
    }
    EndFlowPass();
    RestartIdleAnime();
    return m_nHp < 1 ? 1 : 0;
}

int32_t cGamePlayerChara::RunFlows(int32_t dying)
{
    if (!SystemData.m_bCompatAutoScroll) {
        const bool follow = m_bScrollSync != 0;
        ResetPassSpeeds(*this, follow, follow);
    } else if (m_bFlying) {
        ResetPassSpeeds(*this, true, true);
    } else {
        m_dVX = 0;
    }
    BeginFlowPass(*this);
    m_bIgnoreDir = m_bIgnoreButtons = 0;
    m_bJumpDone = 0;
    UpdateFlowAnimes();
    // The vanish flag does not stop a player's pass.
    if (RunFlowList(dying, false)) {
        ClearCurrent();
        return 1;
    }
    // Flow changes queued by the flows, now that the flow vector is no
    // longer walked.
    if (!m_PendingItemCommands.empty()) {
        const std::vector<cEdCommand> pending = std::move(m_PendingItemCommands);
        m_PendingItemCommands.clear();
        for (const cEdCommand& cmd : pending)
            DoChangeFlow(*this, cmd, 1);
    }
    EndFlowPass();
    ++m_nFlowPassCount;
    RestartIdleAnime();
    if (!m_bJumpDone) {
        m_nHoldCount = 0;
        m_bJumpReady = 1;
        m_bHeadHit = 0;
    }
    return m_nHp < 1 ? 1 : 0;
}

// ---------------------------------------------------------------- hit-range marks

void cGamePlayerChara::BuildHitRangeMarks()
{
    const cEdStage& st = PlayStage;
    auto mark = [](int32_t kind, int32_t mode, int32_t colour, int32_t x, int32_t y, int32_t w, int32_t h) {
        cHitMark m;
        m.m_nKind = kind;
        m.m_nMode = mode;
        m.m_nColour = kMarkPalette + 4 * colour;
        m.m_nX = x;
        m.m_nY = y;
        m.m_nWidth = w;
        m.m_nHeight = h;
        return m;
    };
    auto range = [&](int32_t kind, int32_t mode, int32_t colour, const cHitRange& r) {
        return mark(kind, mode, colour, r.m_nOffsetX, r.m_nOffsetY, r.m_nWidth, r.m_nHeight);
    };
    m_Marks.clear();
    m_Marks.push_back(mark(0, st.m_nShowHeroBlockRange, st.m_nHeroBlockRangeColor, 0, 0, m_nWidth, m_nHeight));
    m_Marks.push_back(range(2, st.m_nShowHeroItemRange, st.m_nHeroItemRangeColor, m_HitItem));
    m_Marks.push_back(range(1, st.m_nShowHeroCharaRange, st.m_nHeroCharaRangeColor, m_HitChara));
    m_Marks.push_back(range(3, st.m_nShowHeroShotRange, st.m_nHeroShotRangeColor, m_HitShot));
    // Smaller marks are drawn over larger ones; equal areas keep their order.
    std::stable_sort(m_Marks.begin(), m_Marks.end(), [](const cHitMark& a, const cHitMark& b) {
        return static_cast<int64_t>(a.m_nWidth) * a.m_nHeight > static_cast<int64_t>(b.m_nWidth) * b.m_nHeight;
    });
}

void cGamePlayerChara::DrawHitRangeMarks(int32_t frozen)
{
    // The 8-bit colour animation cycles the palette itself: the base shade.
    const bool cycle = !(DDGetBpp() == 8 && SystemData.m_bColourAnimation);
    for (cHitMark& m : m_Marks) {
        if (m.m_nMode == 0)
            continue;
        const int32_t x = m_rcScreen.left + m_nDrawOffsetX + m.m_nX;
        const int32_t y = m_rcScreen.top + m_nDrawOffsetY + m.m_nY;
        const uint32_t colour = static_cast<uint32_t>(m.m_nColour + (cycle ? m.m_nPhase / 8 : 0));
        if (m.m_nMode == 1)
            DDFillRect(&BackBuffer, x, y, m.m_nWidth, m.m_nHeight, colour);
        else
            DDFrameRect(&BackBuffer, x, y, m.m_nWidth, m.m_nHeight, 1, colour);
        if (!frozen && ++m.m_nPhase >= kMarkPhases)
            m.m_nPhase = 0;
    }
}
