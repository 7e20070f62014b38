// The database window driven as the author works it, under Wine: the pages
// opened by their tabs, records added, cleared, resized and edited through
// the controls, apply, OK and cancel, the ten files read back by the game's
// table reader; the minimum records and the empty table, the same-as-file-
// name rule, the special bitmaps reloaded on apply, the sword positions and
// their dialog, the pattern dialog from both animation pages, the animated
// preview and the resync of clamped values, and stale numbers in the tables.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "common/platform/Sys.h"
#include "common/platform/win32/Sjis.h"
#include "common/window/win32/DlgManager.h"
#include "editor/data/EdDatabase.h"
#include "editor/database/win32/DatabaseSheet.h"
#include "editor/database/win32/DbAnimePages.h"
#include "editor/database/win32/DbCharaPages.h"
#include "editor/framework/EdClose.h"
#include "editor/framework/win32/InputDialogIds.h"
#include "editor/shell/graphics/win32/EditGraphics.h"
#include "editor/shell/win32/EditorApp.h"
#include "editor/shell/graphics/win32/ToolWindow.h"
#include "game/data/DataPaths.h"
#include "game/data/GameGlobals.h"
#include "tests/common/render/BmpFixture.h"
#include "tests/common/window/win32/DialogDriver.h"
#include "tests/common/window/win32/WindowTestSupport.h"
#include "tests/editor/data/EdTestSupport.h"
#include "tests/editor/database/win32/DatabaseSheetTest.h"

#include <commctrl.h>

using namespace db_test;
using namespace ed_test;
using namespace tw_test;

