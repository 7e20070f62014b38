// Surfaces from bitmap files, the surface table, the palette and the
// transparent colour, mirrored images and the palette-index copy.
#include "common/render/win32/DDSurfaceLocal.h"

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <new>
#include <string>

#include "common/log/Log.h"
#include "common/platform/Sys.h"
#include "common/render/BitmapCopy.h"
#include "common/render/DDBlt.h"
#include "common/render/TextureImage.h"
#include "common/util/MesBox.h"
#include "common/util/Path.h"

namespace {
// The pictures read while a cBitmapReadMemo lives on this thread, and their
// pixel bytes.
struct cBitmapMemo {
    std::map<std::string, cBmpImage, std::less<>> images;  // looked up by the name as given, without a copy
    // Sum of the m_bits sizes of the kept images; DDReadBitmap tests it against kBitmapMemoBytes
    // before adding another.
    size_t bytes = 0;
};
// Null while no cBitmapReadMemo lives on this thread. Each thread has its own pointer, so the memo
// needs no lock.
thread_local cBitmapMemo* t_bitmapMemo = nullptr;
// Pictures past this many bytes kept are read again each time: the memo adds
// at most this much to a load's peak memory, whatever the game's pictures.
constexpr size_t kBitmapMemoBytes = size_t{64} << 20;
} // namespace

// Only the outermost object on a thread creates the memo and owns it. One built inside its
// lifetime finds the memo already there and shares it.
cBitmapReadMemo::cBitmapReadMemo()
{
    if (!t_bitmapMemo) {
        // Without room the load simply reads each file each time.
        t_bitmapMemo = new (std::nothrow) cBitmapMemo;
        m_bOwner = t_bitmapMemo != nullptr;
    }
}

// Only the owner frees the memo, so it outlives the objects nested inside. Because the pointer is
// per thread, an object must be destroyed on the thread that built it.
cBitmapReadMemo::~cBitmapReadMemo()
{
    if (m_bOwner) {
        delete t_bitmapMemo;
        t_bitmapMemo = nullptr;
    }
}

// Checks the path, then tries the memo, then reads and parses the file. After a memo hit lpBytes
// is left empty, so callers must work from lpImage and not from the raw bytes. Images are kept as
// the file has them; changes for the transparent colour are made later by the callers.
bool DDReadBitmap(const char* lpFileName, std::vector<uint8_t>* lpBytes, cBmpImage* lpImage)
{
    lpBytes->clear();
    // Image names come from data files: nothing outside the game's folder.
    if (!CheckDataPath(lpFileName))
        return false;
    if (t_bitmapMemo && lpFileName) {
        const auto kept = t_bitmapMemo->images.find(lpFileName);
        if (kept != t_bitmapMemo->images.end()) {
            // The caller gets a copy of its own, so KeyIndicesPastTable can alter it without
            // touching the kept picture.
            try {
                *lpImage = kept->second;
                return true;
            } catch (const std::bad_alloc&) {
                // No room for the copy: the file is read as without a memo.
            }
        }
    }
    FILE* fp = SysOpenFile(lpFileName, "rb");
    if (!fp) {
        ReportLogErr("%s が開けません", lpFileName ? lpFileName : "");
        return false;
    }
    if (!ReadBmpFileBytes(fp, lpFileName, lpBytes))
        return false;
    // The reader refuses a header that lies (with its own report line); the
    // device loaders then only ever see checked bytes.
    if (!ReadBmpMemory(lpBytes->data(), lpBytes->size(), lpFileName, lpImage))
        return false;
    const size_t size = lpImage->m_bits.size();
    // The subtraction cannot wrap, since each addition to bytes passed this same test. With 60 MiB
    // kept, a 3 MiB picture is still added and a 5 MiB one is not. Pictures with indices past
    // their colour table are not kept and go through the reader each time.
    if (t_bitmapMemo && lpFileName && lpImage->m_nIndexPastTable == 0 &&
        size <= kBitmapMemoBytes - t_bitmapMemo->bytes) {
        // Keeping it is only a saving: without room it is simply not kept. A
        // picture kept already (read again when its copy found no room)
        // stays as it was.
        try {
            // Bytes grows only when a new entry went in, so a picture read twice is not counted
            // twice.
            if (t_bitmapMemo->images.try_emplace(lpFileName, *lpImage).second)
                t_bitmapMemo->bytes += size;
        } catch (const std::bad_alloc&) {
        }
    }
    return true;
}

