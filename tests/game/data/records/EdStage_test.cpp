// The stage record and the stage file: layouts by version, fix-ups,
// normalisation, the derived hit values, placed lists and round trips.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "game/data/records/EdCommand.h"
#include "game/data/records/EdPalette.h"
#include "game/data/records/EdStage.h"
#include "tests/game/data/records/PaletteTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace tw_test;

namespace {

// These tests change the file version, the data version and the global Stage, so each of them runs
// on this fixture.
class EdStageTest : public ::testing::Test {
protected:
    RecordGlobalsGuard m_guard;
};

// A stage of the editor's new size (20 x 15) with the derived values set.
void MakeNewStage(cEdStage& s)
{
    s.m_nWidth = 20;
    s.m_nHeight = 15;
    // The pitch is the row stride of cell indexes, a power of two (2 to the 5th is 32) and wider
    // than the 20 columns. The cell in column 1 of row 2 is therefore 2 x 32 + 1 = 65. The pixel
    // sizes are 20 x 32 and 15 x 32.
    s.m_nPitch = 32;
    s.m_nPitchExp = 5;
    s.m_nPixelWidth = 640;
    s.m_nPixelHeight = 480;
    s.m_ValInfos.resize(3);
    s.m_ValInfos.At(1).m_strName = "変数1";
}

// The stage as a writer of `version` stored it (an older layout for every
// record; no end marker before 173).
std::vector<uint8_t> StageBytes(cEdStage& s, uint32_t version)
{
    // The data version selects the layout that Save writes. It is put back before the result is
    // checked, so a failed save cannot leave later saves in an old layout.
    const uint32_t keep = g_nDataVersion;
    g_nDataVersion = version;
    cDataFile f = cDataFile::ToMemory();
    bool ok = s.Save(f);
    g_nDataVersion = keep;
    EXPECT_TRUE(ok);
    std::vector<uint8_t> b = f.Bytes();
    // Save ends with the 4-byte marker for the old layouts as well, so it is cut off here for
    // versions that had none.
    if (version < 173)
        b.resize(b.size() - 4);
    return b;
}

bool LoadStage(cEdStage& s, const std::vector<uint8_t>& body, uint32_t version)
{
    // Reading follows g_nFileVersion, while writing follows g_nDataVersion. The body holds no
    // version word, so a caller has to pass the version the bytes were made with.
    g_nFileVersion = version;
    cDataFile f = cDataFile::FromBytes(body);
    return s.Load(f) && f.Remaining() == 0;
}

// Saving also normalises the stage it is given, so s may differ after this call. Tests that
// compare a stage with its earlier state have to allow for that.
std::vector<uint8_t> Saved(cEdStage& s)
{
    cDataFile f = cDataFile::ToMemory();
    EXPECT_TRUE(s.Save(f));
    return f.Bytes();
}

TEST_F(EdStageTest, HeaderLayoutsByVersion)
{
    // The versions come in pairs on either side of each layout change. The added fields are four
    // bytes wide: from 199 to 200 fourteen of them turn 356 bytes into 412.
    struct Case {
        uint32_t version;
        int32_t fields;
        size_t bytes;
    } cases[] = {{154, 71, 308}, {155, 79, 340}, {165, 79, 340}, {166, 80, 344}, {182, 80, 344}, {183, 81, 348},
                 {184, 82, 352}, {198, 82, 352}, {199, 83, 356}, {200, 97, 412}, {224, 97, 412}, {225, 98, 416},
                 {666, 98, 416}};
    cEdStage s;
    for (const auto& c : cases) {
        // One record is declared again for each version, so DeclareFields must replace the earlier
        // layout. If it added to it, the second row would already count too many fields.
        s.DeclareFields(c.version);
        EXPECT_EQ(c.fields, s.FieldCount()) << c.version;
        EXPECT_EQ(c.bytes, s.BlockBytes()) << c.version;
        EXPECT_EQ(1, s.StringCount());
    }
    cEdAutoVanish a;
    a.DeclareFields(124);
    EXPECT_EQ(5, a.FieldCount());
    EXPECT_EQ(20u, a.BlockBytes());
    a.DeclareFields(125);
    EXPECT_EQ(8, a.FieldCount());
    EXPECT_EQ(32u, a.BlockBytes());
    // Every dropped value of the older layouts is a block of its own.
    cEdBackground b;
    b.DeclareFields(60);
    EXPECT_EQ(5, b.FieldCount());
    EXPECT_EQ(20u, b.BlockBytes());
    b.DeclareFields(61);
    EXPECT_EQ(9, b.FieldCount());
    EXPECT_EQ(44u, b.BlockBytes());
    // Version 61 adds two doubles and two words to the 20 bytes of version 60, giving 44. Version
    // 62 drops the two unused words, leaving 7 fields in 36 bytes, and adds two doubles and a
    // word: 10 fields, 56 bytes.
    b.DeclareFields(62);
    EXPECT_EQ(10, b.FieldCount());
    EXPECT_EQ(56u, b.BlockBytes());
    EXPECT_EQ(1, b.StringCount());
}

// Background layers as the editors of versions 60 and 61 stored them, built
// by hand: the kept fields load, the two dropped words are passed over, and
// the members the file lacks keep their defaults.
TEST_F(EdStageTest, BackgroundLayersOfVersions60And61)
{
    for (uint32_t version : {60u, 61u}) {
        SCOPED_TRACE(version);
        Bytes b;
        b.u32(1);  // one layer
        // A record starts with its number of fields, which has to agree with the layout of the
        // version: 5 or 9, with the dropped words counted.
        b.u32(version == 60 ? 5 : 9);
        b.i32(1).i32(120).i32(1);  // colour fill, colour, in front
        // The speeds and auto-scroll flags stand between the kept fields and the dropped words. At
        // version 60 they are absent, and the checks below then expect the defaults of 0.1 and 0.
        if (version == 61)
            b.f64(2.5).f64(-1.25).i32(1).i32(0);  // speeds, auto-scroll
        // Nonzero patterns make a misplaced read visible: if these words were not skipped, they
        // would turn up in a member or be taken as the string count.
        b.u32(0xDEADBEEF).u32(0xFEEDFACE);  // the two dropped words
        b.u32(1).str("bmp\\back\\空.bmp");
        b.u32(0x12345678);  // what follows the list stays unread
        g_nFileVersion = version;
        cDataFile f = cDataFile::FromBytes(b.b);
        cCheckedVector<cEdBackground> list;
        ASSERT_TRUE(ReadBackgroundList(list, f));
        // Exactly the trailing word may remain. Zero would mean that the reader ran past its list,
        // and more than four that it stopped short.
        EXPECT_EQ(4u, f.Remaining());
        ASSERT_EQ(1, list.Count());
        const cEdBackground& l = list.At(0);
        EXPECT_EQ(1, l.m_bColorFill);
        EXPECT_EQ(120, l.m_nColor);
        EXPECT_EQ(1, l.m_bFront);
        EXPECT_EQ("bmp\\back\\空.bmp", std::string(l.m_strImage.c_str()));
        EXPECT_EQ(1, l.m_bVisible);
        EXPECT_DOUBLE_EQ(version == 61 ? 2.5 : 0.1, l.m_dSpeedX);
        EXPECT_DOUBLE_EQ(version == 61 ? -1.25 : 0.1, l.m_dSpeedY);
        EXPECT_EQ(version == 61 ? 1 : 0, l.m_bAutoX);
        EXPECT_EQ(0, l.m_bAutoY);
        EXPECT_DOUBLE_EQ(0.0, l.m_dOffsetX);
        EXPECT_DOUBLE_EQ(0.0, l.m_dOffsetY);
    }
}

TEST_F(EdStageTest, Defaults)
{
    cEdStage s;
    EXPECT_EQ(0, s.m_nWidth);
    EXPECT_EQ(200, s.m_nTimeLimit);
    EXPECT_EQ(20, s.m_nWarningTime);
    EXPECT_DOUBLE_EQ(0.4, s.m_dGravity);
    EXPECT_EQ(60, s.m_nFrameRate);
    EXPECT_EQ(10, s.m_nHitLevel);
    EXPECT_EQ(0, s.m_nHitSubSteps);  // derived only by Normalize
    EXPECT_EQ(1, s.m_bShowReady);
    EXPECT_EQ(0, s.m_bShowStageNo);
    EXPECT_EQ(30, s.m_nHeroImmuneSame);
    EXPECT_EQ(30, s.m_nEnemyShotW);
    EXPECT_EQ(1, s.m_nUndoDepth);
    // A new stage already has one background layer, a plain colour fill, so layers added by a test
    // start at index 1.
    ASSERT_EQ(1, s.m_Backgrounds.Count());
    EXPECT_EQ(1, s.m_Backgrounds.At(0).m_bColorFill);
    EXPECT_EQ(16, s.m_Backgrounds.At(0).m_nColor);
    EXPECT_DOUBLE_EQ(0.1, s.m_Backgrounds.At(0).m_dSpeedX);
    EXPECT_EQ(std::vector<int32_t>(5, 1), s.m_RankingItems.Raw());
    // The removal records do not share one default: entry 2 is off, entry 3 is on at distance 0,
    // and entry 4 is on at distance 10.
    EXPECT_EQ(0, s.m_AutoVanish[2].m_bBottomOn);
    EXPECT_EQ(1, s.m_AutoVanish[3].m_bLeftOn);
    EXPECT_EQ(0, s.m_AutoVanish[3].m_nTop);
    EXPECT_EQ(1, s.m_AutoVanish[4].m_bTopOn);
    EXPECT_EQ(10, s.m_AutoVanish[4].m_nRight);
    // A new stage has just the empty block entry. The minimum of two is reached only when the
    // stage is normalised, saved or loaded.
    EXPECT_EQ(1, s.m_Blocks.Count());
    EXPECT_EQ(0, s.m_PlacedCharas.Count());
}

TEST_F(EdStageTest, HitLevels)
{
    struct Case {
        int32_t level;
        int32_t stored;
        int32_t steps;
        double sq, speed, gravity, speedPerStep;
    } cases[] = {
        {10, 10, 10, 100.0, 60.0, 0.004, 6.0},
        {15, 15, 5, 25.0, 60.0, 0.016, 12.0},
        {5, 5, 5, 25.0, 30.0, 0.016, 6.0},
        {1, 1, 1, 1.0, 6.0, 0.4, 6.0},
        {19, 19, 9, 81.0, 60.0, 0.4 / 81, 60.0 / 9},
        // Outside 1..19: taken as 10, never a division by zero.
        {0, 10, 10, 100.0, 60.0, 0.004, 6.0},
        {-5, 10, 10, 100.0, 60.0, 0.004, 6.0},
        {20, 10, 10, 100.0, 60.0, 0.004, 6.0},
        {2147483647, 10, 10, 100.0, 60.0, 0.004, 6.0},
    };
    for (const auto& c : cases) {
        cEdStage s;
        // The gravity has to be in place before SetHitLevel, which divides it by the square of the
        // steps. Changing it later would leave the per-step value stale.
        s.m_dGravity = 0.4;
        s.SetHitLevel(c.level);
        EXPECT_EQ(c.stored, s.m_nHitLevel) << c.level;
        EXPECT_EQ(c.steps, s.m_nHitSubSteps) << c.level;
        EXPECT_DOUBLE_EQ(c.steps, s.m_dHitSubSteps);
        EXPECT_DOUBLE_EQ(c.sq, s.m_dHitSubStepsSq);
        EXPECT_DOUBLE_EQ(c.speed, s.m_dSpeedLimit) << c.level;
        EXPECT_DOUBLE_EQ(c.gravity, s.m_dGravityPerStep) << c.level;
        EXPECT_DOUBLE_EQ(c.speedPerStep, s.m_dSpeedLimitPerStep) << c.level;
        EXPECT_EQ(8 * c.steps, s.m_nHitSubSteps8);
        // These two follow the steps alone, not the speed limit: level 15 has a limit of 60 but a
        // step speed of 6 x 5 = 30.
        EXPECT_EQ(6 * c.steps, s.m_nHitStepSpeed);
        EXPECT_TRUE(std::isfinite(s.m_dGravityPerStep) && std::isfinite(s.m_dSpeedLimitPerStep));
    }
}

TEST_F(EdStageTest, NormalizeWorksOnTheStageItIsGiven)
{
    // The global stage gets 10 steps and the local one 5, so a Normalize that worked on the wrong
    // object would show in either count.
    Stage.SetHitLevel(10);
    cEdStage s;
    MakeNewStage(s);
    s.m_nHitLevel = 15;
    s.m_nScrollLeft = 5;
    s.m_nScrollRight = 30;
    s.m_nScrollTop = 3;
    s.m_nScrollBottom = 20;
    s.m_nBgm = 10;  // equal to the music count
    s.Normalize();
    EXPECT_EQ(5, s.m_nHitSubSteps);
    EXPECT_DOUBLE_EQ(12.0, s.m_dSpeedLimitPerStep);
    EXPECT_EQ(10, Stage.m_nHitSubSteps);  // the global stage is not touched
    // With 20 columns and 15 rows the scroll limits end as the whole stage: columns 5 to 30 become
    // 0 to 19, and rows 3 to 20 become 0 to 14.
    EXPECT_EQ(0, s.m_nScrollLeft);
    EXPECT_EQ(19, s.m_nScrollRight);
    EXPECT_EQ(0, s.m_nScrollTop);
    EXPECT_EQ(14, s.m_nScrollBottom);
    EXPECT_EQ(0, s.m_nBgm);
    EXPECT_EQ(2, s.m_Blocks.Count());
    EXPECT_EQ(2, s.m_Charas.Count());
    EXPECT_EQ(2, s.m_Items.Count());

    // Extreme sizes from a damaged file clip without overflow.
    cEdStage t;
    // Any subtraction from this width would overflow a signed integer. The expected left edge
    // stays at the lowest value and does not wrap round to a large positive one.
    t.m_nWidth = INT32_MIN;
    t.m_nScrollLeft = 0;
    t.Normalize();
    EXPECT_EQ(INT32_MIN, t.m_nScrollLeft);
}

TEST_F(EdStageTest, FirstNormalizeDerivesTheHitValues)
{
    cEdStage s;
    MakeNewStage(s);
    // The level is still its default of 10, so the values follow from that: 0.4 / 100 = 0.004
    // gravity, 60 / 10 = 6 speed and 8 x 10 = 80.
    s.Normalize();
    EXPECT_EQ(10, s.m_nHitSubSteps);
    EXPECT_DOUBLE_EQ(10.0, s.m_dHitSubSteps);
    EXPECT_DOUBLE_EQ(100.0, s.m_dHitSubStepsSq);
    EXPECT_DOUBLE_EQ(60.0, s.m_dSpeedLimit);
    EXPECT_DOUBLE_EQ(0.004, s.m_dGravityPerStep);
    EXPECT_DOUBLE_EQ(6.0, s.m_dSpeedLimitPerStep);
    EXPECT_EQ(80, s.m_nHitSubSteps8);
}

// A stage with something in every list.
void FillStage(cEdStage& s)
{
    MakeNewStage(s);
    s.m_strName = "ステージ１";
    s.m_nBgm = 3;
    s.m_dGravity = 0.5;
    // This has to come before the At(1) calls below: a new stage has only entry 0 in its block
    // list, and entry 0 is reset on load, so test values belong in entry 1.
    EnsurePaletteMinimum(s.m_Blocks, s.m_Charas, s.m_Items);
    s.m_Blocks.At(1).m_sGraphic = 4;
    s.m_Blocks.At(1).m_strName = "床";
    s.m_Charas.At(1).m_sGraphic = 2;
    s.m_Charas.At(1).m_Flows.resize(1);
    s.m_Charas.At(1).m_Flows.At(0).m_Commands.resize(1);
    s.m_Charas.At(1).m_Flows.At(0).m_Commands.At(0).m_byKind = 1;
    s.m_Items.At(1).m_sGraphic = 3;
    s.m_Items.At(1).m_Commands.resize(1);
    s.m_Items.At(1).m_Commands.At(0).m_bItemCommand = 1;
    s.m_Items.At(1).m_Commands.At(0).m_byKind = 3;
    for (int i = 0; i < 3; ++i) {
        cEdBlock& b = s.m_PlacedBlocks.emplace_back();
        b.m_sGraphic = static_cast<int16_t>(i + 1);
        b.m_sCellX = static_cast<int16_t>(i);
        b.m_sCellY = 14;
        // Item palette 2 is the stage's own item list. Index 1 exists there because the minimum is
        // two entries; without it, validation would clear the reference.
        b.m_byItemPalette = 2;
        b.m_sItemIndex = 1;
    }
    // The reference must not be used after the next emplace_back, which may move the list's
    // elements. All of the hero's fields are therefore set before the enemy is added.
    cEdChara& hero = s.m_PlacedCharas.emplace_back();
    hero.m_sGraphic = 1;
    // Operation 0 together with a graphic makes this entry the player, so FindPlayerChara returns
    // index 0 for a filled stage.
    hero.m_byOperation = 0;
    hero.m_nHeldItem = -1;
    hero.m_sCellX = 2;
    hero.m_sCellY = 12;
    hero.m_Conditions.resize(1);
    cEdChara& enemy = s.m_PlacedCharas.emplace_back();
    enemy.m_sGraphic = 5;
    enemy.m_nHeldItem = 0;
    cEdItem& item = s.m_PlacedItems.emplace_back();
    item.m_sGraphic = 1;
    s.m_Backgrounds.emplace_back().m_strImage = "bmp\\back\\空.bmp";
    s.m_Backgrounds.At(1).m_dOffsetX = 12.5;
    s.m_RankingItems.At(2) = 0;
    // Set switches the record on and gives its sides the same distance; later tests read 7 back
    // from both the left and the bottom side.
    s.m_AutoVanish[0].Set(1, 7);
}

TEST_F(EdStageTest, SaveLoadSaveIsByteIdentical)
{
    cEdStage s;
    FillStage(s);
    std::vector<uint8_t> a = Saved(s);
    cEdStage t;
    ASSERT_TRUE(LoadStage(t, a, 666));
    // Comparing a second save covers every stored field at once, including those with no check of
    // their own below.
    std::vector<uint8_t> b = Saved(t);
    EXPECT_EQ(a.size(), b.size());
    EXPECT_TRUE(a == b);
    // The end marker closes the file.
    Bytes end;
    end.u32(kStageEndMarker);
    EXPECT_EQ(Hex(end.b), Hex(std::vector<uint8_t>(a.end() - 4, a.end())));
    EXPECT_EQ("ステージ１", std::string(t.m_strName.c_str()));
    ASSERT_EQ(3, t.m_PlacedBlocks.Count());
    EXPECT_EQ(2, t.m_PlacedBlocks.At(2).m_sCellX);
    EXPECT_EQ(1, t.m_PlacedBlocks.At(2).m_sItemIndex);
    EXPECT_EQ(0, t.FindPlayerChara());
    EXPECT_EQ("bmp\\back\\空.bmp", std::string(t.m_Backgrounds.At(1).m_strImage.c_str()));
    EXPECT_EQ("変数1", std::string(t.m_ValInfos.At(1).m_strName.c_str()));
    EXPECT_EQ(7, t.m_AutoVanish[0].m_nBottom);
}

// A save validates every palette and placed entry as Normalize does (as it
// writes them): a stage whose entries break the rules in each list writes
// the bytes of its normalized copy and is left as Normalize leaves it.
TEST_F(EdStageTest, SaveWritesWhatNormalizeMakesOfEveryEntry)
{
    // Each broken value has a known outcome: parent 99 and item index 50 lie outside their lists
    // and become 0, sizes of 0 and -3 become 1, and sounds and animations of 9999 become 0.
    cEdStage s;
    FillStage(s);
    s.m_Blocks.At(1).m_byInheritKind = 2;
    s.m_Blocks.At(1).m_sParentIndex = 99;
    s.m_Charas.At(1).m_byGiant = 0;
    s.m_Charas.At(1).m_Flows.At(0).m_Commands.At(0).m_sAnime = 9999;
    // The first flow keeps its command, so three flows shrink to one. The placed character below
    // has a single empty flow and ends with none.
    s.m_Charas.At(1).m_Flows.resize(3);  // two empty flows: dropped
    s.m_Items.At(1).m_sSound = 9999;
    s.m_PlacedBlocks.At(2).m_sItemIndex = 50;
    s.m_PlacedCharas.At(1).m_byGiant = -3;
    s.m_PlacedCharas.At(1).m_Flows.resize(1);
    s.m_PlacedItems.At(0).m_byGiant = 0;
    // The copy has to be taken before anything is saved, because the save repairs the stage itself
    // and would leave nothing for Normalize to change.
    cEdStage normalized(s);
    normalized.Normalize();
    const std::vector<uint8_t> expect = Saved(normalized);
    // This save is also what repairs s. The checks that follow read the result it leaves behind,
    // so they cannot be moved above it.
    EXPECT_TRUE(expect == Saved(s));
    EXPECT_EQ(0, s.m_Blocks.At(1).m_sParentIndex);
    EXPECT_EQ(1, s.m_Charas.At(1).m_byGiant);
    EXPECT_EQ(1, s.m_Charas.At(1).m_Flows.Count());
    EXPECT_EQ(0, s.m_Charas.At(1).m_Flows.At(0).m_Commands.At(0).m_sAnime);
    EXPECT_EQ(0, s.m_Items.At(1).m_sSound);
    EXPECT_EQ(0, s.m_PlacedBlocks.At(2).m_sItemIndex);
    EXPECT_EQ(1, s.m_PlacedCharas.At(1).m_byGiant);
    EXPECT_EQ(0, s.m_PlacedCharas.At(1).m_Flows.Count());
    EXPECT_EQ(1, s.m_PlacedItems.At(0).m_byGiant);
}

// A stage file read through a window of any size (every record, string and
// list split at some window's end) loads as from memory.
TEST_F(EdStageTest, StageReadThroughAnyWindowLoadsAsFromMemory)
{
    TempDir dir;
    cEdStage s;
    FillStage(s);
    ASSERT_TRUE(s.SaveFile("w.stg4_666"));
    const std::vector<uint8_t> a = Saved(s);
    // A window of one byte splits every multi-byte value, while 5, 64 and 1000 bytes move the
    // breaks to other places in records, strings and lists.
    for (size_t window : {size_t{1}, size_t{5}, size_t{64}, size_t{1000}}) {
        cDataFile* f = OpenDataFileForRead("w.stg4_666", window);
        ASSERT_NE(nullptr, f);
        cEdStage t;
        EXPECT_TRUE(t.Load(*f)) << window;
        EXPECT_EQ(0u, f->Remaining());
        EXPECT_TRUE(CloseDataFile(f));
        // The reloaded stage is compared through its saved bytes, so a single value misread at a
        // window's end shows up.
        EXPECT_TRUE(a == Saved(t)) << window;
    }
}

TEST_F(EdStageTest, StageFileHeadIs98BlocksOf416Bytes)
{
    cEdStage s;
    MakeNewStage(s);
    std::vector<uint8_t> a = Saved(s);
    Bytes head;
    // The first word is the number of fields. The stored order then is width, pitch, pitch
    // exponent, height, which is not the order in which MakeNewStage sets them.
    head.u32(98).i32(20).i32(32).i32(5).i32(15);
    EXPECT_EQ(Hex(head.b), Hex(std::vector<uint8_t>(a.begin(), a.begin() + 20)));
    // After the 416 bytes: the name, then the five ranking items.
    Bytes tail;
    tail.u32(1).u32(1).u32(5).u32(1).u32(1).u32(1).u32(1).u32(1);
    EXPECT_EQ(Hex(tail.b), Hex(std::vector<uint8_t>(a.begin() + 4 + 416, a.begin() + 4 + 416 + 32)));
}

// One row describes a load from an older version, run on two stages: a source that is written in
// the old layout and a target that reads it back.
struct OldCase {
    const char* what;
    uint32_t version;
    // Changes the source before it is saved, for values that the old file really contains.
    std::function<void(cEdStage&)> store;
    // Changes the target before it loads. A value set here that reads differently afterwards was
    // assigned by the load and is not just a leftover default.
    std::function<void(cEdStage&)> before;
    std::function<void(const cEdStage&)> check;
};

TEST_F(EdStageTest, OlderFiles)
{
    auto none = [](cEdStage&) {};
    const OldCase cases[] = {
        {"version 172 has no end marker", 172, none, none, [](const cEdStage& s) { EXPECT_EQ(20, s.m_nWidth); }},
        {"version 173 has one", 173, none, none, [](const cEdStage& s) { EXPECT_EQ(20, s.m_nWidth); }},
        {"ranking list of 3 at 180", 180,
         [](cEdStage& s) { s.m_RankingItems.Raw() = {1, 1, 1}; }, none,
         [](const cEdStage& s) { EXPECT_EQ((std::vector<int32_t>{1, 1, 1, 0, 0}), s.m_RankingItems.Raw()); }},
        {"ranking items 3 and 4 cleared at 180", 180, none, none,
         [](const cEdStage& s) { EXPECT_EQ((std::vector<int32_t>{1, 1, 1, 0, 0}), s.m_RankingItems.Raw()); }},
        {"ranking items kept at 181", 181, none, none,
         [](const cEdStage& s) { EXPECT_EQ(std::vector<int32_t>(5, 1), s.m_RankingItems.Raw()); }},
        {"flying ranges from walking at 154", 154,
         [](cEdStage& s) {
             s.m_nHeroCharaWalkW = 20;
             s.m_nHeroCharaWalkH = 30;
             s.m_nEnemyCharaWalkW = 10;
             s.m_nEnemyCharaWalkH = 14;
         },
         [](cEdStage& s) { s.m_nHeroCharaWalkPos = 1; s.m_nEnemyCharaFlyPos = 1; },
         [](const cEdStage& s) {
             // The layout of 154 lacks the flying fields, so the load copies the walking sizes: 20
             // x 30 for the hero and 10 x 14 for enemies.
             EXPECT_EQ(20, s.m_nHeroCharaFlyW);
             EXPECT_EQ(30, s.m_nHeroCharaFlyH);
             EXPECT_EQ(10, s.m_nEnemyCharaFlyW);
             EXPECT_EQ(14, s.m_nEnemyCharaFlyH);
             // The target held 1 in two of these positions before the load, so the zeros show that
             // the positions are reset as well.
             EXPECT_EQ(0, s.m_nHeroCharaWalkPos);
             EXPECT_EQ(0, s.m_nHeroCharaFlyPos);
             EXPECT_EQ(0, s.m_nEnemyCharaWalkPos);
             EXPECT_EQ(0, s.m_nEnemyCharaFlyPos);
         }},
        {"music loop on at 165", 165, none, [](cEdStage& s) { s.m_bBgmLoop = 0; },
         [](const cEdStage& s) { EXPECT_EQ(1, s.m_bBgmLoop); }},
        {"music loop as stored at 166", 166, none, none, [](const cEdStage& s) { EXPECT_EQ(0, s.m_bBgmLoop); }},
        {"status window on at 182", 182, none, [](cEdStage& s) { s.m_bStatusWindow = 0; },
         [](const cEdStage& s) { EXPECT_EQ(1, s.m_bStatusWindow); }},
        {"no wait and keep music off at 183", 183, none,
         [](cEdStage& s) { s.m_bNoWaitAfterClear = 1; s.m_bKeepBgm = 1; },
         [](const cEdStage& s) {
             EXPECT_EQ(0, s.m_bNoWaitAfterClear);
             EXPECT_EQ(0, s.m_bKeepBgm);
         }},
        {"block ranges at 199", 199, none, [](cEdStage& s) { s.m_nShowHeroBlockRange = 2; s.m_nEnemyBlockFlyPos = 0; },
         [](const cEdStage& s) {
             // The fourteen block range fields first appear in version 200. For a file of 199 they
             // get fixed values, which replace what the target held: the display setting goes from
             // 2 to 0 and the enemy flying position from 0 to 1.
             EXPECT_EQ(16, s.m_nHeroBlockWalkW);
             EXPECT_EQ(24, s.m_nHeroBlockWalkH);
             EXPECT_EQ(1, s.m_nHeroBlockWalkPos);
             EXPECT_EQ(16, s.m_nHeroBlockFlyH);
             EXPECT_EQ(0, s.m_nHeroBlockFlyPos);
             EXPECT_EQ(0, s.m_nShowHeroBlockRange);
             EXPECT_EQ(5, s.m_nHeroBlockRangeColor);
             EXPECT_EQ(30, s.m_nEnemyBlockWalkH);
             EXPECT_EQ(30, s.m_nEnemyBlockFlyH);
             EXPECT_EQ(1, s.m_nEnemyBlockFlyPos);
         }},
        {"READY off at 224", 224, none, none, [](const cEdStage& s) { EXPECT_EQ(0, s.m_bShowReady); }},
        {"READY as stored at 225", 225, none, none, [](const cEdStage& s) { EXPECT_EQ(1, s.m_bShowReady); }},
        {"removal flags of 124 keep what the record held", 124, none,
         [](cEdStage& s) { s.m_AutoVanish[0].m_bTopOn = 1; },
         [](const cEdStage& s) {
             // Here nothing is assigned for the missing fields. The flag set in the target stays 1
             // and the untouched one stays at its default, so loading into a used stage can carry
             // such flags over.
             EXPECT_EQ(1, s.m_AutoVanish[0].m_bTopOn);
             EXPECT_EQ(0, s.m_AutoVanish[0].m_bLeftOn);
         }},
        {"background of 60", 60, [](cEdStage& s) { s.m_Backgrounds.At(0).m_nColor = 40; }, none,
         [](const cEdStage& s) {
             EXPECT_EQ(40, s.m_Backgrounds.At(0).m_nColor);
             EXPECT_DOUBLE_EQ(0.1, s.m_Backgrounds.At(0).m_dSpeedY);
             EXPECT_EQ(1, s.m_Backgrounds.At(0).m_bVisible);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Source and target are new for each row, so values left by one version cannot hide a
        // missing adjustment in the next.
        cEdStage src;
        MakeNewStage(src);
        c.store(src);
        std::vector<uint8_t> body = StageBytes(src, c.version);
        cEdStage s;
        // This belongs between construction and loading; after the load it would overwrite the
        // very values being checked.
        c.before(s);
        ASSERT_TRUE(LoadStage(s, body, c.version));
        c.check(s);
    }
}

TEST_F(EdStageTest, EndMarkerIsPassedOverWhateverItHolds)
{
    cEdStage src;
    MakeNewStage(src);
    std::vector<uint8_t> body = StageBytes(src, 666);
    // The last byte is the top byte of the marker, so this file has a marker with a wrong value.
    // Below, the marker is cut off altogether, and both files load at version 666.
    body[body.size() - 1] = 0;
    cEdStage s;
    EXPECT_TRUE(LoadStage(s, body, 666));
    body.resize(body.size() - 4);
    cEdStage t;
    EXPECT_TRUE(LoadStage(t, body, 666));
}

TEST_F(EdStageTest, PaletteOfOneBlockLoadsWithTwo)
{
    cEdStage src;
    MakeNewStage(src);
    // This is the reference: the stage loaded from the shorter file has to save to exactly these
    // bytes.
    std::vector<uint8_t> body = Saved(src);  // saved with two of each
    // Rebuild with one palette block: drop the second block entry.
    cEdStage one;
    MakeNewStage(one);
    one.m_Blocks.resize(1);
    cDataFile f = cDataFile::ToMemory();
    // The file is put together by hand because cEdStage::Save would first bring the palette up to
    // two entries. The base class call writes the header alone.
    one.cSerialData::Save(f);
    // The ranking list is stored with its count, five here, and then the values.
    f.WriteU32(5);
    for (int i = 0; i < 5; ++i)
        f.WriteU32(1);
    // The removal records are a fixed array, so no count goes ahead of them. Writing one would
    // shift everything that follows.
    for (auto& a : one.m_AutoVanish)
        a.Save(f);
    f.WriteU32(1);
    one.m_Blocks.At(0).Save(f);
    SaveRecordList(f, one.m_Charas);
    SaveRecordList(f, one.m_Items);
    // Three zero counts stand for the placed blocks, characters and items. They come after the
    // palettes and before the backgrounds.
    f.WriteU32(0);
    f.WriteU32(0);
    f.WriteU32(0);
    SaveRecordList(f, one.m_Backgrounds);
    SaveRecordList(f, one.m_ValInfos);
    f.WriteU32(kStageEndMarker);
    cEdStage s;
    ASSERT_TRUE(LoadStage(s, f.Bytes(), 666));
    ASSERT_EQ(2, s.m_Blocks.Count());
    // The added block needs its full list of 11 inherit flags, just like one that was read from a
    // file.
    EXPECT_EQ(11, s.m_Blocks.At(1).m_InheritFlags.Count());
    EXPECT_EQ(body, Saved(s));
}

// The editor lists occupied cells in row order with their cell indexes; the
// game keeps file order and places each entry by its own cell.
TEST_F(EdStageTest, PlacedEntriesKeepFileOrderAndTheirOwnCells)
{
    cEdStage src;
    MakeNewStage(src);
    // Saving comes first because it normalises src. The prefix rebuilt below then has the same
    // palette sizes as these bytes, and its length is a valid offset into them.
    std::vector<uint8_t> empty = Saved(src);
    // Everything before the three placed counts.
    cDataFile pre = cDataFile::ToMemory();
    src.cSerialData::Save(pre);
    pre.WriteU32(5);
    for (int32_t v : src.m_RankingItems)
        pre.WriteI32(v);
    for (auto& a : src.m_AutoVanish)
        a.Save(pre);
    SaveRecordList(pre, src.m_Blocks);
    SaveRecordList(pre, src.m_Charas);
    SaveRecordList(pre, src.m_Items);
    const size_t at = pre.Bytes().size();
    // The three counts are known to be zero here. A nonzero byte would mean that the offset is
    // wrong and that the splice below would cut into other data.
    ASSERT_EQ(0u, empty[at] | empty[at + 4] | empty[at + 8]);

    cEdBlock b1, b2;
    b1.m_sGraphic = 1;
    b1.m_sCellX = 3;
    b2.m_sGraphic = 2;
    b2.m_sCellX = 1;
    b2.m_sCellY = 2;
    Bytes placed;
    // Each placed entry is preceded by a cell index. The file says 7 and 9, but the entries' own
    // cells give 3 and 65, so using the stored index would put them elsewhere. The two closing
    // zeros are the character and item counts.
    placed.u32(2).u32(7).raw(StoredEntry(b1, 666)).u32(9).raw(StoredEntry(b2, 666)).u32(0).u32(0);
    std::vector<uint8_t> file(empty.begin(), empty.begin() + static_cast<std::ptrdiff_t>(at));
    file.insert(file.end(), placed.b.begin(), placed.b.end());
    // The rest starts 12 bytes further on, which leaves out the three old counts now replaced by
    // the new lists.
    file.insert(file.end(), empty.begin() + static_cast<std::ptrdiff_t>(at + 12), empty.end());
    cEdStage s;
    ASSERT_TRUE(LoadStage(s, file, 666));
    ASSERT_EQ(2, s.m_PlacedBlocks.Count());
    EXPECT_EQ(3, s.m_PlacedBlocks.At(0).m_sCellX);
    EXPECT_EQ(0, s.m_PlacedBlocks.At(0).m_sCellY);
    EXPECT_EQ(1, s.m_PlacedBlocks.At(1).m_sCellX);
    EXPECT_EQ(2, s.m_PlacedBlocks.At(1).m_sCellY);
    // Written again by the game: each entry's own cell index (row x pitch +
    // column), whatever the file held.
    std::vector<uint8_t> again = Saved(s);
    EXPECT_EQ(3u, again[at + 4] | again[at + 5] << 8 | again[at + 6] << 16 | again[at + 7] << 24);
    // The second index lies after the count, the first index and the first entry: 4 + 4 bytes plus
    // the size of that entry.
    const size_t second = at + 8 + StoredEntry(b1, 666).size();
    // Column 1 in row 2 gives 2 x 32 + 1 = 65. The low two bytes are enough for an index this
    // small.
    EXPECT_EQ(65u, again[second] | again[second + 1] << 8);
}

TEST_F(EdStageTest, PlacedEntriesInheritFromTheStageBeingLoaded)
{
    cEdStage src;
    FillStage(src);
    src.m_Blocks.At(1).m_byAction = 3;
    cEdBlock& placed = src.m_PlacedBlocks.At(0);
    // Kind 2 with parent 1 points at block 1 of the stage's own palette, not of the common one.
    // Flag 0 brings over the name and flag 8 the action, so both are expected from that entry.
    placed.m_byInheritKind = 2;
    placed.m_sParentIndex = 1;
    placed.m_InheritFlags.At(0) = 1;
    placed.m_InheritFlags.At(8) = 1;
    std::vector<uint8_t> body = Saved(src);
    // The global stage holds another palette; it must not be consulted.
    Stage.m_Blocks.resize(2);
    Stage.m_Blocks.At(1).m_strName = "グローバル";
    cEdStage s;
    ASSERT_TRUE(LoadStage(s, body, 666));
    // The loaded stage keeps its inherited values after the global one is reset, and its link to
    // the parent stays as well.
    Stage.SetDefault();
    EXPECT_EQ("床", std::string(s.m_PlacedBlocks.At(0).m_strName.c_str()));
    EXPECT_EQ(3, s.m_PlacedBlocks.At(0).m_byAction);
    EXPECT_EQ(2, s.m_PlacedBlocks.At(0).m_byInheritKind);
}

TEST_F(EdStageTest, PaletteEntryZeroReturnsToDefaults)
{
    cEdStage src;
    FillStage(src);
    // Graphic 9 and 5 hit points are written to the file, so the 0 and 10 read back come from the
    // reset during loading.
    src.m_Charas.At(0).m_sGraphic = 9;
    src.m_Charas.At(0).m_nHp = 5;
    std::vector<uint8_t> body = Saved(src);
    cEdStage s;
    ASSERT_TRUE(LoadStage(s, body, 666));
    EXPECT_EQ(0, s.m_Charas.At(0).m_sGraphic);
    EXPECT_EQ(10, s.m_Charas.At(0).m_nHp);
}

TEST_F(EdStageTest, FindPlayerChara)
{
    cEdStage s;
    EXPECT_EQ(-1, s.FindPlayerChara());
    // Both conditions are needed. This entry has operation 0 but no graphic, and the next has a
    // graphic but keeps the default operation, so neither counts as the player.
    cEdChara& noGraphic = s.m_PlacedCharas.emplace_back();
    noGraphic.m_byOperation = 0;
    cEdChara& computer = s.m_PlacedCharas.emplace_back();
    computer.m_sGraphic = 3;
    EXPECT_FALSE(s.HasPlayer());
    cEdChara& hero = s.m_PlacedCharas.emplace_back();
    hero.m_sGraphic = 3;
    hero.m_byOperation = 0;
    // The result is the position in the placed list, with skipped entries counted, and -1 when
    // there is no player.
    EXPECT_EQ(2, s.FindPlayerChara());
}

TEST_F(EdStageTest, HeaderCopySwapAndSaveWithHeader)
{
    cEdStage a;
    FillStage(a);
    a.Normalize();
    cEdStage play;
    // Placed blocks already in the target show that the header copy empties its lists as well as
    // leaving out those of the source.
    play.m_PlacedBlocks.resize(4);
    // The copy takes more than the plain fields: backgrounds, variable names, removal records and
    // ranking items come along. The palette and placed lists end empty, without even the usual
    // entry 0.
    play.CopyHeaderFrom(a);
    EXPECT_EQ(a.m_strName, play.m_strName);
    EXPECT_EQ(20, play.m_nWidth);
    EXPECT_EQ(10, play.m_nHitSubSteps);
    EXPECT_EQ(60, play.m_nHitStepSpeed);
    EXPECT_EQ(2, play.m_Backgrounds.Count());
    EXPECT_EQ(3, play.m_ValInfos.Count());
    EXPECT_EQ(7, play.m_AutoVanish[0].m_nLeft);
    EXPECT_EQ(0, play.m_RankingItems.At(2));
    EXPECT_EQ(0, play.m_Blocks.Count());
    EXPECT_EQ(0, play.m_PlacedBlocks.Count());
    EXPECT_EQ(0, play.m_PlacedCharas.Count());

    // The replay writes the play's header with the stage's lists.
    cEdStage header;
    MakeNewStage(header);
    header.m_strName = "見出し";
    header.m_nTimeLimit = 77;
    cDataFile f = cDataFile::ToMemory();
    // Backgrounds go with the header: the result has the one layer of header, not the two of a.
    // The three placed blocks come from a.
    ASSERT_TRUE(a.SaveWithHeader(f, header));
    cEdStage r;
    ASSERT_TRUE(LoadStage(r, f.Bytes(), 666));
    EXPECT_EQ("見出し", std::string(r.m_strName.c_str()));
    EXPECT_EQ(77, r.m_nTimeLimit);
    EXPECT_EQ(3, r.m_PlacedBlocks.Count());
    EXPECT_EQ(1, r.m_Backgrounds.Count());

    cEdStage b;
    // The bytes must be taken before the swap, as afterwards the contents belong to b.
    std::vector<uint8_t> before = Saved(a);
    a.Swap(b);
    EXPECT_EQ(0, a.m_PlacedBlocks.Count());
    EXPECT_EQ(before, Saved(b));
}

TEST_F(EdStageTest, DamagedFilesAreRefusedSafely)
{
    cEdStage src;
    FillStage(src);
    const std::vector<uint8_t> good = Saved(src);
    // The loop stops before the cut that removes only the end marker, since a file without its
    // marker still loads. Every shorter prefix has to fail.
    for (size_t cut = 0; cut + 4 < good.size(); cut += 5) {
        cEdStage s;
        EXPECT_FALSE(LoadStage(s, std::vector<uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut)), 666))
            << cut;
    }
    // A ranking count the file cannot hold.
    std::vector<uint8_t> bad = good;
    // The offset adds up the field count (4), the field values (416), the string count (4), the
    // string length (4) and the name with its closing zero byte.
    const size_t rankingCountAt = 4 + 416 + 4 + 4 + static_cast<size_t>(src.m_strName.GetLength()) + 1;
    // Setting the top byte turns the count of 5 into 0x7F000005, far more than the remaining bytes
    // can hold.
    bad[rankingCountAt + 3] = 0x7F;
    cEdStage s;
    EXPECT_FALSE(LoadStage(s, bad, 666));
}

// A count that the file does not back up costs no more than a small multiple
// of the file's size before it is refused: a 32 MB file that claims 1,000,000
// placed characters (248 MB at their size in memory) and whose first one is
// damaged.
TEST_F(EdStageTest, PlacedCountTheFileDoesNotHoldCostsNoMoreThanTheFile)
{
    cEdStage src;
    MakeNewStage(src);
    const std::vector<uint8_t> good = Saved(src);
    // The tail after the placed lists: backgrounds, variable names, end marker.
    cDataFile tail = cDataFile::ToMemory();
    ASSERT_TRUE(SaveRecordList(tail, src.m_Backgrounds));
    ASSERT_TRUE(SaveRecordList(tail, src.m_ValInfos));
    tail.WriteU32(kStageEndMarker);
    // Ahead of the tail stand the character count and the item count, four bytes each, so the
    // character count is 8 bytes before it.
    const size_t charaCountAt = good.size() - tail.WrittenSize() - 8;
    ASSERT_EQ(0u, good[charaCountAt]);

    std::vector<uint8_t> bad(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(charaCountAt));
    // After the count come cell index 0 and the first word of the entry itself. That word is
    // damaged, so the load has to fail at the first character.
    const std::vector<uint8_t> claim = Bytes().u32(1000000).u32(0).u32(0xFFFF).b;
    bad.insert(bad.end(), claim.begin(), claim.end());
    // The zero padding makes the file large enough that the claimed count cannot be refused at
    // once for lack of bytes, so the limit on reserved memory is really put to use.
    bad.resize(32u << 20, 0);
    cEdStage s;
    EXPECT_FALSE(LoadStage(s, bad, 666));
    // At most what twice the file's bytes would hold was set aside.
    EXPECT_LE(s.m_PlacedCharas.Raw().capacity() * sizeof(cEdChara), 2 * bad.size());
    EXPECT_LE(s.m_PlacedCharas.Count(), 1);
}

// A placed list that loads whole ends exactly as long as its count (however
// much it set aside or grew while it loaded): a loaded stage holds no spare
// entries.
TEST_F(EdStageTest, PlacedListsThatLoadWholeHoldNoSpareRoom)
{
    cEdStage src;
    MakeNewStage(src);
    // One item per cell of a stage of 40 x 25 cells.
    src.m_nWidth = 40;
    src.m_nHeight = 25;
    cEdItem item;
    item.m_sGraphic = 1;
    for (int16_t i = 0; i < 1000; ++i) {
        // Index 999 lands in column 39 of row 24, the last cell, so no two items share a place.
        item.m_sCellX = static_cast<int16_t>(i % 40);
        item.m_sCellY = static_cast<int16_t>(i / 40);
        src.m_PlacedItems.push_back(item);
    }
    const std::vector<uint8_t> body = Saved(src);
    cEdStage s;
    ASSERT_TRUE(LoadStage(s, body, 666));
    EXPECT_EQ(1000u, s.m_PlacedItems.size());
    // Growing by doubling would end at room for 1024 entries, so equal size and capacity mean that
    // the spare part was given back or never reserved.
    EXPECT_EQ(s.m_PlacedItems.size(), s.m_PlacedItems.Raw().capacity());
    EXPECT_EQ(body, Saved(s));
}

// Lists of records grow by moving their elements, never by copying them.
static_assert(std::is_nothrow_move_constructible<cEdChara>::value && std::is_nothrow_move_constructible<cEdBlock>::value &&
                  std::is_nothrow_move_constructible<cEdItem>::value && std::is_nothrow_move_constructible<cEdFlow>::value &&
                  std::is_nothrow_move_constructible<cEdCommand>::value &&
                  std::is_nothrow_move_constructible<cEdCondition>::value &&
                  std::is_nothrow_move_constructible<cEdKeyCond>::value &&
                  std::is_nothrow_move_constructible<cEdBackground>::value &&
                  std::is_nothrow_move_constructible<cEdValInfo>::value,
              "record lists grow without copies");

TEST_F(EdStageTest, ValueNameTables)
{
    auto count = [](const char* const* t) {
        int n = 0;
        // A table ends with an empty string, not a null pointer. A table without that entry would
        // make this loop run past its end.
        while (t[n][0])
            ++n;
        return n;
    };
    EXPECT_EQ(19, count(HitLevelNames));
    EXPECT_STREQ("レベル10 (速度制限=600)", HitLevelNames[9]);
    // The position in the table is not the level: level 10 is at index 9, and index 10 goes back
    // to level 1.
    EXPECT_STREQ("レベル1 (速度制限=600)", HitLevelNames[10]);
    EXPECT_EQ(6, count(HitStepNames));
    EXPECT_EQ(8, count(RangeColorNames));
    EXPECT_STREQ("虹", RangeColorNames[7]);
    EXPECT_EQ(2, count(ScrollModeNames));
    EXPECT_EQ(2, count(SizeChangeXNames));
    EXPECT_EQ(2, count(SizeChangeYNames));
    EXPECT_EQ(2, count(RangePosNames));
    EXPECT_STREQ("中", RangePosNames2[0]);
    EXPECT_EQ(3, count(RangeDisplayNames));
    EXPECT_STREQ("垂直方向", WheelDirNames[1]);
}

} // namespace
