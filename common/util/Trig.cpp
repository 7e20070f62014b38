#include "common/util/Trig.h"

#include <cstdint>
#include <cstring>

namespace {
// pi/2 in pieces of 25 significant bits: a piece times a quarter-turn count
// below 2^28 is exact, so the reduction loses nothing before its last sum.
constexpr double kPio2Piece[6] = {0x1.921fb5p+0,   0x1.110b46p-26,  0x1.1a6263p-54,
                                  0x1.8a2e03p-81, 0x1.c1cd12p-107, 0x1.2049c1p-132};
constexpr double kTrigInvPio2 = 0x1.45f306dc9c883p-1; // 2/pi
// Adding and subtracting 1.5 x 2^52 rounds a double below 2^51 to an integer.
constexpr double kTrigToInt = 0x1.8p52;
constexpr double kTrigPio4 = 0x1.921fb54442d18p-1;
constexpr double kTrigReduceLimit = 0x1p28;

uint64_t TrigBitsOf(double v)
{
    uint64_t u;
    std::memcpy(&u, &v, sizeof u);
    return u;
}

bool TrigIsNan(double v) { return v != v; }
bool TrigIsInf(double v) { return v - v != 0 && !TrigIsNan(v); }
bool TrigNegative(double v) { return (TrigBitsOf(v) >> 63) != 0; }
double TrigAbs(double v) { return TrigNegative(v) ? -v : v; }

// a + b = s + e exactly.
void TrigTwoSum(double a, double b, double& s, double& e)
{
    s = a + b;
    const double bb = s - a;
    e = (a - (s - bb)) + (b - bb);
}

// x = q x pi/2 + (r + rr) with |r| <= about pi/4; returns q mod 4. The count
// and each piece's product are exact, and the sum of the products is kept in
// two doubles, so an x close to a multiple of pi/2 keeps its digits.
int TrigReduce(double x, double& r, double& rr)
{
    if (TrigAbs(x) <= kTrigPio4) {
        r = x;
        rr = 0;
        return 0;
    }
    const double fn = (x * kTrigInvPio2 + kTrigToInt) - kTrigToInt;
    double hi = x - fn * kPio2Piece[0], lo = 0;
    for (int i = 1; i < 5; ++i) {
        double e;
        TrigTwoSum(hi, -(fn * kPio2Piece[i]), hi, e);
        lo += e;
    }
    lo -= fn * kPio2Piece[5];
    r = hi + lo;
    rr = (hi - r) + lo;
    return static_cast<int>(static_cast<int64_t>(fn) & 3);
}

// sin(x + y) for |x| <= about pi/4, y a tail below x's last place.
double TrigKernelSin(double x, double y)
{
    constexpr double S1 = -1.66666666666666324348e-01, S2 = 8.33333333332248946124e-03,
                     S3 = -1.98412698298579493134e-04, S4 = 2.75573137070700676789e-06,
                     S5 = -2.50507602534068634195e-08, S6 = 1.58969099521155010221e-10;
    const double z = x * x, w = z * z;
    const double r = S2 + z * (S3 + z * S4) + z * w * (S5 + z * S6);
    const double v = z * x;
    return x - ((z * (0.5 * y - v * r) - y) - v * S1);
}

// cos(x + y) for |x| <= about pi/4.
double TrigKernelCos(double x, double y)
{
    constexpr double C1 = 4.16666666666666019037e-02, C2 = -1.38888888888741095749e-03,
                     C3 = 2.48015872894767294178e-05, C4 = -2.75573143513906633035e-07,
                     C5 = 2.08757232129817482790e-09, C6 = -1.13596475577881948265e-11;
    const double z = x * x, w = z * z;
    const double r = z * (C1 + z * (C2 + z * C3)) + w * w * (C4 + z * (C5 + z * C6));
    const double hz = 0.5 * z, one = 1.0 - hz;
    // 1 - hz rounded, with what the rounding lost added back.
    return one + (((1.0 - one) - hz) + (z * r - x * y));
}
}

double TrigSin(double x)
{
    if (TrigIsNan(x) || TrigIsInf(x))
        return x - x;
    if (TrigAbs(x) >= kTrigReduceLimit)
        return 0;
    double r, rr;
    switch (TrigReduce(x, r, rr)) {
    case 0: return TrigKernelSin(r, rr);
    case 1: return TrigKernelCos(r, rr);
    case 2: return -TrigKernelSin(r, rr);
    default: return -TrigKernelCos(r, rr);
    }
}

