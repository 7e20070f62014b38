// The row texts of the condition and key condition lists: a table of
// conditions of every kind with the words of the sheet that shows them, the
// numbers a table lacks read as "???", and the key conditions' time part
// with the pressed keys and their joiners.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/data/CommonVarNames.h"
#include "editor/data/EditState.h"
#include "editor/flows/ConditionText.h"
#include "game/data/records/EdStage.h"
#include "tests/editor/data/EdTestSupport.h"

namespace {

cCheckedVector<cEdValInfo> Names(int count, std::vector<std::pair<int, const char*>> named)
{
    cCheckedVector<cEdValInfo> v;
    // The entries have to exist before At can name them, so each index in named must lie below
    // count.
    v.resize(static_cast<size_t>(count));
    for (auto& n : named)
        v.At(n.first).m_strName = n.second;
    return v;
}

// One row of a table: the condition, and the exact text expected for it. The sheet field is
// applied only by the first test's loop; the placeholder test opens sheet 2 once for its whole
// table, so changing the field there has no effect.
struct cCondCase {
    const char* what;
    int sheet;   // the open data sheet: 0 none, 1 block, 2 chara, 3 item
    cEdCondition cond;
    const char* text;
};

// Builds a condition from its kind and pairs of a short key and a value. Fields not listed keep
// what a new cEdCondition holds, and many rows lean on that: Cond(1, {{"var", 7}, {"op", 1}})
// gives no value and expects "が 0 でない".
cEdCondition Cond(int kind, std::initializer_list<std::pair<const char*, int>> fields)
{
    cEdCondition c;
    c.m_byKind = static_cast<int8_t>(kind);
    for (auto& f : fields) {
        // The copy into a std::string makes the comparisons below compare characters; two const
        // char pointers would be compared by address.
        const std::string n = f.first;
        const int v = f.second;
        // The key "var" has two uses: the number of a variable, and in kind 5 the value the flag
        // is compared with, so var 10 with item 5 reads as "×100". A key that matches no branch
        // ends in ADD_FAILURE, so a misspelt one fails the test and does not quietly leave a
        // default.
        if (n == "var") c.m_sIndex = static_cast<int16_t>(v);
        else if (n == "value") c.m_nValue = v;
        else if (n == "op") c.m_byCompare = static_cast<int8_t>(v);
        else if (n == "left") c.m_byLeftKind = static_cast<int8_t>(v);
        else if (n == "scope") c.m_byLeftScope = static_cast<int8_t>(v);
        else if (n == "subject") c.m_byOwner = static_cast<int8_t>(v);
        else if (n == "item") c.m_byItem = static_cast<int8_t>(v);
        else if (n == "right") c.m_byValueSource = static_cast<int8_t>(v);
        else if (n == "min") c.m_nRandomMin = v;
        else if (n == "max") c.m_nRandomMax = v;
        else if (n == "rsubject") c.m_byValueOwner = static_cast<int8_t>(v);
        else if (n == "ritem") c.m_byValueItem = static_cast<int8_t>(v);
        else if (n == "rscope") c.m_byValueScope = static_cast<int8_t>(v);
        else if (n == "rvar") c.m_sValueIndex = static_cast<int16_t>(v);
        else if (n == "percent") c.m_bPercent = static_cast<int8_t>(v);
        else if (n == "axis") c.m_byDistanceMode = static_cast<int8_t>(v);
        else ADD_FAILURE() << "no field " << n;
    }
    return c;
}

// ConditionToText gets only the condition and reads the variable names and the open sheet from
// globals. The fixture therefore keeps copies of those globals, installs small known lists, and
// puts everything back after each test.
class ConditionTextTest : public ed_test::EditorDataTest {
protected:
    void SetUp() override
    {
        // The base class runs first here and last in TearDown, so the values kept are those it has
        // set up, and they are back in place before it cleans up.
        EditorDataTest::SetUp();
        m_common = CommonVarNames;
        m_stageNames = Stage.m_ValInfos;
        m_sheet = EditState.m_nOpenSheetKind;
        m_effects = EditState.m_bItemEffectsOpen;
        // Number 12 is named in both lists but differently, so a row that looked in the wrong list
        // would show the wrong word. The lengths matter too: 300 must stay past the end of the
        // common names.
        CommonVarNames = Names(256, {{5, "スイッチ"}, {12, "ボス撃破"}});
        Stage.m_ValInfos = Names(100, {{12, "扉"}});
    }
    void TearDown() override
    {
        // The tests change these globals freely, even shortening the list, so each one is restored
        // whatever the test did.
        CommonVarNames = m_common;
        Stage.m_ValInfos = m_stageNames;
        EditState.m_nOpenSheetKind = m_sheet;
        EditState.m_bItemEffectsOpen = m_effects;
        EditorDataTest::TearDown();
    }
    static std::string Row(const cEdCondition& c)
    {
        // The string starts out holding an earlier row's text. Every expected text lacks it, so
        // appending where the row should be replaced would fail each case.
        cString s("前の行");
        ConditionToText(s, 0, &c);
        return s.c_str();
    }

