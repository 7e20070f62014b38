// Platform seam of the game shell: what start-up and the requests need of the
// main window and its dialogs. Windows: the real window (win32/); headless:
// a stand-in whose answers tests script and whose actions go to the headless
// record list (headless/ShellHeadless.h). Window thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "game/data/records/OptionRecords.h"

// Bits per pixel of the desktop (the main window's device context).
int32_t ShellDesktopDepth();
// ShowWindow of the main window with the show state.
void ShellShowWindow(int32_t nShowState);
// The rest of the window's preparation before the renderer starts: common
// controls, the main window object, the title (Shift-JIS) and the icons.
void ShellPrepareWindow(const char* lpTitle);
// At shutdown: the keyboard hook removed and the program icon destroyed.
void ShellReleaseWindow();
// The start dialog: the player chooses the renderer into boot (and whether
// the dialog shows again); false when the player quits.
bool ShellRunStartDialog(cBootConfig& boot);
// The stage file dialog (folder "data\\stg4\\"): true with the chosen path
// (relative to the working folder) in lpPath; false when cancelled.
bool ShellChooseStageFile(char* lpPath, size_t nSize);
// The replay file dialogs (folder "user_data\\rpl4\\"): with bSave the save
// dialog proposing lpDefault (a path; its file name is offered), else the open
// dialog. True with the chosen path (relative to the working folder when it
// can be) in lpPath; false when cancelled.
bool ShellChooseReplayFile(char* lpPath, size_t nSize, const char* lpDefault, bool bSave);
// The name dialog of the ranking (modal; the game threads are suspended
// around it).
void ShellRunNameDialog();
// Suspends and resumes the game's threads (game, pause, ranking view,
// stage loader) around a modal dialog.
void SuspendGameThreads();
void ResumeGameThreads();
