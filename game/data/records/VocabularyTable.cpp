#include "game/data/records/VocabularyTable.h"

#include <cstring>

int32_t CountNames(const char* const* names)
{
    int32_t n = 0;
    if (names)
        while (names[n] && names[n][0] != '\0')
            ++n;
    return n;
}

const char* NameOf(const char* const* names, int32_t value)
{
    // Counting first keeps a stored code from reading past the closing text.
    return value >= 0 && value < CountNames(names) ? names[value] : "";
}

int32_t IndexOfName(const char* const* names, const char* name)
{
    const int32_t n = CountNames(names);
    for (int32_t i = 0; name && i < n; ++i)
        if (std::strcmp(names[i], name) == 0)
            return i;
    return -1;
}
