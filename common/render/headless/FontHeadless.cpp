// Fonts in the host build, over the headless renderer: fonts keep their
// definition and measure text by the cell rule; a drawn text is recorded
// ("Text", "TextBox" or "TextFrame" <dst> <x> <y> h<height> "<text>").
#include "common/render/Font.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "common/platform/headless/SysHeadless.h"
#include "common/render/headless/DDHeadless.h"

#include "common/util/String.h"

// Replaces font drawing in the host build with text records: a cFont keeps the definition given to
// Create, and its draw calls end in RecordText. The printf-style calls format first and then go
// through the plain ones, so both kinds leave the same record. CreateFonts fills an array of fonts
// from a table of definitions. No pixels are produced, so the restore, release and digit functions
// have nothing to do.
cFastFont::~cFastFont() = default;

bool cFastFont::Create(int nKind, int nCellWidth, int nCellHeight, int nPerRow, int nRows)
{
    m_cells.Init(nKind, nCellWidth, nCellHeight, nPerRow, nRows);
    return true;
}

void cFastFont::DrawHalf(DDSURFACEDATA*, int, int, uint8_t) {}

// Nothing is drawn; the result only tells whether the character has a cell in the table that
// Create set up.
bool cFastFont::DrawFull(DDSURFACEDATA*, int, int, const char* lpChar) { return m_cells.Find(lpChar) != nullptr; }

cFont::cFont() = default;
cFont::~cFont() = default;

void cFont::Create(const char* lpFaceName, int nWidth, int nHeight, int nSpacing, int nLineHeight, int nColor,
                   DDSURFACEDATA* lpFrame, int nFrameSize, int nFrameColor, DDSURFACEDATA* lpSymbol, int nCacheMode)
{
    // A null name becomes an empty one, because a std::string must not be assigned from a null
    // pointer.
    m_strFaceName = m_strFace = lpFaceName ? lpFaceName : "";
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    m_nSpacing = nSpacing;
    m_nLineHeight = nLineHeight;
    m_nColor = nColor;
    m_lpFrame = lpFrame;
    m_nFrameSize = nFrameSize;
    m_nFrameColor = nFrameColor;
    m_lpSymbol = lpSymbol;
    m_bSymbol = lpSymbol ? 1 : 0;
    m_nCacheMode = nCacheMode;
}

namespace {
// The headless record of a text (see common/render/headless/DDHeadless.h).
void RecordText(const char* kind, DDSURFACEDATA* dst, int x, int y, int height, const char* text)
{
    // A null destination, or one with neither a DirectDraw nor a Direct3D part, leaves no record.
    if (!dst || !(dst->lpDD || dst->lpDT))
        return;
    std::string d = DDHeadlessName(dst);
    SysHeadlessRecordF("%s %s %d %d h%d \"%s\"", kind, d.c_str(), x, y, height, text ? text : "");
}

std::string Format(const char* fmt, va_list args)
{
    // vsnprintf stops at 511 characters plus the terminator, so a longer text is recorded cut off.
    char buf[512];
    std::vsnprintf(buf, sizeof buf, fmt, args);
    return buf;
}
} // namespace

void cFont::Draw(DDSURFACEDATA* lpDst, int x, int y, const char* text) { RecordText("Text", lpDst, x, y, m_nHeight, text); }

void cFont::DrawF(DDSURFACEDATA* lpDst, int x, int y, const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    const std::string text = Format(fmt, args);
    va_end(args);
    Draw(lpDst, x, y, text.c_str());
}

// A frame has no text of its own: the record ends in empty quotes, and the size arguments do not
// appear in it.
void cFont::DrawFrame(DDSURFACEDATA* lpDst, int x, int y, int, int) { RecordText("TextFrame", lpDst, x, y, m_nHeight, ""); }

void cFont::DrawBox(DDSURFACEDATA* lpDst, int x, int y, int, int, const char* text, int)
{
    RecordText("TextBox", lpDst, x, y, m_nHeight, text);
}

void cFont::DrawBoxText(DDSURFACEDATA* lpDst, int x, int y, int w, int h, const char* text, int nIndent)
{
    DrawBox(lpDst, x, y, w, h, text, nIndent);
}

void cFont::DrawBoxF(DDSURFACEDATA* lpDst, int x, int y, int w, int h, const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    const std::string text = Format(fmt, args);
    va_end(args);
    DrawBox(lpDst, x, y, w, h, text.c_str(), 0);
}

void cFont::MeasureText(const char* text, int* lpWidth, int* lpHeight)
{
    // Only spacing and line height enter the measurement, not m_nWidth or m_nHeight.
    MeasureFontText(text, m_nSpacing, m_nLineHeight, lpWidth, lpHeight);
}

void cFont::MeasureTextGdi(HDC__*, const char*, int* lpWidth, int* lpHeight) { *lpWidth = *lpHeight = 0; }

void cFont::Restore() {}
void cFont::OnLostDevice() {}
void cFont::Release() {}

int cFont::CachedCharCount() const { return 0; }

bool CreateFonts(cFont* lpFonts, const FONTDATA* lpDefs, int n)
{
    // The null checks sit in the loop condition, so a missing array means no fonts are made and
    // the call still returns true.
    for (int i = 0; lpFonts && lpDefs && i < n; ++i) {
        const FONTDATA& d = lpDefs[i];
        char face[sizeof d.szFaceName];
        CopyText(face, sizeof face, d.szFaceName);
        // Frame and symbol surfaces are passed as null, which leaves m_bSymbol at 0.
        lpFonts[i].Create(face, d.nWidth, d.nHeight, d.nSpacing, d.nLineHeight, d.nColor, nullptr,
                          d.nFrameSize, d.nFrameColor, nullptr, d.nCacheMode);
    }
    return true;
}

bool CreateDigitSurfaces(DDSURFACEDATA*, const DDSURFACEINFO*, int, cFont*, const FONTDATA*) { return true; }
void DrawDigits(DDSURFACEDATA*, cFont*) {}
void RestoreDigitSurfaces(DDSURFACEDATA*, int, cFont*) {}
