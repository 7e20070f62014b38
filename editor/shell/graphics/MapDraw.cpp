/*
 * Turns stage records, a view and the pen's state into lists of copies, lines, cells and frames
 * for another layer to draw. A record first becomes a cChipLook through BlockLook, CharaLook or
 * ItemLook; PlanChip then appends the copies for its graphic and its mark. The other functions map
 * between stage cells and view pixels, and PlanPenCursor builds its drag previews from LineCells
 * and RectCells. Apart from the animation sets and special bitmaps read from Database, results
 * depend on the arguments alone.
 */
#include "editor/shell/graphics/MapDraw.h"

#include <algorithm>
#include <cstdlib>

#include "game/data/records/Database.h"

namespace {

constexpr int32_t kChipsPerColumn = 15;
constexpr int32_t kShotsPerColumn = 30;
constexpr int32_t kFramesPerRow = 20;  // a chara sheet row: 20 frames, 640 pixels
constexpr int32_t kHalf = kMapCell / 2;

void Add(std::vector<cChipBlit>& out, int32_t sheet, int32_t exc, int32_t sx, int32_t sy, int32_t sw, int32_t sh,
         int32_t dx, int32_t dy, int32_t dw, int32_t dh)
{
    out.push_back({sheet, exc, sx, sy, sw, sh, dx, dy, dw, dh});
}

// A 32 x 32 source cell, full size or into the top-right quarter.
void AddCell(std::vector<cChipBlit>& out, int32_t sheet, int32_t exc, int32_t sx, int32_t sy, bool bSmall)
{
    if (bSmall)
        Add(out, sheet, exc, sx, sy, kMapCell, kMapCell, kHalf, 0, kHalf, kHalf);
    else
        Add(out, sheet, exc, sx, sy, kMapCell, kMapCell, 0, 0, kMapCell, kMapCell);
}

// Frames a chara's animation set adds: its flying, block and invincible
// settings each choose the set's offset of that state.
int32_t AnimeSetShift(const cEdChara& chara)
{
    // An index outside the table adds no frames. The three states are independent and their shifts
    // add up, so a chara both flying and invincible moves by the sum of the two.
    const cCheckedVector<cDbAnimeSet>& sets = Database.m_AnimeSets;
    const int32_t s = chara.m_sAnimeSet;
    if (s < 0 || s >= sets.Count())
        return 0;
    const cDbAnimeSet& set = sets.At(s);
    int32_t shift = 0;
    if (chara.m_byFlying)
        shift += set.m_nFlyShift;
    if (chara.m_byBlock)
        shift += set.m_nBlockShift;
    if (chara.m_byInvincible)
        shift += set.m_nInvincibleShift;
    return shift;
}

// Expects a number above 0, which PlanChip ensures; a negative one would give negative source
// positions and table indices. Number and frame choose the source cell, and an unknown source
// appends nothing.
void PlanGraphic(const cChipLook& look, bool bSmall, std::vector<cChipBlit>& out)
{
    const int32_t n = look.m_nNumber;
    const cEdChara* chara = look.m_lpChara;
    const bool right = chara && chara->m_bFacingRight;
    int32_t f = look.m_nFrame + (chara ? AnimeSetShift(*chara) : 0);
    switch (look.m_nSource) {
    case 0:
        AddCell(out, kSheetBlock, -1, kMapCell * (n / kChipsPerColumn), kMapCell * (n % kChipsPerColumn), bSmall);
        break;
    case 1: {
        // A number counts down the cells of one sheet and then goes on to the next: 47 gives k = 3
        // and row 2, so sheet 8 at y 64, with the frame choosing the column.
        const int32_t k = n / kChipsPerColumn;
        if (k >= kCharaSheetCount || f < 0)
            break;
        bool mirrored = right;
        // A block or item showing a chara graphic reaches the right-facing
        // frames past the row's 20 through the mirrored copy.
        if (!chara && f >= kFramesPerRow) {
            // Frame 23 becomes frame 3 of the mirrored sheet, at x 96. Charas skip this step,
            // since their facing has already chosen the sheet.
            mirrored = true;
            f -= kFramesPerRow;
        }
        AddCell(out, kSheetChara + 2 * k + (mirrored ? 1 : 0), -1, kMapCell * f, kMapCell * (n % kChipsPerColumn),
                bSmall);
        break;
    }
    // The small form takes its own half-size sheet, so nothing is scaled. Number 17 reads (32, 32)
    // there and (64, 64) on the full sheet, where each graphic is two cells wide.
    case 2:
        if (bSmall)
            Add(out, kSheetItemMini, -1, kMapCell * (n / kChipsPerColumn), kHalf * (n % kChipsPerColumn), kHalf,
                kHalf, kHalf, 0, kHalf, kHalf);
        else
            Add(out, kSheetItem, -1, 2 * kMapCell * (n / kChipsPerColumn), kMapCell * (n % kChipsPerColumn),
                kMapCell, kMapCell, 0, 0, kMapCell, kMapCell);
        break;
    case 3: {
        const int32_t sheet = right ? kSheetShotMirror : kSheetShot;
        const int32_t sx = kMapCell * (n / kShotsPerColumn);
        const int32_t sy = kHalf * (n % kShotsPerColumn);
        // Shots are 16 x 16 and stay centred: at (8, 8) in a full cell, or shrunk to 8 x 8 at (20,
        // 4), the middle of the top-right quarter.
        if (bSmall)
            Add(out, sheet, -1, sx, sy, kHalf, kHalf, 20, 4, 8, 8);
        else
            Add(out, sheet, -1, sx, sy, kHalf, kHalf, 8, 8, kHalf, kHalf);
        break;
    }
    case 4: {
        const cCheckedVector<cDbCharaExcBmp>& table = Database.m_CharaExcBmps;
        // The frame is tested after the animation shift was added, because a negative sum would
        // put the source rectangle off the bitmap.
        if (n >= table.Count() || f < 0)
            break;
        const cDbCharaExcBmp& rec = table.At(n);
        // The clamp keeps perRow between 1 and 16, so the division and remainder below never meet
        // a zero. With giant size 2 a row holds 8 frames of 64 pixels, and frame 10 is read at
        // (128, 64).
        const int32_t s = rec.m_bGiant ? std::clamp(rec.m_nGiantSize, 1, 16) : 1;
        const int32_t perRow = 16 / s;
        const int32_t side = kMapCell * s;
        const int32_t exc = 2 * n + (right ? 1 : 0);
        const int32_t sx = (f % perRow) * side;
        const int32_t sy = (f / perRow) * side;
        if (s == 1)
            AddCell(out, -1, exc, sx, sy, bSmall);
        else if (bSmall)
            Add(out, -1, exc, sx, sy, side, side, kHalf, 0, kHalf, kHalf);
        else
            Add(out, -1, exc, sx, sy, side, side, 0, 0, kMapCell, kMapCell);
        break;
    }
    default:
        break;
    }
}

} // namespace

