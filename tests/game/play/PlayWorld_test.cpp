// The world of a stage: block map, players, placed charas with their clones
// and held items, free items, factions, sub-step marks, the summon
// operations and the world dump, on stages of the sample game and on small
// stages the tests make.
#include "tests/game/play/PlayWorldSupport.h"

#include <algorithm>

using namespace tw_test;

namespace {
int32_t MapIndex(int32_t cx, int32_t cy) { return ((cy + kMapMargin) << Play().Screen().AxisX().m_nShift) + cx + kMapMargin; }
}

TEST_F(PlayWorldTest, SampleStageBecomesAWorld)
{
    Enter("Field-1");
    // 64 cells wide: 83 needs 7 bits, so rows are 128 cells apart.
    EXPECT_EQ(7, Play().Screen().AxisX().m_nShift);
    EXPECT_EQ(128, Play().Screen().AxisX().m_nPitch);
    EXPECT_EQ(static_cast<size_t>((15 + 20) * 128), BlockMap.size());
    EXPECT_EQ(64 * 32 + 640, Play().Screen().AxisX().m_nOuter);
    EXPECT_EQ((64 + 10) * 32, Play().Screen().AxisX().m_nExtent);
    EXPECT_EQ((15 + 10) * 32, Play().Screen().AxisY().m_nExtent);
    // Ground from row 13 down; the first pit (columns 22, 23) is open.
    EXPECT_NE(0, BlockMap.At(MapIndex(0, 13)).m_Block.m_sGraphic);
    EXPECT_EQ(1, Play().GetHitAttr(MapIndex(0, 13), 0));
    EXPECT_EQ(0, Play().GetHitAttr(MapIndex(22, 14), 0));
    EXPECT_EQ(0, Play().GetHitAttr(MapIndex(0, 12), 0));
    // The margin is empty.
    EXPECT_EQ(0, Play().GetHitAttr(0, 0));
    // The hero stands on cell (2, 12): its 16 x 24 hit box sits at the
    // bottom of the cell, centred.
    ASSERT_EQ(1, Players.Count());
    cGamePlayerChara* p = Players.At(0);
    EXPECT_EQ(0, p->m_nId);
    EXPECT_DOUBLE_EQ((2 + 10) * 32 + 8 + 0.5, p->m_dX);
    EXPECT_DOUBLE_EQ((12 + 10) * 32 + 8, p->m_dY);
    EXPECT_DOUBLE_EQ(p->m_dX + 15, p->m_dRight);
    EXPECT_EQ(16, p->m_nWidth);
    EXPECT_EQ(24, p->m_nHeight);
    // Five enemies, then the twelve free items, numbered in that order.
    ASSERT_EQ(5, CharaList.Count());
    ASSERT_EQ(12, ItemList.Count());
    int32_t id = 1;
    for (cGameComChara* c : CharaList)
        EXPECT_EQ(id++, c->m_nId);
    for (cGameItem* i : ItemList)
        EXPECT_EQ(id++, i->m_nId);
    EXPECT_EQ(id, Play().NextId());
    // Every chara aims at player 1 and is in its targeted-by list and in its
    // faction's list; the player is in its own faction's list.
    for (cGameComChara* c : CharaList) {
        EXPECT_EQ(p, c->m_lpTarget);
        EXPECT_NE(p->m_TargetedBy.end(), std::find(p->m_TargetedBy.begin(), p->m_TargetedBy.end(), c));
        const auto& l = Play().FactionCharas(static_cast<size_t>(c->m_nFaction));
        EXPECT_NE(l.end(), std::find(l.begin(), l.end(), c));
    }
    const auto& own = Play().FactionCharas(static_cast<size_t>(p->m_nFaction));
    EXPECT_NE(own.end(), std::find(own.begin(), own.end(), p));
    // The scroll starts centred on the player, clamped to the stage's left edge.
    EXPECT_DOUBLE_EQ(320, Play().Screen().AxisX().m_dPos);
    EXPECT_EQ(kStageVarCount, static_cast<int32_t>(Play().StageVars().size()));
    EXPECT_EQ(60, static_cast<int32_t>(Play().Activation().AwakeMarks().size()));
    EXPECT_EQ(999, Play().Outcome().TimeLimit());
    EXPECT_TRUE(Play().Outcome().TimeLimitOff());
}

