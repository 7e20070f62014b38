// The flow engine: a flow steps its commands sub-step by sub-step, runs the
// commands stored with "並列実行" alongside the next one, starts, ends,
// pauses and stops; every command reaches the executor of its kind through
// the 37-entry dispatch table. Game thread, inside a chara's flow pass or a
// trigger's start test.
#include "game/play/GameFlow.h"

#include <bitset>
#include <climits>
#include <cmath>

#include "common/log/Log.h"
#include "common/util/MesBox.h"
#include "game/data/records/EdCommand.h"
#include "game/data/records/EdFlow.h"
#include "game/data/records/EdMove.h"
#include "game/play/ActionCommands.h"
#include "game/play/ExecuteCode.h"
#include "game/play/GameChara.h"
#include "game/play/GameCommands.h"
#include "game/play/MessageCommands.h"
#include "game/play/MoveCommands.h"
#include "game/play/PlayScene.h"
#include "game/play/PlayStatus.h"
#include "game/play/PresentationCommands.h"

namespace {
constexpr int32_t kMessageKind = 19;
constexpr int32_t kFirstInstantKind = 16;

// A message command that waits for the advance key and is not erased
// hands its "shown" mark to the next message command.
bool IsWaitingMessage(const cEdCommand* def)
{
    return def && def->m_byKind == kMessageKind && def->m_Params.Count() > 15 && def->m_Params.At(6) == 0 &&
           def->m_Params.At(15) == 0;
}

int32_t ExecNone(cGameChara&, cGameCommand&) { return 0; }

// "ウエイト": the countdown is all it does.
int32_t ExecWait(cGameChara&, cGameCommand&) { return 0; }

// "ジャンプ": the chara leaves a fixed screen place and jumps when it can.
int32_t ExecJump(cGameChara& chara, cGameCommand& cmd)
{
    chara.m_bFixedScreenX = chara.m_bFixedScreenY = 0;
    chara.StartJump(&cmd);
    ++cmd.m_nStepCount;
    return 0;
}

void SetCurrentFlow(cGameFlow* flow)
{
    if (HasPlay())
        Play().Running().flow = flow;
}

cGameFlow* CurrentFlow() { return HasPlay() ? Play().Running().flow : nullptr; }

// One flow operation on a flow of the chara (self: the flow running it):
// 0 start again, 1 end, 2 pause, 3 resume, 4 delete, 5 stop for good.
void ApplyFlowOperation(cGameChara& chara, cGameFlow& f, int32_t op, bool self)
{
    if (op < 0 || op > 5)
        return;
    if (op == 3) {
        f.Resume();
        chara.ResumeFlowAnimes(f.m_nSerial);
        return;
    }
    if (op == 0 || op == 1)
        f.End(chara);
    if (op == 2) {
        f.Pause();
        chara.PauseFlowAnimes(f.m_nSerial);
    } else if (op == 4) {
        chara.m_bFlowsToRemove = 1;
        f.m_bDeleteMark = 1;
    } else {
        if (op == 5)
            f.Stop(chara);
        chara.DropFlowAnimes(f.m_nSerial);
    }
    if (op == 0) {
        f.Start(chara);
        // A flow that restarts itself begins its new run cleanly in the
        // next sub-step.
        if (self)
            f.m_bRestarted = 1;
    }
    f.m_bInterrupted = 1;
}

// "フローの操作": parameter 0 the operation, 1 the target (0 this flow, 1
// every other flow, 2 the flows of ID parameter 2).
int32_t ExecFlowOperation(cGameChara& chara, cGameCommand& cmd)
{
    if (!cmd.m_lpDef)
        return 0;
    const cCommandParams& p = cmd.m_lpDef->m_Params;
    const int32_t op = p.Count() > 0 ? p.At(0) : -1;
    const int32_t target = p.Count() > 1 ? p.At(1) : -1;
    const int32_t id = p.Count() > 2 ? p.At(2) : 0;
    cGameFlow* current = CurrentFlow();
    for (size_t i = 0; i < chara.m_Flows.size(); ++i) {
        cGameFlow& f = chara.m_Flows[i];
        const bool self = &f == current;
        const bool chosen = target == 0   ? self
                            : target == 1 ? !self
                            : target == 2 ? id != 0 && f.m_lpDef && f.m_lpDef->m_byId == id
                                          : false;
        if (chosen)
            ApplyFlowOperation(chara, f, op, self);
    }
    return 0;
}
}

