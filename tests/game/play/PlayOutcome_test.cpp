// The play's outcome: which asked end stays, the time limit's count-down
// and its bounds, and the clear's places in the ranking lists.
#include "game/play/PlayOutcome.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// A command's end set outright stays until the next stage; an answer asked
// later stays only where none is waiting (a command giving nothing never
// takes back a clear or a death).
TEST(PlayOutcome, TheFirstAskedEndStays)
{
    struct Step {
        bool set;  // set outright, else asked
        int32_t request;
    };
    const struct {
        const char* what;
        std::vector<Step> steps;
        int32_t end;
    } cases[] = {
        {"nothing asked", {}, 0},
        {"an answer of nothing", {{false, 0}}, 0},
        {"a clear asked", {{false, 1}}, 1},
        {"a death after a clear", {{false, 1}, {false, 2}}, 1},
        {"nothing after a death", {{false, 2}, {false, 0}}, 2},
        {"a clear command after a death", {{false, 2}, {true, 1}}, 1},
        {"a death asked after a clear command", {{true, 1}, {false, 2}}, 1},
    };
    for (const auto& c : cases) {
        cPlayOutcome o;
        o.SetNextArea(4);
        for (const Step& s : c.steps)
            s.set ? o.SetEnd(s.request) : o.AskEnd(s.request);
        EXPECT_EQ(c.end, o.EndRequest()) << c.what;
        o.StartStage();
        EXPECT_EQ(0, o.EndRequest()) << c.what;
        EXPECT_EQ(0, o.NextArea()) << c.what;
    }
}

// A stage with a limit counts it down to 0 and no further; one without
// shows 999 and the status reads 0; a raise stops at 999.
TEST(PlayOutcome, TheTimeLimitRunsOutAtZeroAndStopsAt999)
{
    const struct {
        const char* what;
        bool on;
        int32_t limit, delta;
        bool ranOut;
        int32_t after, shown;
    } cases[] = {
        {"a second passes", true, 10, -1, false, 9, 9},
        {"the last second", true, 1, -1, true, 0, 0},
        {"below zero", true, 1, -5, true, 0, 0},
        {"a raise", true, 990, 5, false, 995, 995},
        {"a raise past the top", true, 990, 50, false, 999, 999},
        {"no limit shows 999 and reads 0", false, 10, 0, false, 999, 0},
    };
    for (const auto& c : cases) {
        cPlayOutcome o;
        o.StartTimeLimit(c.on, c.limit);
        EXPECT_EQ(!c.on, o.TimeLimitOff()) << c.what;
        if (c.delta != 0)
            EXPECT_EQ(c.ranOut, o.ChangeTimeLimit(c.delta)) << c.what;
        EXPECT_EQ(c.after, o.TimeLimit()) << c.what;
        EXPECT_EQ(c.shown, o.ShownTimeLimit()) << c.what;
    }
}

// A clear starts unranked in every list; any place ranks it; a category
// outside the lists has no place and no value and changes nothing.
TEST(PlayOutcome, APlaceInAnyListRanksTheClear)
{
    const struct {
        const char* what;
        std::vector<int32_t> places;  // by category, -1 none
        bool ranked;
    } cases[] = {
        {"no place", {-1, -1, -1, -1, -1}, false},
        {"the first place of the score", {0, -1, -1, -1, -1}, true},
        {"a place in the last list", {-1, -1, -1, -1, 9}, true},
    };
    const int32_t values[] = {100, 20, 300, 4, 5};
    for (const auto& c : cases) {
        cPlayOutcome o;
        EXPECT_EQ(std::vector<int32_t>(5, 0), o.Places()) << c.what;
        o.SetResultShown(true);
        o.StartClear();
        EXPECT_FALSE(o.ResultShown()) << c.what;
        EXPECT_EQ(std::vector<int32_t>(5, -1), o.Places()) << c.what;
        o.SetValues(values, 5);
        for (int32_t i = 0; i < 5; ++i)
            o.SetPlace(i, c.places[static_cast<size_t>(i)]);
        o.SetPlace(5, 1);
        o.SetPlace(-1, 1);
        EXPECT_EQ(c.ranked, o.Ranked()) << c.what;
        EXPECT_EQ(c.places, o.Places()) << c.what;
        EXPECT_EQ(-1, o.Place(5)) << c.what;
        EXPECT_EQ(-1, o.Place(-1)) << c.what;
        EXPECT_EQ(300, o.Value(2)) << c.what;
        EXPECT_EQ(0, o.Value(5)) << c.what;
        o.StartSession();
        EXPECT_EQ(std::vector<int32_t>(5, 0), o.Places()) << c.what;
        EXPECT_EQ(0, o.Value(0)) << c.what;
    }
}
} // namespace
