// The run-time instances of a chara's flows: cGameFlow (one per definition
// flow) with one cGameCommand per definition command and the animation
// links that start command animations at given elapsed counts. Built by
// cGameChara::CreateFlows; the definitions they point at live in the chara's
// own definition copy (re-pointed by RelinkFlows whenever that list moves).
#pragma once
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "game/data/records/FlowVocabulary.h"

class cEdFlow;
class cEdCommand;
class cEdKeyCond;
class cGameChara;
class cGameCommand;

// Flow groups 1 to 26 index the chara's three switch tables (0: no group).
constexpr int32_t kFlowGroupCount = 27;
// Triggers 0 to 19 of a flow.
constexpr int32_t kTriggerCount = 20;
constexpr int32_t kTriggerAlways = 0, kTriggerDeath = 3, kTriggerStageStart = 18;

// An executor of one command kind, called once per sub-step while the
// command runs; its result is not used.
typedef int32_t (*tCommandExecutor)(cGameChara& chara, cGameCommand& cmd);
extern const tCommandExecutor ExecuteCommandTable[kCommandKindCount];
// Calls the executor of the command's kind; a kind outside the table (or
// a command without definition) is skipped, with one report line per kind.
void DispatchCommand(cGameChara& chara, cGameCommand& cmd);
// Tables indexed by a number from data: an unknown number is skipped with
// one report line per table and number.
enum eKindTable : int32_t { KIND_COMMAND = 0, KIND_CONDITION = 1, KIND_TRIGGER = 2, KIND_ITEM_COMMAND = 3 };
void ReportUnknownKind(eKindTable table, int32_t kind);

struct cFlowAnimeLink {
    int32_t m_nStart = 0;         // elapsed count (sub-steps) at which it starts
    int16_t m_sAnime = 0;         // animation of the database
    int16_t m_sSkip = 0;          // frames skipped
    int16_t m_sFrames = 0;        // frames to run (the lead-in)
    int16_t m_sCommandTime = 0;   // the command's base time x 6 (frames)
    int8_t m_bHold = 0;           // 0 for kinds 10 and 12
};

class cGameCommand {
public:
    const cEdCommand* m_lpDef = nullptr;
    int32_t m_bDone = 0;
    int32_t m_nDuration = 0;      // sub-steps
    int32_t m_nCountdown = 0;     // 0: not started
    int8_t m_byDirOption = 0;
    int32_t m_nTargetOffsetX = 0, m_nTargetOffsetY = 0;
    double m_dSpeed = 0;
    int32_t m_nAngle = 0;
    int32_t m_nRadiusOrDelay = 0;
    int32_t m_nStartAngle = 0, m_nEndAngle = 0;
    double m_dVX = 0, m_dVY = 0;
    int32_t m_nFacingRequest = 0;
    int32_t m_nStepCount = 0;
    int32_t m_bFirstStep = 0;
    double m_dAngleX = 0, m_dAngleY = 0;
    double m_dSpeed2 = 0;
    int32_t m_nLastFacing = 0;
    // Homing with a delay: the target points queued, oldest first.
    std::deque<std::pair<double, double>> m_RunList;
    // Jump command: speed (pixels per sub-step, negative up), its time
    // parameter (units of 6 frames) and whether this run's jump started.
    double m_dJumpSpeed = 0;
    int32_t m_nTimeParam = 0;
    int32_t m_bJumpStarted = 0;

    // Solves the speed or the duration of a move given by distance
    // (setting types 1 and 2 of the move record); tag: the set-up tag. A
    // zero duration or speed leaves the other value as it is; a solved
    // duration is held to the int range.
    void SolveMoveTime(int32_t tag);
    // First step of a run: countdown = duration, done 0, step count, first
    // step mark, angle accumulators and the jump's started mark 0.
    void Reset();
    // One sub-step: the scene's current command becomes this one, the
    // executor of its kind runs, the countdown falls by one. 1 when the
    // command has finished (countdown then 0), else 0.
    int32_t Step(cGameChara& chara);
    // The definition's "並列実行" flag (0 without a definition).
    bool Parallel() const;
    int32_t Kind() const;
};

class cGameFlow {
public:
    int32_t m_nIndex = 0;
    int32_t m_nSerial = 0;
    cEdFlow* m_lpDef = nullptr;
    // The definition's trigger (-1 without one), set with m_lpDef by Link:
    // the trigger test of every sub-step then reads no definition. It sits
    // with the flags that test reads next.
    int8_t m_nTrigger = -1;
    int8_t m_bCondMet = 0;
    int32_t m_bRunning = 0, m_bPaused = 0, m_bStopped = 0, m_bDeleteMark = 0;
    int32_t m_bTried = 0, m_bStartedThisFrame = 0;
    std::vector<const cEdKeyCond*> m_KeyConds;
    int32_t m_bKeyLatch = 0;
    std::vector<cGameCommand> m_Commands;
    std::vector<cFlowAnimeLink> m_AnimeLinks;
    int32_t m_nCurrent = 0;
    int32_t m_nElapsed = 0;
    int32_t m_nStartKeyDir = 0;
    int32_t m_bMessageShown = 0, m_bInterrupted = 0;
    // The flow restarted itself from one of its commands: the step returns
    // at once and the new run begins in the next sub-step.
    int32_t m_bRestarted = 0;
    // Inside its own instantaneous run (a restart from there runs nothing
    // again, so a stage-start flow that restarts itself cannot recurse).
    int32_t m_bInInstant = 0;

    // Points the flow at its definition (or none).
    void Link(cEdFlow* def);
    // Group 1..26 of the definition, 0 for none (or a number outside).
    int32_t Group() const;
    int32_t Trigger() const { return m_nTrigger; }
    // Runs from the first command: marks cleared, started this frame; a
    // 常時 flow with a group closes it on chara's switch tables; a
    // ステージ開始前 flow runs its instantaneous commands at once and ends.
    void Start(cGameChara& chara);
    // One sub-step of the flow; 1 when it has finished (the caller ends it).
    int32_t Step(cGameChara& chara);
    // Running off, every countdown back to 0 (done marks kept); a group's
    // switch is marked for release at the end of chara's pass. Nothing when
    // not running.
    void End(cGameChara& chara);
    void Pause() { m_bPaused = 1; }
    void Resume() { m_bPaused = 0; }
    // Stopped for good (the running flag stays as it is).
    void Stop(cGameChara& chara);

private:
    // Countdowns to 0 and the group's switch marked for release.
    void ReleaseCommands(cGameChara& chara);
    void RunInstant(cGameChara& chara);
};
