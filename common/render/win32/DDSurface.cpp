// Descriptors: blank surfaces, release, fills, the surface lock and the
// surface table's containers.
#include "common/render/win32/DDSurfaceLocal.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "common/log/Log.h"
#include "common/platform/Sys.h"
#include "common/render/DDBlt.h"
#include "common/util/MesBox.h"

// Creates, fills, locks and releases the surfaces behind descriptors, through Direct3D 9 when
// lpDTCon is set and through DirectDraw 7 otherwise. DDCreateSurface gives a descriptor its data
// block and then a texture or an off-screen surface; the container functions append or remove a
// descriptor together with its info record and go through the same creation and release. Textures
// made here are listed in g_DD.textures by descriptor address, so a descriptor must not move or
// vanish without that list being corrected. Fills end in DDFillRectRGB, which uses the device for
// render targets and cSurfaceLock for other textures.
DDSURFACEDATA* ClearSurfaceData(DDSURFACEDATA* lpSD)
{
    if (lpSD)
        *lpSD = DDSURFACEDATA{};
    return lpSD;
}

// A block that exists already is kept, with its serial and handles. A new one is
// value-initialized, so its pointers start as null, which the release and creation code relies on.
void DDAllocTextureData(DDSURFACEDATA* lpSD)
{
    if (!lpSD)
        return;
    if (g_DD.bD3D) {
        if (!lpSD->lpDT)
            lpSD->lpDT = new DTDATA();
    } else if (!lpSD->lpDD) {
        lpSD->lpDD = new DDDATA();
    }
}

void DDTextureFailureBox()
{
    // The text is passed as an argument to "%s", so a percent sign in it is not read as a format.
    // The close request below is posted even when there is no text to show.
    if (lpDTCon && !lpDTCon->strTexFailText.empty())
        ErrBoxF("%s", lpDTCon->strTexFailText.c_str());
    SysPostClose(g_hMainWnd);
}

