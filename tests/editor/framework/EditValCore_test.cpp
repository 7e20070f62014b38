#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "editor/framework/EditValCore.h"

namespace {
// Parses text in a box over T and returns what it then shows (unforced, as
// while typing) or "(unchanged)".
template <class T>
struct Box {
    cEditValCore<T> core;
    Box(T min, T max, T step) { core.Setup(min, max, step); }
    T Read(const std::string& text) { return core.Parse(text); }
    std::string Shown(const std::string& text, bool force = false)
    {
        T v = core.Parse(text);
        std::string out;
        if (core.m_bEmpty || !core.Show(v, force, out))
            return "(unchanged)";
        return out;
    }
};
} // namespace

TEST(EditValCore, DecimalsOfTheStep)
{
    struct Case {
        double step;
        int decimals;
    } cases[] = {{1, 0}, {0.1, 1}, {0.05, 2}, {12.5, 1}, {0.25, 2}, {100, 0}, {5, 0}, {-0.5, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(c.decimals, GetDecimals(c.step)) << c.step;
}

TEST(EditValCore, TypeCodesAndLimits)
{
    EXPECT_EQ(0, GetValueTypeCode<int8_t>());
    EXPECT_EQ(0, GetValueTypeCode<char>());
    EXPECT_EQ(1, GetValueTypeCode<uint8_t>());
    EXPECT_EQ(2, GetValueTypeCode<int16_t>());
    EXPECT_EQ(3, GetValueTypeCode<uint16_t>());
    EXPECT_EQ(4, GetValueTypeCode<int32_t>());
    EXPECT_EQ(5, GetValueTypeCode<uint32_t>());
    EXPECT_EQ(6, GetValueTypeCode<float>());
    EXPECT_EQ(7, GetValueTypeCode<double>());
    EXPECT_EQ(-1, GetValueTypeCode<int64_t>());
    EXPECT_EQ(-1, GetValueTypeCode<bool>());
    EXPECT_EQ(32767, TypeMaxValue<int16_t>(2));
    EXPECT_EQ(-32768, TypeMinValue<int16_t>(2));
    EXPECT_EQ(4294967295u, TypeMaxValue<uint32_t>(5));
    EXPECT_EQ(-2147483648.0, TypeMinValueD(4));
    EXPECT_EQ(-1.0, TypeMaxValueD(7));
}

TEST(EditValCore, IntegerTextsAsTyped)
{
    struct Case {
        const char* text;
        int16_t value;
        const char* shown;
    } cases[] = {
        {"99999", 32767, "100"},   // beyond the type: its largest value, then the range
        {"-", 0, "-"},             // a lone minus stays on screen
        {"-5", -5, "0"},           // the range starts at 0
        {"-0", 0, "-0"},           // a minus zero stays too
        {"-00", 0, "-0"},
        {"007", 7, "7"},
        {"12a", 12, "12"},
        {"1.5", 1, "1"},           // the point goes
        {"a-1", -1, "0"},          // a minus that becomes the first character counts
        {"1-2", 12, "12"},
        {"ア12", 12, "12"},        // double-byte characters go whole
        {"abc", 3, "(unchanged)"}, // nothing left: the minimum, the text stays
        {"", 3, "(unchanged)"},    // empty: the minimum as it is above 0
    };
    for (const auto& c : cases) {
        Box<int16_t> b(0, 100, 1);
        if (std::string(c.text) == "abc" || c.text[0] == '\0')
            b.core.Setup(3, 100, 1);
        EXPECT_EQ(c.value, b.Read(c.text)) << c.text;
        EXPECT_EQ(std::string(c.shown), b.Shown(c.text)) << c.text;
    }
    Box<int16_t> zero(-5, 5, 1);
    EXPECT_EQ(0, zero.Read(""));  // a minimum below 0 reads as 0
    EXPECT_EQ(1, zero.core.m_bEmpty);
}

TEST(EditValCore, TypeLimitsNeverWrap)
{
    Box<int8_t> c(0, 100, 1);
    EXPECT_EQ(127, c.Read("300"));
    EXPECT_EQ("100", c.Shown("300"));
    Box<uint32_t> u(0, 4294967295u, 1);
    EXPECT_EQ(4294967295u, u.Read("4294967295"));
    EXPECT_EQ("4294967295", u.Shown("4294967295"));
    EXPECT_EQ(4294967295u, u.Read("5000000000"));
    EXPECT_EQ(0u, u.Read("-7"));
    Box<int32_t> i(INT32_MIN, INT32_MAX, 1);
    EXPECT_EQ(INT32_MAX, i.Read("99999999999999999999999"));
    // A step past the type's end stops at it.
    Box<int8_t> s(-128, 127, 1);
    EXPECT_EQ(127, s.core.Step(127, 1));
    EXPECT_EQ(-128, s.core.Step(-128, -3));
    Box<int16_t> five(0, 12, 5);
    EXPECT_EQ(15, five.core.Step(10, 1));  // the clamp of the display takes it to 12
}

TEST(EditValCore, FloatingTextsRoundToTheStepsDecimals)
{
    Box<double> b(0, 10, 0.05);
    EXPECT_DOUBLE_EQ(3.14, b.Read("3.14159"));
    EXPECT_EQ("3.14159", b.Shown("3.14159"));        // shown as typed
    EXPECT_EQ("3.14", b.Shown("3.14159", true));     // forced: the step's decimals
    EXPECT_EQ("10.00", b.Shown("12"));               // out of range: the limit
    EXPECT_EQ("-", b.Shown("-"));
    Box<double> t(0, 10, 0.1);
    EXPECT_DOUBLE_EQ(3.1, t.Read("3.14"));
    EXPECT_DOUBLE_EQ(3.2, t.core.Step(3.1, 1));
    Box<double> neg(-3, 10, 0.1);
    EXPECT_DOUBLE_EQ(0.0, neg.Read(""));
}

TEST(EditValCore, CharactersTheBoxTakes)
{
    EXPECT_EQ("12", FullWidthNumberChars("１２"));
    EXPECT_EQ("-3.5", FullWidthNumberChars("－３．５"));
    EXPECT_EQ("0", FullWidthNumberChars("Ａ０ａあ"));  // full-width letters and kana are dropped
    EXPECT_EQ("", FullWidthNumberChars("12"));          // single-byte characters of a result too
    for (uint32_t c : {uint32_t('-'), uint32_t('.'), uint32_t('0'), uint32_t('9'), 8u, 1u, 39u, 32u})
        EXPECT_TRUE(IsNumberEditChar(c)) << c;
    for (uint32_t c : {uint32_t('a'), uint32_t('+'), uint32_t(','), 0u, 40u, 0xFF11u})
        EXPECT_FALSE(IsNumberEditChar(c)) << c;
}
