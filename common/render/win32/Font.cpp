// Fonts: creation, the glyph caches, restore after a device loss, release,
// and the digit strips.
#include "common/render/Font.h"

#include <cstring>

#include "common/log/Log.h"
#include "common/platform/Sys.h"
#include "common/platform/win32/Sjis.h"
#include "common/render/DDBlt.h"
#include "common/render/win32/FontGdi.h"
#include "common/render/win32/FontLocal.h"

// ---- cFastFont ----

cFastFont::~cFastFont() { DDReleaseSurface(&m_Surface); }

// The cell table is set up first because the surface takes its size from it. On false the table is
// set up but has no surface behind it, and cFont::Create then deletes the whole object.
bool cFastFont::Create(int nKind, int nCellWidth, int nCellHeight, int nPerRow, int nRows)
{
    m_cells.Init(nKind, nCellWidth, nCellHeight, nPerRow, nRows);
    return CreateFontSurface(&m_Surface, m_cells.ImageWidth(), m_cells.ImageHeight());
}

// HalfCell turns the byte code into a source position, so a half-width character needs no search
// and cannot miss, unlike DrawFull.
void cFastFont::DrawHalf(DDSURFACEDATA* lpDst, int x, int y, uint8_t code)
{
    int sx, sy;
    m_cells.HalfCell(code, &sx, &sy);
    DDBlt(lpDst, x, y, m_cells.CellWidth(), m_cells.CellHeight(), &m_Surface, sx, sy, 1);
}

// Returns false and draws nothing when the character has no cell yet, so the caller must deal with
// a miss. Find gets the character's bytes, and the entry gives its cell's pixel position in the
// cache surface.
bool cFastFont::DrawFull(DDSURFACEDATA* lpDst, int x, int y, const char* lpChar)
{
    const cFastFontEntry* e = m_cells.Find(lpChar);
    if (!e)
        return false;
    DDBlt(lpDst, x, y, m_cells.CellWidth(), m_cells.CellHeight(), &m_Surface, e->m_nX, e->m_nY, 1);
    return true;
}

// Zero or negative sizes are refused before any surface is asked for. Both glyph caches and the
// work surface are made here, so they share the colour key that their copies depend on.
bool CreateFontSurface(DDSURFACEDATA* lpSD, int w, int h)
{
    // Colour-keyed: a fill with the transparent colour clears it, and its
    // copies leave the destination visible where nothing was drawn.
    return w > 0 && h > 0 && DDCreateSurface(lpSD, w, h, 1, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0);
}

// ---- cFont ----

cFont::cFont() = default;

cFont::~cFont() { Release(); }

// Counts the full-width cache alone. The answer is 0 when the font has no such cache, as with
// cache mode 0.
int cFont::CachedCharCount() const { return m_lpFastFont_FullAdd ? m_lpFastFont_FullAdd->m_cells.Count() : 0; }

// HasSurface is asked on every call, because the symbol image belongs to someone else and may have
// no surface even though its pointer was given to Create.
bool cFont::SymbolsOn() const { return m_bSymbol && m_lpSymbol && HasSurface(m_lpSymbol); }

