// The world map in the editor: resizing as the world map window does it,
// placing and removing events, world numbers, files written by older editors
// (through the record's own field lists of their version), and what the
// editor saves read back by the game.
#include <string>
#include <vector>

#include "editor/data/WorldMapDocument.h"
#include "game/data/DataPaths.h"
#include "tests/editor/data/EdTestSupport.h"

using namespace ed_test;
using tw_test::Hex;

namespace {

class WorldMapDocumentTest : public EditorDataTest {
protected:
    tw_test::TempDir m_dir;
};

// A placed event with one page per type given, each with its world number.
cEdWorldEvent EventOf(std::vector<std::pair<int32_t, int32_t>> pages, const char* name = "e")
{
    cEdWorldEvent e;
    e.m_strName = name;
    e.m_Pages.clear();
    for (const auto& [type, number] : pages) {
        cEdWorldEventPage& p = e.m_Pages.emplace_back();
        p.m_nType = type;
        p.m_nWorldNumber = number;
    }
    return e;
}

int32_t Cell(const cEdWorldMap& map, int32_t x, int32_t y)
{
    return map.m_Cells.At((y << map.m_nPitchShift) + x);
}

} // namespace

TEST_F(WorldMapDocumentTest, ResizingKeepsTheOverlapCellByCell)
{
    cEdWorldMap map;
    for (int32_t y = 0; y < 15; ++y)
        for (int32_t x = 0; x < 20; ++x)
            map.m_Cells.At((y << 5) + x) = 100 * y + x + 1;

    ASSERT_TRUE(map.SetSize(33, 15));
    EXPECT_EQ(64, map.m_nPitch);
    EXPECT_EQ(6, map.m_nPitchShift);
    ASSERT_EQ(64 * 15, map.m_Cells.Count());
    for (int32_t y = 0; y < 15; ++y)
        for (int32_t x = 0; x < 64; ++x)
            ASSERT_EQ(x < 20 ? 100 * y + x + 1 : 0, Cell(map, x, y)) << x << "," << y;

    ASSERT_TRUE(map.SetSize(10, 10));
    EXPECT_EQ(16, map.m_nPitch);
    ASSERT_EQ(16 * 10, map.m_Cells.Count());
    for (int32_t y = 0; y < 10; ++y)
        for (int32_t x = 0; x < 16; ++x)
            ASSERT_EQ(x < 10 ? 100 * y + x + 1 : 0, Cell(map, x, y)) << x << "," << y;

    // A zero size is refused and changes nothing.
    const std::vector<int32_t> before = map.m_Cells.Raw();
    EXPECT_FALSE(map.SetSize(0, 5));
    EXPECT_FALSE(map.SetSize(5, 0));
    EXPECT_EQ(10, map.m_nWidth);
    EXPECT_EQ(16, map.m_nPitch);
    EXPECT_EQ(before, map.m_Cells.Raw());

    ClearChips(map);
    EXPECT_EQ(std::vector<int32_t>(16 * 10, 0), map.m_Cells.Raw());
    EXPECT_EQ(10, map.m_nHeight);
}

