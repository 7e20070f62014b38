// The renderer's image descriptor and surface definition. Every image the
// renderer draws or draws into is one DDSURFACEDATA; it is created and released
// only through the renderer's functions (DDCreateSurface, DDReleaseSurface ...).
// The data blocks of the two device modes are opaque here, so portable code can
// hold descriptors without the device headers.
#pragma once
#include <cstdint>
#include <list>
#include <vector>

#include "common/render/PixelFormat.h"
#include "common/util/CheckedVector.h"

struct DTDATA;  // Direct3D data block (texture, surfaces, vertex buffer ...)
struct DDDATA;  // DirectDraw data block (surface, index image)

// Direct3D memory kinds of a descriptor and a definition.
enum {
    DTMEMORYTYPE_VIDEO_RT = 0,    // video memory; blank surfaces become render targets
    DTMEMORYTYPE_SYSTEM = 1,      // system memory (drawn through the pixel route)
    DTMEMORYTYPE_VIDEO_NORT = 2,  // not supported: treated as DTMEMORYTYPE_VIDEO_RT
};

struct DDSURFACEDATA {
    DTDATA* lpDT;                     // Direct3D data block; null until first needed
    DDDATA* lpDD;                     // DirectDraw data block; null until first needed
    char szSurfaceType[260];          // "OffScreen", "OffScreenFromFile", "BackBuffer" ...
    int32_t nWidth, nHeight;          // image size in pixels
    int32_t nTexWidth, nTexHeight;    // size actually allocated (texture coordinates divide by it)
    char szFileName[260];             // bitmap file; "E" a blank surface, "" none
    int32_t nMemType;                 // DirectDraw: 0 video, 1 system (the kind actually used)
    int32_t nMirrorW, nMirrorH;       // mirror cell size (0: no mirroring that way)
    DDSURFACEDATA* lpMirrorBase;      // Direct3D: shows this descriptor's texture mirrored
    int32_t bLost;                    // set by a restore when the owner must draw the content again
};

// One surface definition of a surface table (the game's table: 71 of them).
struct DDSURFACEINFO {
    char szFileName[260];   // bitmap file; "E": a blank surface of nWidth x nHeight
    int32_t bColorKey;      // 1: the surface uses the transparent colour
    int32_t nDDMemType;     // DirectDraw memory: 0 video, 1 system
    int32_t nD3DMemType;    // DTMEMORYTYPE_...
    int32_t bMirrorBase;    // non-zero: the descriptor shows its lpMirrorBase (set by the owner)
    int32_t bIndexImage;    // non-zero asks for the palette-index copy
    int32_t bOptional;      // non-zero: loading goes on when this surface fails
    int32_t nMirrorW, nMirrorH;
    int32_t nWidth, nHeight;  // size of a blank surface
};

// Every field zero, both texts empty; returns lpSD.
DDSURFACEDATA* ClearSurfaceData(DDSURFACEDATA* lpSD);

// Surface result codes of DDCreateSurfaceFromFile besides 0 (success) and a
// negative HRESULT (a texture could not be made): 4 the surface or its vertex
// buffer cannot be created, 8 the bitmap cannot be loaded or copied.
enum {
    DDSURF_CREATESURFACE_ERR = 4,
    DDSURF_LOADIMAGE_ERR = 8,
    DDSURF_SETCOLORKEY_ERR = 9,
};

// Gives the descriptor the data block of the renderer's mode when it has none.
void DDAllocTextureData(DDSURFACEDATA* lpSD);
// A blank surface of the size, filled with palette entry 0 (Direct3D: a
// render-target texture cleared to the colour key, or a system-memory texture).
// bRestore re-creates a Direct3D texture in place. False on failure (reported).
bool DDCreateSurface(DDSURFACEDATA* lpSD, int nWidth, int nHeight, int bColorKey, int nDDMemType,
                     int nD3DMemType, DDSURFACEDATA* lpMirrorBase, int bRestore);
// A surface from a bitmap file (any kind of BMP): 0 on success, else a
// surface result code or a negative HRESULT. nBpp is used in DirectDraw mode.
int DDCreateSurfaceFromFile(DDSURFACEDATA* lpSD, const char* lpFileName, int bColorKey, int nBpp,
                            int nDDMemType, int nD3DMemType, DDSURFACEDATA* lpMirrorBase,
                            int bIndexImage, int nMirrorW, int nMirrorH, int bRestore);
