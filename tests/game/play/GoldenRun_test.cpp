// Golden runs of the play frame (see GoldenRun.h for adding one): small
// stages made here and a stage of the sample game, stepped with scripted
// input, their world dumps compared with tests/game/play/golden/.
#include "tests/game/play/GoldenRun.h"

#include <fstream>
#include <sstream>

#include "common/log/Log.h"
#include "game/shell/Game.h"

using namespace tw_test;

namespace {
constexpr uint16_t kRight = kInputRight;

class GoldenRun : public GoldenRunTest {};
}

// The hero walks right: along the sample game's first stage, and off a
// ledge over a pit (falling out of the stage ends it) while a slime
// patrols the ledge behind it, turning at its far end before the hero sets
// off (a dying hero stops every chara).
TEST_F(GoldenRun, WalkingRight)
{
    StartSample("Field-1");
    ExpectGolden("walk", Run({{1, 600, kRight, 0}}, {60, 600}));
    PlainStage(30, 15, 8, 12);
    Solid(0, 9, 13, 14);
    Place(Enemy(), 3, 12);
    PlayStage.CopyHeaderFrom(Stage);
    Start();
    ExpectGolden("ledge", Run({{150, 600, kRight, 0}}, {60, 200, 600}));
}

// A time limit of 2 s kills the hero once, after 120 frames; a slime that
// was falling stands still from then on (a dying hero freezes the charas).
TEST_F(GoldenRun, TimeLimitKillsOnce)
{
    PlainStage(20, 15, 5, 12);
    Solid(0, 19, 13, 14);
    Place(Enemy(), 9, 2);
    PlayStage.CopyHeaderFrom(Stage);
    PlayStage.m_bTimeLimitOn = 1;
    PlayStage.m_nTimeLimit = 2;
    Start();
    const std::string before = Run({}, {119});
    EXPECT_EQ(0, Players.At(0)->m_bDead);
    EXPECT_EQ(1, Play().Outcome().TimeLimit());
    const double y = CharaList.Raw().front()->m_dY;
    const std::string at = Run({}, {120});
    EXPECT_EQ(1, Players.At(0)->m_bDead);
    EXPECT_EQ(0, Play().Outcome().TimeLimit());
    EXPECT_EQ(y, CharaList.Raw().front()->m_dY);
    const std::string after = Run({}, {600});
    EXPECT_EQ(y, CharaList.Raw().front()->m_dY);
    EXPECT_EQ(0, Play().Outcome().TimeLimit());
    ExpectGolden("time_limit", before + at + after);
}

// The screen scrolls right by itself and pushes the standing hero into a
// wall: pushed from both sides it dies with "Dead SP", the trace line of
// its contacts first and its previous position restored.
TEST_F(GoldenRun, AutoScrollSqueezeIsDeadSP)
{
    TempDir logs;
    const std::string log = logs.Path() + "/EC_Game.txt";
    SetErrorLog(1, log.c_str());
    RestartErrorLog();
    PlainStage(30, 15, 3, 12);
    Solid(0, 29, 13, 14);
    Solid(6, 6, 0, 12);
    PlayStage.CopyHeaderFrom(Stage);
    PlayStage.m_nScrollModeX = 1;
    PlayStage.m_nAutoScrollX = 30;
    Start();
    const std::string dumps = Run({}, {30, 60, 120});
    SetErrorLog(0, "");
    EXPECT_EQ(1, Players.At(0)->m_bDead);
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    const std::string trace = text.str();
    const size_t lrud = trace.find("Player[P1].LRUD = 1,1,");
    ASSERT_NE(std::string::npos, lrud) << trace;
    EXPECT_NE(std::string::npos, trace.find("Dead SP", lrud)) << trace;
    EXPECT_EQ(std::string::npos, trace.find("Dead 1")) << trace;
    const cGamePlayerChara& p = *Players.At(0);
    EXPECT_EQ(p.m_dPrevX, p.m_dX);
    ExpectGolden("squeeze", dumps);
}

// Hit levels 15, 10 and 1 run 5, 10 and 1 sub-steps a frame; a fall of
// three cells ends on the floor in each.
TEST_F(GoldenRun, HitLevelsGiveTheirSubSteps)
{
    const struct {
        int32_t level, steps;
    } levels[] = {{15, 5}, {10, 10}, {1, 1}};
    std::string all;
    for (const auto& l : levels) {
        PlainStage(20, 15, 5, 9);
        Solid(0, 19, 13, 14);
        PlayStage.CopyHeaderFrom(Stage);
        PlayStage.m_nHitLevel = l.level;
        Start();
        all += "== level " + std::to_string(l.level) + " ==\n" + Run({}, {1, 60});
        EXPECT_EQ(l.steps, Play().SubSteps()) << l.level;
        EXPECT_EQ(l.steps, Play().SubStep()) << l.level;
        EXPECT_EQ(60 * l.steps, Play().SubStepTotal()) << l.level;
        EXPECT_EQ(0, Players.At(0)->m_bAirborne) << l.level;
    }
    ExpectGolden("levels", all);
}

