/*
 * Formats text and numbers for the editor and steps bounded integers. FormatNumber builds the
 * padded digits and sign in a local string and assigns the finished text to out last.
 */
#include "editor/framework/TextHelpers.h"

#include <algorithm>
#include <cstdarg>
#include <string>

cString FormatString(const char* fmt, ...)
{
    cString s;
    va_list args;
    va_start(args, fmt);
    s.FormatV(fmt, args);
    va_end(args);
    return s;
}

void FormatNumber(cString& out, int64_t value, int minDigits, bool zero, bool plus)
{
    const bool negative = value < 0;
    // Negated as unsigned, because the smallest int64_t has no positive counterpart; -5 gives 5.
    uint64_t m = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    // One byte stays for the sign within the text limit.
    const int maxWidth = static_cast<int>(kMaxTextBytes) - 1;
    int width = std::max(DigitCount(value), std::min(minDigits, maxWidth));
    std::string digits(static_cast<size_t>(width), '0');
    for (int i = width - 1; i >= 0 && m != 0; --i, m /= 10)
        digits[static_cast<size_t>(i)] = static_cast<char>('0' + m % 10);
    // Stops before the last digit, so 0 at width 3 becomes two blanks and "0".
    if (!zero)
        for (size_t i = 0; i + 1 < digits.size() && digits[i] == '0'; ++i)
            digits[i] = ' ';
    if (negative)
        digits.insert(digits.begin(), '-');
    else if (plus)
        digits.insert(digits.begin(), '+');
    out = digits;
}

void FormatNumberZ(cString& out, int64_t value, int digits)
{
    FormatNumber(out, value, digits, true, false);
}

int AddWrap(int& var, int delta, int min, int max)
{
    // Summed in 64 bits so that the addition cannot overflow int. The excess is dropped: 9 + 3
    // within 0..9 gives 0, not 2.
    int64_t v = static_cast<int64_t>(var) + delta;
    if (v < min)
        v = max;
    else if (v > max)
        v = min;
    var = static_cast<int>(v);
    return var;
}

int Clamp(int& var, int min, int max)
{
    if (var < min)
        var = min;
    else if (var > max)
        var = max;
    return var;
}
