// Fonts: drawing and measuring text, boxes and the symbol overlay.
#include "common/render/Font.h"

#include <algorithm>
#include <climits>
#include <cstdarg>

#include "common/render/DDBlt.h"
#include "common/render/win32/FontGdi.h"
#include "common/render/win32/FontLocal.h"
#include "common/util/String.h"

namespace {

// The source's top-left w x h drawn opaque at (x, y), and a frame of the
// thickness in the palette colour just outside it (the corners filled twice).
void BltFramed(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int t, int nPalNum)
{
    // Without a source surface only the four bars are drawn, and the inside keeps whatever the
    // destination already showed.
    if (lpSrc)
        DDBlt(lpDst, x, y, w, h, lpSrc, 0, 0, 0);
    // The outer box grows by t on each side. With x = 10, w = 100 and t = 2, fx is 8 and fw is
    // 104, so the right bar starts at 8 + 104 - 2 = 110, the first column past the contents.
    const int fx = x - t, fy = y - t, fw = w + 2 * t, fh = h + 2 * t;
    DDBeginFillBatch();
    DDFillRect(lpDst, fx, fy, fw, t, nPalNum);
    DDFillRect(lpDst, fx, fy + fh - t, fw, t, nPalNum);
    DDFillRect(lpDst, fx, fy, t, fh, nPalNum);
    DDFillRect(lpDst, fx + fw - t, fy, t, fh, nPalNum);
    DDEndFillBatch();
}

} // namespace

void cFont::MeasureText(const char* text, int* lpWidth, int* lpHeight)
{
    MeasureFontText(text, m_nSpacing, m_nLineHeight, lpWidth, lpHeight);
}

// The width is that of the widest line and the height is the sum over the lines. An empty line
// adds a fixed 20 instead of the line height: with a line height of 16, a text, an empty and a
// text line give 16 + 20 + 16 = 52. Null text counts as one empty line.
void cFont::MeasureTextGdi(HDC__* hDC, const char* text, int* lpWidth, int* lpHeight)
{
    *lpWidth = *lpHeight = 0;
    if (lpDTCon || !hDC)
        return;
    HGDIOBJ old = m_hFont ? SelectObject(hDC, reinterpret_cast<HFONT>(m_hFont)) : nullptr;
    for (const char* p = text ? text : "";;) {
        const int n = LineLength(p);
        if (n > 0) {
            const std::wstring w = GlyphText(std::string(p, n));
            SIZE size{0, 0};
            GetTextExtentPoint32W(hDC, w.c_str(), static_cast<int>(w.size()), &size);
            *lpWidth = std::max(*lpWidth, static_cast<int>(size.cx));
            *lpHeight += m_nLineHeight;
        } else {
            *lpHeight += 20;
        }
        // p[n] is the character that ended the line: a zero ends the text, anything else is one
        // separator to step over.
        if (!p[n])
            break;
        p += n + 1;
    }
    // The caller's context gets its former font back, because GDI does not delete a font that is
    // still selected.
    if (old)
        SelectObject(hDC, old);
}

// Text with a spacing is measured by its cell layout and needs no device context. With spacing 0
// the width depends on the font, so GDI is asked through the canvas's measuring context, and both
// results are 0 where that is not available.
void cFont::MeasureForDraw(const char* text, int* lpWidth, int* lpHeight)
{
    if (m_nSpacing != 0)
        MeasureFontText(text, m_nSpacing, m_nLineHeight, lpWidth, lpHeight);
    else if (lpDTCon || !m_lpCanvas)
        *lpWidth = *lpHeight = 0;
    else
        MeasureTextGdi(m_lpCanvas->MeasureDC(reinterpret_cast<HFONT>(m_hFont)), text, lpWidth, lpHeight);
}

