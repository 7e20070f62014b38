// The stage editor window and the windows it opens: what it does when they
// close (the settings sheets, the world map, the database window).
#include <algorithm>

#include "editor/data/EdCommonPalette.h"
#include "editor/data/EditState.h"
#include "editor/data/StageDocument.h"
#include "editor/palette/PaletteEdit.h"
#include "editor/palette/win32/PaletteWindow.h"
#include "editor/shell/win32/EditorApp.h"
#include "editor/shell/win32/StageEditWindow.h"
#include "editor/shell/win32/StageSettingsSheet.h"
#include "game/data/records/EdPalette.h"
#include "game/data/records/EdStage.h"

void cStageEditWindow::GiveBackWindows()
{
    // The opener disabled them for the closing window; what another window
    // still holds disabled stays so.
    if (m_lpManager)
        m_lpManager->EnableAll(1);
}

void cStageEditWindow::OpenStageSettingsSheet()
{
    if (!EditState.m_bPathSet)
        return;
    OpenStageSettings(this, m_lpManager, &m_lpSettingsSheet, [this] { OnStageSettingsClosed(); },
                      [this](bool bShow) {
                          if (bShow)
                              ShowWindows();
                          else
                              HideWindows();
                      });
}

void cStageEditWindow::OnStageSettingsClosed()
{
    GiveBackWindows();
    EdNormalize(Stage);
    FitView();
    for (auto& side : m_lpPalettes)
        for (cPaletteWindow* w : side)
            if (w)
                w->UpdateScrollBar();
    RedrawPalettes();
    // Settings are no steps of the history: it is kept, unless a new size
    // emptied it.
    if (EditState.Depth() != Stage.m_nUndoDepth)
        RebuildUndo();
    UpdateUndoToolbar();
    UpdateUndoMenu();
    EditorMode = 0;
    ShowWindows();
}

void cStageEditWindow::OnWorldMapClosed()
{
    GiveBackWindows();
    EditorMode = 0;
    ShowWindows();
}

void cStageEditWindow::OnDatabaseChanged()
{
    GiveBackWindows();
    ValidateAll(CommonPalette, true, Stage.PaletteLists());
    EdNormalize(Stage);
    ShowWindows();
    RedrawPalettes();
}

void cStageEditWindow::OnSystemSettingsClosed() { OnDatabaseChanged(); }

void cStageEditWindow::OnProjectOptionsClosed()
{
    GiveBackWindows();
    EdNormalize(Stage);
    ShowWindows();
    RedrawPalettes();
}
