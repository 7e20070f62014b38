/*
 * Draws on the surface's device context: masked blits, fills, text, lines and grids. FillRect and
 * Grid take their pen from CreatePen, which replaces the one held, and draw through Line, which
 * uses whatever pen is selected. Text arrives as Shift-JIS and is turned into UTF-16 line by line
 * before it is drawn.
 */
#include <cstdarg>
#include <string>

#include "common/platform/win32/Sjis.h"
#include "common/util/String.h"
#include "common/window/GdiImage.h"
#include "common/window/win32/GdiSurface.h"

BOOL cGdiSurface::BltMask(int32_t x, int32_t y, int32_t w, int32_t h, const cGdiSurface& src, int32_t sx,
                          int32_t sy, int32_t bMaskOff)
{
    // SRCAND keeps the destination where the mask is white and clears it where the mask is black;
    // SRCPAINT then adds the picture, which must be black where it is transparent. A destination
    // byte 0x40 under mask 0xFF and picture 0 stays 0x40; under mask 0 and picture 0x80 it becomes
    // 0x80. In the reverse order the mask would cut the picture away.
    if (src.m_hMaskDC && !bMaskOff) {
        BitBlt(m_hDC, x, y, w, h, src.m_hMaskDC, sx, sy, SRCAND);
        return BitBlt(m_hDC, x, y, w, h, src.m_hDC, sx, sy, SRCPAINT);
    }
    return BitBlt(m_hDC, x, y, w, h, src.m_hDC, sx, sy, SRCCOPY);
}

BOOL cGdiSurface::StretchBltMask(int32_t x, int32_t y, int32_t w, int32_t h, const cGdiSurface& src, int32_t sx,
                                 int32_t sy, int32_t sw, int32_t sh, int32_t bMaskOff)
{
    if (src.m_hMaskDC && !bMaskOff) {
        // Both steps use the same rectangles, so the scaled mask stays in line with the scaled
        // picture.
        StretchBlt(m_hDC, x, y, w, h, src.m_hMaskDC, sx, sy, sw, sh, SRCAND);
        return StretchBlt(m_hDC, x, y, w, h, src.m_hDC, sx, sy, sw, sh, SRCPAINT);
    }
    return StretchBlt(m_hDC, x, y, w, h, src.m_hDC, sx, sy, sw, sh, SRCCOPY);
}

void cGdiSurface::Fill(COLORREF color) { FillRect(0, m_nWidth, m_nHeight, color); }

// The bytes 10, 20, 30 are blue, green, red and become RGB(30, 20, 10).
void cGdiSurface::FillRGB(const uint8_t* lpColor) { Fill(RGB(lpColor[2], lpColor[1], lpColor[0])); }

void cGdiSurface::FillRect(int32_t x, int32_t right, int32_t height, COLORREF color)
{
    if (!CreatePen(PS_SOLID, 1, color))
        return;
    // LineTo leaves out its end point, so x 2 and right 5 paint pixels 2, 3 and 4. The pen stays
    // held afterwards.
    for (int32_t row = 0; row < height; ++row)
        Line(x, row, right, row);
}

HFONT cGdiSurface::CreateFont(const char* lpFace, int32_t nWidth, int32_t nHeight)
{
    std::wstring face = SjisToWide(lpFace ? lpFace : "");
    HFONT font = ::CreateFontW(nHeight, nWidth, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                             face.c_str());
    // The surface holds one font and deletes it with itself.
    if (font && m_hFont)
        DeleteObject(m_hFont);
    // A failed creation leaves the earlier font in place. The font is not selected here: TextOut
    // selects it for each call and puts the previous one back, so it can be deleted at any time
    // between calls.
    if (font)
        m_hFont = font;
    return font;
}

void cGdiSurface::TextOut(int32_t x, int32_t y, const char* lpText, COLORREF color, int32_t nBkMode)
{
    if (!m_hDC)
        return;
    SetTextColor(m_hDC, color);
    SetBkMode(m_hDC, nBkMode);
    HGDIOBJ old = m_hFont ? SelectObject(m_hDC, m_hFont) : nullptr;
    int32_t line = 0;
    for (const std::string& text : TextLines(lpText)) {
        std::wstring w = SjisToWide(text.c_str());
        ::TextOutW(m_hDC, x, y + line * kGdiTextLineHeight, w.c_str(), static_cast<int>(w.size()));
        ++line;
    }
    if (old)
        SelectObject(m_hDC, old);
}

void cGdiSurface::TextOutF(cGdiSurface* lpSurface, int32_t x, int32_t y, const char* lpFormat, ...)
{
    if (!lpSurface || !lpFormat)
        return;
    char buf[256];
    va_list ap;
    va_start(ap, lpFormat);
    // Cut on a character boundary: a lead byte without its trail byte would
    // be drawn as a stray mark.
    FormatToBuffer(buf, sizeof buf, lpFormat, ap);
    va_end(ap);
    lpSurface->TextOut(x, y, buf, RGB(255, 255, 255), TRANSPARENT);
}

bool cGdiSurface::CreatePen(int32_t nStyle, int32_t nWidth, COLORREF color)
{
    // Released before the new pen is selected, so m_hOldPen is the context's earlier pen and not
    // one about to be deleted. The held pen is gone even when the creation then fails.
    ReleasePen();
    if (!m_hDC)
        return false;
    HPEN pen = ::CreatePen(nStyle, nWidth, color);
    if (!pen)
        return false;
    m_hPen = pen;
    m_hOldPen = static_cast<HPEN>(SelectObject(m_hDC, pen));
    // The gaps of a dotted line show what is below.
    if (nStyle == PS_DOT)
        SetBkMode(m_hDC, TRANSPARENT);
    return true;
}

void cGdiSurface::Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    MoveToEx(m_hDC, x1, y1, nullptr);
    LineTo(m_hDC, x2, y2);
}

void cGdiSurface::Rect(int32_t x, int32_t y, int32_t w, int32_t h)
{
    // The far edges are drawn too: x 5 with w 10 covers pixels 5 to 15, 11 in all.
    MoveToEx(m_hDC, x, y, nullptr);
    LineTo(m_hDC, x + w, y);
    LineTo(m_hDC, x + w, y + h);
    LineTo(m_hDC, x, y + h);
    LineTo(m_hDC, x, y);
}

void cGdiSurface::Grid(int32_t x, int32_t y, int32_t w, int32_t h, int32_t nCellW, int32_t nCellH, COLORREF color)
{
    std::vector<cGdiLine> lines = GridLines(x, y, w, h, nCellW, nCellH);
    // The lines are worked out first, so an empty grid leaves the held pen alone; otherwise that
    // pen is replaced and none is held at the end.
    if (lines.empty() || !CreatePen(PS_SOLID, 1, color))
        return;
    for (const cGdiLine& l : lines)
        Line(l.x1, l.y1, l.x2, l.y2);
    ReleasePen();
}
