// The test play from the stage editor window: the game program found by its
// "GAME" string among the programs of the folder (or at the project's path,
// which must name a game program), the preconditions with their messages and
// the running mark, what is saved before the start and how the game is
// started, and the guard against a second start.
#include "tests/editor/shell/win32/StageEditFixture.h"

#include <functional>

#include <mmsystem.h>

#include "editor/data/PrjOption.h"
#include "editor/data/StagePaletteFile.h"
#include "editor/framework/EdClose.h"
#include "editor/shell/settings/win32/StageSettingsSheetIds.h"
#include "editor/shell/win32/AppWindow.h"
#include "editor/shell/win32/EditorApp.h"
#include "editor/shell/win32/GameFinder.h"
#include "editor/shell/win32/StageEditorLink.h"
#include "tests/common/window/win32/WindowTestSupport.h"
#include "tests/editor/framework/win32/SheetTestSupport.h"
#include "tests/game/shell/win32/GameProcess.h"

namespace {

// The starts the window asked for, and the result the shell gives.
struct Launch {
    std::string verb, file, params;
    bool hasParams;
    int show;
};
std::vector<Launch> g_launches;
intptr_t g_launchResult = 42;

intptr_t RecordLaunch(HWND, const char* verb, const char* file, const char* params, int show)
{
    g_launches.push_back({verb, file, params ? params : "", params != nullptr, show});
    return g_launchResult;
}

bool CopyBuilt(const wchar_t* program, const char* as)
{
    return CopyFileW((tw_test::BuildFolder() + L"\\" + program).c_str(), SjisToWide(as).c_str(), FALSE) != 0;
}

// The project options as a test leaves them.
class cPrjOptionGuard {
public:
    cPrjOptionGuard() : m_saved(PrjOption) {}
    ~cPrjOptionGuard() { PrjOption = m_saved; }

private:
    cPrjOption m_saved;
};

} // namespace

