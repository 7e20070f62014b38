/*
 * Holds the parts of the numeric edit that don't depend on the bound type: limits by type code,
 * the decimals of a step and the character filters. The text functions step over double-byte
 * characters as pairs, so a trail byte is never taken for a digit or sign.
 */
#include "editor/framework/EditValCore.h"

#include <cstring>

namespace {
struct cTypeLimits {
    double max, min;
};
// By type code 0..5.
const cTypeLimits kLimits[] = {
    {127.0, -128.0}, {255.0, 0.0}, {32767.0, -32768.0}, {65535.0, 0.0}, {2147483647.0, -2147483648.0},
    {4294967295.0, 0.0},
};

// Full-width characters (Shift-JIS) and what they become.
struct cFullWidth {
    const char* sjis;
    char ascii;
};
const cFullWidth kFullWidth[] = {
    {"１", '1'}, {"２", '2'}, {"３", '3'}, {"４", '4'}, {"５", '5'}, {"６", '6'},
    {"７", '7'}, {"８", '8'}, {"９", '9'}, {"０", '0'}, {"－", '-'}, {"．", '.'},
};
} // namespace

double TypeMaxValueD(int32_t code) { return code >= 0 && code <= 5 ? kLimits[code].max : -1.0; }

double TypeMinValueD(int32_t code) { return code >= 0 && code <= 5 ? kLimits[code].min : -1.0; }

int32_t GetDecimals(double step)
{
    char s[512];
    std::snprintf(s, sizeof s, "%.10lf", step < 0 ? -step : step);
    int32_t len = static_cast<int32_t>(std::strlen(s));
    int32_t zeros = 0;
    // Stopping at 10 keeps the zeros of the integer part: 10 prints as "10.0000000000" and loses
    // only its decimals.
    while (zeros < 10 && zeros < len && s[len - 1 - zeros] == '0')
        ++zeros;
    double whole = step < 0 ? -step : step;
    int32_t digits = 1;
    for (double w = whole; w >= 10.0; w /= 10.0)
        ++digits;
    // For 0.05 the text "0.0500000000" has 12 characters, 8 trailing zeros and 1 integer digit, so
    // 12 - 8 - 2 gives 2.
    int32_t d = len - zeros - (digits + 1);
    return d < 0 ? 0 : d;
}

std::string FilterNumberText(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (i + 1 < text.size() && IsDBCSPair(text.data() + i)) {
            ++i;  // both bytes go
            continue;
        }
        // The sign is tested against the output, not the input: "a-5" becomes "-5", but "1-2"
        // becomes "12". Repeated points are all kept.
        if ((c >= '0' && c <= '9') || c == '.' || (c == '-' && out.empty()))
            out += c;
    }
    return out;
}

std::string FullWidthNumberChars(const std::string& sjis)
{
    std::string out;
    for (size_t i = 0; i < sjis.size(); ++i) {
        if (i + 1 < sjis.size() && IsDBCSPair(sjis.data() + i)) {
            for (const cFullWidth& f : kFullWidth) {
                if (sjis.compare(i, 2, f.sjis) == 0) {
                    out += f.ascii;
                    break;
                }
            }
            // Skips the trail byte whether or not the pair was in the table; single-byte
            // characters add nothing to the result.
            ++i;
        }
    }
    return out;
}

bool IsNumberEditChar(uint32_t ch)
{
    return ch == '-' || ch == '.' || (ch >= '0' && ch <= '9') || (ch >= 1 && ch <= 39);
}
