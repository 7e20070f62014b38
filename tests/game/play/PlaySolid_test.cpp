// Block charas as moving solid blocks: a chara walking or flying into one
// is stopped, one falling onto it stands and rides, one pressed from
// opposite sides is squeezed; riders move with their carrier; and in the
// frame a squeeze defeats a computer chara and kills the hero ("Dead 6").
#include <fstream>
#include <sstream>

#include "common/log/Log.h"
#include "tests/game/play/GoldenRun.h"

using namespace tw_test;

namespace {
class SolidContactTest : public GoldenRunTest {
protected:
    std::vector<cGameComChara*> m_Made;

    // A 30 x 15 stage with a floor on rows 13 and 14, one sub-step a frame;
    // walking computer charas 32 x 24.
    void SetUp() override
    {
        GoldenRunTest::SetUp();
        PlainStage(30, 15, 1, 12);
        Solid(0, 29, 13, 14);
        PlayStage.CopyHeaderFrom(Stage);
        PlayStage.m_nHitLevel = 1;
        PlayStage.m_nEnemyBlockWalkW = 32;
    }
    static cEdChara Def(int8_t block, int8_t flying)
    {
        cEdChara e = Enemy();
        e.m_Flows.clear();
        e.m_byCopies = 0;
        e.m_nHeldItem = -1;
        e.m_byBlock = block;
        e.m_byFlying = flying;
        return e;
    }
    // A computer chara (a block chara when block) whose hit box is at map
    // (x, y) having moved by (vx, vy) in this sub-step.
    cGameComChara* Make(int8_t block, double x, double y, double vx = 0, double vy = 0, int8_t flying = 0)
    {
        Play().SummonChara(64, 64, 0, 1, 0, Def(block, flying));
        cGameComChara* c = CharaList.Raw().back();
        Put(*c, x, y, vx, vy);
        m_Made.push_back(c);
        return c;
    }
    static void Put(cGameChara& c, double x, double y, double vx, double vy)
    {
        c.m_dX = x - vx;
        c.m_dY = y - vy;
        c.ClampX(2);
        c.ClampY(2);
        c.SavePrevPos();
        c.m_dX = x;
        c.m_dY = y;
        c.ClampX(2);
        c.ClampY(2);
        c.m_dVX = vx;
        c.m_dVY = vy;
    }
    void RemoveMade()
    {
        for (cGameComChara* c : m_Made)
            Play().DetachChara(c);
        m_Made.clear();
    }
};

// One block chara given by its top-left corner on the map and its speed.
struct cBlockAt {
    double x, y, vx, vy;
};
}

