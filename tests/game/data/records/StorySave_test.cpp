// Play data: the stored form of a story save and the challenge record byte
// for byte, an older version's file, files damaged or out of bounds, slots
// saved through a new file, the lives rules and the validation against the
// world map and the System record; the options file.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "common/log/Log.h"
#include "common/platform/Sys.h"
#include "common/util/MesBox.h"
#include "game/data/records/EdWorldMap.h"
#include "game/data/records/OptionRecords.h"
#include "game/data/records/StorySave.h"
#include "tests/game/data/records/PaletteTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace tw_test;

namespace {

// Runs each test on a known world: a 20 by 15 map that starts at cell (2,3), three challenge
// worlds and no infinite lives. The globals it changes are put back afterwards, and message boxes
// are replaced by a counter, so a test can check whether the player was told of a failure.
class StorySaveTest : public ::testing::Test {
protected:
    RecordGlobalsGuard m_guard;
    // These copies are taken while the fixture is constructed, which googletest does before SetUp,
    // so they hold the globals as they were before the test's settings.
    cEdSystem m_system = SystemData;
    cEdWorldMap m_map = WorldMap;
    cStorySave m_play = PlayData;

    void SetUp() override
    {
        SystemData.SetDefault();
        // Three worlds match the three challenge entries of SampleRun, so a saved sample loads
        // back without its challenge list being grown or cut.
        SystemData.m_nChallengeWorlds = 3;
        SystemData.m_InfiniteLives = {0, 0, 0, 0};
        WorldMap = cEdWorldMap();
        WorldMap.m_nWidth = 20;
        WorldMap.m_nHeight = 15;
        WorldMap.m_nStartX = 2;
        WorldMap.m_nStartY = 3;
        SetFullScreenBox(CountBox);
        Boxes() = 0;
    }
    void TearDown() override
    {
        // The counter is unhooked before the next test, which may not use this fixture.
        SetFullScreenBox(nullptr);
        SystemData = m_system;
        WorldMap = m_map;
        PlayData = m_play;
    }
    // The hook is a plain function without a fixture pointer, so the count is a static that it can
    // reach. It outlives a test, which is why SetUp sets it to 0.
    static int& Boxes()
    {
        static int n;
        return n;
    }
    static int CountBox(const char*, const char*, UINT)
    {
        // Answers at once with IDOK, so a test that causes a message does not wait for a user.
        ++Boxes();
        return IDOK;
    }
};

// A run with a value in every block and list.
cStorySave SampleRun()
{
    cStorySave s;
    s.m_bStockPresent = 1;
    s.m_nMapX = 4;
    s.m_nMapY = 5;
    s.m_nLap = 2;
    s.m_nWorld = 7;
    s.m_nArea = 2;
    s.m_nStartLives = 3;
    s.m_nLives = 2;
    s.m_nScore = 100;
    s.m_nStageScore = 200;
    // Not the final total: the SetStageScore call below adds its new best of 250, so the saved
    // block holds 550.
    s.m_nTotalScore = 300;
    s.m_nRestTime = 11;
    s.m_nClearTime = 12;
    s.m_nRestHp = 13;
    s.m_nRestSp = 14;
    s.m_bNumbered = 1;
    s.m_nStageBgm = 5;
    s.m_nStageBgmOption = 6;
    s.m_nMapFacing = 3;
    s.m_bReturnedAfterDeath = 1;
    s.m_nPrevMapX = 8;
    s.m_nPrevMapY = 9;
    s.m_nUnlockedWorlds = 2;
    // Slots count from 0, so slot 4 is the file Story05.dat.
    s.m_nSaveSlot = 4;
    s.m_bAutoSave = 1;
    s.m_bRankingShown = 1;
    s.m_nRankingItem = 2;
    s.m_strStageKey = "data\\stg4\\Cave.";
    s.m_strRankingName = "ぷれいや";
    s.m_SaveDate.wYear = 2026;
    s.m_SaveDate.wMonth = 12;
    s.m_StoredFlags.At(3) = 1;
    s.m_WorldCleared.At(7) = 1;
    // The last of the 256 variables, so a list written one entry short would show.
    s.m_CommonVars.At(255) = -5;
    s.SetStageScore("data\\stg4\\Cave.", 250);
    // One entry for each challenge world that SetUp configures; only the middle one gets values,
    // so a shift by one place shows.
    s.m_Challenge.resize(3);
    s.m_Challenge.At(1).m_bCleared = 1;
    s.m_Challenge.At(1).m_nBestScore = 77;
    s.m_Stocks.At(0).m_nHp = 9;
    return s;
}

// The bytes from offset from to the end; from must not lie past the end.
std::vector<uint8_t> Tail(const std::vector<uint8_t>& b, size_t from) { return {b.begin() + from, b.end()}; }

// Where two byte strings first differ; the shorter length when one is a
// prefix of the other; npos when equal.
size_t FirstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i])
            return i;
    // Callers compare the result with npos, so a failed check prints one offset and not two whole
    // records in hex.
    return a.size() == b.size() ? std::string::npos : std::min(a.size(), b.size());
}

