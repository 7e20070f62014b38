// The play scene as scene 4 of the game run headless on a stage of the
// sample game given on the command line: fade-in, the two ready banners, play,
// the pause menu (resume restores the exact state), retry, game over and the
// fade-out, with scripted keys.
#include "tests/game/shell/headless/HeadlessGameSupport.h"

#include "game/play/PlayScene.h"

using namespace tw_test;

namespace {
const char kCastleStage[] = "data\\stg4\\Castle-2.stg4_666";
constexpr int kVkSpace = 0x20;

class PlaySceneTest : public HeadlessGameTest {
protected:
    void SetUp() override
    {
        HeadlessGameTest::SetUp();
        SetSceneFactory(nullptr);
        PlayData.Reset();
    }
    void TearDown() override
    {
        HeadlessGameTest::TearDown();
        PlayData.Reset();
    }
    static cPlayScene& Scene() { return Play(); }
    // Runs frames until the scene's state is want (at most limit frames);
    // the frames it took.
    static int RunUntil(int want, int limit = 400)
    {
        for (int i = 0; i < limit; ++i) {
            if (HasPlay() && Scene().m_nState == want)
                return i;
            HeadlessGameRun(1, [](int) { SysHeadlessAdvanceClock(16); });
        }
        return -1;
    }
    static void Tap(int vk)
    {
        SysHeadlessSetKey(vk, true);
        HeadlessGameRun(1, [](int) { SysHeadlessAdvanceClock(16); });
        SysHeadlessSetKey(vk, false);
        HeadlessGameRun(1, [](int) { SysHeadlessAdvanceClock(16); });
    }
    // One frame with the key down (left down afterwards).
    static void Press(int vk)
    {
        SysHeadlessSetKey(vk, true);
        HeadlessGameRun(1, [](int) { SysHeadlessAdvanceClock(16); });
    }
    static void Release(int vk)
    {
        SysHeadlessSetKey(vk, false);
        HeadlessGameRun(1, [](int) { SysHeadlessAdvanceClock(16); });
    }
    static size_t Count(const std::string& line)
    {
        size_t n = 0;
        for (const std::string& l : SysHeadlessRecords())
            n += l == line;
        return n;
    }
};
}

TEST(PlayLives, UseLifeTable)
{
    const struct {
        int32_t lives, testPlay, answer, after;
    } cases[] = {{3, 0, 1, 2}, {1, 0, 1, 0}, {0, 0, 0, 0}, {-4, 0, 0, -4},
                 {999999, 0, 1, 999999}, {0, 1, 1, 0}, {5, 1, 1, 5}};
    for (const auto& c : cases) {
        int32_t lives = c.lives;
        EXPECT_EQ(c.answer, cPlayScene::UseLife(lives, c.testPlay)) << c.lives << " " << c.testPlay;
        EXPECT_EQ(c.after, lives) << c.lives << " " << c.testPlay;
    }
}

TEST_F(PlaySceneTest, StageFileRunsThroughBannersIntoPlay)
{
    ASSERT_TRUE(HeadlessGameStart(kCastleStage, kShow)) << Report();
    EXPECT_EQ(SCENE_PLAY, Game.m_nScene);
    SysHeadlessClearRecords();
    ASSERT_GE(RunUntil(1), 0);
    EXPECT_EQ(1, Players.Count());
    EXPECT_EQ(1, CharaList.Count());
    // Each banner stands 79 frames: the stage banner with the area number,
    // then the second banner, then play starts.
    SysHeadlessClearRecords();
    const int ready = RunUntil(2);
    EXPECT_EQ(2 * 79 + 1, ready);
    EXPECT_EQ(79u, Count("Blt Back 256 224 128 32 T51 0 0 1"));
    EXPECT_EQ(79u, Count("Blt Back 384 224 32 32 T51 32 128 1"));
    EXPECT_EQ(79u, Count("Blt Back 280 224 80 32 T51 160 0 1"));
    EXPECT_EQ(60, Game.m_nFrameRate);
    // The hero stands on the floor (row 13 of the stage, map row 23): it
    // sinks into the floor cell now and then and is stood back on it.
    HeadlessGameRun(60, [](int) { SysHeadlessAdvanceClock(16); });
    EXPECT_EQ(2, Scene().m_nState);
    const cGamePlayerChara& p = *Players.At(0);
    EXPECT_EQ(23 * 32 - 1, static_cast<int32_t>(p.m_dBottom)) << Scene().DumpWorld();
    EXPECT_EQ(0, p.m_bAirborne);
    EXPECT_EQ(0, p.m_bDead);
}

