// Selection of the cell an object shows, and the small cell drawings that
// message windows and marks use.
#include "game/play/GraphicRef.h"

#include "common/render/DDRender.h"
#include "game/data/GameGlobals.h"
#include "game/data/records/Database.h"
#include "game/play/GameObject.h"
#include "game/shell/ShellState.h"

// Finds the sheet and source position of an object's cell and draws it at full, stretched or icon
// size. Select fills a reference with both sheet sets, picks the set in use and the image or
// mirror, and falls back to a default chara cell when the wanted one lies outside its sheet; Blit
// then draws from that result, so Select comes first. The icon and mark functions need no
// reference and work out their cell on each call. Special bitmaps go through shared helpers that
// check the entry and its cell size.
bool IsCellScaled(const cGraphicRef& ref, int32_t multiplier)
{
    return ref.m_bMultiSize ? multiplier != ref.m_nScale : multiplier > 1;
}

// Both conditions must hold: the ini option has no effect while lpDTCon is set.
bool UseAlternativeSheets() { return lpDTCon == nullptr && IniValues.m_aValue[INI_DD_VIDEO_STRETCH] != 0; }

DDSURFACEDATA* SheetOf(int32_t normal, int32_t alternative)
{
    return &SurfaceTable[UseAlternativeSheets() ? alternative : normal];
}

namespace {
// Tests the cell's top-left corner. A null surface counts as outside, which is how a missing
// special bitmap reaches the fallback in Select.
bool Inside(const DDSURFACEDATA* sd, int32_t x, int32_t y)
{
    return sd && x >= 0 && y >= 0 && x < sd->nWidth && y < sd->nHeight;
}

// The special bitmap entry e's four surfaces (image, mirror, their copies);
// null when the entry has none.
DDSURFACEDATA* SpecialSurface(int32_t e, int32_t part)
{
    // Entries count from 1 and own four surfaces each: entry 2, part 3 is surface 7. An entry
    // below 1 gives a negative index, which the next test rejects before use.
    const int32_t i = 4 * e - 4 + part;
    if (e < 1 || i >= CharaExcSurfaces.Count())
        return nullptr;
    return &CharaExcSurfaces.At(i);
}

// Side of a special bitmap's cells in blocks (1 unless it holds giant cells).
int32_t SpecialScale(int32_t e)
{
    if (e < 1 || e >= Database.m_CharaExcBmps.Count() || !Database.m_CharaExcBmps.At(e).m_bGiant)
        return 1;
    const int32_t n = Database.m_CharaExcBmps.At(e).m_nGiantSize;
    // The limit of 16 also protects SpecialCell, where a larger size would make 16 / n zero and
    // then divide by it.
    return n >= 1 && n <= 16 ? n : 1;
}

// Cell position of cell c on a special bitmap of n-block cells, 16 / n a row.
void SpecialCell(int32_t c, int32_t n, int32_t& x, int32_t& y)
{
    // For n = 2 there are 8 cells a row, so cell 9 lies in column 1 of row 1, at (64, 64).
    const int32_t perRow = 16 / n;
    x = (c % perRow) * n * kCell;
    y = (c / perRow) * n * kCell;
}
}

