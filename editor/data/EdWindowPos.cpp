/*
 * Stores one window's placement as a versioned record. DeclareFields lists the members in file
 * order for the base class to read and write, and Load then pulls the position back onto the
 * current screen.
 */
#include "editor/data/EdWindowPos.h"

#include "editor/framework/EdSys.h"
#include "editor/framework/TextHelpers.h"

cEdWindowPos::cEdWindowPos()
{
    EnsureDeclared(g_nDataVersion);
    SetDefault();
}

cEdWindowPos::cEdWindowPos(const cEdWindowPos& src) : cSerialData()
{
    *this = src;
    // AddField takes member addresses, so the copy must declare its own fields.
    EnsureDeclared(g_nDataVersion);
}

void cEdWindowPos::DeclareFields(uint32_t version)
{
    ClearFields();
    if (version >= 72)
        AddField(&m_bSaved);
    AddField(&m_nX);
    AddField(&m_nY);
    AddField(&m_nWidth);
    AddField(&m_nHeight);
    if (version >= 122)
        AddField(&m_bShown);
}

void cEdWindowPos::SetDefault()
{
    Reset();
    // The reset leaves 0, which would mean hidden.
    m_bShown = 1;
}

bool cEdWindowPos::Load(cDataFile& file)
{
    if (!cSerialData::Load(file))
        return false;
    ClampToScreen();
    return true;
}

void cEdWindowPos::ClampToScreen()
{
    int32_t width = 0, height = 0;
    GetFullScreenSize(width, height);
    // On a 1920 wide area x 2500 becomes 1920 and -8 becomes 0; the size is not touched.
    Clamp(m_nX, 0, width);
    Clamp(m_nY, 0, height);
}

void cEdWindowPos::Set(int32_t x, int32_t y, int32_t width, int32_t height)
{
    m_bSaved = 1;
    m_nX = x;
    m_nY = y;
    m_nWidth = width;
    m_nHeight = height;
}
