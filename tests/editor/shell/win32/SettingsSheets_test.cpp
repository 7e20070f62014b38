// The system settings sheet and the project options sheet, opened from the
// stage editor's menu and worked as the author does: values typed, boxes
// ticked, choices made on several pages, OK, apply and cancel; the files
// read back as the game and the editor read them; the enable rules, the
// text limits, the pages never shown, a write that fails, the default
// records' data sheets and an inherit box list that does not fit the record.
#include "tests/editor/shell/win32/StageEditFixture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/log/Log.h"
#include "common/platform/win32/Sjis.h"
#include "editor/data/PrjOption.h"
#include "editor/data/SystemDataFile.h"
#include "editor/framework/EdClose.h"
#include "editor/objects/sheets/SheetRules.h"
#include "editor/objects/sheets/win32/DataSheet.h"
#include "editor/objects/sheets/win32/BlockDataSheetIds.h"
#include "editor/objects/sheets/win32/DataSheetIds.h"
#include "editor/shell/settings/ProjectOptionIds.h"
#include "editor/shell/settings/SettingsTables.h"
#include "editor/shell/settings/SystemSettingsIds.h"
#include "editor/shell/win32/EditorApp.h"
#include "editor/shell/settings/win32/ProjectOptionSheet.h"
#include "editor/shell/settings/win32/SystemSettingsSheet.h"
#include "game/data/DataPaths.h"
#include "tests/common/window/win32/WindowTestSupport.h"
#include "tests/editor/framework/win32/SheetTestSupport.h"

namespace {

class SettingsSheetTest : public StageEditWindowTest {
protected:
    void SetUp() override
    {
        StageEditWindowTest::SetUp();
        m_system = SystemData;
        m_option = PrjOption;
        SystemData = cEdSystem();
        PrjOption = cPrjOption();
        OpenStageFile();
        Create();
        StageEditor = m_window;
        m_offers = EditorOfferCloseRequests();
    }
    void TearDown() override
    {
        EXPECT_EQ(m_offers, EditorOfferCloseRequests()) << "a missing control was reported";
        StageEditor = nullptr;
        StageEditWindowTest::TearDown();
        SystemData = m_system;
        PrjOption = m_option;
    }
    // The window manager's loop (which reaps a closed sheet) until done().
    template <class F>
    void Loop(F done, DWORD ms = 5000)
    {
        sheet_test::RunManagerLoop(m_manager, done, ms, 2);
    }
    cSettingsSheet* SystemSheet() const { return static_cast<cSettingsSheet*>(m_window->SystemSheet()); }
    cSettingsSheet* ProjectSheet() const { return static_cast<cSettingsSheet*>(m_window->ProjectSheet()); }
    // The page at index, made current (its window made on first showing).
    static cSettingsPage* Show(cSettingsSheet* sheet, int index)
    {
        sheet->SetCurPage(index);
        Pump();
        cSettingsPage* page = sheet->Page(index);
        EXPECT_NE(nullptr, page ? page->m_hWnd : nullptr) << index;
        return page;
    }
    // PSBTN_OK, PSBTN_CANCEL or PSBTN_APPLYNOW; a closing button waits for the
    // sheet to be reaped.
    void Press(bool bSystem, int button)
    {
        auto sheet = [&] { return bSystem ? SystemSheet() : ProjectSheet(); };
        ASSERT_NE(nullptr, sheet());
        PostMessageW(sheet()->m_hWnd, PSM_PRESSBUTTON, static_cast<WPARAM>(button), 0);
        if (button == PSBTN_APPLYNOW)
            Loop([] { return false; }, 100);
        else
            Loop([&] { return sheet() == nullptr; });
    }
    static HWND Item(cDialogBase* page, int id) { return GetDlgItem(page->m_hWnd, id); }
    static std::string Text(cDialogBase* page, int id) { return WideToSjis(tw_test::WindowText(Item(page, id)).c_str()); }
    static void SetText(cDialogBase* page, int id, const char* text)
    {
        SetWindowTextW(Item(page, id), SjisToWide(text).c_str());
        Pump();
    }
    static void Click(cDialogBase* page, int id)
    {
        SendMessageW(Item(page, id), BM_CLICK, 0, 0);
        Pump();
    }
    static void Choose(cDialogBase* page, int id, int pos)
    {
        HWND c = Item(page, id);
        SendMessageW(c, CB_SETCURSEL, static_cast<WPARAM>(pos), 0);
        SendMessageW(page->m_hWnd, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(c));
        Pump();
    }
    static int Selected(cDialogBase* page, int id)
    {
        return static_cast<int>(SendMessageW(Item(page, id), CB_GETCURSEL, 0, 0));
    }
    static bool Enabled(cDialogBase* page, int id) { return IsWindowEnabled(Item(page, id)) != 0; }
    static bool Checked(cDialogBase* page, int id) { return SendMessageW(Item(page, id), BM_GETCHECK, 0, 0) == BST_CHECKED; }

