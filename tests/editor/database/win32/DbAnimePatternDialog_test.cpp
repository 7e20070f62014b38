// "アニメパターン" opened from the database window's animation pages under
// Wine and worked as the author works it: patterns inserted, deleted in a
// multi-selection, picked by a right click and edited (frame, time,
// "コマンドを実行する"), OK stored into the page, applied and read back by
// the game's loader; Cancel leaving the animation as it was; the limits of
// 99 and 1 patterns; values out of the controls' range kept until edited;
// the preview of the shown pattern's frame, shifted by the flying offset on
// a flying slot.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "editor/database/win32/DatabaseSheet.h"
#include "editor/database/win32/DbAnimePages.h"
#include "editor/shell/graphics/win32/EditGraphics.h"
#include "game/data/GameGlobals.h"
#include "tests/common/window/win32/DialogDriver.h"
#include "tests/common/window/win32/WindowTestSupport.h"
#include "tests/editor/database/win32/DatabaseSheetTest.h"

using namespace db_test;
using namespace ed_test;
using namespace tw_test;

namespace {

cDbAnimePattern Pattern(int32_t cell, int32_t time, int32_t run = 0)
{
    cDbAnimePattern p;
    p.m_nCell = cell;
    p.m_nTime = time;
    p.m_bRunCommand = run;
    return p;
}

std::vector<uint8_t> BytesOf(cDbAnimePattern p)
{
    return RecordBytes(p);
}

// The pixel in the middle of the dialog's preview (its back buffer).
COLORREF PreviewPixel(cDbAnimePatternDialog* d)
{
    GdiFlush();
    return GetPixel(d->m_lpPreview->m_Surface[1].m_hDC, 16, 16);
}

class DbAnimePatternDialogTest : public DatabaseSheetTest {
protected:
    // The pattern dialog of a row of the animation page (the first by
    // default), worked by act.
    bool OnAnimation(std::function<void(cDbAnimePatternDialog*)> act, int row = 0)
    {
        m_anime = Page<cDbAnimePage>(kDbPageAnime);
        Select(m_anime, IDC_DB_ANIME_LIST, {row});
        return AnswerDialogs({{L"アニメパターン", [this, act](HWND) { act(m_anime->m_lpPatternDialog); }}},
                             [this] { ClickItem(m_anime, IDC_DB_PATTERN_EDIT); });
    }
    // The same for slot row of the first animation set.
    bool OnSlot(int row, std::function<void(cDbAnimePatternDialog*)> act)
    {
        auto* sets = Page<cDbAnimeSetPage>(kDbPageAnimeSet);
        Select(sets, IDC_DB_ANIME_LIST, {row});
        return AnswerDialogs({{L"アニメパターン", [sets, act](HWND) { act(sets->m_lpPatternDialog); }}},
                             [sets] { ClickItem(sets, IDC_DB_SLOT_EDIT); });
    }
    static void End(cDbAnimePatternDialog* d, int id)
    {
        PostMessageW(d->m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    }

    cDbAnimePage* m_anime = nullptr;
};

} // namespace

TEST_F(DbAnimePatternDialogTest, InsertDeleteAndEditStoredOnOkAndSaved)
{
    cDbAnime& a = Database.m_Animes.At(1);
    a.m_Patterns.clear();
    for (int i = 1; i <= 3; ++i)
        a.m_Patterns.push_back(Pattern(i, i));
    Open();
    std::vector<std::string> opened, edited;
    bool runEnabled = false, hidden = false, popup = false;
    std::string picked;
    ASSERT_TRUE(OnAnimation([&](cDbAnimePatternDialog* d) {
        opened = Rows(d, IDC_DB_PATTERN_LIST);
        runEnabled = Enabled(d, IDC_DB_PATTERN_RUN);
        hidden = !IsWindowVisible(Item(d, IDC_DB_CORNER));
        // A right click picks the row under it and opens the pattern
        // list's popup menu (its "新規挿入").
        popup = RightClickRow(d, IDC_DB_PATTERN_LIST, 2, 40042);
        picked = Text(d, IDC_DB_PATTERN_CELL);
        // The second pattern edited.
        Select(d, IDC_DB_PATTERN_LIST, {1});
        SetText(d, IDC_DB_PATTERN_CELL, "299");
        SetText(d, IDC_DB_PATTERN_TIME, "9999");
        ClickItem(d, IDC_DB_PATTERN_RUN);
        // A default pattern before it, then the first and last rows deleted
        // together: 1-1, 0-1, 実行 299-9999, 3-3 becomes 0-1, 実行 299-9999.
        ClickItem(d, IDC_DB_PATTERN_INSERT);
        Select(d, IDC_DB_PATTERN_LIST, {0, 3});
        ClickItem(d, IDC_DB_PATTERN_DELETE);
        edited = Rows(d, IDC_DB_PATTERN_LIST);
        End(d, IDC_OK);
    }));
    const std::string sep(64, '-');
    EXPECT_EQ(opened, (std::vector<std::string>{"1-1", "2-2", "3-3", sep}));
    EXPECT_EQ(edited, (std::vector<std::string>{"0-1", "実行 299-9999", sep}));
    EXPECT_TRUE(runEnabled);
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(popup);
    EXPECT_EQ(picked, "3");
    const cCheckedVector<cDbAnimePattern>& work = m_anime->m_Work.At(1).m_Patterns;
    ASSERT_EQ(work.Count(), 2);
    EXPECT_EQ(BytesOf(work.At(0)), BytesOf(Pattern(0, 1)));
    EXPECT_EQ(BytesOf(work.At(1)), BytesOf(Pattern(299, 9999, 1)));
    // The project table only on apply; then the game reads the same back.
    EXPECT_EQ(Database.m_Animes.At(1).m_Patterns.Count(), 3);
    Press(PSBTN_OK);
    cDatabase loaded;
    ASSERT_TRUE(loaded.LoadAll());
    const cCheckedVector<cDbAnimePattern>& read = loaded.m_Animes.At(1).m_Patterns;
    ASSERT_EQ(read.Count(), 2);
    EXPECT_EQ(BytesOf(read.At(0)), BytesOf(Pattern(0, 1)));
    EXPECT_EQ(BytesOf(read.At(1)), BytesOf(Pattern(299, 9999, 1)));
}

TEST_F(DbAnimePatternDialogTest, CancelAndTheCloseBoxLeaveTheAnimation)
{
    Database.m_Animes.At(1).m_Patterns.At(0) = Pattern(4, 5, 1);
    Database.m_Animes.At(1).m_wSampleNo = 1;   // inside the range the page shows
    Database.m_Animes.resize(3);
    Database.m_Animes.At(2).m_Patterns.clear();   // a file may hold an animation without patterns
    Open();
    const auto edit = [](cDbAnimePatternDialog* d) {
        SetText(d, IDC_DB_PATTERN_CELL, "7");
        ClickItem(d, IDC_DB_PATTERN_INSERT);
        ClickItem(d, IDC_DB_PATTERN_RUN);
    };
    const std::vector<uint8_t> before = RecordBytes(Page<cDbAnimePage>(kDbPageAnime)->m_Work.At(1));
    ASSERT_TRUE(OnAnimation([&](cDbAnimePatternDialog* d) {
        edit(d);
        End(d, IDC_CANCEL);
    }));
    EXPECT_EQ(RecordBytes(m_anime->m_Work.At(1)), before);
    ASSERT_TRUE(OnAnimation([&](cDbAnimePatternDialog* d) {
        edit(d);
        PostMessageW(d->m_hWnd, WM_CLOSE, 0, 0);
    }));
    EXPECT_EQ(RecordBytes(m_anime->m_Work.At(1)), before);
    EXPECT_EQ(Rows(m_anime, IDC_DB_ANIME_LIST).size(), 3u);   // two and the separator

    // The animation without patterns is shown with the default one, and
    // keeps none when cancelled.
    std::vector<std::string> rows;
    Select(m_anime, IDC_DB_ANIME_LIST, {1});
    ASSERT_TRUE(AnswerDialogs({{L"アニメパターン",
                                [&](HWND dlg) {
                                    rows = Rows(m_anime->m_lpPatternDialog, IDC_DB_PATTERN_LIST);
                                    PostMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDC_CANCEL, BN_CLICKED), 0);
                                }}},
                              [&] { ClickItem(m_anime, IDC_DB_PATTERN_EDIT); }));
    EXPECT_EQ(rows, (std::vector<std::string>{"0-1", std::string(64, '-')}));
    EXPECT_EQ(m_anime->m_Work.At(2).m_Patterns.Count(), 0);
    Press(PSBTN_CANCEL);
    EXPECT_TRUE(FilesUnchanged());
}

