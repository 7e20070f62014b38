// Items taken by the player: the three take kinds, the item command list
// (stopping at a stage clear or at the taker's death), the stage-clear
// command's next area and world-map warp, the flow change with its deferral
// while player 1's own flows run, drop items, block items with the wait
// after one, the actions of the block under the player's feet, and the
// items' place in the stage and life.
#include "game/data/records/EdWorldMap.h"
#include "game/play/GameCommands.h"
#include "game/play/ItemCommands.h"
#include "game/play/MessageWindow.h"
#include "tests/game/play/GoldenRun.h"
#include "tests/game/play/PlayFlowSupport.h"

using namespace tw_test;

namespace {
// A flow with an ID and one command (a wait).
cEdFlow IdFlow(int8_t id)
{
    cEdFlow f;
    f.m_byId = id;
    f.m_Commands.push_back(cEdCommand());
    f.m_Commands.At(0).m_byKind = 1;
    return f;
}

std::vector<int32_t> FlowIds(const cGameChara& c)
{
    std::vector<int32_t> ids;
    for (const cGameFlow& f : c.m_Flows)
        ids.push_back(f.m_lpDef ? f.m_lpDef->m_byId : -1);
    return ids;
}

class PlayItemsTest : public PlayFlowTest {
protected:
    cGamePlayerChara& P() { return *Play().Player1(); }
    // An item of def put where the player stands (appeared).
    cGameItem* ItemAtPlayer(const cEdItem& def, double dx = 0)
    {
        Play().SpawnItem(P().m_dX + dx, P().m_dY, def, 0);
        cGameItem* it = ItemList.Raw().back();
        it->m_bAppeared = 1;
        return it;
    }
    static bool InWorld(const cGameItem* item)
    {
        for (const cGameItem* i : ItemList)
            if (i == item)
                return true;
        return false;
    }
};
}

TEST_F(PlayItemsTest, EachTakeKindOnTouch)
{
    const struct {
        const char* what;
        int8_t take;
        int32_t scoreAfterTwoPasses;  // taken on both passes, once or never
        bool stays;
    } cases[] = {
        {"once: taken and gone", 0, 100, false},
        {"once per touch: taken once while the touch lasts", 1, 100, true},
        {"cannot be taken", 2, 0, true},
    };
    for (const auto& c : cases) {
        PlayData.m_nScore = 0;
        cGameItem* it = ItemAtPlayer(MakeItem(c.take, {AddScore(100)}));
        EXPECT_EQ(0, Play().Items().PickUp(P())) << c.what;
        EXPECT_EQ(0, Play().Items().PickUp(P())) << c.what;
        EXPECT_EQ(c.scoreAfterTwoPasses, PlayData.m_nScore) << c.what;
        EXPECT_EQ(c.stays, InWorld(it)) << c.what;
        if (InWorld(it))
            Play().Items().Erase(it);
    }
}