    cEdSystem m_system;
    cPrjOption m_option;
    int m_offers = 0;
};

cEdSystem ReadSystemFile()
{
    cEdSystem s;
    EXPECT_TRUE(s.LoadFile(DataPath(PATH_SYSTEM)));
    return s;
}

std::vector<uint8_t> SystemBytes()
{
    cEdSystem copy = SystemData;
    return RecordBytes(copy);
}

} // namespace

// The menu command opens the sheet over hidden and disabled windows; values
// changed on pages 2, 3 and 4 are written by OK to "data\\System.dat", which
// the game's reader gives back; the stage editor is back afterwards.
TEST_F(SettingsSheetTest, SystemSettingsAreWrittenOnOkAndReadBackByTheGame)
{
    Command(kCmdSystem);
    ASSERT_NE(nullptr, SystemSheet());
    EXPECT_FALSE(IsWindowVisible(m_window->m_hWnd));
    EXPECT_FALSE(IsWindowEnabled(m_window->m_hWnd));
    wchar_t caption[64] = {};
    GetWindowTextW(SystemSheet()->m_hWnd, caption, 64);
    EXPECT_EQ("システムの設定", WideToSjis(caption));

    cSettingsPage* p1 = SystemSheet()->Page(0);
    SetText(p1, IDC_SYS1_TITLE, "魔王の城");
    Choose(p1, IDC_SYS1_FONT, 59);
    EXPECT_EQ(59, static_cast<cSystemPage1*>(p1)->SampleFont());
    cSettingsPage* p2 = Show(SystemSheet(), 1);
    Click(p2, IDC_SYS2_INFINITE0);   // off: the lives count
    SetText(p2, IDC_SYS2_LIVES0, "7");
    cSettingsPage* p3 = Show(SystemSheet(), 2);
    SetText(p3, IDC_SYS3_SOUND_01, "wave\\ok.wav");
    cSettingsPage* p4 = Show(SystemSheet(), 3);
    SetText(p4, IDC_SYS4_TITLE_TEXT_0, "さいしょから");
    Click(p4, IDC_SYS4_TITLE_SHOW_4);   // no "リプレイ"
    Press(true, PSBTN_OK);
    ASSERT_EQ(nullptr, SystemSheet());
    EXPECT_TRUE(g_boxes.empty()) << g_boxes.front();

    EXPECT_TRUE(IsWindowVisible(m_window->m_hWnd));
    EXPECT_TRUE(IsWindowEnabled(m_window->m_hWnd));
    const cEdSystem game = ReadSystemFile();
    EXPECT_EQ("魔王の城", std::string(game.m_strTitle.c_str()));
    EXPECT_EQ(59, game.m_nFont);
    EXPECT_EQ(0, game.m_InfiniteLives.At(0));
    EXPECT_EQ(7, game.m_InitialLives.At(0));
    EXPECT_EQ("wave\\ok.wav", std::string(game.m_SoundFiles.At(1).c_str()));
    EXPECT_EQ("さいしょから", std::string(game.m_TitleMenu.At(0).m_strText.c_str()));
    EXPECT_EQ(0, game.m_TitleMenu.At(4).m_bShow);
    EXPECT_EQ(SystemBytes(), [&] { cEdSystem g = game; return RecordBytes(g); }());
}

