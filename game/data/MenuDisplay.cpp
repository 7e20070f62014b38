/*
 * Turns SystemData settings into the measures and drawings of menus, rankings and status gauges.
 * The menu functions share the arguments first, lines and cursor: GetMenuWidth measures in
 * characters, GetMenuLeft and DrawMenuText scale that to pixels, and BuildMenuText makes the
 * string. A caller must pass the same three values to each, or the box and its centring no longer
 * agree. For gauges, GaugeBarWidth sets the bar's length and IsStatusLow chooses its image row.
 */
#include "game/data/MenuDisplay.h"

#include <algorithm>

#include "common/render/DDBlt.h"
#include "common/render/DDRender.h"
#include "common/render/Font.h"
#include "game/data/GameGlobals.h"
#include "game/data/records/EdSystem.h"

int32_t CountRankingItems(int32_t mode)
{
    const cEdRankingSetting& r = SystemData.m_Rankings.At(mode);
    if (!r.m_bEnabled)
        return 0;
    int32_t n = 0;
    // The smaller count keeps a short item list within its bounds.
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
    // With centreX 320, a widest text of 6 characters and a cursor, the width is 7 x 16 = 112 and
    // the left edge 264.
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

void DrawMenuText(int32_t x, int32_t y, int32_t first, int32_t lines, int32_t cursor)
{
    if (lines <= 0)
        return;
    const int32_t w = GetMenuWidth(first, lines, cursor);
    const cString text = BuildMenuText(first, lines, cursor);
    // The texts are the author's: a "%" in them stays a "%" (no formatting).
    Fonts[1].DrawBox(&BackBuffer, x, y, w * kMenuCell, lines * kMenuCell, text.c_str(), 0);
}

int32_t IsStatusLow(int32_t k, int32_t value, int32_t maximum)
{
    const cEdStatusItem& s = SystemData.m_StatusItems.At(k);
    if (!s.m_bWarnPercent)
        return value <= s.m_nWarnValue ? 1 : 0;
    // No share of an empty gauge exists; only a value below empty is low.
    if (maximum == 0)
        return value < 0 ? 1 : 0;
    // Kept as a fraction: 1 of 3 is 33.3 per cent, so a warning level of 33 does not hold yet.
    const double p = value * 100.0 / maximum;
    return static_cast<double>(s.m_nWarnValue) >= p ? 1 : 0;
}

int32_t GaugeBarWidth(int32_t value, int32_t maximum)
{
    if (maximum <= 0)
        return 0;
    // The 64-bit product cannot overflow. The division rounds down, so 1 of 100 gives 0 and
    // DrawStatusGauge then draws no bar.
    const int64_t w = static_cast<int64_t>(value) * kGaugeWidth / maximum;
    return static_cast<int32_t>(std::clamp<int64_t>(w, 0, kGaugeWidth));
}

void DrawStatusGauge(DDSURFACEDATA* lpDst, DDSURFACEDATA* lpSheet, int32_t x, int32_t y, int32_t k, int32_t value,
                     int32_t maximum)
{
    if (k != 2 && k != 3)
        return;
    const int32_t column = k == 2 ? 0 : 64;
    DDBlt(lpDst, x, y, kGaugeWidth, kGaugeHeight, lpSheet, column, 128, 1);
    const int32_t w = GaugeBarWidth(value, maximum);
    if (w > 0)
        DDBlt(lpDst, x, y, w, kGaugeHeight, lpSheet, column, IsStatusLow(k, value, maximum) ? 160 : 144, 1);
}