bool cChipBlit::operator==(const cChipBlit& o) const
{
    return m_nSheet == o.m_nSheet && m_nExc == o.m_nExc && m_nSrcX == o.m_nSrcX && m_nSrcY == o.m_nSrcY &&
           m_nSrcW == o.m_nSrcW && m_nSrcH == o.m_nSrcH && m_nDstX == o.m_nDstX && m_nDstY == o.m_nDstY &&
           m_nDstW == o.m_nDstW && m_nDstH == o.m_nDstH;
}

bool cViewLine::operator==(const cViewLine& o) const
{
    return x1 == o.x1 && y1 == o.y1 && x2 == o.x2 && y2 == o.y2 && color == o.color;
}

bool cPatternCell::operator==(const cPatternCell& o) const
{
    return m_nX == o.m_nX && m_nY == o.m_nY && m_nElement == o.m_nElement;
}

bool cViewRect::operator==(const cViewRect& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }

// Leaves m_lpChara null, which tells PlanGraphic to add no animation shift and to ignore facing.
cChipLook BlockLook(const cEdBlock& block)
{
    cChipLook look;
    look.m_nKind = 0;
    look.m_nSource = block.m_byGraphicSource;
    look.m_nNumber = block.m_sGraphic;
    look.m_nFrame = block.m_sFrame;
    look.m_bMark = block.m_byMarkDisplay != 0;
    look.m_nMark = block.m_sMark;
    return look;
}

cChipLook CharaLook(const cEdChara& chara)
{
    cChipLook look;
    look.m_nKind = 1;
    look.m_nSource = chara.m_byGraphicSource;
    look.m_nNumber = chara.m_sGraphic;
    look.m_nFrame = chara.m_sGraphicOffset;
    // The look keeps a pointer to the record, so it must not be used after the record is gone or
    // has moved.
    look.m_lpChara = &chara;
    look.m_bMark = chara.m_byMarkDisplay != 0;
    look.m_nMark = chara.m_sMark;
    return look;
}

cChipLook ItemLook(const cEdItem& item)
{
    cChipLook look;
    look.m_nKind = 2;
    look.m_nSource = item.m_byGraphicSource;
    look.m_nNumber = item.m_sGraphic;
    look.m_nFrame = item.m_sFrame;
    look.m_bMark = item.m_byMarkDisplay != 0;
    look.m_nMark = item.m_sMark;
    return look;
}