TEST_F(PlayWorldTest, RowPitchIsThePowerOfTwoAboveTheWidthWithMargins)
{
    const struct {
        int32_t width, shift, pitch;
    } cases[] = {{20, 6, 64}, {44, 6, 64}, {45, 7, 128}, {108, 7, 128}, {109, 8, 256}, {512, 10, 1024}};
    for (const auto& c : cases) {
        PlainStage(c.width, 15);
        ASSERT_TRUE(Play().SetStage(0, 1));
        EXPECT_EQ(c.shift, Play().Screen().AxisX().m_nShift) << c.width;
        EXPECT_EQ(c.pitch, Play().Screen().AxisX().m_nPitch) << c.width;
        EXPECT_EQ(static_cast<size_t>(35 * c.pitch), BlockMap.size()) << c.width;
        // Stage cell (w - 1, 0) is the last column of the stage area.
        EXPECT_EQ(Play().CellIndexAt((c.width - 1 + 10) * 32 + 16, 10 * 32 + 16), MapIndex(c.width - 1, 0));
    }
}

TEST_F(PlayWorldTest, ClonesInsideTheStageTakeConsecutiveIdsAndOthersNone)
{
    PlainStage(20, 15, 1, 13);
    cEdChara e = Enemy();
    e.m_byCopies = 3;
    e.m_sOffsetXPerCopy = 128;  // four cells per copy: copy 3 lands past the right edge
    e.m_sCellX = 10;
    e.m_sCellY = 13;
    e.m_nHeldItem = -1;
    Stage.m_PlacedCharas.push_back(e);
    cEdItem coin = Coin();
    coin.m_sCellX = 2;
    coin.m_sCellY = 5;
    Stage.m_PlacedItems.push_back(coin);
    ASSERT_TRUE(Play().SetStage(0, 1));
    ASSERT_EQ(3, CharaList.Count());
    int32_t i = 0;
    for (cGameComChara* c : CharaList) {
        EXPECT_EQ(1 + i, c->m_nId);
        EXPECT_EQ(i, c->m_sTag);
        EXPECT_NEAR((10 + 10) * 32 + 128.0 * i, c->m_dX - c->m_nBaseDrawOffsetX, 0.5 + 1e-9);
        ++i;
    }
    // The dropped copy used no id: the item follows the third copy.
    ASSERT_EQ(1, ItemList.Count());
    EXPECT_EQ(4, ItemList.Raw().front()->m_nId);
    // Player 1's targeted-by list holds exactly the charas that exist (and
    // player 1 itself, whose set-up aims it at player 1 too).
    EXPECT_EQ(4u, Players.At(0)->m_TargetedBy.size());
}

TEST_F(PlayWorldTest, HeldItemRidesWithItsCharaAndObjectsOutsideTheMapAreNotMade)
{
    PlainStage(20, 15, 1, 13);
    cEdItem coin = Coin();
    coin.m_sCellX = 5;
    coin.m_sCellY = 13;
    Stage.m_PlacedItems.push_back(coin);  // item 0: held by the chara
    coin.m_sCellX = 25;                   // item 1: outside the stage
    Stage.m_PlacedItems.push_back(coin);
    coin.m_sCellX = 6;                    // item 2: free
    Stage.m_PlacedItems.push_back(coin);
    cEdChara e = Enemy();
    e.m_sCellX = 5;
    e.m_sCellY = 13;
    e.m_nHeldItem = 0;
    Stage.m_PlacedCharas.push_back(e);
    e.m_sCellX = -3;  // outside
    e.m_nHeldItem = 7;  // no such placed item
    Stage.m_PlacedCharas.push_back(e);
    cEdBlock b;
    b.m_sGraphic = 1;
    b.m_sCellX = 30;  // outside: ignored
    b.m_sCellY = 2;
    Stage.m_PlacedBlocks.push_back(b);
    ASSERT_TRUE(Play().SetStage(0, 1));
    ASSERT_EQ(1, CharaList.Count());
    cGameComChara* c = CharaList.Raw().front();
    EXPECT_EQ(coin.m_sGraphic, c->GetDropItem()->m_nGraphic);
    ASSERT_EQ(1, ItemList.Count());
    EXPECT_EQ(2, ItemList.Raw().front()->m_nId);
    EXPECT_EQ(3, Play().NextId());
    // No block landed anywhere in the map.
    for (const cBlockCell& cell : BlockMap)
        EXPECT_EQ(0, cell.m_Block.m_sGraphic);
    // A player chara has no drop item.
    EXPECT_EQ(nullptr, Players.At(0)->GetDropItem());
}

