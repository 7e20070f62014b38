// The editor's operations on the bounds-tested containers (common/util/
// CheckedVector.h) beyond At: inserting and erasing by a position that comes
// from a list box, filling, and element addresses. A bad position never
// touches memory outside the container.
#pragma once
#include <cstdint>

#include "common/util/CheckedVector.h"

// Inserts a copy of value before element index when 0 <= index < Count;
// otherwise (past the end, or negative) appends it.
template <class T>
void CheckedInsert(cCheckedVector<T>& v, int32_t index, const T& value)
{
    if (v.InRange(index))
        v.InsertAt(index, value);
    else
        v.push_back(value);
}

// Removes element index; false, nothing changed, when index is not an element.
template <class T>
bool CheckedErase(cCheckedVector<T>& v, int32_t index)
{
    return v.RemoveAt(index);
}

// Every element := value.
template <class T>
void CheckedFill(cCheckedVector<T>& v, const T& value)
{
    for (auto& e : v)
        e = value;
}

// The address of element index, for callers that know it exists; null (not a
// stray address) when it does not.
template <class T>
T* CheckedElementAddress(cCheckedVector<T>& v, int32_t index)
{
    return v.InRange(index) ? v.data() + index : nullptr;
}

// The address of list element index; a bad index is reported as At reports it
// and gives the address of a scratch element.
template <class T>
T* CheckedAddressAt(cCheckedList<T>& l, int32_t index)
{
    return &l.At(index);
}