// Spells out the stored form from the front as far as the first stock's own integers and from the
// back through the last four lists. The character between them is covered only by the load and
// second save at the end.
TEST_F(StorySaveTest, AStorySaveIs28BlocksTwoStringsTheDateAndSixLists)
{
    cStorySave s = SampleRun();
    const std::vector<uint8_t> saved = SavedBytes(s);
    Bytes head;
    // A record starts with the number of its integer blocks, then the blocks, the number of
    // strings and the strings.
    head.u32(28);
    // In block order: the -1 at place 3 is the current event, the 2 at place 4 the lap, 550 at
    // place 11 the total (300 set, 250 added by the stage score), 3 at place 19 the facing and 4
    // at place 24 the save slot.
    for (int32_t v : {1, 4, 5, -1, 2, 7, 2, 3, 2, 100, 200, 550, 11, 12, 13, 14, 1, 5, 6, 3, 1, 8, 9, 2, 4, 1, 1, 2})
        head.i32(v);
    head.u32(2).str("data\\stg4\\Cave.").str("ぷれいや");
    // The save date is eight 16-bit words, here year and month followed by six zeros.
    head.u16(2026).u16(12).u16(0).u16(0).u16(0).u16(0).u16(0).u16(0);
    head.u32(25);
    for (int i = 0; i < 25; ++i)
        head.i32(i == 3 ? 1 : 0);
    ASSERT_GE(saved.size(), head.b.size());
    // Only the front part is compared, since the stocks and the other lists follow it.
    EXPECT_EQ(Hex(head.b), Hex(std::vector<uint8_t>(saved.begin(), saved.begin() + head.b.size())));
    // Then one stock: its record (5 ints) and a whole character.
    size_t at = head.b.size();
    Bytes stock;
    // One stock, then its record: five integers with the 9 from SampleRun first, and a string
    // count of 0. The character's bytes follow and are not listed here.
    stock.u32(1).u32(5).i32(9).i32(0).i32(0).i32(0).i32(0).u32(0);
    EXPECT_EQ(Hex(stock.b), Hex(std::vector<uint8_t>(saved.begin() + at, saved.begin() + at + stock.b.size())));
    // The last lists: best scores, challenge progress, 1000 worlds, 256 variables.
    Bytes end;
    // One best score: a record with one integer, the score 250, and one string, its stage key.
    end.u32(1).u32(1).i32(250).u32(1).str("data\\stg4\\Cave.");
    end.u32(3);
    for (int i = 0; i < 3; ++i)
        end.u32(2).i32(i == 1).i32(i == 1 ? 77 : 0).u32(0);
    end.u32(1000);
    // World 7 was set by SampleRun; world 0 is open in a new record without being set.
    for (int i = 0; i < 1000; ++i)
        end.i32(i == 0 || i == 7);
    end.u32(256);
    for (int i = 0; i < 256; ++i)
        end.i32(i == 255 ? -5 : 0);
    // Measured from the end of the file, because the character before these lists has a length the
    // test does not state.
    EXPECT_EQ(Hex(end.b), Hex(Tail(saved, saved.size() - end.b.size())));

    cStorySave back;
    // A lap the file does not hold, so the comparison below fails if loading leaves the old value
    // in place.
    back.m_nLap = 99;
    // Load picks the fields to read by this global, so it must be set before each load.
    g_nFileVersion = 666;
    cDataFile f = cDataFile::FromBytes(saved);
    ASSERT_TRUE(back.Load(f));
    // Nothing may be left over: a field read with the wrong width or skipped would leave bytes or
    // run short.
    EXPECT_EQ(0u, f.Remaining());
    EXPECT_EQ(std::string::npos, FirstDifference(saved, SavedBytes(back)));
    // The stored event reference is never used.
    EXPECT_EQ(-1, back.m_nCurrentEvent);
}

