/*
 * Runs one palette window, given by a side (common or stage) and a kind (blocks, characters or
 * items). The entries are edited through m_List, while the pen, the right click mode, the
 * selection and the clipboard are shared through EditState. Since the two sides of a kind share
 * one selection, a change here often has to repaint the twin found through StageEditor. Menu,
 * toolbar and key commands meet in OnCommand; those that alter the list end in AfterListEdit,
 * which marks the data changed, refits both windows and repaints the stage editor.
 */
#include "editor/objects/palettes/win32/PaletteWindow.h"

#include <algorithm>

#include "common/platform/win32/Sjis.h"
#include "common/window/win32/ToolButton.h"
#include "editor/data/EditConfig.h"
#include "editor/data/EditState.h"
#include "editor/framework/win32/InputDialogs.h"
#include "editor/objects/palettes/win32/DataMoveDialog.h"
#include "editor/objects/sheets/win32/OpenDataSheet.h"
#include "editor/shell/win32/EditorApp.h"
#include "editor/shell/graphics/win32/MapView.h"
#include "editor/shell/win32/StageEditWindow.h"
#include "editor/shell/graphics/win32/ToolWindow.h"
#include "game/data/records/EdPalette.h"
#include "game/data/records/EdStage.h"

#include <commctrl.h>
#include <windowsx.h>

namespace {

constexpr DWORD kWindowStyle = WS_POPUP | WS_CAPTION | WS_THICKFRAME;
constexpr int32_t kGridWidth = kPaletteColumns * kPaletteCell;   // 256
constexpr int32_t kMaxGridHeight = 960;                           // 30 rows
// OnPaint draws up to this many rows whatever the present window height; what lies below the grid
// surface is clipped.
constexpr int32_t kMaxRowsDrawn = kMaxGridHeight / kPaletteCell;
constexpr WORD kToolbarID = 126;
constexpr WORD kStatusBarID = 127;

// Indexed by side, then by kind. The text is Shift-JIS and is converted before it reaches the
// window.
constexpr const char* kCaptions[2][3] = {
    {"[コモン]ブロックパレット", "[コモン]キャラパレット", "[コモン]アイテムパレット"},
    {"[ステージ]ブロックパレット", "[ステージ]キャラパレット", "[ステージ]アイテムパレット"},
};

// The pens by toolbar command, in pen order.
constexpr WORD kPenCommands[] = {kCmdPenNormal, kCmdPenLine, kCmdPenRect, kCmdPenFill, kCmdPenParam};
// The position in the table is the value of EditState.m_nSelectMode: 0 opens the sheet, 1 the
// popup menu. Reordering the table would swap the modes.
constexpr WORD kRightClickCommands[] = {kCmdRightClickSheet, kCmdRightClickMenu};

// Commands of the stage editor's key table that belong to the stage editor window: passed on
// to it unchanged (new, open, save, test play, redo, undo, whole-game test
// play; Space and F5 through their table entries).
constexpr WORD kStageEditorCommands[] = {kCmdNewStageKey, kCmdOpenStageKey, kCmdSaveKey, kCmdTestPlayKey,
                                         kCmdRedoKey, kCmdUndoKey, kCmdWholeTestPlayKey, kCmdNextLayerKey,
                                         kCmdTestPlayF5};

// The popup's items that name an entry, and those that need a clipboard.
constexpr UINT kEntryItems[] = {kCmdEntryEdit, kCmdEntryCut, kCmdEntryCopy, kCmdEntryInsertNew, kCmdEntryDelete};

// The position found serves directly as pen number or mode; -1 means the command is not in the
// table.
template <class T, size_t N>
int32_t IndexOf(const T (&table)[N], WORD id)
{
    for (size_t i = 0; i < N; ++i)
        if (table[i] == id)
            return static_cast<int32_t>(i);
    return -1;
}

HWND StageEditorHandle() { return StageEditor ? StageEditor->m_hWnd : nullptr; }

// The tools of the layer being edited are live in m_Tools, those of the other layers rest in
// m_LayerTools. Reading m_LayerTools for the current layer would miss its live selection. A kind
// outside 0 to 2 falls back to m_Tools, so the array index stays in range. The result refers to
// the shared state, not to a copy.
cEditState::cLayerTools& SelectionTools(int32_t kind)
{
    if (kind == EditState.m_nLayer || kind < 0 || kind > 2)
        return EditState.m_Tools;
    return EditState.m_LayerTools[static_cast<size_t>(kind)];
}

} // namespace

