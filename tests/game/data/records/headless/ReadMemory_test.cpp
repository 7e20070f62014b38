// Memory while a file is read: files whose lists claim twice the elements
// they hold (the last half of the elements missing) are refused, and the
// heap they cost on the way stays within twice the file's size. The heap is
// measured through the address sanitizer's allocation hooks (host build).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "common/record/DataFile.h"
#include "game/data/records/EdStage.h"
#include "game/data/records/EdSystem.h"
#include "game/data/records/EdWorldMap.h"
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

// The most heap that fn took at any moment.
int64_t PeakOf(const std::function<void()>& fn)
{
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
    EXPECT_TRUE(installed);
    g_nLive = 0;
    g_nPeak = 0;
    g_bMeasuring = true;
    fn();
    g_bMeasuring = false;
    return g_nPeak.load();
}
#endif

// A file kind: its bytes after the version word with a list of n elements,
// its elements' smallest size in a file, and whether such bytes load.
struct ListCase {
    const char* name;
    std::function<std::vector<uint8_t>(int)> make;
    size_t least;
    std::function<bool(cDataFile&)> load;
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
     MinRecordBytes<cEdChara>(), [](cDataFile& f) { return cEdStage().Load(f); }},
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
     MinRecordBytes<cEdCommand>(), [](cDataFile& f) { return cEdStage().Load(f); }},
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
     MinRecordBytes<cEdFlow>(), [](cDataFile& f) { return cEdStage().Load(f); }},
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
    const int kept = 2000;
    auto load = [](const ListCase& c, const std::vector<uint8_t>& bytes, bool& loaded) {
        g_nFileVersion = 666;
        cDataFile f = cDataFile::FromBytes(bytes);
        return PeakOf([&] { loaded = c.load(f); });
    };
    for (const ListCase& c : kCases) {
        SCOPED_TRACE(c.name);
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