TEST_F(PlaySceneTest, PauseMenuResumesTheExactStateAndRetries)
{
    ASSERT_TRUE(HeadlessGameStart(kCastleStage, kShow)) << Report();
    ASSERT_GE(RunUntil(2), 0);
    HeadlessGameRun(20, [](int) { SysHeadlessAdvanceClock(16); });
    const std::string before = Scene().DumpWorld();
    // Space enters the pause menu with the play state saved (sound 4).
    SysHeadlessClearRecords();
    Press(kVkSpace);
    EXPECT_EQ(3, Scene().m_nState);
    EXPECT_EQ(2, Scene().SavedState());
    EXPECT_TRUE(Has("Request 1029 4 0"));
    const std::string paused = Scene().DumpWorld();
    HeadlessGameRun(30, [](int) { SysHeadlessAdvanceClock(16); });
    // The world stands still while the menu shows; three items in free
    // play, the cursor on "つづける".
    EXPECT_EQ(paused.substr(paused.find("scroll")), Scene().DumpWorld().substr(Scene().DumpWorld().find("scroll")));
    EXPECT_EQ(1, MenuCursor.Current().m_nRow);
    // X cancels: the saved state and sub-state come back and the world is
    // exactly as it was before the pause.
    Press('X');
    EXPECT_EQ(before, Scene().DumpWorld());
    EXPECT_TRUE(Scene().InputLatched());
    Release('X');
    // Pause again, move down to "リトライ" and confirm: the stage restarts
    // at the Ready state with a new world.
    Tap(kVkSpace);
    ASSERT_EQ(3, Scene().m_nState);
    Tap(kDown);
    EXPECT_EQ(2, MenuCursor.Current().m_nRow);
    Tap('Z');
    EXPECT_EQ(1, Scene().m_nState);
    EXPECT_EQ(1, CharaList.Count());
    EXPECT_EQ(1, Scene().Banner());  // the Ready state's first frame ran with the release
}

TEST_F(PlaySceneTest, LastLifeLeadsToGameOverAndTheTitle)
{
    ASSERT_TRUE(HeadlessGameStart(kCastleStage, kShow)) << Report();
    ASSERT_GE(RunUntil(2), 0);
    // Not a stage test play any more, and no spare lives left.
    g_bStageFilePlay = 0;
    PlayData.m_nLives = 0;
    Scene().Outcome().SetEnd(2);
    ASSERT_GE(RunUntil(6, 200), 0);
    EXPECT_EQ(1, Players.At(0)->m_bDead);
    EXPECT_TRUE(Has("Request 1029 8 0"));
    HeadlessGameRun(5, [](int) { SysHeadlessAdvanceClock(16); });
    SysHeadlessClearRecords();
    HeadlessGameRun(1, [](int) { SysHeadlessAdvanceClock(16); });
    EXPECT_TRUE(Has("Blt Back 248 224 144 32 T51 0 96 1"));
    Tap('Z');
    EXPECT_EQ(7, Scene().m_nState);
    HeadlessGameRun(15, [](int) { SysHeadlessAdvanceClock(16); });
    EXPECT_EQ(SCENE_TITLE, Game.m_nScene);
    EXPECT_FALSE(HasPlay());
    EXPECT_EQ(0, CharaList.Count());
}

