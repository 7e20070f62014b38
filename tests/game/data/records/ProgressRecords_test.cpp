// Player progress and replay records: stored forms, defaults, deep copies,
// rankings and the replay recording.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/records/InputState.h"
#include "game/data/records/PlayerStatus.h"
#include "game/data/records/ProgressRecords.h"
#include "game/data/records/Ranking.h"
#include "game/data/records/ReplayData.h"
#include "tests/game/data/records/PaletteTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace tw_test;

namespace {

// Builds records in memory, saves them with SavedBytes and compares the result with bytes
// assembled by hand, so a changed field order or width shows up as a difference in hex. LoadFrom
// reads such bytes back into an object, and cut or inconsistent bytes have to make it fail. Copies
// are checked by changing one side and reading the other, or by comparing what both sides save.
// Loading depends on a process-wide file version that LoadFrom sets and leaves set, so the fixture
// holds a guard that lives as long as one test and then puts the old values back.
class ProgressRecordsTest : public ::testing::Test {
protected:
    RecordGlobalsGuard m_guard;
};

// True only when Load succeeds and has used up the bytes exactly. A record that loads but leaves a
// tail also gives false, and in that case r has already been changed.
template <class T>
bool LoadFrom(T& r, const std::vector<uint8_t>& bytes, uint32_t version = 666)
{
    g_nFileVersion = version;
    cDataFile f = cDataFile::FromBytes(bytes);
    return r.Load(f) && f.Remaining() == 0;
}

// Gives neighbouring fields different values, so two fields swapped in the stored form cannot go
// unnoticed: hp 30 yields 30, 31, 32, 33, 34 and a score of 300.
cPlayerStatus MakeStatus(int32_t hp, int flows)
{
    cPlayerStatus s;
    s.m_nHp = hp;
    s.m_nSp = hp + 1;
    s.m_nTime = hp + 2;
    s.m_nLives = hp + 3;
    s.m_nBgm = hp + 4;
    s.m_Chara.m_nScore = hp * 10;
    s.m_Chara.m_strName = "主人公";
    for (int i = 0; i < flows; ++i) {
        cEdFlow& f = s.m_Chara.m_Flows.emplace_back();
        f.m_byTrigger = 3;
        // One command in each flow makes the lists nest, so saving and copying have to reach below
        // the flow itself.
        f.m_Commands.resize(1);
    }
    return s;
}

TEST_F(ProgressRecordsTest, PlayerStatusIsItsRecordFollowedByACompleteCharacter)
{
    cPlayerStatus s = MakeStatus(30, 1);
    std::vector<uint8_t> saved = SavedBytes(s);
    cEdChara chara = s.m_Chara;
    Bytes expect;
    // A record's declared part is the number of integers, the integers, the number of strings,
    // then the strings. Here that is five integers and no strings, and the character follows
    // directly with no length or marker in between.
    expect.u32(5).i32(30).i32(31).i32(32).i32(33).i32(34).u32(0).raw(SavedBytes(chara));
    EXPECT_EQ(Hex(expect.b), Hex(saved));

    cPlayerStatus back;
    ASSERT_TRUE(LoadFrom(back, saved));
    EXPECT_EQ(33, back.m_nLives);
    EXPECT_EQ(300, back.m_Chara.m_nScore);
    EXPECT_STREQ("主人公", back.m_Chara.m_strName.c_str());
    EXPECT_EQ(1, back.m_Chara.m_Flows.Count());
    EXPECT_EQ(saved, SavedBytes(back));

    // A default status: the default character and five zeros.
    cPlayerStatus def;
    cEdChara defChara;
    Bytes zero;
    zero.u32(5).i32(0).i32(0).i32(0).i32(0).i32(0).u32(0).raw(SavedBytes(defChara));
    EXPECT_EQ(Hex(zero.b), Hex(SavedBytes(def)));

    // A cut character is a damaged status.
    std::vector<uint8_t> cut(saved.begin(), saved.end() - 3);
    // The character is stored last, so the three missing bytes are its own while the five integers
    // of the status are still complete.
    cPlayerStatus damaged;
    EXPECT_FALSE(LoadFrom(damaged, cut));
}

TEST_F(ProgressRecordsTest, ListAssignmentCopiesDeeply)
{
    cCheckedVector<cPlayerStatus> src;
    src.push_back(MakeStatus(1, 1));
    src.push_back(MakeStatus(2, 2));
    src.push_back(MakeStatus(3, 3));
    cCheckedVector<cPlayerStatus> dst;
    dst.push_back(MakeStatus(9, 0));
    // The target already holds one status without flows, so the assignment has to replace that
    // element as well as grow the list from one to three.
    dst = src;
    ASSERT_EQ(3, dst.Count());
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(SavedBytes(src.At(i)), SavedBytes(dst.At(i))) << i;
        // Each element holds its own flows.
        dst.At(i).m_Chara.m_Flows.At(0).m_byTrigger = 7;
        // The loop has just set the copy's trigger to 7. If both lists shared their flows, the
        // source would now read 7 instead of the 3 from MakeStatus.
        EXPECT_EQ(3, src.At(i).m_Chara.m_Flows.At(0).m_byTrigger) << i;
    }
    dst = cCheckedVector<cPlayerStatus>();
    EXPECT_EQ(0, dst.Count());

