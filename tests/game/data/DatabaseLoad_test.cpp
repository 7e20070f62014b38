/*
 * Checks the path of the game's database from ten table files into the global Database, and from
 * there into the frame tables and effect entries used at run time. The helpers write table files
 * into a temporary folder, LoadAll or ReadDatabaseTable reads them back, and the Build functions
 * derive their tables from the loaded records. All tests share the global Database, the version
 * numbers, the CR switch and the message box hook, so each one starts with a DatabaseGuard. The
 * guard does not save the derived global tables, so a test that reads those builds them first.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "common/platform/Sys.h"
#include "game/data/DataPaths.h"
#include "game/data/DatabaseTable.h"
#include "game/data/FrameTables.h"
#include "game/data/records/Database.h"
#include "tests/support/TestSupport.h"

using tw_test::Bytes;

namespace {

// Keeps the global database, the versions and the box hook of a test to itself.
struct DatabaseGuard {
    // Member initialisers run before the constructor's body, so these copies are taken before
    // SetDefault overwrites the globals.
    cDatabase saved = Database;
    uint32_t data = g_nDataVersion, file = g_nFileVersion;
    bool strip = g_bStripCR;
    DatabaseGuard()
    {
        Database.SetDefault();
        // Becomes the version word of the files that TableBytes writes; the expected bytes in the
        // tests repeat 666 by hand.
        g_nDataVersion = 666;
    }
    // Also runs when an ASSERT leaves the test early, so a failed test does not hand its database
    // or hook on to the next.
    ~DatabaseGuard()
    {
        Database = saved;
        g_nDataVersion = data;
        g_nFileVersion = file;
        g_bStripCR = strip;
        SysSetMessageBoxHook(nullptr);
    }
};

// One string for each box, as "caption|text", so a single comparison checks both parts.
std::vector<std::string> g_boxes;
// Answers IDOK at once, so a load that fails can go on without anybody closing a box.
int RecordBox(const char* text, const char* caption, UINT)
{
    g_boxes.push_back(std::string(caption) + "|" + text);
    return IDOK;
}
// Empties the list as well, because it is global and would still hold the boxes of an earlier test
// or loop pass.
void CatchBoxes()
{
    g_boxes.clear();
    SysSetMessageBoxHook(RecordBox);
}

// A table file as the editor writes it: version word, record count, records.
template <class T>
std::vector<uint8_t> TableBytes(cCheckedVector<T>& table)
{
    // Built in memory, so a test can compare the bytes, cut them short or feed them straight to
    // the reader without a file on disk.
    cDataFile f = cDataFile::ToMemory();
    f.WriteU32(g_nDataVersion);
    f.WriteU32(static_cast<uint32_t>(table.size()));
    for (auto& r : table)
        r.Save(f);
    return f.Bytes();
}

// The path is relative to the current directory, so the tests make their TempDir and the database
// folder before they call this. It returns void because ASSERT_TRUE needs to return from the
// function it stands in.
template <class T>
void WriteTable(eDbTable t, cCheckedVector<T>& table)
{
    ASSERT_TRUE(tw_test::WriteFileBytes(DatabasePath(t), TableBytes(table)));
}

// Each table goes to its own file, so a test can delete or replace one of them afterwards and
// leave the other nine whole. The reference is not const because TableBytes takes its table that
// way.
void WriteAll(cDatabase& db)
{
    WriteTable(DB_ANIMESET, db.m_AnimeSets);
    WriteTable(DB_ANIME, db.m_Animes);
    WriteTable(DB_CHARAEXCBMP, db.m_CharaExcBmps);
    WriteTable(DB_SWORDTYPE, db.m_SwordTypes);
    WriteTable(DB_EFFECT, db.m_Effects);
    WriteTable(DB_CHARAEFFECT, db.m_CharaEffects);
    WriteTable(DB_SCREFFECT, db.m_ScrEffects);
    WriteTable(DB_PICTURE, db.m_Pictures);
    WriteTable(DB_SOUND, db.m_Sounds);
    WriteTable(DB_BGM, db.m_Bgms);
}

void MakeDatabaseFolder()
{
    // The parent comes first, since creating a directory does not create the ones above it.
    ASSERT_TRUE(SysCreateDirectory("data"));
    ASSERT_TRUE(SysCreateDirectory("data\\database"));
}

// A database whose every table holds three records, each marked by its name.
cDatabase ThreeOfEach()
{
    cDatabase db;
    // A generic lambda, because the ten record types differ and share just the m_strName that is
    // set here. The animation sets become "set0", "set1" and "set2".
    auto mark = [](auto& table, const char* tag) {
        // The default tables hold one or two records, so a count of three proves that a table came
        // from its file.
        table.resize(3);
        for (int32_t i = 0; i < 3; ++i)
            table.At(i).m_strName = std::string(tag) + std::to_string(i);
    };
    mark(db.m_AnimeSets, "set");
    mark(db.m_Animes, "anime");
    mark(db.m_CharaExcBmps, "bmp");
    mark(db.m_SwordTypes, "sword");
    mark(db.m_Effects, "effect");
    mark(db.m_CharaEffects, "chara");
    mark(db.m_ScrEffects, "scr");
    mark(db.m_Pictures, "pic");
    mark(db.m_Sounds, "se");
    mark(db.m_Bgms, "bgm");
    return db;
}

// Record counts of the ten tables in table order.
std::vector<int32_t> Counts(const cDatabase& db)
{
    std::vector<int32_t> n;
    for (int t = 0; t < DB_TABLE_COUNT; ++t)
        n.push_back(db.Count(static_cast<eDbTable>(t)));
    return n;
}

// Builds the expected frames from triples of value, duration and no-interrupt flag: {4, 6, 1} is
// cell 4 for 6 frames, not interruptible.
std::vector<cAnimeFrame> Frames(std::initializer_list<std::array<int32_t, 3>> list)
{
    std::vector<cAnimeFrame> out;
    for (const auto& f : list) {
        cAnimeFrame a;
        a.m_nValue = f[0];
        a.m_nDuration = f[1];
        a.m_bNoInterrupt = f[2];
        out.push_back(a);
    }
    return out;
}

// The time is in tenths of a second, and each tenth becomes 6 frames in the built tables. The run
// flag turns up there as the frame's no-interrupt flag.
cDbAnimePattern Pattern(int32_t cell, int32_t time, int32_t run)
{
    cDbAnimePattern p;
    p.m_nCell = cell;
    p.m_nTime = time;
    p.m_bRunCommand = run;
    return p;
}

// Effect patterns have no run flag here, so their frames are expected to be interruptible, except
// in entry 0.
cDbEffectPattern EffectPattern(int32_t cell, int32_t time)
{
    cDbEffectPattern p;
    p.m_nCell = cell;
    p.m_nTime = time;
    return p;
}

} // namespace

TEST(DatabaseLoad, DefaultTables)
{
    DatabaseGuard g;
    const cDatabase& db = Database;
    // In table order: one animation set and one sword type, two records in each of the other
    // tables. The missing-file test relies on the same numbers.
    EXPECT_EQ(std::vector<int32_t>({1, 2, 2, 1, 2, 2, 2, 2, 2, 2}), Counts(db));
    // The reversed tables are not part of the defaults; they are filled later by copying the
    // forward ones.
    EXPECT_TRUE(db.m_CharaEffectsRev.empty());
    EXPECT_TRUE(db.m_ScrEffectsRev.empty());

    const cDbAnimeSet& set = db.m_AnimeSets.At(0);
    EXPECT_EQ(4, set.m_nInvincibleShift);
    EXPECT_EQ(8, set.m_nBlockShift);
    EXPECT_EQ(0, set.m_nFlyShift);
    ASSERT_EQ(4, set.m_Slots.Count());
    EXPECT_EQ("立ち", set.m_Slots.At(0).m_strName.Str());
    EXPECT_EQ("飛行移動", set.m_Slots.At(3).m_strName.Str());

    EXPECT_EQ("なし", db.m_Animes.At(0).m_strName.Str());
    EXPECT_EQ("アクションA", db.m_Animes.At(1).m_strName.Str());
    for (const cDbAnime& a : db.m_Animes) {
        EXPECT_EQ(1, a.m_bySampleKind);
        ASSERT_EQ(1, a.m_Patterns.Count());
        EXPECT_EQ(1, a.m_Patterns.At(0).m_nTime);
    }
    const cDbSwordType& sword = db.m_SwordTypes.At(0);
    ASSERT_EQ(1, sword.m_Positions.Count());
    EXPECT_EQ(1, sword.m_Positions.At(0).m_bFlipX);
    EXPECT_EQ(1, sword.m_Positions.At(0).m_nTime);
    for (const cDbEffect& e : db.m_Effects) {
        EXPECT_EQ(32, e.m_nWidth);
        EXPECT_EQ(32, e.m_nHeight);
        EXPECT_TRUE(e.m_Patterns.empty());
    }
    for (const cDbCharaEffect& e : db.m_CharaEffects) {
        EXPECT_EQ(1, e.m_nKind);
        for (int32_t p : e.m_Params)
            EXPECT_EQ(0, p);
    }
    for (const cDbScrEffect& e : db.m_ScrEffects)
        EXPECT_EQ(1, e.m_nKind);
    for (const cDbSound& s : db.m_Sounds) {
        EXPECT_TRUE(s.m_strName.IsEmpty());
        EXPECT_TRUE(s.m_strPath.IsEmpty());
    }
}

TEST(DatabaseLoad, DefaultSoundTableIs48BytesByteForByte)
{
    DatabaseGuard g;
    Bytes record;
    // Five 32-bit words make 20 bytes for a record with empty name and path. With the 8 bytes of
    // version and count, two records come to 8 + 2 * 20 = 48.
    record.u32(1).u32(0).u32(2).u32(1).u32(1);
    Bytes want;
    want.u32(666).u32(2).raw(record.b).raw(record.b);
    std::vector<uint8_t> got = TableBytes(Database.m_Sounds);
    EXPECT_EQ(48u, got.size());
    EXPECT_EQ(tw_test::Hex(want.b), tw_test::Hex(got));
}

TEST(DatabaseLoad, LoadAllReadsTheTenTablesAndFixesEffectZero)
{
    DatabaseGuard g;
    tw_test::TempDir dir;
    MakeDatabaseFolder();
    cDatabase db = ThreeOfEach();
    // Records 0 and 1 get the same kind, so the checks at the end can show that the fix clears
    // record 0 alone.
    db.m_CharaEffects.At(0).m_nKind = 7;
    db.m_CharaEffects.At(1).m_nKind = 7;
    db.m_ScrEffects.At(0).m_nKind = 9;
    db.m_ScrEffects.At(2).m_nKind = 9;
    // Joins the one pattern that a new animation already has, so the loaded record is expected to
    // hold two, with this one at index 1.
    db.m_Animes.At(2).m_Patterns.push_back(Pattern(3, 2, 1));
    db.m_Effects.At(1).m_Patterns.push_back(EffectPattern(5, 4));
    db.m_Sounds.At(1).m_strPath = "wave\\効果音.wav";
    WriteAll(db);

    CatchBoxes();
    tw_test::CloseCounter closes;
    ASSERT_TRUE(Database.LoadAll());
    EXPECT_TRUE(g_boxes.empty());
    EXPECT_EQ(0, closes.Count());
    // Ten elements of value 3. The parentheses matter: braces would make a list of the two numbers
    // 10 and 3.
    EXPECT_EQ(std::vector<int32_t>(10, 3), Counts(Database));
    EXPECT_EQ("set2", Database.m_AnimeSets.At(2).m_strName.Str());
    EXPECT_EQ("bgm1", Database.m_Bgms.At(1).m_strName.Str());
    EXPECT_EQ("wave\\効果音.wav", Database.m_Sounds.At(1).m_strPath.Str());
    ASSERT_EQ(2, Database.m_Animes.At(2).m_Patterns.Count());
    EXPECT_EQ(1, Database.m_Animes.At(2).m_Patterns.At(1).m_bRunCommand);
    ASSERT_EQ(1, Database.m_Effects.At(1).m_Patterns.Count());
    EXPECT_EQ(4, Database.m_Effects.At(1).m_Patterns.At(0).m_nTime);
    // Record 0 of the two effect tables stands for none; the others keep their kinds.
    EXPECT_EQ(0, Database.m_CharaEffects.At(0).m_nKind);
    EXPECT_EQ(7, Database.m_CharaEffects.At(1).m_nKind);
    EXPECT_EQ(0, Database.m_ScrEffects.At(0).m_nKind);
    EXPECT_EQ(9, Database.m_ScrEffects.At(2).m_nKind);
}

// Removes each of the ten files in turn and expects one error box naming it. The load runs in
// table order and gives up at the first failure, without undoing the tables already read.
TEST(DatabaseLoad, MissingFileStopsTheLoadAtThatTable)
{
    const std::vector<int32_t> defaults = {1, 2, 2, 1, 2, 2, 2, 2, 2, 2};
    for (int missing = 0; missing < DB_TABLE_COUNT; ++missing) {
        SCOPED_TRACE(DatabasePath(missing));
        // Made inside the loop, so each pass starts from the default tables and not from what the
        // pass before it loaded.
        DatabaseGuard g;
        tw_test::TempDir dir;
        MakeDatabaseFolder();
        cDatabase db = ThreeOfEach();
        WriteAll(db);
        ASSERT_TRUE(SysDeleteFile(DatabasePath(missing)));

        CatchBoxes();
        EXPECT_FALSE(Database.LoadAll());
        ASSERT_EQ(1u, g_boxes.size());
        EXPECT_EQ(std::string("エラー|") + DatabasePath(missing) + " のロードに失敗！", g_boxes[0]);
        // Tables before the missing one come from their files, the rest stay at their defaults.
        // With table 3 missing this gives {3, 3, 3, 1, 2, 2, 2, 2, 2, 2}.
        std::vector<int32_t> want = defaults;
        for (int t = 0; t < missing; ++t)
            want[t] = 3;
        EXPECT_EQ(want, Counts(Database));
        // No fix after a failed load: the default kind 1 of record 0 stays.
        EXPECT_EQ(1, Database.m_CharaEffects.At(0).m_nKind);
    }
}

TEST(DatabaseLoad, TableReaderResizesToTheFilesCount)
{
    DatabaseGuard g;
    tw_test::TempDir dir;
    MakeDatabaseFolder();

    // Three music records are loaded into the two defaults and an appended one.
    cCheckedVector<cDbBgm> three(3);
    three.At(2).m_strPath = "bgm\\c.mid";
    std::vector<uint8_t> bytes = TableBytes(three);
    cDataFile f3 = cDataFile::FromBytes(bytes);
    uint32_t version;
    // ReadDatabaseTable starts at the record count, so the version word has to be taken off first.
    // It goes into g_nFileVersion, which tells the records' loaders what the file contains.
    ASSERT_TRUE(f3.ReadU32(version));
    g_nFileVersion = version;
    ASSERT_TRUE(ReadDatabaseTable(f3, Database.m_Bgms));
    ASSERT_EQ(3, Database.m_Bgms.Count());
    EXPECT_EQ("bgm\\c.mid", Database.m_Bgms.At(2).m_strPath.Str());

    // One record leaves one record.
    cCheckedVector<cDbBgm> one(1);
    // The table now holds three records from the step above, so this read has to shrink it.
    bytes = TableBytes(one);
    cDataFile f1 = cDataFile::FromBytes(bytes);
    ASSERT_TRUE(f1.ReadU32(version));
    g_nFileVersion = version;
    ASSERT_TRUE(ReadDatabaseTable(f1, Database.m_Bgms));
    EXPECT_EQ(1, Database.m_Bgms.Count());

    // A member that an older file lacks keeps the value of the table's own
    // record, and the class default in an appended record. Animation sets
    // gained the fly shift in version 119.
    Database.m_AnimeSets.At(0).m_nFlyShift = 5;
    Bytes old;
    // Laid out by hand, because TableBytes writes the current record format. Version 118 and two
    // records come first; in each record the 9 is the block shift checked below, and the last 4 is
    // the number of slots that follow.
    old.u32(118).u32(2);
    for (int i = 0; i < 2; ++i) {
        old.u32(2).i32(6).i32(9).u32(1).str("old").u32(4);
        for (int s = 0; s < 4; ++s)
            old.u32(3).u16(0).u8(1).u16(0).u32(1).str("a").u32(0);
    }
    ASSERT_TRUE(tw_test::WriteFileBytes(DatabasePath(DB_ANIMESET), old.b));
    // Opening by path reads the version word itself and sets g_nFileVersion, so the file already
    // stands at the record count, unlike the in-memory files above.
    cDataFile* file = OpenDataFileForRead(DatabasePath(DB_ANIMESET));
    ASSERT_NE(nullptr, file);
    EXPECT_EQ(118u, g_nFileVersion);
    EXPECT_TRUE(ReadDatabaseTable(*file, Database.m_AnimeSets));
    CloseDataFile(file);
    // The default table has one animation set, so record 0 is read over an existing record and
    // record 1 is appended.
    ASSERT_EQ(2, Database.m_AnimeSets.Count());
    EXPECT_EQ(5, Database.m_AnimeSets.At(0).m_nFlyShift);
    EXPECT_EQ(0, Database.m_AnimeSets.At(1).m_nFlyShift);
    EXPECT_EQ(9, Database.m_AnimeSets.At(1).m_nBlockShift);
    // The bytes written above contain no such name, so it comes from the default slots of a new
    // animation set, which the load leaves in place where the file says nothing.
    EXPECT_EQ("飛行", Database.m_AnimeSets.At(1).m_Slots.At(2).m_strName.Str());
}

TEST(DatabaseLoad, DamagedOrEmptyTableIsRefusedAndKeepsItsRecords)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    cCheckedVector<cDbPicture> two(2);
    two.At(1).m_strName = "new";
    std::vector<uint8_t> whole = TableBytes(two);
    // Loses the last three bytes, so the count still promises two records while the second one
    // ends too early and the first can be read in full.
    std::vector<uint8_t> cut(whole.begin(), whole.end() - 3);
    Case cases[] = {
        {"no records", Bytes().u32(666).u32(0).b},
        {"cut short", cut},
        {"count beyond the file", Bytes().u32(666).u32(1000000).b},
        {"no count", Bytes().u32(666).b},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DatabaseGuard g;
        tw_test::TempDir dir;
        MakeDatabaseFolder();
        cDatabase db = ThreeOfEach();
        WriteAll(db);
        ASSERT_TRUE(tw_test::WriteFileBytes(DatabasePath(DB_PICTURE), c.bytes));
        // Changed in memory and not in the file. If the reader overwrote the table before it knew
        // that the whole file was good, as with the intact first record of the cut file, this name
        // would be lost.
        Database.m_Pictures.At(0).m_strName = "kept";
        CatchBoxes();
        tw_test::CloseCounter closes;
        EXPECT_FALSE(Database.LoadAll());
        ASSERT_EQ(1u, g_boxes.size());
        EXPECT_EQ(std::string("エラー|") + DatabasePath(DB_PICTURE) + " のロードに失敗！", g_boxes[0]);
        ASSERT_EQ(2, Database.m_Pictures.Count());
        EXPECT_EQ("kept", Database.m_Pictures.At(0).m_strName.Str());
        // The screen effects come before the pictures and are loaded; the sounds come after them
        // and keep their two defaults.
        EXPECT_EQ(3, Database.m_ScrEffects.Count());
        EXPECT_EQ(2, Database.m_Sounds.Count());
        EXPECT_EQ(0, closes.Count());
    }
}

TEST(DatabaseLoad, CarriageReturnsAreStrippedInTheGame)
{
    DatabaseGuard g;
    tw_test::TempDir dir;
    MakeDatabaseFolder();
    cDatabase db = ThreeOfEach();
    db.m_Pictures.At(1).m_strName = "a\r\nb";
    db.m_AnimeSets.At(0).m_Slots.At(1).m_strName = "c\r\nd";
    WriteAll(db);
    // Switched on after WriteAll, so the same files serve both loads and the difference comes from
    // reading alone.
    g_bStripCR = true;
    ASSERT_TRUE(Database.LoadAll());
    EXPECT_EQ("a\nb", Database.m_Pictures.At(1).m_strName.Str());
    // Names nested inside a record, here of a slot in an animation set, are stripped as well.
    EXPECT_EQ("c\nd", Database.m_AnimeSets.At(0).m_Slots.At(1).m_strName.Str());

    g_bStripCR = false;
    // The carriage return is back after this load, which shows that stripping changed the strings
    // in memory and not the files.
    ASSERT_TRUE(Database.LoadAll());
    EXPECT_EQ("a\r\nb", Database.m_Pictures.At(1).m_strName.Str());
}

TEST(FrameTables, AnimationAndEffectFramesOfTheExamples)
{
    DatabaseGuard g;
    cDatabase& db = Database;
    // Grows the table from two to six; animation 1 stays at its default of one pattern with time
    // 1, which is checked below as well.
    db.m_Animes.resize(6);
    cCheckedVector<cDbAnimePattern> three;
    three.push_back(Pattern(3, 2, 0));
    three.push_back(Pattern(4, 1, 1));
    three.push_back(Pattern(5, 3, 0));
    db.m_Animes.At(5).m_Patterns = three;
    db.m_Animes.At(0).m_Patterns = three;
    db.m_Animes.At(4).m_Patterns.clear();
    db.m_Effects.resize(4);
    db.m_Effects.At(3).m_Patterns.push_back(EffectPattern(2, 1));
    db.m_Effects.At(3).m_Patterns.push_back(EffectPattern(0, 4));
    db.m_Effects.At(0).m_Patterns.push_back(EffectPattern(7, 9));

    // Local tables, so the global frame tables keep their content.
    cCheckedVector<cAnimeSequence> anime, effect;
    BuildAnimeFrameTables(anime);
    BuildEffectFrameTables(effect);
    ASSERT_EQ(6, anime.Count());
    ASSERT_EQ(4, effect.Count());
    // Times 2, 1 and 3 become 12, 6 and 18 frames at 6 frames a tenth, and an end frame of value
    // -4 and duration 0 closes the sequence.
    EXPECT_EQ(Frames({{3, 12, 0}, {4, 6, 1}, {5, 18, 1}, {-4, 0, 0}}), anime.At(5).Raw());
    // Entry 0 is built differently from the same three patterns: durations of 0, no interruption,
    // and the end code -2 in place of -4.
    EXPECT_EQ(Frames({{3, 0, 1}, {4, 0, 1}, {5, 0, 1}, {-2, 0, 1}}), anime.At(0).Raw());
    // Without patterns the end frame is still there, so a sequence is not empty.
    EXPECT_EQ(Frames({{-4, 0, 0}}), anime.At(4).Raw());
    EXPECT_EQ(Frames({{0, 6, 0}, {-4, 0, 0}}), anime.At(1).Raw());
    EXPECT_EQ(Frames({{2, 6, 0}, {0, 24, 0}, {-4, 0, 0}}), effect.At(3).Raw());
    EXPECT_EQ(Frames({{7, 0, 1}, {-2, 0, 1}}), effect.At(0).Raw());
    EXPECT_EQ(Frames({{-4, 0, 0}}), effect.At(1).Raw());

    db.m_Animes.At(0).m_Patterns.clear();
    // Built into the table that still holds the earlier result: the four old frames of entry 0
    // must give way to its end frame, not stay in front of it.
    BuildAnimeFrameTables(anime);
    EXPECT_EQ(Frames({{-2, 0, 1}}), anime.At(0).Raw());

    // Times beyond 32 bits of frames are kept at the limit.
    EXPECT_EQ(59994, TenthsToFrames(9999));
    // Six times this value does not fit into 32 bits, so the result stays at the limit instead of
    // wrapping round to a negative duration.
    EXPECT_EQ(INT32_MAX, TenthsToFrames(INT32_MAX));
    EXPECT_EQ(INT32_MIN, TenthsToFrames(INT32_MIN));

    // Animation 5 played: 3 for 11 calls, 4 for 6 (not interruptible), 5 for
    // 18, then the end code for good.
    cAnimePlayer p;
    cCheckedVector<cAnimeSequence> one;
    one.push_back(anime.At(5));
    p.SetSequences(one);
    std::vector<int32_t> got, want;
    // The first cell has a duration of 12 but is returned by 11 calls; the later cells last their
    // full 6 and 18. Together that is 35 calls, and five more show that the end code repeats.
    want.insert(want.end(), 11, 3);
    want.insert(want.end(), 6, 4);
    want.insert(want.end(), 18, 5);
    want.insert(want.end(), 5, -4);
    for (size_t i = 0; i < want.size(); ++i) {
        got.push_back(p.Update());
        // Calls 11 to 16, counted from 0, return cell 4, so call 12 lies inside the frame that
        // cannot be interrupted. Start has to refuse with 0, and the comparison after the loop
        // shows that the sequence went on unchanged.
        if (i == 12) {
            EXPECT_EQ(0, p.Start(0, 0));
        }
    }
    EXPECT_EQ(want, got);
}

TEST(EffectEntries, ReversedEntriesComeFromTheCopiedRecords)
{
    DatabaseGuard g;
    cDbCharaEffect& c = Database.m_CharaEffects.At(1);
    c.m_nKind = 1;
    c.m_Params[0] = 5;
    c.m_Params[1] = 0;
    c.m_Params[2] = 32;
    // Copies the records into the reversed tables and builds the entries from both, so it has to
    // come after the parameters are set.
    BuildDatabaseRunTimeTables();

    const cDbCharaEffect& copy = Database.m_CharaEffectsRev.At(1);
    // Start and end are exchanged in the copy, while the forward record keeps 0 and 32. Both
    // directions can therefore be used side by side.
    EXPECT_EQ(32, copy.m_Params[1]);
    EXPECT_EQ(0, copy.m_Params[2]);
    EXPECT_EQ(0, Database.m_CharaEffects.At(1).m_Params[1]);
    EXPECT_EQ(32, Database.m_CharaEffects.At(1).m_Params[2]);

    ASSERT_EQ(2, CharaEffectEntries.Count());
    ASSERT_EQ(2, CharaEffectEntriesRev.Count());
    const cEffectEntry& fwd = CharaEffectEntries.At(1);
    const cEffectEntry& rev = CharaEffectEntriesRev.At(1);
    EXPECT_EQ(1, fwd.m_nIndex);
    // An entry holds the address of a record in the database table, not a copy of it, so the
    // record must stay where it is while the entry is in use.
    EXPECT_EQ(&Database.m_CharaEffects.At(1), fwd.m_pRecord);
    EXPECT_EQ(&Database.m_CharaEffectsRev.At(1), rev.m_pRecord);
    EXPECT_EQ(0, fwd.m_nStart);
    EXPECT_EQ(32, fwd.m_nEnd);
    EXPECT_DOUBLE_EQ(0.0, fwd.m_dValue);
    // A time of 5 tenths is 30 frames, so the way from 0 to 32 is covered in steps of 32 / 30.
    EXPECT_DOUBLE_EQ(32.0 / 30.0, fwd.m_dStep);
    EXPECT_EQ(32, rev.m_nStart);
    EXPECT_EQ(0, rev.m_nEnd);
    EXPECT_DOUBLE_EQ(32.0, rev.m_dValue);
    // The step is a size without a sign: it stays positive although this entry runs from 32 down
    // to 0.
    EXPECT_DOUBLE_EQ(32.0 / 30.0, rev.m_dStep);
}

TEST(EffectEntries, CharacterEffectKinds)
{
    // In the first two rows 10 tenths are 60 frames and the way from 4 to 24 is 20, so the step is
    // 20 / 60; reversed, the entry starts at 24 and the record's parameters 1 and 2 change places.
    // Kind 16 has a time of 2, so its step is 3 / 12.
    struct Case {
        int32_t kind;
        int32_t params[5];
        bool reversed;
        int32_t start, end;
        double value, step;
        int32_t p1, p2;  // the record's parameters 1 and 2 afterwards
    } cases[] = {
        {3, {10, 4, 24, 4, 0}, false, 4, 24, 4, 20.0 / 60, 4, 24},
        {3, {10, 4, 24, 4, 0}, true, 24, 4, 24, 20.0 / 60, 24, 4},
        {12, {10, 100, 5, 3, -3}, true, 5, 100, 5, 95.0 / 60, 5, 100},
        {16, {2, 1, 4, 0, 0}, true, 4, 1, 4, 3.0 / 12, 4, 1},
        {6, {10, 2, 0, 0, 0}, true, 0, 10, 0, 1.0 / 6, 2, 0},    // blink: fixed, not exchanged
        {14, {7, 9999, 0, 0, 0}, false, 0, 7, 0, 1.0 / 6, 9999, 0},
        {0, {10, 1, 2, 0, 0}, true, 0, 0, 0, 0, 1, 2},           // none: nothing built
        {17, {10, 1, 2, 0, 0}, true, 0, 0, 0, 0, 1, 2},
        // A run time of 0 (the default records) or less cannot be divided by:
        // the whole change in one step, at least 1.
        {1, {0, 0, 0, 0, 0}, false, 0, 0, 0, 1.0, 0, 0},
        {1, {0, 0, 32, 0, 0}, true, 32, 0, 32, 32.0, 32, 0},
        {11, {-4, 32, 64, 0, 0}, false, 32, 64, 32, 32.0, 32, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << (c.reversed ? " reversed" : ""));
        DatabaseGuard g;
        cDbCharaEffect& r = Database.m_CharaEffects.At(1);
        r.m_nKind = c.kind;
        for (int p = 0; p < 5; ++p)
            r.m_Params[p] = c.params[p];
        // The entry is built directly here, without BuildDatabaseRunTimeTables, so the reversed
        // table has to be filled by hand. After SetDefault it is empty and has no record 1.
        Database.m_CharaEffectsRev = Database.m_CharaEffects;
        cEffectEntry e;
        BuildCharaEffectEntry(e, 1, c.reversed ? 1 : 0);
        // Building writes the exchange into the record it uses, so the parameters are read back
        // from the table of that direction.
        const cDbCharaEffect& used = c.reversed ? Database.m_CharaEffectsRev.At(1) : Database.m_CharaEffects.At(1);
        EXPECT_EQ(&used, e.m_pRecord);
        EXPECT_EQ(c.start, e.m_nStart);
        EXPECT_EQ(c.end, e.m_nEnd);
        EXPECT_DOUBLE_EQ(c.value, e.m_dValue);
        EXPECT_DOUBLE_EQ(c.step, e.m_dStep);
        EXPECT_EQ(c.p1, used.m_Params[1]);
        EXPECT_EQ(c.p2, used.m_Params[2]);
    }
}

TEST(EffectEntries, ScreenEffectKinds)
{
    // Kind 1 reversed exchanges parameters 1 and 2 with 3 and 4, so {0, 0, 640, 100} becomes {640,
    // 100, 0, 0} and the two states start at 640 and 100. Kind 6 exchanges just 1 and 2, and kinds
    // 2, 8 and 14 leave the parameters alone. Kind 9 has a time of 0 and so takes its whole 1440
    // in one step.
    struct Case {
        int32_t kind;
        int32_t params[5];
        bool reversed;
        double value, step;
        int32_t state1, state2;
        int32_t after[4];  // parameters 1 to 4 of the used record afterwards
    } cases[] = {
        {1, {10, 0, 0, 640, 100}, false, 0, 1.0 / 6, 0, 0, {0, 0, 640, 100}},
        {1, {10, 0, 0, 640, 100}, true, 0, 1.0 / 6, 640, 100, {640, 100, 0, 0}},
        {2, {10, 4, 4, 0, 0}, true, 0, 1.0 / 6, 0, 0, {4, 4, 0, 0}},
        {8, {10, 10, 0, 0, 0}, true, 0, 1.0 / 6, 0, 0, {10, 0, 0, 0}},
        {6, {10, 0, 640, 4, 8}, true, 640, 640.0 / 60, 0, 0, {640, 0, 4, 8}},
        {13, {10, 1, 60, 0, 0}, false, 1, 59.0 / 60, 0, 0, {1, 60, 0, 0}},
        {9, {0, 0, 1440, 0, 0}, false, 0, 1440.0, 0, 0, {0, 1440, 0, 0}},
        {14, {10, 1, 2, 3, 4}, true, 0, 0, 0, 0, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << (c.reversed ? " reversed" : ""));
        DatabaseGuard g;
        cDbScrEffect& r = Database.m_ScrEffects.At(1);
        r.m_nKind = c.kind;
        for (int p = 0; p < 5; ++p)
            r.m_Params[p] = c.params[p];
        Database.m_ScrEffectsRev = Database.m_ScrEffects;
        cEffectEntry e;
        BuildScrEffectEntry(e, 1, c.reversed ? 1 : 0);
        const cDbScrEffect& used = c.reversed ? Database.m_ScrEffectsRev.At(1) : Database.m_ScrEffects.At(1);
        EXPECT_EQ(&used, e.m_pRecord);
        EXPECT_EQ(1, e.m_nIndex);
        EXPECT_DOUBLE_EQ(c.value, e.m_dValue);
        EXPECT_DOUBLE_EQ(c.step, e.m_dStep);
        EXPECT_EQ(c.state1, e.m_nState1);
        EXPECT_EQ(c.state2, e.m_nState2);
        // Parameter 0 is not compared, so after[0] belongs to parameter 1 and the index is shifted
        // by one.
        for (int p = 0; p < 4; ++p)
            EXPECT_EQ(c.after[p], used.m_Params[p + 1]) << "parameter " << p + 1;
    }
}

TEST(EffectEntries, StartUpOnDefaultDataIsFiniteAndPlays)
{
    DatabaseGuard g;
    tw_test::CloseCounter closes;
    // Comes before the build, so the entries and the reversed copies are made from the records as
    // FixUp leaves them.
    Database.FixUp();
    BuildDatabaseRunTimeTables();
    ASSERT_EQ(2, CharaEffectEntries.Count());
    for (const auto* table : {&CharaEffectEntries, &CharaEffectEntriesRev, &ScrEffectEntries, &ScrEffectEntriesRev})
        for (const cEffectEntry& e : *table) {
            // The default records have a time of 0, and a plain division by it would give infinity
            // or not-a-number here.
            EXPECT_TRUE(std::isfinite(e.m_dStep));
            EXPECT_TRUE(std::isfinite(e.m_dValue));
        }
    // The default character effect 1 (kind 1, time 0) passes its end in one step.
    EXPECT_DOUBLE_EQ(1.0, CharaEffectEntries.At(1).m_dStep);
    // Every default animation and effect plays without stepping past its end.
    for (const auto* tables : {&AnimeFrameTables, &EffectFrameTables})
        for (const cAnimeSequence& seq : *tables) {
            cAnimePlayer p;
            cCheckedVector<cAnimeSequence> one;
            one.push_back(seq);
            p.SetSequences(one);
            // A default animation lasts 6 frames, so 30 updates run well past the end and show
            // that the player stays on the end frame.
            for (int i = 0; i < 30; ++i)
                p.Update();
        }
    // An index outside a table would have been reported and counted during the build or the
    // playing above.
    EXPECT_EQ(0, closes.Count());
}
