// The stage editor window and the windows it opens: what it does when they
// close (the settings sheets, the world map, the database window).
#include <algorithm>
#include <new>

#include "common/util/MesBox.h"
#include "editor/data/EdCommonPalette.h"
#include "editor/data/EditState.h"
#include "editor/data/StageDocument.h"
#include "editor/objects/palettes/PaletteList.h"
#include "editor/objects/palettes/win32/PaletteWindow.h"
#include "common/util/MesBox.h"
#include "editor/objects/worldmap/win32/WorldMapWindow.h"
#include "editor/shell/win32/EditorApp.h"
#include "editor/shell/settings/win32/ProjectOptionSheet.h"
#include "editor/shell/settings/win32/SystemSettingsSheet.h"
#include "editor/shell/win32/StageEditWindow.h"
#include "editor/shell/settings/win32/StageSettingsSheet.h"
#include "game/data/records/EdWorldMap.h"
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

void cStageEditWindow::OpenWorldMap()
{
    // One world map window at a time; one whose window is gone is dropped.
    if (m_lpWorldMap && m_lpWorldMap->m_hWnd && IsWindow(m_lpWorldMap->m_hWnd))
        return;
    delete m_lpWorldMap;
    // A new session: no pen, selection or steps of an earlier one; before
    // the window is made, whose palettes show what this chooses.
    WorldEditState.Reset(WorldMap);
    m_lpWorldMap = new (std::nothrow) cWorldMapWindow(this, m_lpManager);
    if (!m_lpWorldMap) {
        OutOfMemory();
        return;
    }
    HideWindows();
    EditorMode = 1;
    // The other windows stay disabled while it is open; its end gives them
    // back, however it ends.
    m_lpWorldMap->CreateModeless(kRunDisableOthers, 1);
    if (!m_lpWorldMap->m_hWnd) {
        delete m_lpWorldMap;
        m_lpWorldMap = nullptr;
        EditorMode = 0;
        ShowWindows();
    }
}

bool cStageEditWindow::WorldMapBusy() const { return m_lpWorldMap && m_lpWorldMap->Busy(); }

bool cStageEditWindow::ConfirmEnd(bool bCancelStops)
{
    // Refused like a Cancel: the map's dialog is still open and the code
    // waiting on it still needs the map.
    if (WorldMapBusy())
        return false;
    // Every question first: a later Cancel must find the map's changes still there.
    const bool map =
        !m_lpWorldMap || !m_lpWorldMap->m_hWnd || !IsWindow(m_lpWorldMap->m_hWnd) || m_lpWorldMap->AskSave();
    if (!map && bCancelStops)
        return false;
    const bool rest = ConfirmSave(bCancelStops);
    if (!rest && bCancelStops)
        return false;
    return CloseWorldMap(false) && map && rest;
}

bool cStageEditWindow::CloseWorldMap(bool bAsk)
{
    if (!m_lpWorldMap)
        return true;
    if (m_lpWorldMap->Busy())
        return false;
    if (m_lpWorldMap->m_hWnd && IsWindow(m_lpWorldMap->m_hWnd) && !m_lpWorldMap->CloseWindow(bAsk))
        return false;
    delete m_lpWorldMap;
    m_lpWorldMap = nullptr;
    return true;
}

void cStageEditWindow::OnWorldMapClosed()
{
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

namespace {

// The other windows hidden and disabled while the sheet is open (its closing
// callback gives them back), the earlier sheet in the slot deleted, the new
// one made there.
template <class Sheet>
bool OpenSettingsSheet(cStageEditWindow* lpEditor, cDlgManager* lpManager, cPropSheet*& slot,
                       void (cStageEditWindow::*closed)())
{
    auto* sheet = new (std::nothrow) Sheet(lpEditor, lpManager, &slot, [lpEditor, closed] { (lpEditor->*closed)(); });
    if (!sheet) {
        OutOfMemory();
        return false;
    }
    lpEditor->HideWindows();
    if (lpManager)
        lpManager->EnableAll(0);
    cPropSheet* earlier = slot;
    slot = sheet;
    delete earlier;
    if (!sheet->Build()) {
        slot = nullptr;
        delete sheet;
        if (lpManager)
            lpManager->EnableAll(1);
        lpEditor->ShowWindows();
        return false;
    }
    return true;
}

} // namespace

bool cStageEditWindow::OpenSystemSettings()
{
    return OpenSettingsSheet<cSystemSettingsSheet>(this, m_lpManager, m_lpSystemSheet,
                                                   &cStageEditWindow::OnSystemSettingsClosed);
}

bool cStageEditWindow::OpenProjectOptions()
{
    return OpenSettingsSheet<cProjectOptionSheet>(this, m_lpManager, m_lpProjectSheet,
                                                  &cStageEditWindow::OnProjectOptionsClosed);
}
