// The stage clear in the whole game, headless with scripted keys: a new
// story walks onto the sample's first world, plays its two areas to their
// goals and comes back to the world map with the world cleared; the scene
// chosen after a clear in story, challenge and free play; the tally's
// scores and extra lives; areas found by name.
#include "tests/game/play/headless/HeadlessPlaySupport.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "game/data/StageLoader.h"
#include "game/data/records/EdWorldMap.h"
#include "game/data/records/Ranking.h"
#include "game/data/records/StorySave.h"
#include "game/play/PlayScene.h"
#include "game/shell/FrontEnd.h"
#include "game/shell/WorldMapScene.h"
#include "game/shell/headless/ShellHeadless.h"

using namespace tw_test;

namespace {

class StageClearTest : public HeadlessGameTest {
protected:
    void SetUp() override
    {
        HeadlessGameTest::SetUp();
        SetSceneFactory(nullptr);
        ASSERT_TRUE(HeadlessGameStart("", kShow)) << Report();
        NewGameData(PlayData);
        Game.m_nStartKind = 0;
        Game.m_nPlayMode = PLAY_STORY;
        Game.m_bRankingOn = RankingOn(PLAY_STORY);
        Game.m_nPrevScene = SCENE_TITLE;
    }
    void TearDown() override
    {
        HeadlessGameTest::TearDown();
        PlayData.Reset();
    }
    static void Tap(int vk)
    {
        SysHeadlessSetKey(vk, true);
        Frames(1);
        SysHeadlessSetKey(vk, false);
        Frames(1);
    }
    // The hero put before the goal walks right into it; true once the
    // StageClear state shows.
    static bool WalkIntoGoal()
    {
        if (!PutHeroBeforeGoal())
            return false;
        SysHeadlessSetKey(kRight, true);
        const bool cleared = PlayUntil(4, 120);
        SysHeadlessSetKey(kRight, false);
        return cleared;
    }
    // The first chara still standing that is worth a score, defeated; its
    // score.
    static int32_t DefeatOne()
    {
        for (cGameComChara* c : CharaList)
            if (!c->m_bDead && c->m_Def.m_nScore > 0) {
                const int32_t worth = c->m_Def.m_nScore;
                Play().DefeatChara(c);
                return worth;
            }
        return 0;
    }
    // Player 1 dies and the stage starts again (through the retry menu's
    // first item when one comes), on to play.
    static void DieAndRetry(bool menu)
    {
        PlayData.m_nLives = 9;
        Play().Outcome().SetEnd(2);
        if (menu) {
            ASSERT_TRUE(PlayUntil(5, 300)) << Play().m_nState;
            Frames(2);
            Tap('Z');
        }
        ASSERT_TRUE(PlayUntil(1, 400)) << Play().m_nState;
        ASSERT_TRUE(PlayUntil(2, 400)) << Play().m_nState;
    }
    // The stage's score in every status window drawn since the records were
    // last cleared: the text beside the stage score's symbol (-1 where none
    // follows it). Clears the records for the next look.
    static std::vector<int32_t> ShownStageScores()
    {
        std::vector<int32_t> out;
        const std::vector<std::string> r = SysHeadlessRecords();
        for (size_t i = 0; i + 1 < r.size(); ++i) {
            if (r[i].rfind("Blt ", 0) != 0 || r[i].find(" 3 16 16 T49 16 32 1") == std::string::npos)
                continue;
            const size_t quote = r[i + 1].find('"');
            const bool text = r[i + 1].rfind("Text ", 0) == 0 && quote != std::string::npos;
            out.push_back(text ? std::atoi(r[i + 1].c_str() + quote + 1) : -1);
        }
        SysHeadlessClearRecords();
        return out;
    }
    // The tally's 50 frames, then Z confirms the result.
    static void ConfirmResult()
    {
        Frames(60);
        Tap('Z');
    }
    // Play set up for a stage of the sample without the world map: a
    // start kind and play mode, the stage loaded, its key and area 1.
    static void EnterSampleStage(int32_t startKind, int32_t mode, const char* name)
    {
        Game.m_nStartKind = startKind;
        Game.m_nPlayMode = mode;
        Game.m_bRankingOn = RankingOn(mode);
        const std::string path = std::string("data\\stg4\\") + name + ".stg4_666";
        ASSERT_TRUE(LoadStageByName(path.c_str(), 0, &PlayStage));
        PlayData.SetStageFile(path.c_str());
        PlayData.m_nArea = 1;
        PlayData.m_nWorld = 1;
        ASSERT_NE(nullptr, EnterScene(SCENE_PLAY));
    }
};
}

