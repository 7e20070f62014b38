/*
 * Runs the main editing window for the one stage held in the global Stage, with the editing state
 * (layer, pen, brush, history, open and modified flags) in the global EditState. Messages go
 * through the base procedure first and then MsgProc, which ends by redrawing the map view when a
 * message may have changed it. Menu, toolbar and key commands meet in OnCommand, where a step that
 * replaces the stage first settles open sheets and unsaved changes, then rebuilds the history and
 * posts a rebuild to the top-level window. The window owns the palette windows, the group window
 * and the sheets, and shows or hides the palettes by the current layer and the flags kept in
 * EditConfig.
 */
#include "editor/shell/win32/StageEditWindow.h"

#include <algorithm>
#include <new>

#include "common/log/Log.h"
#include "common/platform/Sys.h"
#include "common/util/MesBox.h"
#include "common/platform/win32/Sjis.h"
#include "common/window/win32/ToolButton.h"
#include "common/window/GdiImage.h"
#include "editor/data/EditConfig.h"
#include "editor/data/EditState.h"
#include "editor/data/PrjOption.h"
#include "editor/data/StageDocument.h"
#include "editor/framework/EdClose.h"
#include "editor/framework/ListCommandIds.h"
#include "editor/framework/win32/EdBoxes.h"
#include "editor/database/win32/DatabaseSheet.h"
#include "editor/framework/win32/PropSheet.h"
#include "editor/objects/sheets/SheetRules.h"
#include "editor/objects/palettes/win32/CharaGroupInfoWindow.h"
#include "editor/objects/palettes/win32/PaletteWindow.h"
#include "editor/objects/worldmap/win32/WorldMapWindow.h"
#include "editor/shell/win32/AppWindow.h"
#include "editor/shell/win32/EditorApp.h"
#include "editor/shell/graphics/win32/MapView.h"
#include "editor/shell/win32/BitmapConvertDialog.h"
#include "editor/shell/settings/win32/OptionDialogs.h"
#include "game/data/DataPaths.h"
#include "editor/shell/graphics/win32/ToolWindow.h"

#include <commctrl.h>

// The window's key table is the record lists' first, which its tool windows' lists bind too.
static_assert(IDR_STAGE_EDIT_ACCEL == IDR_LIST1_KEYS, "one key table");

namespace {

constexpr DWORD kWindowStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_THICKFRAME;
constexpr int32_t kDefaultX = 50, kDefaultY = 50;
// The 640 x 480 view is both the default and the largest size: the constructor clamps a stored
// size between the minimum and this one.
constexpr int32_t kViewW = 640, kViewH = 480, kMinViewW = 384, kMinViewH = 160;
constexpr WORD kToolbarID = 124;
constexpr WORD kStatusBarID = 125;

// Commands the menu enables always (the edit options in the tool menu,
// where this editor offers them), and only while a stage is open.
constexpr UINT kMenuAlways[] = {kCmdNewStage, kCmdOpenStage, kCmdSaveCommonPalette, kCmdDatabase, kCmdWorldMap,
                                kCmdSystem, kCmdProjectOptions, kCmdWholeTestPlay, kCmdBitmapConverter,
                                kCmdEditOptions};
// Undo and redo are listed here too, so UpdateMenuState enables them for any open stage.
// UpdateUndoMenu has to run after it to grey them again when the history is empty.
constexpr UINT kMenuOpen[] = {kCmdCloseStage, kCmdSaveStageAs, kCmdSaveStage, kCmdUndo, kCmdRedo,
                              kCmdLayerBlocks, kCmdLayerCharas, kCmdLayerItems, kCmdClearBlocks, kCmdClearCharas,
                              kCmdClearItems, kCmdClearAll, kCmdStageSettings, kCmdLoadStagePalette,
                              kCmdSaveStagePalette, kCmdStageOptions, kCmdTestPlay};
constexpr UINT kToolbarAlways[] = {kCmdNewStage, kCmdOpenStage, kCmdWholeTestPlayButton};
// As with the menu, undo and redo are enabled here by the open stage alone, and UpdateUndoToolbar
// then narrows that by the history.
constexpr UINT kToolbarOpen[] = {kCmdSaveStage, kCmdUndo, kCmdRedo, kCmdBlockPaletteButton,
                                 kCmdCharaPaletteButton, kCmdItemPaletteButton, kCmdTestPlayButton};
// In both tables the index is the layer number: 0 blocks, 1 charas, 2 items. UpdateLayerToolbar
// and UpdateLayerMenu compare it with EditState.m_nLayer, so the order must stay.
constexpr UINT kLayerButtons[] = {kCmdBlockPaletteButton, kCmdCharaPaletteButton, kCmdItemPaletteButton};
constexpr UINT kLayerItems[] = {kCmdLayerBlocks, kCmdLayerCharas, kCmdLayerItems};

// The flag decides, not the path text: closing a stage clears both, but the menus, the palettes
// and the drawing ask this function.
bool StageOpen() { return EditState.m_bPathSet != 0; }

template <class T>
void ClearGrid(cCellGrid<T>& grid)
{
    // The grid is reset at its own present size, so clearing a layer leaves the stage's dimensions
    // alone.
    grid.Reset(grid.size());
}

} // namespace

