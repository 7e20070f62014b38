#include <gtest/gtest.h>

#include "game/data/records/EdMove.h"
#include "game/data/records/EdShot.h"
#include "tests/game/data/records/FlowTestBytes.h"

using namespace flow_test;
using tw_test::Hex;

using CommandRecords = FlowRecordTest;

namespace {
std::vector<int32_t> Params(const cEdCommand& c)
{
    return std::vector<int32_t>(c.m_Params.begin(), c.m_Params.end());
}

cEdCommand LoadedCommand(const CommandHead& h, const std::vector<int32_t>& params, uint32_t version,
                         const std::vector<uint8_t>* move = nullptr, const std::vector<uint8_t>* shot = nullptr)
{
    Bytes b;
    Command(b, h, params, move, shot);
    cEdCommand c;
    EXPECT_TRUE(LoadAs(c, b.b, version));
    return c;
}
}

TEST_F(CommandRecords, WaitCommandSavesItsFieldList)
{
    cEdCommand c;
    c.SetDefault();
    c.m_byKind = 1;
    c.m_sTime = 30;
    Bytes expect;
    expect.u32(8).u8(0).u8(1).u16(30).u16(0).u8(0).u16(0).u8(1).u16(0);  // 12 bytes of blocks
    expect.u32(1).u32(1);                                                 // one empty string
    expect.u32(0).u32(0).u32(0).u32(0);                                   // no move, no shot, no flows, no params
    EXPECT_EQ(Hex(expect.b), Hex(Saved(c)));

    cEdCommand back;
    ASSERT_TRUE(LoadAs(back, expect.b, kDataVersion));
    EXPECT_EQ(30, back.m_sTime);
    EXPECT_FALSE(back.m_pMove);
    EXPECT_FALSE(back.m_pShot);
}

TEST_F(CommandRecords, ShotCommandWritesItsShotRecordAfterTheMoveWord)
{
    cEdCommand c;
    c.SetDefault();
    c.m_byKind = 11;
    c.CreateEdShot();
    c.m_pShot->m_sGraphic = 3;
    std::vector<uint8_t> bytes = Saved(c);
    const size_t head = 4 + 12 + 4 + 4;  // blocks and the empty string
    ASSERT_GT(bytes.size(), head + 12);
    Bytes words;
    words.u32(0).u32(1).u32(59);          // no move, a shot, its 59 blocks
    EXPECT_EQ(Hex(words.b), Hex(std::vector<uint8_t>(bytes.begin() + head, bytes.begin() + head + 12)));
    std::vector<uint8_t> shot = Saved(*c.m_pShot);
    EXPECT_EQ(head + 8 + shot.size() + 8, bytes.size());  // then no flows and no parameters

    cEdCommand back;
    ASSERT_TRUE(LoadAs(back, bytes, kDataVersion));
    ASSERT_TRUE(back.m_pShot);
    EXPECT_EQ(3, back.m_pShot->m_sGraphic);
    EXPECT_EQ(1, back.m_pShot->m_bUserFaction);
}