namespace {

// A mirror has a DTDATA block but none of these handles, so it does not count as holding device
// objects.
bool HasDeviceObjects(const DDSURFACEDATA* lpSD)
{
    return (lpSD->lpDT && (lpSD->lpDT->lpTexture || lpSD->lpDT->lpSurface || lpSD->lpDT->lpVB)) ||
           (lpSD->lpDD && lpSD->lpDD->lpSurface);
}

HRESULT CreateTexture(UINT w, UINT h, DWORD usage, D3DPOOL pool, IDirect3DTexture9** out)
{
    // A failure from the hook returns before *out is written, which is why the callers set their
    // pointer to null themselves.
    if (DDHooks().pfnTextureFault) {
        HRESULT f = DDHooks().pfnTextureFault(pool, usage);
        if (FAILED(f))
            return f;
    }
    HRESULT hr = lpDevice->CreateTexture(w, h, 1, usage, lpDTCon->fmtTexture, pool, out, nullptr);
    // Devices that draw into no 16-bit texture with an alpha bit take the
    // 32-bit format with alpha instead (what the image library chose before).
    if (FAILED(hr) && hr != D3DERR_OUTOFVIDEOMEMORY && lpDTCon->fmtTexture != D3DFMT_A8R8G8B8)
        hr = lpDevice->CreateTexture(w, h, 1, usage, D3DFMT_A8R8G8B8, pool, out, nullptr);
    if (FAILED(hr))
        *out = nullptr;
    return hr;
}

// With bRestore set, the names, the serial and the vertex buffer are kept, since a managed buffer
// survives a device reset; only what the reset destroyed is made again. Each failure returns false
// with the parts made so far still on the descriptor, for DDReleaseSurfaceData to free.
bool CreateSurfaceD3D(DDSURFACEDATA* lpSD, int nWidth, int nHeight, int bColorKey, int nDDMemType,
                      int nD3DMemType, DDSURFACEDATA* lpMirrorBase, int bRestore)
{
    DTDATA* dt = lpSD->lpDT;
    if (!bRestore) {
        CopyText(lpSD->szSurfaceType, sizeof lpSD->szSurfaceType, "OffScreen");
        CopyText(lpSD->szFileName, sizeof lpSD->szFileName, "E");
        dt->nMemType = nD3DMemType;
        // Only the value 1 asks for a colour key; a 2 is stored as 0.
        dt->bColorKey = bColorKey == 1;
        // A mirror draws with its base's texture and so gets neither a serial nor a vertex buffer.
        // Its serial stays 0, which DDReleaseSurfaceData treats as no match.
        if (!lpMirrorBase) {
            dt->nSerial = lpDTCon->nNextSerial++;
            HRESULT hr = lpDevice->CreateVertexBuffer(4 * sizeof(DTVERTEX), D3DUSAGE_WRITEONLY, kDTVertexFVF,
                                                      D3DPOOL_MANAGED, &dt->lpVB, nullptr);
            if (FAILED(hr)) {
                dt->lpVB = nullptr;
                ReportLogErr("CreateVertexBuffer Err");
                return false;
            }
        }
    }
    // A mirror ends here with a size and a link: it owns no texture and never enters
    // g_DD.textures.
    if (lpMirrorBase) {
        lpSD->nWidth = lpSD->nTexWidth = nWidth;
        lpSD->nHeight = lpSD->nTexHeight = nHeight;
        lpSD->nMemType = nDDMemType;
        lpSD->lpMirrorBase = lpMirrorBase;
        return true;
    }
    // The texture size may be adjusted to what the device accepts, while nWidth and nHeight keep
    // the size that was asked for.
    int tw = nWidth, th = nHeight;
    DDAdjustTextureSize(&tw, &th);
    // A bad size is only logged; the creation below decides whether the surface fails.
    if (!DDCheckTextureSize(tw, th))
        ReportLogErr("上記の理由でテクスチャの描画が失敗する可能性があります。(空)");
    if (dt->nMemType == DTMEMORYTYPE_VIDEO_NORT)
        dt->nMemType = DTMEMORYTYPE_VIDEO_RT;
    HRESULT hr = S_OK;
    if (dt->nMemType == DTMEMORYTYPE_VIDEO_RT) {
        dt->bRenderTarget = 1;
        DDSafeRelease(dt->lpTexture);
        hr = CreateTexture(tw, th, D3DUSAGE_RENDERTARGET, D3DPOOL_DEFAULT, &dt->lpTexture);
        // Lack of video memory is not an error here. The memory type changes to system, and the
        // next block then makes the texture there; any other failure ends the creation.
        if (hr == D3DERR_OUTOFVIDEOMEMORY) {
            dt->lpTexture = nullptr;
            ReportLogErr("VRAM不足のためシステムメモリにテクスチャを作成します。(空)");
            dt->nMemType = DTMEMORYTYPE_SYSTEM;
        } else if (FAILED(hr)) {
            dt->lpTexture = nullptr;
            return false;
        }
    }
    // A system texture survives a reset; one that moved there during this
    // restore has none yet and is made now.
    if (dt->nMemType == DTMEMORYTYPE_SYSTEM && (!bRestore || !dt->lpTexture)) {
        dt->bRenderTarget = 0;
        DDSafeRelease(dt->lpTexture);
        hr = CreateTexture(tw, th, D3DUSAGE_DYNAMIC, D3DPOOL_SYSTEMMEM, &dt->lpTexture);
        if (FAILED(hr)) {
            dt->lpTexture = nullptr;
            ReportLogErr("D3DXCreateTexture Err hr = %x", static_cast<unsigned>(hr));
            DDTextureFailureBox();
            return false;
        }
    }
    // GetSurfaceLevel hands out a reference of its own, so the old one must be released before the
    // pointer is overwritten.
    DDSafeRelease(dt->lpSurface);
    hr = dt->lpTexture->GetSurfaceLevel(0, &dt->lpSurface);
    if (FAILED(hr)) {
        dt->lpSurface = nullptr;
        ReportLogErr("GetSurfaceLevel Err hr = %x", static_cast<unsigned>(hr));
        return false;
    }
    // The description is read back because CreateTexture may have fallen back to another format;
    // the system copy and the stored texture size must follow what was really made.
    dt->lpTexture->GetLevelDesc(0, &dt->desc);
    // A render-target texture in the default pool cannot be locked. cSurfaceLock reads and writes
    // it through this copy, which needs the same size and format for GetRenderTargetData. A copy
    // in system memory outlives a reset and is reused.
    if (dt->nMemType == DTMEMORYTYPE_VIDEO_RT && !dt->lpSystemSurface) {
        hr = lpDevice->CreateOffscreenPlainSurface(dt->desc.Width, dt->desc.Height, dt->desc.Format,
                                                   D3DPOOL_SYSTEMMEM, &dt->lpSystemSurface, nullptr);
        if (FAILED(hr)) {
            dt->lpSystemSurface = nullptr;
            ReportLogErr("CreateOffscreenPlainSurface Err hr = %x", static_cast<unsigned>(hr));
            DDTextureFailureBox();
            return false;
        }
    }
    lpSD->nWidth = nWidth;
    lpSD->nHeight = nHeight;
    lpSD->nTexWidth = static_cast<int>(dt->desc.Width);
    lpSD->nTexHeight = static_cast<int>(dt->desc.Height);
    lpSD->nMemType = nDDMemType;
    // New texture memory has undefined contents, so it is cleared to the transparent colour and
    // the default target is put back. If the target cannot be set, the clear is skipped and the
    // creation still succeeds.
    if (DDSetRenderTarget(0, lpSD)) {
        lpDevice->Clear(0, nullptr, D3DCLEAR_TARGET, g_DD.trans.m_dwColorKey, 1.0f, 0);
        DDSetRenderTarget(0, lpDTCon->lpDefaultTarget);
    }
    // A restored texture is in the list already; adding it again would enter the descriptor twice.
    if (!bRestore)
        g_DD.textures.push_back(lpSD);
    return true;
}

HRESULT CreateOffscreen(DWORD caps, int w, int h, IDirectDrawSurface7** out)
{
    if (DDHooks().pfnSurfaceFault) {
        HRESULT f = DDHooks().pfnSurfaceFault(caps);
        if (FAILED(f))
            return f;
    }
    DDSURFACEDESC2 sd{};
    sd.dwSize = sizeof sd;
    sd.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    sd.dwWidth = static_cast<DWORD>(w);
    sd.dwHeight = static_cast<DWORD>(h);
    sd.ddsCaps.dwCaps = caps;
    return g_DD.lpDD->CreateSurface(&sd, out, nullptr);
}

bool CreateSurfaceDD(DDSURFACEDATA* lpSD, int nWidth, int nHeight, int bColorKey, int nDDMemType)
{
    // The sizes are cast to DWORD in CreateOffscreen, where a negative one would become huge, so
    // they are refused here.
    if (!g_DD.lpDD || nWidth <= 0 || nHeight <= 0)
        return false;
    int kind = nDDMemType == 1 ? 1 : 0;
    // The reference makes each creation below store straight into the descriptor.
    IDirectDrawSurface7*& s = lpSD->lpDD->lpSurface;
    DDSafeRelease(s);
    HRESULT hr = CreateOffscreen(kind == 1 ? DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY : DDSCAPS_OFFSCREENPLAIN,
                                 nWidth, nHeight, &s);
    if (FAILED(hr)) {
        s = nullptr;
        // System memory is the last resort: a request for it that fails is final, while any other
        // request gets a second try there.
        if (kind == 1) {
            ReportLogErr("CreateSurface System Err");
            return false;
        }
        hr = CreateOffscreen(DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY, nWidth, nHeight, &s);
        if (FAILED(hr)) {
            s = nullptr;
            ReportLogErr("CreateSurface Video -> System Err");
            return false;
        }
        kind = 1;
    }
    // The low and high ends of the key are equal, so exactly one pixel value is transparent. A
    // refused key is logged and the surface is kept.
    if (bColorKey == 1) {
        DDCOLORKEY key{g_DD.trans.m_dwPixel, g_DD.trans.m_dwPixel};
        if (FAILED(s->SetColorKey(DDCKEY_SRCBLT, &key)))
            ReportLogErr("SetColorKey Err");
    }
    lpSD->nWidth = lpSD->nTexWidth = nWidth;
    lpSD->nHeight = lpSD->nTexHeight = nHeight;
    // This records where the surface ended up, so a request for type 0 that fell back to system
    // memory is stored as 1.
    lpSD->nMemType = kind;
    DDFillRect(lpSD, 0, 0, nWidth, nHeight, 0);
    return true;
}

} // namespace

