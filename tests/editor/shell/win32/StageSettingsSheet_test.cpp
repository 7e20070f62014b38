// The stage settings sheet driven as the author works it: opened from the
// stage editor's menu, every page's values changed, a layer inserted through
// the background dialog, applied, saved and read back by the game's loader;
// cancel; the enable rules and the hidden widths; a size the memory cannot
// hold; pages never shown; the background dialog's colour swatch.
#include <gtest/gtest.h>

#include "common/window/GdiImage.h"
#include "editor/framework/ListInstances.h"
#include "editor/shell/settings/win32/StageSettingsSheet.h"
#include "game/data/StageLoader.h"
#include "game/data/records/Database.h"
#include "tests/common/window/win32/WindowTestSupport.h"
#include "tests/editor/shell/win32/StageEditFixture.h"
#include "editor/shell/win32/EditorApp.h"

namespace {

constexpr int kApplyButton = 0x3021;   // the property sheet's "適用"

class StageSettingsTest : public StageEditWindowTest {
protected:
    void SetUp() override
    {
        StageEditWindowTest::SetUp();
        m_free = EditState.m_fnFreeMemory;
        OpenStageFile();
        Create();
        // Undo history: one step before the sheet opens.
        m_window->PushUndo(kUndoAll);
        ASSERT_EQ(1, EditState.UndoCount());
    }
    void TearDown() override
    {
        EditState.m_fnFreeMemory = m_free;
        StageEditWindowTest::TearDown();
    }
    cStageSettingsSheet* Sheet() const { return static_cast<cStageSettingsSheet*>(m_window->StageSettingsSheet()); }
    void Open()
    {
        Command(kCmdStageSettings);
        ASSERT_NE(nullptr, Sheet());
        ASSERT_NE(nullptr, Sheet()->m_lpBasic->m_hWnd);
    }
    // The window manager's loop, at least one pass, until done() holds (a
    // closed sheet is reaped there).
    template <class F>
    void Loop(F done, DWORD ms = 5000)
    {
        const DWORD start = GetTickCount();
        do {
            PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                if (!m_manager.PreTranslate(&msg)) {
                    TranslateMessage(&msg);
                    DispatchMessageW(&msg);
                }
            }
            if (done())
                break;
            Sleep(5);
        } while (GetTickCount() - start < ms);
    }
    // A button of the sheet; "適用" is done once the stage is marked as
    // changed, OK and Cancel once the sheet is reaped.
    void Press(int button)
    {
        ASSERT_NE(nullptr, Sheet());
        if (button == PSBTN_APPLYNOW)
            EditState.m_bModified = 0;
        SendMessageW(Sheet()->m_hWnd, PSM_PRESSBUTTON, static_cast<WPARAM>(button), 0);
        if (button == PSBTN_APPLYNOW) {
            Loop([] { return EditState.m_bModified != 0; });
            ASSERT_TRUE(EditState.m_bModified);
        } else {
            Loop([&] { return Sheet() == nullptr; });
        }
        ASSERT_EQ(button == PSBTN_APPLYNOW, Sheet() != nullptr);
    }
    // The popup menu that opens while act runs: where it showed (none: an
    // empty rectangle); it is closed unchosen. With shot (a file in the
    // screenshot folder) the display is taken first, once the menu shows its
    // items; *lpDrawn tells whether it did.
    static RECT PopupDuring(const std::function<void()>& act, const char* shot = nullptr, bool* lpDrawn = nullptr)
    {
        static RECT seen;
        static std::string path;
        static bool drawn;
        static DWORD start;
        seen = RECT{};
        path = shot ? tw_test::ScreenshotFolder() + "\\" + shot : std::string();
        drawn = false;
        start = GetTickCount();
        const UINT_PTR timer = SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR, DWORD) {
            HWND menu = FindWindowW(L"#32768", nullptr);
            if (menu && IsWindowVisible(menu)) {
                GetWindowRect(menu, &seen);
                if (!path.empty() && GetTickCount() - start < 20000) {
                    // Not painted yet: the menu's loop paints it before the next tick.
                    tw_test::cScreenShot picture;
                    if (!tw_test::TakeScreenShot(path, picture) || picture.CountDarkOnScreen(seen, 80) < 20)
                        return;
                    drawn = true;
                }
                EndMenu();
            }
        });
        act();
        KillTimer(nullptr, timer);
        if (lpDrawn)
            *lpDrawn = drawn;
        return seen;
    }
    void Page(int i)
    {
        SendMessageW(Sheet()->m_hWnd, PSM_SETCURSEL, static_cast<WPARAM>(i), 0);
        Pump();
    }
    static HWND Item(cDialogBase* page, int id) { return GetDlgItem(page->m_hWnd, id); }
    static std::string Text(cDialogBase* page, int id) { return WideToSjis(tw_test::WindowText(Item(page, id)).c_str()); }
    static void SetText(cDialogBase* page, int id, const char* text)
    {
        SetWindowTextW(Item(page, id), SjisToWide(text).c_str());
        Pump();
    }
    static void Choose(cDialogBase* page, int id, int pos)
    {
        HWND c = Item(page, id);
        SendMessageW(c, CB_SETCURSEL, static_cast<WPARAM>(pos), 0);
        SendMessageW(page->m_hWnd, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(c));
        Pump();
    }
    static void Click(cDialogBase* page, int id)
    {
        SendMessageW(Item(page, id), BM_CLICK, 0, 0);
        Pump();
    }
    static bool Enabled(cDialogBase* page, int id) { return IsWindowEnabled(Item(page, id)) != 0; }
    static bool Shown(cDialogBase* page, int id) { return IsWindowVisible(Item(page, id)) != 0; }
    static std::vector<uint8_t> StageBytes()
    {
        EXPECT_TRUE(SaveStageFile(Stage, "cmp.stg4_666"));
        return ReadFileBytes("cmp.stg4_666");
    }

    std::function<uint64_t()> m_free;
};