TEST_F(CommandRecords, EveryKindKeepsItsParameterCount)
{
    const int32_t flowCounts[37] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 5, 0, 0, 0, 0, 0, 3, 5, 1,
                                    17, 0, 10, 18, 3, 2, 3, 1, 1, 8, 3, 3, 14, 8, 2, 1, 2, 0};
    for (int k = 0; k < 37; ++k)
        EXPECT_EQ(flowCounts[k], FlowCommandParamCount(k)) << k;
    EXPECT_EQ(0, ItemCommandParamCount(0));
    EXPECT_EQ(2, ItemCommandParamCount(1));
    for (int k = 2; k <= 21; ++k)
        EXPECT_EQ(flowCounts[k + 15], ItemCommandParamCount(k)) << k;
    // Kinds outside the tables keep no parameters.
    for (int k : {-1, 37, 127, -128})
        EXPECT_EQ(0, FlowCommandParamCount(k)) << k;
    for (int k : {-1, 22, 36})
        EXPECT_EQ(0, ItemCommandParamCount(k)) << k;

    // A list of the wrong length is made the kind's length, new entries 0.
    CommandHead h;
    h.kind = 22;
    EXPECT_EQ(std::vector<int32_t>({7, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
              Params(LoadedCommand(h, {7, 8}, kDataVersion)));
    h.kind = 9;
    EXPECT_EQ(std::vector<int32_t>({4}), Params(LoadedCommand(h, {4, 5, 6}, kDataVersion)));
    h.kind = 100;
    EXPECT_TRUE(Params(LoadedCommand(h, {4, 5, 6}, kDataVersion)).empty());
    h.item = 1;
    h.kind = 1;
    EXPECT_EQ(std::vector<int32_t>({3, 0}), Params(LoadedCommand(h, {3}, kDataVersion)));
}

// The renumbering and insertions of older files, for flow and item commands.
TEST_F(CommandRecords, OlderParameterListsAreFixedUpByKind)
{
    struct Case {
        uint32_t version;
        int8_t item, kind;
        std::vector<int32_t> in, want;
    } cases[] = {
        // Stage clear gained entries (below 145).
        {144, 0, 17, {2, 5}, {2, 5, 0, 0, 0}},
        {144, 1, 2, {2, 5}, {2, 5, 0, 0, 0}},
        // Music: loop on (below 166).
        {165, 0, 35, {4}, {4, 1}},
        {165, 1, 20, {4, 0}, {4, 1}},
        {166, 0, 35, {4, 0}, {4, 0}},
        // Status operation: a character status inserted at 10 (below 168)
        // and at 5 (below 203), on the left and on the right.
        {167, 0, 22, {0, 0, 0, 0, 12, 0, 2, 0, 0, 0, 0, 0, 0, 12, 0, 0, 0, 0},
                     {0, 0, 0, 0, 14, 0, 2, 0, 0, 0, 0, 0, 0, 14, 0, 0, 0, 0}},
        {202, 0, 22, {0, 0, 0, 0, 7, 0, 2, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0},
                     {0, 0, 0, 0, 8, 0, 2, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0}},
        {202, 1, 7, {0, 0, 0, 2, 7, 0, 2, 0, 0, 0, 0, 0, 1, 9, 0, 0, 0, 0},
                    {0, 0, 0, 2, 7, 0, 2, 0, 0, 0, 0, 0, 1, 10, 0, 0, 0, 0}},
        {202, 0, 22, {1, 0, 0, 0, 7, 0, 3, 0, 0, 0, 0, 0, 0, 9, 0, 0, 0, 0},
                     {1, 0, 0, 0, 7, 0, 3, 0, 0, 0, 0, 0, 0, 9, 0, 0, 0, 0}},
        // Target: "全勢力" inserted at 2 (below 189).
        {188, 0, 21, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 2, 0, 3, 4, 5, 6, 7, 8, 9}},
        {188, 1, 6, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 2, 0, 3, 4, 5, 6, 7, 8, 9}},
        {189, 0, 21, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}},
        // Picture: "キャラより手前に表示" inserted at 6 (below 194), then
        // entry 11 (below 545) and entries 12, 13 (below 547) cleared.
        {193, 0, 31, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, {1, 2, 3, 4, 5, 6, 1, 7, 8, 9, 10, 0, 0, 0}},
        {544, 1, 16, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 0, 0}},
        {546, 0, 31, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 0}},
        // Character and screen effects: run mode inserted at 1 (below 195).
        {194, 0, 29, {5, 1}, {5, 0, 1}},
        {194, 0, 30, {5, 1}, {5, 0, 1}},
        {194, 1, 14, {5, 1}, {5, 0, 1}},
        {194, 1, 15, {5, 1}, {5, 0, 1}},
        {195, 0, 29, {5, 1}, {5, 1, 0}},
        // Summons lost their parameters, the flow operation gained some (below 203).
        {202, 0, 14, {1, 2}, {}},
        {202, 0, 15, {1, 2}, {}},
        {202, 0, 16, {1}, {1, 0, 0}},
        // Status 2: a state inserted at 6 (below 210), characters only.
        {209, 0, 23, {0, 6, 3}, {0, 7, 3}},
        {209, 1, 8, {1, 9, 3}, {1, 10, 3}},
        {209, 0, 23, {2, 6, 3}, {2, 6, 3}},
        {209, 0, 23, {0, 5, 3}, {0, 5, 3}},
        // Graphic change: shot images shifted by one, at most 119 (below 219).
        {218, 0, 25, {3, 5, 0}, {3, 6, 0}},
        {218, 0, 25, {3, 119, 0}, {3, 119, 0}},
        {218, 1, 10, {3, 118, 0}, {3, 119, 0}},
        {218, 0, 25, {2, 5, 0}, {2, 5, 0}},
        {219, 0, 25, {3, 5, 0}, {3, 5, 0}},
        // Message: window, update and ID settings (below 545, 546, 547, 556).
        {540, 0, 19, {7, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, {7, 1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 0, 0, 0, 1, 0, 1}},
        {540, 1, 4, {3, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, {3, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0, 0, 1, 0, 1}},
        {545, 0, 19, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 11, 12, 13, 14, 15}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 0, 0, 0, 1, 0, 1}},
        {546, 0, 19, {2, 1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 11, 12, 13, 14, 15}, {2, 1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 0, 0, 0, 1, 0, 1}},
        {555, 0, 19, {2, 1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 11, 12, 13, 14, 15}, {2, 1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 11, 12, 13, 14, 15, 1}},
        {556, 0, 19, {2, 1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 11, 12, 13, 14, 15}, {2, 1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 11, 12, 13, 14, 15, 0}},
        // The item column only matches item commands: flow kind 4 is a circle move.
        {540, 0, 4, {1, 2}, {}},
        // Short old lists read missing entries as 0.
        {218, 0, 25, {3}, {3, 1, 0}},
        {167, 0, 22, {0}, std::vector<int32_t>(18, 0)},
    };
    for (const Case& c : cases) {
        CommandHead h;
        h.item = c.item;
        h.kind = c.kind;
        SCOPED_TRACE(testing::Message() << "version " << c.version << " item " << int(c.item) << " kind " << int(c.kind));
        EXPECT_EQ(c.want, Params(LoadedCommand(h, c.in, c.version)));
    }
}