    cCheckedVector<cStageScore> scores(2);
    scores.At(1).m_strStage = "Cave.";
    scores.At(1).m_nScore = 500;
    cCheckedVector<cStageScore> scoresCopy(5);
    // Here the target is longer than the source and has to shrink from five elements to two.
    scoresCopy = scores;
    ASSERT_EQ(2, scoresCopy.Count());
    EXPECT_STREQ("Cave.", scoresCopy.At(1).m_strStage.c_str());
    EXPECT_EQ(500, scoresCopy.At(1).m_nScore);

    cCheckedVector<cProgressEntry> progress(3);
    progress.At(2).m_bCleared = 1;
    progress.At(2).m_nBestScore = 77;
    cCheckedVector<cProgressEntry> progressCopy;
    progressCopy = progress;
    ASSERT_EQ(3, progressCopy.Count());
    EXPECT_EQ(1, progressCopy.At(2).m_bCleared);
    EXPECT_EQ(77, progressCopy.At(2).m_nBestScore);
}

TEST_F(ProgressRecordsTest, SmallRecordsStoreTheirDeclaredFields)
{
    cStageScore score;
    // Unlike the status, this record has a string: one integer, then one string, which is counted
    // and written even when empty.
    EXPECT_EQ(Hex(Bytes().u32(1).i32(0).u32(1).str("").b), Hex(SavedBytes(score)));
    score.m_strStage = "ステージ.";
    score.m_nScore = 1234;
    EXPECT_EQ(Hex(Bytes().u32(1).i32(1234).u32(1).str("ステージ.").b), Hex(SavedBytes(score)));
    cStageScore scoreBack;
    ASSERT_TRUE(LoadFrom(scoreBack, SavedBytes(score)));
    EXPECT_STREQ("ステージ.", scoreBack.m_strStage.c_str());

    cProgressEntry entry;
    EXPECT_EQ(Hex(Bytes().u32(2).i32(0).i32(0).u32(0).b), Hex(SavedBytes(entry)));

    // The date of a slot summary is copied but not stored.
    cSaveSlotInfo slot;
    slot.m_bExists = 1;
    slot.m_Date.wYear = 2024;
    slot.m_Date.wMilliseconds = 999;
    EXPECT_EQ(Hex(Bytes().u32(1).i32(1).u32(0).b), Hex(SavedBytes(slot)));
    cSaveSlotInfo copy;
    copy = slot;
    EXPECT_EQ(1, copy.m_bExists);
    EXPECT_EQ(2024, copy.m_Date.wYear);
    EXPECT_EQ(999, copy.m_Date.wMilliseconds);
    cCheckedVector<cSaveSlotInfo> slots(99);
    EXPECT_EQ(0, slots.At(98).m_bExists);
    EXPECT_EQ(0, slots.At(98).m_Date.wYear);
}

