// cEdShot: the shot, sword and summon parameters of a flow command (kinds 11
// to 15). Stored as a record with no strings and no tail: 52 blocks before
// version 158, 53 to 196, 54 to 210, 55 at 211 and 212, 58 to 635, 59 from
// 636 on.
#pragma once
#include <cstdint>

#include "common/record/SerialData.h"

class cEdShot : public cSerialData {
public:
    // Every member 0 (the command that creates the record gives the defaults).
    cEdShot();
    cEdShot(const cEdShot& src);
    // Every member copied; both records declared for the current version.
    cEdShot& operator=(const cEdShot& src);

    void DeclareFields(uint32_t version) override;
    // Reset, then the defaults of a new shot: the user's faction, mirrored
    // rotation, X mirror on, size 1.
    void SetDefault();
    // Base load, the fix-ups of older versions, then Validate.
    bool Load(cDataFile& file) override;
    // Validate, then the base save.
    bool Save(cDataFile& file) override;
    // Size at least 1; an effect the database does not hold becomes 0.
    void Validate();

    // X offset of copy n: n x per-copy step + offset, negated for a user
    // facing right (facing 1) when m_bMirrorX is set. 32-bit arithmetic.
    double GetOffsetX(int32_t n, int32_t facing) const;
    // The same for Y with m_bMirrorY.
    double GetOffsetY(int32_t n, int32_t facing) const;

    int8_t m_byCount = 0;             // shots per firing, objects summoned
    int8_t m_byFormation = 0;
    int16_t m_sFormationParam[3] = {};
    int8_t m_byDirection = 0;         // direction code, as cEdMove
    int8_t m_bAimAtTarget = 0;
    int16_t m_sAngle = 0;
    int16_t m_sAnglePerClone = 0;
    int8_t m_bMirrorRotation = 0;     // from 158
    int16_t m_sSpread = 0;
    int8_t m_bOffsetByAngle = 0;
    int8_t m_byClones = 0;
    int16_t m_sOffsetX = 0;           // pixels
    int16_t m_sOffsetXPerClone = 0;
    int16_t m_sOffsetY = 0;
    int16_t m_sOffsetYPerClone = 0;
    int8_t m_bMirrorX = 0;
    int8_t m_bMirrorY = 0;
    int16_t m_sGraphic = 0;
    int8_t m_byZ = 0;
    int8_t m_bTransparent = 0;
    int8_t m_bUserFaction = 0;
    int8_t m_byFaction = 0;
    int8_t m_byReserved1 = 0;         // kept in place and copied; not edited
    int8_t m_byGiant = 0;             // 1 normal, n enlarged n x n times
    int8_t m_byReserved2 = 0;
    int8_t m_byMotion = 0;            // shot motion, or sword type index
    int16_t m_sMotionParam[3] = {};
    int8_t m_bScrollSync = 0;         // from 211
    int16_t m_sSpeed = 0;
    int16_t m_sSpeedPerClone = 0;
    int8_t m_bAccelOn = 0;            // from 213
    int16_t m_sAccel = 0;             // from 213
    int16_t m_sAccelPerClone = 0;     // from 213
    int16_t m_sRange = 0;             // range in hbl, or life time of a summon
    int8_t m_bRangeOn = 0;
    int16_t m_sRangePerClone = 0;
    int8_t m_bStayAtEnd = 0;
    int8_t m_bLifetimeOn = 0;
    int16_t m_sLifetime = 0;          // tenths of a second
    int16_t m_sLifetimePerClone = 0;
    int8_t m_bPassBlocks = 0;
    int8_t m_bPassCharas = 0;
    int8_t m_bPassBlockCharas = 0;    // from 636
    int8_t m_bVanishOnShot = 0;
    int8_t m_byVanishValue = 0;
    int32_t m_nPower = 0;
    int16_t m_sReserved3 = 0;
    int8_t m_byImpact = 0;
    int16_t m_sEffect = 0;            // index into the database's effects
    int8_t m_byItemSource = 0;        // 0 none, 1 common palette, 2 stage palette
    int16_t m_sItem = 0;
    int8_t m_bySummonAction = 0;
    int8_t m_bFailIfHero = 0;
    int8_t m_bFailIfEnemy = 0;        // from 197
    int8_t m_bySummonPalette = 0;
    int16_t m_sSummonIndex = 0;
    int8_t m_bySummonFaction = 0;
    int8_t m_bNoScore = 0;
    int8_t m_bReverseFacing = 0;
};
