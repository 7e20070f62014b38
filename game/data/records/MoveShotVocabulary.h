// The vocabulary of the move and shot parameter records of commands, and the
// attack directions of sword positions: the names of their stored codes and
// the parameter labels of each shot formation and motion. Constant data,
// complete before any code runs; name tables are closed by an empty text.
#pragma once
#include <cstdint>

#include "game/data/records/EffectParamDef.h"
#include "game/data/records/VocabularyTable.h"

// ---- Moves ----

extern const char* const StraightTargetModeNames[3];  // straight move: direction or target point
extern const char* const WarpTargetModeNames[4];      // warp: how the destination is given
extern const char* const MoveDirectionNames[14];      // directions of moves and shots
extern const char* const StraightCoordModeNames[5];   // straight move: target coordinates
extern const char* const WarpCoordModeNames[4];       // warp: target coordinates
extern const char* const CircleTurnNames[5];          // circle move: turning direction
extern const char* const SpecModeNames[4];            // two of time, speed and distance
extern const char* const CircleSpecModeNames[3];      // circle move: time or speed
extern const char* const DistanceUnitNames[3];        // hbl or dot

// ---- Shots ----

constexpr int32_t kShotFormationCount = 6;
constexpr int32_t kShotMotionCount = 10;
constexpr int32_t kShotParamCount = 3;  // parameters per formation or motion

extern const char* const ShotFormationNames[kShotFormationCount + 1];
extern const char* const ShotMotionNames[kShotMotionCount + 1];
extern const char* const SummonActionNames[4];
extern const char* const SummonPaletteNames[3];
extern const char* const SummonPaletteNamesCommonOnly[2];
extern const char* const SummonFactionNames[4];

// Labels of the three parameters of each formation and motion, by
// formation (motion) x 3 + parameter; an empty label marks an unused one.
extern const cEffectParamDef ShotFormationParams[kShotFormationCount * kShotParamCount];
extern const cEffectParamDef ShotMotionParams[kShotMotionCount * kShotParamCount];

// The definition of parameter p of a formation or motion; the empty
// definition outside the tables.
const cEffectParamDef& ShotFormationParam(int32_t formation, int32_t param);
const cEffectParamDef& ShotMotionParam(int32_t motion, int32_t param);

// ---- Swords ----

extern const char* const SwordDirectionNames[5];      // attack direction of a sword position