TEST_F(PlayItemsTest, ATakenItemShowsItsPopupOverTheHeroWhenItsFlagIsSet)
{
    ClearMessages(Play().Messages());
    for (int8_t show : {0, 1}) {
        SCOPED_TRACE(int(show));
        cEdItem def = MakeItem(0, {AddScore(10)});
        def.m_bShowWhenTaken = show;
        def.m_byGraphicSource = 2;
        def.m_sGraphic = 3;
        def.m_sFrame = 2;
        ItemAtPlayer(def);
        EXPECT_EQ(0, Play().Items().PickUp(P()));
        ASSERT_EQ(size_t(show), Play().Messages().size());
    }
    const cMessageWindow& m = Play().Messages().front();
    EXPECT_EQ(MESSAGE_ITEM, m.m_nKind);
    EXPECT_EQ("", m.m_strText);
    EXPECT_EQ(2, m.m_nGraphicSource);
    EXPECT_EQ(3, m.m_nGraphic);
    EXPECT_EQ(2, m.m_nGraphicIndex);
    EXPECT_EQ(4, m.m_nPosMode);  // above the hero
    EXPECT_EQ(P().m_nId, m.m_nSpeakerId);
    EXPECT_EQ(1, m.m_bFollowScreen);
    EXPECT_EQ(0, m.m_bKeepOnScreen);
    EXPECT_EQ(MESSAGE_TIMED, m.m_nTimeMode);
    EXPECT_EQ(30, m.m_nFramesLeft);
    EXPECT_EQ(0, m.m_bCountsPaused);
    EXPECT_EQ(16, m.m_nWidth);
    EXPECT_EQ(16, m.m_nHeight);
    EXPECT_EQ(nullptr, m.m_lpSurface);
    // Its place: centred over the hero, its foot on the hero's head.
    cMessageWindow placed = m;
    int32_t x = 0, y = 0;
    ASSERT_TRUE(placed.Place(&x, &y));
    P().UpdateScreenRect();
    EXPECT_EQ(P().m_rcScreen.top, y + 16);
    EXPECT_EQ((P().m_rcScreen.left + P().m_rcScreen.right + 1) / 2, x + 8);
    ClearMessages(Play().Messages());
}

TEST_F(PlayItemsTest, OncePerTouchIsTakenAgainAfterTheTouchEnded)
{
    cGameItem* it = ItemAtPlayer(MakeItem(1, {AddScore(10)}));
    Play().Items().PickUp(P());
    it->m_dX += 200;
    it->m_dRight += 200;
    Play().Items().PickUp(P());
    EXPECT_TRUE(P().m_ItemContacts.empty());
    EXPECT_EQ(10, PlayData.m_nScore);
    it->m_dX -= 200;
    it->m_dRight -= 200;
    Play().Items().PickUp(P());
    EXPECT_EQ(20, PlayData.m_nScore);
}

TEST_F(PlayItemsTest, NothingIsTakenBeforeItAppearsOrWithoutCommands)
{
    cGameItem* hidden = ItemAtPlayer(MakeItem(0, {AddScore(10)}));
    hidden->m_bAppeared = 0;
    cGameItem* empty = ItemAtPlayer(MakeItem(0, {}));
    EXPECT_EQ(0, Play().Items().PickUp(P()));
    EXPECT_EQ(0, PlayData.m_nScore);
    EXPECT_TRUE(InWorld(hidden));
    // A touched item without effects still leaves the stage.
    EXPECT_FALSE(InWorld(empty));
    EXPECT_EQ(0, Play().TakeItem(nullptr, P()));
}

TEST_F(PlayItemsTest, CommandListStopsAtAClearOrAtTheTakersDeath)
{
    const struct {
        const char* what;
        std::vector<cEdCommand> list;
        int32_t answer, score, hp;
    } cases[] = {
        {"score, clear, score: the last never runs", {AddScore(5), Clear(0), AddScore(7)}, PLAY_CLEAR, 5, 10},
        {"HP to 0 stops the list with a death", {AddHp(-999), AddScore(7)}, PLAY_DIE, 0, 0},
        {"a clear after the taker's death is never reached", {AddHp(-999), Clear(0)}, PLAY_DIE, 0, 0},
        {"nothing stops", {AddScore(1), AddHp(2), AddScore(2)}, 0, 3, 12},
    };
    for (const auto& c : cases) {
        PlayData.m_nScore = 0;
        P().m_Def.m_nHp = 20;
        P().m_nHp = 10;
        cCheckedVector<cEdCommand> list;
        for (const cEdCommand& cmd : c.list)
            list.push_back(cmd);
        EXPECT_EQ(c.answer, P().RunItemCommands(list)) << c.what;
        EXPECT_EQ(c.score, PlayData.m_nScore) << c.what;
        EXPECT_EQ(c.hp, P().m_nHp) << c.what;
    }
}