// Can be called again on a live font: the GDI font is replaced, the work surface and the list
// entry are kept, and the caches are deleted before new ones are made. The order matters, since
// the caches are drawn with the GDI font and the text colour set earlier in this method. Failures
// are logged, and those of a surface also close the program through the main window.
void cFont::Create(const char* lpFaceName, int nWidth, int nHeight, int nSpacing, int nLineHeight, int nColor,
                   DDSURFACEDATA* lpFrame, int nFrameSize, int nFrameColor, DDSURFACEDATA* lpSymbol, int nCacheMode)
{
    const bool d3d = lpDTCon != nullptr;
    m_strFaceName = m_strFace = lpFaceName ? lpFaceName : "";
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    m_nSpacing = nSpacing;
    m_nLineHeight = nLineHeight;
    m_nColor = nColor;
    m_nCacheMode = nCacheMode;
    // The colour is worked out once, from the pixel format and palette in force now. Later cache
    // rebuilds reuse it, so a change of format or palette does not reach it until Create runs
    // again.
    m_dwTextColor = FontTextColor(d3d, g_DD.nBpp, g_DD.palCurrent, g_DD.pfSurface, nColor);
    m_lpFrame = lpFrame;
    m_nFrameSize = nFrameSize;
    m_nFrameColor = nFrameColor;
    m_lpSymbol = lpSymbol;
    m_bSymbol = lpSymbol ? 1 : 0;
    // The settings above are already stored at this point, but no GDI font, surface or list entry
    // has been made.
    if (!d3d && !g_DD.lpDDCon) {
        ErrorLog("cFont::Create: no renderer");
        return;
    }

    if (!m_lpCanvas)
        m_lpCanvas = new cGlyphCanvas();
    // GDI must not delete a font that is still selected into a device context, so the canvas lets
    // go of the old one first.
    m_lpCanvas->DropFont();
    if (m_hFont)
        DeleteObject(reinterpret_cast<HFONT>(m_hFont));
    // m_strFaceName keeps the name that was asked for, while m_strFace is overwritten with the
    // installed face found for it.
    const std::wstring face = ResolveFontFace(m_strFaceName.c_str());
    m_strFace = WideToSjis(face.c_str());
    // Width 0 lets GDI choose the character width that suits the height. The given width is used
    // under DirectDraw only.
    m_hFont = reinterpret_cast<HFONT__*>(CreateTextFont(face, nHeight, d3d ? 0 : nWidth));
    if (!m_hFont)
        ReportLogErr("CreateFont Err %s", m_strFace.c_str());

    // Made once, at the size of the screen, and kept through later calls of Create.
    if (!HasSurface(&m_WorkSurface)) {
        if (!CreateFontSurface(&m_WorkSurface, g_DD.nWidth, g_DD.nHeight)) {
            ErrorLog("DDCreateSurface Font::Work");
            SysPostClose(g_hMainWnd);
            return;
        }
        CopyText(m_WorkSurface.szSurfaceType, sizeof m_WorkSurface.szSurfaceType, "Font::Work");
    }

    // Each renderer context counts its own fonts. The font takes the value from before the
    // increment, so with a counter at 3 it becomes number 3 and the counter 4.
    int& counter = d3d ? lpDTCon->nFontCount : g_DD.lpDDCon->nFontCount;
    m_nFontNum = counter++;
    // The flag keeps a second Create from listing the font twice, and tells Release whether there
    // is an entry to remove.
    if (!m_bListed) {
        DDAddFont(this);
        m_bListed = true;
    }

    // Mode 0 means no caches. Those of an earlier Create are dropped, and the null pointers make
    // the build methods and Restore pass over them.
    if (nCacheMode == 0) {
        delete m_lpFastFont_Half;
        delete m_lpFastFont_FullAdd;
        m_lpFastFont_Half = m_lpFastFont_FullAdd = nullptr;
        return;
    }
    if (nSpacing == 0 || nLineHeight == 0) {
        ErrorLog("※フォントクラスで文字間が未設定！");
        return;
    }
    delete m_lpFastFont_Half;
    delete m_lpFastFont_FullAdd;
    m_lpFastFont_Half = m_lpFastFont_FullAdd = nullptr;

    m_lpFastFont_Half = new cFastFont();
    // A grid of 16 by 16 gives 256 cells, one for each value a byte code can have.
    if (!m_lpFastFont_Half->Create(0, nSpacing, nLineHeight, 16, 16)) {
        delete m_lpFastFont_Half;
        m_lpFastFont_Half = nullptr;
        ReportLogErr("m_lpFastFont_Half Err");
        SysPostClose(g_hMainWnd);
        return;
    }
    int perRow = 0, rows = 0;
    // The number of full-width cells depends on the renderer, the cell size and the screen size.
    // FullCacheGrid returns it as cells per row and rows.
    FullCacheGrid(d3d, nSpacing, nLineHeight, g_DD.nWidth, g_DD.nHeight, &perRow, &rows);
    m_lpFastFont_FullAdd = new cFastFont();
    // When the second cache fails, the first is deleted too, so the font ends up with both caches
    // or with neither.
    if (!m_lpFastFont_FullAdd->Create(1, nSpacing, nLineHeight, perRow, rows)) {
        delete m_lpFastFont_Half;
        delete m_lpFastFont_FullAdd;
        m_lpFastFont_Half = m_lpFastFont_FullAdd = nullptr;
        ReportLogErr("m_lpFastFont_FullAdd Err");
        SysPostClose(g_hMainWnd);
        return;
    }
    BuildHalfCache();
    BuildFullCache(true);
}

