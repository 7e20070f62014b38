// The renderer under Wine: start-up in Direct3D 9 and DirectDraw 7 mode in the
// 640 x 480 main window, clear, present with pacing and read back; the
// start-up fallbacks; device loss and restore through WM_USER+100; the
// display lines of the report log and the DDI version query.
#include <array>
#include <atomic>
#include <chrono>
#include <cstring>
#include <future>
#include <map>
#include <memory>
#include <thread>

#include "common/platform/win32/Sjis.h"
#include "common/render/DDEffect.h"
#include "common/render/DDReport.h"
#include "common/util/MesBox.h"
#include "common/util/Timer.h"
#include "tests/common/render/BmpKindsFixture.h"
#include "tests/common/render/win32/RenderFixture.h"

using namespace tw_test;

namespace {

bool Has(const std::string& text, const char* what) { return text.find(what) != std::string::npos; }

// ---- a DirectX diagnostics provider the tests script ----

class cFakeContainer : public IDxDiagContainer {
public:
    std::map<std::wstring, cFakeContainer*> children;
    std::map<std::wstring, std::wstring> texts;
    std::map<std::wstring, bool> bools;

    virtual ~cFakeContainer()
    {
        for (auto& c : children)
            delete c.second;
    }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override
    {
        *out = this;
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE GetNumberOfChildContainers(DWORD* n) override
    {
        *n = static_cast<DWORD>(children.size());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE EnumChildContainerNames(DWORD i, LPWSTR name, DWORD len) override
    {
        if (i >= children.size())
            return E_INVALIDARG;
        auto it = children.begin();
        std::advance(it, i);
        lstrcpynW(name, it->first.c_str(), static_cast<int>(len));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetChildContainer(LPCWSTR name, IDxDiagContainer** out) override
    {
        auto it = children.find(name);
        if (it == children.end())
            return E_INVALIDARG;
        *out = it->second;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetNumberOfProps(DWORD* n) override
    {
        *n = static_cast<DWORD>(texts.size() + bools.size());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE EnumPropNames(DWORD, WCHAR*, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetProp(LPCWSTR name, VARIANT* v) override
    {
        if (texts.count(name)) {
            v->vt = VT_BSTR;
            v->bstrVal = SysAllocString(texts[name].c_str());
            return S_OK;
        }
        if (bools.count(name)) {
            v->vt = VT_BOOL;
            v->boolVal = bools[name] ? VARIANT_TRUE : VARIANT_FALSE;
            return S_OK;
        }
        return E_INVALIDARG;
    }
};

// While set, the provider's Initialize waits for it (a provider still reading).
HANDLE g_hProviderGate = nullptr;
std::atomic<int> g_nProviderReleases{0};

class cFakeProvider : public IDxDiagProvider {
public:
    cFakeContainer root;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override
    {
        *out = this;
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        ++g_nProviderReleases;
        return 1;
    }
    HRESULT STDMETHODCALLTYPE Initialize(DXDIAG_INIT_PARAMS*) override
    {
        if (g_hProviderGate)
            WaitForSingleObject(g_hProviderGate, 30000);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetRootContainer(IDxDiagContainer** out) override
    {
        *out = &root;
        return S_OK;
    }
};

// The provider the hooks hand out; rebuilt for each case.
std::unique_ptr<cFakeProvider> g_provider;
bool g_comFails = false;
bool g_providerFails = false;

// A provider with one display device whose DDI text is ddi (none when null).
void MakeProvider(const wchar_t* ddi)
{
    g_provider = std::make_unique<cFakeProvider>();
    auto* devs = new cFakeContainer;
    auto* dev = new cFakeContainer;
    if (ddi)
        dev->texts[L"szDDIVersionEnglish"] = ddi;
    devs->children[L"0"] = dev;
    g_provider->root.children[L"DxDiag_DisplayDevices"] = devs;
}

HRESULT FakeCoInit() { return g_comFails ? E_OUTOFMEMORY : S_OK; }
HRESULT FakeCreateDxDiag(IDxDiagProvider** out)
{
    if (g_providerFails || !g_provider)
        return REGDB_E_CLASSNOTREG;
    *out = g_provider.get();
    return S_OK;
}

DDDEVICEHOOKS DiagHooks()
{
    DDDEVICEHOOKS h{};
    h.pfnCoInitialize = FakeCoInit;
    h.pfnCreateDxDiag = FakeCreateDxDiag;
    return h;
}

// ---- display settings changes, recorded (this display keeps its rate) ----

struct DisplayCall {
    bool bMode;
    DWORD dwFrequency;
    DWORD dwFlags;
};
std::vector<DisplayCall> g_displayCalls;
LONG RecordDisplayChange(DEVMODEW* mode, DWORD flags)
{
    g_displayCalls.push_back({mode != nullptr, mode ? mode->dmDisplayFrequency : 0, flags});
    return DISP_CHANGE_SUCCESSFUL;
}

// ---- device creation, present and cooperative level the tests script ----

int g_nCreateCalls = 0;
DWORD g_refuseBehaviour = 0;  // behaviour flags whose device creation fails
HRESULT ScriptedCreateDevice(IDirect3D9* d3d, UINT a, D3DDEVTYPE t, HWND w, DWORD behaviour,
                             D3DPRESENT_PARAMETERS* pp, IDirect3DDevice9** out)
{
    ++g_nCreateCalls;
    if (behaviour & g_refuseBehaviour)
        return D3DERR_NOTAVAILABLE;
    return d3d->CreateDevice(a, t, w, behaviour, pp, out);
}

bool g_rendererLost = false;
HRESULT g_cooperative = D3D_OK;
HRESULT ScriptedPresent(IDirect3DDevice9* dev)
{
    HRESULT hr = dev->Present(nullptr, nullptr, nullptr, nullptr);
    return g_rendererLost ? D3DERR_DEVICELOST : hr;
}
HRESULT ScriptedCooperativeLevel(IDirect3DDevice9*) { return g_cooperative; }

// Draws the test frame: a dark blue-grey background with a red bar.
void DrawFrame()
{
    DDFillRectRGB(&BackBuffer, 0, 0, 640, 480, lpDTCon ? 0xFF102030u : 0x102030u);
    DDFillRectRGB(&BackBuffer, 100, 50, 20, 10, lpDTCon ? 0xFFFF0000u : 0xFF0000u);
}

void ExpectFrame()
{
    EXPECT_EQ(ReadRGB(&BackBuffer, 0, 0), 0x102030u);
    EXPECT_EQ(ReadRGB(&BackBuffer, 639, 479), 0x102030u);
    EXPECT_EQ(ReadRGB(&BackBuffer, 100, 50), 0xFF0000u);
    EXPECT_EQ(ReadRGB(&BackBuffer, 119, 59), 0xFF0000u);
    EXPECT_EQ(ReadRGB(&BackBuffer, 120, 59), 0x102030u);
    EXPECT_EQ(ReadRGB(&BackBuffer, 119, 60), 0x102030u);
}

// The shell's DirectDraw present of a windowed frame: the back buffer into
// the client rectangle of the primary surface.
void PresentWindowDD()
{
    HRESULT hr = DDSurfaceOf(&PrimarySurface)->Blt(&g_DD.rcClient, DDSurfaceOf(&BackBuffer), nullptr, DDBLT_WAIT, nullptr);
    EXPECT_EQ(hr, DD_OK);
}

} // namespace

TEST_F(RenderTest, Direct3DWindowedClearsPresentsPacedAndReadsBack)
{
    ASSERT_TRUE(Start(1, 32));
    ASSERT_NE(lpDTCon, nullptr);
    EXPECT_TRUE(DDIsReady());
    EXPECT_TRUE(Has(Report(), "Device HAL-HARD"));
    EXPECT_TRUE(Has(Report(), "X8R8G8B8"));
    EXPECT_EQ(lpDTCon->d3dpp.PresentationInterval, static_cast<UINT>(D3DPRESENT_INTERVAL_IMMEDIATE));
    EXPECT_EQ(BackBuffer.nWidth, 640);
    EXPECT_EQ(BackBuffer.nHeight, 480);
    EXPECT_STREQ(BackBuffer.szSurfaceType, "BackBuffer");
    EXPECT_STREQ(VirBackBuffer.szSurfaceType, "VirBackBuffer");
    EXPECT_STREQ(WorkSD.szSurfaceType, "WorkSD");
    ASSERT_NE(WorkSD.lpDT, nullptr);
    EXPECT_NE(WorkSD.lpDT->lpTexture, nullptr);

    DrawFrame();
    ExpectFrame();

    // Without vertical sync the present paces frames: six frames at 60 per
    // second are released over at least five frame times.
    ResetTimers();
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 6; ++i) {
        DrawFrame();
        ASSERT_EQ(DDPresent(60, 0, nullptr), 1);
    }
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_GE(ms, 80);

    // The presented frame reaches the window (a moment later: the X server
    // shows it at its own pace).
    for (int i = 0; i < 50; ++i) {
        DrawFrame();
        ASSERT_EQ(DDPresent(0, 0, nullptr), 1);
        cTestMainWindow::Pump();
        Sleep(20);
        if (ScreenRGB(Wnd(), 5, 5) == 0x102030u)
            break;
    }
    EXPECT_EQ(ScreenRGB(Wnd(), 5, 5), 0x102030u);
    EXPECT_EQ(ScreenRGB(Wnd(), 110, 55), 0xFF0000u);
    EXPECT_TRUE(g_boxes.empty());
}

TEST_F(RenderTest, Direct3DWithVerticalSyncPresentsOnTheBlank)
{
    DEVMODEW before{}, after{};
    before.dmSize = after.dmSize = sizeof before;
    ASSERT_TRUE(EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &before));
    ASSERT_TRUE(Start(1, 32, 1, 1));
    EXPECT_EQ(lpDTCon->d3dpp.PresentationInterval, static_cast<UINT>(D3DPRESENT_INTERVAL_DEFAULT));
    ASSERT_TRUE(EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &after));
    EXPECT_EQ(after.dmPelsWidth, before.dmPelsWidth);  // only the rate may change
    DrawFrame();
    ExpectFrame();
    EXPECT_EQ(DDPresent(60, 0, nullptr), 1);
    EXPECT_FALSE(Has(Report(), "ChangeDisplaySettings Err"));
}

TEST_F(RenderTest, DirectDrawWindowedClearsPresentsAndReadsBack)
{
    ASSERT_TRUE(Start(0, 32));
    EXPECT_EQ(lpDTCon, nullptr);
    EXPECT_TRUE(DDIsReady());
    ASSERT_NE(DDSurfaceOf(&PrimarySurface), nullptr);
    ASSERT_NE(DDSurfaceOf(&BackBuffer), nullptr);
    EXPECT_EQ(BackBuffer.nWidth, 640);
    EXPECT_EQ(BackBuffer.nHeight, 480);
    EXPECT_EQ(FadeSurface.nMemType, 1);
    // The pixel format read from the primary surface, the same at every reading.
    EXPECT_EQ(g_DD.pfSurface.m_dwRShift, 16u);
    EXPECT_EQ(g_DD.pfSurface.m_dwGShift, 8u);
    EXPECT_EQ(g_DD.pfSurface.m_dwBMax, 255u);
    cPixelFormat again = g_DD.pfSurface;
    DDGetPixelFormat(&again);
    EXPECT_EQ(0, std::memcmp(&again, &g_DD.pfSurface, sizeof again));

    // A fill by palette number: entry 3 of the current palette.
    DDCurrentPalette()[3] = cPalEntry{0x40, 0x80, 0xC0, 0};
    DDFillRect(&BackBuffer, 0, 0, 640, 480, 3);
    EXPECT_EQ(ReadRGB(&BackBuffer, 320, 240), 0x4080C0u);

    ResetTimers();
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 6; ++i) {
        DrawFrame();
        // DirectDraw pacing is the frame step's: wait for the frame time.
        while (!IsFrameTime(60))
            Sleep(1);
        EXPECT_EQ(DDPresent(60, 0, nullptr), 1);  // nothing to do in DirectDraw mode
        PresentWindowDD();
    }
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_GE(ms, 80);
    ExpectFrame();
    // The window shows the primary surface a moment later (Wine updates the
    // screen from it at its own pace).
    for (int i = 0; i < 50 && ScreenRGB(Wnd(), 5, 5) != 0x102030u; ++i) {
        cTestMainWindow::Pump();
        Sleep(20);
        PresentWindowDD();
    }
    EXPECT_EQ(ScreenRGB(Wnd(), 5, 5), 0x102030u);
    EXPECT_EQ(ScreenRGB(Wnd(), 110, 55), 0xFF0000u);
    EXPECT_TRUE(g_boxes.empty());
}

TEST_F(RenderTest, DirectDrawWindowTakesTheDesktopDepth)
{
    // Asked for 16 bits on a 32-bit desktop: the surfaces are the desktop's,
    // and pixels are written as such.
    ASSERT_TRUE(Start(0, 16));
    HDC dc = GetDC(Wnd());
    int desktop = GetDeviceCaps(dc, BITSPIXEL);
    ReleaseDC(Wnd(), dc);
    EXPECT_EQ(DDGetBpp(), desktop);
    DrawFrame();
    ExpectFrame();
}

TEST_F(RenderTest, Direct3DSixteenBitsWhereOffered)
{
    // Windowed 16 bits asks for an A1R5G5B5 back buffer; a machine that does
    // not offer it refuses the device, and the start-up fails cleanly so that
    // the shell falls back to DirectDraw.
    if (Start(1, 16)) {
        EXPECT_EQ(lpDTCon->fmtBackBuffer, D3DFMT_A1R5G5B5);
        EXPECT_EQ(lpDTCon->fmtTexture, D3DFMT_A1R5G5B5);
        EXPECT_TRUE(Has(Report(), "A1R5G5B5"));
        DDFillRectRGB(&BackBuffer, 0, 0, 640, 480, 0xFF0000FF);
        EXPECT_EQ(ReadRGB(&BackBuffer, 10, 10), 0x0000FFu);
    } else {
        EXPECT_TRUE(Has(Errors(), "CreateDevice Err"));
        DDRelease();
        EXPECT_EQ(lpDTCon, nullptr);
        ASSERT_TRUE(Start(0, 16));
        DrawFrame();
        ExpectFrame();
    }
}

TEST_F(RenderTest, Direct3DRefusesOtherDepths)
{
    EXPECT_FALSE(Start(1, 24));
    DDRelease();
    EXPECT_EQ(lpDTCon, nullptr);
    EXPECT_FALSE(DDIsReady());
}

TEST_F(RenderTest, FullScreenAsXvfbAllows)
{
    // Exclusive mode needs a display mode change, which this X server refuses
    // (a real display accepts it). Either way the result is honest: a running
    // renderer draws, a refused one reports and leaves nothing started.
    if (Start(0, 32, 0)) {
        EXPECT_EQ(DDGetWindowMode(), 0);
        DrawFrame();
        ExpectFrame();
    } else {
        EXPECT_TRUE(Has(Report(), "SetDisplayMode Err"));
        EXPECT_TRUE(Has(Errors(), "SETDISPLAYMODE_ERR"));
        EXPECT_FALSE(DDIsReady());
    }
    DDRelease();
    if (Start(1, 32, 0)) {
        EXPECT_EQ(lpDTCon->fmtBackBuffer, D3DFMT_X8R8G8B8);
        EXPECT_EQ(lpDTCon->d3dpp.Windowed, FALSE);
        EXPECT_EQ(lpDTCon->d3dpp.BackBufferWidth, 640u);
        EXPECT_EQ(lpDTCon->d3dpp.FullScreen_RefreshRateInHz, 60u);
        DrawFrame();
        ExpectFrame();
    } else {
        EXPECT_TRUE(Has(Errors(), "CreateDevice Err"));
        EXPECT_FALSE(DDIsReady());
    }
}

TEST_F(RenderTest, LowDDIVersionFallsBackToDirectDraw)
{
    MakeProvider(L"8.0");
    DDDEVICEHOOKS h = DiagHooks();
    DDSetDeviceHooks(&h);
    EXPECT_FALSE(Start(1, 32));
    EXPECT_EQ(g_DD.lpD3D, nullptr);  // refused before a device was made, nothing of it kept
    EXPECT_EQ(lpDevice, nullptr);
    EXPECT_TRUE(Has(Report(), "ビデオカードのドライバがDirectX9をサポートしていません！ 8"));
    // The shell's fallback.
    DDRelease();
    ASSERT_TRUE(Start(0, 32));
    EXPECT_EQ(lpDTCon, nullptr);
    DrawFrame();
    ExpectFrame();
    DDRelease();

    // Windowed with vertical sync: the refusal comes before the desktop is
    // asked for 60 Hz, so the display is never touched.
    h.pfnChangeDisplaySettings = RecordDisplayChange;
    DDSetDeviceHooks(&h);
    g_displayCalls.clear();
    EXPECT_FALSE(Start(1, 32, 1, 1));
    EXPECT_TRUE(g_displayCalls.empty());
    EXPECT_EQ(g_DD.lpD3D, nullptr);
    DDRelease();
    EXPECT_TRUE(g_displayCalls.empty());
}

TEST_F(RenderTest, FailedDeviceCreationTriesTheNextOption)
{
    DDDEVICEHOOKS h{};
    h.pfnCreateDevice = ScriptedCreateDevice;
    DDSetDeviceHooks(&h);

    g_nCreateCalls = 0;
    g_refuseBehaviour = D3DCREATE_HARDWARE_VERTEXPROCESSING;
    ASSERT_TRUE(Start(1, 32));
    EXPECT_EQ(g_nCreateCalls, 2);
    EXPECT_TRUE(Has(Report(), "Device HAL-SOFT"));
    DrawFrame();
    ExpectFrame();
    DDRelease();

    g_nCreateCalls = 0;
    g_refuseBehaviour = D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_SOFTWARE_VERTEXPROCESSING;
    EXPECT_FALSE(Start(1, 32));
    EXPECT_EQ(g_nCreateCalls, 2);
    EXPECT_TRUE(Has(Errors(), "CreateDevice Err"));
    DDRelease();
    ASSERT_TRUE(Start(0, 32));
    DrawFrame();
    ExpectFrame();
}

TEST_F(RenderTest, ReleaseAndRestartInTheOtherModeInOneProcess)
{
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(Start(1, 32));
        ASSERT_NE(lpDTCon, nullptr);
        DrawFrame();
        ExpectFrame();
        EXPECT_EQ(DDPresent(0, 0, nullptr), 1);
        DDRelease();
        EXPECT_EQ(lpDTCon, nullptr);
        EXPECT_EQ(lpDevice, nullptr);
        EXPECT_FALSE(DDIsReady());

        ASSERT_TRUE(Start(0, 32));
        EXPECT_EQ(lpDTCon, nullptr);
        DrawFrame();
        ExpectFrame();
        DDRelease();
        EXPECT_EQ(g_DD.lpDD, nullptr);
        EXPECT_EQ(DDSurfaceOf(&BackBuffer), nullptr);
    }
    EXPECT_TRUE(g_boxes.empty());  // no "解放漏れがあります"
}

TEST_F(RenderTest, LostDeviceIsRestoredThroughTheMainWindow)
{
    DDDEVICEHOOKS h{};
    h.pfnPresent = ScriptedPresent;
    h.pfnTestCooperativeLevel = ScriptedCooperativeLevel;
    DDSetDeviceHooks(&h);
    ASSERT_TRUE(Start(1, 32));

    DDSURFACEDATA blank{};
    ASSERT_TRUE(DDCreateSurface(&blank, 64, 32, 0, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0));
    DDFillRectRGB(&blank, 0, 0, 64, 32, 0xFF00FF00);
    const int serial = blank.lpDT->nSerial;

    // The game thread presents, finds the device lost and asks the window
    // thread to restore it, waiting inside SendMessage.
    auto frame = [&](int* presentResult) {
        std::atomic<bool> done{false};
        std::thread game([&] {
            DrawFrame();
            *presentResult = DDPresent(0, 0, nullptr);
            if (*presentResult == 0)
                SendMessageW(Wnd(), WM_USER + 100, 0, 0);
            done = true;
        });
        while (!done) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
            cTestMainWindow::Pump();
        }
        game.join();
    };

