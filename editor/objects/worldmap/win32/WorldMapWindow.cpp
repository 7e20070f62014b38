/*
 * Turns the mouse, menu, toolbar and key messages of the world map editor into edits of the global
 * WorldMap, and draws the result. MsgProc lets the base class handle a message first, then sends
 * map mouse messages through OnMapMouse to the left button's stroke and, on the chip layer, the
 * right button's rectangle. An ordinary edit takes its undo step, then changes the map, then sets
 * m_bWorldMapModified, as the step must hold the map before the change. Layer, selection, drag
 * state, clipboard and history live in the global WorldEditState, not in the window. Dialogs and
 * questions run under a cBusyHold, which makes CloseWindow refuse until they return.
 */
#include "editor/objects/worldmap/win32/WorldMapWindow.h"

#include <algorithm>
#include <new>
#include <vector>

#include "common/platform/Sys.h"
#include "common/util/MesBox.h"
#include "common/window/GdiImage.h"
#include "common/window/win32/ToolButton.h"
#include "editor/data/EditConfig.h"
#include "editor/data/EditState.h"
#include "editor/data/WorldMapDocument.h"
#include "editor/objects/worldmap/WorldMapEdit.h"
#include "editor/shell/MapEdit.h"
#include "editor/objects/palettes/win32/EventPalette.h"
#include "editor/objects/palettes/win32/MapChipPalette.h"
#include "editor/objects/worldmap/win32/WorldEventDialog.h"
#include "editor/objects/worldmap/win32/WorldMapSettingsDialog.h"
#include "editor/shell/graphics/win32/EditGraphics.h"
#include "editor/shell/win32/EditorApp.h"
#include "editor/shell/graphics/win32/MapView.h"
#include "editor/shell/win32/StageEditWindow.h"
#include "editor/shell/graphics/win32/ToolWindow.h"
#include "game/data/DataPaths.h"
#include "game/data/records/EdWorldMap.h"

#include <commctrl.h>
#include <windowsx.h>

// The window answers to the stage editor's key table by its own names.
static_assert(IDM_WORLD_SAVE_KEY == IDM_STAGE_SAVE_KEY && IDM_WORLD_UNDO_KEY == IDM_STAGE_UNDO_KEY &&
                  IDM_WORLD_REDO_KEY == IDM_STAGE_REDO_KEY && IDM_WORLD_NEXT_LAYER_KEY == IDM_STAGE_NEXT_LAYER_KEY,
              "the world map's keys are the stage editor's");

namespace {

constexpr DWORD kWindowStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_THICKFRAME;
constexpr int32_t kCell = 32;
// In cells of 32 pixels the view is at most 20 by 15 (640 x 480) and at least 6 by 5 (192 x 160).
// The upper limit equals the smallest map size the settings allow.
constexpr int32_t kViewW = 640, kViewH = 480, kMinViewW = 192, kMinViewH = 160;
constexpr WORD kToolbarID = 132;
constexpr WORD kStatusBarID = 125;
constexpr COLORREF kMarkerFrame = RGB(255, 255, 0);
constexpr COLORREF kCursorColour = RGB(128, 0, 255);
constexpr COLORREF kRectColour = RGB(255, 0, 128);

// Null when the settings hold no record at this index, so the constructor tests the result before
// reading it.
cEdWindowPos* Placement()
{
    return EDWND_WORLD_MAP < EditConfig.m_Windows.Count() ? &EditConfig.m_Windows.At(EDWND_WORLD_MAP) : nullptr;
}

// Windows sends the double-click message in place of the second button-down, so a quick second
// click counts as a press only if both are accepted.
bool IsPress(UINT message) { return message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK; }
bool IsRightPress(UINT message) { return message == WM_RBUTTONDOWN || message == WM_RBUTTONDBLCLK; }

} // namespace

cWorldMapWindow::cWorldMapWindow(cWindowBase* lpParent, cDlgManager* lpManager)
    : cDialogBase(IDD_WORLD_MAP, lpParent, 0, lpManager)
{
    int32_t w = kViewW, h = kViewH;
    const cEdWindowPos* pos = Placement();
    RECT r;
    // Without a saved record the parent's window position is used; if that cannot be read either,
    // the stored position is left as the base set it.
    if (pos && pos->m_bSaved) {
        m_nStoredX = pos->m_nX;
        m_nStoredY = pos->m_nY;
        // A saved size outside the limits is pulled in: a width of 800 becomes 640, one of 100
        // becomes 192.
        w = std::clamp(pos->m_nWidth, kMinViewW, kViewW);
        h = std::clamp(pos->m_nHeight, kMinViewH, kViewH);
    } else if (lpParent && lpParent->m_hWnd && ::GetWindowRect(lpParent->m_hWnd, &r)) {
        m_nStoredX = r.left;
        m_nStoredY = r.top;
    }
    SetLayout(w, h, kMinViewW, kMinViewH, kViewW, kViewH, kWindowStyle, 1, 1, 1, 0, kHorzBar | kVertBar);
    // The scroll bars are given the addresses of the view's position. Their real ranges come from
    // FitView, once the view's size is known.
    m_HScroll.m_Param.Set(0, nullptr, SB_CTL, &m_nViewX, 0, 0, 0, 1);
    m_VScroll.m_Param.Set(0, nullptr, SB_CTL, &m_nViewY, 0, 0, 0, 1);
    // OnMapMouse calls through this entry without a test, so it must be set before the first mouse
    // message.
    m_Pens[0] = &cWorldMapWindow::NormalPen;
    EditState.m_bWorldMapModified = 0;
    // A pattern that does not hold its size (never chosen) paints the chip
    // chosen last.
    cWorldEditState& s = WorldEditState;
    // A 2 by 3 selection needs 6 chips in the buffer; with another count the pattern is built
    // anew. std::max turns the index -1, which TakeRect leaves behind, into chip 0.
    if (s.m_nLayer == 0 && s.m_ChipBuffer.Count() != s.m_Tools.m_nSelWidth * s.m_Tools.m_nSelHeight)
        ChooseChip(s, std::max(s.m_Tools.m_nSelIndex, 0));
}

