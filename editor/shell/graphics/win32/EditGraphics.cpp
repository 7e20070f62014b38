/*
 * Fills the editor's sheet table from bitmap files, then builds the picker sheets at its end out
 * of the sheets before them. The order matters: composing reads the loaded surfaces, so it comes
 * last and has to be repeated if a sheet it copies from changes. A background that fails leaves
 * its entry empty and loading goes on, while a failure of another sheet ends it with false. The
 * special bitmaps of charas go into a separate list that the caller passes in.
 */
#include "editor/shell/graphics/win32/EditGraphics.h"

#include <algorithm>
#include <cstring>

#include "common/log/Log.h"
#include "common/platform/Sys.h"
#include "common/util/MesBox.h"
#include "common/util/Path.h"
#include "common/window/GdiImage.h"

cEditGraphic EditGraphics[kEditSheetCount];
cCheckedVector<cGdiSurface> EditCharaExcSurfaces;

namespace {

bool IsBackSheet(int32_t index) { return index == kSheetBack || index == kSheetWorldBack; }

// The old surface and name go first, so a failed load never leaves the previous picture under a
// new name. The length test leaves room for the closing zero: 259 bytes fit, 260 are refused with
// the box.
bool LoadSheet(int32_t index, const char* file)
{
    cEditGraphic& g = EditGraphics[index];
    const cEditSheetDef& def = EditSheetDef(index);
    g.m_Surface.Release();
    g.m_szFile[0] = '\0';
    if (std::strlen(file) >= sizeof g.m_szFile) {
        ErrBoxF("%s が読み込めません！", file);
        return false;
    }
    std::strcpy(g.m_szFile, file);
    return g.m_Surface.LoadBmp(g.m_szFile, def.m_nBits, def.m_bMask, def.m_nCellW, def.m_nCellH);
}

// A rectangle of one 8-bit surface's pixels into another, clipped to both.
void CopyIndices(const cGdiSurface& src, const cSheetCopy& c, cGdiSurface& dst)
{
    int32_t sx = c.m_nSrcX, sy = c.m_nSrcY, dx = c.m_nDstX, dy = c.m_nDstY;
    // Clips to what both surfaces have left: a copy 64 wide from x 224 of a sheet 256 wide keeps
    // 32 columns.
    int32_t w = std::min({c.m_nWidth, src.m_nWidth - sx, dst.m_nWidth - dx});
    int32_t h = std::min({c.m_nHeight, src.m_nHeight - sy, dst.m_nHeight - dy});
    if (sx < 0 || sy < 0 || dx < 0 || dy < 0 || w <= 0 || h <= 0)
        return;
    // Rows are stepped by stride, not width, because bitmap rows are padded to whole groups of
    // four bytes.
    const int32_t srcStride = GdiStride(src.m_nWidth, 8), dstStride = GdiStride(dst.m_nWidth, 8);
    const uint8_t* from = static_cast<const uint8_t*>(src.m_lpBits);
    uint8_t* to = static_cast<uint8_t*>(dst.m_lpBits);
    for (int32_t y = 0; y < h; ++y)
        std::memcpy(to + static_cast<size_t>(dy + y) * dstStride + dx, from + static_cast<size_t>(sy + y) * srcStride + sx,
                    static_cast<size_t>(w));
}

bool ComposeSource(int32_t index)
{
    cEditGraphic& g = EditGraphics[index];
    const cEditSheetDef& def = EditSheetDef(index);
    g.m_Surface.Release();
    std::strcpy(g.m_szFile, "E");
    cGdiLoadRequest r;
    std::strcpy(r.m_szPath, "E");
    r.m_nBits = def.m_nBits;
    r.m_bMask = def.m_bMask;
    r.m_nWidth = def.m_nWidth;
    r.m_nHeight = def.m_nHeight;
    if (!g.m_Surface.LoadBmpEx(r))
        return false;
    cGdiSurface& dst = g.m_Surface;
    const size_t bytes = static_cast<size_t>(GdiStride(dst.m_nWidth, 8)) * dst.m_nHeight;
    // GDI may still hold batched drawing; it must be finished before the pixels are touched
    // through the pointer.
    GdiFlush();
    std::memset(dst.m_lpBits, 0, bytes);
    for (const cSheetCopy& c : PickerSourceCopies(index)) {
        const cGdiSurface& src = EditGraphics[c.m_nSheet].m_Surface;
        // A sheet that is not loaded is passed over, and its area stays colour 0, so the mask
        // below makes it transparent.
        if (!src.m_hDC)
            continue;
        // Between 8-bit sheets the palette indices are copied as they are, with no colour matching
        // that could change an index the mask depends on.
        if (src.m_bm.bmBitsPixel == 8) {
            CopyIndices(src, c, dst);
        } else {
            // A full-colour sheet: GDI matches its colours to the editor palette.
            BitBlt(dst.m_hDC, c.m_nDstX, c.m_nDstY, c.m_nWidth, c.m_nHeight, src.m_hDC, c.m_nSrcX, c.m_nSrcY, SRCCOPY);
            // The blit has to be complete before the next direct copy or the mask loop reads or
            // writes these pixels.
            GdiFlush();
        }
    }
    // The mask as a loaded 8-bit sheet's: transparent where colour 0 stands.
    if (dst.m_lpMaskBits) {
        const uint8_t transparent = GdiTransparentIndex(), opaque = GdiMaskIndex();
        const uint8_t* pic = static_cast<const uint8_t*>(dst.m_lpBits);
        uint8_t* mask = static_cast<uint8_t*>(dst.m_lpMaskBits);
        // The loop runs over whole strides, padding included, so one index reaches the same pixel
        // in picture and mask.
        for (size_t i = 0; i < bytes; ++i)
            mask[i] = pic[i] == 0 || pic[i] == transparent ? 255 : opaque;
    }
    return true;
}

} // namespace