cPaletteWindow::cPaletteWindow(cWindowBase* lpStageEditor, cDlgManager* lpManager, int32_t side, int32_t kind)
    : cDialogBase(kPaletteDialog, lpStageEditor, 0, lpManager), m_List(side, kind)
{
    // No taller than its entries from the start, so that it is placed where
    // it will stand (a window reaching past the screen would be moved up).
    const int32_t content = std::min(m_List.Rows() * kPaletteCell, kMaxGridHeight);
    int32_t h = content;
    const cEdWindowPos* pos = Placement();
    if (pos && pos->m_bSaved) {
        m_nStoredX = pos->m_nX;
        m_nStoredY = pos->m_nY;
        // std::clamp needs a lower bound no greater than the upper one, so the list must have at
        // least one row here.
        h = std::clamp(pos->m_nHeight, kPaletteCell, content);
    } else if (lpStageEditor && lpStageEditor->m_hWnd) {
        // Beside the stage editor window, a stage palette below the common
        // palette of its kind (made just before it).
        RECT r;
        if (::GetWindowRect(lpStageEditor->m_hWnd, &r)) {
            // With the editor's right edge at 1000 and its top at 20, the palette goes to (1008,
            // 28); below a common palette 300 high, a stage palette goes to (1008, 328).
            m_nStoredX = r.right + 8;
            m_nStoredY = r.top + 8;
            const cPaletteWindow* common = side == kPaletteStage ? Twin() : nullptr;
            RECT c;
            if (common && common->m_hWnd && ::GetWindowRect(common->m_hWnd, &c))
                m_nStoredY += c.bottom - c.top;
        }
    }
    // Equal least and greatest widths leave only the height to the user. The height limit given
    // here is provisional: UpdateScrollBar lowers it to the rows present and the room on the
    // screen.
    SetLayout(kGridWidth, h, kGridWidth, kPaletteCell, kGridWidth, kMaxGridHeight, kWindowStyle, 1, 1, 1, 0,
              kVertBar);
    m_VScroll.m_Param.Set(0, nullptr, SB_CTL, &m_nTopRow, 0, 0, 0, 1);
}

cPaletteWindow::~cPaletteWindow()
{
    // An open sheet goes with the window that owns it, unannounced.
    delete m_lpSheet;
    // Cleared before the window is destroyed, so that nothing run by DestroyModeless meets a
    // deleted sheet.
    m_lpSheet = nullptr;
    if (m_hWnd && IsWindow(m_hWnd))
        DestroyModeless();
    if (m_hPopupMenu)
        DestroyMenu(m_hPopupMenu);
}

// The settings keep the two sides of a kind next to each other: kind 1 on the stage side is entry
// EDWND_COMMON_BLOCKS + 3. Null when the settings have no such entry.
cEdWindowPos* cPaletteWindow::Placement() const
{
    const int32_t i = EDWND_COMMON_BLOCKS + Kind() * 2 + Side();
    return i < EditConfig.m_Windows.Count() ? &EditConfig.m_Windows.At(i) : nullptr;
}

// The palette of the same kind on the other side. Null without a stage editor, and callers must
// also allow for a twin whose window is not ready yet.
cPaletteWindow* cPaletteWindow::Twin() const
{
    return StageEditor ? StageEditor->Palette(1 - Side(), Kind()) : nullptr;
}

