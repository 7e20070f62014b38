/*
 * Ties the option and boot settings to the field lists through which cSerialData handles them.
 * Each constructor has its fields declared at once, and options get a range check after loading.
 */
#include "game/data/records/OptionRecords.h"

cOptionData::cOptionData()
{
    EnsureDeclared(g_nDataVersion);
    m_strRankingName = "aaa";
}

cOptionData& cOptionData::operator=(const cOptionData& src)
{
    // Only the values are copied: the fields are registered by the address of this object's own
    // members, so src's list must not come along.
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

bool cOptionData::Load(cDataFile& file)
{
    if (!cSerialData::Load(file))
        return false;
    // These index the palettes, the volume table and the registration texts.
    const bool inRange = m_nPalette >= 0 && m_nPalette < kPaletteOptionCount && m_nSeVolume >= 0 &&
                         m_nSeVolume < kSeVolumeLevels && m_nRankingMode >= 0 && m_nRankingMode < kRankingModeCount;
    // The values read stay in the record even when it is refused; SetDefault puts the defaults
    // back.
    if (!inRange)
        file.MarkDamaged();
    return inRange;
}

void cOptionData::SetDefault() { *this = cOptionData(); }

cBootConfig::cBootConfig() { EnsureDeclared(g_nDataVersion); }

void cBootConfig::DeclareFields(uint32_t)
{
    ClearFields();
    AddField(&m_nRenderer);
    AddField(&m_bDontShow);
}
