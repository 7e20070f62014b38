/*
 * Edits the placed events of a world map and hands out world numbers, working directly on the map
 * it is given. Placing goes through removal by cell and then an append, so a placed event becomes
 * the last in the list. Numbering only reads the map; the load and save at the end work on the one
 * WorldMap.
 */
#include "editor/data/WorldMapDocument.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "common/record/SafeSave.h"
#include "editor/data/LoadError.h"
#include "game/data/DataPaths.h"

void ClearChips(cEdWorldMap& map)
{
    std::fill(map.m_Cells.begin(), map.m_Cells.end(), 0);
}

bool HasEventAt(const cEdWorldMap& map, int32_t x, int32_t y)
{
    return std::any_of(map.m_Events.begin(), map.m_Events.end(),
                       [&](const cEdWorldEvent& e) { return e.m_nX == x && e.m_nY == y; });
}

bool RemoveEventsAt(cEdWorldMap& map, int32_t x, int32_t y)
{
    auto& events = map.m_Events.Raw();
    const size_t before = events.size();
    // The remaining events keep their order but shift down, so pointers to events behind a removed
    // one then refer to other events.
    events.erase(std::remove_if(events.begin(), events.end(),
                                [&](const cEdWorldEvent& e) { return e.m_nX == x && e.m_nY == y; }),
                 events.end());
    return events.size() != before;
}

bool RemoveEvent(cEdWorldMap& map, const cEdWorldEvent* lpEvent)
{
    for (int32_t i = 0; i < map.m_Events.Count(); ++i) {
        if (&map.m_Events.At(i) == lpEvent)
            return map.m_Events.RemoveAt(i);
    }
    return false;
}

void PlaceEvent(cEdWorldMap& map, cEdWorldEvent& event, int32_t x, int32_t y)
{
    // The event may be one of the placed events, which the removal and the
    // append move: it is written to only when it lies outside the list.
    const auto& raw = map.m_Events.Raw();
    // std::less orders pointers even into unrelated memory, where a plain < gives no dependable
    // answer.
    const std::less<const cEdWorldEvent*> before;
    const bool placed = !raw.empty() && !before(&event, raw.data()) && before(&event, raw.data() + raw.size());
    // Copied before the removal, which may shift or destroy the entry that event refers to.
    cEdWorldEvent copy(event);
    copy.m_nX = x;
    copy.m_nY = y;
    if (!placed) {
        event.m_nX = x;
        event.m_nY = y;
    }
    RemoveEventsAt(map, x, y);
    map.m_Events.push_back(std::move(copy));
}

int32_t NewWorldNumber(const cEdWorldMap& map, const cEdWorldEvent* lpIgnore)
{
    // One extra element lets a world number be its own index; 0 stays unused.
    std::vector<bool> used(kMaxWorldNumber + 1, false);
    for (const cEdWorldEvent& e : map.m_Events) {
        if (&e == lpIgnore)
            continue;
        for (const cEdWorldEventPage& p : e.m_Pages)
            if (p.m_nType == WORLD_EVENT_WORLD && p.m_nWorldNumber >= 1 && p.m_nWorldNumber <= kMaxWorldNumber)
                used[static_cast<size_t>(p.m_nWorldNumber)] = true;
    }
    // With 1, 2 and 4 in use this returns 3.
    for (int32_t n = 1; n <= kMaxWorldNumber; ++n)
        if (!used[static_cast<size_t>(n)])
            return n;
    return 0;
}

void AssignWorldNumber(const cEdWorldMap& map, cEdWorldEvent& event, const cEdWorldEvent* lpIgnore)
{
    // When event is outside the map, nothing changes between the calls, so its world pages all get
    // the same number.
    for (cEdWorldEventPage& p : event.m_Pages)
        if (p.m_nType == WORLD_EVENT_WORLD)
            p.m_nWorldNumber = NewWorldNumber(map, lpIgnore);
}

bool LoadWorldMap()
{
    return LoadProjectFile(DataPath(PATH_WORLD_MAP), [](const char* path) { return LoadRecordKeeping(WorldMap, path); });
}

bool SaveWorldMap() { return SaveRecordFileSafely(WorldMap, DataPath(PATH_WORLD_MAP)); }