LRESULT cPaletteWindow::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    // Placed by its own stored position, not on the window that owns it.
    InitAtStoredPlace(*this, wParam, lParam);
    SetWindowTextW(m_hWnd, SjisToWide(kCaptions[Side() != 0][std::clamp(Kind(), 0, 2)]).c_str());

    CreateSimpleStatusBar(*this, kStatusBarID);
    AttachMenuBar(*this, kPaletteMenu);
    CreateButtonBar(*this, kToolbarID);
    const cToolButton pens[] = {
        InitToolbarButton(0, kCmdPenNormal, TBSTATE_ENABLED, TBSTYLE_CHECKGROUP, "普通"),
        InitToolbarButton(1, kCmdPenLine, TBSTATE_ENABLED, TBSTYLE_CHECKGROUP, "直線"),
        InitToolbarButton(2, kCmdPenRect, TBSTATE_ENABLED, TBSTYLE_CHECKGROUP, "矩形"),
        InitToolbarButton(3, kCmdPenFill, TBSTATE_ENABLED, TBSTYLE_CHECKGROUP, "塗り潰し"),
        InitToolbarButton(4, kCmdPenParam, TBSTATE_ENABLED, TBSTYLE_CHECKGROUP, "パラメーターの編集"),
    };
    AddToolBitmapButtons(pens, static_cast<int32_t>(std::size(pens)), "e_bmp\\ToolBar_Pen.bmp");
    // The separator ends the first check group. Without it pens and modes would form one group,
    // and checking a mode would release the pen.
    const cToolButton separator[] = {InitToolbarButton(0, 0, 0, TBSTYLE_SEP, "")};
    AddToolButtons(separator, 1);
    const cToolButton modes[] = {
        InitToolbarButton(0, kCmdRightClickSheet, TBSTATE_ENABLED, TBSTYLE_CHECKGROUP,
                          "右クリックでパレットデータの編集"),
        InitToolbarButton(1, kCmdRightClickMenu, TBSTATE_ENABLED, TBSTYLE_CHECKGROUP, "右クリックでメニュー"),
    };
    AddToolBitmapButtons(modes, static_cast<int32_t>(std::size(modes)), "e_bmp\\ToolBar_PltEdit.bmp");
    // The buttons start from the shared state, since the pen or mode may have been set before this
    // window was made.
    CheckPenButton(EditState.m_nPen);
    CheckRightClickButton(EditState.m_nSelectMode);

    m_hView = GetDlgItem(m_hWnd, kPaletteViewCtrl);
    UpdateStyle();
    FitView();
    UpdateScrollBar();
    // The stage editor's keys work here too; their commands arrive in OnCommand, which passes on
    // those meant for that window.
    AddAccel(m_hWnd, kStageEditAccel);
    m_hPopupMenu = LoadMenuW(m_hInst, MAKEINTRESOURCEW(kPalettePopupMenu));
    // TrackPopupMenu needs the submenu, not the loaded menu around it. The submenu belongs to
    // m_hPopupMenu, so the destructor destroys that one alone.
    m_hPopup = m_hPopupMenu ? GetSubMenu(m_hPopupMenu, 0) : nullptr;
    return 0;
}

// Fits the grid surface to the view control and then corrects the scroll position and page to the
// new height. It is also the callback handed to PaletteFrameMessage.
void cPaletteWindow::FitView()
{
    if (!m_hView)
        return;
    FitViewControl(*this, m_hView, m_Grid);
    const int32_t h = m_Grid.m_nHeight;
    // Scrolled to the top row, the window would show rows past the last:
    // the top row comes up so that the last row ends at the bottom.
    const int32_t shown = h / kPaletteCell;
    if (m_nTopRow + shown > m_List.Rows()) {
        // With 10 rows, 4 of them shown and top row 8, the top becomes 6. When the rows all fit,
        // the difference is not positive and the top is 0.
        const int32_t top = std::max(m_List.Rows() - shown, 0);
        // What is passed is the distance from the present position, -2 in that example, not the
        // new position. The top row is then read back from the control, so that the two agree.
        m_VScroll.m_Ctrl.SetPos(top - m_VScroll.m_Ctrl.GetPos());
        m_nTopRow = m_VScroll.m_Ctrl.GetPos();
    }
    m_VScroll.m_Ctrl.SetPage(shown);
}

