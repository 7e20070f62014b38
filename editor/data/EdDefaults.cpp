/*
 * Resets editor records and adds what the reset alone does not give: a key tolerance of 3 in a
 * flow, one entry in each palette list.
 */
#include "editor/data/EdDefaults.h"

void EdSetDefault(cEdCondition& condition)
{
    condition.Reset();
}

void EdSetDefault(cEdFlow& flow)
{
    flow.Reset();
    flow.m_byKeyTolerance = 3;
}

void EdSetDefault(cEdValInfo& name)
{
    name.Reset();
}

void EdSetDefault(cEdPalette& palette)
{
    palette.Reset();
    ResetBlockList(palette.m_Blocks, 1);
    ResetCharaList(palette.m_Charas, 1);
    ResetItemList(palette.m_Items, 1);
}
