// The stage document of the editor: a new stage, the grid pitch, resizing
// with the player kept, the one-player rules, normalisation, the file as the
// editor writes it (placed sections from the grids, carried items), and the
// round trips between the editor's grids and the game's placed lists.
#include <string>
#include <vector>

#include "common/platform/Sys.h"
#include "editor/data/EdDefaults.h"
#include "editor/data/PrjOption.h"
#include "editor/data/StageDocument.h"
#include "game/data/StageLoader.h"
#include "tests/editor/data/EdTestSupport.h"

using namespace ed_test;
using tw_test::Hex;

namespace {

class StageDocumentTest : public EditorDataTest {
protected:
    void SetUp() override
    {
        EditorDataTest::SetUp();
        tw_test::SetDatabaseTableSizes(10);
        m_prj = PrjOption;
        m_common.Swap(CommonPalette);
        EdSetDefault(CommonPalette);
        m_stage.Swap(Stage);
    }
    void TearDown() override
    {
        PrjOption = m_prj;
        CommonPalette.Swap(m_common);
        Stage.Swap(m_stage);
        EditorDataTest::TearDown();
    }

private:
    cPrjOption m_prj;
    cEdPalette m_common;
    cEdStage m_stage;
};

// A new stage of w x h cells.
cEdStage NewStage(int32_t w = 20, int32_t h = 15)
{
    cEdStage s;
    EdSetDefault(s);
    if (w != 20 || h != 15) {
        EXPECT_TRUE(SetSize(s, w, h, 0, 0));
    }
    return s;
}

// Marks: a block, chara or item whose graphic names where it was put.
void PutBlock(cEdStage& s, int32_t x, int32_t y, int16_t g)
{
    s.m_BlockGrid.At(CellIndex(s, x, y)).m_sGraphic = g;
}
void PutItem(cEdStage& s, int32_t x, int32_t y, int16_t g)
{
    s.m_ItemGrid.At(CellIndex(s, x, y)).m_sGraphic = g;
}
cEdChara& PutChara(cEdStage& s, int32_t x, int32_t y, int16_t g, int8_t operation = 1)
{
    cEdChara& c = s.m_CharaGrid.At(CellIndex(s, x, y));
    c.m_sGraphic = g;
    c.m_byOperation = operation;
    return c;
}
int16_t BlockAt(const cEdStage& s, int32_t x, int32_t y)
{
    return s.m_BlockGrid.At(CellIndex(s, x, y)).m_sGraphic;
}
int16_t CharaAt(const cEdStage& s, int32_t x, int32_t y)
{
    return s.m_CharaGrid.At(CellIndex(s, x, y)).m_sGraphic;
}
int16_t ItemAt(const cEdStage& s, int32_t x, int32_t y)
{
    return s.m_ItemGrid.At(CellIndex(s, x, y)).m_sGraphic;
}

std::vector<uint8_t> EditorBytes(cEdStage& s)
{
    cDataFile f = cDataFile::ToMemory();
    EXPECT_TRUE(EdSaveStage(s, f));
    return f.Bytes();
}

bool EditorLoad(cEdStage& s, const std::vector<uint8_t>& bytes)
{
    g_nFileVersion = kDataVersion;
    cDataFile f = cDataFile::FromBytes(bytes);
    return EdLoadStage(s, f) && f.Remaining() == 0;
}

// Where the three placed sections begin in a saved stage.
size_t PlacedSectionsAt(cEdStage& s)
{
    cDataFile pre = cDataFile::ToMemory();
    s.cSerialData::Save(pre);
    pre.WriteU32(static_cast<uint32_t>(s.m_RankingItems.size()));
    for (int32_t v : s.m_RankingItems)
        pre.WriteI32(v);
    for (auto& a : s.m_AutoVanish)
        a.Save(pre);
    SaveRecordList(pre, s.m_Blocks);
    SaveRecordList(pre, s.m_Charas);
    SaveRecordList(pre, s.m_Items);
    return pre.Bytes().size();
}

uint32_t U32At(const std::vector<uint8_t>& b, size_t at)
{
    return b.at(at) | b.at(at + 1) << 8 | b.at(at + 2) << 16 | static_cast<uint32_t>(b.at(at + 3)) << 24;
}

TEST_F(StageDocumentTest, NewStage)
{
    cEdStage s = NewStage();
    EXPECT_EQ(20, s.m_nWidth);
    EXPECT_EQ(15, s.m_nHeight);
    EXPECT_EQ(32, s.m_nPitch);
    EXPECT_EQ(5, s.m_nPitchExp);
    EXPECT_EQ(640, s.m_nPixelWidth);
    EXPECT_EQ(480, s.m_nPixelHeight);
    EXPECT_EQ(10, s.m_nHitLevel);
    EXPECT_EQ(60, s.m_nFrameRate);
    EXPECT_EQ(1, s.m_nUndoDepth);
    ASSERT_EQ(1, s.m_Backgrounds.Count());
    EXPECT_EQ(1, s.m_Backgrounds.At(0).m_bColorFill);
    ASSERT_EQ(255, s.m_ValInfos.Count());
    EXPECT_STREQ("", s.m_ValInfos.At(254).m_strName.c_str());
    EXPECT_EQ(1, s.m_Blocks.Count());
    EXPECT_EQ(1, s.m_Charas.Count());
    EXPECT_EQ(1, s.m_Items.Count());
    EXPECT_EQ(32 * 15, s.m_BlockGrid.Count());
    EXPECT_EQ(32 * 15, s.m_CharaGrid.Count());
    EXPECT_EQ(32 * 15, s.m_ItemGrid.Count());
    EXPECT_FALSE(HasPlayer(s));

    // Saving grows each palette list to two entries from the project's
    // defaults, inheriting as the project says for a stage palette entry.
    PrjOption.m_DefaultBlock.m_sGraphic = 7;
    PrjOption.m_DefaultChara.m_sGraphic = 8;
    PrjOption.m_DefaultItem.m_sGraphic = 9;
    PrjOption.m_nInheritSource[0][1] = 1;
    PrjOption.m_DefInheritCheck[0][1].At(3) = 1;
    CommonPalette.m_Charas.resize(2);
    EditorBytes(s);
    ASSERT_EQ(2, s.m_Blocks.Count());
    ASSERT_EQ(2, s.m_Charas.Count());
    ASSERT_EQ(2, s.m_Items.Count());
    EXPECT_EQ(7, s.m_Blocks.At(1).m_sGraphic);
    EXPECT_EQ(8, s.m_Charas.At(1).m_sGraphic);
    EXPECT_EQ(9, s.m_Items.At(1).m_sGraphic);
    EXPECT_EQ(0, s.m_Blocks.At(1).m_byInheritKind);
    EXPECT_EQ(1, s.m_Charas.At(1).m_byInheritKind);
    EXPECT_EQ(1, s.m_Charas.At(1).m_sParentIndex);
    EXPECT_EQ(1, s.m_Charas.At(1).m_InheritFlags.At(3));
}

TEST_F(StageDocumentTest, GridPitch)
{
    const struct {
        int32_t width, pitch, shift;
    } cases[] = {{1, 1, 0}, {2, 2, 1}, {3, 4, 2}, {20, 32, 5}, {32, 32, 5}, {33, 64, 6}, {512, 512, 9}};
    for (const auto& c : cases) {
        int32_t pitch = -1, shift = -1;
        CalcGridPitch(c.width, pitch, shift);
        EXPECT_EQ(c.pitch, pitch) << c.width;
        EXPECT_EQ(c.shift, shift) << c.width;
    }
    cEdStage s = NewStage(33, 15);
    EXPECT_EQ(64, s.m_nPitch);
    EXPECT_EQ(64 * 15, s.m_CharaGrid.Count());
    EXPECT_EQ(64 * 2 + 5, CellIndex(s, 5, 2));
}

TEST_F(StageDocumentTest, ResizeMovesEveryLayer)
{
    // A 30 x 20 stage with one object per layer at (10, 8); resized to the
    // given size with the given directions, the objects stand at (x, y) or
    // are gone (x -1).
    const struct {
        int32_t w, h, left, top, x, y;
    } cases[] = {
        {33, 20, 1, 0, 13, 8},   // 3 columns more on the left
        {27, 20, 1, 0, 7, 8},    // 3 columns fewer on the left
        {33, 20, 0, 0, 10, 8},   // 3 more on the right
        {27, 20, 0, 0, 10, 8},   // 3 fewer on the right
        {30, 25, 0, 1, 10, 13},  // 5 rows more at the top
        {30, 15, 0, 1, 10, 3},   // 5 fewer at the top
        {30, 15, 0, 0, 10, 8},   // 5 fewer at the bottom
        {20, 20, 1, 0, 0, 8},    // 10 fewer on the left: column 10 becomes 0
        {19, 20, 1, 0, -1, 0},   // 11 fewer on the left: gone
        {10, 20, 0, 0, -1, 0},   // 20 fewer on the right: gone
        {30, 8, 0, 0, -1, 0},    // row 8 cut at the bottom
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " left " << c.left << " top " << c.top);
        cEdStage s = NewStage(30, 20);
        PutBlock(s, 10, 8, 1);
        PutChara(s, 10, 8, 2);
        PutItem(s, 10, 8, 3);
        ASSERT_TRUE(SetSize(s, c.w, c.h, c.left, c.top));
        int32_t pitch, shift;
        CalcGridPitch(c.w, pitch, shift);
        EXPECT_EQ(pitch, s.m_nPitch);
        EXPECT_EQ(pitch * c.h, s.m_BlockGrid.Count());
        EXPECT_EQ(c.w * 32, s.m_nPixelWidth);
        EXPECT_EQ(c.h * 32, s.m_nPixelHeight);
        int placed = 0;
        for (int32_t y = 0; y < c.h; ++y)
            for (int32_t x = 0; x < c.w; ++x) {
                placed += BlockAt(s, x, y) != 0;
                placed += CharaAt(s, x, y) != 0;
                placed += ItemAt(s, x, y) != 0;
            }
        if (c.x < 0) {
            EXPECT_EQ(0, placed);
            continue;
        }
        EXPECT_EQ(3, placed);
        EXPECT_EQ(1, BlockAt(s, c.x, c.y));
        EXPECT_EQ(2, CharaAt(s, c.x, c.y));
        EXPECT_EQ(3, ItemAt(s, c.x, c.y));
    }
}