TEST_F(StorySaveTest, AVersion180FileGainsTheLaterFieldsAtTheirOldValues)
{
    // The field list of version 180: 22 blocks (no remaining HP and SP,
    // facing, returned-after-death or previous cell), no stored-flag list.
    Bytes b;
    // 22 is today's 28 less the six that came later: remaining HP and SP, facing,
    // returned-after-death and the two coordinates of the previous cell.
    b.u32(22);
    for (int32_t v : {1, 4, 5, 0, 2, 7, 2, 3, 2, 100, 200, 300, 11, 12, /*numbered*/ 1, /*music*/ 5, /*option*/ 6,
                      /*unlocked*/ 2, /*slot*/ 4, /*autosave*/ 1, /*shown*/ 1, /*item*/ 2})
        b.i32(v);
    b.u32(2).str("key.").str("abc");
    // The words 1 to 8, so that the year reads as 1 and a shifted date would show.
    for (int i = 0; i < 8; ++i)
        b.u16(static_cast<uint16_t>(i + 1));
    b.u32(0);  // no stocks
    b.u32(0);  // no best scores
    b.u32(0);  // no challenge progress
    // Two world flags and one variable, far fewer than a run holds, to show that loading fills the
    // lists up.
    b.u32(2).i32(1).i32(1);
    b.u32(1).i32(42);
    cStorySave s;
    // Values that neither the file nor the migration gives, so the zeros expected below must have
    // been set by Load.
    s.m_nRestHp = s.m_nRestSp = s.m_nMapFacing = s.m_bReturnedAfterDeath = 9;
    s.m_nPrevMapX = s.m_nPrevMapY = 9;
    g_nFileVersion = 180;
    cDataFile f = cDataFile::FromBytes(b.b);
    ASSERT_TRUE(s.Load(f));
    EXPECT_EQ(0u, f.Remaining());
    EXPECT_EQ(0, s.m_nRestHp);
    EXPECT_EQ(0, s.m_nRestSp);
    EXPECT_EQ(0, s.m_nMapFacing);
    EXPECT_EQ(0, s.m_bReturnedAfterDeath);
    EXPECT_EQ(0, s.m_nPrevMapX);
    EXPECT_EQ(0, s.m_nPrevMapY);
    EXPECT_EQ(6, s.m_nStageBgmOption);
    EXPECT_EQ(1, s.m_bAutoSave);
    EXPECT_EQ(4, s.m_nSaveSlot);
    EXPECT_EQ(2, s.m_nRankingItem);
    // The file has no best scores and still keeps 300: loading takes the stored total and does not
    // add up the list.
    EXPECT_EQ(300, s.m_nTotalScore);
    EXPECT_EQ(1, s.m_bNumbered);
    EXPECT_EQ(1, s.m_SaveDate.wYear);
    EXPECT_STREQ("abc", s.m_strRankingName.c_str());
    ASSERT_EQ(25, s.m_StoredFlags.Count());
    // A file without the stored-flag list gets all 25 flags as 1, not 0 as in a new run.
    for (int32_t flag : s.m_StoredFlags)
        EXPECT_EQ(1, flag);
    // Short lists are filled to the run's sizes; one default stock.
    EXPECT_EQ(1000, s.m_WorldCleared.Count());
    // The filling adds entries behind the stored ones; the second flag from the file is still 1.
    EXPECT_EQ(1, s.m_WorldCleared.At(1));
    EXPECT_EQ(256, s.m_CommonVars.Count());
    EXPECT_EQ(42, s.m_CommonVars.At(0));
    EXPECT_EQ(1, s.m_Stocks.Count());
    // The file stored no challenge progress; the three entries come from the number of challenge
    // worlds in the settings.
    EXPECT_EQ(3, s.m_Challenge.Count());

    // Below 166 the music option is 1, below 169 the auto-save 0.
    Bytes old;
    // Two blocks fewer than at version 180: the music option and the auto-save are not stored yet.
    // Each stored block is 1, so the auto-save of 0 below cannot have been read from the file.
    old.u32(20);
    for (int i = 0; i < 20; ++i)
        old.i32(1);
    old.u32(2).str("").str("").raw(std::vector<uint8_t>(16, 0));
    // The five lists of that version, all empty: stocks, best scores, challenge progress, worlds
    // and variables.
    for (int i = 0; i < 5; ++i)
        old.u32(0);
    cStorySave o;
    g_nFileVersion = 165;
    cDataFile of = cDataFile::FromBytes(old.b);
    ASSERT_TRUE(o.Load(of));
    EXPECT_EQ(1, o.m_nStageBgmOption);
    EXPECT_EQ(0, o.m_bAutoSave);
}

