// The editor program's frame: start-up in its fixed order (InitApp), the one
// message loop with its idle pass (IdleTick), and the exit (ExitApp), with
// the process-wide values the editor's windows share. Everything runs on the
// program's one window thread.
#pragma once
#include <cstdint>

#include "WinTypes.h"
#include "common/util/String.h"
#include "common/window/win32/DlgManager.h"

class cStageEditWindow;

// The current stage editor window; null while none exists.
extern cStageEditWindow* StageEditor;
// The application is active (WM_ACTIVATEAPP); while clear the loop only waits.
extern int32_t AppActive;
// 0 while the stage editor is in front, 1 while the world map editor is open.
extern int32_t EditorMode;
// Set when the windows come back from minimised: the next idle pass gives
// the focus back.
extern int32_t FocusRestorePending;
// Start-up has completed (ExitApp saves the settings only then).
extern int32_t StartupComplete;
// The working folder, absolute, as start-up found it.
extern cString WorkFolder;
// The window manager of the editor's windows (built before the top-level
// window's object and destroyed after it).
extern cDlgManager EditorWindows;
// The bitmap converter's target colours: the colour table of
// "bmp\\plt\\Palette2.bmp" (256 entries of blue, green, red, reserved), read
// at the project load.
extern uint8_t g_TargetPalette[256 * 4];

// WinMain's body: logs, the single instance, the window class, InitApp, the
// message loop and ExitApp. The exit code (WM_QUIT's wParam, 0 when start-up
// stopped).
int RunEditor(HINSTANCE hInst);
// Start-up; false ends the program (every reason was shown or logged).
bool InitApp(HINSTANCE hInst);
// The project: data files (ProjectLoad.h), the two colour tables, the
// graphic sheets and the chara special bitmaps. False at the first failure,
// shown in its own box.
bool LoadProject();
// One idle pass (the queue is empty and the application active); true.
bool IdleTick();
// What the exit saves, once: the settings (when start-up completed, with the
// open stage as the last one) and the common variable names. Also when the
// session ends, before the process may be ended.
void SaveAtExit();
// SaveAtExit, the editor's windows deleted, then ReleaseApp.
void ExitApp();
// Closes sound, the previews and the music, removes the keyboard hook and
// releases the graphic sheets, in that order; also after a start-up that
// stopped half way (what was never opened is passed over).
void ReleaseApp();
