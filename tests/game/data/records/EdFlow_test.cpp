#include <gtest/gtest.h>

#include "game/data/records/EdMove.h"
#include "tests/game/data/records/FlowTestBytes.h"

using namespace flow_test;
using tw_test::Hex;

using FlowRecords = FlowRecordTest;

TEST_F(FlowRecords, EmptyFlowIs28BytesAndRoundTrips)
{
    cEdFlow f;
    f.m_byId = 3;
    f.m_byTrigger = 19;
    f.m_bAllowHoldRepeat = 1;
    std::vector<uint8_t> bytes = Saved(f);
    Bytes expect;
    expect.u32(8).u8(3).u8(0).u8(0).u8(0).u8(0).u8(19).u8(0).u8(1).u32(0).u32(0).u32(0).u32(0);
    EXPECT_EQ(28u, bytes.size());
    EXPECT_EQ(Hex(expect.b), Hex(bytes));

    cEdFlow back;
    ASSERT_TRUE(LoadAs(back, bytes, kDataVersion));
    EXPECT_EQ(3, back.m_byId);
    EXPECT_EQ(19, back.m_byTrigger);
    EXPECT_EQ(1, back.m_bAllowHoldRepeat);
}

// Triggers were renumbered twice and groups became a trigger-0 feature.
// Lists of conditions, flows and commands load into new records without a
// pass of Reset (or SetDefault): a new record must hold exactly what those
// make of it, every stored byte.
namespace {
template <class T>
std::vector<uint8_t> NewRecordBytes(void (*prepare)(T&))
{
    T r;
    if (prepare)
        prepare(r);
    cDataFile f = cDataFile::ToMemory();
    EXPECT_TRUE(r.Save(f));
    return f.Bytes();
}
} // namespace

TEST_F(FlowRecords, NewRecordsHoldWhatResetAndSetDefaultMake)
{
    EXPECT_EQ(NewRecordBytes<cEdCondition>(nullptr), NewRecordBytes<cEdCondition>([](cEdCondition& c) { c.Reset(); }));
    EXPECT_EQ(NewRecordBytes<cEdFlow>(nullptr), NewRecordBytes<cEdFlow>([](cEdFlow& f) { f.Reset(); }));
    EXPECT_EQ(NewRecordBytes<cEdCommand>(nullptr), NewRecordBytes<cEdCommand>([](cEdCommand& c) { c.SetDefault(); }));
    EXPECT_EQ(NewRecordBytes<cEdCommand>(nullptr), NewRecordBytes<cEdCommand>([](cEdCommand& c) { c.Reset(); c.SetDefault(); }));
}

TEST_F(FlowRecords, OlderFlowsGetTheirTriggersAndGroupsFixed)
{
    struct Case {
        uint32_t version;
        int8_t trigger, group;
        int8_t wantTrigger, wantGroup;
    } cases[] = {
        {131, 11, 0, 14, 0},  // +1 (at most 131), then +2 (below 164)
        {131, 10, 0, 12, 0},  // below 11: only the second shift
        {131, 4, 0, 4, 0},
        {163, 11, 0, 13, 0},
        {163, 5, 0, 7, 0},
        {164, 11, 0, 11, 0},
        {162, 3, 5, 3, 0},    // group dropped from a trigger other than 0
        {162, 0, 5, 0, 5},
        {163, 3, 5, 3, 5},
        {665, 11, 2, 11, 2},
        {666, 11, 2, 11, 2},
    };
    for (const Case& c : cases) {
        Bytes b;
        EmptyFlow(b, c.trigger, c.group);
        cEdFlow f;
        ASSERT_TRUE(LoadAs(f, b.b, c.version)) << c.version;
        EXPECT_EQ(c.wantTrigger, f.m_byTrigger) << "version " << c.version << " trigger " << int(c.trigger);
        EXPECT_EQ(c.wantGroup, f.m_byGroup) << "version " << c.version << " trigger " << int(c.trigger);
    }
}

