// Memory while a file is read: files whose lists claim twice the elements
// they hold (the last half of the elements missing) are refused, and the
// heap they cost on the way stays within twice the file's size. The heap is
// measured through the address sanitizer's allocation hooks (host build).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/log/Log.h"
#include "common/record/DataFile.h"
#include "game/data/DatabaseTable.h"
#include "game/data/records/EdPalette.h"
#include "game/data/records/EdStage.h"
#include "game/data/records/EdSystem.h"
#include "game/data/records/EdWorldMap.h"
#include "game/data/records/ListLimits.h"
#include "game/data/records/Ranking.h"
#include "game/data/records/StorySave.h"
#include "tests/game/data/records/PaletteTestSupport.h"

// The address sanitizer's allocation interface (its header comes with
// clang's runtime, not with gcc's; the functions are in both).
#if defined(__SANITIZE_ADDRESS__)
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t),
                                                         void (*)(const volatile void*));
extern "C" size_t __sanitizer_get_allocated_size(const volatile void*);
#define TW_HEAP_HOOKS 1
#endif

using namespace tw_test;

namespace {

#ifdef TW_HEAP_HOOKS
// Heap bytes taken since the measure began (blocks freed that were taken
// before it count against it), and the most at any moment.
std::atomic<bool> g_bMeasuring{false};
std::atomic<int64_t> g_nLive{0};
std::atomic<int64_t> g_nPeak{0};

void OnMalloc(const volatile void*, size_t n)
{
    if (!g_bMeasuring.load(std::memory_order_relaxed))
        return;
    const int64_t live = g_nLive.fetch_add(static_cast<int64_t>(n)) + static_cast<int64_t>(n);
    int64_t peak = g_nPeak.load();
    while (live > peak && !g_nPeak.compare_exchange_weak(peak, live)) {
    }
}

void OnFree(const volatile void* p)
{
    if (!g_bMeasuring.load(std::memory_order_relaxed) || !p)
        return;
    g_nLive.fetch_sub(static_cast<int64_t>(__sanitizer_get_allocated_size(p)));
}

// The most heap that fn took at any moment; held: what it still holds at
// its end.
int64_t PeakOf(const std::function<void()>& fn, int64_t* held = nullptr)
{
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
    EXPECT_TRUE(installed);
    g_nLive = 0;
    g_nPeak = 0;
    g_bMeasuring = true;
    fn();
    g_bMeasuring = false;
    if (held)
        *held = g_nLive.load();
    return g_nPeak.load();
}
#endif

// A file kind: its bytes after the version word with a list of n elements,
// its elements' smallest size in a file, whether such bytes load, and the
// elements a test keeps of twice as many (no more than half the most the
// editor makes of the list).
struct ListCase {
    const char* name;
    std::function<std::vector<uint8_t>(int)> make;
    size_t least;
    std::function<bool(cDataFile&)> load;
    int kept = 2000;
};

template <class T>
std::vector<uint8_t> Saved(T& r)
{
    cDataFile f = cDataFile::ToMemory();
    r.Save(f);
    return f.Bytes();
}

cEdWorldMap MapWithEvents(int n)
{
    cEdWorldMap m;
    m.m_Templates.clear();
    for (int i = 0; i < n; ++i) {
        cEdWorldEvent& e = m.m_Events.emplace_back();
        e.m_nX = i % 20;
        e.m_nY = i / 20 % 15;
        e.m_strName = "イベント";
        cEdWorldEventPage& p = e.m_Pages.At(0);
        p.m_nGraphic = 3;
        p.m_strWorldName = "ワールド";
        p.m_strStartStage = "data\\stg4\\Stage.stg4_666";
    }
    return m;
}

const ListCase kCases[] = {
    {"world map events",
     [](int n) {
         cEdWorldMap m = MapWithEvents(n);
         return Saved(m);
     },
     MinRecordBytes<cEdWorldEvent>(), [](cDataFile& f) { return cEdWorldMap().Load(f); }},
    {"world map chips",
     [](int n) {
         cEdWorldMap m;
         m.m_Templates.clear();
         m.m_Chips.resize(static_cast<size_t>(n));
         for (cEdWorldChip& c : m.m_Chips)
             c.m_strName = "通行可";
         return Saved(m);
     },
     MinRecordBytes<cEdWorldChip>(), [](cDataFile& f) { return cEdWorldMap().Load(f); }},
    {"stage palette characters",
     [](int n) {
         cEdStage s;
         s.m_Charas.resize(static_cast<size_t>(n) + 1);
         for (cEdChara& c : s.m_Charas)
             c.m_strName = "キャラ";
         return Saved(s);
     },
     MinRecordBytes<cEdChara>(), [](cDataFile& f) { return cEdStage().Load(f); }, 500},
    {"item commands",
     [](int n) {
         cEdStage s;
         s.m_Items.resize(2);
         for (int i = 0; i < n; ++i) {
             cEdCommand& c = s.m_Items.At(1).m_Commands.emplace_back();
             c.m_bItemCommand = 1;
             c.m_byKind = 21;
             c.m_strText = "C1 = C1 + 1";
         }
         return Saved(s);
     },
     MinRecordBytes<cEdCommand>(), [](cDataFile& f) { return cEdStage().Load(f); }, 499},
    {"character flows",
     [](int n) {
         cEdStage s;
         s.m_Charas.resize(2);
         for (int i = 0; i < n; ++i) {
             cEdFlow& f = s.m_Charas.At(1).m_Flows.emplace_back();
             f.m_byTrigger = 19;
             f.m_Commands.resize(1);
         }
         return Saved(s);
     },
     MinRecordBytes<cEdFlow>(), [](cDataFile& f) { return cEdStage().Load(f); }, 499},
    {"stage placed blocks",
     [](int n) {
         cEdStage s;
         s.m_nWidth = 200;
         s.m_nHeight = 200;
         for (int i = 0; i < n; ++i) {
             cEdBlock& b = s.m_PlacedBlocks.emplace_back();
             b.m_sCellX = static_cast<int16_t>(i % 200);
             b.m_sCellY = static_cast<int16_t>(i / 200);
         }
         return Saved(s);
     },
     4 + MinRecordBytes<cEdBlock>(), [](cDataFile& f) { return cEdStage().Load(f); }},
    {"story slot best scores",
     [](int n) {
         cStorySave s;
         for (int i = 0; i < n; ++i) {
             char key[32];
             std::snprintf(key, sizeof key, "data\\stg4\\Stage%05d.", i);
             cStageScore& e = s.m_BestScores.emplace_back();
             e.m_strStage = key;
             e.m_nScore = i + 1;
         }
         return Saved(s);
     },
     MinRecordBytes<cStageScore>(), [](cDataFile& f) { return cStorySave().Load(f); }},
};

// Where the list's count lies: the first byte in which the bytes of a list
// of `fewer` elements and one of `more` differ.
size_t CountAt(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    return static_cast<size_t>(std::mismatch(a.begin(), a.end(), b.begin()).first - a.begin());
}

// The bytes of `whole` (n elements) cut after the first `kept` of them, its
// count still claiming n; `fewer` holds the same record with `kept`.
std::vector<uint8_t> LastHalfMissing(const std::vector<uint8_t>& whole, const std::vector<uint8_t>& fewer, int kept)
{
    // The elements that follow the count are the same in both.
    const size_t count = CountAt(fewer, whole);
    const size_t element = (whole.size() - fewer.size()) / static_cast<size_t>(kept);
    return std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(count + 4 + element * kept));
}