TEST_F(StageClearTest, ANewStoryClearsTheFirstWorldAndReturnsToTheMap)
{
    ASSERT_NE(nullptr, EnterScene(SCENE_WORLD_MAP));
    // From the start cell (3, 7) three steps right onto the first world,
    // which must be played: its menu opens; "ステージに挑む" is above.
    Tap(kRight);
    Tap(kRight);
    Tap(kRight);
    Tap(kUp);
    Tap('Z');
    ASSERT_TRUE(PlayUntil(2)) << Game.m_nScene;
    EXPECT_STREQ("はじまりの草原 1", PlayStage.m_strName.c_str());
    EXPECT_EQ(1, PlayData.m_nArea);
    const int32_t lives = PlayData.m_nLives;

    ASSERT_TRUE(WalkIntoGoal());
    EXPECT_EQ(2, Play().Outcome().NextArea());
    EXPECT_TRUE(Has("Request 1029 14 0"));
    ConfirmResult();
    // The second area of the world: the play scene again, its own stage.
    ASSERT_TRUE(PlayUntil(2));
    EXPECT_STREQ("はじまりの草原 2", PlayStage.m_strName.c_str());
    EXPECT_EQ(2, PlayData.m_nArea);
    EXPECT_EQ(lives, PlayData.m_nLives) << "the next area costs no life";
    EXPECT_EQ(0, PlayData.m_WorldCleared.At(1));

    ASSERT_TRUE(WalkIntoGoal());
    EXPECT_EQ(3, Play().Outcome().NextArea());
    SysHeadlessClearRecords();
    ConfirmResult();
    Frames(30);
    EXPECT_EQ(SCENE_WORLD_MAP, Game.m_nScene);
    EXPECT_EQ(1, PlayData.m_WorldCleared.At(1));
    EXPECT_EQ(1, PlayData.m_nArea);
    ASSERT_EQ(1, PlayData.m_BestScores.Count());
    EXPECT_STREQ("data\\stg4\\Field.", PlayData.m_BestScores.At(0).m_strStage.c_str());
    // The world shows cleared (column 1 of its row) under the marker.
    EXPECT_FALSE(Lines("Blt T66 288 224 32 32 T53 32 0 1").empty());
    // The gate to the castle (10, 7) lets the marker through now.
    for (int i = 0; i < 4; ++i)
        Tap(kRight);
    EXPECT_EQ(10, MenuCursor.Current().m_nColumn);
}

TEST_F(StageClearTest, TheSceneAfterTheLastAreaFollowsTheStartKind)
{
    const struct {
        const char* what;
        int32_t startKind, mode;
        const char* stage;
        int32_t numbered;
        int32_t scene;
        int32_t area;  // the area number afterwards (a stage file's own reload sets it)
    } cases[] = {
        {"story, its world's second area", 0, PLAY_STORY, "Field-2", 1, SCENE_WORLD_MAP, 1},
        {"challenge: the world list", 2, PLAY_CHALLENGE, "c01-2", 1, SCENE_STAGE_SELECT, 1},
        {"free play from the world list: the title", 3, PLAY_FREE, "c01-2", 1, SCENE_TITLE, 1},
        {"a stage file on its own: again", 3, PLAY_FREE, "Field-2", 0, SCENE_PLAY, 2},
    };
    for (const auto& c : cases) {
        PlayData.Reset();
        PlayData.Validate();
        PlayData.m_nCurrentEvent = 0;
        EnterSampleStage(c.startKind, c.mode, c.stage);
        PlayData.m_bNumbered = c.numbered;
        PlayData.m_nArea = 2;
        Play().Outcome().SetNextArea(3);
        EXPECT_EQ(c.scene, Play().FinishStage()) << c.what;
        EXPECT_EQ(c.area, PlayData.m_nArea) << c.what;
        if (c.mode == PLAY_CHALLENGE) {
            // Its world 1 is cleared and world 2 opened.
            ASSERT_TRUE(PlayData.m_Challenge.InRange(0));
            EXPECT_EQ(1, PlayData.m_Challenge.At(0).m_bCleared);
            EXPECT_EQ(2, PlayData.m_nUnlockedWorlds);
        }
        if (c.mode == PLAY_STORY) {
            EXPECT_EQ(1, PlayData.m_WorldCleared.At(1));
        }
    }
}