// Every page changed, a colour layer inserted, OK: the stage holds the
// values, the stage wider by 4 on the left moved its objects, the stage
// editor is back; saved and read by the game's loader, the file holds them.
TEST_F(StageSettingsTest, EveryPageIsAppliedSavedAndReadByTheGame)
{
    Open();
    EXPECT_FALSE(IsWindowVisible(m_window->m_hWnd)) << "the editor hides while the sheet is open";
    EXPECT_FALSE(IsWindowEnabled(m_window->m_hWnd));
    EXPECT_EQ(1, EditState.UndoCount()) << "opening keeps the history";
    cStageBasicPage* basic = Sheet()->m_lpBasic;
    EXPECT_EQ("20", Text(basic, IDC_SB_WIDTH));
    EXPECT_EQ(Database.m_Bgms.Count(), static_cast<int>(SendMessageW(Item(basic, IDC_SB_BGM), CB_GETCOUNT, 0, 0)));

    SetText(basic, IDC_SB_NAME, "草原のステージ");
    SetText(basic, IDC_SB_WIDTH, "24");
    Choose(basic, IDC_SB_ANCHOR_X, 1);   // "左方向へ拡張（または左を削除）"
    Click(basic, IDC_SB_TIME_ON);
    SetText(basic, IDC_SB_TIME, "150");
    SetText(basic, IDC_SB_GRAVITY, "0.5");
    SetText(basic, IDC_SB_HERO_SAME, "45");
    Choose(basic, IDC_SB_BGM, 2);
    Click(basic, IDC_SB_BGM_LOOP);
    Choose(basic, IDC_SB_SCROLL_X, 1);
    SetText(basic, IDC_SB_AUTO_X, "-12");
    Click(basic, IDC_SB_RANK_HP);
    Click(basic, IDC_SB_SHOW_STAGE);
    // "挿入": a colour layer 100 beside the stage's one layer.
    ASSERT_TRUE(tw_test::AnswerDialogs({{L"背景", [](HWND d) {
                                             SendDlgItemMessageW(d, IDC_BG_USE_COLOR, BM_CLICK, 0, 0);
                                             SetDlgItemTextW(d, IDC_BG_COLOR, L"100");
                                             SendDlgItemMessageW(d, IDC_BG_FRONT, BM_CLICK, 0, 0);
                                             PostMessageW(d, WM_COMMAND, MAKEWPARAM(IDC_OK, BN_CLICKED), 0);
                                         }}},
                                       [&] { Click(basic, IDC_SB_BG_INSERT); }));
    ASSERT_EQ(2, basic->m_Layers.Count());
    EXPECT_EQ(1, Stage.m_Backgrounds.Count()) << "nothing stored before apply";

    Page(1);
    cStageAdvancedPage* adv = Sheet()->m_lpAdvanced;
    SetText(adv, IDC_SA_FRAME_RATE, "30");
    Choose(adv, IDC_SA_HIT_LEVEL, 18);   // the last entry: 19
    Choose(adv, IDC_SA_PRECISION, 2);
    Click(adv, IDC_SA_Z);
    Click(adv, IDC_SA_V0B);
    SetText(adv, IDC_SA_E0B, "7");
    Click(adv, IDC_SA_V4L);              // the enemy shots' left side off: its edit greys
    EXPECT_FALSE(Enabled(adv, IDC_SA_E4L));

    Page(2);
    cStageAdvanced2Page* adv2 = Sheet()->m_lpAdvanced2;
    EXPECT_EQ("歩行時：対ブロック (16,24,下)", Text(adv2, IDC_SA2_HBW_LABEL));
    EXPECT_EQ("対アイテム (16,16)", Text(adv2, IDC_SA2_HI_LABEL));
    SetText(adv2, IDC_SA2_HBW_W, "40");   // held to 32
    SetText(adv2, IDC_SA2_HSC_W, "20");   // a shot box to 16
    SetText(adv2, IDC_SA2_ES_H, "15");    // odd: kept
    Choose(adv2, IDC_SA2_ECF_POS, 1);
    Choose(adv2, IDC_SA2_SHOW_CHARA, 1);
    EXPECT_TRUE(Enabled(adv2, IDC_SA2_COLOR_CHARA));
    Choose(adv2, IDC_SA2_COLOR_CHARA, 7);
    Choose(adv2, IDC_SA2_SHOW_SHOT, 2);

    Press(PSBTN_OK);
    EXPECT_TRUE(IsWindowVisible(m_window->m_hWnd));
    EXPECT_TRUE(IsWindowEnabled(m_window->m_hWnd));
    EXPECT_EQ("草原のステージ", std::string(Stage.m_strName.GetStr()));
    EXPECT_EQ(24, Stage.m_nWidth);
    EXPECT_EQ(1, EditConfig.m_nWidthSide);
    EXPECT_EQ(5, BlockAt(6, 3)) << "every object 4 cells right";
    int px = 0, py = 0;
    ASSERT_TRUE(FindPlayer(Stage, px, py));
    EXPECT_EQ(5, px);
    EXPECT_EQ(0, EditState.UndoCount()) << "the steps of the old size are gone";
    EXPECT_EQ(3, EditState.Depth()) << "the history is rebuilt for the new size";
    EXPECT_TRUE(EditState.m_bModified);
    EXPECT_TRUE(g_boxes.empty());

    ASSERT_TRUE(SaveStageFile(Stage, kPath));
    cEdStage editing;
    editing.Swap(Stage);
    ASSERT_TRUE(LoadStageByName(kPath, 0, nullptr));
    const cEdStage& s = Stage;
    EXPECT_EQ("草原のステージ", std::string(s.m_strName.GetStr()));
    EXPECT_EQ(24, s.m_nWidth);
    EXPECT_EQ(1, s.m_bTimeLimitOn);
    EXPECT_EQ(150, s.m_nTimeLimit);
    EXPECT_DOUBLE_EQ(0.5, s.m_dGravity);
    EXPECT_EQ(45, s.m_nHeroImmuneSame);
    EXPECT_EQ(2, s.m_nBgm);
    EXPECT_EQ(1, s.m_bBgmLoop);
    EXPECT_EQ(1, s.m_nScrollModeX);
    EXPECT_EQ(-12, s.m_nAutoScrollX);
    ASSERT_EQ(5, s.m_RankingItems.Count());
    EXPECT_EQ(0, s.m_RankingItems.At(3));
    EXPECT_EQ(1, s.m_RankingItems.At(0));
    EXPECT_EQ(1, s.m_bShowStageNo);
    ASSERT_EQ(2, s.m_Backgrounds.Count());
    const int added = s.m_Backgrounds.At(0).m_nColor == 100 ? 0 : 1;
    EXPECT_EQ(1, s.m_Backgrounds.At(added).m_bColorFill);
    EXPECT_EQ(100, s.m_Backgrounds.At(added).m_nColor);
    EXPECT_EQ(1, s.m_Backgrounds.At(added).m_bFront);
    EXPECT_EQ(1, s.m_Backgrounds.At(added).m_bVisible);
    EXPECT_EQ(30, s.m_nFrameRate);
    EXPECT_EQ(19, s.m_nHitLevel);
    EXPECT_EQ(2, s.m_nHitStep);
    EXPECT_EQ(0, s.m_bZOn);
    EXPECT_EQ(1, s.m_AutoVanish[0].m_bBottomOn);
    EXPECT_EQ(7, s.m_AutoVanish[0].m_nBottom);
    EXPECT_EQ(0, s.m_AutoVanish[4].m_bLeftOn);
    EXPECT_EQ(10, s.m_AutoVanish[4].m_nLeft) << "a greyed margin keeps its value";
    EXPECT_EQ(32, s.m_nHeroBlockWalkW);
    EXPECT_EQ(16, s.m_nHeroShotCharaW);
    EXPECT_EQ(15, s.m_nEnemyShotH);
    EXPECT_EQ(1, s.m_nEnemyCharaFlyPos);
    EXPECT_EQ(1, s.m_nShowHeroCharaRange);
    EXPECT_EQ(7, s.m_nHeroCharaRangeColor);
    EXPECT_EQ(2, s.m_nShowHeroShotRange);
    Stage.Swap(editing);
}

