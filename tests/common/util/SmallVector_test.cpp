/*
 * Runs one chain of changes on a small vector and on a std::vector side by side, and compares the
 * two after each step. The chain grows past the 14 inline elements, shrinks back below them, and
 * copies and moves the list in both states. A second test asks for elements outside the list and
 * checks the report lines, the returned element and that the list stays unchanged.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/log/Log.h"
#include "common/util/SmallVector.h"
#include "tests/support/TestSupport.h"

namespace {

using cFlags = cSmallVector<int8_t, 14>;

// Each step done to the list and to a std::vector beside it.
struct Step {
    const char* name;
    std::function<void(cFlags&, std::vector<int8_t>&)> apply;
};

} // namespace

// Lists that cross the inline length in both directions, and copies, moves and
// self-assignments of inline and heap lists, hold what a std::vector holds.
TEST(SmallVector, HoldsWhatAVectorHoldsAcrossTheInlineLength)
{
    // Order matters, as each step works on what the last one left: 11 elements, then 14, 15, 16
    // and 37. At(14) is valid only because the step before made 15. Pushing an own element passes
    // a reference into storage that growing may replace, so its value must survive that. Steps
    // that ignore the vector must leave the list's contents as they were.
    const Step steps[] = {
        {"resize 11 of 1", [](cFlags& s, std::vector<int8_t>& v) { s.resize(11, 1); v.resize(11, 1); }},
        {"push to 14", [](cFlags& s, std::vector<int8_t>& v) { for (int8_t i = 0; i < 3; ++i) { s.push_back(i); v.push_back(i); } }},
        {"push to 15 (heap)", [](cFlags& s, std::vector<int8_t>& v) { s.push_back(9); v.push_back(9); }},
        {"push its own element", [](cFlags& s, std::vector<int8_t>& v) { s.push_back(s.At(14)); v.push_back(v[14]); }},
        {"resize 37 of 2", [](cFlags& s, std::vector<int8_t>& v) { s.resize(37, 2); v.resize(37, 2); }},
        {"write 36", [](cFlags& s, std::vector<int8_t>& v) { s.At(36) = 5; v[36] = 5; }},
        {"copy of heap", [](cFlags& s, std::vector<int8_t>&) { cFlags c(s); s = c; }},
        {"self-assign heap", [](cFlags& s, std::vector<int8_t>&) { cFlags& r = s; s = r; }},
        {"move of heap", [](cFlags& s, std::vector<int8_t>&) { cFlags m(std::move(s)); EXPECT_TRUE(s.empty()); s = std::move(m); }},
        {"shrink to 13 (inline)", [](cFlags& s, std::vector<int8_t>& v) { s.resize(13); v.resize(13); }},
        {"copy of inline", [](cFlags& s, std::vector<int8_t>&) { cFlags c = s; s.clear(); s = c; }},
        {"move of inline", [](cFlags& s, std::vector<int8_t>&) { cFlags m; m = std::move(s); s = std::move(m); }},
        {"from a checked vector of 20", [](cFlags& s, std::vector<int8_t>& v) { s = cCheckedVector<int8_t>(20, 3); v.assign(20, 3); }},
        {"from a checked vector of 2", [](cFlags& s, std::vector<int8_t>& v) { s = cCheckedVector<int8_t>{4, 5}; v = {4, 5}; }},
        {"a list of 3", [](cFlags& s, std::vector<int8_t>& v) { s = {6, 7, 8}; v = {6, 7, 8}; }},
        {"clear", [](cFlags& s, std::vector<int8_t>& v) { s.clear(); v.clear(); }},
        {"resize 0", [](cFlags& s, std::vector<int8_t>& v) { s.resize(0); v.resize(0); }},
    };
    cFlags s;
    std::vector<int8_t> v;
    for (const Step& st : steps) {
        st.apply(s, v);
        EXPECT_EQ(v, s.Values()) << st.name;
        EXPECT_EQ(static_cast<int32_t>(v.size()), s.Count()) << st.name;
        EXPECT_EQ(v.empty(), s.empty()) << st.name;
        // Built directly at the final size, while s may have reached it from the heap, as at 13
        // after 37. Equality must depend on the elements, not on how the list got there.
        cFlags same(v.size());
        std::copy(v.begin(), v.end(), same.begin());
        EXPECT_TRUE(s == same) << st.name;
        // An empty list has no last element to change; the index would be -1.
        if (!v.empty()) {
            // Flipping one bit always gives a different value, so a single differing element at
            // the very end has to make the lists unequal.
            same.At(same.Count() - 1) ^= 1;
            EXPECT_TRUE(s != same) << st.name;
        }
    }
    // Kept inside, a list costs no more than its elements and its length.
    static_assert(sizeof(cFlags) == 16, "14 flags and a length");
}

TEST(SmallVector, BadIndexIsReportedAndHandsBackAScratchElement)
{
    tw_test::TempDir dir;
    tw_test::CloseCounter closes;
    CreateReportLog("Report_Test.txt");
    cFlags s(3, 7);
    // Valid indices are 0 to 2, so 3 is the first bad one. The reference can still be written to,
    // and the 1 stored through it must not reach the list.
    int8_t& e = s.At(3);
    e = 1;
    EXPECT_EQ((std::vector<int8_t>{7, 7, 7}), s.Values());
    // Reads 0 although 1 was just written through the other bad reference, so that earlier write
    // does not show up here.
    EXPECT_EQ(0, s.At(-1));
    EXPECT_EQ(2, closes.Count());
    // One line for each bad access, in order, with the index as it was asked for: -1 stays
    // negative.
    EXPECT_EQ("err V[3] ( 3 , 1 )\r\nerr V[-1] ( 3 , 1 )\r\n", tw_test::ReadFileText("Report_Test.txt"));
}
