/*
 * Declares a status item's fields by file version, copies items by value alone, and after loading
 * fills in a switch that older files could not hold.
 */
#include "game/data/records/EdStatusItem.h"

cEdStatusItem::cEdStatusItem()
{
    EnsureDeclared(g_nDataVersion);
}

cEdStatusItem::cEdStatusItem(const cEdStatusItem& src) : cEdStatusItem()
{
    *this = src;
}

// Copies the seven values and leaves the base part alone, so the field declaration made by this
// object's own constructor, with its own addresses, stays in force.
cEdStatusItem& cEdStatusItem::operator=(const cEdStatusItem& src)
{
    m_bShow = src.m_bShow;
    m_bSymbol = src.m_bSymbol;
    m_strLabel = src.m_strLabel;
    m_nDigits = src.m_nDigits;
    m_bShowValue = src.m_bShowValue;
    m_nWarnValue = src.m_nWarnValue;
    m_bWarnPercent = src.m_bWarnPercent;
    return *this;
}

void cEdStatusItem::DeclareFields(uint32_t version)
{
    ClearFields();
    AddField(&m_bShow);
    AddField(&m_bSymbol);
    AddString(&m_strLabel);
    AddField(&m_nDigits);
    if (version >= 204)
        AddField(&m_bShowValue);
    if (version >= 587) {
        AddField(&m_nWarnValue);
        AddField(&m_bWarnPercent);
    }
}

bool cEdStatusItem::Load(cDataFile& file)
{
    if (!cSerialData::Load(file))
        return false;
    // The number was always shown before it could be switched off.
    if (g_nFileVersion < 204)
        m_bShowValue = 1;
    return true;
}
