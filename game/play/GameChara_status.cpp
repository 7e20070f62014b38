// A chara's HP and SP changes with their limits and the popup gauges that
// show a change over the chara (drawn with the chara).
#include <algorithm>

#include "game/play/GameChara.h"

namespace {
constexpr int32_t kGaugeFrames = 120;
constexpr int32_t kGaugeLength = 50;

// Shows the gauge for a change of amount at value of maximum (a maximum
// above 0: the callers test it).
void StartGauge(cGauge& g, int32_t amount, int32_t value, int32_t maximum)
{
    if (amount == 0 || maximum <= 0)
        return;
    g.m_nFrames = kGaugeFrames;
    g.m_nLength = static_cast<int32_t>(int64_t{value} * kGaugeLength / maximum);
    g.m_dChange = static_cast<double>(amount) * kGaugeLength / maximum;
    g.m_dStep = g.m_dChange / 60;
}

// value + amount within 0..maximum, a gain at most what is missing
// (amount becomes the gain so limited: the gauge shows that).
int32_t Changed(int32_t value, int32_t& amount, int32_t maximum)
{
    int64_t a = amount;
    if (a > 0) {
        a = std::min<int64_t>(a, int64_t{maximum} - value);
        amount = static_cast<int32_t>(a);
    }
    return static_cast<int32_t>(std::max<int64_t>(0, std::min<int64_t>(std::max(maximum, 0), value + a)));
}
}

int32_t cGameChara::ChangeHp(int32_t amount, int32_t ignoreInvincible, int32_t popup)
{
    if (!ignoreInvincible && amount <= 0 && m_Def.m_byInvincible != 0)
        return 0;
    m_nHp = Changed(m_nHp, amount, m_Def.m_nHp);
    if (m_nHp <= 0) {
        m_nHp = 0;
        return 1;
    }
    if (popup)
        StartHpGauge(amount);
    return 0;
}

void cGameChara::ChangeSp(int32_t amount, int32_t popup)
{
    m_nSp = Changed(m_nSp, amount, m_Def.m_nSp);
    if (m_Def.m_nSp > 0 && popup)
        StartSpGauge(amount);
}

void cGameChara::StartHpGauge(int32_t amount) { StartGauge(m_HpGauge, amount, m_nHp, m_Def.m_nHp); }

void cGameChara::StartSpGauge(int32_t amount) { StartGauge(m_SpGauge, amount, m_nSp, m_Def.m_nSp); }
