// The play scene's drawing as the headless renderer records it: background
// layers tiled from their scrolled origin (the first back layer opaque),
// the block map's cells scrolled by the screen position, the objects in Z
// order between the block layers, the status window and the per-stage
// graphics of the database.
#include "tests/game/play/headless/PlayDrawSupport.h"

#include <algorithm>
#include <cstdio>
#include <functional>

#include "common/platform/headless/SysHeadless.h"
#include "common/render/DDRender.h"
#include "game/data/records/StorySave.h"
#include "game/play/GraphicRef.h"
#include "tools/sample/SampleArt.h"
#include "tools/sample/SampleFiles.h"

using namespace tw_test;

namespace {
// The fixture gives each test a fresh PlayData and the helpers for a stage with chosen background
// layers. A test sets up the stage, runs one drawing call inside Recorded, and compares the text
// records that come back, so a change to the order, the place or the source cell of a drawing
// shows up as a different string.
class PlayDrawTest : public PlayDrawingTest {
protected:
    void SetUp() override
    {
        PlayDrawingTest::SetUp();
        PlayData.Reset();
    }
    void TearDown() override
    {
        PlayDrawingTest::TearDown();
        // PlayData is shared by the tests, and some leave scores or infinite lives in it.
        // Resetting it here as well as in SetUp keeps those values from the tests of other
        // fixtures.
        PlayData.Reset();
    }
    // A w x h picture of one colour written to the working folder.
    static void Picture(const char* path, int w, int h)
    {
        cPalEntry pal[256] = {};
        // A failed ASSERT_TRUE returns from this helper only, and the calling test goes on. The
        // helper has to return void for the macro to compile.
        ASSERT_TRUE(sample_game::WriteBytes(path, sample_game::cSheet(w, h, 5).Bmp(pal)));
    }
    static cEdBackground ImageLayer(const char* path, double speed = 1.0, int32_t front = 0)
    {
        cEdBackground l;
        l.m_strImage = path;
        l.m_dSpeedX = l.m_dSpeedY = speed;
        l.m_bFront = front;
        return l;
    }
    // The stage's layers loaded into their surfaces (as the scene's start does).
    void UseLayers()
    {
        // The file names come from PlayStage.m_Backgrounds, so a test fills that list before it
        // calls UseLayers. The names must be set before the load below reads them.
        m_scene->SetBackgroundFiles();
        // Layer i draws from surface 55 + i, whatever kind the layers before it are. That is why
        // an image behind a colour layer is expected as T56 and not as T55.
        const int layers[kBackLayerCount] = {55, 56, 57, 58, 59, 60, 61, 62};
        ASSERT_TRUE(DDLoadSurfaces(SurfaceTable, layers, kBackLayerCount));
    }
    // Index of the first record that starts with prefix; -1 none.
    static int Find(const std::vector<std::string>& r, const std::string& prefix, int from = 0)
    {
        // The result counts from the start of r, not from the given start index, so two results
        // can be compared directly to tell which record was drawn first.
        for (int i = from; i < static_cast<int>(r.size()); ++i)
            if (r[static_cast<size_t>(i)].compare(0, prefix.size(), prefix) == 0)
                return i;
        return -1;
    }
    // Builds the start of the record for a 32 x 32 object at its present screen rectangle. Call it
    // after the drawing, when m_rcScreen holds the place that was drawn. The surface is left out,
    // so any sheet matches, and the closing blank keeps a height such as 320 from matching.
    static std::string At(const cGameObject& o)
    {
        char b[64];
        std::snprintf(b, sizeof b, "Blt Back %d %d 32 32 ", o.m_rcScreen.left, o.m_rcScreen.top);
        return b;
    }
};
}