// A saved run with one list's count or one block changed.
std::vector<uint8_t> WithInt(std::vector<uint8_t> b, size_t at, int32_t v)
{
    // The vector is passed by value, so the good bytes stay as they were for the next case. Four
    // bytes must lie at the offset; memcpy is used because the offset need not be aligned for an
    // integer.
    std::memcpy(&b[at], &v, 4);
    return b;
}

TEST_F(StorySaveTest, FilesBeyondTheRunsSizesAreRefused)
{
    cStorySave s = SampleRun();
    const std::vector<uint8_t> good = SavedBytes(s);
    // Offsets of the blocks (after the block count) and of the last two lists.
    auto block = [](int n) { return static_cast<size_t>(4 + 4 * n); };
    // The variables come last: a count word and 256 integers, so the list starts 1028 bytes before
    // the end.
    const size_t vars = good.size() - (4 + 256 * 4);
    // Each case changes one block of a good file, so only that value can cause the refusal. Slots
    // run from 0 to 98, with -1 for none, which is why -2 is tried and not -1; the facing 4 and
    // the item 5 are just past the largest value.
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"save slot 99", WithInt(good, block(24), 99)},
        {"save slot -2", WithInt(good, block(24), -2)},
        {"facing 4", WithInt(good, block(19), 4)},
        {"ranking item 5", WithInt(good, block(27), 5)},
        {"ranking item -1", WithInt(good, block(27), -1)},
        {"lap -1", WithInt(good, block(4), -1)},
        {"lap -2147483648", WithInt(good, block(4), INT32_MIN)},
    };
    for (const auto& c : cases) {
        // A new record for each case, so nothing carries over from the load before.
        cStorySave r;
        g_nFileVersion = 666;
        cDataFile f = cDataFile::FromBytes(c.bytes);
        EXPECT_FALSE(r.Load(f)) << c.what;
    }
    // The largest lap is a lap.
    {
        cStorySave r;
        g_nFileVersion = 666;
        cDataFile f = cDataFile::FromBytes(WithInt(good, block(4), INT32_MAX));
        ASSERT_TRUE(r.Load(f));
        EXPECT_EQ(INT32_MAX, r.m_nLap);
    }
    // 257 common variables, 1001 world flags, 26 stored flags.
    Bytes more;
    // The good bytes up to the variables' count, then one variable too many, so that only this
    // count can be the reason for the refusal.
    more.raw(std::vector<uint8_t>(good.begin(), good.begin() + vars)).u32(257);
    for (int i = 0; i < 257; ++i)
        more.i32(0);
    cStorySave r;
    g_nFileVersion = 666;
    cDataFile f = cDataFile::FromBytes(more.b);
    EXPECT_FALSE(r.Load(f)) << "257 variables";

    // Cut anywhere: refused.
    for (size_t n = 0; n < good.size(); n += 97) {
        // The cuts are 97 bytes apart and stop short of the full length, so each tried file lacks
        // at least one byte.
        cStorySave cut;
        g_nFileVersion = 666;
        cDataFile cf = cDataFile::FromBytes(good.data(), n);
        EXPECT_FALSE(cut.Load(cf)) << n;
    }
}

