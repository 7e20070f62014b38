// cStageEditWindow: the editor's main working window, a modeless dialog
// (resource 104) owned by the top-level window, with the map view of the
// open stage, menu 128, a toolbar and a status bar. It carries out the
// editor's commands on the stage (new, open, save, close, undo and redo,
// the edit layer, clearing layers, stage palette files), draws the map view
// and edits it with the mouse. Creating, opening or closing a stage and
// loading a stage palette make the top-level window build this window anew
// (WM_USER with wParam 1). Window thread only; one instance at a time.
#pragma once
#include <cstdint>

#include "WinTypes.h"
#include "common/window/win32/DialogBase.h"
#include "common/window/win32/GdiSurface.h"
#include "editor/shell/graphics/MapDraw.h"
#include "editor/shell/win32/StageEditWindowIds.h"

class cPaletteWindow;
class cCharaGroupInfoWindow;
class cPropSheet;
class cWorldMapWindow;
struct cLayerChoice;

// Resources and controls of the window.
constexpr WORD kStageEditDialog = IDD_STAGE_EDIT;
constexpr WORD kStageEditMenu = IDR_STAGE_EDIT_MENU;
constexpr WORD kStageEditAccel = IDR_STAGE_EDIT_ACCEL;
constexpr WORD kMapViewCtrl = IDC_STAGE_MAP_VIEW;

// Commands of the stage editor window (its menu, toolbar and key table).
enum eStageCommand : WORD {
    kCmdNewStageKey = IDM_STAGE_NEW_STAGE_KEY,
    kCmdOpenStageKey = IDM_STAGE_OPEN_STAGE_KEY,
    kCmdSaveKey = IDM_STAGE_SAVE_KEY,
    kCmdTestPlayKey = IDM_STAGE_TEST_PLAY_KEY,
    kCmdRedoKey = IDM_STAGE_REDO_KEY,
    kCmdUndoKey = IDM_STAGE_UNDO_KEY,
    kCmdStageSettings = IDM_STAGE_STAGE_SETTINGS,
    kCmdBlockPaletteButton = IDM_STAGE_BLOCK_PALETTE_BUTTON,
    kCmdCharaPaletteButton = IDM_STAGE_CHARA_PALETTE_BUTTON,
    kCmdItemPaletteButton = IDM_STAGE_ITEM_PALETTE_BUTTON,
    kCmdUndo = IDM_STAGE_UNDO,
    kCmdRedo = IDM_STAGE_REDO,
    kCmdLayerBlocks = IDM_STAGE_LAYER_BLOCKS,
    kCmdLayerCharas = IDM_STAGE_LAYER_CHARAS,
    kCmdLayerItems = IDM_STAGE_LAYER_ITEMS,
    kCmdClearBlocks = IDM_STAGE_CLEAR_BLOCKS,
    kCmdClearCharas = IDM_STAGE_CLEAR_CHARAS,
    kCmdClearItems = IDM_STAGE_CLEAR_ITEMS,
    kCmdTestPlay = IDM_STAGE_TEST_PLAY,
    kCmdBitmapConverter = IDM_STAGE_BITMAP_CONVERTER,
    kCmdProjectOptions = IDM_STAGE_PROJECT_OPTIONS,
    kCmdDatabase = IDM_STAGE_DATABASE,
    kCmdWorldMap = IDM_STAGE_WORLD_MAP,
    kCmdOpenStage = IDM_STAGE_OPEN_STAGE,
    kCmdSaveStageAs = IDM_STAGE_SAVE_STAGE_AS,
    kCmdSaveStage = IDM_STAGE_SAVE_STAGE,
    kCmdNewStage = IDM_STAGE_NEW_STAGE,
    kCmdTestPlayButton = IDM_STAGE_TEST_PLAY_BUTTON,
    kCmdLoadStagePalette = IDM_STAGE_LOAD_STAGE_PALETTE,
    kCmdSaveStagePalette = IDM_STAGE_SAVE_STAGE_PALETTE,
    kCmdStageOptions = IDM_STAGE_STAGE_OPTIONS,
    kCmdEditOptions = IDM_STAGE_EDIT_OPTIONS,
    kCmdSystem = IDM_STAGE_SYSTEM,
    kCmdSaveCommonPalette = IDM_STAGE_SAVE_COMMON_PALETTE,
    kCmdCloseStage = IDM_STAGE_CLOSE_STAGE,
    kCmdWholeTestPlay = IDM_STAGE_WHOLE_TEST_PLAY,
    kCmdWholeTestPlayKey = IDM_STAGE_WHOLE_TEST_PLAY_KEY,
    kCmdWholeTestPlayButton = IDM_STAGE_WHOLE_TEST_PLAY_BUTTON,
    kCmdShowCommonPalettes = IDM_STAGE_SHOW_COMMON_PALETTES,
    kCmdShowStagePalettes = IDM_STAGE_SHOW_STAGE_PALETTES,
    kCmdShowGroupWindow = IDM_STAGE_SHOW_GROUP_WINDOW,
    kCmdClearAll = IDM_STAGE_CLEAR_ALL,
    kCmdNextLayerKey = IDM_STAGE_NEXT_LAYER_KEY,
    kCmdTestPlayF5 = IDM_STAGE_TEST_PLAY_F5,
};