TEST_F(StageDocumentTest, ResizeRefusesZeroAndKeepsTheStage)
{
    for (auto wh : {std::pair<int, int>{0, 15}, {20, 0}, {-1, 15}, {513, 15}, {20, 100000}}) {
        cEdStage s = NewStage();
        PutBlock(s, 3, 3, 4);
        EXPECT_FALSE(SetSize(s, wh.first, wh.second, 1, 1));
        EXPECT_EQ(20, s.m_nWidth);
        EXPECT_EQ(15, s.m_nHeight);
        EXPECT_EQ(32 * 15, s.m_BlockGrid.Count());
        EXPECT_EQ(4, BlockAt(s, 3, 3));
    }
}

TEST_F(StageDocumentTest, ResizeLowersTheScrollLimits)
{
    cEdStage s = NewStage(40, 30);
    s.m_nScrollLeft = 18;
    s.m_nScrollRight = 39;
    s.m_nScrollTop = 3;
    s.m_nScrollBottom = 29;
    ASSERT_TRUE(SetSize(s, 25, 20, 0, 0));
    EXPECT_EQ(5, s.m_nScrollLeft);
    EXPECT_EQ(24, s.m_nScrollRight);
    EXPECT_EQ(3, s.m_nScrollTop);  // only lowered: 20 - 15 = 5 is above 3
    EXPECT_EQ(19, s.m_nScrollBottom);
    // Growing never raises them.
    ASSERT_TRUE(SetSize(s, 100, 100, 0, 0));
    EXPECT_EQ(5, s.m_nScrollLeft);
    EXPECT_EQ(24, s.m_nScrollRight);
}

