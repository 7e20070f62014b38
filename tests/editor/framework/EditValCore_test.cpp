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

namespace {
// One step of the box's state machine and the text it shows afterwards.
enum Op { kType, kLeave, kUp, kDown };
struct Action {
    Op op;
    const char* text;   // typed text (kType) or the box's text before the step
    const char* shown;  // shown afterwards; "=" when the text stays as typed
};

template <class T>
void Play(const char* what, T min, T max, T step, std::initializer_list<Action> actions, T stored)
{
    cEditValCore<T> core;
    core.Setup(min, max, step);
    std::string box;
    int i = 0;
    for (const Action& a : actions) {
        std::string now = a.op == kType ? a.text : box;
        std::string out;
        switch (a.op) {
        case kType: box = core.Typed(now, out) ? out : now; break;
        case kLeave: box = core.Left(now); break;
        case kUp: box = core.Stepped(now, 1); break;
        case kDown: box = core.Stepped(now, -1); break;
        }
        EXPECT_EQ(std::string(std::string(a.shown) == "=" ? now : a.shown), box) << what << " step " << i;
        ++i;
    }
    EXPECT_EQ(stored, core.Stored(box)) << what;
}
} // namespace

TEST(EditValCore, StateMachineOfTheBoxAsTheAuthorUsesIt)
{
    Play<int32_t>("leading zeros", 0, 1000, 1, {{kType, "007", "7"}, {kLeave, "", "7"}}, 7);
    Play<int32_t>("pasted letters", 0, 1000, 1, {{kType, "12a", "12"}}, 12);
    Play<int32_t>("a decimal point", 0, 1000, 1, {{kType, "1.5", "1"}}, 1);
    Play<int32_t>("a lone minus", -10, 10, 1, {{kType, "-", "-"}, {kLeave, "", "-"}}, 0);
    Play<int32_t>("a minus zero", -10, 10, 1, {{kType, "-0", "-0"}, {kLeave, "", "-0"}}, 0);
    Play<int8_t>("char 0..100", 0, 100, 1, {{kType, "300", "100"}}, 100);
    Play<uint8_t>("unsigned char", 0, 200, 1, {{kType, "-7", "0"}, {kType, "999", "200"}, {kUp, "", "200"}}, 200);
    Play<int8_t>("char at its top", -128, 127, 1, {{kType, "127", "127"}, {kUp, "", "127"}, {kDown, "", "126"}}, 126);
    Play<int16_t>("short by five", 0, 12, 5, {{kType, "10", "10"}, {kUp, "", "12"}, {kDown, "", "7"}}, 7);
    Play<double>("double by 0.1", 0.0, 10.0, 0.1,
                 {{kType, "3.14", "="}, {kLeave, "", "3.1"}, {kUp, "", "3.2"}, {kType, "12", "10.0"}}, 10.0);
    Play<double>("double as typed", 0.0, 10.0, 0.1, {{kType, "3.14", "="}, {kUp, "", "3.2"}}, 3.2);
    Play<int32_t>("emptied, minimum 5", 5, 50, 1, {{kType, "", "="}, {kLeave, "", "5"}}, 5);
    Play<int32_t>("emptied, minimum -3", -3, 50, 1, {{kType, "", "="}, {kLeave, "", "0"}}, 0);
    Play<double>("emptied double, minimum -3", -3.0, 5.0, 0.1, {{kType, "", "="}, {kLeave, "", "0.0"}}, 0.0);
    Play<int32_t>("only letters", 0, 9, 1, {{kType, "abc", "="}, {kLeave, "", "0"}}, 0);
    Play<int16_t>("the up-down leaves the empty state", 3, 9, 2, {{kType, "", "="}, {kUp, "", "5"}}, 5);
    // A lone minus in a box whose range lies above 0 still shows as typed,
    // but what is stored stays inside the range.
    Play<int32_t>("minus above the range", 5, 50, 1, {{kType, "-", "-"}, {kLeave, "", "-"}}, 5);
}
