// The distance÷speed check of the moves given by speed and distance: the
// cases the dialogs must accept and refuse, and the edges of each field.
#include "editor/flows/MoveRatio.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {
struct cRatioCase {
    int16_t distance, speed;
    int8_t unit;
    const char* shown;   // the label's number
    bool accepted;
};

const cRatioCase kCases[] = {
    // 1 dot over 10 is exactly 0.1 and passes; over 11 it is 0.09.
    {1, 10, 1, "0.10", true},
    {1, 11, 1, "0.09", false},
    {1, -10, 1, "-0.10", true},
    {1, -11, 1, "-0.09", false},
    // A half block is 16 dots.
    {1, 160, 0, "0.10", true},
    {1, 161, 0, "0.10", false},   // 0.0994 shows rounded, yet is refused
    {1, -160, 0, "-0.10", true},
    // Speed 0 gives 0 and is refused, whatever the distance.
    {1, 0, 1, "0.00", false},
    {64, 0, 0, "0.00", false},
    {0, 10, 0, "0.00", false},
    // The largest values of each field (64 half blocks, speed 200 either way).
    {64, 200, 0, "5.12", true},
    {64, -200, 0, "-5.12", true},
    {64, 200, 1, "0.32", true},
    {1, 200, 1, "0.01", false},
    {-40, 200, 0, "-3.20", true},
    // Whatever a damaged file holds: no overflow, a unit past 1 counts dots.
    {32767, 1, 0, "524272.00", true},
    {-32768, -32768, 0, "16.00", true},
    {5, 50, 7, "0.10", true},
};
} // namespace

TEST(MoveRatio, TheBandAndTheLabel)
{
    for (const cRatioCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.distance << " / " << c.speed << " unit " << int(c.unit));
        EXPECT_EQ(c.accepted, CheckDistanceSpeedRatio(c.distance, c.speed, c.unit));
        const cString text = DistanceSpeedRatioText(c.distance, c.speed, c.unit);
        const cString expect = cString("距離(dot)÷速度　＝　") + c.shown + " (※分身は無視)";
        EXPECT_STREQ(expect.c_str(), text.c_str());
    }
    EXPECT_DOUBLE_EQ(0.0, GetDistanceSpeedRatio(9, 0, 0));
    EXPECT_DOUBLE_EQ(1.6, GetDistanceSpeedRatio(1, 10, 0));
    EXPECT_NE(nullptr, std::strstr(kDistanceSpeedRatioError, "0.10以上"));
}
