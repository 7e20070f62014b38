/*
 * Edits the three layers of a stage, blocks (0), charas (1) and items (2), with a brush kept in
 * the editor state. Copying a selection fills the brush and sets its size; placing and flood
 * filling read it back, row by row. Cells outside the stage are skipped before a grid index is
 * formed from them. The functions at the end turn pointer positions into cells, so that a fast
 * drag misses none on its way.
 */
#include "editor/shell/MapEdit.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "editor/data/RecordCompare.h"
#include "editor/data/StageDocument.h"

namespace {

constexpr int32_t kFacingGroup = 5;  // the chara's inherit group that holds its facing

bool InStage(const cEdStage& stage, int32_t x, int32_t y)
{
    return x >= 0 && y >= 0 && x < stage.m_nWidth && y < stage.m_nHeight;
}

// A brush size below one counts as one, so the remainders in Fill never divide by zero and a
// placement covers at least one cell.
int32_t PatternWidth(const cEditState& state) { return std::max(state.m_Tools.m_nBrushWidth, 1); }
int32_t PatternHeight(const cEditState& state) { return std::max(state.m_Tools.m_nBrushHeight, 1); }

// Gives null for an element the brush lacks. The callers treat that differently: PlaceAt leaves
// the cell alone, while Fill writes a default record.
template <class T>
const T* Element(const cCheckedVector<T>& pattern, int32_t k)
{
    return k >= 0 && k < pattern.Count() ? &pattern.At(k) : nullptr;
}

// The pointer parameter is never read; its type lets the template Fill pick the layer's grid and
// brush by overload.
cCellGrid<cEdBlock>& Grid(cEdStage& s, const cEdBlock*) { return s.m_BlockGrid; }
cCellGrid<cEdChara>& Grid(cEdStage& s, const cEdChara*) { return s.m_CharaGrid; }
cCellGrid<cEdItem>& Grid(cEdStage& s, const cEdItem*) { return s.m_ItemGrid; }
const cCheckedVector<cEdBlock>& Pattern(const cEditState& s, const cEdBlock*) { return s.m_BrushBlocks; }
const cCheckedVector<cEdChara>& Pattern(const cEditState& s, const cEdChara*) { return s.m_BrushCharas; }
const cCheckedVector<cEdItem>& Pattern(const cEditState& s, const cEdItem*) { return s.m_BrushItems; }

// The fill of one layer: a depth-first walk in the order of the recursive
// definition (left, right, up, down), held on an explicit stack so that a
// path of 5000 steps needs no deep call stack.
template <class T>
bool Fill(cEdStage& stage, const cEditState& state, int32_t x0, int32_t y0)
{
    cCellGrid<T>& grid = Grid(stage, static_cast<const T*>(nullptr));
    // Cells are compared through the const grid: only the filled ones become
    // the grid's own.
    const cCellGrid<T>& view = grid;
    const cCheckedVector<T>& pattern = Pattern(state, static_cast<const T*>(nullptr));
    const int32_t pw = PatternWidth(state), ph = PatternHeight(state);
    // This must be a copy: the start cell is overwritten first, and later cells are still compared
    // with its old value.
    const T source = view.At(CellIndex(stage, x0, y0));
    // Marks the filled cells. Without it, a brush element equal to the source would make a filled
    // cell match again and be entered repeatedly.
    std::vector<uint8_t> visited;
    try {
        visited.assign(static_cast<size_t>(stage.m_nPitch) * static_cast<size_t>(stage.m_nHeight), 0);
    } catch (const std::bad_alloc&) {
        // No cell has been written yet, so the stage is unchanged when this fails.
        return false;
    }
    struct Frame {
        // x and y are the stage cell, a and b the brush column and row used there, and next is the
        // direction to try when the walk returns to it.
        int32_t x, y, a, b, next;
    };
    std::vector<Frame> stack;
    // Enters a cell: false when it is not to be filled.
    auto enter = [&](int32_t x, int32_t y, int32_t a, int32_t b) {
        const int32_t i = CellIndex(stage, x, y);
        // A cell refused for depth is not marked, so a shorter route may still fill it later.
        if (visited[static_cast<size_t>(i)] || static_cast<int32_t>(stack.size()) >= kMaxFillDepth)
            return false;
        if (!(view.At(i) == source))
            return false;
        const T* e = Element(pattern, a + b * pw);
        grid.At(i) = e ? *e : T();
        visited[static_cast<size_t>(i)] = 1;
        stack.push_back({x, y, a, b, 0});
        return true;
    };
    enter(x0, y0, 0, 0);
    while (!stack.empty()) {
        Frame& f = stack.back();
        if (f.next == 4) {
            stack.pop_back();
            continue;
        }
        // Advanced before enter is called, because a push may move the stack's storage and leave f
        // dangling. For the same reason f is not used after enter.
        const int32_t n = f.next++;
        const int32_t dx = n == 0 ? -1 : n == 1 ? 1 : 0;
        const int32_t dy = n == 2 ? -1 : n == 3 ? 1 : 0;
        const int32_t x = f.x + dx, y = f.y + dy;
        if (!InStage(stage, x, y))
            continue;
        // The brush repeats across the area, with its first element on the start cell. Adding the
        // size keeps the remainder from going negative: with pw = 3, a step left from column 0
        // gives (0 - 1 + 3) % 3 = 2.
        const int32_t a = (f.a + dx + pw) % pw, b = (f.b + dy + ph) % ph;
        enter(x, y, a, b);
    }
    return true;
}

template <class T>
void CopyLayer(const cCellGrid<T>& grid, const cEdStage& stage, cCheckedVector<T>& pattern,
               const cCellRect& r)
{
    // Emptied first so that no old element survives the resize. Selected cells outside the stage
    // then stay default records, and the brush keeps the full size of the rectangle.
    pattern.clear();
    pattern.resize(static_cast<size_t>(r.w) * static_cast<size_t>(r.h));
    for (int32_t i = 0; i < r.h; ++i)
        for (int32_t j = 0; j < r.w; ++j)
            if (InStage(stage, r.x + j, r.y + i))
                pattern.At(j + i * r.w) = grid.At(CellIndex(stage, r.x + j, r.y + i));
}

template <class T>
void ClearLayer(cCellGrid<T>& grid, const cEdStage& stage, const cCellRect& r)
{
    for (int32_t y = r.y; y < r.y + r.h; ++y)
        for (int32_t x = r.x; x < r.x + r.w; ++x)
            if (InStage(stage, x, y))
                grid.At(CellIndex(stage, x, y)) = T();
}

} // namespace

