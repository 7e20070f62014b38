// What the editor writes, the game reads to an equal object, and the other
// way round, for every record class the two programs share here. The only
// differences are the settings: the game strips carriage returns and drops
// flows marked for test play only; the editor keeps both.
#include "editor/data/EdDatabase.h"
#include "editor/data/RecordCompare.h"
#include "game/data/DataPaths.h"
#include "tests/editor/data/EdTestSupport.h"

using namespace ed_test;
using tw_test::Hex;

namespace {

// Fixture around Check, which sends one record through both writers and both readers and compares
// the bytes, not the fields. Editor and game differ here only in the settings in force, so each
// write or read runs as the program whose settings call came last.
class RoundTrip : public EditorDataTest {
protected:
    void SetUp() override
    {
        EditorDataTest::SetUp();
        // ShotCommand's sound 3, anime 2 and effect 4 all lie below these ten entries, so a new
        // fixture index should too.
        tw_test::SetDatabaseTableSizes(10);
    }

    // Editor writes, game reads; game writes, editor reads. Both writers
    // give the same bytes and each reader saves them again unchanged.
    template <class T>
    void Check(const char* what, const T& fixture)
    {
        // Names the record in a failure message. A failed ASSERT below leaves Check only, and the
        // calling test goes on to its next record.
        SCOPED_TRACE(what);
        EditorSettings();
        // Saving can change the record it is given, so each writer gets its own copy and the
        // fixture stays as the caller built it.
        T written = fixture;
        const auto editorBytes = RecordBytes(written);
        GameSettings();
        T read;
        ASSERT_TRUE(LoadBytes(read, editorBytes));
        EXPECT_EQ(Hex(editorBytes), Hex(RecordBytes(read)));

        // Copied from the fixture again, not from the copy already saved, so both writers start
        // from the same input. The game settings from the read above still apply.
        T gameWritten = fixture;
        const auto gameBytes = RecordBytes(gameWritten);
        EXPECT_EQ(Hex(editorBytes), Hex(gameBytes));
        EditorSettings();
        T editorRead;
        ASSERT_TRUE(LoadBytes(editorRead, gameBytes));
        EXPECT_EQ(Hex(gameBytes), Hex(RecordBytes(editorRead)));
        // Reached only when both loads succeed; otherwise m_lastRead keeps the bytes of an earlier
        // record.
        m_lastRead = editorBytes;
    }
    // Editor bytes of the last record that went through Check, for a test that wants to load them
    // again and compare objects.
    std::vector<uint8_t> m_lastRead;
};

// A flow with one entry in each of its three lists. The -7 tests the sign, and 300 (0x012C) does
// not fit in one byte.
cEdFlow FilledFlow(int8_t trigger)
{
    cEdFlow f;
    f.m_byId = 3;
    f.m_byGroup = 2;
    f.m_byTrigger = trigger;
    f.m_byKeyTolerance = 3;
    cEdCondition c;
    c.m_byKind = 4;
    c.m_nValue = -7;
    c.m_nRandomMax = 50;
    c.m_sValueIndex = 300;
    c.m_bPercent = 1;
    f.m_Conditions.push_back(c);
    cEdKeyCond k;
    k.m_KeyStates.At(11) = 1;
    k.m_KeyStates.At(3) = 2;
    k.m_sPressMax = 30;
    f.m_KeyConds.push_back(k);
    cEdCommand wait;
    wait.m_byKind = 1;
    wait.m_sTime = 12;
    f.m_Commands.push_back(wait);
    return f;
}

cEdCommand ShotCommand()
{
    cEdCommand c;
    c.m_byKind = 11;
    c.m_sSound = 3;
    c.m_sAnime = 2;
    // Creates the shot that m_pShot points to, so it has to come before the lines that fill it.
    c.CreateEdShot();
    c.m_pShot->m_byCount = 5;
    c.m_pShot->m_sFormationParam[2] = 9;
    c.m_pShot->m_sEffect = 4;
    c.m_pShot->m_nPower = -999999;
    return c;
}

} // namespace

