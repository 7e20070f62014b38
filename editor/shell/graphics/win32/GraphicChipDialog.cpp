/*
 * Runs a modal window that shows one composed chip sheet and turns a click into a cell number.
 * GraphicChipPicker creates the dialog and waits in DoModal. Meanwhile MsgProc turns mouse
 * positions into m_nCell, and OnPaint rebuilds the picture in m_Surface with the frame at that
 * cell. A click puts the number in m_Work and ends through OnOK, so the caller's value is left
 * alone when the window is just closed.
 */
#include "editor/shell/graphics/win32/GraphicChipDialog.h"

#include <algorithm>
#include <memory>
#include <new>

#include "common/util/MesBox.h"
#include "common/window/GdiImage.h"
#include "editor/shell/graphics/EditGraphicsTable.h"
#include "editor/shell/graphics/win32/EditGraphics.h"
#include "editor/shell/graphics/win32/ToolWindow.h"

#include <windowsx.h>

namespace {

constexpr int32_t kWidth = 256, kHeight = 480, kCell = 32, kRows = 15;
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;

cGraphicChipDialog* g_lpOpen = nullptr;

} // namespace

cGraphicChipDialog::cGraphicChipDialog(int16_t* lpValue, int32_t source, cWindowBase* lpOwner,
                                       cDlgManager* lpManager, cCtrlBase* lpButton)
    : cRecordDialog(lpValue, IDD_GRAPHIC_CHIP, lpOwner, lpManager, lpButton, 0), m_nSource(source)
{
    SetLayout(kWidth, kHeight, kWidth, kHeight, kWidth, kHeight, kStyle, 0, 0, 0, 0, 0);
    BindLabel(IDC_GRAPHIC_CHIP_VIEW);
    OnDrawItem(IDC_GRAPHIC_CHIP_VIEW, [this](const DRAWITEMSTRUCT& d) {
        BitBlt(d.hDC, 0, 0, m_Surface.m_nWidth, m_Surface.m_nHeight, m_Surface.m_hDC, 0, 0, SRCCOPY);
    });
}

LRESULT cGraphicChipDialog::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    cRecordDialog::OnInitDialog(wParam, lParam);
    SetClientSize(kWidth, kHeight);
    m_hView = GetDlgItem(m_hWnd, IDC_GRAPHIC_CHIP_VIEW);
    if (m_hView)
        SetWindowPos(m_hView, nullptr, 0, 0, kWidth, kHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    m_Surface.Create(kWidth, kHeight, 32, 0);
    return 1;
}

void cGraphicChipDialog::OnPaint()
{
    // MsgProc paints after nearly every message, and some can arrive before OnInitDialog has
    // created the surface.
    if (!m_hWnd || !m_Surface.m_hDC)
        return;
    m_Surface.FillRGB(GdiPalette());
    if (m_nSource >= kChipBlocks && m_nSource <= kChipMarks) {
        // The composed sheets stand in the order of eChipSource, so the source number is the
        // offset from the first one.
        const cGdiSurface& src = EditGraphics[kSheetPickBlock + m_nSource].m_Surface;
        if (src.m_hDC)
            m_Surface.BltMask(0, 0, src.m_nWidth, src.m_nHeight, src, 0, 0, 0);
    }
    if (m_Surface.CreatePen(PS_SOLID, 2, RGB(255, 255, 255))) {
        // The pen is 2 pixels wide, so the frame is set in by 1 to stay inside its cell. Cell 37
        // is column 2, row 7, and its frame starts at 65, 225.
        m_Surface.Rect(m_nCell / kRows * kCell + 1, m_nCell % kRows * kCell + 1, kCell - 2, kCell - 2);
        m_Surface.ReleasePen();
    }
    ShowSurface(m_hView, m_Surface);
}

LRESULT cGraphicChipDialog::MsgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT r = cRecordDialog::MsgProc(hWnd, message, wParam, lParam);
    switch (message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN: {
        // The view lets the mouse through: client and view points are one.
        const int32_t x = std::clamp(GET_X_LPARAM(lParam), 0, kWidth - 1);
        const int32_t y = std::clamp(GET_Y_LPARAM(lParam), 0, kHeight - 1);
        // Numbers run down the columns: the point 70, 230 lies in column 2, row 7, which gives 2 x
        // 15 + 7 = 37. The clamping above keeps the result within 0 to 119 even for points outside
        // the picture.
        m_nCell = x / kCell * kRows + y / kCell;
        if (message == WM_LBUTTONDOWN) {
            m_Work = static_cast<int16_t>(m_nCell);
            OnOK();
            return 1;
        }
        break;
    }
    case WM_CLOSE:
    case WM_DESTROY:
        // The window is going away, so these messages must not reach the repaint below.
        return r;
    default:
        break;
    }
    // Whatever the message, the picker shows the cell under the mouse.
    OnPaint();
    return r;
}

int32_t PickGraphicChip(int16_t* lpValue, int32_t kind, cDialogBase* lpOwner, cCtrlBase* lpButton)
{
    if (kind == 4)
        return 0;
    // Kinds 1 to 3 equal their source numbers; another kind, 7 for instance, falls back to the
    // blocks.
    const int32_t source = kind >= kChipCharas && kind <= kChipShots ? kind : kChipBlocks;
    return GraphicChipPicker(lpValue, source, lpOwner, lpButton);
}

int32_t GraphicChipPicker(int16_t* lpValue, int32_t source, cDialogBase* lpOwner, cCtrlBase* lpButton)
{
    std::unique_ptr<cGraphicChipDialog> dlg(new (std::nothrow) cGraphicChipDialog(
        lpValue, source, lpOwner, lpOwner ? lpOwner->m_lpManager : nullptr, lpButton));
    if (!dlg) {
        OutOfMemory();
        return 0;
    }
    g_lpOpen = dlg.get();
    const INT_PTR result = dlg->DoModal(0);
    // Cleared before the dialog is destroyed at the end of the function, so CurrentChipPicker
    // never returns a dead pointer.
    g_lpOpen = nullptr;
    return result == 1 ? 1 : 0;
}

cGraphicChipDialog* CurrentChipPicker() { return g_lpOpen; }
