/*
 * Computes what the screen effects draw: lists of blits, changed palettes and fade strengths. The
 * blit layouts work in 64-bit numbers and append through Add, which drops a blit that does not fit
 * an int or, when given the destination's size, misses the destination. No state is held here; a
 * fade's angle belongs to the caller, who takes the strength from FadeWeight or FadeBlackAlpha and
 * then moves the angle with the matching Advance function. FadeWeight's range of 0 to 256 is also
 * the range over which BlendPalette goes from the plain colour to the source.
 */
#include "common/render/ScreenEffect.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kDegree = 0.017453292519943295;  // pi / 180
constexpr uint8_t kPcReserved = 0x01;

bool FitsInt(int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; }

// floor(a / b) and ceil(a / b) for b > 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
// Plain division truncates toward zero, which is wrong for negative positions. FloorDiv(-7, 2) is
// -4 and CeilDiv(-7, 2) is -3.
int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }

// Appends the blit when its numbers fit and its rectangle can reach the
// destination (dstW or dstH of 0 or less: no such test).
void Add(std::vector<cEffectBlit>* out, int64_t x, int64_t y, int64_t w, int64_t h, int64_t sx, int64_t sy,
         int dstW = 0, int dstH = 0)
{
    // This test comes first so that the narrowing casts below keep their values. A blit that does
    // not fit is dropped whole, not clipped.
    if (!FitsInt(x) || !FitsInt(y) || !FitsInt(w) || !FitsInt(h) || !FitsInt(sx) || !FitsInt(sy))
        return;
    // Edges are half-open: a blit that ends exactly at 0 or starts exactly at dstW shows nothing.
    if (dstW > 0 && (x + w <= 0 || x >= dstW))
        return;
    if (dstH > 0 && (y + h <= 0 || y >= dstH))
        return;
    out->push_back(cEffectBlit{static_cast<int32_t>(x), static_cast<int32_t>(y), static_cast<int32_t>(w),
                               static_cast<int32_t>(h), static_cast<int32_t>(sx), static_cast<int32_t>(sy)});
}

} // namespace

void FrameBars(int x, int y, int w, int h, int t, cEffectRect out[4])
{
    out[0] = {x, y, w, t};
    // The sum is widened because y + h alone may exceed an int although the result fits. For y =
    // 10, h = 50, t = 2 the bar starts at 58.
    out[1] = {x, static_cast<int32_t>(static_cast<int64_t>(y) + h - t), w, t};
    out[2] = {x, y, t, h};
    out[3] = {static_cast<int32_t>(static_cast<int64_t>(x) + w - t), y, t, h};
}

std::vector<cEffectBlit> NumberLayout(int x, int y, int cw, int ch, int sx, int sy, int value, int minDigits,
                                      int centre)
{
    std::vector<cEffectBlit> out;
    if (value < 0)
        return out;
    // Ten places hold the largest 32-bit int, 2147483647.
    int digits[10];
    int n = 0;
    int v = value;
    // The body runs once even for 0, so a value of 0 still draws one digit.
    do {
        digits[n++] = v % 10;
        v /= 10;
    } while (v != 0);
    int64_t offset = 0;
    if (n < minDigits) {
        // Missing digits become empty space, not zeros: value 7 in three cells of width 8 starts
        // 16 pixels in, or 8 when centred. A number longer than the field starts at x and runs
        // past it.
        offset = static_cast<int64_t>(cw) * (minDigits - n);
        if (centre)
            offset /= 2;  // toward zero
    }
    // The digits were stored lowest first, so they are walked backwards.
    for (int k = n - 1; k >= 0; --k) {
        Add(&out, x + offset, y, cw, ch, sx + static_cast<int64_t>(cw) * digits[k], sy);
        offset += cw;
    }
    return out;
}

