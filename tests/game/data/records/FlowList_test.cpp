// The flow list's copies share their elements until one is changed: no
// change through one copy ever reaches another, whichever way it is made,
// and reads through a const list never copy.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

#include "game/data/records/EdChara.h"
#include "game/data/records/FlowShareScope.h"
#include "tests/game/data/records/FlowTestBytes.h"

using namespace flow_test;
using tw_test::Hex;

namespace {

using FlowList = FlowRecordTest;

cCheckedVector<cEdFlow> TwoFlows()
{
    cCheckedVector<cEdFlow> flows;
    flows.resize(2);
    flows.At(0).m_byId = 1;
    flows.At(0).m_Commands.resize(1);
    flows.At(0).m_Commands.At(0).m_byKind = 1;
    flows.At(0).m_Commands.At(0).m_sTime = 10;
    flows.At(1).m_byId = 2;
    flows.At(1).m_Conditions.resize(1);
    return flows;
}

std::vector<uint8_t> ListBytes(cCheckedVector<cEdFlow> flows)
{
    cDataFile f = cDataFile::ToMemory();
    EXPECT_TRUE(SaveRecordList(f, flows));
    return f.Bytes();
}

TEST_F(FlowList, AChangeThroughOneCopyNeverReachesTheOther)
{
    const struct {
        const char* what;
        std::function<void(cCheckedVector<cEdFlow>&)> change;
    } cases[] = {
        {"At", [](cCheckedVector<cEdFlow>& f) { f.At(0).m_byId = 9; }},
        {"a nested list", [](cCheckedVector<cEdFlow>& f) { f.At(0).m_Commands.At(0).m_sTime = 99; }},
        {"Raw", [](cCheckedVector<cEdFlow>& f) { f.Raw()[1].m_byTrigger = 3; }},
        {"an iterator", [](cCheckedVector<cEdFlow>& f) { f.begin()->m_byGroup = 4; }},
        {"data", [](cCheckedVector<cEdFlow>& f) { f.data()[1].m_byId = 7; }},
        {"push_back", [](cCheckedVector<cEdFlow>& f) { f.push_back(cEdFlow()); }},
        {"emplace_back", [](cCheckedVector<cEdFlow>& f) { f.emplace_back(); }},
        {"resize", [](cCheckedVector<cEdFlow>& f) { f.resize(1); }},
        {"clear", [](cCheckedVector<cEdFlow>& f) { f.clear(); }},
        {"RemoveAt", [](cCheckedVector<cEdFlow>& f) { f.RemoveAt(0); }},
        {"InsertAt", [](cCheckedVector<cEdFlow>& f) { f.InsertAt(1, cEdFlow()); }},
        {"ShiftUp", [](cCheckedVector<cEdFlow>& f) { f.ShiftUp(0); }},
        {"assignment", [](cCheckedVector<cEdFlow>& f) { f = cCheckedVector<cEdFlow>(3); }},
        {"swap", [](cCheckedVector<cEdFlow>& f) { cCheckedVector<cEdFlow> o(1); f.swap(o); }},
        {"RemoveTestPlayFlows", [](cCheckedVector<cEdFlow>& f) { f.At(1).m_bTestPlayOnly = 1; RemoveTestPlayFlows(f); }},
    };
    const std::vector<uint8_t> before = ListBytes(TwoFlows());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The copy changed, then the original changed.
        for (int changed = 0; changed < 2; ++changed) {
            cCheckedVector<cEdFlow> a = TwoFlows();
            cCheckedVector<cEdFlow> b = a;
            a.Settle();
            b = a;
            EXPECT_EQ(a.Identity(), b.Identity());
            cCheckedVector<cEdFlow>& edited = changed ? a : b;
            const cCheckedVector<cEdFlow>& other = changed ? b : a;
            c.change(edited);
            EXPECT_EQ(Hex(before), Hex(ListBytes(other)));
            EXPECT_NE(Hex(before), Hex(ListBytes(edited)));
        }
    }
}

TEST_F(FlowList, AReferenceHeldAcrossACopyWritesOnlyItsOwnList)
{
    cCheckedVector<cEdFlow> a = TwoFlows();
    cEdFlow& held = a.At(0);
    cEdCommand* cmd = &a.At(0).m_Commands.At(0);
    const cCheckedVector<cEdFlow> b = a;
    cEdChara chara;
    chara.m_Flows = a;
    held.m_byId = 20;
    cmd->m_sTime = 30;
    EXPECT_EQ(1, b.At(0).m_byId);
    EXPECT_EQ(10, b.At(0).m_Commands.At(0).m_sTime);
    EXPECT_EQ(1, chara.m_Flows.At(0).m_byId);
    EXPECT_EQ(20, a.At(0).m_byId);
    EXPECT_EQ(30, a.At(0).m_Commands.At(0).m_sTime);
}

