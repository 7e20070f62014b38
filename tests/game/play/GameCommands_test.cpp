// "ステータスの操作2": the status switches of a chara or of its target, the
// hero-only flying switch, the size and the system's auto-scroll switches,
// as flow commands and as item commands.
#include <algorithm>
#include <cmath>
#include <functional>

#include "game/data/records/EdMove.h"
#include "game/play/GameCommands.h"
#include "tests/game/play/PlayFlowSupport.h"

using namespace tw_test;

namespace {
// Builds the command as a flow holds it: kind 23 with its three numbers in m_Params. Subject 0 is
// the chara, 1 its target and 2 the system; the item picks the switch within that subject, so item
// 1 is transparency for a chara but the Y axis for the system.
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
    // Each check reads its result from either the computer chara or the hero, whichever the case
    // acts on. Narrow fields are widened to int32_t so that one signature fits them.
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
    // Each case gets a fresh computer chara, but the hero is shared by the whole table, so
    // whatever a case changes on it has to be put back.
    for (const auto& t : cases) {
        cGameComChara* c = Chara();
        ASSERT_NE(nullptr, c);
        cGamePlayerChara& p = *Play().Player1();
        // The two flags start opposite to what their cases expect (transparent from 0 to 1, fixed
        // direction from 1 to 0), so a command that did nothing would fail. The case without a
        // target relies on the same 0 staying 0.
        c->m_Def.m_bTransparent = 0;
        c->m_Def.m_bFixedDirection = 1;
        c->m_lpTarget = t.targetsPlayer ? &p : nullptr;
        // The vanish case on the hero takes its HP to 0, so the HP is refilled before each
        // command.
        p.m_nHp = 5;
        // The mark that the hero's vanish case leaves would otherwise be counted as a death in the
        // cases after it.
        Play().Outcome().ClearDeathMark();
        DoStatusOperation2(*c, Status2(t.subject, t.item, t.value));
        EXPECT_EQ(t.want, t.check(*c, p)) << t.what;
        EXPECT_EQ(t.deadCheck, Play().Outcome().DeathsMarked()) << t.what;
        // The flying case leaves the hero in the air; it is set back to its other move type before
        // the next case uses it.
        if (p.m_bFlying)
            p.SetPlayerMoveType(0, 1);
        Play().DetachChara(c);
    }
}

TEST_F(GameCommandsTest, SystemSwitchesTheAutoScrollOfAnAxis)
{
    // The stage's setting of 10 must come out as an axis speed of 1.0 once the switch is on.
    PlayStage.m_nAutoScrollX = 10;
    cGameComChara* c = Chara();
    DoStatusOperation2(*c, Status2(2, 0, 1));
    EXPECT_EQ(1, PlayStage.m_nScrollModeX);
    EXPECT_EQ(1, Play().Screen().AxisX().m_bAuto);
    EXPECT_DOUBLE_EQ(1.0, Play().Screen().AxisX().m_dAutoSpeed);
    // Switching off has to clear the speed as well as the flag.
    DoStatusOperation2(*c, Status2(2, 0, 0));
    EXPECT_EQ(0, Play().Screen().AxisX().m_bAuto);
    EXPECT_DOUBLE_EQ(0.0, Play().Screen().AxisX().m_dAutoSpeed);
    // The flow command and the item command reach the same body.
    AddFlowOf(*c, 0, {{23, 0, false, {2, 1, 1}}});
    // The flow's parameters {2, 1, 1} switch the Y axis on, which the item command further down
    // then has to undo.
    c->m_Flows.back().Start(*c);
    c->RunFlows(0);
    EXPECT_EQ(1, Play().Screen().AxisY().m_bAuto);
    cCheckedVector<cEdCommand> list;
    cEdCommand item = Status2(2, 1, 0);
    item.m_bItemCommand = 1;
    // As an item command the same operation has kind 8 instead of 23; the parameters keep their
    // order.
    item.m_byKind = 8;
    list.push_back(item);
    // The hero runs the list here, not the chara that ran the flow: a system switch does not
    // depend on who runs it.
    EXPECT_EQ(0, Play().Player1()->RunItemCommands(list));
    EXPECT_EQ(0, Play().Screen().AxisY().m_bAuto);
}