TEST_F(StorySaveTest, SlotsAreSavedThroughANewFileAndLoadedWhole)
{
    TempDir dir;
    ASSERT_TRUE(SysCreateDirectory("user_data"));
    ASSERT_TRUE(SysCreateDirectory("user_data\\story"));
    char path[260];
    // The file number is the slot plus one with two digits: slot 0 gives 01 and slot 98 gives 99.
    // Slots 99 and -1 have no path.
    ASSERT_TRUE(cStorySave::SlotPath(path, sizeof path, 0));
    EXPECT_STREQ("user_data\\story\\Story01.dat", path);
    ASSERT_TRUE(cStorySave::SlotPath(path, sizeof path, 98));
    EXPECT_STREQ("user_data\\story\\Story99.dat", path);
    EXPECT_FALSE(cStorySave::SlotPath(path, sizeof path, 99));
    EXPECT_FALSE(cStorySave::SlotPath(path, sizeof path, -1));

    cCheckedVector<cSaveSlotInfo> slots(99);
    cStorySave run = SampleRun();
    ASSERT_TRUE(run.SaveSlot(4, slots));
    EXPECT_TRUE(SysPathExists("user_data\\story\\Story05.dat"));
    // The data is written under the .new name first; after a good save only the final name may be
    // left.
    EXPECT_FALSE(SysPathExists("user_data\\story\\Story05.dat.new"));
    EXPECT_EQ(1, slots.At(4).m_bExists);
    EXPECT_NE(0, slots.At(4).m_Date.wYear);
    EXPECT_EQ(0, std::memcmp(&slots.At(4).m_Date, &run.m_SaveDate, sizeof run.m_SaveDate));

    // The slot list from the files: 99 entries, the missing ones dateless.
    cCheckedVector<cSaveSlotInfo> scanned(99);
    // An outdated entry for a slot without a file: the scan must clear it and not just fill in the
    // files it finds.
    scanned.At(0).m_bExists = 1;
    scanned.At(0).m_Date.wYear = 5;
    ScanSaveSlots(scanned);
    EXPECT_EQ(0, scanned.At(0).m_bExists);
    EXPECT_EQ(0, scanned.At(0).m_Date.wYear);
    EXPECT_EQ(1, scanned.At(4).m_bExists);
    EXPECT_EQ(run.m_SaveDate.wMinute, scanned.At(4).m_Date.wMinute);

    cStorySave loaded;
    ASSERT_TRUE(loaded.LoadSlot(4));
    EXPECT_EQ(std::string::npos, FirstDifference(SavedBytes(run), SavedBytes(loaded)));
    // Neither the save nor the load may show a message when it succeeds.
    EXPECT_EQ(0, Boxes());

    // A write that fails: the old file, the record's date and the list stay,
    // and the player is told.
    const std::vector<uint8_t> before = ReadFileBytes("user_data\\story\\Story05.dat");
    // A directory under the temporary name keeps the new file from being created, so the save
    // fails before it touches Story05.dat.
    ASSERT_TRUE(SysCreateDirectory("user_data\\story\\Story05.dat.new"));
    const cSaveTime date = run.m_SaveDate;
    const cSaveTime listed = slots.At(4).m_Date;
    // A changed lap makes the bytes to be saved differ from the old file, so an overwritten file
    // would be noticed.
    run.m_nLap = 50;
    EXPECT_FALSE(run.SaveSlot(4, slots));
    EXPECT_EQ(1, Boxes());
    EXPECT_EQ(before, ReadFileBytes("user_data\\story\\Story05.dat"));
    EXPECT_EQ(0, std::memcmp(&date, &run.m_SaveDate, sizeof date));
    EXPECT_EQ(0, std::memcmp(&listed, &slots.At(4).m_Date, sizeof listed));
}

