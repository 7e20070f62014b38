// The editor's loading and saving of the ten database tables.
#include <functional>
#include <string>

#include "editor/data/EdDatabase.h"
#include "game/data/DataPaths.h"
#include "tests/editor/data/EdTestSupport.h"

using namespace ed_test;

namespace {

// Fixture for the tests of LoadAllTables and SaveAll. It works on the global Database, which SetUp
// resets to its defaults so that sizes and values left by an earlier test do not leak in, and on
// table files below data\database.
class EdDatabase : public EditorDataTest {
protected:
    void SetUp() override
    {
        EditorDataTest::SetUp();
        ASSERT_TRUE(SysCreateDirectory("data"));
        ASSERT_TRUE(SysCreateDirectory("data\\database"));
        Database.SetDefault();
    }
    // As a member it is built before SetUp runs, so it is in place when the folders are made, and
    // it lasts until the test object is destroyed.
    tw_test::TempDir m_dir;
};

// A table file as a program of `version` wrote it.
template <class T>
void WriteTable(eDbTable which, cCheckedVector<T>& table, uint32_t version = kDataVersion)
{
    uint32_t saved = g_nDataVersion;
    // The version is a global that the writing code reads, so it is set before the open and put
    // back after the close. Both the file and its records then follow `version`, and later writes
    // use the current one again.
    g_nDataVersion = version;
    cDataFile* f = OpenDataFileForWrite(DatabasePath(which));
    ASSERT_NE(nullptr, f);
    EXPECT_TRUE(WriteRecordTable(*f, table));
    EXPECT_TRUE(CloseDataFile(f));
    g_nDataVersion = saved;
}

// The ten files of a default database.
void WriteDefaultTables()
{
    // A fresh local database is the source, not the global one, so changes a test made to Database
    // never reach these files.
    cDatabase d;
    WriteTable(DB_ANIMESET, d.m_AnimeSets);
    WriteTable(DB_ANIME, d.m_Animes);
    WriteTable(DB_CHARAEXCBMP, d.m_CharaExcBmps);
    WriteTable(DB_SWORDTYPE, d.m_SwordTypes);
    WriteTable(DB_EFFECT, d.m_Effects);
    WriteTable(DB_CHARAEFFECT, d.m_CharaEffects);
    WriteTable(DB_SCREFFECT, d.m_ScrEffects);
    WriteTable(DB_PICTURE, d.m_Pictures);
    WriteTable(DB_SOUND, d.m_Sounds);
    WriteTable(DB_BGM, d.m_Bgms);
}

// A printf format whose one %s takes the table's path as the message shows it, with backslashes.
const char* kLoadError = "%s の読み込みに失敗しました！\nこのファイルが存在しない場合は「default」フォルダから「data」フォルダへ同名のファイルをコピーして下さい。";

std::string LoadErrorBox(const char* path)
{
    char text[1024];
    std::snprintf(text, sizeof text, kLoadError, path);
    // A caught box reads as title, bar, text, so the title goes in front to allow a comparison of
    // the whole string.
    return std::string("エラー|") + text;
}

} // namespace

