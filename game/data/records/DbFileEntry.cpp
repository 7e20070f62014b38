#include "game/data/records/DbFileEntry.h"

void cDbFileEntry::DeclareFields(uint32_t version)
{
    ClearFields();
    AddString(&m_strName);
    if (version >= 151)
        AddField(&m_bSameAsFileName);
    AddString(&m_strPath);
}

bool cDbFileEntry::Load(cDataFile& file)
{
    if (!cSerialData::Load(file))
        return false;
    // Versions 151 and 152 stored the flag before it meant anything.
    if (g_nFileVersion < 153)
        m_bSameAsFileName = 0;
    return true;
}
