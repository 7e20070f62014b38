#include "game/data/records/OptionRecords.h"

cOptionData::cOptionData()
{
    EnsureDeclared(g_nDataVersion);
    m_strRankingName = "aaa";
}

cOptionData& cOptionData::operator=(const cOptionData& src)
{
    m_nPalette = src.m_nPalette;
    m_bMusic = src.m_bMusic;
    m_nSeVolume = src.m_nSeVolume;
    m_nRankingMode = src.m_nRankingMode;
    m_strRankingName = src.m_strRankingName;
    return *this;
}

void cOptionData::DeclareFields(uint32_t)
{
    ClearFields();
    AddField(&m_nPalette);
    AddField(&m_bMusic);
    AddField(&m_nSeVolume);
    AddField(&m_nRankingMode);
    AddString(&m_strRankingName);
}

void cOptionData::SetDefault() { *this = cOptionData(); }

cBootConfig::cBootConfig() { EnsureDeclared(g_nDataVersion); }

void cBootConfig::DeclareFields(uint32_t)
{
    ClearFields();
    AddField(&m_nRenderer);
    AddField(&m_bDontShow);
}
