/*
 * Checks that a bad index into the checked containers is logged in two files, requests that the
 * editor close, and still yields something the caller can use. EditorBadIndexRun sets up the logs
 * and the close handler for one test, which gathers the expected lines in call order and compares
 * them with both files at the end. The last test covers inserting, erasing, filling and assigning,
 * where an index out of range has a defined result of its own.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/log/Log.h"
#include "common/platform/Sys.h"
#include "editor/framework/CheckedOps.h"
#include "editor/framework/EdClose.h"
#include "game/data/records/Database.h"
#include "game/data/records/EdCommand.h"
#include "game/data/records/EdShot.h"
#include "tests/support/TestSupport.h"

using tw_test::ReadFileText;

namespace {

// Both logs on in a fresh folder, the editor's close handler installed.
struct EditorBadIndexRun {
    tw_test::TempDir dir;
    // Subtracted in Closes(), so requests made before this run do not count.
    int closesBefore = EditorCloseRequests();
    EditorBadIndexRun()
    {
        SetErrorLog(1, "EC_Editor.txt");
        RestartErrorLog();
        CreateReportLog("Report_Editor.txt");
        InstallEditorCloseHandler();
    }
    ~EditorBadIndexRun()
    {
        SetErrorLog(0, "");
        SysSetCloseHandler(nullptr);
    }
    int Closes() const { return EditorCloseRequests() - closesBefore; }
    void ExpectLogged(const std::string& lines)
    {
        // The whole file is compared, so an extra, missing or reordered report fails the test as
        // well as a wrong one.
        EXPECT_EQ(lines, ReadFileText("EC_Editor.txt"));
        EXPECT_EQ(lines, ReadFileText("Report_Editor.txt"));
    }
};

std::string Line(const char* fmt, int index, int count, size_t size)
{
    char buf[64];
    // The formats use %d, which reads an int; a size_t passed through the variable arguments
    // unconverted would not match it.
    std::snprintf(buf, sizeof buf, fmt, index, count, static_cast<int>(size));
    return std::string(buf) + "\r\n";
}

} // namespace

TEST(EdContainers, BadIndexIsReportedInBothLogsAndClosesTheEditorWithoutWritingThroughIt)
{
    EditorBadIndexRun run;
    cCheckedVector<cEdShot> shots(3);
    shots.At(0).m_nPower = 7;
    cEdShot& bad = shots.At(-1);
    // The reference belongs to none of the elements checked below: after this write element 0
    // still holds 7 and element 1 still holds 0.
    bad.m_nPower = 99;
    EXPECT_EQ(7, shots.At(0).m_nPower);
    EXPECT_EQ(0, shots.At(1).m_nPower);
    EXPECT_EQ(1, run.Closes());
    std::string expect = Line("err V[%d] ( %d , %d )", -1, 3, sizeof(cEdShot));

    // A list hands back a default command.
    cCheckedList<cEdCommand> commands;
    cEdCommand c;
    c.m_byKind = 19;
    commands.push_back(c);
    commands.push_back(c);
    // Both stored commands have kind 19, so reading kind 0 here proves that d is neither of them.
    cEdCommand& d = commands.At(5);
    EXPECT_EQ(0, d.m_byKind);
    EXPECT_EQ(1, d.m_bSoundOnScreenOnly);
    EXPECT_EQ(19, commands.At(1).m_byKind);
    EXPECT_EQ(2, run.Closes());
    expect += Line("err L[%d] ( %d , %d )", 5, 2, sizeof(cEdCommand));
    // Addresses of list elements are checked the same way.
    EXPECT_EQ(&commands.At(0), CheckedAddressAt(commands, 0));
    // With two elements, index 2 is one past the end. Asking for the address alone is enough to
    // log a line and raise the close count to 3.
    CheckedAddressAt(commands, 2);
    expect += Line("err L[%d] ( %d , %d )", 2, 2, sizeof(cEdCommand));
    run.ExpectLogged(expect);
    EXPECT_EQ(3, run.Closes());
}

// One bad index per instance the database pages and their dialogs use: each
// reports its own element size.
template <class T>
std::string BadIndexLine()
{
    cCheckedVector<T> v(2);
    // An index equal to the count is the lowest one out of range at the upper end.
    v.At(2);
    return Line("err V[%d] ( %d , %d )", 2, 2, sizeof(T));
}

TEST(EdContainers, EveryDatabaseRecordInstanceReportsItsOwnElementSize)
{
    EditorBadIndexRun run;
    // One statement each: the reports come in the order of the calls.
    std::string expect = BadIndexLine<cDbAnime>();
    expect += BadIndexLine<cDbAnimeSet>();
    expect += BadIndexLine<cDbAnimePattern>();
    expect += BadIndexLine<cDbBgm>();
    expect += BadIndexLine<cDbCharaExcBmp>();
    expect += BadIndexLine<cDbEffect>();
    expect += BadIndexLine<cDbEffectPattern>();
    expect += BadIndexLine<cDbCharaEffect>();
    expect += BadIndexLine<cDbScrEffect>();
    expect += BadIndexLine<cDbSwordPos>();
    run.ExpectLogged(expect);
    // One request for each of the ten calls above; a record type added there raises this number
    // too.
    EXPECT_EQ(10, run.Closes());
    // The sizes differ, so the reports tell the instances apart.
    EXPECT_NE(sizeof(cDbAnime), sizeof(cDbAnimePattern));
    EXPECT_NE(sizeof(cDbEffect), sizeof(cDbEffectPattern));
}

TEST(EdContainers, InsertEraseFillAndAssign)
{
    auto values = [](const cCheckedVector<int>& v) { return std::vector<int>(v.begin(), v.end()); };
    struct Case {
        std::vector<int> before;
        int index;
        std::vector<int> after;
    } inserts[] = {
        {{}, 0, {9}},           {{1, 2, 3}, 7, {1, 2, 3, 9}}, {{1, 2, 3}, 1, {1, 9, 2, 3}},
        {{1, 2, 3}, 0, {9, 1, 2, 3}}, {{1, 2, 3}, 3, {1, 2, 3, 9}}, {{1, 2, 3}, -4, {1, 2, 3, 9}},
    };
    for (const auto& c : inserts) {
        cCheckedVector<int> v;
        for (int x : c.before)
            v.push_back(x);
        // An index from 0 to count - 1 inserts before that element, so 1 turns 1, 2, 3 into 1, 9,
        // 2, 3. The count itself, anything larger and negative values append: 7 and -4 both end in
        // 1, 2, 3, 9.
        CheckedInsert(v, c.index, 9);
        EXPECT_EQ(c.after, values(v)) << c.index;
    }

    cCheckedVector<int> v{1, 2, 3};
    // Erasing does not fall back to the end as inserting does: it returns false and leaves the
    // elements alone.
    EXPECT_FALSE(CheckedErase(v, 3));
    EXPECT_FALSE(CheckedErase(v, -1));
    EXPECT_EQ((std::vector<int>{1, 2, 3}), values(v));
    EXPECT_TRUE(CheckedErase(v, 1));
    EXPECT_EQ((std::vector<int>{1, 3}), values(v));
    EXPECT_EQ(v.data() + 1, CheckedElementAddress(v, 1));
    EXPECT_EQ(nullptr, CheckedElementAddress(v, 2));
    // Filling overwrites the elements present and keeps their number, so 1, 3 becomes 4, 4.
    CheckedFill(v, 4);
    EXPECT_EQ((std::vector<int>{4, 4}), values(v));

    // Assigning five records to a vector of two leaves five equal records.
    cCheckedVector<cEdShot> five(5), two(2);
    for (int i = 0; i < 5; ++i)
        five.At(i).m_nPower = i + 1;
    two = five;
    // Asserted, not just expected, because the loop below would index past the end of a shorter
    // vector.
    ASSERT_EQ(5, two.Count());
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(cSerialData::IsEqual(five.At(i), two.At(i))) << i;
}
