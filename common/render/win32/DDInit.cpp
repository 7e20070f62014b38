// Renderer start-up and release in both modes.
#include "common/render/win32/DDState.h"

#include <cstring>

#include "common/log/Log.h"
#include "common/platform/Sys.h"
#include "common/render/DDBlt.h"
#include "common/render/DDReport.h"
#include "common/util/MesBox.h"
#include "common/util/Timer.h"

DDRENDERSTATE g_DD{};
// Non-null from DDInitD3D until DDRelease. Its presence, not g_DD.bD3D, is what IsDirect3DMode and
// functions such as DDIsPrimaryLost test to tell the two modes apart.
DTCONTEXT* lpDTCon = nullptr;
IDirect3DDevice9* lpDevice = nullptr;
DDSURFACEDATA BackBuffer{};
DDSURFACEDATA VirBackBuffer{};
DDSURFACEDATA WorkSD{};
DDSURFACEDATA PrimarySurface{};
DDSURFACEDATA FadeSurface{};

namespace {

DDDEVICEHOOKS g_hooks{};

void SetSize(DDSURFACEDATA* lpSD, int w, int h, int nMemType)
{
    lpSD->nWidth = lpSD->nTexWidth = w;
    lpSD->nHeight = lpSD->nTexHeight = h;
    lpSD->nMemType = nMemType;
}

void HideCursor()
{
    // ShowCursor moves a counter and returns its new value; the cursor is hidden only below zero.
    // From a count of 1 the loop gets 0, then -1, and stops, so one call would not have been
    // enough.
    while (ShowCursor(FALSE) >= 0) {
    }
}

HRESULT CreateDevice(DWORD behaviour, IDirect3DDevice9** out)
{
    // Both routes take lpDTCon->d3dpp by address, so the context must exist and its parameters be
    // filled in before this is called.
    if (g_hooks.pfnCreateDevice)
        return g_hooks.pfnCreateDevice(g_DD.lpD3D, 0, D3DDEVTYPE_HAL, g_DD.hWnd, behaviour, &lpDTCon->d3dpp, out);
    return g_DD.lpD3D->CreateDevice(0, D3DDEVTYPE_HAL, g_DD.hWnd, behaviour, &lpDTCon->d3dpp, out);
}

// Creates the palette object from 256 entries; a DirectDraw start-up step.
bool CreateDDPalette(const PALETTEENTRY* entries)
{
    return SUCCEEDED(g_DD.lpDD->CreatePalette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, const_cast<PALETTEENTRY*>(entries),
                                              &g_DD.lpDDPal, nullptr));
}

IDirectDrawSurface7* CreatePrimary(DWORD flags, DWORD caps, DWORD backBuffers)
{
    // DirectDraw refuses a descriptor whose dwSize is not set. The back buffer count is read only
    // when flags holds DDSD_BACKBUFFERCOUNT, which is why the windowed start can pass 0. The
    // caller owns the returned surface.
    DDSURFACEDESC2 sd{};
    sd.dwSize = sizeof sd;
    sd.dwFlags = flags;
    sd.ddsCaps.dwCaps = caps;
    sd.dwBackBufferCount = backBuffers;
    IDirectDrawSurface7* s = nullptr;
    if (FAILED(g_DD.lpDD->CreateSurface(&sd, &s, nullptr)))
        return nullptr;
    return s;
}

bool IsDirect3DMode() { return lpDTCon != nullptr; }

void DrawPacingReadout(const void* lpFont, int x, int y, const char* text)
{
    DDBltText(&BackBuffer, x, y, 8, 16, static_cast<DDSURFACEDATA*>(const_cast<void*>(lpFont)), text);
}

int FullScreenBox(const char* text, const char* caption, UINT type) { return DDMesBox(text, caption, type); }

LONG ChangeDisplay(DEVMODEW* lpMode, DWORD dwFlags)
{
    if (g_hooks.pfnChangeDisplaySettings)
        return g_hooks.pfnChangeDisplaySettings(lpMode, dwFlags);
    return ChangeDisplaySettingsW(lpMode, dwFlags);
}

