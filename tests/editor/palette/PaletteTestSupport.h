// What the palette tests share: palette lists of named entries whose moves
// show in their names and graphics.
#pragma once
#include <string>
#include <vector>

#include "common/util/CheckedVector.h"

namespace palette_test {

// Entries 0 to n: entry 0 empty, entry i named prefix + i with graphic
// graphicBase + i.
template <class T>
void FillNamed(cCheckedVector<T>& list, int n, const char* prefix, int graphicBase)
{
    list.clear();
    for (int i = 0; i <= n; ++i) {
        T e;
        if (i > 0) {
            e.m_strName.Format("%s%d", prefix, i);
            e.m_sGraphic = static_cast<int16_t>(graphicBase + i);
        }
        list.push_back(e);
    }
}

template <class T>
std::vector<std::string> Names(const cCheckedVector<T>& list)
{
    std::vector<std::string> names;
    for (const T& e : list.Raw())
        names.push_back(e.m_strName.GetStr());
    return names;
}

} // namespace palette_test