// Only prepares the layout, the scroll bars and the pen table; the controls are set up in
// OnInitDialog. Without a saved entry in EditConfig the window gets the default place and size.
cStageEditWindow::cStageEditWindow(cWindowBase* lpOwner, cDlgManager* lpManager)
    : cDialogBase(kStageEditDialog, lpOwner, 0, lpManager)
{
    int32_t w = kViewW, h = kViewH;
    m_nStoredX = kDefaultX;
    m_nStoredY = kDefaultY;
    // At() is reached only when the list is long enough, so settings that hold fewer windows fall
    // back to the defaults.
    if (EditConfig.m_Windows.Count() > EDWND_STAGE_EDITOR) {
        const cEdWindowPos& pos = EditConfig.m_Windows.At(EDWND_STAGE_EDITOR);
        if (pos.m_bSaved) {
            m_nStoredX = pos.m_nX;
            m_nStoredY = pos.m_nY;
            // A stored size outside the limits is pulled in rather than dropped: a width of 1000
            // becomes 640 and one of 200 becomes 384. The position is taken as stored.
            w = std::clamp(pos.m_nWidth, kMinViewW, kViewW);
            h = std::clamp(pos.m_nHeight, kMinViewH, kViewH);
        }
    }
    SetLayout(w, h, kMinViewW, kMinViewH, kViewW, kViewH, kWindowStyle, 1, 1, 1, 0, kHorzBar | kVertBar);
    // The bars are handed the addresses of m_nViewX and m_nViewY, so these must stay members that
    // live as long as the bars.
    m_HScroll.m_Param.Set(0, nullptr, SB_CTL, &m_nViewX, 0, 0, 0, 1);
    m_VScroll.m_Param.Set(0, nullptr, SB_CTL, &m_nViewY, 0, 0, 0, 1);
    m_Pens[0] = &cStageEditWindow::NormalPen;
    m_Pens[1] = &cStageEditWindow::LinePen;
    m_Pens[2] = &cStageEditWindow::RectPen;
    m_Pens[3] = &cStageEditWindow::OnFillClick;
    m_Pens[4] = &cStageEditWindow::ParamPen;
    EditorMode = 0;
}

cStageEditWindow::~cStageEditWindow()
{
    // Both callbacks capture this window and are stored in the global EditState. They are cleared
    // before anything is deleted, so that a layer or pen change during the teardown does not call
    // back into it.
    EditState.m_fnShowLayer = nullptr;
    EditState.m_fnPenChanged = nullptr;
    for (auto& side : m_lpPalettes) {
        for (cPaletteWindow*& w : side) {
            delete w;
            // Palette() hands out these pointers, so each is nulled as its window goes; code that
            // runs during the later deletions then finds null and skips it.
            w = nullptr;
        }
    }
    delete m_lpGroupWindow;
    m_lpGroupWindow = nullptr;
    delete m_lpSettingsSheet;
    m_lpSettingsSheet = nullptr;
    // The sheets go before the window they belong to, telling no one.
    delete m_lpSystemSheet;
    m_lpSystemSheet = nullptr;
    delete m_lpProjectSheet;
    m_lpProjectSheet = nullptr;
    delete m_lpWorldMap;
    m_lpWorldMap = nullptr;
    delete m_lpDatabase;
    m_lpDatabase = nullptr;
    // The window itself goes last, after the windows that belong to it, and while MsgProc is still
    // this class's: its WM_DESTROY case stores the placement and the project options. A window
    // that has gone already is left alone.
    if (m_hWnd && IsWindow(m_hWnd))
        DestroyModeless();
}

