// Headless renderer: state, start-up, surfaces, palette and presentation.
#include "common/render/headless/DDHeadless.h"
#include "common/render/headless/DDHeadlessLocal.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/log/Log.h"
#include "common/platform/headless/SysHeadless.h"
#include "common/render/BmpFile.h"
#include "common/render/DDPrimary.h"
#include "common/render/DDRender.h"
#include "common/render/DDReport.h"
#include "common/util/MesBox.h"
#include "common/util/Path.h"
#include "common/util/String.h"

// The data blocks only mark that a surface exists.
struct DTDATA {
    int m_nUnused;
};
// DirectDraw mode's block. DDRestoreIfLost compares the generation stamped here with the state's,
// so a block made after the latest loss counts as current.
struct DDDATA {
    int m_nRestored;  // the loss generation the surface was last restored from
};
struct DTCONTEXT {
    int m_nUnused;
};

// Doubles as the mode switch: non-null means Direct3D, null means DirectDraw. In this file it is
// only tested, and points at nothing but g_context.
DTCONTEXT* lpDTCon = nullptr;
// Both angles rest at the opposite end from a restart: DDFadeOut restarts from 0 and DDFadeIn from
// 90.
double g_dHeadlessFadeOut = 90.0;
double g_dHeadlessFadeIn = 0.0;
DDSURFACEDATA BackBuffer;
// DDInit gives this buffer and WorkSD a data block only in Direct3D mode. In DirectDraw they are
// left without one, and draws into a descriptor without a block leave no line.
DDSURFACEDATA VirBackBuffer;
DDSURFACEDATA WorkSD;

namespace {

// Images are named by data files: as the Windows renderer does, nothing
// outside the game's folder is opened.
bool ReadDataBitmap(const char* path, cBmpImage* img)
{
    // The path check comes first, so a rejected path does not reach the file reader.
    return CheckDataPath(path) && ReadBmpFile(path, img);
}

// The surface and info tables are borrowed from the caller of DDInit and must stay in place until
// DDRelease, which frees the surfaces' blocks and drops both pointers. The fonts are borrowed too,
// but stay registered across DDRelease and a new DDInit.
struct cHeadlessState {
    bool ready = false;
    int bpp = 0;
    int window = 1;
    DDSURFACEDATA* surfaces = nullptr;
    DDSURFACEINFO* infos = nullptr;
    int count = 0;
    bool lost = false;
    int lostGeneration = 0;  // DirectDraw: surfaces restored from an older one are lost
    bool virtualBack = false;  // Direct3D: drawing goes into the virtual back buffer
    cPalEntry palette[256] = {};
    cPalEntry saved[256] = {};
    std::vector<cDeviceFont*> fonts;
};
cHeadlessState g_state;
DTCONTEXT g_context;

// A descriptor counts as a surface once the block of either mode is attached; size and name play
// no part.
bool Exists(const DDSURFACEDATA* sd) { return sd && (sd->lpDD || sd->lpDT); }

void MakeBlank(DDSURFACEDATA* sd, const char* type, int w, int h)
{
    // Releasing first matters because DDAllocTextureData keeps a block it finds. Only a new block
    // is of the current mode's kind and carries the current loss generation.
    DDReleaseSurfaceData(sd);
    CopyText(sd->szSurfaceType, sizeof sd->szSurfaceType, type);
    sd->nWidth = sd->nTexWidth = w;
    sd->nHeight = sd->nTexHeight = h;
    DDAllocTextureData(sd);
}

} // namespace