// Cancel after changes on every page: the stage and its history byte for
// byte as before; the editor back.
TEST_F(StageSettingsTest, CancelChangesNothing)
{
    const std::vector<uint8_t> before = StageBytes();
    Open();
    cStageBasicPage* basic = Sheet()->m_lpBasic;
    SetText(basic, IDC_SB_WIDTH, "40");
    SetText(basic, IDC_SB_NAME, "変更");
    Click(basic, IDC_SB_BG_DELETE);
    Page(1);
    SetText(Sheet()->m_lpAdvanced, IDC_SA_FRAME_RATE, "90");
    Page(2);
    SetText(Sheet()->m_lpAdvanced2, IDC_SA2_HI_W, "8");
    Press(PSBTN_CANCEL);
    EXPECT_EQ(before, StageBytes());
    EXPECT_EQ(1, EditState.UndoCount());
    EXPECT_TRUE(IsWindowVisible(m_window->m_hWnd));
}

// Applying with pages 241 and 242 never shown stores nothing of theirs;
// a width of 5 is stored as 20, the history kept when the size stays.
TEST_F(StageSettingsTest, ApplyWithoutTheOtherPagesAndSmallSizes)
{
    Stage.m_nHitLevel = 7;
    Stage.m_nFrameRate = 45;
    Stage.m_nHeroItemW = 10;
    Open();
    cStageBasicPage* basic = Sheet()->m_lpBasic;
    SetText(basic, IDC_SB_WIDTH, "5");
    SetText(basic, IDC_SB_HEIGHT, "600");
    EXPECT_EQ("512", Text(basic, IDC_SB_HEIGHT)) << "held to 512";
    SetText(basic, IDC_SB_HEIGHT, "15");
    Press(PSBTN_APPLYNOW);
    EXPECT_EQ("20", Text(basic, IDC_SB_WIDTH));
    EXPECT_EQ(20, Stage.m_nWidth);
    EXPECT_EQ(7, Stage.m_nHitLevel);
    EXPECT_EQ(45, Stage.m_nFrameRate);
    EXPECT_EQ(10, Stage.m_nHeroItemW);
    EXPECT_EQ(1, EditState.UndoCount()) << "settings are no steps: the history stays";
    Press(PSBTN_OK);
    EXPECT_EQ(1, EditState.UndoCount());
    EXPECT_TRUE(MenuEnabled(kCmdUndo));
}