TEST_F(PlaySceneTest, ADeathWithLivesLeftRetriesTheStage)
{
    ASSERT_TRUE(HeadlessGameStart(kCastleStage, kShow)) << Report();
    ASSERT_GE(RunUntil(2), 0);
    g_bStageFilePlay = 0;
    PlayData.m_nLives = 2;
    Scene().Outcome().SetEnd(2);
    ASSERT_GE(RunUntil(1, 200), 0);
    EXPECT_EQ(1, PlayData.m_nLives);
    EXPECT_EQ(0, Players.At(0)->m_bDead);
    // Infinite lives never decrease.
    PlayData.m_nLives = 999999;
    ASSERT_GE(RunUntil(2), 0);
    Scene().Outcome().SetEnd(2);
    ASSERT_GE(RunUntil(1, 200), 0);
    EXPECT_EQ(999999, PlayData.m_nLives);
}

TEST_F(PlaySceneTest, LeavingThePauseMenuInStageTestPlayClosesTheGame)
{
    ASSERT_TRUE(HeadlessGameStart(kCastleStage, kShow)) << Report();
    ASSERT_GE(RunUntil(2), 0);
    Tap(kVkSpace);
    ASSERT_EQ(3, Scene().m_nState);
    SysHeadlessSetKey(0x26, true);  // up, up: "しゅうりょう"
    HeadlessGameRun(1, [](int) { SysHeadlessAdvanceClock(16); });
    SysHeadlessSetKey(0x26, false);
    HeadlessGameRun(1, [](int) { SysHeadlessAdvanceClock(16); });
    EXPECT_EQ(0, MenuCursor.Current().m_nRow);
    const int closes = SysHeadlessCloseCount();
    Tap('Z');
    EXPECT_GT(SysHeadlessCloseCount(), closes);
}

// A stage start reads the pictures of its background layers and nothing
// for a layer without one (the boss's hall has one picture on layer 0): no
// report line, at the first start and at a retry.
TEST_F(PlaySceneTest, LayersWithoutAPictureReadNoFile)
{
    ASSERT_TRUE(HeadlessGameStart(kCastleStage, kShow)) << Report();
    ASSERT_GE(RunUntil(2), 0);
    EXPECT_STREQ("bmp\\back\\Castle.bmp", SurfaceTable[kBackSurface].szFileName);
    EXPECT_NE(nullptr, SurfaceTable[kBackSurface].lpDT);
    for (int i = 1; i < kBackLayerCount; ++i)
        EXPECT_EQ(nullptr, SurfaceTable[kBackSurface + i].lpDT) << i;
    g_bStageFilePlay = 0;
    PlayData.m_nLives = 2;
    Scene().Outcome().SetEnd(2);
    ASSERT_GE(RunUntil(1, 200), 0);
    const std::string report = Report();
    EXPECT_EQ(std::string::npos, report.find("LoadBmp Err")) << report;
    EXPECT_EQ(std::string::npos, report.find("読み込みに失敗")) << report;
}

// The pause menu and the menu after a death show their texts in a framed box
// centred on x 320 from y 272, with the cursor in the box's first column on
// the row it stands on: "つづける" in the pause menu, "リトライ" after a death.
TEST_F(PlaySceneTest, PauseAndRetryMenusAreBoxedWithTheCursorOnItsRow)
{
    ASSERT_TRUE(HeadlessGameStart(kCastleStage, kShow)) << Report();
    ASSERT_GE(RunUntil(2), 0);
    Tap(kVkSpace);
    ASSERT_EQ(3, Scene().m_nState);
    SysHeadlessClearRecords();
    HeadlessGameRun(1, [](int) { SysHeadlessAdvanceClock(16); });
    // The widest text, "しゅうりょう", and the cursor: 7 cells, from 320 - 56.
    EXPECT_TRUE(Has("TextBox Back 264 272 h16 \" しゅうりょう\n つづける\n リトライ\n\""))
        << ::testing::PrintToString(Lines("Text"));
    EXPECT_TRUE(Has("Blt Back 264 288 16 16 T49 64 0 1")) << ::testing::PrintToString(Lines("Blt Back 264"));
    Press('X');
    Release('X');
    ASSERT_EQ(2, Scene().m_nState);
    // A death in a story stage whose player may go back to the map.
    g_bStageFilePlay = 0;
    Game.m_nPlayMode = PLAY_STORY;
    SystemData.m_bDeathToMap = 1;
    PlayData.m_nLives = 2;
    Scene().Outcome().SetEnd(2);
    ASSERT_GE(RunUntil(5, 200), 0);
    SysHeadlessClearRecords();
    HeadlessGameRun(1, [](int) { SysHeadlessAdvanceClock(16); });
    EXPECT_TRUE(Has("TextBox Back 264 272 h16 \" リトライ\n マップへ戻る\n\""))
        << ::testing::PrintToString(Lines("Text"));
    EXPECT_TRUE(Has("Blt Back 264 272 16 16 T49 64 0 1")) << ::testing::PrintToString(Lines("Blt Back 264"));
}

