/*
 * Keeps five numbers in the declared base part and the character outside it, so copying, loading
 * and saving handle the character separately, after the base part.
 */
#include "game/data/records/PlayerStatus.h"

cPlayerStatus::cPlayerStatus()
{
    EnsureDeclared(g_nDataVersion);
}

cPlayerStatus::cPlayerStatus(const cPlayerStatus& src) : cSerialData(), m_Chara(src.m_Chara)
{
    // The declared fields are addresses of this object's own members, so a copy declares them
    // anew.
    EnsureDeclared(g_nDataVersion);
    m_nHp = src.m_nHp;
    m_nSp = src.m_nSp;
    m_nTime = src.m_nTime;
    m_nLives = src.m_nLives;
    m_nBgm = src.m_nBgm;
}

void cPlayerStatus::DeclareFields(uint32_t version)
{
    ClearFields();
    AddField(&m_nHp);
    AddField(&m_nSp);
    AddField(&m_nTime);
    AddField(&m_nLives);
    AddField(&m_nBgm);
}

bool cPlayerStatus::Load(cDataFile& file)
{
    return cSerialData::Load(file) && m_Chara.Load(file);
}

bool cPlayerStatus::Save(cDataFile& file)
{
    return cSerialData::Save(file) && m_Chara.Save(file);
}
