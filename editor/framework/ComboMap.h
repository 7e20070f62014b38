// How a combo box's positions and values map onto each other (cComboCtrl),
// apart from the box: position p stands for minimum + p, or, with a
// conversion table, for the table's entry p. Host-tested.
#pragma once
#include <cstdint>

#include "common/util/CheckedVector.h"

// The value of position pos; false for a position the conversion table does
// not have (the caller then reports it and takes -1). -1 (no selection)
// without a table gives minimum - 1.
template <class T>
bool ComboPosToValue(int32_t pos, int32_t min, const cCheckedVector<T>* conv, int64_t& value)
{
    if (conv && pos != -1) {
        if (!conv->InRange(pos))
            return false;
        value = static_cast<int64_t>(conv->At(pos));
        return true;
    }
    value = static_cast<int64_t>(min) + pos;
    return true;
}

// The position of value: the first table entry equal to it (-1 when none),
// else value - minimum.
template <class T>
int32_t ComboValueToPos(int64_t value, int32_t min, const cCheckedVector<T>* conv)
{
    if (conv) {
        for (int32_t i = 0; i < conv->Count(); ++i) {
            if (static_cast<int64_t>(conv->At(i)) == value)
                return i;
        }
        return -1;
    }
    return static_cast<int32_t>(value - min);
}

// Adjust without a conversion table: the value the selection must move to so
// that it lies between minimum and minimum + count - 1 (nothing selected
// counts as minimum - 1); false when it may stay.
inline bool ComboAdjustValue(int64_t current, int32_t min, int32_t count, int64_t& target)
{
    int64_t largest = static_cast<int64_t>(min) + count - 1;
    if (current < min) {
        target = min;
        return true;
    }
    if (current > largest) {
        target = largest;
        return true;
    }
    return false;
}

// Entries of a string table: the texts before the first empty one.
int32_t CountTableEntries(const char* const* table);
