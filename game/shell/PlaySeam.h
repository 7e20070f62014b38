// The play seam: the only ways the game object, the scenes and the play code
// (play scene, charas, flows) reach the platform. Code that keeps to it
// builds and runs in the host build under the sanitizers, headless and
// deterministic; it never includes windows.h, d3d9.h or dsound.h.
//
// Service        | play code calls                          | headless backend
// ---------------+------------------------------------------+------------------------------------
// drawing        | the renderer's DD... functions           | records each draw (DDHeadless.h)
//                | (DDRender.h, DDSurface.h, DDBlt.h,        | into the record list; images are
//                | DDEffect.h) and cFont (Font.h), on the   | read and checked, not drawn
//                | game thread; frames end in cGame::Step   |
// sound effects  | PlaySe, PlayDbSe (SoundRequest.h): a     | the request is recorded ("Request
//                | request to the window thread; menu       | 1029 n 0") and played on the
//                | cursor sounds with DS_PlayCursorSE       | recording sound device
// music          | RequestBgm (Requests.h)                  | "Request 1030 op n", then "Music
//                |                                          | load/play/stop" of the stand-in
//                |                                          | Ogg library (ShellHeadless.h)
// input          | PollInput / InputStates (Input.h); keys  | keys and joysticks the test sets
//                | read directly (Space, F1 to F3) with     | (SysHeadlessSetKey ...,
//                | SysKeyDown (SysInput.h)                  | SysHeadless.h)
// clock          | SysTimeMs, SysSleep (Sys.h) and the      | the virtual clock: sleeps move it,
//                | timers (Timer.h: TimerStart, IsFrameTime,| the test moves it by hand; pacing
//                | CountPerSecond, CountEvery)              | takes no real time
// random numbers | Rand, RandSeed (Random.h): x 214013 +    | the same generator everywhere
//                | 2531011, bits 16 to 30; never rand()     |
// window thread  | RequestFile, RequestName, RequestBgm     | answered on the calling thread by
//                | (Requests.h), SysSendMessage to          | HandleGameRequest; dialogs answer
//                | g_hMainWnd with the request ids          | as the test set them
// closing        | SysRequestClose / SysPostClose(g_hMainWnd)| counted (SysHeadlessCloseCount) and
//                |                                          | recorded ("PostClose")
//
// A headless run (tests): HeadlessGameStart (start-up on a game folder in the
// working folder), HeadlessGameRun (frames with a script called before each),
// HeadlessGameEnd; then SysHeadlessRecords() holds, in order, what was drawn,
// played and asked for. Scenes a test makes itself come in through
// SetSceneFactory (Game.h). See game/shell/headless/ShellHeadless.h.
//
// The play code (game/play, the library game_play) is built on the shell,
// which includes none of its headers. The shell reaches it only through what
// it declares and play fills: the play scene's creator (SetPlaySceneCreator,
// Game.h; registered by RegisterPlay, game/play/PlayRegistration.h, from the
// program's entry). The nested frame loops' close with the program's is the
// shell's (PauseLoops.h), and in the host build they report each frame to
// the harness (RunPauseFrameHook, ShellHeadless.h).
#pragma once
#include "common/platform/Sys.h"
#include "common/platform/SysInput.h"
#include "common/render/DDBlt.h"
#include "common/render/DDEffect.h"
#include "common/render/DDRender.h"
#include "common/render/Font.h"
#include "common/util/Random.h"
#include "common/util/Timer.h"
#include "game/data/SoundRequest.h"
#include "game/shell/Game.h"
#include "game/shell/Input.h"
#include "game/shell/Requests.h"