// Brings the height limit, the window and the scroll range into line with the entry count, so it
// must run after a change of that count. If the window or work area can't be read, the range and
// view are still updated.
void cPaletteWindow::UpdateScrollBar()
{
    if (!m_hWnd)
        return;
    // The tallest window shows every row, within the work area.
    RECT wr, work;
    if (::GetWindowRect(m_hWnd, &wr) && SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)) {
        // The part of the window that is not grid: caption, borders and bars. It has to be added
        // to the height of the rows to give a window height.
        const int32_t frame = (wr.bottom - wr.top) - m_nDrawH;
        int32_t maxH = frame + std::min(m_List.Rows() * kPaletteCell, kMaxGridHeight);
        // The window must also end within the work area from where it stands. With a frame of 110
        // and 12 rows the limit is 110 + 384 = 494, but a top at 700 above a work area ending at
        // 1040 leaves 340.
        maxH = std::min<int32_t>(maxH, work.bottom - std::max<int32_t>(wr.top, work.top));
        m_nMaxTrackH = std::max(maxH, m_nMinTrackH);
        // A window whose top is above the screen comes down to y 8, where its caption can be
        // reached. Its rectangle is read again, because the height test below uses it.
        if (wr.top < 0) {
            SetWindowPos(m_hWnd, nullptr, wr.left, 8, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            ::GetWindowRect(m_hWnd, &wr);
        }
        // A window left too tall, for instance after entries were deleted, shrinks at once; the
        // track limit alone acts only while the user sizes it.
        if (wr.bottom - wr.top > m_nMaxTrackH)
            SetWindowPos(m_hWnd, nullptr, 0, 0, wr.right - wr.left, m_nMaxTrackH,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        UpdateStyle();
    }
    // The last position is the row of the last entry: 17 entries at 8 to a row give 16 / 8 = 2.
    // The range is set before FitView, which may move the position within it.
    m_VScroll.m_Ctrl.SetRange(0, (GetCount() - 1) / kPaletteColumns);
    FitView();
}

// Takes client coordinates and gives -1 above or below the grid. The number can lie past the last
// entry, so callers also compare it with GetCount().
int32_t cPaletteWindow::CellIndexAt(int32_t clientX, int32_t clientY) const
{
    if (clientY < m_nDrawY || clientY >= m_nDrawY + m_nDrawH)
        return -1;
    return cPaletteList::CellIndexAt(clientX - m_nDrawX, clientY - m_nDrawY, m_nTopRow);
}

// Gives -1 when the chosen entry of this kind is on the other side. A selection holds one side and
// one number, so the two twins can't both show a chosen entry.
int32_t cPaletteWindow::SelectedHere() const
{
    const cEditState::cLayerTools& tools = SelectionTools(Kind());
    return tools.m_nSelSide == Side() ? tools.m_nSelPalette : -1;
}

void cPaletteWindow::OnPaint()
{
    if (!m_bInitDone || !m_Grid.m_hDC)
        return;
    m_Grid.Fill(RGB(0, 0, 0));
    const int32_t count = GetCount();
    for (int32_t row = 0; row < kMaxRowsDrawn; ++row) {
        for (int32_t col = 0; col < kPaletteColumns; ++col) {
            // With top row 2, column 3 of the second drawn row is entry 3 + (2 + 1) * 8 = 27.
            const int32_t i = col + (m_nTopRow + row) * kPaletteColumns;
            // Leaves the column loop only; a later row then stops at its first column, and the
            // cells past the end stay black.
            if (i >= count)
                break;
            const int32_t x = col * kPaletteCell, y = row * kPaletteCell;
            switch (Kind()) {
            case kPaletteBlocks:
                DrawBlockChip(&m_Grid, x, y, (Side() ? Stage.m_Blocks : CommonPalette.m_Blocks).At(i), 0);
                break;
            case kPaletteCharas:
                DrawCharaChip(&m_Grid, x, y, (Side() ? Stage.m_Charas : CommonPalette.m_Charas).At(i), 0);
                break;
            default:
                DrawItemChip(&m_Grid, x, y, (Side() ? Stage.m_Items : CommonPalette.m_Items).At(i), 0);
                break;
            }
        }
    }
    // The frames round the chosen entry and the clipboard's source.
    auto frame = [&](int32_t index, int32_t style, int32_t width) {
        const int32_t x = index % kPaletteColumns * kPaletteCell;
        // An entry scrolled out of sight gets a position outside the surface, and its frame is
        // clipped away.
        const int32_t y = (index / kPaletteColumns - m_nTopRow) * kPaletteCell;
        if (!m_Grid.CreatePen(style, width, RGB(255, 255, 255)))
            return;
        // A wide pen draws to both sides of its line, so the thick frame is set in by one pixel to
        // stay within its cell.
        if (width > 1)
            m_Grid.Rect(x + 1, y + 1, kPaletteCell - 2, kPaletteCell - 2);
        else
            m_Grid.Rect(x, y, kPaletteCell - 1, kPaletteCell - 1);
        m_Grid.ReleasePen();
    };
    const int32_t sel = SelectedHere();
    if (sel != -1)
        frame(sel, PS_SOLID, 2);
    const cEditState::cPaletteClip& clip = EditState.m_Clip;
    // The clipboard is shared by the palettes, so the dotted frame appears only on the side the
    // entry was taken from.
    if (clip.m_bValid && clip.m_nSide == Side())
        frame(clip.m_nIndex, PS_DOT, 1);
    ShowSurface(m_hView, m_Grid);
    cString text;
    if (sel >= 0 && sel < count)
        text.Format("%d : %s", sel, m_List.EntryName(sel).GetStr());
    SetStatusText(m_hStatusBar, text.GetStr());
}

// The base class handles the message first, and its result r goes on to PaletteFrameMessage. The
// switch adds keys and the right button's release, and tells through handled whether it took the
// message.
LRESULT cPaletteWindow::MsgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT r = WndProc(hWnd, message, wParam, lParam);
    // The palettes stay while the stage editor window lives.
    const cPaletteFrame frame{kPaletteViewCtrl, &m_Grid, &m_nTopRow, Placement(), [this] { FitView(); }};
    bool handled = true;
    switch (message) {
    case WM_KEYDOWN:
        // Space is passed on as a key press, while F5 and F7 are sent as the commands they stand
        // for. Without a stage editor window these keys do nothing.
        if (HWND se = StageEditorHandle()) {
            if (wParam == VK_SPACE)
                SendMessageW(se, WM_KEYDOWN, VK_SPACE, 0);
            else if (wParam == VK_F5)
                SendMessageW(se, WM_COMMAND, kCmdTestPlayKey, 0);
            else if (wParam == VK_F7)
                SendMessageW(se, WM_COMMAND, kCmdWholeTestPlayKey, 0);
        }
        break;
    case WM_RBUTTONUP:
        OnRightRelease(lParam);
        break;
    default:
        handled = false;
        break;
    }
    // Every message handled leaves the grid as it now is.
    return PaletteFrameMessage(*this, frame, hWnd, message, wParam, lParam, r, handled);
}

