/*
 * Fills a surface from a BMP file, or makes a blank one for the path "E". LoadBmp packs its
 * arguments into a request for LoadBmpEx, which reads the image, creates the surface at the
 * image's own size and depth, and copies the pixels and the mask into it.
 */
#include <cstring>

#include "common/util/MesBox.h"
#include "common/window/GdiImage.h"
#include "common/window/win32/GdiSurface.h"

namespace {
const char kUnreadable[] = "%s が読み込めません！";
const char kUnsupported[] = "%s の読み込みに失敗しました！\n256色と24bit色以外の形式には対応していません。";

// The image's rows into a DIB section of the same format.
void CopyRows(const cGdiImage& img, void* lpBits)
{
    // One block copy, so the image's rows must have the section's order and padding.
    std::memcpy(lpBits, img.m_Pixels.data(), img.m_Pixels.size());
}
} // namespace

bool cGdiSurface::LoadBmp(const char* lpPath, int32_t nBits, int32_t bMask, int32_t nCellW, int32_t nCellH)
{
    cGdiLoadRequest r;
    // 259 bytes still fit with the closing NUL; 260 are refused before the copy.
    if (!lpPath || std::strlen(lpPath) >= sizeof r.m_szPath) {
        ErrBoxF(kUnreadable, lpPath ? lpPath : "");
        return false;
    }
    std::strcpy(r.m_szPath, lpPath);
    r.m_nBits = nBits;
    r.m_bMask = bMask;
    r.m_nCellW = nCellW;
    r.m_nCellH = nCellH;
    return LoadBmpEx(r);
}

bool cGdiSurface::LoadBmpEx(const cGdiLoadRequest& req)
{
    const char* path = req.m_szPath;
    if (std::strcmp(path, "E") == 0) {
        if (!Create(req.m_nWidth, req.m_nHeight, req.m_nBits, req.m_bMask)) {
            ErrBoxF(kUnreadable, path);
            return false;
        }
        return true;
    }
    cGdiImage img;
    switch (ReadGdiBmpFile(path, &img)) {
    case eGdiBmp::kOk: break;
    case eGdiBmp::kUnsupported: ErrBoxF(kUnsupported, path); return false;
    default: ErrBoxF(kUnreadable, path); return false;
    }
    if (!Create(img.m_nWidth, img.m_nHeight, img.m_nBits, req.m_bMask)) {
        if (img.m_nBits == 8)
            ErrBoxF(kUnreadable, path);
        return false;
    }
    // Mirrored before the mask is built, so that picture and mask match.
    MirrorCells(img, req.m_nCellW, req.m_nCellH);
    if (req.m_bMask) {
        cGdiImage mask;
        // The mask is taken while the key colour is still in the image; ClearKeyColor removes it
        // next.
        BuildMask(img, mask);
        CopyRows(mask, m_lpMaskBits);
    }
    ClearKeyColor(img);
    CopyRows(img, m_lpBits);
    GdiFlush();
    return true;
}
