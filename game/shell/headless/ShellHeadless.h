// The game shell in the host build: a stand-in for the main window and its
// dialogs, and a harness that runs the game as WinMain and the game thread
// would, on the calling thread, with the headless platform (virtual clock,
// scripted keys, record list; common/platform/headless/SysHeadless.h).
//
// HeadlessGameStart does what WinMain does before the game thread starts:
// the logs ("Report_Game.txt" with the version and the machine), a stand-in
// main window handle, the requests routed to HandleGameRequest (as the window
// thread would serve them, each written to the record list first: "Request
// <msg> <wParam> <lParam>"), then InitGame. HeadlessGameRun steps frames as
// GameLoop does, calling the script before each one; it stops early when a
// frame asks to close or a close request reached the main window.
// HeadlessGameEnd runs the closing order (music stopped) and UnInitGame.
//
// Window actions are recorded too: "Show <state>", "Title <text>", "Dialog
// <name>".
#pragma once
#include <cstdint>
#include <functional>

// Answers of the stand-in window (kept until changed).
void ShellHeadlessSetDesktopDepth(int32_t bpp);
// The stage file dialog chooses this path; null or "": cancelled.
void ShellHeadlessSetStageFileAnswer(const char* lpPath);
// The replay file dialogs (open and save) choose this path; null or "": cancelled.
void ShellHeadlessSetReplayFileAnswer(const char* lpPath);
// The start dialog ends with OK (choice and flag stored) or with Quit (the
// count of its showings starts again).
void ShellHeadlessSetStartDialog(bool bOk, int32_t nRenderer, int32_t bDontShow);
// How many times the start dialog was shown.
int32_t ShellHeadlessStartDialogCount();

// True when start-up succeeded (the reason of a failure is in the logs).
bool HeadlessGameStart(const char* lpCmdLine, int32_t nShowState);
// Frames run; the script gets the frame's number (0 first) before it runs.
// The frames of a blocking command's pause loop count as frames of the run
// (the script runs before each of them too), so a run may end past nFrames
// when a wait began in its last frame.
int32_t HeadlessGameRun(int32_t nFrames, const std::function<void(int32_t)>& script = nullptr);
void HeadlessGameEnd();

// Called at the start of every frame of a nested frame loop (the play
// scene's pause loop or ranking view; HeadlessGameRun sets it for the run's
// script); null removes it.
void SetPauseFrameHook(std::function<void()> hook);
// The play library's loops call it at each such frame: runs the hook, if any.
void RunPauseFrameHook();
