// Fonts under Wine in both renderer modes: text, boxes, symbols and digit
// strips are drawn onto the back buffer and read back, and compared with a
// reference drawn by GDI alone in the same face at the same places: each
// pixel must be the text colour where the reference has ink and the
// background elsewhere (every channel within kTolerance), so there is ink
// where the glyph is and none around it. Also the replacement of a missing
// face and the caches after an injected device loss.
#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>

#include "common/platform/win32/Sjis.h"
#include "common/render/Font.h"
#include "common/render/win32/FontGdi.h"
#include "tests/common/render/win32/RenderFixture.h"

using namespace tw_test;

namespace {

constexpr uint32_t kBack = 0x102030;
constexpr uint32_t kInk = 0xF0E040;    // palette entry 241
constexpr uint32_t kFrame = 0x2040FF;  // palette entry 240
// Glyphs are whole pixels of the text colour in both modes; a channel may
// differ by rounding (at 16 bits by up to one step of a 5-bit channel).
constexpr int kTolerance = 2;
constexpr int kTolerance16 = 8;

std::vector<uint8_t> Bmp24(int w, int h, uint32_t (*pixel)(int, int))
{
    std::vector<uint32_t> px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px.push_back(pixel(x, y));
    return MakeBmp(w, h, 24, px);
}
// The box background, 96 x 64.
uint32_t WindowPixel(int x, int y) { return static_cast<uint32_t>(0x30 + x) << 16 | static_cast<uint32_t>(0x10 + y) << 8 | 0x50; }
// The symbol strip for 16 x 16 cells: cell k is (8k + 20, 0x80, 0x30) with a
// transparent (magenta) first column.
uint32_t SymbolPixel(int x, int) { return x % 16 == 0 ? 0xFF00FF : static_cast<uint32_t>(8 * (x / 16) + 20) << 16 | 0x8030; }

// One character and where GDI draws it, relative to the text's origin.
struct RefGlyph {
    std::wstring text;
    int x, y;
};

// Where the cell layout puts each character of a one-line text: a pair at its
// cell's corner, a single byte at (spacing/8, lineHeight/16 - 1) in it.
std::vector<RefGlyph> RefLayout(const char* text, int spacing, int lineHeight)
{
    std::vector<RefGlyph> out;
    int x = 0;
    for (const char* p = text; *p;) {
        const bool pair = IsDBCSPair(p);
        const std::string ch(p, pair ? 2 : 1);
        p += ch.size();
        if (ch != " " && ch != "　")
            out.push_back(RefGlyph{SjisToWide(ch), pair ? x : x + spacing / 8, pair ? 0 : lineHeight / 16 - 1});
        x += spacing;
    }
    return out;
}

// GDI's coverage (0-255) of each pixel of a w x h area whose top-left is the
// text origin moved by (-pad, -pad).
std::vector<uint8_t> RefCoverage(const std::wstring& face, int height, const std::vector<RefGlyph>& glyphs, int w,
                                 int h, int pad)
{
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ oldBmp = SelectObject(dc, bmp);
    HFONT font = CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, DEFAULT_PITCH,
                             face.c_str());
    HGDIOBJ oldFont = SelectObject(dc, font);
    std::memset(bits, 0, static_cast<size_t>(w) * h * 4);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    for (const RefGlyph& g : glyphs)
        TextOutW(dc, g.x + pad, g.y + pad, g.text.c_str(), static_cast<int>(g.text.size()));
    GdiFlush();
    std::vector<uint8_t> cov(static_cast<size_t>(w) * h);
    const uint32_t* p = static_cast<const uint32_t*>(bits);
    for (size_t i = 0; i < cov.size(); ++i)
        cov[i] = static_cast<uint8_t>(std::max({(p[i] >> 16) & 0xFF, (p[i] >> 8) & 0xFF, p[i] & 0xFF}));
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBmp);
    DeleteObject(font);
    DeleteObject(bmp);
    DeleteDC(dc);
    return cov;
}

