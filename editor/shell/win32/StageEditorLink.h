// What the editor's shell (start-up, the top-level window, the idle pass)
// asks of the stage editor window, as functions of that window's own code:
// the shell holds the window only through a pointer (StageEditor).
#pragma once
#include "WinTypes.h"

class cStageEditWindow;
class cWindowBase;
class cDlgManager;

// A new stage editor window for dialog 104 owned by owner, shown modeless;
// null when none was made.
cStageEditWindow* NewStageEditWindow(cWindowBase* lpOwner, cDlgManager* lpManager);
// Deletes the window with its palette windows and data sheets; null does nothing.
void DeleteStageEditWindow(cStageEditWindow* lpWindow);
// Its palette windows, made after the window itself.
void CreateStagePaletteWindows(cStageEditWindow* lpWindow);
// Its window (null while it has none).
HWND StageEditHandle(const cStageEditWindow* lpWindow);
// Its first display has finished.
bool StageEditInitialised(const cStageEditWindow* lpWindow);
// The author minimised the editor through it: every editor window is hidden.
bool StageEditMinimised(const cStageEditWindow* lpWindow);
void SetStageEditMinimised(cStageEditWindow* lpWindow, bool bOn);
// Shows (hides) it with the palette windows of the current layer.
void ShowStageEditWindows(cStageEditWindow* lpWindow);
void HideStageEditWindows(cStageEditWindow* lpWindow);
// Its save questions (the world map's, then the stage's and the common
// palette's; an open world map window is closed once all were answered) as
// its own close asks them; false, nothing closed, when the author cancelled,
// a save failed or the world map waits in a dialog of its own.
// Without bCancelStops every question is asked whatever the earlier answers.
bool StageEditConfirmSave(cStageEditWindow* lpWindow, bool bCancelStops = true);
// Whether one of its windows waits in a modal run of its own (the world
// map's dialogs and boxes): it must not be taken down meanwhile.
bool StageEditBusy(const cStageEditWindow* lpWindow);
// The map view's cursor back at one cell record at (0, 0).
void ResetMapCursor();