namespace {
// Mode 0 goes from the chara itself by direction and distance, 1 does so from its target, and 2
// goes to a point given in cells plus dots. For a point, coords 0 counts from the chara and 2 from
// the screen.
cEdCommand Warp(int8_t mode, int8_t direction, int16_t distance, int8_t coords = 0, int16_t cx = 0, int16_t cy = 0,
                int16_t dotX = 0, int16_t dotY = 0, int8_t mirrorX = 0)
{
    cEdCommand c;
    c.m_byKind = 20;
    c.m_pMove.reset(new cEdMove);
    cEdMove& m = *c.m_pMove;
    m.m_byTargetMode = mode;
    m.m_byDirection = direction;
    m.m_sDistance = distance;
    m.m_byCoordMode = coords;
    m.m_sTargetX = cx;
    m.m_sTargetY = cy;
    m.m_sTargetXDot = dotX;
    m.m_sTargetYDot = dotY;
    m.m_bMirrorX = mirrorX;
    return c;
}
}

TEST_F(GameCommandsTest, WarpsByDirectionToAPointOrNotAtAll)
{
    // A solid block on stage cell (11, 8), right of where the charas stand.
    EditCell(Play().CellIndex(11 + kMapMargin, 8 + kMapMargin), [](cBlockCell& wall) {
        wall.m_Block.m_sGraphic = 1;
        wall.m_Block.m_byBlockType = 1;
    });
    // One hbl is 16 pixels and a cell 32. From cell 8, 6 hbl right is 96 pixels, which lands on
    // the wall in cell 11, while 2 hbl ends in cell 9, short of it. The relative point (1, -2)
    // with dots (3, 4) gives 32 + 3 = 35 and -64 + 4 = -60. For the pinned case dx and dy are not
    // read.
    const struct {
        const char* what;
        cEdCommand cmd;
        int32_t facing;
        double dx, dy;  // from where the chara was
        int32_t pinned;
    } cases[] = {
        {"2 hbl right", Warp(0, 3, 2), 0, 32, 0, 0},
        {"2 hbl down-left", Warp(0, 9, 2), 0, -32 / std::sqrt(2.0), 32 / std::sqrt(2.0), 0},
        {"into the wall: stays", Warp(0, 3, 6), 0, 0, 0, 0},
        {"from its target without one: stays", Warp(1, 3, 2), 0, 0, 0, 0},
        {"relative cells and dots", Warp(2, 0, 0, 0, 1, -2, 3, 4), 0, 35, -60, 0},
        {"relative, mirrored when facing right", Warp(2, 0, 0, 0, 1, 0, 0, 0, 1), 1, -32, 0, 0},
        {"out of the stage: stays", Warp(2, 0, 0, 0, -40, 0), 0, 0, 0, 0},
        {"on the screen: pinned there", Warp(2, 0, 0, 2, 2, 3), 0, 0, 0, 1},
    };
    for (const auto& c : cases) {
        cGameComChara* ch = Chara(8 * 32, 8 * 32);
        ASSERT_NE(nullptr, ch);
        ch->m_bFlying = 1;  // no ground to stand on in the air
        ch->m_nFacing = c.facing;
        // Mode 1 needs a target to start from, so with none the chara must stay where it is.
        ch->m_lpTarget = nullptr;
        const double x0 = ch->m_dX, y0 = ch->m_dY;
        DoWarp(*ch, c.cmd);
        EXPECT_EQ(c.pinned, ch->m_bFixedScreenX) << c.what;
        if (c.pinned) {
            // Cell (2, 3) of the screen, the chara's own offset added.
            EXPECT_DOUBLE_EQ(Play().Screen().AxisX().m_dPos + ch->m_nDrawOffsetX + 64, ch->m_dX) << c.what;
            EXPECT_DOUBLE_EQ(ch->m_rcScreen.left, ch->m_dFixedScreenX) << c.what;
        } else {
            // A diagonal warp covers its distance along the slant, about 22.6 pixels on each axis
            // for 32, hence the small tolerance for rounding.
            EXPECT_NEAR(c.dx, ch->m_dX - x0, 1e-9) << c.what;
            EXPECT_NEAR(c.dy, ch->m_dY - y0, 1e-9) << c.what;
        }
        // The right edge is inclusive and kept as a field of its own, so it has to follow the
        // position, also when the warp was refused.
        EXPECT_DOUBLE_EQ(ch->m_dX + ch->m_nWidth - 1, ch->m_dRight) << c.what;
        Play().DetachChara(ch);
    }
}

