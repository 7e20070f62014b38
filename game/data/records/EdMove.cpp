/*
 * Describes a movement as a list of members in file order, which the base class uses to read,
 * write and copy them. The list varies with the version it is declared for. Load therefore
 * finishes by settling the members that an older file does not carry, and its limits must match
 * those in DeclareFields.
 */
#include "game/data/records/EdMove.h"

cEdMove::cEdMove()
{
    DeclareAs<cEdMove>(g_nDataVersion);
}

cEdMove::cEdMove(const cEdMove& src) : cEdMove()
{
    *this = src;
}

cEdMove& cEdMove::operator=(const cEdMove& src)
{
    // CopyFrom declares both records for the current version, where every
    // member is declared.
    CopyFrom(src);
    return *this;
}

void cEdMove::SetDefault()
{
    Reset();
    m_dTurnCorrection = 1.0;
    m_sSpeed = 10;
    m_bTargetXOn = 1;
    m_bTargetYOn = 1;
    m_bUntilTarget = 1;
    m_bMirrorRotation = 1;
    m_bMirrorX = 1;
    m_bMirrorY = 0;
    m_bReverseOnTurn = 1;
}

void cEdMove::DeclareFields(uint32_t version)
{
    // The order of these calls is the order of the stored values. A member added for a later
    // version needs its own test, or older files would be read shifted from that point on.
    ClearFields();
    AddField(&m_byTargetMode);
    AddField(&m_byDirection);
    AddField(&m_sAngle);
    AddField(&m_sAnglePerClone);
    if (version >= 158)
        AddField(&m_bMirrorRotation);
    AddField(&m_bTargetXOn);
    AddField(&m_bTargetYOn);
    AddField(&m_sTargetX);
    AddField(&m_sTargetY);
    AddField(&m_sTargetXDot);
    AddField(&m_sTargetYDot);
    AddField(&m_byCoordMode);
    AddField(&m_bUntilTarget);
    AddField(&m_bNoHorizontal);
    AddField(&m_bNoVertical);
    AddField(&m_bMirrorX);
    AddField(&m_bMirrorY);
    AddField(&m_bReverseOnTurn);
    AddField(&m_bSmooth);
    if (version >= 162)
        AddField(&m_bKeepFacing);
    AddField(&m_bySpecMode);
    AddField(&m_sSpeed);
    AddField(&m_sSpeedPerClone);
    AddField(&m_sDistance);
    AddField(&m_sDistancePerClone);
    if (version >= 159)
        AddField(&m_byDistanceUnit);
    AddField(&m_sRadius);
    AddField(&m_sRadiusPerClone);
    AddField(&m_bInertia);
    AddField(&m_sMaxSpeed);
    AddField(&m_dTurnCorrection);
    if (version >= 162)
        AddField(&m_bNoMoveAnime);
}

bool cEdMove::Load(cDataFile& file)
{
    if (!cSerialData::Load(file))
        return false;
    // Older files behave as before these switches existed, whatever the
    // record held before the load.
    if (g_nFileVersion < 158)
        m_bMirrorRotation = 0;
    // The tests are independent: a version 160 file keeps its stored distance unit and only has
    // the two members of 162 cleared.
    if (g_nFileVersion < 159)
        m_byDistanceUnit = 0;
    if (g_nFileVersion < 162) {
        m_bKeepFacing = 0;
        m_bNoMoveAnime = 0;
    }
    return true;
}