TEST_F(RoundTrip, DatabaseRecords)
{
    cDbAnimePattern pattern;
    pattern.m_nCell = 7;
    pattern.m_bRunCommand = 1;
    Check("cDbAnimePattern", pattern);

    cDbAnime anime;
    anime.m_strName = "歩き";
    anime.m_wSampleNo = 119;
    anime.m_bySampleKind = 4;
    // Records are built from the inside out: the pattern checked above goes into the anime, and
    // the anime into a slot of the set. A fault in a small record thus shows under its own name
    // first.
    anime.m_Patterns.push_back(pattern);
    Check("cDbAnime", anime);

    cDbAnimeSet set;
    set.m_strName = "主人公";
    set.m_nFlyShift = 12;
    set.m_Slots.At(2) = anime;
    Check("cDbAnimeSet", set);

    cDbCharaExcBmp bmp;
    bmp.m_strName = "巨大";
    // In Shift-JIS the second byte of 表 is 0x5C, the same value as a backslash, and it has to come
    // through the round trip like any other byte.
    bmp.m_strPath = "bmp\\chara\\表.bmp";
    bmp.m_bGiant = 1;
    bmp.m_nGiantSize = 5;
    bmp.m_bSameAsFileName = 1;
    Check("cDbCharaExcBmp", bmp);

    cDbSwordPos pos;
    pos.m_nOffsetX = -320;
    pos.m_bFlipY = 1;
    pos.m_nDirection = 3;
    pos.m_nTime = 999;
    Check("cDbSwordPos", pos);

    cDbSwordType sword;
    sword.m_strLeftPath = "l.bmp";
    sword.m_strRightPath = "r.bmp";
    sword.m_Positions.push_back(pos);
    Check("cDbSwordType", sword);

    cDbEffectPattern ep;
    ep.m_nCell = 3;
    ep.m_nTime = 0;
    Check("cDbEffectPattern", ep);

    cDbEffect effect;
    effect.m_nWidth = 64;
    effect.m_bAllowGiant = 1;
    effect.m_Patterns.push_back(ep);
    effect.m_Patterns.push_back(ep);
    Check("cDbEffect", effect);

    cDbCharaEffect ce;
    ce.m_nKind = 13;
    ce.m_Params[3] = 207;
    Check("cDbCharaEffect", ce);
    cDbScrEffect se;
    se.m_nKind = 1;
    se.m_Params[3] = -640;
    Check("cDbScrEffect", se);

    cDbPicture pic;
    pic.m_strName = "タイトル";
    pic.m_strPath = "bmp\\pic\\t.bmp";
    Check("cDbPicture", pic);
    cDbSound snd;
    snd.m_strPath = "wave\\a.wav";
    snd.m_bSameAsFileName = 1;
    Check("cDbSound", snd);
    cDbBgm bgm;
    bgm.m_strName = "ステージ";
    Check("cDbBgm", bgm);
}

TEST_F(RoundTrip, FlowRecords)
{
    cEdMove move;
    move.SetDefault();
    move.m_byDirection = 12;
    // 0.3 has no exact binary form, so a conversion that differed between the two sides would show
    // in the hex.
    move.m_dTurnCorrection = 0.3;
    move.m_bKeepFacing = 1;
    move.m_byDistanceUnit = 1;
    Check("cEdMove", move);

    // The temporary command owning this shot lives until the whole statement ends, so the
    // reference stays valid throughout Check.
    Check("cEdShot", *ShotCommand().m_pShot);

    cEdFlow flow = FilledFlow(19);
    Check("cEdCondition", flow.m_Conditions.At(0));
    Check("cEdKeyCond", flow.m_KeyConds.At(0));

    cEdCommand shot = ShotCommand();
    Check("cEdCommand shot", shot);

    cEdCommand message;
    message.m_byKind = 19;
    // The text holds a backslash followed by the letter n, not a line break, so there is no
    // carriage return for the game to strip.
    message.m_strText = "こんにちは\\n二行目";
    message.m_Params.resize(17);
    // Index 16 is the last of the 17 parameters, so a list cut short by one would lose this value.
    message.m_Params.At(16) = 1;
    Check("cEdCommand message", message);

    cEdCommand warp;
    warp.m_byKind = 20;
    warp.CreateEdMove();
    warp.m_pMove->m_byTargetMode = 2;
    Check("cEdCommand warp", warp);

    // An item's "フローの変更" with nested flows, and "アイテムの取得".
    cEdCommand change;
    // The flag changes what a kind number means: kind 1 is the wait in FilledFlow, but the change
    // of flows in an item command.
    change.m_bItemCommand = 1;
    change.m_byKind = 1;
    change.m_Params.resize(2);
    change.m_Flows.push_back(FilledFlow(0));
    change.m_Flows.At(0).m_Commands.push_back(shot);
    Check("item command 1", change);
    cEdCommand getItem;
    getItem.m_bItemCommand = 1;
    getItem.m_byKind = 9;
    getItem.m_Params.resize(2);
    getItem.m_Params.At(1) = 4;
    Check("item command 9", getItem);

    flow.m_Commands.push_back(shot);
    flow.m_Commands.push_back(change);
    // Has to stay the last Check of this test, because the loads below take its bytes from
    // m_lastRead. The flow now holds wait, shot and change, and the change holds a flow with its
    // own wait and shot.
    Check("cEdFlow", flow);

    // Read by either program, the flow equals the one written.
    EditorSettings();
    cEdFlow read;
    ASSERT_TRUE(LoadBytes(read, m_lastRead));
    cEdFlow validated = flow;
    // Called for its effect on the copy, not for the bytes: what is read back equals the record as
    // saving leaves it, which may differ from the one built above.
    RecordBytes(validated);
    EXPECT_TRUE(read == validated);
    GameSettings();
    cEdFlow gameRead;
    ASSERT_TRUE(LoadBytes(gameRead, m_lastRead));
    // Nothing put into this flow has a carriage return or the test play mark, so the game's
    // settings lose nothing.
    EXPECT_TRUE(gameRead == validated);
}

