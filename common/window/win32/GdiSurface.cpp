/*
 * Makes and gives back the GDI handles behind a drawing surface. Create builds a DIB section in a
 * memory context, and a second one for the mask when asked, while AttachWindowDC borrows a
 * window's context instead. Both begin with Release, so a surface holds one kind or the other.
 * Release tells the two apart by m_hDCWindow and resets the fields afterwards, so it may run again
 * on an empty surface.
 */
#include "common/window/win32/GdiSurface.h"

#include <vector>

#include "common/window/GdiImage.h"

namespace {

// A top-down DIB section in a new memory context; false on the first failure
// (the handles made so far are returned for Release).
bool MakeSection(int32_t w, int32_t h, int32_t bits, HDC& dc, HBITMAP& bmp, HBITMAP& old, void*& pixels)
{
    std::vector<uint8_t> info(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD), 0);
    BITMAPINFO* bi = reinterpret_cast<BITMAPINFO*>(info.data());
    bi->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi->bmiHeader.biWidth = w;
    // A negative height makes the section top-down: the first row lies at the start of the pixels.
    bi->bmiHeader.biHeight = -h;
    bi->bmiHeader.biPlanes = 1;
    bi->bmiHeader.biBitCount = static_cast<WORD>(bits);
    bi->bmiHeader.biCompression = BI_RGB;
    if (bits == 8) {
        bi->bmiHeader.biClrUsed = 256;
        for (int i = 0; i < 256; ++i)
            bi->bmiColors[i] = GdiPaletteTable()[i];
        // Entries 0 and 255 are forced in this section's own copy; the shared table keeps its
        // values.
        bi->bmiColors[0].rgbBlue = bi->bmiColors[0].rgbGreen = bi->bmiColors[0].rgbRed = 0;
        bi->bmiColors[255].rgbBlue = bi->bmiColors[255].rgbGreen = bi->bmiColors[255].rgbRed = 255;
    }
    bmp = CreateDIBSection(nullptr, bi, DIB_RGB_COLORS, &pixels, nullptr, 0);
    if (!bmp)
        return false;
    dc = CreateCompatibleDC(nullptr);
    if (!dc)
        return false;
    // The context's first bitmap is kept because Release must select it back before the section
    // can be deleted.
    old = static_cast<HBITMAP>(SelectObject(dc, bmp));
    return true;
}
} // namespace

// The editor palette of GdiImage.h, whose entries are laid out as RGBQUADs.
RGBQUAD* GdiPaletteTable() { return reinterpret_cast<RGBQUAD*>(GdiPalette()); }

cGdiSurface& cGdiSurface::operator=(const cGdiSurface& other)
{
    // Handles have one owner: assigning gives an empty surface.
    if (this != &other)
        Release();
    return *this;
}

bool cGdiSurface::Create(int32_t nWidth, int32_t nHeight, int32_t nBits, int32_t bMask)
{
    Release();
    if (nWidth <= 0 || nHeight <= 0)
        return false;
    if (!MakeSection(nWidth, nHeight, nBits, m_hDC, m_hBitmap, m_hOldBitmap, m_lpBits))
        return false;
    // When the mask fails, the picture's handles stay held and the size stays 0 until the next
    // Release.
    if (bMask && !MakeSection(nWidth, nHeight, nBits, m_hMaskDC, m_hMaskBitmap, m_hOldMaskBitmap, m_lpMaskBits))
        return false;
    PatBlt(m_hDC, 0, 0, nWidth, nHeight, WHITENESS);
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    GetObjectW(m_hBitmap, sizeof m_bm, &m_bm);
    return true;
}

bool cGdiSurface::AttachWindowDC(HWND hWnd)
{
    Release();
    // m_nWidth and m_nHeight stay 0 here, so Fill draws no rows on a window's context.
    m_hDC = hWnd ? GetDC(hWnd) : nullptr;
    m_hDCWindow = m_hDC ? hWnd : nullptr;
    return m_hDC != nullptr;
}

void cGdiSurface::Release()
{
    // The pen goes first, while m_hDC still exists to take the previous pen back.
    ReleasePen();
    if (m_hDC) {
        if (m_hDCWindow) {
            // A destroyed window's context went back with it.
            if (IsWindow(m_hDCWindow))
                ReleaseDC(m_hDCWindow, m_hDC);
        } else {
            if (m_hOldBitmap)
                SelectObject(m_hDC, m_hOldBitmap);
            DeleteDC(m_hDC);
        }
    }
    if (m_hBitmap)
        DeleteObject(m_hBitmap);
    if (m_hMaskDC) {
        if (m_hOldMaskBitmap)
            SelectObject(m_hMaskDC, m_hOldMaskBitmap);
        DeleteDC(m_hMaskDC);
    }
    if (m_hMaskBitmap)
        DeleteObject(m_hMaskBitmap);
    if (m_hFont)
        DeleteObject(m_hFont);
    m_hDC = nullptr;
    m_hDCWindow = nullptr;
    m_hBitmap = m_hOldBitmap = nullptr;
    m_bm = BITMAP{};
    m_lpBits = nullptr;
    m_nWidth = m_nHeight = 0;
    m_hFont = nullptr;
    m_hMaskDC = nullptr;
    m_hMaskBitmap = m_hOldMaskBitmap = nullptr;
    m_lpMaskBits = nullptr;
}

void cGdiSurface::ReleasePen()
{
    if (m_hPen) {
        // A pen must not be deleted while it is selected in a context.
        if (m_hDC && m_hOldPen)
            SelectObject(m_hDC, m_hOldPen);
        DeleteObject(m_hPen);
    }
    m_hPen = nullptr;
    m_hOldPen = nullptr;
}
