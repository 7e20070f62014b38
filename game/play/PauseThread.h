// The pause thread: a blocking flow command (the game wait, a message, an
// effect or a picture that waits) or the extend message of a stage clear
// stops the world inside the command while a nested frame loop draws the
// standing stage, polls a private copy of player 1's input and counts its
// frames or waits for the confirm button. On Windows the loop runs on
// thPause while the game thread waits for it to end; the host build runs
// the same loop on the calling thread, so both draw the same frames.
// The game thread and the loop never run the world at the same time. The
// loops' close with the program's is the shell's (PauseLoops.h).
#pragma once
#include <cstdint>

#include "common/util/CheckedVector.h"
#include "game/shell/PauseLoops.h"

class cInputState;
class cPlayScene;

// Modes of a pause request.
constexpr int32_t kPauseGameWait = 0, kPauseMessage = 1, kPauseEffect = 2, kPausePicture = 3, kPauseExtend = 4;
// Frames at the start of a message's key wait in which no key ends it.
constexpr int32_t kPauseLockFrames = 10;
// A close waits this long for the loop to see its WM_QUIT before the loop
// posts one to itself.
constexpr uint32_t kPauseQuitWaitMs = 2000;

// What the next wait does; filled before the loop starts (one per scene).
struct cPauseRequest {
    int32_t m_nMode = 0;        // kPauseGameWait, kPauseMessage, ...
    int32_t m_nLockFrames = 0;  // frames at the start in which no key ends the wait
    int32_t m_bKeyWait = 0;     // nonzero: the confirm button ends the wait; else the frames
    int32_t m_nFrames = 0;      // frames to wait without key wait
    int32_t m_nExtra = 0;       // kept clear

    // The request of a new wait; only a message's key wait that is not
    // immediate (the next of a conversation) has the lock frames.
    void Set(int32_t mode, int32_t keyWait, int32_t frames, int32_t immediate);
    // One frame of the wait: lock frames count down first; then a key wait
    // ends on a fresh confirm press, else the frames count down and the
    // wait ends below 0 (a wait of n frames shows n frames). True when the
    // wait ends in this frame.
    bool CountFrame(bool confirmPressed);
};

// What a nested frame loop does before each frame (the pause loop and the
// ranking view alike): WM_QUIT in its queue ends it; while the program
// closes no frame runs, and should the window's WM_QUIT not come (the loop
// had no queue yet) the loop posts its own after kPauseQuitWaitMs; while
// the program is inactive it sleeps.
class cPauseLoopTurn {
public:
    enum eTurn { kEnd, kIdle, kFrame };
    // kEnd: leave the loop; kIdle: slept 1 ms, no frame; kFrame: run one.
    eTurn Next(const cPlayScene& scene);
    // The start of a frame both loops share: the frame's wait, the surfaces
    // restored (a loss closes the program), and the loop's own copy of the
    // input polled, with player 1's (in) history recorded.
    static void StartFrame(cCheckedVector<cInputState>& inputs, cInputState& in);

private:
    bool m_bQuitSeen = false;
    uint32_t m_nQuitSince = 0;
};

// The nested frame loop of the scene's pause request (the thread procedure
// of thPause): 0 at once when the scene's quit flag is set or a close has
// come, else 1 when the wait ended or WM_QUIT arrived. Sets the scene's input latch when a
// confirm press ended the wait, so that the press does not reach the player.
uint32_t PauseThreadProc(cPlayScene* scene);

// The game thread's side of a wait, after the caller filled the request
// and put what the wait shows into its list: the loop runs (on thPause,
// whose message queue exists before this waits; headless on the calling
// thread) and this returns when it has ended, with the scene's quit flag
// set when the program is closing (then no loop starts at all). False when
// the loop could not start.
bool RunPauseThread(cPlayScene& scene);

// The ranking view after a registration (the thread procedure of
// thRanking): the category cursor snapped to the first category the play
// mode shows, then frames of the standing stage with the ranking of the
// current category at (184, 64), this clear's place in it marked, until the
// confirm button (sound 1) or a close; button 4 shows the next category the
// mode shows (sound 6) when it shows more than one. 0 at once when the
// program is closing, else 1.
uint32_t RankingThreadProc(cPlayScene* scene);
// The game thread's side of the ranking view, as RunPauseThread: returns
// once the view has ended (on thRanking; headless on the calling thread),
// with the scene's quit flag set when the program is closing. False when
// the view could not start.
bool RunRankingThread(cPlayScene& scene);

// Pieces of the loop each backend has (win32/, headless/).
// Removes the loop's waiting messages; true when WM_QUIT was among them.
bool PauseQuitArrived();
// Posts WM_QUIT to the running loop's own queue.
void PostPauseQuit();
// Called at the start of each frame of the loop (headless: the test's script).
void PauseFrameStarts();
