// The ranking view after a registration in the headless game: its own frame
// loop over the standing stage, the categories the play mode shows paged
// with button 4, this clear's place marked, confirm ending it and play going
// on; a close during it ends the view and then the program.
#include "tests/game/play/headless/HeadlessPlaySupport.h"

#include <cstdio>
#include <cstring>
#include <map>

#include "game/data/StageLoader.h"
#include "game/data/records/Ranking.h"
#include "game/data/records/StorySave.h"
#include "game/play/PauseThread.h"
#include "game/play/PlayScene.h"
#include "game/shell/FrontEnd.h"
#include "game/shell/headless/ShellHeadless.h"

using namespace tw_test;

namespace {
constexpr int kShow = 10;
constexpr int kVkF3 = 0x72;
constexpr int kPageSound = 6, kConfirmSound = 1, kRegisterSound = 16;

class RankingViewTest : public HeadlessGameTest {
protected:
    void SetUp() override
    {
        HeadlessGameTest::SetUp();
        SetSceneFactory(nullptr);
        ResetPauseLoops();
        ASSERT_TRUE(HeadlessGameStart("", kShow)) << Report();
        NewGameData(PlayData);
        Game.m_nStartKind = 0;
        Game.m_nPlayMode = PLAY_STORY;
        Game.m_bRankingOn = 1;
        Game.m_nPrevScene = SCENE_TITLE;
        ASSERT_TRUE(LoadStageByName("data\\stg4\\Field-1.stg4_666", 0, &PlayStage));
        PlayData.SetStageFile("data\\stg4\\Field-1.stg4_666");
        PlayData.m_nArea = 1;
        PlayData.m_nWorld = 1;
        ASSERT_NE(nullptr, EnterScene(SCENE_PLAY));
        ASSERT_TRUE(PlayUntil(2));
        SystemData.m_Rankings.At(PLAY_STORY).m_bEnabled = 1;
        PlayStage.m_RankingItems.Raw().assign(5, 1);
        OptionData.m_nRankingMode = 1;  // the stored name, on F3
        OptionData.m_strRankingName = "ZZZ";
        Ranking.SetDefault();
        ShowCategories({1, 1, 1, 1, 1});
    }
    void TearDown() override
    {
        SetPauseFrameHook(nullptr);
        ResetPauseLoops();
        HeadlessGameTest::TearDown();
        PlayData.Reset();
    }
    static void ShowCategories(std::vector<uint8_t> shown) { SystemData.m_Rankings.At(PLAY_STORY).m_Items.Raw() = shown; }
    // The last area cleared with this clear's places in the five lists
    // (-1 not ranked), in the StageClear state, not yet registered.
    static void ClearWithPlaces(const std::vector<int32_t>& places)
    {
        Play().Outcome().SetNextArea(0);
        Play().ClearStage();
        Play().Outcome().StartClear();
        for (size_t i = 0; i < places.size(); ++i)
            Play().Outcome().SetPlace(static_cast<int32_t>(i), places[i]);
        Play().m_nState = 4;
    }
    static size_t Count(const std::string& line)
    {
        size_t n = 0;
        for (const std::string& l : SysHeadlessRecords())
            n += l == line;
        return n;
    }
    static std::string Sound(int n) { return "Request 1029 " + std::to_string(n) + " 0"; }
    // The rows the view's place marker stood on, one a drawn frame.
    static std::vector<int> MarkerRows()
    {
        std::vector<int> rows;
        for (const std::string& l : Lines("Blt Back 184 ")) {
            int y = 0;
            if (l.find(" 16 16 T49 16 48 1") != std::string::npos && std::sscanf(l.c_str(), "Blt Back 184 %d", &y) == 1)
                rows.push_back(y);
        }
        return rows;
    }
};

} // namespace