TEST_F(PlayItemsTest, StageClearCommandChoosesTheNextAreaAndTheMapCell)
{
    const cEdWorldMap saved = WorldMap;
    ASSERT_TRUE(WorldMap.SetSize(50, 20));
    const struct {
        const char* what;
        std::vector<int32_t> params;
        int32_t next, mapX, mapY, facing;
    } cases[] = {
        {"next area", {0, 0, 0, 0, 0}, 4, 1, 2, 3},
        {"area by number", {1, 5, 0, 0, 0}, 5, 1, 2, 3},
        {"world cleared", {2, 5, 0, 0, 0}, 0, 1, 2, 3},
        {"warp held inside the map", {1, 5, 1, 200, 3}, 5, 49, 3, 0},
        {"warp on the last cell", {0, 0, 1, 49, 19}, 4, 49, 19, 0},
    };
    for (const auto& c : cases) {
        PlayData.m_nArea = 3;
        PlayData.m_nMapX = 1;
        PlayData.m_nMapY = 2;
        PlayData.m_nMapFacing = 3;
        Play().Outcome().SetNextArea(-1);
        cEdCommand cmd = ItemCmd(kStageClear, c.params);
        EXPECT_EQ(PLAY_CLEAR, DoStageClear(P(), cmd)) << c.what;
        EXPECT_EQ(c.next, Play().Outcome().NextArea()) << c.what;
        EXPECT_EQ(c.mapX, PlayData.m_nMapX) << c.what;
        EXPECT_EQ(c.mapY, PlayData.m_nMapY) << c.what;
        EXPECT_EQ(c.facing, PlayData.m_nMapFacing) << c.what;
    }
    WorldMap = saved;
}

TEST_F(PlayItemsTest, FlowChangeAddsReplacesInPlaceAndDeletes)
{
    cGameComChara* c = Chara();
    auto fresh = [&]() {
        c->DeleteFlows(0);
        for (int8_t id : {1, 4, 4, 2})
            c->AddFlow(IdFlow(id));
    };
    cEdCommand change = ItemCmd(kChangeFlow, {1, 4});
    change.m_Flows.push_back(IdFlow(9));
    fresh();
    DoChangeFlow(*c, change, 0);
    EXPECT_EQ((std::vector<int32_t>{1, 9, 2}), FlowIds(*c));

    cEdCommand add = ItemCmd(kChangeFlow, {0, 0});
    add.m_Flows.push_back(IdFlow(7));
    fresh();
    DoChangeFlow(*c, add, 0);
    EXPECT_EQ((std::vector<int32_t>{1, 4, 4, 2, 7}), FlowIds(*c));

    fresh();
    DoChangeFlow(*c, ItemCmd(kChangeFlow, {2, 4}), 0);
    EXPECT_EQ((std::vector<int32_t>{1, 2}), FlowIds(*c));
    DoChangeFlow(*c, ItemCmd(kChangeFlow, {2, 0}), 0);
    EXPECT_TRUE(c->m_Flows.empty());
    // A change to ID 3 that no flow has just adds.
    cEdCommand none = ItemCmd(kChangeFlow, {1, 3});
    none.m_Flows.push_back(IdFlow(5));
    DoChangeFlow(*c, none, 0);
    EXPECT_EQ((std::vector<int32_t>{5}), FlowIds(*c));
}