TEST(GameFinder, TheGameStringIsReadFromTheProgramFileAsData)
{
    tw_test::TempDir dir;
    ASSERT_TRUE(CopyBuilt(L"game.exe", "g.exe"));
    HMODULE m = LoadLibraryExW(L"g.exe", nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(nullptr, m);
    EXPECT_EQ(L"GAME", ReadStringResource(m, 1));
    EXPECT_EQ(L"", ReadStringResource(m, 2));    // same block, no such string
    EXPECT_EQ(L"", ReadStringResource(m, 17));   // no such block
    FreeLibrary(m);
    EXPECT_TRUE(IsGameProgramFile("g.exe"));
    // The game program has not run: nothing it makes at start exists.
    EXPECT_FALSE(SysPathExists("Report_Game.txt"));
}

// The caller tells the author why (its own box): the shell shows nothing
// of its own, and no process is handed out.
TEST(GameFinder, AProgramThatCannotStartIsToldOfOnlyByTheResult)
{
    tw_test::TempDir dir;
    bool boxShown = false;
    tw_test::cDialogDriver driver({{L"", [&](HWND dlg) {
                                        boxShown = true;
                                        PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
                                    }}},
                                  3000);
    HANDLE process = reinterpret_cast<HANDLE>(1);
    EXPECT_LE(LaunchGameProgram(nullptr, "no_such_game.exe", "", &process), 32);
    EXPECT_EQ(nullptr, process);
    EXPECT_FALSE(boxShown) << "the shell showed a box of its own";
}

TEST(GameFinder, TheFolderOffersTheOneProgramThatIsTheGame)
{
    // What the folder holds: copies of the built programs under other names,
    // and a damaged file with the extension of a program.
    const struct {
        std::vector<std::pair<const wchar_t*, const char*>> files;
        const char* found;   // null: no game program
    } cases[] = {
        {{{L"editor.exe", "a.exe"}, {nullptr, "b.exe"}, {L"game.exe", "c.exe"}}, "c.exe"},
        {{{L"game.exe", "a.exe"}, {L"editor.exe", "z.exe"}}, "a.exe"},
        {{{L"editor.exe", "editor.exe"}, {nullptr, "game.exe"}}, nullptr},
        {{}, nullptr},
    };
    for (const auto& c : cases) {
        tw_test::TempDir dir;
        for (const auto& f : c.files) {
            if (f.first)
                ASSERT_TRUE(CopyBuilt(f.first, f.second));
            else
                ASSERT_TRUE(tw_test::WriteFileBytes(f.second, {'M', 'Z', 0, 1, 2, 3}));
        }
        std::vector<std::string> names;
        EXPECT_EQ(!c.files.empty(), ListExeFiles(names));
        EXPECT_EQ(c.files.size(), names.size());
        std::string path = "stale";
        EXPECT_EQ(c.found != nullptr, FindGameProgramInFolder(path)) << (c.found ? c.found : "none");
        if (c.found) {
            EXPECT_EQ(c.found, path);
        }
    }
}

TEST(GameFinder, TheProjectPathIsUsedOnlyWhenItNamesAGameProgram)
{
    tw_test::TempDir dir;
    cPrjOptionGuard guard;
    ASSERT_TRUE(SysCreateDirectory("bin"));
    ASSERT_TRUE(CopyBuilt(L"game.exe", "bin\\play.exe"));
    ASSERT_TRUE(CopyBuilt(L"editor.exe", "bin\\other.exe"));
    ASSERT_TRUE(CopyBuilt(L"game.exe", "game.exe"));
    const struct {
        int32_t automatic;
        const char* option;
        const char* found;
    } cases[] = {
        {1, "bin\\other.exe", "game.exe"},   // found by itself: the option is not read
        {0, "bin\\play.exe", "bin\\play.exe"},
        {0, "bin\\gone.exe", nullptr},       // no such file
        {0, "bin\\other.exe", nullptr},      // a program, but not the game
        {0, "bin", nullptr},                 // a folder
        {0, "", nullptr},
    };
    for (const auto& c : cases) {
        PrjOption.m_bAutoFindGame = c.automatic;
        PrjOption.m_strGamePath = c.option;
        std::string path = "stale";
        EXPECT_EQ(c.found != nullptr, FindGameProgram(path)) << c.option;
        EXPECT_EQ(c.found ? c.found : "", path) << c.option;
    }
}

// A file dialog has moved the current folder while the editor runs: the game
// program is still found in the working folder, and the test play's game
// starts there, where its data and its report are.
TEST(GameFinder, TheGameIsFoundAndStartedInTheWorkingFolder)
{
    tw_test::TempDir dir;
    ASSERT_TRUE(tw_test::PrepareGameFolder());
    ASSERT_TRUE(SysCreateDirectory("wave"));
    wchar_t work[MAX_PATH] = {};
    ASSERT_GT(GetCurrentDirectoryW(MAX_PATH, work), 0u);
    const std::wstring report = std::wstring(work) + L"\\Report_Game.txt";
    const cSysWorkFolder workFolder;
    ASSERT_TRUE(SetCurrentDirectoryW(L"wave"));

    std::string program;
    ASSERT_TRUE(FindGameProgramInFolder(program));
    EXPECT_EQ("game.exe", program);
    tw_test::cGameProcess game;
    ASSERT_GT(LaunchGameProgram(nullptr, program, "", &game.m_pi.hProcess), 32);
    game.m_pi.dwProcessId = GetProcessId(game.m_pi.hProcess);
    // Its first window: the main window, or the box of a start in the wrong folder.
    const DWORD start = GetTickCount();
    while (game.VisibleWindows().empty() && !game.Ended() && GetTickCount() - start < 120000)
        tw_test::Pump(20);
    ASSERT_NE(nullptr, game.WaitMainWindow(0)) << game.Describe();
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(report.c_str()));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(L"Report_Game.txt")) << "the game started in wave\\";
}

