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