TEST_F(PlayDrawTest, BackgroundLayersTileFromTheirScrolledOrigin)
{
    Picture("full.bmp", 640, 480);
    Picture("narrow.bmp", 200, 100);
    cEdBackground hidden = ImageLayer("full.bmp");
    hidden.m_bVisible = 0;
    cEdBackground colour;
    colour.m_bColorFill = 1;
    colour.m_nColor = 40;
    // For the 200 x 100 picture scrolled by 50, the first tile shows its last 150 columns, and
    // further tiles start at x 150, 350 and 550: 4 columns times 5 rows make 20 blits. At -30 the
    // source starts at 170, so the first tile is 30 wide and a fifth column is needed: 25. At half
    // speed 101 gives 50.5, cut to 50.
    const struct {
        const char* name;
        std::vector<cEdBackground> layers;
        double scrollX;  // stage pixels (the map's margin added by the test)
        std::vector<std::string> want;  // the first records
        // The exact number of records in all. It catches missing or surplus tiles that the few
        // records listed in want don't cover.
        size_t blits;
    } cases[] = {
        {"no layer: colour 16", {}, 0, {"Fill Back 0 0 640 480 c16"}, 1},
        {"hidden only: colour 16", {hidden}, 0, {"Fill Back 0 0 640 480 c16"}, 1},
        {"first opaque, second transparent",
         {ImageLayer("full.bmp"), ImageLayer("full.bmp")},
         0,
         {"Blt Back 0 0 640 480 T55 0 0 0", "Blt Back 0 0 640 480 T56 0 0 1"},
         2},
        {"a colour layer counts as the first", {colour, ImageLayer("full.bmp")}, 0,
         {"Fill Back 0 0 640 480 c40", "Blt Back 0 0 640 480 T56 0 0 1"}, 2},
        {"narrow image repeated", {ImageLayer("narrow.bmp")}, 50,
         {"Blt Back 0 0 150 100 T55 50 0 0", "Blt Back 150 0 200 100 T55 0 0 0", "Blt Back 350 0 200 100 T55 0 0 0",
          "Blt Back 550 0 200 100 T55 0 0 0", "Blt Back 0 100 150 100 T55 50 0 0"},
         20},
        {"negative origin wraps", {ImageLayer("narrow.bmp")}, -30, {"Blt Back 0 0 30 100 T55 170 0 0"}, 25},
        {"half speed", {ImageLayer("narrow.bmp", 0.5)}, 101, {"Blt Back 0 0 150 100 T55 50 0 0"}, 20},
        {"front layer not on the back side", {ImageLayer("full.bmp", 1.0, 1)}, 0, {"Fill Back 0 0 640 480 c16"}, 1},
    };
    for (const auto& c : cases) {
        PlainStage(40, 15);
        PlayStage.m_Backgrounds.clear();
        for (const cEdBackground& l : c.layers)
            PlayStage.m_Backgrounds.push_back(l);
        UseLayers();
        ASSERT_TRUE(m_scene->SetStage(0, 1));
        // Screen positions are map pixels, and the stage begins 320 pixels (10 cells of 32) into
        // the map, so 320 means no scrolling. The position is written after SetStage so that the
        // stage start can't replace it.
        m_scene->Screen().AxisX().m_dPos = 320 + c.scrollX;
        m_scene->Screen().AxisY().m_dPos = 320;
        const std::vector<std::string> r = Recorded([&] { m_scene->DrawBackgrounds(&BackBuffer, 0); });
        // This has to stop the test on a short list, because the loop below indexes r by the
        // length of want.
        ASSERT_GE(r.size(), c.want.size()) << c.name;
        for (size_t i = 0; i < c.want.size(); ++i)
            EXPECT_EQ(c.want[i], r[i]) << c.name << " " << i;
        EXPECT_EQ(c.blits, r.size()) << c.name;
    }
}