namespace {

class TestPlayTest : public StageEditWindowTest {
protected:
    void SetUp() override
    {
        StageEditWindowTest::SetUp();
        ASSERT_TRUE(CopyBuilt(L"game.exe", "game.exe"));
        PrjOption.m_bAutoFindGame = 1;
        g_launches.clear();
        g_launchResult = 42;
        SetGameLaunchHook(RecordLaunch);
        m_active = AppActive;
        AppActive = 1;
    }
    void TearDown() override
    {
        SetGameLaunchHook(nullptr);
        EditState.m_bTestPlaying = 0;
        AppActive = m_active;
        StageEditWindowTest::TearDown();
    }
    // A changed stage with a step of history, as the author leaves it.
    void EditedStage()
    {
        cEdChara& hero = Stage.m_CharaGrid.At(CellIndex(Stage, 1, 1));
        hero.m_sGraphic = 1;
        hero.m_byOperation = 0;
        Stage.m_BlockGrid.At(CellIndex(Stage, 4, 4)).m_sGraphic = 0;
        OpenStageFile();
        Create();
        m_window->PushUndo(kUndoBlocks);
        Stage.m_BlockGrid.At(CellIndex(Stage, 4, 4)).m_sGraphic = 7;
        EditState.m_bModified = 1;
    }
    cPrjOptionGuard m_option;
    int32_t m_active = 0;
};

} // namespace

TEST_F(TestPlayTest, AStageTestSavesTheStageAndStartsTheGameOnIt)
{
    EditedStage();
    EditState.m_bPaletteModified = 1;
    ASSERT_TRUE(ButtonEnabled(kCmdUndo));
    Command(kCmdTestPlayButton);

    ASSERT_EQ(1u, g_launches.size()) << (g_boxes.empty() ? "" : g_boxes[0]);
    EXPECT_EQ("open", g_launches[0].verb);
    EXPECT_EQ("game.exe", g_launches[0].file);
    EXPECT_EQ(kPath, g_launches[0].params);
    EXPECT_EQ(SW_SHOW, g_launches[0].show);
    EXPECT_TRUE(g_boxes.empty());
    EXPECT_EQ(1, EditState.m_bTestPlaying);
    EXPECT_EQ(0, AppActive);
    // What the game reads is on disk, and the history is given up.
    cEdStage saved;
    ASSERT_TRUE(EdLoadStageFile(saved, kPath));
    EXPECT_EQ(7, saved.m_BlockGrid.At(CellIndex(saved, 4, 4)).m_sGraphic);
    EXPECT_TRUE(SysPathExists("data\\CommonPalette.cplt4"));
    EXPECT_EQ(0, EditState.m_bModified);
    EXPECT_EQ(0, EditState.m_bPaletteModified);
    EXPECT_EQ(0, EditState.UndoCount());
    EXPECT_FALSE(ButtonEnabled(kCmdUndo));
    EXPECT_FALSE(MenuEnabled(kCmdUndo));
}

TEST_F(TestPlayTest, EveryStageTestCommandStartsTheSameTest)
{
    OpenStageFile();
    Create();
    for (WORD id : {kCmdTestPlay, kCmdTestPlayKey, kCmdTestPlayF5, kCmdTestPlayButton}) {
        g_launches.clear();
        EditState.m_bTestPlaying = 0;
        Command(id);
        ASSERT_EQ(1u, g_launches.size()) << id;
        EXPECT_EQ(kPath, g_launches[0].params) << id;
    }
    for (WORD id : {kCmdWholeTestPlay, kCmdWholeTestPlayKey, kCmdWholeTestPlayButton}) {
        g_launches.clear();
        EditState.m_bTestPlaying = 0;
        Command(id);
        ASSERT_EQ(1u, g_launches.size()) << id;
        EXPECT_FALSE(g_launches[0].hasParams) << id;
    }
}

TEST_F(TestPlayTest, TheWholeGameWithoutAStageStartsFromTheTitle)
{
    Create();
    Command(kCmdTestPlay);   // a stage test needs a stage
    EXPECT_TRUE(g_launches.empty());
    Command(kCmdWholeTestPlay);
    ASSERT_EQ(1u, g_launches.size());
    EXPECT_EQ("game.exe", g_launches[0].file);
    EXPECT_FALSE(g_launches[0].hasParams);
    EXPECT_EQ(1, EditState.m_bTestPlaying);
    EXPECT_FALSE(SysPathExists("data\\CommonPalette.cplt4"));
}