TEST_F(ProgressRecordsTest, NewRankingRanksByEachCategorysOrder)
{
    cRanking r;
    ASSERT_EQ(kRankingCategoryCount, r.m_Lists.Count());
    // Order 1 puts the larger value first and order 0 the smaller one. Only the category at index
    // 2 uses 0.
    const int32_t orders[] = {1, 1, 0, 1, 1};
    for (int32_t i = 0; i < kRankingCategoryCount; ++i) {
        EXPECT_EQ(orders[i], r.m_Lists.At(i).m_nOrder) << i;
        EXPECT_EQ(kRankingPlaceCount, r.m_Lists.At(i).m_Entries.Count()) << i;
    }

    cRankingList& clear = r.m_Lists.At(RANKING_CLEAR_TIME);
    clear.Insert("遅い", 9000);
    clear.Insert("速い", 4000);
    clear.Insert("同じ", 4000);  // a tie ranks after the earlier result
    EXPECT_STREQ("速い", clear.m_Entries.At(0).m_strName.c_str());
    EXPECT_STREQ("同じ", clear.m_Entries.At(1).m_strName.c_str());
    EXPECT_STREQ("遅い", clear.m_Entries.At(2).m_strName.c_str());
    // Insert keeps the length of the list fixed: a new result pushes the later ones down and the
    // last place drops out.
    EXPECT_EQ(kRankingPlaceCount, clear.m_Entries.Count());

    cRankingList& score = r.m_Lists.At(RANKING_SCORE);
    score.Insert("低い", 100);
    score.Insert("高い", 900);
    EXPECT_STREQ("高い", score.m_Entries.At(0).m_strName.c_str());
    EXPECT_EQ(900, score.m_Entries.At(0).m_nValue);
    // Unfilled places are real entries with m_bUsed at 0, so after two results the third place
    // exists but is not in use.
    EXPECT_EQ(1, score.m_Entries.At(1).m_bUsed);
    EXPECT_EQ(0, score.m_Entries.At(2).m_bUsed);

    // A full category: a result that does not rank changes nothing.
    for (int32_t i = 0; i < kRankingPlaceCount; ++i)
        score.Insert("埋め", 1000 + i);
    // The loop inserted 1000 to 1019, which pushed out 900 and 100 and filled all 20 places. The
    // last place now holds 1000, and since a tie ranks after the earlier result, another 1000
    // finds no place and gives -1.
    EXPECT_EQ(-1, score.FindRank(1000));
    const std::vector<uint8_t> before = SavedBytes(score);
    score.Insert("圏外", 5);
    EXPECT_EQ(before, SavedBytes(score));
    // Places count from 0: 1019 is at 0 and 1018 at 1, so a second 1018 would go to 2.
    EXPECT_EQ(2, score.FindRank(1018));  // after the equal 1018
}

