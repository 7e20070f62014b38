#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>

#include "common/util/String.h"

TEST(String, FormatUpTo5119BytesIsPrintf)
{
    std::string a(5000, 'x');
    cString s;
    s.Format("%s-%05d-%s", a.c_str(), 42, std::string(112, 'y').c_str());
    ASSERT_EQ(5119, s.GetLength());
    char expect[5120];
    std::snprintf(expect, sizeof expect, "%s-%05d-%s", a.c_str(), 42, std::string(112, 'y').c_str());
    EXPECT_EQ(std::string(expect), s.Str());

    // One more byte is cut at 5119; a double-byte character is never split.
    s.Format("%s", std::string(5120, 'z').c_str());
    EXPECT_EQ(5119, s.GetLength());
    s.Format("%s表", std::string(5118, 'z').c_str());
    EXPECT_EQ(std::string(5118, 'z'), s.Str());
    s.Format("%s表", std::string(5117, 'z').c_str());
    EXPECT_EQ(std::string(5117, 'z') + "表", s.Str());
}

TEST(String, AppendFormatAndNullSafeAssignment)
{
    cString s(nullptr);
    EXPECT_STREQ("", s.c_str());
    s = "ソード";
    s.AppendFormat(" %d%%", 50).AppendFormat("%s", "!");
    EXPECT_EQ(cString("ソード 50%!"), s);
    s.Set(nullptr);
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_STREQ("", s.c_str());
    cString empty;
    EXPECT_STREQ("", static_cast<const char*>(empty));
}

// A text keeps nothing of its own while empty; copies, moves and every way
// of reading or emptying it behave alike whether it ever held text or not.
TEST(String, EmptyAndMovedTextsReadAsEmpty)
{
    static_assert(sizeof(cString) == sizeof(void*), "an empty text is one pointer");
    cString never, held("x");
    held.Empty();
    for (cString* s : {&never, &held}) {
        EXPECT_STREQ("", s->c_str());
        EXPECT_EQ(0, s->GetLength());
        EXPECT_EQ("", std::as_const(*s).Str());
        EXPECT_EQ(0, s->Normalize());
        EXPECT_EQ(cString(), s->Mid(0, -1));
        EXPECT_EQ(cString(""), *s);
        EXPECT_TRUE(*s == "");
    }
    EXPECT_EQ(never, held);

    cString a("表示");
    cString b(std::move(a));
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(cString("表示"), b);
    a = b;
    a += "中";
    EXPECT_EQ(cString("表示"), b);
    EXPECT_EQ(cString("表示中"), a);
    b = std::move(a);
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(cString("表示中"), b);
    b = b;
    EXPECT_EQ(cString("表示中"), b);
    b = never;
    EXPECT_TRUE(b.IsEmpty());
    b.Str() += "y";
    EXPECT_EQ(cString("y"), b);
    b.Set(b.c_str());
    EXPECT_EQ(cString("y"), b);
    b.Format("%s", "");
    EXPECT_TRUE(b.IsEmpty());
}

TEST(String, NormalizeCutsAtTheFirstNul)
{
    cString s("ab\0cd", 5);
    EXPECT_EQ(5, s.GetLength());
    EXPECT_EQ(2, s.Normalize());
    EXPECT_EQ(cString("ab"), s);
    cString t(std::string(6000, 'q'));
    EXPECT_EQ(5119, t.Normalize());
}

TEST(String, MidTable)
{
    struct Case {
        int start, count;
        const char* expect;
    } cases[] = {
        {2, 3, "cde"}, {4, 10, "ef"}, {7, 1, ""}, {-1, 3, "ab"}, {2, 0, ""}, {-5, 2, "abcdef"},
        {0, 6, "abcdef"}, {6, 1, ""}, {0, -1, "abcdef"}, {3, -4, "def"}, {-6, 6, ""}, {5, 1, "f"},
    };
    for (const auto& c : cases) {
        cString s("abcdef");
        EXPECT_EQ(cString(c.expect), s.Mid(c.start, c.count)) << c.start << ", " << c.count;
        EXPECT_EQ(cString("abcdef"), s);
    }
    // The source is cut at its first NUL first.
    cString n("ab\0cdef", 7);
    EXPECT_EQ(cString("b"), n.Mid(1, 5));
    EXPECT_EQ(2, n.GetLength());
    EXPECT_EQ(cString(""), n.Mid(3, 1));
}

TEST(String, DoubleByteCharacters)
{
    // 表 is 95 5C: its trail byte is a backslash.
    EXPECT_TRUE(IsDBCSPair("表"));
    EXPECT_TRUE(IsDBCSPair("ソ"));
    EXPECT_FALSE(IsDBCSPair("ab"));
    EXPECT_FALSE(IsDBCSPair("\x81"));      // lead byte then the NUL
    EXPECT_FALSE(IsDBCSPair("\x81\x7f"));  // 0x7F is no trail byte
    EXPECT_FALSE(IsDBCSPair("\xa0\x40"));  // 0xA0 is no lead byte
    EXPECT_FALSE(IsDBCSPair("ｱｲ"));        // half-width katakana are single bytes
    EXPECT_FALSE(IsDBCSPair(nullptr));

    EXPECT_EQ(3, CountChars("表ソ\na"));
    EXPECT_EQ(0, CountChars(""));
    EXPECT_EQ(0, CountChars(nullptr));
    EXPECT_EQ(4, CountChars("ｱｲｳ\nx"));
    // A lead byte at the end counts as one byte-character.
    EXPECT_EQ(2, CountChars("a\x81"));
}

TEST(String, CopyTextCutsAndEnds)
{
    char buf[4];
    CopyText(buf, sizeof buf, "abcdef");
    EXPECT_STREQ("abc", buf);
    CopyText(buf, sizeof buf, nullptr);
    EXPECT_STREQ("", buf);
}
