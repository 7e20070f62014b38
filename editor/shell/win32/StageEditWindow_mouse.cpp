// Mouse editing of the stage editor's map view: the five pens, the range
// selection and its keys, and drags carried on (with edge scrolling) while
// the mouse is outside the view.
#include <algorithm>

#include "common/util/MesBox.h"
#include "editor/data/EditState.h"
#include "editor/data/StageDocument.h"
#include "editor/framework/win32/EdBoxes.h"
#include "editor/objects/sheets/SheetRules.h"
#include "editor/objects/sheets/win32/OpenDataSheet.h"
#include "editor/objects/palettes/win32/PaletteWindow.h"
#include "editor/shell/MapEdit.h"
#include "editor/shell/win32/EditorApp.h"
#include "editor/shell/win32/StageEditWindow.h"

#include <windowsx.h>

namespace {

bool IsPress(UINT message) { return message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK; }

bool IsRightPress(UINT message) { return message == WM_RBUTTONDOWN || message == WM_RBUTTONDBLCLK; }

cLayerChoice Layers(bool bAll)
{
    cLayerChoice c;
    c.m_nLayer = EditState.m_nLayer;
    c.m_bAll = bAll;
    return c;
}

} // namespace

bool cStageEditWindow::GetCursorCell(int32_t px, int32_t py, bool bClamp)
{
    int32_t x = 0, y = 0;
    if (!ViewPointCell(Stage, px, py, m_nDrawW, m_nDrawH, m_nViewX, m_nViewY, bClamp, x, y))
        return false;
    m_Pen.m_nCursorX = x;
    m_Pen.m_nCursorY = y;
    EditState.m_nMouseCellX = x;
    EditState.m_nMouseCellY = y;
    return true;
}

void cStageEditWindow::OnMapMouse(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!EditState.m_bPathSet)
        return;
    m_nPointX = GET_X_LPARAM(lParam) - m_nDrawX;
    m_nPointY = GET_Y_LPARAM(lParam) - m_nDrawY;
    m_bPointOnCell = GetCursorCell(m_nPointX, m_nPointY, false);
    // A press beside the stage's cells (a view larger than the stage) edits
    // nothing: the pens would act on the cell the cursor left.
    if (!m_bPointOnCell && (IsPress(message) || IsRightPress(message)))
        return;
    m_Pen.m_bLeftHeld = (wParam & MK_LBUTTON) != 0;
    m_bShift = (wParam & MK_SHIFT) != 0;
    if (IsPress(message))
        EditState.m_bModified = 1;
    // Another pen or the range selection took over during a stroke: the
    // normal pen hears no more of it.
    if (EditState.m_nDrawKind != 0)
        EndStroke();
    if (EditState.m_nDrawKind != kPenModeSelect)
        (this->*m_Pens[std::clamp(EditState.m_nPen, 0, 4)])(message, wParam);
    if (message == WM_RBUTTONDBLCLK)
        OpenPlacedData();
    else
        RangeSelect(message, wParam);
    if (IsPress(message) || IsRightPress(message))
        SetFocus(m_hWnd);
}

// A stroke is one undo step of the layers the pen places (the current one,
// or all three with Shift), taken at its press; a move that places on
// layers the step lacks (Shift pressed or the next layer chosen on the way)
// adds them to it, so that one undo gives back every cell the stroke
// changed. The window holds the mouse from the press to the release, which
// may come outside the view or the window: each move and the release place
// the pattern on the cells of the view the mouse passed since the message
// before, and only those (where it went outside the view it passed none).
// A move with the button held that comes without a stroke (the button was
// pressed elsewhere) starts one on its own cell.
void cStageEditWindow::NormalPen(UINT message, WPARAM wParam)
{
    const cLayerChoice layers = Layers(m_bShift);
    const bool held = message == WM_MOUSEMOVE && (wParam & MK_LBUTTON);
    if (IsPress(message) || (held && !m_Stroke.m_bOn && m_bPointOnCell)) {
        BeginStroke(layers);
        PlacePattern(Stage, EditState, m_Pen.m_nCursorX, m_Pen.m_nCursorY, layers);
        // The chara groups are counted again at the press and once the stroke
        // ends, not at each move: a large stage's count takes long.
        RedrawPalettes(!held);
        return;
    }
    if (!m_Stroke.m_bOn)
        return;
    if (held || message == WM_LBUTTONUP) {
        StrokeTo(layers);
        if (message == WM_LBUTTONUP)
            EndStroke();
        else
            RedrawPalettes(false);
    } else if (message == WM_MOUSEMOVE) {
        // Let go where this window heard no release (another window took the
        // mouse first): the stroke ends at its last point, and its groups are
        // counted at the move that finds it let go.
        EndStroke();
        if (EditState.m_nLayer == 1)
            RedrawGroupWindow();
    }
}