// The box is relative to the text's origin; DrawD3D adds x and y. If no measuring context can be
// had, the size stays 0 and the box is just the margin around the glyph's position. A font height
// of 16 gives a margin of 2 + 4 = 6.
void cFont::GlyphBox(const cFontGlyph& g, int* lpLeft, int* lpTop, int* lpRight, int* lpBottom)
{
    const std::wstring w = GlyphText(g.m_text);
    SIZE size{0, 0};
    if (HDC dc = m_lpCanvas ? m_lpCanvas->MeasureDC(reinterpret_cast<HFONT>(m_hFont)) : nullptr)
        GetTextExtentPoint32W(dc, w.c_str(), static_cast<int>(w.size()), &size);
    int x = g.m_nX, y = g.m_nY;
    if (m_nSpacing != 0)
        DirectCharOrigin(x, y, g.m_text.size() == 2, m_bCenter != 0, size.cx, size.cy, m_nSpacing, m_nLineHeight,
                         &x, &y);
    // Glyphs may reach a little past their advance (italic corners, wide
    // strokes): a margin keeps them whole.
    const int margin = 2 + m_nHeight / 4;
    *lpLeft = x - margin;
    *lpTop = y - margin;
    *lpRight = x + size.cx + margin;
    *lpBottom = y + size.cy + margin;
}

void cFont::Draw(DDSURFACEDATA* lpDst, int x, int y, const char* text)
{
    if (!lpDst || !text || !*text)
        return;
    if (lpDTCon)
        DrawD3D(lpDst, x, y, text);
    else if (g_DD.lpDD)
        DrawDD(lpDst, x, y, text);
}

void cFont::DrawD3D(DDSURFACEDATA* lpDst, int x, int y, const char* text)
{
    if (!lpDevice || !m_lpCanvas)
        return;
    // Both calls may replace the local lpDst, so the texture check and the drawing below must come
    // after them.
    DDResolveMirror(&lpDst);
    DDMapBackBuffer(&lpDst);
    if (!lpDst->lpDT)
        return;
    // The text's glyphs pass through the work surface, which a batch that
    // is still open would read only after this text changed it: what the
    // batch holds is drawn first.
    if (DrawBatch.IsOpen())
        DDEndBatch();
    const HFONT font = reinterpret_cast<HFONT>(m_hFont);
    cFastFont* half = m_nCacheMode ? m_lpFastFont_Half : nullptr;
    cFastFont* full = m_nCacheMode ? m_lpFastFont_FullAdd : nullptr;
    // The caches are used only as a pair; with one missing, the layout is given neither.
    const bool cached = half && full;
    const std::vector<cFontGlyph> glyphs = LayoutFontText(text, m_nSpacing, m_nLineHeight, SymbolsOn(),
                                                          cached ? &half->m_cells : nullptr,
                                                          cached ? &full->m_cells : nullptr);
    const bool toTarget = lpDst->lpDT->bRenderTarget != 0;
    int w = 0, h = 0;
    if (!toTarget) {
        // A texture that is no render target: the text is put together in
        // the work surface and copied; cached glyphs go straight to it.
        MeasureForDraw(text, &w, &h);
        // The text is built in the work surface in one piece here, so what exceeds that surface is
        // cut off.
        w = std::min(w, m_WorkSurface.nWidth);
        h = std::min(h, m_WorkSurface.nHeight);
    }

    // The pointers refer into glyphs, which is const and outlives them.
    std::vector<const cFontGlyph*> direct;
    DDBeginBatch(0);
    for (const cFontGlyph& g : glyphs) {
        if (g.m_kind == cFontGlyph::kDirect) {
            direct.push_back(&g);
        } else if (g.m_kind == cFontGlyph::kHalf) {
            half->DrawHalf(lpDst, x + g.m_nX, y + g.m_nY, static_cast<uint8_t>(g.m_text[0]));
        } else {
            // A glyph the layout has just put into the cache has no pixels yet: its cell is drawn
            // before the copy that reads it.
            if (g.m_bAdded)
                if (const cFastFontEntry* e = full->m_cells.Find(g.m_text.c_str()))
                    RenderIntoCell(full, *e);
            DDBlt(lpDst, x + g.m_nX, y + g.m_nY, m_nSpacing, m_nLineHeight, &full->m_Surface, g.m_nCellX, g.m_nCellY,
                  1);
        }
    }
    // The batch must be closed before the work surface is rewritten below.
    DDEndBatch();

    if (!toTarget) {
        if (w <= 0 || h <= 0)
            return;
        HDC dc = m_lpCanvas->Begin(font, w, h);
        if (!dc)
            return;
        for (const cFontGlyph* g : direct)
            DrawGlyph(dc, *g, 0, 0);
        // The whole w x h area is written, blank pixels included, so nothing of an earlier text
        // remains in it.
        WriteTexturePixels(&m_WorkSurface, 0, 0, w, h, m_lpCanvas->Finish(m_dwTextColor), m_lpCanvas->Pitch());
        // The symbols go on top of the glyphs at the work surface's own origin, so the one copy
        // below carries both.
        DrawSymbols(&m_WorkSurface, 0, 0, text);
        DDBlt(lpDst, x, y, w, h, &m_WorkSurface, 0, 0, 1);
        return;
    }

    if (!direct.empty()) {
        // The glyphs drawn directly are put together in memory, sent to the
        // work surface and drawn from it, a work surface's size at a time.
        int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
        for (const cFontGlyph* g : direct) {
            int l, t, r, b;
            GlyphBox(*g, &l, &t, &r, &b);
            left = std::min(left, l + x);
            top = std::min(top, t + y);
            right = std::max(right, r + x);
            bottom = std::max(bottom, b + y);
        }
        // Clipping to the destination avoids tiles that could not be seen. A text wholly outside
        // leaves left >= right or top >= bottom, and the loops do not run.
        left = std::max(left, 0);
        top = std::max(top, 0);
        right = std::min(right, lpDst->nWidth);
        bottom = std::min(bottom, lpDst->nHeight);
        const int tileW = m_WorkSurface.nWidth, tileH = m_WorkSurface.nHeight;
        // With a work surface 256 wide, a box of 600 is drawn in pieces of 256, 256 and 88. The
        // checks for a positive tile size keep the steps from being 0, which would never end.
        for (int ty = top; tileW > 0 && tileH > 0 && ty < bottom; ty += tileH)
            for (int tx = left; tx < right; tx += tileW) {
                const int cw = std::min(tileW, right - tx), ch = std::min(tileH, bottom - ty);
                HDC dc = m_lpCanvas->Begin(font, cw, ch);
                if (!dc)
                    break;
                // Positions are made relative to the tile: text at x = 300 on a tile at 256 starts
                // at 44. A glyph across a tile edge is drawn in both tiles, each keeping its own
                // part.
                for (const cFontGlyph* g : direct)
                    DrawGlyph(dc, *g, x - tx, y - ty);
                // The copy is skipped when the write fails, as the work surface would still hold
                // the previous tile.
                if (WriteTexturePixels(&m_WorkSurface, 0, 0, cw, ch, m_lpCanvas->Finish(m_dwTextColor),
                                       m_lpCanvas->Pitch()))
                    DDBlt(lpDst, tx, ty, cw, ch, &m_WorkSurface, 0, 0, 1);
            }
    }
    DrawSymbols(lpDst, x, y, text);
}

