#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "editor/framework/ListCore.h"
#include "tests/editor/framework/ListModelBox.h"

using tw_test::cModelList;
using tw_test::cRec;
using tw_test::RowName;

namespace {


cCheckedVector<cRec> Recs(const std::string& names)
{
    cCheckedVector<cRec> v;
    for (char c : names) {
        cRec r;
        r.m_strName = std::string(1, c);
        v.push_back(r);
    }
    return v;
}

std::string Names(const cCheckedVector<cRec>& v)
{
    std::string s;
    for (const cRec& r : v)
        s += r.m_strName.Str();
    return s;
}

// A list over bound and working vectors of one-letter records.
struct Fixture {
    cCheckedVector<cRec> bound, work;
    cRec edit;
    cModelList<cRec> list;

    // Records by their letters; record 0 is hidden with first index 1.
    Fixture(const std::string& names, int32_t multi, int32_t first = 1, int32_t sep = 1, int32_t min = 1,
            int32_t max = 999, int32_t noSel = 0, bool numbered = false)
    {
        bound = Recs(names);
        cListParam<cRec> p;
        p.Set(1160, &bound, &work, &edit, multi, RowName, numbered ? 1 : 0, min, max, first, sep, noSel);
        list.Attach(p);
    }
    std::string Work() const { return Names(work); }
    std::string Clip() const { return Names(list.m_Clip); }
    std::string Edit() const { return edit.m_strName.Str(); }
};

TEST(ListCore, RowsAreNumberedWithTheDigitsOfTheShownCountAndEndWithTheSeparator)
{
    Fixture nine("0abcdefghi", 1, 1, 1, 1, 999, 0, true);
    ASSERT_EQ(nine.list.rows.size(), 10u);
    EXPECT_EQ(nine.list.rows[0], "1 a");
    EXPECT_EQ(nine.list.rows[8], "9 i");
    EXPECT_EQ(nine.list.rows[9], std::string(64, '-'));

    Fixture ten("0abcdefghij", 1, 1, 1, 1, 999, 0, true);
    EXPECT_EQ(ten.list.rows[0], "01 a");
    EXPECT_EQ(ten.list.rows[9], "10 j");
    EXPECT_EQ(ten.list.rows[10], std::string(64, '-'));

    // First index 0 lists record 0; no separator row without the flag.
    Fixture all("abcd", 0, 0, 0, 4, 4);
    EXPECT_EQ(all.list.rows, (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST(ListCore, AttachSelectsTheFirstRowOnAWorkingCopy)
{
    Fixture f("0abc", 1);
    EXPECT_EQ(f.Work(), "0abc");
    EXPECT_EQ(f.Edit(), "a");
    EXPECT_EQ(f.list.GetCurSel(), 0);
    EXPECT_EQ(f.list.GetCurIndex(), 1);
    EXPECT_EQ(f.list.Selected(), std::vector<int32_t>{0});

    // Changes reach the bound table only through CtrlToData.
    f.list.Append();
    EXPECT_EQ(Names(f.bound), "0abc");
    f.list.CtrlToData();
    EXPECT_EQ(Names(f.bound), "0abc*");
    // DataToCtrl takes the bound table back.
    f.bound = Recs("0xy");
    f.list.DataToCtrl();
    EXPECT_EQ(f.Work(), "0xy");
    EXPECT_EQ(f.list.rows.size(), 3u);
}

TEST(ListCore, MinimumZeroWithoutSeparatorAllowsAnEmptySelection)
{
    Fixture f("abc", 0, 0, 0, 0, 99, 0);
    EXPECT_EQ(f.list.m_bNoSelOk, 1);
    Fixture g("abc", 0, 0, 1, 0, 99, 0);
    EXPECT_EQ(g.list.m_bNoSelOk, 0);
}

// One operation on a list of records "0abc" (record 0 hidden, separator row 3).
struct OpCase {
    const char* name;
    int32_t multi;
    std::string records;
    int32_t min, max;
    std::vector<int32_t> selected;  // rows the user selected (the last one is the caret)
    std::string clip;               // clipboard before
    int32_t op;
    int32_t result;
    int beeps;
    std::string after;
    std::string clipAfter;
    std::string edit;               // edit record after
};

void PrintTo(const OpCase& c, std::ostream* os) { *os << c.name; }

class ListOps : public ::testing::TestWithParam<OpCase> {};

TEST_P(ListOps, ChangeTheWorkingCopyAsTheTableSays)
{
    const OpCase& c = GetParam();
    Fixture f(c.records, c.multi, 1, 1, c.min, c.max);
    f.list.UserSelect(c.selected);
    f.list.ReadSel();
    // No row selected: a caret on an unselected row, which only the program
    // leaves (the author's deselecting keeps the caret's row).
    if (c.multi && c.selected.empty())
        std::fill(f.list.m_SelFlags.begin(), f.list.m_SelFlags.end(), 0);
    f.list.m_Clip = Recs(c.clip);
    int beeps = f.list.beeps;
    int32_t r = f.list.RunOperation(c.op);
    EXPECT_EQ(r, c.result);
    EXPECT_EQ(f.list.beeps - beeps, c.beeps);
    EXPECT_EQ(f.Work(), c.after);
    EXPECT_EQ(f.Clip(), c.clipAfter);
    EXPECT_EQ(f.Edit(), c.edit);
    // The rows always show the records after the operation.
    EXPECT_EQ(static_cast<int32_t>(f.list.rows.size()), f.list.RowCount());
    EXPECT_EQ(f.list.redraw, 1);
}

const OpCase kOps[] = {
    // name, multi, records, min, max, selected, clip, op, result, beeps, after, clip after, edit
    {"AppendAfterLast", 0, "0abc", 1, 9, {0}, "", kListAppend, 1, 0, "0abc*", "", "*"},
    {"AppendAtMaximum", 0, "0abc", 1, 3, {0}, "", kListAppend, 0, 1, "0abc", "", "a"},
    {"InsertBeforeSelected", 0, "0abc", 1, 9, {1}, "", kListInsert, 1, 0, "0a*bc", "", "*"},
    {"InsertAtSeparatorAppends", 0, "0abc", 1, 9, {3}, "", kListInsert, 1, 0, "0abc*", "", "*"},
    {"InsertAtMaximum", 0, "0abc", 1, 3, {1}, "", kListInsert, 0, 1, "0abc", "", "b"},
    {"ClearSelected", 0, "0abc", 1, 9, {1}, "", kListClear, 1, 0, "0a*c", "", "*"},
    {"ClearSeparatorChangesNothing", 0, "0abc", 1, 9, {3}, "", kListClear, 1, 0, "0abc", "", "*"},
    {"DeleteSelected", 0, "0abc", 1, 9, {1}, "", kListDelete, 1, 0, "0ac", "", "c"},
    {"DeleteLastMovesUp", 0, "0abc", 1, 9, {2}, "", kListDelete, 1, 0, "0ab", "", "b"},
    {"DeleteSeparatorChangesNothing", 0, "0abc", 1, 9, {3}, "", kListDelete, 1, 0, "0abc", "", "*"},
    {"DeleteAtMinimum", 0, "0a", 1, 9, {0}, "", kListDelete, 0, 1, "0a", "", "a"},
    {"CopySelected", 0, "0abc", 1, 9, {1}, "x", kListCopy, 1, 0, "0abc", "b", "b"},
    {"CopySeparatorRefused", 0, "0abc", 1, 9, {3}, "x", kListCopy, 0, 1, "0abc", "x", "*"},
    {"CutSelected", 0, "0abc", 1, 9, {0}, "", kListCut, 1, 0, "0bc", "a", "b"},
    {"CutAtMinimumKeepsRecords", 0, "0a", 1, 9, {0}, "", kListCut, 0, 1, "0a", "a", "a"},
    {"PasteBeforeSelected", 0, "0abc", 1, 9, {1}, "xy", kListPaste, 1, 0, "0axybc", "xy", "x"},
    {"PasteAtSeparatorAppends", 0, "0abc", 1, 9, {3}, "xy", kListPaste, 1, 0, "0abcxy", "xy", "x"},
    // A paste never passes the maximum: a list of more records would be a
    // file that its reader refuses.
    {"PasteUpToTheMaximum", 0, "0abc", 1, 5, {0}, "xy", kListPaste, 1, 0, "0xyabc", "xy", "x"},
    {"PasteThatWouldPassTheMaximum", 0, "0abc", 1, 4, {0}, "xy", kListPaste, 0, 1, "0abc", "xy", "a"},
    {"PasteAtMaximum", 0, "0abc", 1, 3, {0}, "xy", kListPaste, 0, 1, "0abc", "xy", "a"},
    {"PasteEmptyClipboardChangesNothing", 0, "0abc", 1, 9, {0}, "", kListPaste, 1, 0, "0abc", "", "a"},
    // Multi-selection.
    {"MultiDeleteFlagged", 1, "0abcd", 1, 9, {0, 2}, "", kListDelete, 1, 0, "0bd", "", "d"},
    {"MultiDeleteStopsAtMinimum", 1, "0abc", 2, 9, {0, 1, 2}, "", kListDelete, 1, 0, "0bc", "", "c"},
    {"MultiDeleteSkipsSeparator", 1, "0abc", 1, 9, {2, 3}, "", kListDelete, 1, 0, "0ab", "", "*"},
    {"MultiDeleteNothingFlagged", 1, "0abc", 1, 9, {}, "", kListDelete, 0, 1, "0abc", "", "a"},
    {"MultiClearFlagged", 1, "0abcd", 1, 9, {0, 2}, "", kListClear, 1, 0, "0*b*d", "", "*"},
    {"MultiCopyLeavesOutSeparator", 1, "0abc", 1, 9, {1, 2, 3}, "", kListCopy, 1, 0, "0abc", "bc", "*"},
    {"MultiCutFlagged", 1, "0abcd", 1, 9, {1, 2}, "", kListCut, 1, 0, "0ad", "bc", "d"},
    {"MultiPasteBeforeCaret", 1, "0abc", 1, 9, {2}, "xy", kListPaste, 1, 0, "0abxyc", "xy", "x"},
    {"MultiAppend", 1, "0abc", 1, 9, {1}, "", kListAppend, 1, 0, "0abc*", "", "*"},
    {"MultiInsertAtCaret", 1, "0abc", 1, 9, {0, 2}, "", kListInsert, 1, 0, "0ab*c", "", "*"},
};

INSTANTIATE_TEST_SUITE_P(Table, ListOps, ::testing::ValuesIn(kOps),
                         [](const ::testing::TestParamInfo<OpCase>& i) { return std::string(i.param.name); });

// With several rows selected, an insert or a paste selects what it added:
// the rows behind keep their own records' flags, so that what acts on the
// selection next acts on the new records, not on the ones beside them.
TEST(ListCore, InsertAndPasteSelectWhatTheyAddedInMultiSelection)
{
    Fixture ins("0abcd", 1);
    ins.list.UserSelect({0, 3, 1});   // a, d, and b the caret
    ins.list.ReadSel();
    EXPECT_EQ(ins.list.Insert(), 1);
    EXPECT_EQ(ins.Work(), "0a*bcd");
    EXPECT_EQ(ins.list.Selected(), std::vector<int32_t>{1});
    EXPECT_EQ(ins.list.GetCurIndex(), 2);
    EXPECT_EQ(ins.list.Delete(-1, 0), 1);
    EXPECT_EQ(ins.Work(), "0abcd");
    EXPECT_EQ(ins.Edit(), "b");

    Fixture paste("0abcd", 1);
    paste.list.m_Clip = Recs("xy");
    paste.list.UserSelect({3, 0, 2});   // d, a, and c the caret
    paste.list.ReadSel();
    EXPECT_EQ(paste.list.Paste(), 1);
    EXPECT_EQ(paste.Work(), "0abxycd");
    EXPECT_EQ(paste.list.Selected(), (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(paste.Edit(), "x");
    EXPECT_EQ(paste.list.Copy(), 1);
    EXPECT_EQ(paste.Clip(), "xy");
    EXPECT_EQ(paste.list.Delete(-1, 0), 1);
    EXPECT_EQ(paste.Work(), "0abcd");
}

// Where the selection is never empty, deselecting every row keeps the row
// of the caret selected, and the edit record is that row's: an edit stored
// afterwards goes into the record the list shows selected.
TEST(ListCore, EveryRowDeselectedKeepsTheCaretsRow)
{
    Fixture f("0abcd", 1);
    f.list.UserSelect({0, 2});   // a, and c the caret
    f.list.ReadSel();
    f.list.UserSelect({});
    EXPECT_EQ(f.list.ReadSel(), 1);
    EXPECT_EQ(f.list.Selected(), std::vector<int32_t>{2});
    EXPECT_EQ(f.list.GetCurIndex(), 3);
    EXPECT_EQ(f.Edit(), "c");
    f.list.Refresh();
    f.edit.m_strName = "C";
    EXPECT_EQ(f.list.StoreEdit(), 1);
    EXPECT_EQ(f.Work(), "0abCd");

    // Where an empty selection is allowed, it stays empty.
    Fixture none("0abcd", 1, 1, 1, 1, 999, 1);
    none.list.UserSelect({});
    none.list.ReadSel();
    EXPECT_TRUE(none.list.Selected().empty());
}

TEST(ListCore, CutOfNothingInMultiSelectionBeepsAndEmptiesTheClipboard)
{
    Fixture f("0abc", 1);
    f.list.m_Clip = Recs("x");
    f.list.UserSelect({});
    f.list.ReadSel();
    // Nothing flagged: a caret without selection.
    std::fill(f.list.m_SelFlags.begin(), f.list.m_SelFlags.end(), 0);
    EXPECT_EQ(f.list.Cut(), 0);
    EXPECT_EQ(f.list.beeps, 1);
    EXPECT_EQ(f.Clip(), "");
    EXPECT_EQ(f.Work(), "0abc");
}

TEST(ListCore, RefusalsOnAnEmptyListChangeNothing)
{
    // Only the hidden record 0: the separator is the only row.
    Fixture f("0", 0, 1, 1, 0, 9);
    ASSERT_EQ(f.list.rows.size(), 1u);
    for (int32_t op : {kListCut, kListCopy}) {
        int beeps = f.list.beeps;
        EXPECT_EQ(f.list.RunOperation(op), 0) << op;
        EXPECT_EQ(f.list.beeps, beeps + 1) << op;
        EXPECT_EQ(f.Work(), "0") << op;
    }
    EXPECT_EQ(f.list.RunOperation(kListClear), 1);
    EXPECT_EQ(f.list.RunOperation(kListDelete), 1);
    EXPECT_EQ(f.Work(), "0");
    // Paste with an empty clipboard at the separator row inserts nothing.
    EXPECT_EQ(f.list.Paste(), 1);
    EXPECT_EQ(f.Work(), "0");
    // Append works; the new record is loaded.
    EXPECT_EQ(f.list.Append(), 1);
    EXPECT_EQ(f.Work(), "0*");
    EXPECT_EQ(f.list.GetCurIndex(), 1);
}

TEST(ListCore, DeletingTheLastRecordLeavesNothingSelectedAndResetsTheEditRecord)
{
    Fixture f("0a", 0, 1, 1, 0, 9);
    EXPECT_EQ(f.list.Delete(-1, 0), 1);
    EXPECT_EQ(f.Work(), "0");
    EXPECT_EQ(f.Edit(), "*");
    EXPECT_EQ(f.list.GetCurIndex(), -1);
}

TEST(ListCore, SetCountKeepsTheHiddenRecordAndRespectsTheLimits)
{
    Fixture f("0abc", 1, 1, 1, 1, 999);
    EXPECT_EQ(f.list.SetCount(5), 1);
    EXPECT_EQ(f.Work(), "0abc**");
    EXPECT_EQ(f.list.rows.size(), 6u);
    EXPECT_EQ(f.list.SetCount(0), 0);
    EXPECT_EQ(f.list.SetCount(1000), 0);
    EXPECT_EQ(f.list.beeps, 2);
    f.list.UserSelect({4});
    f.list.ReadSel();
    EXPECT_EQ(f.list.SetCount(2), 1);
    // The current record is gone: row 0 takes over.
    EXPECT_EQ(f.Work(), "0ab");
    EXPECT_EQ(f.Edit(), "a");

    // A slot list of exactly four: no count change.
    Fixture slots("abcd", 0, 0, 0, 4, 4);
    EXPECT_EQ(slots.list.SetCount(5), 0);
    EXPECT_EQ(slots.list.SetCount(3), 0);
    EXPECT_EQ(slots.list.Append(), 0);
    EXPECT_EQ(slots.list.Delete(-1, 0), 0);
    EXPECT_EQ(slots.Work(), "abcd");
}

TEST(ListCore, SelectionReadBackLoadsTheEditRecordAndTheEmptyRecordOnTheSeparator)
{
    Fixture f("0abc", 0);
    f.list.UserSelect({2});
    EXPECT_EQ(f.list.ReadSel(), 1);
    EXPECT_EQ(f.Edit(), "c");
    f.edit.m_strName = "z";
    EXPECT_EQ(f.list.StoreEdit(), 1);
    EXPECT_EQ(f.Work(), "0abz");
    EXPECT_EQ(f.list.rows[2], "z");
    f.list.UserSelect({3});
    EXPECT_EQ(f.list.ReadSel(), 0);
    EXPECT_EQ(f.Edit(), "*");
    f.edit.m_strName = "q";
    EXPECT_EQ(f.list.StoreEdit(), 0);
    EXPECT_EQ(f.Work(), "0abz");
}

TEST(ListCore, MultiSelectionCaretOnAnUnflaggedRowMovesToTheFirstFlagged)
{
    Fixture f("0abcd", 1);
    f.list.UserSelect({1, 3});
    f.list.caret = 0;  // caret left on an unselected row
    EXPECT_EQ(f.list.ReadSel(), 1);
    EXPECT_EQ(f.list.m_nCurRow, 1);
    EXPECT_EQ(f.Edit(), "b");
    EXPECT_EQ(f.list.GetSelCount(), 2);
}

TEST(ListCore, TopRowIsKeptOverRefills)
{
    Fixture f("0abcdefghijkl", 0);
    f.list.top = 4;          // the user scrolled
    f.list.UserSelect({6});
    f.list.ReadSel();
    EXPECT_EQ(f.list.m_nTopRow, 4);
    f.list.Append();
    EXPECT_EQ(f.list.top, 4);
    f.list.Delete(-1, 0);
    EXPECT_EQ(f.list.top, 4);
}

// Keys of the dialog and the commands they send, by mode of id set 1.
TEST(ListCore, KeysSendTheCommandsOfTheMode)
{
    struct KeyCase {
        int32_t mode;
        uint32_t key;
        int32_t ctrl;
        std::vector<uint16_t> sent;
    } cases[] = {
        {0, 'I', 1, {40002}}, {0, 'I', 0, {}},      {0, kListKeyDelete, 0, {40008}}, {0, kListKeyDelete, 1, {40008}},
        {0, 'X', 1, {40009}}, {0, 'C', 1, {40001}}, {0, 'V', 1, {40007}},            {0, 'C', 0, {}},
        {1, 'I', 1, {40033}}, {1, kListKeyDelete, 0, {40032}}, {1, 'A', 1, {}},
    };
    for (const KeyCase& c : cases) {
        Fixture f("0abc", 1);
        ASSERT_TRUE(f.list.SetMenuAccel(c.mode ? 108 : 105, c.mode ? 115 : 112, c.mode, 1));
        f.list.KeyDown(c.key, c.ctrl);
        EXPECT_EQ(f.list.sent, c.sent) << "mode " << c.mode << " key " << c.key << " ctrl " << c.ctrl;
    }
    // A list without the focus leaves the dialog's keys to the focused one.
    Fixture f("0abc", 1);
    f.list.focus = false;
    f.list.KeyDown('I', 1);
    f.list.KeyDown(kListKeyDelete, 0);
    EXPECT_TRUE(f.list.sent.empty());
}

TEST(ListCore, CommandsRunOnlyWhileTheListHasTheFocus)
{
    Fixture table("0abc", 1);
    ASSERT_TRUE(table.list.SetMenuAccel(105, 112, 0, 1));
    EXPECT_EQ(table.list.accelTables, std::vector<uint16_t>{105});
    EXPECT_EQ(table.list.popup, 112);
    table.list.focus = false;
    EXPECT_EQ(table.list.OnAccelCommand(40002), 0);
    EXPECT_EQ(table.Work(), "0abc");
    table.list.focus = true;
    EXPECT_EQ(table.list.OnAccelCommand(40002), 1);  // Ctrl+I appends
    EXPECT_EQ(table.Work(), "0abc*");
    EXPECT_EQ(table.list.OnAccelCommand(40033), 0);  // not an id of mode 0
    EXPECT_EQ(table.list.OnMenuCommand(40041), 1);   // "データのクリア"
    EXPECT_EQ(table.list.OnMenuCommand(0), 0);

    Fixture pattern("0abc", 1, 0, 1, 1, 99);
    ASSERT_TRUE(pattern.list.SetMenuAccel(108, 115, 1, 1));
    EXPECT_EQ(pattern.list.OnAccelCommand(40033), 1);  // Ctrl+I inserts
    EXPECT_EQ(pattern.Work(), "*0abc");
    EXPECT_EQ(pattern.list.OnMenuCommand(40043), 1);   // "削除"
    EXPECT_EQ(pattern.Work(), "0abc");
}

TEST(ListCore, IdSetsAndMissingSets)
{
    struct SetCase {
        int32_t set, mode;
        uint16_t table, menu, cut, append, insert, clear, del;
    } cases[] = {
        {1, 0, 105, 112, 40009, 40002, 0, 40008, 0},     {1, 1, 108, 115, 40009, 0, 40033, 0, 40032},
        {2, 0, 106, 113, 40019, 40013, 0, 40018, 0},     {2, 1, 110, 116, 40019, 0, 40034, 0, 40035},
        {3, 0, 107, 114, 40029, 40023, 0, 40028, 0},     {3, 1, 109, 117, 40029, 0, 40036, 0, 40037},
        {4, 0, 111, 176, 40098, 40092, 0, 40097, 0},     {4, 1, 112, 177, 40098, 0, 40101, 0, 40102},
    };
    for (const SetCase& c : cases) {
        const cListIdSet* s = FindListIdSet(c.set, c.mode);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->wAccelTable, c.table);
        EXPECT_EQ(s->wMenu, c.menu);
        EXPECT_EQ(s->wAccelIds[kListCut], c.cut);
        EXPECT_EQ(s->wAccelIds[kListAppend], c.append);
        EXPECT_EQ(s->wAccelIds[kListInsert], c.insert);
        EXPECT_EQ(s->wAccelIds[kListClear], c.clear);
        EXPECT_EQ(s->wAccelIds[kListDelete], c.del);
    }
    Fixture f("0abc", 1);
    uint16_t before[kListOpCount];
    std::copy(f.list.m_wAccelIds, f.list.m_wAccelIds + kListOpCount, before);
    EXPECT_FALSE(f.list.SetMenuAccel(105, 112, 0, 5));
    EXPECT_FALSE(f.list.SetAccel(105, 2, 1));
    EXPECT_TRUE(std::equal(before, before + kListOpCount, f.list.m_wAccelIds));
    EXPECT_TRUE(f.list.accelTables.empty());
    // Defaults before any set.
    EXPECT_EQ(f.list.m_wMenuIds[kListAppend], 0);
    EXPECT_EQ(f.list.m_wMenuIds[kListDelete], 40043);
}

// Rows under screen points, by the list box's own row height (13 here) and
// client origin (2 pixels of frame), window at y = 200.
TEST(ListCore, RowsUnderAPointFollowTheRowHeightAndTopRow)
{
    struct HitCase {
        int32_t top;
        int32_t y;
        int32_t hit;
        int32_t row;
    } cases[] = {
        {0, 201, 1, 0},               // inside the frame above the first row
        {0, 202, 1, 0},  {0, 202 + 12, 1, 0}, {0, 202 + 13, 1, 1}, {0, 202 + 4 * 13, 1, 4},
        {3, 202 + 13, 1, 4},          // scrolled by three rows
        {0, 199, 0, -1},              // above the window
        {8, 202 + 4 * 13, 0, -1},     // past the last row
    };
    for (const HitCase& c : cases) {
        Fixture f("0abcdefghij", 0);  // ten records and the separator: 11 rows
        f.list.page = 3;
        f.list.LbSetTop(c.top);
        f.list.m_nTopRow = c.top;
        f.list.focus = false;
        int32_t before = f.list.m_nCurRow;
        EXPECT_EQ(f.list.SelectAtPoint(150, c.y), c.hit) << c.y;
        if (c.hit) {
            EXPECT_EQ(f.list.m_nCurRow, c.row) << c.y;
            EXPECT_EQ(f.list.cursel, c.row);
            EXPECT_TRUE(f.list.focus);
            EXPECT_EQ(f.Edit(), std::string(1, static_cast<char>('a' + c.row)));
        } else {
            EXPECT_EQ(f.list.m_nCurRow, before);
        }
    }
    // Multi-selection: a flagged row keeps the others; another row is alone.
    Fixture m("0abcdef", 1);
    m.list.UserSelect({1, 2});
    m.list.ReadSel();
    EXPECT_EQ(m.list.SelectAtPoint(150, 202 + 13 + 1), 1);
    EXPECT_EQ(m.list.GetSelCount(), 2);
    EXPECT_EQ(m.list.SelectAtPoint(150, 202 + 4 * 13 + 1), 1);
    EXPECT_EQ(m.list.GetSelCount(), 1);
    EXPECT_EQ(m.list.Selected(), std::vector<int32_t>{4});
    EXPECT_EQ(m.Edit(), "e");
}

TEST(ListCore, EditThroughADialogAndInsertEdit)
{
    Fixture f("0abc", 0);
    int runs = 0;
    f.list.UserSelect({3});
    f.list.ReadSel();
    // The separator row opens nothing.
    EXPECT_EQ(f.list.EditSelWith([&] { ++runs; return 1; }), 0);
    EXPECT_EQ(runs, 0);

    f.list.UserSelect({1});
    f.list.ReadSel();
    EXPECT_EQ(f.list.EditSelWith([&] {
        ++runs;
        f.work.At(2).m_strName = "B";
        return 1;
    }), 1);
    EXPECT_EQ(f.list.rows[1], "B");

    // Insert and edit, confirmed: the row after the new one is selected.
    EXPECT_EQ(f.list.InsertEditWith([&] { return 1; }), 1);
    EXPECT_EQ(f.Work(), "0a*Bc");
    EXPECT_EQ(f.list.m_nCurRow, 2);
    EXPECT_EQ(f.Edit(), "B");
    // Cancelled: the new record goes again.
    EXPECT_EQ(f.list.InsertEditWith([&] { return 0; }), 0);
    EXPECT_EQ(f.Work(), "0a*Bc");
    EXPECT_EQ(f.list.m_nLastOp, kListOpInsert);
    // At the maximum: no dialog, 1.
    Fixture full("0abc", 0, 1, 1, 1, 3);
    runs = 0;
    EXPECT_EQ(full.list.InsertEditWith([&] { ++runs; return 1; }), 1);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(full.Work(), "0abc");
    EXPECT_EQ(full.list.beeps, 1);

    // Multi-selection, rows 1 and 3 flagged, caret on 3: a cancelled insert
    // leaves row 3 alone selected.
    Fixture m("0abcde", 1);
    m.list.UserSelect({1, 3});
    m.list.ReadSel();
    EXPECT_EQ(m.list.InsertEditWith([&] { return 0; }), 0);
    EXPECT_EQ(m.Work(), "0abcde");
    EXPECT_EQ(m.list.Selected(), std::vector<int32_t>{3});
    EXPECT_EQ(m.Edit(), "d");
}

} // namespace

// An appended record is the one selected, also in a multi-selection list and
// after the count grew: the next store goes into it.
TEST(ListCore, AnAppendedRecordIsTheOneSelected)
{
    for (int32_t multi : {0, 1}) {
        SCOPED_TRACE(multi);
        Fixture f("0ab", multi);
        f.list.UserSelect({0});
        f.list.ReadSel();
        ASSERT_EQ(f.list.SetCount(4), 1);
        ASSERT_EQ(f.list.Append(), 1);
        EXPECT_EQ(f.list.GetCurIndex(), 5);
        if (multi)
            EXPECT_EQ(f.list.Selected(), std::vector<int32_t>{4});
        f.edit.m_strName = "z";
        EXPECT_EQ(f.list.StoreEdit(), 1);
        EXPECT_EQ(f.Work(), "0ab**z");
    }
}
