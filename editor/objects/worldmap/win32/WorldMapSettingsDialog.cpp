/*
 * Edits the world map's size, start cell and background through a small settings record instead of
 * a copy of the whole map. The constructor fills that record from WorldMap, the controls work on
 * m_Work, and OnOK copies the values back into WorldMap itself. Until then the map is untouched,
 * so Cancel has nothing to undo.
 */
#include "editor/objects/worldmap/win32/WorldMapSettingsDialog.h"

#include <algorithm>

#include "common/util/MesBox.h"
#include "common/window/GdiImage.h"
#include "common/window/win32/FileDialog.h"
#include "editor/framework/FileUtils.h"
#include "editor/objects/worldmap/win32/WorldMapIds.h"
#include "editor/shell/graphics/win32/EditGraphics.h"

namespace {

constexpr int32_t kPathBytes = 259;
constexpr char kBitmapFilter[] = "BitmapFile ( *.bmp )\0*.bmp\0";

} // namespace

cWorldMapSettingsDialog::cWorldMapSettingsDialog(cWindowBase* lpParent, cDlgManager* lpManager)
    : cRecordDialog(nullptr, IDD_WORLD_SETTINGS, lpParent, lpManager, nullptr, 0)
{
    // The base is built before m_Settings, so it is given no record (it would
    // copy an unbuilt member); the record is attached once it exists.
    const cEdWorldMap& map = WorldMap;
    m_Settings.m_nWidth = map.m_nWidth;
    m_Settings.m_nHeight = map.m_nHeight;
    m_Settings.m_nStartX = map.m_nStartX;
    m_Settings.m_nStartY = map.m_nStartY;
    m_Settings.m_nBgColour = map.m_nBgColour;
    m_Settings.m_bUseBgImage = map.m_bUseBgImage;
    m_Settings.m_strBgImage = map.m_strBgImage;
    // The base had no record to copy from, so the working copy is filled by hand before the
    // controls are bound to it.
    m_Work = m_Settings;
    m_lpRecord = &m_Settings;
    OnDrawItem(IDC_WMS_COLOUR_PREVIEW, [this](const DRAWITEMSTRUCT& d) {
        // Each palette entry takes four bytes, blue first: colour 16 starts at byte 64. The clamp
        // keeps the read inside 256 entries whatever the map holds.
        const uint8_t* c = GdiPalette() + 4 * std::clamp(m_Work.m_nBgColour, 0, 255);
        if (HBRUSH brush = CreateSolidBrush(RGB(c[2], c[1], c[0]))) {
            FillRect(d.hDC, &d.rcItem, brush);
            DeleteObject(brush);
        }
    });
    BindValue(IDC_WMS_WIDTH, &m_Work.m_nWidth, 20, 200, IDC_WMS_WIDTH_SPIN);
    BindValue(IDC_WMS_HEIGHT, &m_Work.m_nHeight, 15, 150, IDC_WMS_HEIGHT_SPIN);
    // The start cell's limits are the last cell of the largest map, 200 - 1 and 150 - 1.
    BindValue(IDC_WMS_START_X, &m_Work.m_nStartX, 0, 199, IDC_WMS_START_X_SPIN);
    BindValue(IDC_WMS_START_Y, &m_Work.m_nStartY, 0, 149, IDC_WMS_START_Y_SPIN);
    BindValue(IDC_WMS_COLOUR, &m_Work.m_nBgColour, 16, 207, IDC_WMS_COLOUR_SPIN);
    BindCheck(IDC_WMS_USE_IMAGE, &m_Work.m_bUseBgImage);
    BindText(IDC_WMS_IMAGE, &m_Work.m_strBgImage, kPathBytes, 0);
    Handle(IDC_WMS_COLOUR, [this] {
        // The preview paints from m_Work, so the typed value has to be there before the repaint.
        if (auto* c = CtrlOf<cEditValCtrl<int32_t>>(IDC_WMS_COLOUR))
            c->CtrlToData();
        if (HWND preview = GetDlgItem(m_hWnd, IDC_WMS_COLOUR_PREVIEW))
            InvalidateRect(preview, nullptr, FALSE);
    });
    OnClick(IDC_WMS_BROWSE, [this] {
        char name[kPathBytes + 1] = "";
        if (!OpenFileDialog(m_hWnd, name, sizeof name, "bmp\\", "背景画像の選択", kBitmapFilter, "bmp", 0, nullptr))
            return;
        if (!TakePathInsideWorkFolder(name))
            return;
        // Only the name is taken here; the picture is loaded on OK.
        m_Work.m_strBgImage = name;
        if (auto* edit = CtrlOf<cEditCtrl>(IDC_WMS_IMAGE))
            edit->DataToCtrl();
    });
}

LRESULT cWorldMapSettingsDialog::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    return cRecordDialog::OnInitDialog(wParam, lParam);
}

void cWorldMapSettingsDialog::OnOK()
{
    AllCtrlToData();
    cEdWorldMap& map = WorldMap;
    map.m_nStartX = m_Work.m_nStartX;
    map.m_nStartY = m_Work.m_nStartY;
    map.m_nBgColour = m_Work.m_nBgColour;
    map.m_bUseBgImage = m_Work.m_bUseBgImage;
    map.m_strBgImage = m_Work.m_strBgImage;
    // The size goes through SetSize rather than plain assignments, because the cell storage
    // depends on it.
    map.SetSize(m_Work.m_nWidth, m_Work.m_nHeight);
    // An image that is named is loaded even when its use is switched off; an empty name leaves the
    // sheet as it is.
    if (!map.m_strBgImage.IsEmpty())
        ReloadBackSheet(kSheetWorldBack, map.m_strBgImage.c_str());
    m_Settings = m_Work;
    // The world map window's scroll bars follow the new size.
    RECT r;
    // Sends the parent its present client size, so it works out its layout again without being
    // resized. SendMessageW returns only when that is done, before the dialog ends.
    if (m_hParent && IsWindow(m_hParent) && ::GetClientRect(m_hParent, &r))
        SendMessageW(m_hParent, WM_SIZE, SIZE_RESTORED, MAKELPARAM(r.right - r.left, r.bottom - r.top));
    End(1);
}
