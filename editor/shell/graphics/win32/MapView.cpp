/*
 * Carries out on a drawing surface what MapDraw.h plans as plain data. An element's look goes
 * through PlanChip to a list of copies, and DrawChipBlits makes them with the surfaces that the
 * sheet lookups return. DrawMapView puts a whole picture together from back to front: black,
 * blocks, charas, items, grid, guide lines, pen cursor. The placed elements come from the global
 * Stage, so the view passed in has to be meant for that stage.
 */
#include "editor/shell/graphics/win32/MapView.h"

#include "common/window/GdiImage.h"

namespace {

// Draws one layer of the stage. The look function is what ties the grid's element type to the
// common chip drawing, so a single loop serves blocks, charas and items.
template <class T>
void DrawPlaced(cGdiSurface* lpDst, const cCellGrid<T>& grid, const cMapView& view, bool bSmall,
                cChipLook (*look)(const T&))
{
    const cChipSheets sheets = EditorChipSheets();
    for (const cViewCell& c : VisibleCells(Stage, view)) {
        // The cells are worked out from the stage, not from this grid, so an index past the grid's
        // end is skipped.
        if (c.m_nIndex >= grid.Count())
            continue;
        const T& e = grid.At(c.m_nIndex);
        // An element with graphic 0 is left out here together with its mark, although PlanChip by
        // itself would still plan the mark.
        if (e.m_sGraphic != 0)
            DrawChipFrom(sheets, lpDst, c.m_nX, c.m_nY, look(e), bSmall);
    }
}

cMapView View(int32_t viewW, int32_t viewH, int32_t col, int32_t row)
{
    cMapView v;
    v.m_nWidth = viewW;
    v.m_nHeight = viewH;
    v.m_nCol = col;
    v.m_nRow = row;
    return v;
}

// Gives null for a missing list or an element number outside it, so a preview cell without a
// matching pattern element draws nothing.
template <class T>
const T* Element(const cCheckedVector<T>* list, int32_t k)
{
    if (!list || k < 0 || k >= list->Count())
        return nullptr;
    return &list->At(k);
}

} // namespace

void DrawChipBlits(const cChipSheets& sheets, cGdiSurface* lpDst, int32_t x, int32_t y,
                   const std::vector<cChipBlit>& blits)
{
    if (!lpDst || !lpDst->m_hDC)
        return;
    for (const cChipBlit& b : blits) {
        const cGdiSurface* src = nullptr;
        // A negative sheet number means that the copy comes from a special bitmap, and m_nExc then
        // picks the surface.
        if (b.m_nSheet >= 0 && sheets.m_fnSheet)
            src = sheets.m_fnSheet(b.m_nSheet);
        else if (b.m_nSheet < 0 && sheets.m_fnExc)
            src = sheets.m_fnExc(b.m_nExc);
        // A missing surface drops just this copy; the rest, such as the mark, are still drawn.
        if (!src || !src->m_hDC)
            continue;
        // Equal sizes take the plain masked copy. A small chip, such as 32 x 32 shrunk to 16 x 16,
        // needs the stretching one.
        if (b.m_nSrcW == b.m_nDstW && b.m_nSrcH == b.m_nDstH) {
            lpDst->BltMask(x + b.m_nDstX, y + b.m_nDstY, b.m_nDstW, b.m_nDstH, *src, b.m_nSrcX, b.m_nSrcY, 0);
        } else {
            // Shrinking in the default mode would AND the picture's pixels
            // together and spoil the mask's holes.
            SetStretchBltMode(lpDst->m_hDC, COLORONCOLOR);
            lpDst->StretchBltMask(x + b.m_nDstX, y + b.m_nDstY, b.m_nDstW, b.m_nDstH, *src, b.m_nSrcX, b.m_nSrcY,
                                  b.m_nSrcW, b.m_nSrcH, 0);
        }
    }
}

void DrawChipFrom(const cChipSheets& sheets, cGdiSurface* lpDst, int32_t x, int32_t y, const cChipLook& look,
                  int32_t bSmall)
{
    std::vector<cChipBlit> blits;
    PlanChip(look, bSmall != 0, blits);
    DrawChipBlits(sheets, lpDst, x, y, blits);
}

// For callers that hold the fields of a look separately instead of a whole record; lpChara may be
// null when the element is no chara.
void DrawChip(cGdiSurface* lpDst, int32_t x, int32_t y, int32_t kind, int32_t source, int32_t number, int32_t frame,
              const cEdChara* lpChara, int32_t bMark, int32_t mark, int32_t bSmall)
{
    cChipLook look;
    look.m_nKind = kind;
    look.m_nSource = source;
    look.m_nNumber = number;
    look.m_nFrame = frame;
    look.m_lpChara = lpChara;
    look.m_bMark = bMark;
    look.m_nMark = mark;
    DrawChipFrom(EditorChipSheets(), lpDst, x, y, look, bSmall);
}

void DrawBlockChip(cGdiSurface* lpDst, int32_t x, int32_t y, const cEdBlock& block, int32_t bSmall)
{
    DrawChipFrom(EditorChipSheets(), lpDst, x, y, BlockLook(block), bSmall);
}

void DrawCharaChip(cGdiSurface* lpDst, int32_t x, int32_t y, const cEdChara& chara, int32_t bSmall)
{
    DrawChipFrom(EditorChipSheets(), lpDst, x, y, CharaLook(chara), bSmall);
}

