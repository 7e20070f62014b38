// The block map as the only writer of its cells: every write and resize
// renews the version (never to one seen before) and the written cell's
// attributes; the held mark of "once" conditions changes neither; a write
// outside the map changes nothing.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "game/data/BlockMap.h"

namespace {
cEdBlock Block(int8_t type, int8_t exempt, bool conditional)
{
    cEdBlock b;
    b.m_sGraphic = 1;
    b.m_byBlockType = type;
    b.m_byExemptFaction = exempt;
    if (conditional)
        b.m_Conditions.push_back(cEdCondition());
    return b;
}

void ExpectAttr(const cBlockMap& map, int32_t index, int8_t type, int8_t exempt, uint8_t conditional)
{
    ASSERT_LT(static_cast<uint32_t>(index), map.AttrCount());
    const cBlockMap::cAttr a = map.Attrs()[index];
    EXPECT_EQ(type, a.type) << index;
    EXPECT_EQ(exempt, a.exempt) << index;
    EXPECT_EQ(conditional, a.conditional) << index;
}
}

TEST(BlockMap, EveryWriteRenewsTheVersionAndTheCellsAttributes)
{
    cBlockMap map;
    cBlockCell fill;
    fill.m_Block.m_byBlockType = 0;
    fill.m_Block.m_byExemptFaction = -1;
    ASSERT_TRUE(map.Reset(8, fill));
    EXPECT_EQ(8u, map.size());
    EXPECT_EQ(8u, map.AttrCount());
    std::set<uint64_t> seen = {map.Version()};
    cBlockCell kept;
    const struct {
        const char* what;
        std::function<void()> write;
        int32_t index;
        int8_t type, exempt;
        uint8_t conditional, held;
    } cases[] = {
        {"a solid block", [&] { map.Write(3, Block(1, -1, false)); }, 3, 1, -1, 0, 0},
        {"one its faction 2 passes", [&] { map.Write(3, Block(2, 2, false)); }, 3, 2, 2, 0, 0},
        {"one with conditions", [&] { map.Write(5, Block(1, -1, true)); }, 5, 1, -1, 1, 0},
        {"a cell kept, then written back", [&] {
             kept = map.At(3);
             kept.m_byFlag = 1;
             map.Write(3, Block(0, -1, false));
             map.Write(3, kept);
         }, 3, 2, 2, 0, 1},
        {"a block over a held cell clears its mark", [&] { map.Write(3, Block(1, -1, false)); }, 3, 1, -1, 0, 0},
    };
    for (const auto& c : cases) {
        c.write();
        EXPECT_TRUE(seen.insert(map.Version()).second) << c.what << ": a version seen before";
        ExpectAttr(map, c.index, c.type, c.exempt, c.conditional);
        EXPECT_EQ(c.held, map.At(c.index).m_byFlag) << c.what;
#ifndef NDEBUG
        for (int32_t i = 0; i < static_cast<int32_t>(map.size()); ++i)
            map.CheckAttr(map.Attrs()[i], i);
#endif
    }
    // The held mark is no attribute: the memos stay good.
    const uint64_t before = map.Version();
    map.MarkHeld(5);
    EXPECT_EQ(1, map.At(5).m_byFlag);
    EXPECT_EQ(before, map.Version());
    // Outside the map: nothing written, nothing renewed; reads give an
    // empty cell.
    map.Write(8, Block(1, -1, false));
    map.Write(-1, Block(1, -1, false));
    map.MarkHeld(99);
    EXPECT_EQ(before, map.Version());
    EXPECT_EQ(0, map.Cell(99).m_Block.m_sGraphic);
    EXPECT_EQ(0, map.Cell(-3).m_Block.m_byBlockType);
    // Another map, or the same one made anew, never repeats a version.
    cBlockMap other;
    EXPECT_TRUE(seen.insert(other.Version()).second);
    ASSERT_TRUE(map.Reset(4, fill));
    EXPECT_TRUE(seen.insert(map.Version()).second);
    ExpectAttr(map, 3, 0, -1, 0);
    map.Clear();
    EXPECT_TRUE(seen.insert(map.Version()).second);
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(0u, map.AttrCount());
}