// A slot's pattern dialog shows the set's sample graphic (slot 0's), which
// only OK stores into the slot: Cancel and the close box leave the slot's
// own sample fields and patterns as they were, also through the apply.
TEST_F(DbAnimePatternDialogTest, CancelOnASlotLeavesItsOwnSample)
{
    cDbAnimeSet& set = Database.m_AnimeSets.At(0);
    set.m_Slots.At(0).m_bySampleKind = 2;
    set.m_Slots.At(0).m_wSampleNo = 7;
    set.m_Slots.At(2).m_bySampleKind = 0;
    set.m_Slots.At(2).m_wSampleNo = 5;
    set.m_Slots.At(2).m_wSampleCell = 3;
    const std::vector<uint8_t> before = RecordBytes(set);
    Open();
    std::vector<std::string> opened, edited;
    const auto edit = [&](cDbAnimePatternDialog* d) {
        opened = Rows(d, IDC_DB_PATTERN_LIST);
        SetText(d, IDC_DB_PATTERN_CELL, "7");
        ClickItem(d, IDC_DB_PATTERN_INSERT);
        edited = Rows(d, IDC_DB_PATTERN_LIST);
    };
    ASSERT_TRUE(OnSlot(2, [&](cDbAnimePatternDialog* d) {
        edit(d);
        End(d, IDC_CANCEL);
    }));
    EXPECT_NE(edited, opened);   // the edits took hold before they were cancelled
    auto* sets = static_cast<cDbAnimeSetPage*>(Sheet()->Page(kDbPageAnimeSet));
    EXPECT_EQ(RecordBytes(sets->m_Work.At(0)), before);
    ASSERT_TRUE(OnSlot(2, [&](cDbAnimePatternDialog* d) {
        edit(d);
        PostMessageW(d->m_hWnd, WM_CLOSE, 0, 0);
    }));
    EXPECT_EQ(RecordBytes(sets->m_Work.At(0)), before);
    Press(PSBTN_OK);
    EXPECT_EQ(RecordBytes(Database.m_AnimeSets.At(0)), before);
    cDatabase loaded;
    ASSERT_TRUE(loaded.LoadAll());
    EXPECT_EQ(RecordBytes(loaded.m_AnimeSets.At(0)), before);
}