// A hero that falls into a pit with some of its HP gone starts the retry as
// at the stage start: with its definition's HP, the area's score back to
// nothing and the stage score of the stage start. Both ways of a retry: at
// once, and through the menu after a death.
TEST_F(PlaySceneTest, ARetryAfterAFallStartsWithTheHpOfTheStageStart)
{
    ASSERT_TRUE(HeadlessGameStart("data\\stg4\\Field-1.stg4_666", kShow)) << Report();
    g_bStageFilePlay = 0;
    for (bool menu : {false, true}) {
        Game.m_nPlayMode = menu ? PLAY_STORY : PLAY_FREE;
        SystemData.m_bDeathToMap = menu ? 1 : 0;
        ASSERT_GE(RunUntil(2), 0) << menu;
        cGamePlayerChara& p = *Players.At(0);
        const int32_t hp = p.m_Def.m_nHp;
        ASSERT_GT(hp, 1);
        p.m_nHp = 1;
        PlayData.m_nScore = 300;
        // Over the first pit (cells 22 and 23): it falls out of the stage.
        p.m_dX = (22 + kMapMargin) * 32;
        p.UpdatePosX();
        ASSERT_GE(RunUntil(menu ? 5 : 1, 300), 0) << menu;
        if (menu) {
            HeadlessGameRun(1, [](int) { SysHeadlessAdvanceClock(16); });
            EXPECT_EQ(0, MenuCursor.Current().m_nRow);
            Tap('Z');
            ASSERT_EQ(1, Scene().m_nState);
        }
        EXPECT_EQ(hp, Players.At(0)->m_nHp) << menu;
        EXPECT_EQ(0, Players.At(0)->m_bDead) << menu;
        EXPECT_EQ(0, PlayData.m_nScore) << menu;
        EXPECT_EQ(PlayData.m_nStartStageScore, PlayData.m_nStageScore) << menu;
    }
}

// Keys typed before a stage starts again are no step of a key sequence
// after it: down, then Z held through a death and the retry, does not match
// "down, then Z" once play goes on (it did while the keys of the last
// attempt stayed in the logs); typed anew it matches.
TEST_F(PlaySceneTest, AKeySequenceTypedBeforeARetryDoesNotMatchAfterIt)
{
    ASSERT_TRUE(HeadlessGameStart("data\\stg4\\Field-1.stg4_666", kShow)) << Report();
    ASSERT_GE(RunUntil(2), 0);
    cEdKeyCond down, z;
    down.m_KeyStates.At(4) = 1;  // down
    z.m_KeyStates.At(11) = 1;    // button 1 (Z)
    for (cEdKeyCond* k : {&down, &z})
        k->m_bPressAnyLength = 1;
    const std::vector<const cEdKeyCond*> downThenZ = {&down, &z};
    auto typeDownThenZ = [] {
        Press(kDown);
        Press(kDown);
        SysHeadlessSetKey(kDown, false);
        Press('Z');
    };
    typeDownThenZ();
    ASSERT_TRUE(Players.At(0)->MatchKeySequence(downThenZ, 0)) << "the sequence as typed";
    Scene().Outcome().SetEnd(2);
    ASSERT_GE(RunUntil(1, 300), 0);
    ASSERT_GE(RunUntil(2), 0);
    Press('Z');
    EXPECT_FALSE(Players.At(0)->MatchKeySequence(downThenZ, 0));
    Release('Z');
    typeDownThenZ();
    EXPECT_TRUE(Players.At(0)->MatchKeySequence(downThenZ, 0));
    Release('Z');
}