// The fixed buffers are recognised by address, then table entries by position, then the rest by
// file name. A table name lives in one buffer per thread that the next table name overwrites, so a
// caller that needs two names in one line must copy the first.
const char* DDHeadlessName(const DDSURFACEDATA* lpSD)
{
    static thread_local char name[300];
    if (!lpSD)
        return "null";
    if (lpSD == &BackBuffer)
        return "Back";
    if (lpSD == &VirBackBuffer)
        return "VirBack";
    if (lpSD == &WorkSD)
        return "Work";
    // The address range decides membership and the pointer difference gives the index:
    // &surfaces[3] becomes "T3", even if that entry was loaded from a file.
    if (g_state.surfaces && lpSD >= g_state.surfaces && lpSD < g_state.surfaces + g_state.count) {
        std::snprintf(name, sizeof name, "T%d", static_cast<int>(lpSD - g_state.surfaces));
        return name;
    }
    // "E" is the name DDCreateSurface stores for a surface without a file, so it is reported as
    // blank and not as a file name.
    if (lpSD->szFileName[0] && std::strcmp(lpSD->szFileName, "E") != 0)
        return lpSD->szFileName;
    return "Blank";
}

void DDHeadlessResetFades()
{
    g_dHeadlessFadeOut = 90.0;
    g_dHeadlessFadeIn = 0.0;
}

// The generation rises with each call that sets the loss and does not fall when the loss is
// cleared. A surface stamped 0 is therefore still behind after a loss raises the generation to 1,
// until DDRestoreIfLost stamps it again.
void DDHeadlessSetLost(bool lost)
{
    g_state.lost = lost;
    if (lost)
        ++g_state.lostGeneration;
}

cPalEntry* DDCurrentPalette() { return g_state.palette; }
cPalEntry* DDSavedPalette() { return g_state.saved; }

// Starting again is allowed: the previous run is released first, while the state still points at
// the old table. The mode pointer must be set before the MakeBlank calls, because
// DDAllocTextureData chooses the kind of block by it. The table's own surfaces are not created
// here.
bool DDInit(int bD3D, HWND, int nWidth, int nHeight, int nBpp, int, int nWindowMode, int, int, int,
            DDSURFACEDATA* lpSurfaces, DDSURFACEINFO* lpInfos, int nCount, int)
{
    DDRelease();
    lpDTCon = bD3D ? &g_context : nullptr;
    g_state.ready = true;
    g_state.bpp = nBpp;
    g_state.window = nWindowMode;
    g_state.surfaces = lpSurfaces;
    g_state.infos = lpInfos;
    g_state.count = nCount;
    // Only the flag is cleared. The loss generation runs on, which does no harm to the comparison
    // since new blocks are stamped with its current value.
    g_state.lost = false;
    g_state.virtualBack = false;
    DDHeadlessResetFades();
    MakeBlank(&BackBuffer, "BackBuffer", nWidth, nHeight);
    if (bD3D) {
        MakeBlank(&VirBackBuffer, "VirBackBuffer", nWidth, nHeight);
        MakeBlank(&WorkSD, "WorkSD", nWidth, nHeight);
    }
    SysHeadlessRecordF("Init d3d=%d bpp=%d window=%d", bD3D ? 1 : 0, nBpp, nWindowMode ? 1 : 0);
    return true;
}

int DDInitD3D(HWND hWnd, int nWidth, int nHeight, int nBpp, int nBackBufferSel)
{
    // The seventh argument is the window mode, so this start is recorded as window=1. No table is
    // passed, so no descriptor is named "T<n>" afterwards.
    return DDInit(1, hWnd, nWidth, nHeight, nBpp, 0, 1, nBackBufferSel, 60, 0, nullptr, nullptr, 0, 0) ? 1 : 0;
}

int DDInitFullScreen(HWND hWnd, int nWidth, int nHeight, int nBpp, int nBackBufferSel)
{
    // Window mode 0 makes this the full-screen DirectDraw start. The result can be dropped because
    // DDInit returns true on every path.
    DDInit(0, hWnd, nWidth, nHeight, nBpp, 0, 0, nBackBufferSel, 60, 0, nullptr, nullptr, 0, 0);
    return DDINIT_OK;
}