// A pattern from a file may hold a frame or time its controls cannot show
// (they show it clamped): OK keeps it as it was unless it is edited, also
// after it was shown again by a row change, a right click on its row or
// the deletion of an inserted row before it; an edit stores the clamped
// values.
TEST_F(DbAnimePatternDialogTest, OutOfRangeValuesStayUntilEdited)
{
    const struct {
        int32_t cell, time;
    } cases[] = {{300, 5}, {500, 5}, {3, 0}};
    const int n = static_cast<int>(std::size(cases));
    Database.m_Animes.resize(n + 2);
    for (int i = 0; i < n; ++i) {
        cCheckedVector<cDbAnimePattern>& p = Database.m_Animes.At(i + 1).m_Patterns;
        p.clear();
        p.push_back(Pattern(cases[i].cell, cases[i].time));
        p.push_back(Pattern(1, 1));
        p.push_back(Pattern(2, 2));
    }
    Database.m_Animes.At(n + 1).m_Patterns.clear();
    Database.m_Animes.At(n + 1).m_Patterns.push_back(Pattern(3, 3));
    Open();
    const auto bytes = [this](int anime) {
        std::vector<std::vector<uint8_t>> v;
        const cCheckedVector<cDbAnimePattern>& p = m_anime->m_Work.At(anime).m_Patterns;
        for (int32_t i = 0; i < p.Count(); ++i)
            v.push_back(BytesOf(p.At(i)));
        return v;
    };
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        const std::vector<std::vector<uint8_t>> stored = {BytesOf(Pattern(cases[i].cell, cases[i].time)),
                                                          BytesOf(Pattern(1, 1)), BytesOf(Pattern(2, 2))};
        // Opened (the pattern current) and confirmed.
        ASSERT_TRUE(OnAnimation([](cDbAnimePatternDialog* d) { End(d, IDC_OK); }, i));
        EXPECT_EQ(bytes(i + 1), stored);
        // Left and shown again, by a row change and by a right click; then
        // a pattern inserted before it and deleted, which makes it current
        // again.
        ASSERT_TRUE(OnAnimation(
            [](cDbAnimePatternDialog* d) {
                Select(d, IDC_DB_PATTERN_LIST, {1});
                Select(d, IDC_DB_PATTERN_LIST, {0});
                Select(d, IDC_DB_PATTERN_LIST, {2});
                EXPECT_TRUE(RightClickRow(d, IDC_DB_PATTERN_LIST, 0));
                ClickItem(d, IDC_DB_PATTERN_INSERT);
                Select(d, IDC_DB_PATTERN_LIST, {0});
                ClickItem(d, IDC_DB_PATTERN_DELETE);
                End(d, IDC_OK);
            },
            i));
        EXPECT_EQ(bytes(i + 1), stored);
    }
    // Typed out of range: frame 300 and time 0 are stored as 299 and 1.
    ASSERT_TRUE(OnAnimation(
        [](cDbAnimePatternDialog* d) {
            SetText(d, IDC_DB_PATTERN_CELL, "300");
            SetText(d, IDC_DB_PATTERN_TIME, "0");
            End(d, IDC_OK);
        },
        n));
    EXPECT_EQ(bytes(n + 1), (std::vector<std::vector<uint8_t>>{BytesOf(Pattern(299, 1))}));
    Press(PSBTN_CANCEL);
}

