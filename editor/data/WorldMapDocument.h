// The world map in the editor: the game's cEdWorldMap (the one WorldMap),
// read from and written to "data\\WorldMap.dat" in the layout both programs
// use. The game's class already holds the defaults, the resizing, the
// validation, the lookup of an event by cell and the repair of a grid that
// does not fit its size; what the editor adds: emptying the chips, placing
// and removing events (at most one per cell after a placement), the numbering
// of world pages, and loads and saves that never leave a half-read map or a
// half-written file.
//
// The option-name tables of the event dialog are the game's:
// WorldEventTypeNames ("ワールド", "道", "壁") and AfterLastStageNames
// ("しない", "2周目へ突入", "タイトルへ戻る"), each ended by an empty name.
#pragma once
#include <cstdint>

#include "game/data/records/EdWorldMap.h"

// The highest world number a page can have (0 is no number).
constexpr int32_t kMaxWorldNumber = 999;

// Every cell of the grid becomes chip 0; the size stays.
void ClearChips(cEdWorldMap& map);
// True when a placed event stands on cell (x, y).
bool HasEventAt(const cEdWorldMap& map, int32_t x, int32_t y);
// The first placed event on cell (x, y), or null. Valid until the placed
// events next change.
inline cEdWorldEvent* GetEventAt(cEdWorldMap& map, int32_t x, int32_t y) { return map.FindEventAt(x, y); }
// Removes every placed event on (x, y); true when one was removed.
bool RemoveEventsAt(cEdWorldMap& map, int32_t x, int32_t y);
// Removes the placed event at that address (not one equal to it); true when
// it was one of the map's.
bool RemoveEvent(cEdWorldMap& map, const cEdWorldEvent* lpEvent);
// Removes the events on (x, y), writes x and y into event and appends a copy
// of it to the placed events. An event of the placed list handed in is
// copied as it was and itself left alone (unless it stood on (x, y)).
void PlaceEvent(cEdWorldMap& map, cEdWorldEvent& event, int32_t x, int32_t y);
// The lowest world number (1 to 999) that no world page of a placed event
// other than lpIgnore (by address) uses; 0 when all are used. Template
// events and pages of other types do not count.
int32_t NewWorldNumber(const cEdWorldMap& map, const cEdWorldEvent* lpIgnore);
// Gives every world page of event the number NewWorldNumber(lpIgnore),
// worked out afresh for each page (event itself is not yet placed).
void AssignWorldNumber(const cEdWorldMap& map, cEdWorldEvent& event, const cEdWorldEvent* lpIgnore);

// The project load's step: WorldMap from "data\\WorldMap.dat" through a fresh
// map (LoadRecordKeeping: a file that does not read leaves WorldMap as it
// was); a failure is shown with ShowLoadError and returned.
bool LoadWorldMap();
// WorldMap (validated first) to "data\\WorldMap.dat" through
// SaveRecordFileSafely (a failed save leaves the old file); the world map
// window's save.
bool SaveWorldMap();
