/*
 * Pins the arithmetic that links a combo box position to a stored value in both directions, with
 * and without a conversion table, and the way a selection outside the entries is pulled back in.
 * Two further tests cover the limits an edit field is given and how a string takes null and
 * Japanese text. ComboPosToValue returns success apart from the value it writes to its last
 * argument, so the tests assert the call before they read v.
 */
#include <gtest/gtest.h>

#include "common/window/EditParam.h"
#include "editor/framework/ComboMap.h"

TEST(ComboMap, MinimumAndConversionTable)
{
    int64_t v = 0;
    // Without a table: position p is minimum + p; no selection reads minimum - 1.
    for (int p : {0, 1, 2}) {
        ASSERT_TRUE(ComboPosToValue<int>(p, 1, nullptr, v));
        EXPECT_EQ(1 + p, v);
    }
    ASSERT_TRUE(ComboPosToValue<int>(-1, 1, nullptr, v));
    EXPECT_EQ(0, v);
    EXPECT_EQ(-1, ComboValueToPos<int>(0, 1, nullptr));
    EXPECT_EQ(2, ComboValueToPos<int>(3, 1, nullptr));

    cCheckedVector<int16_t> conv{5, 9, 12};
    EXPECT_EQ(1, ComboValueToPos<int16_t>(9, 0, &conv));
    // 7 lies between two entries but matches neither, so the result is -1, not the nearest
    // position.
    EXPECT_EQ(-1, ComboValueToPos<int16_t>(7, 0, &conv));
    ASSERT_TRUE(ComboPosToValue<int16_t>(2, 0, &conv, v));
    EXPECT_EQ(12, v);
    EXPECT_FALSE(ComboPosToValue<int16_t>(3, 0, &conv, v));
    ASSERT_TRUE(ComboPosToValue<int16_t>(-1, 4, &conv, v));  // no selection: minimum - 1
    EXPECT_EQ(3, v);
}

TEST(ComboMap, AdjustKeepsTheSelectionInsideTheEntries)
{
    int64_t t = 0;
    // Minimum 1 with 3 entries allows the values 1 to 3. The return value tells whether the
    // selection had to move, and t then holds the nearer end.
    EXPECT_TRUE(ComboAdjustValue(0, 1, 3, t));   // nothing selected (minimum - 1)
    EXPECT_EQ(1, t);
    EXPECT_TRUE(ComboAdjustValue(7, 1, 3, t));   // past the last entry
    EXPECT_EQ(3, t);
    EXPECT_FALSE(ComboAdjustValue(2, 1, 3, t));
    const char* const table[] = {"なし", "左", "右", ""};
    EXPECT_EQ(3, CountTableEntries(table));
    EXPECT_EQ(0, CountTableEntries(nullptr));
}

TEST(EditParam, SetMakesOneLineOfNCharacters)
{
    cString s;
    cEditParam wide;
    wide.Set(120, &s, 12, 1);
    EXPECT_EQ(120, wide.m_wID);
    EXPECT_EQ(&s, wide.m_lpString);
    EXPECT_EQ(13, wide.m_nMaxBytes);
    EXPECT_EQ(12, wide.m_nMaxLineChars);
    EXPECT_EQ(1, wide.m_nMaxLines);
    EXPECT_EQ(1, wide.m_bDbcs);
    cEditParam bytes;
    bytes.Set(121, &s, 12, 0);
    EXPECT_EQ(13, bytes.m_nMaxBytes);
    EXPECT_EQ(0, bytes.m_nMaxLineChars);  // the control's default
    EXPECT_EQ(1, bytes.m_nMaxLines);
    EXPECT_EQ(0, bytes.m_bDbcs);
}

TEST(EdString, SetGetStrAndIsSet)
{
    cString s("abc");
    EXPECT_EQ(nullptr, s.Set(nullptr));
    EXPECT_STREQ("", s.GetStr());
    EXPECT_FALSE(s.IsSet());
    EXPECT_STREQ("ソード", s.Set("ソード"));
    EXPECT_TRUE(s.IsSet());
    // Three characters give 6 because the length counts bytes, two for each of these characters; a
    // build with UTF-8 literals would give 9.
    EXPECT_EQ(6, s.GetLength());
    s.Assign("表");
    EXPECT_STREQ("表", s.CStr());
}

TEST(ComboMap, ConversionTableOfTensMapsBothWays)
{
    cCheckedVector<int32_t> tens{10, 20, 30};
    struct Case {
        int64_t value;
        int32_t pos;
    } toPos[] = {{10, 0}, {20, 1}, {30, 2}, {25, -1}, {0, -1}};
    for (const Case& c : toPos)
        EXPECT_EQ(c.pos, ComboValueToPos<int32_t>(c.value, 0, &tens)) << c.value;
    int64_t v = 0;
    ASSERT_TRUE(ComboPosToValue<int32_t>(1, 0, &tens, v));
    EXPECT_EQ(20, v);
    EXPECT_FALSE(ComboPosToValue<int32_t>(3, 0, &tens, v));   // past the table: reported
    // With a minimum of 5 the value 2 lies before the first entry: Adjust
    // moves the selection to the first.
    int64_t t = 0;
    EXPECT_TRUE(ComboAdjustValue(2, 5, 3, t));
    EXPECT_EQ(5, t);
}
