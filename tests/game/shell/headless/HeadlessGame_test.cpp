// The game run headless: start-up on the sample game, then the game
// object stepped frame by frame with scripted keys and time, through scene
// switches and fades; what was drawn and asked for is read from the record
// list.
#include "tests/game/shell/headless/HeadlessGameSupport.h"
#include "tests/game/shell/StartStepTimes.h"

#include "common/sound/DSDevice.h"
#include "common/sound/headless/DSHeadless.h"
#include "common/util/Random.h"
#include "game/data/DataPaths.h"
#include "game/shell/StartUp.h"

using namespace tw_test;

TEST_F(HeadlessGameTest, StartsInOrderOnTheSampleGame)
{
    ASSERT_TRUE(HeadlessGameStart("", kShow)) << Report();
    EXPECT_TRUE(Boxes().empty()) << Boxes().front();
    // The title scene's music request: the song of the screen's music number
    // (a song the author added), looked for as an Ogg file (the stand-in
    // library's players record what they are asked).
    Database.m_Bgms.resize(2);
    Database.m_Bgms.At(1).m_strPath = "bgm\\Song.ogg";
    SystemData.m_BgmNumbers.At(0) = 1;
    HeadlessGameRun(1);
    EXPECT_TRUE(Has("Request 1030 0 0"));
    EXPECT_TRUE(Has("Music load bgm\\Song.ogg 0")) << ::testing::PrintToString(Lines("Music"));
    const std::string report = Report();
    EXPECT_EQ(0u, report.find("App : ver 666\r\n")) << report;
    EXPECT_NE(std::string::npos, report.find("Display : headless Direct3D, 32 bpp, window")) << report;
    // The window is shown and titled before the renderer starts; the start
    // dialog is asked because Direct3D is 2 in a new System.dat.
    const std::vector<std::string> r = SysHeadlessRecords();
    auto at = [&](const std::string& line) { return std::find(r.begin(), r.end(), line) - r.begin(); };
    EXPECT_LT(at("Dialog start"), at("Show 10"));
    EXPECT_LT(at("Show 10"), at("Title テストゲーム"));
    EXPECT_LT(at("Title テストゲーム"), at("Init d3d=1 bpp=32 window=1"));
    EXPECT_LT(at("Init d3d=1 bpp=32 window=1"), static_cast<long>(r.size()));
    // The 22 folders, the sound tables (17 system sounds and the database's)
    // and the records of the data folder.
    EXPECT_TRUE(SysIsDirectory("user_data\\rpl4"));
    EXPECT_TRUE(SysIsDirectory("bmp\\hbt"));
    EXPECT_EQ(Database.m_Sounds.Count() + 16, SoundList.Count());
    // Sound at 22050 Hz, 8 bits, mono.
    const cWaveFormat primary = DSHeadless_PrimaryFormat();
    EXPECT_EQ(22050u, primary.nSamplesPerSec);
    EXPECT_EQ(8u, primary.wBitsPerSample);
    EXPECT_EQ(1u, primary.nChannels);
    EXPECT_EQ(SoundList.Count(), SoundDefinitions.Count());
    EXPECT_EQ("テストゲーム", std::string(SystemData.m_strTitle.c_str()));
    EXPECT_EQ(60, Game.m_nFrameRate);
    EXPECT_EQ(10, Game.m_nFadeSpeed);
    EXPECT_EQ(18, InputStates.At(0).m_nRepeatDelay);
    EXPECT_EQ(6, InputStates.At(0).m_nRepeatInterval);
    EXPECT_EQ(0, Game.m_nScene);
    // The chosen renderer was stored for the next start.
    cBootConfig boot;
    EXPECT_TRUE(boot.LoadFile("user_data\\Boot.dat"));
}

