// The sample hero's full jump in play is the one its records give
// (tests/tools/sample/HeroJump.h), which the sample's course check measures
// every stage against: walking right and holding Z over flat ground, it
// rises as high and lands as far on as the records say.
#include "tests/game/play/GoldenRun.h"

#include "tests/tools/sample/HeroJump.h"

using namespace tw_test;

namespace {
class HeroJumpTest : public GoldenRunTest {};
}

TEST_F(HeroJumpTest, PlayJumpsAsItsRecordsSay)
{
    PlainStage(40, 15, 2, 12);
    Solid(0, 39, 13, 14);
    PlayStage.CopyHeaderFrom(Stage);
    Start();
    cHeroJump jump;
    ASSERT_TRUE(jump.Compute(Hero(), PlayStage));
    // Walking from the first frame, Z held from frame 20 on.
    const std::vector<cKeySpan> keys = {{1, 120, kInputRight, 0}, {20, 70, 0, 1}};
    const cGamePlayerChara& p = *Players.At(0);
    Run(keys, {19});
    ASSERT_EQ(0, p.m_bAirborne);
    const double ground = p.m_dBottom, takeOff = p.m_dX;
    double top = ground, landing = -1;
    bool flew = false;
    for (int f = 20; f <= 100 && landing < 0; ++f) {
        Run(keys, {f});
        top = std::min(top, p.m_dBottom);
        flew = flew || p.m_bAirborne;
        if (flew && !p.m_bAirborne)
            landing = p.m_dX;
    }
    EXPECT_NEAR(jump.Apex(), ground - top, 0.5);
    // The feet meet the ground's cell a pixel below where they stood: the
    // landing comes within the frame that takes them there.
    ASSERT_GE(landing, 0);
    EXPECT_GE(landing - takeOff, jump.Down(-1) - 0.01);
    EXPECT_LE(landing - takeOff, jump.Down(-1) + jump.Walk() + 0.01);
}
