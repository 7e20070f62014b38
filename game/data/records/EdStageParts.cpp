/*
 * Describes how three small stage records lie in a data file and reads lists of two of them.
 * DeclareFields lists a record's members in file order, leaving out those the given version did
 * not have. Constructors declare for the current version, and the list readers hand the element
 * loop to the shared list loaders.
 */
#include "game/data/records/EdStageParts.h"

#include "game/data/records/ListLimits.h"

cEdAutoVanish::cEdAutoVanish()
{
    EnsureDeclared(g_nDataVersion);
}

cEdAutoVanish::cEdAutoVanish(const cEdAutoVanish& src) : cSerialData()
{
    *this = src;
    // Fields are declared by address, so the copy needs a declaration that names its own members,
    // not those of src.
    EnsureDeclared(g_nDataVersion);
}

void cEdAutoVanish::DeclareFields(uint32_t version)
{
    ClearFields();
    AddField(&m_bLeftOn);
    if (version >= 125) {
        AddField(&m_bRightOn);
        AddField(&m_bTopOn);
        AddField(&m_bBottomOn);
    }
    AddField(&m_nLeft);
    AddField(&m_nRight);
    AddField(&m_nTop);
    AddField(&m_nBottom);
}

void cEdAutoVanish::Set(int32_t on, int32_t distance)
{
    m_bLeftOn = m_bRightOn = m_bTopOn = m_bBottomOn = on;
    m_nLeft = m_nRight = m_nTop = m_nBottom = distance;
}

cEdBackground::cEdBackground()
{
    EnsureDeclared(g_nDataVersion);
    SetDefault();
}

cEdBackground::cEdBackground(const cEdBackground& src) : cSerialData()
{
    *this = src;
    EnsureDeclared(g_nDataVersion);
}

void cEdBackground::DeclareFields(uint32_t version)
{
    ClearFields();
    // First in the record although version 62 added it: position follows the file layout, not age.
    // A layer from an older file stays visible through SetDefault.
    if (version >= 62)
        AddField(&m_bVisible);
    AddField(&m_bColorFill);
    AddField(&m_nColor);
    AddField(&m_bFront);
    if (version >= 61) {
        AddField(&m_dSpeedX);
        AddField(&m_dSpeedY);
        AddField(&m_bAutoX);
        AddField(&m_bAutoY);
    }
    if (version >= 62) {
        AddField(&m_dOffsetX);
        AddField(&m_dOffsetY);
    } else {
        // Two words of older layouts that nothing reads any more: each was a
        // member of its own, so each is a block of its own.
        AddDropped(4);
        AddDropped(4);
    }
    AddString(&m_strImage);
}

void cEdBackground::SetDefault()
{
    Reset();
    m_bVisible = 1;
    m_bColorFill = 0;
    m_nColor = 16;
    m_bFront = 0;
    m_dSpeedX = 0.1;
    m_dSpeedY = 0.1;
    m_bAutoX = 0;
    m_bAutoY = 0;
    m_dOffsetX = 0;
    m_dOffsetY = 0;
}

cEdValInfo::cEdValInfo()
{
    EnsureDeclared(g_nDataVersion);
}

cEdValInfo::cEdValInfo(const cEdValInfo& src) : cSerialData()
{
    *this = src;
    EnsureDeclared(g_nDataVersion);
}

void cEdValInfo::DeclareFields(uint32_t version)
{
    ClearFields();
    AddString(&m_strName);
}

bool ReadBackgroundList(cCheckedVector<cEdBackground>& list, cDataFile& file)
{
    // SetDefault runs on each element before its load, so members the file's version lacks hold
    // defaults. More than kMaxBackgrounds layers are not accepted.
    return LoadRecordList(file, list, [](cEdBackground& b) { b.SetDefault(); }, kMaxBackgrounds);
}

bool ReadValInfoList(cCheckedVector<cEdValInfo>& list, cDataFile& file, uint32_t maxCount)
{
    return LoadRecordListUpTo(file, list, maxCount);
}
