/*
 * Declares a switch and a text as the record's two stored parts, which the base class then
 * handles; copying takes over both values and leaves the declaration alone.
 */
#include "game/data/records/EdMenuItem.h"

cEdMenuItem::cEdMenuItem()
{
    EnsureDeclared(g_nDataVersion);
}

cEdMenuItem::cEdMenuItem(int32_t show, const char* text) : cEdMenuItem()
{
    m_bShow = show;
    m_strText = text;
}

cEdMenuItem::cEdMenuItem(const cEdMenuItem& src) : cEdMenuItem()
{
    *this = src;
}

cEdMenuItem& cEdMenuItem::operator=(const cEdMenuItem& src)
{
    m_bShow = src.m_bShow;
    m_strText = src.m_strText;
    return *this;
}

void cEdMenuItem::DeclareFields(uint32_t version)
{
    ClearFields();
    AddField(&m_bShow);
    AddString(&m_strText);
}