TEST_F(WorldMapDocumentTest, PlacingKeepsOneEventPerCell)
{
    cEdWorldMap map;
    cEdWorldEvent a = EventOf({{0, 1}}, "a"), b = EventOf({{1, 0}}, "b"), c = EventOf({{2, 0}}, "c");
    PlaceEvent(map, a, 3, 4);
    PlaceEvent(map, b, 5, 6);
    // The given event takes the cell too.
    EXPECT_EQ(3, a.m_nX);
    EXPECT_EQ(4, a.m_nY);
    EXPECT_TRUE(HasEventAt(map, 3, 4));
    EXPECT_FALSE(HasEventAt(map, 4, 3));

    // On an occupied cell the new event replaces the old one.
    PlaceEvent(map, c, 3, 4);
    ASSERT_EQ(2, map.m_Events.Count());
    ASSERT_NE(nullptr, GetEventAt(map, 3, 4));
    EXPECT_EQ("c", GetEventAt(map, 3, 4)->m_strName.Str());
    EXPECT_EQ(nullptr, GetEventAt(map, 0, 0));

    // A placed event handed in (the list it lies in changes under it): a
    // copy is placed and the event itself stays where it was, unless the
    // placement replaces it.
    PlaceEvent(map, *GetEventAt(map, 5, 6), 7, 7);
    ASSERT_EQ(3, map.m_Events.Count());
    EXPECT_EQ("b", GetEventAt(map, 5, 6)->m_strName.Str());
    EXPECT_EQ("b", GetEventAt(map, 7, 7)->m_strName.Str());
    PlaceEvent(map, *GetEventAt(map, 7, 7), 7, 7);
    ASSERT_EQ(3, map.m_Events.Count());
    EXPECT_EQ("b", GetEventAt(map, 7, 7)->m_strName.Str());
    EXPECT_TRUE(RemoveEventsAt(map, 5, 6));

    // RemoveEvent goes by address: an equal copy is not the placed event.
    const cEdWorldEvent copy = *GetEventAt(map, 7, 7);
    EXPECT_FALSE(RemoveEvent(map, &copy));
    EXPECT_FALSE(RemoveEvent(map, nullptr));
    EXPECT_TRUE(RemoveEvent(map, GetEventAt(map, 7, 7)));
    EXPECT_EQ(1, map.m_Events.Count());

    // Events stacked on one cell by hand all go.
    map.m_Events.push_back(*GetEventAt(map, 3, 4));
    map.m_Events.push_back(b);
    EXPECT_TRUE(RemoveEventsAt(map, 3, 4));
    ASSERT_EQ(1, map.m_Events.Count());
    EXPECT_EQ("b", map.m_Events.At(0).m_strName.Str());
    EXPECT_FALSE(RemoveEventsAt(map, 3, 4));
}