std::vector<cEffectBlit> WaveLayout(int x, int y, int w, int h, int waves, double amplitude, int phase, int strip,
                                    int sx, int sy, int columns, int dstW, int dstH)
{
    std::vector<cEffectBlit> out;
    const int64_t len = columns ? w : h;
    if (strip <= 0 || len <= 0)
        return out;
    const double k = waves * kDegree;
    // Spreads 360 degrees over the whole length: a length of 360 with strips of 4 advances 4
    // degrees a strip.
    const double inc = 360.0 / static_cast<double>(len) * strip;
    const int64_t along = columns ? x : y, limit = columns ? dstW : dstH;
    // Strips that end left of (above) the destination are not drawn; their
    // angles are summed as the drawing would, or multiplied when many.
    const int64_t first = along < 0 ? std::min(FloorDiv(-along, strip), CeilDiv(len, strip)) : 0;
    double s = 0;
    if (first <= 65536) {
        for (int64_t n = 0; n < first; ++n)
            s += inc;
    } else {
        s = inc * static_cast<double>(first);
    }
    for (int64_t t = first * strip; t < len && along + t < limit; t += strip) {
        s += inc;
        // The last strip is cut to what is left of the length.
        const int64_t e = std::min<int64_t>(strip, len - t);
        const double disp = amplitude * std::sin(k * (phase + s));
        // Written as a negated comparison so that NaN is skipped as well as infinity and values
        // too large for the cast below.
        if (!(std::fabs(disp) < 2147483648.0))
            continue;
        const int64_t d = static_cast<int64_t>(disp);  // toward zero
        // Only the destination moves, across the strip's length; the source position stays
        // undisturbed.
        if (columns)
            Add(&out, x + t, y + d, e, h, sx + t, sy, dstW, dstH);
        else
            Add(&out, x + d, y + t, w, e, sx, sy + t, dstW, dstH);
    }
    return out;
}

std::vector<cEffectBlit> SplitLayout(int x, int y, int w, int h, int strip, int offset, int sx, int sy, int columns,
                                     int dstW, int dstH)
{
    std::vector<cEffectBlit> out;
    if (strip <= 0)
        return out;
    const int64_t n = (columns ? w : h) / strip;
    if (n <= 0)
        return out;
    const int64_t along = columns ? x : y, limit = columns ? dstW : dstH, pitch = 2 * static_cast<int64_t>(strip);
    // Odd strips first (only with two strips or more), then even ones; only
    // those that reach the destination along the strips.
    for (int odd = 1; odd >= 0; --odd) {
        // Five strips give two odd and three even ones.
        const int64_t count = odd ? (n > 1 ? n / 2 : 0) : (n + 1) / 2;
        const int64_t base = along + (odd ? strip : 0);
        // The first k whose strip ends beyond 0: with strip 10 and base -45, k0 is 2, placing the
        // strip at -5 to 5.
        const int64_t k0 = std::max<int64_t>(0, CeilDiv(1 - strip - base, pitch));
        // The end is exclusive: limit 100, base 0 and pitch 20 give 5, so the last strip starts at
        // 80. A limit of 0 or less yields no strips.
        const int64_t k1 = std::min<int64_t>(count, limit > 0 ? CeilDiv(limit - base, pitch) : 0);
        const int64_t shift = odd ? -static_cast<int64_t>(offset) : offset;
        for (int64_t k = k0; k < k1; ++k) {
            const int64_t p = base + pitch * k;
            if (columns)
                Add(&out, p, y + shift, strip, h, sx + (p - x), sy, dstW, dstH);
            else
                Add(&out, x + shift, p, w, strip, sx, sy + (p - y), dstW, dstH);
        }
    }
    return out;
}

