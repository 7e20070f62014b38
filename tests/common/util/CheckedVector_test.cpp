/*
 * Checks indexed access to cCheckedVector and cCheckedList inside and outside their range. A bad
 * index must log one line, request a close and still return a usable element that is not part of
 * the container. Each test creates a BadIndexRun before its first access, since that sets up the
 * folder, logs and counter compared later. Log text builds up during a test, so a later check
 * repeats the earlier lines.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/log/Log.h"
#include "common/util/CheckedVector.h"
#include "tests/support/TestSupport.h"

using tw_test::ReadFileText;

namespace {

struct Elem16 {
    int32_t v[4] = {};
};
struct Elem48 {
    double d[6] = {};
};
static_assert(sizeof(Elem16) == 16 && sizeof(Elem48) == 48, "element sizes of the messages");

// Both logs on in a fresh folder, and close requests counted.
struct BadIndexRun {
    // Declared first so that the folder exists before the constructor body sets up the logs, and
    // outlives the destructor body that switches the error log off.
    tw_test::TempDir dir;
    tw_test::CloseCounter closes;
    BadIndexRun()
    {
        SetErrorLog(1, "EC_Test.txt");
        RestartErrorLog();
        CreateReportLog("Report_Test.txt");
    }
    ~BadIndexRun() { SetErrorLog(0, ""); }
    void ExpectLogged(const std::string& lines)
    {
        EXPECT_EQ(lines, ReadFileText("EC_Test.txt"));
        EXPECT_EQ(lines, ReadFileText("Report_Test.txt"));
    }
};

} // namespace

TEST(CheckedVector, BadIndexIsLoggedClosesAndHandsBackAScratchElement)
{
    BadIndexRun run;
    cCheckedVector<Elem16> v(3);
    v.At(0).v[0] = 7;
    Elem16& e = v.At(-1);
    // The message holds the index, the element count and the element size in bytes.
    run.ExpectLogged("err V[-1] ( 3 , 16 )\r\n");
    EXPECT_EQ(1, run.closes.Count());
    // The program carries on with an element that is none of the array's:
    // writing through it leaves element 0 alone.
    EXPECT_NE(&v.At(0), &e);
    EXPECT_EQ(0, e.v[0]);
    e.v[0] = 99;
    EXPECT_EQ(7, v.At(0).v[0]);
    // Each bad access gets a fresh one.
    EXPECT_EQ(0, v.At(3).v[0]);
    run.ExpectLogged("err V[-1] ( 3 , 16 )\r\nerr V[3] ( 3 , 16 )\r\n");
    EXPECT_EQ(2, run.closes.Count());
}

TEST(CheckedVector, EmptyArrayAndInRangeAccess)
{
    BadIndexRun run;
    cCheckedVector<Elem16> empty;
    // An empty array has no valid index, so even 0 is bad.
    EXPECT_EQ(0, empty.At(0).v[3]);
    run.ExpectLogged("err V[0] ( 0 , 16 )\r\n");
    cCheckedVector<int32_t> v{1, 2, 3};
    EXPECT_EQ(1, v.At(0));
    EXPECT_EQ(3, v.At(2));
    const cCheckedVector<int32_t>& cv = v;
    EXPECT_EQ(2, cv.At(1));
    // Still the single request from the empty array: the good reads, const one included, added
    // none.
    EXPECT_EQ(1, run.closes.Count());
    run.ExpectLogged("err V[0] ( 0 , 16 )\r\n");
    // Huge and negative indices stay bad, never wrap.
    EXPECT_EQ(0, v.At(INT32_MIN));
    EXPECT_EQ(0, v.At(INT32_MAX));
    EXPECT_EQ(3, run.closes.Count());
}

TEST(CheckedList, BadIndexIsLoggedClosesAndHandsBackADefaultElement)
{
    BadIndexRun run;
    cCheckedList<Elem48> l;
    for (int i = 0; i < 3; ++i) {
        Elem48 e;
        e.d[0] = i + 1;
        l.push_back(e);
    }
    EXPECT_EQ(3.0, l.At(2).d[0]);
    EXPECT_EQ(0, run.closes.Count());
    // Three elements have indices 0 to 2, so 3 is the first bad one.
    Elem48& bad = l.At(3);
    EXPECT_EQ(0.0, bad.d[0]);
    bad.d[0] = 5;
    EXPECT_EQ(1.0, l.At(0).d[0]);
    run.ExpectLogged("err L[3] ( 3 , 48 )\r\n");
    EXPECT_EQ(1, run.closes.Count());
    EXPECT_EQ(0.0, l.At(-2).d[0]);
    run.ExpectLogged("err L[3] ( 3 , 48 )\r\nerr L[-2] ( 3 , 48 )\r\n");
}

TEST(CheckedVector, BadIndexWithTheErrorLogOffStillReachesTheReport)
{
    BadIndexRun run;
    // Must follow the BadIndexRun, which switches the error log on.
    SetErrorLog(0, "EC_Test.txt");
    cCheckedVector<Elem16> v(1);
    v.At(1);
    EXPECT_EQ("err V[1] ( 1 , 16 )\r\n", ReadFileText("Report_Test.txt"));
    EXPECT_EQ("", ReadFileText("EC_Test.txt"));
    EXPECT_EQ(1, run.closes.Count());
}

TEST(CheckedVector, ShiftUpOpensAPlaceKeepingTheLength)
{
    BadIndexRun run;
    const struct {
        int32_t index;
        std::vector<int32_t> want;
    } cases[] = {
        {0, {1, 1, 2, 3}},
        {2, {1, 2, 3, 3}},  // the place keeps its old value until replaced
        {3, {1, 2, 3, 4}},  // the last place: nothing moves
    };
    for (const auto& c : cases) {
        cCheckedVector<int32_t> v{1, 2, 3, 4};
        // Values from the index on move up one place and the last drops out: at index 2, the 3
        // overwrites the 4.
        v.ShiftUp(c.index);
        EXPECT_EQ(c.want, v.Raw()) << c.index;
    }
    EXPECT_EQ(0, run.closes.Count());
    // A bad index is reported like any other and moves nothing.
    cCheckedVector<int32_t> v{1, 2};
    // An index equal to the length is refused too; it does not append.
    v.ShiftUp(2);
    v.ShiftUp(-1);
    EXPECT_EQ((std::vector<int32_t>{1, 2}), v.Raw());
    run.ExpectLogged("err V[2] ( 2 , 4 )\r\nerr V[-1] ( 2 , 4 )\r\n");
    EXPECT_EQ(2, run.closes.Count());
}
