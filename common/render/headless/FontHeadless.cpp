// Fonts in the host build, which has no renderer: fonts keep their
// definition and measure text by the cell rule; nothing is drawn.
#include "common/render/Font.h"

#include "common/util/String.h"

cFastFont::~cFastFont() = default;

bool cFastFont::Create(int nKind, int nCellWidth, int nCellHeight, int nPerRow, int nRows)
{
    m_cells.Init(nKind, nCellWidth, nCellHeight, nPerRow, nRows);
    return true;
}

void cFastFont::DrawHalf(DDSURFACEDATA*, int, int, uint8_t) {}

bool cFastFont::DrawFull(DDSURFACEDATA*, int, int, const char* lpChar) { return m_cells.Find(lpChar) != nullptr; }

cFont::cFont() = default;
cFont::~cFont() = default;

void cFont::Create(const char* lpFaceName, int nWidth, int nHeight, int nSpacing, int nLineHeight, int nColor,
                   DDSURFACEDATA* lpFrame, int nFrameSize, int nFrameColor, DDSURFACEDATA* lpSymbol, int nCacheMode)
{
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

void cFont::Draw(DDSURFACEDATA*, int, int, const char*) {}
void cFont::DrawF(DDSURFACEDATA*, int, int, const char*, ...) {}
void cFont::DrawFrame(DDSURFACEDATA*, int, int, int, int) {}
void cFont::DrawBox(DDSURFACEDATA*, int, int, int, int, const char*, int) {}
void cFont::DrawBoxText(DDSURFACEDATA*, int, int, int, int, const char*, int) {}
void cFont::DrawBoxF(DDSURFACEDATA*, int, int, int, int, const char*, ...) {}

void cFont::MeasureText(const char* text, int* lpWidth, int* lpHeight)
{
    MeasureFontText(text, m_nSpacing, m_nLineHeight, lpWidth, lpHeight);
}

void cFont::MeasureTextGdi(HDC__*, const char*, int* lpWidth, int* lpHeight) { *lpWidth = *lpHeight = 0; }

void cFont::Restore() {}
void cFont::OnLostDevice() {}
void cFont::Release() {}

int cFont::CachedCharCount() const { return 0; }

bool CreateFonts(cFont* lpFonts, const FONTDATA* lpDefs, int n)
{
    for (int i = 0; lpFonts && lpDefs && i < n; ++i) {
        const FONTDATA& d = lpDefs[i];
        char face[sizeof d.szFaceName];
        CopyText(face, sizeof face, d.szFaceName);
        lpFonts[i].Create(face, d.nWidth, d.nHeight, d.nSpacing, d.nLineHeight, d.nColor, nullptr,
                          d.nFrameSize, d.nFrameColor, nullptr, d.nCacheMode);
    }
    return true;
}

bool CreateDigitSurfaces(DDSURFACEDATA*, const DDSURFACEINFO*, int, cFont*, const FONTDATA*) { return true; }
void DrawDigits(DDSURFACEDATA*, cFont*) {}
void RestoreDigitSurfaces(DDSURFACEDATA*, int, cFont*) {}