// Each start-up step writes its time since the process began, in the order
// the steps run, the times never going back.
TEST_F(HeadlessGameTest, EachStartUpStepIsTimedInTheReportLog)
{
    ASSERT_TRUE(HeadlessGameStart("", kShow)) << Report();
    bool inOrder = false;
    const std::vector<std::string> steps = StartStepTimes(Report(), &inOrder);
    const std::vector<std::string> expected = {"System",   "Window", "Data",  "Device", "Display",
                                               "Surfaces", "Fonts",  "Music", "Sound",  "Ready"};
    EXPECT_EQ(expected, steps) << Report();
    EXPECT_TRUE(inOrder) << Report();
}

// A choice of the start dialog that cannot be stored is reported; the game
// starts with it all the same.
TEST_F(HeadlessGameTest, AStartChoiceThatCannotBeStoredIsReported)
{
    // A folder where the file goes: it cannot be written.
    ASSERT_TRUE(SysCreateDirectory("user_data"));
    ASSERT_TRUE(SysCreateDirectory("user_data\\Boot.dat"));
    ASSERT_TRUE(HeadlessGameStart("", kShow)) << Report();
    EXPECT_TRUE(Has("Dialog start"));
    EXPECT_NE(std::string::npos, Report().find("user_data\\Boot.dat の保存に失敗しました！")) << Report();
    EXPECT_TRUE(SysIsDirectory("user_data\\Boot.dat"));
}

TEST_F(HeadlessGameTest, WithoutASoundDeviceTheGameStartsSilent)
{
    DSHeadless_FailCreate(DSDEV_CREATE_ERR);
    const bool started = HeadlessGameStart("", kShow);
    DSHeadless_FailCreate(DSDEV_OK);
    ASSERT_TRUE(started) << Report();
    EXPECT_TRUE(Boxes().empty()) << Boxes().front();
    const std::string report = Report();
    const size_t told = report.find(kMsgNoSound);
    EXPECT_NE(std::string::npos, told) << report;
    EXPECT_EQ(told, report.rfind(kMsgNoSound)) << report;
    // The scenes run; their sound effects reach no device.
    HeadlessGameRun(30, [](int frame) { SysHeadlessSetKey('Z', frame == 15); });
    EXPECT_FALSE(Lines("Request 1029").empty());
    EXPECT_TRUE(DSHeadless_TakePlays().empty());
    EXPECT_EQ(0, DSHeadless_LiveBuffers());
}

TEST_F(HeadlessGameTest, ScenesSwitchWithTheirFadesUnderScriptedKeys)
{
    ASSERT_TRUE(HeadlessGameStart("", kShow));
    SysHeadlessClearRecords();
    // Z pressed for one frame at frames 15 and 40: scene 0 leaves for scene
    // 1, which leaves for scene 0 again.
    const int run = HeadlessGameRun(70, [](int frame) {
        SysHeadlessSetKey('Z', frame == 15 || frame == 40);
        SysHeadlessAdvanceClock(16);
    });
    EXPECT_EQ(70, run);
    // Each fade takes 10 frames at fade speed 10: 90 degrees in steps of 10,
    // and the frame that finds it finished.
    EXPECT_EQ(30u, Lines("FadeIn").size());
    EXPECT_EQ(20u, Lines("FadeOut").size());
    EXPECT_EQ(Lines("FadeIn")[0], "FadeIn 0");
    EXPECT_EQ(Lines("FadeOut")[9], "FadeOut 0");
    // Each scene asked for its music in its first frame, and the cursor
    // sounds of the two presses went to the window thread.
    EXPECT_EQ(3, cTestScene::Inits());
    EXPECT_EQ(2, cTestScene::Deleted());
    EXPECT_EQ(2u, Lines("Request 1030 0 0").size());
    EXPECT_EQ(1u, Lines("Request 1030 1 0").size());
    EXPECT_EQ(2u, Lines("Request 1029 1 0").size());
    // One present per frame (Direct3D), the picture of each scene drawn.
    EXPECT_EQ(70u, Lines("Present").size());
    EXPECT_TRUE(Has("Blt Back 0 0 64 32 T45 0 0 0"));
    EXPECT_TRUE(Has("Blt Back 0 0 64 32 T46 0 0 0"));
    // The hand-over: black fill, then the previous and current scenes.
    EXPECT_TRUE(Has("Fill Back 0 0 640 480 c16"));
    EXPECT_EQ(0, Game.m_nScene);
    EXPECT_EQ(1, Game.m_nPrevScene);
    ASSERT_NE(nullptr, Game.SceneObject(0));
    EXPECT_EQ(nullptr, Game.SceneObject(1));
    EXPECT_EQ(1, Game.SceneObject(0)->m_nState);
}