bool DDCreateSurface(DDSURFACEDATA* lpSD, int nWidth, int nHeight, int bColorKey, int nDDMemType,
                     int nD3DMemType, DDSURFACEDATA* lpMirrorBase, int bRestore)
{
    if (!lpSD || (!lpDTCon && !g_DD.lpDD))
        return false;
    // A new surface on a descriptor that still holds one replaces it: nothing leaks.
    if (!bRestore && HasDeviceObjects(lpSD))
        DDReleaseSurfaceData(lpSD);
    // This has to follow the release above, which deletes the data block that the creation is
    // about to fill.
    DDAllocTextureData(lpSD);
    if (lpDTCon)
        return lpDevice && CreateSurfaceD3D(lpSD, nWidth, nHeight, bColorKey, nDDMemType, nD3DMemType,
                                            lpMirrorBase, bRestore);
    return CreateSurfaceDD(lpSD, nWidth, nHeight, bColorKey, nDDMemType);
}

void DDReleaseSurfaceData(DDSURFACEDATA* lpSD)
{
    if (!lpSD)
        return;
    if (DTDATA* dt = lpSD->lpDT) {
        // A mirror owns only its data block, so the device objects and the texture list are left
        // alone for it.
        if (!lpSD->lpMirrorBase) {
            DDSafeRelease(dt->lpTexture);
            DDSafeRelease(dt->lpVB);
            DDSafeRelease(dt->lpSystemSurface);
            DDSafeRelease(dt->lpSurface);
            const int serial = dt->nSerial;
            // Copies of a descriptor carry the same serial and leave the list with it; serial 0 is
            // shared by BackBuffer and mirrors and must not match. This runs before the block is
            // deleted because a listed copy may point at that same block.
            g_DD.textures.remove_if([&](DDSURFACEDATA* p) { return p == lpSD || (p->lpDT && p->lpDT->nSerial == serial && serial != 0); });
        }
        delete dt;
        lpSD->lpDT = nullptr;
    }
    if (DDDATA* dd = lpSD->lpDD) {
        DDSafeRelease(dd->lpSurface);
        delete dd;
        lpSD->lpDD = nullptr;
    }
}