// Direct glyphs are gathered in the work surface and copied at the end, while cached glyphs go
// straight to the destination during the loop.
void cFont::DrawDD(DDSURFACEDATA* lpDst, int x, int y, const char* text)
{
    cFastFont* half = m_nCacheMode ? m_lpFastFont_Half : nullptr;
    cFastFont* full = m_nCacheMode ? m_lpFastFont_FullAdd : nullptr;
    const bool cached = half && full;
    int w = 0, h = 0;
    MeasureForDraw(text, &w, &h);
    w = std::min(w, m_WorkSurface.nWidth);
    h = std::min(h, m_WorkSurface.nHeight);
    // The area is blanked before the device context is opened, since DirectDraw does not blit to a
    // surface whose context is held.
    if (w > 0 && h > 0)
        DDFillRect(&m_WorkSurface, 0, 0, w, h, 0);
    const std::vector<cFontGlyph> glyphs = LayoutFontText(text, m_nSpacing, m_nLineHeight, SymbolsOn(),
                                                          cached ? &half->m_cells : nullptr,
                                                          cached ? &full->m_cells : nullptr);
    {
        // The inner scope releases the context before the work surface is copied below. If it
        // cannot be opened, the direct glyphs are left out and the cached ones are still drawn.
        cSurfaceDC dc(&m_WorkSurface);
        const bool open = dc.Open(reinterpret_cast<HFONT>(m_hFont), m_dwTextColor);
        for (const cFontGlyph& g : glyphs) {
            if (g.m_kind == cFontGlyph::kDirect) {
                if (open)
                    DrawGlyph(dc.Handle(), g, 0, 0);
            } else if (g.m_kind == cFontGlyph::kHalf) {
                half->DrawHalf(lpDst, x + g.m_nX, y + g.m_nY, static_cast<uint8_t>(g.m_text[0]));
            } else {
                if (g.m_bAdded)
                    if (const cFastFontEntry* e = full->m_cells.Find(g.m_text.c_str()))
                        RenderIntoCell(full, *e);
                DDBlt(lpDst, x + g.m_nX, y + g.m_nY, m_nSpacing, m_nLineHeight, &full->m_Surface, g.m_nCellX,
                      g.m_nCellY, 1);
            }
        }
    }
    if (w > 0 && h > 0)
        DDBlt(lpDst, x, y, w, h, &m_WorkSurface, 0, 0, 1);
    DrawSymbols(lpDst, x, y, text);
}

