/*
 * Finds installed Japanese fonts for wanted face names and turns GDI text into Direct3D texture
 * pixels. A name goes through ResolveFontFace, which searches a face list gathered once per
 * process, and the result is what CreateTextFont expects. For a texture, the canvas's Begin clears
 * a bitmap and hands out its DC, the caller draws white text, Finish recolours it as ARGB, and
 * WriteTexturePixels clips and converts it. The canvas keeps the last font selected, so DropFont
 * must come before that font is deleted.
 */
#include "common/render/win32/FontGdi.h"

#include <algorithm>
#include <cstring>
#include <cwctype>
#include <mutex>

#include "common/log/Log.h"
#include "common/platform/win32/Sjis.h"

namespace {

struct cFaceInfo {
    std::wstring name;
    bool bProportional;
};

// Returns 1 in every case, because 0 would end the enumeration. A family can be reported more than
// once, so names already in the list are skipped.
int CALLBACK CollectFace(const LOGFONTW* lf, const TEXTMETRICW*, DWORD, LPARAM param)
{
    auto* faces = reinterpret_cast<std::vector<cFaceInfo>*>(param);
    if (lf->lfFaceName[0] == L'@' || lf->lfCharSet != SHIFTJIS_CHARSET)
        return 1;  // vertical faces lay characters on their side
    const std::wstring name = lf->lfFaceName;
    for (const cFaceInfo& f : *faces)
        if (f.name == name)
            return 1;
    // The low two bits of lfPitchAndFamily hold the pitch: 0x32 & 3 is 2, which is VARIABLE_PITCH,
    // while 0x31 & 3 is 1, a fixed pitch.
    faces->push_back(cFaceInfo{name, (lf->lfPitchAndFamily & 3) == VARIABLE_PITCH});
    return 1;
}

// The enumeration runs on the first call, and call_once makes other threads wait for it. Fonts
// installed later are not seen. The sort by name decides which face wins a tie in ResolveFontFace.
const std::vector<cFaceInfo>& FaceInfos()
{
    static std::vector<cFaceInfo> faces;
    static std::once_flag once;
    std::call_once(once, [] {
        HDC dc = GetDC(nullptr);
        LOGFONTW lf{};
        lf.lfCharSet = SHIFTJIS_CHARSET;
        EnumFontFamiliesExW(dc, &lf, CollectFace, reinterpret_cast<LPARAM>(&faces), 0);
        ReleaseDC(nullptr, dc);
        std::sort(faces.begin(), faces.end(), [](const cFaceInfo& a, const cFaceInfo& b) { return a.name < b.name; });
    });
    return faces;
}

std::wstring Lower(std::wstring s)
{
    for (wchar_t& c : s)
        c = static_cast<wchar_t>(std::towlower(c));
    return s;
}

// The word must be given in lower case, as the name already is.
bool Contains(const std::wstring& lowered, const wchar_t* word) { return lowered.find(word) != std::wstring::npos; }

// 1 Mincho, 2 Gothic, 0 not told by the name; *lpExplicit when the name
// says it in those words rather than as "serif" or "sans".
int StyleOf(const std::wstring& name, bool* lpExplicit = nullptr)
{
    const std::wstring s = Lower(name);
    bool dummy;
    bool& expl = lpExplicit ? *lpExplicit : dummy;
    expl = true;
    if (Contains(s, L"明朝") || Contains(s, L"mincho") || Contains(s, L"ﾐﾝﾁｮｳ"))
        return 1;
    if (Contains(s, L"ゴシック") || Contains(s, L"ｺﾞｼｯｸ") || Contains(s, L"gothic"))
        return 2;
    expl = false;
    // "sans" is tested before "serif", so a name with both, such as "MS Sans Serif", counts as
    // Gothic.
    if (Contains(s, L"sans"))
        return 2;
    if (Contains(s, L"serif"))
        return 1;
    return 0;
}

// The Japanese naming of proportional faces: "Ｐ" or "P" before the style
// ("ＭＳ Ｐゴシック", "MS PMincho"), "HGP" makers' faces.
bool NamesProportional(const std::wstring& name)
{
    // The full-width letter is looked for anywhere in the name, the plain "p" only directly before
    // a style word: "MS PGothic" becomes "ms pgothic" and contains "pgothic".
    if (name.find(L'Ｐ') != std::wstring::npos || name.find(L'ｐ') != std::wstring::npos)
        return true;
    const std::wstring s = Lower(name);
    if (s.rfind(L"hgp", 0) == 0)
        return true;
    for (const wchar_t* w : {L"pゴシック", L"p明朝", L"pgothic", L"pmincho", L"pｺﾞｼｯｸ"})
        if (Contains(s, w))
            return true;
    return false;
}

// Compares without regard to case and independently of the user's locale.
bool SameFace(const std::wstring& a, const std::wstring& b)
{
    return CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

} // namespace

// The reference stays valid until the program ends, as the list is static and filled once.
const std::vector<std::wstring>& JapaneseFaces()
{
    static std::vector<std::wstring> names;
    static std::once_flag once;
    std::call_once(once, [] {
        for (const cFaceInfo& f : FaceInfos())
            names.push_back(f.name);
    });
    return names;
}

// Returns the installed spelling of the name when there is one, otherwise the closest face, with a
// line in the log. Null is treated as an empty name.
std::wstring ResolveFontFace(const char* lpFaceName)
{
    std::wstring want = SjisToWide(lpFaceName ? lpFaceName : "");
    // GDI face names hold LF_FACESIZE units including the terminator, so 31 are left for the name.
    if (want.size() > LF_FACESIZE - 1) {
        size_t n = LF_FACESIZE - 1;
        if (n > 0 && want[n - 1] >= 0xD800 && want[n - 1] <= 0xDBFF)
            --n;  // never half of a surrogate pair
        want.resize(n);
    }
    const std::vector<cFaceInfo>& faces = FaceInfos();
    for (const cFaceInfo& f : faces)
        if (SameFace(f.name, want))
            return f.name;

    const std::string name = lpFaceName ? lpFaceName : "";
    // With no Japanese face to choose from, the wanted name is returned and GDI picks a substitute
    // for it.
    if (faces.empty()) {
        ReportLogText(("日本語のフォントがありません（" + name + "）").c_str());
        return want;
    }
    // The closest face: the same style (Gothic unless the name says Mincho),
    // then the same pitch; among equals the first by name.
    const int style = StyleOf(want) == 1 ? 1 : 2;
    const bool proportional = NamesProportional(want);
    const cFaceInfo* best = nullptr;
    int bestScore = -1;
    for (const cFaceInfo& f : faces) {
        bool expl = false;
        const int s = StyleOf(f.name, &expl);
        // Pitch adds only 1, so it never outweighs style. For "MS Mincho", a fixed face with
        // "mincho" in its name scores 9, a fixed "serif" face 7, a fixed face of unknown style 3
        // and a fixed Gothic one 1.
        const int score = (s == style ? (expl ? 8 : 6) : (s == 0 ? 2 : 0)) + (f.bProportional == proportional ? 1 : 0);
        // Strictly greater, so the first of equal faces stays. Scores start at 0 and the list is
        // not empty, so best is set after the loop.
        if (score > bestScore) {
            best = &f;
            bestScore = score;
        }
    }
    ReportLogText(("フォント「" + name + "」がないため「" + WideToSjis(best->name.c_str()) + "」で表示します").c_str());
    return best->name;
}

// Without antialiasing a pixel is either full ink or none, so white text reaches Finish as 0 or
// 255. A positive height is the cell height, a negative one the character height.
HFONT CreateTextFont(const std::wstring& face, int nHeight, int nWidth)
{
    return CreateFontW(nHeight, nWidth, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, DEFAULT_PITCH, face.c_str());
}

std::wstring GlyphText(const std::string& text) { return SjisToWide(text); }

cGlyphCanvas::~cGlyphCanvas()
{
    Free();
    if (m_hMeasureDC) {
        if (m_hMeasureOldFont)
            SelectObject(m_hMeasureDC, m_hMeasureOldFont);
        DeleteDC(m_hMeasureDC);
    }
}

// Puts the DCs' first fonts back, so the caller may delete its own. The DCs stay, and the next
// Begin or MeasureDC selects a font again.
void cGlyphCanvas::DropFont()
{
    if (m_hDC && m_hOldFont)
        SelectObject(m_hDC, m_hOldFont);
    if (m_hMeasureDC && m_hMeasureOldFont)
        SelectObject(m_hMeasureDC, m_hMeasureOldFont);
}

// Measuring has a DC of its own, so it can happen between Begin and Finish without changing the
// canvas's font. It is created on first use and kept.
HDC cGlyphCanvas::MeasureDC(HFONT hFont)
{
    if (!m_hMeasureDC && !(m_hMeasureDC = CreateCompatibleDC(nullptr)))
        return nullptr;
    HGDIOBJ old = SelectObject(m_hMeasureDC, hFont ? static_cast<HGDIOBJ>(hFont) : GetStockObject(DEFAULT_GUI_FONT));
    // Only the first SelectObject returns the DC's original font; later ones return a font
    // selected here, which may be deleted by then.
    if (!m_hMeasureOldFont)
        m_hMeasureOldFont = old;
    return m_hMeasureDC;
}

// Font and bitmap are deselected before anything is deleted, since GDI will not delete a bitmap
// that is still in a DC. The size of 0 makes the next Begin allocate again.
void cGlyphCanvas::Free()
{
    if (m_hDC) {
        if (m_hOldFont)
            SelectObject(m_hDC, m_hOldFont);
        if (m_hOldBitmap)
            SelectObject(m_hDC, m_hOldBitmap);
        DeleteDC(m_hDC);
    }
    if (m_hBitmap)
        DeleteObject(m_hBitmap);
    m_hDC = nullptr;
    m_hBitmap = nullptr;
    m_hOldBitmap = m_hOldFont = nullptr;
    m_pBits = nullptr;
    m_nWidth = m_nHeight = 0;
}

// The bitmap grows and does not shrink: 200 by 24 followed by 24 by 200 leaves it at 200 by 200.
// Only the w by h corner is cleared and later converted. Null means a size of 0 or less, or a
// failed allocation.
HDC cGlyphCanvas::Begin(HFONT hFont, int w, int h)
{
    if (w <= 0 || h <= 0)
        return nullptr;
    if (w > m_nWidth || h > m_nHeight) {
        const int nw = std::max(w, m_nWidth), nh = std::max(h, m_nHeight);
        Free();
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = nw;
        bi.bmiHeader.biHeight = -nh;  // top-down rows
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        bi.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        m_hBitmap = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        m_hDC = CreateCompatibleDC(nullptr);
        if (!m_hBitmap || !m_hDC || !bits) {
            Free();
            return nullptr;
        }
        m_pBits = static_cast<uint32_t*>(bits);
        m_hOldBitmap = SelectObject(m_hDC, m_hBitmap);
        m_nWidth = nw;
        m_nHeight = nh;
        SetBkMode(m_hDC, TRANSPARENT);
        SetTextColor(m_hDC, RGB(255, 255, 255));
        SetTextAlign(m_hDC, TA_TOP | TA_LEFT | TA_NOUPDATECP);
    }
    // GDI may hold drawing back in a batch, which must be finished before the program touches the
    // bits itself.
    GdiFlush();
    for (int y = 0; y < h; ++y)
        std::memset(m_pBits + static_cast<size_t>(y) * m_nWidth, 0, static_cast<size_t>(w) * 4);
    HGDIOBJ old = SelectObject(m_hDC, hFont ? static_cast<HGDIOBJ>(hFont) : GetStockObject(DEFAULT_GUI_FONT));
    if (!m_hOldFont)
        m_hOldFont = old;
    m_nUsedW = w;
    m_nUsedH = h;
    return m_hDC;
}

// Turns white text into the given colour with the brightest channel as alpha: white with the
// colour 0xFF0000 becomes 0xFFFF0000, and black becomes 0. It works in place, so it is called once
// after each Begin. The pixels belong to the canvas, and rows lie m_nWidth apart, not the width
// asked for.
const uint32_t* cGlyphCanvas::Finish(uint32_t rgb)
{
    if (!m_pBits)
        return nullptr;
    GdiFlush();
    rgb &= 0xFFFFFF;
    for (int y = 0; y < m_nUsedH; ++y) {
        uint32_t* row = m_pBits + static_cast<size_t>(y) * m_nWidth;
        for (int x = 0; x < m_nUsedW; ++x) {
            const uint32_t p = row[x];
            const uint32_t c = std::max({(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF});
            row[x] = c ? (c << 24 | rgb) : 0;
        }
    }
    return m_pBits;
}

// Copies an ARGB block to x, y, clipped to the image; nPitch counts pixels. A block wholly outside
// is a success with nothing written.
bool WriteTexturePixels(DDSURFACEDATA* lpSD, int x, int y, int w, int h, const uint32_t* lpArgb, int nPitch)
{
    if (!lpSD || !lpSD->lpDT || !lpArgb || !lpDevice)
        return false;
    DTDATA* dt = lpSD->lpDT;
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + w, lpSD->nWidth), y1 = std::min(y + h, lpSD->nHeight);
    if (x1 <= x0 || y1 <= y0)
        return true;
    // A system memory copy is written when there is one, and UpdateSurface below carries the
    // change to the video surface.
    IDirect3DSurface9* target = dt->lpSystemSurface ? dt->lpSystemSurface : dt->lpSurface;
    if (!target)
        return false;
    RECT r{x0, y0, x1, y1};
    D3DLOCKED_RECT lr{};
    if (FAILED(target->LockRect(&lr, &r, 0)))
        return false;
    const D3DFORMAT fmt = dt->desc.Format;
    for (int j = 0; j < y1 - y0; ++j) {
        // Skips what was clipped at the left and top: with x -3 the first pixel read in a row is
        // number 3.
        const uint32_t* src = lpArgb + static_cast<ptrdiff_t>(y0 - y + j) * nPitch + (x0 - x);
        uint8_t* dst = static_cast<uint8_t*>(lr.pBits) + static_cast<ptrdiff_t>(j) * lr.Pitch;
        if (fmt == D3DFMT_A8R8G8B8 || fmt == D3DFMT_X8R8G8B8) {
            std::memcpy(dst, src, static_cast<size_t>(x1 - x0) * 4);
            continue;
        }
        uint16_t* d16 = reinterpret_cast<uint16_t*>(dst);
        for (int i = 0; i < x1 - x0; ++i) {
            const uint32_t p = src[i];
            const uint32_t r5 = (p >> 19) & 31, g5 = (p >> 11) & 31, b5 = (p >> 3) & 31;
            // For 0xFF8040 the parts are 31, 32 and 8, giving 0xFC08. This format has no alpha
            // bit, so coverage is not kept.
            if (fmt == D3DFMT_R5G6B5)
                d16[i] = static_cast<uint16_t>(r5 << 11 | ((p >> 10) & 63) << 5 | b5);
            else  // A1R5G5B5: a glyph pixel is ink from half coverage on
                d16[i] = (p >> 24) >= 128 ? static_cast<uint16_t>(0x8000 | r5 << 10 | g5 << 5 | b5) : 0;
        }
    }
    // The lock must be released first, as UpdateSurface fails on a locked surface.
    target->UnlockRect();
    if (target == dt->lpSystemSurface && dt->lpSurface) {
        POINT pt{x0, y0};
        if (FAILED(lpDevice->UpdateSurface(dt->lpSystemSurface, &r, dt->lpSurface, &pt)))
            return false;
    }
    return true;
}

// A mirrored descriptor is judged by its base, since it shares that image. Under Direct3D a
// texture is required, and a descriptor without one counts as empty.
bool HasSurface(const DDSURFACEDATA* lpSD)
{
    if (!lpSD)
        return false;
    if (lpDTCon) {
        if (lpSD->lpMirrorBase)
            return HasSurface(lpSD->lpMirrorBase);
        return lpSD->lpDT && lpSD->lpDT->lpTexture;
    }
    return DDSurfaceOf(lpSD) != nullptr;
}