TEST_F(CommandRecords, OlderShotAndMoveRecordsAreFixedUpWhenPresent)
{
    // Shot images shifted by one (below 220), at most 119.
    for (auto [version, graphic, want] : {std::tuple<uint32_t, int16_t, int16_t>{219, 5, 6}, {219, 119, 119}, {220, 5, 5}}) {
        cEdShot s;
        s.m_sGraphic = graphic;
        s.m_byGiant = 1;
        std::vector<uint8_t> shot = SavedAs(s, version);
        CommandHead h;
        h.kind = 11;
        cEdCommand c = LoadedCommand(h, {}, version, nullptr, &shot);
        ASSERT_TRUE(c.m_pShot);
        EXPECT_EQ(want, c.m_pShot->m_sGraphic) << version;
    }
    // Rush moves lost their angle (below 514).
    for (uint32_t version : {513u, 514u}) {
        cEdMove m;
        m.m_sAngle = 90;
        m.m_sAnglePerClone = 4;
        m.m_bMirrorRotation = 0;
        std::vector<uint8_t> move = SavedAs(m, version);
        CommandHead h;
        h.kind = 5;
        cEdCommand c = LoadedCommand(h, {}, version, &move);
        ASSERT_TRUE(c.m_pMove);
        EXPECT_EQ(version < 514 ? 0 : 90, c.m_pMove->m_sAngle);
        EXPECT_EQ(version < 514 ? 0 : 4, c.m_pMove->m_sAnglePerClone);
        EXPECT_EQ(version < 514 ? 1 : 0, c.m_pMove->m_bMirrorRotation);
    }
}

