// The new stage dialog run by the stage editor window's command and driven by
// real window messages: the last choices shown, the enable rule of the
// palette file, Cancel and a "No" keeping everything, a new stage made from a
// template chosen through the open-file dialog with a stage palette file,
// the choices kept in the editor settings, the failures that leave the open
// stage with its undo history, the save offered for a changed stage before
// the dialog, and the file choices (a name without extension, a file on
// another drive refused).
#include "tests/editor/shell/win32/StageEditFixture.h"

#include <cwctype>
#include <string>

#include "common/platform/win32/Sjis.h"
#include "editor/data/StagePaletteFile.h"
#include "editor/framework/win32/InputDialogs.h"
#include "editor/shell/NewStage.h"
#include "editor/shell/win32/NewStageDialog.h"

namespace {

const wchar_t kTitle[] = L"ステージの新規作成";

std::string Text(HWND dlg, int id)
{
    wchar_t text[300] = {};
    GetDlgItemTextW(dlg, id, text, 300);
    return WideToSjis(text);
}

void SetText(HWND dlg, int id, const char* text) { SetDlgItemTextW(dlg, id, SjisToWide(text).c_str()); }

void ChooseMode(HWND dlg, int mode)
{
    HWND combo = GetDlgItem(dlg, IDC_NEW_STAGE_PALETTE);
    SendMessageW(combo, CB_SETCURSEL, mode, 0);
    SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDC_NEW_STAGE_PALETTE, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

void Click(HWND dlg, int id)
{
    PostMessageW(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dlg, id)));
}

// The dialog filled in (template, palette choice, palette file), then OK.
void FillAndAccept(HWND dlg, const char* templ, int mode, const char* palette)
{
    SetText(dlg, IDC_NEW_STAGE_TEMPLATE, templ);
    ChooseMode(dlg, mode);
    SetText(dlg, IDC_NEW_STAGE_PALETTE_FILE, palette);
    Click(dlg, IDC_OK);
}

bool Enabled(HWND dlg, int id) { return IsWindowEnabled(GetDlgItem(dlg, id)) != FALSE; }

// The texts of the dialog's labels and buttons, in the dialog's order.
std::vector<std::string> LabelTexts(HWND dlg)
{
    std::vector<std::string> texts;
    for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        wchar_t cls[32] = {}, text[300] = {};
        GetClassNameW(c, cls, 32);
        if (_wcsicmp(cls, L"Static") != 0 && _wcsicmp(cls, L"Button") != 0)
            continue;
        GetWindowTextW(c, text, 300);
        texts.push_back(WideToSjis(text));
    }
    return texts;
}

class NewStageDialogTest : public StageEditWindowTest {
protected:
    void SetUp() override
    {
        StageEditWindowTest::SetUp();
        ASSERT_TRUE(SysCreateDirectory("data\\plt4"));
        Stage.m_strName = "開いているステージ";
    }
    // The new stage command with the steps that answer its dialogs.
    bool NewStage(std::deque<Step> steps) { return CommandWithDialogs(kCmdNewStage, std::move(steps)); }
    // The choices of an earlier new stage.
    static void Remember(const char* templ, int32_t mode, const char* palette)
    {
        EditConfig.m_strTemplateStage = templ;
        EditConfig.m_nNewStagePalette = mode;
        EditConfig.m_strStagePaletteFile = palette;
    }
    static void ExpectRemembered(const cEditConfig& c, const char* templ, int32_t mode, const char* palette)
    {
        EXPECT_STREQ(templ, c.m_strTemplateStage.c_str());
        EXPECT_EQ(mode, c.m_nNewStagePalette);
        EXPECT_STREQ(palette, c.m_strStagePaletteFile.c_str());
    }
    void ExpectOpenStageKept()
    {
        EXPECT_EQ("開いているステージ", std::string(Stage.m_strName.c_str()));
        EXPECT_STREQ(kPath, EditState.m_strStagePath.c_str());
        EXPECT_EQ(1, EditState.m_bPathSet);
    }
};

} // namespace