cWorldMapWindow::~cWorldMapWindow()
{
    // Set before the window is destroyed below: WM_DESTROY reads it and then does not call the
    // stage editor.
    m_bDeleting = true;
    // The callback captured this window, so it must not outlive it.
    WorldEditState.m_fnShowLayer = nullptr;
    delete m_lpChipPalette;
    m_lpChipPalette = nullptr;
    delete m_lpEventPalette;
    m_lpEventPalette = nullptr;
    if (m_hPopupMenu)
        DestroyMenu(m_hPopupMenu);
    // CloseWindow may have destroyed the window already; this covers an object deleted while its
    // window still stands.
    if (m_hWnd && IsWindow(m_hWnd))
        DestroyModeless();
}

LRESULT cWorldMapWindow::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    InitAtStoredPlace(*this, wParam, lParam);
    CreateSimpleStatusBar(*this, kStatusBarID);
    // The menu and the toolbar must exist before UpdateModeToolbar, UpdateModeMenu and
    // UpdateUndoState run, as these skip a bar whose handle is null.
    AttachMenuBar(*this, IDR_WORLD_MAP_MENU);
    CreateButtonBar(*this, kToolbarID);
    const cToolButton files[] = {
        InitToolbarButton(STD_FILESAVE, IDM_WORLD_SAVE, TBSTATE_ENABLED, TBSTYLE_BUTTON, "上書き保存"),
        InitToolbarButton(0, 0, 0, TBSTYLE_SEP, ""),
        InitToolbarButton(STD_UNDO, IDM_WORLD_UNDO, TBSTATE_ENABLED, TBSTYLE_BUTTON, "元に戻す"),
        InitToolbarButton(STD_REDOW, IDM_WORLD_REDO, TBSTATE_ENABLED, TBSTYLE_BUTTON, "やり直し"),
        InitToolbarButton(0, 0, 0, TBSTYLE_SEP, ""),
    };
    AddToolButtons(files, static_cast<int32_t>(std::size(files)));
    // Buttons of a check group release each other, which suits two layers of which one is active.
    // Their image numbers 0 and 1 count within the bitmap loaded here, not the standard images
    // above.
    const cToolButton layers[] = {
        InitToolbarButton(0, IDM_WORLD_CHIP_BUTTON, TBSTATE_ENABLED, TBSTYLE_CHECKGROUP, "マップチップパレット"),
        InitToolbarButton(1, IDM_WORLD_EVENT_BUTTON, TBSTATE_ENABLED, TBSTYLE_CHECKGROUP, "イベントパレット"),
    };
    AddToolBitmapButtons(layers, static_cast<int32_t>(std::size(layers)), "e_bmp\\ToolBar_WorldPalette.bmp");
    UpdateModeToolbar();
    UpdateModeMenu();
    UpdateUndoState();

    // FitView returns at once without this handle, so it is fetched first.
    m_hView = GetDlgItem(m_hWnd, IDC_WORLD_MAP_VIEW);
    UpdateStyle();
    FitView();
    // SetLayer opens no palette itself: the switch of palettes on a layer change happens in this
    // callback. It holds a plain pointer to the window and is therefore cleared on WM_DESTROY and
    // in the destructor.
    WorldEditState.m_fnShowLayer = [this](int32_t layer) {
        if (layer == 0)
            OpenChipPalette();
        else
            OpenEventPalette();
        UpdateModeToolbar();
        UpdateModeMenu();
    };
    // The layer was chosen before the callback existed, so the first palette is opened directly.
    if (WorldEditState.m_nLayer == 0)
        OpenChipPalette();
    else
        OpenEventPalette();
    AddAccel(m_hWnd, kStageEditAccel);
    m_hPopupMenu = LoadMenuW(m_hInst, MAKEINTRESOURCEW(IDR_WORLD_MAP_POPUP));
    // A popup is tracked from a submenu, not from the loaded menu bar. The submenu belongs to
    // m_hPopupMenu, and destroying that one in the destructor frees both.
    m_hPopup = m_hPopupMenu ? GetSubMenu(m_hPopupMenu, 0) : nullptr;
    return 0;
}

void cWorldMapWindow::OpenChipPalette()
{
    // An existing palette is kept as it is, so calling this again for the active layer does
    // nothing.
    if (m_lpChipPalette)
        return;
    // The other palette goes before the new one is made, so the two never exist together and the
    // one that is left is the current layer's.
    delete m_lpEventPalette;
    m_lpEventPalette = nullptr;
    m_lpChipPalette = new (std::nothrow) cMapChipPalette(this, m_lpManager);
    if (!m_lpChipPalette) {
        // The window carries on without a palette: the pointer stays null, and its users here test
        // it first.
        OutOfMemory();
        return;
    }
    m_lpChipPalette->CreateModeless(0, 1);
}

// The counterpart of OpenChipPalette, with the same order: the old palette goes first, and a
// failed allocation leaves both pointers null.
void cWorldMapWindow::OpenEventPalette()
{
    if (m_lpEventPalette)
        return;
    delete m_lpChipPalette;
    m_lpChipPalette = nullptr;
    m_lpEventPalette = new (std::nothrow) cEventPalette(this, m_lpManager);
    if (!m_lpEventPalette) {
        OutOfMemory();
        return;
    }
    m_lpEventPalette->CreateModeless(0, 1);
}

void cWorldMapWindow::UpdateModeToolbar()
{
    if (!m_hToolbar)
        return;
    // Both buttons are set explicitly from the layer, so the toolbar is also right when the layer
    // changed by key or menu and no button was clicked.
    SendMessageW(m_hToolbar, TB_CHECKBUTTON, IDM_WORLD_CHIP_BUTTON, MAKELONG(WorldEditState.m_nLayer == 0, 0));
    SendMessageW(m_hToolbar, TB_CHECKBUTTON, IDM_WORLD_EVENT_BUTTON, MAKELONG(WorldEditState.m_nLayer == 1, 0));
}