class cStageEditWindow : public cDialogBase {
public:
    // The window of dialog 104 owned by lpOwner (the top-level window), its
    // place and client size from the editor settings (else (50, 50) and 640
    // x 480, limits 384 x 160 to 640 x 480). Not created yet: CreateModeless.
    cStageEditWindow(cWindowBase* lpOwner, cDlgManager* lpManager);
    ~cStageEditWindow() override;

    void OnIdle() override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT MsgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    // Draws the map view into its surface and copies it to the view control;
    // the status bar shows the cursor cell.
    void OnPaint() override;
    LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override;

    // The file commands. OpenStage: true when a stage was loaded. SaveStage
    // (overwrite, or save as): true when the stage is on disk afterwards
    // (also when an unchanged stage was not written). ConfirmSave: false
    // when the author cancelled (or a save failed; without bCancelStops the
    // common palette's question still follows). CheckStagePath warns when
    // the stage's file has gone.
    bool OpenStage();
    bool SaveStage(bool bOverwrite);
    bool ConfirmSave(bool bCancelStops = true);
    void CheckStagePath();
    bool LoadStagePalette();
    bool SaveStagePalette();
    // Runs the new stage dialog; true when a new stage took the open one's
    // place. The new stage command offers unsaved changes for saving first
    // (ConfirmSave).
    bool NewStage();
    // Before another stage (or stage palette) takes the open one's place,
    // and the windows with their sheets are made again: the open sheets'
    // edits not applied yet are asked about (AskToApplySheets). False when
    // the author cancelled or an apply was refused: nothing changes.
    bool SettleSheets();
    // Plays the open stage (bWholeGame 0) or the whole game from its title
    // (1) in the game program: what the game reads is saved first, and the
    // running mark is kept until the game reports its end.
    void TestPlay(int32_t bWholeGame);

