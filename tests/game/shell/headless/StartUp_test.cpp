// Start-up headless: each failure on the way is reported with its message
// and ends start-up with nothing half-made; the default data, System.ini,
// the command-line stage and the stage-file request.
#include "tests/game/shell/headless/HeadlessGameSupport.h"

#include <filesystem>
#include <functional>

#include "game/data/DataPaths.h"
#include "game/data/DefaultData.h"
#include "game/shell/StartUp.h"
#include "game/shell/SystemIni.h"

using namespace tw_test;

namespace {

void BreakFile(const char* path)
{
    ASSERT_TRUE(WriteFileBytes(path, {1, 2, 3}));
}

// A stage file with a hero (placed player chara) or without.
void WriteStage(const char* path, bool hero)
{
    cEdStage s;
    s.m_nWidth = 20;
    s.m_nHeight = 15;
    s.m_strName = "テスト";
    cEdChara& c = s.m_PlacedCharas.emplace_back();
    c.m_sGraphic = 1;
    c.m_byOperation = hero ? 0 : 1;
    ASSERT_TRUE(s.SaveFile(path));
}

} // namespace

TEST_F(HeadlessGameTest, EachFailureIsReportedAndEndsStartUp)
{
    struct Case {
        const char* name;
        std::function<void()> breakIt;
        std::vector<std::string> boxes;  // the boxes shown, in order
        const char* report;              // a text the report log holds
    };
    const Case cases[] = {
        {"no data, no default",
         [] {
             ASSERT_TRUE(SysRemoveTree("data"));
             ASSERT_TRUE(SysRemoveTree("default"));
         },
         {std::string("エラー: ") + kMsgDataFolder}, "「data」フォルダの作成に失敗…"},
        // The table's own box, then start-up's; the report names the table.
        {"database", [] { BreakFile("data\\database\\Anime.dat"); },
         {"エラー: data\\database\\Anime.dat のロードに失敗！", std::string("エラー: ") + kMsgDatabase},
         "data\\database\\Anime.dat のロードに失敗！\r\n"},
        {"system", [] { ASSERT_TRUE(SysDeleteFile("data\\System.dat")); },
         {"エラー: data\\System.dat の読み込みに失敗…"}, "data\\System.dat の読み込みに失敗…"},
        {"display", [] { ASSERT_TRUE(WriteFileBytes("System.ini", {'B', 'p', 'p', '=', '8', '\n', 'E', 'x', 'i', 't', '\n'})); },
         {"エラー: 画面モードが不正です！\nSystem.iniと画面の設定を見直して下さい！"}, nullptr},
        {"picture", [] { ASSERT_TRUE(SysDeleteFile("bmp\\Block.bmp")); }, {"エラー: bmp\\Block.bmp の読み込みに失敗！"},
         nullptr},
        {"palette", [] { BreakFile("bmp\\plt\\Palette.bmp"); }, {}, "LoadBmp Err"},
        {"world map", [] { BreakFile("data\\WorldMap.dat"); }, {"エラー: data\\WorldMap.dat のロードに失敗！"},
         "data\\WorldMap.dat のロードに失敗！"},
        {"common palette", [] { ASSERT_TRUE(SysDeleteFile("data\\CommonPalette.cplt4")); },
         {"エラー: data\\CommonPalette.cplt4 のロードに失敗！"}, "data\\CommonPalette.cplt4 のロードに失敗！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.breakIt();
        Boxes().clear();
        SysHeadlessClearRecords();
        EXPECT_FALSE(HeadlessGameStart("", kShow));
        EXPECT_EQ(c.boxes, Boxes());
        if (c.report)
            EXPECT_NE(std::string::npos, Report().find(c.report)) << Report();
        // Every box shown has its line in the report (line feeds as CR LF).
        for (const std::string& box : Boxes()) {
            std::string line;
            for (char ch : box.substr(box.find(": ") + 2))
                line += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
            EXPECT_NE(std::string::npos, Report().find(line + "\r\n")) << box;
        }
        // Whatever had started is released again.
        EXPECT_FALSE(DDIsReady());
        EXPECT_EQ(nullptr, Game.SceneObject(0));
    }
}

TEST_F(HeadlessGameTest, DefaultDataIsCopiedWhenDataIsMissing)
{
    ASSERT_TRUE(SysRemoveTree("data"));
    ASSERT_TRUE(HeadlessGameStart("", kShow)) << Report();
    ASSERT_EQ(1u, Boxes().size());
    EXPECT_EQ("デフォルトデータ作成の確認: データが存在しません！デフォルトデータを作成しますか？\n", Boxes()[0]);
    EXPECT_TRUE(SysPathExists("data\\System.dat"));
    EXPECT_TRUE(SysPathExists("data\\database\\Bgm.dat"));
}

TEST_F(HeadlessGameTest, ABrokenSystemIniGivesTheDefaultsAndStartUpGoesOn)
{
    WriteIni("Direct3D=0\nWindowMode=1\n");  // no "Exit"
    ASSERT_TRUE(HeadlessGameStart("", kShow));
    ASSERT_EQ(1u, Boxes().size());
    EXPECT_EQ("エラー: System.ini の読み込みに失敗しました！", Boxes()[0]);
    // Direct3D back at 2, so the start dialog decided the renderer; the new
    // System.dat's full screen at the desktop's depth.
    EXPECT_EQ(1, ShellHeadlessStartDialogCount());
    EXPECT_TRUE(Has("Init d3d=1 bpp=32 window=0"));
}

TEST_F(HeadlessGameTest, TheStartDialogAndTheStoredChoice)
{
    // Quit in the start dialog: start-up ends without a message.
    ShellHeadlessSetStartDialog(false, 1, 0);
    EXPECT_FALSE(HeadlessGameStart("", kShow));
    EXPECT_TRUE(Boxes().empty());
    TearDown();
    SetUp();
    // DirectDraw chosen, not to be shown again: stored, then used without
    // the dialog at the next start.
    ShellHeadlessSetStartDialog(true, 0, 1);
    ASSERT_TRUE(HeadlessGameStart("", kShow));
    EXPECT_TRUE(Has("Init d3d=0 bpp=32 window=1"));
    HeadlessGameEnd();
    ResetGame();
    SysHeadlessClearRecords();
    ASSERT_TRUE(HeadlessGameStart("", kShow));
    EXPECT_EQ(1, ShellHeadlessStartDialogCount());
    EXPECT_TRUE(Has("Init d3d=0 bpp=32 window=1"));
}

TEST_F(HeadlessGameTest, TheCommandLineStage)
{
    ASSERT_TRUE(SysCreateDirectory("data\\stg4"));
    WriteStage("data\\stg4\\Cave.stg4_600", true);
    WriteStage("data\\stg4\\Cave.stg4_666", true);
    // A missing file: the logs only, and the title.
    ASSERT_TRUE(HeadlessGameStart("data\\stg4\\Nothing.stg4", kShow));
    EXPECT_TRUE(Boxes().empty());
    EXPECT_NE(std::string::npos, Report().find("「data\\stg4\\Nothing.stg4」の読み込みに失敗しました！"));
    EXPECT_EQ(0, Game.m_nScene);
    EXPECT_EQ(0, g_bStageFilePlay);
    HeadlessGameEnd();
    ResetGame();
    // A file that is there, named by a path that leaves the game's folder:
    // as a missing one, told by one report line.
    const std::string outside = "data\\..\\..\\" + std::filesystem::current_path().filename().string() +
                                "\\data\\stg4\\Cave.stg4_666";
    ASSERT_TRUE(SysPathExists(outside.c_str()));
    ASSERT_TRUE(HeadlessGameStart(outside.c_str(), kShow)) << Report();
    EXPECT_TRUE(Boxes().empty());
    const std::string told = Report();
    EXPECT_NE(std::string::npos, told.find(outside + " はゲームのフォルダの外を指すため開きません")) << told;
    EXPECT_EQ(std::string::npos, told.find("読み込みに失敗")) << told;
    EXPECT_EQ(0, Game.m_nScene);
    EXPECT_EQ(0, g_bStageFilePlay);
    HeadlessGameEnd();
    ResetGame();
    // A full path outside the folder is named as given, not by the relative
    // form it was checked in ("..\\Cave.stg4_666").
    const std::string full = std::filesystem::current_path().parent_path().string() + "/Cave.stg4_666";
    ASSERT_TRUE(HeadlessGameStart(full.c_str(), kShow)) << Report();
    const std::string toldFull = Report();
    EXPECT_NE(std::string::npos, toldFull.find("\n" + full + " はゲームのフォルダの外を指すため開きません")) << toldFull;
    EXPECT_EQ(0, g_bStageFilePlay);
    HeadlessGameEnd();
    ResetGame();
    // Any extension: the newest numbered file of the name, then the play scene.
    ASSERT_TRUE(HeadlessGameStart("data\\stg4\\Cave.txt", kShow)) << Report();
    EXPECT_EQ(std::string("data\\stg4\\Cave.stg4_666"), IniValues.m_szFreeStage);
    EXPECT_EQ(1, g_bStageFilePlay);
    EXPECT_EQ(4, Game.m_nScene);
    EXPECT_EQ(2, Game.m_nPlayMode);
    EXPECT_EQ(3, Game.m_nStartKind);
    EXPECT_EQ(1, Game.m_bRankingOn);
    EXPECT_EQ("テスト", std::string(Stage.m_strName.c_str()));
    HeadlessGameRun(1);
    EXPECT_NE(nullptr, PlayScene);
    HeadlessGameEnd();
    EXPECT_EQ(nullptr, PlayScene);
    ResetGame();
    // A stage without a hero cannot be played: start-up fails.
    WriteStage("data\\stg4\\Empty.stg4_666", false);
    Boxes().clear();
    EXPECT_FALSE(HeadlessGameStart("data\\stg4\\Empty.stg4", kShow));
    ASSERT_EQ(1u, Boxes().size());
    EXPECT_NE(std::string::npos, Boxes()[0].find("主人公が配置されていないのでプレイできません！"));
}

TEST_F(HeadlessGameTest, TheStageFileRequestOfTheGameSide)
{
    ASSERT_TRUE(SysCreateDirectory("data\\stg4"));
    WriteStage("data\\stg4\\Hill.stg4_666", true);
    ASSERT_TRUE(HeadlessGameStart("", kShow));
    // Cancelled: result 0, nothing loaded.
    EXPECT_EQ(0, RequestFile(kRequestStageFile, 0));
    EXPECT_TRUE(Has("Dialog stage file"));
    EXPECT_EQ(std::string(""), std::string(Stage.m_strName.c_str()));
    // Chosen: the stage is loaded, result 1.
    ShellHeadlessSetStageFileAnswer("data\\stg4\\Hill.stg4_666");
    EXPECT_EQ(1, RequestFile(kRequestStageFile, 0));
    EXPECT_EQ("テスト", std::string(Stage.m_strName.c_str()));
    EXPECT_EQ(0, SysHeadlessCloseCount());
    // A file that cannot be played closes the program in order.
    ShellHeadlessSetStageFileAnswer("data\\stg4\\None.stg4_666");
    EXPECT_EQ(1, RequestFile(kRequestStageFile, 0));
    EXPECT_EQ(1, SysHeadlessCloseCount());
    // Replay files are not handled yet: answered as cancelled.
    EXPECT_EQ(0, RequestFile(kRequestReplayFile, 0));
    // While closing, every request is answered at once.
    SetRequestsClosing(true);
    ShellHeadlessSetStageFileAnswer("data\\stg4\\Hill.stg4_666");
    SysHeadlessClearRecords();
    EXPECT_EQ(0, RequestFile(kRequestStageFile, 0));
    EXPECT_FALSE(Has("Dialog stage file"));
    SetRequestsClosing(false);
}

TEST_F(HeadlessGameTest, SoundRequestsAndABadSoundNumber)
{
    ASSERT_TRUE(HeadlessGameStart("", kShow));
    const int32_t count = SoundList.Count();
    PlaySe(3);
    PlayDbSe(0);
    EXPECT_EQ(1u, Lines("Request 1029").size());
    EXPECT_EQ(0, SysHeadlessCloseCount());
    // Outside the list: the checked access reports it and closes in order.
    PlaySe(count + 5);
    EXPECT_EQ(1, SysHeadlessCloseCount());
    EXPECT_NE(std::string::npos, Report().find("err V[" + std::to_string(count + 5) + "]")) << Report();
}