TEST_F(PlayWorldTest, SubStepMarksSpreadOverTheFrame)
{
    const struct {
        int32_t level, k;
        const char* marks;
    } cases[] = {{10, 0, "1111111111"}, {10, 3, "1001001000"}, {10, 4, "1010010100"}, {2, 5, "11"},
                 {5, 1, "10000"},        {15, 2, "10100"},       {1, 3, "1"},          {10, 10, "1111111111"}};
    for (const auto& c : cases) {
        PlainStage(20, 15);
        PlayStage.m_nHitLevel = c.level;
        PlayStage.m_nHitStep = c.k;
        Stage.m_nHitLevel = c.level;
        ASSERT_TRUE(Play().SetStage(0, 1));
        std::string got;
        for (uint8_t m : Play().ShotSubSteps())
            got += m ? '1' : '0';
        EXPECT_EQ(c.marks, got) << "level " << c.level << " k " << c.k;
    }
}

TEST_F(PlayWorldTest, HitLevelsOutsideTheTableNeverDivideByZero)
{
    for (int32_t level : {0, -5, 20, 25, 1000}) {
        PlainStage(20, 15);
        PlayStage.m_nHitLevel = level;
        ASSERT_TRUE(Play().SetStage(0, 1));
        EXPECT_EQ(10, Play().SubSteps()) << level;
        EXPECT_EQ(10u, Play().ShotSubSteps().size());
    }
    const struct {
        int32_t level, n;
        double limit;
    } cases[] = {{1, 1, 6}, {5, 5, 6}, {10, 10, 6}, {11, 1, 60}, {15, 5, 12}, {19, 9, 60.0 / 9}};
    for (const auto& c : cases) {
        PlainStage(20, 15);
        PlayStage.m_nHitLevel = c.level;
        ASSERT_TRUE(Play().SetStage(0, 1));
        EXPECT_EQ(c.n, Play().SubSteps()) << c.level;
        EXPECT_DOUBLE_EQ(c.limit, PlayStage.m_dSpeedLimitPerStep) << c.level;
    }
}

TEST_F(PlayWorldTest, DataFromAnUntrustedStageStaysInsideItsTables)
{
    PlainStage(20, 15, 1, 13);
    cEdChara e = Enemy();
    e.m_sCellX = 8;
    e.m_sCellY = 13;
    e.m_byFaction = 99;         // no such faction list
    e.m_sAnimeSet = -32768;     // bit 15 set
    e.m_sInitEffect = 30000;    // no such chara effect
    e.m_byActivityRange = 77;
    e.m_byBodyHitRange = 9;
    e.m_byGiant = 0;            // taken as 1
    Stage.m_PlacedCharas.push_back(e);
    cEdBlock b;
    b.m_sGraphic = 1;
    b.m_byBlockType = 9;        // no such hit kind
    b.m_sCellX = 3;
    b.m_sCellY = 14;
    Stage.m_PlacedBlocks.push_back(b);
    ASSERT_TRUE(Play().SetStage(0, 1));
    ASSERT_EQ(1, CharaList.Count());
    cGameComChara* c = CharaList.Raw().front();
    EXPECT_EQ(0, c->m_CharaEffect.m_nIndex);
    EXPECT_GT(c->m_Anime.SequenceCount(), 0);  // set 0 stands in
    for (const auto& l : Play().Factions())
        EXPECT_EQ(l.end(), std::find(l.begin(), l.end(), c));
    // The odd block kind neither stops nor kills.
    EXPECT_EQ(9, Play().GetHitAttr(MapIndex(3, 14), 0));
    c->m_dX = (3 + 10) * 32 + 2;
    c->m_dY = (14 + 10) * 32 + 2;
    c->ClampX(2);
    c->ClampY(2);
    EXPECT_EQ(0, Play().CollideLeft(*c));
    EXPECT_EQ(0, Play().CollideBottom(*c));
    // A damaged size is refused before any cell is touched.
    PlayStage.m_nWidth = 0;
    EXPECT_FALSE(Play().SetStage(0, 1));
}