void PlanMark(int32_t mark, bool bSmall, std::vector<cChipBlit>& out)
{
    // Mark 0 is a real chip, the top-left cell of the sheet; only negative numbers draw nothing.
    if (mark < 0)
        return;
    AddCell(out, kSheetMark, -1, kMapCell * (mark / kChipsPerColumn), kMapCell * (mark % kChipsPerColumn), bSmall);
}

void PlanChip(const cChipLook& look, bool bSmall, std::vector<cChipBlit>& out)
{
    // Graphic numbers are never negative in a valid record; a damaged one
    // draws nothing rather than a wrong cell.
    if (look.m_nNumber <= 0)
        return;
    // The mark is appended after the graphic so that copies carried out in order leave it on top.
    // The early return above also drops the mark of an element without a graphic.
    PlanGraphic(look, bSmall, out);
    if (look.m_bMark)
        PlanMark(look.m_nMark, bSmall, out);
}

std::vector<cViewCell> VisibleCells(const cEdStage& stage, const cMapView& view)
{
    std::vector<cViewCell> cells;
    // The inclusive bound covers a partly visible last cell: a 640 pixel width visits 21 columns.
    // Cells outside the stage are skipped but keep their place, so a view starting at column -2
    // has stage column 0 at x 64.
    for (int32_t i = 0; i <= view.m_nHeight / kMapCell; ++i) {
        const int32_t y = view.m_nRow + i;
        if (y < 0 || y >= stage.m_nHeight)
            continue;
        for (int32_t j = 0; j <= view.m_nWidth / kMapCell; ++j) {
            const int32_t x = view.m_nCol + j;
            if (x < 0 || x >= stage.m_nWidth)
                continue;
            // Rows lie 1 << m_nPitchExp cells apart, not m_nWidth: with an exponent of 5, column 3
            // of row 2 is index 67.
            cells.push_back({(y << stage.m_nPitchExp) + x, kMapCell * j, kMapCell * i});
        }
    }
    return cells;
}

std::vector<cViewLine> CentreGuide()
{
    const uint32_t c = kCentreGuideColor;
    return {{304, 0, 304, 479, c}, {336, 0, 336, 479, c}, {0, 224, 639, 224, c}, {0, 256, 639, 256, c}};
}

// Limits are cells, and the lines run just outside them. With the view at column 0, a left limit
// of 2 gives x 63 and a right limit of 19 gives x 641. Lines beyond the view are returned as well.
std::vector<cViewLine> ScrollLimitGuide(const cEdStage& stage, const cMapView& view)
{
    const uint32_t c = kScrollGuideColor;
    std::vector<cViewLine> lines;
    if (stage.m_bScrollLeftOn) {
        const int32_t x = kMapCell * (stage.m_nScrollLeft - view.m_nCol) - 1;
        lines.push_back({x, 0, x, 479, c});
    }
    if (stage.m_bScrollRightOn) {
        const int32_t x = kMapCell * (stage.m_nScrollRight - view.m_nCol + 1) + 1;
        lines.push_back({x, 0, x, 479, c});
    }
    if (stage.m_bScrollTopOn) {
        const int32_t y = kMapCell * (stage.m_nScrollTop - view.m_nRow) - 1;
        lines.push_back({0, y, 639, y, c});
    }
    if (stage.m_bScrollBottomOn) {
        const int32_t y = kMapCell * (stage.m_nScrollBottom - view.m_nRow + 1) + 1;
        lines.push_back({0, y, 639, y, c});
    }
    return lines;
}

namespace {

bool Inside(const cEdStage& stage, int32_t x, int32_t y)
{
    return x >= 0 && y >= 0 && x < stage.m_nWidth && y < stage.m_nHeight;
}

} // namespace