TEST_F(PlayDrawTest, FrontLayersAndAutoScrollOffsets)
{
    Picture("narrow.bmp", 200, 100);
    PlainStage(40, 15);
    PlayStage.m_Backgrounds.clear();
    // With m_bAutoX set, the speed of 30 is the number of pixels the offset goes down at each
    // UpdateBackgrounds call. The vertical axis has no such flag here, so its source stays at 0.
    cEdBackground moving = ImageLayer("narrow.bmp", 30.0, 1);
    moving.m_bAutoX = 1;
    PlayStage.m_Backgrounds.push_back(moving);
    UseLayers();
    ASSERT_TRUE(m_scene->SetStage(0, 1));
    m_scene->Screen().AxisX().m_dPos = 320;
    m_scene->Screen().AxisY().m_dPos = 320;
    // Each drawn frame moves the offset by the speed, wrapped into the image.
    m_scene->UpdateBackgrounds();
    // 0 - 30 = -30, which wraps by the picture's width of 200 to 170.
    EXPECT_DOUBLE_EQ(170, PlayStage.m_Backgrounds.At(0).m_dOffsetX);
    for (int i = 0; i < 6; ++i)
        m_scene->UpdateBackgrounds();
    // Six more steps take 180 from 170, giving -10, which wraps to 190.
    EXPECT_DOUBLE_EQ(190, PlayStage.m_Backgrounds.At(0).m_dOffsetX);
    // A front layer is drawn with transparency, on the front side only.
    const std::vector<std::string> r = Recorded([&] { m_scene->DrawBackgrounds(&BackBuffer, 1); });
    ASSERT_FALSE(r.empty());
    // From offset 190 only 10 of the 200 columns are left, so the first tile is 10 wide. The
    // closing 1 marks the transparent blit, although this is the stage's first layer.
    EXPECT_EQ("Blt Back 0 0 10 100 T55 190 0 1", r[0]);
}

TEST_F(PlayDrawTest, BlockCellsFollowTheScreenPositionByLayer)
{
    PlainStage(40, 15);
    cEdBlock solid;
    // Any palette block with a graphic will do, as the expected source cell is worked out from its
    // number further down.
    for (const cEdBlock& b : CommonPalette.m_Blocks)
        if (b.m_sGraphic != 0) {
            solid = b;
            break;
        }
    ASSERT_NE(0, solid.m_sGraphic);
    solid.m_Conditions.clear();
    solid.m_byMarkDisplay = 0;
    const struct {
        int16_t x, y;
        // One block for the back side, one for the front, one transparent and one far to the
        // right: column 30 starts at 30 * 32 - 37 = 923, beyond the 640 pixels of the screen.
        int8_t front, transparent;
    } placed[] = {{2, 14, 0, 0}, {3, 14, 1, 0}, {4, 14, 0, 1}, {30, 14, 0, 0}};
    for (const auto& p : placed) {
        cEdBlock b = solid;
        b.m_sCellX = p.x;
        b.m_sCellY = p.y;
        b.m_bFront = p.front;
        b.m_bTransparent = p.transparent;
        Stage.m_PlacedBlocks.push_back(b);
    }
    ASSERT_TRUE(m_scene->SetStage(0, 1));
    // 37 pixels into the stage and 3 down: cell (2, 14) is map cell (12, 24).
    m_scene->Screen().AxisX().m_dPos = 320 + 37;
    m_scene->Screen().AxisY().m_dPos = 320 + 3;
    const int g = solid.m_sGraphic;
    char cell[96], front[96];
    // The sheet runs down its columns, 15 cells each: graphic 17 would be column 1, row 2, so
    // source 32, 64. On screen the back block stands at 64 - 37 = 27 and 448 - 3 = 445.
    std::snprintf(cell, sizeof cell, "Blt Back %d %d 32 32 T2 %d %d 1", 2 * 32 - 37, 14 * 32 - 3, (g / 15) * 32,
                  (g % 15) * 32);
    std::snprintf(front, sizeof front, "Blt Back %d %d 32 32 T2 %d %d 1", 3 * 32 - 37, 14 * 32 - 3, (g / 15) * 32,
                  (g % 15) * 32);
    // Hidden blocks and blocks beyond the 21 columns on screen are not drawn.
    EXPECT_EQ(std::vector<std::string>{cell}, Recorded([&] { m_scene->DrawBlockMap(&BackBuffer, 0); }));
    EXPECT_EQ(std::vector<std::string>{front}, Recorded([&] { m_scene->DrawBlockMap(&BackBuffer, 1); }));
}