namespace {
struct Cond {
    int8_t kind = 0, owner = 0, item = 0, leftKind = 0, valueSource = 0, valueOwner = 0, valueItem = 0, compare = 0;
    int32_t value = 0;
};

// A condition record in the layout of the given version.
void ConditionBytes(Bytes& b, uint32_t version, const Cond& c)
{
    if (version >= 110) {
        b.u32(17).u8(c.kind).i32(c.value).i32(0).i32(0).u8(c.owner).u8(c.item).u8(c.leftKind).u8(0).u16(0);
        b.u8(c.valueSource).u8(c.valueOwner).u8(c.valueItem).u8(0).u16(0).u8(c.compare).u8(0).u8(0);
    } else {
        b.u32(version >= 43 ? 7 : 6).u8(c.kind).i32(c.value).u16(0xAAAA).u16(0xBBBB).u8(c.compare);
        if (version >= 43)
            b.u8(1);
        b.u8(4);
    }
    b.u32(0);
}
}

TEST_F(FlowRecords, OlderConditionsAreRenumbered)
{
    struct Case {
        uint32_t version;
        Cond in;
        int8_t wantKind, wantOwner, wantItem, wantValueItem, wantCompare;
    } cases[] = {
        // Kinds 5 and 6 were inserted before the old kind 5 (distance).
        {159, {5}, 7, 0, 0, 0, 0},
        {159, {4}, 4, 0, 0, 0, 0},
        {160, {5, 1, 3}, 5, 1, 3, 0, 0},
        // "Standing on a block" changed its sense.
        {160, {6, 0, 2, 0, 0, 0, 0, 0}, 6, 0, 2, 0, 1},
        {160, {6, 0, 1, 0, 0, 0, 0, 0}, 6, 0, 1, 0, 0},
        {161, {6, 0, 2, 0, 0, 0, 0, 1}, 6, 0, 2, 0, 1},
        // Character statuses inserted at 10 (below 168) and at 5 (below 203).
        {200, {4, 0, 7}, 4, 0, 8, 0, 0},
        {200, {4, 0, 12}, 4, 0, 13, 0, 0},
        {160, {4, 0, 12}, 4, 0, 14, 0, 0},
        {160, {4, 0, 7}, 4, 0, 8, 0, 0},
        {160, {4, 0, 4}, 4, 0, 4, 0, 0},
        {160, {4, 2, 12}, 4, 2, 12, 0, 0},         // system values did not move
        {160, {4, 0, 12, 1}, 4, 0, 12, 0, 0},      // a variable on the left
        {200, {4, 1, 0, 0, 2, 0, 9}, 4, 1, 0, 10, 0},
        {200, {4, 1, 0, 0, 2, 2, 9}, 4, 1, 0, 9, 0},
        {200, {4, 1, 0, 0, 1, 0, 9}, 4, 1, 0, 9, 0},
        {203, {4, 0, 12}, 4, 0, 12, 0, 0},
        // A state was inserted at 6 (below 210).
        {209, {5, 0, 6}, 5, 0, 7, 0, 0},
        {209, {5, 2, 6}, 5, 2, 6, 0, 0},
        {209, {5, 0, 5}, 5, 0, 5, 0, 0},
        {210, {5, 0, 6}, 5, 0, 6, 0, 0},
        // Distance conditions measure to the hero up to 656.
        {656, {7, 1}, 7, 0, 0, 0, 0},
        {657, {7, 1}, 7, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Bytes b;
        ConditionBytes(b, c.version, c.in);
        cEdCondition r;
        ASSERT_TRUE(LoadAs(r, b.b, c.version)) << c.version;
        SCOPED_TRACE(testing::Message() << "version " << c.version << " kind " << int(c.in.kind));
        EXPECT_EQ(c.wantKind, r.m_byKind);
        EXPECT_EQ(c.wantOwner, r.m_byOwner);
        EXPECT_EQ(c.wantItem, r.m_byItem);
        EXPECT_EQ(c.wantValueItem, r.m_byValueItem);
        EXPECT_EQ(c.wantCompare, r.m_byCompare);
    }
}

TEST_F(FlowRecords, ConditionsOfOldLayoutsDropTheirTwoShortsAndKeepNewerMembers)
{
    for (uint32_t version : {109u, 43u, 42u}) {
        Bytes b;
        ConditionBytes(b, version, {3, 0, 0, 0, 0, 0, 0, 2, 77});
        cEdCondition r;
        ASSERT_TRUE(LoadAs(r, b.b, version)) << version;
        EXPECT_EQ(3, r.m_byKind);
        EXPECT_EQ(77, r.m_nValue);
        EXPECT_EQ(2, r.m_byCompare);
        EXPECT_EQ(version >= 43 ? 1 : 0, r.m_bPercent);
        EXPECT_EQ(4, r.m_byDistanceMode);
        EXPECT_EQ(0, r.m_nRandomMin);
        EXPECT_EQ(0, r.m_sIndex);
        EXPECT_EQ(0, r.m_sValueIndex);
        // Saved again in the current layout.
        EXPECT_EQ(4u + 28 + 4, Saved(r).size());  // 17 blocks of 28 bytes, no strings
    }
}

TEST_F(FlowRecords, KeyConditionsKeepTheirStatesInGridOrder)
{
    Bytes b;
    std::vector<uint8_t> states(19, 0);
    states[2] = 1;   // →
    states[11] = 1;  // action key 1
    b.u32(5).u8(1).u16(3).u16(9).u8(0).u8(2).u32(0).u32(19).raw(states);
    cEdKeyCond k;
    ASSERT_TRUE(LoadAs(k, b.b, kDataVersion));
    ASSERT_EQ(19, k.m_KeyStates.Count());
    EXPECT_EQ(1, k.m_KeyStates.At(2));
    EXPECT_EQ(1, k.m_KeyStates.At(11));
    EXPECT_EQ(0, k.m_KeyStates.At(1));
    EXPECT_EQ(9, k.m_sPressMax);
    EXPECT_EQ(2, k.m_byMode);
    EXPECT_EQ(Hex(b.b), Hex(Saved(k)));

    // A new key condition, and one in a flow's list, starts with 19 zero states.
    cEdKeyCond fresh;
    EXPECT_EQ(19, fresh.m_KeyStates.Count());
    Bytes fb;
    FlowHead(fb).u32(0).u32(1).u32(5).u8(0).u16(0).u16(0).u8(0).u8(0).u32(0).u32(19).raw(std::vector<uint8_t>(19, 2)).u32(0);
    cEdFlow f;
    ASSERT_TRUE(LoadAs(f, fb.b, kDataVersion));
    ASSERT_EQ(1, f.m_KeyConds.Count());
    EXPECT_EQ(19, f.m_KeyConds.At(0).m_KeyStates.Count());
    EXPECT_EQ(2, f.m_KeyConds.At(0).m_KeyStates.At(18));
}

TEST_F(FlowRecords, RemoveTestPlayFlowsKeepsTheOthersInOrder)
{
    cCheckedVector<cEdFlow> flows(5);
    int8_t marks[] = {1, 0, 1, 1, 0};
    for (int i = 0; i < 5; ++i) {
        flows.At(i).m_bTestPlayOnly = marks[i];
        flows.At(i).m_byId = static_cast<int8_t>(i + 1);
    }
    RemoveTestPlayFlows(flows);
    ASSERT_EQ(2, flows.Count());
    EXPECT_EQ(2, flows.At(0).m_byId);
    EXPECT_EQ(5, flows.At(1).m_byId);
}

TEST_F(FlowRecords, CopiedFlowOwnsItsCommandsAndTheirMoveRecords)
{
    cEdFlow src;
    src.m_Conditions.resize(1);
    src.m_Conditions.At(0).m_byKind = 2;
    src.m_Commands.resize(1);
    src.m_Commands.At(0).m_byKind = 2;
    src.m_Commands.At(0).CreateEdMove();
    src.m_Commands.At(0).m_pMove->m_sSpeed = 33;

    cEdFlow copy(src);
    cEdFlow assigned;
    assigned = src;
    for (cEdFlow* f : {&copy, &assigned}) {
        ASSERT_EQ(1, f->m_Commands.Count());
        ASSERT_TRUE(f->m_Commands.At(0).m_pMove);
        EXPECT_NE(src.m_Commands.At(0).m_pMove.get(), f->m_Commands.At(0).m_pMove.get());
        EXPECT_EQ(33, f->m_Commands.At(0).m_pMove->m_sSpeed);
        f->m_Commands.At(0).m_pMove->m_sSpeed = 5;
        f->m_Conditions.At(0).m_byKind = 3;
    }
    EXPECT_EQ(33, src.m_Commands.At(0).m_pMove->m_sSpeed);
    EXPECT_EQ(2, src.m_Conditions.At(0).m_byKind);
    // The copy saves the same bytes as its source did.
    copy.m_Commands.At(0).m_pMove->m_sSpeed = 33;
    copy.m_Conditions.At(0).m_byKind = 2;
    EXPECT_EQ(Hex(Saved(src)), Hex(Saved(copy)));
}

// A command holding flows nests them; data nested deeper than any editor
// makes is refused rather than followed down the stack.
TEST_F(FlowRecords, NestingDeeperThanTheLimitIsRefused)
{
    auto nested = [](int depth) {
        // depth flows, each but the last holding one item command
        // "フローの変更" whose one flow is the next.
        Bytes open, close, inner;
        FlowHead(open).u32(0).u32(0).u32(1);
        CommandHead h;
        h.item = 1;
        h.kind = 1;
        h.Write(open);
        open.u32(0).u32(0).u32(1);
        close.u32(2).i32(0).i32(0);
        EmptyFlow(inner);
        std::vector<uint8_t> out;
        for (int i = 1; i < depth; ++i)
            out.insert(out.end(), open.b.begin(), open.b.end());
        out.insert(out.end(), inner.b.begin(), inner.b.end());
        for (int i = 1; i < depth; ++i)
            out.insert(out.end(), close.b.begin(), close.b.end());
        return out;
    };
    cEdFlow ok;
    EXPECT_TRUE(LoadAs(ok, nested(kMaxFlowNesting), kDataVersion));
    cEdFlow deep;
    EXPECT_FALSE(LoadAs(deep, nested(kMaxFlowNesting + 1), kDataVersion));
    // Far deeper than a stack could follow.
    cEdFlow hostile;
    EXPECT_FALSE(LoadAs(hostile, nested(100000), kDataVersion));
    // The guard unwinds: a normal flow still loads afterwards.
    Bytes b;
    EmptyFlow(b);
    cEdFlow after;
    EXPECT_TRUE(LoadAs(after, b.b, kDataVersion));
}

// Cut anywhere, a flow with every kind of element is refused without reading
// outside its bytes, and a list being read is replaced only when complete.
TEST_F(FlowRecords, TruncatedFlowIsRefusedAtEveryLength)
{
    cEdFlow f;
    f.m_Conditions.resize(2);
    f.m_KeyConds.resize(1);
    f.m_Commands.resize(2);
    f.m_Commands.At(0).m_byKind = 19;
    f.m_Commands.At(0).m_strText = "メッセージ";
    f.m_Commands.At(1).m_byKind = 2;
    f.m_Commands.At(1).CreateEdMove();
    std::vector<uint8_t> bytes = Saved(f);
    for (size_t n = 0; n < bytes.size(); ++n) {
        std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        cEdFlow r;
        r.m_Commands.resize(3);
        EXPECT_FALSE(LoadAs(r, cut, kDataVersion)) << n;
        EXPECT_EQ(3, r.m_Commands.Count()) << n;
    }
    cEdFlow r;
    EXPECT_TRUE(LoadAs(r, bytes, kDataVersion));
    EXPECT_EQ(2, r.m_Commands.Count());
}