namespace {

// Pixels whose index lies past the file's colour table are drawn in the
// transparent colour: on 8-bit screens its index, elsewhere its colour in the
// missing palette entries, which the colour key then hides.
void KeyIndicesPastTable(cBmpImage* img)
{
    if (img->m_nBitCount != 8 || img->m_nIndexPastTable == 0)
        return;
    const uint8_t* t = g_DD.trans.m_rgbTransmit;  // blue, green, red
    // The transmit colour is stored blue first and cPalEntry takes red first, hence the reversed
    // order.
    cPalEntry key{t[2], t[1], t[0], 0};
    // This is the same key that FromFileD3D hands to the texture at 16 bits. The two must stay
    // equal, or the missing pixels would show up as a visible colour.
    if (lpDTCon && g_DD.nBpp == 16) {
        const DDRGB3& k = lpDTCon->rgbLoadKey16;
        key = cPalEntry{k.rgbtRed, k.rgbtGreen, k.rgbtBlue, 0};
    } else if (!lpDTCon && g_DD.nBpp == 8) {
        // On an 8-bit DirectDraw screen a pixel is itself a palette index, so the indices are
        // rewritten and the colour table is left alone.
        img->ReplaceMissingIndices(static_cast<uint8_t>(g_DD.trans.m_dwPixel));
        return;
    } else if (!lpDTCon && g_DD.nBpp == 16) {
        // GDI turns the colour back into the key pixel by cutting low bits.
        const cPixelFormat& f = g_DD.pfSurface;
        auto widen = [&](uint32_t s, uint32_t m) {
            // Stretches a channel to 0-255. With a maximum of 31, the value 16 becomes 16 * 255 /
            // 31 = 131, and cutting the low three bits gives 16 again. A channel with maximum 0
            // gives 0 instead of a division by zero.
            return static_cast<uint8_t>(m ? PixelChannel(g_DD.trans.m_dwPixel, s, m) * 255 / m : 0);
        };
        key = cPalEntry{widen(f.m_dwRShift, f.m_dwRMax), widen(f.m_dwGShift, f.m_dwGMax),
                        widen(f.m_dwBShift, f.m_dwBMax), 0};
    }
    img->SetMissingColors(key);
}

// A texture of w x h made by the device and filled from the checked image
// (the loader's colour key turns transparent; texels beyond the image too).
HRESULT TextureFromImage(const cBmpImage& img, UINT w, UINT h, DWORD usage, D3DPOOL pool, D3DCOLOR key,
                         IDirect3DTexture9** out)
{
    *out = nullptr;
    // The hook can answer in place of the device: a failure code from it is returned before
    // anything is created, which lets the caller's fallback be exercised. A success code lets the
    // creation go on.
    if (DDHooks().pfnTextureFault) {
        HRESULT f = DDHooks().pfnTextureFault(pool, usage);
        if (FAILED(f))
            return f;
    }
    IDirect3DTexture9* tex = nullptr;
    HRESULT hr = lpDevice->CreateTexture(w, h, 1, usage, lpDTCon->fmtTexture, pool, &tex, nullptr);
    if (FAILED(hr))
        return hr;
    D3DSURFACE_DESC desc{};
    D3DLOCKED_RECT lr{};
    tex->GetLevelDesc(0, &desc);
    hr = tex->LockRect(0, &lr, nullptr, 0);
    if (FAILED(hr)) {
        // On a failed lock the new texture is released here and *out stays null, so the caller has
        // nothing to clean up.
        tex->Release();
        return hr;
    }
    // Texels are 4 bytes for A8R8G8B8 and are taken as 2 bytes for any other format, so fmtTexture
    // has to be that one or a 16-bit format.
    const int bytes = lpDTCon->fmtTexture == D3DFMT_A8R8G8B8 ? 4 : 2;
    FillTextureFromBmp(cPixelBuffer{static_cast<uint8_t*>(lr.pBits), lr.Pitch, static_cast<int32_t>(desc.Width),
                                    static_cast<int32_t>(desc.Height), bytes},
                       g_DD.pfSurface, img, key);
    tex->UnlockRect(0);
    *out = tex;
    return D3D_OK;
}

// A first load sets the name, memory type, serial and vertex buffer; a restore keeps them and goes
// straight to the image. A surface with a mirror base gets only its size and the link to that
// base, no texture of its own. Otherwise the texture is built, its level surface and sizes are
// taken from it, and the mirrored copy is drawn last.
int FromFileD3D(DDSURFACEDATA* lpSD, const char* lpFileName, int bColorKey, int nBpp, int nDDMemType,
                int nD3DMemType, DDSURFACEDATA* lpMirrorBase, int bIndexImage, int nMirrorW, int nMirrorH,
                int bRestore)
{
    DTDATA* dt = lpSD->lpDT;
    if (!bRestore) {
        CopyText(lpSD->szSurfaceType, sizeof lpSD->szSurfaceType, "OffScreenFromFile");
        CopyText(lpSD->szFileName, sizeof lpSD->szFileName, lpFileName);
        dt->nMemType = nD3DMemType;
        dt->bColorKey = bColorKey == 1;
        if (!lpMirrorBase) {
            dt->nSerial = lpDTCon->nNextSerial++;
            HRESULT hr = lpDevice->CreateVertexBuffer(4 * sizeof(DTVERTEX), D3DUSAGE_WRITEONLY, kDTVertexFVF,
                                                      D3DPOOL_MANAGED, &dt->lpVB, nullptr);
            if (FAILED(hr)) {
                dt->lpVB = nullptr;
                ReportLogErr("CreateVertexBuffer Err %x", static_cast<unsigned>(hr));
                return DDSURF_CREATESURFACE_ERR;
            }
        }
    }
    std::vector<uint8_t> bytes;
    cBmpImage img;
    if (!DDReadBitmap(lpFileName, &bytes, &img)) {
        if (lpFileName && *lpFileName)
            ReportLogErr("LoadImage Err %s", lpFileName);
        return DDSURF_LOADIMAGE_ERR;
    }
    // Has to happen before the texture is filled, because the fill takes its colours from the
    // image's palette.
    KeyIndicesPastTable(&img);
    if (lpMirrorBase) {
        lpSD->nWidth = lpSD->nTexWidth = img.m_nWidth;
        lpSD->nHeight = lpSD->nTexHeight = img.m_nHeight;
        lpSD->lpMirrorBase = lpMirrorBase;
    } else {
        int tw = img.m_nWidth, th = img.m_nHeight;
        DDAdjustTextureSize(&tw, &th);
        // A size that fails the check is only reported; the load goes on and lets the device
        // decide.
        if (!DDCheckTextureSize(tw, th))
            ReportLogErr("上記の理由でテクスチャの描画が失敗する可能性があります。(%s)", lpFileName);
        const DDRGB3& k16 = lpDTCon->rgbLoadKey16;
        const uint8_t* k32 = g_DD.trans.m_rgbTransmit;  // blue, green, red
        D3DCOLOR key = g_DD.nBpp == 16 ? D3DCOLOR_ARGB(255, k16.rgbtRed, k16.rgbtGreen, k16.rgbtBlue)
                                       : D3DCOLOR_ARGB(255, k32[2], k32[1], k32[0]);
        if (dt->nMemType == DTMEMORYTYPE_VIDEO_NORT) {
            ErrorLog("DDCreateSurfaceFromFile Err DTMEMORYTYPE_VIDEO_NORTの指定は未対応です。"
                     "DTMEMORYTYPE_VIDEO_RTでテクスチャを作成します。");
            // The changed type is stored in dt, so a later restore takes the VIDEO_RT way without
            // logging this again.
            dt->nMemType = DTMEMORYTYPE_VIDEO_RT;
        }
        HRESULT hr = S_OK;
        if (dt->nMemType == DTMEMORYTYPE_VIDEO_RT) {
            dt->bRenderTarget = 0;
            DDSafeRelease(dt->lpTexture);
            hr = TextureFromImage(img, tw, th, 0, D3DPOOL_MANAGED, key, &dt->lpTexture);
            // Running out of video memory is the one failure that is not final: the type becomes
            // SYSTEM and the block below makes the texture there. The stored type also holds for
            // later restores.
            if (hr == D3DERR_OUTOFVIDEOMEMORY) {
                dt->lpTexture = nullptr;
                ReportLogErr("VRAM不足のためシステムメモリにテクスチャを作成します。(%s)", lpFileName);
                dt->nMemType = DTMEMORYTYPE_SYSTEM;
            } else if (FAILED(hr)) {
                dt->lpTexture = nullptr;
                ReportLogErr("テクスチャの作成に失敗。(%s)", lpFileName);
                return hr;
            }
        }
        // A texture in system memory survives the loss of the device, so a restore keeps the one
        // it has. It is made anew only on a first load or when none is there, as after the
        // fallback above.
        if (dt->nMemType == DTMEMORYTYPE_SYSTEM && (!bRestore || !dt->lpTexture)) {
            dt->bRenderTarget = 0;
            DDSafeRelease(dt->lpTexture);
            hr = TextureFromImage(img, tw, th, D3DUSAGE_DYNAMIC, D3DPOOL_SYSTEMMEM, key, &dt->lpTexture);
            if (FAILED(hr)) {
                dt->lpTexture = nullptr;
                ReportLogErr("D3DXCreateTextureFromFileEx Err %x %s", static_cast<unsigned>(hr), lpFileName);
                DDTextureFailureBox();
                return hr;
            }
        }
        // The level surface belongs to the texture it came from, so the old one is dropped and
        // fetched again from the current texture.
        DDSafeRelease(dt->lpSurface);
        if (FAILED(dt->lpTexture->GetSurfaceLevel(0, &dt->lpSurface))) {
            dt->lpSurface = nullptr;
            ReportLogErr("GetSurfaceLevel Err %s", lpFileName);
            return DDSURF_CREATESURFACE_ERR;
        }
        dt->lpTexture->GetLevelDesc(0, &dt->desc);
        // nWidth and nHeight keep the picture's size while nTexWidth and nTexHeight take the
        // texture's, which DDAdjustTextureSize may have changed. DrawRun passes the latter to
        // BuildBlitQuad.
        lpSD->nWidth = img.m_nWidth;
        lpSD->nHeight = img.m_nHeight;
        lpSD->nTexWidth = static_cast<int>(dt->desc.Width);
        lpSD->nTexHeight = static_cast<int>(dt->desc.Height);
        // The same file is loaded a second time as the source of the mirrored drawing, since a
        // texture cannot be read while it is the target. The inner call passes mirror sizes of 0,
        // so it does not come back here.
        if (nMirrorW || nMirrorH) {
            DDSURFACEDATA tmp{};
            if (DDCreateSurfaceFromFile(&tmp, lpFileName, bColorKey, nBpp, nDDMemType, nD3DMemType, nullptr,
                                        bIndexImage, 0, 0, 0) == 0)
                CreateMirror(lpSD, &tmp, nMirrorW, nMirrorH);
            DDReleaseSurfaceData(&tmp);
        }
        // A restored surface was listed at its first load; adding it again would list it twice.
        if (!bRestore)
            g_DD.textures.push_back(lpSD);
    }
    lpSD->nMirrorW = nMirrorW;
    lpSD->nMirrorH = nMirrorH;
    lpSD->nMemType = nDDMemType;
    // The restore re-creates the same image from the same file: its
    // palette-index copy stays as it was (the palette effects still need it).
    if (!bRestore) {
        dt->indexImage.clear();
        // On 8-bit screens no separate copy is made.
        if (bIndexImage && g_DD.nBpp != 8)
            DDBuildIndexImage(&dt->indexImage, lpSD);
    }
    return 0;
}

// The first read only supplies the size for the new surface; CopyBitmap then reads the file again
// to fill it. A cBitmapReadMemo alive on the thread can spare the second reading.
int FromFileDD(DDSURFACEDATA* lpSD, const char* lpFileName, int bColorKey, int nBpp, int nDDMemType,
               int bIndexImage, int nMirrorW, int nMirrorH)
{
    std::vector<uint8_t> bytes;
    cBmpImage img;
    if (!DDReadBitmap(lpFileName, &bytes, &img)) {
        ErrorLog(lpFileName ? lpFileName : "");
        return DDSURF_LOADIMAGE_ERR;
    }
    if (!DDCreateSurface(lpSD, img.m_nWidth, img.m_nHeight, bColorKey, nDDMemType, 0, nullptr, 0))
        return DDSURF_CREATESURFACE_ERR;
    if (!CopyBitmap(lpSD, lpFileName, nBpp, bIndexImage ? &lpSD->lpDD->indexImage : nullptr, nMirrorW, nMirrorH))
        return DDSURF_LOADIMAGE_ERR;
    lpSD->nMirrorW = nMirrorW;
    lpSD->nMirrorH = nMirrorH;
    lpSD->nWidth = lpSD->nTexWidth = img.m_nWidth;
    lpSD->nHeight = lpSD->nTexHeight = img.m_nHeight;
    CopyText(lpSD->szFileName, sizeof lpSD->szFileName, lpFileName);
    return 0;
}

} // namespace