uint32_t Blend(uint32_t back, uint32_t ink, int a)
{
    uint32_t out = 0;
    for (int s = 0; s < 24; s += 8) {
        const int b = (back >> s) & 0xFF, f = (ink >> s) & 0xFF;
        out |= static_cast<uint32_t>((b * (255 - a) + f * a + 127) / 255) << s;
    }
    return out;
}

int Ink(const std::vector<uint8_t>& cov)
{
    int n = 0;
    for (uint8_t c : cov)
        n += c >= 128;
    return n;
}

// Compares the back buffer around a one-line text drawn at (x, y) with
// GDI's reference, pad pixels around its cells; back gives the colour
// under the text (absolute coordinates).
template <class Back>
inline void ExpectTextOn(int x, int y, const char* text, const cFont& f, int height, const char* what, int pad, Back back,
                         int tolerance = kTolerance)
{
    const int w = f.GetSpacing() * CountChars(text) + 2 * pad, h = f.GetLineHeight() + 2 * pad;
    const std::vector<uint8_t> cov = RefCoverage(SjisToWide(f.GetFaceName()), height,
                                                 RefLayout(text, f.GetSpacing(), f.GetLineHeight()), w, h, pad);
    EXPECT_GT(Ink(cov), 8 * CountChars(text)) << what << ": the reference has no glyphs";
    // One lock for the whole area; 16-bit pixels widened to 8 bits a channel.
    cSurfaceLock lock;
    ASSERT_TRUE(lock.Lock(&BackBuffer));
    const cPixelBuffer b = lock.Buffer();
    const cPixelFormat& fmt = lpDTCon && DDIsDirectBackBuffer(lock.m_lpSD) ? g_DD.pfBack : g_DD.pfSurface;
    auto widen = [&](uint32_t p, uint32_t shift, uint32_t max) { return max ? PixelChannel(p, shift, max) * 255 / max : 0; };
    int bad = 0;
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px) {
            const int ax = x - pad + px, ay = y - pad + py;
            if (ax < 0 || ay < 0 || ax >= b.m_nWidth || ay >= b.m_nHeight)
                continue;
            const uint32_t p = GetPixel(b, ax, ay);
            const uint32_t got = b.m_nBytesPerPixel == 4 ? p & 0xFFFFFF
                                                          : widen(p, fmt.m_dwRShift, fmt.m_dwRMax) << 16 |
                                                                widen(p, fmt.m_dwGShift, fmt.m_dwGMax) << 8 |
                                                                widen(p, fmt.m_dwBShift, fmt.m_dwBMax);
            const uint32_t want = Blend(back(ax, ay), kInk, cov[static_cast<size_t>(py) * w + px]);
            bool ok = true;
            for (int sh = 0; sh < 24; sh += 8) {
                const int d = static_cast<int>((got >> sh) & 0xFF) - static_cast<int>((want >> sh) & 0xFF);
                ok = ok && d <= tolerance && d >= -tolerance;
            }
            if (!ok && ++bad <= 5)
                ADD_FAILURE() << what << " at (" << px << "," << py << "): got " << std::hex << got << " want " << want;
        }
    EXPECT_EQ(bad, 0) << what;
}
inline void ExpectText(int x, int y, const char* text, const cFont& f, int height, const char* what,
                       int tolerance = kTolerance)
{
    ExpectTextOn(x, y, text, f, height, what, 6, [](int, int) { return kBack; }, tolerance);
}