TEST_F(ProgressRecordsTest, RankingFileLayoutAndOlderFiles)
{
    cRanking r;
    r.m_Lists.At(0).Insert("aaa", 50);
    std::vector<uint8_t> saved = SavedBytes(r);
    Bytes expect;
    // The ranking has no integers or strings of its own, so two zero counts come before the number
    // of its lists.
    expect.u32(0).u32(0).u32(5);
    for (int32_t c = 0; c < 5; ++c) {
        // Each category stores its order as its one integer, no strings, and then its 20 places,
        // used or not.
        expect.u32(1).i32(c == 2 ? 0 : 1).u32(0).u32(20);
        for (int32_t p = 0; p < 20; ++p) {
            if (c == 0 && p == 0)
                expect.u32(2).i32(1).i32(50).u32(1).str("aaa");
            else
                expect.u32(2).i32(0).i32(0).u32(1).str("");
        }
    }
    EXPECT_EQ(Hex(expect.b), Hex(saved));
    cRanking back;
    ASSERT_TRUE(LoadFrom(back, saved));
    EXPECT_EQ(saved, SavedBytes(back));

    // Version 180 and older: five categories, 3 and 4 ranking higher first.
    Bytes old;
    old.u32(0).u32(0).u32(3);
    for (int32_t c = 0; c < 3; ++c)
        old.u32(1).i32(0).u32(0).u32(0);
    // The two versions lie on either side of the change. The same three-list file gains categories
    // 3 and 4, with 20 empty places each, when read as 180, and keeps its three lists when read as
    // 181. The lists that were in the file stay as stored, so list 0 still has no entries.
    for (uint32_t version : {180u, 181u}) {
        cRanking o;
        ASSERT_TRUE(LoadFrom(o, old.b, version));
        if (version == 180) {
            ASSERT_EQ(5, o.m_Lists.Count());
            EXPECT_EQ(1, o.m_Lists.At(3).m_nOrder);
            EXPECT_EQ(1, o.m_Lists.At(4).m_nOrder);
            EXPECT_EQ(20, o.m_Lists.At(4).m_Entries.Count());
            EXPECT_EQ(0, o.m_Lists.At(0).m_Entries.Count());
        } else {
            EXPECT_EQ(3, o.m_Lists.Count());
        }
    }

    // A damaged file leaves the ranking as it was.
    std::vector<uint8_t> cut(saved.begin(), saved.end() - 1);
    EXPECT_FALSE(LoadFrom(back, cut));
    EXPECT_EQ(saved, SavedBytes(back));
}

TEST_F(ProgressRecordsTest, ReplayRecordsRunsAndPlaysThemBack)
{
    // Pairs of direction and buttons, one per frame. The two change at different frames, so their
    // runs have to be kept apart: directions 0, 2, 8 last 2, 3, 2 frames and buttons 0, 1, 0 last
    // 3, 3, 1. Both sets of lengths add up to the seven frames.
    const std::vector<std::pair<uint16_t, uint16_t>> frames = {{0, 0}, {0, 0}, {2, 0}, {2, 1}, {2, 1}, {8, 1}, {8, 0}};
    cReplayData r;
    EXPECT_TRUE(r.Empty());
    for (const auto& f : frames)
        r.RecordFrame(f.first, f.second);
    r.m_nSeed = 12345;
    EXPECT_EQ(3, r.m_DirValues.Count());
    EXPECT_EQ(3, r.m_ButtonValues.Count());

    std::vector<uint8_t> saved = SavedBytes(r);
    Bytes expect;
    expect.u32(1).i32(12345).u32(0);
    // Four counted lists follow the seed: direction values, button values, direction run lengths,
    // button run lengths. Values take 16 bits and lengths 32.
    expect.u32(3).u16(0).u16(2).u16(8);
    expect.u32(3).u16(0).u16(1).u16(0);
    expect.u32(3).u32(2).u32(3).u32(2);
    expect.u32(3).u32(3).u32(3).u32(1);
    EXPECT_EQ(Hex(expect.b), Hex(saved));

    cReplayData back;
    ASSERT_TRUE(LoadFrom(back, saved));
    EXPECT_EQ(12345, back.m_nSeed);
    for (const auto& f : frames) {
        // No frame uses 99, so an output that PlayFrame failed to write would show.
        uint16_t d = 99, b = 99;
        ASSERT_FALSE(back.PlayFrame(d, b));
        EXPECT_EQ(f.first, d);
        EXPECT_EQ(f.second, b);
    }
    uint16_t d = 99, b = 99;
    // True means the recording has ended. The outputs are then left alone, so d keeps its 99.
    EXPECT_TRUE(back.PlayFrame(d, b));
    EXPECT_EQ(99, d);

    // A copy takes the recording but not the cursor.
    cReplayData copy;
    copy = back;
    EXPECT_EQ(0, copy.m_nDirIndex);
    // The cursor of the played recording stands at 3, one past its last direction run.
    EXPECT_EQ(3, back.m_nDirIndex);
    EXPECT_EQ(saved, SavedBytes(copy));

    // After Clear the recording is empty and ends at once.
    back.Clear();
    EXPECT_TRUE(back.Empty());
    EXPECT_EQ(0, back.m_nSeed);
    EXPECT_EQ(0, back.m_nDirIndex);
    EXPECT_TRUE(back.PlayFrame(d, b));
    // What remains is a seed of 0 and four empty lists.
    EXPECT_EQ(Hex(Bytes().u32(1).i32(0).u32(0).u32(0).u32(0).u32(0).u32(0).b), Hex(SavedBytes(back)));
}