void cStageEditWindow::BeginStroke(const cLayerChoice& layers)
{
    EndStroke();
    m_Stroke.m_bStep = EditState.PushUndo(Stage, layers.Mask());
    UpdateUndoToolbar();
    UpdateUndoMenu();
    m_Stroke.m_bOn = true;
    m_Stroke.m_nMask = layers.Mask();
    m_Stroke.m_nX = m_nViewX * kMapCell + m_nPointX;
    m_Stroke.m_nY = m_nViewY * kMapCell + m_nPointY;
    EditState.m_bModified = 1;
    SetCapture(m_hWnd);
}

void cStageEditWindow::StrokeTo(const cLayerChoice& layers)
{
    if (layers.Mask() & ~m_Stroke.m_nMask) {
        if (m_Stroke.m_bStep)
            EditState.WidenUndo(Stage, layers.Mask());
        m_Stroke.m_nMask |= layers.Mask();
    }
    EditState.m_bModified = 1;
    const int32_t left = m_nViewX * kMapCell, top = m_nViewY * kMapCell;
    for (const cViewCellPos& c : PointerPathCells(m_Stroke.m_nX - left, m_Stroke.m_nY - top, m_nPointX, m_nPointY,
                                                  m_nDrawW, m_nDrawH, kMapCell))
        PlacePattern(Stage, EditState, m_nViewX + c.m_nCol, m_nViewY + c.m_nRow, layers);
    m_Stroke.m_nX = left + m_nPointX;
    m_Stroke.m_nY = top + m_nPointY;
}

void cStageEditWindow::EndStroke()
{
    if (!m_Stroke.m_bOn)
        return;
    // Cleared first: giving the mouse back sends WM_CAPTURECHANGED here.
    m_Stroke = cStroke();
    if (m_hWnd && GetCapture() == m_hWnd)
        ReleaseCapture();
}

// The line and rectangle pens: a press marks the start, the release places
// the cells that cells() gives from the start to the cursor as one undo step.
template <class Cells>
void cStageEditWindow::DragPen(UINT message, Cells cells)
{
    if (IsPress(message)) {
        m_Pen.m_nStartX = m_Pen.m_nCursorX;
        m_Pen.m_nStartY = m_Pen.m_nCursorY;
        m_Pen.m_bDragging = true;
    } else if (message == WM_LBUTTONUP && m_Pen.m_bDragging) {
        SetWaitCursor();
        const cLayerChoice layers = Layers(m_bShift);
        PushUndo(layers.Mask());
        PlaceCells(Stage, EditState, cells(), layers);
        RedrawPalettes();
        m_Pen.m_bDragging = false;
        SetArrowCursor();
    }
}

void cStageEditWindow::LinePen(UINT message, WPARAM)
{
    DragPen(message, [this] {
        return LineCells(Stage, m_Pen.m_nStartX, m_Pen.m_nStartY, m_Pen.m_nCursorX, m_Pen.m_nCursorY,
                         EditState.m_Tools.m_nBrushWidth);
    });
}

void cStageEditWindow::RectPen(UINT message, WPARAM)
{
    DragPen(message, [this] {
        return RectCells(Stage, m_Pen.m_nStartX, m_Pen.m_nStartY, m_Pen.m_nCursorX, m_Pen.m_nCursorY,
                         EditState.m_Tools.m_nBrushWidth, EditState.m_Tools.m_nBrushHeight);
    });
}

void cStageEditWindow::OnFillClick(UINT message, WPARAM)
{
    if (!IsPress(message))
        return;
    SetWaitCursor();
    PushLayerUndo();
    if (!FloodFill(Stage, EditState, EditState.m_nLayer, m_Pen.m_nCursorX, m_Pen.m_nCursorY))
        OutOfMemory();
    RedrawPalettes();
    SetArrowCursor();
}

void cStageEditWindow::ParamPen(UINT message, WPARAM)
{
    if (IsPress(message))
        OpenPlacedData();
}

void cStageEditWindow::OpenPlacedData()
{
    const int32_t x = m_Pen.m_nCursorX, y = m_Pen.m_nCursorY;
    const int32_t layer = PlacedLayerAt(Stage, x, y, EditState.m_nLayer);
    if (layer < 0)
        return;
    cPaletteWindow* owner = Palette(kPaletteStage, layer);
    if (!owner)
        return;
    // The sheet edits the placed record itself.
    const int32_t i = CellIndex(Stage, x, y);
    EditState.m_nSheetContext = kContextPlaced;
    EditState.m_nSheetIndex = -1;
    EditState.m_nSheetCell = i;
    switch (layer) {
    case 0: EditState.m_lpSheetBlock = &Stage.m_BlockGrid.At(i); break;
    case 1: EditState.m_lpSheetChara = &Stage.m_CharaGrid.At(i); break;
    default: EditState.m_lpSheetItem = &Stage.m_ItemGrid.At(i); break;
    }
    const int32_t before = EditState.m_nLayer;
    if (layer != before) {
        // Its layer is current while the sheet is open (the closing
        // callback goes back).
        EditState.PushLayer(layer);
        UpdateLayerMenu();
        UpdateLayerToolbar();
    }
    if (!OpenDataSheet(layer + 1, owner, m_lpManager, &owner->m_lpSheet, [layer] {
            if (StageEditor)
                StageEditor->OnDataSheetClosed(layer);
        }) &&
        layer != before)
        SetLayer(before);
}

