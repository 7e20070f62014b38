// Golden runs of flows in the play frame: an enemy whose 常時 flow waits
// one second and jumps, and a special move of the hero started by the key
// sequence down, right, Z from scripted input.
#include "tests/game/play/GoldenRun.h"

#include <algorithm>

#include "game/data/records/EdFlow.h"

using namespace tw_test;

namespace {
class FlowGoldenRun : public GoldenRunTest {
protected:
    static cEdCommand Command(int8_t kind, int16_t time, std::initializer_list<int32_t> params = {})
    {
        cEdCommand c;
        c.m_byKind = kind;
        c.m_sTime = time;
        for (int32_t p : params)
            c.m_Params.push_back(p);
        return c;
    }
    static cEdKeyCond Pressed(int32_t key)
    {
        cEdKeyCond k;
        k.m_KeyStates.At(key) = 1;
        k.m_bPressAnyLength = 1;
        return k;
    }
    // Some line of the dump that begins with `who` holds `text`.
    static bool Shows(const std::string& dump, const char* who, const char* text)
    {
        size_t at = 0;
        while (at < dump.size()) {
            const size_t end = std::min(dump.find('\n', at), dump.size());
            const std::string line = dump.substr(at, end - at);
            if (line.rfind(who, 0) == 0 && line.find(text) != std::string::npos)
                return true;
            at = end + 1;
        }
        return false;
    }
};
}

// 常時: wait 1 s (10 tenths), then a fixed jump of 4 hbl. With N = 10 the
// wait takes 600 sub-steps from the first pass of frame 1, so the jump
// command starts in the first sub-step of frame 61. The enemy leaves the
// ground only in frame 62: a computer chara jumps only while its airborne
// counter is 0, and a standing one's counter runs up between landings (its
// bottom edge rests on the last pixel above the block and sinks into it
// again under gravity), so the command waits for the sub-step after the
// next landing.
TEST_F(FlowGoldenRun, EnemyWaitsOneSecondThenJumps)
{
    PlainStage(20, 15, 2, 12);
    Solid(0, 19, 13, 14);
    cEdChara enemy = Enemy();
    enemy.m_byCopies = 0;
    enemy.m_Flows.clear();
    cEdFlow flow;
    flow.m_byTrigger = 0;
    flow.m_Commands.push_back(Command(1, 10));
    flow.m_Commands.push_back(Command(10, 0, {0, 0, 4, 0, 0}));
    enemy.m_Flows.push_back(flow);
    Place(enemy, 8, 12);
    PlayStage.CopyHeaderFrom(Stage);
    PlayStage.m_nHitLevel = 10;
    Start();
    ASSERT_EQ(10, Play().SubSteps());
    const std::string before = Run({}, {60});
    const cGameComChara& c = *CharaList.Raw().front();
    const cGameCommand& jump = c.m_Flows[0].m_Commands[1];
    EXPECT_EQ(0, jump.m_nStepCount);
    const std::string started = Run({}, {61});
    EXPECT_EQ(10, jump.m_nStepCount);
    EXPECT_EQ(0, c.m_bJumping);
    EXPECT_NE(0, c.m_nAirCount);
    const std::string at = Run({}, {62});
    EXPECT_EQ(1, c.m_bJumping);
    EXPECT_LT(c.m_dVY, 0);
    ExpectGolden("wait_jump", before + started + at + Run({}, {70}));
}

// The hero's only flow: 常時 with the key conditions ↓, →, Z (leniency 3),
// a wait of 0.1 s. Down on frames 10-12, right on 14-16 after a gap of one
// frame, Z held on 17-26: the flow starts on frame 17, once for the hold.
TEST_F(FlowGoldenRun, KeySequenceStartsASpecialMove)
{
    PlainStage(20, 15, 2, 12);
    Solid(0, 19, 13, 14);
    Stage.m_PlacedCharas.clear();
    cEdChara hero = Hero();
    hero.m_Flows.clear();
    cEdFlow move;
    move.m_byTrigger = 0;
    move.m_byKeyTolerance = 3;
    move.m_KeyConds.push_back(Pressed(4));
    move.m_KeyConds.push_back(Pressed(2));
    move.m_KeyConds.push_back(Pressed(11));
    move.m_Commands.push_back(Command(1, 1));
    hero.m_Flows.push_back(move);
    Place(hero, 2, 12);
    PlayStage.CopyHeaderFrom(Stage);
    PlayStage.m_nHitLevel = 10;
    Start();
    const std::vector<cKeySpan> keys = {{10, 12, kInputDown, 0}, {14, 16, kInputRight, 0}, {17, 26, 0, 1}};
    const std::string before = Run(keys, {16});
    EXPECT_TRUE(Shows(before, "player", "flow - cmd -"));
    const std::string at = Run(keys, {17});
    EXPECT_TRUE(Shows(at, "player", "flow 0 cmd 0"));
    // Its 60 sub-steps end in frame 22; the held Z does not start it again.
    const std::string running = Run(keys, {21});
    EXPECT_TRUE(Shows(running, "player", "flow 0 cmd 0"));
    const std::string after = Run(keys, {22, 26});
    EXPECT_FALSE(Shows(after, "player", "flow 0"));
    ExpectGolden("special_move", before + at + running + after);
}
