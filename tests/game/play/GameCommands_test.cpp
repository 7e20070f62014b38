// "ステータスの操作2": the status switches of a chara or of its target, the
// hero-only flying switch, the size and the system's auto-scroll switches,
// as flow commands and as item commands.
#include <functional>

#include "game/play/GameCommands.h"
#include "tests/game/play/PlayFlowSupport.h"

using namespace tw_test;

namespace {
cEdCommand Status2(int32_t subject, int32_t item, int32_t value)
{
    cEdCommand c;
    c.m_byKind = 23;
    c.m_Params = {subject, item, value};
    return c;
}

class GameCommandsTest : public PlayFlowTest {};
}

TEST_F(GameCommandsTest, StatusSwitchesOfTheCharaOrItsTarget)
{
    using Check = std::function<int32_t(cGameComChara&, cGamePlayerChara&)>;
    const struct {
        const char* what;
        int32_t subject, item, value;
        bool targetsPlayer;
        Check check;
        int32_t want;
        int32_t deadCheck;
    } cases[] = {
        {"vanish: a computer chara is asked to go", 0, 0, 0, false, [](auto& c, auto&) { return c.m_bVanish; }, 1, 0},
        {"vanish on the target player: its HP is gone", 1, 0, 0, true, [](auto&, auto& p) { return p.m_nHp; }, 0, 1},
        {"transparent", 0, 1, 1, false, [](auto& c, auto&) { return int32_t{c.m_Def.m_bTransparent}; }, 1, 0},
        {"fixed direction off", 0, 2, 0, false, [](auto& c, auto&) { return int32_t{c.m_Def.m_bFixedDirection}; }, 0, 0},
        {"invincible, shots pass", 0, 4, 2, false, [](auto& c, auto&) { return int32_t{c.m_Def.m_byInvincible}; }, 2, 0},
        {"flying: not for a computer chara", 0, 3, 1, false, [](auto& c, auto&) { return c.m_bFlying; }, 0, 0},
        {"flying on the target player", 1, 3, 1, true, [](auto&, auto& p) { return p.m_bFlying; }, 1, 0},
        {"giant 2: twice the width", 0, 5, 2, false, [](auto& c, auto&) { return c.m_nWidth / c.m_nBaseWidth; }, 2, 0},
        {"giant 0 is no size: left as it was", 0, 5, 0, false, [](auto& c, auto&) { return int32_t{c.m_Def.m_byGiant}; }, 1, 0},
        {"follows the auto scroll", 0, 6, 1, false, [](auto& c, auto&) { return c.m_bScrollSync; }, 1, 0},
        {"no target: nothing", 1, 1, 1, false, [](auto& c, auto&) { return int32_t{c.m_Def.m_bTransparent}; }, 0, 0},
    };
    for (const auto& t : cases) {
        cGameComChara* c = Chara();
        ASSERT_NE(nullptr, c);
        cGamePlayerChara& p = *Play().Player1();
        c->m_Def.m_bTransparent = 0;
        c->m_Def.m_bFixedDirection = 1;
        c->m_lpTarget = t.targetsPlayer ? &p : nullptr;
        p.m_nHp = 5;
        Play().m_bDeadCheck = 0;
        DoStatusOperation2(*c, Status2(t.subject, t.item, t.value));
        EXPECT_EQ(t.want, t.check(*c, p)) << t.what;
        EXPECT_EQ(t.deadCheck, Play().m_bDeadCheck) << t.what;
        if (p.m_bFlying)
            p.SetPlayerMoveType(0, 1);
        Play().RemoveChara(c);
    }
}

TEST_F(GameCommandsTest, SystemSwitchesTheAutoScrollOfAnAxis)
{
    PlayStage.m_nAutoScrollX = 10;
    cGameComChara* c = Chara();
    DoStatusOperation2(*c, Status2(2, 0, 1));
    EXPECT_EQ(1, PlayStage.m_nScrollModeX);
    EXPECT_EQ(1, Play().m_AxisX.m_bAuto);
    EXPECT_DOUBLE_EQ(1.0, Play().m_AxisX.m_dAutoSpeed);
    DoStatusOperation2(*c, Status2(2, 0, 0));
    EXPECT_EQ(0, Play().m_AxisX.m_bAuto);
    EXPECT_DOUBLE_EQ(0.0, Play().m_AxisX.m_dAutoSpeed);
    // The flow command and the item command reach the same body.
    AddFlowOf(*c, 0, {{23, 0, false, {2, 1, 1}}});
    c->m_Flows.back().Start(*c);
    c->RunFlows(0);
    EXPECT_EQ(1, Play().m_AxisY.m_bAuto);
    cCheckedVector<cEdCommand> list;
    cEdCommand item = Status2(2, 1, 0);
    item.m_bItemCommand = 1;
    item.m_byKind = 8;
    list.push_back(item);
    EXPECT_EQ(0, Play().Player1()->RunItemCommands(list));
    EXPECT_EQ(0, Play().m_AxisY.m_bAuto);
}
