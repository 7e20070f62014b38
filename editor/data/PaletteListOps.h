// The editing operations on a palette list (the common palette's or a stage
// palette's blocks, charas or items) that the palette windows and the data
// move dialog use, beside the bounds-tested At of the list itself.
#pragma once
#include <cstdint>
#include <type_traits>

#include "game/data/records/EdBlock.h"
#include "game/data/records/EdChara.h"
#include "game/data/records/EdItem.h"
#include "game/data/records/EdPalette.h"
#include "game/data/records/EdStage.h"

// The list of kind T of palette source (1 common, 2 stage); null for any
// other number.
template <class T>
const cCheckedVector<T>* PaletteListOf(int32_t source)
{
    if (source != 1 && source != 2)
        return nullptr;
    if constexpr (std::is_same_v<T, cEdBlock>)
        return source == 1 ? &CommonPalette.m_Blocks : &Stage.m_Blocks;
    else if constexpr (std::is_same_v<T, cEdChara>)
        return source == 1 ? &CommonPalette.m_Charas : &Stage.m_Charas;
    else
        return source == 1 ? &CommonPalette.m_Items : &Stage.m_Items;
}

// Inserts a copy of record before element index; appends it when index is
// not an element (past the end, or negative).
void Insert(cCheckedVector<cEdBlock>& list, int32_t index, const cEdBlock& record);
void Insert(cCheckedVector<cEdChara>& list, int32_t index, const cEdChara& record);
void Insert(cCheckedVector<cEdItem>& list, int32_t index, const cEdItem& record);

// Removes the element at index, count times. False as soon as index is not
// an element (taken as unsigned: a negative index never is); what was removed
// until then stays removed. True when all count removals happened (count 0 or
// less removes nothing).
bool Erase(cCheckedVector<cEdBlock>& list, int32_t index, int32_t count);
bool Erase(cCheckedVector<cEdChara>& list, int32_t index, int32_t count);
bool Erase(cCheckedVector<cEdItem>& list, int32_t index, int32_t count);
