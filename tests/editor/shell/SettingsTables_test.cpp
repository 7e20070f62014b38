// The project options' inherit boxes against the record they edit: one box
// per flag in the record's order, a list that does not fit refused, and the
// flags a fresh record starts with by situation, kind and group.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "editor/data/PrjOption.h"
#include "editor/shell/settings/ProjectOptionIds.h"
#include "editor/shell/settings/SettingsTables.h"

namespace {

// The groups a placed element keeps of its own by default.
struct cKeptGroup {
    int kind;
    int group;
};
constexpr cKeptGroup kPlacedKeepsGroups[] = {{0, 1}, {1, 4}, {1, 5}, {1, 33}, {1, 35}, {2, 1}};

bool KeptByPlacement(int kind, int group)
{
    for (const cKeptGroup& o : kPlacedKeepsGroups)
        if (o.kind == kind && o.group == group)
            return true;
    return false;
}

} // namespace

TEST(SettingsTables, InheritBoxesStandForTheFlagsOneForOne)
{
    int n = 0;
    std::set<int> seen;
    while (InheritCheckIds[n] != -1) {
        EXPECT_TRUE(seen.insert(InheritCheckIds[n]).second) << "id " << InheritCheckIds[n] << " twice";
        ++n;
    }
    EXPECT_EQ(kInheritCheckCount, n);
    EXPECT_EQ(3 * (InheritGroupCount(0) + InheritGroupCount(1) + InheritGroupCount(2)), n);
    // The page's combos are other controls.
    for (int id : {IDC_INH_BLOCK_KIND_0, IDC_INH_CHARA_KIND_1, IDC_INH_ITEM_KIND_2})
        EXPECT_EQ(0u, seen.count(id));
    // Situation-major: the first box of each list where the order puts it.
    EXPECT_EQ(IDC_INH_BLOCK_0_00, InheritCheckIds[0]);
    EXPECT_EQ(IDC_INH_CHARA_0_00, InheritCheckIds[11]);
    EXPECT_EQ(IDC_INH_BLOCK_1_00, InheritCheckIds[61]);
    EXPECT_EQ(IDC_INH_ITEM_2_12, InheritCheckIds[182]);
}

TEST(SettingsTables, AListThatDoesNotFitTheRecordIsRefused)
{
    cPrjOption option;
    EXPECT_TRUE(InheritIdsFit(InheritCheckIds, option));
    EXPECT_FALSE(InheritIdsFit(nullptr, option));

    std::vector<int32_t> ids(InheritCheckIds, InheritCheckIds + kInheritCheckCount + 1);
    std::vector<int32_t> shorter(ids.begin() + 1, ids.end());
    EXPECT_FALSE(InheritIdsFit(shorter.data(), option));
    std::vector<int32_t> longer = ids;
    longer.insert(longer.end() - 1, 5000);
    EXPECT_FALSE(InheritIdsFit(longer.data(), option));

    // Records whose lists are of other lengths (a damaged or foreign file).
    struct cCase {
        int situation, kind, delta;
    };
    for (const cCase& c : {cCase{1, 1, +1}, cCase{0, 0, -1}, cCase{2, 2, +2}}) {
        cPrjOption odd;
        odd.m_DefInheritCheck[c.situation][c.kind].resize(
            static_cast<size_t>(InheritGroupCount(c.kind) + c.delta), 0);
        EXPECT_FALSE(InheritIdsFit(InheritCheckIds, odd)) << c.situation << " " << c.kind;
    }
    // Lists of the right lengths fit whatever they hold.
    cPrjOption ticked;
    for (auto& s : ticked.m_DefInheritCheck)
        for (auto& list : s)
            for (int8_t& f : list)
                f = 1;
    EXPECT_TRUE(InheritIdsFit(InheritCheckIds, ticked));
}

TEST(SettingsTables, FreshRecordsInheritBySituationKindAndGroup)
{
    const cPrjOption option;
    for (int s = 0; s < kInheritContextCount; ++s) {
        for (int k = 0; k < kInheritRecordKindCount; ++k) {
            EXPECT_EQ(s, option.m_nInheritSource[s][k]) << s << " " << k;
            const auto& flags = option.m_DefInheritCheck[s][k];
            ASSERT_EQ(InheritGroupCount(k), flags.Count());
            for (int g = 0; g < flags.Count(); ++g) {
                const int expected = s == 0 || KeptByPlacement(k, g) ? 0 : 1;
                EXPECT_EQ(expected, flags.At(g)) << "situation " << s << " kind " << k << " group " << g;
            }
        }
    }
}
