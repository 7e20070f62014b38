// The requests of the game side to the window thread. Game-side code never
// opens a window, shows a dialog or plays a sound itself: it sends one of
// these messages to the main window (SysSendMessage, so the sender waits until
// the window thread has handled it) and, where it needs a result, polls a
// done flag with 1 ms sleeps. The window thread (cMainWindow, or the headless
// harness's send hook) hands every one to HandleGameRequest.
#pragma once
#include <atomic>
#include <cstdint>

#include "WinTypes.h"

constexpr UINT kRequestNameDialog = WM_USER + 1;     // 1025: ranking name; done flag NameDialogDone
constexpr UINT kRequestStageFile = WM_USER + 2;      // 1026: stage file dialog, then that stage
constexpr UINT kRequestReplayFile = WM_USER + 3;     // 1027: replay file dialog, then that replay
constexpr UINT kRequestReplaySave = WM_USER + 4;     // 1028: replay save dialog; wParam the buffer
constexpr UINT kRequestSound = WM_USER + 5;          // 1029: sound entry wParam
constexpr UINT kRequestMusic = WM_USER + 6;          // 1030: music operation wParam, music number lParam (4)
constexpr UINT kRequestRestoreDevice = WM_USER + 100;  // 1124: Direct3D device restore

// Done and result flags: reset by the requester before it sends, set by the
// window thread.
extern std::atomic<int32_t> NameDialogDone;
extern std::atomic<int32_t> FileRequestDone;
extern std::atomic<int32_t> FileRequestResult;  // 1 a file was chosen and handled, 0 cancelled

// The music last asked for by the play scene (operation 4) and its loop
// value: 0 = none.
extern int32_t StageMusic;
extern int32_t StageMusicLoop;

// True when msg is one of the requests above.
bool IsGameRequest(UINT msg);
// Serves one request on the window thread; 0. While the program closes
// (SetRequestsClosing) every request is answered at once without action, so
// that no requester waits on a window that no longer serves it.
intptr_t HandleGameRequest(UINT msg, WPARAM wParam, LPARAM lParam);
void SetRequestsClosing(bool closing);
bool RequestsClosing();

// Game side: sends a file request (1026 to 1028) and polls its done flag;
// the result flag.
int32_t RequestFile(UINT msg, WPARAM wParam);
// Game side: sends the name request and polls its done flag.
void RequestName();
// Game side: music operation op (0 title, 1 world map, 2 challenge, 3 option,
// 4 stage music number music, kMusicRestart the manager anew).
void RequestBgm(int32_t op, int32_t music);
// The music operation that releases the music manager and, when music is on
// in the options, starts it anew with the five songs. The manager and its
// players belong to the window thread, so it is restarted there.
constexpr int32_t kMusicRestart = 5;
void RestartMusicManager();