// The enable rules and the labels of the basic page: a 30-wide stage whose
// left limit 25 hides 10 cells (the limit clamped for the label only).
TEST_F(StageSettingsTest, BasicPageRulesAndHiddenWidths)
{
    ASSERT_TRUE(SetSize(Stage, 30, 15, 0, 0));
    EditState.SetUndoCount(Stage);
    Stage.m_bScrollLeftOn = 0;
    Stage.m_nScrollLeft = 25;
    Stage.m_nScrollRight = 26;
    Open();
    cStageBasicPage* basic = Sheet()->m_lpBasic;
    EXPECT_FALSE(Enabled(basic, IDC_SB_MIN_X));
    EXPECT_FALSE(Shown(basic, IDC_SB_HIDDEN_LEFT));
    EXPECT_FALSE(Enabled(basic, IDC_SB_TIME));
    EXPECT_FALSE(Enabled(basic, IDC_SB_WARNING));
    Click(basic, IDC_SB_MIN_X_ON);
    EXPECT_TRUE(Enabled(basic, IDC_SB_MIN_X));
    EXPECT_TRUE(Shown(basic, IDC_SB_HIDDEN_LEFT));
    EXPECT_EQ("隠れる幅 10(bl)", Text(basic, IDC_SB_HIDDEN_LEFT));
    EXPECT_EQ("隠れる幅 3(bl)", Text(basic, IDC_SB_HIDDEN_RIGHT));
    SetText(basic, IDC_SB_MAX_X, "20");
    EXPECT_EQ("隠れる幅 9(bl)", Text(basic, IDC_SB_HIDDEN_RIGHT));
    Click(basic, IDC_SB_TIME_ON);
    EXPECT_TRUE(Enabled(basic, IDC_SB_TIME));
    Click(basic, IDC_SB_SKIP_CLEAR);
    for (int id = IDC_SB_RANK_SCORE; id <= IDC_SB_RANK_SP; ++id)
        EXPECT_FALSE(Enabled(basic, id)) << id;
    // The memory note: two steps of the size shown and the room for them.
    EditState.m_fnFreeMemory = [] { return uint64_t(0); };
    SetText(basic, IDC_SB_WIDTH, "40");
    EXPECT_EQ("※元に戻せる回数 3 → 0", Text(basic, IDC_SB_UNDO_NOTE));
    EditState.m_fnFreeMemory = [] { return uint64_t(1) << 40; };
    SetText(basic, IDC_SB_WIDTH, "30");
    EXPECT_EQ("", Text(basic, IDC_SB_UNDO_NOTE));
    Press(PSBTN_APPLYNOW);
    EXPECT_EQ(25, Stage.m_nScrollLeft) << "the stored limit is not clamped";
    EXPECT_EQ(1, Stage.m_bScrollLeftOn);
    EXPECT_EQ(20, Stage.m_nScrollRight);
    EXPECT_EQ(1, Stage.m_bNoWaitAfterClear);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(1, Stage.m_RankingItems.At(i)) << "greyed boxes keep their values";
    Press(PSBTN_OK);
}