// Chooses between Direct3D (lpDTCon set) and DirectDraw. Returns 0 on success, otherwise a DDSURF
// code or the HRESULT of a failed texture creation. The Direct3D memory type, the mirror base and
// the restore flag do not reach the DirectDraw side.
int DDCreateSurfaceFromFile(DDSURFACEDATA* lpSD, const char* lpFileName, int bColorKey, int nBpp,
                            int nDDMemType, int nD3DMemType, DDSURFACEDATA* lpMirrorBase, int bIndexImage,
                            int nMirrorW, int nMirrorH, int bRestore)
{
    if (!lpSD || (!lpDTCon && !g_DD.lpDD))
        return DDSURF_CREATESURFACE_ERR;
    if (lpDTCon && !lpDevice)
        return DDSURF_CREATESURFACE_ERR;
    // The name may point at lpSD's own szFileName, a field the load itself writes, so it is copied
    // before lpSD is touched.
    char name[260];
    CopyText(name, sizeof name, lpFileName);
    // A used descriptor is emptied before a new load. A restore must skip this, because it builds
    // on the memory type, key flag and vertex buffer already stored.
    if (!bRestore && (lpSD->lpDT || lpSD->lpDD))
        DDReleaseSurfaceData(lpSD);
    DDAllocTextureData(lpSD);
    if (lpDTCon)
        return FromFileD3D(lpSD, name, bColorKey, nBpp, nDDMemType, nD3DMemType, lpMirrorBase, bIndexImage,
                           nMirrorW, nMirrorH, bRestore);
    return FromFileDD(lpSD, name, bColorKey, nBpp, nDDMemType, bIndexImage, nMirrorW, nMirrorH);
}