// The bytes before the list, a count of n, then `kept` elements of the
// smallest size (all counts 0), and the file's end.
std::vector<uint8_t> SmallestElements(const ListCase& c, uint32_t n, int kept)
{
    // (Records may fill a short list up to its least length when saved.)
    const std::vector<uint8_t> one = c.make(1);
    std::vector<uint8_t> b(one.begin(), one.begin() + static_cast<std::ptrdiff_t>(CountAt(one, c.make(2))));
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<uint8_t>(n >> (8 * i)));
    b.resize(b.size() + c.least * static_cast<size_t>(kept), 0);
    return b;
}

class ReadMemoryTest : public ::testing::Test {
protected:
    RecordGlobalsGuard m_guard;
    cEdSystem m_system = SystemData;
    cEdWorldMap m_map = WorldMap;

    void SetUp() override
    {
        g_nDataVersion = 666;
        SystemData.m_nChallengeWorlds = 0;
    }
    void TearDown() override
    {
        SystemData = m_system;
        WorldMap = m_map;
    }
};

} // namespace

// The last half of a list's elements missing: the file is refused, and on
// the way it costs at most twice the file beyond what the elements that are
// there cost in a file that holds just them; of elements of the smallest
// size (where an element costs many times its bytes), at most twice the
// file.
TEST_F(ReadMemoryTest, ACountTheFileDoesNotBackCostsAtMostTwiceTheFile)
{
#ifndef TW_HEAP_HOOKS
    GTEST_SKIP() << "the heap is measured under the address sanitizer";
#else
    auto load = [](const ListCase& c, const std::vector<uint8_t>& bytes, bool& loaded) {
        g_nFileVersion = 666;
        cDataFile f = cDataFile::FromBytes(bytes);
        return PeakOf([&] { loaded = c.load(f); });
    };
    for (const ListCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const int kept = c.kept;
        const std::vector<uint8_t> fewer = c.make(kept);
        const std::vector<uint8_t> cut = LastHalfMissing(c.make(2 * kept), fewer, kept);
        bool loaded = false;
        const int64_t held = load(c, fewer, loaded);
        ASSERT_TRUE(loaded);
        const int64_t peak = load(c, cut, loaded);
        EXPECT_FALSE(loaded);
        EXPECT_LE(peak, held + 2 * static_cast<int64_t>(cut.size()));
        const std::vector<uint8_t> least = SmallestElements(c, 2 * kept, kept);
        const int64_t leastPeak = load(c, least, loaded);
        EXPECT_FALSE(loaded);
        EXPECT_LE(leastPeak, 2 * static_cast<int64_t>(least.size()));
        std::printf("%s: %zu bytes cost %lld (%lld when whole); %zu bytes of the smallest elements cost %lld\n",
                    c.name, cut.size(), static_cast<long long>(peak), static_cast<long long>(held), least.size(),
                    static_cast<long long>(leastPeak));
    }
#endif
}