TEST_F(PlayDrawTest, ObjectsAreDrawnByZLayerBetweenTheBlockLayers)
{
    PlainStage(40, 15, 3, 13);
    // The hero gets Z 3, between the enemy's 2 and the coin's 6. This makes the order by Z differ
    // from the order by kind, so the two passes of the loop can be told apart.
    Stage.m_PlacedCharas.At(0).m_byZ = 3;
    cEdBlock front;
    for (const cEdBlock& b : CommonPalette.m_Blocks)
        if (b.m_sGraphic != 0)
            front = b;
    front.m_Conditions.clear();
    front.m_bFront = 1;
    front.m_sCellX = 10;
    front.m_sCellY = 14;
    Stage.m_PlacedBlocks.push_back(front);
    cEdItem coin = Coin();
    coin.m_Conditions.clear();
    coin.m_byZ = 6;
    coin.m_sCellX = 5;
    coin.m_sCellY = 13;
    Stage.m_PlacedItems.push_back(coin);
    cEdChara enemy = Enemy();
    enemy.m_byZ = 2;
    enemy.m_byCopies = 0;
    enemy.m_Flows.clear();
    enemy.m_Conditions.clear();
    enemy.m_sCellX = 8;
    enemy.m_sCellY = 13;
    Stage.m_PlacedCharas.push_back(enemy);
    // With Z on, the order is enemy (2), hero (3), coin (6). With Z off the values don't count and
    // the order is hero, coin, enemy. The front block comes after all three either way.
    for (int32_t zOn = 1; zOn >= 0; --zOn) {
        Stage.m_bZOn = zOn;
        // The Z switch belongs to the stage header, so it has to reach PlayStage before SetStage
        // starts the stage again.
        PlayStage.CopyHeaderFrom(Stage);
        ASSERT_TRUE(m_scene->SetStage(0, 1));
        cGamePlayerChara& hero = *Players.At(0);
        ASSERT_EQ(1, CharaList.Count());
        ASSERT_EQ(1, ItemList.Count());
        // No game frame runs between SetStage and Draw, so the test itself marks the coin as
        // appeared.
        ItemList.Raw().front()->m_bAppeared = 1;
        hero.m_nFacing = 1;
        const std::vector<std::string> r = Recorded([&] { m_scene->Draw(1, 0, 0, 0); });
        const int blockFront = Find(r, "Blt Back 320 448 32 32 T2 ");
        const int item = Find(r, At(*ItemList.Raw().front()));
        const int chara = Find(r, At(*CharaList.Raw().front()));
        const int player = Find(r, At(hero));
        ASSERT_GE(item, 0) << zOn;
        ASSERT_GE(chara, 0) << zOn;
        ASSERT_GE(player, 0) << zOn;
        ASSERT_GE(blockFront, 0) << zOn;
        // Index 0 is the background's record, so each object must be found at 1 or later.
        EXPECT_LT(0, std::min({item, chara, player})) << "the background comes first";
        if (zOn) {
            EXPECT_LT(chara, player);
            EXPECT_LT(player, item);
        } else {
            EXPECT_LT(player, item);
            EXPECT_LT(item, chara);
        }
        EXPECT_LT(std::max({item, chara, player}), blockFront) << zOn;
        // The hero faces right: the mirrored sheet.
        EXPECT_NE(std::string::npos, r[static_cast<size_t>(player)].find(" T5 ")) << r[static_cast<size_t>(player)];
    }
}