TEST_F(ProgressRecordsTest, ReplayWithoutARunForEachValueIsRefused)
{
    cReplayData r;
    r.RecordFrame(1, 2);
    r.m_nSeed = 7;
    const std::vector<uint8_t> good = SavedBytes(r);
    Bytes mismatched;
    // Two direction values but only one direction run length, so the second value has no duration.
    // The button lists match, one value and one run of 4 frames.
    mismatched.u32(1).i32(5).u32(0).u32(2).u16(1).u16(2).u32(1).u16(0).u32(1).u32(4).u32(1).u32(4);
    std::vector<std::vector<uint8_t>> bad = {mismatched.b, std::vector<uint8_t>(good.begin(), good.end() - 2)};
    // A count no file could back.
    Bytes huge;
    // The count announces 2147483647 direction values of two bytes each, about 4 GB, and the data
    // ends right after it.
    huge.u32(1).i32(5).u32(0).u32(0x7FFFFFFF);
    bad.push_back(huge.b);
    for (size_t i = 0; i < bad.size(); ++i) {
        // Starts from a known recording with seed 7. The mismatched and the huge input carry seed
        // 5, so a load that stored the seed before refusing would change the saved bytes.
        cReplayData keep = r;
        EXPECT_FALSE(LoadFrom(keep, bad[i])) << i;
        EXPECT_EQ(good, SavedBytes(keep)) << i;
    }
}

TEST_F(ProgressRecordsTest, InputStateCopiesEveryMember)
{
    cInputState a;
    ASSERT_EQ(kDirectionLogCount, a.m_DirectionLogs.Count());
    ASSERT_EQ(kButtonLogCount, a.m_ButtonLogs.Count());
    EXPECT_EQ(kKeyLogLength, a.m_ButtonLogs.At(8).Count());
    // The default masks give button 7 the single bit 1 << 7, which is 128.
    EXPECT_EQ(128, a.m_JoyButtonMasks[7]);
    a.m_wDirection = 5;
    a.m_wButtons = 3;
    a.m_History[1][31].wValue = 7;
    a.m_History[1][31].nRepeat = 4;
    a.m_HistoryIndex[1] = 31;
    a.m_DirectionLogs.At(9).At(0).nFrames = 12;
    a.m_nRepeatDelay = 18;
    a.m_bLatch = 1;
    cInputState b;
    b = a;
    EXPECT_EQ(5, b.m_wDirection);
    EXPECT_EQ(3, b.m_wButtons);
    EXPECT_EQ(7, b.m_History[1][31].wValue);
    EXPECT_EQ(4, b.m_History[1][31].nRepeat);
    EXPECT_EQ(31, b.m_HistoryIndex[1]);
    EXPECT_EQ(12, b.m_DirectionLogs.At(9).At(0).nFrames);
    EXPECT_EQ(18, b.m_nRepeatDelay);
    EXPECT_EQ(1, b.m_bLatch);
    // Changing the copy must leave the 12 in the original, which shows that the logs inside the
    // list of logs were copied too.
    b.m_DirectionLogs.At(9).At(0).nFrames = 1;
    EXPECT_EQ(12, a.m_DirectionLogs.At(9).At(0).nFrames);
}

} // namespace