// False for the codes 4, 8 and 9 (their name goes to the error log).
bool DDCheckSurfaceError(int nCode);
// The definition table the renderer was started with (DDInit) and its
// length in *lpCount; null and 0 before.
const DDSURFACEINFO* DDGetSurfaceInfos(int* lpCount);
// (Re)creates the listed entries of the table from their definitions. Stops
// with false at the first failing entry that is not optional (box shown);
// a failing optional entry is left empty. One loop for both backends, over
// the functions above (DDSurfaceLoad.cpp).
bool DDLoadSurfaces(DDSURFACEDATA* lpSurfaces, const int* lpIndices, int nIndices);
// While one lives, the bitmap files this thread's surfaces come from are
// kept by name and read once: a surface table names the same picture for an
// image, its mirror and each player's set. A picture whose reading wrote a
// report line is read again each time, so that its line repeats as before.
// DDLoadSurfaces keeps one for its whole load; nested ones share it.
class cBitmapReadMemo {
public:
    cBitmapReadMemo();
    ~cBitmapReadMemo();
    cBitmapReadMemo(const cBitmapReadMemo&) = delete;
    cBitmapReadMemo& operator=(const cBitmapReadMemo&) = delete;

private:
    bool m_bOwner = false;
};
// Releases everything the descriptor owns; null or released: nothing.
void DDReleaseSurface(DDSURFACEDATA* lpSD);
void DDReleaseSurfaceData(DDSURFACEDATA* lpSD);
// Fills a rectangle with entry dwPalNum of the current palette. Result of the
// last device call (0 on success).
long DDFillRect(DDSURFACEDATA* lpSD, int x, int y, int w, int h, uint32_t dwPalNum);
long DDFillSurface(DDSURFACEDATA* lpSD, uint32_t dwPalNum);
// Fills a rectangle with a colour (Direct3D: ARGB; DirectDraw: a pixel value).
long DDFillRectRGB(DDSURFACEDATA* lpSD, int x, int y, int w, int h, uint32_t dwColor);
long DDFillSurfaceRGB(DDSURFACEDATA* lpSD, uint32_t dwColor);

// Appends a cleared descriptor and a definition holding the arguments, then
// creates the blank surface of the new last descriptor; false when that fails.
bool DDAddSurface(cCheckedVector<DDSURFACEDATA>& surfaces, cCheckedVector<DDSURFACEINFO>& infos, int nWidth,
                  int nHeight, int bColorKey, int nDDMemType, int nD3DMemType, DDSURFACEDATA* lpMirrorBase);
bool DDAddSurfaceToList(std::list<DDSURFACEDATA>& surfaces, std::list<DDSURFACEINFO>& infos, int nWidth,
                        int nHeight, int bColorKey, int nDDMemType, int nD3DMemType, DDSURFACEDATA* lpMirrorBase);
// Releases lpSD and removes its node and the definition at the same position;
// false when lpSD is not in the list.
bool DDRemoveSurface(std::list<DDSURFACEDATA>& surfaces, std::list<DDSURFACEINFO>& infos, DDSURFACEDATA* lpSD);
// Releases every element (the containers keep their elements).
void DDReleaseSurfaceVector(cCheckedVector<DDSURFACEDATA>& surfaces);
void DDReleaseSurfaceList(std::list<DDSURFACEDATA>& surfaces);

// DirectDraw: true (flag 1 when the bitmap is wider or taller than the size),
// false when the file cannot be read. Direct3D: true, flag untouched.
bool DDIsBitmapLarger(int* lpLarger, const char* lpFileName, int nWidth, int nHeight);
// Reads the 256-entry palette of a palette image (colour table of an 8-bit
// file, or the 16 x 16 block at rows 8-23 of a true-colour one); at 8 bits
// also sets the DirectDraw palette. False only when the file cannot be read.
bool DDLoadPaletteFromFile(cPalEntry* lpPalette, const char* lpFileName, int nUnused);
// Takes the transparent colour from the top-left pixel of the file's image;
// 1 on success, 0 on failure.
int SetTrans(const char* lpFileName);
// Sets the transparent colour (channel values as the mode and depth hold them).
void DDSetTransmit(uint8_t cbRed, uint8_t cbGreen, uint8_t cbBlue);
// DirectDraw: copies the bitmap's pixels into the surface, cells mirrored;
// Direct3D or no file name: true at once. False when the file cannot be read.
bool CopyBitmap(DDSURFACEDATA* lpSD, const char* lpFileName, int nBpp, std::vector<uint8_t>* lpIndexImage,
                int nMirrorW, int nMirrorH);
// Direct3D: draws the source into the destination, every full cell of the
// cell width mirrored horizontally. Always true.
bool CreateMirror(DDSURFACEDATA* lpDst, DDSURFACEDATA* lpSrc, int nMirrorW, int nMirrorH);
// DirectDraw: copies the descriptor's own file into it again; Direct3D: true.
bool DDReloadBitmap(DDSURFACEDATA* lpSD, int nBpp);
// Builds the palette-index copy of a 16-, 24- or 32-bit surface; 1, or 0 when
// the surface cannot be locked (out-of-memory box and orderly close).
int DDBuildIndexImage(std::vector<uint8_t>* lpIndexImage, DDSURFACEDATA* lpSD);
// The palette read from the pixels of a palette image (16 x 16 block at rows
// 8 to 23, columns 0 to 15) on a 16- or 32-bit surface. Always true.
bool DDSetPalette_UnPal(cPalEntry* lpPalette, DDSURFACEDATA* lpSD);
