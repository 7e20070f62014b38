/*
 * Checks what the database pages' list parameters make a list show and do. Each test fills records
 * in memory, lets a Set...ListParam function bind them to a cListParam, attaches that to a model
 * list and drives it with keys, commands and counts. A list given a work table and an edit record
 * changes the work table, and CtrlToData brings the result back to the source; a list given only
 * the source table changes that one directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/database/DbLists.h"
#include "game/data/records/Database.h"
#include "tests/editor/framework/ListModelBox.h"

using tw_test::cModelList;

namespace {

template <class T>
cCheckedVector<T> Named(int n)
{
    // Each name carries its record's index, so a row text or the edit record tells which record it
    // came from.
    cCheckedVector<T> v(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        v.At(i).m_strName.Format("r%d", i);
    return v;
}

// Every table list of a page: first row, numbering, separator, a count
// change keeping the hidden record, the id sets of the fixed-size tables.
template <class T, class SetFn>
void CheckTable(SetFn set, int32_t nFirst, const char* what, uint16_t wID = 0, int32_t nMax = 999)
{
    SCOPED_TRACE(what);
    cCheckedVector<T> table = Named<T>(4), work;
    T edit;
    cListParam<T> p;
    set(p, &table, &work, &edit);
    // An id of 0 means that the caller expects no particular one, so the check is skipped.
    if (wID) {
        EXPECT_EQ(p.m_wID, wID);
    }
    EXPECT_EQ(p.m_bMulti, 1);
    EXPECT_EQ(p.m_bSeparator, 1);
    EXPECT_EQ(p.m_bNoSelOk, 0);
    EXPECT_EQ(p.m_nMin, 1);
    EXPECT_EQ(p.m_nMax, nMax);
    cModelList<T> list;
    list.Attach(p);
    ASSERT_TRUE(list.SetMenuAccel(kDbTableCommands.wAccelTable, kDbTableCommands.wMenu, kDbTableCommands.nMode,
                                  kDbTableCommands.nSet));
    // Row numbers count from 1 whatever the record index is: with nFirst 1 record 0 is hidden and
    // record 1 shows as "1 r1".
    EXPECT_EQ(list.rows.front(), nFirst ? "1 r1" : "1 r0");
    EXPECT_EQ(list.rows.back(), std::string(64, '-'));
    EXPECT_EQ(edit.m_strName.Str(), nFirst ? "r1" : "r0");
    // The count is that of the shown records. With nFirst 1, five shown records make six in the
    // work table, and r0 must still be the first of them.
    EXPECT_EQ(list.SetCount(5), 1);
    EXPECT_EQ(work.Count(), 5 + nFirst);
    EXPECT_EQ(work.At(0).m_strName.Str(), "r0");
    // Ctrl+I appends, Delete clears.
    list.KeyDown('I', 1);
    list.KeyDown(kListKeyDelete, 0);
    EXPECT_EQ(list.sent, (std::vector<uint16_t>{40002, 40008}));
}

TEST(DbLists, TablesOfThePagesStartAtRecordOneExceptTheAnimationSets)
{
    CheckTable<cDbAnime>(SetDbAnimeListParam, 1, "アニメ");
    CheckTable<cDbBgm>(SetDbBgmListParam, 1, "BGM");
    CheckTable<cDbCharaExcBmp>(SetDbCharaExcBmpListParam, 1, "キャラの専用bmp");
    CheckTable<cDbEffect>(SetDbEffectListParam, 1, "エフェクト");
    CheckTable<cDbAnimeSet>(SetDbAnimeSetListParam, 0, "基本アニメセット");
    // Fits the function that takes an id to the four-argument shape CheckTable calls. The id is
    // captured by value because the inner lambda outlives the parameter.
    auto from1 = [](uint16_t id) {
        return [id](auto& p, auto* t, auto* w, auto* e) { SetDbTableListParam(p, id, t, w, e); };
    };
    CheckTable<cDbCharaEffect>(from1(kDbCharaEffectListID), 1, "キャラエフェクト", 1157);
    CheckTable<cDbPicture>(from1(kDbPictureListID), 1, "ピクチャー", 1232);
    CheckTable<cDbScrEffect>(from1(kDbScrEffectListID), 1, "画面エフェクト", 1224);
    CheckTable<cDbSound>(from1(kDbSoundListID), 1, "効果音", 1057);
    // Sword types show record 0 as row 1 and hold at most 99.
    CheckTable<cDbSwordType>([](auto& p, auto* t, auto* w, auto* e) {
        SetDbTableListParam(p, kDbSwordTypeListID, t, w, e, 0, 99);
    }, 0, "ソードタイプ", 1207, 99);
}

TEST(DbLists, SwordPositionsAreEditedDirectlyWithTheirRowText)
{
    cDbSwordType sword;
    sword.m_Positions.resize(2);
    // Inserting may move the elements, so this reference must not be used after the insert below.
    cDbSwordPos& pos = sword.m_Positions.At(1);
    pos.m_nDirection = 2;
    pos.m_nOffsetX = -4;
    pos.m_nOffsetY = 6;
    pos.m_nWidth = 32;
    pos.m_nHeight = 16;
    pos.m_nTime = 3;
    cListParam<cDbSwordPos> p;
    SetDbSwordPosListParam(p, &sword.m_Positions);
    cModelList<cDbSwordPos> list;
    list.Attach(p);
    ASSERT_TRUE(list.SetCommands(kDbPatternCommands));
    EXPECT_EQ(list.rows[1], "上(-4,6) 横32 縦16 時間3");
    // Two positions and the separator row.
    EXPECT_EQ(list.rows.size(), 3u);
    // Direct: an insert changes the sword type's own positions.
    EXPECT_EQ(list.Insert(), 1);
    EXPECT_EQ(sword.m_Positions.Count(), 3);
    // An unknown direction shows no name rather than reading past the names.
    sword.m_Positions.At(0).m_nDirection = 9;
    list.UpdateList();
    // rfind with position 0 matches only at the start of the text, so 0 means that nothing stands
    // before the bracket.
    EXPECT_EQ(list.rows[0].rfind("(", 0), 0u);
}

TEST(DbLists, TheSlotListAlwaysHasFourRowsAndNoOperation)
{
    cDbAnimeSet set;
    set.m_Slots.At(1).m_Patterns.resize(3);
    cListParam<cDbAnime> p;
    SetDbAnimeSlotListParam(p, &set.m_Slots);
    cModelList<cDbAnime> list;
    list.Attach(p);
    EXPECT_EQ(list.rows, (std::vector<std::string>{"立ち ×1", "立ち移動 ×3", "飛行 ×1", "飛行移動 ×1"}));
    // One below and one above the fixed four: the list may neither shrink nor grow.
    for (int32_t n : {3, 5})
        EXPECT_EQ(list.SetCount(n), 0);
    for (int32_t op : {kListCut, kListAppend, kListInsert, kListDelete})
        EXPECT_EQ(list.RunOperation(op), 0) << op;
    EXPECT_EQ(set.m_Slots.Count(), 4);
    EXPECT_EQ(list.rows.size(), 4u);
    // No menu: the list never registered a table or a popup.
    EXPECT_TRUE(list.accelTables.empty());
    EXPECT_EQ(list.popup, 0);
    // Single selection: "編集" with nothing selected opens nothing.
    list.UserSelect({});
    // Takes over the emptied selection before the edit is tried; runs then shows whether the
    // callback was called.
    list.ReadSel();
    int runs = 0;
    EXPECT_EQ(list.EditSelWith([&] { ++runs; return 1; }), 0);
    EXPECT_EQ(runs, 0);
}

TEST(DbLists, PatternListsInsertAndDeleteAndShowTheirRowTexts)
{
    cDbAnime anime;
    anime.m_Patterns.resize(2);
    anime.m_Patterns.At(0).m_nCell = 3;
    anime.m_Patterns.At(0).m_nTime = 5;
    anime.m_Patterns.At(1).m_nCell = 4;
    anime.m_Patterns.At(1).m_bRunCommand = 1;
    cCheckedVector<cDbAnimePattern> work;
    cDbAnimePattern edit;
    cListParam<cDbAnimePattern> p;
    SetDbAnimePatternListParam(p, &anime.m_Patterns, &work, &edit);
    cModelList<cDbAnimePattern> list;
    list.Attach(p);
    ASSERT_TRUE(list.SetMenuAccel(kDbPatternCommands.wAccelTable, kDbPatternCommands.wMenu, kDbPatternCommands.nMode,
                                  kDbPatternCommands.nSet));
    // A row is the cell, a dash and the time, with "実行" in front when m_bRunCommand is set. The
    // second pattern's time was not set here, so its 1 is the default.
    EXPECT_EQ(list.rows, (std::vector<std::string>{"3-5", "実行 4-1", std::string(64, '-')}));
    list.KeyDown('I', 1);
    list.KeyDown(kListKeyDelete, 0);
    EXPECT_EQ(list.sent, (std::vector<uint16_t>{40033, 40032}));
    // The keys above only sent their command ids; the insert happens here, taking the work table
    // from two patterns to three.
    EXPECT_EQ(list.OnAccelCommand(40033), 1);
    EXPECT_EQ(work.Count(), 3);
    EXPECT_EQ(anime.m_Patterns.Count(), 2);  // the dialog's copy only

    cDbEffect effect;
    effect.m_Patterns.resize(1);
    effect.m_Patterns.At(0).m_nCell = 64;
    effect.m_Patterns.At(0).m_nTime = 2;
    cListParam<cDbEffectPattern> e;
    SetDbEffectPatternListParam(e, &effect.m_Patterns);
    cModelList<cDbEffectPattern> elist;
    elist.Attach(e);
    EXPECT_EQ(elist.rows.front(), "64-2");
    // At the minimum of one pattern the delete is refused.
    EXPECT_EQ(elist.Delete(-1, 0), 0);
    EXPECT_EQ(elist.beeps, 1);
    EXPECT_EQ(effect.m_Patterns.Count(), 1);
}

TEST(DbLists, ListsWorkOnTheProjectDatabaseTables)
{
    cDatabase db;
    db.SetDefault();
    cCheckedVector<cDbAnime> work;
    cDbAnime edit;
    cListParam<cDbAnime> p;
    SetDbAnimeListParam(p, &db.m_Animes, &work, &edit);
    cModelList<cDbAnime> list;
    list.Attach(p);
    // One less for the hidden record 0, one more for the separator row.
    EXPECT_EQ(list.RowCount(), db.m_Animes.Count() - 1 + 1);
    EXPECT_EQ(list.Append(), 1);
    // The append went to the work table; this step brings the database table to the same count.
    list.CtrlToData();
    EXPECT_EQ(db.m_Animes.Count(), work.Count());
}

} // namespace