    // Lost and not yet resettable: the restore is refused, the video textures
    // are already gone and the blank surface draws nothing.
    g_rendererLost = true;
    g_cooperative = D3DERR_DEVICELOST;
    int present = -1;
    frame(&present);
    EXPECT_EQ(present, 0);
    EXPECT_EQ(g_nRestoreCalls, 1);
    EXPECT_EQ(g_nLastRestore, 0);
    EXPECT_TRUE(Has(Errors(), "復旧失敗…リセット可能な状態ではありません…"));
    EXPECT_EQ(blank.lpDT->lpTexture, nullptr);
    EXPECT_EQ(blank.bLost, 0);
    EXPECT_EQ(DDBlt(&BackBuffer, 0, 0, 64, 32, &blank, 0, 0, 0), 0);

    // Resettable: the next failed present restores it.
    g_cooperative = D3DERR_DEVICENOTRESET;
    frame(&present);
    EXPECT_EQ(present, 0);
    EXPECT_EQ(g_nRestoreCalls, 2);
    EXPECT_EQ(g_nLastRestore, 1);
    EXPECT_TRUE(Has(Errors(), "Restore Out"));
    ASSERT_NE(blank.lpDT->lpTexture, nullptr);
    EXPECT_EQ(blank.lpDT->nSerial, serial);
    EXPECT_EQ(blank.bLost, 1);  // its owner must draw it again
    ASSERT_NE(VirBackBuffer.lpDT->lpTexture, nullptr);
    ASSERT_NE(WorkSD.lpDT->lpTexture, nullptr);