TEST_F(DbAnimePatternDialogTest, NinetyNinePatternsAtMostAndOneAtLeast)
{
    Database.m_Animes.At(1).m_Patterns.resize(97);
    Open();
    int keyed = 0, commanded = 0, full = 0, refused = 0, afterDeleteAll = 0, afterDeleteLast = 0;
    std::vector<std::string> left;
    ASSERT_TRUE(OnAnimation([&](cDbAnimePatternDialog* d) {
        const auto count = [d] { return static_cast<int>(d->m_Patterns.Count()); };
        HWND list = Item(d, IDC_DB_PATTERN_LIST);
        // Ctrl+I pressed on the focused list, as hardware input through the
        // dialogs' keyboard hook: 97 -> 98.
        SetForegroundWindow(d->m_hWnd);
        SetFocus(list);
        SendVk(VK_CONTROL, false);
        PressKey(d->m_hWnd, 'I');
        SendVk(VK_CONTROL, true);
        PumpMessages(d->m_hWnd);
        keyed = count();
        // Its command: 98 -> 99, then refused at 99; the button too.
        SetFocus(list);
        SendMessageW(d->m_hWnd, WM_COMMAND, 40033, 0);
        commanded = count();
        SendMessageW(d->m_hWnd, WM_COMMAND, 40033, 0);
        full = count();
        ClickItem(d, IDC_DB_PATTERN_INSERT);
        refused = count();
        // Every row (and the separator) selected: one pattern stays.
        std::vector<int> all;
        for (int i = 0; i < 100; ++i)
            all.push_back(i);
        Select(d, IDC_DB_PATTERN_LIST, all);
        ClickItem(d, IDC_DB_PATTERN_DELETE);
        afterDeleteAll = static_cast<int>(d->m_Patterns.Count());
        Select(d, IDC_DB_PATTERN_LIST, {0});
        ClickItem(d, IDC_DB_PATTERN_DELETE);
        afterDeleteLast = static_cast<int>(d->m_Patterns.Count());
        left = Rows(d, IDC_DB_PATTERN_LIST);
        End(d, IDC_OK);
    }));
    EXPECT_EQ(keyed, 98);
    EXPECT_EQ(commanded, 99);
    EXPECT_EQ(full, 99);
    EXPECT_EQ(refused, 99);
    EXPECT_EQ(afterDeleteAll, 1);
    EXPECT_EQ(afterDeleteLast, 1);
    EXPECT_EQ(left.size(), 2u);
    EXPECT_EQ(m_anime->m_Work.At(1).m_Patterns.Count(), 1);
    Press(PSBTN_CANCEL);
}