TEST_F(StorySaveTest, ALoadThatFailsChangesNothing)
{
    TempDir dir;
    ASSERT_TRUE(CreateReportLog("Report_Test.txt"));
    ASSERT_TRUE(SysCreateDirectory("user_data"));
    ASSERT_TRUE(SysCreateDirectory("user_data\\story"));
    cStorySave run = SampleRun();
    // The record in its saved form; comparing these bytes checks all stored values at once.
    const std::vector<uint8_t> was = SavedBytes(run);
    // Missing: false, no message.
    EXPECT_FALSE(run.LoadSlot(0));
    EXPECT_EQ(0, Boxes());
    // Damaged part-way (the lists cut off): false, reported, unchanged.
    cStorySave other;
    other.m_nLap = 7;
    std::vector<uint8_t> bytes = SavedBytes(other);
    Bytes file;
    // The version word and the first 200 bytes of the record. Its 28 blocks end at byte 116, so
    // the lap of 7 is still whole: a loader that read straight into the run would have changed it
    // before reaching the cut.
    file.u32(666).raw(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 200));
    ASSERT_TRUE(WriteFileBytes("user_data\\story\\Story01.dat", file.b));
    EXPECT_FALSE(run.LoadSlot(0));
    EXPECT_EQ(1, Boxes());
    EXPECT_EQ(std::string::npos, FirstDifference(was, SavedBytes(run)));
    // The challenge record likewise.
    EXPECT_FALSE(run.LoadChallenge());
    EXPECT_EQ(1, Boxes());
    ASSERT_TRUE(SysCreateDirectory("user_data\\challenge"));
    ASSERT_TRUE(WriteFileBytes("user_data\\challenge\\Challenge.dat", file.b));
    EXPECT_FALSE(run.LoadChallenge());
    EXPECT_EQ(2, Boxes());
    EXPECT_EQ(std::string::npos, FirstDifference(was, SavedBytes(run)));
    // Each box has its one line in the report.
    EXPECT_EQ("user_data\\story\\Story01.dat が壊れているため読み込めません！\r\n"
              "user_data\\challenge\\Challenge.dat が壊れているため読み込めません！\r\n",
              ReadFileText("Report_Test.txt"));
    other.m_nLives = 4;
    // Replaces the damaged file; the lap of 7 read below is the one from this save.
    ASSERT_TRUE(other.SaveChallenge());
    EXPECT_TRUE(run.LoadChallenge());
    EXPECT_EQ(7, run.m_nLap);
}