TEST_F(PlayDrawTest, DeadCharaWithoutDeathDisplayIsRemovedByTheDraw)
{
    EnterPlainStage(10);
    cGameComChara* c = SummonEnemy(320 + 200, 320 + 100);
    ASSERT_NE(nullptr, c);
    c->m_bDead = 1;
    // With the effect stopped, nothing is left to show for the dead enemy, and Draw takes it out
    // of CharaList. Draw therefore changes the world as well as showing it, and a pointer such as
    // c shouldn't be used after it.
    c->m_CharaEffect.Stop();
    m_scene->Draw(1, 0, 0, 0);
    EXPECT_EQ(0, CharaList.Count());
}

TEST_F(PlayDrawTest, StatusWindowSpacesItsShownItems)
{
    EnterPlainStage(10);
    cGamePlayerChara& p = *Players.At(0);
    p.m_Def.m_nHp = 40;
    p.m_nHp = 10;
    p.m_Def.m_nSp = 0;
    p.m_nSp = 0;
    PlayData.m_nScore = 1234;
    PlayData.m_nTotalScore = 98765;
    PlayData.m_nLives = kInfiniteLives;
    cCheckedVector<cEdStatusItem>& items = SystemData.m_StatusItems;
    ASSERT_EQ(5, items.Count());
    for (int k = 0; k < 5; ++k) {
        items.At(k).m_bShow = 1;
        items.At(k).m_bSymbol = 1;
        items.At(k).m_nDigits = k == 4 ? 2 : 6;
        items.At(k).m_bShowValue = 1;
    }
    // The warning at 25 percent of a maximum of 40 starts at 10, and the HP is exactly 10, so the
    // limit itself already counts as low.
    items.At(2).m_nWarnValue = 25;
    items.At(2).m_bWarnPercent = 1;
    // Widths 16 + 96, 16 + 96, 16 + 50, 16 + 50, 16 + 32: gap (638 - 404) / 6 = 39.
    const std::vector<std::string> r = Recorded([&] { m_scene->DrawHud(&BackBuffer); });
    // Each item starts where the last one ended plus the gap of 39: 39, then 39 + 112 + 39 = 190,
    // 341, 446 and 551. The HP fill is 50 * 10 / 40 = 12.5, cut to 12 pixels, and is taken from
    // the sheet row at 160 because the value is low.
    const std::vector<std::string> want = {
        "Blt Back 0 0 640 20 T46 0 0 0",
        "Blt Back 39 3 16 16 T49 0 32 1",
        "Text Back 55 3",
        "Blt Back 190 3 16 16 T49 16 32 1",
        "Text Back 206 3",
        "Blt Back 341 3 16 16 T49 32 32 1",
        "Blt Back 357 3 50 16 T49 0 128 1",
        "Blt Back 357 3 12 16 T49 0 160 1",  // 10 of 40 is low at 25 %
        "Text Back 357 6",
        "Blt Back 446 3 16 16 T49 48 32 1",
        "Blt Back 462 3 50 16 T49 64 128 1",  // SP maximum 0: no bar
        "Text Back 462 6",
        "Blt Back 551 3 16 16 T49 64 32 1",
        "Text Back 567 3",
    };
    ASSERT_EQ(want.size(), r.size());
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_EQ(0u, r[i].find(want[i])) << i << ": " << r[i];
    EXPECT_NE(std::string::npos, r[2].find("\"98765\""));
    EXPECT_NE(std::string::npos, r[4].find("\"1234\""));
    EXPECT_NE(std::string::npos, r[13].find("\"∞\""));
    // The score is the stage's: the areas cleared and the one in play, at
    // most 999999.
    for (const auto& c : {std::pair<int32_t, const char*>{400, "\"1634\""}, {999000, "\"999999\""}}) {
        PlayData.m_nStageScore = c.first;
        const std::vector<std::string> shown = Recorded([&] { m_scene->DrawHud(&BackBuffer); });
        ASSERT_EQ(want.size(), shown.size());
        EXPECT_NE(std::string::npos, shown[4].find(c.second)) << shown[4];
    }
    // Nothing at all, not even the bar, with every item hidden.
    for (int k = 0; k < 5; ++k)
        items.At(k).m_bShow = 0;
    EXPECT_TRUE(Recorded([&] { m_scene->DrawHud(&BackBuffer); }).empty());
}