    // Running again: presents succeed and drawing reaches the back buffer.
    g_rendererLost = false;
    blank.bLost = 0;
    DDFillRectRGB(&blank, 0, 0, 64, 32, 0xFF00FF00);
    frame(&present);
    EXPECT_EQ(present, 1);
    EXPECT_EQ(g_nRestoreCalls, 2);
    DrawFrame();
    DDBlt(&BackBuffer, 300, 200, 64, 32, &blank, 0, 0, 0);
    ExpectFrame();
    EXPECT_EQ(ReadRGB(&BackBuffer, 300, 200), 0x00FF00u);
    EXPECT_EQ(ReadRGB(&BackBuffer, 363, 231), 0x00FF00u);
    DDReleaseSurface(&blank);
}

TEST_F(RenderTest, RestoreRequestOnARunningDeviceKeepsEverythingDrawing)
{
    ASSERT_TRUE(WriteFileBytes("sheet.bmp", SheetBmp()));
    ASSERT_TRUE(Start(1, 32));
    DDSURFACEDATA blank{}, file{};
    ASSERT_TRUE(DDCreateSurface(&blank, 64, 32, 0, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0));
    DDFillRectRGB(&blank, 0, 0, 64, 32, 0xFF00FF00);
    ASSERT_EQ(DDCreateSurfaceFromFile(&file, "sheet.bmp", 0, 32, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0, 0, 0, 0), 0);

    // A duplicate request after a loss, or one from elsewhere: the device
    // was never lost.
    SendMessageW(Wnd(), WM_USER + 100, 0, 0);
    SendMessageW(Wnd(), WM_USER + 100, 0, 0);
    EXPECT_EQ(g_nRestoreCalls, 2);
    EXPECT_EQ(g_nLastRestore, 1);
    EXPECT_EQ(blank.bLost, 0);  // nothing was lost: nothing to draw again

    for (int frame = 0; frame < 2; ++frame) {
        DrawFrame();
        DDBlt(&BackBuffer, 300, 200, 64, 32, &blank, 0, 0, 0);
        DDBlt(&BackBuffer, 400, 200, kSheetW, kSheetH, &file, 0, 0, 0);
        ExpectFrame();
        EXPECT_EQ(ReadRGB(&BackBuffer, 300, 200), 0x00FF00u);
        EXPECT_EQ(ReadRGB(&BackBuffer, 363, 231), 0x00FF00u);
        ExpectRegion(&BackBuffer, 400, 200, kSheetW, kSheetH, [](int x, int y) { return SheetPixel(x, y); }, 0, "file");
        EXPECT_EQ(DDPresent(0, 0, nullptr), 1);
    }
    DDReleaseSurface(&blank);
    DDReleaseSurface(&file);
}

namespace {
// What the device still held when the restore reset it: 1 render target 0
// other than the swap chain's back buffer, 2 a texture on stage 0.
int g_nBoundAtReset = -1;
HRESULT CheckedReset(IDirect3DDevice9* dev, D3DPRESENT_PARAMETERS* pp)
{
    IDirect3DSurface9* rt = nullptr;
    IDirect3DSurface9* back = nullptr;
    IDirect3DBaseTexture9* tex = nullptr;
    dev->GetRenderTarget(0, &rt);
    dev->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back);
    dev->GetTexture(0, &tex);
    g_nBoundAtReset = (rt != back ? 1 : 0) | (tex ? 2 : 0);
    for (IUnknown* u : {static_cast<IUnknown*>(rt), static_cast<IUnknown*>(back), static_cast<IUnknown*>(tex)})
        if (u)
            u->Release();
    return dev->Reset(pp);
}
} // namespace