TEST_F(StageDocumentTest, ThePlayerSurvivesEveryResize)
{
    // Player at (px, py) of a 30 x 20 stage, a block at (0, 0). Where the
    // change cuts the player off, it stands at the new (0, 0), in place of
    // what the new first cell held; otherwise it moves with the stage.
    const struct {
        int32_t px, py, w, h, left, top, x, y;
    } cases[] = {
        {25, 5, 20, 20, 0, 0, 0, 0},    // cut on the right
        {5, 18, 30, 15, 0, 0, 0, 0},    // cut at the bottom
        {1, 5, 25, 20, 1, 0, 0, 0},     // cut on the left (old cell 0 is gone too)
        {5, 1, 30, 15, 0, 1, 0, 0},     // cut at the top
        {10, 5, 25, 20, 1, 0, 5, 5},    // inside: moves with the stage
        {10, 5, 35, 20, 1, 0, 15, 5},   // grown on the left
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "player " << c.px << "," << c.py << " -> " << c.w << "x" << c.h);
        cEdStage s = NewStage(30, 20);
        PutChara(s, c.px, c.py, 9, 0);
        PutChara(s, 6, 6, 4);  // a computer chara
        ASSERT_TRUE(SetSize(s, c.w, c.h, c.left, c.top));
        int32_t x, y;
        ASSERT_TRUE(FindPlayer(s, x, y));
        EXPECT_EQ(c.x, x);
        EXPECT_EQ(c.y, y);
        EXPECT_EQ(9, CharaAt(s, x, y));
        int players = 0;
        for (const auto& ch : s.m_CharaGrid)
            players += ch.m_sGraphic != 0 && ch.m_byOperation == 0;
        EXPECT_EQ(1, players);
    }
}