TEST_F(StorySaveTest, LivesRulesOfTheModes)
{
    SystemData.m_InitialLives = {3, 5, 1, 1};
    SystemData.m_InfiniteLives = {0, 0, 1, 1};
    // 999999 stands for infinite lives. In the first case mode 0 gets its 3 initial lives back, in
    // the second mode 1 gets its 5; a finite count such as 2 stays, and switching infinite lives
    // on raises both numbers.
    const struct {
        int32_t mode, infinite, startLives, lives, wantStart, wantLives;
    } cases[] = {
        // Saved with infinite lives, loaded after they were turned off: the
        // initial lives as spare lives, stage-start lives as they were.
        {0, 0, 999999, 999999, 999999, 3},
        {1, 0, 4, 999999, 4, 5},
        {0, 0, 4, 2, 4, 2},
        {0, 1, 4, 2, 999999, 999999},
        {1, 1, 4, 2, 999999, 999999},
    };
    for (const auto& c : cases) {
        SystemData.m_InfiniteLives.At(c.mode) = c.infinite;
        cStorySave s;
        s.m_nStartLives = c.startLives;
        s.m_nLives = c.lives;
        s.ApplyLivesRule(c.mode);
        EXPECT_EQ(c.wantStart, s.m_nStartLives) << c.mode << " " << c.infinite;
        EXPECT_EQ(c.wantLives, s.m_nLives) << c.mode << " " << c.infinite;
        // Switched off again, so the next case starts from the same settings.
        SystemData.m_InfiniteLives.At(c.mode) = 0;
    }
}

TEST_F(StorySaveTest, ResetAndANewRun)
{
    SystemData.m_InitialLives = {3, 5, 1, 1};
    SystemData.m_InfiniteLives = {0, 0, 0, 0};
    // Starts from a run that has values everywhere, so whatever the reset misses would show.
    cStorySave s = SampleRun();
    NewGameData(s);
    EXPECT_EQ(25, s.m_StoredFlags.Count());
    EXPECT_EQ(0, s.m_StoredFlags.At(3));
    ASSERT_EQ(1000, s.m_WorldCleared.Count());
    // World 0 is open in a new run, while world 7, set by the sample, is closed again.
    EXPECT_EQ(1, s.m_WorldCleared.At(0));
    EXPECT_EQ(0, s.m_WorldCleared.At(7));
    EXPECT_EQ(256, s.m_CommonVars.Count());
    EXPECT_EQ(0, s.m_CommonVars.At(255));
    EXPECT_EQ(1, s.m_Stocks.Count());
    EXPECT_EQ(0, s.m_Stocks.At(0).m_nHp);
    EXPECT_TRUE(s.m_BestScores.empty());
    EXPECT_TRUE(s.m_Challenge.empty());
    EXPECT_EQ(1, s.m_nUnlockedWorlds);
    EXPECT_EQ(-1, s.m_nSaveSlot);
    EXPECT_STREQ("aaa", s.m_strRankingName.c_str());
    EXPECT_EQ(0, s.m_nTotalScore);
    EXPECT_EQ(0, s.m_bAutoSave);
    EXPECT_STREQ("", s.m_strStageKey.c_str());
    EXPECT_EQ(2, s.m_nMapX);
    EXPECT_EQ(3, s.m_nMapY);
    EXPECT_EQ(0, s.m_nLap);
    EXPECT_EQ(3, s.m_nStartLives);
    // The run starts with 3 lives and one is in play, so 2 are spare. With infinite lives below
    // nothing is taken off.
    EXPECT_EQ(2, s.m_nLives);
    SystemData.m_InfiniteLives.At(0) = 1;
    NewGameData(s);
    EXPECT_EQ(999999, s.m_nStartLives);
    EXPECT_EQ(999999, s.m_nLives);
}

