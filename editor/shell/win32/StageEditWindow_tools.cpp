// The stage editor window and the windows it opens: what it does when they
// close (the settings sheets, the world map, the database window).
#include <algorithm>
#include <new>

#include "common/util/MesBox.h"
#include "editor/data/EdCommonPalette.h"
#include "editor/data/EditState.h"
#include "editor/data/StageDocument.h"
#include "editor/palette/PaletteEdit.h"
#include "editor/palette/win32/PaletteWindow.h"
#include "editor/palette/win32/WorldMapWindow.h"
#include "editor/shell/win32/EditorApp.h"
#include "editor/shell/win32/StageEditWindow.h"
#include "game/data/records/EdPalette.h"
#include "game/data/records/EdStage.h"

void cStageEditWindow::GiveBackWindows()
{
    // The opener disabled them for the closing window; what another window
    // still holds disabled stays so.
    if (m_lpManager)
        m_lpManager->EnableAll(1);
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
    RebuildUndo();
    EditorMode = 0;
    ShowWindows();
}

void cStageEditWindow::OpenWorldMap()
{
    // One world map window at a time; one whose window is gone is dropped.
    if (m_lpWorldMap && m_lpWorldMap->m_hWnd && IsWindow(m_lpWorldMap->m_hWnd))
        return;
    delete m_lpWorldMap;
    m_lpWorldMap = new (std::nothrow) cWorldMapWindow(this, m_lpManager);
    if (!m_lpWorldMap) {
        OutOfMemory();
        return;
    }
    HideWindows();
    EditorMode = 1;
    m_lpWorldMap->CreateModeless(0, 1);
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