TEST_F(TestPlayTest, ARefusedStartTellsWhyAndLeavesNothingRunning)
{
    const struct {
        const char* name;
        WORD command;
        std::function<void(TestPlayTest&)> arrange;
        const char* message;
        bool saved;   // the changed stage reached its file
    } cases[] = {
        {"no game program", kCmdTestPlay, [](TestPlayTest&) { ASSERT_TRUE(SysDeleteFile("game.exe")); },
         "ゲームプログラムが見つかりません！", false},
        {"never saved", kCmdTestPlay, [](TestPlayTest&) { EditState.m_strStagePath.Empty(); },
         "ステージファイルのパスが無効です！\n1度はステージを保存しないと、テストプレイは実行できません！", false},
        {"whole game, never saved", kCmdWholeTestPlay, [](TestPlayTest&) { EditState.m_strStagePath.Empty(); },
         "ステージファイルのパスが無効です！\n1度はステージを保存しないと、テストプレイは実行できません！", false},
        {"no player", kCmdTestPlay,
         [](TestPlayTest&) { Stage.m_CharaGrid.At(CellIndex(Stage, 1, 1)) = cEdChara(); },
         "プレイヤーが配置されていません！", false},
        {"save failed", kCmdTestPlay,
         [](TestPlayTest&) {
             SetStageSaveStepHook(WatchSave);
             g_failStep = 1;
         },
         "ステージファイルのパスが無効です！\n1度ステージを保存する必要があります！", false},
        {"the shell cannot start it", kCmdTestPlay, [](TestPlayTest&) { g_launchResult = 2; },
         "ゲームプログラムが呼び出せません！", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EditedStage();
        const std::vector<uint8_t> before = ReadFileBytes(kPath);
        c.arrange(*this);
        g_boxes.clear();
        g_launches.clear();
        Command(c.command);
        // (A failed save has told about the file first.)
        ASSERT_FALSE(g_boxes.empty());
        EXPECT_EQ(c.message, g_boxes.back());
        EXPECT_EQ(0, EditState.m_bTestPlaying);
        EXPECT_EQ(c.saved, ReadFileBytes(kPath) != before);
        EXPECT_EQ(c.saved ? 0 : 1, EditState.m_bModified);
        EXPECT_EQ(1, AppActive);
        // The next request is not taken for a second start.
        SetStageSaveStepHook(nullptr);
        g_failStep = -1;
        g_launchResult = 42;
        delete m_window;
        m_window = nullptr;
        Pump();
        ASSERT_TRUE(CopyBuilt(L"game.exe", "game.exe"));
    }
}

TEST_F(TestPlayTest, ASecondRequestIsIgnoredAtOnceAndRefusedLater)
{
    OpenStageFile();
    Create();
    Command(kCmdTestPlayF5);
    ASSERT_EQ(1u, g_launches.size());
    // A key pressed twice: ignored without a word.
    Command(kCmdTestPlayF5);
    Command(kCmdWholeTestPlayKey);
    EXPECT_EQ(1u, g_launches.size());
    EXPECT_TRUE(g_boxes.empty());
    // Later, while the game still runs: refused.
    TestPlayStartTime = timeGetTime() - 3001;
    Command(kCmdTestPlayF5);
    EXPECT_EQ(1u, g_launches.size());
    ASSERT_EQ(1u, g_boxes.size());
    EXPECT_EQ("二重起動はできません！", g_boxes[0]);
    EXPECT_EQ(1, EditState.m_bTestPlaying);
}

namespace {

constexpr int kApplyButton = 0x3021;   // a property sheet's "適用"
constexpr char kSettingsUnapplied[] = "「ステージの設定」の変更が適用されていません。\n適用しますか？";

// The editor as the program runs it: its top-level window (the class's
// procedure is the one object's), the stage editor it owns, the window
// manager of every editor window, and the program's loop with the manager's
// pre-translation first.
class TestPlayEndTest : public TestPlayTest {
protected:
    void SetUp() override
    {
        TestPlayTest::SetUp();
        OpenStageFile();
        WNDCLASSW wc = {};
        wc.lpfnWndProc = cAppWindow::WindowProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"TwTestPlayTop";
        RegisterClassW(&wc);
        m_top = CreateWindowExW(0, wc.lpszClassName, L"Tarnwick", 0, 9999, 9999, 1, 1, nullptr, nullptr,
                                wc.hInstance, nullptr);
        ASSERT_NE(nullptr, m_top);
        AppWindow.m_hWnd = m_top;
        AppWindow.InitWindow(0, nullptr, &EditorWindows);
        AppWindow.m_hWnd = m_top;
        AppWindow.CreateStageEditWindow();
        StageEditor = AppWindow.m_lpStageEdit;
        ASSERT_NE(nullptr, Editor());
        Loop([] { return false; }, 50);
    }
    void TearDown() override
    {
        AppWindow.DeleteWindows();
        if (m_top) {
            // The window goes without ending the loop of the test program.
            SetWindowLongPtrW(m_top, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(DefWindowProcW));
            DestroyWindow(m_top);
        }
        AppWindow.m_hWnd = nullptr;
        Pump();
        TestPlayTest::TearDown();
    }
    static HWND Editor() { return StageEditHandle(AppWindow.m_lpStageEdit); }
    static void EditorCommand(WORD id) { SendMessageW(Editor(), WM_COMMAND, id, 0); }
    // The program's loop until done() holds (false when the time ran out).
    template <class F>
    static bool Loop(F done, DWORD ms = 5000)
    {
        sheet_test::RunManagerLoop(EditorWindows, done, ms);
        return done();
    }
    // The stage settings sheet opened from the stage editor, its stage name
    // typed (its "適用" enabled); its window.
    static HWND OpenSettingsWithAnEdit()
    {
        EditorCommand(kCmdStageSettings);
        Loop([] { return false; }, 50);
        if (EditorWindows.m_Sheets.empty())
            return nullptr;
        HWND sheet = EditorWindows.m_Sheets.back().m_lpSheet->m_hWnd;
        HWND page = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
        SendMessageW(GetDlgItem(page, IDC_SB_NAME), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"試しの名前"));
        SetFocus(GetDlgItem(page, IDC_SB_NAME));
        Loop([] { return false; }, 50);
        return sheet;
    }
    static bool Unapplied(HWND sheet) { return IsWindow(sheet) && IsWindowEnabled(GetDlgItem(sheet, kApplyButton)); }
    // The game's end notice, as the game sends it when its window goes.
    void GameEnds()
    {
        int32_t one = 1;
        COPYDATASTRUCT end = {kGameNoticeEnd, sizeof one, &one};
        SendMessageW(m_top, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&end));
    }
    // A key (with Ctrl) pressed as the author presses it, and the loop run.
    static void Key(WORD vk, bool ctrl)
    {
        if (ctrl)
            tw_test::SendVk(VK_CONTROL, false);
        tw_test::SendVk(vk, false);
        tw_test::SendVk(vk, true);
        if (ctrl)
            tw_test::SendVk(VK_CONTROL, true);
        Loop([] { return GetAsyncKeyState(VK_CONTROL) >= 0; }, 2000);
        Loop([] { return false; }, 200);
    }
    HWND m_top = nullptr;
};