// A larger stage than the free memory holds: the message, the size kept,
// the other settings stored; the editor goes on.
TEST_F(StageSettingsTest, SizeTheMemoryCannotHoldIsRefused)
{
    EditState.m_fnFreeMemory = [] { return uint64_t(1000); };
    Open();
    cStageBasicPage* basic = Sheet()->m_lpBasic;
    SetText(basic, IDC_SB_WIDTH, "200");
    SetText(basic, IDC_SB_NAME, "広い");
    Press(PSBTN_APPLYNOW);
    ASSERT_EQ(1u, g_boxes.size());
    EXPECT_EQ("メモリ不足により、サイズの変更に失敗しました！", g_boxes[0]);
    EXPECT_EQ(20, Stage.m_nWidth);
    EXPECT_EQ("20", Text(basic, IDC_SB_WIDTH)) << "the size that stays is shown";
    EXPECT_EQ("広い", std::string(Stage.m_strName.GetStr()));
    // Shrinking needs no memory.
    SetText(basic, IDC_SB_HEIGHT, "15");
    Press(PSBTN_OK);
    EXPECT_NE(nullptr, m_window->m_hWnd);
    EXPECT_EQ(1u, g_boxes.size());
}

// The layer list: a ninth layer is refused; cancelling the dialog after
// "挿入" leaves the list as it was; a new layer's defaults.
TEST_F(StageSettingsTest, LayerListLimitsAndCancel)
{
    Open();
    cStageBasicPage* basic = Sheet()->m_lpBasic;
    ASSERT_TRUE(tw_test::AnswerDialogs({{L"背景", [](HWND d) { PostMessageW(d, WM_COMMAND, IDC_CANCEL, 0); }}},
                                       [&] { Click(basic, IDC_SB_BG_INSERT); }));
    EXPECT_EQ(1, basic->m_Layers.Count());
    Click(basic, IDC_SB_BG_DELETE);
    ASSERT_EQ(0, basic->m_Layers.Count());
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(tw_test::AnswerDialogs({{L"背景", [](HWND d) {
                                                 PostMessageW(d, WM_COMMAND, MAKEWPARAM(IDC_OK, BN_CLICKED), 0);
                                             }}},
                                           [&] { Click(basic, IDC_SB_BG_INSERT); }))
            << i;
    ASSERT_EQ(8, basic->m_Layers.Count());
    const cEdBackground& fresh = basic->m_Layers.At(0);
    EXPECT_EQ(1, fresh.m_bVisible);
    EXPECT_EQ(16, fresh.m_nColor);
    EXPECT_DOUBLE_EQ(0.1, fresh.m_dSpeedX);
    EXPECT_DOUBLE_EQ(0.1, fresh.m_dSpeedY);
    Click(basic, IDC_SB_BG_INSERT);   // full: no dialog
    EXPECT_EQ(8, basic->m_Layers.Count());
    cString row;
    BackgroundRow(row, 0, &fresh);
    EXPECT_STREQ("○ ", row.c_str());
    Press(PSBTN_OK);
    EXPECT_EQ(8, Stage.m_Backgrounds.Count());
}