class FontTest : public RenderTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        ASSERT_TRUE(WriteFileBytes("Window.bmp", Bmp24(96, 64, WindowPixel)));
        ASSERT_TRUE(WriteFileBytes("Symbol.bmp", Bmp24(26 * 16, 16, SymbolPixel)));
    }
    void TearDown() override
    {
        for (cFont& f : m_fonts)
            f.Release();
        for (DDSURFACEDATA* sd : {&m_window, &m_symbol, &m_digits[0], &m_digits[1]})
            DDReleaseSurface(sd);
        RenderTest::TearDown();
    }
    bool D3D() const { return GetParam() != 0; }
    // The renderer with the palette and transparent colour the fonts take
    // their colours from, and the box and symbol images.
    void StartRenderer()
    {
        ASSERT_TRUE(Start(GetParam(), 32));
        cPalEntry* pal = DDCurrentPalette();
        pal[0] = cPalEntry{0xFF, 0x00, 0xFF, 0};
        pal[240] = cPalEntry{(kFrame >> 16) & 0xFF, (kFrame >> 8) & 0xFF, kFrame & 0xFF, 0};
        pal[241] = cPalEntry{(kInk >> 16) & 0xFF, (kInk >> 8) & 0xFF, kInk & 0xFF, 0};
        DDSetTransmit(0xFF, 0x00, 0xFF);
        ASSERT_EQ(DDCreateSurfaceFromFile(&m_window, "Window.bmp", 0, 32, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0, 0, 0, 0), 0);
        ASSERT_EQ(DDCreateSurfaceFromFile(&m_symbol, "Symbol.bmp", 1, 32, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0, 0, 0, 0), 0);
    }
    void MakeFont(cFont& f, const char* face, int height, int spacing, int cache, int lineHeight = -1)
    {
        f.Create(face, 0, height, spacing, lineHeight < 0 ? spacing : lineHeight, 241, &m_window, 1, 240, &m_symbol,
                 cache);
    }
    void Clear() { DDFillRectRGB(&BackBuffer, 0, 0, 640, 480, D3D() ? 0xFF000000u | kBack : kBack); }

    DDSURFACEDATA m_window{}, m_symbol{}, m_digits[2]{};
    cFont m_fonts[3];
};

} // namespace

TEST_P(FontTest, TextFromBothCachesAndWithoutThemMatchesGdi)
{
    StartRenderer();
    MakeFont(m_fonts[0], "ＭＳ ゴシック", 16, 16, 1);
    MakeFont(m_fonts[1], "ＭＳ ゴシック", 16, 16, 0);
    MakeFont(m_fonts[2], "ＭＳ ゴシック", 9, 10, 1);
    cFont& cached = m_fonts[0];
    ASSERT_NE(cached.HalfCache(), nullptr);
    ASSERT_NE(cached.FullCache(), nullptr);
    EXPECT_EQ(cached.CachedCharCount(), 256);
    EXPECT_EQ(m_fonts[1].HalfCache(), nullptr);
    EXPECT_EQ(cached.GetFontNumber() + 1, m_fonts[1].GetFontNumber());
    // Capacity: Direct3D 32 x 32 cells of 16, DirectDraw 32 x 30.
    EXPECT_EQ(cached.FullCache()->m_cells.Capacity(), D3D() ? 1024 : 960);

    const char* text = "あいう漢字ABC";
    for (int frame = 0; frame < 2; ++frame) {  // the second time 漢 and 字 come from the cache
        SCOPED_TRACE(frame);
        Clear();
        cached.Draw(&BackBuffer, 40, 60, text);
        m_fonts[1].Draw(&BackBuffer, 40, 120, text);
        m_fonts[2].Draw(&BackBuffer, 40, 180, text);
        ExpectText(40, 60, text, cached, 16, "cached");
        ExpectText(40, 120, text, m_fonts[1], 16, "without caches");
        ExpectText(40, 180, text, m_fonts[2], 9, "small cells");
        EXPECT_EQ(cached.CachedCharCount(), 258);
        if (D3D()) {
            EXPECT_EQ(DDPresent(0, 0, nullptr), 1);
        }
    }
    EXPECT_NE(cached.FullCache()->m_cells.Find("漢"), nullptr);

    // The glyphs are the face's own, not boxes: two characters differ.
    const std::wstring face = SjisToWide(cached.GetFaceName());
    EXPECT_NE(RefCoverage(face, 16, {{L"漢", 0, 0}}, 16, 16, 0),
              RefCoverage(face, 16, {{L"字", 0, 0}}, 16, 16, 0));
}