namespace {

TEST_F(DatabaseSheetTest, CancelWritesNothingAndApplyWritesAllTenFiles)
{
    Open();
    EXPECT_EQ(WindowText(m_slot->m_hWnd), L"データベース");
    HWND tab = reinterpret_cast<HWND>(SendMessageW(m_slot->m_hWnd, PSM_GETTABCONTROL, 0, 0));
    EXPECT_EQ(SendMessageW(tab, TCM_GETITEMCOUNT, 0, 0), 10);
    auto* anime = Page<cDbAnimePage>(kDbPageAnime);
    Select(anime, IDC_DB_ANIME_LIST, {0});
    SetText(anime, IDC_DB_NAME, "走る");
    EXPECT_EQ(anime->m_Work.At(1).m_strName.Str(), "走る");
    EXPECT_EQ(Database.m_Animes.At(1).m_strName.Str(), "アクションA");
    Press(PSBTN_CANCEL);
    EXPECT_EQ(m_closed, 1);
    EXPECT_TRUE(FilesUnchanged());
    EXPECT_EQ(Database.m_Animes.At(1).m_strName.Str(), "アクションA");

    // Apply: every file written anew, though one page only was edited; the
    // window stays. A page never shown keeps its table as it was.
    Open();
    anime = Page<cDbAnimePage>(kDbPageAnime);
    Select(anime, IDC_DB_ANIME_LIST, {0});
    SetText(anime, IDC_DB_NAME, "走る");
    for (int i = 0; i < DB_TABLE_COUNT; ++i)
        ASSERT_TRUE(DeleteFileA(DatabasePath(i)));
    Press(PSBTN_APPLYNOW);
    for (int i = 0; i < DB_TABLE_COUNT; ++i)
        EXPECT_FALSE(ReadFileBytes(DatabasePath(i)).empty()) << DatabasePath(i);
    EXPECT_EQ(ReadFileBytes(DatabasePath(DB_BGM)), m_files[DB_BGM]);
    cDatabase loaded;
    ASSERT_TRUE(loaded.LoadAll());
    EXPECT_EQ(loaded.m_Animes.At(1).m_strName.Str(), "走る");
    EXPECT_EQ(loaded.m_Bgms.At(1).m_strName.Str(), "曲");
    // OK after apply: the same once more, and closed.
    SetText(anime, IDC_DB_NAME, "歩く");
    Press(PSBTN_OK);
    EXPECT_EQ(m_closed, 2);
    ASSERT_TRUE(loaded.LoadAll());
    EXPECT_EQ(loaded.m_Animes.At(1).m_strName.Str(), "歩く");
}

TEST_F(DatabaseSheetTest, CountNewClearAndTheLimitsOfTheLists)
{
    Open();
    // "データ数" 5: the animation sets hold records 0 to 4, the animations 0 to 5.
    auto* sets = Page<cDbAnimeSetPage>(kDbPageAnimeSet);
    EXPECT_EQ(Rows(sets, IDC_DB_ANIMESET_LIST).front(), "1 基本");
    ASSERT_TRUE(Count(sets, 5));
    EXPECT_EQ(sets->m_Work.Count(), 5);
    auto* anime = Page<cDbAnimePage>(kDbPageAnime);
    EXPECT_EQ(Rows(anime, IDC_DB_ANIME_LIST).front(), "1 アクションA");
    ASSERT_TRUE(Count(anime, 5));
    EXPECT_EQ(anime->m_Work.Count(), 6);
    EXPECT_EQ(Rows(anime, IDC_DB_ANIME_LIST).size(), 6u);   // five and the separator

    // "新規" appends and shows the new record; "クリア" resets the selected ones.
    ClickItem(anime, IDC_DB_NEW);
    ASSERT_EQ(anime->m_Work.Count(), 7);
    EXPECT_EQ(Text(anime, IDC_DB_NAME), "");
    SetText(anime, IDC_DB_NAME, "新しい");
    EXPECT_EQ(anime->m_Work.At(6).m_strName.Str(), "新しい");
    Select(anime, IDC_DB_ANIME_LIST, {0});
    SetText(anime, IDC_DB_NAME, "一");
    Select(anime, IDC_DB_ANIME_LIST, {0, 5});
    ClickItem(anime, IDC_DB_CLEAR);
    EXPECT_EQ(anime->m_Work.At(1).m_strName.Str(), "");
    EXPECT_EQ(anime->m_Work.At(6).m_strName.Str(), "");
    EXPECT_EQ(anime->m_Work.At(0).m_strName.Str(), "なし");

    // The separator row shows a default record, and stores nothing.
    Select(anime, IDC_DB_ANIME_LIST, {6});
    SetText(anime, IDC_DB_NAME, "どこにも");
    for (int i = 0; i < anime->m_Work.Count(); ++i)
        EXPECT_NE(anime->m_Work.At(i).m_strName.Str(), "どこにも");

    // The sword types hold at most 99: "新規" at 99 changes nothing.
    auto* swords = Page<cDbSwordTypePage>(kDbPageSwordType);
    ASSERT_TRUE(Count(swords, 99));
    EXPECT_EQ(swords->m_Work.Count(), 99);
    ClickItem(swords, IDC_DB_NEW);
    EXPECT_EQ(swords->m_Work.Count(), 99);

    Press(PSBTN_OK);
    cCheckedVector<cDbAnimeSet> setTable;
    cCheckedVector<cDbAnime> animeTable;
    cCheckedVector<cDbSwordType> swordTable;
    ASSERT_TRUE(LoadTableFile(setTable, DatabasePath(DB_ANIMESET)));
    ASSERT_TRUE(LoadTableFile(animeTable, DatabasePath(DB_ANIME)));
    ASSERT_TRUE(LoadTableFile(swordTable, DatabasePath(DB_SWORDTYPE)));
    EXPECT_EQ(setTable.Count(), 5);
    EXPECT_EQ(animeTable.Count(), 7);
    EXPECT_EQ(swordTable.Count(), 99);
}

// The editor never writes an empty table (the game's reader refuses one): a
// table short of its minimum gets default records when the window opens.
TEST_F(DatabaseSheetTest, TablesShortOfTheirMinimumGetDefaultRecords)
{
    Database.m_AnimeSets.clear();
    Database.m_Animes.resize(1);
    Database.m_SwordTypes.clear();
    Database.m_Sounds.clear();
    Open();
    EXPECT_EQ(Database.m_AnimeSets.Count(), 1);
    EXPECT_EQ(Database.m_Animes.Count(), 2);
    EXPECT_EQ(Database.m_SwordTypes.Count(), 1);
    EXPECT_EQ(Database.m_Sounds.Count(), 2);
    Press(PSBTN_CANCEL);
    EXPECT_TRUE(FilesUnchanged());
    Open();
    Press(PSBTN_OK);
    cDatabase loaded;
    ASSERT_TRUE(loaded.LoadAll());
    EXPECT_EQ(loaded.m_AnimeSets.Count(), 1);
    EXPECT_EQ(loaded.m_Animes.Count(), 2);
    EXPECT_EQ(loaded.m_SwordTypes.Count(), 1);
    EXPECT_EQ(loaded.m_Sounds.Count(), 2);
}

TEST_F(DatabaseSheetTest, SpecialBitmapsFollowTheFileNameAndAreLoadedAgainOnApply)
{
    Open();
    auto* page = Page<cDbCharaExcBmpPage>(kDbPageCharaExcBmp);
    Select(page, IDC_DB_CHARAEXCBMP_LIST, {0});
    SetText(page, IDC_DB_NAME, "手");
    SetText(page, IDC_DB_PATH, "bmp\\chara_sp\\hero.bmp");
    EXPECT_EQ(Text(page, IDC_DB_NAME), "手");
    ClickItem(page, IDC_DB_SAME_NAME);
    EXPECT_EQ(Text(page, IDC_DB_NAME), "hero");
    EXPECT_FALSE(Enabled(page, IDC_DB_NAME));
    EXPECT_EQ(page->m_Work.At(1).m_strName.Str(), "hero");
    EXPECT_EQ(page->m_Work.At(1).m_bSameAsFileName, 1);
    // The name follows while the path is typed; a path without an extension leaves it.
    SetText(page, IDC_DB_PATH, "bmp\\chara_sp\\boss.bmp");
    EXPECT_EQ(page->m_Work.At(1).m_strName.Str(), "boss");
    SetText(page, IDC_DB_PATH, "boss2");
    EXPECT_EQ(page->m_Work.At(1).m_strName.Str(), "boss");
    ClickItem(page, IDC_DB_SAME_NAME);
    EXPECT_TRUE(Enabled(page, IDC_DB_NAME));

    // The cell size is offered for a giant character only, and kept without.
    EXPECT_FALSE(Enabled(page, IDC_DB_GIANT_SIZE));
    ClickItem(page, IDC_DB_GIANT);
    EXPECT_TRUE(Enabled(page, IDC_DB_GIANT_SIZE));
    Choose(page, IDC_DB_GIANT_SIZE, 8);
    EXPECT_EQ(page->m_Work.At(1).m_nGiantSize, 10);
    ClickItem(page, IDC_DB_GIANT);
    EXPECT_FALSE(Enabled(page, IDC_DB_GIANT_SIZE));
    EXPECT_EQ(page->m_Work.At(1).m_nGiantSize, 10);
    EXPECT_EQ(page->m_Work.At(1).m_bGiant, 0);
    KeepShot("charaexc.ppm");

    // A special bitmap that is not there: told, and the files are written all the same.
    SetText(page, IDC_DB_PATH, "bmp\\chara_sp\\none.bmp");
    CaughtBoxes().clear();
    for (int i = 0; i < DB_TABLE_COUNT; ++i)
        ASSERT_TRUE(DeleteFileA(DatabasePath(i)));
    Press(PSBTN_APPLYNOW);
    int failed = 0, named = 0;
    for (const std::string& b : m_boxes->Boxes()) {
        failed += b.find("キャラの専用bmpの生成に失敗しました！") != std::string::npos;
        named += b.find("none.bmp") != std::string::npos;
    }
    EXPECT_GE(failed, 1);
    EXPECT_GE(named, 1);
    for (int i = 0; i < DB_TABLE_COUNT; ++i)
        EXPECT_FALSE(ReadFileBytes(DatabasePath(i)).empty()) << DatabasePath(i);

    // A bitmap that is there: two surfaces for it after apply.
    WriteCellSheet("bmp\\chara_sp\\hero.bmp");
    SetText(page, IDC_DB_PATH, "bmp\\chara_sp\\hero.bmp");
    CaughtBoxes().clear();
    Press(PSBTN_APPLYNOW);
    EXPECT_TRUE(m_boxes->Boxes().empty());
    ASSERT_GE(EditCharaExcSurfaces.Count(), 4);
    EXPECT_NE(nullptr, EditCharaExcSurfaces.At(2).m_hDC);
    Press(PSBTN_CANCEL);
}

TEST_F(DatabaseSheetTest, SwordPositionsAreInsertedEditedAndDeleted)
{
    Open();
    auto* page = Page<cDbSwordTypePage>(kDbPageSwordType);
    EXPECT_EQ(Rows(page, IDC_DB_SWORDTYPE_LIST).front(), "1 剣");
    EXPECT_EQ(Rows(page, IDC_DB_SWORD_POS_LIST).front(), "前(0,0) 横0 縦0 時間1");
    // Insert, edited and confirmed.
    const auto setX = [](const wchar_t* x, int button) {
        return cDialogStep(L"ソードの位置", [x, button](HWND d) {
            SetDlgItemTextW(d, IDC_DB_POS_X, x);
            KeepShot("swordpos.ppm");
            SendMessageW(GetDlgItem(d, IDC_DB_POS_DIRECTION), CB_SETCURSEL, 2, 0);
            PostMessageW(d, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
        });
    };
    ASSERT_TRUE(AnswerDialogs({setX(L"12", IDC_OK)}, [&] { ClickItem(page, IDC_DB_SWORD_POS_INSERT); }));
    ASSERT_EQ(page->m_Work.At(0).m_Positions.Count(), 2);
    EXPECT_EQ(page->m_Work.At(0).m_Positions.At(0).m_nOffsetX, 12);
    EXPECT_EQ(Rows(page, IDC_DB_SWORD_POS_LIST).front(), "上(12,0) 横0 縦0 時間0");
    // Insert cancelled: nothing added.
    ASSERT_TRUE(AnswerDialogs({setX(L"30", IDC_CANCEL)}, [&] { ClickItem(page, IDC_DB_SWORD_POS_INSERT); }));
    EXPECT_EQ(page->m_Work.At(0).m_Positions.Count(), 2);
    // Edit, cancelled: the position as it was (its flip X too).
    page->m_Work.At(0).m_Positions.At(1).m_bFlipX = 0;
    page->m_Edit.m_Positions.At(1).m_bFlipX = 0;
    Select(page, IDC_DB_SWORD_POS_LIST, {1});
    bool shownUnchecked = false;
    ASSERT_TRUE(AnswerDialogs({{L"ソードの位置",
                                [&](HWND d) {
                                    shownUnchecked = IsDlgButtonChecked(d, IDC_DB_POS_FLIP_X) == BST_UNCHECKED;
                                    PostMessageW(d, WM_COMMAND, MAKEWPARAM(IDC_CANCEL, BN_CLICKED), 0);
                                }}},
                              [&] { ClickItem(page, IDC_DB_SWORD_POS_EDIT); }));
    EXPECT_TRUE(shownUnchecked);
    EXPECT_EQ(page->m_Work.At(0).m_Positions.At(1).m_bFlipX, 0);
    // Edit, confirmed through a double click.
    ASSERT_TRUE(AnswerDialogs({setX(L"-5", IDC_OK)}, [&] {
        SendMessageW(page->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_DB_SWORD_POS_LIST, LBN_DBLCLK),
                     reinterpret_cast<LPARAM>(Item(page, IDC_DB_SWORD_POS_LIST)));
        PumpMessages();
    }));
    EXPECT_EQ(page->m_Work.At(0).m_Positions.At(1).m_nOffsetX, -5);
    KeepShot("sword.ppm");
    // Deleting every position leaves one.
    Select(page, IDC_DB_SWORD_POS_LIST, {0, 1});
    ClickItem(page, IDC_DB_SWORD_POS_DELETE);
    EXPECT_EQ(page->m_Work.At(0).m_Positions.Count(), 1);
    // The name follows the left-facing bitmap only.
    SetText(page, IDC_DB_SWORD_RIGHT, "bmp\\sword\\right.bmp");
    ClickItem(page, IDC_DB_SAME_NAME);
    EXPECT_EQ(page->m_Work.At(0).m_strName.Str(), "剣");
    SetText(page, IDC_DB_SWORD_LEFT, "bmp\\sword\\left.bmp");
    EXPECT_EQ(page->m_Work.At(0).m_strName.Str(), "left");
    Press(PSBTN_OK);
    cCheckedVector<cDbSwordType> table;
    ASSERT_TRUE(LoadTableFile(table, DatabasePath(DB_SWORDTYPE)));
    EXPECT_EQ(table.At(0).m_strRightPath.Str(), "bmp\\sword\\right.bmp");
    EXPECT_EQ(table.At(0).m_Positions.Count(), 1);
}

TEST_F(DatabaseSheetTest, PatternDialogFromBothAnimationPages)
{
    Database.m_AnimeSets.At(0).m_Slots.At(0).m_bySampleKind = 2;
    Database.m_AnimeSets.At(0).m_Slots.At(0).m_wSampleNo = 7;
    Open();
    auto* sets = Page<cDbAnimeSetPage>(kDbPageAnimeSet);
    EXPECT_EQ(Rows(sets, IDC_DB_ANIME_LIST).size(), 4u);
    Select(sets, IDC_DB_ANIME_LIST, {2});
    bool runEnabled = true;
    const auto addPattern = [&](HWND d) {
        runEnabled = IsWindowEnabled(GetDlgItem(d, IDC_DB_PATTERN_RUN)) != 0;
        SetDlgItemTextW(d, IDC_DB_PATTERN_CELL, L"4");
        PostMessageW(d, WM_COMMAND, MAKEWPARAM(IDC_OK, BN_CLICKED), 0);
    };
    ASSERT_TRUE(AnswerDialogs({{L"アニメパターン", addPattern}}, [&] { ClickItem(sets, IDC_DB_SLOT_EDIT); }));
    EXPECT_FALSE(runEnabled);
    const cDbAnime& slot = sets->m_Work.At(0).m_Slots.At(2);
    EXPECT_EQ(slot.m_Patterns.At(0).m_nCell, 4);
    // The sample graphic went with the slot.
    EXPECT_EQ(slot.m_bySampleKind, 2);
    EXPECT_EQ(slot.m_wSampleNo, 7);

    auto* anime = Page<cDbAnimePage>(kDbPageAnime);
    Select(anime, IDC_DB_ANIME_LIST, {0});
    SetText(anime, IDC_DB_NAME, "前に");
    ASSERT_TRUE(AnswerDialogs({{L"アニメパターン", addPattern}}, [&] { ClickItem(anime, IDC_DB_PATTERN_EDIT); }));
    EXPECT_TRUE(runEnabled);
    EXPECT_EQ(anime->m_Work.At(1).m_Patterns.At(0).m_nCell, 4);
    EXPECT_EQ(anime->m_Work.At(1).m_strName.Str(), "前に");
    Press(PSBTN_OK);
    cDatabase loaded;
    ASSERT_TRUE(loaded.LoadAll());
    EXPECT_EQ(loaded.m_AnimeSets.At(0).m_Slots.At(2).m_Patterns.At(0).m_nCell, 4);
    EXPECT_EQ(loaded.m_Animes.At(1).m_Patterns.At(0).m_nCell, 4);
}

TEST_F(DatabaseSheetTest, PreviewAnimatesAndClampedValuesAreShownAgainOnce)
{
    WriteCellSheet("c.bmp");
    ASSERT_TRUE(EditGraphics[kSheetChara].m_Surface.LoadBmp("c.bmp", 0, 0, 0, 0));
    Database.m_CharaExcBmps.resize(3);
    cDbAnime& a = Database.m_Animes.At(1);
    a.m_bySampleKind = 1;
    a.m_wSampleNo = 1;
    a.m_wSampleCell = 0;
    a.m_Patterns.resize(2);
    a.m_Patterns.At(0).m_nCell = 0;
    a.m_Patterns.At(0).m_nTime = 1;
    a.m_Patterns.At(1).m_nCell = 1;
    a.m_Patterns.At(1).m_nTime = 1;
    Database.m_Animes.resize(4);
    Database.m_Animes.At(2).m_bySampleKind = 4;   // a special bitmap, frame 200
    Database.m_Animes.At(2).m_wSampleNo = 1;
    Database.m_Animes.At(2).m_wSampleCell = 200;
    Database.m_Animes.At(3).m_bySampleKind = 1;   // frame 50: past its own range
    Database.m_Animes.At(3).m_wSampleNo = 1;
    Database.m_Animes.At(3).m_wSampleCell = 50;
    Open();
    auto* page = Page<cDbAnimePage>(kDbPageAnime);
    EXPECT_EQ(IdlePreviewFrames, 1);
    Select(page, IDC_DB_ANIME_LIST, {0});
    ASSERT_NE(nullptr, page->Preview());
    const cGdiSurface& s = page->Preview()->m_Surface[1];
    RECT r;
    GetWindowRect(page->Preview()->m_hWnd, &r);
    const auto idle = [&](int n) {
        for (int i = 0; i < n; ++i)
            page->OnIdle();
        GdiFlush();
    };
    // Six ticks a pattern of time 1: the second pattern's cell, then the first again.
    idle(1);
    const COLORREF first = GetPixel(s.m_hDC, 16, 16);
    cScreenShot shot1, shot2;
    const bool shots = TakeScreenShot("a.ppm", shot1);
    idle(6);
    const COLORREF second = GetPixel(s.m_hDC, 16, 16);
    EXPECT_NE(first, second);
    if (shots) {
        ASSERT_TRUE(TakeScreenShot("b.ppm", shot2));
        EXPECT_NE(shot1.Rgb(r.left + 16, r.top + 16), shot2.Rgb(r.left + 16, r.top + 16));
    }
    idle(6);
    EXPECT_EQ(GetPixel(s.m_hDC, 16, 16), first);
    KeepShot("anime.ppm");

    // A record shown while the previous kind's ranges held: its frame 200 is
    // shown once the resync has run, and the resync does not run again.
    Select(page, IDC_DB_ANIME_LIST, {1});
    idle(1);
    EXPECT_EQ(Text(page, IDC_DB_SAMPLE_CELL), "200");
    EXPECT_FALSE(page->ResyncPending());
    EXPECT_FALSE(Enabled(page, IDC_DB_SAMPLE_PICK));
    // A frame past its own kind's range is shown clamped; the stored one is
    // kept and not written again on every pass.
    Select(page, IDC_DB_ANIME_LIST, {2});
    EXPECT_EQ(Text(page, IDC_DB_SAMPLE_CELL), "19");
    idle(1);
    EXPECT_FALSE(page->ResyncPending());
    idle(3);
    EXPECT_FALSE(page->ResyncPending());
    EXPECT_EQ(page->m_Work.At(3).m_wSampleCell, 50);
    // Switching the kind clamps what is shown, and an edit stores it.
    Select(page, IDC_DB_ANIME_LIST, {1});
    idle(1);
    Choose(page, IDC_DB_SAMPLE_KIND, 1);
    EXPECT_EQ(Text(page, IDC_DB_SAMPLE_CELL), "19");
    idle(2);
    EXPECT_FALSE(page->ResyncPending());
    // Other pages wait for messages.
    Page<cDbSwordTypePage>(kDbPageSwordType);
    EXPECT_EQ(IdlePreviewFrames, 0);
    Press(PSBTN_CANCEL);
}

// Numbers in the tables that no entry stands for are shown as blanks and
// kept; nothing ends the editor.
TEST_F(DatabaseSheetTest, StaleNumbersInTheTablesAreShownAsBlanksAndKept)
{
    Database.m_Animes.At(1).m_bySampleKind = 9;
    Database.m_AnimeSets.At(0).m_Slots.At(0).m_bySampleKind = -3;
    Database.m_CharaExcBmps.At(1).m_bGiant = 1;
    Database.m_CharaExcBmps.At(1).m_nGiantSize = 40;
    Database.m_SwordTypes.At(0).m_Positions.At(0).m_nDirection = 7;
    Open();
    auto* sets = Page<cDbAnimeSetPage>(kDbPageAnimeSet);
    EXPECT_EQ(SendMessageW(Item(sets, IDC_DB_SAMPLE_KIND), CB_GETCURSEL, 0, 0), CB_ERR);
    auto* anime = Page<cDbAnimePage>(kDbPageAnime);
    Select(anime, IDC_DB_ANIME_LIST, {0});
    EXPECT_EQ(SendMessageW(Item(anime, IDC_DB_SAMPLE_KIND), CB_GETCURSEL, 0, 0), CB_ERR);
    anime->OnIdle();
    auto* exc = Page<cDbCharaExcBmpPage>(kDbPageCharaExcBmp);
    Select(exc, IDC_DB_CHARAEXCBMP_LIST, {0});
    EXPECT_EQ(SendMessageW(Item(exc, IDC_DB_GIANT_SIZE), CB_GETCURSEL, 0, 0), CB_ERR);
    auto* swords = Page<cDbSwordTypePage>(kDbPageSwordType);
    EXPECT_EQ(Rows(swords, IDC_DB_SWORD_POS_LIST).front(), "(0,0) 横0 縦0 時間1");
    // An edit elsewhere in the record keeps the stale numbers.
    SetText(anime, IDC_DB_NAME, "古い");
    Press(PSBTN_OK);
    EXPECT_TRUE(m_boxes->Boxes().empty());
    EXPECT_EQ(Database.m_Animes.At(1).m_bySampleKind, 9);
    EXPECT_EQ(Database.m_Animes.At(1).m_strName.Str(), "古い");
    EXPECT_EQ(Database.m_CharaExcBmps.At(1).m_nGiantSize, 40);
    EXPECT_EQ(Database.m_SwordTypes.At(0).m_Positions.At(0).m_nDirection, 7);
}

} // namespace