// Draws the whole half-width set in one pass. The text is laid out with the same spacing and line
// height that gave the cells their size, so the glyphs fall into the grid HalfCell reads.
void cFont::BuildHalfCache()
{
    if (!m_lpFastFont_Half)
        return;
    const std::string text = HalfCacheText();
    RenderGlyphsToSurface(&m_lpFastFont_Half->m_Surface,
                          LayoutFontText(text.c_str(), m_nSpacing, m_nLineHeight, false, nullptr, nullptr));
}

// With bFirst the table is set up again at its present size and filled with the fixed characters.
// Without it the table is left alone and its registered characters are drawn again, which is what
// Restore needs after the pixels were lost.
void cFont::BuildFullCache(bool bFirst)
{
    if (!m_lpFastFont_FullAdd)
        return;
    cFastFontCells& cells = m_lpFastFont_FullAdd->m_cells;
    if (bFirst) {
        cells.Init(1, cells.CellWidth(), cells.CellHeight(), cells.PerRow(), cells.Rows());
        RegisterFixedChars(&cells);
    }
    const std::string text = FullCacheText(cells);
    RenderGlyphsToSurface(&m_lpFastFont_FullAdd->m_Surface,
                          LayoutFontText(text.c_str(), m_nSpacing, m_nLineHeight, false, nullptr, nullptr));
}

// Draws a laid-out list of glyphs over the whole surface, replacing what was there. Under Direct3D
// the text goes through the canvas and is copied into the texture as ARGB; under DirectDraw GDI
// draws straight onto the surface.
void cFont::RenderGlyphsToSurface(DDSURFACEDATA* lpSD, const std::vector<cFontGlyph>& glyphs)
{
    if (lpDTCon) {
        HDC dc = m_lpCanvas ? m_lpCanvas->Begin(reinterpret_cast<HFONT>(m_hFont), lpSD->nWidth, lpSD->nHeight)
                            : nullptr;
        if (!dc)
            return;
        for (const cFontGlyph& g : glyphs)
            DrawGlyph(dc, g, 0, 0);
        WriteTexturePixels(lpSD, 0, 0, lpSD->nWidth, lpSD->nHeight, m_lpCanvas->Finish(m_dwTextColor),
                           m_lpCanvas->Pitch());
        return;
    }
    // The fill comes before the device context is opened, because DirectDraw keeps a surface
    // locked while its DC is held.
    DDFillSurface(lpSD, 0);
    cSurfaceDC dc(lpSD);
    if (!dc.Open(reinterpret_cast<HFONT>(m_hFont), m_dwTextColor))
        return;
    for (const cFontGlyph& g : glyphs)
        DrawGlyph(dc.Handle(), g, 0, 0);
}