TEST_F(StageClearTest, TheLastWorldsPageLeadsToTheTitle)
{
    // The castle's page of the sample ends the game.
    EnterSampleStage(0, PLAY_STORY, "Castle-2");
    PlayData.m_nCurrentEvent = 2;
    PlayData.m_nWorld = 2;
    Play().Outcome().SetNextArea(3);
    EXPECT_EQ(SCENE_TITLE, Play().FinishStage());
    EXPECT_EQ(1, PlayData.m_WorldCleared.At(2));
}

// The black knight's defeat does not end the stage, so the result is not
// shown over it: it bursts and leaves the hall, and the crown appears; taken,
// the crown (after the ending picture) clears the last area.
TEST_F(StageClearTest, TheBlackKnightsDefeatBringsTheCrownThatClearsTheStage)
{
    EnterSampleStage(0, PLAY_STORY, "Castle-2");
    ASSERT_TRUE(PlayUntil(2));
    auto knight = []() -> cGameComChara* {
        for (cGameComChara* c : CharaList)
            if (c->m_Def.m_strName == "黒騎士")
                return c;
        return nullptr;
    };
    ASSERT_NE(nullptr, knight());
    const cGameItem* crown = FindItem("王冠");
    ASSERT_NE(nullptr, crown);
    EXPECT_EQ(0, crown->m_bAppeared);
    PlayData.m_nArea = 2;
    EXPECT_EQ(0, Play().DefeatChara(knight()));
    EXPECT_EQ(2, Play().m_nState);
    EXPECT_EQ(1, knight()->m_bDead);
    for (int i = 0; i < 300 && knight(); ++i)
        Frames(1);
    EXPECT_EQ(nullptr, knight());
    EXPECT_EQ(1, crown->m_bAppeared);
    ASSERT_TRUE(PutHeroBeforeGoal(crown));
    SysHeadlessSetKey(kRight, true);
    EXPECT_TRUE(PlayUntil(4, 120));
    SysHeadlessSetKey(kRight, false);
    EXPECT_EQ(3, Play().Outcome().NextArea());
    EXPECT_TRUE(Play().IsLastArea(3));
    EXPECT_EQ(nullptr, knight());
}

TEST_F(StageClearTest, NextAreasAreFoundByName)
{
    EnterSampleStage(0, PLAY_STORY, "Field-1");
    cString name;
    EXPECT_TRUE(Play().GetNextAreaFileName(name, 2));
    EXPECT_STREQ("data\\stg4\\Field-2.stg4_666", name.c_str());
    EXPECT_FALSE(Play().GetNextAreaFileName(name, 3));
    EXPECT_STREQ("", name.c_str());
    EXPECT_FALSE(Play().GetNextAreaFileName(name, 0));
    EXPECT_TRUE(Play().IsLastArea(3));
    EXPECT_FALSE(Play().IsLastArea(2));
    // Without the area switch there are no further areas.
    PlayData.m_bNumbered = 0;
    EXPECT_FALSE(Play().GetNextAreaFileName(name, 2));
}

TEST_F(StageClearTest, TallyAddsTheAreaAndGivesExtraLives)
{
    EnterSampleStage(0, PLAY_STORY, "Field-1");
    SystemData.m_bOneUpOnClear = 1;
    SystemData.m_nOneUpScore = 10000;
    const struct {
        const char* what;
        int32_t lives, before, score;
        int32_t stageScore, livesAfter, extendSounds;
    } cases[] = {
        {"9500 then 30500: three extra lives", 2, 9500, 21000, 30500, 5, 3},
        {"at 99 they stay 99", 99, 9500, 21000, 30500, 99, 3},
        {"infinite lives get none", kInfiniteLives, 9500, 21000, 30500, kInfiniteLives, 0},
        {"no step passed", 2, 100, 200, 300, 2, 0},
        {"the stage score is held at 999999", 2, 999000, 5000, 999999, 2, 0},
    };
    for (const auto& c : cases) {
        PlayData.m_nLives = c.lives;
        PlayData.m_nStageScore = c.before;
        PlayData.m_nScore = c.score;
        PlayData.m_nClearTime = PlayData.m_nRestHp = 0;
        Play().SetPlayTime(0, 1234);
        SysHeadlessClearRecords();
        Play().AddStageScores();
        EXPECT_EQ(c.stageScore, PlayData.m_nStageScore) << c.what;
        EXPECT_EQ(c.livesAfter, PlayData.m_nLives) << c.what;
        int sounds = 0, marks = 0;
        for (const std::string& l : SysHeadlessRecords()) {
            sounds += l == "Request 1029 15 0";
            // The 1UP mark over the hero, 30 frames an extend, the stage frozen.
            marks += l.find(" 16 16 T49 0 48 1") != std::string::npos;
        }
        EXPECT_EQ(c.extendSounds, sounds) << c.what;
        EXPECT_EQ(30 * c.extendSounds, marks) << c.what;
        EXPECT_TRUE(Play().Messages().empty()) << c.what;
        EXPECT_EQ(1234, PlayData.m_nClearTime) << c.what;
        EXPECT_EQ(Players.At(0)->m_nHp, PlayData.m_nRestHp) << c.what;
    }
}