// Builds the bars first, then sets their states, then fits the view, since each step needs what
// the one before it made. The scroll position comes after FitView, which gives the bars their
// range.
LRESULT cStageEditWindow::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    // Placed by its own stored position, not on the top-level window (which
    // stands off the screen).
    InitAtStoredPlace(*this, wParam, lParam);

    if (HICON icon = LoadIconW(m_hInst, MAKEINTRESOURCEW(103)))
        SendMessageW(m_hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    UpdateTitle();

    CreateSimpleStatusBar(*this, kStatusBarID);
    AttachMenuBar(*this, kStageEditMenu);
    CreateButtonBar(*this, kToolbarID);
    const cToolButton files[] = {
        InitToolbarButton(STD_FILENEW, kCmdNewStage, TBSTATE_ENABLED, TBSTYLE_BUTTON, "新規作成"),
        InitToolbarButton(STD_FILEOPEN, kCmdOpenStage, TBSTATE_ENABLED, TBSTYLE_BUTTON, "開く"),
        InitToolbarButton(STD_FILESAVE, kCmdSaveStage, TBSTATE_ENABLED, TBSTYLE_BUTTON, "上書き保存"),
        InitToolbarButton(0, 0, 0, TBSTYLE_SEP, ""),
        InitToolbarButton(STD_UNDO, kCmdUndo, TBSTATE_ENABLED, TBSTYLE_BUTTON, "元に戻す"),
        InitToolbarButton(STD_REDOW, kCmdRedo, TBSTATE_ENABLED, TBSTYLE_BUTTON, "やり直し"),
        InitToolbarButton(0, 0, 0, TBSTYLE_SEP, ""),
    };
    AddToolButtons(files, static_cast<int32_t>(std::size(files)));
    // The first argument of each is the picture's index in the bitmap strip. TBSTYLE_CHECKGROUP
    // makes the three exclude each other, so pressing one releases the last.
    const cToolButton layers[] = {
        InitToolbarButton(0, kCmdBlockPaletteButton, TBSTATE_ENABLED, TBSTYLE_CHECKGROUP, "ブロックパレット"),
        InitToolbarButton(1, kCmdCharaPaletteButton, TBSTATE_ENABLED, TBSTYLE_CHECKGROUP, "キャラパレット"),
        InitToolbarButton(2, kCmdItemPaletteButton, TBSTATE_ENABLED, TBSTYLE_CHECKGROUP, "アイテムパレット"),
    };
    AddToolBitmapButtons(layers, static_cast<int32_t>(std::size(layers)), "e_bmp\\ToolBar_Palette.bmp");
    const cToolButton separator[] = {InitToolbarButton(0, 0, 0, TBSTYLE_SEP, "")};
    AddToolButtons(separator, 1);
    const cToolButton plays[] = {
        InitToolbarButton(0, kCmdTestPlayButton, TBSTATE_ENABLED, TBSTYLE_BUTTON, "テストプレイ"),
        InitToolbarButton(1, kCmdWholeTestPlayButton, TBSTATE_ENABLED, TBSTYLE_BUTTON, "ゲーム全体のテストプレイ"),
    };
    AddToolBitmapButtons(plays, static_cast<int32_t>(std::size(plays)), "e_bmp\\ToolBar_TestPlay.bmp");

    // The buttons were all created enabled, so their real states are set here. The two general
    // updates come before the undo ones, which would otherwise be overruled for a stage with no
    // history.
    UpdateMenuState();
    UpdateToolbarState();
    UpdateViewMenu();
    UpdateLayerMenu();
    UpdateLayerToolbar();
    UpdateUndoMenu();
    UpdateUndoToolbar();

    // FitView does nothing until this handle is set, so a WM_SIZE that comes earlier has no effect
    // and the explicit call below does the first fit.
    m_hView = GetDlgItem(m_hWnd, kMapViewCtrl);
    UpdateStyle();
    FitView();

    // A placed player stands near the middle of a 20 x 15 cell screen.
    int32_t px = 0, py = 0;
    if (StageOpen() && FindPlayer(Stage, px, py)) {
        // A player at column 50 of a stage 100 wide gives clamp(40, 0, 80) = 40; one at column 3
        // gives 0. The inner max keeps the upper limit at 0 for a stage narrower than 20 cells,
        // because std::clamp needs a range that is not reversed.
        const int32_t col = std::clamp(px - 10, 0, std::max(Stage.m_nWidth - 20, 0));
        const int32_t row = std::clamp(py - 7, 0, std::max(Stage.m_nHeight - 15, 0));
        // SetPos takes a step from the present position, not a target, hence the subtraction. With
        // the bar at 5 and column 40 wanted, it is given 35.
        m_HScroll.m_Ctrl.SetPos(col - m_HScroll.m_Ctrl.GetPos());
        m_VScroll.m_Ctrl.SetPos(row - m_VScroll.m_Ctrl.GetPos());
        ReadScrollPositions();
    }
    AddAccel(m_hWnd, kStageEditAccel);
    // The computed heights stand in when a bar could not be created; where the bar exists, its
    // measured height replaces them below.
    EditConfig.m_nBarHeight1 = StatusBarHeight();
    EditConfig.m_nBarHeight2 = ToolbarRowHeight();
    if (m_hStatusBar) {
        RECT r;
        if (::GetWindowRect(m_hStatusBar, &r))
            EditConfig.m_nBarHeight1 = r.bottom - r.top;
    }
    if (m_hToolbar) {
        RECT r;
        if (::GetWindowRect(m_hToolbar, &r))
            EditConfig.m_nBarHeight2 = r.bottom - r.top;
    }
    return 0;
}

// Runs at setup and on each WM_SIZE. The surface is fitted to the control first, because its new
// width and height then set the range of the scroll bars. The positions are read back last, as a
// changed range may have moved them.
void cStageEditWindow::FitView()
{
    if (!m_hView)
        return;
    FitViewControl(*this, m_hView, m_ViewSurface);
    SetMapScrollBars(m_HScroll.m_Ctrl, m_VScroll.m_Ctrl, Stage.m_nWidth, Stage.m_nHeight, m_ViewSurface.m_nWidth,
                     m_ViewSurface.m_nHeight, kMapCell);
    ReadScrollPositions();
}

// Copies the bars' positions, counted in map cells, to where OnPaint takes the first visible
// column and row from. Call it after each move of a bar, or the view is drawn at the old place.
void cStageEditWindow::ReadScrollPositions()
{
    m_nViewX = m_HScroll.m_Ctrl.GetPos();
    m_nViewY = m_VScroll.m_Ctrl.GetPos();
}