// Adds one full-width character to a cache without touching the other cells. The canvas is only
// one cell large, so the glyph is drawn at its origin and then copied to the entry's position;
// DirectDraw draws at that position directly.
void cFont::RenderIntoCell(cFastFont* lpCache, const cFastFontEntry& e)
{
    const int cw = lpCache->m_cells.CellWidth(), ch = lpCache->m_cells.CellHeight();
    // Exactly two bytes are taken, one double-byte character, so m_szChar needs no terminator
    // here.
    const cFontGlyph g{cFontGlyph::kDirect, 0, 0, std::string(e.m_szChar, 2), 0, 0, false};
    if (lpDTCon) {
        HDC dc = m_lpCanvas ? m_lpCanvas->Begin(reinterpret_cast<HFONT>(m_hFont), cw, ch) : nullptr;
        if (!dc)
            return;
        DrawGlyph(dc, g, 0, 0);
        WriteTexturePixels(&lpCache->m_Surface, e.m_nX, e.m_nY, cw, ch, m_lpCanvas->Finish(m_dwTextColor),
                           m_lpCanvas->Pitch());
        return;
    }
    // At 8 bits GDI matches the text colour against the device palette: the
    // entry of the font's colour holds the current colour while it draws.
    const bool pal = g_DD.nBpp == 8 && g_DD.lpDDPal && m_nColor >= 0 && m_nColor < 256;
    if (pal)
        g_DD.lpDDPal->SetEntries(0, m_nColor, 1, reinterpret_cast<PALETTEENTRY*>(&g_DD.palCurrent[m_nColor]));
    {
        cSurfaceDC dc(&lpCache->m_Surface);
        if (dc.Open(reinterpret_cast<HFONT>(m_hFont), m_dwTextColor))
            DrawGlyph(dc.Handle(), g, e.m_nX, e.m_nY);
    }
    // The saved colour goes back only after the block above has ended and destroyed the DC, so the
    // text is drawn while the current colour is still in the palette.
    if (pal)
        g_DD.lpDDPal->SetEntries(0, m_nColor, 1, reinterpret_cast<PALETTEENTRY*>(&g_DD.palSaved[m_nColor]));
}

// The offset dx, dy is added to the glyph's own position: a glyph at 0, 0 drawn with dx 48 starts
// from x 48. Text that converts to nothing is skipped.
void cFont::DrawGlyph(HDC dc, const cFontGlyph& g, int dx, int dy)
{
    const std::wstring w = GlyphText(g.m_text);
    if (w.empty())
        return;
    int x = g.m_nX + dx, y = g.m_nY + dy;
    // With a spacing of 0 there is no cell to place the character in, so it is drawn at the plain
    // position. Otherwise two bytes count as full width, and the text is measured only when it is
    // to be centred.
    if (m_nSpacing != 0) {
        SIZE size{0, 0};
        if (m_bCenter)
            GetTextExtentPoint32W(dc, w.c_str(), static_cast<int>(w.size()), &size);
        DirectCharOrigin(x, y, g.m_text.size() == 2, m_bCenter != 0, size.cx, size.cy, m_nSpacing, m_nLineHeight,
                         &x, &y);
    }
    TextOutW(dc, x, y, w.c_str(), static_cast<int>(w.size()));
}

void cFont::OnLostDevice()
{
    // The glyphs live in the renderer's own textures, which its restore
    // re-creates; nothing of the device is held here.
}

// Redraws the caches after a device loss, keeping the table of registered characters. Under
// Direct3D only surfaces marked as lost are redrawn, and the mark is cleared after the drawing.
void cFont::Restore()
{
    if (lpDTCon) {
        if (m_lpFastFont_Half && m_lpFastFont_Half->m_Surface.bLost) {
            BuildHalfCache();
            m_lpFastFont_Half->m_Surface.bLost = 0;
        }
        if (m_lpFastFont_FullAdd && m_lpFastFont_FullAdd->m_Surface.bLost) {
            BuildFullCache(false);
            m_lpFastFont_FullAdd->m_Surface.bLost = 0;
        }
        m_WorkSurface.bLost = 0;  // scratch: drawn anew by every text
        return;
    }
    if (!g_DD.lpDD)
        return;
    // DirectDraw's Restore gives a lost surface its memory back but not its pixels, so the caches
    // have to be drawn again afterwards.
    auto restoreLost = [](DDSURFACEDATA* sd) {
        if (IDirectDrawSurface7* s = DDSurfaceOf(sd))
            if (s->IsLost() == DDERR_SURFACELOST)
                s->Restore();
    };
    restoreLost(&m_WorkSurface);
    if (m_lpFastFont_Half) {
        restoreLost(&m_lpFastFont_Half->m_Surface);
        // Redrawn whether or not this surface was lost.
        BuildHalfCache();
    }
    if (m_lpFastFont_FullAdd) {
        restoreLost(&m_lpFastFont_FullAdd->m_Surface);
        BuildFullCache(false);
    }
}

