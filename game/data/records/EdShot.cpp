/*
 * Describes a shot as a list of members in file order, which the base class reads, writes and
 * copies. Load then derives the members that came with later versions, either from an older member
 * that covered the same behaviour or as 0, and validates last. Save validates before writing. The
 * offset functions compute where the n-th clone is placed relative to the start, mirrored by
 * facing.
 */
#include "game/data/records/EdShot.h"

#include "game/data/records/Database.h"

cEdShot::cEdShot()
{
    DeclareAs<cEdShot>(g_nDataVersion);
}

cEdShot::cEdShot(const cEdShot& src) : cEdShot()
{
    *this = src;
}

cEdShot& cEdShot::operator=(const cEdShot& src)
{
    // CopyFrom declares both records for the current version, where every
    // member is declared.
    CopyFrom(src);
    return *this;
}

void cEdShot::SetDefault()
{
    // Reset has to come first, as it would wipe the values set below.
    Reset();
    m_bUserFaction = 1;
    m_bMirrorRotation = 1;
    m_bMirrorX = 1;
    m_bMirrorY = 0;
    m_byGiant = 1;
}

void cEdShot::DeclareFields(uint32_t version)
{
    ClearFields();
    AddField(&m_byCount);
    AddField(&m_byFormation);
    // Three consecutive values of the array, declared by one call.
    AddField(m_sFormationParam, 3);
    AddField(&m_byDirection);
    AddField(&m_bAimAtTarget);
    AddField(&m_sAngle);
    AddField(&m_sAnglePerClone);
    if (version >= 158)
        AddField(&m_bMirrorRotation);
    AddField(&m_sSpread);
    AddField(&m_bOffsetByAngle);
    AddField(&m_byClones);
    AddField(&m_sOffsetX);
    AddField(&m_sOffsetXPerClone);
    AddField(&m_sOffsetY);
    AddField(&m_sOffsetYPerClone);
    AddField(&m_bMirrorX);
    AddField(&m_bMirrorY);
    AddField(&m_sGraphic);
    AddField(&m_byZ);
    AddField(&m_bTransparent);
    AddField(&m_bUserFaction);
    AddField(&m_byFaction);
    AddField(&m_byReserved1);
    AddField(&m_byGiant);
    AddField(&m_byReserved2);
    AddField(&m_byMotion);
    AddField(m_sMotionParam, 3);
    // A version 211 file holds this switch, so it must be declared from 211 on although Load
    // replaces its value below 212; leaving it out would shift the speed and what follows.
    if (version >= 211)
        AddField(&m_bScrollSync);
    AddField(&m_sSpeed);
    AddField(&m_sSpeedPerClone);
    if (version >= 213) {
        AddField(&m_bAccelOn);
        AddField(&m_sAccel);
        AddField(&m_sAccelPerClone);
    }
    AddField(&m_sRange);
    AddField(&m_bRangeOn);
    AddField(&m_sRangePerClone);
    AddField(&m_bStayAtEnd);
    AddField(&m_bLifetimeOn);
    AddField(&m_sLifetime);
    AddField(&m_sLifetimePerClone);
    AddField(&m_bPassBlocks);
    AddField(&m_bPassCharas);
    if (version >= 636)
        AddField(&m_bPassBlockCharas);
    AddField(&m_bVanishOnShot);
    AddField(&m_byVanishValue);
    AddField(&m_nPower);
    AddField(&m_sReserved3);
    AddField(&m_byImpact);
    AddField(&m_sEffect);
    AddField(&m_byItemSource);
    AddField(&m_sItem);
    AddField(&m_bySummonAction);
    AddField(&m_bFailIfHero);
    if (version >= 197)
        AddField(&m_bFailIfEnemy);
    AddField(&m_bySummonPalette);
    AddField(&m_sSummonIndex);
    AddField(&m_bySummonFaction);
    AddField(&m_bNoScore);
    AddField(&m_bReverseFacing);
}

bool cEdShot::Load(cDataFile& file)
{
    if (!cSerialData::Load(file))
        return false;
    // Each step reads only members that every version stores, so the steps do not depend on one
    // another. A version 200 file keeps its own enemy switch, gets scroll sync 1 if its motion is
    // 5, has the acceleration cleared and takes the block character switch from m_bPassCharas.
    const uint32_t v = g_nFileVersion;
    if (v < 158)
        m_bMirrorRotation = 0;
    // Before the switch for enemies existed, the hero switch meant both.
    if (v < 197)
        m_bFailIfEnemy = m_bFailIfHero;
    // The homing motions (4 to 7) followed the auto-scroll before the switch
    // existed; version 211 stored the switch but did not yet honour it.
    if (v < 212)
        m_bScrollSync = (m_byMotion >= 4 && m_byMotion <= 7) ? 1 : 0;
    if (v < 213) {
        m_bAccelOn = 0;
        m_sAccel = 0;
        m_sAccelPerClone = 0;
    }
    // Shots that passed characters passed block characters too.
    if (v < 636)
        m_bPassBlockCharas = m_bPassCharas;
    Validate();
    return true;
}

bool cEdShot::Save(cDataFile& file)
{
    Validate();
    return cSerialData::Save(file);
}

void cEdShot::Validate()
{
    // Zero and negative sizes become 1; larger values pass unchanged.
    if (m_byGiant <= 0)
        m_byGiant = 1;
    Database.ValidateRef(m_sEffect, DB_EFFECT);
}

namespace {
// n x step + base in 32-bit arithmetic that wraps instead of overflowing.
int32_t Offset(int32_t n, int16_t step, int16_t base)
{
    // Negative steps come out right because the unsigned sum is taken modulo 2^32: n 3, step -4
    // and base 10 give 4294967294, which reads back as -2.
    uint32_t r = static_cast<uint32_t>(n) * static_cast<uint32_t>(static_cast<int32_t>(step)) +
                 static_cast<uint32_t>(static_cast<int32_t>(base));
    return static_cast<int32_t>(r);
}
}

double cEdShot::GetOffsetX(int32_t n, int32_t facing) const
{
    int32_t x = Offset(n, m_sOffsetXPerClone, m_sOffsetX);
    // Mirroring turns the whole sum, base and clone step alike: n 2, step 8 and base 16 give 32,
    // or -32 when mirrored. The value becomes a double before the sign changes, since the lowest
    // 32-bit number has no positive counterpart in int32_t.
    if (facing == 1 && m_bMirrorX)
        return -static_cast<double>(x);
    return x;
}

double cEdShot::GetOffsetY(int32_t n, int32_t facing) const
{
    int32_t y = Offset(n, m_sOffsetYPerClone, m_sOffsetY);
    // Has its own switch, which SetDefault leaves off, so a new shot keeps its vertical offset for
    // both facings.
    if (facing == 1 && m_bMirrorY)
        return -static_cast<double>(y);
    return y;
}