// The desktop's own display settings back, when the start-up changed them.
void RestoreDesktopDisplay()
{
    // A null mode without flags makes Windows return to the settings stored in the registry. The
    // flag limits this to a change DDInitD3D really made, and clearing it makes a second call do
    // nothing.
    if (g_DD.bDisplayChanged) {
        ChangeDisplay(nullptr, 0);
        g_DD.bDisplayChanged = false;
    }
}

// A program that ends with the renderer still running gets its desktop back too.
struct cDisplayRestoreAtExit {
    // g_DD is defined earlier in this file and so is destroyed after this object: its flag can
    // still be read here. After a normal DDRelease the flag is already false and nothing happens.
    ~cDisplayRestoreAtExit() { RestoreDesktopDisplay(); }
} g_displayRestoreAtExit;

} // namespace

// The hooks are copied, so the caller's struct need not outlive the call. Null puts back an empty
// set, and the device and display calls go to the system again.
void DDSetDeviceHooks(const DDDEVICEHOOKS* lpHooks) { g_hooks = lpHooks ? *lpHooks : DDDEVICEHOOKS{}; }
const DDDEVICEHOOKS& DDHooks() { return g_hooks; }

bool DDIsReady() { return g_DD.bReady != 0; }
int DDGetBpp() { return g_DD.nBpp; }
const DDSURFACEINFO* DDGetSurfaceInfos(int* lpCount)
{
    // Without a table the count is reported as 0, even if DDInit was given another number.
    if (lpCount)
        *lpCount = g_DD.lpInfos ? g_DD.nCount : 0;
    return g_DD.lpInfos;
}
int DDGetWindowMode() { return g_DD.nWindowMode; }
int DDGetScreenWidth() { return g_DD.nWidth; }
int DDGetScreenHeight() { return g_DD.nHeight; }
cPalEntry* DDCurrentPalette() { return g_DD.palCurrent; }
cPalEntry* DDSavedPalette() { return g_DD.palSaved; }

bool DDCheckInitError(int nCode)
{
    // Indexed by the start-up code, so the order must follow the values of the error constants.
    // Code 10 logs "CLIPPER_ERR" and gives false; 0, the entries without a name (8 and 9) and
    // anything outside 1 to 12 give true.
    static const char* const names[] = {nullptr, "CREATEEX_ERR", "SETCOOPLEVEL_ERR", "SETDISPLAYMODE_ERR",
                                        "CREATESURFACE_ERR", "GETATTACHEDSURFACE_ERR", "CREATEPALETTE_ERR",
                                        "SETPALETTE_ERR", nullptr, nullptr, "CLIPPER_ERR", "SETHWND_ERR",
                                        "SETCLIPPER_ERR"};
    if (nCode > 0 && nCode < 13 && names[nCode]) {
        ErrorLog(names[nCode]);
        return false;
    }
    return true;
}