// The application closing with the database window open destroys the sheet
// as an owned window before its owner: no closing step runs on the editor
// going away. The close box is the author's and runs it.
TEST_F(DatabaseSheetTest, SheetGoingWithItsOwnerRunsNoClosingStep)
{
    cWindowBase owner;
    owner.m_hWnd = CreateTestWindow(L"TwDbSheetOwner", DefWindowProcW, L"owner", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200);
    ASSERT_NE(nullptr, owner.m_hWnd);
    ASSERT_TRUE(OpenDatabaseSheet(&owner, &m_manager, &m_slot, [this] { ++m_closed; }));
    PumpMessages();
    SendMessageW(m_slot->m_hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    Loop([&] { return m_slot == nullptr; });
    EXPECT_EQ(nullptr, m_slot);
    EXPECT_EQ(1, m_closed) << "the close box is the author's";

    ASSERT_TRUE(OpenDatabaseSheet(&owner, &m_manager, &m_slot, [this] { ++m_closed; }));
    PumpMessages();
    HWND sheet = m_slot->m_hWnd;
    DestroyWindow(owner.m_hWnd);
    owner.m_hWnd = nullptr;
    EXPECT_FALSE(IsWindow(sheet));
    EXPECT_EQ(1, m_closed) << "no closing step for a sheet that went with its owner";
    delete m_slot;
    m_slot = nullptr;
    EXPECT_TRUE(FilesUnchanged());
}

// "適用" is offered by an edit: choosing the tabs, as the author clicks
// them or keys through them, and moving the focus over a page's controls
// change nothing.
TEST_F(DatabaseSheetTest, ApplyIsOfferedByAnEditNotByChoosingATab)
{
    Open();
    HWND sheet = m_slot->m_hWnd;
    HWND tab = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETTABCONTROL, 0, 0));
    auto offered = [&] { return IsWindowEnabled(GetDlgItem(sheet, 0x3021 /* apply */)) != 0; };
    EXPECT_FALSE(offered());
    for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}) {
        SCOPED_TRACE(i);
        // A click on the tab: the tab control takes the focus and the choice.
        SetFocus(tab);
        SendMessageW(tab, TCM_SETCURFOCUS, static_cast<WPARAM>(i), 0);
        PumpMessages();
        ASSERT_EQ(i, Sheet()->GetCurPage());
        EXPECT_FALSE(offered());
        // Tab through every control of the page.
        HWND page = Sheet()->Page(i)->m_hWnd;
        for (HWND c = GetNextDlgTabItem(page, nullptr, FALSE), first = c; c;) {
            SetFocus(c);
            PumpMessages();
            c = GetNextDlgTabItem(page, c, FALSE);
            if (c == first)
                break;
        }
        EXPECT_FALSE(offered());
    }
    auto* anime = Page<cDbAnimePage>(kDbPageAnime);
    EXPECT_FALSE(offered());
    SetText(anime, IDC_DB_NAME, "走る");
    EXPECT_TRUE(offered());
}

