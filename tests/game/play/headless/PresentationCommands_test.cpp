// The presentation commands: what each body changes on the chara or the
// scene, the places of the display modes, and a whole game headless whose
// hero shows a picture, shakes the screen, tints it, plays a sound and
// changes the music when its stage starts.
#include "tests/game/play/headless/PlayDrawSupport.h"
#include "tests/game/shell/headless/HeadlessGameSupport.h"

#include <string>

#include "common/log/Log.h"
#include "game/data/FrameTables.h"
#include "game/play/GameFlow.h"
#include "game/play/ItemCommands.h"
#include "game/play/PresentationCommands.h"
#include "tests/game/play/PresentationStage.h"

using namespace tw_test;

namespace {
// Gives the command tests a plain stage with a hero, the run-time tables built and the effects
// loaded. The tests hand made-up commands straight to the command bodies and read the chara, scene
// or stage afterwards, without playing any frames in between.
class PresentationTest : public PlayDrawingTest {
protected:
    void SetUp() override
    {
        PlayDrawingTest::SetUp();
        BuildDatabaseRunTimeTables();
        EnterPlainStage(1);
        m_scene->LoadEffects();
    }
    static cGamePlayerChara& Hero() { return *Players.At(0); }
};
}

TEST_F(PresentationTest, PlacesOfTheDisplayModes)
{
    // The two axes, the two charas' places and their sizes are all different numbers, so a mode
    // that takes the wrong chara, or x for y, misses its expected place. Modes 0 to 2 subtract
    // half the picture, 20 and 10, to centre it; modes 3 and 4 set its corner.
    cPlayScene& s = *m_scene;
    s.Screen().AxisX().m_dPos = 1000;
    s.Screen().AxisY().m_dPos = 400;
    cGamePlayerChara& p = Hero();
    p.m_rcScreen.left = 100;
    p.m_rcScreen.top = 200;
    // Half of 32 is 16 for the hero and half of 64 is 32 for the enemy. Mode 1 thus gives x = 3 +
    // 300 + 32 + 1000 - 20 = 1315, and mode 2 gives 3 + 100 + 16 + 1000 - 20 = 1099.
    p.m_nDrawWidth = p.m_nDrawHeight = 32;
    cGameComChara* c = SummonEnemy(320 + 200, 320 + 100, 1);
    ASSERT_NE(nullptr, c);
    c->m_rcScreen.left = 300;
    c->m_rcScreen.top = 50;
    c->m_nDrawWidth = c->m_nDrawHeight = 64;
    const struct {
        const char* name;
        const cGameChara* chara;
        int32_t mode;
        double x, y;
    } cases[] = {
        // A 40 x 20 picture moved by (3, -5); cell (2, 1).
        {"the screen's centre", c, 0, 3 + 1000 + 320 - 20, -5 + 400 + 240 - 10},
        {"the chara's centre", c, 1, 3 + 300 + 32 + 1000 - 20, -5 + 50 + 32 + 400 - 10},
        {"the hero's centre", c, 2, 3 + 100 + 16 + 1000 - 20, -5 + 200 + 16 + 400 - 10},
        {"a cell of the screen", c, 3, 1000 + 64 + 3, 400 + 32 - 5},
        {"a cell of the stage", c, 4, (2 + 10) * 32 + 3, (1 + 10) * 32 - 5},
        {"another mode leaves it", c, 5, -1, -1},
    };
    for (const auto& k : cases) {
        // The -1 stays only if nothing writes the place, which is how the unknown mode 5 is seen
        // to leave it alone.
        double x = -1, y = -1;
        PlaceByDisplayMode(x, y, 40, 20, *k.chara, k.mode, 2, 1, 3, -5);
        EXPECT_DOUBLE_EQ(k.x, x) << k.name;
        EXPECT_DOUBLE_EQ(k.y, y) << k.name;
    }
}