bool DDInit(int bD3D, HWND hWnd, int nWidth, int nHeight, int nBpp, int bVSync, int nWindowMode,
            int nBackBufferSel, int nRefreshRate, int bUseRefreshRate, DDSURFACEDATA* lpSurfaces,
            DDSURFACEINFO* lpInfos, int nCount, int nUnused)
{
    // A renderer still running is released before the new arguments replace
    // its surface table: release must reach the table the old surfaces live in.
    if (g_DD.bStarted || g_DD.lpD3D || g_DD.lpDD || lpDTCon || g_DD.lpDDCon)
        DDRelease();
    // Stored before either start function runs: they read the window mode, vertical sync and
    // refresh rate from g_DD rather than from parameters, and DDRelease needs the surface table if
    // the start fails.
    g_DD.bD3D = bD3D;
    g_DD.hWnd = hWnd;
    g_DD.nWidth = nWidth;
    g_DD.nHeight = nHeight;
    g_DD.nBpp = nBpp;
    g_DD.bVSync = bVSync;
    g_DD.nWindowMode = nWindowMode;
    g_DD.nBackBufferSel = nBackBufferSel;
    g_DD.nRefreshRate = nRefreshRate;
    g_DD.bUseRefreshRate = bUseRefreshRate;
    g_DD.lpSurfaces = lpSurfaces;
    g_DD.lpInfos = lpInfos;
    g_DD.nCount = nCount;

    bool ok = false;
    if (bD3D) {
        ok = DDInitD3D(hWnd, nWidth, nHeight, nBpp, nBackBufferSel) != 0;
    } else if (nWindowMode == 0) {
        g_DD.lpDDCon = new DDCONTEXT{};
        g_DD.trans = cTransmit{};
        // Kept so that release (or a failed start) gives the window back its
        // caption, border and place among the other windows.
        g_DD.savedStyle = GetWindowLongPtrW(hWnd, GWL_STYLE);
        g_DD.savedExStyle = GetWindowLongPtrW(hWnd, GWL_EXSTYLE);
        g_DD.bWindowStylesSaved = true;
        SetWindowLongPtrW(hWnd, GWL_EXSTYLE, WS_EX_TOPMOST);
        SetWindowLongPtrW(hWnd, GWL_STYLE, WS_POPUP);
        ok = DDCheckInitError(DDInitFullScreen(hWnd, nWidth, nHeight, nBpp, nBackBufferSel));
    } else {
        g_DD.lpDDCon = new DDCONTEXT{};
        g_DD.trans = cTransmit{};
        ok = DDCheckInitError(DDInitWindow(hWnd));
    }
    if (!ok) {
        // Nothing of a failed start stays behind: no DirectDraw object holding
        // exclusive mode, no context, no changed window or display.
        DDRelease();
        return false;
    }
    // Marked only once the start function has succeeded, so DDIsReady stays false while the
    // renderer is still being built.
    g_DD.bReady = 1;
    g_DD.bStarted = 1;
    SetFramePacingHooks(IsDirect3DMode, DrawPacingReadout);
    // Over a full-screen renderer a system box would stay hidden behind it.
    SetFullScreenBox(g_DD.nWindowMode == 0 ? FullScreenBox : nullptr);
    return true;
}