TEST_F(PlayItemsTest, FlowChangeFromThePlayersOwnFlowWaitsForTheEndOfItsPass)
{
    // The common palette's item 1 gets a flow change that adds a flow of ID 6;
    // player 1's own flow takes that item through "アイテムの取得".
    cEdItem giver = MakeItem(0, {});
    cEdCommand add = ItemCmd(kChangeFlow, {0, 0});
    add.m_Flows.push_back(IdFlow(6));
    giver.m_Commands.push_back(add);
    CommonPalette.m_Items.At(1) = giver;
    P().DeleteFlows(0);
    AddFlowOf(P(), 0, {{24, 0, false, {0, 1}}}, 3);
    P().m_Flows[0].Start(P());
    const size_t before = P().m_Flows.size();
    Play().Running().chara = &P();
    DoGetItem(P(), [] {
        cEdCommand c;
        c.m_byKind = 24;
        c.m_Params = {0, 1};
        return c;
    }());
    Play().Running().chara = nullptr;
    EXPECT_EQ(before, P().m_Flows.size()) << "the change waits while the player's flows run";
    ASSERT_EQ(1u, P().m_PendingItemCommands.size());
    // The pass itself: its flow runs the command, the queue empties at its end.
    P().m_PendingItemCommands.clear();
    P().RunFlows(0);
    EXPECT_TRUE(P().m_PendingItemCommands.empty());
    EXPECT_EQ((std::vector<int32_t>{3, 6}), FlowIds(P()));
}

TEST_F(PlayItemsTest, GetItemCarriesAClearIntoTheEndRequestButNeverTakesOneBack)
{
    CommonPalette.m_Items.At(1) = MakeItem(0, {Clear(2)});
    CommonPalette.m_Items.At(2) = MakeItem(0, {AddScore(1)});
    cGameComChara* c = Chara();
    cEdCommand give;
    give.m_byKind = 24;
    give.m_Params = {0, 2};
    EXPECT_EQ(0, DoGetItem(*c, give));
    EXPECT_EQ(0, Play().Outcome().EndRequest());
    give.m_Params = {0, 1};
    EXPECT_EQ(PLAY_CLEAR, DoGetItem(*c, give));
    EXPECT_EQ(PLAY_CLEAR, Play().Outcome().EndRequest());
    give.m_Params = {0, 2};
    DoGetItem(*c, give);
    EXPECT_EQ(PLAY_CLEAR, Play().Outcome().EndRequest());
    EXPECT_EQ(2, PlayData.m_nScore);
}

TEST_F(PlayItemsTest, ADefeatedCharasDropItemGoesToThePlayer)
{
    cGameComChara* c = Chara();
    cGameItem drop;
    drop.InitFromDef(0, MakeItem(0, {AddScore(40), Clear(2)}), 1);
    c->m_DropItem = drop;
    c->m_Def.m_nScore = 2;
    EXPECT_EQ(PLAY_CLEAR, c->Die());
    EXPECT_EQ(42, PlayData.m_nScore);
    EXPECT_EQ(0, Play().Outcome().NextArea());
}

// Sample stages and block actions, stepped frame by frame.
class PlayItemsFrameTest : public GoldenRunTest {};

TEST_F(PlayItemsFrameTest, TheSamplesGoalClearsTheStageTowardTheNextArea)
{
    StartSample("Field-1");
    PlayData.m_nArea = 1;
    cGameItem* goal = FindGoal();
    ASSERT_TRUE(PutHeroBeforeGoal());
    Run({{1, 60, kInputRight, 0}}, {60});
    EXPECT_EQ(4, Play().m_nState);
    EXPECT_EQ(2, Play().Outcome().NextArea());
    EXPECT_FALSE(std::any_of(ItemList.begin(), ItemList.end(), [&](cGameItem* i) { return i == goal; }));
}

TEST_F(PlayItemsFrameTest, BlockItemAtMostOnceASecondWhileStandingOnIt)
{
    PlainStage(20, 15, 1, 12);
    Solid(0, 19, 13, 14);
    CommonPalette.m_Items.At(1) = MakeItem(0, {AddScore(1)});
    for (cEdBlock& b : Stage.m_PlacedBlocks)
        if (b.m_sCellX == 1 && b.m_sCellY == 13) {
            b.m_byItemPalette = 1;
            b.m_sItemIndex = 1;
        }
    PlayStage.CopyHeaderFrom(Stage);
    Start();
    Run({}, {150});
    // Frames 1, 61 and 121 (or so) give it: three times in 150 frames.
    EXPECT_EQ(3, PlayData.m_nScore);
}

