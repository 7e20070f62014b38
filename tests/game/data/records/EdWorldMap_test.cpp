// The world map: its file, grid resizing, validation on load and save, event
// lookup, and files whose grid does not fit their size.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/data/records/EdWorldMap.h"
#include "tests/game/data/records/PaletteTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace tw_test;

namespace {

// gtest builds a new fixture object for each test, so both members start afresh every time. The
// tests need that because LoadMap writes the global g_nFileVersion and some tests write files by
// relative name.
class EdWorldMapTest : public ::testing::Test {
protected:
    RecordGlobalsGuard m_guard;
    TempDir m_dir;
};

// Holds just the page values that the tests vary; PageBytes writes zeros for the other integers.
// Both constructor arguments have defaults, so PageSpec() is a blank page and PageSpec{0, 2} sets
// only the world number.
struct PageSpec {
    int32_t type = 0, worldNumber = 0, needScore = 0;
    std::string worldName, stage;
    PageSpec(int32_t t = 0, int32_t number = 0) : type(t), worldNumber(number) {}
};

// An event given without a page list gets one blank page, so {19, 3, "端"} is enough for tests that
// care only about position and name.
struct EventSpec {
    int32_t x = 0, y = 0;
    std::string name;
    std::vector<PageSpec> pages;
    EventSpec(int32_t ex, int32_t ey, std::string n, std::vector<PageSpec> p = {PageSpec()})
        : x(ex), y(ey), name(std::move(n)), pages(std::move(p))
    {
    }
};

// A page record as a writer of `version` stores it.
void PageBytes(Bytes& b, const PageSpec& p, uint32_t version)
{
    // The leading word counts the integers that follow: type, a zero and world number, then seven
    // zeros, make 10. From version 209 the needed score is the eleventh. The count and the
    // condition on needScore below must change together, or the strings are read from the wrong
    // place.
    b.u32(version >= 209 ? 11 : 10);
    b.i32(p.type).i32(0).i32(p.worldNumber);
    for (int i = 0; i < 7; ++i)
        b.i32(0);
    if (version >= 209)
        b.i32(p.needScore);
    b.u32(2).str(p.worldName).str(p.stage);
}

void EventBytes(Bytes& b, const EventSpec& e, uint32_t version)
{
    // Integers and strings are counted apart: two integers for the position, then one string for
    // the name. The page count and the pages follow.
    b.u32(2).i32(e.x).i32(e.y).u32(1).str(e.name);
    b.u32(static_cast<uint32_t>(e.pages.size()));
    for (const auto& p : e.pages)
        PageBytes(b, p, version);
}

struct MapSpec {
    // These defaults must equal those of a new cEdWorldMap, because
    // NewMapSavesToTheFieldListsBytes compares the two byte for byte. Pitch and shift belong
    // together: 1 << 5 is 32, the smallest power of two that holds 20 columns. Nothing here
    // enforces that, so a test can store a pair that disagrees.
    int32_t width = 20, height = 15, pitch = 32, shift = 5, startX = 9, startY = 7;
    int32_t chips = 10;
    int32_t cellCount = -1;  // -1: pitch x height
    std::vector<int32_t> cells;  // values of the first cells, the rest 0
    std::vector<EventSpec> events;
    std::vector<EventSpec> templates{EventSpec(0, 0, "デフォルト")};
};

// A map file body (after the version word).
std::vector<uint8_t> MapBody(const MapSpec& m, uint32_t version = 666)
{
    Bytes b;
    // The 8 counts the integers up to the closing 16 and 0. Pitch and shift are written as given,
    // not derived from the width.
    b.u32(8).i32(m.width).i32(m.height).i32(m.pitch).i32(m.shift).i32(m.startX).i32(m.startY).i32(16).i32(0);
    b.u32(2).str("ワールド").str("");
    b.u32(static_cast<uint32_t>(m.chips));
    // Each chip is three integers and two strings. Chips 0 to 4 get the impassable flag 1 and the
    // rest 0, and the third integer is the chip's own index.
    for (int i = 0; i < m.chips; ++i)
        b.u32(3).i32(0).i32(i < 5).i32(i).u32(2).str("").str(i < 5 ? "通行不可" : "通行可");
    // Only a negative count asks for the full grid, 32 x 15 = 480 by default. A count of 0 is a
    // real value and writes an empty grid.
    const int32_t n = m.cellCount >= 0 ? m.cellCount : m.pitch * m.height;
    b.u32(static_cast<uint32_t>(n));
    for (int32_t i = 0; i < n; ++i)
        b.i32(i < static_cast<int32_t>(m.cells.size()) ? m.cells[i] : 0);
    b.u32(static_cast<uint32_t>(m.events.size()));
    for (const auto& e : m.events)
        EventBytes(b, e, version);
    b.u32(static_cast<uint32_t>(m.templates.size()));
    for (const auto& e : m.templates)
        EventBytes(b, e, version);
    return b.b;
}

// True only if the load succeeds and uses up the whole body, so a reader that stops short fails
// too. The body has no version word, which is why the version must go into g_nFileVersion before
// Load runs.
bool LoadMap(cEdWorldMap& map, const std::vector<uint8_t>& body, uint32_t version = 666)
{
    g_nFileVersion = version;
    cDataFile f = cDataFile::FromBytes(body);
    return map.Load(f) && f.Remaining() == 0;
}

// The map is not const because saving can change it: events outside the grid are dropped from the
// map itself. The check is an EXPECT because gtest's ASSERT macros cannot be used in a function
// that returns a value.
std::vector<uint8_t> SaveMap(cEdWorldMap& map)
{
    cDataFile f = cDataFile::ToMemory();
    EXPECT_TRUE(map.Save(f));
    return f.Bytes();
}

// Fills every map cell with a value made from its position.
void Paint(cEdWorldMap& map)
{
    // The + 1 keeps every painted value above 0, so a painted cell can't be mistaken for a cleared
    // one; (19, 14) gets 14020. Cells between the width and the pitch are not touched.
    for (int32_t y = 0; y < map.m_nHeight; ++y)
        for (int32_t x = 0; x < map.m_nWidth; ++x)
            map.m_Cells.At((y << map.m_nPitchShift) + x) = y * 1000 + x + 1;
}

// Finds the cell by the map's current shift, so the same (x, y) can be compared before and after
// the pitch changes. With shift 5, (3, 2) is element 67.
int32_t Cell(cEdWorldMap& map, int32_t x, int32_t y)
{
    return map.m_Cells.At((y << map.m_nPitchShift) + x);
}

TEST_F(EdWorldMapTest, NewMapSavesToTheFieldListsBytes)
{
    cEdWorldMap map;
    ASSERT_TRUE(map.SaveFile("WorldMap.dat"));
    Bytes expect;
    expect.u32(666);
    expect.raw(MapBody(MapSpec{}));
    EXPECT_EQ(Hex(expect.b), Hex(ReadFileBytes("WorldMap.dat")));

    // The same map read back has the same members and saves the same bytes.
    cEdWorldMap again;
    // 20 is also the width of a new map, so without this change the check below would pass even if
    // the load never set the width.
    again.m_nWidth = 3;
    ASSERT_TRUE(again.LoadFile("WorldMap.dat"));
    EXPECT_EQ(20, again.m_nWidth);
    EXPECT_EQ(480, again.m_Cells.Count());
    ASSERT_EQ(10, again.m_Chips.Count());
    EXPECT_EQ(1, again.m_Chips.At(4).m_bImpassable);
    EXPECT_EQ(0, again.m_Chips.At(5).m_bImpassable);
    EXPECT_EQ(9, again.m_Chips.At(9).m_nGraphic);
    ASSERT_EQ(1, again.m_Templates.Count());
    EXPECT_EQ(1, again.m_Templates.At(0).m_Pages.Count());
    EXPECT_EQ(ReadFileBytes("WorldMap.dat"), [&] {
        again.SaveFile("again.dat");
        return ReadFileBytes("again.dat");
    }());
}

TEST_F(EdWorldMapTest, PitchIsTheSmallestPowerOfTwoAtLeastTheWidth)
{
    const struct {
        // Widths that are already powers of two, such as 32 and 1024, keep their own value as
        // pitch, while 33 goes up to 64. The height is not rounded: width 33 gives 64 x 15 = 960
        // cells.
        int32_t width, pitch, shift;
    } cases[] = {{1, 1, 0}, {2, 2, 1}, {3, 4, 2}, {20, 32, 5}, {32, 32, 5}, {33, 64, 6}, {200, 256, 8}, {1024, 1024, 10}};
    for (const auto& c : cases) {
        cEdWorldMap map;
        ASSERT_TRUE(map.SetSize(c.width, 15)) << c.width;
        EXPECT_EQ(c.pitch, map.m_nPitch) << c.width;
        EXPECT_EQ(c.shift, map.m_nPitchShift) << c.width;
        EXPECT_EQ(c.pitch * 15, map.m_Cells.Count()) << c.width;
    }
}

TEST_F(EdWorldMapTest, SetSizeKeepsTheOverlap)
{
    cEdWorldMap map;
    // A width of 32 fills its pitch exactly, so one more column doubles the pitch and row 1 moves
    // from element 32 to element 64. A resize that copied the cells in one block would mix up the
    // rows.
    ASSERT_TRUE(map.SetSize(32, 15));
    Paint(map);
    // Wider than the pitch: every kept row moves to its new start.
    ASSERT_TRUE(map.SetSize(33, 15));
    EXPECT_EQ(64, map.m_nPitch);
    for (int32_t y = 0; y < 15; ++y) {
        for (int32_t x = 0; x < 32; ++x)
            ASSERT_EQ(y * 1000 + x + 1, Cell(map, x, y)) << x << "," << y;
        EXPECT_EQ(0, Cell(map, 32, y));
    }

    // Shrinking keeps the top-left part; growing back leaves the new cells 0.
    ASSERT_TRUE(map.SetSize(40, 30));
    // Painted again so that the cells added by the last resize hold values too. Any of them that
    // survived the shrink would then show up as nonzero after growing back.
    Paint(map);
    ASSERT_TRUE(map.SetSize(20, 15));
    EXPECT_EQ(32 * 15, map.m_Cells.Count());
    EXPECT_EQ(14 * 1000 + 20, Cell(map, 19, 14));
    ASSERT_TRUE(map.SetSize(40, 30));
    int32_t painted = 0, zero = 0;
    for (int32_t y = 0; y < 30; ++y) {
        for (int32_t x = 0; x < 40; ++x) {
            const bool kept = x < 20 && y < 15;
            if (kept) {
                painted += Cell(map, x, y) == y * 1000 + x + 1;
            } else {
                zero += Cell(map, x, y) == 0;
            }
        }
    }
    // Of the 1200 cells, the 300 inside 20 x 15 must have kept their values and the other 900 must
    // be 0. The pitch went from 64 to 32 and back, so the rows have moved twice.
    EXPECT_EQ(20 * 15, painted);
    EXPECT_EQ(40 * 30 - 20 * 15, zero);
}

TEST_F(EdWorldMapTest, SizesOutsideTheRangeAreRefusedAndChangeNothing)
{
    cEdWorldMap map;
    Paint(map);
    // The grid is painted before this copy is taken, so a refused resize that cleared or moved
    // cells would not compare equal.
    const cCheckedVector<int32_t> cells = map.m_Cells;
    const struct {
        int32_t w, h;
    } cases[] = {{0, 15}, {20, 0}, {0, 0}, {-1, 15}, {20, -5}, {kWorldMapMaxWidth + 1, 15}, {20, kWorldMapMaxHeight + 1}};
    for (const auto& c : cases) {
        EXPECT_FALSE(map.SetSize(c.w, c.h)) << c.w << " x " << c.h;
        EXPECT_EQ(20, map.m_nWidth);
        EXPECT_EQ(15, map.m_nHeight);
        EXPECT_EQ(32, map.m_nPitch);
        EXPECT_EQ(5, map.m_nPitchShift);
        EXPECT_TRUE(map.m_Cells == cells);
    }
}

TEST_F(EdWorldMapTest, EventsOutsideTheMapAreDroppedOnLoad)
{
    MapSpec m;
    // Valid positions are 0 to 19 across and 0 to 14 down. Column 20 still lies within the 32-cell
    // pitch, so the test has to be against the width; a check on the cell index alone would let it
    // through.
    m.events = {{19, 3, "端"}, {20, 3, "外"}, {21, 3, "外2"}, {5, 15, "下"}, {-1, 2, "左"}, {0, 14, "角"}};
    cEdWorldMap map;
    ASSERT_TRUE(LoadMap(map, MapBody(m)));
    ASSERT_EQ(2, map.m_Events.Count());
    EXPECT_STREQ("端", map.m_Events.At(0).m_strName.c_str());
    EXPECT_STREQ("角", map.m_Events.At(1).m_strName.c_str());

    // Saving after a shrink drops what now lies outside.
    ASSERT_TRUE(map.SetSize(10, 15));
    SaveMap(map);
    // At width 10 the event in column 19 is outside and the one at (0, 14) stays. The list in
    // memory is shortened, not just the saved bytes.
    ASSERT_EQ(1, map.m_Events.Count());
    EXPECT_STREQ("角", map.m_Events.At(0).m_strName.c_str());
}

TEST_F(EdWorldMapTest, StartIsPulledIntoTheMap)
{
    // Each axis is limited on its own: (25, 3) becomes (19, 3) and keeps its row, while negative
    // values become 0.
    const struct {
        int32_t x, y, wantX, wantY;
    } cases[] = {{25, 3, 19, 3}, {3, 15, 3, 14}, {20, 99, 19, 14}, {19, 14, 19, 14}, {-4, -1, 0, 0}};
    for (const auto& c : cases) {
        MapSpec m;
        m.startX = c.x;
        m.startY = c.y;
        cEdWorldMap map;
        ASSERT_TRUE(LoadMap(map, MapBody(m)));
        EXPECT_EQ(c.wantX, map.m_nStartX) << c.x << "," << c.y;
        EXPECT_EQ(c.wantY, map.m_nStartY) << c.x << "," << c.y;
    }
}

TEST_F(EdWorldMapTest, PagesBefore209HaveNoScoreConditionAndSaveElevenBlocks)
{
    MapSpec m;
    PageSpec p;
    p.type = WORLD_EVENT_WORLD;
    p.worldNumber = 7;
    p.worldName = "ワールド7";
    p.stage = "data\\stg4\\w7.stg4_666";
    m.events = {{4, 5, "七", {p, PageSpec{WORLD_EVENT_ROAD}}}};
    cEdWorldMap map;
    map.m_Events.resize(1);
    map.m_Events.At(0).m_Pages.At(0).m_nNeedScore = 55;  // replaced by the load
    ASSERT_TRUE(LoadMap(map, MapBody(m, 208), 208));
    ASSERT_EQ(1, map.m_Events.Count());
    const cEdWorldEvent& e = map.m_Events.At(0);
    ASSERT_EQ(2, e.m_Pages.Count());
    // A version 208 page stores no needed score, so this 0 can't come from the file. The load has
    // to set it and must not leave the 55 from before.
    EXPECT_EQ(0, e.m_Pages.At(0).m_nNeedScore);
    EXPECT_EQ(7, e.m_Pages.At(0).m_nWorldNumber);
    EXPECT_STREQ("data\\stg4\\w7.stg4_666", e.m_Pages.At(0).m_strStartStage.c_str());
    EXPECT_EQ(WORLD_EVENT_ROAD, e.m_Pages.At(1).m_nType);

    std::vector<uint8_t> saved = SaveMap(map);
    MapSpec now = m;
    // The save uses the present layout whatever version was loaded: the pages are written with 11
    // integers, the last being the 0 set on load.
    EXPECT_EQ(Hex(MapBody(now, 666)), Hex(saved));
}

TEST_F(EdWorldMapTest, FindEventAtTakesTheFirstPlacedEvent)
{
    MapSpec m;
    m.events = {{3, 4, "一"}, {3, 4, "二"}, {5, 4, "三"}};
    m.templates = {{7, 7, "テンプレート"}};
    cEdWorldMap map;
    ASSERT_TRUE(LoadMap(map, MapBody(m)));
    ASSERT_NE(nullptr, map.FindEventAt(3, 4));
    EXPECT_STREQ("一", map.FindEventAt(3, 4)->m_strName.c_str());
    // The struct is local and unnamed, so FindEventAtPoint can't name its type and has to work
    // from the x and y members.
    struct {
        int x, y;
    } pt{5, 4};
    ASSERT_NE(nullptr, map.FindEventAtPoint(pt));
    EXPECT_STREQ("三", map.FindEventAtPoint(pt)->m_strName.c_str());
    // The template stored at (7, 7) is not found, since only placed events are searched. The next
    // check, (4, 3), is the first event's position with x and y exchanged.
    EXPECT_EQ(nullptr, map.FindEventAt(7, 7));
    EXPECT_EQ(nullptr, map.FindEventAt(4, 3));
}

TEST_F(EdWorldMapTest, ListsAreTakenAsStored)
{
    // No chips: the defaults are not restored.
    MapSpec m;
    m.chips = 0;
    m.templates = {};
    cEdWorldMap map;
    ASSERT_TRUE(LoadMap(map, MapBody(m)));
    EXPECT_EQ(0, map.m_Chips.Count());
    EXPECT_EQ(0, map.m_Templates.Count());

    // An event with three pages keeps them in order and copies deeply.
    MapSpec three;
    // The map loaded above is used again, so its empty lists must be replaced by what this body
    // stores.
    three.events = {{1, 1, "三頁", {PageSpec{0, 1}, PageSpec{0, 2}, PageSpec{0, 3}}}};
    ASSERT_TRUE(LoadMap(map, MapBody(three)));
    cEdWorldMap copy = map;
    copy.m_Events.At(0).m_Pages.At(2).m_nWorldNumber = 30;
    ASSERT_EQ(3, map.m_Events.At(0).m_Pages.Count());
    EXPECT_EQ(3, map.m_Events.At(0).m_Pages.At(2).m_nWorldNumber);
    EXPECT_EQ(30, copy.m_Events.At(0).m_Pages.At(2).m_nWorldNumber);
}

TEST_F(EdWorldMapTest, GridThatDoesNotFitItsSizeIsLaidOutAgain)
{
    // Each case stores the cells 1, 2, 3, ... in the file and says where
    // cells (x, y) of the loaded 20 x 15 map come from (0: none).
    const struct {
        // Element i of the stored grid holds i + 1, so the wanted values can be worked out. With
        // pitch 32, (5, 1) is element 37 and gives 38, while (5, 2) would be element 69 of 40 and
        // gives 0. A stored pitch of 64 is followed, giving 2 * 64 + 4, but with pitch 20 or 16
        // the rows are read as 32 apart.
        const char* what;
        int32_t pitch, shift, count;
        int32_t x, y, want;
    } cases[] = {
        {"short grid", 32, 5, 40, 5, 1, 38},           // row 1 starts at element 32
        {"short grid, missing row", 32, 5, 40, 5, 2, 0},
        {"empty grid", 32, 5, 0, 0, 0, 0},
        {"long grid", 32, 5, 32 * 15 + 100, 19, 14, 14 * 32 + 20},
        {"wide stored pitch", 64, 6, 64 * 15, 3, 2, 2 * 64 + 4},
        {"pitch not a power of two", 20, 5, 20 * 15, 3, 2, 2 * 32 + 4},
        {"pitch narrower than the map", 16, 4, 16 * 15, 3, 2, 2 * 32 + 4},
        {"huge stored shift", 32, 99, 32 * 15, 3, 2, 2 * 32 + 4},
    };
    for (const auto& c : cases) {
        MapSpec m;
        m.pitch = c.pitch;
        m.shift = c.shift;
        m.cellCount = c.count;
        for (int32_t i = 0; i < c.count; ++i)
            m.cells.push_back(i + 1);
        cEdWorldMap map;
        ASSERT_TRUE(LoadMap(map, MapBody(m))) << c.what;
        EXPECT_EQ(32, map.m_nPitch) << c.what;
        EXPECT_EQ(5, map.m_nPitchShift) << c.what;
        ASSERT_EQ(32 * 15, map.m_Cells.Count()) << c.what;
        EXPECT_EQ(c.want, Cell(map, c.x, c.y)) << c.what;
        // What the program saves is again a grid that fits.
        cEdWorldMap again;
        // The reload must also use up every byte, so the saved cell count has to agree with the
        // cells written.
        ASSERT_TRUE(LoadMap(again, SaveMap(map))) << c.what;
        EXPECT_TRUE(again.m_Cells == map.m_Cells) << c.what;
    }
}

TEST_F(EdWorldMapTest, DamagedFilesAreRefusedAndChangeNothing)
{
    std::vector<std::vector<uint8_t>> bodies;
    for (const auto& size : std::vector<std::pair<int32_t, int32_t>>{{0, 15}, {20, 0}, {-20, 15}, {20000, 15}, {20, 1 << 30}}) {
        MapSpec m;
        m.width = size.first;
        m.height = size.second;
        // An explicit count keeps the bodies small and keeps MapBody from multiplying pitch by
        // height, which for a height of 1 << 30 would overflow 32 bits.
        m.cellCount = 4;
        bodies.push_back(MapBody(m));
    }
    MapSpec ok;
    ok.events = {{1, 1, "e"}};
    const std::vector<uint8_t> good = MapBody(ok);
    // The cuts fall inside the first count word, after the header integers, halfway through, and
    // one byte before the end.
    for (size_t cut : {size_t{3}, size_t{60}, good.size() / 2, good.size() - 1})
        bodies.emplace_back(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut));
    // A cell count no file could back.
    MapSpec big;
    big.cellCount = 0;
    // With no templates the body ends in exactly three 4-byte counts, so the cell count starts 12
    // bytes from the end. Setting its highest byte to 0x7F turns 0 into 0x7F000000, over two
    // billion cells.
    big.templates = {};
    std::vector<uint8_t> b = MapBody(big);
    // The body ends with the cell, event and template counts.
    b[b.size() - 12 + 3] = 0x7F;
    bodies.push_back(b);