LRESULT CALLBACK GameStandIn(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcW(h, m, w, l); }

} // namespace

// The author opens the stage settings during a test play and changes a
// value; the game ends (its window in front went away). The sheet, which
// holds the stage editor hidden and disabled, gets the activation back, and
// the stage editor's keys pressed now do nothing behind it: no new stage
// (Ctrl+N), no second test play (F5); the sheet keeps its edit.
TEST_F(TestPlayEndTest, AfterTheGameTheOpenSheetIsActiveAndTheEditorsKeysRest)
{
    EditorCommand(kCmdTestPlayF5);
    ASSERT_EQ(1u, g_launches.size());
    ASSERT_EQ(1, EditState.m_bTestPlaying);
    const HWND sheet = OpenSettingsWithAnEdit();
    ASSERT_NE(nullptr, sheet);
    ASSERT_TRUE(Unapplied(sheet));
    ASSERT_FALSE(IsWindowEnabled(Editor()));
    // The game's window in front while it runs.
    HWND game = tw_test::CreateTestWindow(L"TwGameStandIn", GameStandIn, L"game", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                          100, 100, 200, 150);
    ASSERT_NE(nullptr, game);
    SetForegroundWindow(game);
    Loop([&] { return GetActiveWindow() == game; });
    ASSERT_EQ(game, GetActiveWindow());

    GameEnds();
    DestroyWindow(game);
    Loop([] { return false; }, 100);
    EXPECT_EQ(0, EditState.m_bTestPlaying);
    EXPECT_EQ(sheet, GetActiveWindow());
    EXPECT_EQ(3, EditState.Depth()) << "the history was not made again";

    std::vector<std::wstring> dialogs;
    {
        tw_test::cDialogDriver driver({{L"ステージの新規作成", [&](HWND dlg) {
                                            dialogs.push_back(tw_test::WindowText(dlg));
                                            PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
                                        }}});
        Key('N', true);
        Key(VK_F5, false);
    }
    EXPECT_TRUE(dialogs.empty()) << "Ctrl+N acted behind the sheet";
    EXPECT_EQ(1u, g_launches.size()) << "F5 started a second test play";
    EXPECT_TRUE(g_boxes.empty()) << g_boxes.front();
    ASSERT_FALSE(EditorWindows.m_Sheets.empty());
    EXPECT_EQ(sheet, EditorWindows.m_Sheets.back().m_lpSheet->m_hWnd);
    EXPECT_TRUE(Unapplied(sheet));
    EXPECT_EQ(sheet, GetActiveWindow());
    tw_test::cScreenShot shot;
    EXPECT_TRUE(tw_test::TakeScreenShot(tw_test::ScreenshotFolder() + "\\testplay-end-sheet.ppm", shot));
}

