/*
 * Divides a move's distance in dots by its speed, and rests both the OK check and the label on
 * that result.
 */
#include "editor/flows/MoveRatio.h"

#include "editor/framework/TextHelpers.h"

const char* const kDistanceSpeedRatioError = "「距離÷速度」を0.10以上、または-0.10以下にして下さい！";

double GetDistanceSpeedRatio(int16_t sDistance, int16_t sSpeed, int8_t byUnit)
{
    // Avoids dividing by zero; the resulting 0 also fails the check.
    if (sSpeed == 0)
        return 0.0;
    // 5 half blocks at speed 200: 80 / 200 = 0.4.
    const double dots = byUnit == 0 ? sDistance * 16.0 : static_cast<double>(sDistance);
    return dots / sSpeed;
}

bool CheckDistanceSpeedRatio(int16_t sDistance, int16_t sSpeed, int8_t byUnit)
{
    const double r = GetDistanceSpeedRatio(sDistance, sSpeed, byUnit);
    return r >= 0.1 || r <= -0.1;
}

cString DistanceSpeedRatioText(int16_t sDistance, int16_t sSpeed, int8_t byUnit)
{
    return FormatString("距離(dot)÷速度　＝　%0.2lf (※分身は無視)", GetDistanceSpeedRatio(sDistance, sSpeed, byUnit));
}
