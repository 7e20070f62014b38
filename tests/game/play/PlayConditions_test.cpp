// Start conditions of kinds 5 (status flags, auto-scroll), 6 (facing,
// footing, on screen) and 7 (distance bands and circle) for a chara, player
// 1 and a target.
#include "game/play/PlayConditions.h"
#include "tests/game/play/PlayFlowSupport.h"

using namespace tw_test;

namespace {
// Checks which start conditions hold for a summoned chara whose position, size and facing are
// fixed by hand, so that the expected edges can be worked out in pixels. A fixture helper places
// the chara, another sets player 1's rectangle, and each test builds conditions with KindCondition
// and passes them to CheckCondition together with the chara. Tables cover the plain cases; the
// checks after them change one piece of state at a time, so their order matters.
class PlayConditionsTest : public PlayFlowTest {
protected:
    // A chara at map x 100 + margin, 32 x 32, screen at the origin, facing right.
    cGameComChara* Placed()
    {
        cGameComChara* c = Chara();
        // With the scroll position at zero, map and screen coordinates agree, which the pixel
        // limits in the distance table rely on.
        Play().Screen().AxisX().m_dPos = Play().Screen().AxisY().m_dPos = 0;
        c->m_dX = 100;
        c->m_dY = 200;
        c->m_nWidth = c->m_nHeight = 32;
        c->m_nDrawOffsetX = c->m_nDrawOffsetY = 0;
        c->m_nDrawWidth = c->m_nDrawHeight = 32;
        c->m_nFacing = 1;
        return c;
    }
    // Player 1's screen rectangle on x (y kept level with the chara).
    static cGamePlayerChara& Other(int32_t left, int32_t right, int32_t inset = 0)
    {
        cGamePlayerChara& p = *Players.At(0);
        // Rows 200 to 231 are the chara's own 32 rows, so only the horizontal gap can decide a
        // case.
        p.m_rcScreen = cRectI{left, 200, right, 231};
        p.m_nDrawOffsetX = inset;
        return p;
    }
};

TEST_F(PlayConditionsTest, DistanceBandsAroundTheChara)
{
    // The chara's screen extent is 100..131: centre 116, end 132.
    struct {
        const char* name;
        // Mode 0 takes either side, 1 the side faced and 2 the back; operator 0 asks for inside
        // the band, 1 for outside.
        int8_t mode, op;
        // One hbl is 16 dots, so a band of 1 reaches 132 + 16 = 148. An inset of 4 moves a left
        // edge of 145 to 149, just out of reach.
        int32_t hbl, facing, left, right, inset;
        bool want;
    } cases[] = {
        {"横 1 hbl reaches 148", 0, 0, 1, 1, 148, 170, 0, true},
        {"横 1 hbl not 149", 0, 0, 1, 1, 149, 170, 0, false},
        {"横 outside", 0, 1, 1, 1, 149, 170, 0, true},
        {"横 0: the chara's own extent", 0, 0, 0, 1, 132, 140, 0, true},
        {"横 0: beyond it", 0, 0, 0, 1, 133, 140, 0, false},
        {"横 0 left side", 0, 0, 0, 1, 60, 99, 0, false},
        {"inset narrows the other", 0, 0, 1, 1, 145, 170, 4, false},
        {"inset still inside", 0, 0, 1, 1, 140, 170, 4, true},
        {"前 facing right: ahead", 1, 0, 1, 1, 140, 170, 0, true},
        {"前 facing right: behind", 1, 0, 1, 1, 60, 99, 0, false},
        {"前 facing left: behind the back", 1, 0, 1, 0, 140, 170, 0, false},
        {"前 facing left: ahead", 1, 0, 1, 0, 90, 99, 0, true},
        {"後 facing right", 2, 0, 1, 1, 90, 99, 0, true},
        {"後 facing left", 2, 0, 1, 0, 140, 170, 0, true},
        {"operator 2 never", 0, 2, 1, 1, 110, 120, 0, false},
        {"mode 7 never", 7, 0, 1, 1, 110, 120, 0, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        cGameComChara* c = Placed();
        c->m_nFacing = k.facing;
        Other(k.left, k.right, k.inset);
        EXPECT_EQ(k.want, CheckCondition(KindCondition(7, 0, 0, k.op, k.hbl, k.mode), c));
    }
}

TEST_F(PlayConditionsTest, DistanceCircleAndMissingTarget)
{
    cGameComChara* c = Placed();
    cGamePlayerChara& p = *Players.At(0);
    p.m_nWidth = p.m_nHeight = 32;
    // Equal heights and sizes leave dx as the whole distance between the two; the radius of 2 hbl
    // is 32 dots, and exactly 32 still counts as inside.
    p.m_dY = c->m_dY;
    for (double dx : {32.0, 32.5}) {
        p.m_dX = c->m_dX + dx;
        EXPECT_EQ(dx <= 32.0, CheckCondition(KindCondition(7, 0, 0, 0, 2, 6), c)) << dx;
        EXPECT_EQ(dx > 32.0, CheckCondition(KindCondition(7, 0, 0, 1, 2, 6), c)) << dx;
    }
    // Subject "ターゲット" on a chara without a target: false either way.
    c->m_lpTarget = nullptr;
    EXPECT_FALSE(CheckCondition(KindCondition(7, 1, 0, 0, 2, 6), c));
    EXPECT_FALSE(CheckCondition(KindCondition(7, 1, 0, 1, 2, 6), c));
    c->m_lpTarget = &p;
    // Player 1 still stands 32.5 dots away from the last loop pass, so the outside test holds once
    // there is a target.
    EXPECT_TRUE(CheckCondition(KindCondition(7, 1, 0, 1, 2, 6), c));
}

TEST_F(PlayConditionsTest, StatusFlagsAndStates)
{
    cGameComChara* c = Placed();
    // Differs from the 0 expected of the target, so reading the wrong chara's byte would fail that
    // case.
    c->m_Def.m_byFlying = 2;
    c->m_Def.m_byGiant = 3;
    // Only the horizontal axis scrolls by itself, which tells items 0 and 1 apart.
    Play().Screen().AxisX().m_bAuto = 1;
    struct {
        const char* name;
        cEdCondition cond;
        bool want;
    } cases[] = {
        {"flying byte == 2", KindCondition(5, 0, 3, 0, 2), true},
        {"size multiplier >= 4", KindCondition(5, 0, 5, 2, 4), false},
        {"消滅 item never", KindCondition(5, 0, 0, 0, 0), false},
        {"target's flying byte", KindCondition(5, 1, 3, 0, 0), true},
        {"horizontal auto-scroll on", KindCondition(5, 2, 0, 0, 1), true},
        {"vertical auto-scroll off", KindCondition(5, 2, 1, 0, 1), false},
        {"system item 2 never", KindCondition(5, 2, 2, 0, 0), false},
        {"facing right", KindCondition(6, 0, 1, 0), true},
        {"facing left negated", KindCondition(6, 0, 0, 1), true},
        {"facing left, operator 3 keeps", KindCondition(6, 0, 0, 3), false},
        {"in the air: not on a block", KindCondition(6, 0, 2, 0), false},
        {"on screen by the activation mark", KindCondition(6, 0, 3, 0), false},
        {"item 4 never", KindCondition(6, 0, 4, 0), false},
    };
    for (const auto& k : cases)
        EXPECT_EQ(k.want, CheckCondition(k.cond, c)) << k.name;
    // All three marks must be clear for the chara to count as standing on a block; setting the
    // flying mark alone undoes it.
    c->m_bAirborne = 0;
    c->m_bJumping = 0;
    c->m_bFlying = 0;
    EXPECT_TRUE(CheckCondition(KindCondition(6, 0, 2, 0), c));
    c->m_bFlying = 1;
    EXPECT_FALSE(CheckCondition(KindCondition(6, 0, 2, 0), c));
    // The position was within the screen all along, yet the condition turns true only with this
    // mark.
    c->m_bOnScreen = 1;
    EXPECT_TRUE(CheckCondition(KindCondition(6, 0, 3, 0), c));
    c->m_lpTarget = nullptr;
    // Operator 1 negates the facing test, but a missing target still gives false, not a negated
    // false.
    EXPECT_FALSE(CheckCondition(KindCondition(6, 1, 1, 1), c));
}
}