// Kinds that use a move or shot record, stored without it, are left alone by
// the fix-ups, Validate and ValidateLinks.
TEST_F(CommandRecords, AbsentRecordsAreNeverTouched)
{
    cPaletteLengths none;  // every palette empty: any reference would be out of range
    for (int kind = 1; kind <= 36; ++kind) {
        CommandHead h;
        h.kind = static_cast<int8_t>(kind);
        h.time = 77;
        for (uint32_t version : {100u, 513u, kDataVersion}) {
            cEdCommand c = LoadedCommand(h, {}, version);
            EXPECT_FALSE(c.m_pMove);
            EXPECT_FALSE(c.m_pShot);
            c.ValidateLinks(none);
            c.Validate();
            EXPECT_EQ(77, c.m_sTime) << kind;  // the sword time needs its record
        }
    }
}

TEST_F(CommandRecords, PresenceWordsOtherThanZeroMeanPresentAndAreSavedAsOne)
{
    cEdMove m;
    std::vector<uint8_t> move = SavedAs(m, kDataVersion);
    CommandHead h;
    h.kind = 2;
    Bytes b;
    h.Write(b);
    b.u32(7).raw(move).u32(0).u32(0).u32(0);
    cEdCommand c;
    ASSERT_TRUE(LoadAs(c, b.b, kDataVersion));
    ASSERT_TRUE(c.m_pMove);
    std::vector<uint8_t> saved = Saved(c);
    b.b[4 + 12 + 4 + 4] = 1;  // the presence word after the blocks and the string
    EXPECT_EQ(Hex(b.b), Hex(saved));
}

TEST_F(CommandRecords, DatabaseReferencesAreHeldInRange)
{
    tw_test::SetDatabaseTableSizes(10);
    struct Case {
        int8_t item, kind;
        int32_t param0, want;
    } cases[] = {
        {0, 26, 10, 0}, {0, 26, 9, 9}, {1, 11, -1, 0},  // animation sets: 0 is a real set
        {0, 27, 10, 1}, {1, 12, 10, 1}, {0, 27, 9, 9},  // animations
        {0, 28, 10, 1}, {1, 13, -5, 1},                 // effects
        {0, 29, 10, 1}, {1, 14, 10, 1},                 // character effects
        {0, 30, 10, 1}, {1, 15, 10, 1},                 // screen effects
        {0, 31, 10, 1}, {1, 16, 10, 1},                 // pictures
        {0, 34, 10, 1}, {1, 19, 10, 1},                 // sound effects
        {0, 35, 10, 1}, {1, 20, 10, 1}, {1, 20, 0, 0},  // music
        {0, 18, 10, 10}, {1, 3, 10, 10},                // not a reference
    };
    for (const Case& c : cases) {
        CommandHead h;
        h.item = c.item;
        h.kind = c.kind;
        cEdCommand cmd = LoadedCommand(h, {c.param0}, kDataVersion);
        EXPECT_EQ(c.want, cmd.m_Params.At(0)) << "item " << int(c.item) << " kind " << int(c.kind);
    }
    // The command's own animation and sound.
    CommandHead h;
    h.anime = 10;
    h.sound = 10;
    cEdCommand cmd = LoadedCommand(h, {}, kDataVersion);
    EXPECT_EQ(0, cmd.m_sAnime);
    EXPECT_EQ(0, cmd.m_sSound);
    h.anime = 9;
    h.sound = -1;
    cmd = LoadedCommand(h, {}, kDataVersion);
    EXPECT_EQ(9, cmd.m_sAnime);
    EXPECT_EQ(0, cmd.m_sSound);
}