void cWorldMapWindow::UpdateModeMenu()
{
    if (!m_hMenu)
        return;
    CheckMenuItem(m_hMenu, IDM_WORLD_CHIP_LAYER,
                  MF_BYCOMMAND | (WorldEditState.m_nLayer == 0 ? MF_CHECKED : MF_UNCHECKED));
    CheckMenuItem(m_hMenu, IDM_WORLD_EVENT_LAYER,
                  MF_BYCOMMAND | (WorldEditState.m_nLayer == 1 ? MF_CHECKED : MF_UNCHECKED));
}

// Menu item and toolbar button share the command id, so one call keeps both in step. A bar that
// does not exist yet is skipped.
void cWorldMapWindow::EnableCommand(UINT id, bool bOn)
{
    if (m_hMenu)
        ::EnableMenuItem(m_hMenu, id, MF_BYCOMMAND | (bOn ? MF_ENABLED : MF_GRAYED));
    if (m_hToolbar)
        SendMessageW(m_hToolbar, TB_ENABLEBUTTON, id, MAKELONG(bOn ? TRUE : FALSE, 0));
}

void cWorldMapWindow::UpdateUndoState()
{
    EnableCommand(IDM_WORLD_UNDO, WorldEditState.UndoCount() > 0);
    EnableCommand(IDM_WORLD_REDO, WorldEditState.RedoCount() > 0);
}

void cWorldMapWindow::PushUndo()
{
    // Ending the stroke also clears m_bStrokeStep. Were it left set, later moves of that stroke
    // would change the map without a step of their own, on top of the one pushed here.
    EndStroke();
    WorldEditState.Push(WorldMap);
    UpdateUndoState();
}

void cWorldMapWindow::ClearUndo()
{
    WorldEditState.ClearUndo();
    UpdateUndoState();
}

bool cWorldMapWindow::Save()
{
    if (!SaveWorldMap()) {
        const cBusyHold hold(this);
        // The flag stays: the close question is still asked.
        ErrBoxF("%s の保存に失敗しました！", DataPath(PATH_WORLD_MAP));
        return false;
    }
    EditState.m_bWorldMapModified = 0;
    return true;
}

bool cWorldMapWindow::AskSave()
{
    if (!EditState.m_bWorldMapModified)
        return true;
    int answer;
    {
        const cBusyHold hold(this);
        answer = SysMessageBox("ワールドマップが変更された可能性があります。\n保存しますか？", "保存確認", MB_YESNOCANCEL);
    }
    switch (answer) {
    case IDCANCEL:
        return false;
    case IDYES:
        // A failed save returns false here, which stops CloseWindow before it reloads the map, so
        // the edits are kept.
        return Save();
    default:
        // "No" lets the close go on as well. Nothing is dropped here; that happens when
        // CloseWindow reads the file again.
        return true;
    }
}

void cWorldMapWindow::RefreshPalette()
{
    // This paints the chip palette directly instead of through a message, so it must have finished
    // its own initialisation, not merely have a window.
    if (m_lpChipPalette && m_lpChipPalette->m_hWnd && m_lpChipPalette->m_bInitDone)
        m_lpChipPalette->OnPaint();
    if (m_lpEventPalette && m_lpEventPalette->m_hWnd)
        m_lpEventPalette->Refresh();
}

// The event may be an element of WorldMap.m_Events, edited in place, so that list must not be
// rebuilt while the dialog is open.
bool cWorldMapWindow::EditEvent(cEdWorldEvent& event, bool bNew)
{
    EndStroke();
    cWorldEventDialog dialog(&event, this, m_lpManager, bNew);
    // The step is taken through this callback and not before the dialog opens, so that a cancelled
    // dialog adds nothing to the history.
    dialog.m_fnBeforeStore = [this] { PushUndo(); };
    // The event palette and the map stay disabled: no second dialog over the same map.
    bool ok;
    {
        const cBusyHold hold(this);
        ok = dialog.DoModal(kRunDisableOthers) == 1;
    }
    if (m_hWnd)
        SetFocus(m_hWnd);
    return ok;
}

void cWorldMapWindow::FitView()
{
    if (!m_hView)
        return;
    // The surface is fitted first because the scroll ranges are computed from its size. The
    // positions are read back last, since a smaller range can move them.
    FitViewControl(*this, m_hView, m_ViewSurface);
    SetMapScrollBars(m_HScroll.m_Ctrl, m_VScroll.m_Ctrl, WorldMap.m_nWidth, WorldMap.m_nHeight,
                     m_ViewSurface.m_nWidth, m_ViewSurface.m_nHeight, kCell);
    ReadScrollPositions();
}

void cWorldMapWindow::ReadScrollPositions()
{
    // Positions count cells, not pixels: m_nViewX = 3 puts map column 3 at the view's left edge,
    // 96 pixels into the map.
    m_nViewX = m_HScroll.m_Ctrl.GetPos();
    m_nViewY = m_VScroll.m_Ctrl.GetPos();
}

void cWorldMapWindow::SetLayer(int32_t layer)
{
    // Choosing the active layer again changes no state, but the button and menu marks are still
    // refreshed and the focus still comes back.
    if (layer != WorldEditState.m_nLayer)
        WorldEditState.SetLayer(layer);
    // The pattern of a layer never chosen in: its palette's choice.
    cWorldEditState& s = WorldEditState;
    // The constructor makes the same test for a window that opens on the chip layer; this one
    // serves a window that opened on the event layer.
    if (layer == 0 && s.m_ChipBuffer.Count() != s.m_Tools.m_nSelWidth * s.m_Tools.m_nSelHeight)
        ChooseChip(s, std::max(s.m_Tools.m_nSelIndex, 0));
    UpdateModeToolbar();
    UpdateModeMenu();
    if (m_hWnd)
        SetFocus(m_hWnd);
}