TEST_F(PlayItemsFrameTest, FootBlockPushesForOneFrameByItsValue)
{
    PlainStage(20, 15, 4, 12);
    Solid(0, 19, 13, 14);
    for (cEdBlock& b : Stage.m_PlacedBlocks) {
        b.m_byAction = 5;  // move right
        b.m_nActionValue = 20;
    }
    PlayStage.CopyHeaderFrom(Stage);
    PlayStage.m_nHitLevel = 5;
    Start();
    ASSERT_EQ(5, Play().SubSteps());
    Run({}, {5});  // landed
    cGamePlayerChara& p = *Play().Player1();
    const double x0 = p.m_dX;
    Run({}, {6});
    EXPECT_NEAR(5 * 0.4, p.m_dX - x0, 1e-9);
}

// After a block gave its item the player waits: the wait counts down while
// it stands on that block, ends in the air, and ends on another block with
// the player put down onto it (unless on its way up); a flyer never waits.
TEST_F(PlayItemsTest, TheBlockItemWaitEndsInTheAirOrOnAnotherBlock)
{
    const struct {
        const char* what;
        int32_t flying, airborne;
        bool otherBlock;
        double vy;
        int32_t stateAfter;
        double vyAfter;
    } cases[] = {
        {"standing on it", 0, 0, false, 0, 4, 0},
        {"in the air", 0, 1, false, 0, 0, 0},
        {"on another block", 0, 0, true, 0, 0, 1},
        {"on another block on the way up", 0, 0, true, -2, 0, -2},
        {"flying", 1, 1, true, 0, 5, 0},
    };
    for (const auto& c : cases) {
        cGamePlayerChara& p = P();
        p.m_bFlying = c.flying;
        p.m_bAirborne = c.airborne;
        p.m_nPrevLandedBlock = 7;
        p.m_nLandedBlock = c.otherBlock ? 8 : 7;
        p.m_dVY = c.vy;
        p.m_nBlockItemState = 5;
        EXPECT_EQ(0, cPlayItems::CheckBlockItem(Play(), p)) << c.what;
        EXPECT_EQ(c.stateAfter, p.m_nBlockItemState) << c.what;
        EXPECT_EQ(c.vyAfter, p.m_dVY) << c.what;
    }
}

// A spawned item stays only inside the stage, with the ID given; one with
// a life lives that many sub-steps and goes at the next.
TEST_F(PlayItemsTest, AnItemIsKeptInsideTheStageForItsLife)
{
    const struct {
        const char* what;
        double dx;
        int32_t life;
        bool added;
        int32_t countsKept;  // count-downs it survives (-1: unlimited)
    } cases[] = {
        {"at the player, unlimited", 0, 0, true, -1},
        {"at the player, 3 sub-steps", 0, 3, true, 3},
        {"at the player, 1 sub-step", 0, 1, true, 1},
        {"far left of the stage", -1e6, 0, false, 0},
    };
    for (const auto& c : cases) {
        const size_t before = ItemList.Raw().size();
        cPlayItems& items = Play().Items();
        EXPECT_EQ(c.added, items.Spawn(77, P().m_dX + c.dx, P().m_dY, MakeItem(2, {}), c.life)) << c.what;
        ASSERT_EQ(before + (c.added ? 1 : 0), ItemList.Raw().size()) << c.what;
        if (!c.added)
            continue;
        cGameItem* it = ItemList.Raw().back();
        EXPECT_EQ(77, it->m_nId) << c.what;
        for (int32_t n = 0; n < 10 && InWorld(it); ++n) {
            items.CountDownLifeTimers();
            EXPECT_EQ(c.countsKept < 0 || n < c.countsKept, InWorld(it)) << c.what << " after " << n + 1;
        }
        if (InWorld(it))
            items.Erase(it);
    }
}
