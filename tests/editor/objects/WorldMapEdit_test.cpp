// The world map editor's edits without a window: three steps of undo, the
// chip rectangle taken with the right button and painted back, the view
// cell, the next world number of a placed event, the event clipboard, the
// template choice and the event markers.
#include <gtest/gtest.h>

#include <vector>

#include "editor/data/WorldMapDocument.h"
#include "editor/objects/worldmap/WorldMapEdit.h"

namespace worldmap_edit_test {

constexpr uint64_t kPlenty = uint64_t(1) << 40;

int32_t& Cell(cEdWorldMap& map, int32_t x, int32_t y) { return map.m_Cells.At((y << map.m_nPitchShift) + x); }

cEdWorldEvent World(int32_t number, int32_t type = WORLD_EVENT_WORLD)
{
    cEdWorldEvent e;
    e.m_Pages.At(0).m_nType = type;
    e.m_Pages.At(0).m_nWorldNumber = number;
    return e;
}

// Every cell numbered by its place (x + 20 y), within the ten chips mod 10.
void Number(cEdWorldMap& map)
{
    for (int32_t y = 0; y < map.m_nHeight; ++y)
        for (int32_t x = 0; x < map.m_nWidth; ++x)
            Cell(map, x, y) = (x + 3 * y) % 10;
}



TEST(WorldMapEdit, TheExamplesOfTheEditor)
{
    // Three edits, then four undos: the fourth finds nothing and changes nothing.
    {
        cEdWorldMap map;
        cWorldEditState state;
        state.m_fnFreeMemory = [] { return kPlenty; };
        for (int32_t chip = 1; chip <= 3; ++chip) {
            ASSERT_TRUE(state.Push(map));
            ChooseChip(state, chip);
            EXPECT_TRUE(PaintChipPattern(map, state, 0, 0));
        }
        const int32_t after[] = {2, 1, 0, 0};
        const int32_t undoLeft[] = {2, 1, 0, 0};
        for (int32_t i = 0; i < 4; ++i) {
            state.Undo(map);
            EXPECT_EQ(after[i], Cell(map, 0, 0)) << i;
            EXPECT_EQ(undoLeft[i], state.UndoCount()) << i;
        }
        EXPECT_EQ(3, state.RedoCount());
    }
    // A rectangle from (5, 3) to (2, 6) is 4 x 4 from (2, 3); painted with
    // its top-left at (17, 12) on a 20 x 15 map, the cells past the edges
    // are skipped.
    {
        cEdWorldMap map;
        Number(map);
        cWorldEditState state;
        TakeChipRect(map, state, 5, 3, 2, 6);
        EXPECT_EQ(4, state.m_Tools.m_nSelWidth);
        EXPECT_EQ(4, state.m_Tools.m_nSelHeight);
        ASSERT_EQ(16, state.m_ChipBuffer.Count());
        for (int32_t y = 0; y < 4; ++y)
            for (int32_t x = 0; x < 4; ++x)
                EXPECT_EQ(Cell(map, 2 + x, 3 + y), state.m_ChipBuffer.At(y * 4 + x)) << x << "," << y;
        const cEdWorldMap before = map;
        cEdWorldMap painted = map;
        PaintChipPattern(painted, state, 17, 12);
        for (int32_t y = 0; y < 15; ++y)
            for (int32_t x = 0; x < 20; ++x) {
                const bool in = x >= 17 && y >= 12;
                EXPECT_EQ(in ? state.m_ChipBuffer.At((y - 12) * 4 + x - 17) : Cell(map, x, y), Cell(painted, x, y))
                    << x << "," << y;
            }
        EXPECT_EQ(before.m_Cells.Raw(), map.m_Cells.Raw());
    }
    // World numbers 1, 2 and 4 in use: a placed world event gets 3; roads
    // and templates do not count.
    {
        cEdWorldMap map;
        for (int32_t n : {1, 2, 4})
            map.m_Events.push_back(World(n));
        map.m_Events.push_back(World(3, WORLD_EVENT_ROAD));
        map.m_Templates.push_back(World(3));
        cWorldEditState state;
        SyncTemplate(map, state, 1);
        ASSERT_EQ(1, state.m_Tools.m_nSelIndex);
        TemplateWorkEvent(map, state, 9, 9, true);
        EXPECT_EQ(3, state.m_Event.m_Pages.At(0).m_nWorldNumber);
        TemplateWorkEvent(map, state, 9, 9, false);
        EXPECT_EQ(3, state.m_Event.m_Pages.At(0).m_nWorldNumber);   // the template's own
        NewWorkEvent(map, state, 4, 5, true);
        EXPECT_EQ(3, state.m_Event.m_Pages.At(0).m_nWorldNumber);
        EXPECT_EQ(4, state.m_Event.m_nX);
        EXPECT_EQ(1, state.m_Event.m_Pages.Count());
    }
}

TEST(WorldMapEdit, PaintingSkipsNumbersThatNameNoChip)
{
    cEdWorldMap map;
    cWorldEditState state;
    state.m_Tools.m_nSelWidth = 3;
    state.m_Tools.m_nSelHeight = 1;
    state.m_ChipBuffer = {7, 10, -1};   // ten chip definitions: 10 and -1 are stale
    Cell(map, 1, 0) = 4;
    Cell(map, 2, 0) = 5;
    EXPECT_TRUE(PaintChipPattern(map, state, 0, 0));
    EXPECT_EQ(7, Cell(map, 0, 0));
    EXPECT_EQ(4, Cell(map, 1, 0));
    EXPECT_EQ(5, Cell(map, 2, 0));
    // A pattern shorter than its size claims paints what it holds.
    state.m_Tools.m_nSelWidth = 5;
    state.m_Tools.m_nSelHeight = 5;
    EXPECT_FALSE(PaintChipPattern(map, state, 0, 0));
    // No pattern (a template list without choice): nothing.
    SyncTemplate(map, state, -1);
    EXPECT_EQ(-1, state.m_Tools.m_nSelIndex);
    EXPECT_EQ(0, state.m_Tools.m_nSelWidth);
    EXPECT_FALSE(PaintChipPattern(map, state, 0, 0));
}

TEST(WorldMapEdit, ViewCells)
{
    const struct {
        int32_t px, py;
        bool clamp, ok;
        int32_t x, y;
    } cases[] = {
        {0, 0, false, true, 3, 2},   {31, 63, false, true, 3, 3},   {639, 479, false, true, 22, 16},
        {-1, 5, false, false, 0, 0}, {640, 5, false, false, 0, 0},  {-40, 500, true, true, 3, 16},
        {700, -3, true, true, 22, 2},
    };
    for (const auto& c : cases) {
        int32_t x = 0, y = 0;
        EXPECT_EQ(c.ok, WorldViewCell(c.px, c.py, 640, 480, 3, 2, c.clamp, x, y)) << c.px << "," << c.py;
        if (c.ok) {
            EXPECT_EQ(c.x, x) << c.px;
            EXPECT_EQ(c.y, y) << c.py;
        }
    }
}

TEST(WorldMapEdit, TheEventClipboard)
{
    cEdWorldMap map;
    cWorldEditState state;
    // Nothing to paste yet.
    EXPECT_FALSE(PasteEventAt(map, state, 1, 1, false));
    cEdWorldEvent a = World(5);
    a.m_strName = "a";
    PlaceEvent(map, a, 2, 2);
    cEdWorldEvent b = World(6);
    b.m_strName = "b";
    PlaceEvent(map, b, 7, 7);

    // Copying an empty cell makes the clipboard valid but leaves it as it was.
    EXPECT_FALSE(CopyEventAt(map, state, 0, 0, false));
    EXPECT_TRUE(state.m_bClipboardValid);
    EXPECT_TRUE(CopyEventAt(map, state, 2, 2, true));
    EXPECT_EQ(1, map.m_Events.Count());
    EXPECT_STREQ("a", state.m_Clipboard.m_strName.c_str());

    // Pasting onto the cell of b replaces it; with numbering, b's own
    // number does not count as used.
    EXPECT_TRUE(PasteEventAt(map, state, 7, 7, true));
    ASSERT_EQ(1, map.m_Events.Count());
    EXPECT_STREQ("a", map.m_Events.At(0).m_strName.c_str());
    EXPECT_EQ(1, map.m_Events.At(0).m_Pages.At(0).m_nWorldNumber);
    EXPECT_TRUE(PasteEventAt(map, state, 3, 4, false));
    ASSERT_EQ(2, map.m_Events.Count());
    EXPECT_EQ(5, map.m_Events.At(1).m_Pages.At(0).m_nWorldNumber);
    EXPECT_EQ(3, map.m_Events.At(1).m_nX);
    EXPECT_EQ(4, map.m_Events.At(1).m_nY);
}

TEST(WorldMapEdit, EventMarkers)
{
    const struct {
        int32_t type, number, graphic;
        int32_t srcX, srcY, textX;
    } cases[] = {
        // The marker's left edge is 79: one digit 4 right of it, two at it, three 8 left.
        {WORLD_EVENT_WORLD, 7, 2, 0, 64, 83},    {WORLD_EVENT_WORLD, 42, 0, 0, 0, 79},
        {WORLD_EVENT_WORLD, 123, 1, 0, 32, 71},  {WORLD_EVENT_WORLD, 0, 3, 32, 96, -1},
        {WORLD_EVENT_ROAD, 5, 0, 0, 0, -1},      // -1: no number shown
    };
    for (const auto& c : cases) {
        cEdWorldEvent e = World(c.number, c.type);
        e.m_Pages.At(0).m_nGraphic = c.graphic;
        e.m_nX = 3;
        e.m_nY = 4;
        cEventMarker m;
        ASSERT_TRUE(PlanEventMarker(e, 1, 2, m));
        EXPECT_EQ(c.srcX, m.m_nSrcX) << c.number;
        EXPECT_EQ(c.srcY, m.m_nSrcY) << c.number;
        EXPECT_EQ(2 * 32 + 15, m.m_nX);
        EXPECT_EQ(2 * 32 + 1, m.m_nY);
        EXPECT_EQ(c.textX != -1, m.m_bNumber) << c.number;
        if (m.m_bNumber) {
            EXPECT_EQ(c.textX, m.m_nTextX) << c.number;
        }
    }
    cEdWorldEvent none;
    none.m_Pages.clear();
    cEventMarker m;
    EXPECT_FALSE(PlanEventMarker(none, 0, 0, m));
}

} // namespace worldmap_edit_test