TEST_F(PresentationTest, EffectCommandScalesRoundingHalvesAwayAndZeroClears)
{
    // With 100 x 60, 33 percent makes the height 19.8 and 1 percent makes it 0.6. Rounded they are
    // 20 and 1; cut off they would be 19 and 0. At 100 percent the effect is not marked as scaled.
    cDbEffect& e = Database.m_Effects.At(1);
    e.m_nWidth = 100;
    e.m_nHeight = 60;
    const struct {
        int32_t percent, w, h, scaled;
    } cases[] = {{100, 100, 60, 0}, {150, 150, 90, 1}, {33, 33, 20, 1}, {1, 1, 1, 1}};
    for (const auto& c : cases) {
        DoRunEffect(Hero(), KindCommand(28, {1, 0, 0, 0, 0, 0, c.percent, 0}));
        // A new effect goes to the end of the list and the earlier ones stay, so the four cases
        // leave four effects.
        const cEffectInstance& fx = m_scene->Pictures().Effects().back();
        EXPECT_EQ(c.w, fx.m_nWidth) << c.percent;
        EXPECT_EQ(c.h, fx.m_nHeight) << c.percent;
        EXPECT_EQ(c.scaled, fx.m_bScaled) << c.percent;
    }
    EXPECT_EQ(4u, m_scene->Pictures().Effects().size());
    // Effect number 0 starts nothing and empties the list instead.
    DoRunEffect(Hero(), KindCommand(28, {0}));
    EXPECT_TRUE(m_scene->Pictures().Effects().empty());
    // Nothing starts while the program is closing.
    m_scene->AskQuit();
    DoRunEffect(Hero(), KindCommand(28, {1, 0, 0, 0, 0, 0, 100, 0}));
    EXPECT_TRUE(m_scene->Pictures().Effects().empty());
}

TEST_F(PresentationTest, CharaCommandsChangeTheChara)
{
    cGamePlayerChara& p = Hero();
    // The three values are the graphic's source, its number and its offset. The number must reach
    // both the hero's definition and the graphic in use.
    DoChangeGraphic(p, KindCommand(25, {4, 7, 2}));
    EXPECT_EQ(4, p.m_Def.m_byGraphicSource);
    EXPECT_EQ(7, p.m_Def.m_sGraphic);
    EXPECT_EQ(7, p.m_nGraphic);
    EXPECT_EQ(2, p.m_Def.m_sGraphicOffset);

    const int32_t sets = Database.m_AnimeSets.Count();
    ASSERT_GE(sets, 2);
    // Picks a set the hero does not have yet, since setting the same one again would prove
    // nothing.
    const int32_t other = p.m_Def.m_sAnimeSet == 1 ? 0 : 1;
    DoChangeAnimeSet(p, KindCommand(26, {other}));
    EXPECT_EQ(other, p.m_Def.m_sAnimeSet);

    // The animation shows first, tagged with the flow that ran it (none
    // from an item's list).
    ASSERT_GE(Database.m_Animes.Count(), 2);
    // The body takes the serial from the running flow, so without a flow the animation gets -1.
    m_scene->Running().flow = nullptr;
    const size_t before = p.m_CommandAnimes.size();
    DoRunAnime(p, KindCommand(27, {1}));
    // Checked before front() is read, which needs an entry in the list. The new animation stands
    // at its first pattern's cell.
    ASSERT_EQ(before + 1, p.m_CommandAnimes.size());
    EXPECT_EQ(-1, p.m_CommandAnimes.front().m_nSerial);
    EXPECT_EQ(Database.m_Animes.At(1).m_Patterns.At(0).m_nCell, p.m_CommandAnimes.front().m_Anime.GetValue());
    if (!p.m_Flows.empty()) {
        m_scene->Running().flow = &p.m_Flows.front();
        DoRunAnime(p, KindCommand(27, {1}));
        EXPECT_EQ(p.m_Flows.front().m_nSerial, p.m_CommandAnimes.front().m_nSerial);
        // Cleared again so that the commands after this do not count as run by the hero's flow.
        m_scene->Running().flow = nullptr;
    }

    ASSERT_GE(Database.m_CharaEffects.Count(), 2);
    DoRunCharaEffect(p, KindCommand(29, {1, 2, 1}));
    EXPECT_EQ(1, p.m_CharaEffect.m_nIndex);
    EXPECT_EQ(2, p.m_CharaEffect.m_nMode);
    EXPECT_EQ(1, p.m_CharaEffect.m_bLoop);
}