int DDInitWindow(HWND hWnd)
{
    DDInit(0, hWnd, 640, 480, 32, 0, 1, 1, 60, 0, nullptr, nullptr, 0, 0);
    return DDINIT_OK;
}

bool DDCheckInitError(int nCode) { return nCode == DDINIT_OK; }
void DDSetRenderStates() {}

// Without a start before it this does nothing, so DDInit can call it unconditionally and a second
// release writes no second line. Depth, window mode and the descriptors' sizes keep their last
// values and can still be queried afterwards.
void DDRelease()
{
    if (!g_state.ready)
        return;
    for (int i = 0; g_state.surfaces && i < g_state.count; ++i)
        DDReleaseSurface(&g_state.surfaces[i]);
    DDReleaseSurface(&BackBuffer);
    DDReleaseSurface(&VirBackBuffer);
    DDReleaseSurface(&WorkSD);
    lpDTCon = nullptr;
    g_state.ready = false;
    g_state.surfaces = nullptr;
    g_state.infos = nullptr;
    g_state.count = 0;
    SysHeadlessRecord("Release");
}

void DDReleaseAll() { DDRelease(); }

bool DDIsReady() { return g_state.ready; }
int DDGetBpp() { return g_state.bpp; }
const DDSURFACEINFO* DDGetSurfaceInfos(int* lpCount)
{
    // The count is 0 whenever there is no info table, even if a surface table was given, so a loop
    // over the result does not index a null pointer.
    if (lpCount)
        *lpCount = g_state.infos ? g_state.count : 0;
    return g_state.infos;
}
int DDGetWindowMode() { return g_state.window; }
int DDGetScreenWidth() { return BackBuffer.nWidth; }
int DDGetScreenHeight() { return BackBuffer.nHeight; }

void DDSetVirtualBackBuffer(int bOn)
{
    // Recorded when it changes, as only a change redirects the drawing.
    if (!lpDTCon || (bOn != 0) == g_state.virtualBack)
        return;
    g_state.virtualBack = bOn != 0;
    SysHeadlessRecordF("VirtualBack %d", bOn != 0 ? 1 : 0);
}
int DDMapBackBuffer(DDSURFACEDATA**) { return 0; }
void DDCopyVirtualBackBuffer(DDSURFACEDATA*, DDSURFACEDATA*) {}

// In DirectDraw this succeeds without a line, as that mode's frame end is recorded by
// DDPresentPrimary. In Direct3D the line is written even when the device is lost; only the 0
// returned tells the caller to run DDRestoreSurface.
int DDPresent(unsigned, int, DDSURFACEDATA*)
{
    if (!lpDTCon)
        return 1;
    SysHeadlessRecord("Present");
    return g_state.lost ? 0 : 1;
}

void DDSetDiffuse(uint32_t) {}
void DDResetDiffuse() {}
void DDSetColorOp(uint32_t) {}
void DDResetColorOp() {}
void DDSetAlphaOp(uint32_t) {}
void DDResetAlphaOp() {}
void DDAdjustTextureSize(int*, int*) {}
bool DDCheckTextureSize(int, int) { return true; }

// The Direct3D reset; in DirectDraw it reports success and does nothing. It does not ask whether
// the device was lost, so each call in Direct3D records a reset and marks the table's blank
// surfaces.
int DDRestoreSurface()
{
    if (!lpDTCon)
        return 1;
    SysHeadlessRecord("RestoreDevice");
    // Blank surfaces lose their content in a reset; their owners draw again.
    for (int i = 0; g_state.surfaces && i < g_state.count; ++i) {
        DDSURFACEDATA& sd = g_state.surfaces[i];
        // Entries without a block are passed over, and so are those loaded from a file, whose
        // bLost stays as it was.
        if (Exists(&sd) && (!sd.szFileName[0] || std::strcmp(sd.szFileName, "E") == 0))
            sd.bLost = 1;
    }
    g_state.lost = false;
    for (cDeviceFont* f : g_state.fonts)
        f->Restore();
    return 1;
}