// A list longer than the most the program keeps (8 player stocks, 5 ranking
// categories, 20 places) is refused before its elements are read, however
// many the file holds.
TEST_F(ReadMemoryTest, ListsAboveTheRunsLimitsAreRefusedBeforeTheyAreRead)
{
#ifndef TW_HEAP_HOOKS
    GTEST_SKIP() << "the heap is measured under the address sanitizer";
#else
    const ListCase cases[] = {
        {"player stocks",
         [](int n) {
             cStorySave s;
             s.ResetPlayerStatusList(n);
             return Saved(s);
         },
         MinRecordBytes<cPlayerStatus>(), [](cDataFile& f) { return cStorySave().Load(f); }},
        {"ranking categories",
         [](int n) {
             cRanking r;
             r.m_Lists.resize(static_cast<size_t>(n));
             return Saved(r);
         },
         MinRecordBytes<cRankingList>(), [](cDataFile& f) { return cRanking().Load(f); }},
        {"ranking places",
         [](int n) {
             cRankingList l;
             l.m_Entries.resize(static_cast<size_t>(n));
             return Saved(l);
         },
         MinRecordBytes<cRankingEntry>(), [](cDataFile& f) { return cRankingList().Load(f); }},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The same count without its elements is refused as early.
        int64_t peaks[2] = {};
        for (int held : {1000, 0}) {
            const std::vector<uint8_t> bytes = SmallestElements(c, 1000, held);
            g_nFileVersion = 666;
            cDataFile f = cDataFile::FromBytes(bytes);
            bool loaded = true;
            peaks[held ? 0 : 1] = PeakOf([&] { loaded = c.load(f); });
            EXPECT_FALSE(loaded);
        }
        EXPECT_EQ(peaks[1], peaks[0]);
    }
#endif
}

