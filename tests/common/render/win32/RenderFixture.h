// What the renderer tests share: the 640 x 480 main window (answering
// WM_USER+100 with the device restore, as the game's main window does), a
// fresh folder with both logs, pixel read-back, and bitmap files made by the
// tests themselves.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "common/log/Log.h"
#include "common/platform/Sys.h"
#include "common/render/DDBlt.h"
#include "common/render/DDRender.h"
#include "common/render/win32/DDSurfaceLocal.h"
#include "tests/common/window/win32/DialogDriver.h"
#include "tests/support/TestSupport.h"

namespace tw_test {

inline int g_nRestoreCalls = 0;
inline int g_nLastRestore = -1;
inline std::vector<std::string> g_boxes;

inline LRESULT CALLBACK RenderTestWndProc(HWND h, UINT msg, WPARAM w, LPARAM l)
{
    if (msg == WM_USER + 100) {
        ++g_nRestoreCalls;
        g_nLastRestore = DDRestoreSurface();
        return 0;
    }
    return DefWindowProcW(h, msg, w, l);
}

inline int RecordBox(const char* text, const char* caption, UINT)
{
    g_boxes.push_back(std::string(caption) + ": " + text);
    return IDOK;
}

// A window with a client area of 640 x 480, made the program's main window.
class cTestMainWindow {
public:
    cTestMainWindow()
    {
        WNDCLASSW wc{};
        wc.lpfnWndProc = RenderTestWndProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"TarnwickRenderTest";
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        RegisterClassW(&wc);
        RECT r{0, 0, 640, 480};
        AdjustWindowRect(&r, WS_OVERLAPPEDWINDOW, FALSE);
        m_hWnd = CreateWindowW(L"TarnwickRenderTest", L"Tarnwick", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                               r.right - r.left, r.bottom - r.top, nullptr, nullptr, wc.hInstance, nullptr);
        g_hMainWnd = m_hWnd;
        Pump();
    }
    ~cTestMainWindow()
    {
        DestroyWindow(m_hWnd);
        g_hMainWnd = nullptr;
        Pump();
    }
    HWND Handle() const { return m_hWnd; }
    static void Pump()
    {
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
            if (m.message == WM_CLOSE)
                continue;
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
    }

private:
    HWND m_hWnd = nullptr;
};

// Each renderer test: a fresh folder holding the report log "Report.txt" and
// the error log "EC.txt" (on), a main window, boxes recorded instead of shown,
// and the renderer released at the end.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = std::make_unique<TempDir>();
        ASSERT_TRUE(CreateReportLog("Report.txt"));
        SetErrorLog(1, "EC.txt");
        g_boxes.clear();
        SysSetMessageBoxHook(RecordBox);
        m_wnd = std::make_unique<cTestMainWindow>();
        g_nRestoreCalls = 0;
        g_nLastRestore = -1;
    }
    void TearDown() override
    {
        DDSetDeviceHooks(nullptr);
        DDRelease();
        m_wnd.reset();
        SysSetMessageBoxHook(nullptr);
        SetErrorLog(0, "EC.txt");
        m_dir.reset();
    }
    HWND Wnd() const { return m_wnd->Handle(); }
    bool Start(int d3d, int bpp, int windowed = 1, int vsync = 0, DDSURFACEDATA* table = nullptr,
               DDSURFACEINFO* infos = nullptr, int count = 0)
    {
        return DDInit(d3d, Wnd(), 640, 480, bpp, vsync, windowed, 1, 60, 0, table, infos, count, 0);
    }
    static std::string Report() { return ReadFileText("Report.txt"); }
    static std::string Errors() { return ReadFileText("EC.txt"); }

    std::unique_ptr<TempDir> m_dir;
    std::unique_ptr<cTestMainWindow> m_wnd;
};