TEST_F(StageDocumentTest, OnePlayer)
{
    // KeepOnePlayer keeps the last in row order.
    for (int n : {2, 3}) {
        cEdStage s = NewStage();
        PutChara(s, 5, 0, 1, 0);
        PutChara(s, 2, 1, 2, 0);
        if (n == 3)
            PutChara(s, 0, 4, 3, 0);
        PutChara(s, 1, 0, 4, 1);
        KeepOnePlayer(s);
        EXPECT_EQ(0, CharaAt(s, 5, 0));
        EXPECT_EQ(n == 3 ? 0 : 2, CharaAt(s, 2, 1));
        EXPECT_EQ(4, CharaAt(s, 1, 0));
        int32_t x, y;
        ASSERT_TRUE(FindPlayer(s, x, y));
        EXPECT_EQ(n == 3 ? 0 : 2, x);
        EXPECT_EQ(n == 3 ? 4 : 1, y);
    }

    cEdChara player, computer;
    player.m_sGraphic = 5;
    player.m_byOperation = 0;
    player.m_InheritFlags.At(1) = 1;
    computer.m_sGraphic = 6;

    {
        // A new player replaces the old one (the empty chara takes its cell);
        // its group 1 is never inherited.
        cEdStage s = NewStage();
        PutChara(s, 3, 3, 1, 0);
        SetCharaAt(s, CellIndex(s, 7, 2), player);
        EXPECT_EQ(0, CharaAt(s, 3, 3));
        EXPECT_EQ(5, CharaAt(s, 7, 2));
        EXPECT_EQ(0, s.m_CharaGrid.At(CellIndex(s, 7, 2)).m_InheritFlags.At(1));
    }
    {
        // A computer chara on the player's cell sends the player to the
        // first empty cell in row order.
        cEdStage s = NewStage();
        PutChara(s, 0, 0, 2);
        PutChara(s, 1, 0, 1, 0);
        SetCharaAt(s, CellIndex(s, 1, 0), computer);
        EXPECT_EQ(6, CharaAt(s, 1, 0));
        EXPECT_EQ(1, CharaAt(s, 2, 0));
        EXPECT_EQ(0, s.m_CharaGrid.At(CellIndex(s, 2, 0)).m_byOperation);
    }
    {
        // ... into cell 0 when the grid is full.
        cEdStage s = NewStage(2, 1);
        PutChara(s, 0, 0, 2);
        PutChara(s, 1, 0, 1, 0);
        SetCharaAt(s, 1, computer);
        EXPECT_EQ(1, CharaAt(s, 0, 0));
        EXPECT_EQ(6, CharaAt(s, 1, 0));
    }
    {
        // A player on the player's cell: replaced, nothing else moves.
        cEdStage s = NewStage();
        PutChara(s, 4, 4, 1, 0);
        SetCharaAt(s, CellIndex(s, 4, 4), player);
        EXPECT_EQ(5, CharaAt(s, 4, 4));
        int32_t x, y;
        ASSERT_TRUE(FindPlayer(s, x, y));
        EXPECT_EQ(4, x);
    }
}