void cWorldMapWindow::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // In the switch below, break leads to the repaint at the end, while return skips it.
    cDialogBase::OnCommand(wParam, lParam);
    const WORD id = LOWORD(wParam);
    switch (id) {
    // The accelerators come from the stage editor's table, so a key arrives with another id than
    // the menu item or button of the same command.
    case IDM_WORLD_SAVE:
    case IDM_WORLD_SAVE_KEY:
        Save();
        break;
    case IDM_WORLD_UNDO:
    case IDM_WORLD_UNDO_KEY:
    case IDM_WORLD_REDO:
    case IDM_WORLD_REDO_KEY:
        // A stroke under way no longer has the newest step.
        EndStroke();
        if (id == IDM_WORLD_UNDO || id == IDM_WORLD_UNDO_KEY)
            WorldEditState.Undo(WorldMap);
        else
            WorldEditState.Redo(WorldMap);
        UpdateUndoState();
        RefreshPalette();
        EditState.m_bWorldMapModified = 1;
        break;
    case IDM_WORLD_EXIT:
        // The window may be destroyed by now, so this leaves without the repaint.
        CloseWindow();
        return;
    case IDM_WORLD_SETTINGS:
        OpenSettings();
        break;
    case IDM_WORLD_CLEAR_CHIPS:
    case IDM_WORLD_CLEAR_EVENTS: {
        const bool chips = id == IDM_WORLD_CLEAR_CHIPS;
        int answer;
        {
            // The inner block ends the hold as soon as the question is answered.
            const cBusyHold hold(this);
            answer = SysMessageBox(chips ? "全てのマップチップをクリアしますか？" : "全てのイベントをクリアしますか？",
                                   "データクリアの確認", MB_YESNO);
        }
        if (answer != IDYES)
            break;
        // Taken after the question, so that answering "No" adds no undo step.
        PushUndo();
        if (chips)
            ClearChips(WorldMap);
        else
            WorldMap.m_Events.clear();
        EditState.m_bWorldMapModified = 1;
        break;
    }
    case IDM_WORLD_CHIP_BUTTON:
    case IDM_WORLD_CHIP_LAYER:
        SetLayer(0);
        break;
    case IDM_WORLD_EVENT_BUTTON:
    case IDM_WORLD_EVENT_LAYER:
        SetLayer(1);
        break;
    case IDM_WORLD_NEXT_LAYER_KEY:
        // Space, through the accelerator table.
        SetLayer(WorldEditState.m_nLayer == 0 ? 1 : 0);
        break;
    case IDM_WORLD_EVENT_EDIT:
    case IDM_WORLD_EVENT_CUT:
    case IDM_WORLD_EVENT_COPY:
    case IDM_WORLD_EVENT_PASTE:
    case IDM_WORLD_EVENT_NEW:
    case IDM_WORLD_EVENT_DELETE:
        OnPopupCommand(id);
        break;
    default:
        // The stage editor's other keys do nothing here.
        return;
    }
    // The handle is tested again, as a command may have run a modal message loop in which other
    // messages were handled.
    if (m_hWnd && m_bInitDone && IsWindow(m_hWnd))
        OnPaint();
}

void cWorldMapWindow::OnPopupCommand(WORD id)
{
    // The cell is copied first: the dialogs below run their own message loops, and the edit must
    // stay on the cell the command was given for.
    const int32_t x = m_nCursorX, y = m_nCursorY;
    cEdWorldMap& map = WorldMap;
    const bool autoNumber = EditConfig.m_bAutoWorldNumber != 0;
    switch (id) {
    case IDM_WORLD_EVENT_EDIT:
        if (cEdWorldEvent* e = GetEventAt(map, x, y))
            if (EditEvent(*e, false))
                EditState.m_bWorldMapModified = 1;
        break;
    case IDM_WORLD_EVENT_CUT:
    case IDM_WORLD_EVENT_COPY: {
        const bool cut = id == IDM_WORLD_EVENT_CUT;
        // The step must come before CopyEventAt, which removes the event when cutting. On an empty
        // cell there is nothing to cut, and no step is taken.
        if (cut && HasEventAt(map, x, y))
            PushUndo();
        if (CopyEventAt(map, WorldEditState, x, y, cut)) {
            // The templates can take it too.
            if (m_lpEventPalette)
                m_lpEventPalette->TakeClipboard(WorldEditState.m_Clipboard);
            if (cut)
                EditState.m_bWorldMapModified = 1;
        }
        break;
    }
    case IDM_WORLD_EVENT_PASTE:
        // The popup greys this item while the clipboard is empty; the test keeps a command from
        // any other source from pushing a useless step.
        if (!WorldEditState.m_bClipboardValid)
            break;
        PushUndo();
        PasteEventAt(map, WorldEditState, x, y, autoNumber);
        EditState.m_bWorldMapModified = 1;
        break;
    case IDM_WORLD_EVENT_NEW:
        // The new event is built in WorldEditState.m_Event, outside the map, and edited there.
        // PlaceEvent puts it on the map only after OK, following the undo step that EditEvent's
        // callback provides.
        NewWorkEvent(map, WorldEditState, x, y, autoNumber);
        // Cancelled, nothing was placed: nothing to save either.
        if (EditEvent(WorldEditState.m_Event, true)) {
            PlaceEvent(map, WorldEditState.m_Event, x, y);
            EditState.m_bWorldMapModified = 1;
        }
        break;
    case IDM_WORLD_EVENT_DELETE:
        if (!HasEventAt(map, x, y))
            break;
        PushUndo();
        RemoveEventsAt(map, x, y);
        EditState.m_bWorldMapModified = 1;
        break;
    default:
        break;
    }
    RefreshPalette();
}

