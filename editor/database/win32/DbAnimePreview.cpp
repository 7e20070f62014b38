#include "editor/database/win32/DbAnimePreview.h"

#include "editor/shell/win32/MapView.h"
#include "editor/shell/win32/ToolWindow.h"
#include "game/data/records/EdChara.h"

cPictureCtrl* BindDbAnimePreview(cBoundDialog& dialog, WORD wID)
{
    auto& item = dialog.BindItem<cPictureItem>();
    item.m_Param.Set(wID, 32, 32);
    return &item.m_Ctrl;
}

void DrawDbAnimePreview(cPictureCtrl* p, int32_t nKind, int32_t nNumber, int32_t nFrame)
{
    // The dialog may be going: its items' windows are destroyed first.
    if (!p || !p->m_hWnd || !IsWindow(p->m_hWnd) || !p->m_Surface[1].m_hDC)
        return;
    cGdiSurface& s = p->m_Surface[1];
    s.Fill(RGB(0, 0, 0));
    // A character of its defaults, facing 0, no mark: only the graphic shows.
    cEdChara c;
    c.m_byGraphicSource = static_cast<int8_t>(nKind);
    c.m_sGraphic = static_cast<int16_t>(nNumber);
    c.m_sGraphicOffset = static_cast<int16_t>(nFrame);
    c.m_byMarkDisplay = 0;
    DrawCharaChip(&s, 0, 0, c, 0);
    ShowSurface(p->m_hWnd, s);
}

bool DrawDbAnimePreviewItem(cPictureCtrl* p, HWND hWnd, WPARAM wParam, LPARAM lParam)
{
    if (!p || !p->m_hWnd)
        return false;
    // A preview whose window is gone has id 0, which is also the id of an
    // owner-drawn menu item's WM_DRAWITEM: that one is not the preview's.
    const int id = GetDlgCtrlID(p->m_hWnd);
    if (id == 0)
        return false;
    return DrawViewItem(hWnd, wParam, lParam, static_cast<WORD>(id), p->m_Surface[1]);
}