void cStageEditWindow::RangeSelect(UINT message, WPARAM wParam)
{
    if (IsRightPress(message)) {
        m_Pen.m_nStartX = m_Pen.m_nCursorX;
        m_Pen.m_nStartY = m_Pen.m_nCursorY;
        EditState.m_nDrawKind = kPenModeSelect;
        EditState.m_Tools.m_nSelPalette = -1;
        m_Pen.m_bDragging = true;
    }
    if (EditState.m_nDrawKind != kPenModeSelect || !m_Pen.m_bDragging)
        return;
    const cCellRect r = SelectionRect(m_Pen.m_nStartX, m_Pen.m_nStartY, m_Pen.m_nCursorX, m_Pen.m_nCursorY);
    if (IsRightPress(message) || message == WM_MOUSEMOVE) {
        EditState.m_Tools.m_nBrushWidth = r.w;
        EditState.m_Tools.m_nBrushHeight = r.h;
    } else if (message == WM_RBUTTONUP) {
        SetWaitCursor();
        CopySelectedCells(Stage, EditState, r, Layers((wParam & MK_SHIFT) != 0));
        EditState.SetPen(EditState.m_nPen);
        RedrawPalettes();
        m_Pen.m_bDragging = false;
        SetArrowCursor();
    }
}

bool cStageEditWindow::OnSelectionKey(WPARAM key)
{
    const WPARAM k = key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key;
    if (k != 'D' && k != 'Q' && k != 'R')
        return false;
    if (!EditState.m_bPathSet || EditState.m_nDrawKind != kPenModeSelect || !m_Pen.m_bDragging)
        return true;
    const cLayerChoice layers = Layers(GetKeyState(VK_SHIFT) < 0);
    const cCellRect r = SelectionRect(m_Pen.m_nStartX, m_Pen.m_nStartY, m_Pen.m_nCursorX, m_Pen.m_nCursorY);
    PushUndo(layers.Mask());
    EditState.m_bModified = 1;
    SetWaitCursor();
    switch (k) {
    case 'D':
        // Cut into the pen: the selection ends here, and the release of the
        // button that follows changes nothing more.
        CopySelectedCells(Stage, EditState, r, layers);
        ClearSelectedCells(Stage, r, layers);
        EditState.SetPen(EditState.m_nPen);
        m_Pen.m_bDragging = false;
        break;
    case 'Q':
        ClearSelectedCells(Stage, r, layers);
        break;
    default:
        ReverseSelectedCharas(Stage, r, layers);
        break;
    }
    RedrawPalettes();
    SetArrowCursor();
    return true;
}

void cStageEditWindow::OnIdle()
{
    if (!m_hWnd || !EditState.m_bPathSet)
        return;
    UpdateMouse(true, cMouseState::kAll);
    const bool inside = m_Mouse.m_nX >= 0 && m_Mouse.m_nY >= 0 && m_Mouse.m_nX < m_nDrawW && m_Mouse.m_nY < m_nDrawH;
    if (inside || !m_Pen.m_bDragging)
        return;
    GetCursorCell(m_Mouse.m_nX, m_Mouse.m_nY, true);
    const int32_t mode = EditState.m_nDrawKind;
    bool held = false;
    const WPARAM shift = GetKeyState(VK_SHIFT) < 0 ? MK_SHIFT : 0;
    if (mode == kPenModeSelect) {
        held = m_Mouse.m_bRight != 0;
        if (m_Mouse.m_bRightPush)
            m_Pen.m_bDragging = false;
        else if (m_Mouse.m_bRightRelease)
            RangeSelect(WM_RBUTTONUP, shift);
        else if (held)
            RangeSelect(WM_MOUSEMOVE, MK_RBUTTON | shift);
    } else if (mode == 1 || mode == 2) {
        held = m_Mouse.m_bLeft != 0;
        m_bShift = shift != 0;
        m_Pen.m_bLeftHeld = held;
        PenHandler pen = mode == 1 ? &cStageEditWindow::LinePen : &cStageEditWindow::RectPen;
        if (m_Mouse.m_bLeftPush)
            m_Pen.m_bDragging = false;
        else if (m_Mouse.m_bLeftRelease)
            (this->*pen)(WM_LBUTTONUP, shift);
        else if (held)
            (this->*pen)(WM_MOUSEMOVE, MK_LBUTTON | shift);
    }
    if (held) {
        SetupScrollBars(&m_nViewX, &m_nViewY);
        ReadScrollPositions();
    }
    OnPaint();
}
