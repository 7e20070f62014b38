// The test-play link with the editor: when the editor started the game
// (show state SW_SHOW), the game tells the editor's top-level window (class
// "Tarnwick_Editor", title "Tarnwick") that it starts and that it ended, with
// WM_COPYDATA: wParam the game's main window (also in the end notice, sent
// while the window is destroyed: the editor takes the notice only from the
// game it started, known by the window's process), dwData 1 start / 0 end,
// 4 bytes holding one int:
// 1 in the start notice; in the end notice 1 after a run, 0 after a failed
// start. Nothing is sent when no such window exists.
#pragma once
#include <cstdint>

#include "WinTypes.h"

constexpr ULONG_PTR kEditorNoticeStart = 1;
constexpr ULONG_PTR kEditorNoticeEnd = 0;

void NotifyEditorStart();
void NotifyEditorEnd(int32_t nResult);
// The message of both (tests use it): false when there is no editor window
// or it did not take the message in time.
bool SendEditorNotice(HWND hGame, ULONG_PTR dwData, int32_t nValue);