// Draws the map and the pen into the surface, then shows the surface in the view control. Pen mode
// and brush size are fetched from EditState on each paint, so a change made in a palette window
// shows at the next redraw without being passed here.
void cStageEditWindow::OnPaint()
{
    if (!m_bInitDone && !m_hView)
        return;
    cMapView view;
    view.m_nWidth = m_ViewSurface.m_nWidth;
    view.m_nHeight = m_ViewSurface.m_nHeight;
    view.m_nCol = m_nViewX;
    view.m_nRow = m_nViewY;
    m_Pen.m_nMode = EditState.m_nDrawKind;
    m_Pen.m_nPatternW = EditState.m_Tools.m_nBrushWidth;
    m_Pen.m_nPatternH = EditState.m_Tools.m_nBrushHeight;
    cPenPatterns patterns;
    patterns.m_lpBlocks = &EditState.m_BrushBlocks;
    patterns.m_lpCharas = &EditState.m_BrushCharas;
    patterns.m_lpItems = &EditState.m_BrushItems;
    patterns.m_nLayer = EditState.m_nLayer;
    // GetKeyState sets the high bit while the key is down, which makes the value negative; the low
    // toggle bit does not affect this test. Shift is read at paint time, so the picture follows it
    // at the next redraw.
    patterns.m_bAll = GetKeyState(VK_SHIFT) < 0;
    DrawMapView(&m_ViewSurface, StageOpen(), view, m_Pen, patterns);
    ShowSurface(m_hView, m_ViewSurface);
    cString text;
    text.Format("座標 (%d,%d)", m_Pen.m_nCursorX, m_Pen.m_nCursorY);
    SetStatusText(m_hStatusBar, text.GetStr());
}

// The base procedure handles each message first, and its result r is returned unless a case
// answers for itself. Cases that break reach the redraw at the end if handled is still true; cases
// that return skip it.
LRESULT cStageEditWindow::MsgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT r = WndProc(hWnd, message, wParam, lParam);
    bool handled = true;
    switch (message) {
    case WM_DESTROY:
        // An open sheet went with this window (owned windows go first)
        // without its closing step. Its object stays: a handler of its page
        // may still wait in a dialog; the loop or this window's deletion
        // takes it away.
        if (EditConfig.m_Windows.Count() > EDWND_STAGE_EDITOR)
            EditConfig.m_Windows.At(EDWND_STAGE_EDITOR).Set(m_nScreenX, m_nScreenY, m_nDrawW, m_nDrawH);
        // The session may be ending: a failed write leaves its report line
        // and no box, as the exit's other files.
        if (!SavePrjOption(Stage.Palettes()))
            ReportLogErr("%s の保存に失敗しました！", DataPath(PATH_PRJ_OPTION));
        // Cleared only when it still points here, so that another window already put in its place
        // is kept.
        if (StageEditor == this)
            StageEditor = nullptr;
        // Returning here avoids the redraw below on a window that is being destroyed.
        return r;
    case WM_SIZE:
        FitView();
        break;
    // lParam is the window that gains the capture. When it is this window itself, the stroke goes
    // on.
    case WM_CAPTURECHANGED:
        // Another window took the mouse (a box, a menu, a task switch): the
        // stroke ends where it was, and its groups are counted.
        if (reinterpret_cast<HWND>(lParam) != hWnd && m_Stroke.m_bOn) {
            EndStroke();
            if (EditState.m_nLayer == 1)
                RedrawGroupWindow();
        }
        break;
    case WM_CLOSE:
        if (ConfirmEnd()) {
            // The parent's handle is copied before End, so that closing this window cannot affect
            // it. The top-level window is destroyed afterwards, and not at all when ConfirmEnd
            // refuses.
            HWND top = m_hParent;
            End(0);
            if (top && IsWindow(top))
                DestroyWindow(top);
        }
        // Leaves without the redraw, since the window may be closed by now.
        return 1;
    case WM_KEYDOWN:
        // These keys are sent on as commands, so OnCommand stays the one place that carries them
        // out. Other keys go to OnSelectionKey, whose answer decides whether the view is redrawn.
        switch (wParam) {
        case VK_SPACE:
            SendMessageW(m_hWnd, WM_COMMAND, kCmdNextLayerKey, 0);
            break;
        case VK_F5: SendMessageW(m_hWnd, WM_COMMAND, kCmdTestPlayKey, 0); break;
        case VK_F7: SendMessageW(m_hWnd, WM_COMMAND, kCmdWholeTestPlayKey, 0); break;
        default: handled = OnSelectionKey(wParam); break;
        }
        break;
    case WM_SYSCOMMAND:
        // The system uses the low four bits of wParam itself, so they are masked off before the
        // comparison: 0xF023 still counts as SC_MINIMIZE, 0xF020.
        if ((wParam & 0xFFF0) != SC_MINIMIZE)
            return r;
        // The editor's windows hide and its top-level window is minimised.
        Minimise();
        return RefuseMessage(hWnd);
    case WM_MOUSEWHEEL: {
        // The high word is signed and positive when the wheel turns away from the user, so the
        // sign is reversed to scroll back: +120 gives -1 and -240 gives 2. The division drops the
        // rest, so a turn of 60 gives 0 and does not scroll.
        const int32_t notches = -static_cast<int16_t>(HIWORD(wParam)) / WHEEL_DELTA;
        // The stage's own setting chooses the bar: nonzero scrolls vertically, zero horizontally.
        cScrollCtrl& bar = Stage.m_nWheelDir ? m_VScroll.m_Ctrl : m_HScroll.m_Ctrl;
        bar.SetPos(notches);
        ReadScrollPositions();
        break;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
        ReadScrollPositions();
        break;
    case WM_DRAWITEM:
        return DrawViewItem(hWnd, wParam, lParam, kMapViewCtrl, m_ViewSurface) ? 1 : r;
    default:
        if (IsMapMouseMessage(message)) {
            OnMapMouse(message, wParam, lParam);
            // A click or a drag's end may have placed or removed charas.
            if (message != WM_MOUSEMOVE && EditState.m_nLayer == 1)
                RedrawGroupWindow();
        } else {
            // WM_PAINT has drawn the view already.
            handled = r != 0 && message != WM_PAINT;
        }
        break;
    }
    // A command or a mouse action may have closed the window, and messages also arrive before its
    // setup is done; neither case may draw.
    if (handled && m_hWnd && m_bInitDone)
        OnPaint();
    return r;
}