void cWorldMapWindow::PreparePopup()
{
    if (!m_hPopup)
        return;
    // Edit, cut, copy and delete need an event on the cursor cell, and paste needs a filled
    // clipboard. A new event can be made on any cell.
    const bool there = HasEventAt(WorldMap, m_nCursorX, m_nCursorY);
    auto enable = [&](UINT id, bool bOn) {
        ::EnableMenuItem(m_hPopup, id, MF_BYCOMMAND | (bOn ? MF_ENABLED : MF_GRAYED));
    };
    for (UINT id : {IDM_WORLD_EVENT_EDIT, IDM_WORLD_EVENT_CUT, IDM_WORLD_EVENT_COPY, IDM_WORLD_EVENT_DELETE})
        enable(id, there);
    enable(IDM_WORLD_EVENT_PASTE, WorldEditState.m_bClipboardValid != 0);
    enable(IDM_WORLD_EVENT_NEW, true);
}

void cWorldMapWindow::OpenSettings()
{
    Show(0);
    Enable(0);
    // At most one palette exists, so this picks that one, or null. The pointer stays good over the
    // dialog because CloseWindow, which deletes palettes, refuses while the hold lasts.
    cDialogBase* palette = m_lpChipPalette ? static_cast<cDialogBase*>(m_lpChipPalette) : m_lpEventPalette;
    if (palette && palette->m_hWnd) {
        palette->Show(0);
        palette->Enable(0);
    }
    cWorldMapSettingsDialog dialog(this, m_lpManager);
    int result;
    {
        const cBusyHold hold(this);
        result = dialog.DoModal(0);
    }
    // The dialog has changed the map itself by now. The settings take no undo step; instead the
    // history is emptied, so no undo reaches back past them. FitView must follow a change of size.
    if (result == 1) {
        WorldMap.Validate();
        FitView();
        ClearUndo();
        EditState.m_bWorldMapModified = 1;
    }
    // The window and its palette were hidden and disabled for the dialog. This runs after Cancel
    // as well, or both would stay out of reach.
    Enable(1);
    Show(1);
    if (palette && palette->m_hWnd) {
        palette->Enable(1);
        palette->Show(1);
    }
    RefreshPalette();
    if (m_hWnd)
        SetActiveWindow(m_hWnd);
}

bool cWorldMapWindow::CloseWindow(bool bAsk)
{
    // A close asked for from inside one of this window's own modal runs
    // would take the window and its palettes from under the code waiting on
    // that run.
    if (Busy())
        return false;
    // Asked before anything is touched, so cancelling leaves the map, the palettes and the window
    // as they were.
    if (bAsk && !AskSave())
        return false;
    // Unsaved changes go: the map is what its file holds.
    LoadWorldMap();
    EditState.m_bWorldMapModified = 0;
    // The palettes leave the window manager before their owner takes their
    // windows down with it.
    delete m_lpChipPalette;
    m_lpChipPalette = nullptr;
    delete m_lpEventPalette;
    m_lpEventPalette = nullptr;
    // Must be set before DestroyModeless: WM_DESTROY arrives during that call and tells the stage
    // editor only if this flag is set.
    m_bClosing = true;
    DestroyModeless();
    return true;
}

bool cWorldMapWindow::SetCursorCell(int32_t px, int32_t py, bool bClamp)
{
    int32_t x = 0, y = 0;
    // The cell is computed into locals, so a point that gives no cell leaves the cursor where it
    // was.
    if (!WorldViewCell(px, py, m_nDrawW, m_nDrawH, m_nViewX, m_nViewY, bClamp, x, y))
        return false;
    m_nCursorX = x;
    m_nCursorY = y;
    return true;
}

void cWorldMapWindow::OnMapMouse(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The message counts from the client area's corner, the view from its own. The macros keep the
    // sign, which matters while the mouse is captured: client x 10 with the view at 40 gives -30,
    // a point left of the view.
    m_nPointX = GET_X_LPARAM(lParam) - m_nDrawX;
    m_nPointY = GET_Y_LPARAM(lParam) - m_nDrawY;
    // A drag that left the view goes on at its edge.
    const bool dragging = m_bStroke || WorldEditState.m_nDragState != 0 || (wParam & (MK_LBUTTON | MK_RBUTTON));
    // Only a drag is clamped to the view's edge. A press is not, so pressing beside the view does
    // nothing instead of painting the nearest edge cell.
    if (!SetCursorCell(m_nPointX, m_nPointY, dragging && !IsPress(message) && !IsRightPress(message)))
        return;
    // A press marks the map changed only where it changes it (a chip painted,
    // an event placed, an event dialog confirmed): one whose dialog is
    // cancelled, or that takes a rectangle, leaves nothing to save.
    if (IsPress(message) || IsRightPress(message))
        SetFocus(m_hWnd);
    (this->*m_Pens[0])(message, wParam);
    // The right button depends on the layer: on the chip layer it drags a rectangle, on the event
    // layer its release opens the popup for the cell just set as cursor.
    if (WorldEditState.m_nLayer == 0)
        TakeRect(message);
    else if (message == WM_RBUTTONUP && GetActiveWindow() == m_hWnd && m_hPopup) {
        PreparePopup();
        POINT pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ClientToScreen(m_hWnd, &pt);
        UINT id;
        {
            const cBusyHold hold(this);
            // TPM_RETURNCMD hands back the chosen id, or 0 when the menu is dismissed, instead of
            // sending WM_COMMAND. The command is thus run below after the hold has ended, and
            // IDM_WORLD_EVENT_EDIT can open its dialog under a hold of its own.
            id = TrackPopupMenu(m_hPopup, TPM_RIGHTBUTTON | TPM_RETURNCMD, pt.x, pt.y, 0, m_hWnd, nullptr);
        }
        if (id)
            OnCommand(id, 0);
    }
}