TEST_F(HeadlessGameTest, AButtonHeldAcrossASceneChangeActsOnlyAfterItsRelease)
{
    ASSERT_TRUE(HeadlessGameStart("", kShow));
    // Z held from frame 15 to 60: scene 0 leaves, scene 1 fades in and
    // stays, since the held press was spent.
    HeadlessGameRun(66, [](int frame) { SysHeadlessSetKey('Z', frame >= 15 && frame <= 60); });
    EXPECT_EQ(1, Game.m_nScene);
    ASSERT_NE(nullptr, Game.SceneObject(1));
    EXPECT_EQ(1, Game.SceneObject(1)->m_nState);
    // A new press acts.
    HeadlessGameRun(25, [](int frame) { SysHeadlessSetKey('Z', frame == 0); });
    EXPECT_EQ(0, Game.m_nScene);
}

TEST_F(HeadlessGameTest, FramesPerSecondAreCountedAndShownAsShowFpsSays)
{
    WriteIni("WindowMode=1\nShowFps=2\nExit\n");
    ASSERT_TRUE(HeadlessGameStart("", kShow));
    SysHeadlessClearRecords();
    // 20 ms of work in each frame, 1000 / 60 ms apart.
    HeadlessGameRun(130, [](int frame) { SysHeadlessAdvanceClock(frame % 3 == 0 ? 16 : 17); });
    std::vector<std::string> fps = Lines("Text Back 549 469 h9");
    ASSERT_EQ(130u, fps.size());
    // No whole second yet, and no average before the ring has filled.
    EXPECT_EQ("Text Back 549 469 h9 \"FPS 0( 0)\"", fps[0]);
    // 16, 17, 17 ms apart: 59 or 60 frames in each whole second; the average
    // of the work times (none here) once the ring has filled.
    EXPECT_NEAR(60, Game.m_nFps, 1);
    char last[32];
    FormatFpsText(last, sizeof last, Game.m_nFps, 0);
    EXPECT_EQ(std::string("Text Back 549 469 h9 \"") + last + "\"", fps[129]);

    // ShowFps 1: the boxed text in the large font.
    HeadlessGameEnd();
    ResetGame();
    WriteIni("WindowMode=1\nShowFps=1\nExit\n");
    ASSERT_TRUE(HeadlessGameStart("", kShow));
    SysHeadlessClearRecords();
    HeadlessGameRun(2);
    EXPECT_EQ(2u, Lines("TextBox Back 495 463 h16 \"FPS").size());
    // ShowFps 0: nothing.
    HeadlessGameEnd();
    ResetGame();
    WriteIni("WindowMode=1\nShowFps=0\nExit\n");
    ASSERT_TRUE(HeadlessGameStart("", kShow));
    SysHeadlessClearRecords();
    HeadlessGameRun(2);
    EXPECT_TRUE(Lines("TextBox").empty());
    EXPECT_TRUE(Lines("Text ").empty());
}

TEST_F(HeadlessGameTest, FrameAverageOfTheWorkRing)
{
    // The work time of every 16 frames averaged (integer division); the last
    // average is kept in between.
    cFpsMeter m;
    for (uint32_t i = 0; i < 15; ++i)
        m.Put(i);
    EXPECT_EQ(0, m.m_nAverage);
    m.Put(15);  // 0 + 1 + ... + 15 = 120
    EXPECT_EQ(7, m.m_nAverage);
    m.Put(100);
    EXPECT_EQ(7, m.m_nAverage);
    char text[32];
    FormatFpsText(text, sizeof text, 7, 123);
    EXPECT_STREQ("FPS 7(123)", text);
}

