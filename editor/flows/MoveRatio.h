// The distance÷speed check of the moves given by speed and distance
// (straight, ground turn, charge, homing and off-screen avoiding moves in
// mode "速度と距離を指定"): a move whose distance in dots over its speed
// is under 0.1 either way would end before its first step, so the dialog
// refuses it on OK. Clone terms are ignored, as the label says.
#pragma once
#include <cstdint>

#include "common/util/String.h"

// The distance in dots (x16 for half blocks, unit 0; as it stands for dots,
// any other unit) over the speed; 0 when the speed is 0.
double GetDistanceSpeedRatio(int16_t sDistance, int16_t sSpeed, int8_t byUnit);
// True when the ratio is at least 0.1 or at most -0.1.
bool CheckDistanceSpeedRatio(int16_t sDistance, int16_t sSpeed, int8_t byUnit);
// The label beside the distance: "距離(dot)÷速度　＝　0.10 (※分身は無視)".
cString DistanceSpeedRatioText(int16_t sDistance, int16_t sSpeed, int8_t byUnit);

// The box shown when OK is refused.
extern const char* const kDistanceSpeedRatioError;