    // A step of the layers of mask (1 blocks, 2 charas, 4 items) onto the
    // undo history before they change; the redo side is emptied.
    void PushUndo(int32_t mask);
    // The current layer's mask.
    void PushLayerUndo();
    // Frees the whole history (the undo and redo commands follow).
    void ReleaseUndo();
    // The history rebuilt for the stage's undo depth and size.
    void RebuildUndo();
    // Repaints the palette windows of the current layer (and on the chara
    // layer, with bGroups, the chara group window).
    void RedrawPalettes(bool bGroups = true);
    // A data sheet of a layer's kind was closed (the block, chara and item
    // sheets' closing callbacks; the windows it disabled are enabled again
    // already, with the sheet's own hold): unless it
    // edited a default record of the project, the layer it switched to is
    // left, the windows shown and the palettes repainted, and the window it
    // was opened from activated (a palette entry's window also makes the
    // entry the pen again, inheriting as the project options say).
    void OnDataSheetClosed(int32_t layer);
    void OnBlockDataClosed() { OnDataSheetClosed(0); }
    void OnCharaDataClosed() { OnDataSheetClosed(1); }
    void OnItemDataClosed() { OnDataSheetClosed(2); }
    // Makes the six palette windows (common then stage blocks, charas,
    // items), each shown only while a stage is open, it belongs to the
    // current layer and its show flag is set; the edit state's layer and pen
    // changes are routed to them.
    void CreatePaletteWindows();
    // Opens the world map window (IDM_STAGE_WORLD_MAP): this window and its
    // palettes are hidden meanwhile; OnWorldMapClosed shows them again.
    void OpenWorldMap();
    // Before the editor ends: an open world map window's save question,
    // then the stage's and the common palette's (ConfirmSave); only when
    // none was cancelled is the map closed as the author closes it (its
    // unsaved changes dropped, this window shown again) and deleted. False,
    // nothing closed, when the author cancelled, a save failed or the map
    // waits in a modal run of its own (cWorldMapWindow::Busy). Without
    // bCancelStops (nothing can keep the editor going) a Cancel or a failed
    // save skips none of the later questions, and false tells of it.
    bool ConfirmEnd(bool bCancelStops = true);
    // The world map window closed (with its save question when bAsk) and
    // deleted. False, the window left open, when the author cancelled, a
    // save failed or the map is busy.
    bool CloseWorldMap(bool bAsk = true);
    // Whether the world map window waits in a modal run of its own: neither
    // it nor this window may be taken down meanwhile.
    bool WorldMapBusy() const;
    // The world map window this window opened last (owned; its window is
    // gone once the author closed it); null when none was opened.
    cWorldMapWindow* WorldMapWindow() const { return m_lpWorldMap; }
    // The chara group window; null while it does not exist.
    cCharaGroupInfoWindow* GroupWindow() const { return m_lpGroupWindow; }
    // The palette window of side (0 common, 1 stage) and kind (the layer);
    // null while it does not exist.
    cPaletteWindow* Palette(int32_t side, int32_t kind) const;
    // The palettes of one layer shown by their show flags, the others hidden.
    void ShowBlockPalettes() { ShowLayerPalettes(0); }
    void ShowCharaPalettes() { ShowLayerPalettes(1); }
    void ShowItemPalettes() { ShowLayerPalettes(2); }
    void ShowLayerPalettes(int32_t layer);

    // The stage settings sheet over the open stage (nothing without one);
    // this window and its palettes hidden and every window disabled meanwhile.
    void OpenStageSettingsSheet();
    cPropSheet* StageSettingsSheet() const { return m_lpSettingsSheet; }
    // What the other windows this window opens call when they close. Each
    // gives the windows disabled for it back, shows this window and the
    // palettes of the current layer again and repaints what may have
    // changed. The stage settings sheet: the stage normalised, the view and the
    // palettes' scroll bars fitted to it, the history rebuilt when a new size
    // emptied it (else it is kept).
    void OnStageSettingsClosed();
    void OnWorldMapClosed();
    // The database window and the system settings: the common palette and
    // the stage validated against the tables.
    void OnDatabaseChanged();
    void OnSystemSettingsClosed();
    void OnProjectOptionsClosed();
    // The system settings sheet and the project options sheet: the other
    // windows hidden and disabled, an earlier sheet of the kind deleted, the
    // new one made; false (the windows given back) when it cannot be.
    bool OpenSystemSettings();
    bool OpenProjectOptions();
    // The open sheet of each, null while none is.
    cPropSheet* SystemSheet() const { return m_lpSystemSheet; }
    cPropSheet* ProjectSheet() const { return m_lpProjectSheet; }

    void ShowWindows();
    void HideWindows();
    void Minimise();
    void UpdateTitle();
    void UpdateMenuState();
    void UpdateToolbarState();
    void UpdateViewMenu();
    void UpdateLayerMenu();
    void UpdateLayerToolbar();
    void UpdateUndoMenu();
    void UpdateUndoToolbar();

    // The edit layer (0 blocks, 1 charas, 2 items), through the edit state.
    void SetLayer(int32_t layer);
    // The view's first column and row, kept equal to the scroll bars.
    int32_t ViewCol() const { return m_nViewX; }
    int32_t ViewRow() const { return m_nViewY; }
    // The drawn view (32 bits, the view control's size).
    const cGdiSurface& ViewSurface() const { return m_ViewSurface; }

    // Mouse editing of the map view: every mouse message of the window.
    void OnMapMouse(UINT message, WPARAM wParam, LPARAM lParam);
    // The keys of a range selection ("D" cut into the pen, "Q" clear, "R"
    // turn the charas); true when the key was one of them.
    bool OnSelectionKey(WPARAM key);
    // The cursor cell and the drag state the pen cursor shows.
    const cPenState& Pen() const { return m_Pen; }

