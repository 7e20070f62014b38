// The code line of "コードの実行": lines with the world's values before and
// after (variables, chara values with their ranges and side effects, system
// values, operator levels, groups, rand from the seeded generator), lines
// that fail (the box they show, what stays), and the command reached from a
// flow and from an item's list.
#include "game/play/ExecuteCode.h"

#include <climits>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "common/platform/Sys.h"
#include "common/util/Random.h"
#include "editor/flows/CodeCheck.h"
#include "game/data/CodeLanguage.h"
#include "game/data/records/StorySave.h"
#include "tests/game/play/PlayFlowSupport.h"

using namespace tw_test;

namespace {
std::vector<std::string> g_boxes;

struct cCodeWorld {
    cGameComChara* me;       // runs the line
    cGameComChara* target;   // its target, unless a case takes it away
    cGamePlayerChara* hero;
};

struct cCodeCase {
    const char* code;
    std::function<void(cCodeWorld&)> setup;   // may be null
    std::function<int64_t(cCodeWorld&)> read;
    int64_t want;
    int32_t answer;
    const char* box;                          // the error box shown, null for none
};

int32_t& C(int32_t i) { return PlayData.m_CommonVars.At(i); }
int32_t& S(int32_t i) { return Play().StageVars()[static_cast<size_t>(i)]; }
int64_t Rolled(uint32_t seed, int64_t lo, int64_t hi)
{
    RandSeed(seed);
    return lo + Rand() % (hi - lo + 1);
}
std::string Nested(int32_t depth)
{
    return "C1 = " + std::string(static_cast<size_t>(depth), '(') + "7" + std::string(static_cast<size_t>(depth), ')');
}

class ExecuteCodeTest : public PlayFlowTest {
protected:
    void SetUp() override
    {
        PlayFlowTest::SetUp();
        g_boxes.clear();
        SysSetMessageBoxHook([](const char* text, const char*, UINT) {
            g_boxes.push_back(text);
            return IDOK;
        });
    }
    void TearDown() override
    {
        SysSetMessageBoxHook(nullptr);
        PlayFlowTest::TearDown();
    }
    // Me: HP 95 of 100, SP 5 of 10, variables 0, its target the other
    // computer chara (v3 42); variables C2 = 4, the rest 0; 100 seconds
    // left, score 500, 3 lives.
    cCodeWorld Fresh()
    {
        cCodeWorld w{Chara(), Chara(9 * 32, 8 * 32), Play().Player1()};
        w.me->m_Def.m_nHp = 100;
        w.me->m_nHp = 95;
        w.me->m_Def.m_nSp = 10;
        w.me->m_nSp = 5;
        w.me->m_lpTarget = w.target;
        w.target->m_Vars.at(2) = 42;
        PlayData.m_CommonVars.Raw().assign(kCommonVariableCount, 0);
        C(2) = 4;
        Play().StageVars().assign(kStageVarCount, 0);
        Play().Outcome().StartTimeLimit(true, 100);
        PlayData.m_nScore = 500;
        PlayData.m_nLives = 3;
        g_boxes.clear();
        return w;
    }
    void Run(const cCodeCase* cases, size_t n)
    {
        for (size_t i = 0; i < n; ++i) {
            const cCodeCase& k = cases[i];
            SCOPED_TRACE(k.code);
            cCodeWorld w = Fresh();
            if (k.setup)
                k.setup(w);
            EXPECT_EQ(k.answer, ExecuteCode(k.code, *w.me));
            EXPECT_EQ(k.want, k.read(w));
            if (k.box)
                EXPECT_EQ(std::vector<std::string>{k.box}, g_boxes);
            else
                EXPECT_TRUE(g_boxes.empty()) << g_boxes.front();
        }
    }
};

const auto kC1 = [](cCodeWorld&) -> int64_t { return C(1); };

TEST_F(ExecuteCodeTest, OperatorsLevelsAndGroups)
{
    const cCodeCase cases[] = {
        {"C1 = 7 - 2 * 3", nullptr, kC1, 1, 1, nullptr},
        {"C1 = ( 7 - 2 ) * 3", nullptr, kC1, 15, 1, nullptr},
        {"C1 = (7 - 2) * 3", nullptr, kC1, 15, 1, nullptr},
        {"C1 = 8 - 2 - 1", nullptr, kC1, 5, 1, nullptr},
        {"C1 = 17 % 5 * 3", nullptr, kC1, 6, 1, nullptr},
        {"C1 = -7 / 2", nullptr, kC1, -3, 1, nullptr},
        {"C1 = -7 % 3", nullptr, kC1, -1, 1, nullptr},
        {"C1 = ((1 + 2) * (3 + 4)) - (10)", nullptr, kC1, 11, 1, nullptr},
        {"C1 = C2 * C2 + C2", nullptr, kC1, 20, 1, nullptr},
        // Operands are read before any operator: the right side sees C1's old value.
        {"C1 = C1 + 1 + C1", [](cCodeWorld&) { C(1) = 10; }, kC1, 21, 1, nullptr},
        {"S3 = C2 - 10", nullptr, [](cCodeWorld&) -> int64_t { return S(3); }, -6, 1, nullptr},
        {"C255 = 1", nullptr, [](cCodeWorld&) -> int64_t { return C(255); }, 1, 1, nullptr},
        {"C1 = 2000000", nullptr, kC1, 999999, 1, nullptr},
        {"C1 = 0 - 2000000", nullptr, kC1, -999999, 1, nullptr},
        // Past 32 bits a value stops at the end of the range, never wraps.
        {"C1 = 99999999999999999999", nullptr, kC1, 999999, 1, nullptr},
        {"C1 = 2147483647 + 1", nullptr, kC1, 999999, 1, nullptr},
        {"C1 = 65536 * 65536", nullptr, kC1, 999999, 1, nullptr},
        {"C1 = -2147483648 / -1", nullptr, kC1, 999999, 1, nullptr},
        {"C1 = -2147483648 % -1", nullptr, kC1, 0, 1, nullptr},
        {"", nullptr, kC1, 0, 1, nullptr},
    };
    Run(cases, std::size(cases));
}

TEST_F(ExecuteCodeTest, CharaValuesAndTheirRanges)
{
    const cCodeCase cases[] = {
        {"hp = hp + 10", nullptr, [](cCodeWorld& w) -> int64_t { return w.me->m_nHp; }, 100, 1, nullptr},
        {"my.hp = 0 - 5", nullptr, [](cCodeWorld& w) -> int64_t { return w.me->m_nHp; }, 0, 1, nullptr},
        {"sp = 7", nullptr, [](cCodeWorld& w) -> int64_t { return w.me->m_nSp; }, 7, 1, nullptr},
        {"v1 = 3 * 3", nullptr, [](cCodeWorld& w) -> int64_t { return w.me->m_Vars.at(0); }, 9, 1, nullptr},
        {"v8 = v8 - 1", nullptr, [](cCodeWorld& w) -> int64_t { return w.me->m_Vars.at(7); }, -1, 1, nullptr},
        {"tg.v2 = tg.v3", nullptr, [](cCodeWorld& w) -> int64_t { return w.target->m_Vars.at(1); }, 42, 1, nullptr},
        {"pl.v1 = 5", nullptr, [](cCodeWorld& w) -> int64_t { return w.hero->m_Vars.at(0); }, 5, 1, nullptr},
        {"mhp = 50", nullptr, [](cCodeWorld& w) -> int64_t { return w.me->m_nHp; }, 50, 1, nullptr},
        {"mhp = 0", nullptr, [](cCodeWorld& w) -> int64_t { return w.me->m_Def.m_nHp * 10 + w.me->m_nHp; }, 11, 1,
         nullptr},
        {"msp = 3", nullptr, [](cCodeWorld& w) -> int64_t { return w.me->m_nSp; }, 3, 1, nullptr},
        {"msp = 20", [](cCodeWorld& w) { w.me->m_nSp = 0; }, [](cCodeWorld& w) -> int64_t { return w.me->m_nSp; }, 1,
         1, nullptr},
        {"cid = 200", nullptr, [](cCodeWorld& w) -> int64_t { return w.me->m_Def.m_byCharaId; }, 99, 1, nullptr},
        {"z = 9", nullptr, [](cCodeWorld& w) -> int64_t { return w.me->m_Def.m_byZ; }, 7, 1, nullptr},
        {"mark = 1000", nullptr, [](cCodeWorld& w) -> int64_t { return w.me->m_Def.m_sMark; }, 119, 1, nullptr},
        {"power = 0 - 5", nullptr, [](cCodeWorld& w) -> int64_t { return w.me->m_Def.m_nBodyHitPower; }, -5, 1,
         nullptr},
        {"imp = 0 - 30", nullptr, [](cCodeWorld& w) -> int64_t { return w.me->m_Def.m_byBodyHitImpact; }, -20, 1,
         nullptr},
        {"def = 0 - 5", nullptr, [](cCodeWorld& w) -> int64_t { return w.me->m_Def.m_nDefence; }, 0, 1, nullptr},
        {"impd = 25", nullptr, [](cCodeWorld& w) -> int64_t { return w.me->m_Def.m_byImpactResist; }, 20, 1, nullptr},
        {"stop = 500", nullptr, [](cCodeWorld& w) -> int64_t { return w.me->m_Def.m_sStopEase; }, 200, 1, nullptr},
        {"getsc = 5000000", nullptr, [](cCodeWorld& w) -> int64_t { return w.me->m_Def.m_nScore; }, 999999, 1,
         nullptr},
        // The line reads what it writes back: 8- and 16-bit values too.
        {"C1 = z + mark",
         [](cCodeWorld& w) {
             w.me->m_Def.m_byZ = 5;
             w.me->m_Def.m_sMark = 100;
         },
         kC1, 105, 1, nullptr},
        // A computer chara's sight is only its value; the hero's is its window.
        {"sight = 50", nullptr, [](cCodeWorld& w) -> int64_t { return w.me->m_Def.m_byViewRange; }, 40, 1, nullptr},
        {"pl.sight = 3", nullptr, [](cCodeWorld& w) -> int64_t { return w.hero->m_nSight; }, 48, 1, nullptr},
        // Another chara left without HP is for the scene to defeat; the
        // running chara's own death is its flow pass's.
        {"tg.hp = 0", [](cCodeWorld&) { Play().Outcome().ClearDeathMark(); },
         [](cCodeWorld& w) -> int64_t { return w.target->m_nHp * 10 + Play().Outcome().DeathsMarked(); }, 1, 1, nullptr},
        {"hp = 0", [](cCodeWorld&) { Play().Outcome().ClearDeathMark(); },
         [](cCodeWorld& w) -> int64_t { return w.me->m_nHp * 10 + Play().Outcome().DeathsMarked(); }, 0, 1, nullptr},
    };
    Run(cases, std::size(cases));
}

TEST_F(ExecuteCodeTest, SystemValues)
{
    const auto time = [](cCodeWorld&) -> int64_t { return Play().Outcome().TimeLimit(); };
    const auto lives = [](cCodeWorld&) -> int64_t { return PlayData.m_nLives; };
    const auto infinite = [](cCodeWorld&) { PlayData.m_nLives = kInfiniteLives; };
    const cCodeCase cases[] = {
        {"sys.time = 5000", nullptr, time, 999, 1, nullptr},
        {"time = time - 1000", nullptr, time, 0, 1, nullptr},
        {"sys.time = tg.v3", nullptr, time, 42, 1, nullptr},
        // A system value takes any object before it.
        {"tg.time = 7", nullptr, time, 7, 1, nullptr},
        {"score = score * 3", nullptr, [](cCodeWorld&) -> int64_t { return PlayData.m_nScore; }, 1500, 1, nullptr},
        {"life = life + 200", nullptr, lives, 99, 1, nullptr},
        {"life = 3", infinite, lives, kInfiniteLives, 1, nullptr},
        {"C1 = life", infinite, kC1, 0, 1, nullptr},
        // The result of an assignment is the value it held.
        {"C1 = (time = 5000)", nullptr, kC1, 999, 1, nullptr},
        {"scrlx = 600", nullptr, [](cCodeWorld&) -> int64_t { return PlayStage.m_nAutoScrollX; }, 480, 1, nullptr},
        {"scrly = 0 - 600", nullptr, [](cCodeWorld&) -> int64_t { return PlayStage.m_nAutoScrollY; }, -480, 1, nullptr},
    };
    Run(cases, std::size(cases));
}

TEST_F(ExecuteCodeTest, RandDrawsFromTheSeededGenerator)
{
    const cCodeCase cases[] = {
        {"C5 = rand(0,5)", [](cCodeWorld&) { RandSeed(7); }, [](cCodeWorld&) -> int64_t { return C(5); },
         Rolled(7, 0, 5), 1, nullptr},
        {"C5 = rand(5,0)", [](cCodeWorld&) { RandSeed(7); }, [](cCodeWorld&) -> int64_t { return C(5); },
         Rolled(7, 0, 5), 1, nullptr},
        {"C5 = rand(3,3)", nullptr, [](cCodeWorld&) -> int64_t { return C(5); }, 3, 1, nullptr},
        {"C5 = rand(C2 * 10,(C2 + 1) * 10) + 1", [](cCodeWorld&) { RandSeed(11); },
         [](cCodeWorld&) -> int64_t { return C(5); }, Rolled(11, 40, 50) + 1, 1, nullptr},
        // The widest range holds 2^32 values.
        {"C5 = rand(-2147483648,2147483647)", [](cCodeWorld&) { RandSeed(3); },
         [](cCodeWorld&) -> int64_t { return C(5); }, -999999, 1, nullptr},
    };
    Run(cases, std::size(cases));
    // Each rand draws once.
    cCodeWorld w = Fresh();
    RandSeed(5);
    ASSERT_EQ(1, ExecuteCode("C1 = rand(0,99) C2 = rand(0,99)", *w.me));
    RandSeed(5);
    EXPECT_EQ(Rand() % 100, C(1));
    EXPECT_EQ(Rand() % 100, C(2));
}

TEST_F(ExecuteCodeTest, BadLinesShowTheirErrorAndKeepTheWorld)
{
    const auto target = [](cCodeWorld& w) { w.me->m_lpTarget = nullptr; };
    const cCodeCase cases[] = {
        {"C1 = 10 / 0", nullptr, kC1, 0, 0, "0除算が行われました！(C1 = 10 / 0)"},
        {"C1 = 10 % (5 - 5)", nullptr, kC1, 0, 0, "0除算が行われました！(C1 = 10 % 0)"},
        // A failed group stands as 0 in the line, which still runs.
        {"C1 = (10 / 0) + 3", nullptr, kC1, 3, 0, "0除算が行われました！(10 / 0)"},
        {"C1 = (1 + 2", nullptr, kC1, 0, 0, "\")\"が見つかりません！"},
        {"C1 = rand(1,2", nullptr, kC1, 0, 0, "関数 rand で\")\"が見つかりません！"},
        {"C1 = rand(1)", nullptr, kC1, 0, 0, "関数 rand の引数が不正です！"},
        {"C1 = rand(1,2,3)", nullptr, kC1, 0, 0, "関数 rand の引数が不正です！"},
        {"C1 = rand()", nullptr, kC1, 0, 0, "関数 rand の引数が不正です！"},
        // An empty argument is none.
        {"C5 = rand(,0)", nullptr, [](cCodeWorld&) -> int64_t { return C(5); }, 0, 0, "関数 rand の引数が不正です！"},
        // A word that names nothing and is no number; without spaces a line
        // is one word.
        {"C1 = C2 + foo", nullptr, kC1, 0, 0, "定数 \"foo\" が認識できません！"},
        {"C1 = 12abc", nullptr, kC1, 0, 0, "定数 \"12abc\" が認識できません！"},
        {"hp=hp+10", nullptr, [](cCodeWorld& w) -> int64_t { return w.me->m_nHp; }, 95, 0,
         "定数 \"hp=hp+10\" が認識できません！"},
        {")))", nullptr, kC1, 0, 0, "定数 \")))\" が認識できません！"},
        // A group opens only a word: 2*(3 is a word, and no number.
        {"C1 = 2*(3 + 1)", nullptr, kC1, 0, 0, "定数 \"2*(3\" が認識できません！"},
        {"xx.hp = 1", nullptr, [](cCodeWorld& w) -> int64_t { return w.me->m_nHp; }, 95, 0,
         "オブジェクト \"xx.\" が認識できません！"},
        {"C1 = 1.5", nullptr, kC1, 0, 0, "オブジェクト \"1.\" が認識できません！"},
        // No target: the line ends without a word.
        {"tg.hp = 1", target, [](cCodeWorld& w) -> int64_t { return w.me->m_nHp; }, 95, 0, nullptr},
        {"C1 = tg.v3 + 1", target, kC1, 0, 0, nullptr},
        // Variables outside their spaces, chara values of "sys", operators
        // without their values: nothing is written, nothing closes the
        // program (their boxes show while the error log is on).
        {"C256 = 1", nullptr, kC1, 0, 0, nullptr},
        {"C-1 = 1", nullptr, kC1, 0, 0, nullptr},
        {"C99999999999 = 5", nullptr, kC1, 0, 0, nullptr},
        {"S255 = 1", nullptr, [](cCodeWorld&) -> int64_t { return S(254); }, 0, 0, nullptr},
        {"sys.hp = 1", nullptr, [](cCodeWorld& w) -> int64_t { return w.me->m_nHp; }, 95, 0, nullptr},
        {"= 5", nullptr, kC1, 0, 0, nullptr},
        {"C1 =", nullptr, kC1, 0, 0, nullptr},
        {"C1 = = 5", nullptr, kC1, 0, 0, nullptr},
        {"C1 = - 5", nullptr, kC1, 0, 0, nullptr},
        {"5 = 3", nullptr, kC1, 0, 0, nullptr},
        // Two assignments: the first is made, the second has no place to go.
        {"C1 = C2 = 5", nullptr, [](cCodeWorld&) -> int64_t { return C(1) * 10 + C(2); }, 44, 0, nullptr},
    };
    Run(cases, std::size(cases));

    // Nesting past what the stack may take fails where it goes too deep
    // (the 0 there is assigned); a text longer than any the editor writes
    // is refused whole.
    cCodeWorld w = Fresh();
    EXPECT_EQ(1, ExecuteCode(Nested(kMaxCodeDepth).c_str(), *w.me));
    EXPECT_EQ(7, C(1));
    EXPECT_EQ(0, ExecuteCode(Nested(kMaxCodeDepth + 1).c_str(), *w.me));
    EXPECT_EQ(0, C(1));
    C(1) = 9;
    EXPECT_EQ(0, ExecuteCode(("C1 = 1" + std::string(kMaxCodeLength, ' ')).c_str(), *w.me));
    EXPECT_EQ(9, C(1));
    EXPECT_TRUE(g_boxes.empty());
}

// The editor's check passes the form of exactly the lines whose form the
// game runs. What the world gives at run time (a target, a divisor) is no
// part of the form: a line may still fail in play, or (a divisor of names,
// which the check reads as one placeholder) only in the check.
TEST_F(ExecuteCodeTest, TheEditorsCheckJudgesTheFormAlike)
{
    const auto noTarget = [](cCodeWorld& w) { w.me->m_lpTarget = nullptr; };
    const struct {
        const char* code;
        std::function<void(cCodeWorld&)> setup;
        bool form;        // both judge the form good
        int32_t answer;   // the game's
        bool checked;     // the editor's whole verdict
    } cases[] = {
        {"C1 = C2 + 1", nullptr, true, 1, true},
        {"C255 = 1 S254 = 2 Cx = 3 C5x = 4", nullptr, true, 1, true},
        {"C-1 = 5", nullptr, false, 0, false},
        {"C99999999999 = 5", nullptr, false, 0, false},
        {"C256 = 1", nullptr, false, 0, false},
        {"S255 = 1", nullptr, false, 0, false},
        {")))", nullptr, false, 0, false},
        {"C1 = 12abc", nullptr, false, 0, false},
        {"C5 = rand(,5)", nullptr, false, 0, false},
        {"sys.hp = 1", nullptr, false, 0, false},
        {"C1 = 10 / 0 = 5", nullptr, false, 0, false},
        // A name the world cannot give now ends the line's effects; its
        // other words are still judged.
        {"tg.hp = 1", noTarget, true, 0, true},
        {"tg.hp = foo", noTarget, false, 0, false},
        {"C1 = 10 / 0", nullptr, true, 0, false},
        {"C1 = 10 / (C2 - C3)", nullptr, true, 1, false},
        {"C1 = 10 / (C2 - 4) + foo", nullptr, false, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        cCodeWorld w = Fresh();
        if (c.setup)
            c.setup(w);
        bool played = !c.form, checked = !c.form;
        EXPECT_EQ(c.answer, ExecuteCode(c.code, *w.me, &played));
        EXPECT_EQ(c.checked, CheckCode(c.code, 0, &checked));
        EXPECT_EQ(c.form, played);
        EXPECT_EQ(c.form, checked);
    }
}

TEST_F(ExecuteCodeTest, GaugesShowTheRunnersOwnChangesOnly)
{
    cCodeWorld w = Fresh();
    ASSERT_EQ(1, ExecuteCode("hp = hp + 10 sp = sp - 2", *w.me));
    EXPECT_EQ(100, w.me->m_nHp);
    EXPECT_GT(w.me->m_HpGauge.m_nFrames, 0);
    EXPECT_DOUBLE_EQ(5.0 * 50 / 100, w.me->m_HpGauge.m_dChange);   // 5 of the 10 fit
    EXPECT_DOUBLE_EQ(-2.0 * 50 / 10, w.me->m_SpGauge.m_dChange);

    w = Fresh();
    ASSERT_EQ(1, ExecuteCode("tg.hp = 1", *w.me));
    EXPECT_EQ(0, w.me->m_HpGauge.m_nFrames);
    EXPECT_EQ(0, w.target->m_HpGauge.m_nFrames);
    // A line that fails shows no gauge, though its assignment was made.
    w = Fresh();
    ASSERT_EQ(0, ExecuteCode("hp = 50 C1 = C2 = 3", *w.me));
    EXPECT_EQ(0, w.me->m_HpGauge.m_nFrames);
}

TEST_F(ExecuteCodeTest, FlowsAndItemsRunTheCommand)
{
    cCodeWorld w = Fresh();
    cEdCommand code;
    code.m_byKind = 36;
    code.m_strText = "C1 = C1 + 1";
    cEdFlow flow;
    flow.m_byTrigger = 19;
    flow.m_Commands.push_back(code);
    w.me->AddFlow(flow);
    cGameFlow& f = w.me->m_Flows.back();
    f.Start(*w.me);
    EXPECT_EQ(1, f.Step(*w.me));
    EXPECT_EQ(1, C(1));

    cEdCommand item = code;
    item.m_byKind = 21;
    cCheckedVector<cEdCommand> list;
    list.push_back(item);
    list.push_back(item);
    EXPECT_EQ(0, w.hero->RunItemCommands(list));
    EXPECT_EQ(3, C(1));
}
}