void cPaletteWindow::OnLButtonDown(WPARAM, LPARAM lParam)
{
    const int32_t i = CellIndexAt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    if (i < 0 || i >= GetCount())
        return;
    m_List.Choose(i);
    // The twin no longer holds the chosen entry: its frame goes.
    if (cPaletteWindow* twin = Twin(); twin && twin->m_hWnd && twin->m_bInitDone)
        twin->OnPaint();
}

void cPaletteWindow::OnRButtonDown(WPARAM, LPARAM lParam)
{
    // In mode 0 the press opens the sheet at once; the popup menu of mode 1 waits for the release
    // in OnRightRelease.
    if (EditState.m_nSelectMode == 0) {
        const int32_t i = CellIndexAt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        // The sheet may change the entry, and through it the stage.
        if (i != 0 && i >= 0 && i < GetCount()) {
            OpenEntrySheet(i);
            EditState.m_bModified = 1;
        }
    } else {
        MarkChanged(Side());
    }
}

void cPaletteWindow::OnRightRelease(LPARAM lParam)
{
    // The release counts only in menu mode and while this window is the active one.
    if (EditState.m_nSelectMode != 1 || GetActiveWindow() != m_hWnd)
        return;
    const int32_t i = CellIndexAt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    // The entry is chosen before the menu opens, because the menu's commands act on SelectedHere()
    // and know nothing of the point clicked.
    if (i >= 0 && i < GetCount())
        m_List.Choose(i);
    // Painted now, since TrackPopupMenu does not return until the menu closes and the new frame
    // should be visible meanwhile.
    OnPaint();
    if (i < 0 || i >= GetCount() || !m_hPopup)
        return;
    PreparePopup(i);
    POINT pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    // The message gives client coordinates, but TrackPopupMenu expects screen coordinates. The
    // chosen item comes back to this window as WM_COMMAND.
    ClientToScreen(m_hWnd, &pt);
    TrackPopupMenu(m_hPopup, TPM_RIGHTBUTTON, pt.x, pt.y, 0, m_hWnd, nullptr);
}

