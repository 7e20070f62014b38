// The smallest size of each record class in a file, by which list counts
// are checked against what a file can hold: a record of exactly that many
// bytes (every count 0, every presence word 0) loads whole, one byte less
// does not. A size too large would refuse good files, one too small would
// let a count cost more memory than its file backs.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "common/record/DataFile.h"
#include "game/data/records/DbAnimeSet.h"
#include "game/data/records/DbEffect.h"
#include "game/data/records/DbSwordType.h"
#include "game/data/records/EdCommand.h"
#include "game/data/records/EdFlow.h"
#include "game/data/records/EdRankingSetting.h"
#include "game/data/records/EdStageParts.h"
#include "game/data/records/EdWorldParts.h"
#include "game/data/records/PlayerStatus.h"
#include "game/data/records/ProgressRecords.h"
#include "game/data/records/Ranking.h"
#include "tests/game/data/records/PaletteTestSupport.h"

using namespace tw_test;

namespace {

template <class T>
void ExpectSmallestSize(const char* name)
{
    SCOPED_TRACE(name);
    const size_t least = MinRecordBytes<T>();
    std::vector<uint8_t> zeros(least, 0);
    {
        T r;
        g_nFileVersion = kDataVersion;
        cDataFile f = cDataFile::FromBytes(zeros);
        EXPECT_TRUE(r.Load(f));
        EXPECT_EQ(0u, f.Remaining());
    }
    zeros.pop_back();
    T r;
    g_nFileVersion = kDataVersion;
    cDataFile f = cDataFile::FromBytes(zeros);
    EXPECT_FALSE(r.Load(f));
}

} // namespace

TEST(RecordSizes, EachClasssSmallestRecordLoadsAndNothingSmaller)
{
    RecordGlobalsGuard guard;
    g_nDataVersion = kDataVersion;
    ExpectSmallestSize<cEdWorldChip>("cEdWorldChip");
    ExpectSmallestSize<cEdWorldEventPage>("cEdWorldEventPage");
    ExpectSmallestSize<cEdWorldEvent>("cEdWorldEvent");
    ExpectSmallestSize<cRankingEntry>("cRankingEntry");
    ExpectSmallestSize<cRankingList>("cRankingList");
    ExpectSmallestSize<cRanking>("cRanking");
    ExpectSmallestSize<cStageScore>("cStageScore");
    ExpectSmallestSize<cProgressEntry>("cProgressEntry");
    ExpectSmallestSize<cPlayerStatus>("cPlayerStatus");
    ExpectSmallestSize<cEdChara>("cEdChara");
    ExpectSmallestSize<cEdBlock>("cEdBlock");
    ExpectSmallestSize<cEdItem>("cEdItem");
    ExpectSmallestSize<cEdFlow>("cEdFlow");
    ExpectSmallestSize<cEdCondition>("cEdCondition");
    ExpectSmallestSize<cEdKeyCond>("cEdKeyCond");
    ExpectSmallestSize<cEdCommand>("cEdCommand");
    ExpectSmallestSize<cEdBackground>("cEdBackground");
    ExpectSmallestSize<cEdRankingSetting>("cEdRankingSetting");
    ExpectSmallestSize<cDbAnimeSet>("cDbAnimeSet");
    ExpectSmallestSize<cDbAnime>("cDbAnime");
    ExpectSmallestSize<cDbAnimePattern>("cDbAnimePattern");
    ExpectSmallestSize<cDbSwordType>("cDbSwordType");
    ExpectSmallestSize<cDbEffect>("cDbEffect");
}