TEST_P(FontTest, MissingFacesAreReplacedByAnInstalledJapaneseFont)
{
    StartRenderer();
    const std::vector<std::wstring>& faces = JapaneseFaces();
    auto installed = [&](const wchar_t* name) { return std::find(faces.begin(), faces.end(), name) != faces.end(); };
    ASSERT_TRUE(installed(L"IPAGothic")) << "the setup installs a Gothic face";
    ASSERT_TRUE(installed(L"IPAMincho")) << "the setup installs a Mincho face";

    MakeFont(m_fonts[0], "ＭＳ 明朝", 16, 16, 0);
    MakeFont(m_fonts[1], "ＭＳ Ｐゴシック", 16, 16, 0);
    MakeFont(m_fonts[2], "IPAGothic", 16, 16, 0);
    EXPECT_EQ(m_fonts[0].GetFaceName(), "IPAMincho");
    EXPECT_EQ(m_fonts[1].GetFaceName(), "IPAPGothic");
    EXPECT_EQ(m_fonts[2].GetFaceName(), "IPAGothic");
    const std::string report = Report();
    EXPECT_NE(report.find("フォント「ＭＳ 明朝」がないため「IPAMincho」で表示します"), std::string::npos) << report;
    EXPECT_NE(report.find("フォント「ＭＳ Ｐゴシック」がないため「IPAPGothic」で表示します"), std::string::npos);
    EXPECT_EQ(report.find("「IPAGothic」がない"), std::string::npos);

    Clear();
    m_fonts[0].Draw(&BackBuffer, 40, 60, "漢字かな");
    ExpectText(40, 60, "漢字かな", m_fonts[0], 16, "Mincho");
}

TEST_P(FontTest, FramedBoxesCentringAndMeasure)
{
    StartRenderer();
    MakeFont(m_fonts[0], "IPAGothic", 16, 16, 1);
    cFont& f = m_fonts[0];
    int w = -1, h = -1;
    f.MeasureText("あいA\nB\n", &w, &h);
    EXPECT_EQ(w, 48);
    EXPECT_EQ(h, 48);

    // A box of the text's measure with an indent of 4: the window image's
    // corner, a frame of 1 just outside it, the text 4 pixels in.
    Clear();
    f.DrawBox(&BackBuffer, 100, 80, 0, 0, "字", 4);
    auto boxAt = [](int bx, int by, int bw, int bh) {
        return [=](int px, int py) {
            if (px >= bx && px < bx + bw && py >= by && py < by + bh)
                return WindowPixel(px - bx, py - by);
            if (px >= bx - 1 && px <= bx + bw && py >= by - 1 && py <= by + bh)
                return kFrame;
            return kBack;
        };
    };
    ExpectTextOn(104, 80, "字", f, 16, "box text", 6, boxAt(100, 80, 20, 16));
    EXPECT_EQ(ReadRGB(&BackBuffer, 100, 80), WindowPixel(0, 0));
    EXPECT_EQ(ReadRGB(&BackBuffer, 103, 95), WindowPixel(3, 15));
    EXPECT_EQ(ReadRGB(&BackBuffer, 99, 79), kFrame);
    EXPECT_EQ(ReadRGB(&BackBuffer, 120, 96), kFrame);   // x + 4 + 16, y + 16
    EXPECT_EQ(ReadRGB(&BackBuffer, 110, 96), kFrame);
    EXPECT_EQ(ReadRGB(&BackBuffer, 121, 97), kBack);
    EXPECT_EQ(ReadRGB(&BackBuffer, 98, 78), kBack);

    // 10000 centres on the window image (96 x 64); 9999 does not.
    Clear();
    f.DrawFrame(&BackBuffer, 10000, 10000, 20, 10);
    EXPECT_EQ(ReadRGB(&BackBuffer, 38, 27), WindowPixel(0, 0));
    EXPECT_EQ(ReadRGB(&BackBuffer, 57, 36), WindowPixel(19, 9));
    EXPECT_EQ(ReadRGB(&BackBuffer, 37, 26), kFrame);
    EXPECT_EQ(ReadRGB(&BackBuffer, 58, 37), kFrame);
    Clear();
    f.DrawBoxF(&BackBuffer, 10000, 300, 40, 20, "%d", 7);
    EXPECT_EQ(ReadRGB(&BackBuffer, 28, 300), WindowPixel(0, 0));
    ExpectTextOn(28, 300, "7", f, 16, "centred box text", 4, boxAt(28, 300, 40, 20));
    f.DrawFrame(&BackBuffer, 9999, 9999, 20, 10);  // far off the surface: nothing, no fault

    int gw = -1, gh = -1;
    HDC dc = GetDC(Wnd());
    f.MeasureTextGdi(dc, "AB\n\nC", &gw, &gh);
    ReleaseDC(Wnd(), dc);
    if (D3D()) {
        EXPECT_EQ(gw, 0);
        EXPECT_EQ(gh, 0);
    } else {
        EXPECT_GT(gw, 8);
        EXPECT_EQ(gh, 16 + 20 + 16);
    }
}

