// The run-time instances of a chara's flows: cGameFlow (one per definition
// flow) with one cGameCommand per definition command and the animation
// links that start command animations at given elapsed counts. Built by
// cGameChara::CreateFlows; the definitions they point at live in the chara's
// own definition copy (re-pointed by RelinkFlows whenever that list moves).
#pragma once
#include <cstdint>
#include <vector>

class cEdFlow;
class cEdCommand;
class cEdKeyCond;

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
    // Jump command: speed (pixels per sub-step, negative up), its time
    // parameter (units of 6 frames) and whether this run's jump started.
    double m_dJumpSpeed = 0;
    int32_t m_nTimeParam = 0;
    int32_t m_bJumpStarted = 0;

    // Solves the speed or the duration of a move given by distance
    // (setting types 1 and 2 of the move record); tag: the set-up tag.
    void SolveMoveTime(int32_t tag);
};

class cGameFlow {
public:
    int32_t m_nIndex = 0;
    int32_t m_nSerial = 0;
    cEdFlow* m_lpDef = nullptr;
    int8_t m_bCondMet = 0;
    std::vector<const cEdKeyCond*> m_KeyConds;
    int32_t m_bKeyLatch = 0;
    std::vector<cGameCommand> m_Commands;
    std::vector<cFlowAnimeLink> m_AnimeLinks;
    int32_t m_bRunning = 0, m_bPaused = 0, m_bStopped = 0, m_bDeleteMark = 0;
    int32_t m_nCurrent = 0;
    int32_t m_nElapsed = 0;
    int32_t m_nStartKeyDir = 0;
    int32_t m_bTried = 0, m_bStartedThisFrame = 0, m_bMessageShown = 0, m_bInterrupted = 0;

    // Running off; every countdown back to 0 (done marks kept).
    void End();
};