void DDReleaseSurface(DDSURFACEDATA* lpSD) { DDReleaseSurfaceData(lpSD); }

// The elements stay in the container with null data blocks, so releasing them a second time does
// nothing.
void DDReleaseSurfaceVector(cCheckedVector<DDSURFACEDATA>& surfaces)
{
    for (DDSURFACEDATA& sd : surfaces)
        DDReleaseSurfaceData(&sd);
}

void DDReleaseSurfaceList(std::list<DDSURFACEDATA>& surfaces)
{
    for (DDSURFACEDATA& sd : surfaces)
        DDReleaseSurfaceData(&sd);
}

namespace {
DDSURFACEINFO BlankInfo(int w, int h, int ck, int ddMem, int d3dMem, DDSURFACEDATA* base)
{
    DDSURFACEINFO info{};
    info.bColorKey = ck;
    info.nDDMemType = ddMem;
    info.nD3DMemType = d3dMem;
    // The record keeps only whether there is a base, not which one, so it needs no correction when
    // descriptors move.
    info.bMirrorBase = base != nullptr;
    info.nWidth = w;
    info.nHeight = h;
    return info;
}
}

// Appends one entry to both vectors, which keeps them parallel by position. When the creation
// fails, false is returned but both entries stay.
bool DDAddSurface(cCheckedVector<DDSURFACEDATA>& surfaces, cCheckedVector<DDSURFACEINFO>& infos, int nWidth,
                  int nHeight, int bColorKey, int nDDMemType, int nD3DMemType, DDSURFACEDATA* lpMirrorBase)
{
    // Growing the array moves its descriptors: whatever points at one of them
    // must follow (the texture list, mirror bases in the array and in the
    // renderer's surface table, the mirror base given here). The positions
    // are taken before the move, while the pointers are still valid.
    DDSURFACEDATA* const first = surfaces.empty() ? nullptr : &surfaces.Raw()[0];
    const size_t n = surfaces.size();
    // Gives the position of a pointer inside the array, or -1 for one outside it. std::less is
    // used because a plain < between pointers into different objects has no specified order.
    auto indexOf = [&](const DDSURFACEDATA* p) -> ptrdiff_t {
        if (!first || !p || std::less<const DDSURFACEDATA*>()(p, first) ||
            !std::less<const DDSURFACEDATA*>()(p, first + n))
            return -1;
        return p - first;
    };
    // Holds the addresses of the list's own slots, which stay put while the array grows, so the
    // new pointers can be written through them.
    std::vector<std::pair<DDSURFACEDATA**, ptrdiff_t>> refs;
    for (DDSURFACEDATA*& p : g_DD.textures)
        if (indexOf(p) >= 0)
            refs.emplace_back(&p, indexOf(p));
    std::vector<ptrdiff_t> bases(n, -1);
    for (size_t i = 0; i < n; ++i)
        bases[i] = indexOf(first[i].lpMirrorBase);
    // (The table itself is a fixed array, never this one.)
    std::vector<ptrdiff_t> tableBases;
    for (int i = 0; indexOf(g_DD.lpSurfaces) < 0 && g_DD.lpSurfaces && i < g_DD.nCount; ++i)
        tableBases.push_back(indexOf(g_DD.lpSurfaces[i].lpMirrorBase));
    const ptrdiff_t baseIndex = indexOf(lpMirrorBase);

    surfaces.push_back(DDSURFACEDATA{});
    DDSURFACEDATA* const now = &surfaces.Raw()[0];
    // Without a move all the pointers are still good. After one, each is rebuilt from its
    // position: a base that was first + 1 becomes now + 1. For an array that was empty all the
    // saved lists are without positions, and nothing is rewritten.
    if (now != first) {
        for (auto& r : refs)
            *r.first = now + r.second;
        for (size_t i = 0; i < n; ++i)
            if (bases[i] >= 0)
                now[i].lpMirrorBase = now + bases[i];
        for (size_t i = 0; i < tableBases.size(); ++i)
            if (tableBases[i] >= 0)
                g_DD.lpSurfaces[i].lpMirrorBase = now + tableBases[i];
        // The parameter is corrected before the info record, the link and the creation below use
        // it.
        if (baseIndex >= 0)
            lpMirrorBase = now + baseIndex;
    }
    infos.push_back(BlankInfo(nWidth, nHeight, bColorKey, nDDMemType, nD3DMemType, lpMirrorBase));
    DDSURFACEDATA& sd = surfaces.Raw().back();
    // DDCreateSurface passes the base on only for Direct3D, so this line is what records it under
    // DirectDraw.
    if (lpMirrorBase)
        sd.lpMirrorBase = lpMirrorBase;
    return DDCreateSurface(&sd, nWidth, nHeight, bColorKey, nDDMemType, nD3DMemType, lpMirrorBase, 0);
}