// The preview shows the sample graphic at the start frame plus the shown
// pattern's frame: it changes with the row and the typed frame, and on the
// animation set's flying slots it is shifted by the flying offset.
TEST_F(DbAnimePatternDialogTest, PreviewFollowsTheShownFrameAndTheFlyingOffset)
{
    WriteCellSheet("c.bmp");
    ASSERT_TRUE(EditGraphics[kSheetChara].m_Surface.LoadBmp("c.bmp", 0, 0, 0, 0));
    cDbAnime& a = Database.m_Animes.At(1);
    a.m_bySampleKind = 1;
    a.m_wSampleNo = 1;
    a.m_wSampleCell = 2;
    a.m_Patterns.clear();
    a.m_Patterns.push_back(Pattern(0, 1));
    a.m_Patterns.push_back(Pattern(1, 1));
    cDbAnimeSet& set = Database.m_AnimeSets.At(0);
    set.m_nFlyShift = 1;
    cDbAnime& sample = set.m_Slots.At(0);
    sample.m_bySampleKind = 1;
    sample.m_wSampleNo = 1;
    sample.m_wSampleCell = 2;
    Open();
    COLORREF first = 0, second = 0, typed = 0, stand = 0, fly = 0, afterFly = 0;
    int slot = -1, slotShown = -1;
    ASSERT_TRUE(OnAnimation([&](cDbAnimePatternDialog* d) {
        first = PreviewPixel(d);
        Select(d, IDC_DB_PATTERN_LIST, {1});
        second = PreviewPixel(d);
        KeepShot("pattern.ppm");   // only with TW_DB_SHOT_DIR set, to look at
        SetText(d, IDC_DB_PATTERN_CELL, "0");
        typed = PreviewPixel(d);
        End(d, IDC_CANCEL);
    }));
    EXPECT_NE(first, second);
    EXPECT_EQ(typed, first);
    EXPECT_NE(first, RGB(0, 0, 0));   // a chip, not the cleared background
    // Slot "立ち" at frame 2 + 0; "飛行" at frame 2 + 0 + the flying offset 1.
    ASSERT_TRUE(OnSlot(0, [&](cDbAnimePatternDialog* d) {
        stand = PreviewPixel(d);
        End(d, IDC_CANCEL);
    }));
    ASSERT_TRUE(OnSlot(2, [&](cDbAnimePatternDialog* d) {
        fly = PreviewPixel(d);
        End(d, IDC_CANCEL);
    }));
    EXPECT_EQ(stand, first);
    EXPECT_EQ(fly, second);
    // "飛行" still current on the animation-set page: an animation opened
    // from the animation page is not shifted.
    ASSERT_TRUE(OnAnimation([&](cDbAnimePatternDialog* d) {
        auto* sets = static_cast<cDbAnimeSetPage*>(Sheet()->Page(kDbPageAnimeSet));
        slotShown = sets->m_lpSlots->GetCurIndex();
        slot = d->m_nSlot;
        afterFly = PreviewPixel(d);
        End(d, IDC_CANCEL);
    }));
    EXPECT_EQ(slotShown, 2);
    EXPECT_EQ(slot, -1);
    EXPECT_EQ(afterFly, first);
    Press(PSBTN_CANCEL);
}
