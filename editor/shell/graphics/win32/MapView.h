// Drawing of the stage editor's map view and of single chips onto a GDI
// drawing surface, carrying out what ../MapDraw.h works out. The
// chips come from the editor's graphic sheets and the special bitmaps'
// surfaces; every copy uses the sheet's mask where the sheet has one.
// Window thread only.
#pragma once
#include <cstdint>
#include <vector>

#include "common/util/CheckedVector.h"
#include "common/window/win32/GdiSurface.h"
#include "editor/shell/graphics/MapDraw.h"

// Where chips are taken from: a sheet by its index (kEditSheetCount of
// them), a special bitmap surface by its index; null for one that is missing
// (its copies are left out).
struct cChipSheets {
    const cGdiSurface* (*m_fnSheet)(int32_t index) = nullptr;
    const cGdiSurface* (*m_fnExc)(int32_t index) = nullptr;
};
// The editor's own sheets: EditGraphics and the special bitmaps' surfaces.
cChipSheets EditorChipSheets();

// The copies of a plan, with the chip's top-left at (x, y).
void DrawChipBlits(const cChipSheets& sheets, cGdiSurface* lpDst, int32_t x, int32_t y,
                   const std::vector<cChipBlit>& blits);
// One element's graphic and mark from the given sheets.
void DrawChipFrom(const cChipSheets& sheets, cGdiSurface* lpDst, int32_t x, int32_t y, const cChipLook& look,
                  int32_t bSmall);

// The same from the editor's sheets: one element's 32 x 32 graphic with its
// top-left at (x, y), or when small a 16 x 16 version in the cell's
// top-right quarter; nothing for graphic number 0.
void DrawChip(cGdiSurface* lpDst, int32_t x, int32_t y, int32_t kind, int32_t source, int32_t number, int32_t frame,
              const cEdChara* lpChara, int32_t bMark, int32_t mark, int32_t bSmall);
void DrawBlockChip(cGdiSurface* lpDst, int32_t x, int32_t y, const cEdBlock& block, int32_t bSmall);
void DrawCharaChip(cGdiSurface* lpDst, int32_t x, int32_t y, const cEdChara& chara, int32_t bSmall);
void DrawItemChip(cGdiSurface* lpDst, int32_t x, int32_t y, const cEdItem& item, int32_t bSmall);
void DrawMark(cGdiSurface* lpDst, int32_t x, int32_t y, int32_t mark, int32_t bSmall);

// The placed elements of the open stage in the view (items small).
void DrawPlacedBlocks(cGdiSurface* lpDst, int32_t viewW, int32_t viewH, int32_t col, int32_t row);
void DrawPlacedCharas(cGdiSurface* lpDst, int32_t viewW, int32_t viewH, int32_t col, int32_t row);
void DrawPlacedItems(cGdiSurface* lpDst, int32_t viewW, int32_t viewH, int32_t col, int32_t row);
// White lines every 32 pixels over the area.
void DrawGrid(cGdiSurface* lpDst, int32_t width, int32_t height);
// Lines of one pixel, each in its colour.
void DrawViewLines(cGdiSurface* lpDst, const std::vector<cViewLine>& lines);

// What the pen cursor shows in a cell: the pen patterns of the three layers.
struct cPenPatterns {
    const cCheckedVector<cEdBlock>* m_lpBlocks = nullptr;
    const cCheckedVector<cEdChara>* m_lpCharas = nullptr;
    const cCheckedVector<cEdItem>* m_lpItems = nullptr;
    int32_t m_nLayer = 0;    // the current layer
    int32_t m_bAll = 0;      // Shift held: the three layers at once
};
// The pen cursor: the pattern elements of its previews, then its frames.
void DrawPenCursor(cGdiSurface* lpDst, const cPenCursor& cursor, const cPenPatterns& patterns);

// The whole view of the global stage: colour 0 of the editor palette, and
// while a stage is open the placed blocks, charas and items, the grid, the
// centre and scroll-limit guides and the pen cursor.
void DrawMapView(cGdiSurface* lpDst, int32_t bStageOpen, const cMapView& view, const cPenState& pen,
                 const cPenPatterns& patterns);