TEST_F(PlayDrawTest, GraphicSelectionBySourceKind)
{
    EnterPlainStage(10);
    cGamePlayerChara& hero = *Players.At(0);
    // Block 17 is column 1, row 2. Character 16 is row 1 of the second sheet pair, with frame 2 +
    // extra 1 = column 3, so x 96. On a block, frame 22 is column 2 of the mirrored half, as each
    // half has 20 columns. Item 16 starts at x 64 and its animation step adds 32. Shot 31 is
    // column 1, row 1, with columns 64 apart.
    const struct {
        const char* name;
        int32_t objKind, source, index, frame, facing, extra;
        int32_t surface, sx, sy;
    } cases[] = {
        {"block sheet by columns of 15", OBJECT_BLOCK, GRAPHIC_BLOCK, 17, 0, 0, 0, kBlockSheet, 32, 64},
        {"chara facing left", OBJECT_CHARA, GRAPHIC_CHARA, 16, 2, 0, 1, kCharaSheet + 2, 96, 32},
        {"chara facing right: mirror", OBJECT_CHARA, GRAPHIC_CHARA, 16, 2, 1, 1, kCharaSheet + 3, 96, 32},
        {"chara cell on a block: first half", OBJECT_BLOCK, GRAPHIC_CHARA, 3, 5, 0, 0, kCharaSheet, 160, 96},
        {"chara cell on a block: mirrored half", OBJECT_BLOCK, GRAPHIC_CHARA, 3, 22, 0, 0, kCharaSheet + 1, 64, 96},
        {"chara cell outside its sheet", OBJECT_CHARA, GRAPHIC_CHARA, 3, 5000, 0, 0, kCharaSheet, 0, 0},
        {"item with its animation", OBJECT_ITEM, GRAPHIC_ITEM, 16, 0, 0, 1, kItemSheet, 96, 32},
        {"item cell on a block", OBJECT_BLOCK, GRAPHIC_ITEM, 16, 0, 0, 1, kItemSheet, 64, 32},
        {"shot by columns of 30: the composed mirror", OBJECT_CHARA, GRAPHIC_SHOT, 31, 0, 1, 0,
         kComposedShotSheet + 1, 64, 32},
        {"shot cell on a block: the composed sheet", OBJECT_BLOCK, GRAPHIC_SHOT, 31, 0, 1, 0, kComposedShotSheet, 64,
         32},
    };
    for (const auto& c : cases) {
        // Facing is read from the object passed to Select. It picks the mirrored sheet for
        // characters and shots, but on a block it has no effect: the last case faces right and
        // still gets the unmirrored sheet.
        hero.m_nFacing = c.facing;
        // A new reference for each case keeps a surface or source cell chosen earlier from hiding
        // a failed selection.
        cGraphicRef ref;
        ref.Select(c.objKind, c.source, c.index, c.frame, &hero, c.extra);
        EXPECT_EQ(&SurfaceTable[c.surface], ref.m_lpShown) << c.name;
        EXPECT_EQ(c.sx, ref.m_nSrcX) << c.name;
        EXPECT_EQ(c.sy, ref.m_nSrcY) << c.name;
    }
}

