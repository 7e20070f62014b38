// The editor's comparison of flow records, and its defaults of new records.
#include <functional>

#include "editor/data/EdDefaults.h"
#include "editor/data/RecordCompare.h"
#include "tests/editor/data/EdTestSupport.h"

using namespace ed_test;

namespace {

// Checks two things the editor relies on for flow records: comparison by content and the reset to
// default values. FullCommand builds a command with its optional records and nested lists filled.
// The comparison test alters one part at a time and expects inequality, and the copy test changes
// a copy and expects the source to stay as it was. The last test dirties records before calling
// EdSetDefault, which shows what is reset and what survives.
class RecordCompare : public EditorDataTest {};

// A command with every part filled: move, shot, parameters, a nested flow.
cEdCommand FullCommand()
{
    // Each list gets exactly one element and both optional records exist, because the tests reach
    // into them with At(0) and through the pointers without checking first.
    cEdCommand c;
    c.m_byKind = 11;
    c.m_strText = "テキスト";
    c.m_Params.push_back(3);
    c.CreateEdMove();
    c.CreateEdShot();
    c.m_pShot->m_sFormationParam[2] = 4;
    cEdFlow f;
    f.m_byTrigger = 3;
    f.m_Conditions.emplace_back();
    f.m_KeyConds.emplace_back();
    f.m_Commands.emplace_back();
    c.m_Flows.push_back(f);
    return c;
}

} // namespace

TEST_F(RecordCompare, CommandsDifferInAnyPart)
{
    // The two commands are built separately, so their move and shot records lie at different
    // addresses; equality has to follow the pointers and compare contents.
    const cEdCommand base = FullCommand();
    EXPECT_TRUE(base == FullCommand());
    struct Change {
        const char* what;
        std::function<void(cEdCommand&)> apply;
    } changes[] = {
        {"stored field", [](cEdCommand& c) { c.m_bParallel = 1; }},
        {"text", [](cEdCommand& c) { c.m_strText = "テキスト\r"; }},
        {"parameter", [](cEdCommand& c) { c.m_Params.At(0) = 4; }},
        {"parameter count", [](cEdCommand& c) { c.m_Params.push_back(0); }},
        {"move record absent", [](cEdCommand& c) { c.m_pMove.reset(); }},
        {"move turn factor", [](cEdCommand& c) { c.m_pMove->m_dTurnCorrection = 1.1; }},
        {"shot third formation parameter", [](cEdCommand& c) { c.m_pShot->m_sFormationParam[2] = 5; }},
        {"shot record absent", [](cEdCommand& c) { c.m_pShot.reset(); }},
        {"nested flow field", [](cEdCommand& c) { c.m_Flows.At(0).m_byGroup = 2; }},
        {"nested condition", [](cEdCommand& c) { c.m_Flows.At(0).m_Conditions.At(0).m_byCompare = 1; }},
        {"nested key state", [](cEdCommand& c) { c.m_Flows.At(0).m_KeyConds.At(0).m_KeyStates.At(18) = 2; }},
        {"nested key state count", [](cEdCommand& c) { c.m_Flows.At(0).m_KeyConds.At(0).m_KeyStates.push_back(0); }},
        {"nested command", [](cEdCommand& c) { c.m_Flows.At(0).m_Commands.At(0).m_sSound = 1; }},
        {"nested flow count", [](cEdCommand& c) { c.m_Flows.emplace_back(); }},
    };
    // Each change starts from a fresh copy, so differences cannot add up and hide a part that the
    // comparison misses. If a copy shared its move or shot with base, the change would reach both
    // sides and they would still compare equal.
    for (const auto& c : changes) {
        cEdCommand x = base;
        ASSERT_TRUE(x == base) << c.what;
        c.apply(x);
        EXPECT_TRUE(x != base) << c.what;
        EXPECT_FALSE(base == x) << c.what;
    }

    // An empty move holder against a default move record: unequal.
    cEdCommand empty, withMove;
    withMove.CreateEdMove();
    EXPECT_TRUE(empty != withMove);
    cEdCommand withMove2;
    withMove2.CreateEdMove();
    EXPECT_TRUE(withMove == withMove2);
}

