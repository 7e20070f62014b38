/*
 * Flags the group numbers of placed charas whose group is on; the range test keeps indexing in
 * bounds.
 */
#include "editor/objects/palettes/CharaGroups.h"

std::array<int32_t, kCharaGroupNumbers> UsedCharaGroups(const cEdStage& stage)
{
    std::array<int32_t, kCharaGroupNumbers> used{};
    for (const cEdChara& c : stage.m_CharaGrid)
        if (c.m_bGroupOn && c.m_sGroup >= 0 && c.m_sGroup < kCharaGroupNumbers)
            used[static_cast<size_t>(c.m_sGroup)] = 1;
    return used;
}