TEST_F(PresentationTest, SceneCommandsChangeTheScreen)
{
    ASSERT_GE(Database.m_ScrEffects.Count(), 2);
    DoRunScreenEffect(Hero(), KindCommand(30, {1, 1, 0}));
    EXPECT_EQ(1, m_scene->Screen().ScreenEffect().m_nIndex);
    EXPECT_EQ(1, m_scene->Screen().ScreenEffect().m_bReversed);
    // Screen effect 0 ends the one that runs.
    DoRunScreenEffect(Hero(), KindCommand(30, {0, 0, 0}));
    EXPECT_EQ(0, m_scene->Screen().ScreenEffect().m_nIndex);

    // The third value is the blue part and the fourth the percent. The sixth, 5, becomes a
    // duration of 30, six for each unit.
    DoChangeScreenColor(Hero(), KindCommand(32, {10, 20, 30, 40, 0, 5, 0, 0}));
    const cScreenColor& sc = m_scene->Screen().ScreenColor();
    EXPECT_EQ(1, sc.m_bActive);
    EXPECT_EQ(30, sc.m_byBlue);
    EXPECT_EQ(40, sc.m_nPercent);
    EXPECT_EQ(30, sc.m_nDuration);

    PlayStage.m_Backgrounds.resize(2);
    PlayStage.m_Backgrounds.At(0).m_bVisible = 1;
    PlayStage.m_Backgrounds.At(1).m_bVisible = 1;
    const auto shown = [] {
        return std::to_string(PlayStage.m_Backgrounds.At(0).m_bVisible) +
               std::to_string(PlayStage.m_Backgrounds.At(1).m_bVisible);
    };
    // Background numbers count from 1; operation 0 shows, 1 hides and 2 toggles. From "11", {2, 1}
    // hides the second and gives "10". Numbers 0 and 3 name no background and operation 7 is
    // unknown, so these change nothing. Each step starts from what the one before left.
    const struct {
        int32_t number, op;
        const char* after;
    } steps[] = {
        {2, 1, "10"}, {0, 1, "10"}, {3, 1, "10"}, {1, 2, "00"}, {1, 2, "10"}, {2, 0, "11"}, {1, 7, "11"},
    };
    for (const auto& s : steps) {
        DoChangeBackground(Hero(), KindCommand(33, {s.number, s.op}));
        EXPECT_EQ(s.after, shown()) << s.number << " " << s.op;
    }
}

TEST_F(PresentationTest, ExecutorsAndItemCommandsRunTheSameBodies)
{
    // The flow must outlive cmd, which holds a pointer to the command inside it.
    cEdFlow flow;
    flow.m_Commands.push_back(KindCommand(33, {1, 1}));
    PlayStage.m_Backgrounds.resize(1);
    PlayStage.m_Backgrounds.At(0).m_bVisible = 1;
    cGameCommand cmd;
    cmd.m_lpDef = &flow.m_Commands.At(0);
    ExecuteCommandTable[33](Hero(), cmd);
    EXPECT_EQ(0, PlayStage.m_Backgrounds.At(0).m_bVisible);
    // Item command 18 is the same background change.
    EXPECT_EQ(0, ItemCommandTable[18](Hero(), KindCommand(18, {1, 2})));
    EXPECT_EQ(1, PlayStage.m_Backgrounds.At(0).m_bVisible);
}

// A picture whose file does not load is told in its box, whose one line the
// report holds.
TEST_F(PresentationTest, APictureThatDoesNotLoadIsToldOnce)
{
    // Opened before the command runs so that both lines land in it. The whole text is compared, so
    // telling the failure twice would fail the test.
    ASSERT_TRUE(CreateReportLog("Report_Test.txt"));
    Database.m_Pictures.At(1).m_strPath = "missing.bmp";
    DoShowPicture(Hero(), KindCommand(31, {1, 0, 0, 0, 0, 0, 0, 100, 0, 0, 0, 0, 0, 0}));
    // The loader's own line, then the box's.
    EXPECT_EQ("LoadBmp Err missing.bmp (cannot open the file)\r\nmissing.bmp 読み込み失敗！\r\n",
              ReadFileText("Report_Test.txt"));
}

namespace {

// Runs the whole game, so the commands go through a stage's start flow. PlayData outlives a test
// and is therefore reset before and after.
class PresentationRunTest : public HeadlessGameTest {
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
    // The clock moves only by hand, 16 ms a frame, so 40 frames are 640 ms.
    static void Frames(int n) { HeadlessGameRun(n, [](int) { SysHeadlessAdvanceClock(16); }); }
};
}