TEST_F(StageDocumentTest, NormalizeBeforeSaving)
{
    cEdStage s = NewStage(40, 30);
    s.m_nScrollLeft = 18;
    s.m_nWidth = 25;  // as a settings page would leave it before the resize
    s.m_nHitLevel = 15;
    s.m_nBgm = 10;  // the music table holds 10 entries
    EdNormalize(s);
    EXPECT_EQ(5, s.m_nScrollLeft);
    EXPECT_EQ(0, s.m_nBgm);
    EXPECT_EQ(5, s.m_nHitSubSteps);
    EXPECT_DOUBLE_EQ(60.0, s.m_dSpeedLimit);
    EXPECT_DOUBLE_EQ(12.0, s.m_dSpeedLimitPerStep);
    s.m_nBgm = 9;
    s.m_nHitLevel = 10;
    EdNormalize(s);
    EXPECT_EQ(9, s.m_nBgm);
    EXPECT_EQ(10, s.m_nHitSubSteps);
    EXPECT_DOUBLE_EQ(60.0, s.m_dSpeedLimit);

    // Grid cells are validated too, spare columns included.
    cEdStage t = NewStage();
    cEdChara& c = t.m_CharaGrid.At(CellIndex(t, 25, 0));  // a spare column
    c.m_byInheritKind = 2;
    c.m_sParentIndex = 40;
    EdNormalize(t);
    EXPECT_EQ(0, c.m_byInheritKind);
}

TEST_F(StageDocumentTest, EmptyStageSavesThreeZeroCounts)
{
    cEdStage s = NewStage();
    std::vector<uint8_t> b = EditorBytes(s);
    const size_t at = PlacedSectionsAt(s);
    EXPECT_EQ(0u, U32At(b, at));
    EXPECT_EQ(0u, U32At(b, at + 4));
    EXPECT_EQ(0u, U32At(b, at + 8));
    EXPECT_EQ(kStageEndMarker, U32At(b, b.size() - 4));
}

TEST_F(StageDocumentTest, PlacedSectionsInRowOrderWithCellIndexes)
{
    cEdStage s = NewStage(33, 15);  // pitch 64
    PutBlock(s, 32, 0, 1);
    PutBlock(s, 1, 2, 2);
    PutBlock(s, 0, 2, 3);
    EdNormalize(s);
    std::vector<uint8_t> b = EditorBytes(s);
    size_t at = PlacedSectionsAt(s);
    ASSERT_EQ(3u, U32At(b, at));
    at += 4;
    const struct {
        uint32_t cell;
        int16_t graphic, x, y;
    } expected[] = {{32, 1, 32, 0}, {128, 3, 0, 2}, {129, 2, 1, 2}};
    for (const auto& e : expected) {
        EXPECT_EQ(e.cell, U32At(b, at));
        cEdBlock r;
        r.m_sGraphic = e.graphic;
        r.m_sCellX = e.x;
        r.m_sCellY = e.y;
        const std::vector<uint8_t> rb = RecordBytes(r);
        ASSERT_LE(at + 4 + rb.size(), b.size());
        EXPECT_EQ(Hex(rb), Hex(std::vector<uint8_t>(b.begin() + at + 4, b.begin() + at + 4 + rb.size())));
        at += 4 + rb.size();
    }
    // The grids are as they were, with the cells' positions filled in.
    EXPECT_EQ(3, BlockAt(s, 0, 2));
    EXPECT_EQ(1, s.m_BlockGrid.At(CellIndex(s, 1, 2)).m_sCellX);
    EXPECT_TRUE(s.m_PlacedBlocks.empty());
}

TEST_F(StageDocumentTest, CarriedItemIndexes)
{
    // Items at (1,0), (4,0), (2,1) in row order 0, 1, 2; the chara at (2,1)
    // stands on the third.
    const struct {
        int8_t operation, carry;
        bool item;
        int32_t held;
    } cases[] = {
        {1, 1, true, 2},
        {1, 1, false, -1},
        {1, 0, true, -1},
        {0, 1, true, -1},
    };
    for (const auto& c : cases) {
        cEdStage s = NewStage();
        PutItem(s, 1, 0, 1);
        PutItem(s, 4, 0, 1);
        if (c.item)
            PutItem(s, 2, 1, 2);
        cEdChara& ch = PutChara(s, 2, 1, 3, c.operation);
        ch.m_bCarryItem = c.carry;
        std::vector<uint8_t> b = EditorBytes(s);
        EXPECT_EQ(c.held, s.m_CharaGrid.At(CellIndex(s, 2, 1)).m_nHeldItem);
        // The game reads the same index.
        cEdStage game;
        g_nFileVersion = kDataVersion;
        cDataFile f = cDataFile::FromBytes(b);
        ASSERT_TRUE(game.Load(f));
        ASSERT_EQ(1, game.m_PlacedCharas.Count());
        EXPECT_EQ(c.held, game.m_PlacedCharas.At(0).m_nHeldItem);
        EXPECT_EQ(c.item ? 3 : 2, game.m_PlacedItems.Count());
    }
}