// List nodes do not move when the list grows, so no pointer needs correcting, unlike in
// DDAddSurface.
bool DDAddSurfaceToList(std::list<DDSURFACEDATA>& surfaces, std::list<DDSURFACEINFO>& infos, int nWidth,
                        int nHeight, int bColorKey, int nDDMemType, int nD3DMemType, DDSURFACEDATA* lpMirrorBase)
{
    surfaces.push_back(DDSURFACEDATA{});
    infos.push_back(BlankInfo(nWidth, nHeight, bColorKey, nDDMemType, nD3DMemType, lpMirrorBase));
    DDSURFACEDATA& sd = surfaces.back();
    if (lpMirrorBase)
        sd.lpMirrorBase = lpMirrorBase;
    return DDCreateSurface(&sd, nWidth, nHeight, bColorKey, nDDMemType, nD3DMemType, lpMirrorBase, 0);
}

// The descriptor is found by address, not by content, and the info iterator walks in step with it,
// since the two lists match only by position. An unknown descriptor returns false and changes
// neither list.
bool DDRemoveSurface(std::list<DDSURFACEDATA>& surfaces, std::list<DDSURFACEINFO>& infos, DDSURFACEDATA* lpSD)
{
    auto it = surfaces.begin();
    auto inf = infos.begin();
    for (; it != surfaces.end(); ++it) {
        if (&*it == lpSD)
            break;
        if (inf != infos.end())
            ++inf;
    }
    if (it == surfaces.end())
        return false;
    // The release must come before the erase: it takes the address out of g_DD.textures, which
    // would otherwise point into a destroyed node.
    DDReleaseSurfaceData(&*it);
    surfaces.erase(it);
    if (inf != infos.end())
        infos.erase(inf);
    return true;
}