// Returns 1 on success and 0 on failure. A failure after the Direct3D object exists leaves the
// partly built state in g_DD, lpDTCon and lpDevice; DDInit clears it with DDRelease, and a direct
// caller has to do the same.
int DDInitD3D(HWND hWnd, int nWidth, int nHeight, int nBpp, int nBackBufferSel)
{
    // A renderer still running (a second start without release) is released
    // first, so nothing of it leaks or stays bound to the old device.
    if (g_DD.lpD3D || g_DD.lpDD)
        DDRelease();
    g_DD.bD3D = 1;

    // Refused before anything is made or the desktop's rate is changed: a
    // refusal leaves the display as it was for the DirectDraw start after it.
    int nDDI = GetDDIVersion();
    // GetDDIVersion gives 0 when the component library did not start, which is refused here, but
    // 99999 when no version number could be read, which passes. So missing driver information does
    // not block Direct3D, while a reported 8 does.
    if (nDDI < 9) {
        ReportLogErr("ビデオカードのドライバがDirectX9をサポートしていません！ %d", nDDI);
        return 0;
    }
    g_DD.lpD3D = Direct3DCreate9(D3D_SDK_VERSION);
    if (!g_DD.lpD3D) {
        ReportLogErr("ビデオカードがDirectX9をサポートしていません！");
        return 0;
    }
    lpDTCon = new DTCONTEXT();
    g_DD.trans = cTransmit{};
    lpDTCon->dwDiffuse = 0xFFFFFFFF;
    lpDTCon->dwColorOp = D3DTOP_MODULATE;
    lpDTCon->dwAlphaOp = D3DTOP_MODULATE;
    lpDTCon->nAdapter = 0;
    lpDTCon->devType = D3DDEVTYPE_HAL;

    D3DPRESENT_PARAMETERS& pp = lpDTCon->d3dpp;
    if (g_DD.nWindowMode == 1) {
        pp.Windowed = TRUE;
        // In a window a zero size makes Direct3D take the client area of the window, and the
        // refresh rate has to be 0.
        pp.BackBufferWidth = 0;
        pp.BackBufferHeight = 0;
        pp.FullScreen_RefreshRateInHz = 0;
        if (g_DD.bVSync) {
            // Vertical sync paces at the display's rate: ask the desktop for 60 Hz.
            DEVMODEW dm{};
            dm.dmSize = sizeof dm;
            dm.dmFields = DM_DISPLAYFREQUENCY;
            dm.dmDisplayFrequency = 60;
            // CDS_TEST only asks whether the mode would be accepted. bDisplayChanged is set after
            // the real change succeeds, so RestoreDesktopDisplay never resets a display that was
            // left alone.
            if (ChangeDisplay(&dm, CDS_TEST) == DISP_CHANGE_SUCCESSFUL) {
                LONG r = ChangeDisplay(&dm, CDS_FULLSCREEN);
                if (r != 0)
                    ReportLogErr("ChangeDisplaySettings Err = %x", static_cast<unsigned>(r));
                else
                    g_DD.bDisplayChanged = true;
            }
        }
    } else {
        pp.Windowed = FALSE;
        pp.BackBufferWidth = static_cast<UINT>(nWidth);
        pp.BackBufferHeight = static_cast<UINT>(nHeight);
        // Full screen runs at a fixed 60 Hz in this mode; the refresh rate given to DDInit is not
        // consulted here.
        pp.FullScreen_RefreshRateInHz = 60;
    }
    pp.PresentationInterval = g_DD.bVSync ? D3DPRESENT_INTERVAL_DEFAULT : D3DPRESENT_INTERVAL_IMMEDIATE;
    pp.BackBufferCount = 1;
    pp.MultiSampleType = D3DMULTISAMPLE_NONE;
    // With no device window named, Direct3D presents to the focus window, which CreateDevice
    // passes as g_DD.hWnd.
    pp.hDeviceWindow = nullptr;
    pp.EnableAutoDepthStencil = FALSE;
    // Without this flag the back buffer's pixels cannot be locked. Direct3D does not allow it
    // together with multisampling, so MultiSampleType has to stay at NONE.
    pp.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;

    if (FAILED(g_DD.lpD3D->GetDeviceCaps(0, D3DDEVTYPE_HAL, &lpDTCon->caps)))
        ErrorLog("GetDeviceCaps Err");
    const D3DCAPS9& caps = lpDTCon->caps;
    // D3DSWAPEFFECT_COPY permits only a single back buffer, so raising BackBufferCount above 1
    // would break the drivers that take this branch.
    pp.SwapEffect = (caps.Caps3 & D3DCAPS3_ALPHA_FULLSCREEN_FLIP_OR_DISCARD) ? D3DSWAPEFFECT_DISCARD
                                                                              : D3DSWAPEFFECT_COPY;
    lpDTCon->bPow2 = (caps.TextureCaps & D3DPTEXTURECAPS_POW2) ? 1 : 0;
    lpDTCon->bSquare = (caps.TextureCaps & D3DPTEXTURECAPS_SQUAREONLY) ? 1 : 0;

    cD3DFormats fmts{};
    if (!D3DFormatsForDepth(nBpp, g_DD.nWindowMode, &fmts)) {
        ReportLogErr("Direct3Dでは%dビットカラーは使えません", nBpp);
        return 0;
    }
    lpDTCon->fmtBackBuffer = static_cast<D3DFORMAT>(fmts.m_dwBackBufferFormat);
    lpDTCon->fmtTexture = static_cast<D3DFORMAT>(fmts.m_dwTextureFormat);
    g_DD.pfSurface = fmts.m_surface;
    g_DD.pfBack = fmts.m_backBuffer;
    lpDTCon->fmtDisplay = lpDTCon->fmtBackBuffer;
    pp.BackBufferFormat = lpDTCon->fmtBackBuffer;
    // Direct3D ignores this format while EnableAutoDepthStencil is FALSE; turning that on would
    // need a real depth format here.
    pp.AutoDepthStencilFormat = lpDTCon->fmtBackBuffer;

    // Hardware vertex processing is tried first, then software processing on the same adapter for
    // those that lack it. Success also requires a non-null device, and the pointer is cleared
    // before the second try and after a final failure, so nothing stale is released later.
    HRESULT hr = CreateDevice(D3DCREATE_HARDWARE_VERTEXPROCESSING, &lpDevice);
    if (SUCCEEDED(hr) && lpDevice) {
        ReportLog("%s", "Device HAL-HARD");
    } else {
        lpDevice = nullptr;
        hr = CreateDevice(D3DCREATE_SOFTWARE_VERTEXPROCESSING, &lpDevice);
        if (SUCCEEDED(hr) && lpDevice) {
            ReportLog("%s", "Device HAL-SOFT");
        } else {
            lpDevice = nullptr;
            ErrorLog("CreateDevice Err");
            return 0;
        }
    }
    ReportLog("%s", nBpp == 32 ? "X8R8G8B8" : (lpDTCon->fmtBackBuffer == D3DFMT_R5G6B5 ? "R5G6B5" : "A1R5G5B5"));

    DDSetRenderStates();
    DDResetDiffuse();
    DDResetColorOp();
    DDResetAlphaOp();

    // BackBuffer describes a surface the device already owns, so its fields are filled by hand
    // instead of by DDCreateSurface. DDAllocTextureData must come before lpDT is used. Serial 0 is
    // kept for it, and nNextSerial starts at 1.
    ClearSurfaceData(&BackBuffer);
    DDAllocTextureData(&BackBuffer);
    CopyText(BackBuffer.szSurfaceType, sizeof BackBuffer.szSurfaceType, "BackBuffer");
    SetSize(&BackBuffer, nWidth, nHeight, 0);
    DTDATA* dt = BackBuffer.lpDT;
    dt->nSerial = 0;
    dt->nMemType = DTMEMORYTYPE_VIDEO_RT;
    dt->bRenderTarget = 1;
    // Room for four vertices, one quad: DDDrawEffectQuad copies exactly that many into a surface's
    // buffer and draws them as a strip of two triangles.
    hr = lpDevice->CreateVertexBuffer(4 * sizeof(DTVERTEX), D3DUSAGE_WRITEONLY, kDTVertexFVF, D3DPOOL_MANAGED,
                                      &dt->lpVB, nullptr);
    if (FAILED(hr)) {
        ReportLogErr("Back CreateVertexBuffer Err %x", static_cast<unsigned>(hr));
        return 0;
    }
    // GetBackBuffer adds a reference to the surface, which has to be given back before the device
    // can go away.
    if (FAILED(lpDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &dt->lpSurface)) || !dt->lpSurface) {
        // Without the back buffer nothing can be drawn: a failure, not a start.
        ReportLogErr("GetBackBuffer Err");
        return 0;
    }
    dt->lpSurface->GetDesc(&dt->desc);
    lpDTCon->nNextSerial = 1;
    lpDTCon->nFontCount = 0;

    ClearSurfaceData(&VirBackBuffer);
    DDAllocTextureData(&VirBackBuffer);
    DDSetVirtualBackBuffer(0);
    lpDTCon->bVirtualCopy = 0;
    // The effects and the fill batch need both; a renderer without them is
    // reported as a failed start (the shell then falls back to DirectDraw).
    if (!DDCreateSurface(&VirBackBuffer, nWidth, nHeight, 0, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0)) {
        ReportLogErr("VirBackBuffer CreateSurface Err");
        return 0;
    }
    CopyText(VirBackBuffer.szSurfaceType, sizeof VirBackBuffer.szSurfaceType, "VirBackBuffer");
    ClearSurfaceData(&WorkSD);
    if (!DDCreateSurface(&WorkSD, nWidth, nHeight, 0, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0)) {
        ReportLogErr("WorkSD CreateSurface Err");
        return 0;
    }
    CopyText(WorkSD.szSurfaceType, sizeof WorkSD.szSurfaceType, "WorkSD");

    // Done last, so a start that fails earlier leaves the cursor counter untouched.
    if (g_DD.nWindowMode == 0)
        HideCursor();
    return 1;
}