TEST_P(FontTest, LettersBecomeSymbolsWhileTheSwitchIsOn)
{
    StartRenderer();
    MakeFont(m_fonts[0], "IPAGothic", 16, 16, 1);
    cFont& f = m_fonts[0];
    EXPECT_EQ(f.GetSymbol(), 1);
    Clear();
    f.Draw(&BackBuffer, 200, 100, "aＡz");
    // "a" is symbol cell 0, "z" cell 25; their first column is transparent.
    EXPECT_EQ(ReadRGB(&BackBuffer, 200, 100), kBack);
    EXPECT_EQ(ReadRGB(&BackBuffer, 201, 100), SymbolPixel(1, 0));
    EXPECT_EQ(ReadRGB(&BackBuffer, 215, 115), SymbolPixel(15, 0));
    EXPECT_EQ(ReadRGB(&BackBuffer, 233, 108), SymbolPixel(25 * 16 + 1, 0));
    ExpectTextOn(216, 100, "Ａ", f, 16, "full-width A", 0, [](int, int) { return kBack; });

    f.SetSymbol(0);
    Clear();
    f.Draw(&BackBuffer, 200, 100, "az");
    ExpectText(200, 100, "az", f, 16, "letters");
}

TEST_P(FontTest, DigitStripsHoldTheTenDigits)
{
    StartRenderer();
    MakeFont(m_fonts[0], "IPAGothic", 16, 16, 1);
    MakeFont(m_fonts[1], "IPAGothic", 9, 10, 0);
    DDSURFACEINFO infos[2] = {};
    for (DDSURFACEINFO& i : infos) {
        i.bColorKey = 1;
        i.nD3DMemType = DTMEMORYTYPE_VIDEO_RT;
    }
    FONTDATA defs[2] = {};
    defs[0].nSpacing = defs[0].nLineHeight = 16;
    defs[1].nSpacing = defs[1].nLineHeight = 10;
    ASSERT_TRUE(CreateDigitSurfaces(m_digits, infos, 2, m_fonts, defs));
    EXPECT_EQ(m_digits[0].nWidth, 160);
    EXPECT_EQ(m_digits[0].nHeight, 16);
    EXPECT_EQ(m_digits[1].nWidth, 100);
    Clear();
    DDBlt(&BackBuffer, 50, 50, 160, 16, &m_digits[0], 0, 0, 1);
    DDBlt(&BackBuffer, 50, 100, 100, 10, &m_digits[1], 0, 0, 1);
    ExpectText(50, 50, "0123456789", m_fonts[0], 16, "strip of 16");
    ExpectText(50, 100, "0123456789", m_fonts[1], 9, "strip of 10");
}