TEST_F(WorldMapDocumentTest, NewWorldNumberTakesTheLowestFreeNumber)
{
    struct Case {
        const char* what;
        std::vector<cEdWorldEvent> placed;
        std::vector<cEdWorldEvent> templates;
        int ignore;  // index of the placed event to ignore, -1 none
        int32_t want;
    };
    const Case cases[] = {
        {"none placed", {}, {}, -1, 1},
        {"1, 2 and 4 in use", {EventOf({{0, 1}}), EventOf({{0, 2}, {0, 4}})}, {}, -1, 3},
        {"roads and walls do not count", {EventOf({{0, 1}, {1, 2}}), EventOf({{2, 3}})}, {}, -1, 2},
        {"templates do not count", {EventOf({{0, 1}})}, {EventOf({{0, 2}})}, -1, 2},
        {"the ignored event's numbers are free", {EventOf({{0, 1}}), EventOf({{0, 2}})}, {}, 0, 1},
        {"numbers out of range use nothing", {EventOf({{0, 0}, {0, -5}, {0, 1000}})}, {}, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cEdWorldMap map;
        map.m_Events.Raw() = c.placed;
        map.m_Templates.Raw() = c.templates;
        const cEdWorldEvent* ignore = c.ignore >= 0 ? &map.m_Events.At(c.ignore) : nullptr;
        EXPECT_EQ(c.want, NewWorldNumber(map, ignore));
    }

    // All 999 in use: no number.
    cEdWorldMap full;
    cEdWorldEvent many;
    many.m_Pages.clear();
    for (int32_t n = 1; n <= 999; ++n)
        many.m_Pages.emplace_back().m_nWorldNumber = n;
    full.m_Events.push_back(many);
    EXPECT_EQ(0, NewWorldNumber(full, nullptr));
    EXPECT_EQ(1, NewWorldNumber(full, &full.m_Events.At(0)));
}

TEST_F(WorldMapDocumentTest, AssignedNumbersReuseTheReplacedEventsNumber)
{
    cEdWorldMap map;
    cEdWorldEvent one = EventOf({{0, 1}}), two = EventOf({{0, 2}});
    PlaceEvent(map, one, 0, 0);
    PlaceEvent(map, two, 1, 0);
    // The event about to replace the one at (1, 0): every world page gets 2,
    // the number the replaced event frees; other pages keep theirs.
    cEdWorldEvent next = EventOf({{0, 0}, {1, 7}, {0, 9}});
    AssignWorldNumber(map, next, GetEventAt(map, 1, 0));
    EXPECT_EQ(2, next.m_Pages.At(0).m_nWorldNumber);
    EXPECT_EQ(7, next.m_Pages.At(1).m_nWorldNumber);
    EXPECT_EQ(2, next.m_Pages.At(2).m_nWorldNumber);
    PlaceEvent(map, next, 1, 0);
    // Placed elsewhere, it would take the next free one.
    cEdWorldEvent other = EventOf({{0, 0}});
    AssignWorldNumber(map, other, nullptr);
    EXPECT_EQ(3, other.m_Pages.At(0).m_nWorldNumber);
}

TEST_F(WorldMapDocumentTest, OlderFilesThroughTheirOwnFieldLists)
{
    // A map written by the editor of each version: the records declare the
    // fields of that version. Pages before 209 had no total-score condition.
    for (const uint32_t version : {208u, 209u}) {
        SCOPED_TRACE(version);
        g_nDataVersion = version;
        {
            cEdWorldMap old;
            cEdWorldEvent e = EventOf({{0, 5}});
            e.m_Pages.At(0).m_nNeedScore = 1234;
            e.m_Pages.At(0).m_strStartStage = "data\\stg4\\w1.stg4_666";
            PlaceEvent(old, e, 2, 2);
            // A start outside the map is pulled in.
            old.m_nStartX = 25;
            old.m_nStartY = 3;
            ASSERT_TRUE(old.SaveFile("old.dat"));
            cEdWorldMap probe;
            ASSERT_TRUE(probe.LoadFile("old.dat"));
        }
        g_nDataVersion = kDataVersion;
        cEdWorldMap map;
        ASSERT_TRUE(LoadRecordKeeping(map, "old.dat"));
        ASSERT_EQ(1, map.m_Events.Count());
        const cEdWorldEventPage& page = map.m_Events.At(0).m_Pages.At(0);
        EXPECT_EQ(version < 209 ? 0 : 1234, page.m_nNeedScore);
        EXPECT_EQ(5, page.m_nWorldNumber);
        EXPECT_EQ("data\\stg4\\w1.stg4_666", page.m_strStartStage.Str());
        EXPECT_EQ(19, map.m_nStartX);
        EXPECT_EQ(3, map.m_nStartY);
    }
}

TEST_F(WorldMapDocumentTest, AGridShorterThanItsSizeIsRepairedNeverReadPast)
{
    cEdWorldMap map;
    for (int32_t i = 0; i < 100; ++i)
        map.m_Cells.At(i) = i + 1;
    ASSERT_TRUE(map.SaveFile("full.dat"));
    std::vector<uint8_t> bytes = tw_test::ReadFileBytes("full.dat");
    // The cell count (after the version word, the record and the ten chips)
    // cut to 100 and the rest of the cells left out.
    const auto recordSize = [](cSerialData& r) {
        cDataFile f = cDataFile::ToMemory();
        r.cSerialData::Save(f);
        return f.Bytes().size();
    };
    cEdWorldMap probe;
    size_t count = 4 + recordSize(probe) + 4;
    for (auto& c : probe.m_Chips)
        count += recordSize(c);
    ASSERT_EQ(480u, bytes[count] | bytes[count + 1] << 8);
    bytes[count] = 100;
    bytes[count + 1] = 0;
    bytes.erase(bytes.begin() + static_cast<long>(count + 4 + 100 * 4), bytes.begin() + static_cast<long>(count + 4 + 480 * 4));
    ASSERT_TRUE(tw_test::WriteFileBytes("short.dat", bytes));

    cEdWorldMap loaded;
    ASSERT_TRUE(LoadRecordKeeping(loaded, "short.dat"));
    // The cells the file holds in their rows (columns past the width are no
    // cells of the map); the rest 0.
    ASSERT_EQ(32 * 15, loaded.m_Cells.Count());
    for (int32_t i = 0; i < 480; ++i)
        ASSERT_EQ(i < 100 && (i & 31) < 20 ? i + 1 : 0, loaded.m_Cells.At(i)) << i;
}

TEST_F(WorldMapDocumentTest, LoadsThatFailLeaveTheMapAsItWas)
{
    cEdWorldMap map;
    map.m_strName = "kept";
    BoxCatcher boxes;
    EXPECT_FALSE(LoadRecordKeeping(map, "missing.dat"));
    ASSERT_TRUE(tw_test::WriteFileBytes("cut.dat", {0x9A, 0x02, 0, 0, 8, 0}));
    EXPECT_FALSE(LoadRecordKeeping(map, "cut.dat"));
    EXPECT_EQ("kept", map.m_strName.Str());
    EXPECT_EQ(20, map.m_nWidth);

    // The project's step reports the file it could not read.
    const cEdWorldMap keep = WorldMap;
    EXPECT_FALSE(LoadWorldMap());
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_NE(std::string::npos, boxes.Boxes()[0].find("data\\WorldMap.dat の読み込みに失敗しました！"));
    WorldMap = keep;
}

TEST_F(WorldMapDocumentTest, TheGameReadsWhatTheEditorSavesToAnEqualMap)
{
    cEdWorldMap map;
    ASSERT_TRUE(map.SetSize(33, 17));
    for (int32_t i = 0; i < map.m_Cells.Count(); ++i)
        map.m_Cells.At(i) = i % 10;
    map.m_strBgImage = "bmp\\WorldBack.bmp";
    map.m_bUseBgImage = 1;
    map.m_Chips.At(3).m_strName = "山";
    cEdWorldEvent e = EventOf({{0, 0}, {1, 0}});
    e.m_Pages.At(1).m_strWorldName = "一面";
    AssignWorldNumber(map, e, nullptr);
    PlaceEvent(map, e, 32, 16);
    PlaceEvent(map, e, 33, 0);  // outside: dropped when saved
    map.m_Templates.push_back(EventOf({{2, 0}}, "壁"));
    ASSERT_TRUE(SysCreateDirectory("data"));
    WorldMap = map;
    ASSERT_TRUE(SaveWorldMap());
    EXPECT_EQ(1, WorldMap.m_Events.Count());
    const std::vector<uint8_t> file = tw_test::ReadFileBytes(DataPath(PATH_WORLD_MAP));

    GameSettings();
    cEdWorldMap game;
    ASSERT_TRUE(game.LoadFile(DataPath(PATH_WORLD_MAP)));
    EditorSettings();
    EXPECT_TRUE(cSerialData::IsEqual(WorldMap, game));
    EXPECT_EQ(WorldMap.m_Cells.Raw(), game.m_Cells.Raw());
    ASSERT_EQ(1, game.m_Events.Count());
    EXPECT_TRUE(cSerialData::IsEqual(WorldMap.m_Events.At(0).m_Pages.At(1), game.m_Events.At(0).m_Pages.At(1)));
    EXPECT_EQ(2, game.m_Templates.Count());
    // Saved again by the game's own writer: the same bytes.
    EXPECT_EQ(Hex(std::vector<uint8_t>(file.begin() + 4, file.end())), Hex(RecordBytes(game)));
    WorldMap = cEdWorldMap();
}
