// Until the stage editor window exists the top-level window alone is the
// editor's visible state: no window is made and nothing is shown.
#include "editor/shell/win32/StageEditorLink.h"

cStageEditWindow* NewStageEditWindow(cWindowBase*, cDlgManager*) { return nullptr; }
void DeleteStageEditWindow(cStageEditWindow*) {}
void CreateStagePaletteWindows(cStageEditWindow*) {}
HWND StageEditHandle(const cStageEditWindow*) { return nullptr; }
bool StageEditInitialised(const cStageEditWindow*) { return false; }
bool StageEditMinimised(const cStageEditWindow*) { return false; }
void SetStageEditMinimised(cStageEditWindow*, bool) {}
void ShowStageEditWindows(cStageEditWindow*) {}
void HideStageEditWindows(cStageEditWindow*) {}
void ResetMapCursor() {}