// The ground goes from under the standing hero: a jump (of fixed height)
// pressed 4 frames later still leaves the air (a hero counts as airborne only after 8
// frames without ground); pressed 12 frames later it does nothing.
TEST_F(GoldenRun, LateJumpAfterTheGroundWentAway)
{
    std::string all;
    for (int late : {4, 12}) {
        PlainStage(20, 15, 5, 10);
        Solid(5, 5, 11, 11);
        Solid(0, 19, 13, 14);
        // The hero's jump on Z as a jump of fixed height (kind 0).
        for (cEdFlow& f : Stage.m_PlacedCharas.At(0).m_Flows)
            for (cEdCommand& c : f.m_Commands)
                if (c.m_byKind == 10 && c.m_Params.Count() > 0)
                    c.m_Params.At(0) = 0;
        PlayStage.CopyHeaderFrom(Stage);
        Start();
        Run({}, {30});
        cGamePlayerChara& p = *Players.At(0);
        ASSERT_EQ(0, p.m_bAirborne);
        EditCell(Play().CellIndex(5 + kMapMargin, 11 + kMapMargin), [](cBlockCell& under) {
            under.m_Block.m_sGraphic = 0;
            under.m_Block.m_byBlockType = 0;
        });
        const int press = 30 + late;
        all += "== jump pressed " + std::to_string(late) + " frames after ==\n";
        all += Run({}, {press - 1});
        const double before = p.m_dY;
        all += Run({{press, press + 15, 0, 1}}, {press + 6});
        if (late == 4)
            EXPECT_LT(p.m_dY, before - 8) << "no late jump";
        else
            EXPECT_GT(p.m_dY, before) << "a jump in the air";
        all += Run({}, {120});
        EXPECT_EQ(0, p.m_bAirborne) << late;
    }
    ExpectGolden("late_jump", all);
}

// The hero jumps again after each landing: Z held for 20 frames, four times
// in a row. The flow that Z starts ends with its jump command while the hero
// is still in the air, and the next press must jump all the same.
TEST_F(GoldenRun, JumpsAgainAfterEveryLanding)
{
    PlainStage(20, 15, 5, 12);
    Solid(0, 19, 13, 14);
    PlayStage.CopyHeaderFrom(Stage);
    Start();
    std::vector<cKeySpan> keys;
    for (int press : {20, 80, 140, 200})
        keys.push_back({press, press + 19, 0, 1});
    std::string all = Run(keys, {19});
    const cGamePlayerChara& p = *Players.At(0);
    const double ground = p.m_dY;
    for (int press : {20, 80, 140, 200}) {
        all += Run(keys, {press + 18});
        EXPECT_LT(p.m_dY, ground - 64) << "no jump at frame " << press;
        all += Run(keys, {press + 59});
        EXPECT_EQ(0, p.m_bAirborne) << press;
        EXPECT_NEAR(ground, p.m_dY, 1.0) << press;
    }
    ExpectGolden("jumps", all);
}

// A stage that stores the status at its clear and a next area that takes it
// from the stock: the hero walks into a slime in the first area and starts
// the next one with the HP, SP and remaining time it cleared with (the
// items not carried come from its own definition).
TEST_F(GoldenRun, StatusCarriedIntoTheNextArea)
{
    SystemData.m_CarryOver.Raw().assign(kHeroPropertyCount, 0);
    for (int32_t i : {11, 12, 22})  // remaining HP, SP and time
        SystemData.m_CarryOver.At(i) = 1;
    const int32_t startKind = Game.m_nStartKind;
    Game.m_nStartKind = 3;  // free play of a stage without areas
    PlayData.m_bNumbered = 0;
    PlayData.m_bStockPresent = 0;
    PlainStage(20, 15, 3, 12);
    Solid(0, 19, 13, 14);
    Place(Enemy(), 9, 12);
    PlayStage.CopyHeaderFrom(Stage);
    PlayStage.m_bStatusToStock = 1;
    PlayStage.m_bTimeLimitOn = 1;
    PlayStage.m_nTimeLimit = 100;
    Start();
    const int32_t fullHp = Players.At(0)->m_nHp;
    Players.At(0)->m_nSp = 3;
    std::string dumps = "== area 1 ==\n" + Run({{1, 240, kRight, 0}}, {240});
    const int32_t hp = Players.At(0)->m_nHp, time = Play().Outcome().TimeLimit();
    ASSERT_LT(0, hp);
    ASSERT_LT(hp, fullHp);  // the slime hurt it
    Play().FinishStage();
    Game.m_nStartKind = startKind;
    // The next area, with its own time limit of 50 s.
    PlainStage(20, 15, 2, 12);
    Solid(0, 19, 13, 14);
    PlayStage.CopyHeaderFrom(Stage);
    PlayStage.m_bStatusFromStock = 1;
    PlayStage.m_bTimeLimitOn = 1;
    PlayStage.m_nTimeLimit = 50;
    Start();
    EXPECT_EQ(hp, Players.At(0)->m_nHp);
    EXPECT_EQ(3, Players.At(0)->m_nSp);
    EXPECT_EQ(time, Play().Outcome().TimeLimit());
    dumps += "== area 2 ==\n" + Run({}, {1});
    // Without the stage's setting the stock stays where it is.
    PlainStage(20, 15, 2, 12);
    Solid(0, 19, 13, 14);
    PlayStage.CopyHeaderFrom(Stage);
    PlayStage.m_bTimeLimitOn = 1;
    PlayStage.m_nTimeLimit = 50;
    Start();
    EXPECT_EQ(fullHp, Players.At(0)->m_nHp);
    EXPECT_EQ(50, Play().Outcome().TimeLimit());
    ExpectGolden("carried_status", dumps);
}