std::vector<cPatternCell> LineCells(const cEdStage& stage, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                                    int32_t patternWidth)
{
    // From the start cell's centre to the end cell's centre, one cell a step
    // along the longer axis, the other axis at the line's own position (in
    // integers: no sub-step drift turns a straight line off its row).
    auto floorDiv = [](int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
    const int64_t dx = int64_t{x1} - x0, dy = int64_t{y1} - y0;
    // When both ends are the same cell n is 0; the loop then runs once and the tests below avoid
    // dividing by zero.
    const int64_t n = std::max(std::abs(dx), std::abs(dy));
    const int32_t width = std::max(patternWidth, 1);
    std::vector<cPatternCell> cells;
    for (int64_t i = 0; i <= n && i < kMaxLineSteps; ++i) {
        // This is floor(x0 + 1/2 + i * dx / n) with both sides multiplied by 2n. From (0, 0) to
        // (4, 2) the rows come out as 0, 1, 1, 2, 2.
        const int32_t cx = n ? static_cast<int32_t>(floorDiv(2 * x0 * n + n + 2 * i * dx, 2 * n)) : x0;
        const int32_t cy = n ? static_cast<int32_t>(floorDiv(2 * y0 * n + n + 2 * i * dy, 2 * n)) : y0;
        if (Inside(stage, cx, cy))
            cells.push_back({cx, cy, static_cast<int32_t>(i % width)});
    }
    return cells;
}

std::vector<cPatternCell> RectCells(const cEdStage& stage, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                                    int32_t patternWidth, int32_t patternHeight)
{
    const int32_t w = std::max(patternWidth, 1);
    const int32_t h = std::max(patternHeight, 1);
    // Sorting the corners lets a drag go in any direction and keeps the offsets below from being
    // negative. They count from the rectangle's corner even when it lies outside the stage, so the
    // tiling does not shift at the edge. With a 3 x 2 pattern, the cell 4 right and 3 down takes
    // element 1 x 3 + 1 = 4.
    const int32_t left = std::min(x0, x1), right = std::max(x0, x1);
    const int32_t top = std::min(y0, y1), bottom = std::max(y0, y1);
    std::vector<cPatternCell> cells;
    for (int32_t y = top; y <= bottom; ++y)
        for (int32_t x = left; x <= right; ++x)
            if (Inside(stage, x, y))
                cells.push_back({x, y, ((y - top) % h) * w + (x - left) % w});
    return cells;
}

cPenCursor PlanPenCursor(const cEdStage& stage, const cMapView& view, const cPenState& pen)
{
    cPenCursor cursor;
    auto px = [&](int32_t cellX) { return kMapCell * (cellX - view.m_nCol); };
    auto py = [&](int32_t cellY) { return kMapCell * (cellY - view.m_nRow); };
    const cViewRect atCursor{px(pen.m_nCursorX), py(pen.m_nCursorY), kMapCell, kMapCell};
    auto toView = [&](const std::vector<cPatternCell>& cells) {
        for (const cPatternCell& c : cells) {
            cursor.cells.push_back({px(c.m_nX), py(c.m_nY), c.m_nElement});
            cursor.frames.push_back({px(c.m_nX), py(c.m_nY), kMapCell, kMapCell});
        }
    };
    // The rectangle from the start (or anchor) cell to the cursor cell.
    const cViewRect span{px(std::min(pen.m_nStartX, pen.m_nCursorX)), py(std::min(pen.m_nStartY, pen.m_nCursorY)),
                         kMapCell * (std::abs(pen.m_nCursorX - pen.m_nStartX) + 1),
                         kMapCell * (std::abs(pen.m_nCursorY - pen.m_nStartY) + 1)};
    // Line and rectangle previews need the left button as well as a drag; otherwise those modes
    // frame the cursor cell.
    const bool drawing = pen.m_bDragging && pen.m_bLeftHeld;
    switch (pen.m_nMode) {
    case 0:
        cursor.frames.push_back(
            {atCursor.x, atCursor.y, kMapCell * pen.m_nPatternW, kMapCell * pen.m_nPatternH});
        break;
    case 1:
        if (drawing)
            toView(LineCells(stage, pen.m_nStartX, pen.m_nStartY, pen.m_nCursorX, pen.m_nCursorY, pen.m_nPatternW));
        else
            cursor.frames.push_back(atCursor);
        break;
    case 2:
        if (drawing) {
            const std::vector<cPatternCell> cells = RectCells(stage, pen.m_nStartX, pen.m_nStartY, pen.m_nCursorX,
                                                              pen.m_nCursorY, pen.m_nPatternW, pen.m_nPatternH);
            for (const cPatternCell& c : cells)
                cursor.cells.push_back({px(c.m_nX), py(c.m_nY), c.m_nElement});
            // One frame surrounds the whole rectangle, including any part outside the stage, while
            // a line frames each of its cells.
            cursor.frames.push_back(span);
        } else {
            cursor.frames.push_back(atCursor);
        }
        break;
    case 3:
        cursor.frames.push_back(atCursor);
        break;
    case kPenModeSelect:
        // Selection shows no frame until a drag begins, and does not ask which button is held.
        // Dragging from column 5 back to column 2 frames four columns, 128 pixels, starting at
        // column 2.
        cursor.color = kSelectionColor;
        if (pen.m_bDragging) {
            cursor.frames.push_back(span);
        }
        break;
    default:
        break;
    }
    return cursor;
}
