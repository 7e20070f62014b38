// What the map view and the other windows that show blocks, charas and items
// draw, worked out without a device: the copies from the editor's graphic
// sheets that make one chip (its graphic and its mark), the cells of the
// view, the guide lines and the pen cursor with its drag previews. The
// Windows side (win32/MapView.h beside it) carries them out on a drawing
// surface. Positions are pixels of the view, a cell 32 x 32.
#pragma once
#include <cstdint>
#include <vector>

#include "editor/shell/graphics/EditGraphicsTable.h"
#include "game/data/records/EdBlock.h"
#include "game/data/records/EdChara.h"
#include "game/data/records/EdItem.h"
#include "game/data/records/EdStage.h"

constexpr int32_t kMapCell = 32;

// One copy of a rectangle of a sheet into the cell (stretched when the sizes
// differ), with the sheet's mask where it has one.
// Fields in the order of a brace list: sheet, exc, source x, y, w, h, destination x, y, w, h.
struct cChipBlit {
    int32_t m_nSheet = -1;  // an editor sheet, or -1 for a special bitmap
    int32_t m_nExc = -1;    // the special bitmaps' surface: 2 x record, + 1 mirrored
    int32_t m_nSrcX = 0, m_nSrcY = 0, m_nSrcW = 0, m_nSrcH = 0;
    int32_t m_nDstX = 0, m_nDstY = 0, m_nDstW = 0, m_nDstH = 0;  // from the cell's top-left
    bool operator==(const cChipBlit& o) const;
};

// The five fields that give an element its look, and the chara record when
// the element is one (its facing and animation-set offsets count too).
struct cChipLook {
    int32_t m_nKind = 0;    // 0 block, 1 chara, 2 item
    int32_t m_nSource = 0;  // 0 blocks, 1 chara sheets, 2 items, 3 shots, 4 special bitmap
    int32_t m_nNumber = 0;  // 0: nothing drawn
    int32_t m_nFrame = 0;
    const cEdChara* m_lpChara = nullptr;
    int32_t m_bMark = 0;
    int32_t m_nMark = 0;
};
cChipLook BlockLook(const cEdBlock& block);
cChipLook CharaLook(const cEdChara& chara);
cChipLook ItemLook(const cEdItem& item);

// The copies that draw an element with its top-left at the cell (full size,
// or small: a 16 x 16 version in the cell's top-right quarter), then its
// mark, appended to out. Nothing for graphic number 0, and nothing for a
// sheet cell that lies past the sheets (a chara sheet past the eighth, a
// special bitmap the table lacks); the mark is still drawn then.
void PlanChip(const cChipLook& look, bool bSmall, std::vector<cChipBlit>& out);
// The mark chip alone (full size, or 16 x 16 in the top-right quarter).
void PlanMark(int32_t mark, bool bSmall, std::vector<cChipBlit>& out);

// The visible part of the stage: the view's size in pixels and its first
// column and row.
struct cMapView {
    int32_t m_nWidth = 0;
    int32_t m_nHeight = 0;
    int32_t m_nCol = 0;
    int32_t m_nRow = 0;
};

// The cells a view draws: one more row and column than fit whole, those
// inside the stage, in row order.
struct cViewCell {
    int32_t m_nIndex;  // cell index in the grids
    int32_t m_nX, m_nY;  // its top-left in the view
};
std::vector<cViewCell> VisibleCells(const cEdStage& stage, const cMapView& view);

// A line of the view (the end point drawn too) and its colour (a GDI colour
// reference: red in the low byte).
struct cViewLine {
    int32_t x1, y1, x2, y2;
    uint32_t color;
    bool operator==(const cViewLine& o) const;
};
constexpr uint32_t MapRgb(uint32_t r, uint32_t g, uint32_t b) { return r | g << 8 | b << 16; }
constexpr uint32_t kGridColor = MapRgb(255, 255, 255);
constexpr uint32_t kCentreGuideColor = MapRgb(255, 64, 32);
constexpr uint32_t kScrollGuideColor = MapRgb(32, 255, 64);
constexpr uint32_t kPenColor = MapRgb(128, 0, 255);
constexpr uint32_t kSelectionColor = MapRgb(255, 0, 128);
// The lines framing the middle cell of a 640 x 480 screen, fixed in the view.
std::vector<cViewLine> CentreGuide();
// A line for each scroll limit of the stage that is switched on; they move
// with the view.
std::vector<cViewLine> ScrollLimitGuide(const cEdStage& stage, const cMapView& view);

// The cells of a line from one cell's centre to another's, one cell a step
// along the longer axis (at most 200 steps), each with the element of the
// pattern's first row it takes (the pattern width wraps); cells outside the
// stage are left out but count as steps.
struct cPatternCell {
    int32_t m_nX, m_nY;  // cell
    int32_t m_nElement;  // element of the pen pattern
    bool operator==(const cPatternCell& o) const;
};
constexpr int32_t kMaxLineSteps = 200;
std::vector<cPatternCell> LineCells(const cEdStage& stage, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                                    int32_t patternWidth);
// The cells of the rectangle between two corners, inside the stage, in row
// order, with the pattern tiled from the rectangle's top-left corner.
std::vector<cPatternCell> RectCells(const cEdStage& stage, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                                    int32_t patternWidth, int32_t patternHeight);

// Pen modes: those of the pens (0 normal, 1 line, 2 rectangle, 3 fill and
// the parameter pen) and the range selection.
constexpr int32_t kPenModeSelect = 5;

// What the pen cursor depends on.
struct cPenState {
    int32_t m_nMode = 0;
    int32_t m_nCursorX = 0, m_nCursorY = 0;        // cursor cell
    int32_t m_nPatternW = 1, m_nPatternH = 1;
    bool m_bDragging = false;
    bool m_bLeftHeld = false;
    int32_t m_nStartX = 0, m_nStartY = 0;          // line or rectangle start, selection anchor
};
// The pen cursor: its frames (2 pixels wide, in its colour) and the pattern
// elements the drag previews show in cells, all in view pixels.
struct cViewRect {
    int32_t x, y, w, h;
    bool operator==(const cViewRect& o) const;
};
struct cPenCursor {
    uint32_t color = kPenColor;
    std::vector<cViewRect> frames;
    std::vector<cPatternCell> cells;  // cells in view pixels (x, y of the top-left)
};
cPenCursor PlanPenCursor(const cEdStage& stage, const cMapView& view, const cPenState& pen);
