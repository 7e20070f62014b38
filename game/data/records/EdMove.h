// cEdMove: the movement parameters of a flow command (kinds 2 to 7 and 20).
// Several members mean different things for different kinds; the flow engine
// reads them and never writes them. Stored as a record with no strings and no
// tail: 28 blocks before version 158, 29 at 158, 30 from 159 to 161, 32 from
// 162 on.
#pragma once
#include <cstdint>

#include "common/record/SerialData.h"

class cEdMove : public cSerialData {
public:
    // Every member 0 (the command that creates the record gives the defaults).
    cEdMove();
    cEdMove(const cEdMove& src);
    // Every member copied; both records declared for the current version.
    cEdMove& operator=(const cEdMove& src);

    void DeclareFields(uint32_t version) override;
    // Reset, then the defaults of a new movement: speed 10, turn correction
    // 1.0, target switches, until-target, mirrored rotation, X mirror and
    // reverse-on-turn on.
    void SetDefault();
    // Base load, then members the file's version did not hold are set to 0.
    bool Load(cDataFile& file) override;
    // Checks nothing: every stored value is usable as it stands.
    void Validate() {}

    int8_t m_byTargetMode = 0;       // direction set by direction / target (kind 2), warp mode (kind 20)
    int8_t m_byDirection = 0;        // direction code 0..12, or turning direction (kind 4)
    int16_t m_sAngle = 0;            // angle added to the direction, start angle (kind 4)
    int16_t m_sAnglePerClone = 0;
    int8_t m_bMirrorRotation = 0;    // from 158: angle turns the other way when placed facing right
    int8_t m_bTargetXOn = 0;
    int8_t m_bTargetYOn = 0;
    int16_t m_sTargetX = 0;          // blocks
    int16_t m_sTargetY = 0;
    int16_t m_sTargetXDot = 0;       // pixels added to the target
    int16_t m_sTargetYDot = 0;
    int8_t m_byCoordMode = 0;
    int8_t m_bUntilTarget = 0;
    int8_t m_bNoHorizontal = 0;
    int8_t m_bNoVertical = 0;
    int8_t m_bMirrorX = 0;
    int8_t m_bMirrorY = 0;
    int8_t m_bReverseOnTurn = 0;
    int8_t m_bSmooth = 0;
    int8_t m_bKeepFacing = 0;        // from 162
    int8_t m_bySpecMode = 0;         // which two of time, speed and distance are given
    int16_t m_sSpeed = 0;
    int16_t m_sSpeedPerClone = 0;
    int16_t m_sDistance = 0;         // distance, end angle (kind 4)
    int16_t m_sDistancePerClone = 0;
    int8_t m_byDistanceUnit = 0;     // from 159: 0 hbl (16 pixels), 1 pixels
    int16_t m_sRadius = 0;           // radius (kind 4), homing inaccuracy (kind 6)
    int16_t m_sRadiusPerClone = 0;
    int8_t m_bInertia = 0;
    int16_t m_sMaxSpeed = 0;
    double m_dTurnCorrection = 0.0;  // speed factor on turning, with inertia
    int8_t m_bNoMoveAnime = 0;       // from 162
};