// The author restored the editor from its taskbar button while the sheet was
// open: the editor's top window (1 x 1, far outside the screen) was the last
// window of the editor activated. The game's end still gives the activation
// to the sheet, never to that top window, whose keys the author cannot see.
TEST_F(TestPlayEndTest, AfterARestoreFromTheTaskbarTheSheetStillGetsTheActivation)
{
    EditorCommand(kCmdTestPlayF5);
    ASSERT_EQ(1, EditState.m_bTestPlaying);
    const HWND sheet = OpenSettingsWithAnEdit();
    ASSERT_NE(nullptr, sheet);
    ShowWindow(m_top, SW_SHOWNA);
    SetForegroundWindow(m_top);
    Loop([&] { return GetActiveWindow() == m_top; });
    ASSERT_EQ(m_top, GetActiveWindow());
    HWND game = tw_test::CreateTestWindow(L"TwGameStandIn", GameStandIn, L"game", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                          100, 100, 200, 150);
    ASSERT_NE(nullptr, game);
    SetForegroundWindow(game);
    Loop([&] { return GetActiveWindow() == game; });
    ASSERT_EQ(game, GetActiveWindow());

    GameEnds();
    DestroyWindow(game);
    Loop([&] { return GetActiveWindow() == sheet; }, 2000);
    EXPECT_EQ(sheet, GetActiveWindow());
    EXPECT_TRUE(Unapplied(sheet));
}

