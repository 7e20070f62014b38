/*
 * Edits a working copy of one background layer, m_Work, through controls that Bind ties to its
 * fields. Both constructors end in Bind, so either way of opening gives the same dialog. Messages
 * go through the base class first, then the swatch is redrawn from the number in the edit. Browse
 * writes the chosen image path to m_Work and then refreshes its edit.
 */
#include "editor/shell/win32/BackgroundDialog.h"

#include <algorithm>

#include "common/util/MesBox.h"
#include "common/window/GdiImage.h"
#include "common/window/win32/FileDialog.h"
#include "editor/framework/FileUtils.h"
#include "editor/shell/graphics/win32/ToolWindow.h"

namespace {
constexpr int32_t kSwatchSize = 32;
constexpr int32_t kPathBytes = 259;   // a path buffer of 260 with its NUL
constexpr int32_t kFirstColor = 16, kLastColor = 207;
// Controls that belong to an image layer only.
constexpr WORD kImageCtrls[] = {IDC_BG_IMAGE, IDC_BG_BROWSE, IDC_BG_SPEED_X, IDC_BG_AUTO_X, IDC_BG_SPEED_Y,
                                IDC_BG_AUTO_Y};
} // namespace

cBackgroundDialog::cBackgroundDialog(const Open& open)
    : cRecordDialog(kTemplate, open)
{
    Bind();
}

cBackgroundDialog::cBackgroundDialog(cEdBackground* lpLayer, cWindowBase* lpParent, cDlgManager* lpManager)
    : cRecordDialog(lpLayer, IDD_BACKGROUND, lpParent, lpManager, nullptr, 0)
{
    Bind();
}

void cBackgroundDialog::Bind()
{
    BindCheck(IDC_BG_VISIBLE, &m_Work.m_bVisible);
    BindText(IDC_BG_IMAGE, &m_Work.m_strImage, kPathBytes, 0);
    OnClick(IDC_BG_BROWSE, [this] { Browse(); });
    BindCheck(IDC_BG_USE_COLOR, &m_Work.m_bColorFill);
    BindValue(IDC_BG_COLOR, &m_Work.m_nColor, kFirstColor, kLastColor, IDC_BG_COLOR_SPIN);
    m_lpSwatch = BindPreview(IDC_BG_SWATCH, kSwatchSize, kSwatchSize);
    BindCheck(IDC_BG_FRONT, &m_Work.m_bFront);
    BindValue(IDC_BG_SPEED_X, &m_Work.m_dSpeedX, -640.0, 640.0, IDC_BG_SPEED_X_SPIN, 0.01);
    BindCheck(IDC_BG_AUTO_X, &m_Work.m_bAutoX);
    BindValue(IDC_BG_SPEED_Y, &m_Work.m_dSpeedY, -480.0, 480.0, IDC_BG_SPEED_Y_SPIN, 0.01);
    BindCheck(IDC_BG_AUTO_Y, &m_Work.m_bAutoY);
}

// Reads the check box itself, not m_Work, so the greying follows what is on screen. Without that
// control the layer counts as an image. The closing OnPaint brings the swatch up to date as well.
void cBackgroundDialog::UpdateCtrls()
{
    auto* color = CtrlOf<cCheckCtrl<int32_t>>(IDC_BG_USE_COLOR);
    const int32_t useColor = color && color->GetCheck() ? 1 : 0;
    for (WORD id : kImageCtrls)
        EnableItem(id, !useColor);
    EnableItem(IDC_BG_COLOR, useColor);
    OnPaint();
}

int32_t cBackgroundDialog::ShownColor()
{
    auto* edit = CtrlOf<cEditValCtrl<int32_t>>(IDC_BG_COLOR);
    const int32_t c = edit ? edit->GetValue() : m_Work.m_nColor;
    // A half-typed number may lie outside the range: 5 gives 16 and 300 gives 207, so the palette
    // lookup in OnPaint stays within those entries.
    return std::clamp(c, kFirstColor, kLastColor);
}

void cBackgroundDialog::OnPaint()
{
    if (!m_bInitialised || !m_lpSwatch)
        return;
    cGdiSurface& s = m_lpSwatch->m_Surface[1];
    if (!s.m_hDC)
        return;
    // Entries are four bytes each, so colour 16 starts at byte 64. RGB takes red first, hence the
    // reversed indices below.
    const uint8_t* entry = GdiPalette() + 4 * ShownColor();   // blue, green, red, reserved
    s.Fill(RGB(entry[2], entry[1], entry[0]));
    ShowSurface(m_lpSwatch->m_hWnd, s);
}

LRESULT cBackgroundDialog::MsgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT r = cRecordDialog::MsgProc(hWnd, message, wParam, lParam);
    // Typing, the up-down and the check box all come here: the swatch
    // follows the number shown.
    if (m_hWnd && (message == WM_COMMAND || message == WM_NOTIFY || message == WM_VSCROLL))
        OnPaint();
    return r;
}

void cBackgroundDialog::Browse()
{
    char name[kPathBytes + 1] = "";
    if (!OpenFileDialog(m_hWnd, name, sizeof name, "bmp\\back\\", "ビットマップの選択",
                        "BitmapFile ( *.bmp )\0*.bmp\0\0", "bmp", 0, nullptr))
        return;
    // Players get the game's folder only: a file outside it is refused.
    if (!TakePathInsideWorkFolder(name))
        return;
    // Only the working copy changes here; the edit must be refreshed from it, or it would go on
    // showing the old path.
    m_Work.m_strImage = name;
    if (auto* edit = CtrlOf<cEditCtrl>(IDC_BG_IMAGE))
        edit->DataToCtrl();
}
