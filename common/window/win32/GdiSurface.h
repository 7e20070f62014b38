// cGdiSurface: a GDI drawing surface: a DIB section selected into a memory
// device context (or a window's own device context), an optional mask of the
// same size, a font and a pen. The surface owns every handle it holds and
// gives them back in Release; a copy starts empty. The editor loads its
// pictures into surfaces from BMP files (8, 24 and 32 bits, masks by the
// transparent index or the key colour of GdiImage.h), blits them with their
// masks and draws fills, text, lines, rectangles and grids on them.
// Colours given as a 32-bit value are GDI colour references (red low).
#pragma once
#include <cstdint>

#include "WinTypes.h"

// What LoadBmpEx loads: a file, or with the path "E" a blank surface of the
// given size and depth.
struct cGdiLoadRequest {
    char m_szPath[260] = "";
    int32_t m_nBits = 0;       // a blank surface's depth
    int32_t m_bMask = 0;
    int32_t m_nCellW = 0;      // mirroring by cells (0 none)
    int32_t m_nCellH = 0;
    int32_t m_nWidth = 0;      // a blank surface's size
    int32_t m_nHeight = 0;
};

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

    // LoadBmpEx of a file.
    bool LoadBmp(const char* lpPath, int32_t nBits, int32_t bMask, int32_t nCellW, int32_t nCellH);
    // A surface of the picture (rows as the file stores them, bottom row
    // last), mirrored by cells, with its mask; 24- and 32-bit key-colour
    // pixels black. An error box ("%s が読み込めません！", or for depths
    // other than 8, 24 and 32 bits "%s の読み込みに失敗しました！\n256色と
    // 24bit色以外の形式には対応していません。") and false when it fails.
    bool LoadBmpEx(const cGdiLoadRequest& request);
    // The source's mask with SRCAND, then the picture with SRCPAINT (a plain
    // SRCCOPY without a mask or with bMaskOff); the last blit's result.
    BOOL BltMask(int32_t x, int32_t y, int32_t w, int32_t h, const cGdiSurface& src, int32_t sx, int32_t sy,
                 int32_t bMaskOff);
    BOOL StretchBltMask(int32_t x, int32_t y, int32_t w, int32_t h, const cGdiSurface& src, int32_t sx, int32_t sy,
                        int32_t sw, int32_t sh, int32_t bMaskOff);
    // The whole surface in the colour (one line per row with a new pen).
    void Fill(COLORREF color);
    // The same with a colour of three bytes blue, green, red.
    void FillRGB(const uint8_t* lpColor);
    // Rows 0 to height - 1 from x to right with a new one-pixel pen of the colour.
    void FillRect(int32_t x, int32_t right, int32_t height, COLORREF color);
    // A Shift-JIS font of the face and cell size; it replaces the surface's
    // font (deleted with the surface).
    HFONT CreateFont(const char* lpFace, int32_t nWidth, int32_t nHeight);
    // Text in the colour and background mode, line by line ('\n'), each
    // further line 20 pixels lower, in the surface's font when it has one.
    void TextOut(int32_t x, int32_t y, const char* lpText, COLORREF color, int32_t nBkMode);
    // printf-style text in white, transparent, cut to 255 bytes on a
    // character boundary.
    static void TextOutF(cGdiSurface* lpSurface, int32_t x, int32_t y, const char* lpFormat, ...);
    // A new pen selected (the held one released first); PS_DOT also makes
    // the background transparent. False, with no pen held, when it fails.
    bool CreatePen(int32_t nStyle, int32_t nWidth, COLORREF color);
    // From the first point to the second (the end point not drawn).
    void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // The outline through (x, y), (x + w, y), (x + w, y + h), (x, y + h).
    void Rect(int32_t x, int32_t y, int32_t w, int32_t h);
    // The grid of GridLines in a one-pixel pen of the colour.
    void Grid(int32_t x, int32_t y, int32_t w, int32_t h, int32_t nCellW, int32_t nCellH, COLORREF color);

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
