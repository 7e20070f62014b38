/*
 * Stores a sword type as its name and image paths followed by the positions of its swing. Load and
 * Save treat the base part first, then the list.
 */
#include "game/data/records/DbSwordType.h"

#include "game/data/records/ListLimits.h"

void cDbSwordPos::SetDefault()
{
    Reset();
    m_bFlipX = 1;
}

void cDbSwordPos::DeclareFields(uint32_t version)
{
    ClearFields();
    AddField(&m_nOffsetX);
    AddField(&m_nOffsetY);
    // The flags sit between the offsets and the direction, so the direction is the third block
    // before version 138 and the fifth from then on. Moving them would shift the later fields of
    // existing files.
    if (version >= 138) {
        AddField(&m_bFlipX);
        AddField(&m_bFlipY);
    }
    AddField(&m_nDirection);
    AddField(&m_nSrcX);
    AddField(&m_nSrcY);
    AddField(&m_nWidth);
    AddField(&m_nHeight);
    AddField(&m_nTime);
}

void cDbSwordType::SetDefault()
{
    Reset();
    m_Positions.clear();
    m_Positions.emplace_back();
    // A default position has time 0; with 1 the new sword's swing lasts 1/10 s in total.
    m_Positions.At(0).m_nTime = 1;
}

void cDbSwordType::DeclareFields(uint32_t version)
{
    ClearFields();
    AddString(&m_strName);
    if (version >= 151)
        AddField(&m_bSameAsFileName);
    AddString(&m_strLeftPath);
    AddString(&m_strRightPath);
}

bool cDbSwordType::Load(cDataFile& file)
{
    if (!cSerialData::Load(file))
        return false;
    // A position of a file before version 138 keeps the list's element
    // defaults for the flip flags (X mirrored, Y not).
    if (!LoadRecordList(file, m_Positions, [](cDbSwordPos& p) { p.SetDefault(); }, kMaxDbPatterns))
        return false;
    if (g_nFileVersion < 153)
        m_bSameAsFileName = 0;
    return true;
}

bool cDbSwordType::Save(cDataFile& file)
{
    return cSerialData::Save(file) && SaveRecordList(file, m_Positions);
}