// A save that fails names the file and keeps the sheet open; OK again, once
// the file can be written, saves and closes.
TEST_F(DatabaseSheetTest, FailedSaveKeepsTheSheetOpenForAnotherTry)
{
    Open();
    auto* anime = Page<cDbAnimePage>(kDbPageAnime);
    Select(anime, IDC_DB_ANIME_LIST, {0});
    SetText(anime, IDC_DB_NAME, "走る");
    // A folder where the file goes: it cannot be written.
    const char* bgm = DatabasePath(DB_BGM);
    ASSERT_TRUE(DeleteFileA(bgm));
    ASSERT_TRUE(SysCreateDirectory(bgm));
    CaughtBoxes().clear();
    PostMessageW(m_slot->m_hWnd, PSM_PRESSBUTTON, PSBTN_OK, 0);
    Loop([] { return !CaughtBoxes().empty(); });
    ASSERT_NE(nullptr, m_slot) << "the sheet stays for another try";
    EXPECT_TRUE(IsWindow(m_slot->m_hWnd));
    // A current page: the loop never takes it for closed.
    EXPECT_NE(0, SendMessageW(m_slot->m_hWnd, PSM_GETCURRENTPAGEHWND, 0, 0));
    EXPECT_EQ(0, m_closed);
    ASSERT_EQ(1u, CaughtBoxes().size());
    EXPECT_NE(std::string::npos, CaughtBoxes().front().find(bgm)) << CaughtBoxes().front();
    EXPECT_NE(std::string::npos, CaughtBoxes().front().find("の保存に失敗しました！"));
    ASSERT_TRUE(RemoveDirectoryA(bgm));
    CaughtBoxes().clear();
    Press(PSBTN_OK);
    EXPECT_EQ(1, m_closed);
    EXPECT_TRUE(CaughtBoxes().empty());
    cDatabase loaded;
    ASSERT_TRUE(loaded.LoadAll());
    EXPECT_EQ(loaded.m_Animes.At(1).m_strName.Str(), "走る");
    EXPECT_EQ(loaded.m_Bgms.At(1).m_strName.Str(), "曲");
}

