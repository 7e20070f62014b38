// The test play from the stage editor window: the game program found by its
// "GAME" string among the programs of the folder (or at the project's path,
// which must name a game program), the preconditions with their messages and
// the running mark, what is saved before the start and how the game is
// started, and the guard against a second start.
#include "tests/editor/shell/win32/StageEditFixture.h"

#include <functional>

#include <mmsystem.h>

#include "editor/data/PrjOption.h"
#include "editor/shell/win32/EditorApp.h"
#include "editor/shell/win32/GameFinder.h"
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
