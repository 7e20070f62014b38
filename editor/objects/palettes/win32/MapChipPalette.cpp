/*
 * Shows the chips of the global WorldMap as a small grid and turns a left click into the chip
 * chosen in WorldEditState. OnPaint draws the visible rows into m_ViewSurface and then shows that
 * surface in the view control, so drawing and hit testing both start from m_nTopRow. A message
 * goes through WndProc first and then to the shared PaletteFrameMessage, which is given the
 * surface, the top row, the stored placement and FitView as a callback.
 */
#include "editor/objects/palettes/win32/MapChipPalette.h"

#include <algorithm>

#include "common/util/String.h"
#include "common/window/GdiImage.h"
#include "editor/data/EditConfig.h"
#include "editor/data/EditState.h"
#include "editor/objects/worldmap/WorldMapEdit.h"
#include "editor/objects/worldmap/win32/WorldMapIds.h"
#include "editor/shell/graphics/win32/EditGraphics.h"
#include "editor/shell/graphics/win32/ToolWindow.h"
#include "game/data/records/EdWorldMap.h"

#include <windowsx.h>

namespace {

constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_THICKFRAME;
constexpr int32_t kCell = 32, kColumns = 5, kRows = 2;
constexpr int32_t kWidth = kColumns * kCell, kMinHeight = kCell, kMaxHeight = kRows * kCell;
constexpr WORD kStatusBarID = 125;
// The palette's background: colour 53 of the editor's colour table.
constexpr int32_t kBackColour = 53;

// Null when the settings hold too few window entries to include this one, so the result needs
// testing; otherwise it points into EditConfig itself.
cEdWindowPos* Placement()
{
    return EDWND_MAP_CHIP_PALETTE < EditConfig.m_Windows.Count() ? &EditConfig.m_Windows.At(EDWND_MAP_CHIP_PALETTE)
                                                                  : nullptr;
}

} // namespace

cMapChipPalette::cMapChipPalette(cWindowBase* lpWorldMap, cDlgManager* lpManager)
    : cDialogBase(IDD_MAP_CHIP_PALETTE, lpWorldMap, 0, lpManager)
{
    int32_t h = kMaxHeight;
    const cEdWindowPos* pos = Placement();
    RECT r;
    if (pos && pos->m_bSaved) {
        m_nStoredX = pos->m_nX;
        m_nStoredY = pos->m_nY;
        // A stored height is brought between one row and two, 32 to 64.
        h = std::clamp(pos->m_nHeight, kMinHeight, kMaxHeight);
    } else if (lpWorldMap && lpWorldMap->m_hWnd && ::GetWindowRect(lpWorldMap->m_hWnd, &r)) {
        m_nStoredX = r.right;
        m_nStoredY = r.top + 10;
    }
    // The least and greatest widths are the same 160, so sizing the window can change its height
    // alone.
    SetLayout(kWidth, h, kWidth, kMinHeight, kWidth, kMaxHeight, kStyle, 0, 0, 1, 0, kVertBar);
    m_VScroll.m_Param.Set(0, nullptr, SB_CTL, &m_nTopRow, 0, 0, 0, 1);
}

cMapChipPalette::~cMapChipPalette()
{
    if (m_hWnd && IsWindow(m_hWnd))
        DestroyModeless();
}

LRESULT cMapChipPalette::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    InitAtStoredPlace(*this, wParam, lParam);
    CreateSimpleStatusBar(*this, kStatusBarID);
    m_hView = GetDlgItem(m_hWnd, IDC_MAP_CHIP_VIEW);
    UpdateStyle();
    FitView();
    return 0;
}

void cMapChipPalette::FitView()
{
    if (!m_hView)
        return;
    FitViewControl(*this, m_hView, m_ViewSurface);
    // Every row of chips can be scrolled to.
    const int32_t rows = (std::max(WorldMap.m_Chips.Count(), 1) + kColumns - 1) / kColumns;
    // Rounded up to whole rows: 12 chips give (12 + 4) / 5 = 3 rows and the range 0 to 2. No chips
    // count as one, which keeps the range at 0 to 0.
    m_VScroll.m_Ctrl.SetRange(0, std::max(rows - 1, 0));
    m_VScroll.m_Ctrl.SetPage(std::max(m_ViewSurface.m_nHeight / kCell, 1));
    m_nTopRow = m_VScroll.m_Ctrl.GetPos();
}

void cMapChipPalette::OnCommand(WPARAM wParam, LPARAM lParam) { cDialogBase::OnCommand(wParam, lParam); }

void cMapChipPalette::OnLButtonDown(WPARAM, LPARAM lParam)
{
    // Negative values must go before the division: -5 / 32 is 0 in C++, so a point just outside
    // would choose a chip of the first row or column.
    const int32_t x = GET_X_LPARAM(lParam) - m_nDrawX, y = GET_Y_LPARAM(lParam) - m_nDrawY;
    if (x < 0 || y < 0 || x >= kWidth)
        return;
    // With top row 3, the point (70, 40) is column 2 of the second visible row: (1 + 3) * 5 + 2 =
    // 22.
    ChooseChip(WorldEditState, (y / kCell + m_nTopRow) * kColumns + x / kCell);
}

LRESULT cMapChipPalette::MsgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT r = WndProc(hWnd, message, wParam, lParam);
    // It goes with its layer, not by itself.
    const cPaletteFrame frame{IDC_MAP_CHIP_VIEW, &m_ViewSurface, &m_nTopRow, Placement(), [this] { FitView(); }};
    return PaletteFrameMessage(*this, frame, hWnd, message, wParam, lParam, r, false);
}

void cMapChipPalette::OnPaint()
{
    if (!m_hView || !m_ViewSurface.m_hDC)
        return;
    // Table entries are four bytes apart, so colour 53 starts at byte 212.
    const uint8_t* colour = GdiPalette() + 4 * kBackColour;
    m_ViewSurface.FillRGB(colour);
    const cGdiSurface& sheet = EditGraphics[kSheetWorldChip].m_Surface;
    const int32_t count = WorldMap.m_Chips.Count();
    for (int32_t row = 0; row < kRows; ++row) {
        for (int32_t col = 0; col < kColumns; ++col) {
            const int32_t n = (m_nTopRow + row) * kColumns + col;
            if (n >= count || !sheet.m_hDC)
                continue;
            // The sheet also holds five graphics to a row: graphic 7 is taken from x 64, y 32.
            const int32_t g = WorldMap.m_Chips.At(n).m_nGraphic;
            m_ViewSurface.BltMask(col * kCell, row * kCell, kCell, kCell, sheet, g % 5 * kCell, g / 5 * kCell, 0);
        }
    }
    // Layer 0 is the chip layer. On another layer the selected number does not mean a chip, so
    // nothing is framed or named.
    const int32_t chosen = WorldEditState.m_nLayer == 0 ? WorldEditState.m_Tools.m_nSelIndex : -1;
    if (chosen >= 0 && m_ViewSurface.CreatePen(PS_SOLID, 2, RGB(127, 0, 255))) {
        m_ViewSurface.Rect(chosen % kColumns * kCell, (chosen / kColumns - m_nTopRow) * kCell, kCell, kCell);
        m_ViewSurface.ReleasePen();
    }
    ShowSurface(m_hView, m_ViewSurface);
    // Stays empty without a valid choice, which clears the name shown before.
    cString text;
    if (chosen >= 0 && chosen < count)
        text.Format("%d : %s", chosen, WorldMap.m_Chips.At(chosen).m_strName.c_str());
    SetStatusText(m_hStatusBar, text.c_str());
}