TEST_F(GameCommandsTest, AWalkerThatWarpsLosesItsFall)
{
    cGameComChara* ch = Chara(8 * 32, 8 * 32);
    // Speed and acceleration start non-zero, and unlike in the table above the chara is not set
    // flying.
    ch->m_dVY = 3;
    ch->m_dAY = 1;
    DoWarp(*ch, Warp(0, 6, 1));  // 1 hbl up
    EXPECT_EQ(0, ch->m_dVY);
    EXPECT_EQ(0, ch->m_dAY);
}

TEST_F(GameCommandsTest, SetTargetChoosesByKindAndFilters)
{
    // Three computer charas of the sample's enemy faction: near, far, and a
    // second near one whose chara ID is 7.
    cGameComChara* self = Chara(2 * 32, 8 * 32);
    cGameComChara* nearOne = Chara(5 * 32, 8 * 32);
    cGameComChara* farOne = Chara(15 * 32, 8 * 32);
    cGameComChara* marked = Chara(9 * 32, 8 * 32);
    ASSERT_TRUE(self && nearOne && farOne && marked);
    marked->m_Def.m_byCharaId = 7;
    // Searches look only at charas that have appeared.
    Play().UpdateActivation();
    const int32_t f = self->m_nFaction;
    cGamePlayerChara* p1 = Play().Player1();
    // p0 kind, p1 faction, p2 all factions, p3 range, p4 not itself, p5-p7, p8 use ID, p9 ID
    auto target = [](std::vector<int32_t> p) {
        cEdCommand c;
        c.m_byKind = 21;
        for (int32_t v : p)
            c.m_Params.push_back(v);
        return c;
    };
    // The last case depends on the faction numbers: the hero is expected first if its number is
    // below f, otherwise the first chara of the list that is not the searcher.
    const struct {
        const char* what;
        cEdCommand cmd;
        cGameChara* want;
    } cases[] = {
        {"the hero", target({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), p1},
        {"itself", target({1, 0, 0, 0, 0, 0, 0, 0, 0, 0}), self},
        {"nearest of its faction: itself", target({2, f, 0, 1, 0, 0, 0, 0, 0, 0}), self},
        {"nearest, not itself", target({2, f, 0, 1, 1, 0, 0, 0, 0, 0}), nearOne},
        {"nearest of every faction, not itself", target({2, 0, 1, 1, 1, 0, 0, 0, 0, 0}), nearOne},
        {"nearest with chara ID 7", target({2, f, 0, 1, 0, 0, 0, 0, 1, 7}), marked},
        {"nearest with an ID nobody has: none", target({2, 0, 1, 1, 0, 0, 0, 0, 1, 99}), nullptr},
        {"first of the list with ID 7", target({3, f, 0, 0, 0, 0, 0, 0, 1, 7}), marked},
        {"first of every faction", target({3, 0, 1, 0, 1, 0, 0, 0, 0, 0}), p1->m_nFaction < f ? static_cast<cGameChara*>(p1) : nearOne},
    };
    // The same chara searches in each case and its target is not reset between them, so each
    // command also has to replace the choice before it. The search for ID 99 must drop the earlier
    // target and leave null.
    for (const auto& c : cases) {
        DoSetTarget(*self, c.cmd);
        EXPECT_EQ(c.want, self->m_lpTarget) << c.what;
        // Only the present target lists the chara, once.
        for (cGameChara* other : {static_cast<cGameChara*>(p1), static_cast<cGameChara*>(self),
                                  static_cast<cGameChara*>(nearOne), static_cast<cGameChara*>(farOne),
                                  static_cast<cGameChara*>(marked)}) {
            // Counting, rather than just finding, also catches a chara entered twice or left
            // behind in the list of its former target. When the search yields none, the count must
            // be 0 in each of the five lists.
            const auto n = std::count(other->m_TargetedBy.begin(), other->m_TargetedBy.end(), self);
            EXPECT_EQ(other == c.want ? 1 : 0, n) << c.what;
        }
    }
}