// "編集" and a double click open the layer under the caret: OK stores into
// the list (and the stage on apply), Cancel keeps it.
TEST_F(StageSettingsTest, EditingAnExistingLayer)
{
    Stage.m_Backgrounds.At(0).m_bColorFill = 1;
    Stage.m_Backgrounds.At(0).m_nColor = 40;
    Open();
    cStageBasicPage* basic = Sheet()->m_lpBasic;
    HWND list = Item(basic, IDC_SB_BACKGROUNDS);
    SendMessageW(list, LB_SETCURSEL, 0, 0);
    SendMessageW(basic->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_SB_BACKGROUNDS, LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list));
    std::wstring shown;
    ASSERT_TRUE(tw_test::AnswerDialogs({{L"背景", [&](HWND d) {
                                             shown = tw_test::WindowText(GetDlgItem(d, IDC_BG_COLOR));
                                             SetDlgItemTextW(d, IDC_BG_COLOR, L"150");
                                             PostMessageW(d, WM_COMMAND, IDC_CANCEL, 0);
                                         }}},
                                       [&] { Click(basic, IDC_SB_BG_EDIT); }));
    EXPECT_EQ(L"40", shown);
    EXPECT_EQ(40, basic->m_Layers.At(0).m_nColor) << "cancel keeps the layer";
    RECT r = {};
    SendMessageW(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
    const LPARAM at = MAKELPARAM(r.left + 4, r.top + 2);
    ASSERT_TRUE(tw_test::AnswerDialogs({{L"背景", [](HWND d) {
                                             SetDlgItemTextW(d, IDC_BG_COLOR, L"150");
                                             SendDlgItemMessageW(d, IDC_BG_VISIBLE, BM_CLICK, 0, 0);
                                             PostMessageW(d, WM_COMMAND, MAKEWPARAM(IDC_OK, BN_CLICKED), 0);
                                         }}},
                                       [&] {
                                           SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
                                           SendMessageW(list, WM_LBUTTONUP, 0, at);
                                           SendMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
                                           SendMessageW(list, WM_LBUTTONUP, 0, at);
                                           Pump();
                                       }));
    ASSERT_EQ(1, basic->m_Layers.Count());
    EXPECT_EQ(150, basic->m_Layers.At(0).m_nColor);
    EXPECT_EQ(0, basic->m_Layers.At(0).m_bVisible);
    EXPECT_EQ(40, Stage.m_Backgrounds.At(0).m_nColor) << "nothing stored before apply";
    Press(PSBTN_OK);
    ASSERT_EQ(1, Stage.m_Backgrounds.Count());
    EXPECT_EQ(150, Stage.m_Backgrounds.At(0).m_nColor);
    EXPECT_EQ(0, Stage.m_Backgrounds.At(0).m_bVisible);
}

// Shift+F10 on the layer list opens its menu at the caret row, also with no
// layers (the blank row, or the list's corner without rows). The menu key on
// another control of the page opens none.
TEST_F(StageSettingsTest, LayerMenuFromTheKeyboard)
{
    Open();
    cStageBasicPage* basic = Sheet()->m_lpBasic;
    HWND list = Item(basic, IDC_SB_BACKGROUNDS);
    SetFocus(list);
    RECT row = {};
    SendMessageW(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
    MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&row), 2);
    bool drawn = false;
    const RECT menu = PopupDuring([&] { SendMessageW(list, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(list), -1); },
                                  "stage-layer-menu.ppm", &drawn);
    EXPECT_FALSE(IsRectEmpty(&menu)) << "the menu opened";
    EXPECT_TRUE(drawn) << "the menu shows its items";
    EXPECT_NEAR(row.left, menu.left, 8);
    EXPECT_NEAR(row.bottom, menu.top, 8);
    EXPECT_EQ(0, static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0)));

    // No layers left: the list's blank row for inserting takes the caret.
    Click(basic, IDC_SB_BG_DELETE);
    ASSERT_EQ(0, basic->m_Layers.Count());
    SetFocus(list);
    const int rows = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    RECT blank = {};
    POINT corner = {0, 0};
    if (rows > 0) {
        SendMessageW(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&blank));
        corner = {blank.left, blank.bottom};
    }
    ClientToScreen(list, &corner);
    const RECT empty = PopupDuring([&] { SendMessageW(list, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(list), -1); });
    EXPECT_FALSE(IsRectEmpty(&empty)) << "the menu opened (" << rows << " rows)";
    EXPECT_NEAR(corner.x, empty.left, 8);
    EXPECT_NEAR(corner.y, empty.top, 8);

    HWND name = Item(basic, IDC_SB_NAME);
    const RECT none =
        PopupDuring([&] { SendMessageW(basic->m_hWnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(name), -1); });
    EXPECT_TRUE(IsRectEmpty(&none));
    Press(PSBTN_CANCEL);
}