TEST_F(SolidContactTest, WalkingCharasAgainstBlockCharas)
{
    Start();
    const struct {
        const char* what;
        std::vector<cBlockAt> blocks;
        double x, y, vx, vy;  // the walker (32 x 24) after its move
        int32_t presetDown;   // the map's floor under it already
        int32_t answer;
        double xAfter, yAfter;
        int32_t l, r, u, d, riding, pushed;
    } cases[] = {
        // Right into a resting block chara whose left edge is at 520: 520 - 32 - 0.5.
        {"walks right into one", {{520, 500, 0, 0}}, 490, 500, 2, 0, 0, 0, 487.5, 500, 0, 1, 0, 0, 0, 1},
        {"walks left into one", {{520, 500, 0, 0}}, 550, 500, -2, 0, 0, 0, 552.5, 500, 1, 0, 0, 0, 0, 1},
        {"lands on one", {{520, 500, 0, 0}}, 524, 479, 0, 1.5, 0, 0, 524, 476, 0, 0, 0, 0, 1, 0},
        {"lands on one falling fast", {{520, 500, 0, 0}}, 524, 489, 0, 13, 0, 0, 524, 476, 0, 0, 0, 0, 1, 0},
        {"lands on one that rises", {{520, 500, 0, -1}}, 524, 479, 0, 1.5, 0, 0, 524, 476, 0, 0, 0, 1, 1, 0},
        {"hits its head from below", {{520, 500, 0, 0}}, 524, 529, 0, -3, 0, 0, 524, 532, 0, 0, 0, 0, 0, 0},
        {"pressed onto the ground from above", {{520, 500, 0, 3}}, 524, 529, 0, 0, 1, 2, 524, 532, 0, 0, 1, 1, 0, 0},
        {"pressed from both sides while standing on one",
         {{600, 523, 0, 0}, {570, 492, 0, 0}, {630, 492, 0, 0}}, 600, 500, 0, 0, 0, 2, 597.5, 500, 1, 1, 0, 0, 0, 1},
        {"between two at its sides only: under the first", {{570, 505, 0, 0}, {630, 505, 0, 0}}, 600, 500, 0, 0, 0,
         0, 600, 537, 0, 0, 0, 0, 0, 0},
        {"between two holding all its corners: pushed out", {{570, 492, 0, 0}, {630, 492, 0, 0}}, 600, 500, 0, 0, 0,
         2, 600, 524, 0, 0, 0, 0, 0, 0},
        {"a block chara elsewhere", {{700, 500, 0, 0}}, 600, 500, 2, 0, 0, 0, 600, 500, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        for (const cBlockAt& b : c.blocks)
            Make(1, b.x, b.y, b.vx, b.vy);
        cGameComChara* w = Make(0, c.x, c.y, c.vx, c.vy);
        w->m_dAX = 1;
        w->m_bDown = c.presetDown;
        Play().UpdateActivation();
        EXPECT_EQ(c.answer, Play().SolidContact(*w)) << c.what;
        EXPECT_DOUBLE_EQ(c.xAfter, w->m_dX) << c.what;
        EXPECT_DOUBLE_EQ(c.yAfter, w->m_dY) << c.what;
        EXPECT_EQ(c.l, w->m_bLeft) << c.what;
        EXPECT_EQ(c.r, w->m_bRight) << c.what;
        EXPECT_EQ(c.u, w->m_bUp) << c.what;
        EXPECT_EQ(c.d, w->m_bDown) << c.what;
        EXPECT_EQ(c.riding, w->m_bRiding) << c.what;
        EXPECT_EQ(c.pushed, w->m_bPushed) << c.what;
        if (c.pushed)
            EXPECT_EQ(0, w->m_dAX) << c.what;
        if (c.riding) {
            EXPECT_EQ(0, w->m_dVY) << c.what;
            EXPECT_EQ(0, w->m_bAirborne) << c.what;
            EXPECT_EQ(m_Made.front()->m_nId, w->m_nCarrierId) << c.what;
        }
        RemoveMade();
    }
}

TEST_F(SolidContactTest, FlyingCharasByBlockMode)
{
    Start();
    const struct {
        const char* what;
        int8_t moveType;  // 1 through blocks, 2 collide, 3 destroyed
        double blockVX, vx;
        int32_t answer;
        double xAfter;
        int32_t r, pushed;
    } cases[] = {
        {"collides: stopped at its left edge", 2, 0, 2, 0, 520 - 16, 1, 1},
        {"collides, it moves away: let go", 2, 3, 0, 0, 506, 0, 0},
        {"collides, it moves away, followed: stopped", 2, 3, 2, 0, 520 - 16, 1, 1},
        {"destroyed by it", 3, 0, 2, 2, 506, 1, 0},
        {"passes through", 1, 0, 2, 0, 506, 0, 0},
    };
    for (const auto& c : cases) {
        Make(1, 520, 500, c.blockVX, 0);
        cGameComChara* f = Make(0, 506, 508, c.vx, 0, c.moveType);
        ASSERT_EQ(16, f->m_nWidth);
        Play().UpdateActivation();
        EXPECT_EQ(c.answer, Play().SolidContact(*f)) << c.what;
        EXPECT_DOUBLE_EQ(c.xAfter, f->m_dX) << c.what;
        EXPECT_EQ(c.r, f->m_bRight) << c.what;
        EXPECT_EQ(c.pushed, f->m_bPushed) << c.what;
        RemoveMade();
    }
}

TEST_F(SolidContactTest, RidersMoveWithTheirCarrier)
{
    Start();
    cGamePlayerChara& hero = *Players.At(0);
    for (int8_t carrierFlies = 0; carrierFlies < 2; ++carrierFlies) {
        cGameComChara* k = Make(1, 520, 600, 0, 0, carrierFlies ? 1 : 0);
        k->m_bAirborne = 0;
        const size_t ridden = WatchTrigger(*k, 16);
        const size_t riddenByAny = WatchTrigger(*k, 17);
        Put(hero, 524, 600 - hero.m_nHeight + 2, 0, 2);
        hero.m_bRiding = 0;
        Play().UpdateActivation();
        ASSERT_EQ(0, Play().SolidContact(hero)) << int(carrierFlies);
        ASSERT_EQ(1, hero.m_bRiding);
        EXPECT_EQ(1, k->m_Flows[ridden].m_bRunning);
        EXPECT_EQ(1, k->m_Flows[riddenByAny].m_bRunning);
        // The carrier moves 3 right and 2 up; the rider is handed that move
        // on x, and on y only when the carrier flies.
        k->m_dX += 3;
        k->m_dY -= 2;
        k->ClampX(2);
        k->ClampY(2);
        hero.m_dVX = 0.5;
        hero.m_dVY = 0;
        Play().MoveWithCarrier(hero);
        EXPECT_DOUBLE_EQ(3.5, hero.m_dVX) << int(carrierFlies);
        EXPECT_DOUBLE_EQ(carrierFlies ? -2 : 0, hero.m_dVY) << int(carrierFlies);
        // Still on it after the move: it stays the carrier, remembered anew.
        hero.m_dX += hero.m_dVX;
        hero.m_dY = k->m_dY - hero.m_nHeight;
        hero.ClampX(2);
        hero.ClampY(2);
        hero.m_dVY = 0;
        hero.SavePrevPos();
        EXPECT_EQ(0, Play().SolidContact(hero));
        EXPECT_EQ(1, hero.m_bRiding);
        EXPECT_DOUBLE_EQ(523, hero.m_dCarrierX);
        // Carried off the edge of it: riding ends.
        k->m_dX += 100;
        k->ClampX(2);
        hero.SavePrevPos();
        EXPECT_EQ(0, Play().SolidContact(hero));
        EXPECT_EQ(0, hero.m_bRiding);
        RemoveMade();
    }
}

TEST_F(SolidContactTest, CornersInsideBlockCharasPushOut)
{
    Start();
    Make(1, 500, 500);
    Make(1, 532, 500);
    cGameComChara* w = Make(0, 600, 600);
    Play().UpdateActivation();
    const struct {
        const char* what;
        double x, y;    // the walker now
        cRectD before;  // its rectangle at the start of the contact
        int32_t answer;
    } cases[] = {
        {"inside one", 500, 504, {600, 600, 631, 623}, 1},
        {"across the two", 516, 504, {600, 600, 631, 623}, 1},
        {"one corner out", 540, 504, {600, 600, 631, 623}, 0},
        {"out now, inside before", 600, 600, {510, 504, 541, 527}, 1},
        {"the lower corners are a pixel above the bottom", 500, 509, {600, 600, 631, 623}, 1},
    };
    for (const auto& c : cases) {
        w->m_dX = c.x;
        w->m_dY = c.y;
        w->ClampX(2);
        w->ClampY(2);
        EXPECT_EQ(c.answer, Play().PushOutOfBlockCharas(*w, c.before)) << c.what;
    }
    // Blocked by a solid chara: where a summon would be refused.
    EXPECT_EQ(1, Play().IsBlockedBySolidChara(*w));
    w->m_dX = 700;
    w->ClampX(2);
    EXPECT_EQ(0, Play().IsBlockedBySolidChara(*w));
}

// In the frame: a block chara falling onto a walker on the ground
// defeats it; one falling onto the hero kills it with "Dead 6".
TEST_F(SolidContactTest, SqueezeDefeatsAComputerCharaAndKillsTheHero)
{
    TempDir logs;
    const std::string log = logs.Path() + "/EC_Game.txt";
    SetErrorLog(1, log.c_str());
    RestartErrorLog();
    Stage.m_PlacedCharas.Raw().front().m_sCellX = 3;
    Place(Def(1, 0), 3, 9);
    Place(Def(0, 0), 10, 12);
    Place(Def(1, 0), 10, 11);
    PlayStage.CopyHeaderFrom(Stage);
    Start();
    cGameComChara* walker = *std::next(CharaList.Raw().begin());
    Run({}, {10});
    EXPECT_EQ(1, walker->m_bDead);
    EXPECT_EQ(0, Players.At(0)->m_bDead);
    Run({}, {60});
    SetErrorLog(0, "");
    EXPECT_EQ(1, Players.At(0)->m_bDead);
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(std::string::npos, text.str().find("Dead 6")) << text.str();
    EXPECT_EQ(std::string::npos, text.str().find("Dead SP")) << text.str();
}