// The fix-ups of older table files, read through the editor's load.
TEST_F(EdDatabase, OlderTableFilesReadWithTheirFixUps)
{
    // One case per older format or fix-up. `write` replaces a single table file of an otherwise
    // default set, and `check` looks at the database after the load. Cases come in pairs where a
    // version is the boundary, one on each side of it.
    struct Case {
        const char* what;
        std::function<void()> write;
        std::function<void(cDatabase&)> check;
    } cases[] = {
        {"AnimeSet 118, two slots",
         [] {
             cCheckedVector<cDbAnimeSet> t(2);
             for (auto& s : t) {
                 // A set starts with four slots; cutting it to two gives the shape that the load
                 // has to fill up again.
                 s.m_Slots.resize(2);
                 s.m_Slots.At(0).m_strName = "歩き";
                 s.m_nFlyShift = 7;  // not in a version-118 file
             }
             WriteTable(DB_ANIMESET, t, 118);
         },
         [](cDatabase& d) {
             ASSERT_EQ(2, d.m_AnimeSets.Count());
             for (auto& s : d.m_AnimeSets) {
                 // The two stored slots stay in front and the two flying slots are added at index
                 // 2 and 3, the last with one pattern of its own.
                 ASSERT_EQ(4, s.m_Slots.Count());
                 EXPECT_EQ(cString("歩き"), s.m_Slots.At(0).m_strName);
                 EXPECT_EQ(cString("飛行"), s.m_Slots.At(2).m_strName);
                 EXPECT_EQ(cString("飛行移動"), s.m_Slots.At(3).m_strName);
                 EXPECT_EQ(1, s.m_Slots.At(3).m_Patterns.Count());
             }
             // The first set was the table's own, the second a new default one.
             EXPECT_EQ(0, d.m_AnimeSets.At(1).m_nFlyShift);
         }},
        {"AnimeSet 127, four slots named otherwise",
         [] {
             cCheckedVector<cDbAnimeSet> t(1);
             // The count is already four here, so nothing is added: slots 0 and 1 keep "x", and
             // slots 2 and 3 are renamed.
             for (int i = 0; i < 4; ++i)
                 t.At(0).m_Slots.At(i).m_strName = "x";
             WriteTable(DB_ANIMESET, t, 127);
         },
         [](cDatabase& d) {
             auto& slots = d.m_AnimeSets.At(0).m_Slots;
             ASSERT_EQ(4, slots.Count());
             EXPECT_EQ(cString("x"), slots.At(0).m_strName);
             EXPECT_EQ(cString("x"), slots.At(1).m_strName);
             EXPECT_EQ(cString("飛行"), slots.At(2).m_strName);
             EXPECT_EQ(cString("飛行移動"), slots.At(3).m_strName);
         }},
        {"Picture 152, flag 1",
         [] {
             cCheckedVector<cDbPicture> t(2);
             // Version 152 and the next case's 153 store the same flag. The load drops it to 0 for
             // 152 and keeps the 1 for 153.
             t.At(1).m_bSameAsFileName = 1;
             WriteTable(DB_PICTURE, t, 152);
         },
         [](cDatabase& d) { EXPECT_EQ(0, d.m_Pictures.At(1).m_bSameAsFileName); }},
        {"Picture 153, flag 1",
         [] {
             cCheckedVector<cDbPicture> t(2);
             t.At(1).m_bSameAsFileName = 1;
             WriteTable(DB_PICTURE, t, 153);
         },
         [](cDatabase& d) { EXPECT_EQ(1, d.m_Pictures.At(1).m_bSameAsFileName); }},
        {"CharaEffect 510, kind 4",
         [] {
             cCheckedVector<cDbCharaEffect> t(2);
             // For kind 4 a file of version 510 gets 2 in parameter 4, while one of version 511
             // keeps its stored 0.
             t.At(1).m_nKind = 4;
             WriteTable(DB_CHARAEFFECT, t, 510);
         },
         [](cDatabase& d) { EXPECT_EQ(2, d.m_CharaEffects.At(1).m_Params[4]); }},
        {"CharaEffect 511, kind 4",
         [] {
             cCheckedVector<cDbCharaEffect> t(2);
             t.At(1).m_nKind = 4;
             WriteTable(DB_CHARAEFFECT, t, 511);
         },
         [](cDatabase& d) { EXPECT_EQ(0, d.m_CharaEffects.At(1).m_Params[4]); }},
        {"Anime 54",
         [] {
             cCheckedVector<cDbAnime> t(3);
             for (auto& a : t) {
                 // The values 9, 3 and 4 differ from the expected 0, 1 and 0, so the check shows
                 // that the load of a version 54 file does not take them over in any of the three
                 // records.
                 a.m_wSampleNo = 9;
                 a.m_bySampleKind = 3;
                 a.m_wSampleCell = 4;
             }
             WriteTable(DB_ANIME, t, 54);
         },
         [](cDatabase& d) {
             ASSERT_EQ(3, d.m_Animes.Count());
             for (auto& a : d.m_Animes) {
                 EXPECT_EQ(0, a.m_wSampleNo);
                 EXPECT_EQ(1, a.m_bySampleKind);
                 EXPECT_EQ(0, a.m_wSampleCell);
             }
         }},
        {"record 0 of both effect tables",
         [] {
             // Written with the current version, so the reset of record 0 to kind 0 does not
             // depend on the file being old.
             cCheckedVector<cDbCharaEffect> c(2);
             c.At(0).m_nKind = 5;
             WriteTable(DB_CHARAEFFECT, c);
             cCheckedVector<cDbScrEffect> s(2);
             s.At(0).m_nKind = 9;
             WriteTable(DB_SCREFFECT, s);
         },
         [](cDatabase& d) {
             EXPECT_EQ(0, d.m_CharaEffects.At(0).m_nKind);
             EXPECT_EQ(0, d.m_ScrEffects.At(0).m_nKind);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The default files come first and the case then overwrites its own. This also removes the
        // old table left by the case before, which could otherwise disturb the next load.
        WriteDefaultTables();
        c.write();
        cDatabase& d = Database;
        d.SetDefault();
        BoxCatcher boxes;
        // An assertion, because the checks index into the tables and make no sense after a failed
        // load.
        ASSERT_TRUE(LoadAllTables(d));
        EXPECT_TRUE(boxes.Boxes().empty());
        c.check(d);
    }
}

TEST_F(EdDatabase, AMissingTableStopsTheLoadWithTheEditorsMessage)
{
    WriteDefaultTables();
    // The row counts tell how far the load got. AnimeSet and SwordType come before Effect and take
    // 3 and 4 from their files; Effect and Bgm keep the 5 and 6 set in memory.
    cCheckedVector<cDbAnimeSet> sets(3);
    WriteTable(DB_ANIMESET, sets);
    cCheckedVector<cDbSwordType> swords(4);
    WriteTable(DB_SWORDTYPE, swords);
    ASSERT_TRUE(SysDeleteFile(DatabasePath(DB_EFFECT)));

    cDatabase& d = Database;
    d.m_Effects.resize(5);
    d.m_Bgms.resize(6);
    // A nonzero kind in record 0 is what FixUp would reset, so it serves as the mark that the
    // failed load stopped before that step.
    d.m_CharaEffects.At(0).m_nKind = 5;
    BoxCatcher boxes;
    EXPECT_FALSE(LoadAllTables(d));
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ(LoadErrorBox("data\\database\\Effect.dat"), boxes.Boxes()[0]);
    EXPECT_EQ(3, d.m_AnimeSets.Count());
    EXPECT_EQ(4, d.m_SwordTypes.Count());
    EXPECT_EQ(5, d.m_Effects.Count());
    EXPECT_EQ(6, d.m_Bgms.Count());
    EXPECT_EQ(5, d.m_CharaEffects.At(0).m_nKind);  // FixUp did not run
}

// Every table needs its record 0 (the game refuses an empty table too), so a
// count of 0 is a damaged file: reported, the table kept.
TEST_F(EdDatabase, AnEmptyOrDamagedTableIsRefused)
{
    for (bool empty : {true, false}) {
        WriteDefaultTables();
        if (empty) {
            cCheckedVector<cDbScrEffect> none;
            WriteTable(DB_SCREFFECT, none);
        } else {
            // The count promises two records but a single word follows, so reading runs out of
            // data.
            ASSERT_TRUE(tw_test::WriteFileBytes(DatabasePath(DB_SCREFFECT), Bytes().u32(666).u32(2).u32(2).b));
        }
        cDatabase& d = Database;
        d.SetDefault();
        // Three records match neither the 0 nor the 2 in the bad files, so a table replaced by
        // mistake would be noticed.
        d.m_ScrEffects.resize(3);
        BoxCatcher boxes;
        EXPECT_FALSE(LoadAllTables(d));
        ASSERT_EQ(1u, boxes.Boxes().size());
        EXPECT_EQ(LoadErrorBox("data\\database\\ScrEffect.dat"), boxes.Boxes()[0]);
        EXPECT_EQ(3, d.m_ScrEffects.Count());
    }
    // FixUp leaves an empty table alone.
    cDatabase d;
    // FixUp resets record 0 of both effect tables, so it has to check for an empty table before it
    // indexes.
    d.m_CharaEffects.clear();
    d.m_ScrEffects.clear();
    d.FixUp();
    EXPECT_TRUE(d.m_CharaEffects.empty());
}

TEST_F(EdDatabase, SaveAllWritesTheTenTablesAfterFixUp)
{
    cDatabase& d = Database;
    d.m_CharaEffects.At(0).m_nKind = 5;
    d.m_ScrEffects.At(0).m_nKind = 3;
    d.m_Sounds.At(1).m_strName = "爆発\r\n音";
    d.m_Bgms.resize(7);
    BoxCatcher boxes;
    ASSERT_TRUE(SaveAll(d));
    EXPECT_TRUE(boxes.Boxes().empty());
    // FixUp works on the database handed to SaveAll, so the caller's records change too, not just
    // the files.
    EXPECT_EQ(0, d.m_CharaEffects.At(0).m_nKind);
    EXPECT_EQ(0, d.m_ScrEffects.At(0).m_nKind);
    for (int t = 0; t < DB_TABLE_COUNT; ++t) {
        // Each table must exist under its final name with no temporary file left beside it.
        EXPECT_TRUE(SysPathExists(DatabasePath(t))) << t;
        EXPECT_FALSE(SysPathExists((std::string(DatabasePath(t)) + ".new").c_str())) << t;
    }

    // What was saved loads back as it was, carriage returns included.
    cDatabase back;
    // Cleared first, so the seven records can only have come from the file.
    back.m_Bgms.clear();
    ASSERT_TRUE(LoadAllTables(back));
    EXPECT_EQ(7, back.m_Bgms.Count());
    EXPECT_EQ(cString("爆発\r\n音"), back.m_Sounds.At(1).m_strName);
    EXPECT_EQ(0, back.m_CharaEffects.At(0).m_nKind);
    // The bytes of the table files are the records' own.
    auto bytes = tw_test::ReadFileBytes(DatabasePath(DB_BGM));
    // The expected bytes are built in memory: the version word, then the table. The file must hold
    // exactly that, with nothing before, between or after.
    cDataFile expect = cDataFile::ToMemory();
    expect.WriteU32(kDataVersion);
    WriteRecordTable(expect, d.m_Bgms);
    EXPECT_EQ(expect.Bytes(), bytes);
}

// A table that cannot be written leaves its old file whole and is named; the
// other tables are still written.
TEST_F(EdDatabase, SaveAllReportsAFailedTableAndKeepsItsOldFile)
{
    WriteDefaultTables();
    const auto oldSound = tw_test::ReadFileBytes(DatabasePath(DB_SOUND));
    // The new file of Sound.dat cannot be created.
    ASSERT_TRUE(SysCreateDirectory("data\\database\\Sound.dat.new"));
    cDatabase& d = Database;
    // Each changed size differs from what is on disk, so the reload shows which tables were
    // written: Pictures 8 and Bgms 9 are new, while Sounds still has the 2 of its old file.
    d.m_Sounds.resize(9);
    d.m_Bgms.resize(9);
    d.m_Pictures.resize(8);
    {
        BoxCatcher boxes;
        EXPECT_FALSE(SaveAll(d));
        ASSERT_EQ(1u, boxes.Boxes().size());
        EXPECT_EQ(std::string("エラー|data\\database\\Sound.dat\nの保存に失敗しました！"), boxes.Boxes()[0]);
    }
    EXPECT_EQ(oldSound, tw_test::ReadFileBytes(DatabasePath(DB_SOUND)));
    cDatabase back;
    ASSERT_TRUE(LoadAllTables(back));
    EXPECT_EQ(8, back.m_Pictures.Count());
    EXPECT_EQ(2, back.m_Sounds.Count());
    EXPECT_EQ(9, back.m_Bgms.Count());

    // A file that cannot be replaced (here a folder in its place): the new
    // file is removed again and the folder stays.
    ASSERT_TRUE(SysDeleteFile(DatabasePath(DB_BGM)));
    ASSERT_TRUE(SysCreateDirectory(DatabasePath(DB_BGM)));
    {
        BoxCatcher boxes;
        EXPECT_FALSE(SaveAll(d));
        ASSERT_EQ(1u, boxes.Boxes().size());
        // The folder blocking Sound.dat is still there, so both tables fail. They share one box,
        // one path per line in table order.
        EXPECT_EQ(std::string("エラー|data\\database\\Sound.dat\ndata\\database\\Bgm.dat\nの保存に失敗しました！"),
                  boxes.Boxes()[0]);
    }
    EXPECT_TRUE(SysIsDirectory(DatabasePath(DB_BGM)));
    EXPECT_FALSE(SysPathExists("data\\database\\Bgm.dat.new"));
}

TEST_F(EdDatabase, SaveAllWithoutTheFolderWritesNothingAndSaysSo)
{
    ASSERT_TRUE(SysRemoveTree("data\\database"));
    BoxCatcher boxes;
    EXPECT_FALSE(SaveAll(Database));
    ASSERT_EQ(1u, boxes.Boxes().size());
    // The first and the last table are both named in a single box, so the save went on through the
    // list after its first failure.
    EXPECT_NE(std::string::npos, boxes.Boxes()[0].find("data\\database\\AnimeSet.dat\n"));
    EXPECT_NE(std::string::npos, boxes.Boxes()[0].find("data\\database\\Bgm.dat\nの保存に失敗しました！"));
    // SaveAll does not create the folder itself; a missing one stays missing.
    EXPECT_FALSE(SysPathExists("data\\database"));
}
