// cGdiSurface: a GDI drawing surface: a DIB section selected into a memory
// device context (or a window's own device context), an optional mask of the
// same size, a font and a pen. The surface owns every handle it holds and
// gives them back in Release; a copy starts empty.
#pragma once
#include <cstdint>

#include "WinTypes.h"

class cGdiSurface {
public:
    cGdiSurface() = default;
    cGdiSurface(const cGdiSurface&) {}
    cGdiSurface& operator=(const cGdiSurface& other);
    ~cGdiSurface() { Release(); }

    // A top-down DIB section of width x height at the bit depth (8 bits: the
    // 256-entry table of GdiPaletteTable with entry 0 black and 255 white),
    // in a memory device context compatible with the screen, filled white;
    // with bMask a second one of the same format. An earlier surface is
    // released first. False at the first failure (what was created stays
    // until Release).
    bool Create(int32_t nWidth, int32_t nHeight, int32_t nBits, int32_t bMask);
    // Holds the device context of a window (GetDC); Release gives it back.
    bool AttachWindowDC(HWND hWnd);
    // Gives back the device contexts, bitmaps and the font (the pen too).
    void Release();
    // Selects the previous pen back and deletes the held one.
    void ReleasePen();

    HDC m_hDC = nullptr;               // memory context, or the window's context
    HWND m_hDCWindow = nullptr;        // set when m_hDC is a window's context
    HBITMAP m_hBitmap = nullptr;       // the DIB section
    HBITMAP m_hOldBitmap = nullptr;    // selected before it
    BITMAP m_bm = {};                  // its description (GetObject)
    void* m_lpBits = nullptr;          // its pixels, rows top-down
    int32_t m_nWidth = 0;
    int32_t m_nHeight = 0;
    HFONT m_hFont = nullptr;
    HDC m_hMaskDC = nullptr;
    HBITMAP m_hMaskBitmap = nullptr;
    HBITMAP m_hOldMaskBitmap = nullptr;
    void* m_lpMaskBits = nullptr;
    HPEN m_hPen = nullptr;
    HPEN m_hOldPen = nullptr;
};

// The colour table of 8-bit surfaces (256 entries, blue, green, red,
// reserved), shared by the whole program.
RGBQUAD* GdiPaletteTable();