bool TurnLayout(int x, int y, int w, int h, int step, int mode, cTurnBlit* out)
{
    if (mode != 0 && mode != 1)
        return false;
    const int64_t side = mode == 0 ? w : h;
    const int64_t u = side >> 1;
    if (u <= 0)
        return false;
    // The rectangle narrows for u steps, then widens for u. For a width of 100, step 0 has v = 0
    // and the full width, step 49 has v = 49 and width 2, step 50 again v = 49, and step 99 is
    // full again.
    const int64_t r = step % u, q = step / u;
    const int64_t v = (q % 2 != 0) ? u - r - 1 : r;
    // The source changes where the rectangle is narrowest: with side 100, steps 0 to 49 give 0, 50
    // to 149 give 1, and 150 gives 0 again.
    const int64_t which = ((static_cast<int64_t>(step) + u) / side) % 2 != 0 ? 1 : 0;
    const int64_t px = mode == 0 ? x + v : x, py = mode == 0 ? y : y + v;
    const int64_t pw = mode == 0 ? w - 2 * v : w, ph = mode == 0 ? h : h - 2 * v;
    if (!FitsInt(px) || !FitsInt(py) || !FitsInt(pw) || !FitsInt(ph))
        return false;
    *out = cTurnBlit{static_cast<int32_t>(px), static_cast<int32_t>(py), static_cast<int32_t>(pw),
                     static_cast<int32_t>(ph), static_cast<int32_t>(which)};
    return true;
}

std::vector<cEffectBlit> BurstLayout(int x, int y, int w, int h, int sx, int sy, int offset)
{
    std::vector<cEffectBlit> out;
    // The halves round down, so an odd width or height leaves its last column or row undrawn.
    const int64_t hw = w >> 1, hh = h >> 1, o = offset;
    Add(&out, x - o, y - o, hw, hh, sx, sy);
    Add(&out, x + hw + o, y - o, hw, hh, sx + hw, sy);
    Add(&out, x - o, y + hh + o, hw, hh, sx, sy + hh);
    Add(&out, x + hw + o, y + hh + o, hw, hh, sx + hw, sy + hh);
    return out;
}

std::vector<cEffectBlit> CircleLayout(int x, int y, int rangeX, int rangeY, int radius, int step, int sx, int sy,
                                      int srcW, int srcH, int dstW, int dstH)
{
    std::vector<cEffectBlit> out;
    if (radius <= 0 || step <= 0)
        return out;
    const int64_t L = std::max<int64_t>(0, static_cast<int64_t>(sx) - rangeX);
    const int64_t R = std::min<int64_t>(srcW, static_cast<int64_t>(sx) + rangeX);
    const int64_t r = radius, st = step, ry = rangeY;
    // Rows i whose strip can reach both surfaces: lower <= i < upper.
    const int64_t upper = std::min<int64_t>(static_cast<int64_t>(dstH) - y, static_cast<int64_t>(srcH) - sy);
    const int64_t lower = std::max<int64_t>(-static_cast<int64_t>(y), -static_cast<int64_t>(sy));
    // Strips are walked from the bottom of the circle upwards; i is the strip's top row relative
    // to the centre.
    int64_t i = r - st;
    if (i >= ry)  // the strips below the range are skipped
        i -= (FloorDiv(i - ry, st) + 1) * st;
    while (i >= -r) {
        if (i >= ry) {
            i -= st;
            continue;
        }
        // Later strips lie higher still, so none of them can come back into the range or the
        // surfaces.
        if (i + st <= -ry || i + st <= lower)
            break;
        // A strip across the range's edge is moved inside at its full height, and the walk goes on
        // from the new row. With ry = 20 and st = 8, i = 16 becomes 12.
        if (i + st > ry)
            i = ry - st;
        else if (i < -ry)
            i = -ry;
        if (i >= upper && i + st <= ry && i >= -ry) {
            // Below the surfaces: on to the first strip that can reach them.
            i -= (FloorDiv(i - upper, st) + 1) * st;
            continue;
        }
        // The half-width is taken at the strip's middle row: radius 5 and mid 3 give 4, a strip 8
        // wide. A middle row outside the circle gives 0.
        const long double mid = static_cast<long double>(i + (st >> 1));
        const long double h2 = static_cast<long double>(r) * r - mid * mid;
        int64_t hw = h2 > 0 ? static_cast<int64_t>(std::floor(std::sqrt(h2))) : 0;
        if (hw >= r)
            hw = r - 1;
        int64_t start = sx - hw, dstart = x - hw, width = 2 * hw;
        // Source and destination starts move together, so the picture does not slide when its left
        // side is trimmed.
        if (start < L) {
            dstart += L - start;
            width -= L - start;
            start = L;
        }
        if (start + width >= R)
            width = R - start;
        // Cut to both surfaces as the same-size blit does.
        int64_t cut = std::max<int64_t>(0, std::max(-dstart, -start));
        dstart += cut, start += cut, width -= cut;
        width = std::min(width, std::min<int64_t>(static_cast<int64_t>(dstW) - dstart, static_cast<int64_t>(srcW) - start));
        // The width can be negative after the cuts and is raised to 0. Add gets no destination
        // size here, so such an empty strip can still enter the list.
        Add(&out, dstart, y + i, std::max<int64_t>(width, 0), st, start, sy + i);
        i -= st;
    }
    return out;
}