void cGraphicRef::Select(int32_t objKind, int32_t source, int32_t index, int32_t frame, const cGameObject* obj,
                         int32_t extra)
{
    *this = cGraphicRef();
    const bool chara = objKind == OBJECT_CHARA;
    const int32_t facing = chara && obj ? obj->m_nFacing : 0;
    int32_t pick = 0;  // 0 image, 1 mirror
    auto setPair = [this](int32_t normal, int32_t alternative) {
        m_lpSet[0][0] = &SurfaceTable[normal];
        m_lpSet[0][1] = &SurfaceTable[normal + 1];
        m_lpSet[1][0] = &SurfaceTable[alternative];
        m_lpSet[1][1] = &SurfaceTable[alternative + 1];
    };
    switch (source) {
    case GRAPHIC_BLOCK:
        m_lpSet[0][0] = m_lpSet[0][1] = &SurfaceTable[kBlockSheet];
        m_lpSet[1][0] = m_lpSet[1][1] = &SurfaceTable[kBlockSheetAlt];
        // Graphics run down columns of 15: index 47 is column 3, row 2, at (96, 64).
        m_nSrcX = (index / 15) * kCell;
        m_nSrcY = (index % 15) * kCell;
        break;
    case GRAPHIC_ITEM:
        m_lpSet[0][0] = m_lpSet[0][1] = &SurfaceTable[kItemSheet];
        m_lpSet[1][0] = m_lpSet[1][1] = &SurfaceTable[kItemSheetAlt];
        // Each item has two cells side by side, and extra chooses between them for item objects:
        // index 17 with extra 1 gives x (2 + 1) * 32 = 96.
        m_nSrcX = (index / 15) * 2 * kCell + (objKind == OBJECT_ITEM ? extra * kCell : 0);
        m_nSrcY = (index % 15) * kCell;
        break;
    case GRAPHIC_SHOT:
        // The composed sheets have no copies for stretched drawing.
        m_lpSet[0][0] = m_lpSet[1][0] = &SurfaceTable[kComposedShotSheet];
        m_lpSet[0][1] = m_lpSet[1][1] = &SurfaceTable[kComposedShotSheet + 1];
        pick = chara && facing ? 1 : 0;
        m_nSrcX = (index / 30) * 2 * kCell;
        m_nSrcY = (index % 30) * kCell;
        break;
    case GRAPHIC_SPECIAL: {
        const int32_t n = SpecialScale(index);
        // Part 2 * s + m follows the surface order of an entry: image, mirror, then the copies of
        // both.
        for (int32_t s = 0; s < 2; ++s)
            for (int32_t m = 0; m < 2; ++m)
                m_lpSet[s][m] = SpecialSurface(index, 2 * s + m);
        m_bMultiSize = n > 1 ? 1 : 0;
        m_nScale = n;
        pick = chara && facing ? 1 : 0;
        SpecialCell(frame + extra, n, m_nSrcX, m_nSrcY);
        break;
    }
    default: {  // chara sheets
        // A sheet holds 15 graphics, one per row, and takes two surface entries. Index 32 is row 2
        // of sheet 2: entries 8 and 9, or 26 and 27 in the alternative set.
        int32_t sheet = index / 15;
        if (sheet < 0 || sheet >= kCharaSheetCount)
            sheet = 0;
        setPair(kCharaSheet + 2 * sheet, kCharaSheetAlt + 2 * sheet);
        int32_t cell = frame + extra;
        if (chara) {
            pick = facing ? 1 : 0;
        } else if (frame >= 20) {
            pick = 1;
            cell = frame - 20;
        }
        m_nSrcX = cell * kCell;
        m_nSrcY = (index % 15) * kCell;
        break;
    }
    }
    const int32_t set = UseAlternativeSheets() ? 1 : 0;
    m_lpImage = m_lpSet[set][0];
    m_lpMirror = m_lpSet[set][1];
    m_lpShown = pick ? m_lpMirror : m_lpImage;
    // Block, item and shot cells are not tested. The scale is reset along with the position,
    // because the default cell is a plain 32-pixel one even if a giant cell was asked for.
    if ((source == GRAPHIC_CHARA || source == GRAPHIC_SPECIAL) && !Inside(m_lpShown, m_nSrcX, m_nSrcY)) {
        // A cell outside its sheet: the default chara sheet's first cell.
        setPair(kCharaSheet, kCharaSheetAlt);
        m_lpImage = m_lpSet[set][0];
        m_lpMirror = m_lpSet[set][1];
        m_lpShown = pick ? m_lpMirror : m_lpImage;
        m_bMultiSize = 0;
        m_nScale = 1;
        m_nSrcX = m_nSrcY = 0;
    }
}