namespace {

// The bytes of a file whose list holds n copies of one element, made from
// make(2) and make(3) (files of two and of three equal elements: a palette
// list of fewer is filled up when saved): the count where the two first
// differ, the element repeated, what follows the list.
size_t ListCountAt(const std::function<std::vector<uint8_t>(int)>& make)
{
    return CountAt(make(2), make(3));
}

std::vector<uint8_t> Repeated(const std::function<std::vector<uint8_t>(int)>& make, uint32_t n)
{
    const std::vector<uint8_t> two = make(2), three = make(3);
    const size_t at = CountAt(two, three), element = three.size() - two.size();
    std::vector<uint8_t> b(two.begin(), two.begin() + static_cast<std::ptrdiff_t>(at));
    b.reserve(two.size() + element * n);
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<uint8_t>(n >> (8 * i)));
    const auto first = two.begin() + static_cast<std::ptrdiff_t>(at + 4);
    for (uint32_t i = 0; i < n; ++i)
        b.insert(b.end(), first, first + static_cast<std::ptrdiff_t>(element));
    b.insert(b.end(), first + static_cast<std::ptrdiff_t>(2 * element), two.end());
    return b;
}

// Reads bytes into a new object that it hands back (the loaded data).
using LoadFn = std::function<bool(cDataFile&, std::shared_ptr<void>&)>;

template <class T>
LoadFn LoadRecord()
{
    return [](cDataFile& f, std::shared_ptr<void>& out) {
        auto p = std::make_shared<T>();
        const bool ok = p->Load(f);
        out = p;
        return ok;
    };
}

template <class T>
LoadFn LoadTable()
{
    return [](cDataFile& f, std::shared_ptr<void>& out) {
        auto p = std::make_shared<cCheckedVector<T>>();
        const bool ok = ReadDatabaseTable(f, *p);
        out = p;
        return ok;
    };
}

// A table file of n records, each given its values by fill.
template <class T>
std::vector<uint8_t> TableFile(int n, const std::function<void(T&)>& fill)
{
    cDataFile f = cDataFile::ToMemory();
    f.WriteU32(static_cast<uint32_t>(n));
    for (int i = 0; i < n; ++i) {
        T r;
        fill(r);
        r.Save(f);
    }
    return f.Bytes();
}

// A stage with a chara (entry 1) of one flow, given its lists by fill.
std::vector<uint8_t> StageWithFlow(const std::function<void(cEdFlow&)>& fill)
{
    cEdStage s;
    s.m_Charas.resize(2);
    cEdFlow& f = s.m_Charas.At(1).m_Flows.emplace_back();
    f.m_byTrigger = 19;
    fill(f);
    return Saved(s);
}

// A reader kind at the most the editor makes of its list: make(k) a file
// of k equal elements, limit that most; the largest file holds `largest`
// elements where a file of the limit would be needlessly big for a test.
struct LimitCase {
    const char* name;
    std::function<std::vector<uint8_t>(int)> make;
    LoadFn load;
    uint32_t limit;
    uint32_t largest = 0;
};