int32_t cLayerChoice::Mask() const
{
    // One bit for each layer: layer 2 gives 4, and a layer of 7 is clamped to 2 and gives 4 as
    // well.
    return m_bAll ? kUndoAll : 1 << std::clamp(m_nLayer, 0, 2);
}

void PlaceAt(cEdStage& stage, const cEditState& state, int32_t x, int32_t y, int32_t k, const cLayerChoice& layers)
{
    if (!InStage(stage, x, y))
        return;
    const int32_t i = CellIndex(stage, x, y);
    if (layers.Has(0))
        if (const cEdBlock* b = Element(state.m_BrushBlocks, k))
            stage.m_BlockGrid.At(i) = *b;
    // Charas go through SetCharaAt, unlike the other two layers, which are plain assignments.
    if (layers.Has(1))
        if (const cEdChara* c = Element(state.m_BrushCharas, k))
            SetCharaAt(stage, i, *c);
    if (layers.Has(2))
        if (const cEdItem* it = Element(state.m_BrushItems, k))
            stage.m_ItemGrid.At(i) = *it;
}

// Puts the brush's top left element at (x, y). Elements are stored by rows, so in a brush 3 wide,
// row 1 and column 2 is element 5. PlaceAt drops whatever falls outside the stage.
void PlacePattern(cEdStage& stage, const cEditState& state, int32_t x, int32_t y, const cLayerChoice& layers)
{
    const int32_t pw = PatternWidth(state), ph = PatternHeight(state);
    for (int32_t i = 0; i < ph; ++i)
        for (int32_t j = 0; j < pw; ++j)
            PlaceAt(stage, state, x + j, y + i, j + i * pw, layers);
}

// Each cell names its own brush element. Cells are placed in list order, so where a position
// repeats, the later one overwrites the earlier.
void PlaceCells(cEdStage& stage, const cEditState& state, const std::vector<cPatternCell>& cells,
                const cLayerChoice& layers)
{
    for (const cPatternCell& c : cells)
        PlaceAt(stage, state, c.m_nX, c.m_nY, c.m_nElement, layers);
}

