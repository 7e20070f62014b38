// The record list's edit dialog operations over a fake dialog type: what the
// dialog is made with, when it opens, hide modes, and what insert-and-edit
// leaves after OK and Cancel.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor/framework/ListCore.h"
#include "tests/editor/framework/ListModelBox.h"

using tw_test::cModelList;
using tw_test::cRec;
using tw_test::RowName;
using tw_test::cModelListBox;

namespace {


// What the last fake dialog was made with and what its run did.
struct cMade {
    int count = 0;
    void* parent = nullptr;
    int32_t modal = -1;
    const void* context = nullptr;
    const void* anchor = nullptr;
    int32_t center = -1;
    std::vector<std::string> managerLog;   // the manager's calls seen during the run
    int32_t runFlags = -1;                 // the flags the dialog was run with
};
cMade g_made;
int32_t g_answer = 1;   // the modal result the fake dialog gives
int g_alive = 0;

using cManager = tw_test::cModelManager;

struct cContext {
    cRec* record;
};

// A dialog made from the opening the list hands over: with the list (its
// current record), or with an edit context and an anchor.
struct cFakeDialog {
    struct Open {
        void* m_lpParent = nullptr;
        int32_t m_nKind = 0;
        cManager* m_lpManager = nullptr;
        cModelListBox* m_lpAnchor = nullptr;
        int32_t m_bCenter = 0;
        cModelList<cRec>* m_lpList = nullptr;
        const cContext* m_lpContext = nullptr;
    };
    explicit cFakeDialog(const Open& open)
    {
        const void* anchor = open.m_lpList ? static_cast<const void*>(open.m_lpList) : open.m_lpAnchor;
        Note(open.m_lpParent, open.m_nKind, open.m_lpContext, anchor, open.m_bCenter, open.m_lpManager);
    }
    ~cFakeDialog() { --g_alive; }
    void Note(void* parent, int32_t modal, const void* ctx, const void* anchor, int32_t center, cManager* m)
    {
        ++g_alive;
        ++g_made.count;
        g_made.parent = parent;
        g_made.modal = modal;
        g_made.context = ctx;
        g_made.anchor = anchor;
        g_made.center = center;
        m_lpManager = m;
    }
    intptr_t DoModal(int32_t flags)
    {
        g_made.runFlags = flags;
        if (m_lpManager)
            g_made.managerLog = m_lpManager->log;
        return g_answer;
    }
    cManager* m_lpManager = nullptr;
};

struct EditFixture {
    cCheckedVector<cRec> work;
    cRec edit;
    cModelList<cRec> list;
    cFakeDialog* holder = nullptr;
    int owner = 0;