// EditState is set first, because both updates read the new layer from it.
void cStageEditWindow::SetLayer(int32_t layer)
{
    EditState.SetLayer(layer);
    UpdateLayerMenu();
    UpdateLayerToolbar();
}

// Carries out the commands of the menu, the toolbar and the keys, which often have separate ids
// for one action. Ids outside the range tested below are dropped, so a new command needs an id
// inside it as well as a case. The open flag is read once, as it stood before the command.
void cStageEditWindow::OnCommand(WPARAM wParam, LPARAM lParam)
{
    cDialogBase::OnCommand(wParam, lParam);
    const WORD id = LOWORD(wParam);
    if (id < kCmdNewStageKey || id > kCmdTestPlayF5)
        return;
    const bool open = StageOpen();
    switch (id) {
    case kCmdNewStage:
    case kCmdNewStageKey:
    case kCmdOpenStage:
    case kCmdOpenStageKey: {
        // Another stage takes this one's place: unsaved changes are offered
        // for saving first.
        const bool made = id == kCmdNewStage || id == kCmdNewStageKey;
        // The order matters: edits applied from open sheets must be in the stage before
        // ConfirmSave offers to save it, and nothing is replaced until both have agreed. Any
        // refusal or failure stops the chain and skips the rebuild.
        if (SettleSheets() && ConfirmSave() && (made ? NewStage() : OpenStage())) {
            Rebuild();
            EditState.m_bModified = 0;
        }
        break;
    }
    case kCmdCloseStage:
        if (!open || !SettleSheets() || !ConfirmSave())
            break;
        SetWaitCursor();
        // Closing leaves a default 32 x 32 stage in memory instead of none, so code that reads
        // Stage still finds valid data. The cleared flag is what marks it as closed.
        EditState.m_bPathSet = 0;
        EditState.m_strStagePath.Empty();
        Stage.SetDefault();
        SetSize(Stage, 32, 32, 0, 0);
        Rebuild();
        EditState.m_bModified = 0;
        SetArrowCursor();
        break;
    case kCmdSaveStage:
    case kCmdSaveKey:
        if (!open)
            break;
        // The common palette is written with each save, whether or not the stage itself is then
        // stored.
        SaveCommonPaletteFile();
        // The modified flag falls only after a successful save, so a failed or cancelled one
        // leaves the changes counted as unsaved.
        if (SaveStage(true))
            EditState.m_bModified = 0;
        UpdateTitle();
        break;
    case kCmdSaveStageAs:
        SaveCommonPaletteFile();
        if (SaveStage(false))
            EditState.m_bModified = 0;
        UpdateTitle();
        break;
    case kCmdSaveCommonPalette:
        SaveCommonPaletteFile();
        break;
    case kCmdUndo:
    case kCmdUndoKey:
    case kCmdRedo:
    case kCmdRedoKey:
        if (!open)
            break;
        // A stroke under way no longer has the newest step to add to.
        EndStroke();
        if (id == kCmdUndo || id == kCmdUndoKey) {
            ErrorLogF("Undo !!! LOWORD(wParam) = %d", id);
            EditState.Undo(Stage);
        } else {
            EditState.Redo(Stage);
        }
        UpdateUndoToolbar();
        UpdateUndoMenu();
        RedrawPalettes();
        // Set whatever the step did, even if it brought the stage back to its saved state: the
        // contents are not compared.
        EditState.m_bModified = 1;
        break;
    case kCmdLayerBlocks:
    case kCmdBlockPaletteButton:
    case kCmdLayerCharas:
    case kCmdCharaPaletteButton:
    case kCmdLayerItems:
    case kCmdItemPaletteButton:
        if (!open)
            break;
        SetLayer(id == kCmdLayerBlocks || id == kCmdBlockPaletteButton   ? 0
                 : id == kCmdLayerCharas || id == kCmdCharaPaletteButton ? 1
                                                                         : 2);
        // Takes the focus back from the control that was used, so that the next keys reach this
        // window.
        SetFocus(m_hWnd);
        break;
    // Steps through the layers in a ring: 0 to 1, 1 to 2, and 2 back to 0 by the remainder.
    case kCmdNextLayerKey:
        // Space, through the window's accelerator table.
        if (open)
            SetLayer((EditState.m_nLayer + 1) % 3);
        SetFocus(m_hWnd);
        break;
    case kCmdClearAll:
        if (AskClear("全ての配置データ（ブロック・キャラ・アイテム）をクリアしますか？")) {
            // The step is pushed before the grids are cleared, because it has to hold what the
            // clearing removes. The other clear commands keep the same order with a narrower mask.
            PushUndo(kUndoAll);
            ClearGrid(Stage.m_BlockGrid);
            ClearGrid(Stage.m_CharaGrid);
            ClearGrid(Stage.m_ItemGrid);
            EditState.m_bModified = 1;
            RedrawGroupWindow();
        }
        break;
    case kCmdClearBlocks:
        if (AskClear("全てのブロックをクリアしますか？")) {
            PushUndo(kUndoBlocks);
            ClearGrid(Stage.m_BlockGrid);
            EditState.m_bModified = 1;
        }
        break;
    case kCmdClearCharas:
        if (AskClear("全てのキャラをクリアしますか？")) {
            PushUndo(kUndoCharas);
            ClearGrid(Stage.m_CharaGrid);
            EditState.m_bModified = 1;
            RedrawGroupWindow();
        }
        break;
    case kCmdClearItems:
        if (AskClear("全てのアイテムをクリアしますか？")) {
            PushUndo(kUndoItems);
            ClearGrid(Stage.m_ItemGrid);
            EditState.m_bModified = 1;
        }
        break;
    case kCmdShowCommonPalettes:
    case kCmdShowStagePalettes:
    case kCmdShowGroupWindow: {
        if (!open)
            break;
        // The flags of the windows: the common palettes 1, 3, 5, the stage
        // palettes 2, 4, 6, the group window 7.
        const int32_t first = id == kCmdShowCommonPalettes ? EDWND_COMMON_BLOCKS
                              : id == kCmdShowStagePalettes ? EDWND_STAGE_BLOCKS
                                                            : EDWND_CHARA_GROUP;
        const int32_t step = id == kCmdShowGroupWindow ? 8 : 2;
        for (int32_t w = first; w < EDWND_WORLD_MAP && w < EditConfig.m_Windows.Count(); w += step)
            EditConfig.m_Windows.At(w).m_bShown ^= 1;
        // Written at once rather than when the editor ends, so the choice is kept from here on.
        // The menu and the windows below then follow the flags just changed.
        SaveEditConfigFile(EditConfig, "e_data\\EditConfig.dat");
        UpdateViewMenu();
        ShowLayerPalettes(EditState.m_nLayer);
        break;
    }
    case kCmdLoadStagePalette:
        // The rebuild also empties the history. The stage then counts as modified, unlike after
        // opening one, because its palette now differs from the saved stage.
        if (SettleSheets() && LoadStagePalette()) {
            Rebuild();
            EditState.m_bModified = 1;
        }
        break;
    case kCmdSaveStagePalette:
        SaveStagePalette();
        break;
    case kCmdStageSettings:
        OpenStageSettingsSheet();
        break;
    case kCmdWorldMap:
        OpenWorldMap();
        break;
    case kCmdStageOptions: {
        cStageOptions options = StageOptionsOf(Stage);
        cStageOptionDialog dialog(&options, this, m_lpManager);
        if (dialog.DoModal(0) == IDOK) {
            // A new depth rebuilt the history empty.
            UpdateUndoToolbar();
            UpdateUndoMenu();
        }
        break;
    }
    case kCmdSystem:
        OpenSystemSettings();
        break;
    case kCmdProjectOptions:
        OpenProjectOptions();
        break;
    case kCmdDatabase:
        // The sheet goes with this window, which it tells when the author closed it.
        OpenDatabaseSheet(this, m_lpManager, &m_lpDatabase, [this] { OnDatabaseChanged(); });
        break;
    case kCmdEditOptions: {
        cEditOptionDialog dialog(this, m_lpManager);
        dialog.DoModal(0);
        break;
    }
    case kCmdBitmapConverter: {
        cBitmapConvertDialog dialog(&EditConfig, g_TargetPalette, GdiPalette(), this, m_lpManager);
        dialog.DoModal(0);
        break;
    }
    case kCmdTestPlay:
    case kCmdTestPlayKey:
    case kCmdTestPlayF5:
    case kCmdTestPlayButton:
        TestPlay(0);
        break;
    case kCmdWholeTestPlay:
    case kCmdWholeTestPlayKey:
    case kCmdWholeTestPlayButton:
        TestPlay(1);
        break;
    default:
        // The key table's commands of the record lists in the tool windows
        // (IDM_LIST1_*_KEY) and IDM_LIST1_CTRL_D: nothing here.
        break;
    }
}