// The DirectDraw counterpart of DDRestoreSurface, acting only while the loss flag is set. It
// visits the back buffer and the table given to DDInit; other surfaces keep their old generation
// until DDRestoreIfLost is called on them.
bool DDRestore()
{
    if (lpDTCon || !g_state.lost)
        return true;
    SysHeadlessRecord("Restore");
    for (DDSURFACEDATA* own : {&BackBuffer})
        DDRestoreIfLost(own);
    for (int i = 0; g_state.surfaces && i < g_state.count; ++i) {
        DDSURFACEDATA& sd = g_state.surfaces[i];
        // A result of 1 means the surface really was behind. One already restored on its own since
        // the loss returns 0 and is not marked again, so content redrawn in the meantime still
        // counts.
        if (DDRestoreIfLost(&sd) == 1 && (!sd.szFileName[0] || std::strcmp(sd.szFileName, "E") == 0))
            sd.bLost = 1;
    }
    g_state.lost = false;
    for (cDeviceFont* f : g_state.fonts)
        f->Restore();
    return true;
}

void DDSetLoadKey16(uint8_t, uint8_t, uint8_t) {}
uint32_t DDRGBToPixel(const cPalEntry&) { return 0; }
// The pointer is kept, not the font's ownership, and both restore paths call Restore through it.
// Register a font once, since a second entry would restore it twice, and keep it alive as long as
// a restore can run.
void DDAddFont(cDeviceFont* lpFont)
{
    if (lpFont)
        g_state.fonts.push_back(lpFont);
}

// ---- presentation by the game shell (DDPrimary.h) ----

bool DDIsPrimaryLost() { return !lpDTCon && g_state.ready && g_state.lost; }

// The line is written even while the primary is lost; DDIsPrimaryLost is what tells the two cases
// apart.
void DDPresentPrimary(int bFlip, int bWaitVBlank, const cScreenRect*)
{
    if (lpDTCon || !g_state.ready)
        return;
    SysHeadlessRecordF("Primary flip=%d vblank=%d", bFlip ? 1 : 0, bWaitVBlank ? 1 : 0);
}

// Returns 1 once per surface and loss. A block stamped 2 when the generation is 4 is restamped to
// 4 and recorded, and the next call returns 0. Direct3D surfaces have no such stamp and return 0.
int DDRestoreIfLost(DDSURFACEDATA* lpSD)
{
    if (lpDTCon || !lpSD || !lpSD->lpDD || lpSD->lpDD->m_nRestored >= g_state.lostGeneration)
        return 0;
    lpSD->lpDD->m_nRestored = g_state.lostGeneration;
    SysHeadlessRecordF("RestoreSurface %s", DDHeadlessName(lpSD));
    return 1;
}

int DDGetMonitorFrequency() { return 60; }

// Only DirectDraw at 8 bits has a palette to set, so other modes leave no line. The entries are
// not read, and the arrays behind DDCurrentPalette and DDSavedPalette stay unchanged.
void DDSetPaletteEntries(int nFirst, int nCount, const cPalEntry*)
{
    if (lpDTCon || g_state.bpp != 8)
        return;
    SysHeadlessRecordF("Palette %d %d", nFirst, nCount);
}

void DDSelectPalette() {}
void DDSetTextureFailureText(const char*) {}

// ---- surfaces ----

DDSURFACEDATA* ClearSurfaceData(DDSURFACEDATA* lpSD)
{
    // The block pointers are overwritten, not freed, so release the surface before clearing it.
    if (lpSD)
        *lpSD = DDSURFACEDATA{};
    return lpSD;
}