// By kind.
const tCommandExecutor ExecuteCommandTable[kCommandKindCount] = {
    ExecNone, ExecWait, ExecStraightMove, ExecGroundTurnMove, ExecCircleMove, ExecChargeMove, ExecHomingMove,  // 0-6
    ExecAvoidOffscreenMove, ExecDisableMove, ExecChangeDirection, ExecJump,                                   // 7-10
    ExecShot,          ExecSword,   ExecSummonBlock, ExecSummonChara, ExecSummonItem,                       // 11-15
    ExecFlowOperation, ExecStageClear, ExecGameWait, ExecMessage, ExecWarp, ExecSetTarget, ExecStatusOperation, ExecStatusOperation2,  // 16-23
    ExecGetItem,       ExecChangeGraphic, ExecChangeAnimeSet, ExecRunAnime, ExecRunEffect, ExecRunCharaEffect,  // 24-29
    ExecRunScreenEffect, ExecShowPicture, ExecChangeScreenColor, ExecChangeBackground, ExecPlaySound,          // 30-34
    ExecPlayBgm,       ExecExecuteCode};                                                                           // 35-36

void ReportUnknownKind(eKindTable table, int32_t kind)
{
    // One line per table and kind: a bad record would otherwise write a
    // line every sub-step.
    static const char* const names[4] = {"flow command", "condition", "trigger", "item command"};
    static std::bitset<4 * 256> reported;
    const size_t t = table >= KIND_COMMAND && table <= KIND_ITEM_COMMAND ? static_cast<size_t>(table) : 0;
    const size_t slot = t * 256 + static_cast<uint8_t>(kind);
    if (reported.test(slot))
        return;
    reported.set(slot);
    ReportLog("%s: unknown kind %d skipped", names[t], kind);
}

void DispatchCommand(cGameChara& chara, cGameCommand& cmd)
{
    const int32_t kind = cmd.Kind();
    if (kind < 0 || kind >= kCommandKindCount) {
        ReportUnknownKind(KIND_COMMAND, kind);
        return;
    }
    ExecuteCommandTable[kind](chara, cmd);
}

// ---------------------------------------------------------------- commands

bool cGameCommand::Parallel() const { return m_lpDef && m_lpDef->m_bParallel; }

int32_t cGameCommand::Kind() const { return m_lpDef ? m_lpDef->m_byKind : 0; }

void cGameCommand::Reset()
{
    m_nCountdown = m_nDuration;
    m_bDone = 0;
    m_nStepCount = 0;
    m_bFirstStep = 0;
    m_dAngleX = m_dAngleY = 0;
    // A jump belongs to one run of its command: a run that ended in the air
    // (a flow started by the key ends with its command) must not keep the
    // next run from jumping.
    m_bJumpStarted = 0;
}

int32_t cGameCommand::Step(cGameChara& chara)
{
    if (HasPlay())
        Play().Running().command = this;
    DispatchCommand(chara, *this);
    --m_nCountdown;
    if (m_nCountdown <= 0) {
        m_nCountdown = 0;
        return 1;
    }
    return 0;
}

void cGameCommand::SolveMoveTime(int32_t tag)
{
    if (!m_lpDef || !m_lpDef->m_pMove)
        return;
    const cEdMove& m = *m_lpDef->m_pMove;
    double d = static_cast<double>(m.m_sDistancePerClone) * tag + m.m_sDistance;
    if (m.m_byDistanceUnit == 0)
        d *= 16;
    // A zero duration or speed cannot solve the other value: the record's
    // own values stay (the editor keeps such records out).
    if (m.m_bySpecMode == 1) {
        if (m_nDuration != 0)
            m_dSpeed = d / m_nDuration;
    } else if (m.m_bySpecMode == 2) {
        if (m_dSpeed != 0) {
            const double t = std::trunc(d / m_dSpeed);
            m_nDuration = t >= INT_MAX ? INT_MAX : t <= INT_MIN ? INT_MIN : static_cast<int32_t>(t);
        }
    }
}

// ---------------------------------------------------------------- flows

int32_t cGameFlow::Group() const
{
    const int32_t g = m_lpDef ? m_lpDef->m_byGroup : 0;
    return g > 0 && g < kFlowGroupCount ? g : 0;
}