TEST_F(RenderTest, DeviceResetFindsNoDefaultPoolObjectBound)
{
    // Real Direct3D 9 refuses a Reset while a default-pool texture or render
    // target is still bound (Wine lets it pass): the reset must find none.
    DDDEVICEHOOKS h{};
    h.pfnTestCooperativeLevel = [](IDirect3DDevice9*) -> HRESULT { return D3DERR_DEVICENOTRESET; };
    h.pfnReset = CheckedReset;
    DDSetDeviceHooks(&h);
    ASSERT_TRUE(Start(1, 32));
    DDSURFACEDATA blank{};
    ASSERT_TRUE(DDCreateSurface(&blank, 64, 32, 0, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0));
    DDFillRectRGB(&blank, 0, 0, 64, 32, 0xFF00FF00);
    DDBlt(&BackBuffer, 0, 0, 64, 32, &blank, 0, 0, 0);  // leaves the render-target texture on stage 0
    g_nBoundAtReset = -1;
    SendMessageW(Wnd(), WM_USER + 100, 0, 0);
    EXPECT_EQ(g_nLastRestore, 1);
    EXPECT_EQ(g_nBoundAtReset, 0);
    DDFillRectRGB(&blank, 0, 0, 64, 32, 0xFF00FF00);
    DDBlt(&BackBuffer, 0, 0, 64, 32, &blank, 0, 0, 0);
    EXPECT_EQ(ReadRGB(&BackBuffer, 10, 10), 0x00FF00u);
    DDReleaseSurface(&blank);
}

TEST_F(RenderTest, FailedFullScreenStartLeavesNothingBehind)
{
    const LONG_PTR style = GetWindowLongPtrW(Wnd(), GWL_STYLE);
    const LONG_PTR exStyle = GetWindowLongPtrW(Wnd(), GWL_EXSTYLE);
    // A display mode no screen offers: the start fails after exclusive mode
    // was taken and the window made a topmost pop-up.
    EXPECT_FALSE(DDInit(0, Wnd(), 641, 479, 32, 0, 0, 1, 60, 0, nullptr, nullptr, 0, 0));
    EXPECT_TRUE(Has(Errors(), "SETDISPLAYMODE_ERR"));
    EXPECT_EQ(GetWindowLongPtrW(Wnd(), GWL_STYLE), style);
    EXPECT_EQ(GetWindowLongPtrW(Wnd(), GWL_EXSTYLE) & (WS_EX_TOPMOST | WS_EX_TOOLWINDOW),
              exStyle & (WS_EX_TOPMOST | WS_EX_TOOLWINDOW));
    EXPECT_EQ(g_DD.lpDD, nullptr);
    EXPECT_EQ(g_DD.lpDDCon, nullptr);
    EXPECT_FALSE(DDIsReady());
    // Nothing holds exclusive mode any more: another object can take it.
    IDirectDraw7* dd = nullptr;
    ASSERT_EQ(DirectDrawCreateEx(nullptr, reinterpret_cast<void**>(&dd), IID_IDirectDraw7, nullptr), DD_OK);
    EXPECT_EQ(dd->SetCooperativeLevel(Wnd(), DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE), DD_OK);
    dd->SetCooperativeLevel(Wnd(), DDSCL_NORMAL);
    dd->Release();
    // The window start that follows runs.
    ASSERT_TRUE(Start(0, 32));
    DrawFrame();
    ExpectFrame();
    EXPECT_TRUE(g_boxes.empty());
}

TEST_F(RenderTest, SecondStartReleasesTheTableOfTheFirst)
{
    for (int d3d : {1, 0}) {
        std::array<DDSURFACEDATA, 1> first{}, second{};
        std::array<DDSURFACEINFO, 1> infos{};
        CopyText(infos[0].szFileName, sizeof infos[0].szFileName, "E");
        infos[0].nWidth = 20;
        infos[0].nHeight = 10;
        const int all[] = {0};
        ASSERT_TRUE(Start(d3d, 32, 1, 0, first.data(), infos.data(), 1));
        ASSERT_TRUE(DDLoadSurfaces(first.data(), all, 1));
        // Started again without a release, with another table.
        ASSERT_TRUE(Start(d3d, 32, 1, 0, second.data(), infos.data(), 1));
        EXPECT_EQ(first[0].lpDT, nullptr) << d3d;
        EXPECT_EQ(first[0].lpDD, nullptr) << d3d;
        ASSERT_TRUE(DDLoadSurfaces(second.data(), all, 1));
        DDRelease();
        EXPECT_EQ(second[0].lpDT, nullptr);
        EXPECT_EQ(second[0].lpDD, nullptr);
    }
    EXPECT_TRUE(g_boxes.empty());  // no "解放漏れがあります"
}

TEST_F(RenderTest, DesktopDisplaySettingsComeBackAtRelease)
{
    // This display keeps its rate whatever is asked: the calls are recorded.
    DDDEVICEHOOKS h{};
    h.pfnChangeDisplaySettings = RecordDisplayChange;
    DDSetDeviceHooks(&h);
    g_displayCalls.clear();
    ASSERT_TRUE(Start(1, 32, 1, 1));
    ASSERT_EQ(g_displayCalls.size(), 2u);
    EXPECT_TRUE(g_displayCalls[0].bMode && g_displayCalls[0].dwFrequency == 60 && g_displayCalls[0].dwFlags == CDS_TEST);
    EXPECT_TRUE(g_displayCalls[1].bMode && g_displayCalls[1].dwFlags == CDS_FULLSCREEN);
    DDRelease();
    ASSERT_EQ(g_displayCalls.size(), 3u);
    EXPECT_FALSE(g_displayCalls[2].bMode);  // the desktop's own settings
    EXPECT_EQ(g_displayCalls[2].dwFlags, 0u);
    DDRelease();
    EXPECT_EQ(g_displayCalls.size(), 3u);  // once

    // Without vertical sync the display is not touched, at start or release.
    ASSERT_TRUE(Start(1, 32, 1, 0));
    DDRelease();
    EXPECT_EQ(g_displayCalls.size(), 3u);
}

TEST_F(RenderTest, RestoreDoesNothingInTheOtherMode)
{
    ASSERT_TRUE(Start(0, 32));
    EXPECT_EQ(DDRestoreSurface(), 1);
    EXPECT_TRUE(Has(Errors(), "DDではDDRestoreSurfaceは未対応"));
    EXPECT_TRUE(DDRestore());  // primary surface not lost: nothing to do
    DDRelease();
    ASSERT_TRUE(Start(1, 32));
    EXPECT_TRUE(DDRestore());
    EXPECT_TRUE(Has(Errors(), "D3DではDDRestoreは未対応"));
}

TEST_F(RenderTest, DisplayLinesOfTheReportLog)
{
    ASSERT_TRUE(Start(1, 32));
    ASSERT_TRUE(ReportDisplay(1));
    std::string r = Report();
    EXPECT_TRUE(Has(r, "Mode : Window\r\nBpp : 32\r\n"));
    EXPECT_FALSE(Has(r, "VRAM Total"));  // no DirectDraw interface in this mode
    EXPECT_TRUE(Has(r, "TextureMem : "));
    EXPECT_TRUE(Has(r, "---デバイス0\r\n"));
    EXPECT_TRUE(Has(r, "Driver : "));
    EXPECT_TRUE(Has(r, "TextureMaxSize : ("));
    EXPECT_TRUE(Has(r, "TextureMaxBlend : ("));
    EXPECT_TRUE(Has(r, "RE-SU"));
    EXPECT_TRUE(Has(r, "WR-TE"));
    EXPECT_TRUE(Has(r, "\r\n\t"));  // the abilities dump continues its lines with a tab
    EXPECT_TRUE(Has(r, "Direct3D : "));
    EXPECT_FALSE(Has(r, "\r\n\r\n"));  // one line feed a line

    // Without detail: no dump and no format table.
    std::string brief;
    EXPECT_EQ(ReportDxDiag(&brief, 0), 1);
    EXPECT_FALSE(Has(brief, "RE-SU"));
    EXPECT_FALSE(Has(brief, "\t"));
    DDRelease();

    ASSERT_TRUE(CreateReportLog("Report.txt"));
    ASSERT_TRUE(Start(0, 32));
    ASSERT_TRUE(ReportDisplay(1));
    r = Report();
    EXPECT_TRUE(Has(r, "Mode : Window\r\nBpp : 32\r\nVRAM Total : "));
    EXPECT_TRUE(Has(r, "VRAM Free : "));
    EXPECT_TRUE(Has(r, "RR : "));
    EXPECT_FALSE(Has(r, "---デバイス"));  // the adapter report is Direct3D's only
    std::string none;
    EXPECT_EQ(ReportDxDiag(&none, 1), 0);
    int freeMB = -1, totalMB = -1;
    GetVideoMemoryMB(&freeMB, &totalMB);
    EXPECT_GE(totalMB, freeMB);
    EXPECT_GT(totalMB, 0);
    DDRelease();
    GetVideoMemoryMB(&freeMB, &totalMB);
    EXPECT_EQ(freeMB, 0);
    EXPECT_EQ(totalMB, 0);
}