bool DDCheckSurfaceError(int nCode)
{
    switch (nCode) {
    case DDSURF_CREATESURFACE_ERR: ErrorLog("CREATESURFACE_ERR"); return false;
    case DDSURF_LOADIMAGE_ERR: ErrorLog("LOADIMAGE_ERR"); return false;
    case DDSURF_SETCOLORKEY_ERR: ErrorLog("SETCOLORKEY_ERR"); return false;
    default: return true;
    }
}

bool DDIsBitmapLarger(int* lpLarger, const char* lpFileName, int nWidth, int nHeight)
{
    // Under Direct3D the file is not read and *lpLarger keeps its value, so the caller has to set
    // it beforehand.
    if (lpDTCon)
        return true;
    std::vector<uint8_t> bytes;
    cBmpImage img;
    if (!DDReadBitmap(lpFileName, &bytes, &img)) {
        if (lpLarger)
            *lpLarger = 0;
        return false;
    }
    // One side over the limit is enough, and an equal size is not larger: against 640 x 480, a 640
    // x 480 picture gives 0 and a 641 x 480 one gives 1.
    if (lpLarger)
        *lpLarger = (img.m_nWidth > nWidth || img.m_nHeight > nHeight) ? 1 : 0;
    return true;
}

// Fills lpPalette, which must have room for 256 entries, from the picture's colour table. On 8-bit
// screens the entries then go to the DirectDraw palette; on deeper ones the picture is loaded as a
// surface and the entries are taken from its pixels.
bool DDLoadPaletteFromFile(cPalEntry* lpPalette, const char* lpFileName, int nUnused)
{
    std::vector<uint8_t> bytes;
    cBmpImage img;
    if (!lpPalette || !DDReadBitmap(lpFileName, &bytes, &img))
        return false;
    bool ddPalette = false;
    if (img.m_nBitCount == 8) {
        if (lpDTCon) {
            for (int i = 0; i < 256; ++i)
                lpPalette[i] = cPalEntry{img.m_aPalette[i].m_cbRed, img.m_aPalette[i].m_cbGreen,
                                         img.m_aPalette[i].m_cbBlue, 255};
        } else if (g_DD.nBpp == 8) {
            for (int i = 0; i < 256; ++i) {
                // Windows reserves the first and last ten entries (0-9 and 246-255) for its static
                // colours. PC_RESERVED marks the others as open to palette animation.
                bool sys = i < 10 || i >= 246;
                lpPalette[i] = cPalEntry{img.m_aPalette[i].m_cbRed, img.m_aPalette[i].m_cbGreen,
                                         img.m_aPalette[i].m_cbBlue,
                                         static_cast<uint8_t>(sys ? PC_EXPLICIT : PC_RESERVED)};
            }
            ddPalette = true;
        } else {
            // The colour table first, in the channel ranges of the depth: the
            // pixels below replace every entry, but only of an image at least
            // 16 x 24; a smaller one (a plain 16 x 16 palette) would otherwise
            // leave every colour black and nothing transparent.
            const bool narrow = g_DD.nBpp == 16;
            const cPixelFormat& f = g_DD.pfSurface;
            // At 16 bits a colour is scaled to the channel's range: with a maximum of 31, 255
            // becomes 31 and 128 becomes 15. At other depths it passes unchanged.
            auto scale = [narrow](uint8_t c, uint32_t max) {
                return narrow ? static_cast<uint8_t>(c * max / 255) : c;
            };
            for (int i = 0; i < 256; ++i)
                lpPalette[i] = cPalEntry{scale(img.m_aPalette[i].m_cbRed, f.m_dwRMax),
                                         scale(img.m_aPalette[i].m_cbGreen, f.m_dwGMax),
                                         scale(img.m_aPalette[i].m_cbBlue, f.m_dwBMax), 0};
        }
    }
    // This also runs for a picture that is not 8-bit; the entries sent are then those the caller
    // passed in.
    if (g_DD.nBpp == 8) {
        if (g_DD.lpDDCon && g_DD.lpDDPal)
            g_DD.lpDDPal->SetEntries(0, 0, 256, reinterpret_cast<PALETTEENTRY*>(lpPalette));
    } else if (!ddPalette && (g_DD.nBpp == 16 || g_DD.nBpp == 24 || g_DD.nBpp == 32)) {
        // Zeroed so that the release below finds empty pointers when the load failed early.
        DDSURFACEDATA tmp{};
        if (DDCreateSurfaceFromFile(&tmp, lpFileName, 0, g_DD.nBpp, 1, DTMEMORYTYPE_SYSTEM, nullptr, 0, 0, 0, 0) == 0)
            DDSetPalette_UnPal(lpPalette, &tmp);
        DDReleaseSurfaceData(&tmp);
    }
    return true;
}