// A right click on a row of the layer list (the blank row too) selects it and
// opens the list's menu at the click; one below the rows opens none and
// leaves the selection.
TEST_F(StageSettingsTest, LayerMenuFromARightClick)
{
    Open();
    cStageBasicPage* basic = Sheet()->m_lpBasic;
    HWND list = Item(basic, IDC_SB_BACKGROUNDS);
    const int rows = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    ASSERT_GE(rows, 2) << "a layer and the blank row";
    auto clickAt = [&](POINT pt) {
        return PopupDuring([&] {
            SendMessageW(list, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(list), MAKELPARAM(pt.x, pt.y));
        });
    };
    auto rowPoint = [&](int i) {
        RECT r = {};
        SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
        POINT pt = {r.left + 4, r.top + 2};
        ClientToScreen(list, &pt);
        return pt;
    };
    for (int i : {rows - 1, 0}) {
        const POINT pt = rowPoint(i);
        const RECT menu = clickAt(pt);
        EXPECT_FALSE(IsRectEmpty(&menu)) << "row " << i;
        EXPECT_NEAR(pt.x, menu.left, 8) << "row " << i;
        EXPECT_NEAR(pt.y, menu.top, 8) << "row " << i;
        EXPECT_EQ(i, static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0)));
    }

    RECT last = {}, client = {};
    SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(rows - 1), reinterpret_cast<LPARAM>(&last));
    GetClientRect(list, &client);
    ASSERT_LT(last.bottom + 4, client.bottom) << "room below the rows";
    POINT below = {last.left + 4, last.bottom + 2};
    ClientToScreen(list, &below);
    const RECT none = clickAt(below);
    EXPECT_TRUE(IsRectEmpty(&none));
    EXPECT_EQ(0, static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0)));
    Press(PSBTN_CANCEL);
}

// Stale numbers: a music number beyond the table and a layer colour of 300.
// The sheet opens and applies; the music box shows no entry and apply keeps
// the number (the editor's normalising after the sheet closes drops it); the
// layer keeps its colour, also through its dialog cancelled.
TEST_F(StageSettingsTest, StaleNumbersAreShownAndKept)
{
    Stage.m_nBgm = Database.m_Bgms.Count() + 20;
    Stage.m_Backgrounds.At(0).m_bColorFill = 1;
    Stage.m_Backgrounds.At(0).m_nColor = 300;
    Open();
    cStageBasicPage* basic = Sheet()->m_lpBasic;
    EXPECT_EQ(-1, static_cast<int>(SendMessageW(Item(basic, IDC_SB_BGM), CB_GETCURSEL, 0, 0)));
    Click(basic, IDC_SB_BGM_PLAY);   // nothing to play, nothing said
    EXPECT_TRUE(g_boxes.empty());
    cString row;
    BackgroundRow(row, 0, &basic->m_Layers.At(0));
    EXPECT_STREQ("○ 色番号300", row.c_str());
    Press(PSBTN_APPLYNOW);
    EXPECT_EQ(Database.m_Bgms.Count() + 20, Stage.m_nBgm);
    EXPECT_EQ(300, Stage.m_Backgrounds.At(0).m_nColor);
    HWND list = Item(basic, IDC_SB_BACKGROUNDS);
    SendMessageW(list, LB_SETCURSEL, 0, 0);
    SendMessageW(basic->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_SB_BACKGROUNDS, LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list));
    ASSERT_TRUE(tw_test::AnswerDialogs({{L"背景", [](HWND d) { PostMessageW(d, WM_COMMAND, IDC_CANCEL, 0); }}},
                                       [&] { Click(basic, IDC_SB_BG_EDIT); }));
    EXPECT_EQ(300, basic->m_Layers.At(0).m_nColor);
    Press(PSBTN_OK);
    EXPECT_EQ(0, Stage.m_nBgm) << "the editor's normalising after the sheet drops a music number it has not";
    EXPECT_EQ(300, Stage.m_Backgrounds.At(0).m_nColor);
    EXPECT_TRUE(g_boxes.empty());
}

