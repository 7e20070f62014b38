// What the world map editor's mouse, palettes and popup commands do to the
// world map, worked out without a window: painting the chip pattern,
// taking a rectangle of chips into it, choosing a chip or a template, and
// the event operations of the popup menu (placing, cutting, copying,
// pasting, deleting). The window (editor/objects/worldmap/win32/WorldMapWindow.h)
// pushes the undo step first where an edit needs one and sets the changed
// flag. The chip pattern is WorldEditState's m_ChipBuffer, its width x
// height (m_Tools.m_nSelWidth x m_nSelHeight) chip numbers row by row.
#pragma once
#include <cstdint>

#include "editor/data/EditState.h"
#include "game/data/records/EdWorldMap.h"

// A cell's side in the map view, in pixels.
constexpr int32_t kWorldCellPixels = 32;

// The cell (x, y) of a map view pixel: the view's first cell plus the pixel
// div 32 on each axis; the pixel is first clamped into the view (a drag that
// left it) when bClamp. False when the pixel lies outside the view and is not
// clamped.
bool WorldViewCell(int32_t px, int32_t py, int32_t viewW, int32_t viewH, int32_t col, int32_t row, bool bClamp,
                   int32_t& cellX, int32_t& cellY);

// The pattern with its top-left at (x, y): each cell inside the map takes
// the pattern's chip number when that number names a chip definition; other
// numbers and cells beyond the map are skipped. True when a cell changed.
bool PaintChipPattern(cEdWorldMap& map, const cWorldEditState& state, int32_t x, int32_t y);
// The rectangle from the anchor to the cursor (either corner first) becomes
// the pattern: its size, and the chips of the map from its top-left corner
// (cells beyond the map 0).
void TakeChipRect(const cEdWorldMap& map, cWorldEditState& state, int32_t anchorX, int32_t anchorY, int32_t cursorX,
                  int32_t cursorY);
// A chip chosen in the chip palette: the chosen index, and the pattern 1 x 1
// holding it.
void ChooseChip(cWorldEditState& state, int32_t chip);
// The event palette's choice: the remembered row becomes row; a template
// row (0 .. templates - 1) is the chosen index, the current template a copy
// of it and the pattern 1 x 1; anything else chooses nothing (index -1,
// pattern 0 x 0, so that a left click places nothing).
void SyncTemplate(const cEdWorldMap& map, cWorldEditState& state, int32_t row);

// Copies of the event on (x, y) into the event clipboard (valid from then
// on, also when no event stands there); bCut also removes the events of the
// cell. True when an event stood there.
bool CopyEventAt(cEdWorldMap& map, cWorldEditState& state, int32_t x, int32_t y, bool bCut);
// The clipboard's event placed on (x, y) (replacing what stood there), with
// new world numbers when bAutoNumber (the event on the cell not counted).
// False, nothing changed, while the clipboard is not valid.
bool PasteEventAt(cEdWorldMap& map, const cWorldEditState& state, int32_t x, int32_t y, bool bAutoNumber);
// The work event (m_Event) made a new default event (one default page) on
// (x, y), with new world numbers when bAutoNumber.
void NewWorkEvent(const cEdWorldMap& map, cWorldEditState& state, int32_t x, int32_t y, bool bAutoNumber);
// The work event a copy of the current template for (x, y), with new world
// numbers when bAutoNumber (the event on the cell not counted).
void TemplateWorkEvent(cEdWorldMap& map, cWorldEditState& state, int32_t x, int32_t y, bool bAutoNumber);

// Where a placed event's marker is drawn: the event sheet's cell (column 0
// for a numbered first page, 1 for an unnumbered one; row its graphic), the
// marker's top-left in the view and the left edge of its number (shown only
// for a world page with a number).
struct cEventMarker {
    int32_t m_nSrcX = 0, m_nSrcY = 0;  // source pixel in the event sheet (32 x 32)
    int32_t m_nX = 0, m_nY = 0;        // marker (16 x 16) in the view
    bool m_bNumber = false;            // the first page's world number is shown
    int32_t m_nTextX = 0;              // its left edge in the view
};
// False for an event without pages.
bool PlanEventMarker(const cEdWorldEvent& event, int32_t col, int32_t row, cEventMarker& out);
