// Small text and number helpers of the editor: printf into a string, numbers
// of a fixed width with leading zeros or blanks, digit counts, wrap-around
// and clamped stepping of an int.
#pragma once
#include <cstdint>
#include <type_traits>

#include "common/util/String.h"

// The arguments printed with the format (at most 5119 bytes, never cut inside
// a double-byte character).
cString FormatString(const char* fmt, ...) TW_PRINTF(1, 2);

// Decimal digits of the value's magnitude: 1 for 0, 10 for the largest int
// (the magnitude of the smallest one is taken without overflow).
template <class T>
int DigitCount(T value)
{
    static_assert(std::is_integral<T>::value, "integers only");
    uint64_t m = value < 0 ? 0 - static_cast<uint64_t>(static_cast<int64_t>(value)) : static_cast<uint64_t>(value);
    int n = 0;
    do {
        m /= 10;
        ++n;
    } while (m != 0);
    return n;
}

// The value's digits, at least minDigits of them (a minimum never cuts
// digits), with leading zeros (zero) or blanks before the last digit; then
// "-" before a negative value, or "+" before any other when plus is set.
// 7, 3 digits: "007" / "  7"; -5, 3, zero: "-005"; 0 with plus: "+0". The
// width is capped so that the text stays within 5119 bytes.
void FormatNumber(cString& out, int64_t value, int minDigits, bool zero, bool plus);
// FormatNumber with leading zeros and no plus sign.
void FormatNumberZ(cString& out, int64_t value, int digits);

// var + delta, wrapped: a result below min becomes max, one above max becomes
// min. Stored in var and returned.
int AddWrap(int& var, int delta, int min, int max);
// var raised to min or lowered to max when outside; stored and returned.
int Clamp(int& var, int min, int max);
