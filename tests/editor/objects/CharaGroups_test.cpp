// The group numbers the chara group window ticks: only placed charas with
// "グループあり", each number once, nothing outside 0 to 59.
#include <gtest/gtest.h>

#include "editor/data/EdDefaults.h"
#include "editor/data/StageDocument.h"
#include "editor/objects/palettes/CharaGroups.h"
#include "tests/editor/data/EdTestSupport.h"

using namespace ed_test;

namespace {

class CharaGroupsTest : public EditorDataTest {};

TEST_F(CharaGroupsTest, PlacedCharasWithAGroupTickIt)
{
    cEdStage s;
    EdSetDefault(s);
    ASSERT_TRUE(SetSize(s, 10, 10, 0, 0));
    const struct {
        int x, y, on, group;
    } placed[] = {{1, 1, 1, 5}, {2, 1, 1, 5}, {3, 1, 0, 7}, {4, 1, 1, 59}, {5, 1, 1, 60}, {6, 1, 1, -1}, {7, 1, 1, 0}};
    for (const auto& p : placed) {
        cEdChara& c = s.m_CharaGrid.At(CellIndex(s, p.x, p.y));
        c.m_bGroupOn = static_cast<int8_t>(p.on);
        c.m_sGroup = static_cast<int16_t>(p.group);
    }
    // A palette entry that is not placed ticks nothing.
    cEdChara entry;
    entry.m_bGroupOn = 1;
    entry.m_sGroup = 9;
    s.m_Charas.push_back(entry);
    const auto used = UsedCharaGroups(s);
    for (int g = 0; g < kCharaGroupNumbers; ++g)
        EXPECT_EQ(g == 0 || g == 5 || g == 59 ? 1 : 0, used[static_cast<size_t>(g)]) << g;
}

} // namespace