TEST_F(RecordCompare, CopiesAreEqualAndOwnTheirRecords)
{
    cEdCommand source = FullCommand();
    cEdCommand copy = source;
    EXPECT_TRUE(copy == source);
    EXPECT_NE(copy.m_pShot.get(), source.m_pShot.get());
    EXPECT_NE(copy.m_pMove.get(), source.m_pMove.get());
    copy.m_pShot->m_nPower = 100;
    // The nested command has no shot in FullCommand, so creating one in the copy shows that
    // ownership holds at depth too.
    copy.m_Flows.At(0).m_Commands.At(0).CreateEdShot();
    EXPECT_EQ(0, source.m_pShot->m_nPower);
    EXPECT_FALSE(source.m_Flows.At(0).m_Commands.At(0).m_pShot);
    EXPECT_TRUE(copy != source);

    // Same check one level up: the speed set to 1 in g must leave f at 10, the default move speed.
    cEdFlow f;
    f.m_Commands.push_back(source);
    cEdFlow g = f;
    EXPECT_TRUE(f == g);
    g.m_Commands.At(0).m_pMove->m_sSpeed = 1;
    EXPECT_TRUE(f != g);
    EXPECT_EQ(10, f.m_Commands.At(0).m_pMove->m_sSpeed);

    cEdMove m1, m2;
    m1.SetDefault();
    m2 = m1;
    EXPECT_TRUE(m1 == m2);
    m2.m_dTurnCorrection = 1.1;
    EXPECT_TRUE(m1 != m2);
}

TEST_F(RecordCompare, NewRecordsGetTheEditorsDefaults)
{
    cEdFlow f;
    f.m_byTrigger = 5;
    f.m_Commands.emplace_back();
    f.m_Conditions.emplace_back();
    EdSetDefault(f);
    EXPECT_EQ(3, f.m_byKeyTolerance);
    EXPECT_EQ(0, f.m_byTrigger);
    EXPECT_EQ(1, f.m_Commands.Count());  // lists are kept
    EXPECT_EQ(1, f.m_Conditions.Count());

    cEdCommand c = FullCommand();
    // Cleared first, so the 1 expected below must come from EdSetDefault.
    c.m_bSoundOnScreenOnly = 0;
    EdSetDefault(c);
    EXPECT_EQ(1, c.m_bSoundOnScreenOnly);
    EXPECT_FALSE(c.m_pMove);
    EXPECT_FALSE(c.m_pShot);
    EXPECT_EQ(1, c.m_Params.Count());  // parameters and nested flows are kept
    EXPECT_EQ(1, c.m_Flows.Count());

    cEdMove m;
    EdSetDefault(m);
    EXPECT_EQ(10, m.m_sSpeed);
    EXPECT_EQ(1.0, m.m_dTurnCorrection);
    EXPECT_EQ(1, m.m_bMirrorRotation);
    EXPECT_EQ(1, m.m_bUntilTarget);
    EXPECT_EQ(0, m.m_bMirrorY);
    cEdShot s;
    s.m_nPower = 5;
    EdSetDefault(s);
    EXPECT_EQ(0, s.m_nPower);
    EXPECT_EQ(1, s.m_byGiant);
    EXPECT_EQ(1, s.m_bUserFaction);
    // The command's own records start from the same defaults.
    cEdCommand made;
    made.CreateEdMove();
    made.CreateEdShot();
    EXPECT_TRUE(*made.m_pMove == m);
    EXPECT_TRUE(*made.m_pShot == s);

    cEdKeyCond k;
    // Starts with the wrong length: the reset brings 3 key states to 19, making 18 the last valid
    // index.
    k.m_KeyStates.resize(3);
    k.m_byMode = 2;
    EdSetDefault(k);
    EXPECT_EQ(19, k.m_KeyStates.Count());
    EXPECT_EQ(0, k.m_byMode);
    cEdCondition cond;
    cond.m_byKind = 4;
    EdSetDefault(cond);
    EXPECT_TRUE(cond == cEdCondition());
    cEdValInfo name;
    name.m_strName = "x";
    EdSetDefault(name);
    EXPECT_EQ(cString(""), name.m_strName);
    cDbAnimeSet set;
    // Here the reset shortens the list, from 6 slots to 4.
    set.m_Slots.resize(6);
    EdSetDefault(set);
    EXPECT_EQ(4, set.m_Slots.Count());
}