const LimitCase kLimitCases[] = {
    {"a table of pictures",
     [](int n) {
         return TableFile<cDbPicture>(n, [](cDbPicture& r) {
             r.m_strName = "背景";
             r.m_strPath = "bmp\\picture\\Back.bmp";
         });
     },
     LoadTable<cDbPicture>(), kMaxDbRecords},
    {"the animation sets",
     [](int n) { return TableFile<cDbAnimeSet>(n, [](cDbAnimeSet& r) { r.m_strName = "主人公"; }); },
     LoadTable<cDbAnimeSet>(), kMaxDbAnimeSets},
    {"the sword types", [](int n) { return TableFile<cDbSwordType>(n, [](cDbSwordType& r) { r.m_strName = "剣"; }); },
     LoadTable<cDbSwordType>(), kMaxDbSwordTypes},
    {"an animation's patterns",
     [](int n) {
         return TableFile<cDbAnime>(1, [n](cDbAnime& r) { r.m_Patterns.resize(static_cast<size_t>(n)); });
     },
     LoadTable<cDbAnime>(), kMaxDbPatterns},
    {"a sword type's positions",
     [](int n) {
         return TableFile<cDbSwordType>(1, [n](cDbSwordType& r) { r.m_Positions.resize(static_cast<size_t>(n)); });
     },
     LoadTable<cDbSwordType>(), kMaxDbPatterns},
    {"the common palette's charas",
     [](int n) {
         cEdPalette p;
         p.m_Charas.resize(static_cast<size_t>(n));
         for (cEdChara& c : p.m_Charas)
             c.m_strName = "キャラ";
         return Saved(p);
     },
     LoadRecord<cEdPalette>(), kMaxPaletteEntries},
    {"a stage palette's items",
     [](int n) {
         cEdStage s;
         s.m_Items.resize(static_cast<size_t>(n));
         for (cEdItem& i : s.m_Items)
             i.m_strName = "コイン";
         return Saved(s);
     },
     LoadRecord<cEdStage>(), kMaxPaletteEntries},
    {"the placed blocks of a stage of 512 x 512",
     [](int n) {
         cEdStage s;
         s.m_nWidth = s.m_nHeight = 512;
         s.m_PlacedBlocks.resize(static_cast<size_t>(n));
         return Saved(s);
     },
     LoadRecord<cEdStage>(), kMaxStageSide * kMaxStageSide},
    {"an item's commands",
     [](int n) {
         cEdStage s;
         s.m_Items.resize(2);
         for (int i = 0; i < n; ++i) {
             cEdCommand& c = s.m_Items.At(1).m_Commands.emplace_back();
             c.m_bItemCommand = 1;
             c.m_byKind = 21;
             c.m_strText = "C1 = C1 + 1";
         }
         return Saved(s);
     },
     LoadRecord<cEdStage>(), kMaxCommands},
    {"a chara's flows",
     [](int n) {
         cEdStage s;
         s.m_Charas.resize(2);
         for (int i = 0; i < n; ++i) {
             cEdFlow& f = s.m_Charas.At(1).m_Flows.emplace_back();
             f.m_byTrigger = 19;
             f.m_Commands.resize(1);
         }
         return Saved(s);
     },
     LoadRecord<cEdStage>(), kMaxFlows},
    {"a flow's commands",
     [](int n) { return StageWithFlow([n](cEdFlow& f) { f.m_Commands.resize(static_cast<size_t>(n)); }); },
     LoadRecord<cEdStage>(), kMaxCommands},
    {"a flow's conditions",
     [](int n) { return StageWithFlow([n](cEdFlow& f) { f.m_Conditions.resize(static_cast<size_t>(n)); }); },
     LoadRecord<cEdStage>(), kMaxConditions},
    {"a flow's key conditions",
     [](int n) { return StageWithFlow([n](cEdFlow& f) { f.m_KeyConds.resize(static_cast<size_t>(n)); }); },
     LoadRecord<cEdStage>(), kMaxConditions},
    // One best score per stage a world map page starts: the largest such
    // file is tens of megabytes; its memory grows as a tenth of it does.
    {"a story's best scores",
     [](int n) {
         cStorySave s;
         for (int i = 0; i < n; ++i) {
             cStageScore& e = s.m_BestScores.emplace_back();
             e.m_strStage = "data\\stg4\\Stage.";
             e.m_nScore = 100;
         }
         return Saved(s);
     },
     LoadRecord<cStorySave>(), kMaxBestScores, 100000},
    {"a story's challenge worlds",
     [](int n) {
         // As many as the system settings name (a save keeps no more).
         const int32_t keep = SystemData.m_nChallengeWorlds;
         SystemData.m_nChallengeWorlds = n;
         cStorySave s;
         s.m_Challenge.resize(static_cast<size_t>(n));
         std::vector<uint8_t> b = Saved(s);
         SystemData.m_nChallengeWorlds = keep;
         return b;
     },
     LoadRecord<cStorySave>(), static_cast<uint32_t>(kMaxChallengeWorlds)},
    {"a ranking's categories",
     [](int n) {
         cRanking r;
         r.m_Lists.resize(static_cast<size_t>(n));
         for (cRankingList& l : r.m_Lists)
             for (cRankingEntry& e : l.m_Entries) {
                 e.m_bUsed = 1;
                 e.m_strName = "aaa";
                 e.m_nValue = 500;
             }
         return Saved(r);
     },
     LoadRecord<cRanking>(), kRankingCategoryCount},
    {"the world map's events",
     [](int n) {
         cEdWorldMap m = MapWithEvents(0);
         for (int i = 0; i < n; ++i) {
             cEdWorldEvent& e = m.m_Events.emplace_back();
             e.m_strName = "イベント";
             e.m_Pages.At(0).m_strStartStage = "data\\stg4\\Stage.stg4_666";
         }
         return Saved(m);
     },
     LoadRecord<cEdWorldMap>(), kMaxWorldMapWidth * kMaxWorldMapHeight},
};

} // namespace