TEST_F(PresentationRunTest, StageStartFlowShowsAPictureShakesTintsAndSounds)
{
    // The sample's picture for two tenths at the screen's centre, its
    // shaking screen effect, a 50 % red tint at once, sound 1 and music 2
    // played once.
    cEdCommand picture = KindCommand(31, {1, 0, 0, 0, 0, 0, 0, 100, 2, 2, 0, 0, 0, 0});
    ASSERT_TRUE(WriteStageWithStartFlow("data\\stg4\\Show.stg4_666",
                                        {picture, KindCommand(30, {1, 0, 0}), KindCommand(32, {255, 0, 0, 50, 0, 0}),
                                         KindCommand(34, {1}), KindCommand(35, {2, 0})}));
    ASSERT_TRUE(HeadlessGameStart("data\\stg4\\Show.stg4_666", kShow)) << Report();
    ASSERT_EQ(SCENE_PLAY, Game.m_nScene);
    Frames(12);
    ASSERT_TRUE(HasPlay());
    // The stage start ran the commands: the picture waits for play to count.
    EXPECT_EQ(1u, Play().Pictures().ShownPictures().size());
    EXPECT_EQ(1, Play().Screen().ScreenEffect().m_nIndex);
    EXPECT_EQ(1, Play().Screen().ScreenColor().m_bActive);
    EXPECT_TRUE(Has("Request 1030 4 2"));
    int picture_draws = 0, shakes = 0, tints = 0;
    // Runs until play has begun and the timed picture is gone; the 400 frames keep a picture that
    // never ends from hanging the test. Clearing the records before each frame counts a line once.
    for (int f = 0; f < 400 && !(HasPlay() && Play().m_nState == 2 && Play().Pictures().ShownPictures().empty()); ++f) {
        SysHeadlessClearRecords();
        Frames(1);
        for (const std::string& l : SysHeadlessRecords()) {
            picture_draws += l.find("bmp\\picture\\TheEnd.bmp") != std::string::npos;
            // rfind with position 0 matches only at the start of the line.
            shakes += l.rfind("Blt T66 0 0 640 480 Back 0 0 0", 0) == 0;
            // Under the screen effect the tint is laid over the frame as a surface.
            tints += l.rfind("ChangeColor Back 0 0 640 480 - 0 0 a127 #ff0000", 0) == 0 ||
                     l.rfind("BltAlpha Back 0 0 640 480 T66 0 0 a127", 0) == 0;
        }
    }
    ASSERT_EQ(2, Play().m_nState);
    EXPECT_TRUE(Play().Pictures().ShownPictures().empty()) << "the timed picture did not end";
    // A lower bound, because the frames drawn before play starts to count the picture's time come
    // on top.
    EXPECT_GE(picture_draws, 12);
    EXPECT_GT(shakes, 0);
    EXPECT_GT(tints, 0);
    // The shake ends after its half second of play; the tint stays.
    Frames(40);
    EXPECT_EQ(0, Play().Screen().ScreenEffect().m_nIndex);
    SysHeadlessClearRecords();
    Frames(1);
    // With the effect over, the tint is laid straight on the back surface, once a frame. Its alpha
    // is 50 percent of 255, cut to 127.
    EXPECT_EQ(1u, Lines("ChangeColor Back 0 0 640 480 - 0 0 a127 #ff0000").size());
    // The sound command keeps quiet for a chara off screen when it says so.
    cGamePlayerChara& p = *Players.At(0);
    const struct {
        int32_t onScreenOnly, onScreen;
        size_t sounds;
    } cases[] = {{1, 1, 1}, {1, 0, 0}, {0, 0, 1}};
    // The sound is dropped only when the command asks for a chara on screen and the chara is off
    // it.
    for (const auto& c : cases) {
        cEdCommand sound = KindCommand(34, {3});
        sound.m_bSoundOnScreenOnly = static_cast<int8_t>(c.onScreenOnly);
        p.m_bOnScreen = c.onScreen;
        SysHeadlessClearRecords();
        DoPlaySound(p, sound);
        EXPECT_EQ(c.sounds, Lines("Request 1029 ").size()) << c.onScreenOnly << c.onScreen;
    }
}