// The current mode decides which block is made, and an existing one is kept. A surface being
// restored thus keeps its block together with the generation stamped in it.
void DDAllocTextureData(DDSURFACEDATA* lpSD)
{
    if (!lpSD)
        return;
    if (lpDTCon && !lpSD->lpDT)
        lpSD->lpDT = new DTDATA{};
    if (!lpDTCon && !lpSD->lpDD)
        lpSD->lpDD = new DDDATA{g_state.lostGeneration};
}

bool DDCreateSurface(DDSURFACEDATA* lpSD, int nWidth, int nHeight, int, int nDDMemType, int,
                     DDSURFACEDATA* lpMirrorBase, int bRestore)
{
    // Creation fails before DDInit and for an empty or negative size, in both cases before the
    // descriptor is touched.
    if (!lpSD || !g_state.ready || nWidth <= 0 || nHeight <= 0)
        return false;
    if (!bRestore)
        DDReleaseSurfaceData(lpSD);
    CopyText(lpSD->szSurfaceType, sizeof lpSD->szSurfaceType, "OffScreen");
    CopyText(lpSD->szFileName, sizeof lpSD->szFileName, "E");
    lpSD->nWidth = lpSD->nTexWidth = nWidth;
    lpSD->nHeight = lpSD->nTexHeight = nHeight;
    lpSD->nMemType = nDDMemType;
    // A null base leaves an earlier link in place, so a restore that passes none does not lose the
    // mirror.
    if (lpMirrorBase)
        lpSD->lpMirrorBase = lpMirrorBase;
    DDAllocTextureData(lpSD);
    return true;
}

// Reading is cheap without a device: every file is read each time.
cBitmapReadMemo::cBitmapReadMemo() = default;
cBitmapReadMemo::~cBitmapReadMemo() = default;

// Returns 0 for success and a DDSURF_ code otherwise, which DDCheckSurfaceError turns into a log
// line and a bool. The image is read before the old block is released, so a failed load leaves the
// descriptor as it was.
int DDCreateSurfaceFromFile(DDSURFACEDATA* lpSD, const char* lpFileName, int, int, int nDDMemType, int,
                            DDSURFACEDATA* lpMirrorBase, int, int nMirrorW, int nMirrorH, int bRestore)
{
    if (!lpSD || !g_state.ready)
        return DDSURF_CREATESURFACE_ERR;
    cBmpImage img;
    if (!lpFileName || !ReadDataBitmap(lpFileName, &img))
        return DDSURF_LOADIMAGE_ERR;
    if (!bRestore)
        DDReleaseSurfaceData(lpSD);
    CopyText(lpSD->szSurfaceType, sizeof lpSD->szSurfaceType, "OffScreenFromFile");
    CopyText(lpSD->szFileName, sizeof lpSD->szFileName, lpFileName);
    // The size comes from the image itself; the size arguments that are used go only to the mirror
    // fields.
    lpSD->nWidth = lpSD->nTexWidth = img.m_nWidth;
    lpSD->nHeight = lpSD->nTexHeight = img.m_nHeight;
    lpSD->nMemType = nDDMemType;
    lpSD->nMirrorW = nMirrorW;
    lpSD->nMirrorH = nMirrorH;
    if (lpMirrorBase)
        lpSD->lpMirrorBase = lpMirrorBase;
    DDAllocTextureData(lpSD);
    return 0;
}

bool DDCheckSurfaceError(int nCode)
{
    switch (nCode) {
    case DDSURF_CREATESURFACE_ERR:
        ErrorLog("CREATESURFACE_ERR");
        return false;
    case DDSURF_LOADIMAGE_ERR:
        ErrorLog("LOADIMAGE_ERR");
        return false;
    case DDSURF_SETCOLORKEY_ERR:
        ErrorLog("SETCOLORKEY_ERR");
        return false;
    // Success (0) ends up here, as does any code not listed above.
    default:
        return true;
    }
}

void DDReleaseSurface(DDSURFACEDATA* lpSD) { DDReleaseSurfaceData(lpSD); }

