// The text fonts: Shift-JIS text drawn in installed fonts onto renderer
// surfaces in both renderer modes, in fixed cells, with two glyph caches
// (every single-byte code; double-byte characters: a fixed table first, then
// each new one on first use), framed boxes, the symbol overlay of "a" to "z"
// and the digit strips. Glyphs are drawn through GDI in both modes: straight
// into DirectDraw surfaces, and into memory that is copied into the
// renderer's own textures in Direct3D mode. A face the system lacks is
// replaced by an installed Japanese font (one report-log line). Used by the
// drawing thread only; created, restored and released while no frame is
// drawn. Implementation: common/render/win32 (Windows build only).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "common/render/DDRender.h"
#include "common/render/FontLayout.h"

struct HFONT__;
struct HDC__;
class cGlyphCanvas;

// One font definition, read once by CreateFonts.
struct FONTDATA {
    char szFaceName[256];   // face name (Shift-JIS)
    int32_t nWidth;         // GDI character width, 0 = default (DirectDraw only)
    int32_t nHeight;        // character height in pixels
    int32_t nSpacing;       // horizontal advance of every character; 0 = no cell layout
    int32_t nLineHeight;    // vertical advance of a line feed
    int32_t nColor;         // palette entry of the text colour
    int32_t nFrameImage;    // surface-table index of the box background
    int32_t nFrameSize;     // frame thickness around a box, in pixels
    int32_t nFrameColor;    // palette entry of the frame
    int32_t nSymbolImage;   // surface-table index of the symbol strip
    int32_t nCacheMode;     // 0 no glyph caches, 1 glyph caches
};

// One glyph cache: the cells and the image holding them.
class cFastFont {
public:
    cFastFont() = default;
    cFastFont(const cFastFont&) = delete;
    cFastFont& operator=(const cFastFont&) = delete;
    ~cFastFont();
    // Kind 0 half-width, 1 full-width; the image is made with the work
    // surface's options. False when it cannot be made.
    bool Create(int nKind, int nCellWidth, int nCellHeight, int nPerRow, int nRows);
    // Registers a double-byte character in the next free cell; false when full.
    bool AddChar(const char* lpChar) { return m_cells.AddChar(lpChar); }
    // Copies the cell of a single-byte code to (x, y), transparent.
    void DrawHalf(DDSURFACEDATA* lpDst, int x, int y, uint8_t code);
    // Copies the cell of a double-byte character to (x, y), transparent;
    // false when the character is not cached.
    bool DrawFull(DDSURFACEDATA* lpDst, int x, int y, const char* lpChar);

    cFastFontCells m_cells;
    DDSURFACEDATA m_Surface{};
};

class cFont : public cDeviceFont {
public:
    cFont();
    cFont(const cFont&) = delete;
    cFont& operator=(const cFont&) = delete;
    ~cFont() override;

    // Creates (or re-creates) the font. Frame and symbol images may be null.
    // Failures are logged; a work surface or cache that cannot be made also
    // closes the program in order.
    void Create(const char* lpFaceName, int nWidth, int nHeight, int nSpacing, int nLineHeight, int nColor,
                DDSURFACEDATA* lpFrame, int nFrameSize, int nFrameColor, DDSURFACEDATA* lpSymbol, int nCacheMode);
    // Draws a multi-line text with its top-left cell at (x, y).
    void Draw(DDSURFACEDATA* lpDst, int x, int y, const char* text);
    // printf-style; the formatted text is cut to 255 bytes.
    void DrawF(DDSURFACEDATA* lpDst, int x, int y, const char* fmt, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 5, 6)))
#endif
        ;
    // The box without text: the frame image's top-left w x h at (x, y) with a
    // frame around it; x or y of exactly 10000 centres it on the frame image.
    void DrawFrame(DDSURFACEDATA* lpDst, int x, int y, int w, int h);
    // Box plus text starting indent pixels right of the box's left edge; a w
    // or h of 0 takes the text's measure (w: indent + text width).
    void DrawBox(DDSURFACEDATA* lpDst, int x, int y, int w, int h, const char* text, int nIndent);
    void DrawBoxText(DDSURFACEDATA* lpDst, int x, int y, int w, int h, const char* text, int nIndent);
    // printf-style box without indent; the formatted text is cut to 511 bytes.
    void DrawBoxF(DDSURFACEDATA* lpDst, int x, int y, int w, int h, const char* fmt, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 7, 8)))