// Also called by the destructor. The pointers and the flag are reset, so a second call finds
// nothing left to free. The canvas drops the font before it is deleted.
void cFont::Release()
{
    if (m_lpCanvas)
        m_lpCanvas->DropFont();
    if (m_hFont)
        DeleteObject(reinterpret_cast<HFONT>(m_hFont));
    m_hFont = nullptr;
    delete m_lpFastFont_Half;
    delete m_lpFastFont_FullAdd;
    m_lpFastFont_Half = m_lpFastFont_FullAdd = nullptr;
    DDReleaseSurface(&m_WorkSurface);
    delete m_lpCanvas;
    m_lpCanvas = nullptr;
    if (m_bListed) {
        DDRemoveFont(this);
        m_bListed = false;
    }
}

// ---- font table and digit strips ----

namespace {
// An index outside the table, such as -1, gives null, which cFont::Create takes as no frame or no
// symbol image.
DDSURFACEDATA* TableSurface(int index)
{
    if (!g_DD.lpSurfaces || index < 0 || index >= g_DD.nCount)
        return nullptr;
    return &g_DD.lpSurfaces[index];
}
} // namespace

// Font i is made from definition i, so both arrays need n entries. Frame and symbol indexes refer
// to the renderer's surface table, which must exist by then or they come out as null.
bool CreateFonts(cFont* lpFonts, const FONTDATA* lpDefs, int n)
{
    for (int i = 0; lpFonts && lpDefs && i < n; ++i) {
        const FONTDATA& d = lpDefs[i];
        char face[sizeof d.szFaceName];
        CopyText(face, sizeof face, d.szFaceName);
        lpFonts[i].Create(face, d.nWidth, d.nHeight, d.nSpacing, d.nLineHeight, d.nColor, TableSurface(d.nFrameImage),
                          d.nFrameSize, d.nFrameColor, TableSurface(d.nSymbolImage), d.nCacheMode);
    }
    return true;
}

// The four arrays run in parallel. A strip has room for ten digits side by side: a spacing of 12
// and a line height of 24 give 120 by 24 pixels. The fonts must have been created already, since
// each strip is drawn at once; a surface that fails is left undrawn.
bool CreateDigitSurfaces(DDSURFACEDATA* lpSurfaces, const DDSURFACEINFO* lpInfos, int n, cFont* lpFonts,
                         const FONTDATA* lpDefs)
{
    for (int i = 0; lpSurfaces && lpInfos && lpFonts && lpDefs && i < n; ++i) {
        const DDSURFACEINFO& info = lpInfos[i];
        if (DDCreateSurface(&lpSurfaces[i], 10 * lpDefs[i].nSpacing, lpDefs[i].nLineHeight, info.bColorKey,
                            info.nDDMemType, info.nD3DMemType, nullptr, 0))
            DrawDigits(&lpSurfaces[i], &lpFonts[i]);
    }
    return true;
}

void DrawDigits(DDSURFACEDATA* lpSurface, cFont* lpFont)
{
    if (!lpSurface || !lpFont)
        return;
    DDFillSurface(lpSurface, 0);
    lpFont->Draw(lpSurface, 0, 0, "0123456789");
}

// Only lost strips are redrawn. Direct3D tells by the bLost mark, DirectDraw by asking the
// surface, which must be restored before it can be drawn on.
void RestoreDigitSurfaces(DDSURFACEDATA* lpSurfaces, int n, cFont* lpFonts)
{
    for (int i = 0; lpSurfaces && lpFonts && i < n; ++i) {
        DDSURFACEDATA* sd = &lpSurfaces[i];
        if (lpDTCon) {
            if (!sd->bLost)
                continue;
        } else {
            IDirectDrawSurface7* s = DDSurfaceOf(sd);
            if (!s || s->IsLost() != DDERR_SURFACELOST)
                continue;
            s->Restore();
        }
        DrawDigits(sd, &lpFonts[i]);
        sd->bLost = 0;
    }
}
