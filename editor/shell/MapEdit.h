// What the map view's pens and range selection do to the stage, without a
// window: placing the pen pattern (the brushes of the edit state, width x
// height elements row by row, shared by the three layers), the flood fill,
// and copying, clearing and turning the charas of a selected rectangle.
// Cells outside the stage are skipped by every operation. The callers push
// the undo step first.
#pragma once
#include <cstdint>
#include <vector>

#include "editor/data/EditState.h"
#include "editor/shell/graphics/MapDraw.h"
#include "game/data/records/EdStage.h"

// Which layers an operation touches: the current one, or with bAll (Shift
// held) all three.
struct cLayerChoice {
    int32_t m_nLayer = 0;  // 0 blocks, 1 charas, 2 items
    bool m_bAll = false;
    bool Has(int32_t layer) const { return m_bAll || m_nLayer == layer; }
    // The undo mask of the chosen layers.
    int32_t Mask() const;
};

// Pattern element k into cell (x, y) of each chosen layer whose pattern has
// an element k. Blocks and items are copied; a chara goes through the
// stage's chara placement, which keeps one player chara.
void PlaceAt(cEdStage& stage, const cEditState& state, int32_t x, int32_t y, int32_t k, const cLayerChoice& layers);
// The normal pen: the whole pattern with its top-left element at (x, y).
void PlacePattern(cEdStage& stage, const cEditState& state, int32_t x, int32_t y, const cLayerChoice& layers);
// The line and rectangle pens: each cell with its element.
void PlaceCells(cEdStage& stage, const cEditState& state, const std::vector<cPatternCell>& cells,
                const cLayerChoice& layers);

// The fill of the current layer from (x, y): every cell reached through
// neighbours (left, right, up, down) whose record equals the clicked cell's
// takes the pattern element tiled from the clicked cell; a path deeper than
// kMaxFillDepth steps is not followed further. A chara fill then keeps one
// player chara. False, nothing changed, when the visited grid cannot be
// allocated.
constexpr int32_t kMaxFillDepth = 5000;
bool FloodFill(cEdStage& stage, const cEditState& state, int32_t layer, int32_t x, int32_t y);

// The selected rectangle: from the smaller corner of anchor and cursor,
// width x height cells.
struct cCellRect {
    int32_t x = 0, y = 0, w = 1, h = 1;
};
cCellRect SelectionRect(int32_t anchorX, int32_t anchorY, int32_t cursorX, int32_t cursorY);
// The chosen layers' patterns become the rectangle's cells (w x h records,
// cells outside the stage empty); the pattern size becomes w x h.
void CopySelectedCells(const cEdStage& stage, cEditState& state, const cCellRect& rect, const cLayerChoice& layers);
// The rectangle's cells of the chosen layers emptied.
void ClearSelectedCells(cEdStage& stage, const cCellRect& rect, const cLayerChoice& layers);
// With the chara layer chosen: every chara of the rectangle whose facing is
// not inherited faces the other way.
void ReverseSelectedCharas(cEdStage& stage, const cCellRect& rect, const cLayerChoice& layers);

// The layer whose element at (x, y) a data sheet opens on: the given layer
// when its cell is occupied (a graphic number other than 0), else the first
// occupied one of the others in the order blocks: charas, items; charas:
// items, blocks; items: charas, blocks. -1 when all three are empty or the
// cell lies outside the stage.
int32_t PlacedLayerAt(const cEdStage& stage, int32_t x, int32_t y, int32_t layer);

// The cell under a point of the view (pixels from its top-left) for a view
// of viewW x viewH from (col, row): inside the view, the cell when it lies
// inside the stage, else false (the cursor stays); outside the view with
// bClamp, the point is first moved into the view and the cell held inside
// the stage.
bool ViewPointCell(const cEdStage& stage, int32_t px, int32_t py, int32_t viewW, int32_t viewH, int32_t col,
                   int32_t row, bool bClamp, int32_t& cellX, int32_t& cellY);

// A cell of a view, counted from its first column and row.
struct cViewCellPos {
    int32_t m_nCol, m_nRow;
    bool operator==(const cViewCellPos& o) const { return m_nCol == o.m_nCol && m_nRow == o.m_nRow; }
};
// The cells of a view of viewW x viewH pixels (cells of nCell pixels from
// its top-left) that the mouse passed going straight from (x0, y0) to
// (x1, y1), pixels of the view either of which may lie outside it, in the
// order passed: the moves of a stroke come far apart when the window is
// busy, and the cells between them were passed all the same. The path steps
// one pixel along one axis at a time, so it cuts no corner of a cell; only
// its pixels inside the view count (outside it the mouse passes no cell of
// the view). The cell of a start inside the view is left out: it was passed
// with the message before. A cell left and entered again comes again.
std::vector<cViewCellPos> PointerPathCells(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t viewW,
                                           int32_t viewH, int32_t nCell);