// A stroke of the left button is one undo step, taken before its first
// change (a change an event dialog confirms takes a step of its own, and the
// dialog ends the stroke). The window holds the mouse from the press to the
// release, which may come outside the view or the window: each move and the
// release put the pattern on the cells of the view the mouse passed since
// the message before, and only those (where it went outside the view it
// passed none). A move with the button held that comes without a stroke
// (the button was pressed elsewhere) starts one on its own cell.
void cWorldMapWindow::NormalPen(UINT message, WPARAM wParam)
{
    cWorldEditState& s = WorldEditState;
    const bool press = IsPress(message);
    const bool held = message == WM_MOUSEMOVE && (wParam & MK_LBUTTON);
    const bool inView = m_nPointX >= 0 && m_nPointY >= 0 && m_nPointX < m_nDrawW && m_nPointY < m_nDrawH;
    // A stroke may still be open if its release was never heard; it must not join the new one.
    if (press)
        EndStroke();
    if (!press && !held && message != WM_LBUTTONUP) {
        // Let go where this window heard no release.
        if (!(wParam & MK_LBUTTON))
            EndStroke();
        return;
    }
    // TakeRect sets m_nPen2 on the right press, so with both buttons down the rectangle wins and
    // painting stops.
    if (s.m_Tools.m_nPen2 != 0) {
        // A rectangle is being taken: it has the mouse now.
        EndStroke();
        return;
    }
    if (!m_bStroke) {
        // A release without a stroke, or a held move outside the view, starts nothing.
        if (!press && !(held && inView))
            return;
        m_bStroke = true;
        m_bStrokeStep = false;
        // Kept in map pixels, not view pixels, so that the point stays right if the view scrolls
        // before the next message.
        m_nStrokeX = m_nViewX * kWorldCellPixels + m_nPointX;
        m_nStrokeY = m_nViewY * kWorldCellPixels + m_nPointY;
        // The release may come outside the view or the window: it still ends
        // the stroke there.
        SetCapture(m_hWnd);
        // The capture is taken before this call because StrokeAt can open an event dialog, which
        // ends the stroke and gives the mouse back. Captured afterwards, the mouse would stay held
        // with no stroke to release it.
        StrokeAt(m_nCursorX, m_nCursorY);
    } else {
        // The last point is turned back into pixels of the present view. If the view scrolled
        // right by one cell since then, that point now lies one cell further left, and the path
        // starts there.
        const int32_t left = m_nViewX * kWorldCellPixels, top = m_nViewY * kWorldCellPixels;
        const std::vector<cViewCellPos> cells = PointerPathCells(m_nStrokeX - left, m_nStrokeY - top, m_nPointX,
                                                                 m_nPointY, m_nDrawW, m_nDrawH, kWorldCellPixels);
        m_nStrokeX = left + m_nPointX;
        m_nStrokeY = top + m_nPointY;
        // An event dialog opened on the way ends the stroke there.
        for (size_t i = 0; i < cells.size() && m_bStroke; ++i)
            StrokeAt(m_nViewX + cells[i].m_nCol, m_nViewY + cells[i].m_nRow);
        // The release first paints the cells passed since the last move and only then ends the
        // stroke, so a fast final movement is not lost.
        if (message == WM_LBUTTONUP)
            EndStroke();
    }
    RefreshPalette();
}

void cWorldMapWindow::StrokeAt(int32_t x, int32_t y)
{
    // On the event layer PlaceTemplate takes the undo steps and sets the changed flag itself,
    // since each cell may open a dialog that can be cancelled.
    if (WorldEditState.m_nLayer != 0) {
        PlaceTemplate(x, y);
        return;
    }
    StrokeStep();
    PaintChipPattern(WorldMap, WorldEditState, x, y);
    EditState.m_bWorldMapModified = 1;
}

void cWorldMapWindow::StrokeStep()
{
    if (m_bStrokeStep)
        return;
    // Pushes directly and not through PushUndo, which would end the very stroke this step belongs
    // to.
    WorldEditState.Push(WorldMap);
    UpdateUndoState();
    m_bStrokeStep = true;
}

void cWorldMapWindow::EndStroke()
{
    // Cleared first: giving the mouse back sends WM_CAPTURECHANGED here.
    const bool was = m_bStroke;
    // ReleaseMouse tests m_bStroke too, and would keep the capture if the flag were still set. A
    // nested call from WM_CAPTURECHANGED finds it cleared and releases nothing.
    m_bStroke = false;
    m_bStrokeStep = false;
    if (was)
        ReleaseMouse();
}

void cWorldMapWindow::ReleaseMouse()
{
    // With both buttons down a stroke and a rectangle drag can overlap, so the end of one must not
    // free the mouse for the other. A capture held by another window is left alone.
    if (!m_bStroke && !WorldEditState.m_nDragState && m_hWnd && GetCapture() == m_hWnd)
        ReleaseCapture();
}