TEST_F(PlayWorldTest, BlockSummonsWriteEraseAndToggleOncePerVolley)
{
    PlainStage(20, 15, 1, 13);
    ASSERT_TRUE(Play().SetStage(0, 1));
    cEdBlock solid;
    solid.m_sGraphic = 3;
    solid.m_byBlockType = 1;
    // Stage pixel positions: the cell's top-left corner minus 16 lands in it.
    const double x = (5 + 10) * 32 - 16, y = (4 + 10) * 32 - 16;
    const int32_t idx = MapIndex(5, 4);
    Play().SummonBlock(x, y, 0, 0, 0, solid);
    EXPECT_EQ(3, BlockMap.At(idx).m_Block.m_sGraphic);
    Play().SummonBlock(x, y, 1, 0, 0, solid);
    EXPECT_EQ(0, Play().GetHitAttr(idx, 0));
    // Mode 2 toggles a cell once in a volley; a new volley toggles it again.
    Play().SummonBlock(x, y, 2, 0, 0, solid);
    Play().SummonBlock(x, y, 2, 0, 0, solid);
    EXPECT_EQ(1, Play().GetHitAttr(idx, 0));
    Play().ForgetToggledCells();
    Play().SummonBlock(x, y, 2, 0, 0, solid);
    EXPECT_EQ(0, Play().GetHitAttr(idx, 0));
    // A locked cell refuses while its block is there.
    cEdBlock locked = solid;
    locked.m_bSummonLock = 1;
    Play().SummonBlock(x, y, 0, 0, 0, locked);
    Play().SummonBlock(x, y, 1, 0, 0, solid);
    EXPECT_EQ(1, Play().GetHitAttr(idx, 0));
    // Onto the player: with the fail switch the old cell comes back and the
    // player is still marked; without it the block stays.
    cGamePlayerChara* p = Players.At(0);
    const int32_t pcx = static_cast<int32_t>(p->m_dX) >> 5, pcy = static_cast<int32_t>(p->m_dY) >> 5;
    const double px = pcx * 32 - 16 - 320, py = pcy * 32 - 16 - 320;
    const int32_t pidx = pcx + (pcy << Play().Screen().AxisX().m_nShift);
    Play().SummonBlock(px + 320, py + 320, 0, 1, 0, solid);
    EXPECT_EQ(0, BlockMap.At(pidx).m_Block.m_sGraphic);
    EXPECT_EQ(2, p->m_nGrace);
    Play().SummonBlock(px + 320, py + 320, 0, 0, 0, solid);
    EXPECT_EQ(3, BlockMap.At(pidx).m_Block.m_sGraphic);
    // Far outside the map nothing is written.
    Play().SummonBlock(1e7, 1e7, 0, 0, 0, solid);
    Play().SummonBlock(-1e7, -50, 0, 0, 0, solid);
}