    cCheckedVector<cEdValInfo> m_common, m_stageNames;
    int32_t m_sheet = 0, m_effects = 0;
};

} // namespace

// Checks whole sentences, spaces included. The comparison picks the ending: 0 である, 1 でない, 2 以上, 3
// 以下, 4 より上, 5 より下. Kinds 6 and 7 have endings of their own, なら and でないなら, 以内 and 外. The same
// status condition appears under sheets 2 and 1 to show subject 0 change from 自分 to 主人公.
TEST_F(ConditionTextTest, EveryKindReadsAsItsSentenceInTheWordsOfTheOpenSheet)
{
    // In kind 4, left 0 compares a subject's item and left 1 a variable, whose scope is 0 for
    // common and 1 for stage. The right side is a number (0), a random range (1), another status
    // (2) or another variable (3). Item 0 stands for a chara variable on either side, numbered by
    // var on the left and rvar on the right.
    const std::vector<cCondCase> cases = {
        {"no kind", 2, Cond(0, {{"var", 5}}), ""},
        {"common variable", 2, Cond(1, {{"var", 5}, {"value", 1}, {"op", 0}}),
         "コモン変数条件 ： 「005 スイッチ」 が 1 である"},
        {"stage variable", 2, Cond(2, {{"var", 12}, {"value", -3}, {"op", 2}}),
         "ステージ変数条件 ： 「012 扉」 が -3 以上"},
        {"an unnamed variable", 2, Cond(1, {{"var", 7}, {"op", 1}}), "コモン変数条件 ： 「007 」 が 0 でない"},
        {"chara variable", 2, Cond(3, {{"var", 8}, {"value", -3}, {"op", 5}}),
         "キャラ変数条件 ： キャラ変数 「8 キャラ変数-8」が -3 より下"},
        {"status in percent", 2,
         Cond(4, {{"subject", 0}, {"item", 1}, {"right", 0}, {"value", 50}, {"percent", 1}, {"op", 3}}),
         "ステータス条件 ： 自分 の HP が 50% 以下"},
        {"status of a block's hero", 1,
         Cond(4, {{"subject", 0}, {"item", 1}, {"right", 0}, {"value", 50}, {"percent", 1}, {"op", 3}}),
         "ステータス条件 ： 主人公 の HP が 50% 以下"},
        {"status of an item's hero", 3, Cond(4, {{"subject", 1}, {"item", 6}, {"right", 0}, {"value", -8}, {"op", 4}}),
         "ステータス条件 ： ターゲット の Z座標 が -8 より上"},
        {"chara variable against a random value", 2,
         Cond(4, {{"subject", 1}, {"item", 0}, {"var", 2}, {"right", 1}, {"min", 1}, {"max", 9}, {"op", 0}}),
         "ステータス条件 ： ターゲット の 「2 キャラ変数-2」 が 1～9 である"},
        {"system value against a status", 2,
         Cond(4, {{"subject", 2}, {"item", 3}, {"right", 2}, {"rsubject", 1}, {"ritem", 14}, {"op", 2}}),
         "ステータス条件 ： スコア が ターゲット の 獲得スコア 以上"},
        {"status against a chara variable and a system value", 2,
         Cond(4, {{"subject", 0}, {"item", 3}, {"right", 2}, {"rsubject", 0}, {"ritem", 0}, {"rvar", 4}}),
         "ステータス条件 ： 自分 の 最大HP が 自分 の 「4 キャラ変数-4」 である"},
        {"against a system value", 2, Cond(4, {{"item", 1}, {"right", 2}, {"rsubject", 2}, {"ritem", 4}}),
         "ステータス条件 ： 自分 の HP が 残り人数 である"},
        {"variable against a variable", 2,
         Cond(4, {{"left", 1}, {"scope", 0}, {"var", 5}, {"right", 3}, {"rscope", 1}, {"rvar", 12}, {"op", 1}}),
         "ステータス条件 ： 「005 スイッチ」が 「012 扉」 でない"},
        {"a chara's size", 2, Cond(5, {{"subject", 0}, {"item", 5}, {"var", 1}, {"op", 0}}),
         "ステータス条件2 ： 自分 の 巨大化 が しない である"},
        {"the largest size", 2, Cond(5, {{"subject", 1}, {"item", 5}, {"var", 10}, {"op", 1}}),
         "ステータス条件2 ： ターゲット の 巨大化 が ×100 でない"},
        {"a flag", 1, Cond(5, {{"subject", 0}, {"item", 1}, {"var", 1}}),
         "ステータス条件2 ： 主人公 の 透明 が ON である"},
        {"a system switch", 2, Cond(5, {{"subject", 2}, {"item", 1}, {"var", 1}}),
         "ステータス条件2 ： 縦スクロール が オートスクロール である"},
        {"facing", 2, Cond(6, {{"subject", 1}, {"item", 1}, {"op", 1}}),
         "ステータス条件3 ： ターゲット が 右向き でないなら"},
        {"on a block, in an item's appearance", 3, Cond(6, {{"subject", 0}, {"item", 2}, {"op", 0}}),
         "ステータス条件3 ： 主人公 が ブロックに乗っている(ブロックキャラも含む) なら"},
        {"distance", 2, Cond(7, {{"subject", 0}, {"axis", 6}, {"value", 10}, {"op", 1}}),
         "距離条件 ： 主人公 が 円 10 外"},
        {"distance to the target", 1, Cond(7, {{"subject", 1}, {"axis", 4}, {"value", 0}, {"op", 0}}),
         "距離条件 ： ターゲット が 前Y 0 以内"},
    };
    for (const cCondCase& c : cases) {
        // The sheet must be set before Row runs, since the words are chosen during that call. The
        // item effects flag is not set here, yet the sheet 3 row with subject 0 expects 主人公 and so
        // needs it to be 0.
        EditState.m_nOpenSheetKind = c.sheet;
        EXPECT_EQ(c.text, Row(c.cond)) << c.what;
    }
}

