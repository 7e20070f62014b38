// The renderer: plain functions over one global renderer state. It runs in
// Direct3D 9 mode (lpDTCon set: every image a texture drawn as a quad) or in
// DirectDraw 7 mode (lpDTCon null: off-screen surfaces copied by blits),
// chosen by DDInit and kept until DDRelease. One thread at a time uses it: the
// window thread at start-up, shutdown and device restore, the drawing thread
// otherwise. Implementation: common/render/win32 (Windows build only).
#pragma once
#include <cstdint>

#include "WinTypes.h"
#include "common/render/DDSurface.h"
#include "common/render/PixelFormat.h"

struct DTCONTEXT;

// Set: Direct3D 9 mode. Null: DirectDraw 7 mode (or not started).
extern DTCONTEXT* lpDTCon;

// The renderer's own surfaces: the back buffer every frame is drawn into, the
// virtual back buffer (Direct3D) and the effects' scratch surface (Direct3D).
extern DDSURFACEDATA BackBuffer;
extern DDSURFACEDATA VirBackBuffer;
extern DDSURFACEDATA WorkSD;

// The current palette (fills and palette effects use it) and the saved copy
// the game takes right after loading it. 256 entries each.
cPalEntry* DDCurrentPalette();
cPalEntry* DDSavedPalette();

// Start-up result codes of the DirectDraw halves.
enum {
    DDINIT_OK = 0,
    CREATEEX_ERR = 1,
    SETCOOPLEVEL_ERR = 2,
    SETDISPLAYMODE_ERR = 3,
    CREATESURFACE_ERR = 4,
    GETATTACHEDSURFACE_ERR = 5,
    CREATEPALETTE_ERR = 6,
    SETPALETTE_ERR = 7,
    LOADIMAGE_ERR = 8,
    SETCOLORKEY_ERR = 9,
    CLIPPER_ERR = 10,
    SETHWND_ERR = 11,
    SETCLIPPER_ERR = 12,
};

// Starts the renderer: Direct3D 9 when bD3D is non-zero, else DirectDraw 7;
// nWindowMode 1 windowed, 0 full-screen; the surface table is released by
// DDRelease and restored by DDRestore. True when the renderer runs. After a
// Direct3D failure the caller calls DDRelease and DDInit again for DirectDraw.
bool DDInit(int bD3D, HWND hWnd, int nWidth, int nHeight, int nBpp, int bVSync, int nWindowMode,
            int nBackBufferSel, int nRefreshRate, int bUseRefreshRate, DDSURFACEDATA* lpSurfaces,
            DDSURFACEINFO* lpInfos, int nCount, int nUnused);
// Direct3D half of DDInit: 1 when Direct3D 9 runs, 0 on failure (reported).
int DDInitD3D(HWND hWnd, int nWidth, int nHeight, int nBpp, int nBackBufferSel);
// DirectDraw full-screen half: a start-up result code (0 success).
int DDInitFullScreen(HWND hWnd, int nWidth, int nHeight, int nBpp, int nBackBufferSel);
// DirectDraw windowed half: a start-up result code (0 success).
int DDInitWindow(HWND hWnd);
// False for the start-up failure codes (their name goes to the error log).
bool DDCheckInitError(int nCode);
// Default render and sampler states (alpha blending, point sampling).
void DDSetRenderStates();
// Releases everything the renderer created; afterwards it is in neither mode.
void DDRelease();
void DDReleaseAll();

// True once DDInit succeeded (until DDRelease).
bool DDIsReady();
// Bits per pixel and window mode (1 windowed) given to DDInit.
int DDGetBpp();
int DDGetWindowMode();
int DDGetScreenWidth();
int DDGetScreenHeight();

// Virtual back buffer (Direct3D): while on, draws naming BackBuffer go to
// VirBackBuffer, which DDPresent copies to the real back buffer.
void DDSetVirtualBackBuffer(int bOn);
// 1 when *lplpSD named BackBuffer and was replaced by VirBackBuffer, else 0.
int DDMapBackBuffer(DDSURFACEDATA** lplpSD);
// Draws the virtual back buffer opaque onto the back buffer.
void DDCopyVirtualBackBuffer(DDSURFACEDATA* lpBack, DDSURFACEDATA* lpVir);

// Ends the Direct3D frame: pacing (without vertical sync), EndScene, Present.
// 0 when the device is lost (the caller sends WM_USER+100 to the main window),
// else 1; DirectDraw: 1 and nothing done.
int DDPresent(unsigned nFps, int bShow, DDSURFACEDATA* lpFont);

// Draw state of the next Direct3D quads (nothing in DirectDraw mode). A caller
// that changes one for a draw sets it back with the reset afterwards.
void DDSetDiffuse(uint32_t argb);
void DDResetDiffuse();
void DDSetColorOp(uint32_t op);
void DDResetColorOp();
void DDSetAlphaOp(uint32_t op);
void DDResetAlphaOp();

// Rounds a texture size to what the device accepts (powers of two, square).
void DDAdjustTextureSize(int* lpWidth, int* lpHeight);
// False (reported) when either side exceeds the device's maximum texture size.
bool DDCheckTextureSize(int nWidth, int nHeight);

// Direct3D device restore, on the window thread (WM_USER+100): 1 when the
// device was reset and the textures re-created (blank ones get bLost = 1);
// 0 when the device cannot be reset yet. DirectDraw: 1, nothing done.
int DDRestoreSurface();
// DirectDraw: restores lost surfaces (reloads files, marks blank ones bLost).
// Always true; nothing in Direct3D mode.
bool DDRestore();

// The 16-bit load key colour: the colour of 24- and 32-bit image files that
// turns transparent when they are loaded at 16 bits (the start-up writes an
// explicit transparent colour of the system settings here). Kept until the
// renderer is released.
void DDSetLoadKey16(uint8_t cbRed, uint8_t cbGreen, uint8_t cbBlue);

// Pixel value at 16 bits of a palette entry in the surface pixel format
// (DirectDraw); 0 in Direct3D mode.
uint32_t DDRGBToPixel(const cPalEntry& entry);

// A font the Direct3D device restore must reach (the fonts derive from it and
// register themselves; they live for the whole run).
class cDeviceFont {
public:
    virtual ~cDeviceFont() = default;
    // Direct3D: the device is about to be reset (release device objects).
    virtual void OnLostDevice() = 0;
    // The renderer's surfaces were restored or re-created.
    virtual void Restore() = 0;
};
// Appends a font to the renderer's font list.
void DDAddFont(cDeviceFont* lpFont);
// Takes a released font off the list (it has nothing left to restore).
void DDRemoveFont(cDeviceFont* lpFont);