void cGameFlow::Link(cEdFlow* def)
{
    m_lpDef = def;
    m_nTrigger = def ? def->m_byTrigger : -1;
}

void cGameFlow::Start(cGameChara& chara)
{
    m_bRunning = 1;
    m_nCurrent = 0;
    m_nElapsed = 0;
    m_bMessageShown = 0;
    for (cGameCommand& c : m_Commands)
        c.m_bDone = 0;
    m_bStartedThisFrame = 1;
    const int32_t group = Group();
    if (Trigger() == kTriggerAlways && group != 0) {
        chara.SwitchEntry(chara.m_FlowSwitch, group) = 1;
        chara.SwitchEntry(chara.m_SwitchStarted, group) = 1;
    }
    if (!m_Commands.empty() && Trigger() == kTriggerStageStart && !m_bInInstant)
        RunInstant(chara);
}

void cGameFlow::RunInstant(cGameChara& chara)
{
    // Only the commands of no time run: each one step, in order. A flow
    // started by another flow's command gives the scene's current flow and
    // command back to it afterwards.
    cGameFlow* const outerFlow = CurrentFlow();
    cGameCommand* const outerCommand = HasPlay() ? Play().Running().command : nullptr;
    SetCurrentFlow(this);
    m_bInterrupted = 0;
    m_bInInstant = 1;
    for (size_t i = 0; i < m_Commands.size(); ++i) {
        cGameCommand& c = m_Commands[i];
        if (c.Kind() < kFirstInstantKind || !c.Parallel())
            continue;
        const int32_t finished = c.Step(chara);
        if (m_bInterrupted)
            break;
        if (!finished)
            DebugBoxF("使用時間0なので、ここにくることはあり得ないはず！");
        c.m_bDone = 1;
    }
    m_bRestarted = 0;
    m_bInInstant = 0;
    End(chara);
    SetCurrentFlow(outerFlow);
    if (HasPlay())
        Play().Running().command = outerCommand;
}

int32_t cGameFlow::Step(cGameChara& chara)
{
    SetCurrentFlow(this);
    m_bInterrupted = 0;
    const int32_t count = static_cast<int32_t>(m_Commands.size());
    if (count == 0)
        return 1;
    for (int32_t i = 0; i <= m_nCurrent && i < count; ++i) {
        cGameCommand& c = m_Commands[static_cast<size_t>(i)];
        if (c.m_bDone)
            continue;
        const bool parallel = c.Parallel();
        if (c.m_nCountdown == 0) {
            c.Reset();
            if (!parallel && !IsWaitingMessage(c.m_lpDef))
                m_bMessageShown = 0;
        }
        if (parallel) {
            // Runs alongside: the next command starts in this same sub-step.
            const int32_t finished = c.Step(chara);
            if (m_bRestarted) {
                m_bRestarted = 0;
                return 0;
            }
            if (finished) {
                c.m_bDone = 1;
                if (i == count - 1)
                    return 1;
            }
            if (i == m_nCurrent)
                m_nCurrent = i + 1;
            if (m_bInterrupted)
                return 0;
            continue;
        }
        const int32_t finished = c.Step(chara);
        if (m_bRestarted) {
            m_bRestarted = 0;
            return 0;
        }
        if (!finished) {
            if (m_bInterrupted)
                return 0;
            continue;
        }
        c.m_bDone = 1;
        if (IsWaitingMessage(c.m_lpDef))
            m_bMessageShown = 1;
        if (i == count - 1)
            return 1;
        ++m_nCurrent;
        break;
    }
    if (m_Commands.back().m_bDone)
        return 1;
    ++m_nElapsed;
    return 0;
}

void cGameFlow::ReleaseCommands(cGameChara& chara)
{
    for (cGameCommand& c : m_Commands)
        c.m_nCountdown = 0;
    if (const int32_t group = Group()) {
        chara.SwitchEntry(chara.m_SwitchClear, group) = 1;
        chara.m_bSwitchChanged = 1;
    }
}

void cGameFlow::End(cGameChara& chara)
{
    if (!m_bRunning)
        return;
    m_bRunning = 0;
    ReleaseCommands(chara);
}

void cGameFlow::Stop(cGameChara& chara)
{
    m_bStopped = 1;
    if (m_bRunning)
        ReleaseCommands(chara);
}