// Anything but Yes, closing the box included, leaves the data as it is.
bool cStageEditWindow::AskClear(const char* lpText)
{
    return SysMessageBox(lpText, "データクリアの確認", MB_YESNO) == IDYES;
}

void cStageEditWindow::PushUndo(int32_t mask)
{
    // Another edit's step: a stroke under way has its own step no longer
    // the newest, so it ends here.
    EndStroke();
    EditState.PushUndo(Stage, mask);
    UpdateUndoToolbar();
    UpdateUndoMenu();
}

// Turns the layer into one mask bit: layer 0 gives 1, layer 1 gives 2, layer 2 gives 4. This
// relies on the undo bits being in layer order, and the clamp keeps the shift within those three.
void cStageEditWindow::PushLayerUndo() { PushUndo(1 << std::clamp(EditState.m_nLayer, 0, 2)); }

// Drops all steps. The stroke is ended first, as it would otherwise add to a step that is gone.
void cStageEditWindow::ReleaseUndo()
{
    EndStroke();
    EditState.ClearUndo();
    UpdateUndoToolbar();
    UpdateUndoMenu();
}

// Makes an empty history for the present stage. It is needed whenever the stage is replaced, since
// the old steps describe another one.
void cStageEditWindow::RebuildUndo()
{
    EndStroke();
    EditState.SetUndoCount(Stage);
    UpdateUndoToolbar();
    UpdateUndoMenu();
}

// False means that the author did not agree, and the caller must then leave the stage unchanged.
bool cStageEditWindow::SettleSheets()
{
    // Before the stage changes: an edit applied afterwards would be written
    // into the stage that took this one's place.
    return AskToApplySheets(m_lpManager);
}