TEST_F(ConditionTextTest, ANumberItsTableLacksReadsAsAPlaceholder)
{
    EditState.m_nOpenSheetKind = 2;
    const std::vector<cCondCase> cases = {
        {"a variable past the names", 2, Cond(1, {{"var", 300}, {"value", 4}}),
         "コモン変数条件 ： 「300 ???」 が 4 である"},
        {"variable 0", 2, Cond(2, {{"var", 0}}), "ステージ変数条件 ： 「000 ???」 が 0 である"},
        {"a negative variable", 2, Cond(1, {{"var", -1}}), "コモン変数条件 ： 「-001 ???」 が 0 である"},
        {"chara variable 9", 2, Cond(3, {{"var", 9}}), "キャラ変数条件 ： キャラ変数 「???」が 0 である"},
        {"a comparison past the words", 2, Cond(1, {{"var", 5}, {"op", 6}}),
         "コモン変数条件 ： 「005 スイッチ」 が 0 ???"},
        {"a negative comparison", 2, Cond(3, {{"var", 1}, {"op", -1}}),
         "キャラ変数条件 ： キャラ変数 「1 キャラ変数-1」が 0 ???"},
        {"a status past the table", 2, Cond(4, {{"item", 15}, {"right", 0}}), "ステータス条件 ： 自分 の ??? が 0 である"},
        {"a system value past the table", 2, Cond(4, {{"subject", 2}, {"item", 5}}), "ステータス条件 ： ??? が 0 である"},
        {"a subject past the table", 2, Cond(4, {{"subject", 3}, {"item", 1}}), "ステータス条件 ： ??? の HP が 0 である"},
        {"sources past their tables", 2, Cond(4, {{"left", 2}, {"right", 4}}), "ステータス条件 ： ??? が ??? である"},
        {"a variable scope past the table", 2, Cond(4, {{"left", 1}, {"scope", 2}, {"var", 5}}),
         "ステータス条件 ： 「005 ???」が 0 である"},
        {"a flag past the table", 2, Cond(5, {{"item", 7}}), "ステータス条件2 ： 自分 の ??? が ??? である"},
        {"a flag value past its names", 2, Cond(5, {{"item", 5}, {"var", 11}}),
         "ステータス条件2 ： 自分 の 巨大化 が ??? である"},
        {"a size below its first value", 2, Cond(5, {{"item", 5}, {"var", 0}}),
         "ステータス条件2 ： 自分 の 巨大化 が ??? である"},
        {"a system switch past the table", 2, Cond(5, {{"subject", 2}, {"item", 2}}),
         "ステータス条件2 ： ??? が ??? である"},
        {"a state past the table", 2, Cond(6, {{"item", 4}, {"op", 2}}), "ステータス条件3 ： 自分 が ??? ???"},
        {"an axis past the table", 2, Cond(7, {{"subject", 2}, {"axis", 7}, {"op", 2}}),
         "距離条件 ： ??? が ??? 0 ???"},
        {"a kind past the table", 2, Cond(8, {{"var", 5}}), "???"},
        {"a negative kind", 2, Cond(-1, {}), "???"},
    };
    for (const cCondCase& c : cases)
        EXPECT_EQ(c.text, Row(c.cond)) << c.what;
    // Nothing to show: an empty row.
    cString s("x");
    // The "x" put in beforehand shows that a null condition clears the row; returning without
    // touching it would leave the "x".
    ConditionToText(s, 0, nullptr);
    EXPECT_STREQ("", s.c_str());
}