void cGraphicRef::Blit(DDSURFACEDATA* lpDst, int32_t x, int32_t y, int32_t w, int32_t h, bool stretch) const
{
    if (!m_lpShown)
        return;
    // The source side matters for the stretched blits only; the plain ones take w and h as the
    // size to copy.
    const int32_t side = m_nScale * kCell;
    if (m_bColour) {
        if (stretch)
            DDBltStretchColor(lpDst, x, y, w, h, m_lpShown, m_nSrcX, m_nSrcY, side, side, 1, m_Colour);
        else
            DDBltColor(lpDst, x, y, w, h, m_lpShown, m_nSrcX, m_nSrcY, 1, m_Colour);
    } else if (stretch) {
        DDBltStretch(lpDst, x, y, w, h, m_lpShown, m_nSrcX, m_nSrcY, side, side, 1);
    } else {
        DDBlt(lpDst, x, y, w, h, m_lpShown, m_nSrcX, m_nSrcY, 1);
    }
}

void DrawGraphicCell(DDSURFACEDATA* lpDst, int32_t x, int32_t y, int32_t source, int32_t index, int32_t frame)
{
    const int32_t half = kCell / 2;
    switch (source) {
    case GRAPHIC_BLOCK:
        DDBltStretch(lpDst, x, y, half, half, SheetOf(kBlockSheet, kBlockSheetAlt), (index / 15) * kCell,
                     (index % 15) * kCell, kCell, kCell, 1);
        break;
    case GRAPHIC_ITEM:
        // Items have a sheet of ready-made 16-pixel icons, so no stretching is needed. Its columns
        // are still 32 apart but its rows 16: index 17 lies at (32, 32).
        DDBlt(lpDst, x, y, half, half, &SurfaceTable[kItemMiniSheet], (index / 15) * kCell, (index % 15) * half, 1);
        break;
    case GRAPHIC_SHOT:
        DDBltStretch(lpDst, x, y, half, half, &SurfaceTable[kComposedShotSheet], (index / 30) * 2 * kCell,
                     (index % 30) * kCell, kCell, kCell, 1);
        break;
    case GRAPHIC_SPECIAL: {
        const int32_t n = SpecialScale(index);
        int32_t sx = 0, sy = 0;
        SpecialCell(frame, n, sx, sy);
        // An entry without a surface draws nothing here; there is no default cell as in Select.
        if (DDSURFACEDATA* sd = SpecialSurface(index, UseAlternativeSheets() ? 2 : 0))
            DDBltStretch(lpDst, x, y, half, half, sd, sx, sy, n * kCell, n * kCell, 1);
        break;
    }
    default: {
        int32_t sheet = index / 15;
        if (sheet < 0 || sheet >= kCharaSheetCount)
            sheet = 0;
        DDBltStretch(lpDst, x, y, half, half, SheetOf(kCharaSheet + 2 * sheet, kCharaSheetAlt + 2 * sheet),
                     frame * kCell, (index % 15) * kCell, kCell, kCell, 1);
        break;
    }
    }
}

void DrawMarkCell(DDSURFACEDATA* lpDst, int32_t x, int32_t y, int32_t w, int32_t h, int32_t mark)
{
    DDSURFACEDATA* sheet = SheetOf(kMarkSheet, kMarkSheetAlt);
    const int32_t sx = (mark / 15) * kCell, sy = (mark % 15) * kCell;
    // At the cell's own size a plain copy is enough; any other size is stretched from the same
    // 32-pixel cell.
    if (w == kCell && h == kCell)
        DDBlt(lpDst, x, y, kCell, kCell, sheet, sx, sy, 1);
    else
        DDBltStretch(lpDst, x, y, w, h, sheet, sx, sy, kCell, kCell, 1);
}