bool FloodFill(cEdStage& stage, const cEditState& state, int32_t layer, int32_t x, int32_t y)
{
    // A start outside the stage is a fill with nothing to do, not a failure; false is kept for a
    // lack of memory.
    if (!InStage(stage, x, y))
        return true;
    switch (layer) {
    case 0: return Fill<cEdBlock>(stage, state, x, y);
    case 1:
        if (!Fill<cEdChara>(stage, state, x, y))
            return false;
        // Fill writes charas straight into the grid instead of through SetCharaAt, so this pass
        // follows once the whole fill is done.
        KeepOnePlayer(stage);
        return true;
    default: return Fill<cEdItem>(stage, state, x, y);
    }
}

int32_t PlacedLayerAt(const cEdStage& stage, int32_t x, int32_t y, int32_t layer)
{
    if (x < 0 || y < 0 || x >= stage.m_nWidth || y >= stage.m_nHeight)
        return -1;
    const int32_t i = CellIndex(stage, x, y);
    auto occupied = [&](int32_t l) {
        switch (l) {
        // The index is checked against each grid itself, so a layer that does not reach this cell
        // counts as empty.
        case 0: return stage.m_BlockGrid.InRange(i) && stage.m_BlockGrid.At(i).m_sGraphic != 0;
        case 1: return stage.m_CharaGrid.InRange(i) && stage.m_CharaGrid.At(i).m_sGraphic != 0;
        case 2: return stage.m_ItemGrid.InRange(i) && stage.m_ItemGrid.At(i).m_sGraphic != 0;
        default: return false;
        }
    };
    // The row is chosen by the requested layer, which is tried first; a layer outside 0 to 2 uses
    // row 0. With layer 1 asked for, a cell holding only a block and an item gives 2, because row
    // 1 tries items before blocks.
    static const int32_t kOrder[3][3] = {{0, 1, 2}, {1, 2, 0}, {2, 1, 0}};
    for (int32_t l : kOrder[layer >= 0 && layer <= 2 ? layer : 0])
        if (occupied(l))
            return l;
    return -1;
}

// Both corners belong to the selection, in whichever direction it was dragged: anchor 5 and cursor
// 2 give x = 2 and w = 4.
cCellRect SelectionRect(int32_t anchorX, int32_t anchorY, int32_t cursorX, int32_t cursorY)
{
    cCellRect r;
    r.x = std::min(anchorX, cursorX);
    r.y = std::min(anchorY, cursorY);
    r.w = std::abs(cursorX - anchorX) + 1;
    r.h = std::abs(cursorY - anchorY) + 1;
    return r;
}

void CopySelectedCells(const cEdStage& stage, cEditState& state, const cCellRect& rect, const cLayerChoice& layers)
{
    if (layers.Has(0))
        CopyLayer(stage.m_BlockGrid, stage, state.m_BrushBlocks, rect);
    if (layers.Has(1))
        CopyLayer(stage.m_CharaGrid, stage, state.m_BrushCharas, rect);
    if (layers.Has(2))
        CopyLayer(stage.m_ItemGrid, stage, state.m_BrushItems, rect);
    // One size serves all three brush layers, whichever of them were copied.
    state.m_Tools.m_nBrushWidth = rect.w;
    state.m_Tools.m_nBrushHeight = rect.h;
}

void ClearSelectedCells(cEdStage& stage, const cCellRect& rect, const cLayerChoice& layers)
{
    if (layers.Has(0))
        ClearLayer(stage.m_BlockGrid, stage, rect);
    if (layers.Has(1))
        ClearLayer(stage.m_CharaGrid, stage, rect);
    if (layers.Has(2))
        ClearLayer(stage.m_ItemGrid, stage, rect);
}

