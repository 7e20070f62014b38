/*
 * Stores an effect as its image settings followed by its frames, the base part first in both Load
 * and Save.
 */
#include "game/data/records/DbEffect.h"

#include "game/data/records/ListLimits.h"

void cDbEffectPattern::SetDefault()
{
    Reset();
    m_nTime = 1;
}

void cDbEffectPattern::DeclareFields(uint32_t version)
{
    ClearFields();
    AddField(&m_nCell);
    AddField(&m_nTime);
}

void cDbEffect::SetDefault()
{
    Reset();
    m_nWidth = 32;
    m_nHeight = 32;
    // Unlike a new animation, a new effect has no frame at all, so code that reads frame 0 must
    // check the count.
    m_Patterns.clear();
}

void cDbEffect::DeclareFields(uint32_t version)
{
    ClearFields();
    AddString(&m_strName);
    if (version >= 151)
        AddField(&m_bSameAsFileName);
    AddString(&m_strPath);
    AddField(&m_nWidth);
    AddField(&m_nHeight);
    AddField(&m_bAllowGiant);
}

bool cDbEffect::Load(cDataFile& file)
{
    if (!cSerialData::Load(file))
        return false;
    if (!LoadRecordList(file, m_Patterns, [](cDbEffectPattern& p) { p.SetDefault(); }, kMaxDbPatterns))
        return false;
    // Versions 151 and 152 do declare the flag, but the value they stored is dropped here.
    if (g_nFileVersion < 153)
        m_bSameAsFileName = 0;
    return true;
}

bool cDbEffect::Save(cDataFile& file)
{
    return cSerialData::Save(file) && SaveRecordList(file, m_Patterns);
}