// The position list has the pattern lists' popup menu and keys: Ctrl+C and
// V, I, X and Delete act on the positions of the current sword type (the
// record list keeps its records); another sword type shows its first
// position current.
TEST_F(DatabaseSheetTest, SwordPositionListTakesItsMenuAndKeys)
{
    Database.m_SwordTypes.resize(2);
    Database.m_SwordTypes.At(0).m_Positions.resize(3);
    Database.m_SwordTypes.At(0).m_Positions.At(1).m_nOffsetX = 7;
    Database.m_SwordTypes.At(1).m_Positions.resize(2);
    Open();
    auto* page = Page<cDbSwordTypePage>(kDbPageSwordType);
    EXPECT_NE(nullptr, page->m_lpPositions->m_hMenu);
    HWND positions = Item(page, IDC_DB_SWORD_POS_LIST);
    SetForegroundWindow(m_slot->m_hWnd);
    const auto count = [&] { return page->m_Work.At(0).m_Positions.Count(); };
    // A key pressed on the focused position list, through the window
    // manager's accelerators as the message loop does.
    const auto key = [&](WORD vk, bool ctrl) {
        SetFocus(positions);
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        keys[VK_CONTROL] = ctrl ? 0x80 : 0;
        SetKeyboardState(keys);
        MSG msg = {positions, WM_KEYDOWN, vk, 1, GetTickCount(), {0, 0}};
        EXPECT_NE(0, m_manager.PreTranslate(&msg)) << vk;
        keys[VK_CONTROL] = 0;
        SetKeyboardState(keys);
        PumpMessages();
    };
    Select(page, IDC_DB_SWORD_POS_LIST, {1});
    key('C', true);
    EXPECT_EQ(1, page->m_lpPositions->m_Clip.Count());
    key('V', true);
    ASSERT_EQ(4, count());
    EXPECT_EQ(7, page->m_Work.At(0).m_Positions.At(1).m_nOffsetX);
    EXPECT_EQ(7, page->m_Work.At(0).m_Positions.At(2).m_nOffsetX);
    key('I', true);
    EXPECT_EQ(5, count());
    Select(page, IDC_DB_SWORD_POS_LIST, {0});
    key(VK_DELETE, false);
    EXPECT_EQ(4, count());
    key('X', true);
    EXPECT_EQ(3, count());
    // The popup menu's own ids: copy, then paste.
    Select(page, IDC_DB_SWORD_POS_LIST, {0});
    SetFocus(positions);
    SendMessageW(page->m_hWnd, WM_COMMAND, 40039, 0);
    SendMessageW(page->m_hWnd, WM_COMMAND, 40040, 0);
    PumpMessages();
    EXPECT_EQ(4, count());
    EXPECT_EQ(2, page->m_Work.Count()) << "the record list keeps its records";
    EXPECT_EQ(2, page->m_Work.At(1).m_Positions.Count());

    Select(page, IDC_DB_SWORD_POS_LIST, {2});
    Select(page, IDC_DB_SWORDTYPE_LIST, {1});
    EXPECT_EQ(0, static_cast<int>(SendMessageW(positions, LB_GETCARETINDEX, 0, 0)));
    EXPECT_NE(0, SendMessageW(positions, LB_GETSEL, 0, 0));
    EXPECT_EQ(0, SendMessageW(positions, LB_GETSEL, 1, 0));
    EXPECT_EQ(0, page->m_lpPositions->GetCurSel());
    Press(PSBTN_OK);
    cCheckedVector<cDbSwordType> table;
    ASSERT_TRUE(LoadTableFile(table, DatabasePath(DB_SWORDTYPE)));
    EXPECT_EQ(table.At(0).m_Positions.Count(), 4);
}