// Cancel after edits on every kind of page leaves the record and the file;
// the apply button writes while the sheet stays, and a later cancel keeps
// what was applied.
TEST_F(SettingsSheetTest, CancelLeavesTheRecordAndTheFileApplyWrites)
{
    ASSERT_TRUE(SaveSystemData());
    const std::vector<uint8_t> file = ReadFileBytes(DataPath(PATH_SYSTEM));
    const std::vector<uint8_t> record = SystemBytes();
    Command(kCmdSystem);
    ASSERT_NE(nullptr, SystemSheet());
    cSettingsPage* p5 = Show(SystemSheet(), 4);
    SetText(p5, IDC_SYS5_TERM_00, "せかい");
    cSettingsPage* p6 = Show(SystemSheet(), 5);
    SetText(p6, IDC_SYS6_KEY_0, "D3D");
    Press(true, PSBTN_CANCEL);
    ASSERT_EQ(nullptr, SystemSheet());
    EXPECT_EQ(record, SystemBytes());
    EXPECT_EQ(file, ReadFileBytes(DataPath(PATH_SYSTEM)));

    Command(kCmdSystem);
    p5 = Show(SystemSheet(), 4);
    SetText(p5, IDC_SYS5_TERM_00, "せかい");
    Press(true, PSBTN_APPLYNOW);
    ASSERT_NE(nullptr, SystemSheet());
    EXPECT_EQ("せかい", std::string(ReadSystemFile().m_Texts.At(0).c_str()));
    SetText(p5, IDC_SYS5_TERM_01, "めん");
    Press(true, PSBTN_CANCEL);
    EXPECT_EQ("せかい", std::string(SystemData.m_Texts.At(0).c_str()));
    EXPECT_NE("めん", std::string(SystemData.m_Texts.At(1).c_str()));
    EXPECT_TRUE(IsWindowVisible(m_window->m_hWnd));
}

// Only the pages that were shown store: values of the others stay as they
// were even where the record holds values their controls could not show.
TEST_F(SettingsSheetTest, PagesNeverShownStoreNothing)
{
    SystemData.m_IniItems.At(0).m_nValue = 150;   // beyond the edit's 0..99
    SystemData.m_StatusItems.At(0).m_nDigits = 12;
    Command(kCmdSystem);
    SetText(SystemSheet()->Page(0), IDC_SYS1_TITLE, "T");
    Press(true, PSBTN_OK);
    EXPECT_EQ("T", std::string(SystemData.m_strTitle.c_str()));
    EXPECT_EQ(150, SystemData.m_IniItems.At(0).m_nValue);
    EXPECT_EQ(12, SystemData.m_StatusItems.At(0).m_nDigits);
}

// The enable rules of pages 1 to 4, and what they store.
TEST_F(SettingsSheetTest, EnableRulesFollowTheBoxesAndChoices)
{
    SystemData.m_bShareLives = 1;
    SystemData.m_bDeathToMap = 1;
    SystemData.m_bLivesOnMap = 1;
    SystemData.m_bOneUpOnClear = 0;
    SystemData.m_nBitmapDepth = 0;
    Command(kCmdSystem);
    cSettingsPage* p1 = SystemSheet()->Page(0);
    EXPECT_FALSE(Enabled(p1, IDC_SYS1_ONEUP_SCORE));
    Click(p1, IDC_SYS1_ONEUP);
    EXPECT_TRUE(Enabled(p1, IDC_SYS1_ONEUP_SCORE));

    cSettingsPage* p2 = Show(SystemSheet(), 1);
    EXPECT_TRUE(Enabled(p2, IDC_SYS2_TO_MAP));
    Click(p2, IDC_SYS2_SHARE);
    EXPECT_FALSE(Enabled(p2, IDC_SYS2_TO_MAP));
    EXPECT_FALSE(Checked(p2, IDC_SYS2_TO_MAP));
    EXPECT_FALSE(Checked(p2, IDC_SYS2_LIVES_ON_MAP));
    EXPECT_EQ(SystemData.m_InfiniteLives.At(1) != 0, !Enabled(p2, IDC_SYS2_LIVES1));
    Click(p2, IDC_SYS2_RANK2);
    EXPECT_EQ(Checked(p2, IDC_SYS2_RANK2), Enabled(p2, IDC_SYS2_RANK2_4));

    cSettingsPage* p3 = Show(SystemSheet(), 2);
    EXPECT_FALSE(Enabled(p3, IDC_SYS3_TRANS_G));
    Choose(p3, IDC_SYS3_COLOR_MODE, 1);
    EXPECT_TRUE(Enabled(p3, IDC_SYS3_TRANS_G));
    const bool stock = Checked(p3, IDC_SYS3_STOCK_05);
    EXPECT_EQ(stock, Enabled(p3, IDC_SYS3_RESET_05));
    Click(p3, IDC_SYS3_STOCK_05);
    EXPECT_EQ(!stock, Enabled(p3, IDC_SYS3_RESET_05));

    cSettingsPage* p4 = Show(SystemSheet(), 3);
    ASSERT_TRUE(Checked(p4, IDC_SYS4_SHOW_1));
    Click(p4, IDC_SYS4_SHOW_1);   // "スコア" hidden
    for (int id : {IDC_SYS4_SYMBOL_1, IDC_SYS4_LABEL_1, IDC_SYS4_DIGITS_1})
        EXPECT_FALSE(Enabled(p4, id)) << id;
    if (!Checked(p4, IDC_SYS4_SHOW_2))
        Click(p4, IDC_SYS4_SHOW_2);
    if (Checked(p4, IDC_SYS4_SYMBOL_2))
        Click(p4, IDC_SYS4_SYMBOL_2);
    EXPECT_TRUE(Enabled(p4, IDC_SYS4_LABEL_2));
    Click(p4, IDC_SYS4_SYMBOL_2);   // the HP symbol instead of its label
    EXPECT_FALSE(Enabled(p4, IDC_SYS4_LABEL_2));
    const std::string replay = SystemData.m_TitleMenu.At(4).m_strText.c_str();
    Click(p4, IDC_SYS4_TITLE_SHOW_4);
    EXPECT_EQ(SystemData.m_TitleMenu.At(4).m_bShow == 0, Enabled(p4, IDC_SYS4_TITLE_TEXT_4));

    Press(true, PSBTN_OK);
    EXPECT_EQ(0, SystemData.m_bShareLives);
    EXPECT_EQ(0, SystemData.m_bDeathToMap);
    EXPECT_EQ(0, SystemData.m_bLivesOnMap);
    EXPECT_EQ(1, SystemData.m_nBitmapDepth);
    EXPECT_EQ(0, SystemData.m_StatusItems.At(1).m_bShow);
    EXPECT_EQ(replay, std::string(SystemData.m_TitleMenu.At(4).m_strText.c_str()));   // kept while greyed
}