// The history is rebuilt at once, but the message to the top-level window is posted, not sent. It
// is therefore handled after the running command has returned, and callers can still set
// m_bModified after this call.
void cStageEditWindow::Rebuild()
{
    RebuildUndo();
    if (m_hParent && IsWindow(m_hParent))
        PostMessageW(m_hParent, kMsgRebuild, kRebuildKeepStage, EditorMessageKey());
}

// Redraws the two palettes of the current layer; those of the other layers are hidden by
// PaletteShown. Windows not created, or not yet set up, are skipped.
void cStageEditWindow::RedrawPalettes(bool bGroups)
{
    for (int32_t side = 0; side < 2; ++side) {
        cPaletteWindow* w = Palette(side, EditState.m_nLayer);
        if (w && w->m_hWnd && w->m_bInitDone)
            w->OnPaint();
    }
    if (bGroups && EditState.m_nLayer == 1)
        RedrawGroupWindow();
}

void cStageEditWindow::RedrawGroupWindow()
{
    if (m_lpGroupWindow && m_lpGroupWindow->m_hWnd && m_lpGroupWindow->m_bInitDone)
        m_lpGroupWindow->OnPaint();
}

// Puts the editor back as it was before the sheet: base layer, windows, pen, and the active
// window. A sheet opened from a palette gives the focus back to that palette, any other to this
// window.
void cStageEditWindow::OnDataSheetClosed(int32_t layer)
{
    // The windows the sheet disabled were given back with the sheet's own
    // hold before its window went.
    const int32_t context = EditState.m_nSheetContext;
    if (context == kContextDefault)
        return;
    // The layer is restored before ShowWindows, which picks the palettes to show by it.
    if (EditState.m_nLayer != EditState.m_nBaseLayer)
        SetLayer(EditState.m_nBaseLayer);
    ShowWindows();
    RedrawPalettes();
    if (context == kContextStagePalette || context == kContextCommonPalette) {
        const int32_t side = context == kContextCommonPalette ? kPaletteCommon : kPaletteStage;
        // The pen is taken from the list that the sheet edited, named by the layer argument, as
        // its selected record may have changed.
        cPaletteList(side, layer).PenFromSelection();
        if (cPaletteWindow* w = Palette(side, layer); w && w->m_hWnd)
            SetActiveWindow(w->m_hWnd);
    } else if (m_hWnd) {
        SetActiveWindow(m_hWnd);
    }
}

// Null stands both for a side or kind out of range and for a window that does not exist, so
// callers need one test.
cPaletteWindow* cStageEditWindow::Palette(int32_t side, int32_t kind) const
{
    if (side < 0 || side > 1 || kind < 0 || kind > 2)
        return nullptr;
    return m_lpPalettes[side][kind];
}

// Can be called again: each window is deleted before its successor is made. Both sides of a kind
// come before the next kind. When memory runs out it reports this and stops, leaving the remaining
// windows as they were and the callbacks below unset.
void cStageEditWindow::CreatePaletteWindows()
{
    for (int32_t kind = 0; kind < 3; ++kind) {
        for (int32_t side = 0; side < 2; ++side) {
            delete m_lpPalettes[side][kind];
            m_lpPalettes[side][kind] = new (std::nothrow) cPaletteWindow(this, m_lpManager, side, kind);
            cPaletteWindow* w = m_lpPalettes[side][kind];
            if (!w) {
                OutOfMemory();
                return;
            }
            w->CreateModeless(0, PaletteShown(side, kind));
        }
        if (kind == 1) {
            // The group window comes after the chara palettes.
            delete m_lpGroupWindow;
            m_lpGroupWindow = new (std::nothrow) cCharaGroupInfoWindow(this, m_lpManager);
            if (!m_lpGroupWindow) {
                OutOfMemory();
                return;
            }
            m_lpGroupWindow->CreateModeless(0, GroupWindowShown());
        }
    }
    // Set last, when the windows they reach exist. They capture this window, which is why the
    // destructor clears them.
    EditState.m_fnShowLayer = [this](int32_t layer) { ShowLayerPalettes(layer); };
    EditState.m_fnPenChanged = [this](int32_t layer, int32_t pen) {
        for (int32_t side = 0; side < 2; ++side)
            if (cPaletteWindow* w = Palette(side, layer))
                w->CheckPenButton(pen);
    };
}

bool cStageEditWindow::PaletteShown(int32_t side, int32_t kind) const
{
    // The flags alternate between common and stage palettes, starting at 1. Side 1 with kind 2
    // gives 1 + 4 + 1 = 6, the stage's item palette.
    const int32_t i = EDWND_COMMON_BLOCKS + kind * 2 + side;
    // The author's flag alone is not enough: a stage must be open and the palette must belong to
    // the current layer, so at most one kind shows at a time.
    return StageOpen() && kind == EditState.m_nLayer && i < EditConfig.m_Windows.Count() &&
           EditConfig.m_Windows.At(i).m_bShown;
}

// The group window belongs to the chara layer, so it is hidden on the other layers even while its
// flag is set.
bool cStageEditWindow::GroupWindowShown() const
{
    return StageOpen() && EditState.m_nLayer == 1 && EDWND_CHARA_GROUP < EditConfig.m_Windows.Count() &&
           EditConfig.m_Windows.At(EDWND_CHARA_GROUP).m_bShown;
}