// The collision reads a summoned block's type, exempt faction and
// conditions at once, and the old block again when a summon is taken back.
TEST_F(PlayWorldTest, SummonedBlocksCollideAsTheirBlocksSay)
{
    PlainStage(20, 15, 1, 13);
    ASSERT_TRUE(Play().SetStage(0, 1));
    Play().StageVars().assign(8, 0);
    const double x = (5 + 10) * 32 - 16, y = (4 + 10) * 32 - 16;
    const int32_t idx = MapIndex(5, 4);
    auto block = [](int8_t type, int8_t exempt, bool conditional) {
        cEdBlock b;
        b.m_sGraphic = 3;
        b.m_byBlockType = type;
        b.m_byExemptFaction = exempt;
        if (conditional) {
            cEdCondition cond;
            cond.m_byKind = 2;  // stage variable 3 == 1
            cond.m_sIndex = 3;
            cond.m_nValue = 1;
            b.m_Conditions.push_back(cond);
        }
        return b;
    };
    const struct {
        const char* what;
        cEdBlock block;
        int32_t faction0, faction1;  // the attribute each faction reads
    } cases[] = {
        {"solid", block(1, -1, false), 1, 1},
        {"deadly", block(2, -1, false), 2, 2},
        {"passable", block(0, -1, false), 0, 0},
        {"solid, faction 1 exempt", block(1, 1, false), 1, 0},
        {"solid while a variable is 1 (it is 0)", block(1, -1, true), 0, 0},
        {"solid, faction 0 exempt", block(1, 0, false), 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Play().SummonBlock(x, y, 0, 0, 0, c.block);
        EXPECT_EQ(c.faction0, Play().GetHitAttr(idx, 0));
        EXPECT_EQ(c.faction1, Play().GetHitAttr(idx, 1));
    }
    // Conditions are read on the cell when they come to hold.
    Play().SummonBlock(x, y, 0, 0, 0, block(1, -1, true));
    Play().StageVars()[3] = 1;
    EXPECT_EQ(1, Play().GetHitAttr(idx, 0));
    // Erased: the palette's first block (or an empty cell) is read.
    Play().SummonBlock(x, y, 1, 0, 0, block(1, -1, false));
    EXPECT_EQ(CommonPalette.m_Blocks.empty() ? 0 : CommonPalette.m_Blocks.At(0).m_byBlockType,
              Play().GetHitAttr(idx, 0));
    // Refused over the player: the empty cell there reads as before.
    cGamePlayerChara* p = Players.At(0);
    const int32_t pcx = static_cast<int32_t>(p->m_dX) >> 5, pcy = static_cast<int32_t>(p->m_dY) >> 5;
    const int32_t pidx = pcx + (pcy << Play().Screen().AxisX().m_nShift);
    ASSERT_EQ(0, Play().GetHitAttr(pidx, 0));
    Play().SummonBlock(pcx * 32 - 16, pcy * 32 - 16, 0, 1, 0, block(1, -1, false));
    EXPECT_EQ(0, Play().GetHitAttr(pidx, 0));
}

TEST_F(PlayWorldTest, SummonedCharasAndItems)
{
    PlainStage(20, 15, 1, 13);
    for (int32_t x = 0; x < 20; ++x) {
        cEdBlock b;
        b.m_sGraphic = 1;
        b.m_byBlockType = 1;
        b.m_sCellX = static_cast<int16_t>(x);
        b.m_sCellY = 14;
        Stage.m_PlacedBlocks.push_back(b);
    }
    ASSERT_TRUE(Play().SetStage(0, 1));
    const int32_t first = Play().NextId();
    cEdChara e = Enemy();
    e.m_byCopies = 1;
    e.m_sOffsetXPerCopy = 64;
    // In the open: both copies, with their faction list and a life time.
    Play().SummonChara(5 * 32, 12 * 32, 1, 1, 10, e);
    ASSERT_EQ(2, CharaList.Count());
    EXPECT_EQ(first, CharaList.Raw().front()->m_nId);
    EXPECT_EQ(1, CharaList.Raw().front()->m_nFacing);
    EXPECT_EQ(0, CharaList.Raw().front()->GetDropItem()->m_nGraphic);
    EXPECT_EQ(10 * Play().SubSteps() * 6, CharaList.Raw().front()->m_nLifeTimer);
    // Inside the floor: erased at once, no id used.
    Play().SummonChara(5 * 32, 14 * 32, 0, 0, 0, e);
    EXPECT_EQ(2, CharaList.Count());
    EXPECT_EQ(first + 2, Play().NextId());
    // Outside the stage: nothing.
    Play().SummonChara(-500, 0, 0, 0, 0, e);
    EXPECT_EQ(2, CharaList.Count());
    // Removal leaves no link behind.
    cGameComChara* gone = CharaList.Raw().front();
    Play().DetachChara(gone);
    EXPECT_EQ(1, CharaList.Count());
    for (cGameChara* t : Players.At(0)->m_TargetedBy)
        EXPECT_NE(static_cast<cGameChara*>(gone), t);
    // Items: a life time in sub-steps; outside the stage none.
    Play().SpawnItem((8 + 10) * 32, (10 + 10) * 32, Coin(), 5);
    ASSERT_EQ(1, ItemList.Count());
    EXPECT_EQ(5 * Play().SubSteps() * 6, ItemList.Raw().front()->m_nLifeTimer);
    Play().SpawnItem(5, 5, Coin(), 0);
    EXPECT_EQ(1, ItemList.Count());
}

TEST_F(PlayWorldTest, DumpShowsEveryObjectWithSixDecimals)
{
    Enter("Castle-2");
    SystemData.m_bReplaySaveKeys = 0;
    ASSERT_TRUE(Play().SetStage(1, 0));
    const std::string dump = Play().DumpWorld();
    EXPECT_NE(std::string::npos, dump.find("scroll x 320.000000 y ")) << dump;
    EXPECT_NE(std::string::npos, dump.find("player 0 x 424.500000 y 712.000000 vx 0.000000")) << dump;
    EXPECT_NE(std::string::npos, dump.find("\nchara 1 ")) << dump;
    EXPECT_NE(std::string::npos, dump.find("\nitem 2 ")) << dump;
    EXPECT_NE(std::string::npos, dump.find("\nitem 3 ")) << dump;
    EXPECT_NE(std::string::npos, dump.find(" hp ")) << dump;
    EXPECT_NE(std::string::npos, dump.find(" random ")) << dump;
    // Building the same stage again gives the same world.
    ASSERT_TRUE(Play().SetStage(1, 0));
    EXPECT_EQ(dump, Play().DumpWorld());
}
