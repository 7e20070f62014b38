// The syntax check of code lines: lines that pass, the boxes of those that
// do not (in the order shown, several for one line), and the values the
// passes compute over the placeholder.
#include "editor/flows/CodeCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/platform/Sys.h"

namespace {
std::vector<std::string> g_boxes;

class CodeCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_boxes.clear();
        SysSetMessageBoxHook([](const char* text, const char*, UINT) {
            g_boxes.push_back(text);
            return IDOK;
        });
    }
    void TearDown() override { SysSetMessageBoxHook(nullptr); }
};

TEST_F(CodeCheckTest, LinesAndTheirBoxes)
{
    const std::string kArgs = "関数 rand の引数が不正です！";
    const std::string kOperator = "演算子のエラー（未定義？）";
    const std::string kVariable = "変数の識別エラー（未定義？）";
    const struct {
        const char* code;
        std::vector<std::string> boxes;   // none: the line passes
    } cases[] = {
        {"hp = hp + 10", {}},
        {"sys.time = tg.v3", {}},
        {"C5 = rand(0,5)", {}},
        {"C5 = rand(rand(1,2),(3)) * pl.v8 % 4", {}},
        {"", {}},
        // A word beginning with a variable space is a variable: the number
        // after the letter (none: 0) names it.
        {"C1=5", {}},
        {"Cx = S254 + C255 + C", {}},
        {"C1 = +5 - -5", {}},
        {"C5 = rand(0)", {kArgs}},
        {"C5 = rand(1,2,3)", {kArgs}},
        {"C5 = rand(,5)", {kArgs}},
        {"C5 = rand()", {kArgs}},
        {"hp = (hp + 1", {"\")\"が見つかりません！"}},
        {"C5 = rand(1,(2)", {"関数 rand で\")\"が見つかりません！"}},
        {"hp=hp+10", {"定数 \"hp=hp+10\" が認識できません！"}},
        {"C1 = --5", {"定数 \"--5\" が認識できません！"}},
        {"foo(1)", {"定数 \"foo(1)\" が認識できません！"}},
        {"x.hp = 1", {"オブジェクト \"x.\" が認識できません！"}},
        // As the game reads them: a variable's number is the decimal after
        // its letter, within the space; "sys" names no chara.
        {"C-1 = 5", {kVariable}},
        {"C99999999999 = 5", {kVariable}},
        {"C256 = 1", {kVariable}},
        {"S255 = 1", {kVariable}},
        {"sys.hp = 1", {"ステータスの識別エラー（未定義？）"}},
        {")))", {"定数 \")))\" が認識できません！"}},
        {"1.5", {"オブジェクト \"1.\" が認識できません！"}},
        {"C1 = 10 / 0", {"0除算が行われました！(C1 = 10 / 0)"}},
        {"C1 = 10 % (5 - 5)", {"0除算が行われました！(C1 = 10 % 0)"}},
        // Names read one placeholder: their difference is 0.
        {"C1 = 10 / (C2 - C3)", {"0除算が行われました！(C1 = 10 / 0)"}},
        {"C1 = 10 / (C2 % 10) + 10 / (hp - 1)", {}},
        // A failed part stands as 0 and the check goes on.
        {"C1 = (x.hp) + (1 / 0) + y", {"オブジェクト \"x.\" が認識できません！", "0除算が行われました！(1 / 0)",
                                       "定数 \"y\" が認識できません！"}},
        // A call's arguments are checked as they are read, before the call's own errors.
        {"C5 = rand(1 / 0,2,3)", {"0除算が行われました！(1 / 0)", kArgs}},
        {"C5 = rand(1 / 0,x.hp,", {"0除算が行われました！(1 / 0)", "オブジェクト \"x.\" が認識できません！",
                                   "関数 rand で\")\"が見つかりません！"}},
        // Operators without a value on each side, assignments to numbers.
        {"= 5", {kOperator}},
        {"C1 =", {kOperator}},
        {"C1 = * 5", {kOperator}},
        {"5 = 3", {kOperator}},
        {"C1 = C2 = 5", {kOperator}},
        // A division by 0 ends the line's values, not the check of its form.
        {"C1 = 10 / 0 = 5", {"0除算が行われました！(C1 = 10 / 0 = 5)", kOperator}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.code);
        g_boxes.clear();
        EXPECT_EQ(k.boxes.empty(), CheckCode(k.code, 0));
        EXPECT_EQ(k.boxes, g_boxes);
    }
}

TEST_F(CodeCheckTest, PassesComputeOverThePlaceholder)
{
    const struct {
        const char* code;
        int32_t value;
    } cases[] = {
        {"C1 = 2 + 3 * 4", 14},
        {"C1 = 8 - 2 - 1", 5},
        {"C1 = (8 - 2) - 1", 5},
        {"hp + 1", kCodeCheckPlaceholder + 1},
        {"C1 = rand(6,6) * 2", 12},
        // Variables are held to the language's range, other names only to 0 and above.
        {"C1 = 99999999", 999999},
        {"hp = 99999999", 99999999},
        {"sys.time = 0 - 5", 0},
        {"C1 = 2147483647 * 2", 999999},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.code);
        EXPECT_EQ(k.value, CheckExpandExpression(k.code, 0));
    }
    // The second pass alone knows no groups: "(1)" is a word that is no number.
    EXPECT_EQ(0, CheckEvalStatement("C1 = (1)", 0));
    EXPECT_EQ(std::vector<std::string>{"定数 \"(1)\" が認識できません！"}, g_boxes);
    // Each check begins without the errors of the one before.
    EXPECT_TRUE(CheckCode("C1 = 1", 0));
}
}