TEST_P(FontTest, TextOntoATextureThatIsNoRenderTarget)
{
    StartRenderer();
    MakeFont(m_fonts[0], "IPAGothic", 16, 16, 1);
    MakeFont(m_fonts[1], "IPAGothic", 16, 0, 0, 16);
    DDSURFACEDATA tex{};
    ASSERT_TRUE(DDCreateSurface(&tex, 200, 40, 1, 1, DTMEMORYTYPE_SYSTEM, nullptr, 0));
    DDFillSurface(&tex, 0);
    m_fonts[0].Draw(&tex, 10, 8, "あ字B");
    // Without spacing Direct3D measures 0 x 0 here: nothing shows.
    m_fonts[1].Draw(&tex, 100, 8, "あ");
    Clear();
    DDBlt(&BackBuffer, 100, 100, 200, 40, &tex, 0, 0, 1);
    ExpectText(110, 108, "あ字B", m_fonts[0], 16, "onto a system texture");
    if (D3D())
        ExpectRegion(&BackBuffer, 196, 104, 40, 30, [](int, int) { return kBack; }, 0, "no spacing");
    DDReleaseSurface(&tex);
}

namespace {
bool g_lost = false;
HRESULT LostPresent(IDirect3DDevice9* dev)
{
    HRESULT hr = dev->Present(nullptr, nullptr, nullptr, nullptr);
    return g_lost ? D3DERR_DEVICELOST : hr;
}
HRESULT ResettableWhileLost(IDirect3DDevice9* dev) { return g_lost ? D3DERR_DEVICENOTRESET : dev->TestCooperativeLevel(); }
} // namespace

