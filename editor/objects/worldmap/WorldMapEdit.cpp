/*
 * Edits the world map's chips and events from plain cell coordinates and works out where they lie
 * in the view. Chips go from the map into the pattern buffer in TakeChipRect and back in
 * PaintChipPattern, which share the selection width and height as the pattern's shape. Events are
 * copied between map, clipboard, current template and work event; the work event is only filled in
 * here, not placed.
 */
#include "editor/objects/worldmap/WorldMapEdit.h"

#include <algorithm>

#include "editor/data/WorldMapDocument.h"
#include "editor/shell/MapEdit.h"

namespace {

bool InWorldMap(const cEdWorldMap& map, int32_t x, int32_t y)
{
    return x >= 0 && y >= 0 && x < map.m_nWidth && y < map.m_nHeight;
}

// A row takes 1 << m_nPitchShift cells whatever the width: with a shift of 8, cell (3, 2) lies at
// 2 * 256 + 3 = 515. Test InWorldMap first, since a negative coordinate would become a huge
// offset.
size_t WorldCellOffset(const cEdWorldMap& map, int32_t x, int32_t y)
{
    return (static_cast<size_t>(y) << map.m_nPitchShift) + static_cast<size_t>(x);
}

} // namespace

bool WorldViewCell(int32_t px, int32_t py, int32_t viewW, int32_t viewH, int32_t col, int32_t row, bool bClamp,
                   int32_t& cellX, int32_t& cellY)
{
    // An empty view would also give std::clamp an upper bound of -1 below its lower bound 0, which
    // is undefined.
    if (viewW <= 0 || viewH <= 0)
        return false;
    if (bClamp) {
        px = std::clamp(px, 0, viewW - 1);
        py = std::clamp(py, 0, viewH - 1);
    } else if (px < 0 || py < 0 || px >= viewW || py >= viewH) {
        return false;
    }
    // With first column 5, pixel 70 gives 5 + 70 / 32 = 7. The result is not checked against the
    // map and may lie beyond it.
    cellX = col + px / kWorldCellPixels;
    cellY = row + py / kWorldCellPixels;
    return true;
}

bool PaintChipPattern(cEdWorldMap& map, const cWorldEditState& state, int32_t x, int32_t y)
{
    const int32_t w = state.m_Tools.m_nSelWidth, h = state.m_Tools.m_nSelHeight;
    bool changed = false;
    for (int32_t r = 0; r < h; ++r) {
        for (int32_t c = 0; c < w; ++c) {
            const int32_t k = r * w + c;
            if (!state.m_ChipBuffer.InRange(k) || !InWorldMap(map, x + c, y + r))
                continue;
            const int32_t chip = state.m_ChipBuffer.At(k);
            // A pattern value that names no chip (a stale number) is skipped.
            if (chip < 0 || chip >= map.m_Chips.Count())
                continue;
            const size_t i = WorldCellOffset(map, x + c, y + r);
            if (i >= map.m_Cells.size())
                continue;
            int32_t& cell = map.m_Cells.At(static_cast<int32_t>(i));
            // Compared before the write below, and gathered over the whole pattern, so repainting
            // the same chips reports no change.
            changed |= cell != chip;
            cell = chip;
        }
    }
    return changed;
}

void TakeChipRect(const cEdWorldMap& map, cWorldEditState& state, int32_t anchorX, int32_t anchorY, int32_t cursorX,
                  int32_t cursorY)
{
    const cCellRect r = SelectionRect(anchorX, anchorY, cursorX, cursorY);
    state.m_Tools.m_nSelWidth = r.w;
    state.m_Tools.m_nSelHeight = r.h;
    state.m_ChipBuffer.Raw().assign(static_cast<size_t>(r.w) * static_cast<size_t>(r.h), 0);
    for (int32_t y = 0; y < r.h; ++y)
        for (int32_t x = 0; x < r.w; ++x)
            if (InWorldMap(map, r.x + x, r.y + y) && WorldCellOffset(map, r.x + x, r.y + y) < map.m_Cells.size())
                state.m_ChipBuffer.At(y * r.w + x) = map.m_Cells.At(static_cast<int32_t>(WorldCellOffset(map, r.x + x, r.y + y)));
}

