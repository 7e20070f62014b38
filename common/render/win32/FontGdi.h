// What the fonts need of GDI and of the renderer's textures: the face a font
// is made with, the GDI font itself, a memory canvas that Direct3D glyphs
// are drawn on, and the copy of drawn pixels into a texture.
#pragma once
#include "common/render/win32/DDState.h"

#include <string>

// The face to make a font of the given name with (Shift-JIS in, UTF-16 out,
// at most 31 units as GDI keeps them). The name itself when an installed
// font of that name has Japanese characters; otherwise the installed
// Japanese font closest to it (Gothic or Mincho, fixed or proportional
// pitch), with a report-log line. When no Japanese font is installed the
// name stays (report-log line) and GDI chooses.
std::wstring ResolveFontFace(const char* lpFaceName);
// The installed faces with Japanese characters (vertical faces left out),
// read once.
const std::vector<std::wstring>& JapaneseFaces();

// A GDI font: weight 400, Shift-JIS character set, default precision and
// pitch, every pixel ink or not: glyphs reach the screen through copies by
// a colour key (DirectDraw) or through textures blended by alpha into
// textures (Direct3D), and neither keeps a partial pixel right.
HFONT CreateTextFont(const std::wstring& face, int nHeight, int nWidth);

// GDI text of one Shift-JIS character or line, through code page 932.
std::wstring GlyphText(const std::string& text);

// A 32-bit memory bitmap the Direct3D glyphs are drawn on with GDI (white
// on black), then read back as ink.
class cGlyphCanvas {
public:
    cGlyphCanvas() = default;
    cGlyphCanvas(const cGlyphCanvas&) = delete;
    cGlyphCanvas& operator=(const cGlyphCanvas&) = delete;
    ~cGlyphCanvas();
    // A cleared canvas of at least w x h with the font selected, ready for
    // TextOut; null when it cannot be made.
    HDC Begin(HFONT hFont, int w, int h);
    // The w x h pixels drawn since Begin as ARGB: rgb where ink was drawn,
    // with the ink's level as alpha; 0 elsewhere. Pitch: Pitch().
    const uint32_t* Finish(uint32_t rgb);
    int Pitch() const { return m_nWidth; }
    // A context with the font selected for measuring (the canvas need not
    // be drawn on); null when it cannot be made.
    HDC MeasureDC(HFONT hFont);
    // Selects the contexts' own fonts back, so that a font may be deleted.
    void DropFont();

private:
    void Free();
    HDC m_hMeasureDC = nullptr;
    HGDIOBJ m_hMeasureOldFont = nullptr;
    HDC m_hDC = nullptr;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOldBitmap = nullptr;
    HGDIOBJ m_hOldFont = nullptr;
    uint32_t* m_pBits = nullptr;
    int m_nWidth = 0, m_nHeight = 0;  // allocated
    int m_nUsedW = 0, m_nUsedH = 0;   // since Begin
};

// Writes w x h ARGB pixels (pitch in pixels) into a Direct3D descriptor's
// texture at (x, y), clipped to the image, converted to the texture's
// format. Render-target textures are written through their lockable copy
// and sent to the card with UpdateSurface (nothing is read back). False when
// the texture cannot be written.
bool WriteTexturePixels(DDSURFACEDATA* lpSD, int x, int y, int w, int h, const uint32_t* lpArgb, int nPitch);

// True when the descriptor holds a surface of the renderer's mode.
bool HasSurface(const DDSURFACEDATA* lpSD);