// The expected range follows the depth: SetTrans passes bytes of 0-255 at 32 bits but bare channel
// values, such as 0-31, at 16 bits.
void DDSetTransmit(uint8_t cbRed, uint8_t cbGreen, uint8_t cbBlue)
{
    ApplyTransmit(&g_DD.trans, lpDTCon != nullptr, g_DD.nBpp, g_DD.pfSurface, cbRed, cbGreen, cbBlue);
}

// Takes the top left pixel of the picture as the transparent colour. The picture is loaded without
// a colour key and into system memory, its first pixel is read through a lock, and the temporary
// surface is released on every way out. Returns 1 on success, 0 on failure.
int SetTrans(const char* lpFileName)
{
    DDSURFACEDATA tmp{};
    int r = DDCreateSurfaceFromFile(&tmp, lpFileName, 0, g_DD.nBpp, 1, DTMEMORYTYPE_SYSTEM, nullptr, 0, 0, 0, 0);
    if (!DDCheckSurfaceError(r)) {
        ErrorLogF("%s 作成失敗！", lpFileName ? lpFileName : "");
        DDReleaseSurfaceData(&tmp);
        return 0;
    }
    cSurfaceLock lock;
    if (!lock.Lock(&tmp)) {
        ErrorLog("Lock 失敗！");
        DDReleaseSurfaceData(&tmp);
        return 0;
    }
    const uint8_t* p = lock.m_lpBits;
    int result = 1;
    if (lpDTCon && g_DD.nBpp == 32) {
        // A 32-bit pixel lies in memory as blue, green, red, so the bytes are passed in reverse.
        DDSetTransmit(p[2], p[1], p[0]);
    } else if (lpDTCon && g_DD.nBpp == 16) {
        // The low byte comes first: the bytes 1F 7C give the pixel 0x7C1F.
        const uint32_t pixel = static_cast<uint32_t>(p[0] | p[1] << 8);
        g_DD.trans.m_dwPixel = pixel;
        std::vector<uint8_t> bytes;
        cBmpImage img;
        if (!DDReadBitmap(lpFileName, &bytes, &img)) {
            result = 0;
        } else {
            // The load key is entry 0 of the colour table in full 8-bit channels, not the pixel
            // read above; the two agree when the first pixel uses index 0. Pictures of other
            // depths leave the load key as it was.
            if (img.m_nBitCount == 8)
                lpDTCon->rgbLoadKey16 = DDRGB3{img.m_aPalette[0].m_cbBlue, img.m_aPalette[0].m_cbGreen,
                                               img.m_aPalette[0].m_cbRed};
            const cPixelFormat& f = g_DD.pfSurface;
            DDSetTransmit(static_cast<uint8_t>(PixelChannel(pixel, f.m_dwRShift, f.m_dwRMax)),
                          static_cast<uint8_t>(PixelChannel(pixel, f.m_dwGShift, f.m_dwGMax)),
                          static_cast<uint8_t>(PixelChannel(pixel, f.m_dwBShift, f.m_dwBMax)));
            ErrorLogF("SetTrans(filename) lpDTCon->wTransmit_16 = (%x)", g_DD.trans.m_wTransmit16);
        }
    } else if (!lpDTCon) {
        if (g_DD.nBpp == 8) {
            g_DD.trans.m_dwPixel = p[0];
        } else if (g_DD.nBpp == 16) {
            g_DD.trans.m_dwPixel = static_cast<uint32_t>(p[0] | p[1] << 8);
        } else if (g_DD.nBpp == 32) {
            g_DD.trans.m_dwPixel = static_cast<uint32_t>(p[0] | p[1] << 8 | p[2] << 16 | p[3] << 24);
            g_DD.trans.m_rgbTransmit[0] = p[0];
            g_DD.trans.m_rgbTransmit[1] = p[1];
            g_DD.trans.m_rgbTransmit[2] = p[2];
        }
    }
    // Unlocked by hand because the surface is released next, while the lock object itself lives
    // until the end of the function.
    lock.Unlock();
    DDReleaseSurfaceData(&tmp);
    return result;
}

