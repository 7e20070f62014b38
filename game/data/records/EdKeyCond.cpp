#include "game/data/records/EdKeyCond.h"

cEdKeyCond::cEdKeyCond() : m_KeyStates(kKeyStateCount, 0)
{
    DeclareAs<cEdKeyCond>(g_nDataVersion);
}

cEdKeyCond::cEdKeyCond(const cEdKeyCond& src) : cSerialData(src)
{
    *this = src;
}

cEdKeyCond& cEdKeyCond::operator=(const cEdKeyCond& src)
{
    if (this == &src)
        return *this;
    EnsureDeclared(g_nDataVersion);
    m_bFacingRelative = src.m_bFacingRelative;
    m_sPressMin = src.m_sPressMin;
    m_sPressMax = src.m_sPressMax;
    m_bPressAnyLength = src.m_bPressAnyLength;
    m_byMode = src.m_byMode;
    m_KeyStates = src.m_KeyStates;
    return *this;
}

void cEdKeyCond::DeclareFields(uint32_t version)
{
    ClearFields();
    AddField(&m_bFacingRelative);
    AddField(&m_sPressMin);
    AddField(&m_sPressMax);
    AddField(&m_bPressAnyLength);
    AddField(&m_byMode);
}

void cEdKeyCond::SetDefault()
{
    Reset();
    m_KeyStates = cCheckedVector<int8_t>(kKeyStateCount, 0);
}

bool cEdKeyCond::Load(cDataFile& file)
{
    if (!cSerialData::Load(file))
        return false;
    uint32_t n = 0;
    if (!file.ReadCount(n, 1))
        return false;
    // The states are kept as stored, however many there are; the flow engine
    // reads all 19 through the checked access.
    cCheckedVector<int8_t> states(n, 0);
    if (n && !file.Read(states.data(), n))
        return false;
    m_KeyStates.swap(states);
    // Validated by the flow that holds it, else here.
    if (!cOwnerValidates::Active())
        Validate();
    return true;
}

bool cEdKeyCond::Save(cDataFile& file)
{
    // Validated by the flow that saves it, else here.
    if (!cOwnerValidates::Active())
        Validate();
    if (!cSerialData::Save(file))
        return false;
    file.WriteU32(static_cast<uint32_t>(m_KeyStates.size()));
    if (!m_KeyStates.empty())
        file.Write(m_KeyStates.data(), m_KeyStates.size());
    return true;
}