TEST_F(RenderTest, AdapterReportSkipsWhatTheProviderLacks)
{
    ASSERT_TRUE(Start(1, 32));
    MakeProvider(L"9");
    auto* dev = g_provider->root.children[L"DxDiag_DisplayDevices"]->children[L"0"];
    dev->texts[L"szChipType"] = L"";  // empty texts are not written
    dev->bools[L"bDDAccelerationEnabled"] = true;
    dev->bools[L"b3DAccelerationEnabled"] = false;
    dev->texts[L"bAGPEnabled"] = L"yes";  // not a boolean: not written
    DDDEVICEHOOKS h = DiagHooks();
    DDSetDeviceHooks(&h);
    std::string text;
    EXPECT_EQ(ReportDxDiag(&text, 0), 1);
    EXPECT_TRUE(Has(text, "---デバイス0\n"));
    EXPECT_FALSE(Has(text, "Destination"));
    EXPECT_TRUE(Has(text, "DDI : 9\n"));
    EXPECT_TRUE(Has(text, "DirectDraw : ○\n"));
    EXPECT_TRUE(Has(text, "Direct3D : ×\n"));
    EXPECT_FALSE(Has(text, "AGP"));
    EXPECT_FALSE(Has(text, "TextureMem"));  // no system container

    g_comFails = true;
    std::string failed;
    EXPECT_EQ(ReportDxDiag(&failed, 1), 0);
    EXPECT_TRUE(failed.empty());
    g_comFails = false;
}

TEST_F(RenderTest, DDIVersionFromTheProvider)
{
    // The real provider of this machine gives a number of 9 or more.
    EXPECT_GE(GetDDIVersion(), 9);

    DDDEVICEHOOKS h = DiagHooks();
    DDSetDeviceHooks(&h);
    struct Case {
        const wchar_t* text;  // null: the property is missing
        int expected;
    } cases[] = {
        {L"11", 11}, {L"9.0", 9}, {L"8", 8}, {L"10 (WDDM)", 10}, {nullptr, 99999}, {L"", 99999},
        {L"unknown", 99999}, {L"0", 99999}, {L"0.9", 99999}, {L"12345678901234", 123456789},
    };
    for (const Case& c : cases) {
        MakeProvider(c.text);
        EXPECT_EQ(GetDDIVersion(), c.expected) << (c.text ? "text" : "missing");
    }
    // No display device at all.
    MakeProvider(L"11");
    delete g_provider->root.children[L"DxDiag_DisplayDevices"];
    g_provider->root.children.erase(L"DxDiag_DisplayDevices");
    EXPECT_EQ(GetDDIVersion(), 99999);
    // The provider cannot be created.
    g_providerFails = true;
    EXPECT_EQ(GetDDIVersion(), 99999);
    g_providerFails = false;
    // The component library cannot start.
    g_comFails = true;
    EXPECT_EQ(GetDDIVersion(), 0);
    EXPECT_FALSE(Start(1, 32));  // 0 is below 9: no Direct3D
    g_comFails = false;
}

namespace {
// Lets a gated provider go and ends the diagnostics thread, whatever the
// case's outcome.
struct cDiagThreadScope {
    cDiagThreadScope() { DDResetDiagnostics(); }
    ~cDiagThreadScope()
    {
        if (g_hProviderGate) {
            SetEvent(g_hProviderGate);
            DDResetDiagnostics();
            CloseHandle(g_hProviderGate);
            g_hProviderGate = nullptr;
        }
        DDResetDiagnostics();
        g_comFails = false;
    }
};
} // namespace