TEST_F(HeadlessGameTest, DirectDrawPacesByTheClockAndRestoresLostSurfaces)
{
    WriteIni("Direct3D=0\nWindowMode=1\nShowFps=0\nExit\n");
    ASSERT_TRUE(HeadlessGameStart("", kShow));
    EXPECT_TRUE(Has("Init d3d=0 bpp=32 window=1"));
    SysHeadlessClearRecords();
    // Pacing sleeps on the virtual clock: a frame each 1000 / 60 = 16 ms.
    const uint32_t start = SysTimeMs();
    HeadlessGameRun(61);
    const uint32_t took = SysTimeMs() - start;
    EXPECT_GE(took, 60u * 16);
    EXPECT_LE(took, 60u * 16 + 16);
    // Windowed: the back buffer is copied after the vertical blank.
    EXPECT_EQ(61u, Lines("Primary flip=0 vblank=1").size());
    EXPECT_TRUE(Lines("Present").empty());

    // The primary surface is lost: the next frame restores the renderer's
    // surfaces and the table (reloading pictures, marking blank ones).
    SysHeadlessClearRecords();
    DDHeadlessSetLost(true);
    HeadlessGameRun(1);
    EXPECT_TRUE(Has("Restore"));
    EXPECT_TRUE(Has("RestoreSurface T47"));
    EXPECT_EQ(1, SurfaceTable[63].bLost);
    EXPECT_EQ(0, SurfaceTable[47].bLost);
    SysHeadlessClearRecords();
    HeadlessGameRun(1);
    EXPECT_FALSE(Has("Restore"));
}

TEST_F(HeadlessGameTest, ALostDirect3DDeviceIsRestoredThroughTheWindowThread)
{
    WriteIni("WindowMode=1\nShowFps=0\nExit\n");
    ASSERT_TRUE(HeadlessGameStart("", kShow));
    SysHeadlessClearRecords();
    DDHeadlessSetLost(true);
    HeadlessGameRun(2);
    // The failed present sends request 1124; the window thread restores the
    // device, and the next present succeeds.
    const std::vector<std::string> r = SysHeadlessRecords();
    EXPECT_EQ(1u, Lines("Request 1124 0 0").size());
    EXPECT_EQ(1u, Lines("RestoreDevice").size());
    EXPECT_EQ(1, SurfaceTable[63].bLost);
}

TEST_F(HeadlessGameTest, AFrameThatCannotGoOnClosesTheProgramInOrder)
{
    // A scene that does not exist in this program: reported and closed.
    SetSceneFactory([](int32_t id) -> cScene* { return id == 0 ? new cTestScene(0) : nullptr; });
    ASSERT_TRUE(HeadlessGameStart("", kShow));
    SysHeadlessClearRecords();
    const int run = HeadlessGameRun(100, [](int frame) { SysHeadlessSetKey('Z', frame == 12); });
    EXPECT_LT(run, 100);
    EXPECT_EQ(1, SysHeadlessCloseCount());
    EXPECT_EQ(1, Game.m_nScene);
    EXPECT_EQ(nullptr, Game.SceneObject(0));
}

TEST_F(HeadlessGameTest, TheSameSeedGivesTheSameRecord)
{
    // Two runs from the same start with the same script draw the same.
    auto runOnce = [&]() {
        ResetGame();
        ResetTimers();
        SysHeadlessSetVirtualClock(true, 5000);
        cTestScene::Inits() = 0;
        EXPECT_TRUE(HeadlessGameStart("", kShow));
        RandSeed(77);
        SysHeadlessClearRecords();
        HeadlessGameRun(50, [](int frame) {
            SysHeadlessSetKey('Z', frame % 20 == 12);
            SysHeadlessAdvanceClock(16 + Rand() % 3);
        });
        std::vector<std::string> r = SysHeadlessTakeRecords();
        HeadlessGameEnd();
        return r;
    };
    const std::vector<std::string> first = runOnce();
    const std::vector<std::string> second = runOnce();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i)
        ASSERT_EQ(first[i], second[i]) << "line " << i;
    EXPECT_GT(first.size(), 100u);
}
