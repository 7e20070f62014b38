#include <gtest/gtest.h>

#include "common/util/Random.h"

// The sequences of the formula (seed 1 gives the well-known 41, 18467, ...
// of the Windows C library), and the wrap-around of the state.
TEST(RandomTest, SequencesFollowTheFormula)
{
    struct Case {
        uint32_t seed;
        int32_t values[5];
    };
    const Case cases[] = {
        {1, {41, 18467, 6334, 26500, 19169}},
        {12345, {7584, 19164, 25795, 22125, 5828}},
        {0, {38, 7719, 21238, 2437, 8855}},
    };
    for (const Case& c : cases) {
        RandSeed(c.seed);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(c.values[i], Rand()) << "seed " << c.seed << " value " << i;
    }
    // The state wraps at 32 bits, and the result never leaves 0..32767.
    RandSeed(0xFFFFFFFFu);
    EXPECT_EQ(0xFFFFFFFFu * 214013u + 2531011u, (Rand(), RandState()));
    RandSeed(7);
    for (int i = 0; i < 100000; ++i) {
        int32_t v = Rand();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, kRandMax);
    }
}

TEST(RandomTest, TheSameSeedGivesTheSameRun)
{
    RandSeed(2024);
    int32_t first[50];
    for (int32_t& v : first)
        v = Rand();
    const uint32_t end = RandState();
    RandSeed(2024);
    for (int32_t v : first)
        EXPECT_EQ(v, Rand());
    EXPECT_EQ(end, RandState());
}