TEST_F(NewStageDialogTest, TheLastChoicesAreShownAndCancelKeepsThem)
{
    Remember("data\\stg4\\T.stg4_***", kNewPaletteFile, "data\\plt4\\p.plt4");
    OpenStageFile();
    Create();
    ASSERT_TRUE(NewStage({{kTitle, [](HWND dlg) {
                               // The texts as the resource script has to give them (its
                               // line break included).
                               const std::vector<std::string> labels = {
                                   "コピーするステージファイルのパス（テンプレート）\n※実際に読み込まれるファイルは、最も新"
                                   "しいバージョン（同名ファイルの中で拡張子の最後の番号が最も大きいもの）になります。",
                                   "参照", "ステージパレット", "ステージパレットファイルのパス", "参照", "OK", "ｷｬﾝｾﾙ"};
                               EXPECT_EQ(labels, LabelTexts(dlg));
                               EXPECT_EQ("ステージパレットファイルからコピー", [dlg] {
                                   wchar_t entry[100] = {};
                                   SendDlgItemMessageW(dlg, IDC_NEW_STAGE_PALETTE, CB_GETLBTEXT, kNewPaletteFile,
                                                       reinterpret_cast<LPARAM>(entry));
                                   return WideToSjis(entry);
                               }());
                               EXPECT_EQ("data\\stg4\\T.stg4_***", Text(dlg, IDC_NEW_STAGE_TEMPLATE));
                               EXPECT_EQ("data\\plt4\\p.plt4", Text(dlg, IDC_NEW_STAGE_PALETTE_FILE));
                               HWND combo = GetDlgItem(dlg, IDC_NEW_STAGE_PALETTE);
                               EXPECT_EQ(4, SendMessageW(combo, CB_GETCOUNT, 0, 0));
                               EXPECT_EQ(kNewPaletteFile, SendMessageW(combo, CB_GETCURSEL, 0, 0));
                               EXPECT_TRUE(Enabled(dlg, IDC_NEW_STAGE_PALETTE_FILE));
                               EXPECT_TRUE(Enabled(dlg, IDC_NEW_STAGE_PALETTE_BROWSE));
                               // Only the palette file choice uses the file.
                               for (int mode : {kNewPaletteAsLoaded, kNewPaletteEmpty, kNewPaletteCommon}) {
                                   ChooseMode(dlg, mode);
                                   EXPECT_FALSE(Enabled(dlg, IDC_NEW_STAGE_PALETTE_FILE)) << mode;
                                   EXPECT_FALSE(Enabled(dlg, IDC_NEW_STAGE_PALETTE_BROWSE)) << mode;
                               }
                               EXPECT_TRUE(Enabled(dlg, IDC_NEW_STAGE_TEMPLATE));
                               SetText(dlg, IDC_NEW_STAGE_TEMPLATE, "data\\stg4\\Other.stg4_***");
                               Click(dlg, IDC_CANCEL);
                           }}}));
    ExpectRemembered(EditConfig, "data\\stg4\\T.stg4_***", kNewPaletteFile, "data\\plt4\\p.plt4");
    ExpectOpenStageKept();
    EXPECT_TRUE(g_boxes.empty());
    EXPECT_FALSE(SysPathExists("e_data\\EditConfig.dat"));
}

TEST_F(NewStageDialogTest, TheOpenStageIsReplacedOnlyAfterYes)
{
    OpenStageFile();
    Create();
    EditState.m_bModified = 1;
    const Step makeEmpty = {kTitle, [](HWND dlg) {
                                SetText(dlg, IDC_NEW_STAGE_TEMPLATE, "");
                                ChooseMode(dlg, kNewPaletteEmpty);
                                Click(dlg, IDC_OK);
                            }};
    // The changes not saved (the first question), then the dialog's own.
    g_answers = {IDNO, IDNO};
    ASSERT_TRUE(NewStage({makeEmpty}));
    ASSERT_EQ(2u, g_boxes.size());
    EXPECT_EQ("現在のステージは破棄されます。\n新規作成しますか？\n", g_boxes[1]);
    ExpectOpenStageKept();
    EXPECT_EQ(1, EditState.m_bModified);
    ExpectRemembered(EditConfig, "data\\stg4\\Default.stg4_***", kNewPaletteEmpty, "");

    g_answers = {IDNO, IDYES};
    g_boxes.clear();
    ASSERT_TRUE(NewStage({makeEmpty}));
    EXPECT_EQ(2u, g_boxes.size());
    // A stage of defaults, open and untitled, unchanged, with an empty history.
    EXPECT_EQ(20, Stage.m_nWidth);
    EXPECT_EQ(15, Stage.m_nHeight);
    EXPECT_FALSE(HasPlayer(Stage));
    EXPECT_EQ(0, BlockAt(2, 3));
    EXPECT_EQ(1, EditState.m_bPathSet);
    EXPECT_FALSE(EditState.m_strStagePath.IsSet());
    EXPECT_EQ(0, EditState.m_bModified);
    EXPECT_EQ(0, EditState.UndoCount());
    EXPECT_EQ(nullptr, CurrentProgressDialog());
    // The choices are kept for the next new stage, also after a restart.
    ExpectRemembered(EditConfig, "", kNewPaletteEmpty, "");
    cEditConfig saved;
    ASSERT_TRUE(LoadEditConfigFile(saved, "e_data\\EditConfig.dat"));
    ExpectRemembered(saved, "", kNewPaletteEmpty, "");
}