// Texts are held to their characters: a ninth character typed into a menu
// text is refused and the previous text shows again; eight double-byte
// characters are taken whole; a term of 24 and a status label of 5 likewise.
TEST_F(SettingsSheetTest, TextsAreHeldToTheirCharacters)
{
    Command(kCmdSystem);
    cSettingsPage* p4 = Show(SystemSheet(), 3);
    if (!Checked(p4, IDC_SYS4_OPTION_SHOW_0))
        Click(p4, IDC_SYS4_OPTION_SHOW_0);
    struct cCase {
        cSettingsPage* page;
        int id;
        const char* accepted;
        const char* refused;
    };
    cSettingsPage* p5 = Show(SystemSheet(), 4);
    if (!Checked(p4, IDC_SYS4_SHOW_0))
        Click(p4, IDC_SYS4_SHOW_0);
    const cCase cases[] = {
        {p4, IDC_SYS4_OPTION_TEXT_0, "あいうえおかきく", "あいうえおかきくけ"},
        {p4, IDC_SYS4_OPTION_TEXT_0, "abcdefgh", "abcdefghi"},
        {p5, IDC_SYS5_TERM_16, "保存先が不明です！一度は「セーブ」して下さい！！", "保存先が不明です！一度は「セーブ」して下さい！！！"},
        {p5, IDC_SYS5_TERM_00, "ワールドワールド", "ワールドワールドワ"},
    };
    for (const cCase& c : cases) {
        SetText(c.page, c.id, c.accepted);
        EXPECT_EQ(c.accepted, Text(c.page, c.id));
        SetText(c.page, c.id, c.refused);
        EXPECT_EQ(c.accepted, Text(c.page, c.id)) << c.refused;
    }
    SetText(p4, IDC_SYS4_OPTION_TEXT_0, "あいうえおかきく");
    Press(true, PSBTN_OK);
    EXPECT_EQ("あいうえおかきく", std::string(SystemData.m_OptionMenu.At(0).m_strText.c_str()));
    EXPECT_EQ(16u, SystemData.m_OptionMenu.At(0).m_strText.Str().size());
    EXPECT_EQ("ワールドワールド", std::string(SystemData.m_Texts.At(0).c_str()));
}