TEST_F(StageClearTest, RankingIsCheckedOnTheLastAreaAndRegisteredOnce)
{
    EnterSampleStage(0, PLAY_STORY, "Field-1");
    Game.m_bRankingOn = 1;
    SystemData.m_Rankings.At(PLAY_STORY).m_bEnabled = 1;
    SystemData.m_Rankings.At(PLAY_STORY).m_Items.Raw().assign(5, 1);
    PlayStage.m_RankingItems.Raw().assign(5, 1);
    OptionData.m_nRankingMode = 1;  // the stored name, on F3
    OptionData.m_strRankingName = "ZZZ";
    Ranking.SetDefault();
    // A following area: nothing is ranked yet.
    Play().Outcome().SetNextArea(2);
    Play().ClearStage();
    EXPECT_FALSE(Play().Outcome().Ranked());
    // The last area ranks and registers once.
    PlayData.m_nScore = 700;
    Play().Outcome().SetNextArea(3);
    Play().ClearStage();
    EXPECT_TRUE(Play().Outcome().Ranked());
    EXPECT_EQ(0, Play().Outcome().Place(0));
    // The ranking view that follows the registration ends on a confirm.
    int turn = 0;
    SetPauseFrameHook([&] {
        SysHeadlessAdvanceClock(16);
        SysHeadlessSetKey('Z', ++turn == 2);
    });
    Play().RegisterRanking();
    Play().RegisterRanking();
    SetPauseFrameHook(nullptr);
    SysHeadlessSetKey('Z', false);
    EXPECT_EQ(2, turn) << "one view";
    EXPECT_TRUE(Play().Outcome().ResultShown());
    EXPECT_STREQ("ZZZ", Ranking.m_Lists.At(0).m_Entries.At(0).m_strName.c_str());
    EXPECT_TRUE(Ranking.m_Lists.At(0).m_Entries.At(1).m_bUsed == 0);
    cRanking back;
    EXPECT_TRUE(back.LoadForMode(PLAY_STORY, "data\\stg4\\Field."));
    EXPECT_EQ(PlayData.m_nStageScore, back.m_Lists.At(0).m_Entries.At(0).m_nValue);
}

TEST_F(StageClearTest, TheResultWindowShowsTheValuesThatRankWithTheirMarkers)
{
    EnterSampleStage(0, PLAY_STORY, "Field-1");
    PlayData.m_nStageScore = 12345;
    PlayData.m_nRestTime = 7;
    PlayData.m_nClearTime = 12345;
    auto term = [](int i) { return std::string(SystemData.m_Texts.At(5 + i).c_str()); };
    const struct {
        const char* what;
        std::vector<uint8_t> modeItems, stageItems;
        bool testPlay;
        std::vector<int32_t> ranks;
        std::vector<int> rows;    // the values shown, top to bottom
        std::vector<int> marked;  // the rows with a marker
    } cases[] = {
        {"the values both the mode and the stage rank", {1, 0, 1, 0, 0}, {1, 1, 1, 1, 1}, false,
         {0, -1, 3, -1, -1}, {0, 2}, {0, 1}},
        {"the stage's own flags", {1, 1, 1, 0, 0}, {0, 1, 0, 0, 0}, false, {-1, 4, -1, -1, -1}, {1}, {0}},
        {"a stage test play shows every flagged value", {0, 0, 0, 0, 0}, {1, 1, 0, 0, 0}, true,
         {-1, -1, -1, -1, -1}, {0, 1}, {}},
        {"nothing shown, no window", {0, 0, 0, 0, 0}, {1, 1, 1, 1, 1}, false, {-1, -1, -1, -1, -1}, {}, {}},
    };
    for (const auto& c : cases) {
        SystemData.m_Rankings.At(PLAY_STORY).m_Items.Raw() = c.modeItems;
        PlayStage.m_RankingItems.Raw().assign(c.stageItems.begin(), c.stageItems.end());
        SysHeadlessClearRecords();
        DrawStageResult(&BackBuffer, 336, 224, c.ranks, PLAY_STORY, c.testPlay);
        EXPECT_EQ(c.rows.empty() ? 0u : 1u, Lines("TextFrame Back 336 224").size()) << c.what;
        EXPECT_EQ(c.rows.size(), Lines("Text Back 352").size()) << c.what;
        int labelChars = 1;
        for (int i : c.rows)
            labelChars = std::max(labelChars, CountChars(term(i).c_str()));
        for (size_t r = 0; r < c.rows.size(); ++r) {
            const int i = c.rows[r];
            const std::string y = std::to_string(224 + 16 * static_cast<int>(r));
            EXPECT_TRUE(Has("Text Back 352 " + y + " h16 \"" + term(i) + "\"")) << c.what << i;
            const char* value = i == 0 ? "12345" : i == 1 ? "7" : "02:03.45";
            EXPECT_TRUE(Has("Text Back " + std::to_string(368 + 16 * labelChars) + " " + y + " h16 \"" + value + "\""))
                << c.what << i;
        }
        const std::vector<std::string> markers = Lines("Blt Back 336 ");
        ASSERT_EQ(c.marked.size(), markers.size()) << c.what;
        for (size_t m = 0; m < c.marked.size(); ++m)
            EXPECT_EQ(0u, markers[m].rfind("Blt Back 336 " + std::to_string(224 + 16 * c.marked[m]) + " 16 16 ", 0))
                << c.what;
    }
}