// The largest file of each reader kind the editor makes: it loads, and its
// reader takes at most twice the heap the loaded data holds at any moment
// (each list set aside once for its count as far as the file's bytes back
// it, not grown record by record).
TEST_F(ReadMemoryTest, TheLargestFileTheEditorMakesTakesAtMostTwiceItsData)
{
#ifndef TW_HEAP_HOOKS
    GTEST_SKIP() << "the heap is measured under the address sanitizer";
#else
    // A story keeps as many challenge worlds as the system settings name.
    SystemData.m_nChallengeWorlds = kMaxChallengeWorlds;
    for (const LimitCase& c : kLimitCases) {
        SCOPED_TRACE(c.name);
        const uint32_t n = c.largest ? c.largest : c.limit;
        const std::vector<uint8_t> bytes = Repeated(c.make, n);
        g_nFileVersion = 666;
        cDataFile f = cDataFile::FromBytes(bytes);
        std::shared_ptr<void> data;
        bool loaded = false;
        int64_t held = 0;
        const int64_t peak = PeakOf([&] { loaded = c.load(f, data); }, &held);
        EXPECT_TRUE(loaded);
        EXPECT_EQ(0u, f.Remaining());
        EXPECT_LE(peak, 2 * held);
        std::printf("%s: %u elements, %zu bytes; their data %lld, the peak %lld (%.2fx)\n", c.name, n, bytes.size(),
                    static_cast<long long>(held), static_cast<long long>(peak),
                    static_cast<double>(peak) / static_cast<double>(held));
    }
#endif
}

// One element past the editor's most: refused before any element is read,
// told by one report line (the same heap whether the elements are there or
// not).
TEST_F(ReadMemoryTest, ACountPastTheEditorsMostIsRefusedUnreadWithAReportLine)
{
    TempDir dir;
    ASSERT_TRUE(CreateReportLog("Report.txt"));
    SystemData.m_nChallengeWorlds = kMaxChallengeWorlds;
    for (const LimitCase& c : kLimitCases) {
        SCOPED_TRACE(c.name);
        const uint32_t over = c.limit + 1;
        // Past the limit of the best scores a file is needlessly big: the
        // count alone, without its elements.
        const std::vector<uint8_t> whole = c.largest ? std::vector<uint8_t>() : Repeated(c.make, over);
        std::vector<uint8_t> bare = c.make(2);
        bare.resize(ListCountAt(c.make));
        for (int i = 0; i < 4; ++i)
            bare.push_back(static_cast<uint8_t>(over >> (8 * i)));
        int64_t peaks[2] = {};
        for (int k = 0; k < 2; ++k) {
            if (k == 0 && whole.empty())
                continue;
            g_nFileVersion = 666;
            cDataFile f = cDataFile::FromBytes(k == 0 ? whole : bare);
            std::shared_ptr<void> data;
            bool loaded = true;
#ifdef TW_HEAP_HOOKS
            peaks[k] = PeakOf([&] { loaded = c.load(f, data); });
#else
            loaded = c.load(f, data);
#endif
            EXPECT_FALSE(loaded);
        }
        if (!whole.empty())
            EXPECT_EQ(peaks[1], peaks[0]);
        const std::string report = ReadFileText("Report.txt");
        char line[128];
        std::snprintf(line, sizeof line, "の要素数 %u が上限の %u を超えるので読み込みません", over, c.limit);
        size_t lines = 0;
        for (size_t pos = report.find(line); pos != std::string::npos; pos = report.find(line, pos + 1))
            ++lines;
        EXPECT_EQ(whole.empty() ? 1u : 2u, lines) << report;
        ASSERT_TRUE(CreateReportLog("Report.txt"));
    }
}
