// The trigonometry of play in both builds: the bit patterns of a million
// results hash to the same constant on the host and under Wine, and the
// special values follow the C library's rules.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "common/util/Trig.h"

namespace {
uint64_t TrigBits(double v)
{
    uint64_t u;
    std::memcpy(&u, &v, sizeof u);
    return u;
}

// Sine, cosine and atan2 of a million inputs (up to a few hundred thousand
// radians, every quadrant), folded into one 64-bit FNV-1a hash of their bits.
uint64_t HashOfAMillionResults()
{
    uint64_t h = 0xcbf29ce484222325ull;
    auto fold = [&h](double v) {
        h ^= TrigBits(v);
        h *= 0x100000001b3ull;
    };
    for (int32_t i = 0; i < 1000000; ++i) {
        const double x = (i - 500000) * 0.000731;
        const double y = ((i * 7919LL) % 1000003 - 500001) * 0.013;
        fold(TrigSin(x));
        fold(TrigCos(x));
        fold(TrigSin(x * 1024));
        fold(TrigAtan2(y, x));
    }
    return h;
}
}

TEST(TrigTest, AMillionResultsHaveTheSameBitsInEveryBuild)
{
    // Written once from the host build; the Windows build under Wine must
    // find the same.
    EXPECT_EQ(0xdd05016bdb7c5080ull, HashOfAMillionResults());
}

TEST(TrigTest, SpecialValuesFollowTheCLibrary)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double pi = 3.14159265358979323846;
    // The C library's rules, as constants: the system's own atan2 (Wine's
    // under Wine) is not the judge. The halves and quarters of pi are the
    // doubles nearest to them.
    const double pi2 = 0x1.921fb54442d18p+0, pi4 = 0x1.921fb54442d18p-1, pi34 = 0x1.2d97c7f3321d2p+1;
    struct Case {
        double y, x, atan2;
    };
    // Signed zeros pick the half-turn; infinities give the multiples of pi/4.
    const Case atan2Cases[] = {
        {0.0, 0.0, 0.0},      {-0.0, 0.0, -0.0},   {0.0, -0.0, pi},     {-0.0, -0.0, -pi},  {0.0, -1.0, pi},
        {-0.0, -1.0, -pi},    {0.0, 1.0, 0.0},     {-0.0, 1.0, -0.0},   {1.0, 0.0, pi2},    {-1.0, -0.0, -pi2},
        {inf, inf, pi4},      {-inf, inf, -pi4},   {inf, -inf, pi34},   {-inf, -inf, -pi34}, {1.0, inf, 0.0},
        {-1.0, inf, -0.0},    {1.0, -inf, pi},     {-1.0, -inf, -pi},   {inf, 1.0, pi2},    {-inf, -5.0, -pi2},
        {1.0, 1.0, pi4},      {-1.0, -1.0, -pi34}, {1e300, 1e-300, pi2}, {1e-300, -1e300, pi}};
    for (const Case& c : atan2Cases)
        EXPECT_EQ(TrigBits(c.atan2), TrigBits(TrigAtan2(c.y, c.x))) << c.y << ", " << c.x;
    EXPECT_TRUE(std::isnan(TrigAtan2(nan, 1.0)));
    EXPECT_TRUE(std::isnan(TrigAtan2(1.0, nan)));
    EXPECT_EQ(TrigBits(-0.0), TrigBits(TrigSin(-0.0)));
    EXPECT_EQ(TrigBits(0.0), TrigBits(TrigSin(0.0)));
    EXPECT_EQ(1.0, TrigCos(0.0));
    EXPECT_EQ(1.0, TrigCos(-0.0));
    EXPECT_EQ(1e-20, TrigSin(1e-20));
    for (double bad : {inf, -inf, nan}) {
        EXPECT_TRUE(std::isnan(TrigSin(bad))) << bad;
        EXPECT_TRUE(std::isnan(TrigCos(bad))) << bad;
    }
    // Beyond 2^28 radians no angle is left to take: 0 and 1, never a
    // value outside [-1, 1].
    EXPECT_EQ(0.0, TrigSin(0x1p28));
    EXPECT_EQ(1.0, TrigCos(-1e300));
    // The quarter turns of play's degree angles land where they should.
    EXPECT_EQ(-1.0, TrigCos(180 * (pi / 180)));
    EXPECT_EQ(1.0, TrigSin(90 * (pi / 180)));
    EXPECT_LT(std::fabs(TrigCos(90 * (pi / 180))), 1e-16);
    EXPECT_EQ(TrigBits(pi), TrigBits(TrigAtan2(0.0, -3.0)));
}