TEST_F(RankingViewTest, ButtonFourPagesTheShownCategoriesAndConfirmEndsTheView)
{
    // Places: score 1st, clear time 4th, SP left 2nd; their marker rows.
    const std::vector<int32_t> places = {0, -1, 3, -1, 1};
    const std::map<int, int> row = {{0, 64 + 16}, {2, 64 + 64}, {4, 64 + 32}};
    const struct {
        const char* what;
        std::vector<uint8_t> shown;  // the categories the mode shows
        int32_t cursor;              // the category cursor before the view
        bool confirmHeld;            // confirm held down since the registration
        const char* keys;            // per frame of the view: V, Z or nothing (.)
        std::vector<int> categories; // the category of each drawn frame
        size_t pages;
    } cases[] = {
        {"three shown, V pages through them and round", {1, 0, 1, 0, 1}, 0, false, "V.V.V.Z", {2, 2, 4, 4, 0, 0}, 3},
        {"a held V pages once", {1, 0, 1, 0, 1}, 0, false, "VVV.Z", {2, 2, 2, 2}, 1},
        {"a hidden cursor snaps to a shown one", {0, 0, 1, 0, 1}, 1, false, ".Z", {2}, 0},
        {"one category shown, V does nothing", {0, 0, 1, 0, 0}, 4, false, "V.V.Z", {2, 2, 2, 2}, 0},
        {"the registering confirm must be pressed anew", {1, 0, 0, 0, 0}, 0, true, "ZZ.Z", {0, 0, 0}, 0},
    };
    for (const auto& c : cases) {
        ShowCategories(c.shown);
        Ranking.SetDefault();
        ClearWithPlaces(places);
        PlayData.m_nRankingItem = c.cursor;
        PlayerInput(InputStates).m_bLatch = c.confirmHeld ? 1 : 0;
        SysHeadlessSetKey('Z', c.confirmHeld);
        std::vector<int> categories;
        int frame = 0;
        const std::string stood = Play().DumpWorld();
        SetPauseFrameHook([&] {
            SysHeadlessAdvanceClock(16);
            if (frame > 0)
                categories.push_back(PlayData.m_nRankingItem);
            const char key = c.keys[frame] ? c.keys[frame] : '.';
            SysHeadlessSetKey('V', key == 'V');
            SysHeadlessSetKey('Z', key == 'Z');
            ++frame;
        });
        SysHeadlessClearRecords();
        Play().RegisterRanking();
        SetPauseFrameHook(nullptr);
        SysHeadlessSetKey('V', false);
        SysHeadlessSetKey('Z', false);
        // Turns of the loop: one a key; the last one ends it undrawn.
        EXPECT_EQ(static_cast<int>(std::strlen(c.keys)), frame) << c.what;
        EXPECT_EQ(c.categories, categories) << c.what;
        EXPECT_EQ(c.categories.size(), Count("Present")) << c.what;
        std::vector<int> marks;
        for (int category : c.categories)
            marks.push_back(row.at(category));
        EXPECT_EQ(marks, MarkerRows()) << c.what;
        EXPECT_EQ(1u, Count(Sound(kRegisterSound))) << c.what;
        EXPECT_EQ(c.pages, Count(Sound(kPageSound))) << c.what;
        EXPECT_EQ(1u, Count(Sound(kConfirmSound))) << c.what;
        // The stage stood still behind the view, which drew the registered name.
        EXPECT_EQ(stood, Play().DumpWorld()) << c.what;
        EXPECT_FALSE(Lines("Text Back 248 80 ").empty()) << c.what << ::testing::PrintToString(Lines("Text Back"));
        EXPECT_TRUE(Play().Outcome().ResultShown()) << c.what;
        EXPECT_FALSE(Play().QuitAsked()) << c.what;
    }
}

