#include "game/data/MenuDisplay.h"

#include <algorithm>

#include "game/data/records/EdSystem.h"

int32_t CountRankingItems(int32_t mode)
{
    const cEdRankingSetting& r = SystemData.m_Rankings.At(mode);
    if (!r.m_bEnabled)
        return 0;
    int32_t n = 0;
    const int32_t items = std::min(r.m_Items.Count(), kRankingItemCount);
    for (int32_t i = 0; i < items; ++i)
        n += r.m_Items.At(i) != 0;
    return n;
}

int32_t GetMenuWidth(int32_t first, int32_t lines, int32_t cursor)
{
    int32_t w = 0;
    for (int32_t i = 0; i < lines; ++i)
        w = std::max(w, static_cast<int32_t>(CountChars(SystemData.m_Texts.At(first + i).c_str())));
    if (cursor)
        ++w;
    return w;
}

int32_t GetMenuLeft(int32_t centreX, int32_t first, int32_t lines, int32_t cursor)
{
    return centreX - GetMenuWidth(first, lines, cursor) * kMenuCell / 2;
}

cString BuildMenuText(int32_t first, int32_t lines, int32_t cursor)
{
    cString text;
    for (int32_t i = 0; i < lines; ++i) {
        if (cursor)
            text.Str() += ' ';
        text.Str() += SystemData.m_Texts.At(first + i).c_str();
        text.Str() += '\n';
    }
    return text;
}

int32_t IsStatusLow(int32_t k, int32_t value, int32_t maximum)
{
    const cEdStatusItem& s = SystemData.m_StatusItems.At(k);
    if (!s.m_bWarnPercent)
        return value <= s.m_nWarnValue ? 1 : 0;
    // No share of an empty gauge exists; only a value below empty is low.
    if (maximum == 0)
        return value < 0 ? 1 : 0;
    const double p = value * 100.0 / maximum;
    return static_cast<double>(s.m_nWarnValue) >= p ? 1 : 0;
}