void DrawItemChip(cGdiSurface* lpDst, int32_t x, int32_t y, const cEdItem& item, int32_t bSmall)
{
    DrawChipFrom(EditorChipSheets(), lpDst, x, y, ItemLook(item), bSmall);
}

void DrawMark(cGdiSurface* lpDst, int32_t x, int32_t y, int32_t mark, int32_t bSmall)
{
    std::vector<cChipBlit> blits;
    PlanMark(mark, bSmall != 0, blits);
    DrawChipBlits(EditorChipSheets(), lpDst, x, y, blits);
}

void DrawPlacedBlocks(cGdiSurface* lpDst, int32_t viewW, int32_t viewH, int32_t col, int32_t row)
{
    DrawPlaced(lpDst, Stage.m_BlockGrid, View(viewW, viewH, col, row), false, BlockLook);
}

void DrawPlacedCharas(cGdiSurface* lpDst, int32_t viewW, int32_t viewH, int32_t col, int32_t row)
{
    DrawPlaced(lpDst, Stage.m_CharaGrid, View(viewW, viewH, col, row), false, CharaLook);
}

void DrawPlacedItems(cGdiSurface* lpDst, int32_t viewW, int32_t viewH, int32_t col, int32_t row)
{
    // Items are drawn small, in the top-right quarter of the cell, so the block and chara under
    // them stay visible.
    DrawPlaced(lpDst, Stage.m_ItemGrid, View(viewW, viewH, col, row), true, ItemLook);
}

void DrawGrid(cGdiSurface* lpDst, int32_t width, int32_t height)
{
    if (lpDst)
        lpDst->Grid(0, 0, width, height, kMapCell, kMapCell, kGridColor);
}

void DrawViewLines(cGdiSurface* lpDst, const std::vector<cViewLine>& lines)
{
    if (!lpDst)
        return;
    for (const cViewLine& l : lines) {
        if (!lpDst->CreatePen(PS_SOLID, 1, l.color))
            return;
        // The surface leaves a line's end point out; these lines include it.
        const int32_t ex = l.x2 + (l.x2 > l.x1) - (l.x2 < l.x1);
        const int32_t ey = l.y2 + (l.y2 > l.y1) - (l.y2 < l.y1);
        lpDst->Line(l.x1, l.y1, ex, ey);
    }
    lpDst->ReleasePen();
}

void DrawPenCursor(cGdiSurface* lpDst, const cPenCursor& cursor, const cPenPatterns& patterns)
{
    if (!lpDst)
        return;
    const cChipSheets sheets = EditorChipSheets();
    for (const cPatternCell& c : cursor.cells) {
        const int32_t k = c.m_nElement;
        // With m_bAll set, all three layers are drawn in the order of the map itself; otherwise
        // m_nLayer picks one: 0 blocks, 1 charas, 2 items. The cells are already in view pixels
        // and need no conversion.
        if (patterns.m_bAll || patterns.m_nLayer == 0)
            if (const cEdBlock* b = Element(patterns.m_lpBlocks, k))
                DrawChipFrom(sheets, lpDst, c.m_nX, c.m_nY, BlockLook(*b), 0);
        if (patterns.m_bAll || patterns.m_nLayer == 1)
            if (const cEdChara* ch = Element(patterns.m_lpCharas, k))
                DrawChipFrom(sheets, lpDst, c.m_nX, c.m_nY, CharaLook(*ch), 0);
        if (patterns.m_bAll || patterns.m_nLayer == 2)
            if (const cEdItem* it = Element(patterns.m_lpItems, k))
                DrawChipFrom(sheets, lpDst, c.m_nX, c.m_nY, ItemLook(*it), 1);
    }
    // The frames come after the previews so that the chips cannot cover them. Without frames no
    // pen is created.
    if (cursor.frames.empty() || !lpDst->CreatePen(PS_SOLID, 2, cursor.color))
        return;
    for (const cViewRect& r : cursor.frames)
        lpDst->Rect(r.x, r.y, r.w, r.h);
    lpDst->ReleasePen();
}

void DrawMapView(cGdiSurface* lpDst, int32_t bStageOpen, const cMapView& view, const cPenState& pen,
                 const cPenPatterns& patterns)
{
    if (!lpDst)
        return;
    // Colour 0 is black: the palette's entry 0 is the chip sheets' key
    // colour, which would fill every empty cell with it.
    static const uint8_t kBlack[4] = {0, 0, 0, 0};
    lpDst->FillRGB(kBlack);
    if (!bStageOpen)
        return;
    // Later calls paint over earlier ones, so this order decides what covers what: charas stand on
    // blocks, and the grid and guides stay visible above the chips.
    DrawPlacedBlocks(lpDst, view.m_nWidth, view.m_nHeight, view.m_nCol, view.m_nRow);
    DrawPlacedCharas(lpDst, view.m_nWidth, view.m_nHeight, view.m_nCol, view.m_nRow);
    DrawPlacedItems(lpDst, view.m_nWidth, view.m_nHeight, view.m_nCol, view.m_nRow);
    DrawGrid(lpDst, view.m_nWidth, view.m_nHeight);
    DrawViewLines(lpDst, CentreGuide());
    DrawViewLines(lpDst, ScrollLimitGuide(Stage, view));
    // The cursor is planned with the same stage and view as the layers, which keeps its frames and
    // previews on the drawn cells.
    DrawPenCursor(lpDst, PlanPenCursor(Stage, view, pen), patterns);
}