namespace {

// A DIB section holding the checked image, for the GDI copy.
HBITMAP MakeDib(cBmpImage& img, void** lplpBits)
{
    // BITMAPINFO declares room for a single colour; this struct puts all 256 directly behind the
    // header, where GDI looks for them.
    struct {
        BITMAPINFOHEADER h;
        RGBQUAD colors[256];
    } bi{};
    bi.h.biSize = sizeof bi.h;
    bi.h.biWidth = img.m_nWidth;
    bi.h.biHeight = -img.m_nHeight;  // top-down, as the image holds its rows
    bi.h.biPlanes = 1;
    bi.h.biBitCount = static_cast<WORD>(img.m_nBitCount);
    bi.h.biCompression = BI_RGB;
    if (img.m_nBitCount == 8) {
        bi.h.biClrUsed = 256;
        for (int i = 0; i < 256; ++i)
            bi.colors[i] = RGBQUAD{img.m_aPalette[i].m_cbBlue, img.m_aPalette[i].m_cbGreen, img.m_aPalette[i].m_cbRed, 0};
    }
    HBITMAP bmp = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&bi), DIB_RGB_COLORS, lplpBits, nullptr, 0);
    if (!bmp || !*lplpBits)
        return nullptr;
    // DIB rows are padded to 4 bytes: an 8-bit row 5 pixels wide takes (40 + 31) / 32 * 4 = 8
    // bytes.
    const size_t stride = static_cast<size_t>(((img.m_nWidth * img.m_nBitCount + 31) / 32) * 4);
    // Rows are copied one at a time because the image's pitch may differ from the DIB's; the
    // smaller of the two keeps the copy inside both rows.
    for (int y = 0; y < img.m_nHeight; ++y)
        std::memcpy(static_cast<uint8_t*>(*lplpBits) + stride * y, img.m_bits.data() + static_cast<size_t>(img.m_nPitch) * y,
                    std::min(stride, static_cast<size_t>(img.m_nPitch)));
    // GDI batches its calls, so a flush has to separate direct access to the DIB's memory from
    // GDI's own drawing.
    GdiFlush();
    // The bitmap now belongs to the caller; CopyWithGdi deletes it.
    return bmp;
}