// A write that fails (no "data" folder to write in) is told, keeps the sheet
// open with the edits and leaves the record as it was; cancel then closes.
TEST_F(SettingsSheetTest, AFailedWriteIsToldAndChangesNothing)
{
    const std::vector<uint8_t> record = SystemBytes();
    Command(kCmdSystem);
    SetText(SystemSheet()->Page(0), IDC_SYS1_TITLE, "X");
    ASSERT_TRUE(SysRemoveTree("data"));
    Press(true, PSBTN_APPLYNOW);
    ASSERT_EQ(1u, g_boxes.size());
    EXPECT_NE(std::string::npos, g_boxes[0].find("System.dat の保存に失敗しました！"));
    EXPECT_EQ(record, SystemBytes());
    ASSERT_NE(nullptr, SystemSheet());
    EXPECT_EQ("X", Text(SystemSheet()->Page(0), IDC_SYS1_TITLE));
    Press(true, PSBTN_OK);   // fails again: stays
    EXPECT_NE(nullptr, SystemSheet());
    Press(true, PSBTN_CANCEL);
    EXPECT_EQ(nullptr, SystemSheet());
    EXPECT_EQ(record, SystemBytes());
}

// Before the editor ends, an open sheet with an edit not applied is asked
// about: No leaves the edit to go with the sheet; Yes applies it, and an
// apply that fails (the file cannot be written) keeps the editor with the
// sheet open as Cancel does; a sheet without such an edit is not asked about.
TEST_F(SettingsSheetTest, TheEndAsksAboutAnEditNotApplied)
{
    const char kQuestion[] = "「システムの設定」の変更が適用されていません。\n適用しますか？";
    Command(kCmdSystem);
    EXPECT_TRUE(AskToApplySheets(&m_manager));
    EXPECT_TRUE(g_boxes.empty()) << "nothing to apply";
    SetText(SystemSheet()->Page(0), IDC_SYS1_TITLE, "終わる前");
    g_answers = {IDNO};
    EXPECT_TRUE(AskToApplySheets(&m_manager));
    EXPECT_EQ(std::vector<std::string>{kQuestion}, g_boxes);
    EXPECT_STRNE("終わる前", SystemData.m_strTitle.c_str());

    g_boxes.clear();
    ASSERT_TRUE(SysRemoveTree("data"));
    g_answers = {IDYES};
    EXPECT_FALSE(AskToApplySheets(&m_manager));
    ASSERT_EQ(2u, g_boxes.size());
    EXPECT_NE(std::string::npos, g_boxes[1].find("System.dat の保存に失敗しました！"));
    ASSERT_NE(nullptr, SystemSheet());
    EXPECT_EQ("終わる前", Text(SystemSheet()->Page(0), IDC_SYS1_TITLE));

    g_boxes.clear();
    ASSERT_TRUE(SysCreateDirectory("data"));
    g_answers = {IDYES};
    EXPECT_TRUE(AskToApplySheets(&m_manager));
    EXPECT_EQ(std::vector<std::string>{kQuestion}, g_boxes);
    EXPECT_STREQ("終わる前", ReadSystemFile().m_strTitle.c_str());
    ASSERT_NE(nullptr, SystemSheet()) << "applied, still open";
    Press(true, PSBTN_CANCEL);
}

// The project options: the game path greyed while "自動で取得" is ticked and
// still stored; the old-stage choice; the inherit combos with their
// conversion and the boxes bound one for one in the record's order; the
// file read back by the editor's reader.
TEST_F(SettingsSheetTest, ProjectOptionsAreWrittenOnOk)
{
    PrjOption.m_nInheritSource[2][1] = 2;
    Command(kCmdProjectOptions);
    ASSERT_NE(nullptr, ProjectSheet());
    EXPECT_FALSE(IsWindowVisible(m_window->m_hWnd));
    cSettingsPage* general = ProjectSheet()->Page(0);
    EXPECT_EQ(0, Selected(general, IDC_PRJ_OLD_STAGE));
    EXPECT_FALSE(Enabled(general, IDC_PRJ_GAME_PATH));
    Click(general, IDC_PRJ_AUTO_GAME);
    EXPECT_TRUE(Enabled(general, IDC_PRJ_GAME_PATH));
    SetText(general, IDC_PRJ_GAME_PATH, "game\\mygame.exe");
    Click(general, IDC_PRJ_AUTO_GAME);
    EXPECT_FALSE(Enabled(general, IDC_PRJ_GAME_PATH));
    Choose(general, IDC_PRJ_OLD_STAGE, 2);
    EXPECT_TRUE(Enabled(general, IDC_PRJ_DEFAULT_BLOCK));

    cSettingsPage* inherit = Show(ProjectSheet(), 1);
    EXPECT_EQ(1, Selected(inherit, IDC_INH_CHARA_KIND_2));   // stored 2
    Choose(inherit, IDC_INH_CHARA_KIND_2, 0);
    Choose(inherit, IDC_INH_ITEM_KIND_0, 1);
    // Every box shows its flag: situation-major, kind, group.
    int i = 0;
    for (int s = 0; s < 3; ++s)
        for (int k = 0; k < 3; ++k)
            for (int g = 0; g < InheritGroupCount(k); ++g, ++i)
                ASSERT_EQ(PrjOption.m_DefInheritCheck[s][k].At(g) != 0, Checked(inherit, InheritCheckIds[i]))
                    << s << " " << k << " " << g;
    EXPECT_EQ(kInheritCheckCount, i);
    Click(inherit, IDC_INH_CHARA_1_33);   // "グループ" of "コモン→配置"
    Click(inherit, IDC_INH_BLOCK_0_10);
    Press(false, PSBTN_OK);
    ASSERT_EQ(nullptr, ProjectSheet());
    EXPECT_TRUE(g_boxes.empty()) << g_boxes.front();
    EXPECT_TRUE(IsWindowVisible(m_window->m_hWnd));

    cPrjOption read;
    ASSERT_TRUE(LoadPrjOptionFile(read, DataPath(PATH_PRJ_OPTION), Stage.Palettes()));
    EXPECT_EQ(1, read.m_bAutoFindGame);
    EXPECT_EQ("game\\mygame.exe", std::string(read.m_strGamePath.c_str()));
    EXPECT_EQ(2, read.m_nOldStagePolicy);
    EXPECT_EQ(0, read.m_nInheritSource[2][1]);
    EXPECT_EQ(1, read.m_nInheritSource[0][2]);
    EXPECT_EQ(1, read.m_DefInheritCheck[1][1].At(33));
    EXPECT_EQ(1, read.m_DefInheritCheck[0][0].At(10));
    EXPECT_EQ(0, read.m_DefInheritCheck[2][1].At(33));
}

