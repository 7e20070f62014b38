/*
 * Replaces the window side of the shell with stored answers and a record list, so a script can
 * drive the game and read back what it did. Setter functions fill the file's variables, and the
 * shell functions the game calls return those values and note each request. Messages sent to the
 * main window pass through SendToWindow straight into HandleGameRequest, inside the sender's call.
 * A session runs HeadlessGameStart, then HeadlessGameRun, then HeadlessGameEnd. The variables have
 * no locks, so all of this belongs on one thread.
 */
#include "game/shell/headless/ShellHeadless.h"

#include <string>
#include <utility>

#include "common/log/Log.h"
#include "common/log/SystemReport.h"
#include "common/platform/Sys.h"
#include "common/platform/headless/SysHeadless.h"
#include "common/record/SafeSave.h"
#include "common/sound/VoxPlayer.h"
#include "common/sound/headless/VoxHeadless.h"
#include "common/util/Path.h"
#include "common/util/String.h"
#include "game/data/DataPaths.h"
#include "game/data/GameGlobals.h"
#include "game/data/records/EdFlow.h"
#include "game/shell/Game.h"
#include "game/shell/Requests.h"
#include "game/shell/ShellState.h"
#include "game/shell/ShellWindow.h"
#include "game/shell/StartUp.h"

namespace {

int32_t g_desktopDepth = 32;
std::string g_stageAnswer;
std::string g_replayAnswer;
bool g_startOk = true;
int32_t g_startRenderer = 1;
int32_t g_startDontShow = 0;
int32_t g_startCount = 0;
std::function<void()> g_pauseFrameHook;
// Main window handles are never dereferenced on the host: any non-null value.
HWND const kMainWindow = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x1000));

// The Ogg player library of the headless game: its players play nothing and
// record what they are asked ("Music load <file> <0|1>", "Music play", ...).
class cRecordingVox final : public cVoxPlayer {
public:
    bool Load(const char* lpPath) override
    {
        // Loaded means only that the path exists; the file is not opened here, so one with damaged
        // contents counts as loaded too.
        m_bLoaded = lpPath && SysPathExists(lpPath);
        SysHeadlessRecordF("Music load %s %d", lpPath ? lpPath : "", m_bLoaded ? 1 : 0);
        return m_bLoaded;
    }
    void Play() override
    {
        SysHeadlessRecord("Music play");
        // A play request after a failed load is still recorded, but IsPlaying stays false.
        m_bPlaying = m_bLoaded;
    }
    void Stop() override
    {
        // Only a stop that ends playing music is recorded, so stopping twice leaves one line.
        if (m_bPlaying)
            SysHeadlessRecord("Music stop");
        m_bPlaying = false;
    }
    // Nothing is recorded here, even when music was playing, and a Stop that follows is silent
    // too.
    void Close() override { m_bPlaying = m_bLoaded = false; }
    void SetLoop(int32_t n) override { SysHeadlessRecordF("Music loop %d", n); }
    bool IsPlaying() override { return m_bPlaying; }
    // Position, loop count and length stay 0 and the music never ends by itself: code that waits
    // for it to advance or finish would wait until someone else stops it.
    int64_t GetPosition() override { return 0; }
    int32_t GetLoopsDone() override { return 0; }
    int64_t GetLength() override { return 0; }
    // Matches the new in CreateRecordingVox; the player must not be used after this call.
    void Destroy() override { delete this; }

private:
    bool m_bLoaded = false;
    bool m_bPlaying = false;
};

cVoxPlayer* CreateRecordingVox() { return new cRecordingVox; }

intptr_t SendToWindow(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Messages to another window, or ones that are not game requests, are answered with 0 and
    // leave no record.
    if (hWnd != kMainWindow || !IsGameRequest(msg))
        return 0;
    // Written before the request is handled, so whatever the handler records comes after the
    // request that caused it.
    SysHeadlessRecordF("Request %u %lld %lld", msg, static_cast<long long>(wParam), static_cast<long long>(lParam));
    return HandleGameRequest(msg, wParam, lParam);
}

} // namespace

void ShellHeadlessSetDesktopDepth(int32_t bpp) { g_desktopDepth = bpp; }
void ShellHeadlessSetStageFileAnswer(const char* lpPath) { g_stageAnswer = lpPath ? lpPath : ""; }
void ShellHeadlessSetReplayFileAnswer(const char* lpPath) { g_replayAnswer = lpPath ? lpPath : ""; }

void ShellHeadlessSetStartDialog(bool bOk, int32_t nRenderer, int32_t bDontShow)
{
    g_startOk = bOk;
    g_startRenderer = nRenderer;
    g_startDontShow = bDontShow;
    g_startCount = 0;
}

int32_t ShellHeadlessStartDialogCount() { return g_startCount; }

