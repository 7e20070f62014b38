// Shapes shared by the vocabulary tables of flows, commands, moves and shots.
// A name table is an array of texts closed by an empty text: entry i names the
// stored value i, and the closing text is not a value.
#pragma once
#include <cstdint>

// Number of values of a name table (entries before its closing empty text).
int32_t CountNames(const char* const* names);
// Name of value in a name table; "" when value is not one of its values.
const char* NameOf(const char* const* names, int32_t value);
// Value whose name equals name in a name table; -1 when none does.
int32_t IndexOfName(const char* const* names, const char* name);
