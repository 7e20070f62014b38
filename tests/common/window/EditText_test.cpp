#include <gtest/gtest.h>

#include <string>

#include "common/window/EditText.h"

namespace {
cEditLimits Limits(int bytes, int dbcs, int lineChars, int lines)
{
    cEditLimits l;
    l.nMaxBytes = bytes;
    l.bDbcs = dbcs;
    l.nMaxLineChars = lineChars;
    l.nMaxLines = lines;
    return l;
}

cEditText Text(const std::string& s, int start, int end)
{
    cEditText t;
    t.text = s;
    t.nSelStart = start;
    t.nSelEnd = end;
    return t;
}

cEditText Caret(const std::string& s, int pos) { return Text(s, pos, pos); }
} // namespace

TEST(StrFind, WholeCharactersFromStart)
{
    struct Case {
        const char* text;
        const char* pattern;
        int start;
        int expected;
    } cases[] = {
        {"abcabc", "c", 0, 2},   {"abcabc", "c", 3, 5}, {"abcabc", "bc", 2, 4}, {"abc", "x", 0, -1},
        {"abc", "", 1, 1},       {"abc", "", 3, 3},     {"abc", "", 4, -1},     {"abc", "a", 4, -1},
        {"abc", "a", -1, -1},    {"", "", 0, 0},        {"ab", "abc", 0, -1},
        // "ソ" is 0x83 0x5C: its trail byte is no backslash of its own.
        {"ソ\\", "\\", 0, 2},    {"表示", "\\", 0, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, StrFind(c.text, c.pattern, c.start)) << c.text << " / " << c.pattern << " @" << c.start;
    EXPECT_EQ(-1, StrFind(nullptr, "a", 0));
}

TEST(EditText, TheLineAfterTheLastAllowedIsRefused)
{
    std::string full;
    for (int i = 0; i < 31; ++i)
        full += "x\r\n";
    full += "x";  // 32 lines
    ASSERT_EQ(32, CountLines(full));
    cEditText last = Caret(full, 10);
    cEditText typed = Caret(full + "\r\n", static_cast<int>(full.size()) + 2);
    cEditText r = ApplyEditLimits(typed, last, false, false, Limits(4096, 0, 1024, 32));
    EXPECT_EQ(full, r.text);
    // The caret comes back to where Enter was pressed.
    EXPECT_EQ(static_cast<int>(full.size()), r.nSelStart);
    EXPECT_EQ(static_cast<int>(full.size()), r.nSelEnd);
    // Enter in the middle of a line: the caret stays there.
    r = ApplyEditLimits(Caret(full.substr(0, 4) + "\r\n" + full.substr(4), 6), last, false, false,
                        Limits(4096, 0, 1024, 32));
    EXPECT_EQ(full, r.text);
    EXPECT_EQ(4, r.nSelStart);
    // A change that is no edit at the caret gets the selection of the last change.
    r = ApplyEditLimits(Text("y\r\n" + full, 0, 3), last, false, false, Limits(4096, 0, 1024, 32));
    EXPECT_EQ(full, r.text);
    EXPECT_EQ(10, r.nSelStart);
    EXPECT_EQ(10, r.nSelEnd);
    // The 32nd line itself is accepted.
    std::string lines31 = full.substr(0, full.size() - 3);
    r = ApplyEditLimits(Caret(lines31 + "\r\nx", 0), last, false, false, Limits(4096, 0, 1024, 32));
    EXPECT_EQ(lines31 + "\r\nx", r.text);
}

TEST(EditText, LongLinesWrapWithoutSplittingACharacter)
{
    struct Case {
        const char* typed;
        int caret;
        int dbcs, lineChars;
        const char* expected;
        int expectedCaret;
    } cases[] = {
        {"abcdefg", 7, 0, 5, "abcde\r\nfg", 9},
        {"abcd\r\nef", 4, 0, 3, "abc\r\ndef", 6},               // the rest joins the next line
        {"abcd\r\nefg\r\nh", 4, 0, 3, "abc\r\ndef\r\ngh", 6},   // and that line wraps in turn
        {"abcd\r\nef", 8, 0, 3, "abc\r\ndef", 8},               // a caret behind the old break stays put
        {"アイウエ", 8, 1, 3, "アイウ\r\nエ", 10},              // characters counted with the flag
        {"アイウ", 6, 0, 5, "アイ\r\nウ", 8},                   // bytes without it, pairs kept whole
        {"aアイ", 5, 0, 2, "a\r\nア\r\nイ", 9},                 // a pair wider than the room moves on
        {"abc", 3, 0, 3, "abc", 3},
    };
    for (const auto& c : cases) {
        cEditText r = ApplyEditLimits(Caret(c.typed, c.caret), Caret("", 0), false, false,
                                      Limits(4096, c.dbcs, c.lineChars, 32));
        EXPECT_EQ(std::string(c.expected), r.text) << c.typed;
        EXPECT_EQ(c.expectedCaret, r.nSelStart) << c.typed;
    }
}

TEST(EditText, BackspaceOntoAFullLineChangesNothing)
{
    cEditLimits l = Limits(4096, 0, 3, 32);
    // Line 1 "abc" is full: joining "d" would wrap it back and swallow the break before "ef".
    cEditText last = Caret("abc\r\nd\r\nef", 0);
    cEditText typed = Caret("abcd\r\nef", 3);
    cEditText r = ApplyEditLimits(typed, last, true, false, l);
    EXPECT_EQ(last.text, r.text);
    EXPECT_EQ(5, r.nSelStart);  // back at the start of the line
    // Without Backspace held the same text is simply wrapped.
    r = ApplyEditLimits(typed, last, false, false, l);
    EXPECT_EQ("abc\r\ndef", r.text);
    // A previous line with room takes the join.
    r = ApplyEditLimits(Caret("x\r\nabc", 5), Caret("x\r\nab\r\nc", 7), true, false, l);
    EXPECT_EQ("x\r\nabc", r.text);
    EXPECT_EQ(5, r.nSelStart);
    // Counted in characters with the double-byte flag.
    cEditLimits w = Limits(4096, 1, 2, 32);
    r = ApplyEditLimits(Caret("アイウ", 4), Caret("アイ\r\nウ", 6), true, false, w);
    EXPECT_EQ("アイ\r\nウ", r.text);
}

TEST(EditText, CapacityCutsWithoutSplitting)
{
    struct Case {
        const char* typed;
        int bytes, dbcs;
        const char* expected;
    } cases[] = {
        {"abcdef", 5, 0, "abcd"},    // 5 bytes with the NUL
        {"アイウ", 3, 1, "アイ"},    // doubled: 2 x 3 - 2 bytes
        {"アイ", 4, 0, "ア"},        // 3 bytes: the second character does not fit
        {"", 1, 0, ""},
    };
    for (const auto& c : cases) {
        cEditText r = ApplyEditLimits(Caret(c.typed, 0), Caret("", 0), false, false, Limits(c.bytes, c.dbcs, 0, 0));
        EXPECT_EQ(std::string(c.expected), r.text) << c.typed;
    }
    EXPECT_EQ(4095, EditTextCapacity(Limits(4096, 0, 0, 0)));
    EXPECT_EQ(8190, EditTextCapacity(Limits(4096, 1, 0, 0)));
    EXPECT_EQ(0, EditTextCapacity(Limits(0, 0, 0, 0)));
}

TEST(EditText, SelectionNeverRestsInsideALineBreak)
{
    cEditText r = ApplyEditLimits(Text("ab\r\ncd", 3, 9), Caret("", 0), false, false, Limits(4096, 0, 1024, 32));
    EXPECT_EQ(4, r.nSelStart);
    EXPECT_EQ(6, r.nSelEnd);  // past the end: to the end
}

TEST(EditText, InitialisingKeepsTheFirstLinesOfATooLongText)
{
    cEditText r = ApplyEditLimits(Caret("a\r\nb\r\nc\r\nd", 0), Caret("", 0), false, true, Limits(4096, 0, 1024, 2));
    EXPECT_EQ("a\r\nb", r.text);
    // Outside initialisation the same text is refused.
    r = ApplyEditLimits(Caret("a\r\nb\r\nc", 0), Caret("a\r\nb", 1), false, false, Limits(4096, 0, 1024, 2));
    EXPECT_EQ("a\r\nb", r.text);
    EXPECT_EQ(1, r.nSelStart);
}

TEST(EditText, CharacterIndexAndByteOffset)
{
    std::string s = "aアb\r\n表";
    EXPECT_EQ(0, SjisOffsetToCharIndex(s, 0));
    EXPECT_EQ(2, SjisOffsetToCharIndex(s, 3));
    EXPECT_EQ(2, SjisOffsetToCharIndex(s, 2));  // inside a pair: the pair counts
    EXPECT_EQ(6, SjisOffsetToCharIndex(s, 100));
    EXPECT_EQ(3, CharIndexToSjisOffset(s, 2));
    EXPECT_EQ(6, CharIndexToSjisOffset(s, 5));
    EXPECT_EQ(8, CharIndexToSjisOffset(s, 50));
    EXPECT_EQ(0, CountLines(""));
    EXPECT_EQ(2, CountLines(s));
}