TEST_F(PlayDrawTest, ComposedShotSheetsCentreEachShotCellInA32PixelSlot)
{
    EnterPlainStage(10);
    std::vector<std::string> r = Recorded([] { cPlayScene::BuildShotSheets(); });
    // Per sheet: cleared to the transparent colour, then 8 x 30 cells.
    ASSERT_EQ(2u * (1 + 8 * 30), r.size());
    // The first cell, the last one and one on the second sheet. Cell 7, 29 is copied from 112, 464
    // to 232, 936: a 16 pixel cell in a 32 pixel slot leaves 8 pixels on each side.
    const struct {
        int sheet, k, row;
    } cells[] = {{0, 0, 0}, {0, 7, 29}, {1, 3, 11}};
    for (const auto& c : cells) {
        // Each sheet takes 241 records, so the second sheet's fill is record 241, counted from 0.
        const size_t first = static_cast<size_t>(c.sheet) * (1 + 8 * 30);
        char fill[64], blt[96];
        std::snprintf(fill, sizeof fill, "Fill T%d 0 0 256 960 c0", kComposedShotSheet + c.sheet);
        EXPECT_EQ(fill, r[first]);
        std::snprintf(blt, sizeof blt, "Blt T%d %d %d 16 16 T%d %d %d 0", kComposedShotSheet + c.sheet, 32 * c.k + 8,
                      32 * c.row + 8, kShotSheet + c.sheet, 16 * c.k, 16 * c.row);
        EXPECT_NE(r.end(), std::find(r.begin() + static_cast<long>(first), r.end(), std::string(blt))) << blt;
    }
    // A device loss leaves them blank and marked: the next frame's drawing
    // composes them again, once.
    SurfaceTable[kComposedShotSheet + 1].bLost = 1;
    r = Recorded([&] { m_scene->Draw(1, 0, 0, 0); });
    EXPECT_NE(-1, Find(r, "Fill T" + std::to_string(kComposedShotSheet + 1) + " 0 0 256 960"));
    EXPECT_EQ(0, SurfaceTable[kComposedShotSheet + 1].bLost);
    r = Recorded([&] { m_scene->Draw(1, 0, 0, 0); });
    EXPECT_EQ(-1, Find(r, "Fill T" + std::to_string(kComposedShotSheet)));
}

TEST_F(PlayDrawTest, PerStageGraphicsLoadEveryEntryWithItsDerivedSurfaces)
{
    EnterPlainStage(10);
    // The sample's tables: two effects (entry 0 stands for none), one sword.
    Database.m_CharaExcBmps.resize(1);
    m_scene->LoadCharaExcBmps();
    EXPECT_EQ(0, CharaExcSurfaces.Count());
    m_scene->LoadSwords();
    // Swords take four surfaces per table entry, entry 0 included. The third and fourth are
    // mirrors that point back to the first and second in the same list, so the entries must keep
    // their place in memory while those pointers are in use.
    ASSERT_EQ(4 * Database.m_SwordTypes.Count(), SwordSurfaces.Count());
    EXPECT_GT(SwordSurfaces.At(0).nWidth, 0);
    EXPECT_EQ(&SwordSurfaces.At(0), SwordSurfaces.At(2).lpMirrorBase);
    EXPECT_EQ(&SwordSurfaces.At(1), SwordSurfaces.At(3).lpMirrorBase);
    // A special bitmap whose file is missing stays empty; the next one loads.
    cDbCharaExcBmp missing, giant;
    missing.m_strPath = "bmp\\chara_sp\\none.bmp";
    giant.m_strPath = "bmp\\Character1.bmp";
    giant.m_bGiant = 1;
    giant.m_nGiantSize = 2;
    Database.m_CharaExcBmps.push_back(missing);
    Database.m_CharaExcBmps.push_back(giant);
    m_scene->LoadCharaExcBmps();
    // Two entries after the empty one, four surfaces each. The missing file keeps its four places,
    // so the giant's surfaces still begin at 4 and the numbering follows the table.
    ASSERT_EQ(8, CharaExcSurfaces.Count());
    EXPECT_EQ(0, CharaExcSurfaces.At(0).nWidth);
    EXPECT_GT(CharaExcSurfaces.At(4).nWidth, 0);
    // A giant of size 2 is 2 * 32 = 64 pixels wide.
    EXPECT_EQ(64, CharaExcSurfaceInfos.At(5).nMirrorW);
    EXPECT_EQ(1, CharaExcSurfaceInfos.At(6).nDDMemType);
    // Unlike the swords, all three derived surfaces of a special bitmap point to the entry's first
    // surface.
    for (int i = 5; i < 8; ++i)
        EXPECT_EQ(&CharaExcSurfaces.At(4), CharaExcSurfaces.At(i).lpMirrorBase) << i;
    m_scene->LoadEffects();
    // Two surfaces for each effect, with entry 0 left out.
    EXPECT_EQ(2 * (Database.m_Effects.Count() - 1), EffectSurfaces.Count());
}