#endif
        ;
    // Lines x line height high, the longest line's characters x spacing wide.
    void MeasureText(const char* text, int* lpWidth, int* lpHeight);
    // DirectDraw: the GDI measure in the given context (widest line extent;
    // line height per non-empty line, 20 per empty one). Direct3D: 0 x 0.
    void MeasureTextGdi(HDC__* hDC, const char* text, int* lpWidth, int* lpHeight);

    // The renderer's surfaces were restored or re-created: lost caches are
    // drawn again.
    void Restore() override;
    void OnLostDevice() override;
    // Releases the GDI font, both caches and the work surface.
    void Release();

    // Centre flag: each character centred in its cell (0 at creation).
    void SetCenter(int bCenter) { m_bCenter = bCenter; }
    int GetCenter() const { return m_bCenter; }
    // Symbol switch: "a" to "z" drawn from the symbol image (1 at creation
    // when a symbol image is given).
    void SetSymbol(int bSymbol) { m_bSymbol = bSymbol; }
    int GetSymbol() const { return m_bSymbol; }
    int GetFontNumber() const { return m_nFontNum; }
    int GetSpacing() const { return m_nSpacing; }
    int GetLineHeight() const { return m_nLineHeight; }
    // The face the font was made with (after any replacement), Shift-JIS.
    const std::string& GetFaceName() const { return m_strFace; }
    // Double-byte characters held by the full-width cache (0 without caches).
    int CachedCharCount() const;
    cFastFont* HalfCache() const { return m_lpFastFont_Half; }
    cFastFont* FullCache() const { return m_lpFastFont_FullAdd; }

private:
    void BuildHalfCache();
    void BuildFullCache(bool bFirst);
    void RenderIntoCell(cFastFont* lpCache, const cFastFontEntry& entry);
    void RenderGlyphsToSurface(DDSURFACEDATA* lpSD, const std::vector<cFontGlyph>& glyphs);
    void DrawGlyph(HDC__* hDC, const cFontGlyph& glyph, int dx, int dy);
    void GlyphBox(const cFontGlyph& glyph, int* lpLeft, int* lpTop, int* lpRight, int* lpBottom);
    void MeasureForDraw(const char* text, int* lpWidth, int* lpHeight);
    void DrawD3D(DDSURFACEDATA* lpDst, int x, int y, const char* text);
    void DrawDD(DDSURFACEDATA* lpDst, int x, int y, const char* text);
    void DrawSymbols(DDSURFACEDATA* lpDst, int x, int y, const char* text);
    bool SymbolsOn() const;

    int32_t m_nFontNum = 0;
    HFONT__* m_hFont = nullptr;
    cGlyphCanvas* m_lpCanvas = nullptr;   // Direct3D: where glyphs are drawn before they reach a texture
    std::string m_strFaceName;            // as defined
    std::string m_strFace;                // as made
    int32_t m_nWidth = 0, m_nHeight = 0, m_nSpacing = 0, m_nLineHeight = 0, m_nColor = 0;
    uint32_t m_dwTextColor = 0;           // Direct3D: ARGB; DirectDraw: a GDI colour
    int32_t m_bCenter = 0;
    DDSURFACEDATA m_WorkSurface{};        // "Font::Work", screen-sized
    DDSURFACEDATA* m_lpFrame = nullptr;
    int32_t m_nFrameSize = 0, m_nFrameColor = 0;
    DDSURFACEDATA* m_lpSymbol = nullptr;
    int32_t m_bSymbol = 0;
    int32_t m_nCacheMode = 0;
    cFastFont* m_lpFastFont_Half = nullptr;
    cFastFont* m_lpFastFont_FullAdd = nullptr;
    bool m_bListed = false;               // on the renderer's font list
};

// Creates font i from definition i for i = 0 .. n-1; surface indices name
// entries of the renderer's surface table. Always true.
bool CreateFonts(cFont* lpFonts, const FONTDATA* lpDefs, int n);
// For i = 0 .. n-1: surface i of 10 spacings x one line height of font i,
// with the options of definition i, then DrawDigits. Always true.
bool CreateDigitSurfaces(DDSURFACEDATA* lpSurfaces, const DDSURFACEINFO* lpInfos, int n, cFont* lpFonts,
                         const FONTDATA* lpDefs);
// Fills the surface with palette entry 0 and draws "0123456789" at (0, 0).
void DrawDigits(DDSURFACEDATA* lpSurface, cFont* lpFont);
// Draws again the digit strips whose content a device restore took
// (Direct3D: bLost set; DirectDraw: surface lost); bLost is cleared.
void RestoreDigitSurfaces(DDSURFACEDATA* lpSurfaces, int n, cFont* lpFonts);