TEST_F(CommandRecords, SwordTimeIsTheSumOfItsPositionsAtMost9999)
{
    tw_test::SetDatabaseTableSizes(3);
    struct Case {
        int8_t swordType;
        std::vector<int32_t> times;
        int8_t wantType;
        int16_t wantTime;
    } cases[] = {
        {2, {400, 500, 200}, 2, 1100},
        {2, {5000, 5000, 100}, 2, 9999},
        {2, {9999, 0}, 2, 9999},
        {0, {}, 0, 0},
        {3, {7}, 0, 7},    // out of range: sword type 0, which has one position of 7
        {-1, {7}, 0, 7},
    };
    for (const Case& c : cases) {
        Database.m_SwordTypes.At(0).m_Positions.resize(1);
        Database.m_SwordTypes.At(0).m_Positions.At(0).m_nTime = 7;
        if (c.swordType >= 0 && c.swordType < 3) {
            auto& pos = Database.m_SwordTypes.At(c.swordType).m_Positions;
            pos.resize(c.times.size());
            for (size_t i = 0; i < c.times.size(); ++i)
                pos.At(static_cast<int32_t>(i)).m_nTime = c.times[i];
        }
        cEdCommand cmd;
        cmd.m_byKind = 12;
        cmd.m_sTime = 1;
        cmd.CreateEdShot();
        cmd.m_pShot->m_byMotion = c.swordType;
        cmd.Validate();
        EXPECT_EQ(c.wantType, cmd.m_pShot->m_byMotion) << int(c.swordType);
        EXPECT_EQ(c.wantTime, cmd.m_sTime) << int(c.swordType);
    }
    // With no sword types at all the time is left as it is.
    tw_test::SetDatabaseTableSizes(0);
    cEdCommand cmd;
    cmd.m_byKind = 12;
    cmd.m_sTime = 42;
    cmd.CreateEdShot();
    cmd.Validate();
    EXPECT_EQ(42, cmd.m_sTime);
}

TEST_F(CommandRecords, PaletteReferencesNamingMissingEntriesAreCleared)
{
    cPaletteLengths pal;
    pal.m_nCommonBlocks = 4;
    pal.m_nCommonCharas = 5;
    pal.m_nCommonItems = 6;
    pal.m_nStageBlocks = 7;
    pal.m_nStageCharas = 8;
    pal.m_nStageItems = 9;
    struct Case {
        int8_t kind;
        int8_t palette;   // m_bySummonPalette, or m_byItemSource for shots and swords
        int16_t index;
        int8_t wantPalette;
        int16_t wantIndex;
    } cases[] = {
        {14, 1, 8, 1, 1}, {14, 1, 7, 1, 7}, {14, 0, 5, 0, 1}, {14, 0, -1, 0, 1},
        {13, 0, 4, 0, 1}, {13, 1, 6, 1, 6}, {15, 1, 9, 1, 1}, {15, 0, 5, 0, 5},
        {14, 2, 99, 2, 99},  // no palette named: nothing tested
        {11, 2, -1, 0, 0}, {11, 2, 8, 2, 8}, {12, 1, 6, 0, 0}, {12, 1, 5, 1, 5}, {11, 0, 99, 0, 99},
    };
    for (const Case& c : cases) {
        cEdCommand cmd;
        cmd.m_byKind = c.kind;
        cmd.CreateEdShot();
        if (c.kind <= 12) {
            cmd.m_pShot->m_byItemSource = c.palette;
            cmd.m_pShot->m_sItem = c.index;
        } else {
            cmd.m_pShot->m_bySummonPalette = c.palette;
            cmd.m_pShot->m_sSummonIndex = c.index;
        }
        cmd.ValidateLinks(pal);
        SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << " palette " << int(c.palette) << " index " << c.index);
        if (c.kind <= 12) {
            EXPECT_EQ(c.wantPalette, cmd.m_pShot->m_byItemSource);
            EXPECT_EQ(c.wantIndex, cmd.m_pShot->m_sItem);
        } else {
            EXPECT_EQ(c.wantPalette, cmd.m_pShot->m_bySummonPalette);
            EXPECT_EQ(c.wantIndex, cmd.m_pShot->m_sSummonIndex);
        }
    }
    // "アイテムの取得": parameter 0 the palette, parameter 1 the item.
    struct GetCase {
        int8_t item, kind;
        int32_t palette, index, want;
    } gets[] = {
        {0, 24, 0, 6, 1}, {0, 24, 0, 5, 5}, {0, 24, 1, 9, 1}, {1, 9, 1, 8, 8}, {1, 9, 0, -2, 1}, {1, 9, 2, 50, 50},
    };
    for (const GetCase& g : gets) {
        cEdCommand cmd;
        cmd.m_bItemCommand = g.item;
        cmd.m_byKind = g.kind;
        cmd.m_Params = {g.palette, g.index};
        cmd.ValidateLinks(pal);
        EXPECT_EQ(g.want, cmd.m_Params.At(1)) << "item " << int(g.item) << " palette " << g.palette;
    }
    // Nested flows are checked too.
    cEdCommand holder;
    holder.m_bItemCommand = 1;
    holder.m_byKind = 1;
    holder.m_Flows.resize(1);
    holder.m_Flows.At(0).m_Commands.resize(1);
    cEdCommand& inner = holder.m_Flows.At(0).m_Commands.At(0);
    inner.m_byKind = 14;
    inner.CreateEdShot();
    inner.m_pShot->m_sSummonIndex = 5;
    holder.ValidateLinks(pal);
    EXPECT_EQ(1, holder.m_Flows.At(0).m_Commands.At(0).m_pShot->m_sSummonIndex);
}

