/*
 * Stores the switch as a declared field and the value flags as a counted byte list behind it; Load
 * and Save must keep the same order of base part, count and bytes.
 */
#include "game/data/records/EdRankingSetting.h"

cEdRankingSetting::cEdRankingSetting() : m_Items(kRankingItemCount, 0)
{
    EnsureDeclared(g_nDataVersion);
}

cEdRankingSetting::cEdRankingSetting(const cEdRankingSetting& src) : cEdRankingSetting()
{
    *this = src;
}

cEdRankingSetting& cEdRankingSetting::operator=(const cEdRankingSetting& src)
{
    m_bEnabled = src.m_bEnabled;
    m_Items = src.m_Items;
    return *this;
}

void cEdRankingSetting::DeclareFields(uint32_t version)
{
    ClearFields();
    AddField(&m_bEnabled);
}

bool cEdRankingSetting::Load(cDataFile& file)
{
    if (!cSerialData::Load(file))
        return false;
    uint32_t n = 0;
    if (!file.ReadCount(n, 1))
        return false;
    // The file decides the length, so after a load the list can differ from kRankingItemCount.
    m_Items.resize(n, 0);
    return file.Read(m_Items.data(), n);
}

bool cEdRankingSetting::Save(cDataFile& file)
{
    if (!cSerialData::Save(file))
        return false;
    file.WriteU32(static_cast<uint32_t>(m_Items.size()));
    file.Write(m_Items.data(), m_Items.size());
    return true;
}