// An animation set read from a file with six slots or none is edited as a
// set of four: the sample goes into slot 0 of the record shown; cancel
// leaves the table as it was read.
TEST_F(DatabaseSheetTest, AnimationSetsOfAnyNumberOfSlotsAreEditedAsFour)
{
    Database.m_AnimeSets.resize(2);
    Database.m_AnimeSets.At(0).m_Slots.resize(6);
    Database.m_AnimeSets.At(1).m_Slots.clear();
    ASSERT_TRUE(SaveAll(Database));
    ASSERT_TRUE(Database.LoadAll());
    ASSERT_EQ(6, Database.m_AnimeSets.At(0).m_Slots.Count());
    ASSERT_EQ(0, Database.m_AnimeSets.At(1).m_Slots.Count());
    const auto file = ReadFileBytes(DatabasePath(DB_ANIMESET));
    Open();
    auto* page = Page<cDbAnimeSetPage>(kDbPageAnimeSet);
    for (int record : {1, 0, 1}) {
        Select(page, IDC_DB_ANIMESET_LIST, {record});
        EXPECT_EQ(4u, Rows(page, IDC_DB_ANIME_LIST).size()) << record;
        const std::string no = std::to_string(10 + record);
        SetText(page, IDC_DB_SAMPLE_NO, no.c_str());
        ASSERT_EQ(4, page->m_Work.At(record).m_Slots.Count()) << record;
        EXPECT_EQ(10 + record, page->m_Work.At(record).m_Slots.At(0).m_wSampleNo) << record;
    }
    Press(PSBTN_CANCEL);
    EXPECT_EQ(6, Database.m_AnimeSets.At(0).m_Slots.Count());
    EXPECT_EQ(0, Database.m_AnimeSets.At(1).m_Slots.Count());
    EXPECT_EQ(file, ReadFileBytes(DatabasePath(DB_ANIMESET)));

    Open();
    page = Page<cDbAnimeSetPage>(kDbPageAnimeSet);
    Select(page, IDC_DB_ANIMESET_LIST, {1});
    SetText(page, IDC_DB_SAMPLE_NO, "12");
    Press(PSBTN_OK);
    cCheckedVector<cDbAnimeSet> table;
    ASSERT_TRUE(LoadTableFile(table, DatabasePath(DB_ANIMESET)));
    ASSERT_EQ(4, table.At(1).m_Slots.Count());
    EXPECT_EQ(12, table.At(1).m_Slots.At(0).m_wSampleNo);
}

