// The pause loop and the ranking view of the host build: they run on the
// calling thread, and the headless harness reaches each of their frames
// through its hook (game/shell/headless/ShellHeadless.h).
#include "game/play/PauseThread.h"
#include "game/play/PlayScene.h"
#include "game/shell/headless/ShellHeadless.h"

namespace {
bool g_quitPosted = false;

// A nested loop on the calling thread, with the closing order of the thread.
bool RunLoop(uint32_t (*procedure)(cPlayScene*), cPlayScene& scene)
{
    if (!BeginPauseLoop()) {
        scene.AskQuit();
        return true;
    }
    g_quitPosted = false;
    procedure(&scene);
    g_quitPosted = false;
    if (EndPauseLoop())
        scene.AskQuit();
    return true;
}
} // namespace

bool RunPauseThread(cPlayScene& scene) { return RunLoop(PauseThreadProc, scene); }

bool RunRankingThread(cPlayScene& scene) { return RunLoop(RankingThreadProc, scene); }

bool PauseQuitArrived()
{
    const bool posted = g_quitPosted;
    g_quitPosted = false;
    return posted;
}

void PostPauseQuit() { g_quitPosted = true; }

void PauseFrameStarts() { RunPauseFrameHook(); }
