// The rules of the numeric edit control (cEditValCtrl) apart from the edit
// box: which characters count, how a text reads as a value of the bound type,
// how a value is shown (clamped, with the step's decimals for floating
// types), and what a text is while the author types ("-", a minus zero, a
// floating text as typed). Host-tested; the control is in win32/.
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <type_traits>

#include "common/util/String.h"

// Value type codes of the bound type: 0 char (signed 8 bits), 1 unsigned
// char, 2 short, 3 unsigned short, 4 int, 5 unsigned int, 6 float,
// 7 double, -1 any other.
template <class T>
constexpr int32_t GetValueTypeCode()
{
    if (std::is_same<T, double>::value)
        return 7;
    if (std::is_same<T, float>::value)
        return 6;
    if (!std::is_integral<T>::value || std::is_same<T, bool>::value)
        return -1;
    const bool u = std::is_unsigned<T>::value;
    switch (sizeof(T)) {
    case 1: return u ? 1 : 0;
    case 2: return u ? 3 : 2;
    case 4: return u ? 5 : 4;
    default: return -1;
    }
}
template <class T>
constexpr int32_t GetValueTypeCode(const T&)
{
    return GetValueTypeCode<T>();
}

// The largest and smallest value of the type with the code (-1 for the
// floating codes and unknown codes), as a double and converted to T.
double TypeMaxValueD(int32_t code);
double TypeMinValueD(int32_t code);
template <class T>
T TypeMaxValue(int32_t code)
{
    return static_cast<T>(TypeMaxValueD(code));
}
template <class T>
T TypeMinValue(int32_t code)
{
    return static_cast<T>(TypeMinValueD(code));
}

// Decimals of a step: 1 -> 0, 0.1 -> 1, 0.05 -> 2, 12.5 -> 1 (its "%.10lf"
// text without trailing zeros, less the integer digits and the point).
int32_t GetDecimals(double step);

// The characters a numeric edit keeps: digits, "." and a "-" that stands
// first once the characters before it are gone; double-byte characters go
// whole.
std::string FilterNumberText(const std::string& text);
// The full-width characters of an input-method result that the edit takes,
// as the characters they become ("１".."９", "０", "－", "．"); every other
// character of the result is dropped.
std::string FullWidthNumberChars(const std::string& sjis);
// True for the characters the edit box lets through as typed: "-", ".",
// digits and the codes 1 to 39 (control characters, the blank and the marks
// up to the apostrophe, which the next rewrite removes again).
bool IsNumberEditChar(uint32_t ch);

// The parse and show state of one numeric edit over T.
template <class T>
class cEditValCore {
public:
    // Range, step, type code, decimals.
    void Setup(T min, T max, T step)
    {
        m_Min = min;
        m_Max = max;
        m_Step = step;
        m_nTypeCode = GetValueTypeCode<T>();
        m_bFloating = (m_nTypeCode == 6 || m_nTypeCode == 7) ? 1 : 0;
        m_nDecimals = GetDecimals(static_cast<double>(step));
    }

    // The value of the text; sets the empty flag and the pending text.
    T Parse(const std::string& text)
    {
        if (text.empty()) {
            m_strPending.Empty();
            m_bEmpty = 1;
            return EmptyValue();
        }
        std::string f = FilterNumberText(text);
        T v;
        if (m_bFloating) {
            // Printed with the step's decimals and read back: rounded to them.
            double d = static_cast<T>(std::atof(f.c_str()));
            char fmt[16], buf[512];
            std::snprintf(fmt, sizeof fmt, "%%.%dlf", m_nDecimals);
            std::snprintf(buf, sizeof buf, fmt, d);
            v = static_cast<T>(std::atof(buf));
            m_strPending = f;
        } else {
            // Read wide and saturated: text past every integer never wraps.
            long long n = std::strtoll(f.c_str(), nullptr, 10);
            m_strPending.Empty();
            if (f == "-") {
                m_strPending = "-";
            } else if (f.size() > 1 && f[0] == '-' && n == 0) {
                m_strPending = "-0";  // a minus zero stays on screen
            }
            const double hi = TypeMaxValueD(m_nTypeCode), lo = TypeMinValueD(m_nTypeCode);
            if (static_cast<double>(n) > hi) {
                v = static_cast<T>(hi);
                m_strPending.Empty();
            } else if (static_cast<double>(n) < lo) {
                v = static_cast<T>(lo);
                m_strPending.Empty();
            } else {
                v = static_cast<T>(n);
            }
        }
        if (f.empty()) {
            m_bEmpty = 1;
            v = EmptyValue();
        } else {
            m_bEmpty = 0;
        }
        return v;
    }