    // Records by their letters (record 0 hidden), separator, 1 to max.
    EditFixture(const std::string& names, int32_t multi, int32_t max = 99)
    {
        for (char c : names) {
            cRec r;
            r.m_strName = std::string(1, c);
            work.push_back(r);
        }
        cListParam<cRec> p;
        p.Set(1206, nullptr, &work, &edit, multi, RowName, 0, 1, max, 1, 1, 0);
        list.owner = &owner;
        list.Attach(p);
        g_made = cMade();
        g_answer = 1;
    }
    // Rows selected as the author selects them; none: a caret on an
    // unselected row (the author's deselecting keeps the caret's row, so
    // only the program leaves no row flagged).
    void Pick(std::vector<int32_t> rows)
    {
        const bool none = rows.empty();
        list.UserSelect(std::move(rows));
        list.ReadSel();
        if (none)
            std::fill(list.m_SelFlags.begin(), list.m_SelFlags.end(), 0);
    }
    std::string Work() const
    {
        std::string s;
        for (const cRec& r : work)
            s += r.m_strName.Str();
        return s;
    }
};

TEST(ListEdit, EditSelMakesTheDialogWithTheListOrNothingAndRefillsOnlyOnOk)
{
    struct Case {
        const char* what;
        int32_t multi;
        std::vector<int32_t> picked;
        int32_t center;
        int32_t answer;
        int32_t result;
        int made;
    } cases[] = {
        {"the separator row", 0, {4}, 1, 1, 0, 0},
        {"a caret on an unselected row", 1, {}, 1, 1, 0, 0},
        {"centred on the list", 0, {1}, 1, 1, 1, 1},
        {"default place", 1, {2}, 0, 1, 1, 1},
        {"cancelled", 0, {1}, 1, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditFixture f("0abcd", c.multi);
        if (!c.picked.empty() || c.multi)
            f.Pick(c.picked);
        g_made = cMade();
        g_answer = c.answer;
        EXPECT_EQ(f.list.EditSel(f.holder, nullptr, 0, c.center), c.result);
        EXPECT_EQ(g_made.count, c.made);
        EXPECT_EQ(f.list.m_nLastOp, kListOpEdit);
        EXPECT_EQ(f.holder, nullptr);
        EXPECT_EQ(g_alive, 0);
        if (c.made) {
            EXPECT_EQ(g_made.parent, &f.owner);
            EXPECT_EQ(g_made.modal, 1);
            EXPECT_EQ(g_made.anchor, c.center ? &f.list : nullptr);
            EXPECT_EQ(g_made.center, c.center ? 1 : 0);
        }
    }
}

TEST(ListEdit, SevenArgumentFormPlacesOnTheAnchorOrTheList)
{
    struct Case {
        bool anchorGiven;
        int32_t center;
        bool expectList;     // anchored on the list itself
        int32_t expectCenter;
    } cases[] = {{true, 1, false, 1}, {true, 0, false, 0}, {false, 3, true, 1}, {false, 0, false, 0}};
    for (const Case& c : cases) {
        EditFixture f("0abc", 1);
        f.Pick({2});
        cModelList<cRec> other;
        cContext ctx{&f.work.At(3)};
        EXPECT_EQ(f.list.EditSel(f.holder, &ctx, nullptr, 0, c.center,
                                 c.anchorGiven ? &other : nullptr),
                  1);
        EXPECT_EQ(g_made.context, &ctx);
        cModelListBox* anchor = c.anchorGiven ? static_cast<cModelListBox*>(&other)
                                              : (c.expectList ? static_cast<cModelListBox*>(&f.list) : nullptr);
        EXPECT_EQ(g_made.anchor, static_cast<const void*>(anchor)) << c.anchorGiven << c.center;
        EXPECT_EQ(g_made.center, c.expectCenter);
    }
}

TEST(ListEdit, HideModesHideOrDisableTheOtherWindowsForTheRunOnly)
{
    struct Case {
        int32_t hide;
        int32_t answer;
        std::vector<std::string> during, after;
        int32_t runFlags;
    } cases[] = {
        {1, 1, {"show 0"}, {"show 0", "show 1"}, 0},
        // Disabled by the run itself, which gives the windows back before
        // the dialog goes (the manager is not touched around it).
        {2, 0, {}, {}, kListRunDisableOthers},
        {0, 1, {}, {}, 0},
    };
    for (const Case& c : cases) {
        EditFixture f("0abc", 0);
        f.Pick({0});
        cManager m;
        g_answer = c.answer;
        f.list.EditSel(f.holder, &m, c.hide, 1);
        EXPECT_EQ(g_made.managerLog, c.during) << c.hide;
        EXPECT_EQ(m.log, c.after) << c.hide;
        EXPECT_EQ(g_made.runFlags, c.runFlags) << c.hide;
    }
    // Nothing selected: the manager is not touched.
    EditFixture f("0abc", 0);
    f.Pick({3});
    cManager m;
    EXPECT_EQ(f.list.EditSel(f.holder, &m, 2, 1), 0);
    EXPECT_TRUE(m.log.empty());
}

TEST(ListEdit, InsertEditConfirmsCancelsAndRefusesAtTheMaximum)
{
    // Row 3 current, confirmed: the new record is row 3 and row 4 (the
    // formerly current record) is selected and loaded.
    EditFixture ok("0abcde", 0);
    ok.Pick({3});
    EXPECT_EQ(ok.list.InsertEdit(ok.holder, nullptr, 0, 1), 1);
    EXPECT_EQ(ok.Work(), "0abc*de");
    EXPECT_EQ(ok.list.GetCurSel(), 4);
    EXPECT_EQ(ok.edit.m_strName.Str(), "d");
    EXPECT_EQ(ok.list.m_nLastOp, kListOpInsert);

    // Cancelled with rows 1 and 5 selected, caret on 5: only the new record
    // goes and row 5 alone stays selected.
    EditFixture cancel("0abcdefg", 1);
    cancel.Pick({1, 5});
    g_answer = 0;
    EXPECT_EQ(cancel.list.InsertEdit(cancel.holder, nullptr, 0, 1), 0);
    EXPECT_EQ(cancel.Work(), "0abcdefg");
    EXPECT_EQ(cancel.list.Selected(), std::vector<int32_t>{5});
    EXPECT_EQ(cancel.list.GetCurSel(), 5);
    EXPECT_EQ(cancel.edit.m_strName.Str(), "f");
    EXPECT_EQ(cancel.list.m_nLastOp, kListOpInsert);
    EXPECT_EQ(g_alive, 0);

    // A full list: a beep, no dialog, 1, nothing added.
    EditFixture full("0abc", 1, 3);
    full.Pick({1});
    EXPECT_EQ(full.list.InsertEdit(full.holder, nullptr, 0, 1), 1);
    EXPECT_EQ(g_made.count, 0);
    EXPECT_EQ(full.list.beeps, 1);
    EXPECT_EQ(full.Work(), "0abc");

    // A caret on an unselected row: the record goes in at row 0 and is the
    // one edited; cancelled, it leaves no stray record.
    EditFixture stray("0abc", 1);
    stray.Pick({});
    g_answer = 0;
    EXPECT_EQ(stray.list.InsertEdit(stray.holder, nullptr, 0, 1), 0);
    EXPECT_EQ(g_made.count, 1);
    EXPECT_EQ(stray.Work(), "0abc");
}

TEST(ListEdit, GetCurSelNeedsTheCaretRowSelected)
{
    struct Case {
        int32_t multi;
        std::vector<int32_t> picked;
        int32_t caret;     // -1: leave it where the selection put it
        int32_t expect;
    } cases[] = {
        {0, {2}, -1, 2}, {0, {}, -1, -1}, {1, {1, 3}, -1, 3}, {1, {1, 3}, 2, -1}, {1, {1}, 1, 1},
    };
    for (const Case& c : cases) {
        EditFixture f("0abcd", c.multi);
        f.list.UserSelect(c.picked);
        if (c.caret >= 0)
            f.list.caret = c.caret;
        f.list.ReadSel();
        if (c.caret >= 0)
            f.list.caret = c.caret;   // the user moved the caret off the selection afterwards
        EXPECT_EQ(f.list.GetCurSel(), c.expect) << c.multi << " " << c.caret;
    }
    // An empty list box has no selection.
    EditFixture none("0", 0);
    none.list.LbReset();
    EXPECT_EQ(none.list.GetCurSel(), -1);
}

} // namespace