TEST_F(FlowList, ConstReadsAndCharaCopiesShare)
{
    cEdChara one;
    one.m_Flows = TwoFlows();
    // Built through references, it is copied until they are known gone.
    EXPECT_NE(one.m_Flows.Identity(), cEdChara(one).m_Flows.Identity());
    one.m_Flows.Settle();
    const cEdChara two = one;
    cEdChara three;
    three = two;
    const cEdChara& c = three;
    EXPECT_EQ(one.m_Flows.Identity(), two.m_Flows.Identity());
    EXPECT_EQ(2, c.m_Flows.Count());
    EXPECT_EQ(2, c.m_Flows.At(1).m_byId);
    EXPECT_EQ(2, c.m_Flows.Raw()[1].m_byId);
    int ids = 0;
    for (const cEdFlow& f : c.m_Flows)
        ids += f.m_byId;
    EXPECT_EQ(3, ids);
    EXPECT_EQ(one.m_Flows.Identity(), c.m_Flows.Identity());
    // A bad index reads the scratch element and changes nothing.
    EXPECT_EQ(0, c.m_Flows.At(5).m_byId);
    EXPECT_EQ(one.m_Flows.Identity(), c.m_Flows.Identity());
    // An empty list holds nothing to share.
    cEdChara empty;
    const cEdChara emptyCopy = empty;
    EXPECT_EQ(nullptr, emptyCopy.m_Flows.Identity());
    EXPECT_TRUE(emptyCopy.m_Flows.empty());
}

// Inside a scope, charas read from the same bytes share one list, validated
// once; the bytes written are those of every chara read on its own.
TEST_F(FlowList, CharasReadFromTheSameBytesShareWhatTheyRead)
{
    cEdChara proto;
    proto.m_nHeldItem = -1;
    proto.m_Flows = TwoFlows();
    // Written with a larger table than the one read with: the load's
    // validation changes it.
    tw_test::SetDatabaseTableSizes(1000);
    proto.m_Flows.At(0).m_Commands.At(0).m_sAnime = 500;
    cDataFile out = cDataFile::ToMemory();
    std::vector<cEdChara> kinds(10, proto);
    for (size_t k = 0; k < kinds.size(); ++k) {
        kinds[k].m_Flows.At(1).m_byId = static_cast<int8_t>(k + 1);
        ASSERT_TRUE(kinds[k].Save(out));
    }
    for (size_t k = 0; k < kinds.size(); ++k)
        ASSERT_TRUE(kinds[k].Save(out));
    for (int r = 0; r < 3; ++r)
        ASSERT_TRUE(kinds[0].Save(out));
    const std::vector<uint8_t> bytes = out.Bytes();
    tw_test::SetDatabaseTableSizes(100);

    auto readAll = [&](std::vector<cEdChara>& into, bool shared) {
        cDataFile in = cDataFile::FromBytes(bytes);
        std::unique_ptr<cFlowShareScope> scope(shared ? new cFlowShareScope : nullptr);
        for (cEdChara& c : into)
            ASSERT_TRUE(c.Load(in));
        EXPECT_EQ(0u, in.Remaining());
    };
    std::vector<cEdChara> alone(23), shared(23);
    readAll(alone, false);
    readAll(shared, true);
    // The last three read the first kind's bytes again: one list for all.
    EXPECT_EQ(shared[20].m_Flows.Identity(), shared[22].m_Flows.Identity());
    EXPECT_EQ(shared[10].m_Flows.Identity(), shared[22].m_Flows.Identity());
    EXPECT_NE(shared[20].m_Flows.Identity(), shared[19].m_Flows.Identity());
    cDataFile a = cDataFile::ToMemory(), b = cDataFile::ToMemory();
    for (size_t i = 0; i < alone.size(); ++i) {
        ASSERT_TRUE(alone[i].Save(a));
        ASSERT_TRUE(shared[i].Save(b));
        EXPECT_NE(alone[i].m_Flows.Identity(), alone[(i + 1) % alone.size()].m_Flows.Identity());
    }
    EXPECT_EQ(Hex(a.Bytes()), Hex(b.Bytes()));
    EXPECT_NE(500, shared[0].m_Flows.At(0).m_Commands.At(0).m_sAnime);
    // A change of one leaves the others as they were.
    shared[21].m_Flows.At(0).m_byId = 33;
    EXPECT_EQ(1, shared[20].m_Flows.At(0).m_byId);
    EXPECT_EQ(1, shared[22].m_Flows.At(0).m_byId);
}

} // namespace
