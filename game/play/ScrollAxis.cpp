/*
 * Holds one axis of the screen inside its visible range while auto-scroll moves it, with SetRange
 * and SetAutoScroll supplying the limits and the speed.
 */
#include "game/play/ScrollAxis.h"

void cScrollAxis::Clamp()
{
    m_bLimited = 0;
    if (m_dPos < m_nMin) {
        m_dPos = m_nMin;
        m_bLimited = 1;
    } else if (m_dPos + m_nScreen >= m_nMax) {
        m_dPos = m_nMax - m_nScreen;
        // A range narrower than the screen shows from its low end.
        if (m_dPos < m_nMin)
            m_dPos = m_nMin;
        m_bLimited = 1;
    }
}

void cScrollAxis::Advance()
{
    m_dPos += m_dAutoSpeed;
    Clamp();
}

void cScrollAxis::SetAutoScroll(int32_t on, int32_t n, int32_t subSteps)
{
    if (on) {
        m_dAutoSpeed = n * 0.1 / (subSteps > 0 ? subSteps : 1);
        m_bAuto = 1;
    } else {
        m_dAutoSpeed = 0;
        m_bAuto = 0;
    }
}

void cScrollAxis::SetRange(int32_t a, int32_t b, int32_t limitLow, int32_t limitHigh)
{
    m_nMin = limitLow ? m_nOrigin + a * 32 : m_nOrigin;
    if (limitHigh) {
        // Cell b is included: b = 19 with origin 320 ends at 960.
        m_nMax = m_nOrigin + b * 32 + 32;
        if (m_nMax < m_nMin)
            m_nMax = m_nMin;
    } else {
        m_nMax = m_nExtent;
    }
}