void cPaletteWindow::PreparePopup(int32_t index)
{
    if (!m_hPopup)
        return;
    const cEditState::cPaletteClip& clip = EditState.m_Clip;
    auto enable = [&](UINT id, bool bOn) {
        ::EnableMenuItem(m_hPopup, id, MF_BYCOMMAND | (bOn ? MF_ENABLED : MF_GRAYED));
    };
    // Entry 0 is fixed: it can't be edited, cut, copied or deleted, and nothing can be inserted
    // before it.
    for (UINT id : kEntryItems)
        enable(id, index != 0);
    // Pasting over an entry needs a copied one; a cut entry can only be inserted or appended.
    // Appending stays possible from entry 0, as it doesn't touch the entry clicked.
    enable(kCmdEntryPaste, index != 0 && clip.m_bValid && !clip.m_bCut);
    enable(kCmdEntryInsertCopied, index != 0 && clip.m_bValid);
    enable(kCmdEntryAppendCopied, clip.m_bValid != 0);
    enable(kCmdEntryAppendNew, true);
}

void cPaletteWindow::OpenEntrySheet(int32_t index)
{
    // Entry 0 is chosen, never edited.
    if (!m_List.PointSheetAt(index) || index == 0)
        return;
    const int32_t kind = Kind();
    // The callback holds a copy of the kind and no pointer to this palette. It tests StageEditor
    // when the sheet closes, since the editor may be gone by then.
    OpenDataSheet(kind + 1, this, m_lpManager, &m_lpSheet, [kind] {
        if (StageEditor)
            StageEditor->OnDataSheetClosed(kind);
    });
}

void cPaletteWindow::ChangeDataCount()
{
    // The user sees the count without entry 0: a list of 25 entries is offered as 24. The answer
    // is handed to SetEntryCount in the same terms.
    int32_t n = GetCount() - 1;
    const int32_t ok = InputValueAt(this, m_lpManager, &n, 1, kPaletteMaxCount, "データ数", m_nScreenX, m_nScreenY);
    if (!ok || !m_List.SetEntryCount(n))
        return;
    UpdateScrollBar();
    RepaintStageEditor();
}

void cPaletteWindow::MoveData()
{
    // The dialog is given the address of these arguments, so they must outlive its modal run.
    cDataMoveArgs args;
    cDataMoveDialog dialog(&args, this, m_lpManager, Side(), Kind(), m_nScreenX, m_nScreenY);
    // The other windows are disabled by the run itself, which gives them
    // back before the dialog goes: this palette is then active again.
    const bool ok = dialog.DoModal(kRunDisableOthers) == IDOK;
    if (!ok)
        return;
    UpdateScrollBar();
    // The chosen entry may have moved under its number: the pen follows.
    m_List.PenFromSelection();
    RepaintStageEditor();
}

// Changes only the button, not EditState. Checking one button of a check group releases the
// others, so the old pen needs no message; a number outside the table is ignored.
void cPaletteWindow::CheckPenButton(int32_t pen)
{
    if (m_hToolbar && pen >= 0 && pen < static_cast<int32_t>(std::size(kPenCommands)))
        SendMessageW(m_hToolbar, TB_CHECKBUTTON, kPenCommands[pen], MAKELONG(TRUE, 0));
}

void cPaletteWindow::CheckRightClickButton(int32_t mode)
{
    if (m_hToolbar && mode >= 0 && mode < static_cast<int32_t>(std::size(kRightClickCommands)))
        SendMessageW(m_hToolbar, TB_CHECKBUTTON, kRightClickCommands[mode], MAKELONG(TRUE, 0));
}

// The pen is shared, so the twin's button has to follow or its toolbar would show the old pen. The
// same holds for the right click mode below.
void cPaletteWindow::UpdatePenToolbar(int32_t pen)
{
    CheckPenButton(pen);
    if (cPaletteWindow* twin = Twin())
        twin->CheckPenButton(pen);
}

void cPaletteWindow::UpdateRightClickToolbar(int32_t mode)
{
    CheckRightClickButton(mode);
    if (cPaletteWindow* twin = Twin())
        twin->CheckRightClickButton(mode);
}

void cPaletteWindow::RepaintStageEditor()
{
    if (StageEditor && StageEditor->m_hWnd && StageEditor->m_bInitDone)
        StageEditor->OnPaint();
}