void BlendPalette(cPalEntry* dst, int first, int last, int weight, uint8_t red, uint8_t green, uint8_t blue,
                  const cPalEntry* src)
{
    if (!dst || !src)
        return;
    // Weight 0 gives the plain colour and 256 the source entry. With weight 64, a given 200 and a
    // source 100 make (200 * 192 + 64 * 100) >> 8 = 175.
    const int64_t w = static_cast<uint16_t>(weight);
    for (int i = std::max(first, 0); i <= std::min(last, 255); ++i) {
        const cPalEntry s = src[i];
        auto mix = [&](uint8_t given, uint8_t from) {
            return static_cast<uint8_t>((given * (256 - w) + w * from) >> 8);
        };
        dst[i] = cPalEntry{mix(red, s.m_cbRed), mix(green, s.m_cbGreen), mix(blue, s.m_cbBlue), kPcReserved};
    }
}

void CyclePalette(cPalEntry* dst, int first, int last, int count, int direction, const cPalEntry* src)
{
    if (!dst || !src)
        return;
    // The same array may be passed twice to rotate in place. The copy also precedes the range
    // test, so an empty range still copies.
    if (dst != src)
        std::copy(src, src + 256, dst);
    first = std::max(first, 0);
    last = std::min(last, 255);
    if (first > last || (direction != 0 && direction != 1))
        return;
    const int n = last - first + 1;
    // Brings a negative count into 0 to n - 1: -1 with n = 4 becomes 3.
    const int c = ((count % n) + n) % n;
    cPalEntry tmp[256];
    // The rotation reads from this copy because writing in place would overwrite entries still to
    // be moved.
    std::copy(dst + first, dst + last + 1, tmp);
    for (int k = 0; k < n; ++k) {
        if (direction == 0)
            dst[first + (k + c) % n] = tmp[k];
        else
            dst[first + k] = tmp[(k + c) % n];
    }
}

bool FadeOutAdvance(double* angle, double step)
{
    // The end is reported one call after the angle reaches 0, so the final picture is drawn too:
    // from 90 with step 30, three calls return false and the fourth true.
    if (*angle <= 0) {
        *angle = kFadeOutStart;
        return true;
    }
    *angle = std::max(0.0, *angle - step);
    return false;
}

bool FadeInAdvance(double* angle, double step)
{
    // Mirrors the fade-out: the call that reaches 90 still returns false, and the next one
    // finishes.
    if (*angle < 90) {
        *angle = std::min(90.0, *angle + step);
        return false;
    }
    *angle = kFadeInStart;
    return true;
}

int FadeWeight(double angle)
{
    // The clamp keeps the sine rising, so the weight stays within 0 to 256; 45 degrees gives 181.
    const double a = angle >= 0 ? std::min(angle, 90.0) : 0.0;  // NaN: 0
    return static_cast<int>(256 * std::sin(a * kDegree));
}

uint32_t FadeBlackAlpha(double angle)
{
    // The same clamp keeps the subtraction below from going under 0: angle 0 gives 255, 45 gives
    // 75 and 90 gives 0.
    const double a = angle >= 0 ? std::min(angle, 90.0) : 0.0;  // NaN: 0
    return 255u - static_cast<uint32_t>(255 * std::sin(a * kDegree));
}