    // What the box shows for value (SetValueEx): true with the text to show,
    // false when the text is to stay as it is.
    bool Show(T value, bool force, std::string& text) const
    {
        bool clamped = false;
        if (value < m_Min) {
            value = m_Min;
            clamped = true;
        } else if (value > m_Max) {
            value = m_Max;
            clamped = true;
        }
        if (m_bEmpty)
            return false;
        char buf[512];
        if (m_bFloating) {
            if (force || clamped) {
                char fmt[16];
                std::snprintf(fmt, sizeof fmt, "%%.%dlf", m_nDecimals);
                std::snprintf(buf, sizeof buf, fmt, static_cast<double>(value));
                text = buf;
                return true;
            }
            if (m_strPending.IsEmpty())
                return false;
            text = m_strPending.Str();
            return true;
        }
        if (!m_strPending.IsEmpty()) {
            text = m_strPending.Str();
            return true;
        }
        std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(value));
        text = buf;
        return true;
    }

    // The box's states as the control moves through them; each returns the
    // text to show (false: the text stays as it is).
    // SetValue: leaves the empty state and shows value fully formatted.
    bool ShowValue(T value, std::string& text)
    {
        m_bEmpty = 0;
        return Show(value, true, text);
    }
    // EN_UPDATE: the author typed; an integer box is normalised at once, a
    // floating one stays as typed, a value past a limit becomes the limit.
    bool Typed(const std::string& now, std::string& text)
    {
        T v = Parse(now);
        if (m_bEmpty)
            return false;
        return Show(v, false, text);
    }
    // EN_KILLFOCUS: the value fully formatted; an emptied box shows its empty
    // value (the minimum when above 0, else 0).
    std::string Left(const std::string& now)
    {
        T v = Parse(now);
        if (m_bEmpty) {
            m_bEmpty = 0;
            m_strPending.Empty();
            v = EmptyValue();
        }
        std::string text;
        ShowValue(v, text);
        return text;
    }
    // UDN_DELTAPOS: the shown value moves by delta steps and is shown fully
    // formatted (clamped to the range; the up-down's own position is unused).
    std::string Stepped(const std::string& now, int delta)
    {
        T v = Parse(now);
        m_bEmpty = 0;
        m_strPending.Empty();
        std::string text;
        ShowValue(Step(v, delta), text);
        return text;
    }
    // What CtrlToData stores: the value of the text, kept inside the range.
    // A text that still reads outside it (a lone "-" or "-0" reads 0, a box
    // whose minimum is above 0 would otherwise store 0) never reaches the
    // record.
    T Stored(const std::string& now)
    {
        T v = Parse(now);
        if (!(m_Min > m_Max)) {
            if (v < m_Min)
                v = m_Min;
            else if (v > m_Max)
                v = m_Max;
        }
        return v;
    }

    // value + step x delta, formed without wrapping at the limits of T.
    T Step(T value, int delta) const
    {
        double v = static_cast<double>(value) + static_cast<double>(m_Step) * delta;
        if (!m_bFloating) {
            const double hi = TypeMaxValueD(m_nTypeCode), lo = TypeMinValueD(m_nTypeCode);
            v = v > hi ? hi : (v < lo ? lo : v);
        }
        return static_cast<T>(v);
    }

    // The value of an empty text: the minimum when it is above 0, else 0.
    T EmptyValue() const { return m_Min > T(0) ? m_Min : T(0); }

    T m_Min{};
    T m_Max{};
    T m_Step{};
    int32_t m_nTypeCode = -1;
    int32_t m_bFloating = 0;
    int32_t m_nDecimals = 0;
    int32_t m_bEmpty = 0;
    cString m_strPending;  // shown in place of the formatted value while typing
};
