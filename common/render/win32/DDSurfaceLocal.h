// Pieces shared by the renderer's surface and blit files.
#pragma once
#include "common/render/win32/DDState.h"

#include "common/render/BmpFile.h"
#include "common/render/PixelBlit.h"

// A locked descriptor: every function that reads or writes pixels locks and
// unlocks through it. Locking resolves the mirror base and the virtual back
// buffer first.
class cSurfaceLock {
public:
    ~cSurfaceLock() { Unlock(); }
    // False (message written) when the surface cannot be locked.
    bool Lock(DDSURFACEDATA* lpSD);
    void Unlock();
    // The locked pixels (image size, not the texture's).
    cPixelBuffer Buffer() const;

    DDSURFACEDATA* m_lpSD = nullptr;
    uint8_t* m_lpBits = nullptr;
    int m_nPitch = 0;           // in pixels
    int m_nBpp = 0;
    int m_nBytesPerPixel = 0;

private:
    int m_nPitchBytes = 0;
    IDirect3DSurface9* m_lpLocked = nullptr;  // Direct3D: the surface whose LockRect is held
};

// DirectDraw lock of a descriptor's whole surface; Direct3D: refused (error
// log) and true without a pointer.
bool DDLock(DDSURFACEDATA* lpSD, DDSURFACEDESC2* lpDesc, uint8_t** lplpBits, int nBpp);

// Reads and checks a bitmap file: its bytes and the parsed image (no bytes
// when a cBitmapReadMemo had kept the image). False (with the reader's report
// line) when it is missing or refused.
bool DDReadBitmap(const char* lpFileName, std::vector<uint8_t>* lpBytes, cBmpImage* lpImage);

// The texture failure: the stored text in an error box (when set), then the
// orderly close through the main window.
void DDTextureFailureBox();

// Sets the quad stage states of a blit with the given operations.
void DDSetBlitStates(DWORD dwColorOp, DWORD dwAlphaOp);
