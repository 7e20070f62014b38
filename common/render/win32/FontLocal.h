// Pieces shared by the font files of the Windows build.
#pragma once
#include "common/render/win32/DDState.h"

// A blank surface for glyphs (the work surface and the caches): colour-keyed,
// video memory (a render-target texture in Direct3D mode).
bool CreateFontSurface(DDSURFACEDATA* lpSD, int w, int h);

// GDI drawing into a DirectDraw surface: its device context with a font
// selected, transparent background and a text colour; released at the end
// of the scope.
class cSurfaceDC {
public:
    explicit cSurfaceDC(DDSURFACEDATA* lpSD) : m_lpSurface(DDSurfaceOf(lpSD)) {}
    cSurfaceDC(const cSurfaceDC&) = delete;
    cSurfaceDC& operator=(const cSurfaceDC&) = delete;
    ~cSurfaceDC()
    {
        if (m_hDC) {
            if (m_hOldFont)
                SelectObject(m_hDC, m_hOldFont);
            m_lpSurface->ReleaseDC(m_hDC);
        }
    }
    // False when the surface gives no context (none, lost or locked).
    bool Open(HFONT hFont, COLORREF color)
    {
        if (!m_lpSurface || FAILED(m_lpSurface->GetDC(&m_hDC))) {
            m_hDC = nullptr;
            return false;
        }
        if (hFont)
            m_hOldFont = SelectObject(m_hDC, hFont);
        SetBkMode(m_hDC, TRANSPARENT);
        SetTextColor(m_hDC, color);
        SetTextAlign(m_hDC, TA_TOP | TA_LEFT | TA_NOUPDATECP);
        return true;
    }
    HDC Handle() const { return m_hDC; }

private:
    IDirectDrawSurface7* m_lpSurface;
    HDC m_hDC = nullptr;
    HGDIOBJ m_hOldFont = nullptr;
};