// "ブロック" opens the block data sheet over the project's default block
// (the chara and item sheets are offered too); its OK
// writes the default record; the sheet's own cancel then leaves it.
TEST_F(SettingsSheetTest, DefaultRecordButtonsOpenTheDataSheets)
{
    Command(kCmdProjectOptions);
    auto* general = static_cast<cProjectGeneralPage*>(ProjectSheet()->Page(0));
    EXPECT_TRUE(Enabled(general, IDC_PRJ_DEFAULT_CHARA));
    EXPECT_TRUE(Enabled(general, IDC_PRJ_DEFAULT_ITEM));
    Click(general, IDC_PRJ_DEFAULT_BLOCK);
    auto* data = static_cast<cDataSheetBase*>(general->DefaultSheet(0));
    ASSERT_NE(nullptr, data);
    EXPECT_EQ(kContextDefault, data->Context());
    SetText(data->Page(0), IDC_BLOCK_GRAPHIC, "9");
    PostMessageW(data->m_hWnd, PSM_PRESSBUTTON, PSBTN_OK, 0);
    Loop([&] { return general->DefaultSheet(0) == nullptr; });
    EXPECT_EQ(nullptr, general->DefaultSheet(0));
    EXPECT_EQ(9, PrjOption.m_DefaultBlock.m_sGraphic);
    ASSERT_NE(nullptr, ProjectSheet());
    Press(false, PSBTN_CANCEL);
    EXPECT_EQ(9, PrjOption.m_DefaultBlock.m_sGraphic);
    EXPECT_TRUE(IsWindowEnabled(m_window->m_hWnd));

    // While the data sheet is open the options' frame (OK, cancel, apply,
    // the tabs) is disabled with its pages, so the data sheet cannot be
    // closed under the author; its OK keeps the edits and gives the options
    // back, also with no stage editor to tell; the editor behind stays
    // disabled until the options close.
    Command(kCmdProjectOptions);
    general = static_cast<cProjectGeneralPage*>(ProjectSheet()->Page(0));
    Click(general, IDC_PRJ_DEFAULT_BLOCK);
    data = static_cast<cDataSheetBase*>(general->DefaultSheet(0));
    ASSERT_NE(nullptr, data);
    SetText(data->Page(0), IDC_BLOCK_GRAPHIC, "4");
    EXPECT_FALSE(IsWindowEnabled(general->m_hWnd));
    EXPECT_FALSE(IsWindowEnabled(ProjectSheet()->m_hWnd));
    StageEditor = nullptr;
    PostMessageW(data->m_hWnd, PSM_PRESSBUTTON, PSBTN_OK, 0);
    Loop([&] { return general->DefaultSheet(0) == nullptr; });
    StageEditor = m_window;
    EXPECT_EQ(nullptr, general->DefaultSheet(0));
    EXPECT_EQ(4, PrjOption.m_DefaultBlock.m_sGraphic);
    ASSERT_NE(nullptr, ProjectSheet());
    EXPECT_TRUE(IsWindowEnabled(ProjectSheet()->m_hWnd));
    EXPECT_TRUE(IsWindowEnabled(general->m_hWnd));
    EXPECT_FALSE(IsWindowEnabled(m_window->m_hWnd)) << "the options' hold was given back under them";
    Press(false, PSBTN_OK);
    EXPECT_EQ(nullptr, ProjectSheet());
    EXPECT_EQ(4, PrjOption.m_DefaultBlock.m_sGraphic);
    EXPECT_TRUE(IsWindowVisible(m_window->m_hWnd));
    EXPECT_TRUE(IsWindowEnabled(m_window->m_hWnd));
    EXPECT_EQ(kDataSheetNone, EditState.m_nOpenSheetKind);
}