void cWorldMapWindow::PlaceTemplate(int32_t x0, int32_t y0)
{
    cWorldEditState& s = WorldEditState;
    // -1 means no template is chosen, as after a rectangle was taken on the chip layer.
    if (s.m_Tools.m_nSelIndex == -1)
        return;
    const bool autoNumber = EditConfig.m_bAutoWorldNumber != 0;
    for (int32_t r = 0; r < s.m_Tools.m_nSelHeight; ++r) {
        for (int32_t c = 0; c < s.m_Tools.m_nSelWidth; ++c) {
            const int32_t x = x0 + c, y = y0 + r;
            // The part of the pattern beyond the map is skipped: a 2 by 2 pattern at cell (19, 14)
            // of a 20 by 15 map places only that one cell.
            if (x < 0 || y < 0 || x >= WorldMap.m_nWidth || y >= WorldMap.m_nHeight)
                continue;
            // With this setting an event already on the cell is opened for editing and never
            // replaced, even when the dialog is cancelled.
            if (EditConfig.m_bEditIfPlaced) {
                if (cEdWorldEvent* placed = GetEventAt(WorldMap, x, y)) {
                    if (EditEvent(*placed, false))
                        EditState.m_bWorldMapModified = 1;
                    continue;
                }
            }
            // The work event is filled from the template anew for each cell, so changes made in
            // the dialog for one cell do not carry over to the next.
            TemplateWorkEvent(WorldMap, s, x, y, autoNumber);
            if (EditConfig.m_bEditBeforePlacing) {
                // The dialog ends the stroke, but this loop runs on: a pattern two cells wide
                // opens two dialogs, one after the other.
                if (EditEvent(s.m_Event, true)) {
                    PlaceEvent(WorldMap, s.m_Event, x, y);
                    EditState.m_bWorldMapModified = 1;
                }
                continue;
            }
            // Normally one step serves the whole stroke. If a dialog on an earlier cell ended the
            // stroke, the flag is clear again and a new step is taken here.
            StrokeStep();
            PlaceEvent(WorldMap, s.m_Event, x, y);
            EditState.m_bWorldMapModified = 1;
        }
    }
}

void cWorldMapWindow::TakeRect(UINT message)
{
    cWorldEditState& s = WorldEditState;
    if (IsRightPress(message)) {
        s.m_nDragX = m_nCursorX;
        s.m_nDragY = m_nCursorY;
        s.m_Tools.m_nPen2 = 1;
        // Clears the palette's choice, since the pattern will come from the map.
        s.m_Tools.m_nSelIndex = -1;
        s.m_nDragState = 1;
        // The release may come outside the window: it must still end the drag.
        SetCapture(m_hWnd);
    } else if (message == WM_RBUTTONUP && s.m_nDragState) {
        // The state test above matters because the release can be seen twice, here as a message
        // and in OnIdle by polling. The second finds the drag ended and does nothing.
        TakeChipRect(WorldMap, s, s.m_nDragX, s.m_nDragY, m_nCursorX, m_nCursorY);
        EndRectDrag();
        RefreshPalette();
    }
}

void cWorldMapWindow::EndRectDrag()
{
    cWorldEditState& s = WorldEditState;
    // Makes the call harmless without a drag, as when WM_CAPTURECHANGED follows a drag that has
    // already ended.
    if (!s.m_nDragState)
        return;
    s.SetPen(s.m_Tools.m_nPen);
    s.m_nDragState = 0;
    // Cleared first: giving the capture back sends WM_CAPTURECHANGED here.
    ReleaseMouse();
}

void cWorldMapWindow::OnIdle()
{
    cWorldEditState& s = WorldEditState;
    if (!m_hWnd || !s.m_nDragState)
        return;
    // A mouse at rest outside the view sends no move messages, so the drag is carried on by
    // polling its position and buttons.
    UpdateMouse(true, cMouseState::kAll);
    const bool inside = m_Mouse.m_nX >= 0 && m_Mouse.m_nY >= 0 && m_Mouse.m_nX < m_nDrawW && m_Mouse.m_nY < m_nDrawH;
    // Inside the view the mouse messages drive the drag, through OnMapMouse.
    if (inside)
        return;
    // Clamped, so the rectangle reaches the cell at the view's edge nearest the mouse.
    SetCursorCell(m_Mouse.m_nX, m_Mouse.m_nY, true);
    if (m_Mouse.m_bRightPush) {
        // A new press outside ends the drag without taking anything.
        EndRectDrag();
    } else if (m_Mouse.m_bRightRelease) {
        TakeRect(WM_RBUTTONUP);
    } else if (m_Mouse.m_bRight) {
        SetupScrollBars(&m_nViewX, &m_nViewY);
        // Read again at once, because the repaint below places the cells by these positions.
        ReadScrollPositions();
    }
    OnPaint();
}

LRESULT cWorldMapWindow::MsgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The base class runs first, so scroll positions and sizes are up to date when the cases below
    // read them.
    LRESULT r = WndProc(hWnd, message, wParam, lParam);
    bool handled = true;
    switch (message) {
    case WM_DESTROY:
        // The place is stored while the handle still exists. The size kept is that of the drawn
        // view, which is what the constructor clamps and passes to SetLayout.
        StoreWindowPlace(*this, Placement(), m_nDrawW, m_nDrawH);
        WorldEditState.ClearUndo();
        WorldEditState.m_fnShowLayer = nullptr;
        // The editor is told only of a close through CloseWindow, not of a window that goes down
        // with its owner or by the destructor.
        if (StageEditor && m_bClosing && !m_bDeleting)
            StageEditor->OnWorldMapClosed();
        m_bClosing = false;
        return r;
    case WM_SIZE:
        FitView();
        break;
    case WM_CAPTURECHANGED:
        // Another window took the mouse (a box, task switch): the drag ends
        // without taking anything.
        if (reinterpret_cast<HWND>(lParam) != hWnd) {
            EndRectDrag();
            EndStroke();
        }
        break;
    case WM_CLOSE:
        // CloseWindow may refuse, and the message is answered as handled either way, so default
        // handling never closes the window past the save question.
        CloseWindow();
        SetWindowLongPtrW(hWnd, DWLP_MSGRESULT, 0);
        return 1;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE)
            SetLayer(WorldEditState.m_nLayer == 0 ? 1 : 0);
        break;
    // The low four bits of wParam are used by the system and must be masked off before comparing.
    case WM_SYSCOMMAND:
        // It is not minimised by itself.
        return (wParam & 0xFFF0) == SC_MINIMIZE ? RefuseMessage(hWnd) : r;
    case WM_HSCROLL:
    case WM_VSCROLL:
        ReadScrollPositions();
        break;
    case WM_DRAWITEM:
        return DrawViewItem(hWnd, wParam, lParam, IDC_WORLD_MAP_VIEW, m_ViewSurface) ? 1 : r;
    default:
        if (IsMapMouseMessage(message))
            OnMapMouse(message, wParam, lParam);
        else
            handled = r != 0 && message != WM_PAINT;
        break;
    }
    // Tested again, because a mouse message can run a dialog or a popup menu before control comes
    // back here.
    if (handled && m_hWnd && m_bInitDone && IsWindow(m_hWnd))
        OnPaint();
    return r;
}

