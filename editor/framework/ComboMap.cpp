/*
 * Counts entries up to a null or empty one; a null table gives 0.
 */
#include "editor/framework/ComboMap.h"

int32_t CountTableEntries(const char* const* table)
{
    int32_t n = 0;
    while (table && table[n] && table[n][0])
        ++n;
    return n;
}