void ChooseChip(cWorldEditState& state, int32_t chip) { state.ChooseChip(chip); }

void SyncTemplate(const cEdWorldMap& map, cWorldEditState& state, int32_t row)
{
    state.m_Tools.m_nSelTemplate = row;
    if (map.m_Templates.InRange(row)) {
        state.m_Tools.m_nSelIndex = row;
        state.m_CurTemplate = map.m_Templates.At(row);
        state.m_Tools.m_nSelWidth = 1;
        state.m_Tools.m_nSelHeight = 1;
    } else {
        // m_CurTemplate keeps the template chosen before; the index and the empty pattern say that
        // none is chosen.
        state.m_Tools.m_nSelIndex = -1;
        state.m_Tools.m_nSelWidth = 0;
        state.m_Tools.m_nSelHeight = 0;
    }
}

bool CopyEventAt(cEdWorldMap& map, cWorldEditState& state, int32_t x, int32_t y, bool bCut)
{
    state.m_bClipboardValid = 1;
    const cEdWorldEvent* e = map.FindEventAt(x, y);
    if (!e)
        return false;
    // Copied before the cut, because e points at the map's event and must not be read once that is
    // removed.
    state.m_Clipboard = *e;
    if (bCut)
        RemoveEventsAt(map, x, y);
    return true;
}

bool PasteEventAt(cEdWorldMap& map, const cWorldEditState& state, int32_t x, int32_t y, bool bAutoNumber)
{
    if (!state.m_bClipboardValid)
        return false;
    // New numbers go into this local copy, so the clipboard stays as it was and can be pasted
    // again.
    cEdWorldEvent e(state.m_Clipboard);
    if (bAutoNumber)
        AssignWorldNumber(map, e, map.FindEventAt(x, y));
    PlaceEvent(map, e, x, y);
    return true;
}

void NewWorkEvent(const cEdWorldMap& map, cWorldEditState& state, int32_t x, int32_t y, bool bAutoNumber)
{
    state.m_Event = cEdWorldEvent();
    state.m_Event.m_nX = x;
    state.m_Event.m_nY = y;
    if (bAutoNumber)
        AssignWorldNumber(map, state.m_Event, nullptr);
}

void TemplateWorkEvent(cEdWorldMap& map, cWorldEditState& state, int32_t x, int32_t y, bool bAutoNumber)
{
    state.m_Event = state.m_CurTemplate;
    state.m_Event.m_nX = x;
    state.m_Event.m_nY = y;
    if (bAutoNumber)
        AssignWorldNumber(map, state.m_Event, map.FindEventAt(x, y));
}

bool PlanEventMarker(const cEdWorldEvent& event, int32_t col, int32_t row, cEventMarker& out)
{
    if (event.m_Pages.empty())
        return false;
    const cEdWorldEventPage& page = event.m_Pages.At(0);
    out.m_nSrcX = page.m_nWorldNumber != 0 ? 0 : kWorldCellPixels;
    out.m_nSrcY = page.m_nGraphic * kWorldCellPixels;
    // The 16-pixel marker sits at the cell's upper right: with col 2, an event at x 5 gives (5 -
    // 2) * 32 + 15 = 111.
    out.m_nX = (event.m_nX - col) * kWorldCellPixels + 15;
    out.m_nY = (event.m_nY - row) * kWorldCellPixels + 1;
    const int32_t n = page.m_nWorldNumber;
    out.m_bNumber = page.m_nType == WORLD_EVENT_WORLD && n != 0;
    // Shifts the number left as it gets longer: 7 starts at +4, 42 at 0 and 123 at -8 from the
    // marker's left edge.
    out.m_nTextX = out.m_nX + (n < 10 && n > -10 ? 4 : n < 100 && n > -100 ? 0 : -8);
    return true;
}