void cWorldMapWindow::DrawEvents()
{
    const cGdiSurface& sheet = EditGraphics[kSheetWorldEvent].m_Surface;
    for (const cEdWorldEvent& e : WorldMap.m_Events) {
        cEventMarker m;
        if (!PlanEventMarker(e, m_nViewX, m_nViewY, m))
            continue;
        // A marker partly off the left or top edge is still drawn; one more than a whole cell
        // outside is left out.
        if (m.m_nX < -kCell || m.m_nY < -kCell || m.m_nX > m_ViewSurface.m_nWidth || m.m_nY > m_ViewSurface.m_nHeight)
            continue;
        // The 32 by 32 image of the sheet is shrunk to 16 by 16 on the map.
        if (sheet.m_hDC)
            m_ViewSurface.StretchBltMask(m.m_nX, m.m_nY, 16, 16, sheet, m.m_nSrcX, m.m_nSrcY, kCell, kCell, 0);
        if (m_ViewSurface.CreatePen(PS_SOLID, 1, kMarkerFrame)) {
            m_ViewSurface.Rect(m.m_nX - 1, m.m_nY - 1, 17, 17);
            m_ViewSurface.ReleasePen();
        }
        if (m.m_bNumber) {
            cString n;
            // The number shown is that of the event's first page.
            n.Format("%d", e.m_Pages.At(0).m_nWorldNumber);
            m_ViewSurface.TextOut(m.m_nTextX, m.m_nY, n.c_str(), RGB(255, 255, 255), TRANSPARENT);
        }
    }
}

void cWorldMapWindow::OnPaint()
{
    if (!m_hView || !m_ViewSurface.m_hDC)
        return;
    cGdiSurface& v = m_ViewSurface;
    const cEdWorldMap& map = WorldMap;
    // Each colour of the table takes 4 bytes, so colour 16 starts at byte 64. The clamp keeps a
    // number out of range from reading outside the table.
    v.FillRGB(GdiPalette() + 4 * std::clamp(map.m_nBgColour, 0, 255));
    const cGdiSurface& back = EditGraphics[kSheetWorldBack].m_Surface;
    // The image scrolls with the map: at view column 3 it is copied from x = 96.
    if (map.m_bUseBgImage && back.m_hDC)
        BitBlt(v.m_hDC, 0, 0, v.m_nWidth, v.m_nHeight, back.m_hDC, m_nViewX * kCell, m_nViewY * kCell, SRCCOPY);
    const cGdiSurface& chips = EditGraphics[kSheetWorldChip].m_Surface;
    if (chips.m_hDC) {
        // One more column and row than fit whole, to cover a partly visible cell: a view 200
        // pixels wide gives 200 / 32 + 1 = 7 columns.
        const int32_t cols = v.m_nWidth / kCell + 1, rows = v.m_nHeight / kCell + 1;
        for (int32_t r = 0; r < rows; ++r) {
            for (int32_t c = 0; c < cols; ++c) {
                const int32_t x = m_nViewX + c, y = m_nViewY + r;
                if (x >= map.m_nWidth || y >= map.m_nHeight)
                    continue;
                // Rows are a power of two apart in the array, which may be more than the map's
                // width. With a shift of 5, cell (2, 1) is at 32 + 2 = 34.
                const int32_t i = (y << map.m_nPitchShift) + x;
                if (!map.m_Cells.InRange(i))
                    continue;
                const int32_t chip = map.m_Cells.At(i);
                // A stale chip number draws nothing.
                if (chip < 0 || chip >= map.m_Chips.Count())
                    continue;
                const int32_t g = map.m_Chips.At(chip).m_nGraphic;
                // The sheet holds five chips to a row: graphic 7 lies in column 2, row 1, at pixel
                // (64, 32).
                v.BltMask(c * kCell, r * kCell, kCell, kCell, chips, g % 5 * kCell, g / 5 * kCell, 0);
            }
        }
    }
    DrawEvents();
    DrawGrid(&v, v.m_nWidth, v.m_nHeight);
    const cWorldEditState& s = WorldEditState;
    if (s.m_nDragState && s.m_Tools.m_nPen2) {
        // The drag may run in any direction. From column 5 back to column 3 it gives x0 = 3 and a
        // width of 3, both ends included.
        const int32_t x0 = std::min(s.m_nDragX, m_nCursorX), y0 = std::min(s.m_nDragY, m_nCursorY);
        const int32_t w = std::abs(m_nCursorX - s.m_nDragX) + 1, h = std::abs(m_nCursorY - s.m_nDragY) + 1;
        if (v.CreatePen(PS_SOLID, 2, kRectColour)) {
            v.Rect((x0 - m_nViewX) * kCell, (y0 - m_nViewY) * kCell, w * kCell, h * kCell);
            v.ReleasePen();
        }
    } else if (v.CreatePen(PS_SOLID, 2, kCursorColour)) {
        // Outside a drag the frame has the size of the chosen pattern, with the cursor cell at its
        // top left, just where StrokeAt would put it.
        v.Rect((m_nCursorX - m_nViewX) * kCell, (m_nCursorY - m_nViewY) * kCell, s.m_Tools.m_nSelWidth * kCell,
               s.m_Tools.m_nSelHeight * kCell);
        v.ReleasePen();
    }
    // Everything is drawn on the surface first and shown in one go, so no half-drawn state appears
    // on the screen.
    ShowSurface(m_hView, v);
    cString text;
    text.Format("座標 (%d,%d)", m_nCursorX, m_nCursorY);
    SetStatusText(m_hStatusBar, text.c_str());
}