// Setting the pointers to null makes a repeated release harmless. Name, type and size stay in the
// descriptor, so only the missing block shows that the surface is gone.
void DDReleaseSurfaceData(DDSURFACEDATA* lpSD)
{
    if (!lpSD)
        return;
    delete lpSD->lpDT;
    lpSD->lpDT = nullptr;
    delete lpSD->lpDD;
    lpSD->lpDD = nullptr;
}

// Both vectors grow by one even when creation fails, which keeps a surface and its info at the
// same index. The surface is created in the stored element, after the push, so that the block
// belongs to the vector's entry and not to a temporary.
bool DDAddSurface(cCheckedVector<DDSURFACEDATA>& surfaces, cCheckedVector<DDSURFACEINFO>& infos, int nWidth,
                  int nHeight, int bColorKey, int nDDMemType, int nD3DMemType, DDSURFACEDATA* lpMirrorBase)
{
    DDSURFACEINFO info{};
    CopyText(info.szFileName, sizeof info.szFileName, "E");
    info.bColorKey = bColorKey;
    info.nDDMemType = nDDMemType;
    info.nD3DMemType = nD3DMemType;
    info.nWidth = nWidth;
    info.nHeight = nHeight;
    surfaces.push_back(DDSURFACEDATA{});
    infos.push_back(info);
    return DDCreateSurface(&surfaces.At(surfaces.Count() - 1), nWidth, nHeight, bColorKey, nDDMemType, nD3DMemType,
                           lpMirrorBase, 0);
}

bool DDAddSurfaceToList(std::list<DDSURFACEDATA>& surfaces, std::list<DDSURFACEINFO>& infos, int nWidth,
                        int nHeight, int bColorKey, int nDDMemType, int nD3DMemType, DDSURFACEDATA* lpMirrorBase)
{
    DDSURFACEINFO info{};
    CopyText(info.szFileName, sizeof info.szFileName, "E");
    info.bColorKey = bColorKey;
    info.nWidth = nWidth;
    info.nHeight = nHeight;
    surfaces.push_back(DDSURFACEDATA{});
    infos.push_back(info);
    // A std::list does not move its elements, so the address of this entry stays valid while
    // others are added, and DDRemoveSurface can find it by that address.
    return DDCreateSurface(&surfaces.back(), nWidth, nHeight, bColorKey, nDDMemType, nD3DMemType, lpMirrorBase, 0);
}

// The surface is matched by address while both lists are walked in step, so the info erased is the
// one at the same position. An address that is not in the list returns false and changes nothing.
bool DDRemoveSurface(std::list<DDSURFACEDATA>& surfaces, std::list<DDSURFACEINFO>& infos, DDSURFACEDATA* lpSD)
{
    auto it = surfaces.begin();
    auto inf = infos.begin();
    for (; it != surfaces.end(); ++it) {
        if (&*it == lpSD) {
            DDReleaseSurface(&*it);
            surfaces.erase(it);
            if (inf != infos.end())
                infos.erase(inf);
            return true;
        }
        if (inf != infos.end())
            ++inf;
    }
    return false;
}

// Only the blocks are freed; the entries stay in the vector.
void DDReleaseSurfaceVector(cCheckedVector<DDSURFACEDATA>& surfaces)
{
    for (auto& s : surfaces)
        DDReleaseSurface(&s);
}

void DDReleaseSurfaceList(std::list<DDSURFACEDATA>& surfaces)
{
    for (auto& s : surfaces)
        DDReleaseSurface(&s);
}

// Direct3D returns true without writing *lpLarger, so the caller must set it beforehand. In
// DirectDraw one side is enough: 640 x 480 against 512 x 512 gives 1 because 640 > 512, while an
// equal size gives 0.
bool DDIsBitmapLarger(int* lpLarger, const char* lpFileName, int nWidth, int nHeight)
{
    if (lpDTCon)
        return true;
    cBmpImage img;
    if (!ReadDataBitmap(lpFileName, &img)) {
        if (lpLarger)
            *lpLarger = 0;
        return false;
    }
    if (lpLarger)
        *lpLarger = (img.m_nWidth > nWidth || img.m_nHeight > nHeight) ? 1 : 0;
    return true;
}