// The argument is not read. Visibility comes from EditState.m_nLayer through PaletteShown, so the
// layer must be set there before this is called.
void cStageEditWindow::ShowLayerPalettes(int32_t)
{
    for (int32_t kind = 0; kind < 3; ++kind)
        for (int32_t side = 0; side < 2; ++side)
            if (cPaletteWindow* w = Palette(side, kind))
                w->Show(PaletteShown(side, kind));
    if (m_lpGroupWindow) {
        m_lpGroupWindow->Show(GroupWindowShown());
        RedrawGroupWindow();
    }
}

void cStageEditWindow::ShowWindows()
{
    Show(1);
    ShowLayerPalettes(EditState.m_nLayer);
}

// Hides the windows without touching their m_bShown flags, so that ShowWindows can bring back the
// same set.
void cStageEditWindow::HideWindows()
{
    Show(0);
    for (auto& side : m_lpPalettes)
        for (cPaletteWindow* w : side)
            if (w)
                w->Show(0);
    if (m_lpGroupWindow)
        m_lpGroupWindow->Show(0);
}

// Minimises the top-level window in place of this one, and hides the editor's windows, which would
// otherwise stay on the screen.
void cStageEditWindow::Minimise()
{
    m_bMinimised = 1;
    HideWindows();
    if (m_hParent && IsWindow(m_hParent))
        ShowWindow(m_hParent, SW_MINIMIZE);
}

void cStageEditWindow::UpdateTitle()
{
    if (!m_hWnd)
        return;
    cString title("Tarnwick");
    // Without a path the plain name stays. The texts are in Shift-JIS, so the result is converted
    // before it goes to the wide function.
    if (EditState.m_strStagePath.IsSet())
        title.Format("%s  %s", "Tarnwick", EditState.m_strStagePath.GetStr());
    SetWindowTextW(m_hWnd, SjisToWide(title.GetStr()).c_str());
}

void cStageEditWindow::EnableMenuItem(UINT id, bool bOn)
{
    // The leading :: selects the system function, which this method's own name hides. Without a
    // menu the call does nothing, so updates may run before it is attached.
    if (m_hMenu)
        ::EnableMenuItem(m_hMenu, id, MF_BYCOMMAND | (bOn ? MF_ENABLED : MF_GRAYED));
}

void cStageEditWindow::EnableButton(UINT id, bool bOn)
{
    if (m_hToolbar)
        SendMessageW(m_hToolbar, TB_ENABLEBUTTON, id, MAKELONG(bOn ? TRUE : FALSE, 0));
}

void cStageEditWindow::UpdateMenuState()
{
    for (UINT id : kMenuAlways)
        EnableMenuItem(id, true);
    for (UINT id : kMenuOpen)
        EnableMenuItem(id, StageOpen());
    // The system does not repaint a menu bar when its items change, so this asks for it.
    if (m_hWnd)
        DrawMenuBar(m_hWnd);
}

void cStageEditWindow::UpdateToolbarState()
{
    for (UINT id : kToolbarAlways)
        EnableButton(id, true);
    for (UINT id : kToolbarOpen)
        EnableButton(id, StageOpen());
}

void cStageEditWindow::UpdateViewMenu()
{
    // The test on the highest index used below covers all three look-ups.
    if (!m_hMenu || EditConfig.m_Windows.Count() <= EDWND_CHARA_GROUP)
        return;
    auto check = [&](UINT id, int32_t window) {
        CheckMenuItem(m_hMenu, id,
                      MF_BYCOMMAND | (EditConfig.m_Windows.At(window).m_bShown ? MF_CHECKED : MF_UNCHECKED));
    };
    // Each mark follows the block palette's flag for its side. The command flips the chara and
    // item flags along with it, so the mark speaks for all three as long as they started equal.
    check(kCmdShowCommonPalettes, EDWND_COMMON_BLOCKS);
    check(kCmdShowStagePalettes, EDWND_STAGE_BLOCKS);
    check(kCmdShowGroupWindow, EDWND_CHARA_GROUP);
}

void cStageEditWindow::UpdateLayerMenu()
{
    if (!m_hMenu)
        return;
    // Every item is set on each call, because CheckMenuItem does not clear the mark of the
    // previous layer.
    for (int32_t i = 0; i < 3; ++i)
        CheckMenuItem(m_hMenu, kLayerItems[i], MF_BYCOMMAND | (EditState.m_nLayer == i ? MF_CHECKED : MF_UNCHECKED));
}

void cStageEditWindow::UpdateLayerToolbar()
{
    if (!m_hToolbar)
        return;
    for (int32_t i = 0; i < 3; ++i) {
        EnableButton(kLayerButtons[i], StageOpen());
        // With no stage open no button is pressed, although EditState still holds a layer number.
        SendMessageW(m_hToolbar, TB_CHECKBUTTON, kLayerButtons[i],
                     MAKELONG(StageOpen() && EditState.m_nLayer == i ? TRUE : FALSE, 0));
    }
}

// Call this after each change to the history, together with UpdateUndoToolbar; nothing here
// notices a change by itself.
void cStageEditWindow::UpdateUndoMenu()
{
    EnableMenuItem(kCmdUndo, EditState.UndoCount() > 0);
    EnableMenuItem(kCmdRedo, EditState.RedoCount() > 0);
}

void cStageEditWindow::UpdateUndoToolbar()
{
    EnableButton(kCmdUndo, EditState.UndoCount() > 0);
    EnableButton(kCmdRedo, EditState.RedoCount() > 0);
}