int32_t ShellDesktopDepth() { return g_desktopDepth; }
void ShellShowWindow(int32_t nShowState) { SysHeadlessRecordF("Show %d", nShowState); }
void ShellPrepareWindow(const char* lpTitle) { SysHeadlessRecordF("Title %s", lpTitle ? lpTitle : ""); }
void ShellReleaseWindow() {}

bool ShellRunStartDialog(cBootConfig& boot)
{
    ++g_startCount;
    SysHeadlessRecord("Dialog start");
    // Quit leaves boot untouched and saves nothing, but the showing has already been counted and
    // recorded.
    if (!g_startOk)
        return false;
    boot.m_nRenderer = g_startRenderer;
    boot.m_bDontShow = g_startDontShow;
    // As the window backend writes it: through a new file, a failure reported.
    if (!SaveRecordFileSafely(boot, DataPath(PATH_BOOT)))
        ReportLogErr("%s の保存に失敗しました！", DataPath(PATH_BOOT));
    return true;
}

bool ShellChooseStageFile(char* lpPath, size_t nSize)
{
    SysHeadlessRecord("Dialog stage file");
    // A cancelled dialog returns before the copy, so the caller's buffer keeps what it held.
    if (g_stageAnswer.empty())
        return false;
    CopyText(lpPath, nSize, g_stageAnswer.c_str());
    return true;
}

bool ShellChooseReplayFile(char* lpPath, size_t nSize, const char* lpDefault, bool bSave)
{
    if (bSave)
        SysHeadlessRecordF("Dialog replay save %s", lpDefault ? lpDefault : "");
    else
        SysHeadlessRecord("Dialog replay open");
    if (g_replayAnswer.empty())
        return false;
    CopyText(lpPath, nSize, g_replayAnswer.c_str());
    return true;
}

void ShellRunNameDialog() { SysHeadlessRecord("Dialog name"); }
void SuspendGameThreads() {}
void ResumeGameThreads() {}

bool HeadlessGameStart(const char* lpCmdLine, int32_t nShowState)
{
    // Nothing has been installed yet at this point, so a failure here needs no UnInitGame, unlike
    // a failure of InitGame below.
    if (!OpenGameLogs())
        return false;
    g_bTestPlay = nShowState == 5 ? 1 : 0;  // SW_SHOW: started by the editor
    g_hMainWnd = kMainWindow;
    ReportStartStep("Window");
    // The send hook and the player factory go in before InitGame, so that requests and music
    // players made during start-up already reach the recording versions.
    SysSetSendHook(SendToWindow);
    VoxHeadless_SetCreateVox(CreateRecordingVox);
    SetRequestsClosing(false);
    SysHeadlessResetCloseCount();
    if (!InitGame(lpCmdLine ? lpCmdLine : "", nShowState)) {
        UnInitGame();
        return false;
    }
    g_bStartupDone = 1;
    g_bActive = 1;
    return true;
}

int32_t HeadlessGameRun(int32_t nFrames, const std::function<void(int32_t)>& script)
{
    // Closes are compared with the count at entry, not with zero, so a close request from an
    // earlier run does not end this one.
    const int closes = SysHeadlessCloseCount();
    int32_t i = 0;
    // The frames of a pause loop inside a frame are frames of the run, each
    // with its turn of the script.
    SetPauseFrameHook([&] {
        // Counts first, then calls the script: if frame 4 enters a pause loop, its first nested
        // frame gets number 5, and the loop's own increment then makes the next normal frame 6.
        ++i;
        if (script)
            script(i);
    });
    for (; i < nFrames; ++i) {
        if (SysHeadlessCloseCount() != closes)
            break;
        if (script)
            script(i);
        if (!Game.Step()) {
            SysPostClose(g_hMainWnd);
            // The frame that asked to close has run and must be counted, and break skips the
            // loop's increment: a Step that fails at i = 2 returns 3. The break above needs no
            // such step, since its last frame was already counted.
            ++i;
            break;
        }
    }
    // The hook refers to the local i and to the script parameter, so it must be gone before this
    // function returns.
    SetPauseFrameHook(nullptr);
    return i;
}

void SetPauseFrameHook(std::function<void()> hook) { g_pauseFrameHook = std::move(hook); }

void RunPauseFrameHook()
{
    // Calling an empty std::function would throw, so nested loops may run without a hook.
    if (g_pauseFrameHook)
        g_pauseFrameHook();
}

void HeadlessGameEnd()
{
    SetRequestsClosing(true);
    BgmManager.Stop();
    UnInitGame();
    g_bStartupDone = 0;
    // The hook and the player factory are removed only after UnInitGame, so requests sent during
    // the teardown are still recorded and handled.
    SysSetSendHook(nullptr);
    VoxHeadless_SetCreateVox(nullptr);
    g_hMainWnd = nullptr;
    SetRequestsClosing(false);
}