// The sheet is emptied before the name is tested, so each refusal of a background leaves nothing
// shown. The file argument must not point at this entry's own m_szFile, which is cleared before
// the name is read.
bool ReloadBackSheet(int32_t index, const char* file)
{
    if (!IsBackSheet(index))
        return false;
    cEditGraphic& g = EditGraphics[index];
    g.m_Surface.Release();
    g.m_szFile[0] = '\0';
    // A background that is gone or lies outside the folder is simply not shown.
    if (!file || !file[0] || !CheckDataPath(file) || !SysPathExists(file))
        return false;
    if (!LoadSheet(index, file)) {
        g.m_Surface.Release();
        return false;
    }
    return true;
}

bool LoadEditGraphics(const char* stageBack, const char* worldBack)
{
    // Stops at the first picker sheet, because those from there on have no file and are composed
    // afterwards.
    for (int32_t i = 0; i < kSheetPickBlock; ++i) {
        if (IsBackSheet(i)) {
            // A background the editor cannot show is no reason to stop.
            ReloadBackSheet(i, i == kSheetBack ? stageBack : worldBack);
            continue;
        }
        if (!LoadSheet(i, EditSheetDef(i).m_lpFile))
            return false;
    }
    return ComposePickerSources();
}

bool ComposePickerSources()
{
    for (int32_t i = kSheetPickBlock; i < kEditSheetCount; ++i)
        if (!ComposeSource(i))
            return false;
    return true;
}

void ReleaseEditGraphics()
{
    for (cEditGraphic& g : EditGraphics)
        g.m_Surface.Release();
    EditCharaExcSurfaces.clear();
}

bool LoadCharaExcBitmaps(cCheckedVector<cGdiSurface>& list, const cCheckedVector<cDbCharaExcBmp>& table)
{
    for (cGdiSurface& s : list)
        s.Release();
    // With 3 records the list gets 6 surfaces, and record 2 owns 4 and 5. Record 0 and records
    // without a file keep their two empty places, so 2 x record stays the right index.
    list.clear();
    // Sized once: a surface that moves in memory would lose its handles.
    list.resize(static_cast<size_t>(table.Count()) * 2);
    for (int32_t i = 1; i < table.Count(); ++i) {
        const cDbCharaExcBmp& rec = table.At(i);
        const char* file = rec.m_strPath.c_str();
        if (!file[0])
            continue;
        // The mirroring works cell by cell, so each picture turns in its own place: a giant size
        // of 3 gives cells 96 pixels wide.
        const int32_t cell = rec.m_bGiant ? 32 * rec.m_nGiantSize : 32;
        // A missing file gets this one box; a damaged one the loader's reason first.
        if (!CheckDataPath(file) || !SysPathExists(file) || !list.At(2 * i).LoadBmp(file, 8, 1, 0, 0) ||
            !list.At(2 * i + 1).LoadBmp(file, 8, 1, cell, 0)) {
            // Records loaded before the failure stay in the list; the later ones are still empty.
            ErrBoxF("%s の読み込みに失敗！", file);
            return false;
        }
    }
    return true;
}