// A record whose lists are shorter than the pages' rows (an older writer's
// file): cancel leaves the lists as they were; what the author types into the
// rows past their end is stored by apply, the lists made whole, and a later
// edit of a row the record always had is stored too.
TEST_F(SettingsSheetTest, RowsPastAShortListAreStoredWhole)
{
    const cEdSystem full;
    SystemData.m_InitialLives.resize(1);
    SystemData.m_Rankings.At(1).m_Items.resize(2);
    SystemData.m_SoundFiles.resize(3);
    SystemData.m_Texts.resize(5);
    const std::vector<uint8_t> record = SystemBytes();
    Command(kCmdSystem);
    cSettingsPage* p2 = Show(SystemSheet(), 1);
    SetText(p2, IDC_SYS2_LIVES2, "8");
    Press(true, PSBTN_CANCEL);
    EXPECT_EQ(record, SystemBytes());
    EXPECT_EQ(1, SystemData.m_InitialLives.Count());

    Command(kCmdSystem);
    p2 = Show(SystemSheet(), 1);
    SetText(p2, IDC_SYS2_LIVES2, "8");
    if (!Checked(p2, IDC_SYS2_RANK1))
        Click(p2, IDC_SYS2_RANK1);
    const bool item4 = Checked(p2, IDC_SYS2_RANK1_4);
    Click(p2, IDC_SYS2_RANK1_4);
    cSettingsPage* p3 = Show(SystemSheet(), 2);
    SetText(p3, IDC_SYS3_SOUND_05, "wave\\far.wav");
    cSettingsPage* p5 = Show(SystemSheet(), 4);
    SetText(p5, TermEdits[10].m_nID, "とおい");
    Press(true, PSBTN_APPLYNOW);
    ASSERT_NE(nullptr, SystemSheet());
    EXPECT_TRUE(g_boxes.empty()) << g_boxes.front();
    SetText(p2, IDC_SYS2_LIVES0, "3");
    SetText(p5, TermEdits[11].m_nID, "もっと");
    Press(true, PSBTN_OK);
    ASSERT_EQ(nullptr, SystemSheet());

    for (const cEdSystem& s : {SystemData, ReadSystemFile()}) {
        EXPECT_EQ(full.m_InitialLives.Count(), s.m_InitialLives.Count());
        EXPECT_EQ(3, s.m_InitialLives.At(0));
        EXPECT_EQ(8, s.m_InitialLives.At(2));
        EXPECT_EQ(full.m_Rankings.At(1).m_Items.Count(), s.m_Rankings.At(1).m_Items.Count());
        EXPECT_EQ(!item4, s.m_Rankings.At(1).m_Items.At(4) != 0);
        EXPECT_EQ(full.m_SoundFiles.Count(), s.m_SoundFiles.Count());
        EXPECT_EQ("wave\\far.wav", std::string(s.m_SoundFiles.At(5).c_str()));
        EXPECT_EQ(full.m_SoundFiles.At(4), s.m_SoundFiles.At(4));   // untouched rows: defaults
        EXPECT_EQ(full.m_Texts.Count(), s.m_Texts.Count());
        EXPECT_EQ("とおい", std::string(s.m_Texts.At(10).c_str()));
        EXPECT_EQ("もっと", std::string(s.m_Texts.At(11).c_str()));
    }
}