// Flips each chara where it stands; the charas are not mirrored across the rectangle. Without
// layer 1 in the choice nothing changes.
void ReverseSelectedCharas(cEdStage& stage, const cCellRect& rect, const cLayerChoice& layers)
{
    if (!layers.Has(1))
        return;
    for (int32_t y = rect.y; y < rect.y + rect.h; ++y)
        for (int32_t x = rect.x; x < rect.x + rect.w; ++x) {
            if (!InStage(stage, x, y))
                continue;
            cEdChara& c = stage.m_CharaGrid.At(CellIndex(stage, x, y));
            // Empty cells stay default records (a fill compares them whole).
            const bool inherited = c.m_InheritFlags.Count() > kFacingGroup && c.m_InheritFlags.At(kFacingGroup);
            if (c.m_sGraphic != 0 && !inherited)
                c.m_bFacingRight = c.m_bFacingRight ? 0 : 1;
        }
}

// Turns a view pixel into a stage cell, with col and row as the cell at the view's top left. When
// it returns false, cellX and cellY are left as they were.
bool ViewPointCell(const cEdStage& stage, int32_t px, int32_t py, int32_t viewW, int32_t viewH, int32_t col,
                   int32_t row, bool bClamp, int32_t& cellX, int32_t& cellY)
{
    const bool inside = px >= 0 && py >= 0 && px < viewW && py < viewH;
    if (inside) {
        const int32_t x = col + px / kMapCell, y = row + py / kMapCell;
        // A point inside the view but past the stage's edge is refused even with bClamp, which
        // applies only to points outside the view.
        if (x >= stage.m_nWidth || y >= stage.m_nHeight)
            return false;
        cellX = x;
        cellY = y;
        return true;
    }
    if (!bClamp || stage.m_nWidth <= 0 || stage.m_nHeight <= 0)
        return false;
    // Pulls the point to the nearest view pixel: in a view 320 wide, 400 becomes 319 and -5
    // becomes 0. The cell is then limited to the stage's last column and row, as the view may be
    // larger than the stage.
    px = std::clamp(px, 0, std::max(viewW - 1, 0));
    py = std::clamp(py, 0, std::max(viewH - 1, 0));
    cellX = std::min(col + px / kMapCell, stage.m_nWidth - 1);
    cellY = std::min(row + py / kMapCell, stage.m_nHeight - 1);
    return true;
}

// Lists the cells the pointer enters on a straight line between two view pixels, in order. The
// start pixel itself adds no cell, so paths joined end to end do not report the shared point
// twice.
std::vector<cViewCellPos> PointerPathCells(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t viewW,
                                           int32_t viewH, int32_t nCell)
{
    std::vector<cViewCellPos> cells;
    if (nCell <= 0)
        return cells;
    bool inCell = false;  // the path's last pixel lay in the view, in cell `last`
    cViewCellPos last = {0, 0};
    auto visit = [&](int64_t x, int64_t y, bool bStart) {
        if (x < 0 || y < 0 || x >= viewW || y >= viewH) {
            // Leaving the view forgets the last cell, so coming back into the same one reports it
            // again.
            inCell = false;
            return;
        }
        const cViewCellPos c = {static_cast<int32_t>(x / nCell), static_cast<int32_t>(y / nCell)};
        if (!bStart && !(inCell && c == last))
            cells.push_back(c);
        inCell = true;
        last = c;
    };
    // From pixel centre to pixel centre: the next step is along the axis
    // whose next pixel border the line reaches first (x on a tie), compared
    // without division: (i + 1/2) / d for each axis.
    const int64_t dx = std::abs(int64_t{x1} - x0), dy = std::abs(int64_t{y1} - y0);
    // The distances are taken in 64 bits because two 32-bit coordinates can lie further apart than
    // 32 bits hold.
    const int64_t sx = x1 < x0 ? -1 : 1, sy = y1 < y0 ? -1 : 1;
    int64_t x = x0, y = y0;
    visit(x, y, true);
    for (int64_t ix = 0, iy = 0; ix < dx || iy < dy;) {
        // Each step moves along one axis only, so a slanted line does not jump a cell at a corner.
        // From (0, 0) to (2, 1) the first test is 1 <= 2 and moves x, the next is 3 <= 2 and moves
        // y, and then only x is left: (1, 0), (1, 1), (2, 1).
        if (iy >= dy || (ix < dx && (2 * ix + 1) * dy <= (2 * iy + 1) * dx)) {
            x += sx;
            ++ix;
        } else {
            y += sy;
            ++iy;
        }
        visit(x, y, false);
    }
    return cells;
}