// Answers the next message box of the caption with the button, as the
// player would, while alive (the dialog driver); *answered tells whether a
// box was found.
inline std::deque<cDialogStep> AnswerBox(const wchar_t* caption, int button, bool* answered)
{
    return {{caption, [button, answered](HWND box) {
                 PostMessageW(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
                 *answered = true;
             }}};
}

// A pixel of a descriptor as 0xRRGGBB (16-bit pixels widened to 8 bits a
// channel); 0xFFFFFFFF when it cannot be read.
inline uint32_t ReadRGB(DDSURFACEDATA* sd, int x, int y)
{
    cSurfaceLock lock;
    if (!lock.Lock(sd))
        return 0xFFFFFFFFu;
    const cPixelBuffer b = lock.Buffer();
    if (x < 0 || y < 0 || x >= b.m_nWidth || y >= b.m_nHeight)
        return 0xFFFFFFFFu;
    const uint32_t p = GetPixel(b, x, y);
    if (b.m_nBytesPerPixel == 4)
        return p & 0xFFFFFF;
    const cPixelFormat& f = lpDTCon && DDIsDirectBackBuffer(lock.m_lpSD) ? g_DD.pfBack : g_DD.pfSurface;
    auto widen = [&](uint32_t shift, uint32_t max) { return max ? PixelChannel(p, shift, max) * 255 / max : 0; };
    return widen(f.m_dwRShift, f.m_dwRMax) << 16 | widen(f.m_dwGShift, f.m_dwGMax) << 8 | widen(f.m_dwBShift, f.m_dwBMax);
}

// The alpha byte of a 32-bit pixel (0 transparent).
inline uint32_t ReadAlpha(DDSURFACEDATA* sd, int x, int y)
{
    cSurfaceLock lock;
    if (!lock.Lock(sd) || lock.m_nBytesPerPixel != 4)
        return 0xFFFFFFFFu;
    return GetPixel(lock.Buffer(), x, y) >> 24;
}

// A pixel of the window's client area as the screen shows it (GDI).
inline uint32_t ScreenRGB(HWND hWnd, int x, int y)
{
    HDC dc = GetDC(hWnd);
    COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(hWnd, dc);
    return static_cast<uint32_t>(GetRValue(c)) << 16 | GetGValue(c) << 8 | GetBValue(c);
}

// A bitmap file: 8 bits (pixels are palette indices, palette 0xRRGGBB) or
// 24 / 32 bits (pixels 0xRRGGBB), bottom-up rows as most files store them.
inline std::vector<uint8_t> MakeBmp(int w, int h, int bpp, const std::vector<uint32_t>& px,
                                    const std::vector<uint32_t>& palette = {})
{
    const int stride = ((w * bpp + 31) / 32) * 4;
    const int colors = bpp == 8 ? 256 : 0;
    const uint32_t offset = 14 + 40 + colors * 4;
    Bytes b;
    b.u8('B').u8('M').u32(offset + stride * h).u32(0).u32(offset);
    b.u32(40).i32(w).i32(h).u16(1).u16(static_cast<uint16_t>(bpp)).u32(0).u32(stride * h).u32(2835).u32(2835);
    b.u32(colors).u32(0);
    for (int i = 0; i < colors; ++i) {
        uint32_t c = i < static_cast<int>(palette.size()) ? palette[i] : 0;
        b.u8(c & 0xFF).u8((c >> 8) & 0xFF).u8((c >> 16) & 0xFF).u8(0);
    }
    for (int y = h - 1; y >= 0; --y) {
        int n = 0;
        for (int x = 0; x < w; ++x) {
            uint32_t c = px[static_cast<size_t>(y * w + x)];
            if (bpp == 8) {
                b.u8(static_cast<uint8_t>(c));
                n += 1;
            } else {
                b.u8(c & 0xFF).u8((c >> 8) & 0xFF).u8((c >> 16) & 0xFF);
                n += 3;
                if (bpp == 32) {
                    b.u8(0);
                    ++n;
                }
            }
        }
        for (; n < stride; ++n)
            b.u8(0);
    }
    return b.b;
}

} // namespace tw_test

namespace tw_test {

// The fixture sheet, 64 x 32: a gradient (red = 4x, green = 8y, blue 0x80)
// with a 4 x 4 block of the transparent colour magenta at the top left.
constexpr int kSheetW = 64;
constexpr int kSheetH = 32;
inline uint32_t SheetPixel(int x, int y)
{
    if (x < 4 && y < 4)
        return 0xFF00FF;
    return static_cast<uint32_t>(x * 4) << 16 | static_cast<uint32_t>(y * 8) << 8 | 0x80;
}
inline std::vector<uint8_t> SheetBmp(int bpp = 24)
{
    std::vector<uint32_t> px;
    for (int y = 0; y < kSheetH; ++y)
        for (int x = 0; x < kSheetW; ++x)
            px.push_back(SheetPixel(x, y));
    return MakeBmp(kSheetW, kSheetH, bpp, px);
}

// The 8-bit fixture, 32 x 16: pixel (x, y) holds index (x + 2y) % 64 + 1,
// index 0 is magenta at the top left; entry i of the palette is
// (4i, 255 - 4i, 0x30).
inline uint32_t PalColor(int i) { return i == 0 ? 0xFF00FF : static_cast<uint32_t>(4 * i) << 16 | static_cast<uint32_t>(255 - 4 * i) << 8 | 0x30; }
inline int Sheet8Index(int x, int y) { return (x == 0 && y == 0) ? 0 : (x + 2 * y) % 64 + 1; }
inline std::vector<uint8_t> Sheet8Bmp()
{
    std::vector<uint32_t> px, pal;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            px.push_back(static_cast<uint32_t>(Sheet8Index(x, y)));
    for (int i = 0; i < 256; ++i)
        pal.push_back(PalColor(i));
    return MakeBmp(32, 16, 8, px, pal);
}

// The bitmap font, 8 x 16 cells, 16 across and 10 rows: the cell at column
// c, row r is the colour (16c, 16r, 0x40), its leftmost column magenta
// (transparent).
inline uint32_t FontCellColor(int c, int r) { return static_cast<uint32_t>(16 * c) << 16 | static_cast<uint32_t>(16 * r) << 8 | 0x40; }
inline std::vector<uint8_t> FontBmp()
{
    std::vector<uint32_t> px;
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 128; ++x)
            px.push_back(x % 8 == 0 ? 0xFF00FF : FontCellColor(x / 8, y / 16));
    return MakeBmp(128, 160, 24, px);
}

// Compares a rectangle of the back buffer with a model; reports the first
// few differences. tolerance: the largest difference of a channel.
template <class F>
inline void ExpectRegion(DDSURFACEDATA* sd, int x0, int y0, int w, int h, F expected, int tolerance = 0,
                         const char* what = "")
{
    cSurfaceLock lock;
    ASSERT_TRUE(lock.Lock(sd));
    const cPixelBuffer b = lock.Buffer();
    int bad = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t want = expected(x, y);
            if (want == 0xFFFFFFFFu)
                continue;  // not compared
            uint32_t got = GetPixel(b, x0 + x, y0 + y) & 0xFFFFFF;
            bool ok = true;
            for (int s = 0; s < 24; s += 8) {
                int d = static_cast<int>((got >> s) & 0xFF) - static_cast<int>((want >> s) & 0xFF);
                if (d > tolerance || d < -tolerance)
                    ok = false;
            }
            if (!ok && ++bad <= 5)
                ADD_FAILURE() << what << " at (" << x << "," << y << "): got " << std::hex << got << " want " << want;
        }
    EXPECT_EQ(bad, 0) << what;
}

} // namespace tw_test