bool DDLoadPaletteFromFile(cPalEntry* lpPalette, const char* lpFileName, int)
{
    cBmpImage img;
    if (!lpPalette || !ReadDataBitmap(lpFileName, &img))
        return false;
    if (img.m_nBitCount == 8) {
        for (int i = 0; i < 256; ++i)
            lpPalette[i] = cPalEntry{img.m_aPalette[i].m_cbRed, img.m_aPalette[i].m_cbGreen,
                                     img.m_aPalette[i].m_cbBlue, 255};
    } else {
        // The 16 x 16 block at rows 8 to 23 of a true-colour palette image.
        for (int i = 0; i < 256; ++i) {
            // Entry 37, for example, is the pixel at x = 5, y = 8 + 2 = 10.
            const int x = i % 16, y = 8 + i / 16;
            // An image too small for the block leaves the entries beyond its edge as the caller
            // had them.
            if (x >= img.m_nWidth || y >= img.m_nHeight)
                continue;
            const int bytes = img.m_nBitCount / 8;
            const uint8_t* p = &img.m_bits[static_cast<size_t>(y) * img.m_nPitch + static_cast<size_t>(x) * bytes];
            // The pixel bytes are in the order blue, green, red, so they are turned round for the
            // palette entry.
            lpPalette[i] = cPalEntry{p[2], p[1], p[0], 255};
        }
    }
    DDSetPaletteEntries(0, 256, lpPalette);
    return true;
}

// Only tests that the image can be read: 1 if so, else 0 with a line in the error log.
int SetTrans(const char* lpFileName)
{
    cBmpImage img;
    if (!lpFileName || !ReadDataBitmap(lpFileName, &img)) {
        ErrorLogF("%s 作成失敗！", lpFileName ? lpFileName : "");
        return 0;
    }
    return 1;
}

void DDSetTransmit(uint8_t, uint8_t, uint8_t) {}
bool CopyBitmap(DDSURFACEDATA*, const char*, int, std::vector<uint8_t>*, int, int) { return true; }
bool CreateMirror(DDSURFACEDATA*, DDSURFACEDATA*, int, int) { return true; }

// Blank surfaces have no file to reload and count as success, as does every surface in Direct3D.
// Otherwise the file is read again just to learn whether that works; the descriptor is not
// updated.
bool DDReloadBitmap(DDSURFACEDATA* lpSD, int)
{
    if (lpDTCon || !lpSD || !lpSD->szFileName[0] || std::strcmp(lpSD->szFileName, "E") == 0)
        return true;
    cBmpImage img;
    return ReadDataBitmap(lpSD->szFileName, &img);
}

int DDBuildIndexImage(std::vector<uint8_t>*, DDSURFACEDATA*) { return 1; }
bool DDSetPalette_UnPal(cPalEntry*, DDSURFACEDATA*) { return true; }

// ---- reports ----

bool ReportDisplay(int)
{
    ReportLog("Display : headless %s, %d bpp, %s", lpDTCon ? "Direct3D" : "DirectDraw", g_state.bpp,
              g_state.window ? "window" : "full screen");
    return true;
}

int ReportDxDiag(std::string* lpText, int)
{
    if (lpText)
        lpText->clear();
    return 0;
}

int GetDDIVersion() { return 9; }

void DDStartDiagnostics() {}

bool DDStopDiagnostics(uint32_t) { return true; }

void GetVideoMemoryMB(int* lpFree, int* lpTotal)
{
    if (lpFree)
        *lpFree = 0;
    if (lpTotal)
        *lpTotal = 0;
}