// ---- surface lock ----

bool cSurfaceLock::Lock(DDSURFACEDATA* lpSD)
{
    // One object holds one lock at a time, so an earlier one is ended first, with its pixels
    // written back.
    Unlock();
    if (!lpSD)
        return false;
    // The resolved descriptor is the one stored in m_lpSD, so Unlock acts on the surface that was
    // really locked and not on the mirror.
    DDResolveMirror(&lpSD);
    DDMapBackBuffer(&lpSD);
    m_nBpp = g_DD.nBpp;
    m_nBytesPerPixel = m_nBpp / 8;
    // A depth below 8 bits gives zero bytes per pixel, which would divide by zero in the pitch
    // below.
    if (m_nBytesPerPixel <= 0)
        return false;
    if (lpDTCon) {
        DTDATA* dt = lpSD->lpDT;
        if (!dt || !dt->lpSurface || !lpDevice)
            return false;
        D3DLOCKED_RECT lr{};
        // The current contents are first copied down to the system surface, so pixels the caller
        // does not touch come back unchanged when Unlock uploads it.
        if (lpSD != &BackBuffer && dt->bRenderTarget && dt->lpSystemSurface) {
            if (FAILED(lpDevice->GetRenderTargetData(dt->lpSurface, dt->lpSystemSurface))) {
                ErrorLog("FAILED( lpDevice->GetRenderTargetData(lpSD->lpDT->lpSurface,lpSD->lpDT->lpSystemSurface) )");
                return false;
            }
            if (FAILED(dt->lpSystemSurface->LockRect(&lr, nullptr, 0))) {
                ErrorLog("FAILED( lpSD->lpDT->lpSystemSurface->LockRect(&lock, NULL, 0) )");
                return false;
            }
            m_lpLocked = dt->lpSystemSurface;
        } else {
            if (FAILED(dt->lpSurface->LockRect(&lr, nullptr, 0))) {
                DebugBoxF("FAILED( lpSD->lpDT->lpSurface->LockRect(&(lock), NULL, 0) )");
                return false;
            }
            m_lpLocked = dt->lpSurface;
        }
        m_lpBits = static_cast<uint8_t*>(lr.pBits);
        m_nPitchBytes = lr.Pitch;
    } else {
        DDSURFACEDESC2 desc{};
        desc.dwSize = sizeof desc;
        if (!DDSurfaceOf(lpSD) || !DDLock(lpSD, &desc, &m_lpBits, m_nBpp) || !m_lpBits) {
            m_lpBits = nullptr;
            return false;
        }
        m_nPitchBytes = static_cast<int>(desc.lPitch);
    }
    // Set last, because a non-null m_lpSD means that a lock is held; after a failure above, Unlock
    // finds null and does nothing.
    m_lpSD = lpSD;
    // The pitch in pixels: 2560 bytes at 32 bits give 2560 / 4 = 640.
    m_nPitch = m_nPitchBytes / m_nBytesPerPixel;
    return true;
}

