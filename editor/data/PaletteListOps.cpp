/*
 * Insertion goes through CheckedInsert and removal through EraseRun for all three record types, so
 * blocks, charas and items are edited by the same rules.
 */
#include "editor/data/PaletteListOps.h"

#include "editor/framework/CheckedOps.h"

namespace {

template <class T>
bool EraseRun(cCheckedVector<T>& list, int32_t index, int32_t count)
{
    // The index stays put because each removal brings the next element down to it: index 2, count
    // 3 removes the old elements 2, 3 and 4.
    for (int32_t i = 0; i < count; ++i)
        if (!list.RemoveAt(index))
            return false;
    return true;
}

} // namespace

void Insert(cCheckedVector<cEdBlock>& list, int32_t index, const cEdBlock& record)
{
    CheckedInsert(list, index, record);
}

void Insert(cCheckedVector<cEdChara>& list, int32_t index, const cEdChara& record)
{
    CheckedInsert(list, index, record);
}

void Insert(cCheckedVector<cEdItem>& list, int32_t index, const cEdItem& record)
{
    CheckedInsert(list, index, record);
}

bool Erase(cCheckedVector<cEdBlock>& list, int32_t index, int32_t count)
{
    return EraseRun(list, index, count);
}

bool Erase(cCheckedVector<cEdChara>& list, int32_t index, int32_t count)
{
    return EraseRun(list, index, count);
}

bool Erase(cCheckedVector<cEdItem>& list, int32_t index, int32_t count)
{
    return EraseRun(list, index, count);
}