TEST_F(StorySaveTest, ValidationFollowsTheWorldMapAndTheChallengeWorlds)
{
    cStorySave s;
    // The last cell of the 20 by 15 map, which must be kept.
    s.m_nMapX = 19;
    s.m_nMapY = 14;
    s.m_nUnlockedWorlds = 9;
    s.Validate();
    EXPECT_EQ(19, s.m_nMapX);
    EXPECT_EQ(3, s.m_Challenge.Count());
    // 9 unlocked worlds are cut down to the 3 that exist.
    EXPECT_EQ(3, s.m_nUnlockedWorlds);
    // The map made smaller: the start cell.
    WorldMap.m_nWidth = 10;
    WorldMap.m_nHeight = 14;
    s.Validate();
    EXPECT_EQ(2, s.m_nMapX);
    EXPECT_EQ(3, s.m_nMapY);
    s.m_nMapX = -1;
    s.Validate();
    EXPECT_EQ(2, s.m_nMapX);
    // Fewer worlds drop the surplus entries.
    s.m_Challenge.At(2).m_bCleared = 1;
    // With two worlds the entry marked as cleared above is dropped, and the unlocked count follows
    // from 3 to 2.
    SystemData.m_nChallengeWorlds = 2;
    s.Validate();
    EXPECT_EQ(2, s.m_Challenge.Count());
    EXPECT_EQ(2, s.m_nUnlockedWorlds);
}

TEST(StoryNumbers, DigitsAndTheirText)
{
    // The width pads the digits only and the sign stands before it, so -5 at width 3 takes four
    // characters. A longer number is not cut: 123 at width 2 stays 123. The smallest int32 is
    // tried because its positive value does not fit the type.
    const struct {
        int32_t value, width;
        bool zero, plus;
        const char* text;
    } cases[] = {
        {5, 2, true, false, "05"},   {5, 2, false, false, " 5"}, {0, 3, false, false, "  0"},
        {-5, 3, false, false, "-  5"}, {7, 0, false, true, "+7"}, {123, 2, true, false, "123"},
        {-2147483647 - 1, 0, false, false, "-2147483648"}, {100, 4, false, false, " 100"},
    };
    for (const auto& c : cases) {
        // Room for the longest text here, the 11 characters of the smallest int32 and the closing
        // zero.
        char buf[16];
        FormatDigits(buf, sizeof buf, c.value, c.width, c.zero, c.plus);
        EXPECT_STREQ(c.text, buf) << c.value;
    }
    EXPECT_EQ(1, CountDigits(0));
    // The sign is not counted, and 0 has one digit.
    EXPECT_EQ(3, CountDigits(-123));
    EXPECT_EQ(10, CountDigits(-2147483647 - 1));
}

TEST(OptionFile, LayoutAndRefusedValues)
{
    // These are plain tests without the fixture, so this one guards the globals itself.
    RecordGlobalsGuard guard;
    cOptionData o;
    o.m_nPalette = 23;
    o.m_nSeVolume = 10;
    o.m_nRankingMode = 3;
    Bytes b;
    // Four integers and one string; the 1 in second place and the name "aaa" are defaults the test
    // does not set.
    b.u32(4).i32(23).i32(1).i32(10).i32(3).u32(1).str("aaa");
    EXPECT_EQ(Hex(b.b), Hex(SavedBytes(o)));
    const struct {
        // Palettes run from 0 to 23, volumes from 0 to 10 and ranking modes from 0 to 3. Each
        // refused case has just one value outside its range.
        int32_t palette, volume, mode;
        bool ok;
    } cases[] = {{0, 0, 0, true}, {23, 10, 3, true}, {24, 7, 0, false}, {-1, 7, 0, false},
                 {0, 11, 0, false}, {0, -1, 0, false}, {0, 7, 4, false}};
    for (const auto& c : cases) {
        Bytes f;
        f.u32(4).i32(c.palette).i32(1).i32(c.volume).i32(c.mode).u32(1).str("x");
        cOptionData r;
        g_nFileVersion = 666;
        cDataFile df = cDataFile::FromBytes(f.b);
        EXPECT_EQ(c.ok, r.Load(df)) << c.palette << " " << c.volume << " " << c.mode;
    }
}

} // namespace