// The application closing with the sheet open destroys the sheet as an
// owned window: no closing step runs on the editor going away, and the loop
// finds nothing left to reap. The close box is the author's and runs it.
TEST_F(StageSettingsTest, SheetGoingWithItsOwnerRunsNoClosingStep)
{
    int closed = 0;
    cPropSheet* slot = nullptr;
    ASSERT_TRUE(OpenStageSettings(m_window, &m_manager, &slot, [&] { ++closed; }, nullptr));
    SendMessageW(slot->m_hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    Loop([&] { return slot == nullptr; });
    EXPECT_EQ(nullptr, slot);
    EXPECT_EQ(1, closed) << "the close box is the author's";

    ASSERT_TRUE(OpenStageSettings(m_window, &m_manager, &slot, [&] { ++closed; }, nullptr));
    HWND own = slot->m_hWnd;
    DestroyWindow(m_window->m_hWnd);
    EXPECT_FALSE(IsWindow(own));
    EXPECT_EQ(1, closed) << "no closing step for a sheet that went with its owner";
    delete slot;
    slot = nullptr;
}

TEST_F(StageSettingsTest, EditorClosingWithItsSheetOpenLeavesItAlone)
{
    Open();
    HWND sheet = Sheet()->m_hWnd;
    EditorMode = 7;   // the after-settings step would set it to 0
    DestroyWindow(m_window->m_hWnd);
    EXPECT_FALSE(IsWindow(sheet));
    EXPECT_EQ(7, EditorMode);
    // The object stays while a handler may still run under it; the loop
    // takes it away.
    Loop([&] { return Sheet() == nullptr; });
    EXPECT_EQ(nullptr, Sheet()) << "the loop took the sheet away";
    EXPECT_EQ(7, EditorMode);
    EXPECT_TRUE(g_boxes.empty());
    EditorMode = 0;
}

// The editor's window destroyed while the layer dialog waits in the basic
// page (an internal fault ends the editor from inside that handler): the
// dialog ends, and the sheet and its pages stay until the handler has
// returned and the loop takes them away.
TEST_F(StageSettingsTest, ASheetStaysWhileAHandlerOfItWaits)
{
    Open();
    cStageBasicPage* basic = Sheet()->m_lpBasic;
    bool kept = false;
    EditorMode = 7;
    tw_test::AnswerDialogs({{L"背景",
                             [&](HWND) {
                                 DestroyWindow(m_window->m_hWnd);
                                 kept = Sheet() != nullptr;
                             }}},
                           [&] { Click(basic, IDC_SB_BG_INSERT); });
    EXPECT_TRUE(kept) << "the sheet was deleted under its page's handler";
    EXPECT_EQ(7, EditorMode) << "no closing step";
    Loop([&] { return Sheet() == nullptr; });
    EXPECT_EQ(nullptr, Sheet());
    EditorMode = 0;
}

// The background dialog's swatch shows the editor palette's colour of the
// number typed, on the screen; the image controls grey with "色で指定".
TEST_F(StageSettingsTest, BackgroundDialogSwatchShowsTheColour)
{
    uint8_t* pal = GdiPalette();
    pal[4 * 120 + 0] = 0x30;   // blue
    pal[4 * 120 + 1] = 0xC0;   // green
    pal[4 * 120 + 2] = 0x90;   // red
    cEdBackground layer;
    layer.m_bColorFill = 1;
    cBackgroundDialog dialog(&layer, nullptr, &m_manager);
    uint32_t seen = 0;
    bool imageEnabled = true;
    tw_test::cDialogDriver driver({{L"背景", [&](HWND d) {
                                        SetDlgItemTextW(d, IDC_BG_COLOR, L"120");
                                        Pump();
                                        imageEnabled = IsWindowEnabled(GetDlgItem(d, IDC_BG_IMAGE)) != 0;
                                        RECT r;
                                        GetWindowRect(GetDlgItem(d, IDC_BG_SWATCH), &r);
                                        UpdateWindow(d);
                                        tw_test::cScreenShot shot;
                                        if (tw_test::TakeScreenShot("swatch.ppm", shot) &&
                                            shot.Contains((r.left + r.right) / 2, (r.top + r.bottom) / 2))
                                            seen = shot.Rgb((r.left + r.right) / 2, (r.top + r.bottom) / 2);
                                        PostMessageW(d, WM_COMMAND, MAKEWPARAM(IDC_OK, BN_CLICKED), 0);
                                    }}});
    EXPECT_EQ(1, dialog.DoModal(0));
    EXPECT_TRUE(driver.Done());
    EXPECT_FALSE(imageEnabled);
    EXPECT_EQ(0x90C030u, seen);
    EXPECT_EQ(120, layer.m_nColor);
}

} // namespace