// F3 registers in the running game: the view's frames are frames of the run;
// the confirm that ends the view, held on, does not confirm the result
// behind it; a fresh press does.
TEST_F(RankingViewTest, AfterTheViewTheResultWaitsForItsOwnConfirm)
{
    ClearWithPlaces({2, -1, -1, -1, -1});
    Frames(60);
    SysHeadlessClearRecords();
    HeadlessGameRun(40, [&](int i) {
        SysHeadlessAdvanceClock(16);
        SysHeadlessSetKey(kVkF3, i == 1);
        // Z from the 10th frame on, held to the end.
        SysHeadlessSetKey('Z', i >= 10);
    });
    ASSERT_TRUE(HasPlay() && Game.m_nScene == SCENE_PLAY) << "the press that ended the view confirmed the result";
    EXPECT_TRUE(Play().Outcome().ResultShown());
    EXPECT_EQ(4, Play().m_nState) << "the press that ended the view confirmed the result";
    EXPECT_EQ(1u, Count(Sound(kConfirmSound)));
    SysHeadlessSetKey('Z', false);
    Frames(1);
    Frames(1, 'Z');
    EXPECT_EQ(7, Play().m_nState);
    cRanking back;
    ASSERT_TRUE(back.LoadForMode(PLAY_STORY, "data\\stg4\\Field."));
    EXPECT_STREQ("ZZZ", back.m_Lists.At(0).m_Entries.At(0).m_strName.c_str());
}

// A close during the view: the window's WM_QUIT ends it at once; without
// it (the view had no queue yet) the view posts its own after a while. The
// game thread then closes the program, the result left unconfirmed.
TEST_F(RankingViewTest, ClosingDuringTheViewEndsItAndThenTheProgram)
{
    for (const bool quitArrives : {true, false}) {
        ResetPauseLoops();
        ClearWithPlaces({0, -1, -1, -1, -1});
        Play().ClearQuit();
        Frames(60);
        const int closes = SysHeadlessCloseCount();
        uint32_t closedAt = 0, viewEnded = 0;
        int turn = 0;
        HeadlessGameRun(40, [&](int i) {
            SysHeadlessAdvanceClock(16);
            SysHeadlessSetKey(kVkF3, i == 1);
            if (Play().Outcome().ResultShown() && ++turn == 5) {
                EXPECT_TRUE(AskPauseLoopToClose());
                closedAt = SysTimeMs();
                if (quitArrives)
                    PostPauseQuit();
            }
            if (closedAt && !viewEnded && Play().QuitAsked())
                viewEnded = SysTimeMs();
        });
        SysHeadlessSetKey(kVkF3, false);
        ASSERT_NE(0u, closedAt) << quitArrives;
        EXPECT_TRUE(Play().QuitAsked()) << quitArrives;
        EXPECT_EQ(closes + 1, SysHeadlessCloseCount()) << quitArrives;
        EXPECT_EQ(4, Play().m_nState) << quitArrives;
        const uint32_t took = SysTimeMs() - closedAt;
        if (quitArrives)
            EXPECT_LT(took, 100u);
        else
            EXPECT_GE(took, kPauseQuitWaitMs);
        EXPECT_LT(took, kPauseQuitWaitMs + 1000);
        // The registration was saved before the view began.
        cRanking back;
        EXPECT_TRUE(back.LoadForMode(PLAY_STORY, "data\\stg4\\Field.")) << quitArrives;
    }
}

// A registration whose file cannot be written (a folder stands where it
// goes) is told as any failed save of the player's files; the view still
// shows the run's places, and no new file is left beside.
TEST_F(RankingViewTest, ARegistrationThatCannotBeSavedIsTold)
{
    const char* path = "user_data\\story\\Field.rkg";
    ASSERT_TRUE(SysCreateDirectory(path));
    ClearWithPlaces({0, -1, -1, -1, -1});
    int frame = 0;
    SetPauseFrameHook([&] {
        SysHeadlessAdvanceClock(16);
        SysHeadlessSetKey('Z', frame++ == 1);
    });
    Boxes().clear();
    SysHeadlessClearRecords();
    Play().RegisterRanking();
    SetPauseFrameHook(nullptr);
    SysHeadlessSetKey('Z', false);
    ASSERT_EQ(1u, Boxes().size());
    EXPECT_EQ(std::string("エラー: ") + path + " の保存に失敗しました！", Boxes()[0]);
    EXPECT_TRUE(Play().Outcome().ResultShown());
    EXPECT_FALSE(MarkerRows().empty());
    EXPECT_TRUE(SysIsDirectory(path));
    EXPECT_FALSE(SysPathExists("user_data\\story\\Field.rkg.new"));
}