// Only sheet 3 depends on the effects flag: 主人公 with 0, 自分 with 1. The pair for sheet 1 shows that
// a block's words ignore it.
TEST_F(ConditionTextTest, SubjectsFollowTheOpenSheet)
{
    struct {
        int sheet, effects;
        std::vector<std::string> withSystem;
    } cases[] = {
        {0, 0, {"自分", "ターゲット", "システム"}},
        {1, 0, {"主人公", "ターゲット", "システム"}},
        {1, 1, {"主人公", "ターゲット", "システム"}},
        {2, 0, {"自分", "ターゲット", "システム"}},
        {3, 0, {"主人公", "ターゲット", "システム"}},
        {3, 1, {"自分", "ターゲット", "システム"}},
    };
    for (auto& c : cases) {
        EditState.m_nOpenSheetKind = c.sheet;
        EditState.m_bItemEffectsOpen = c.effects;
        for (int system : {1, 0}) {
            cCheckedVector<cString> names;
            // An entry from an earlier fill, which BuildSubjectNames must drop and not add to.
            names.push_back(cString("前の名前"));
            BuildSubjectNames(names, system);
            std::vector<std::string> got;
            for (const cString& n : names)
                got.push_back(n.c_str());
            std::vector<std::string> want = c.withSystem;
            // Works because システム comes last in every case; the names before it must be the same
            // with and without it.
            if (!system)
                want.pop_back();
            EXPECT_EQ(want, got) << "sheet " << c.sheet << " effects " << c.effects << " system " << system;
        }
    }
}

