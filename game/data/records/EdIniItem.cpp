/*
 * Holds one key with its number or text, where each setter fills the value that fits the type and
 * leaves the other as it was.
 */
#include "game/data/records/EdIniItem.h"

cEdIniItem::cEdIniItem()
{
    EnsureDeclared(g_nDataVersion);
}

// Runs the default constructor first, so the fields are declared before the values are assigned.
cEdIniItem::cEdIniItem(const cEdIniItem& src) : cEdIniItem()
{
    *this = src;
}

cEdIniItem& cEdIniItem::operator=(const cEdIniItem& src)
{
    m_nType = src.m_nType;
    m_strKey = src.m_strKey;
    m_nValue = src.m_nValue;
    m_strValue = src.m_strValue;
    return *this;
}

void cEdIniItem::DeclareFields(uint32_t version)
{
    ClearFields();
    AddField(&m_nType);
    AddString(&m_strKey);
    AddField(&m_nValue);
    AddString(&m_strValue);
}

void cEdIniItem::Set(const char* key, int32_t value)
{
    m_nType = kNumber;
    m_strKey = key;
    m_nValue = value;
}

void cEdIniItem::SetText(const char* key, const char* text)
{
    m_nType = kText;
    m_strKey = key;
    m_strValue = text;
}