// The common palette and the stage have separate changed flags; a side other than the common one
// counts as the stage.
void cPaletteWindow::MarkChanged(int32_t side)
{
    if (side == kPaletteCommon)
        EditState.m_bPaletteModified = 1;
    else
        EditState.m_bModified = 1;
}

// The common end of the list edits, to be called only after one succeeded. bSelect makes the pen
// follow the selection; otherSide names the side a cut entry came from, or this side when no other
// is involved.
void cPaletteWindow::AfterListEdit(bool bSelect, int32_t otherSide)
{
    m_List.Reapply();
    MarkChanged(Side());
    // Moving a cut entry from the common palette to the stage changes both, so both flags are set.
    if (otherSide != Side())
        MarkChanged(otherSide);
    UpdateScrollBar();
    if (cPaletteWindow* twin = Twin()) {
        // The twin may have lost an entry, so its range and height are refitted before it is
        // repainted.
        twin->UpdateScrollBar();
        if (twin->m_hWnd && twin->m_bInitDone)
            twin->OnPaint();
    }
    RepaintStageEditor();
    if (bSelect)
        m_List.PenFromSelection();
}

void cPaletteWindow::OnCommand(WPARAM wParam, LPARAM lParam)
{
    cDialogBase::OnCommand(wParam, lParam);
    const WORD id = LOWORD(wParam);
    // These return early, so a command of the stage editor is carried out there and not looked up
    // again among the palette's own.
    if (IndexOf(kStageEditorCommands, id) >= 0) {
        if (HWND se = StageEditorHandle())
            SendMessageW(se, WM_COMMAND, id, 0);
        return;
    }
    if (const int32_t pen = IndexOf(kPenCommands, id); pen >= 0) {
        EditState.SetPen(pen);
        UpdatePenToolbar(pen);
        return;
    }
    if (const int32_t mode = IndexOf(kRightClickCommands, id); mode >= 0) {
        EditState.SetSelectMode(mode);
        UpdateRightClickToolbar(mode);
        return;
    }
    const cEditState::cPaletteClip& clip = EditState.m_Clip;
    // Is -1 when the chosen entry is in the twin, and the list methods below then get -1.
    const int32_t sel = SelectedHere();
    switch (id) {
    case kCmdEntryCount:
        ChangeDataCount();
        break;
    case kCmdDataMove:
        MoveData();
        break;
    case kCmdEntryEdit:
        OpenEntrySheet(sel);
        cPaletteList::ValidateBoth();
        EditState.ClearSelection();
        RepaintStageEditor();
        break;
    case kCmdEntryCut:
    case kCmdEntryCopy:
        // No AfterListEdit here: the side a cut entry came from is marked changed when the entry
        // is inserted.
        m_List.CopyEntry(sel, id == kCmdEntryCut);
        break;
    case kCmdEntryPaste:
        // The conditions that grey the popup item are tested again, as the command need not come
        // from that popup.
        if (clip.m_bValid && !clip.m_bCut && m_List.PasteEntry(sel))
            AfterListEdit(true, Side());
        break;
    case kCmdEntryDelete:
        if (m_List.DeleteEntry(sel))
            AfterListEdit(true, Side());
        break;
    case kCmdEntryInsertNew:
    case kCmdEntryAppendNew:
        // A negative result means that nothing was inserted. Appending leaves the pen as it is,
        // while inserting at the selection makes the pen follow it.
        if (m_List.InsertNewEntry(id == kCmdEntryAppendNew ? kPaletteEnd : sel) >= 0)
            AfterListEdit(id == kCmdEntryInsertNew, Side());
        break;
    case kCmdEntryInsertCopied:
    case kCmdEntryAppendCopied: {
        // Read before the insertion, because clip refers to the live clipboard, which the
        // insertion may change. A copied entry takes nothing from its source, so then only this
        // side counts.
        const int32_t from = clip.m_bCut ? clip.m_nSide : Side();
        if (m_List.InsertCopiedEntry(id == kCmdEntryAppendCopied ? kPaletteEnd : sel))
            AfterListEdit(id == kCmdEntryInsertCopied, from);
        break;
    }
    default:
        // The other commands of the stage editor's key table do nothing here.
        break;
    }
}
