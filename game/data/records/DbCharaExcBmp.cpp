/*
 * Declares and loads the record of a special bitmap, whose set of fields grows with the file
 * version.
 */
#include "game/data/records/DbCharaExcBmp.h"

void cDbCharaExcBmp::SetDefault()
{
    Reset();
    m_nGiantSize = 2;
}

void cDbCharaExcBmp::DeclareFields(uint32_t version)
{
    ClearFields();
    AddString(&m_strName);
    if (version >= 152)
        AddField(&m_bSameAsFileName);
    AddString(&m_strPath);
    // A version 160 file thus has one block, the flag; from 172 on there are three.
    if (version >= 172) {
        AddField(&m_bGiant);
        AddField(&m_nGiantSize);
    }
}

bool cDbCharaExcBmp::Load(cDataFile& file)
{
    if (!cSerialData::Load(file))
        return false;
    // Version 152 stored the flag before it meant anything.
    if (g_nFileVersion < 153)
        m_bSameAsFileName = 0;
    return true;
}