TEST_F(StageDocumentTest, DamagedStagesAreRefused)
{
    // A placed object outside the stage, or a size the grids cannot take.
    const struct {
        int32_t w, h, x, y;
    } cases[] = {{20, 15, 20, 0}, {20, 15, 0, 15}, {20, 15, -1, 0}, {0, 15, 0, 0}, {513, 15, 0, 0}, {20, 70000, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " at " << c.x << "," << c.y);
        cEdStage g;
        g.m_nWidth = c.w;
        g.m_nHeight = c.h;
        cEdBlock& b = g.m_PlacedBlocks.emplace_back();
        b.m_sGraphic = 1;
        b.m_sCellX = static_cast<int16_t>(c.x);
        b.m_sCellY = static_cast<int16_t>(c.y);
        cDataFile f = cDataFile::ToMemory();
        ASSERT_TRUE(g.Save(f));
        cEdStage s = NewStage();
        EXPECT_FALSE(EditorLoad(s, f.Bytes()));
    }
}

TEST_F(StageDocumentTest, EditorStageReloadsUnchanged)
{
    cEdStage s = NewStage(33, 17);
    s.m_strName = "ステージ１";
    PutBlock(s, 0, 0, 1);
    PutBlock(s, 32, 16, 2);
    PutChara(s, 3, 4, 3, 0);
    PutChara(s, 5, 4, 4).m_bCarryItem = 1;
    PutItem(s, 5, 4, 5);
    PutItem(s, 6, 4, 6);
    const std::vector<uint8_t> b = EditorBytes(s);
    cEdStage r = NewStage();
    ASSERT_TRUE(EditorLoad(r, b));
    EXPECT_EQ(33, r.m_nWidth);
    EXPECT_EQ(64, r.m_nPitch);
    EXPECT_EQ(2, BlockAt(r, 32, 16));
    EXPECT_EQ(3, CharaAt(r, 3, 4));
    EXPECT_EQ(6, ItemAt(r, 6, 4));
    EXPECT_TRUE(r.m_PlacedCharas.empty());
    EXPECT_EQ(Hex(b), Hex(EditorBytes(r)));
}

// A stage the editor writes is what the game's loader reads: the game's
// stage equals the document's placed form, record for record.
TEST_F(StageDocumentTest, GameLoadsWhatTheEditorSaves)
{
    tw_test::TempDir dir;
    cEdStage s = NewStage(40, 20);
    s.m_strName = "往復";
    PutBlock(s, 39, 19, 2);
    PutBlock(s, 0, 1, 1);
    PutChara(s, 2, 18, 1, 0);
    PutChara(s, 7, 7, 2).m_bCarryItem = 1;
    PutItem(s, 7, 7, 3);
    PutItem(s, 1, 1, 4);
    ASSERT_TRUE(SysCreateDirectory("stg"));
    const char* path = "stg\\a.stg4_666";
    {
        cDataFile* f = OpenDataFileForWrite(path);
        ASSERT_NE(nullptr, f);
        EXPECT_TRUE(EdSaveStage(s, *f));
        ASSERT_TRUE(CloseDataFile(f));
    }
    const std::vector<uint8_t> file = tw_test::ReadFileBytes(path);

    GameSettings();
    cEdStage header;
    ASSERT_TRUE(LoadStageByName(path, 0, &header));
    cEdStage expected = s;
    GridsToPlaced(expected);
    EXPECT_TRUE(cSerialData::IsEqual(expected, Stage));
    ASSERT_EQ(expected.m_PlacedBlocks.Count(), Stage.m_PlacedBlocks.Count());
    ASSERT_EQ(expected.m_PlacedCharas.Count(), Stage.m_PlacedCharas.Count());
    ASSERT_EQ(expected.m_PlacedItems.Count(), Stage.m_PlacedItems.Count());
    for (int32_t i = 0; i < expected.m_PlacedBlocks.Count(); ++i)
        EXPECT_EQ(Hex(RecordBytes(expected.m_PlacedBlocks.At(i))), Hex(RecordBytes(Stage.m_PlacedBlocks.At(i))));
    for (int32_t i = 0; i < expected.m_PlacedCharas.Count(); ++i)
        EXPECT_EQ(Hex(RecordBytes(expected.m_PlacedCharas.At(i))), Hex(RecordBytes(Stage.m_PlacedCharas.At(i))));
    for (int32_t i = 0; i < expected.m_PlacedItems.Count(); ++i)
        EXPECT_EQ(Hex(RecordBytes(expected.m_PlacedItems.At(i))), Hex(RecordBytes(Stage.m_PlacedItems.At(i))));
    // The chara at (7, 7) comes first (row 7) and carries the second item.
    EXPECT_EQ(1, Stage.m_PlacedCharas.At(0).m_nHeldItem);
    // The game writes the same file again.
    cDataFile g = cDataFile::ToMemory();
    g.WriteU32(kDataVersion);
    ASSERT_TRUE(Stage.Save(g));
    EXPECT_EQ(Hex(file), Hex(g.Bytes()));
}