// A stage that takes the open one's place (a new one, here) settles the open
// sheets first, before anything else is asked: Cancel keeps everything as it
// was; No lets the edit go with the sheet; Yes applies it to the stage still
// open, whose save question follows. (The new stage dialog is cancelled.)
TEST_F(TestPlayEndTest, ANewStageAsksAboutTheSheetsFirst)
{
    const struct {
        int answer;
        bool asksOn;      // the save question and the new stage dialog follow
        bool applied;
    } cases[] = {
        {IDCANCEL, false, false},
        {IDNO, true, false},
        {IDYES, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        const HWND sheet = OpenSettingsWithAnEdit();
        ASSERT_TRUE(Unapplied(sheet));
        EditState.m_bModified = 0;
        g_boxes.clear();
        g_answers = {c.answer, IDNO};
        bool dialog = false;
        {
            tw_test::cDialogDriver driver({{L"ステージの新規作成", [&](HWND dlg) {
                                                dialog = true;
                                                PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
                                            }}},
                                          c.asksOn ? 60000 : 1000);
            // As the chara group window passes the key on.
            EditorCommand(kCmdNewStageKey);
            Loop([] { return false; }, 100);
        }
        ASSERT_FALSE(g_boxes.empty());
        EXPECT_EQ(kSettingsUnapplied, g_boxes[0]);
        EXPECT_EQ(c.applied ? 2u : 1u, g_boxes.size());
        EXPECT_EQ(c.asksOn, dialog);
        EXPECT_EQ(c.applied, std::string(Stage.m_strName.c_str()) == "試しの名前") << Stage.m_strName.c_str();
        if (!c.applied) {
            EXPECT_TRUE(Unapplied(sheet)) << "the edit was lost";
        }
        // The sheet goes for the next case.
        PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
        ASSERT_TRUE(Loop([] { return EditorWindows.m_Sheets.empty(); }));
        Loop([] { return false; }, 50);
    }
}

// A rebuild asked for while a dialog waits on the stack (here in the stage
// editor's own handler) would take the windows from under it: it waits, and
// the windows are made again once the dialog has closed.
TEST_F(TestPlayEndTest, ARebuildWaitsForTheDialogOnTheStack)
{
    const HWND before = Editor();
    bool busy = false, kept = false;
    {
        tw_test::cDialogDriver driver({{L"エディットオプション", [&](HWND dlg) {
                                            busy = AppWindow.Busy();
                                            SendMessageW(m_top, kMsgRebuild, kRebuildKeepStage, EditorMessageKey());
                                            kept = Editor() == before && IsWindow(before);
                                            PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
                                        }}});
        EditorCommand(kCmdEditOptions);
        EXPECT_TRUE(driver.Done());
    }
    EXPECT_TRUE(busy);
    EXPECT_TRUE(kept) << "the windows were taken down under the dialog";
    ASSERT_TRUE(Loop([&] { return Editor() && Editor() != before; }));
    EXPECT_FALSE(IsWindow(before));
    EXPECT_EQ(kPath, std::string(EditState.m_strStagePath.c_str()));
}

// The windows made again keep the stage's changed mark: a loaded stage
// palette leaves the stage changed, and the close asks to save it.
TEST_F(TestPlayEndTest, ALoadedStagePaletteStaysMarkedOverTheRebuild)
{
    ASSERT_TRUE(SysCreateDirectory("data\\plt4"));
    ASSERT_TRUE(SavePalette(Stage, "data\\plt4\\p.plt4"));
    EditState.m_bModified = 0;
    const HWND before = Editor();
    const auto choose = [](HWND files) { TypeFileName(files, L"p.plt4"); };
    ASSERT_TRUE(tw_test::AnswerDialogs({{L"読み込むファイルの選択", choose}}, [] { EditorCommand(kCmdLoadStagePalette); }));
    ASSERT_TRUE(Loop([&] { return Editor() && Editor() != before; }));
    EXPECT_EQ(1, EditState.m_bModified);
    g_boxes.clear();
    g_answers = {IDCANCEL};
    EXPECT_FALSE(AppWindow.ConfirmSaveAll(true));
    ASSERT_EQ(1u, g_boxes.size()) << "the close did not ask";
    EXPECT_NE(std::string::npos, g_boxes[0].find("ステージが変更された")) << g_boxes[0];
}
