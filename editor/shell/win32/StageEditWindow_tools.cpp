// The stage editor window and the windows it opens: what it does when they
// close (the data sheets, the settings sheets, the world map, the database
// window).
#include <algorithm>

#include "editor/data/EdCommonPalette.h"
#include "editor/data/EditState.h"
#include "editor/data/StageDocument.h"
#include "editor/palette/PaletteEdit.h"
#include "editor/palette/win32/PaletteWindow.h"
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

void cStageEditWindow::OnDataSheetClosed(int32_t kind)
{
    GiveBackWindows();
    const int32_t context = EditState.m_nSheetContext;
    if (context == 3)
        return;
    ShowWindows();
    RedrawPalettes();
    if (context == 1 || context == 2) {
        const int32_t side = context == 2 ? kPaletteCommon : kPaletteStage;
        cPaletteList(side, kind).PenElementFromEntry(EditState.m_nSheetIndex);
        cPaletteWindow* w = Palette(side, kind);
        if (w && w->m_hWnd)
            SetActiveWindow(w->m_hWnd);
    } else if (m_hWnd) {
        SetActiveWindow(m_hWnd);
    }
    // A placed element's sheet may have switched to the layer it lies on.
    if (EditState.m_nLayer != EditState.m_nBaseLayer)
        SetLayer(EditState.m_nBaseLayer);
    if (m_hWnd && m_bInitDone)
        OnPaint();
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
