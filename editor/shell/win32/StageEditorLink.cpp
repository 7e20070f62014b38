// The shell's hold on the stage editor window: made, shown and deleted here
// for the top-level window and the idle pass.
#include "editor/shell/win32/StageEditorLink.h"

#include <new>

#include "common/util/MesBox.h"
#include "editor/shell/win32/StageEditWindow.h"

cStageEditWindow* NewStageEditWindow(cWindowBase* lpOwner, cDlgManager* lpManager)
{
    cStageEditWindow* w = new (std::nothrow) cStageEditWindow(lpOwner, lpManager);
    if (!w) {
        OutOfMemory();
        return nullptr;
    }
    w->CreateModeless(0, 1);
    return w;
}

void DeleteStageEditWindow(cStageEditWindow* lpWindow) { delete lpWindow; }

void CreateStagePaletteWindows(cStageEditWindow* lpWindow)
{
    if (lpWindow)
        lpWindow->CreatePaletteWindows();
}

HWND StageEditHandle(const cStageEditWindow* lpWindow) { return lpWindow ? lpWindow->m_hWnd : nullptr; }

bool StageEditInitialised(const cStageEditWindow* lpWindow) { return lpWindow && lpWindow->m_bInitDone; }

bool StageEditMinimised(const cStageEditWindow* lpWindow) { return lpWindow && lpWindow->m_bMinimised; }

void SetStageEditMinimised(cStageEditWindow* lpWindow, bool bOn)
{
    if (lpWindow)
        lpWindow->m_bMinimised = bOn ? 1 : 0;
}

void ShowStageEditWindows(cStageEditWindow* lpWindow)
{
    if (lpWindow)
        lpWindow->ShowWindows();
}

void HideStageEditWindows(cStageEditWindow* lpWindow)
{
    if (lpWindow)
        lpWindow->HideWindows();
}

bool StageEditConfirmSave(cStageEditWindow* lpWindow, bool bCancelStops)
{
    return !lpWindow || lpWindow->ConfirmEnd(bCancelStops);
}

bool StageEditBusy(const cStageEditWindow* lpWindow) { return lpWindow && lpWindow->WorldMapBusy(); }

// The map view's cursor belongs to the window, which a rebuild makes anew
// with its cursor at (0, 0).
void ResetMapCursor() {}
