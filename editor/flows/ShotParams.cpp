#include "editor/flows/ShotParams.h"

#include <algorithm>

void SetUpShotParams(ShotParamDefOf defOf, int32_t chosen, int32_t remembered, const int32_t shown[3],
                     cShotParamView out[3])
{
    const bool changed = remembered != -1 && remembered != chosen;
    for (int32_t p = 0; p < 3; ++p) {
        const cEffectParamDef& def = defOf(chosen, p);
        cShotParamView& v = out[p];
        v.m_lpLabel = def.m_strLabel;
        v.m_bEnabled = def.IsUsed();
        v.m_nMin = def.m_nMin;
        v.m_nMax = def.m_nMax;
        // An unused parameter's range is 0..0: its value becomes 0 as well.
        v.m_nValue = changed ? def.m_nDefault : std::clamp<int32_t>(shown[p], def.m_nMin, def.m_nMax);
    }
}

void ShotGraphicSource(int32_t n, int32_t& x, int32_t& y)
{
    x = 32 * (n / 30);
    y = 16 * (n % 30);
}

int32_t EntryPos(int64_t nEntry, int32_t nCount)
{
    if (nCount < 2)
        return -1;
    // A palette not yet chosen before (0) starts at its first entry; a
    // number past the list is no choice, never another entry made up for it.
    if (nEntry < 1)
        return 0;
    return nEntry < nCount ? static_cast<int32_t>(nEntry - 1) : -1;
}
