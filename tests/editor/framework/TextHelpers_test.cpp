/*
 * Pins the exact results of the text and number helpers and the rectangle's size rules, mostly at
 * their edges. Numbers are tried at both ends of int, and text at the 5119-character limit that
 * number and string formatting share.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "editor/framework/Rect.h"
#include "editor/framework/TextHelpers.h"

TEST(TextHelpers, FormatNumberTable)
{
    // The width counts digits only: -5 at width 3 gives "-005", or "-  5" with the padding between
    // sign and digits. A wider number is not cut, and a negative width pads nothing.
    struct Case {
        int64_t value;
        int digits;
        bool zero, plus;
        const char* expect;
    } cases[] = {
        {7, 3, true, false, "007"},
        {7, 3, false, false, "  7"},
        {-5, 3, true, false, "-005"},
        {-5, 3, false, false, "-  5"},
        {0, 0, false, true, "+0"},
        {0, 3, false, false, "  0"},
        {0, 3, true, true, "+000"},
        {1234, 2, false, false, "1234"},
        {-42, 0, false, false, "-42"},
        {100, 0, false, true, "+100"},
        {INT_MAX, 0, false, false, "2147483647"},
        {INT_MIN, 0, false, false, "-2147483648"},
        {INT_MIN, 12, true, false, "-002147483648"},
        {5, -3, true, false, "5"},
    };
    for (const auto& c : cases) {
        // Starts with old text to show that formatting replaces it instead of appending.
        cString s("old");
        FormatNumber(s, c.value, c.digits, c.zero, c.plus);
        EXPECT_EQ(std::string(c.expect), s.Str()) << c.value << " " << c.digits;
    }
    cString z;
    FormatNumberZ(z, 100, 2);
    EXPECT_EQ(cString("100"), z);
    FormatNumberZ(z, 3, 2);
    EXPECT_EQ(cString("03"), z);
    // A width beyond the text limit is held at it.
    FormatNumber(z, -1, 100000, true, false);
    // The limit includes the sign: one minus, 5117 zeros and the final 1.
    EXPECT_EQ(5119, z.GetLength());
    EXPECT_EQ('-', z.c_str()[0]);
    EXPECT_EQ('1', z.c_str()[5118]);
}

TEST(TextHelpers, DigitCountsOfShortIntAndUnsigned)
{
    EXPECT_EQ(1, DigitCount(0));
    EXPECT_EQ(1, DigitCount(9));
    EXPECT_EQ(2, DigitCount(10));
    EXPECT_EQ(2, DigitCount(-10));
    EXPECT_EQ(10, DigitCount(INT_MAX));
    EXPECT_EQ(10, DigitCount(INT_MIN));
    EXPECT_EQ(5, DigitCount(static_cast<short>(-32768)));
    // Taken as an int this value would be -1 and count as one digit.
    EXPECT_EQ(10, DigitCount(4294967295u));
}

TEST(TextHelpers, WrapClampFormatAndRectSizes)
{
    int v = 5;
    // 5 + 1 passes the maximum and lands on the minimum, 1; the result is both stored and
    // returned.
    EXPECT_EQ(1, AddWrap(v, 1, 1, 5));
    EXPECT_EQ(1, v);
    EXPECT_EQ(5, AddWrap(v, -1, 1, 5));
    EXPECT_EQ(3, AddWrap(v, -2, 1, 5));
    v = INT_MAX;
    EXPECT_EQ(0, AddWrap(v, 1, 0, 10));  // no overflow on the way
    v = 12;
    EXPECT_EQ(10, Clamp(v, 0, 10));
    EXPECT_EQ(10, v);
    v = -3;
    EXPECT_EQ(0, Clamp(v, 0, 10));

    EXPECT_EQ(cString(" ： 「005 名前」 が 12 である"),
              FormatString(" ： 「%s %s」 が %d %s", "005", "名前", 12, "である"));
    EXPECT_EQ(5119, FormatString("%s", std::string(6000, 'a').c_str()).GetLength());

    cRect r;
    EXPECT_EQ(0, r.left + r.top + r.right + r.bottom);
    r.left = 10;
    r.right = 19;
    r.top = -5;
    r.bottom = -5;
    // Both edges belong to the rectangle: 19 - 10 + 1 = 10, and equal edges give 1.
    EXPECT_EQ(10, r.Width());
    EXPECT_EQ(1, r.Height());
}