// A stage the game's records write opens in the editor and is saved again
// byte for byte.
TEST_F(StageDocumentTest, EditorResavesWhatTheGameWrites)
{
    GameSettings();
    cEdStage g;
    g.m_nWidth = 33;
    g.m_nHeight = 16;
    g.m_nPitch = 64;
    g.m_nPitchExp = 6;
    g.m_nPixelWidth = 33 * 32;
    g.m_nPixelHeight = 16 * 32;
    g.m_strName = "ゲーム側";
    g.m_ValInfos.resize(4);
    g.m_ValInfos.At(2).m_strName = "変数";
    ResetBlockList(g.m_Blocks, 3);
    g.m_Blocks.At(1).m_sGraphic = 4;
    g.m_Blocks.At(2).m_sGraphic = 5;
    ResetCharaList(g.m_Charas, 2);
    ResetItemList(g.m_Items, 2);
    // Row order, one object per cell, carried item indexes as written.
    const int16_t blockCells[][2] = {{0, 0}, {32, 0}, {3, 7}, {32, 15}};
    for (auto& c : blockCells) {
        cEdBlock& b = g.m_PlacedBlocks.emplace_back();
        b.m_sGraphic = 2;
        b.m_sCellX = c[0];
        b.m_sCellY = c[1];
    }
    cEdChara& p = g.m_PlacedCharas.emplace_back();
    p.m_sGraphic = 1;
    p.m_byOperation = 0;
    p.m_sCellX = 4;
    p.m_sCellY = 2;
    p.m_nHeldItem = -1;
    cEdChara& e = g.m_PlacedCharas.emplace_back();
    e.m_sGraphic = 3;
    e.m_sCellX = 8;
    e.m_sCellY = 9;
    e.m_nHeldItem = 1;
    for (auto& c : {std::pair<int16_t, int16_t>{1, 1}, {8, 9}}) {
        cEdItem& it = g.m_PlacedItems.emplace_back();
        it.m_sGraphic = 6;
        it.m_sCellX = c.first;
        it.m_sCellY = c.second;
    }
    cDataFile gf = cDataFile::ToMemory();
    ASSERT_TRUE(g.Save(gf));
    const std::vector<uint8_t> gameBytes = gf.Bytes();
    // The game writes each object's cell index in front of it.
    const size_t at = PlacedSectionsAt(g);
    EXPECT_EQ(4u, U32At(gameBytes, at));
    EXPECT_EQ(32u, U32At(gameBytes, at + 8 + RecordBytes(g.m_PlacedBlocks.At(0)).size()));

    EditorSettings();
    cEdStage s = NewStage();
    ASSERT_TRUE(EditorLoad(s, gameBytes));
    EXPECT_EQ(2, BlockAt(s, 32, 15));
    EXPECT_EQ(3, CharaAt(s, 8, 9));
    EXPECT_EQ(Hex(gameBytes), Hex(EditorBytes(s)));
}

} // namespace