// Symbols sit on the cell grid, so text without a spacing has none. Each cell is copied from the
// top row of the symbol surface at the column the layout chose.
void cFont::DrawSymbols(DDSURFACEDATA* lpDst, int x, int y, const char* text)
{
    if (!SymbolsOn() || m_nSpacing == 0)
        return;
    const std::vector<cSymbolCell> cells = LayoutFontSymbols(text, m_nSpacing, m_nLineHeight);
    if (cells.empty())
        return;
    DDBeginBatch(0);
    for (const cSymbolCell& c : cells)
        DDBlt(lpDst, x + c.m_nX, y + c.m_nY, m_nSpacing, m_nLineHeight, m_lpSymbol, c.m_nSrcX, 0, 1);
    DDEndBatch();
}

void cFont::DrawF(DDSURFACEDATA* lpDst, int x, int y, const char* fmt, ...)
{
    char buf[256];
    va_list args;
    va_start(args, fmt);
    FormatToBuffer(buf, sizeof buf, fmt, args);
    va_end(args);
    // The finished text is passed on as plain text, so a percent sign that came from an argument
    // is not formatted again.
    Draw(lpDst, x, y, buf);
}

void cFont::DrawFrame(DDSURFACEDATA* lpDst, int x, int y, int w, int h)
{
    // The position is worked out from the frame surface's size and the box's size; without a frame
    // surface its size counts as 0.
    x = BoxCoordinate(x, m_lpFrame ? m_lpFrame->nWidth : 0, w);
    y = BoxCoordinate(y, m_lpFrame ? m_lpFrame->nHeight : 0, h);
    BltFramed(lpDst, x, y, w, h, m_lpFrame, m_nFrameSize, m_nFrameColor);
}

void cFont::DrawBox(DDSURFACEDATA* lpDst, int x, int y, int w, int h, const char* text, int nIndent)
{
    // A width or height of 0 means fit to the text, each on its own. An indent of 8 and text 120
    // wide give 128: the indent is added on the left only. This comes before the position, which
    // depends on the final size.
    if (w == 0 || h == 0) {
        int tw = 0, th = 0;
        MeasureForDraw(text, &tw, &th);
        if (w == 0)
            w = nIndent + tw;
        if (h == 0)
            h = th;
    }
    // A centred box takes its text along.
    x = BoxCoordinate(x, m_lpFrame ? m_lpFrame->nWidth : 0, w);
    y = BoxCoordinate(y, m_lpFrame ? m_lpFrame->nHeight : 0, h);
    BltFramed(lpDst, x, y, w, h, m_lpFrame, m_nFrameSize, m_nFrameColor);
    // The text is drawn last, over the frame's contents, and is not cut to w and h.
    Draw(lpDst, x + nIndent, y, text);
}

void cFont::DrawBoxText(DDSURFACEDATA* lpDst, int x, int y, int w, int h, const char* text, int nIndent)
{
    DrawBox(lpDst, x, y, w, h, text, nIndent);
}

// The text starts at the box's left edge, as the indent is 0, so a w of 0 gives exactly the text's
// width.
void cFont::DrawBoxF(DDSURFACEDATA* lpDst, int x, int y, int w, int h, const char* fmt, ...)
{
    char buf[512];
    va_list args;
    va_start(args, fmt);
    FormatToBuffer(buf, sizeof buf, fmt, args);
    va_end(args);
    DrawBox(lpDst, x, y, w, h, buf, 0);
}