// An edit enables the apply button (greyed until then); a "System.ini"
// number default typed beyond its range is stored as its greatest value.
TEST_F(SettingsSheetTest, AnEditEnablesApplyAndIniNumbersAreClamped)
{
    ASSERT_EQ(cEdIniItem::kNumber, SystemData.m_IniItems.At(0).m_nType);
    Command(kCmdSystem);
    HWND apply = GetDlgItem(SystemSheet()->m_hWnd, 0x3021);   // the sheet's apply button
    ASSERT_NE(nullptr, apply);
    cSettingsPage* p6 = Show(SystemSheet(), 5);
    EXPECT_FALSE(IsWindowEnabled(apply));
    SetText(p6, IDC_SYS6_VALUE_0, "150");
    EXPECT_TRUE(IsWindowEnabled(apply));
    Press(true, PSBTN_APPLYNOW);
    EXPECT_FALSE(IsWindowEnabled(apply));
    EXPECT_EQ(99, SystemData.m_IniItems.At(0).m_nValue);
    Press(true, PSBTN_OK);
    EXPECT_EQ(99, ReadSystemFile().m_IniItems.At(0).m_nValue);
}

// Flag lists that do not fit the boxes (an options file holding a longer
// chara list) are told, and the sheet closes storing nothing; the editor
// goes on.
TEST_F(SettingsSheetTest, InheritBoxesThatDoNotFitCloseTheSheet)
{
    ASSERT_TRUE(CreateReportLog("Report_Test.txt"));
    PrjOption.m_DefInheritCheck[1][1].push_back(1);
    const cPrjOption before = PrjOption;
    Command(kCmdProjectOptions);
    ASSERT_NE(nullptr, ProjectSheet());
    SetText(ProjectSheet()->Page(0), IDC_PRJ_GAME_PATH, "x.exe");
    ProjectSheet()->SetCurPage(1);
    Loop([&] { return ProjectSheet() == nullptr; });
    EXPECT_EQ(nullptr, ProjectSheet());
    ASSERT_EQ(1u, g_boxes.size());
    EXPECT_EQ("継承データの数が一致しません！(バグかデータファイルが破損しているかどちらか)", g_boxes[0]);
    // The box has its one line in the report.
    EXPECT_EQ("継承データの数が一致しません！(バグかデータファイルが破損しているかどちらか)\r\n",
              tw_test::ReadFileText("Report_Test.txt"));
    EXPECT_EQ(std::string(before.m_strGamePath.c_str()), std::string(PrjOption.m_strGamePath.c_str()));
    EXPECT_EQ(38, PrjOption.m_DefInheritCheck[1][1].Count());
    EXPECT_TRUE(IsWindowVisible(m_window->m_hWnd));
    EXPECT_TRUE(IsWindowEnabled(m_window->m_hWnd));
}

// A sheet destroyed with its owner (the editor closing) runs no closing
// step, which would give back a hold, validate and repaint on a dying
// editor; the loop then takes the object away. The close box is the
// author's and runs it.
TEST_F(SettingsSheetTest, SheetsGoingWithTheirOwnerRunNoClosingStep)
{
    using Make = std::function<bool(cPropSheet**, std::function<void()>)>;
    const Make makers[] = {
        [this](cPropSheet** slot, std::function<void()> closed) {
            auto* sheet = new cSystemSettingsSheet(m_window, &m_manager, slot, std::move(closed));
            *slot = sheet;
            return sheet->Build();
        },
        [this](cPropSheet** slot, std::function<void()> closed) {
            auto* sheet = new cProjectOptionSheet(m_window, &m_manager, slot, std::move(closed));
            *slot = sheet;
            return sheet->Build();
        },
    };
    for (const Make& make : makers) {
        int closed = 0;
        cPropSheet* slot = nullptr;
        ASSERT_TRUE(make(&slot, [&] { ++closed; }));
        SendMessageW(slot->m_hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        Loop([&] { return slot == nullptr; });
        EXPECT_EQ(nullptr, slot);
        EXPECT_EQ(1, closed) << "the close box is the author's";

        ASSERT_TRUE(make(&slot, [&] { ++closed; }));
        HWND own = slot->m_hWnd;
        DestroyWindow(m_window->m_hWnd);
        EXPECT_FALSE(IsWindow(own));
        EXPECT_EQ(1, closed) << "no closing step for a sheet that went with its owner";
        Loop([&] { return slot == nullptr; });
        EXPECT_EQ(nullptr, slot);
        EXPECT_EQ(1, closed);
        // A new editor window for the next kind.
        delete m_window;
        m_window = nullptr;
        Create();
        StageEditor = m_window;
    }
}