TEST_F(RenderTest, DiagnosticsReadOnTheirOwnThreadDecideTheRenderer)
{
    cDiagThreadScope scope;
    DDDEVICEHOOKS h = DiagHooks();
    DDSetDeviceHooks(&h);
    const struct Case {
        const char* name;
        const wchar_t* ddi;
        bool comFails;
        bool d3d;
        const char* refusal;
    } cases[] = {
        {"DDI 11", L"11", false, true, nullptr},
        {"DDI 8", L"8.0", false, false, "ビデオカードのドライバがDirectX9をサポートしていません！ 8"},
        {"no component library", L"11", true, false, "ビデオカードのドライバがDirectX9をサポートしていません！ 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DDResetDiagnostics();
        ASSERT_TRUE(CreateReportLog("Report.txt"));
        MakeProvider(c.ddi);
        g_comFails = c.comFails;
        DDStartDiagnostics();
        EXPECT_EQ(Start(1, 32), c.d3d);
        if (c.refusal) {
            EXPECT_TRUE(Has(Report(), c.refusal));
            EXPECT_EQ(g_DD.lpD3D, nullptr);
            DDRelease();
            ASSERT_TRUE(Start(0, 32));  // the shell's fallback
        }
        DrawFrame();
        ExpectFrame();
        DDRelease();
        EXPECT_TRUE(DDStopDiagnostics(10000));
        EXPECT_TRUE(DDStopDiagnostics(0));  // ended: asking again waits for nothing
    }
}

TEST_F(RenderTest, DiagnosticsStillReadingAreWaitedForWithinABound)
{
    cDiagThreadScope scope;
    DDDEVICEHOOKS h = DiagHooks();
    DDSetDeviceHooks(&h);
    g_hProviderGate = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ASSERT_NE(g_hProviderGate, nullptr);
    MakeProvider(L"8");
    g_nProviderReleases = 0;
    DDStartDiagnostics();
    // The thread is inside the provider: the program may not end yet.
    EXPECT_FALSE(DDStopDiagnostics(50));
    auto asked = std::async(std::launch::async, [] { return GetDDIVersion(); });
    EXPECT_EQ(asked.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    SetEvent(g_hProviderGate);
    EXPECT_EQ(asked.get(), 8);
    EXPECT_TRUE(DDStopDiagnostics(10000));
    EXPECT_GT(g_nProviderReleases.load(), 0);  // the provider was let go before the thread counted as ended

    // A provider that does not answer in time: Direct3D starts as if it told
    // nothing, the report log says so once, and no adapter lines are written.
    ResetEvent(g_hProviderGate);
    DDResetDiagnostics(100);
    MakeProvider(L"8");
    DDStartDiagnostics();
    EXPECT_EQ(GetDDIVersion(), 99999);
    ASSERT_TRUE(Start(1, 32));
    std::string text;
    EXPECT_EQ(ReportDxDiag(&text, 0), 1);
    EXPECT_FALSE(Has(text, "---デバイス"));
    const std::string r = Report();
    const char* told = "DirectX診断の情報が得られないため";
    ASSERT_TRUE(Has(r, told));
    EXPECT_EQ(r.find(told), r.rfind(told));
    EXPECT_FALSE(DDStopDiagnostics(0));
    SetEvent(g_hProviderGate);
    EXPECT_TRUE(DDStopDiagnostics(10000));
    // Facts that come after all are not used: the report stays as told.
    text.clear();
    EXPECT_EQ(ReportDxDiag(&text, 0), 1);
    EXPECT_FALSE(Has(text, "---デバイス"));
    EXPECT_EQ(GetDDIVersion(), 99999);
    const std::string after = Report();
    EXPECT_EQ(after.find(told), after.rfind(told));
}

TEST_F(RenderTest, VirtualBackBufferRedirectsDrawsAndCopiesOnSwitchOff)
{
    ASSERT_TRUE(Start(1, 32));
    DDSURFACEDATA* p = &BackBuffer;
    EXPECT_EQ(DDMapBackBuffer(&p), 0);  // off: nothing changes
    EXPECT_EQ(p, &BackBuffer);

    DDFillRectRGB(&BackBuffer, 0, 0, 640, 480, 0xFF000080);
    DDSetVirtualBackBuffer(1);  // switching on copies nothing
    EXPECT_EQ(ReadRGB(&BackBuffer, 0, 0), ReadRGB(&VirBackBuffer, 0, 0)) << "reads of BackBuffer follow the map";
    EXPECT_EQ(DDMapBackBuffer(&p), 1);
    EXPECT_EQ(p, &VirBackBuffer);
    DDSURFACEDATA* other = &WorkSD;
    EXPECT_EQ(DDMapBackBuffer(&other), 0);
    EXPECT_EQ(other, &WorkSD);

    DDFillRectRGB(&BackBuffer, 10, 10, 30, 20, 0xFFFFFF00);  // lands in the virtual buffer
    EXPECT_EQ(ReadRGB(&VirBackBuffer, 15, 15), 0xFFFF00u);
    DDSetVirtualBackBuffer(0);  // switching off copies the frame drawn so far
    EXPECT_EQ(ReadRGB(&BackBuffer, 15, 15), 0xFFFF00u);
    EXPECT_EQ(ReadRGB(&BackBuffer, 39, 29), 0xFFFF00u);
}

TEST_F(RenderTest, TextureSizesFollowTheDeviceRules)
{
    ASSERT_TRUE(Start(1, 32));
    // This device takes any size; the rules of a stricter one are applied
    // through the same flags.
    DDSURFACEDATA sd{};
    ASSERT_TRUE(DDCreateSurface(&sd, 100, 60, 0, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0));
    EXPECT_EQ(sd.nTexWidth, lpDTCon->bPow2 ? 128 : 100);
    DDReleaseSurface(&sd);

    lpDTCon->bPow2 = 1;
    ASSERT_TRUE(DDCreateSurface(&sd, 100, 60, 0, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0));
    EXPECT_EQ(sd.nWidth, 100);
    EXPECT_EQ(sd.nHeight, 60);
    EXPECT_EQ(sd.nTexWidth, 128);
    EXPECT_EQ(sd.nTexHeight, 64);
    DDReleaseSurface(&sd);
    lpDTCon->bSquare = 1;
    ASSERT_TRUE(DDCreateSurface(&sd, 100, 60, 0, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0));
    EXPECT_EQ(sd.nTexWidth, 128);
    EXPECT_EQ(sd.nTexHeight, 128);
    // Drawing from it uses the image part of the texture.
    DDFillRectRGB(&sd, 0, 0, 100, 60, 0xFF00FFFF);
    DDFillRectRGB(&BackBuffer, 0, 0, 640, 480, 0xFF000000);
    DDBltStretch(&BackBuffer, 0, 0, 200, 120, &sd, 0, 0, 100, 60, 0);
    EXPECT_EQ(ReadRGB(&BackBuffer, 199, 119), 0x00FFFFu);
    EXPECT_EQ(ReadRGB(&BackBuffer, 200, 120), 0x000000u);
    DDReleaseSurface(&sd);

    EXPECT_FALSE(DDCheckTextureSize(static_cast<int>(lpDTCon->caps.MaxTextureWidth) + 1, 16));
    EXPECT_TRUE(Has(Report(), "このビデオカードでは横幅"));
    EXPECT_TRUE(DDCheckTextureSize(16, 16));
}

TEST_F(RenderTest, RequiredRendererSurfaceFailureIsAFailedStart)
{
    // Video memory refuses render targets: the renderer's own surfaces fall
    // back to system memory or, where even that fails, the start fails.
    DDDEVICEHOOKS h{};
    h.pfnTextureFault = [](D3DPOOL, DWORD) -> HRESULT { return E_OUTOFMEMORY; };
    DDSetDeviceHooks(&h);
    EXPECT_FALSE(Start(1, 32));
    EXPECT_TRUE(Has(Report(), "VirBackBuffer CreateSurface Err"));
    EXPECT_FALSE(DDIsReady());
    DDSetDeviceHooks(nullptr);
    DDRelease();

    // DirectDraw: the back buffer cannot be made in any memory.
    h = DDDEVICEHOOKS{};
    h.pfnSurfaceFault = [](DWORD) -> HRESULT { return DDERR_OUTOFMEMORY; };
    DDSetDeviceHooks(&h);
    EXPECT_FALSE(Start(0, 32));
    EXPECT_TRUE(Has(Report(), "CreateSurface Video -> System Err"));
    EXPECT_TRUE(Has(Errors(), "CREATESURFACE_ERR"));
    EXPECT_FALSE(DDIsReady());
}

namespace {

// The running test program's path.
std::wstring SelfPath()
{
    wchar_t buf[MAX_PATH];
    GetModuleFileNameW(nullptr, buf, MAX_PATH);
    return buf;
}

// Over the full-screen renderer a box goes through the renderer's own box,
// and the caller learns which button the player chose.
void ExpectBoxAnswered()
{
    bool answered = false;
    cDialogDriver driver(AnswerBox(L"確認", IDNO, &answered));
    const size_t recorded = g_boxes.size();
    EXPECT_EQ(MesBox("続けますか？", "確認", MB_YESNO), IDNO);
    EXPECT_TRUE(answered);
    EXPECT_EQ(g_boxes.size(), recorded);  // not the system box
}

} // namespace

// Exclusive full-screen needs display mode changes, which this X server
// refuses but a Wine virtual desktop accepts: the checks run in a child
// process of this program inside one.
TEST_F(RenderTest, FullScreenInsideAVirtualDesktop)
{
    if (GetEnvironmentVariableW(L"TW_FULLSCREEN_CHILD", nullptr, 0))
        GTEST_SKIP() << "the child itself";
    const std::string dir = m_dir->Path();
    const std::wstring result = SjisToWide(dir + "\\child.txt");
    const std::wstring xml = SjisToWide(dir + "\\child.xml");
    std::wstring cmd = L"C:\\windows\\explorer.exe /desktop=TarnwickFullScreen,800x600 \"" + SelfPath() +
                       L"\" --gtest_filter=RenderTest.FullScreenChild* --gtest_output=xml:" + xml;
    SetEnvironmentVariableW(L"TW_FULLSCREEN_CHILD", result.c_str());
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    BOOL started = CreateProcessW(nullptr, &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi);
    SetEnvironmentVariableW(L"TW_FULLSCREEN_CHILD", nullptr);
    ASSERT_TRUE(started);
    DWORD w = WaitForSingleObject(pi.hProcess, 180000);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    ASSERT_EQ(w, WAIT_OBJECT_0) << "the full-screen child did not end";
    for (const char* part : {"", "Surfaces", "Fonts"})
        EXPECT_EQ(ReadFileText((dir + "\\child.txt" + part).c_str()), "ok")
            << part << ReadFileText((dir + "\\child.xml").c_str());
}

TEST_F(RenderTest, FullScreenChild)
{
    wchar_t result[MAX_PATH];
    if (!GetEnvironmentVariableW(L"TW_FULLSCREEN_CHILD", result, MAX_PATH))
        GTEST_SKIP() << "runs inside the virtual desktop only";
    [&] {
        // DirectDraw, 32 bits, one back buffer (selector 1), then two.
        for (int sel : {1, 2}) {
            ASSERT_TRUE(DDInit(0, Wnd(), 640, 480, 32, 0, 0, sel, 60, 1, nullptr, nullptr, 0, 0));
            EXPECT_EQ(DDGetWindowMode(), 0);
            EXPECT_TRUE(GetWindowLongPtrW(Wnd(), GWL_EXSTYLE) & WS_EX_TOPMOST);
            DDSURFACEDESC2 sd{};
            sd.dwSize = sizeof sd;
            ASSERT_EQ(DDSurfaceOf(&PrimarySurface)->GetSurfaceDesc(&sd), DD_OK);
            EXPECT_EQ(sd.dwBackBufferCount, static_cast<DWORD>(sel));
            EXPECT_EQ(sd.dwWidth, 640u);
            DrawFrame();
            ExpectFrame();
            EXPECT_EQ(DDSurfaceOf(&PrimarySurface)->Flip(nullptr, DDFLIP_WAIT), DD_OK);
            IDirectDrawPalette* pal = nullptr;
            EXPECT_NE(DDSurfaceOf(&PrimarySurface)->GetPalette(&pal), DD_OK);  // not attached above 8 bits
            ExpectBoxAnswered();
            DDRelease();
        }
        // DirectDraw at 16 bits: the format read from the primary surface.
        ASSERT_TRUE(DDInit(0, Wnd(), 640, 480, 16, 0, 0, 1, 60, 1, nullptr, nullptr, 0, 0));
        EXPECT_EQ(g_DD.pfSurface.m_dwRShift, 11u);
        EXPECT_EQ(g_DD.pfSurface.m_dwGMax, 63u);
        EXPECT_EQ(DDFillRectRGB(&BackBuffer, 0, 0, 640, 480, 0xF800), DD_OK);
        EXPECT_EQ(ReadRGB(&BackBuffer, 3, 3), 0xFF0000u);
        DDRelease();
        // DirectDraw at 8 bits: the palette is attached to the primary surface.
        ASSERT_TRUE(DDInit(0, Wnd(), 640, 480, 8, 0, 0, 1, 60, 1, nullptr, nullptr, 0, 0));
        IDirectDrawPalette* pal = nullptr;
        EXPECT_EQ(DDSurfaceOf(&PrimarySurface)->GetPalette(&pal), DD_OK);
        if (pal)
            pal->Release();
        DDFillRect(&BackBuffer, 0, 0, 640, 480, 7);
        cSurfaceLock lock;
        ASSERT_TRUE(lock.Lock(&BackBuffer));
        EXPECT_EQ(GetPixel(lock.Buffer(), 5, 5), 7u);
        lock.Unlock();
        DDRelease();

        // Direct3D, 32 and 16 bits: a full-screen 16-bit back buffer is R5G6B5.
        ASSERT_TRUE(DDInit(1, Wnd(), 640, 480, 32, 0, 0, 1, 60, 0, nullptr, nullptr, 0, 0));
        EXPECT_EQ(lpDTCon->d3dpp.Windowed, FALSE);
        DrawFrame();
        ExpectFrame();
        EXPECT_EQ(DDPresent(0, 0, nullptr), 1);
        ExpectBoxAnswered();
        DDRelease();
        ASSERT_TRUE(DDInit(1, Wnd(), 640, 480, 16, 0, 0, 1, 60, 0, nullptr, nullptr, 0, 0));
        EXPECT_EQ(lpDTCon->fmtBackBuffer, D3DFMT_R5G6B5);
        EXPECT_EQ(lpDTCon->fmtTexture, D3DFMT_A1R5G5B5);
        EXPECT_TRUE(DDIsDirectBackBuffer(&BackBuffer));
        DDFillRectRGB(&BackBuffer, 0, 0, 640, 480, 0xFF00FF00);
        EXPECT_EQ(ReadRGB(&BackBuffer, 7, 7), 0x00FF00u);
        // The pixel route onto the full-screen 16-bit back buffer writes its
        // 5-6-5 pixels: a system-memory red mixed in at half.
        {
            DDSURFACEDATA sys{};
            ASSERT_TRUE(DDCreateSurface(&sys, 16, 16, 0, 1, DTMEMORYTYPE_SYSTEM, nullptr, 0));
            DDFillSurfaceRGB(&sys, 0xFFFF0000);
            EXPECT_TRUE(DDBltAlpha(&BackBuffer, 0, 0, 16, 16, &sys, 0, 0, 0, nullptr, 0));
            cSurfaceLock lock;
            ASSERT_TRUE(lock.Lock(&BackBuffer));
            EXPECT_EQ(GetPixel(lock.Buffer(), 3, 3), 15u << 11 | 31u << 5);
            lock.Unlock();
            DDReleaseSurface(&sys);
        }
        // A lost full-screen device minimises the window without activation.
        DDDEVICEHOOKS h{};
        h.pfnPresent = [](IDirect3DDevice9*) -> HRESULT { return D3DERR_DEVICELOST; };
        DDSetDeviceHooks(&h);
        EXPECT_EQ(DDPresent(0, 0, nullptr), 0);
        EXPECT_TRUE(IsIconic(Wnd()));
        DDSetDeviceHooks(nullptr);
        DDRelease();
    }();
    WriteFileBytes(WideToSjis(result).c_str(), HasFailure() ? std::vector<uint8_t>{'f'} : std::vector<uint8_t>{'o', 'k'});
}

TEST_F(RenderTest, FullScreenChildSurfaces)
{
    wchar_t result[MAX_PATH];
    if (!GetEnvironmentVariableW(L"TW_FULLSCREEN_CHILD", result, MAX_PATH))
        GTEST_SKIP() << "runs inside the virtual desktop only";
    [&] {
        ASSERT_TRUE(WriteFileBytes("sheet.bmp", SheetBmp()));
        ASSERT_TRUE(WriteFileBytes("sheet8.bmp", Sheet8Bmp()));
        ASSERT_TRUE(WriteFileBytes("other8.bmp", MakeBmp(16, 16, 8, std::vector<uint32_t>(256, 5), {0, 0, 0, 0, 0, 0x123456})));
        std::array<DDSURFACEDATA, 2> table{};
        std::array<DDSURFACEINFO, 2> infos{};
        CopyText(infos[0].szFileName, sizeof infos[0].szFileName, "sheet.bmp");
        infos[0].bColorKey = 1;
        CopyText(infos[1].szFileName, sizeof infos[1].szFileName, "E");
        infos[1].nWidth = 20;
        infos[1].nHeight = 10;

        // 16 bits: the 24-bit sheet converted on load. Magenta is the
        // transparent pixel value; as the load key colour (an explicit colour
        // of the system settings) the file's magenta turns into it, otherwise
        // it is moved one step and stays opaque.
        ASSERT_TRUE(DDInit(0, Wnd(), 640, 480, 16, 0, 0, 1, 60, 1, table.data(), infos.data(), 2, 0));
        ASSERT_EQ(SetTrans("sheet.bmp"), 1);
        EXPECT_EQ(g_DD.trans.m_dwPixel, 0xF81Fu);
        const int sheetOnly[] = {0};
        ASSERT_TRUE(DDLoadSurfaces(table.data(), sheetOnly, 1));
        {
            cSurfaceLock lock;
            ASSERT_TRUE(lock.Lock(&table[0]));
            EXPECT_EQ(GetPixel(lock.Buffer(), 0, 0), 0xF81Eu);
        }
        DDSetLoadKey16(255, 0, 255);
        const int both[] = {0, 1};
        ASSERT_TRUE(DDLoadSurfaces(table.data(), both, 2));
        auto Within8 = [](uint32_t got, uint32_t want) {
            for (int s = 0; s < 24; s += 8)
                if (std::abs(static_cast<int>((got >> s) & 0xFF) - static_cast<int>((want >> s) & 0xFF)) > 8)
                    return false;
            return true;
        };
        EXPECT_TRUE(Within8(ReadRGB(&table[0], 10, 10), SheetPixel(10, 10)));
        DDFillRectRGB(&BackBuffer, 0, 0, 640, 480, 0x0841);
        DDBlt(&BackBuffer, 0, 0, kSheetW, kSheetH, &table[0], 0, 0, 1);
        EXPECT_EQ(ReadRGB(&BackBuffer, 1, 1), ReadRGB(&BackBuffer, 100, 100));  // keyed: the fill shows
        EXPECT_TRUE(Within8(ReadRGB(&BackBuffer, 30, 20), SheetPixel(30, 20)));

        // Losing the exclusive mode loses the surfaces; the frame step's
        // restore brings the file back and marks the blank one.
        DDFillSurfaceRGB(&table[1], 0x001F);
        SendMessageW(Wnd(), WM_ACTIVATEAPP, FALSE, 0);
        SendMessageW(Wnd(), WM_ACTIVATEAPP, TRUE, 0);
        if (DDSurfaceOf(&PrimarySurface)->IsLost() == DDERR_SURFACELOST) {
            EXPECT_TRUE(DDRestore());
            EXPECT_EQ(DDSurfaceOf(&PrimarySurface)->IsLost(), DD_OK);
            EXPECT_TRUE(Within8(ReadRGB(&table[0], 10, 10), SheetPixel(10, 10)));
            if (table[1].nMemType == 0) {
                EXPECT_EQ(table[1].bLost, 1);
            }
        } else {
            ADD_FAILURE() << "the surfaces were not lost";
        }
        // Other kinds of file at 16 bits: a 16-bit file keeps its channels
        // exactly; indices past the colour table draw transparent.
        ASSERT_TRUE(WriteFileBytes("past.bmp", PastTableBmp()));
        const std::vector<uint8_t> f565 = MakeHandFile(Spec(40, 16, 3, false, 0xF800, 0x7E0, 0x1F), 9, 5);
        ASSERT_TRUE(WriteFileBytes("f565.bmp", f565));
        DDSURFACEDATA kinds[2]{};
        ASSERT_EQ(DDCreateSurfaceFromFile(&kinds[0], "past.bmp", 1, 16, 0, 0, nullptr, 0, 0, 0, 0), 0);
        ASSERT_EQ(DDCreateSurfaceFromFile(&kinds[1], "f565.bmp", 0, 16, 0, 0, nullptr, 0, 0, 0, 0), 0);
        DDFillRectRGB(&BackBuffer, 0, 0, 640, 480, 0x0841);
        DDBlt(&BackBuffer, 0, 0, 16, 8, &kinds[0], 0, 0, 1);
        EXPECT_EQ(ReadRGB(&BackBuffer, 12, 3), ReadRGB(&BackBuffer, 100, 100));
        EXPECT_TRUE(Within8(ReadRGB(&BackBuffer, 2, 3), PastTableColor(PastTableIndex(2, 3))));
        {
            cBmpImage img;
            ASSERT_TRUE(ReadBmpMemory(f565.data(), f565.size(), "f565.bmp", &img));
            cSurfaceLock lock;
            ASSERT_TRUE(lock.Lock(&kinds[1]));
            for (int y = 0; y < 5; ++y)
                for (int x = 0; x < 9; ++x) {
                    const uint32_t c = GetPixel(img.Pixels(), x, y);
                    const uint32_t want = (c >> 19 & 31) << 11 | (c >> 10 & 63) << 5 | (c >> 3 & 31);
                    ASSERT_EQ(GetPixel(lock.Buffer(), x, y), want) << x << "," << y;
                }
        }
        DDReleaseSurface(&kinds[0]);
        DDReleaseSurface(&kinds[1]);
        // Effects at 16 bits: the even mix through 8-bit channels; the fade
        // mixes the snapshot taken on its first call with the colour.
        {
            auto px565 = [](uint32_t r, uint32_t g, uint32_t b) { return r << 11 | g << 5 | b; };
            auto at = [](int x, int y) {
                cSurfaceLock lock;
                return lock.Lock(&BackBuffer) ? GetPixel(lock.Buffer(), x, y) : 0xFFFFFFFFu;
            };
            DDSURFACEDATA green{};
            ASSERT_TRUE(DDCreateSurface(&green, 16, 16, 0, 1, 0, nullptr, 0));
            DDFillSurfaceRGB(&green, px565(0, 63, 0));
            DDFillRectRGB(&BackBuffer, 0, 0, 640, 480, px565(31, 0, 0));
            EXPECT_TRUE(DDBltAlpha(&BackBuffer, 0, 0, 16, 16, &green, 0, 0, 0, nullptr, 200));
            EXPECT_EQ(at(3, 3), px565(15, 31, 0));
            EXPECT_FALSE(DDFadeOut(DDCurrentPalette(), 0, 255, 0, 0, 0, 45, DDSavedPalette(), 0));
            EXPECT_EQ(at(100, 100), px565(31, 0, 0));
            EXPECT_FALSE(DDFadeOut(DDCurrentPalette(), 0, 255, 0, 0, 0, 45, DDSavedPalette(), 0));
            EXPECT_EQ(at(100, 100), px565(21, 0, 0));  // 255 x 181 / 256, narrowed
            EXPECT_TRUE(DDFadeOut(DDCurrentPalette(), 0, 255, 0, 0, 0, 45, DDSavedPalette(), 0));
            EXPECT_EQ(at(100, 100), 0u);
            DDReleaseSurface(&green);
        }
        DDRelease();

        // 8 bits: the palette of the 8-bit file goes to the hardware palette;
        // the file's indices are copied as they are.
        ASSERT_TRUE(DDInit(0, Wnd(), 640, 480, 8, 0, 0, 1, 60, 1, nullptr, nullptr, 0, 0));
        ASSERT_TRUE(DDLoadPaletteFromFile(DDCurrentPalette(), "sheet8.bmp", 0));
        EXPECT_EQ(DDCurrentPalette()[0].m_cbFlags, PC_EXPLICIT);
        EXPECT_EQ(DDCurrentPalette()[100].m_cbFlags, PC_RESERVED);
        PALETTEENTRY hw[256];
        ASSERT_EQ(g_DD.lpDDPal->GetEntries(0, 0, 256, hw), DD_OK);
        EXPECT_EQ(hw[5].peRed, 20);
        EXPECT_EQ(hw[5].peGreen, 235);
        DDSURFACEDATA sd{};
        ASSERT_EQ(DDCreateSurfaceFromFile(&sd, "sheet8.bmp", 0, 8, 0, 0, nullptr, 0, 0, 0, 0), 0);
        {
            cSurfaceLock lock;
            ASSERT_TRUE(lock.Lock(&sd));
            int bad = 0;
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 32; ++x)
                    bad += GetPixel(lock.Buffer(), x, y) != static_cast<uint32_t>(Sheet8Index(x, y));
            EXPECT_EQ(bad, 0);
        }
        // A bitmap of another size copies nothing and leaves the descriptor's size.
        EXPECT_TRUE(CopyBitmap(&sd, "other8.bmp", 8, nullptr, 0, 0));
        EXPECT_NE(Errors().find("CopyBitmap Err other8.bmp Surface(32,16) Bmp(16,16)"), std::string::npos);
        EXPECT_EQ(sd.nWidth, 32);
        {
            cSurfaceLock lock;
            ASSERT_TRUE(lock.Lock(&sd));
            EXPECT_EQ(GetPixel(lock.Buffer(), 3, 3), static_cast<uint32_t>(Sheet8Index(3, 3)));
        }
        // Indices past the colour table become the transparent index.
        ASSERT_EQ(DDCreateSurfaceFromFile(&sd, "past.bmp", 1, 8, 0, 0, nullptr, 0, 0, 0, 0), 0);
        {
            cSurfaceLock lock;
            ASSERT_TRUE(lock.Lock(&sd));
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 16; ++x)
                    ASSERT_EQ(GetPixel(lock.Buffer(), x, y),
                              x < 8 ? static_cast<uint32_t>(PastTableIndex(x, y)) : g_DD.trans.m_dwPixel)
                        << x << "," << y;
        }
        DDReleaseSurface(&sd);
        // Effects at 8 bits: translucency and colour change through the blend
        // table; the fade blends the hardware palette toward the colour.
        {
            std::vector<uint8_t> table(65536);
            for (size_t i = 0; i < table.size(); ++i)
                table[i] = static_cast<uint8_t>((i >> 8) * 3 + (i & 255));
            ASSERT_TRUE(WriteFileBytes("hbt01.dat", table));
            std::vector<uint8_t> loaded(65536);
            ASSERT_TRUE(DDLoadBlendTable(loaded.data(), "hbt01.dat"));
            DDSURFACEDATA five{};
            ASSERT_TRUE(DDCreateSurface(&five, 16, 16, 0, 1, 0, nullptr, 0));
            DDFillSurfaceRGB(&five, 5);
            DDFillRectRGB(&BackBuffer, 0, 0, 640, 480, 9);
            EXPECT_TRUE(DDBltAlpha(&BackBuffer, 0, 0, 16, 16, &five, 0, 0, 0, loaded.data(), 0));
            EXPECT_TRUE(DDBltColorChange(&BackBuffer, 20, 0, 16, 16, &five, 0, 0, 0, DDCurrentPalette(), nullptr, 7, 2));
            {
                cSurfaceLock lock;
                ASSERT_TRUE(lock.Lock(&BackBuffer));
                EXPECT_EQ(GetPixel(lock.Buffer(), 3, 3), table[9 * 256 + 5]);
                EXPECT_EQ(GetPixel(lock.Buffer(), 23, 3), table[table[5 * 256 + 7] * 256 + 7]);
            }
            cPalEntry src[256];
            std::copy(DDCurrentPalette(), DDCurrentPalette() + 256, src);
            EXPECT_FALSE(DDFadeOut(DDCurrentPalette(), 10, 245, 255, 0, 0, 45, src, 0));
            EXPECT_FALSE(DDFadeOut(DDCurrentPalette(), 10, 245, 255, 0, 0, 45, src, 0));
            PALETTEENTRY hw[256];
            ASSERT_EQ(g_DD.lpDDPal->GetEntries(0, 0, 256, hw), DD_OK);
            EXPECT_EQ(hw[100].peRed, (255 * 75 + 181 * src[100].m_cbRed) >> 8);
            EXPECT_EQ(hw[100].peGreen, (181 * src[100].m_cbGreen) >> 8);
            EXPECT_EQ(hw[5].peGreen, src[5].m_cbGreen) << "outside the range";
            EXPECT_TRUE(DDFadeOut(DDCurrentPalette(), 10, 245, 255, 0, 0, 45, src, 0));
            ASSERT_EQ(g_DD.lpDDPal->GetEntries(0, 0, 256, hw), DD_OK);
            EXPECT_EQ(hw[100].peRed, 255);
            EXPECT_EQ(hw[100].peGreen, 0);
            DDReleaseSurface(&five);
        }
        DDRelease();
    }();
    WriteFileBytes((WideToSjis(result) + "Surfaces").c_str(),
                   HasFailure() ? std::vector<uint8_t>{'f'} : std::vector<uint8_t>{'o', 'k'});
}