// What comes in while the template loads, sent from the loader thread (so
// each is handled before the load ends): a second OK and a Cancel for the
// dialog, a save for the editor under it.
HWND g_loadingDialog = nullptr;
HWND g_loadingEditor = nullptr;
void ClickDuringLoad()
{
    SendMessageW(g_loadingDialog, WM_COMMAND, MAKEWPARAM(IDC_OK, BN_CLICKED), 0);
    SendMessageW(g_loadingDialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    SendMessageW(g_loadingEditor, WM_COMMAND, MAKEWPARAM(kCmdSaveStage, 0), 0);
}

// The template loads with messages passed on: the dialog and the editor under
// it, both inside the command that runs the load, take no command meanwhile,
// and the new stage is made once.
TEST_F(NewStageDialogTest, WhileTheTemplateLoadsNoCommandIsTaken)
{
    cEdStage templ;
    EdSetDefault(templ);
    ASSERT_TRUE(SetSize(templ, 30, 12, 0, 0));
    templ.m_strName = "テンプレート";
    ASSERT_TRUE(SaveStageFile(templ, "data\\stg4\\T.stg4_666"));
    OpenStageFile();
    const std::vector<uint8_t> before = ReadFileBytes(kPath);
    Create();
    g_answers = {IDYES};
    Command(kCmdClearBlocks);
    g_loadingEditor = m_window->m_hWnd;
    SetStageLoadHook(ClickDuringLoad);
    // The change not saved, then the dialog's own question.
    g_answers = {IDNO, IDYES};
    g_boxes.clear();
    ASSERT_TRUE(NewStage({{kTitle, [](HWND dlg) {
                               g_loadingDialog = dlg;
                               FillAndAccept(dlg, "data\\stg4\\T.stg4_***", kNewPaletteAsLoaded, "");
                           }}}));
    SetStageLoadHook(nullptr);
    Pump();
    EXPECT_EQ(2u, g_boxes.size());
    EXPECT_EQ("テンプレート", std::string(Stage.m_strName.c_str()));
    EXPECT_EQ(30, Stage.m_nWidth);
    EXPECT_TRUE(before == ReadFileBytes(kPath));
}

TEST_F(NewStageDialogTest, ATemplateChosenByBrowsingAndAPaletteFileMakeTheStage)
{
    // The template in two versions; the newer one is read.
    cEdStage templ;
    EdSetDefault(templ);
    ASSERT_TRUE(SetSize(templ, 30, 12, 0, 0));
    templ.m_strName = "古い";
    ASSERT_TRUE(SaveStageFile(templ, "data\\stg4\\T.stg4_201"));
    templ.m_strName = "新しい";
    ASSERT_TRUE(SaveStageFile(templ, "data\\stg4\\T.stg4_230"));
    templ.m_Items.resize(6);
    ASSERT_TRUE(SavePalette(templ, "data\\plt4\\p.plt4"));
    Remember("", kNewPaletteFile, "data\\plt4\\p.plt4");
    Create();   // no stage open: nothing to ask

    ASSERT_TRUE(NewStage({
        {kTitle, [](HWND dlg) { Click(dlg, IDC_NEW_STAGE_TEMPLATE_BROWSE); }},
        {L"ステージの選択",
         [](HWND files) {
             for (int id : {0x47c, 0x480})   // the name combo (cmb13) or edit (edt1)
                 if (HWND c = GetDlgItem(files, id))
                     SendMessageW(c, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"T.stg4_201"));
             PostMessageW(files, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
         }},
        {kTitle,
         [](HWND dlg) {
             const std::string chosen = Text(dlg, IDC_NEW_STAGE_TEMPLATE);
             EXPECT_NE(std::string::npos, chosen.find("data\\stg4\\T.stg4_201")) << chosen;
             EXPECT_EQ(std::string::npos, chosen.find(':')) << chosen;
             Click(dlg, IDC_OK);
         }},
    }));
    EXPECT_TRUE(g_boxes.empty()) << g_boxes[0];
    EXPECT_EQ("新しい", std::string(Stage.m_strName.c_str()));
    EXPECT_EQ(30, Stage.m_nWidth);
    EXPECT_EQ(6, Stage.m_Items.Count());
    EXPECT_EQ(1, EditState.m_bPathSet);
    EXPECT_FALSE(EditState.m_strStagePath.IsSet());
    EXPECT_NE(std::string::npos, std::string(EditConfig.m_strTemplateStage.c_str()).find("T.stg4_201"));
}

TEST_F(NewStageDialogTest, AStageThatCannotBeMadeLeavesTheOpenOne)
{
    ASSERT_TRUE(tw_test::WriteFileBytes("data\\plt4\\bad.plt4", {0x9A, 0x02, 0, 0, 9, 0, 0}));
    const struct {
        const char* templ;
        int32_t mode;
        const char* palette;
        const char* message;
    } cases[] = {
        {"data\\stg4\\Gone.stg4_***", kNewPaletteEmpty, "", "ステージファイル data\\stg4\\Gone.stg4_*** が見つかりません！"},
        {"", kNewPaletteFile, "data\\plt4\\gone.plt4", "ステージパレットファイル data\\plt4\\gone.plt4 が見つかりません！"},
        {"", kNewPaletteFile, "data\\plt4\\bad.plt4",
         "ステージパレットファイル data\\plt4\\bad.plt4 の読み込みに失敗しました！"},
    };
    OpenStageFile();
    Create();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        g_answers = {IDYES};
        g_boxes.clear();
        ASSERT_TRUE(NewStage({{kTitle, [&c](HWND dlg) { FillAndAccept(dlg, c.templ, c.mode, c.palette); }}}));
        ASSERT_EQ(2u, g_boxes.size());
        EXPECT_EQ(c.message, g_boxes[1]);
        ExpectOpenStageKept();
        EXPECT_EQ(nullptr, CurrentProgressDialog());
        // The history works again for the open stage.
        m_window->PushUndo(kUndoBlocks);
        EXPECT_EQ(1, EditState.UndoCount());
        EditState.ClearUndo();
        EditState.SetUndoCount(Stage);
    }
}