void DDSetRenderStates()
{
    if (!lpDevice)
        return;
    // With culling off, a quad is drawn whichever way its vertices wind, so mirrored ones still
    // appear. With the depth test off, the order of the draw calls alone decides what is on top.
    lpDevice->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    lpDevice->SetRenderState(D3DRS_ZENABLE, FALSE);
    lpDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    // The result is source times alpha plus destination times one minus alpha: white at alpha 128
    // over black comes out at about 128.
    lpDevice->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    lpDevice->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    lpDevice->SetRenderState(D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1);
    lpDevice->SetRenderState(D3DRS_COLORVERTEX, TRUE);
    for (DWORD s = 0; s < 2; ++s) {
        lpDevice->SetSamplerState(s, D3DSAMP_ADDRESSU, D3DTADDRESS_WRAP);
        lpDevice->SetSamplerState(s, D3DSAMP_ADDRESSV, D3DTADDRESS_WRAP);
        // Point filtering takes the nearest texel, so neighbouring pixels do not blend into each
        // other when a texture is drawn.
        lpDevice->SetSamplerState(s, D3DSAMP_MINFILTER, D3DTEXF_POINT);
        lpDevice->SetSamplerState(s, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
    }
}

// Returns DDINIT_OK or the code of the step that failed, for DDCheckInitError to log. Nothing is
// undone here on failure. Exclusive mode must be obtained before the display mode is set and the
// flipping chain is made, since both depend on it.
int DDInitFullScreen(HWND hWnd, int nWidth, int nHeight, int nBpp, int nBackBufferSel)
{
    ClearSurfaceData(&BackBuffer);
    ClearSurfaceData(&PrimarySurface);
    ClearSurfaceData(&FadeSurface);
    SetSize(&BackBuffer, nWidth, nHeight, 0);
    SetSize(&PrimarySurface, nWidth, nHeight, 0);
    SetSize(&FadeSurface, nWidth, nHeight, 1);

    if (FAILED(DirectDrawCreateEx(nullptr, reinterpret_cast<void**>(&g_DD.lpDD), IID_IDirectDraw7, nullptr))) {
        g_DD.lpDD = nullptr;
        ReportLogErr("DirectDrawCreateEx Err");
        return CREATEEX_ERR;
    }
    if (FAILED(g_DD.lpDD->SetCooperativeLevel(hWnd, DDSCL_FULLSCREEN | DDSCL_ALLOWREBOOT | DDSCL_EXCLUSIVE))) {
        ReportLogErr("SetCooperativeLevel Err");
        return SETCOOPLEVEL_ERR;
    }
    // Starting from a failure makes the second call run when no rate was asked for. When one was
    // asked for and refused, the same call retries with rate 0, which leaves the choice to the
    // driver.
    HRESULT hr = E_FAIL;
    if (g_DD.bUseRefreshRate)
        hr = g_DD.lpDD->SetDisplayMode(nWidth, nHeight, nBpp, g_DD.nRefreshRate, 0);
    if (FAILED(hr))
        hr = g_DD.lpDD->SetDisplayMode(nWidth, nHeight, nBpp, 0, 0);
    if (FAILED(hr)) {
        ReportLogErr("SetDisplayMode Err");
        return SETDISPLAYMODE_ERR;
    }
    DDAllocTextureData(&PrimarySurface);
    // A selection of 1 gives one back buffer (double buffering); any other value gives two (triple
    // buffering).
    PrimarySurface.lpDD->lpSurface = CreatePrimary(DDSD_CAPS | DDSD_BACKBUFFERCOUNT,
                                                   DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX,
                                                   nBackBufferSel == 1 ? 1 : 2);
    if (!PrimarySurface.lpDD->lpSurface) {
        ReportLogErr("Primary CreateSurface Err");
        return CREATESURFACE_ERR;
    }
    DDAllocTextureData(&BackBuffer);
    // The back buffer is fetched from the primary's own flipping chain, not created apart, because
    // Flip can only exchange surfaces of that chain.
    DDSCAPS2 caps{};
    caps.dwCaps = DDSCAPS_BACKBUFFER;
    if (FAILED(PrimarySurface.lpDD->lpSurface->GetAttachedSurface(&caps, &BackBuffer.lpDD->lpSurface))) {
        BackBuffer.lpDD->lpSurface = nullptr;
        ReportLogErr("GetAttachedSurface Err");
        return GETATTACHEDSURFACE_ERR;
    }
    if (!DDCreateSurface(&FadeSurface, nWidth, nHeight, 0, 1, DTMEMORYTYPE_SYSTEM, nullptr, 0))
        return CREATESURFACE_ERR;

    // A placeholder until the game's palette is loaded.
    PALETTEENTRY pe[256];
    // Red and green both rise with the index and blue stays 0, so entry 100 is (100, 100, 0).
    // Entry 0 then becomes pure blue.
    for (int i = 0; i < 256; ++i)
        pe[i] = PALETTEENTRY{static_cast<BYTE>(i), static_cast<BYTE>(i), 0, PC_RESERVED};
    pe[0].peBlue = 255;
    if (!CreateDDPalette(pe)) {
        ReportLogErr("CreatePalette Err");
        return CREATEPALETTE_ERR;
    }
    // Above 8 bits the pixels hold colours, so the channel layout is read instead of attaching the
    // palette. At 8 bits the pixels are palette indices and the primary needs it.
    if (nBpp > 8) {
        DDGetPixelFormat(&g_DD.pfSurface);
    } else if (FAILED(PrimarySurface.lpDD->lpSurface->SetPalette(g_DD.lpDDPal))) {
        ReportLogErr("SetPalette Err");
        return SETPALETTE_ERR;
    }
    HideCursor();
    return DDINIT_OK;
}

// Returns codes like DDInitFullScreen. The surfaces take the size of the window's client area, not
// the width and height given to DDInit.
int DDInitWindow(HWND hWnd)
{
    RECT rc{};
    GetClientRect(hWnd, &rc);
    POINT a{rc.left, rc.top}, b{rc.right, rc.bottom};
    ClientToScreen(hWnd, &a);
    ClientToScreen(hWnd, &b);
    // The client rectangle in screen coordinates: a 640 by 480 area whose corner lies at (100, 50)
    // gives {100, 50, 740, 530}.
    g_DD.rcClient = RECT{a.x, a.y, b.x, b.y};
    const int cw = rc.right - rc.left, ch = rc.bottom - rc.top;
    ClearSurfaceData(&BackBuffer);
    ClearSurfaceData(&PrimarySurface);
    ClearSurfaceData(&FadeSurface);
    SetSize(&BackBuffer, cw, ch, 0);
    SetSize(&PrimarySurface, cw, ch, 0);
    SetSize(&FadeSurface, cw, ch, 1);

    HDC dc = GetDC(hWnd);
    g_DD.nDesktopBpp = GetDeviceCaps(dc, BITSPIXEL);
    ReleaseDC(hWnd, dc);
    // In a window every surface takes the desktop's format, whatever depth was
    // asked for: pixels are written in the depth the surfaces really have.
    g_DD.nBpp = g_DD.nDesktopBpp;

    if (FAILED(DirectDrawCreateEx(nullptr, reinterpret_cast<void**>(&g_DD.lpDD), IID_IDirectDraw7, nullptr))) {
        g_DD.lpDD = nullptr;
        ReportLogErr("DirectDrawCreateEx Err");
        return CREATEEX_ERR;
    }
    if (FAILED(g_DD.lpDD->SetCooperativeLevel(hWnd, DDSCL_NORMAL))) {
        ReportLogErr("SetCooperativeLevel Err");
        return SETCOOPLEVEL_ERR;
    }
    DDAllocTextureData(&PrimarySurface);
    // In a window the primary is the visible desktop itself and has no back buffers. BackBuffer is
    // therefore a separate surface, and DDPresentPrimary copies it over instead of flipping.
    PrimarySurface.lpDD->lpSurface = CreatePrimary(DDSD_CAPS, DDSCAPS_PRIMARYSURFACE, 0);
    if (!PrimarySurface.lpDD->lpSurface) {
        ReportLogErr("Primary CreateSurface Err");
        return CREATESURFACE_ERR;
    }
    if (g_DD.nDesktopBpp > 8)
        DDGetPixelFormat(&g_DD.pfSurface);
    if (!DDCreateSurface(&BackBuffer, cw, ch, 0, 0, 0, nullptr, 0) ||
        !DDCreateSurface(&FadeSurface, cw, ch, 0, 1, 0, nullptr, 0))
        return CREATESURFACE_ERR;

    // The system keeps the first and last ten entries in a window.
    PALETTEENTRY pe[256];
    for (int i = 0; i < 256; ++i) {
        // With PC_EXPLICIT the red and green bytes are no colour but the low and high byte of a
        // hardware palette index. Entry 250 holds red 250 and green 0 and so refers to system
        // entry 250; entry 100 is an ordinary colour (100, 100, 0).
        bool sys = i < 10 || i >= 246;
        pe[i] = PALETTEENTRY{static_cast<BYTE>(i), static_cast<BYTE>(sys ? 0 : i), 0,
                             static_cast<BYTE>(sys ? PC_EXPLICIT : PC_RESERVED)};
    }
    if (!CreateDDPalette(pe)) {
        ReportLogErr("CreatePalette Err");
        return CREATEPALETTE_ERR;
    }
    if (g_DD.nDesktopBpp <= 8) {
        if (FAILED(PrimarySurface.lpDD->lpSurface->SetPalette(g_DD.lpDDPal))) {
            ReportLogErr("SetPalette Err");
            return SETPALETTE_ERR;
        }
    }
    // The primary covers the whole desktop, so without a clipper tied to the window a copy would
    // also paint over other windows lying on top of it.
    if (FAILED(g_DD.lpDD->CreateClipper(0, &g_DD.lpClipper, nullptr))) {
        g_DD.lpClipper = nullptr;
        ReportLogErr("CreateClipper Err");
        return CLIPPER_ERR;
    }
    if (FAILED(g_DD.lpClipper->SetHWnd(0, hWnd))) {
        ReportLogErr("SetHWnd Err");
        return SETHWND_ERR;
    }
    if (FAILED(PrimarySurface.lpDD->lpSurface->SetClipper(g_DD.lpClipper))) {
        ReportLogErr("SetClipper Err");
        return SETCLIPPER_ERR;
    }
    // The reverse of HideCursor: the counter is raised until it is no longer negative, which
    // undoes any number of earlier hides.
    while (ShowCursor(TRUE) < 0) {
    }
    return DDINIT_OK;
}

// Works on a renderer in any state, including one half built by a failed start, because each part
// checks its own pointer or flag. Both modes' contexts are deleted only after the surfaces have
// been released.
void DDRelease()
{
    // From here on the renderer cannot show its own box.
    SetFullScreenBox(nullptr);
    if (g_DD.lpDD) {
        for (int i = 0; g_DD.lpSurfaces && i < g_DD.nCount; ++i)
            DDReleaseSurface(&g_DD.lpSurfaces[i]);
        DDSafeRelease(g_DD.lpClipper);
        DDSafeRelease(g_DD.lpDDPal);
        DDReleaseSurface(&BackBuffer);
        DDReleaseSurface(&PrimarySurface);
        DDReleaseSurface(&FadeSurface);
        // Only the full-screen start changed the display mode, and restoring it needs the
        // DirectDraw object, so this comes before its release.
        if (g_DD.nWindowMode == 0)
            g_DD.lpDD->RestoreDisplayMode();
        // Release returns the references still held. Anything above zero means some object was not
        // let go, and the user is told by a message box.
        ULONG left = g_DD.lpDD->Release();
        g_DD.lpDD = nullptr;
        if (left != 0)
            MesBox("解放漏れがあります", "DirectDraw", MB_ICONERROR);
    }
    delete g_DD.lpDDCon;
    g_DD.lpDDCon = nullptr;
    if (g_DD.lpD3D) {
        // Surfaces go first, then the device, then the Direct3D object: each was made from the one
        // after it.
        for (int i = 0; g_DD.lpSurfaces && i < g_DD.nCount; ++i)
            DDReleaseSurface(&g_DD.lpSurfaces[i]);
        DDReleaseSurface(&WorkSD);
        DDReleaseSurface(&VirBackBuffer);
        DDReleaseSurface(&BackBuffer);
        DDSafeRelease(lpDevice);
        DDSafeRelease(g_DD.lpD3D);
    }
    DDSafeRelease(lpDevice);
    delete lpDTCon;
    lpDTCon = nullptr;
    RestoreDesktopDisplay();
    if (g_DD.bWindowStylesSaved) {
        g_DD.bWindowStylesSaved = false;
        // The window may already have been destroyed when the renderer is released; its styles are
        // then left alone.
        if (IsWindow(g_DD.hWnd)) {
            SetWindowLongPtrW(g_DD.hWnd, GWL_STYLE, g_DD.savedStyle);
            SetWindowLongPtrW(g_DD.hWnd, GWL_EXSTYLE, g_DD.savedExStyle);
            // The topmost place is left only through SetWindowPos; the frame
            // changes only when told.
            SetWindowPos(g_DD.hWnd, (g_DD.savedExStyle & WS_EX_TOPMOST) ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        }
    }
    g_DD.textures.clear();
    // The size, depth, window mode and surface table in g_DD keep their last values, so their
    // getters still answer after release; DDIsReady is what tells whether they are live.
    g_DD.bReady = 0;
    g_DD.bStarted = 0;
}

void DDReleaseAll() { DDRelease(); }
