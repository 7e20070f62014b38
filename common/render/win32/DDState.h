// The renderer's global state and data blocks, for the renderer's own Windows
// files (and the fonts and effects built on them). Portable code uses
// common/render/DDRender.h only.
#pragma once
#include "WinTypes.h"

#include <d3d9.h>
#include <ddraw.h>
#include <dxdiag.h>

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "common/render/DDRender.h"
#include "common/render/DrawBatch.h"
#include "common/render/PixelFormat.h"
#include "common/render/Transmit.h"

// Colour bytes in the order blue, green, red (RGBTRIPLE's layout).
struct DDRGB3 {
    uint8_t rgbtBlue, rgbtGreen, rgbtRed;
};

struct DTDATA {
    int nSerial;                           // unique while the texture lives; BackBuffer 0
    IDirect3DSurface9* lpSurface;          // level 0 (BackBuffer: the device's back buffer)
    IDirect3DSurface9* lpSystemSurface;    // lockable system copy of a render-target texture
    IDirect3DVertexBuffer9* lpVB;          // 4 vertices for this descriptor's own quads
    IDirect3DTexture9* lpTexture;
    D3DSURFACE_DESC desc;                  // level 0
    int nMemType;                          // DTMEMORYTYPE_...
    int bColorKey;                         // created with the transparent colour
    int bRenderTarget;                     // D3DUSAGE_RENDERTARGET
    std::vector<uint8_t> indexImage;       // palette-index copy
};

struct DDDATA {
    IDirectDrawSurface7* lpSurface;
    std::vector<uint8_t> indexImage;       // palette-index copy
};

struct DTCONTEXT {
    D3DFORMAT fmtBackBuffer;
    D3DFORMAT fmtTexture;
    D3DPRESENT_PARAMETERS d3dpp;           // kept for the reset
    UINT nAdapter;
    D3DDEVTYPE devType;
    D3DFORMAT fmtDisplay;
    D3DCAPS9 caps;
    int bPow2;                             // texture sizes must be powers of two
    int bSquare;                           // textures must be square
    int bVirtualBackBuffer;
    DDSURFACEDATA* lpDefaultTarget;        // every draw sets this target back afterwards
    int bVirtualCopy;                      // 1 while VirBackBuffer is copied to BackBuffer
    DDRGB3 rgbLoadKey16;                   // colour key of image files loaded at 16 bits
    int bScene;                            // between BeginScene and EndScene
    D3DCOLOR dwDiffuse;
    DWORD dwColorOp;
    DWORD dwAlphaOp;
    int nNextSerial;
    int nFontCount;
    std::string strTexFailText;            // shown before closing on a texture failure
};

struct DDCONTEXT {
    DDRGB3 rgbLoadKey16;                   // colour of 24/32-bit files that turns transparent at 16 bits
    int nFontCount;
};

struct DDRENDERSTATE {
    int bD3D;
    int bReady;
    uint8_t bStarted;
    HWND hWnd;
    int nWidth, nHeight;
    int nBpp;
    int nWindowMode;                       // 0 full-screen, 1 windowed
    int nBackBufferSel;
    int bVSync;
    int nRefreshRate;
    int bUseRefreshRate;
    DDSURFACEDATA* lpSurfaces;
    DDSURFACEINFO* lpInfos;
    int nCount;
    // The transparent colour in every form the mode uses (pixel value,
    // rgbTransmit, colour key, fill colour ...), set by DDSetTransmit / SetTrans.
    cTransmit trans;
    DDCONTEXT* lpDDCon;
    IDirect3D9* lpD3D;
    IDirectDraw7* lpDD;
    IDirectDrawPalette* lpDDPal;
    IDirectDrawClipper* lpClipper;
    RECT rcClient;                         // client area in screen coordinates (windowed)
    int nDesktopBpp;
    // What the start-up changed outside the renderer, undone by DDRelease:
    // the window's styles before full-screen DirectDraw, and the desktop
    // display settings (windowed Direct3D with vertical sync asks for 60 Hz).
    bool bWindowStylesSaved;
    LONG_PTR savedStyle, savedExStyle;
    bool bDisplayChanged;
    cPalEntry palCurrent[256];
    cPalEntry palSaved[256];
    cPixelFormat pfSurface;                  // every surface the renderer creates
    cPixelFormat pfBack;                     // the Direct3D back buffer
    std::list<DDSURFACEDATA*> textures;    // descriptors whose texture the renderer made
    std::list<cDeviceFont*> fonts;
};

extern DDRENDERSTATE g_DD;
extern IDirect3DDevice9* lpDevice;
// DirectDraw: the visible surface, and the system-memory snapshot the fades blend from.
extern DDSURFACEDATA PrimarySurface;
extern DDSURFACEDATA FadeSurface;

// Calls the renderer makes to the system that tests replace to inject
// failures (device loss, refused creation, lack of video memory). A null
// member calls the system.
struct DDDEVICEHOOKS {
    HRESULT (*pfnCreateDevice)(IDirect3D9*, UINT, D3DDEVTYPE, HWND, DWORD, D3DPRESENT_PARAMETERS*,
                               IDirect3DDevice9**);
    HRESULT (*pfnPresent)(IDirect3DDevice9*);
    HRESULT (*pfnTestCooperativeLevel)(IDirect3DDevice9*);
    // The device reset of the restore (the hook calls the device's Reset itself).
    HRESULT (*pfnReset)(IDirect3DDevice9*, D3DPRESENT_PARAMETERS*);
    // ChangeDisplaySettingsW (a null mode restores the desktop's own settings).
    LONG (*pfnChangeDisplaySettings)(DEVMODEW*, DWORD);
    // Replaces the result of a texture creation (pool and usage given) when it
    // returns a failure; S_OK lets the real call run.
    HRESULT (*pfnTextureFault)(D3DPOOL pool, DWORD usage);
    // Replaces the result of a DirectDraw off-screen creation (caps given)
    // when it returns a failure; S_OK lets the real call run.
    HRESULT (*pfnSurfaceFault)(DWORD caps);
    // The DirectX diagnostics provider: the component library start and the
    // provider's creation.
    HRESULT (*pfnCoInitialize)();
    HRESULT (*pfnCreateDxDiag)(IDxDiagProvider** out);
};
// Installs hooks (null: none).
void DDSetDeviceHooks(const DDDEVICEHOOKS* lpHooks);
// Tests: ends the diagnostics thread (waiting for it) and forgets its facts
// and any kept reading, so that the next DDStartDiagnostics or question reads
// again; nWaitMs bounds the renderer's wait for them.
void DDResetDiagnostics(uint32_t nWaitMs = 15000);
const DDDEVICEHOOKS& DDHooks();

// Internal helpers shared by the renderer's files.
template <class T>
inline void DDSafeRelease(T*& p)
{
    if (p) {
        p->Release();
        p = nullptr;
    }
}
// Reads the primary surface's pixel format (DirectDraw).
void DDGetPixelFormat(cPixelFormat* lpFmt);
// DirectDraw surface of a descriptor (null when none).
IDirectDrawSurface7* DDSurfaceOf(const DDSURFACEDATA* lpSD);
// True when the descriptor names BackBuffer and the renderer is full-screen.
bool DDIsDirectBackBuffer(const DDSURFACEDATA* lpSD);