TEST_F(NewStageDialogTest, AChangedStageIsOfferedForSavingBeforeTheDialog)
{
    OpenStageFile();
    const std::vector<uint8_t> before = ReadFileBytes(kPath);
    Create();
    g_answers = {IDYES};
    Command(kCmdClearBlocks);
    ASSERT_EQ(1, EditState.m_bModified);
    // In this order the change stays until Yes has saved it.
    const struct {
        int answer;
        bool dialog;   // the new stage dialog opened
        bool saved;    // the stage file holds the change
    } cases[] = {{IDCANCEL, false, false}, {IDNO, true, false}, {IDYES, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        g_answers = {c.answer};
        g_boxes.clear();
        bool savedWhenShown = false;
        EXPECT_EQ(c.dialog, NewStage({{kTitle, [&savedWhenShown, &before](HWND dlg) {
                                           savedWhenShown = ReadFileBytes(kPath) != before;
                                           Click(dlg, IDC_CANCEL);
                                       }}}));
        EXPECT_EQ(g_boxes, (std::vector<std::string>{"ステージが変更された可能性があります。\n保存しますか？"}));
        EXPECT_EQ(c.saved, savedWhenShown && c.dialog);
        EXPECT_EQ(c.saved, ReadFileBytes(kPath) != before);
        EXPECT_EQ(c.saved ? 0 : 1, EditState.m_bModified);
        ExpectOpenStageKept();
        EXPECT_EQ(0, BlockAt(2, 3));
        EXPECT_EQ(1, EditState.UndoCount());
    }
}

TEST_F(NewStageDialogTest, ARefusedNewStageKeepsTheHistoryOfTheOpenOne)
{
    ASSERT_TRUE(tw_test::WriteFileBytes("data\\plt4\\bad.plt4", {0x9A, 0x02, 0, 0, 9, 0, 0}));
    ASSERT_TRUE(tw_test::WriteFileBytes("data\\stg4\\Bad.stg4_666", {0x9A, 0x02, 0, 0, 1, 2, 3}));
    const struct {
        const char* templ;
        int32_t mode;
        const char* palette;
    } cases[] = {
        {"", kNewPaletteFile, "data\\plt4\\bad.plt4"},
        {"data\\stg4\\Bad.stg4_***", kNewPaletteAsLoaded, ""},
    };
    OpenStageFile();
    Create();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.palette[0] ? c.palette : c.templ);
        g_answers = {IDYES};
        Command(kCmdClearBlocks);
        ASSERT_EQ(0, BlockAt(2, 3));
        // Not saved, then the dialog's own question answered Yes; the error
        // boxes take the default answer.
        g_answers = {IDNO, IDYES};
        g_boxes.clear();
        ASSERT_TRUE(NewStage({{kTitle, [&c](HWND dlg) { FillAndAccept(dlg, c.templ, c.mode, c.palette); }}}));
        ASSERT_LE(3u, g_boxes.size());
        ExpectOpenStageKept();
        EXPECT_EQ(1, EditState.m_bModified);
        EXPECT_TRUE(MenuEnabled(kCmdUndo));
        EXPECT_TRUE(ButtonEnabled(kCmdUndo));
        // The edit made before the refused new stage is still undone.
        Command(kCmdUndo);
        EXPECT_EQ(5, BlockAt(2, 3));
    }
}