TEST_F(ConditionTextTest, ARenamedVariableReadsByItsNewNameInTheNextRow)
{
    EditState.m_nOpenSheetKind = 2;
    const cEdCondition c = Cond(1, {{"var", 12}, {"value", 1}});
    EXPECT_EQ("コモン変数条件 ： 「012 ボス撃破」 が 1 である", Row(c));
    CommonVarNames.At(12).m_strName = "中ボス撃破";
    EXPECT_EQ("コモン変数条件 ： 「012 中ボス撃破」 が 1 である", Row(c));
    // The list shortened under the condition.
    CommonVarNames.resize(10);
    EXPECT_EQ("コモン変数条件 ： 「012 ???」 が 1 である", Row(c));
}

namespace {

// Builds a key condition from pairs of a key number and its state. A case that sets key 19 has to
// pass a count of 20, because each key must lie inside the resized list.
cEdKeyCond Keys(int min, int max, int any, int rule, std::vector<std::pair<int, int>> states, int count = kKeyStateCount)
{
    cEdKeyCond k;
    // Unlisted keys get state 0, which adds nothing to the text.
    k.m_KeyStates.resize(static_cast<size_t>(count), 0);
    k.m_sPressMin = static_cast<int16_t>(min);
    k.m_sPressMax = static_cast<int16_t>(max);
    k.m_bPressAnyLength = static_cast<int8_t>(any);
    k.m_byMode = static_cast<int8_t>(rule);
    for (auto& s : states)
        k.m_KeyStates.At(s.first) = static_cast<int8_t>(s.second);
    return k;
}

} // namespace

TEST(KeyCondText, TheTimeThenThePressedKeysJoinedByTheRule)
{
    struct {
        const char* what;
        cEdKeyCond keys;
        const char* text;
    } cases[] = {
        {"all keys", Keys(1, 10, 0, 0, {{2, 1}, {11, 1}}), "1～10 ： → + Z "},
        {"one or more", Keys(1, 10, 0, 1, {{2, 1}, {11, 1}}), "1～10 ： → ･ Z "},
        {"exactly one", Keys(1, 10, 0, 2, {{2, 1}, {11, 1}, {18, 1}}), "1～10 ： → / Z / F "},
        {"any length", Keys(5, 7, 1, 0, {{2, 1}, {11, 1}}), "1～∞ ： → + Z "},
        {"one key", Keys(30, 30, 0, 0, {{0, 1}}), "30～30 ： 方n "},
        {"every key",
         Keys(1, 999, 0, 0, {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1},
                             {10, 1}, {11, 1}, {12, 1}, {13, 1}, {14, 1}, {15, 1}, {16, 1}, {17, 1}, {18, 1}}),
         "1～999 ： 方n + ← + → + ↑ + ↓ + ←↑ + ←↓ + →↑ + →↓ + 方向 + アn + Z + X + C + V + A + S + D + F "},
        {"only a release", Keys(1, 10, 0, 0, {{4, 2}}), "1～10 ： "},
        {"a release beside a press", Keys(1, 10, 0, 1, {{4, 2}, {12, 1}}), "1～10 ： X "},
        {"no key", Keys(0, 0, 0, 0, {}), "0～0 ： "},
        {"a state past the table", Keys(1, 2, 0, 0, {{3, 3}, {13, 1}}), "1～2 ： C "},
        {"a key past the table", Keys(1, 2, 0, 0, {{18, 1}, {19, 1}}, 20), "1～2 ： F + ??? "},
        {"a short record", Keys(1, 2, 0, 2, {{1, 1}, {4, 1}}, 5), "1～2 ： ← / ↓ "},
        {"a rule past the table", Keys(1, 2, 0, 3, {{1, 1}, {2, 1}}), "1～2 ： ← ??? → "},
    };
    for (auto& c : cases) {
        // Appended to what the row holds.
        cString s("行:");
        KeyCondToText(s, c.keys);
        EXPECT_EQ(std::string("行:") + c.text, s.c_str()) << c.what;
        // KeyCondRow must give the same text but replace what the string held, where KeyCondToText
        // adds to it.
        cString row("前の行");
        KeyCondRow(row, 0, &c.keys);
        EXPECT_STREQ(c.text, row.c_str()) << c.what;
    }
}