double TrigCos(double x)
{
    if (TrigIsNan(x) || TrigIsInf(x))
        return x - x;
    if (TrigAbs(x) >= kTrigReduceLimit)
        return 1;
    double r, rr;
    switch (TrigReduce(x, r, rr)) {
    case 0: return TrigKernelCos(r, rr);
    case 1: return -TrigKernelSin(r, rr);
    case 2: return -TrigKernelCos(r, rr);
    default: return TrigKernelSin(r, rr);
    }
}

namespace {
// atan at 0.5, 1, 1.5 and infinity, each as a double and the rest.
constexpr double kAtanHi[4] = {0x1.dac670561bb4fp-2, 0x1.921fb54442d18p-1, 0x1.f730bd281f69bp-1,
                               0x1.921fb54442d18p+0};
constexpr double kAtanLo[4] = {0x1.a2b7f222f65e2p-56, 0x1.1a62633145c07p-55, 0x1.007887af0cbbdp-56,
                               0x1.1a62633145c07p-54};
constexpr double kAtanT[11] = {3.33333333333329318027e-01,  -1.99999999998764832476e-01,
                               1.42857142725034663711e-01,  -1.11111104054623557880e-01,
                               9.09088713343650656196e-02,  -7.69187620504482999495e-02,
                               6.66107313738753120669e-02,  -5.83357013379057348645e-02,
                               4.97687799461593236017e-02,  -3.65315727442169155270e-02,
                               1.62858201153657823623e-02};
constexpr double kTrigPi = 0x1.921fb54442d18p+1;
constexpr double kTrigPiLo = 0x1.1a62633145c07p-53; // pi - kTrigPi
constexpr double kTrigPio2 = 0x1.921fb54442d18p+0;
}

double TrigAtan(double x)
{
    if (TrigIsNan(x))
        return x + x;
    const bool negative = TrigNegative(x);
    double t = TrigAbs(x);
    if (t >= 0x1p66) {
        const double z = kAtanHi[3] + kAtanLo[3];
        return negative ? -z : z;
    }
    int id = -1;
    if (t < 0.4375) {
        if (t < 0x1p-27)
            return x;
        t = x;
    } else if (t < 1.1875) {
        if (t < 0.6875) {
            id = 0;
            t = (2.0 * t - 1.0) / (2.0 + t);
        } else {
            id = 1;
            t = (t - 1.0) / (t + 1.0);
        }
    } else if (t < 2.4375) {
        id = 2;
        t = (t - 1.5) / (1.0 + 1.5 * t);
    } else {
        id = 3;
        t = -1.0 / t;
    }
    // atan(t) = t - t^3 P(t^2), its terms split into even and odd halves.
    const double z = t * t, w = z * z;
    const double s1 =
        z * (kAtanT[0] + w * (kAtanT[2] + w * (kAtanT[4] + w * (kAtanT[6] + w * (kAtanT[8] + w * kAtanT[10])))));
    const double s2 = w * (kAtanT[1] + w * (kAtanT[3] + w * (kAtanT[5] + w * (kAtanT[7] + w * kAtanT[9]))));
    if (id < 0)
        return t - t * (s1 + s2);
    const double v = kAtanHi[id] - ((t * (s1 + s2) - kAtanLo[id]) - t);
    return negative ? -v : v;
}

double TrigAtan2(double y, double x)
{
    if (TrigIsNan(x) || TrigIsNan(y))
        return x + y;
    // m: bit 0 the sign of y, bit 1 the sign of x.
    const int m = (TrigNegative(y) ? 1 : 0) | (TrigNegative(x) ? 2 : 0);
    if (y == 0) {
        switch (m) {
        case 0:
        case 1: return y;
        case 2: return kTrigPi;
        default: return -kTrigPi;
        }
    }
    if (x == 0)
        return TrigNegative(y) ? -kTrigPio2 : kTrigPio2;
    if (TrigIsInf(x)) {
        if (TrigIsInf(y)) {
            switch (m) {
            case 0: return kTrigPio2 / 2;
            case 1: return -kTrigPio2 / 2;
            case 2: return 3 * kTrigPio2 / 2;
            default: return -3 * kTrigPio2 / 2;
            }
        }
        switch (m) {
        case 0: return 0.0;
        case 1: return -0.0;
        case 2: return kTrigPi;
        default: return -kTrigPi;
        }
    }
    if (TrigIsInf(y))
        return TrigNegative(y) ? -kTrigPio2 : kTrigPio2;
    const double q = TrigAbs(y / x);
    double z;
    if (q > 0x1p60)
        z = kTrigPio2 + 0.5 * kTrigPiLo;
    else if (TrigNegative(x) && q < 0x1p-60)
        z = 0;
    else
        z = TrigAtan(q);
    switch (m) {
    case 0: return z;
    case 1: return -z;
    case 2: return kTrigPi - (z - kTrigPiLo);
    default: return (z - kTrigPiLo) - kTrigPi;
    }
}