void cSurfaceLock::Unlock()
{
    if (!m_lpSD)
        return;
    if (lpDTCon) {
        DTDATA* dt = m_lpSD->lpDT;
        if (m_lpSD == &BackBuffer) {
            if (FAILED(m_lpLocked->UnlockRect()))
                ErrorLog("Back :: D3D_OK != m_lpSD->lpDT->lpSurface->UnlockRect();");
        } else if (m_lpLocked == dt->lpSystemSurface) {
            if (FAILED(dt->lpSystemSurface->UnlockRect()))
                ErrorLog("D3D_OK != m_lpSD->lpDT->lpSystemSurface->UnlockRect();");
            // The upload completes the write: without it the changes would stay in the system
            // copy. The copy has to be unlocked before UpdateSurface can read it.
            if (FAILED(lpDevice->UpdateSurface(dt->lpSystemSurface, nullptr, dt->lpSurface, nullptr)))
                DebugBoxF("FAILED( lpDevice->UpdateSurface(m_lpSD->lpDT->lpSystemSurface, NULL, "
                          "m_lpSD->lpDT->lpSurface, NULL)");
        } else if (FAILED(m_lpLocked->UnlockRect())) {
            ErrorLog("D3D_OK != m_lpSD->lpDT->lpSurface->UnlockRect();");
        }
    } else if (IDirectDrawSurface7* s = DDSurfaceOf(m_lpSD)) {
        s->Unlock(nullptr);
    }
    // Cleared even when an unlock or upload failed, so that a second Unlock does not repeat it.
    m_lpSD = nullptr;
    m_lpBits = nullptr;
    m_lpLocked = nullptr;
}

cPixelBuffer cSurfaceLock::Buffer() const
{
    if (!m_lpSD)
        return cPixelBuffer{nullptr, 0, 0, 0, 0};
    // The buffer has the image size, not the texture size, so the padding of an enlarged texture
    // lies outside it; the pitch still steps over whole texture rows.
    return cPixelBuffer{m_lpBits, m_nPitchBytes, m_lpSD->nWidth, m_lpSD->nHeight, m_nBytesPerPixel};
}

bool DDLock(DDSURFACEDATA* lpSD, DDSURFACEDESC2* lpDesc, uint8_t** lplpBits, int nBpp)
{
    if (lpDTCon) {
        ErrorLog("D3DではDDLockは未対応");
        return true;
    }
    IDirectDrawSurface7* s = DDSurfaceOf(lpSD);
    if (!s || !lpDesc || !lplpBits)
        return false;
    lpDesc->dwSize = sizeof *lpDesc;
    // DDLOCK_WAIT makes the call wait while the surface is busy with a blit instead of failing at
    // once.
    if (FAILED(s->Lock(nullptr, lpDesc, DDLOCK_WAIT, nullptr)))
        return false;
    if (nBpp == 8 || nBpp == 16 || nBpp == 24 || nBpp == 32)
        *lplpBits = static_cast<uint8_t*>(lpDesc->lpSurface);
    return true;
}

// ---- fills ----

long DDFillRect(DDSURFACEDATA* lpSD, int x, int y, int w, int h, uint32_t dwPalNum)
{
    // The palette number becomes a colour for the current mode and depth here; everything after
    // this works with the colour alone.
    uint32_t color = PalNumToColor(lpDTCon != nullptr, g_DD.nBpp, g_DD.palCurrent, g_DD.pfSurface,
                                   g_DD.trans.m_dwFillColor, dwPalNum);
    return DDFillRectRGB(lpSD, x, y, w, h, color);
}

long DDFillSurface(DDSURFACEDATA* lpSD, uint32_t dwPalNum)
{
    return lpSD ? DDFillRect(lpSD, 0, 0, lpSD->nWidth, lpSD->nHeight, dwPalNum) : 0;
}

long DDFillSurfaceRGB(DDSURFACEDATA* lpSD, uint32_t dwColor)
{
    return lpSD ? DDFillRectRGB(lpSD, 0, 0, lpSD->nWidth, lpSD->nHeight, dwColor) : 0;
}

namespace {

long FillQuad(DDSURFACEDATA* lpSD, int x, int y, int w, int h, uint32_t color)
{
    DTDATA* dt = lpSD->lpDT;
    if (!dt->lpVB)
        return E_FAIL;
    void* p = nullptr;
    if (FAILED(dt->lpVB->Lock(0, 0, &p, 0)))
        return E_FAIL;
    BuildFillQuad(static_cast<DTVERTEX*>(p), x, y, w, h, color);
    dt->lpVB->Unlock();
    // The scene must be open and the target set before the draw. The vertices are written earlier,
    // because the buffer has to be unlocked before it is drawn from.
    if (!DDBeginScene() || !DDSetRenderTarget(0, lpSD))
        return E_FAIL;
    // Colour and alpha both come from the texture factor through argument 2, so a texture that is
    // still bound has no influence.
    lpDevice->SetRenderState(D3DRS_TEXTUREFACTOR, color);
    lpDevice->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    lpDevice->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_TFACTOR);
    lpDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
    lpDevice->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_TFACTOR);
    lpDevice->SetStreamSource(0, dt->lpVB, 0, sizeof(DTVERTEX));
    lpDevice->SetFVF(kDTVertexFVF);
    // Two triangles in a strip use the four vertices that lpVB holds.
    HRESULT hr = lpDevice->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
    // Put back whatever the draw returned, since other drawing expects the default target.
    DDSetRenderTarget(0, lpDTCon->lpDefaultTarget);
    return hr;
}

} // namespace