    int32_t m_bMinimised = 0;

private:
    using PenHandler = void (cStageEditWindow::*)(UINT message, WPARAM wParam);
    // The cursor cell from a point of the view; false when it lies on no
    // cell (the cursor stays).
    bool GetCursorCell(int32_t px, int32_t py, bool bClamp);
    void NormalPen(UINT message, WPARAM wParam);
    // A normal pen's stroke starts: its undo step of the chosen layers, the
    // mouse held by this window until the stroke ends.
    void BeginStroke(const cLayerChoice& layers);
    // The stroke's pattern on every cell of the view the mouse passed from
    // the stroke's last point to the message's point.
    void StrokeTo(const cLayerChoice& layers);
    // The stroke under way (if any) ends: no later move joins it, the mouse
    // given back.
    void EndStroke();
    void LinePen(UINT message, WPARAM wParam);
    void RectPen(UINT message, WPARAM wParam);
    template <class Cells>
    void DragPen(UINT message, Cells cells);
    void OnFillClick(UINT message, WPARAM wParam);
    void ParamPen(UINT message, WPARAM wParam);
    void RangeSelect(UINT message, WPARAM wParam);
    // Opens the data sheet of the element under the cursor (of the current
    // layer, else of the first other layer occupied there, which is then
    // current while the sheet is open), owned by the stage palette window
    // of its layer. Nothing for an empty cell.
    void OpenPlacedData();

    // The view control and its surface fitted to the drawing area; the
    // scroll bars' ranges and pages follow the stage and the view.
    void FitView();
    // The view position from the scroll bars.
    void ReadScrollPositions();
    // The windows disabled for a tool window that closed, given back.
    void GiveBackWindows();
    // Yes/No question with the caption of the clear commands.
    bool AskClear(const char* lpText);
    // After a new, opened or closed stage or a loaded stage palette: the
    // history rebuilt and the top-level window asked to build the windows anew.
    void Rebuild();
    bool SaveCommonPaletteFile();
    // Writes the stage to path through the kept copy; false when it failed.
    bool WriteStage(const char* lpPath);
    void EnableMenuItem(UINT id, bool bOn);
    void EnableButton(UINT id, bool bOn);
    // Whether a palette window is to be seen: a stage open, its layer
    // current, its show flag set.
    bool PaletteShown(int32_t side, int32_t kind) const;
    // The same for the chara group window (the chara layer).
    bool GroupWindowShown() const;
    // The group window's boxes follow the placed charas.
    void RedrawGroupWindow();

    int32_t m_nViewX = 0;
    int32_t m_nViewY = 0;
    cGdiSurface m_ViewSurface;
    HWND m_hView = nullptr;
    cPenState m_Pen;
    bool m_bShift = false;   // Shift held with the last mouse message
    int32_t m_nPointX = 0, m_nPointY = 0;   // the last mouse message's point, pixels of the view
    bool m_bPointOnCell = false;             // it lay on a cell of the stage
    // The normal pen's stroke: from its press (or a move that came in with
    // the button held) to the release.
    struct cStroke {
        bool m_bOn = false;
        bool m_bStep = false;   // its undo step was recorded (the newest)
        int32_t m_nMask = 0;    // the layers that step holds
        int32_t m_nX = 0, m_nY = 0;   // the last point, pixels of the map (the view may scroll meanwhile)
    };
    cStroke m_Stroke;
    PenHandler m_Pens[5] = {};
    cPaletteWindow* m_lpPalettes[2][3] = {};   // by side and kind (owned)
    cCharaGroupInfoWindow* m_lpGroupWindow = nullptr;   // owned
    cPropSheet* m_lpSettingsSheet = nullptr;   // the stage settings sheet while open (owned)
    cPropSheet* m_lpSystemSheet = nullptr;    // owned, through the window manager
    cPropSheet* m_lpProjectSheet = nullptr;   // owned, through the window manager
    cWorldMapWindow* m_lpWorldMap = nullptr;   // owned
    cPropSheet* m_lpDatabase = nullptr;   // the database window (owned; the manager clears it when closed)
};
