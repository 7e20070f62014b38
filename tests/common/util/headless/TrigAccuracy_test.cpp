// The trigonometry of play against the host's long double functions over
// sweeps of angles: every result within one unit in the last place of the
// exact value.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "common/util/Trig.h"

namespace {
// |v - ref| in units in the last place of ref as a double. The exponent is
// the long double's own: rounded to a double first, a ref just below a power
// of two would take the next binade's ulp, twice as large.
double UlpError(double v, long double ref)
{
    if (ref == 0)
        return v == 0 ? 0 : 1e9;
    int e;
    std::frexp(ref, &e);
    // Below the normal doubles the spacing stays that of the subnormals.
    const long double ulp = std::ldexp(1.0L, std::max(e - 53, -1074));
    return static_cast<double>(std::fabs(static_cast<long double>(v) - ref) / ulp);
}

struct cSweep {
    const char* name;
    std::function<double(double)> ours;
    std::function<long double(long double)> ref;
    std::vector<double> inputs;
};

std::vector<double> Uniform(double lo, double hi, int n)
{
    std::vector<double> v;
    for (int i = 0; i < n; ++i)
        v.push_back(lo + (hi - lo) * i / (n - 1));
    return v;
}

// Angles as play forms them: degrees (eighths of a degree here) times pi/180.
std::vector<double> Degrees()
{
    std::vector<double> v;
    for (int i = -720 * 8; i <= 720 * 8; ++i)
        v.push_back(i / 8.0 * (3.14159265358979323846 / 180));
    return v;
}

// The doubles nearest to multiples of pi/2, where the result is smallest.
std::vector<double> NearQuarterTurns()
{
    std::vector<double> v;
    const long double pio2 = std::acos(-1.0L) / 2;
    for (long long k = 1; k < 200000; k += 7)
        v.push_back(static_cast<double>(k * pio2));
    for (long long k = (1LL << 27) - 50000; k < (1LL << 27); k += 3)
        v.push_back(static_cast<double>(k * pio2));
    return v;
}

std::vector<double> LogSpaced(double lo, double hi, int n)
{
    std::vector<double> v;
    for (int i = 0; i < n; ++i) {
        const double m = std::exp(std::log(lo) + (std::log(hi) - std::log(lo)) * i / (n - 1));
        v.push_back(m);
        v.push_back(-m);
    }
    return v;
}
}

TEST(TrigAccuracyTest, EveryResultIsWithinOneUlp)
{
    const auto sinL = [](long double x) { return std::sin(x); };
    const auto cosL = [](long double x) { return std::cos(x); };
    const auto atanL = [](long double x) { return std::atan(x); };
    std::vector<cSweep> sweeps = {
        {"sin degrees", TrigSin, sinL, Degrees()},
        {"cos degrees", TrigCos, cosL, Degrees()},
        {"sin [-4, 4]", TrigSin, sinL, Uniform(-4, 4, 200001)},
        {"cos [-4, 4]", TrigCos, cosL, Uniform(-4, 4, 200001)},
        {"sin [-1e6, 1e6]", TrigSin, sinL, Uniform(-1e6, 1e6, 100003)},
        {"cos [-1e6, 1e6]", TrigCos, cosL, Uniform(-1e6, 1e6, 100003)},
        {"sin to 2^28", TrigSin, sinL, Uniform(-268435455.0, 268435455.0, 100003)},
        {"cos to 2^28", TrigCos, cosL, Uniform(-268435455.0, 268435455.0, 100003)},
        {"sin near k pi/2", TrigSin, sinL, NearQuarterTurns()},
        {"cos near k pi/2", TrigCos, cosL, NearQuarterTurns()},
        {"sin tiny", TrigSin, sinL, LogSpaced(1e-300, 1e-3, 2001)},
        {"atan", TrigAtan, atanL, LogSpaced(1e-20, 1e20, 200001)},
    };
    for (const cSweep& s : sweeps) {
        double worst = 0, at = 0;
        for (double x : s.inputs) {
            const double e = UlpError(s.ours(x), s.ref(x));
            if (e > worst) {
                worst = e;
                at = x;
            }
        }
        EXPECT_LT(worst, 1.0) << s.name << " at " << at;
    }
}

// atan2 adds the rounding of y / x to atan's own: within two units.
TEST(TrigAccuracyTest, Atan2IsWithinTwoUlpInEveryQuadrant)
{
    double worst = 0, atY = 0, atX = 0;
    const std::vector<double> axis = Uniform(-20, 20, 801);
    for (double y : axis)
        for (double x : axis) {
            if (y == 0 && x == 0)
                continue;
            const double e = UlpError(TrigAtan2(y, x), std::atan2(static_cast<long double>(y), static_cast<long double>(x)));
            if (e > worst) {
                worst = e;
                atY = y;
                atX = x;
            }
        }
    EXPECT_LT(worst, 2.0) << "at " << atY << ", " << atX;
}

// The same over magnitudes from 1e-300 to 1e300 for each of y and x, in all
// four quadrants: ratios that underflow, overflow or sit far from 1.
TEST(TrigAccuracyTest, Atan2IsWithinTwoUlpOverAllMagnitudes)
{
    std::vector<double> magnitudes;
    for (double m : LogSpaced(1e-300, 1e300, 301))
        if (m > 0)
            magnitudes.push_back(m);
    double worst = 0, atY = 0, atX = 0;
    for (double my : magnitudes)
        for (double mx : magnitudes)
            for (double sy : {1.0, -1.0})
                for (double sx : {1.0, -1.0}) {
                    const double y = sy * my, x = sx * mx;
                    const double e =
                        UlpError(TrigAtan2(y, x), std::atan2(static_cast<long double>(y), static_cast<long double>(x)));
                    if (e > worst) {
                        worst = e;
                        atY = y;
                        atX = x;
                    }
                }
    EXPECT_LT(worst, 2.0) << "at " << atY << ", " << atX;
}