long DDFillRectRGB(DDSURFACEDATA* lpSD, int x, int y, int w, int h, uint32_t dwColor)
{
    if (!lpSD)
        return 0;
    if (lpDTCon) {
        DDResolveMirror(&lpSD);
        DDMapBackBuffer(&lpSD);
        DTDATA* dt = lpSD->lpDT;
        if (!dt || !lpDevice)
            return 0;
        if (dt->bRenderTarget) {
            // Clips the rectangle in place, so the clear, the batch and the quad below all get the
            // clipped values. Nothing left to fill counts as success.
            if (!ClipFillRect(lpSD->nWidth, lpSD->nHeight, &x, &y, &w, &h))
                return 0;
            // The transparent colour has one form for the back buffer and another for the other
            // surfaces, so the comparison has to pick the matching one.
            const uint32_t trans = lpSD == &BackBuffer ? g_DD.trans.m_dwColorKey : g_DD.trans.m_dwFillColor;
            if (dt->bColorKey && (g_DD.nBpp == 16 || g_DD.nBpp == 32) && dwColor == trans) {
                // A fill with the transparent colour replaces pixels instead of blending.
                HRESULT hr = E_FAIL;
                DDBeginScene();
                if (DDSetRenderTarget(0, lpSD)) {
                    // The right and bottom edges are exclusive: x 10 with w 20 covers columns 10
                    // to 29 and is passed as 10 and 30.
                    D3DRECT r{x, y, x + w, y + h};
                    hr = lpDevice->Clear(1, &r, D3DCLEAR_TARGET, dwColor, 1.0f, 0);
                    DDSetRenderTarget(0, lpDTCon->lpDefaultTarget);
                }
                return hr;
            }
            // A queued fill returns 0 before anything is drawn, so a later failure does not show
            // in this result.
            if (FillBatch.IsOpen()) {
                FillBatch.Add(cFillRequest{lpSD, x, y, w, h, dwColor});
                return 0;
            }
            return FillQuad(lpSD, x, y, w, h, dwColor);
        }
        cSurfaceLock lock;
        if (!lock.Lock(lpSD))
            return E_FAIL;
        uint32_t pixel = dwColor;
        // At 16 bits the ARGB colour must be packed into the surface's pixel format, and the
        // directly used back buffer has a format of its own. At 32 bits the colour is written as
        // it is.
        if (g_DD.nBpp == 16)
            pixel = DDIsDirectBackBuffer(lock.m_lpSD) ? ARGBToBackBufferPixel(g_DD.pfSurface, g_DD.pfBack, dwColor)
                                                       : ARGBToPixel(g_DD.pfSurface, dwColor);
        if (g_DD.nBpp == 16 || g_DD.nBpp == 32)
            FillRectPixels(lock.Buffer(), x, y, w, h, pixel);
        return 0;
    }
    IDirectDrawSurface7* s = DDSurfaceOf(lpSD);
    if (!s)
        return 0;
    // Clipped on every edge: DirectDraw refuses a rectangle that leaves the surface.
    if (!ClipFillRect(lpSD->nWidth, lpSD->nHeight, &x, &y, &w, &h))
        return 0;
    RECT r{x, y, x + w, y + h};
    // DirectDraw writes dwFillColor as a raw pixel value, so in this mode the caller's colour must
    // already be in the surface's format.
    DDBLTFX fx{};
    fx.dwSize = sizeof fx;
    fx.dwFillColor = dwColor;
    return s->Blt(&r, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx);
}