TEST_F(PlayDrawTest, SightOverlayLeavesAWindowOnTheHero)
{
    const struct {
        const char* name;
        int8_t view, range;  // mode, hbl
        const char* window;  // record that cuts the window, "" none
    } cases[] = {
        {"sight 0: all covered", 1, 0, ""},
        {"circle around the hero", 1, 4, "BltCircle Blank 704 544 64 64 Blank 64 64"},
        {"square around the hero", 3, 4, "Fill Blank 640 480 128 128 c0"},
    };
    for (const auto& c : cases) {
        PlainStage(40, 15, 3, 13);
        Stage.m_PlacedCharas.At(0).m_byView = c.view;
        Stage.m_PlacedCharas.At(0).m_byViewRange = c.range;
        // The overlay is composed while the stage starts, so that call is the one recorded. The
        // assertion inside the lambda ends only the lambda, not the test.
        const std::vector<std::string> made = Recorded([&] { ASSERT_TRUE(m_scene->SetStage(0, 1)); });
        // One unit of range is 16 pixels: range 4 gives 64. The overlay is then 1408 x 1088 with
        // its centre at 704, 544, where the circle lies, and the 128 pixel square starts at 640,
        // 480.
        const int r = c.range * 16;
        EXPECT_EQ(1280 + 2 * r, m_scene->Screen().SightOverlay().nWidth) << c.name;
        EXPECT_EQ(960 + 2 * r, m_scene->Screen().SightOverlay().nHeight) << c.name;
        EXPECT_GE(Find(made, "Fill Blank 0 0"), 0) << c.name;
        // An empty prefix would match the first record whatever it is, so the case without a
        // window skips the search.
        if (*c.window) {
            EXPECT_GE(Find(made, c.window), 0) << c.name;
        }
        // The overlay's centre lands on the hero; near the edge it is clamped.
        cGamePlayerChara& p = *Players.At(0);
        p.m_rcScreen.left = 100;
        p.m_rcScreen.top = 200;
        char want[96];
        // The source corner is the overlay's centre less the hero's centre on screen, which lies
        // 16 pixels into its rectangle. For range 4 that is 640 + 64 - 116 = 588 across and 480 +
        // 64 - 216 = 328 down.
        std::snprintf(want, sizeof want, "Blt Back 0 0 640 480 Blank %d %d 1", 640 + r - 16 - 100, 480 + r - 16 - 200);
        EXPECT_EQ(std::vector<std::string>{want}, Recorded([&] { m_scene->DrawSightOverlay(&BackBuffer); })) << c.name;
        // Across, the formula now gives 640 - 16 - 700 = -76, held at 0. Down, it gives 1064 + r,
        // held at 480 + 2 * r, the last row from which 480 lines still fit into the overlay.
        p.m_rcScreen.left = 700 + r;
        p.m_rcScreen.top = -600;
        std::snprintf(want, sizeof want, "Blt Back 0 0 640 480 Blank 0 %d 1", 480 + 2 * r);
        EXPECT_EQ(std::vector<std::string>{want}, Recorded([&] { m_scene->DrawSightOverlay(&BackBuffer); }))
            << c.name;
    }
}
