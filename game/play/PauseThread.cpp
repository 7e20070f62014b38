// The nested frame loop of a blocking command. It runs the pieces of
// cGame::Step itself (pacing, lost surfaces, input, drawing, present) with
// the stage frozen, while the game thread waits inside the command.
#include "game/play/PauseThread.h"

#include "common/platform/Sys.h"
#include "game/data/GameGlobals.h"
#include "game/data/SoundRequest.h"
#include "game/play/PlayScene.h"
#include "game/shell/Game.h"
#include "game/shell/Input.h"
#include "game/shell/ShellState.h"

namespace {
constexpr int32_t kSoundConfirm = 1, kSoundMessageEnd = 12;
constexpr uint16_t kConfirmButton = 1;

bool Quitting(const cPlayScene& scene) { return scene.QuitAsked() || PauseCloseAsked(); }
} // namespace

void cPauseRequest::Set(int32_t mode, int32_t keyWait, int32_t frames, int32_t immediate)
{
    m_nFrames = frames;
    m_nMode = mode;
    m_bKeyWait = keyWait;
    m_nExtra = 0;
    m_nLockFrames = keyWait && mode == kPauseMessage && !immediate ? kPauseLockFrames : 0;
}

bool cPauseRequest::CountFrame(bool confirmPressed)
{
    if (m_nLockFrames > 0) {
        --m_nLockFrames;
        return false;
    }
    if (m_bKeyWait)
        return confirmPressed;
    return --m_nFrames < 0;
}

void cPauseLoopTurn::StartFrame(cCheckedVector<cInputState>& inputs, cInputState& in)
{
    PauseFrameStarts();
    WaitNextFrame();
    if (!RestoreLostSurfaces())
        SysPostClose(g_hMainWnd);
    PollInput(inputs);
    in.RecordHistory();
}

cPauseLoopTurn::eTurn cPauseLoopTurn::Next(const cPlayScene& scene)
{
    if (PauseQuitArrived())
        return kEnd;
    // Before the inactive sleep: a close whose WM_QUIT found no queue yet
    // (the loop was only starting) ends the loop also while the game is
    // inactive (closed from the taskbar), where no frame runs.
    if (Quitting(scene)) {
        // No frame while the program closes; the window's WM_QUIT ends
        // the loop, or the loop's own one after a while.
        if (!m_bQuitSeen) {
            m_bQuitSeen = true;
            m_nQuitSince = SysTimeMs();
        } else if (SysTimeMs() - m_nQuitSince >= kPauseQuitWaitMs) {
            PostPauseQuit();
        }
        SysSleep(1);
        return kIdle;
    }
    if (!g_bActive) {
        SysSleep(1);
        return kIdle;
    }
    return kFrame;
}

uint32_t PauseThreadProc(cPlayScene* scene)
{
    if (!scene || Quitting(*scene))
        return 0;
    cPauseRequest& request = scene->PauseRequest();
    // The wait's own input records: presses during it never enter the
    // game's histories and key logs.
    cCheckedVector<cInputState> inputs = InputStates;
    cInputState& in = PlayerInput(inputs);
    in.ClearHistory();
    in.InitKeyLog();
    // The buttons held as the wait begins count as held the frame before, so
    // a confirm held down since before it (also the press that ended the
    // message before it) must be pressed anew.
    PollInput(inputs);
    in.RecordHistory();
    in.ClearDirection();
    in.ClearButtons();
    cPauseLoopTurn turn;
    for (;;) {
        const cPauseLoopTurn::eTurn next = turn.Next(*scene);
        if (next == cPauseLoopTurn::kEnd)
            break;
        if (next == cPauseLoopTurn::kIdle)
            continue;
        cPauseLoopTurn::StartFrame(inputs, in);
        in.WaitRelease(0);
        if (scene->CheckReplaySaveKeys())
            continue;
        const bool confirm = (in.m_wButtons & kConfirmButton) && !(in.GetHistory(1, 1) & kConfirmButton);
        if (request.CountFrame(confirm)) {
            if (request.m_bKeyWait) {
                PlaySe(request.m_nMode == kPauseMessage ? kSoundMessageEnd : kSoundConfirm);
                scene->LatchInput(true);
            }
            break;
        }
        scene->Draw(0, 1, 0, 1);
        PresentFrame();
    }
    return 1;
}