TEST_F(StageClearTest, ThePauseMenuOffersARetryWhereTheModeAllowsIt)
{
    EnterSampleStage(0, PLAY_STORY, "Field-1");
    PlayData.Validate();
    const struct {
        const char* what;
        int32_t mode, storyOption, challengeOption, worldCleared;
        bool offered;
    } cases[] = {
        {"story, cleared world, option on", PLAY_STORY, 1, 0, 1, true},
        {"story, world not cleared", PLAY_STORY, 1, 0, 0, false},
        {"story, option off", PLAY_STORY, 0, 1, 1, false},
        {"challenge, cleared world, option on", PLAY_CHALLENGE, 0, 1, 1, true},
        {"challenge, option off", PLAY_CHALLENGE, 1, 0, 1, false},
        {"free play: always", PLAY_FREE, 0, 0, 0, true},
        {"replay: never", PLAY_REPLAY, 1, 1, 1, false},
    };
    for (const auto& c : cases) {
        Game.m_nPlayMode = c.mode;
        SystemData.m_bStoryRetry = c.storyOption;
        SystemData.m_bChallengeRetry = c.challengeOption;
        PlayData.m_WorldCleared.At(1) = c.worldCleared;
        PlayData.m_Challenge.At(0).m_bCleared = c.worldCleared;
        EXPECT_EQ(c.offered, Play().RetryOffered()) << c.what;
    }
}

TEST_F(StageClearTest, ARetryGoesBackToTheStageStart)
{
    EnterSampleStage(0, PLAY_STORY, "Field-1");
    ASSERT_TRUE(PlayUntil(2));
    // A death: the stage score and (here) the common variables go back;
    // the life is spent.
    SystemData.m_bStoryResetVars = 1;
    PlayData.m_CommonVars.At(3) = 0;
    PlayData.SnapshotStageStart();
    const int32_t lives = PlayData.m_nLives;
    PlayData.m_nStageScore = 500;
    PlayData.m_CommonVars.At(3) = 9;
    Play().Outcome().SetEnd(2);
    // A story death leads to the retry menu ("死亡する度にワールドマップへ戻れる"):
    // its first item retries.
    ASSERT_TRUE(PlayUntil(5, 200)) << Play().m_nState;
    Frames(2);
    Tap('Z');
    EXPECT_EQ(1, Play().m_nState);
    EXPECT_EQ(lives - 1, PlayData.m_nLives);
    EXPECT_EQ(0, PlayData.m_nStageScore);
    EXPECT_EQ(0, PlayData.m_CommonVars.At(3));
}