bool CopyWithGdi(DDSURFACEDATA* lpSD, cBmpImage& img, int mw, int mh)
{
    IDirectDrawSurface7* s = DDSurfaceOf(lpSD);
    void* bits = nullptr;
    HBITMAP bmp = MakeDib(img, &bits);
    if (!bmp)
        return false;
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, bmp);
    HDC dc = nullptr;
    // Without a device context nothing is copied, but the clean-up below still runs.
    if (s && SUCCEEDED(s->GetDC(&dc))) {
        const int w = img.m_nWidth, h = img.m_nHeight;
        if (mw > 0 && mh > 0) {
            // Each cell is mirrored in place: the target starts at the cell's last pixel and has a
            // negative size. With mw 32, cell 1 reads x 32 to 63 and writes from 63 down to 32.
            // Only whole cells are copied, so a width of 100 gives three of them.
            for (int cy = 0; cy < h / mh; ++cy)
                for (int cx = 0; cx < w / mw; ++cx)
                    StretchBlt(dc, cx * mw + mw - 1, cy * mh + mh - 1, -mw, -mh, mem, cx * mw, cy * mh, mw, mh, SRCCOPY);
        } else if (mw > 0) {
            for (int cx = 0; cx < w / mw; ++cx)
                StretchBlt(dc, cx * mw + mw - 1, 0, -mw, h, mem, cx * mw, 0, mw, h, SRCCOPY);
        } else if (mh > 0) {
            for (int cy = 0; cy < h / mh; ++cy)
                StretchBlt(dc, 0, cy * mh + mh - 1, w, -mh, mem, 0, cy * mh, w, mh, SRCCOPY);
        } else {
            BitBlt(dc, 0, 0, w, h, mem, 0, 0, SRCCOPY);
        }
        // DirectDraw keeps the surface locked while its device context is out, so it must be given
        // back before the surface is used again.
        s->ReleaseDC(dc);
    }
    // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
    // back first.
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(bmp);
    return true;
}

} // namespace