TEST_F(CommandRecords, CopiesNeverShareMoveOrShotRecords)
{
    cEdCommand src;
    src.m_byKind = 11;
    src.CreateEdShot();
    src.m_pShot->m_sGraphic = 12;
    src.m_Params = {1, 2};
    src.m_strText = "ショット";

    cEdCommand copy(src);
    ASSERT_TRUE(copy.m_pShot);
    EXPECT_NE(src.m_pShot.get(), copy.m_pShot.get());
    EXPECT_EQ(12, copy.m_pShot->m_sGraphic);
    copy.m_pShot->m_sGraphic = 40;
    EXPECT_EQ(12, src.m_pShot->m_sGraphic);
    EXPECT_EQ(src.m_strText, copy.m_strText);

    // Assigning a command without a shot record drops the destination's.
    cEdCommand plain;
    plain.m_byKind = 1;
    boost::shared_ptr<cEdShot> held = copy.m_pShot;
    copy = plain;
    EXPECT_FALSE(copy.m_pShot);
    EXPECT_EQ(40, held->m_sGraphic);  // a holder of the old record keeps it intact

    // Assigning one with a record gives a fresh record even over an existing one.
    cEdCommand dest;
    dest.CreateEdShot();
    boost::shared_ptr<cEdShot> old = dest.m_pShot;
    dest = src;
    EXPECT_NE(old.get(), dest.m_pShot.get());
    EXPECT_NE(src.m_pShot.get(), dest.m_pShot.get());
    EXPECT_EQ(12, dest.m_pShot->m_sGraphic);

    // Copies through a list (as palettes copy their entries) are deep as well.
    cCheckedVector<cEdCommand> list(2, src);
    EXPECT_NE(list.At(0).m_pShot.get(), list.At(1).m_pShot.get());
    // Loading into a command that held records replaces them by its own.
    cEdCommand loaded(src);
    boost::shared_ptr<cEdShot> before = loaded.m_pShot;
    std::vector<uint8_t> bytes = Saved(src);
    ASSERT_TRUE(LoadAs(loaded, bytes, kDataVersion));
    EXPECT_NE(before.get(), loaded.m_pShot.get());
}

TEST_F(CommandRecords, TestPlayFlowsAreKeptOnlyInTestPlayOrWhenTheSystemAllows)
{
    // An item command "フローの変更" holding flows marked [1, 0, 1].
    Bytes flows;
    EmptyFlow(flows, 0, 0, 1, 1);
    EmptyFlow(flows, 0, 0, 0, 2);
    EmptyFlow(flows, 0, 0, 1, 3);
    CommandHead h;
    h.item = 1;
    h.kind = 1;
    Bytes b;
    Command(b, h, {0, 0}, nullptr, nullptr, 3, flows.b);
    struct Case {
        int32_t testPlay, always;
        size_t kept;
    } cases[] = {{0, 0, 1}, {1, 0, 3}, {0, 1, 3}, {1, 1, 3}};
    for (const Case& c : cases) {
        g_bTestPlay = c.testPlay;
        SystemData.m_bTestFlowsAlways = c.always;
        cEdCommand cmd;
        ASSERT_TRUE(LoadAs(cmd, b.b, kDataVersion));
        EXPECT_EQ(c.kept, cmd.m_Flows.size()) << c.testPlay << " " << c.always;
        if (c.kept == 1) {
            EXPECT_EQ(2, cmd.m_Flows.At(0).m_byId);
        }
    }
}