namespace {

// The size of the next nothrow allocation that is to fail (0: none).
std::size_t g_nFailingAllocation = 0;

} // namespace

// The program's nothrow allocations, as the library makes them, but for the
// one a test makes fail.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    if (size != 0 && size == g_nFailingAllocation) {
        g_nFailingAllocation = 0;
        return nullptr;
    }
    return std::malloc(size ? size : 1);
}

// The database window opened when memory runs out: the author is told, and
// every window hidden and disabled for it is shown and enabled again.
TEST_F(DatabaseSheetTest, OpeningWithoutMemoryGivesTheWindowsBack)
{
    HWND other = CreateTestWindow(L"TwDbOtherWindow", DefWindowProcW, L"other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                  200, 200);
    ASSERT_NE(nullptr, other);
    m_manager.RegisterOther(&other);
    g_nFailingAllocation = sizeof(cDatabaseSheet);
    EXPECT_FALSE(OpenDatabaseSheet(nullptr, &m_manager, &m_slot, [this] { ++m_closed; }));
    g_nFailingAllocation = 0;
    EXPECT_EQ(nullptr, m_slot);
    EXPECT_EQ(std::vector<std::string>{"エラー|メモリが不足しています！"}, m_boxes->Boxes());
    EXPECT_TRUE(IsWindowVisible(other));
    EXPECT_TRUE(IsWindowEnabled(other));
    m_manager.UnregisterOther(&other);
    DestroyWindow(other);
}