bool CopyBitmap(DDSURFACEDATA* lpSD, const char* lpFileName, int nBpp, std::vector<uint8_t>* lpIndexImage,
                int nMirrorW, int nMirrorH)
{
    // Direct3D surfaces are filled by FromFileD3D, and a surface without a file has nothing to
    // copy; both count as success.
    if (lpDTCon || !lpFileName || !*lpFileName)
        return true;
    if (!lpSD || !DDSurfaceOf(lpSD))
        return false;
    std::vector<uint8_t> bytes;
    cBmpImage img;
    if (!DDReadBitmap(lpFileName, &bytes, &img))
        return false;
    KeyIndicesPastTable(&img);
    // An 8-bit target, or a 16-bit one fed from a file of 24 bits or more, is written directly
    // through a lock. Other combinations leave the colour conversion to GDI.
    if (nBpp == 8 || (nBpp == 16 && img.m_nFileBitCount >= 24)) {
        cSurfaceLock lock;
        if (lock.Lock(lpSD)) {
            if (nBpp == 8) {
                CopyBitmap8(lock.Buffer(), img.Pixels(), lpFileName, nMirrorW, nMirrorH);
            } else {
                // Only DirectDraw gets this far, so the key comes from lpDDCon; it is laid out
                // blue, green, red.
                const DDRGB3& k = g_DD.lpDDCon->rgbLoadKey16;
                const uint8_t key[3] = {k.rgbtBlue, k.rgbtGreen, k.rgbtRed};
                CopyBitmapTo16(lock.Buffer(), img.Pixels(), g_DD.pfSurface, key, g_DD.trans.m_dwPixel, nMirrorW,
                               nMirrorH);
            }
        }
    } else {
        CopyWithGdi(lpSD, img, nMirrorW, nMirrorH);
    }
    // A bitmap of another size than the surface was not (or only partly)
    // copied: the descriptor keeps describing the surface it has.
    if (img.m_nWidth == lpSD->nWidth && img.m_nHeight == lpSD->nHeight) {
        lpSD->nMirrorW = nMirrorW;
        lpSD->nMirrorH = nMirrorH;
        CopyText(lpSD->szFileName, sizeof lpSD->szFileName, lpFileName);
    }
    // The index copy is built from the surface, not from the file, so it has to follow the copy
    // and includes any mirroring.
    if (lpIndexImage && nBpp != 8)
        return DDBuildIndexImage(lpIndexImage, lpSD) != 0;
    // An index copy of the former pixels would no longer fit. DDReloadBitmap also takes a filled
    // one as the sign that it should be rebuilt.
    if (lpSD->lpDD)
        lpSD->lpDD->indexImage.clear();
    return true;
}

// Draws lpSrc into lpDst with each column of width nMirrorW flipped left to right. Work is done
// only under Direct3D with nMirrorW above 0 and nMirrorH equal to 0; other calls return true with
// lpDst unchanged.
bool CreateMirror(DDSURFACEDATA* lpDst, DDSURFACEDATA* lpSrc, int nMirrorW, int nMirrorH)
{
    if (!lpDTCon || !lpDst || !lpSrc || nMirrorW <= 0 || nMirrorH != 0)
        return true;
    if (DDSetRenderTarget(0, lpDst)) {
        // FromFileD3D has already filled lpDst with the unmirrored picture; the clear keeps it
        // from showing through where the source is transparent.
        lpDevice->Clear(0, nullptr, D3DCLEAR_TARGET, g_DD.trans.m_dwFillColor, 1.0f, 0);
        DDSetRenderTarget(0, lpDTCon->lpDefaultTarget);
    }
    // The negative source width does the flip: with nMirrorW 32, column 1 is drawn at x 32 and
    // reads the source from 64 back to 32.
    for (int i = 0; i < lpSrc->nWidth / nMirrorW; ++i)
        DDBltStretch(lpDst, i * nMirrorW, 0, nMirrorW, lpSrc->nHeight, lpSrc, (i + 1) * nMirrorW, 0, -nMirrorW,
                     lpSrc->nHeight, 0);
    return true;
}

bool DDReloadBitmap(DDSURFACEDATA* lpSD, int nBpp)
{
    if (lpDTCon || !lpSD || !lpSD->lpDD)
        return true;
    // CopyBitmap writes szFileName of this same descriptor, so it is given a copy of the name.
    char name[260];
    CopyText(name, sizeof name, lpSD->szFileName);
    // Passing the existing index copy makes CopyBitmap rebuild it; with null it would be cleared.
    const bool index = !lpSD->lpDD->indexImage.empty();
    return CopyBitmap(lpSD, name, nBpp, index ? &lpSD->lpDD->indexImage : nullptr, lpSD->nMirrorW, lpSD->nMirrorH);
}

// Works from the locked pixels and the current palette, g_DD.palCurrent, so that palette has to be
// in place first and a later change to it does not update the result. A null target or a failed
// lock is reported through OutOfMemory and gives 0.
int DDBuildIndexImage(std::vector<uint8_t>* lpIndexImage, DDSURFACEDATA* lpSD)
{
    cSurfaceLock lock;
    if (!lpIndexImage || !lock.Lock(lpSD)) {
        OutOfMemory();
        return 0;
    }
    cPixelBuffer b = lock.Buffer();
    // The index image covers the locked pitch, row after row.
    b.m_nWidth = lock.m_nPitch;
    *lpIndexImage = BuildIndexImage(b, g_DD.palCurrent, g_DD.pfSurface);
    return 1;
}