namespace {

// A file of the name on a drive other than the working folder's (the two
// drives Wine always has); empty when there is none.
std::string FileOnAnotherDrive(const char* name)
{
    wchar_t cur[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, cur);
    for (const char* folder : {"C:\\windows\\temp\\", "Z:\\tmp\\"}) {
        if (towupper(cur[0]) == static_cast<wchar_t>(folder[0]))
            continue;
        const std::string path = std::string(folder) + name;
        if (tw_test::WriteFileBytes(path.c_str(), {0x9A, 0x02, 0, 0}))
            return path;
    }
    return std::string();
}

} // namespace

TEST_F(NewStageDialogTest, BrowsingTakesANameWithoutExtensionAndRefusesAnotherDrive)
{
    cEdStage templ;
    EdSetDefault(templ);
    ASSERT_TRUE(SaveStageFile(templ, "data\\stg4\\T.stg4_666"));
    ASSERT_TRUE(SavePalette(templ, "data\\plt4\\p.plt4"));
    // Wine's open dialog wants a typed name to exist as typed before it adds
    // the default extension (and keeps the name as typed when the file with
    // the extension is missing): files without an extension stand beside.
    ASSERT_TRUE(tw_test::WriteFileBytes("data\\stg4\\T", {0}));
    ASSERT_TRUE(tw_test::WriteFileBytes("data\\plt4\\p", {0}));
    const std::string pid = std::to_string(GetCurrentProcessId());
    const std::string farStage = FileOnAnotherDrive(("tw_far_" + pid + ".stg4_666").c_str());
    const std::string farPalette = FileOnAnotherDrive(("tw_far_" + pid + ".plt4").c_str());
    if (farStage.empty() || farPalette.empty())
        GTEST_SKIP() << "no second drive to choose a file from";
    Remember("data\\stg4\\Old.stg4_***", kNewPaletteFile, "data\\plt4\\old.plt4");
    const char kRefusal[] = "作業フォルダの外のファイルは選べません。";
    const struct {
        WORD browse;
        const wchar_t* title;
        WORD edit;
        std::string typed;
        std::string expected;   // a part of the edit's text afterwards
        bool refused;
    } cases[] = {
        // A name typed without its extension is the stage file this editor writes.
        {IDC_NEW_STAGE_TEMPLATE_BROWSE, L"ステージの選択", IDC_NEW_STAGE_TEMPLATE, "T", "data\\stg4\\T.stg4_666", false},
        {IDC_NEW_STAGE_PALETTE_BROWSE, L"ステージパレットの選択", IDC_NEW_STAGE_PALETTE_FILE, "p", "data\\plt4\\p.plt4", false},
        {IDC_NEW_STAGE_TEMPLATE_BROWSE, L"ステージの選択", IDC_NEW_STAGE_TEMPLATE, farStage, "data\\stg4\\Old.stg4_***", true},
        {IDC_NEW_STAGE_PALETTE_BROWSE, L"ステージパレットの選択", IDC_NEW_STAGE_PALETTE_FILE, farPalette,
         "data\\plt4\\old.plt4", true},
    };
    OpenStageFile();
    Create();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        g_boxes.clear();
        std::string shown;
        EXPECT_TRUE(NewStage({
            {kTitle, [&c](HWND dlg) { Click(dlg, c.browse); }},
            {c.title,
             [&c](HWND files) { TypeFileName(files, SjisToWide(c.typed.c_str())); }},
            {kTitle,
             [&c, &shown](HWND dlg) {
                 shown = Text(dlg, c.edit);
                 Click(dlg, IDC_CANCEL);
             }},
        }));
        EXPECT_NE(std::string::npos, shown.find(c.expected)) << shown;
        EXPECT_EQ(std::string::npos, shown.find(':')) << shown;
        if (c.refused) {
            EXPECT_EQ(shown, c.expected);
        }
        EXPECT_EQ(g_boxes, c.refused ? std::vector<std::string>{kRefusal} : std::vector<std::string>{});
    }
    for (const std::string& f : {farStage, farPalette})
        DeleteFileW(SjisToWide(f.c_str()).c_str());
}