// Test-play flows and carriage returns: the editor keeps what the game drops.
TEST_F(RoundTrip, TheEditorKeepsWhatTheGameDrops)
{
    cEdCommand change;
    change.m_bItemCommand = 1;
    change.m_byKind = 1;
    change.m_strText = "一行目\r\n二行目";
    cEdFlow testOnly = FilledFlow(0);
    testOnly.m_bTestPlayOnly = 1;
    // The unmarked flow comes first with trigger 1, the marked one second, so the game should be
    // left with index 0 alone.
    change.m_Flows.push_back(FilledFlow(1));
    change.m_Flows.push_back(testOnly);
    EditorSettings();
    const auto bytes = RecordBytes(change);

    cEdCommand editorRead;
    ASSERT_TRUE(LoadBytes(editorRead, bytes));
    EXPECT_TRUE(editorRead == change);
    ASSERT_EQ(2, editorRead.m_Flows.Count());
    EXPECT_EQ(1, editorRead.m_Flows.At(1).m_bTestPlayOnly);
    EXPECT_EQ(cString("一行目\r\n二行目"), editorRead.m_strText);
    EXPECT_EQ(Hex(bytes), Hex(RecordBytes(editorRead)));

    GameSettings();
    cEdCommand gameRead;
    ASSERT_TRUE(LoadBytes(gameRead, bytes));
    ASSERT_EQ(1, gameRead.m_Flows.Count());
    EXPECT_EQ(0, gameRead.m_Flows.At(0).m_bTestPlayOnly);
    EXPECT_EQ(cString("一行目\n二行目"), gameRead.m_strText);
    // A test play keeps them in the game too.
    g_bTestPlay = 1;
    // Loads into the object that already holds one flow; a count of 2 rather than 3 shows that
    // loading replaces the list.
    ASSERT_TRUE(LoadBytes(gameRead, bytes));
    EXPECT_EQ(2, gameRead.m_Flows.Count());
}

// The whole database: the editor's SaveAll read by the game's LoadAll, and
// table files written record by record read by the editor's load.
TEST_F(RoundTrip, DatabaseFiles)
{
    tw_test::TempDir dir;
    ASSERT_TRUE(SysCreateDirectory("data"));
    ASSERT_TRUE(SysCreateDirectory("data\\database"));
    cDatabase& d = Database;
    d.SetDefault();
    d.m_Animes.At(1).m_Patterns.resize(3);
    d.m_SwordTypes.At(0).m_Positions.resize(4);
    d.m_Effects.resize(5);
    d.m_Sounds.At(1).m_strName = "効果音";
    d.m_CharaEffects.At(1).m_nKind = 16;
    // Saves each table to its own buffer. The position in the result serves as the table number t
    // below, so the order must match DatabasePath, and a table added to DB_TABLE_COUNT needs an
    // entry here or the index runs past the end.
    auto tableBytes = [](cDatabase& db) {
        std::vector<std::vector<uint8_t>> all;
        auto add = [&all](auto& table) {
            cDataFile f = cDataFile::ToMemory();
            WriteRecordTable(f, table);
            all.push_back(f.Bytes());
        };
        add(db.m_AnimeSets), add(db.m_Animes), add(db.m_CharaExcBmps), add(db.m_SwordTypes), add(db.m_Effects);
        add(db.m_CharaEffects), add(db.m_ScrEffects), add(db.m_Pictures), add(db.m_Sounds), add(db.m_Bgms);
        return all;
    };

    EditorSettings();
    ASSERT_TRUE(SaveAll(d));
    GameSettings();
    cDatabase game;
    // Entries present before the load must give way to those in the file; a leftover would show in
    // the comparison.
    game.m_Bgms.resize(9);
    ASSERT_TRUE(game.LoadAll());
    EXPECT_EQ(tableBytes(d), tableBytes(game));

    game.m_Pictures.resize(6);
    game.m_Pictures.At(5).m_strPath = "p.bmp";
    for (int t = 0; t < DB_TABLE_COUNT; ++t) {
        cDataFile* f = OpenDataFileForWrite(DatabasePath(t));
        ASSERT_NE(nullptr, f);
        // Each call builds a fresh result, and the one behind data() lives until the statement
        // ends, long enough for the write.
        f->Write(tableBytes(game)[t].data(), tableBytes(game)[t].size());
        ASSERT_TRUE(CloseDataFile(f));
    }
    EditorSettings();
    cDatabase editor;
    ASSERT_TRUE(LoadAllTables(editor));
    EXPECT_EQ(tableBytes(game), tableBytes(editor));
    EXPECT_EQ(cString("p.bmp"), editor.m_Pictures.At(5).m_strPath);
}