// A score earned and then lost by a death: each retry starts the area's
// score from nothing and the stage's score where the stage started, so the
// status shows the same score at every retry; the area cleared then adds
// only what was earned in it. In a story's second area (the first area's
// score carried in the stage's) through the retry menu, and in free play
// at once.
TEST_F(StageClearTest, AScoreEarnedBeforeADeathIsGoneAfterTheRetry)
{
    EnterSampleStage(0, PLAY_STORY, "Field-1");
    ASSERT_TRUE(PlayUntil(2));
    const int32_t first = DefeatOne();
    ASSERT_GT(first, 0);
    ASSERT_EQ(first, PlayData.m_nScore);
    ASSERT_TRUE(WalkIntoGoal());
    ConfirmResult();
    ASSERT_TRUE(PlayUntil(2));
    ASSERT_EQ(2, PlayData.m_nArea);
    EXPECT_EQ(0, PlayData.m_nScore) << "the second area starts its own score";
    EXPECT_EQ(first, PlayData.m_nStageScore);
    for (int round = 0; round < 3; ++round) {
        ASSERT_GT(DefeatOne(), 0) << round;
        DieAndRetry(true);
        EXPECT_EQ(0, PlayData.m_nScore) << round;
        EXPECT_EQ(first, PlayData.m_nStageScore) << round;
    }
    const int32_t second = DefeatOne();
    ASSERT_GT(second, 0);
    ASSERT_TRUE(WalkIntoGoal());
    EXPECT_EQ(first + second, PlayData.m_nStageScore) << "each area counted once";

    PlayData.Reset();
    NewGameData(PlayData);
    Game.m_nPrevScene = SCENE_TITLE;
    EnterSampleStage(3, PLAY_FREE, "Field-1");
    ASSERT_TRUE(PlayUntil(2));
    for (int round = 0; round < 3; ++round) {
        ASSERT_GT(DefeatOne(), 0) << round;
        DieAndRetry(false);
        EXPECT_EQ(0, PlayData.m_nScore) << round;
        EXPECT_EQ(0, PlayData.m_nStageScore) << round;
    }
}

// The status counts each point of the stage once at every moment: the
// area's score while it is played; once its clear has added it to the
// stage's score, on the clear screen (with the extend's message and the
// pause menu over it) and on through the fade into the next area; after a
// retry from the clear screen, as the stage started; in the next area with
// its own score, and after a death there. The stage's score itself is the
// areas' sum (free play from the world list, which retries from the pause).
TEST_F(StageClearTest, TheStatusShowsEachPointOfTheStageOnce)
{
    auto expectShown = [](int32_t want, const char* when) {
        const std::vector<int32_t> shown = ShownStageScores();
        EXPECT_FALSE(shown.empty()) << when;
        EXPECT_EQ(std::vector<int32_t>(shown.size(), want), shown) << when;
    };
    EnterSampleStage(3, PLAY_FREE, "Field-1");
    ASSERT_TRUE(PlayUntil(2));
    PlayData.m_nLives = 5;
    const int32_t first = DefeatOne();
    ASSERT_GT(first, 0);
    SystemData.m_bOneUpOnClear = 1;
    SystemData.m_nOneUpScore = first;
    SysHeadlessClearRecords();
    Frames(2);
    expectShown(first, "in play");

    ASSERT_TRUE(WalkIntoGoal());
    Frames(10);
    expectShown(first, "the clear, its extend and its result");
    EXPECT_EQ(6, PlayData.m_nLives) << "one extend, its message drawn";
    EXPECT_EQ(first, PlayData.m_nStageScore);
    Tap(0x20);  // Space: the pause menu over the clear screen
    ASSERT_EQ(3, Play().m_nState);
    Frames(2);
    Tap(kDown);
    expectShown(first, "the pause menu over the clear screen");
    Tap('Z');  // "リトライ"
    ASSERT_TRUE(PlayUntil(2));
    expectShown(0, "the retry, as the stage started");
    EXPECT_EQ(0, PlayData.m_nStageScore);

    ASSERT_EQ(first, DefeatOne());
    ASSERT_TRUE(WalkIntoGoal());
    ConfirmResult();
    ASSERT_TRUE(PlayUntil(2));
    ASSERT_EQ(2, PlayData.m_nArea);
    expectShown(first, "the clear again, the fade and the next area's start");
    const int32_t second = DefeatOne();
    ASSERT_GT(second, 0);
    Frames(2);
    expectShown(first + second, "the next area in play");
    DieAndRetry(false);
    SysHeadlessClearRecords();
    Frames(2);
    expectShown(first, "the retry after a death in the next area");
    ASSERT_EQ(second, DefeatOne());
    ASSERT_TRUE(WalkIntoGoal());
    Frames(10);
    expectShown(first + second, "the next area's clear");
    EXPECT_EQ(first + second, PlayData.m_nStageScore) << "each area counted once";
}