TEST_P(FontTest, CachesAndDigitStripsAreDrawnAgainAfterADeviceLoss)
{
    DDDEVICEHOOKS hooks{};
    hooks.pfnPresent = LostPresent;
    hooks.pfnTestCooperativeLevel = ResettableWhileLost;
    DDSetDeviceHooks(&hooks);
    g_lost = false;
    StartRenderer();
    MakeFont(m_fonts[0], "ＭＳ ゴシック", 16, 16, 1);
    MakeFont(m_fonts[1], "ＭＳ ゴシック", 16, 16, 0);
    cFont& f = m_fonts[0];
    DDSURFACEINFO info{};
    info.bColorKey = 1;
    FONTDATA def{};
    def.nSpacing = def.nLineHeight = 16;
    ASSERT_TRUE(CreateDigitSurfaces(m_digits, &info, 1, m_fonts, &def));
    const char* text = "あいう漢字ABC";
    Clear();
    f.Draw(&BackBuffer, 40, 60, text);
    EXPECT_EQ(f.CachedCharCount(), 258);

    if (D3D()) {
        // The present finds the device lost; the main window restores it.
        g_lost = true;
        ASSERT_EQ(DDPresent(0, 0, nullptr), 0);
        SendMessageW(Wnd(), WM_USER + 100, 0, 0);
        EXPECT_EQ(g_nLastRestore, 1);
        g_lost = false;
        EXPECT_NE(Errors().find("Font i = 0"), std::string::npos);
        EXPECT_EQ(m_digits[0].bLost, 1);  // the owner draws it again
        RestoreDigitSurfaces(m_digits, 1, m_fonts);
        EXPECT_EQ(m_digits[0].bLost, 0);
    } else {
        // What a lost surface leaves: caches and strip overwritten; the
        // renderer's restore calls each font's.
        DDFillSurface(&f.HalfCache()->m_Surface, 241);
        DDFillSurface(&f.FullCache()->m_Surface, 241);
        f.Restore();
        DDFillSurface(&m_digits[0], 241);
        DrawDigits(&m_digits[0], &f);
    }
    EXPECT_EQ(f.HalfCache()->m_Surface.bLost, 0);
    EXPECT_EQ(f.FullCache()->m_Surface.bLost, 0);
    EXPECT_EQ(f.CachedCharCount(), 258);  // the characters added stay cached
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        Clear();
        f.Draw(&BackBuffer, 40, 60, text);
        m_fonts[1].Draw(&BackBuffer, 40, 120, text);
        DDBlt(&BackBuffer, 40, 180, 160, 16, &m_digits[0], 0, 0, 1);
        ExpectText(40, 60, text, f, 16, "cached, after the loss");
        ExpectText(40, 120, text, m_fonts[1], 16, "without caches, after the loss");
        ExpectText(40, 180, "0123456789", f, 16, "digits, after the loss");
        EXPECT_EQ(DDPresent(0, 0, nullptr), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, FontTest, ::testing::Values(1, 0),
                         [](const ::testing::TestParamInfo<int>& i) { return i.param ? "Direct3D" : "DirectDraw"; });

// Full-screen at 16 bits, where Direct3D's render-target textures may be of
// another format than its back buffer and DirectDraw's palette holds 16-bit
// channel values: runs inside the virtual desktop the renderer tests start.
TEST_F(RenderTest, FullScreenChildFonts)
{
    wchar_t result[MAX_PATH];
    if (!GetEnvironmentVariableW(L"TW_FULLSCREEN_CHILD", result, MAX_PATH))
        GTEST_SKIP() << "runs inside the virtual desktop only";
    [&] {
        for (int d3d : {1, 0}) {
            SCOPED_TRACE(d3d ? "Direct3D" : "DirectDraw");
            ASSERT_TRUE(DDInit(d3d, Wnd(), 640, 480, 16, 0, 0, 1, 60, 0, nullptr, nullptr, 0, 0));
            cPalEntry* pal = DDCurrentPalette();
            auto entry = [&](uint32_t rgb) {
                if (d3d)
                    return cPalEntry{static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                                     static_cast<uint8_t>(rgb), 0};
                const cPixelFormat& f = g_DD.pfSurface;
                return cPalEntry{static_cast<uint8_t>(((rgb >> 16) & 0xFF) * f.m_dwRMax / 255),
                                 static_cast<uint8_t>(((rgb >> 8) & 0xFF) * f.m_dwGMax / 255),
                                 static_cast<uint8_t>((rgb & 0xFF) * f.m_dwBMax / 255), 0};
            };
            pal[0] = entry(0xFF00FF);
            pal[241] = entry(kInk);
            // At 16 bits DirectDraw reports its transparent colour in a debug
            // box while the error log is on: a real box over the full screen.
            SetErrorLog(0, "EC.txt");
            DDSetTransmit(0xFF, 0x00, 0xFF);
            SetErrorLog(1, "EC.txt");
            cFont cached, direct;
            cached.Create("ＭＳ ゴシック", 0, 16, 16, 16, 241, nullptr, 0, 0, nullptr, 1);
            direct.Create("ＭＳ ゴシック", 0, 16, 16, 16, 241, nullptr, 0, 0, nullptr, 0);
            const char* text = "あいう漢字ABC";
            DDFillRectRGB(&BackBuffer, 0, 0, 640, 480,
                          d3d ? 0xFF000000u | kBack : RGB255ToPixel(g_DD.pfSurface, 0x10, 0x20, 0x30));
            cached.Draw(&BackBuffer, 40, 60, text);
            direct.Draw(&BackBuffer, 40, 120, text);
            ExpectText(40, 60, text, cached, 16, "cached, 16 bits", kTolerance16);
            ExpectText(40, 120, text, direct, 16, "without caches, 16 bits", kTolerance16);
            cached.Release();
            direct.Release();
            DDRelease();
        }
    }();
    WriteFileBytes((WideToSjis(result) + "Fonts").c_str(),
                   HasFailure() ? std::vector<uint8_t>{'f'} : std::vector<uint8_t>{'o', 'k'});
}