    for (size_t i = 0; i < bodies.size(); ++i) {
        cEdWorldMap map;
        // The start column and the event list are moved away from their defaults, so a failed load
        // that reset the map would be noticed as well as one that kept half of the file.
        map.m_nStartX = 3;
        map.m_Events.resize(1);
        const std::vector<uint8_t> before = SaveMap(map);
        g_nFileVersion = 666;
        // Load is called directly because LoadMap also returns false for leftover bytes, which
        // would hide a load that wrongly succeeded.
        cDataFile f = cDataFile::FromBytes(bodies[i]);
        EXPECT_FALSE(map.Load(f)) << "case " << i;
        EXPECT_EQ(before, SaveMap(map)) << "case " << i;
    }
}

TEST_F(EdWorldMapTest, NameTablesEndWithAnEmptyName)
{
    // Each table holds three names, 0 to 2, and the empty text at index 3 lets a loop stop without
    // knowing the count.
    EXPECT_STREQ("ワールド", WorldEventTypeNames[0]);
    EXPECT_STREQ("壁", WorldEventTypeNames[2]);
    EXPECT_STREQ("", WorldEventTypeNames[3]);
    EXPECT_STREQ("2周目へ突入", AfterLastStageNames[1]);
    EXPECT_STREQ("", AfterLastStageNames[3]);
}

} // namespace
