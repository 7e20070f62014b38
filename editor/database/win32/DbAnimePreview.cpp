#include "editor/database/win32/DbAnimePreview.h"

#include "editor/shell/graphics/win32/MapView.h"
#include "editor/shell/graphics/win32/ToolWindow.h"
#include "game/data/records/EdChara.h"

cPictureCtrl* BindDbAnimePreview(cBoundDialog& dialog, WORD wID)
{
    return dialog.BindPreview(wID, 32, 32);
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
