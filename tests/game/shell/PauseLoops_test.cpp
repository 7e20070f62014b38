// The nested frame loops and the program's close in every order in which the
// game thread and the window thread can meet.
#include <gtest/gtest.h>

#include <string>

#include "game/shell/PauseLoops.h"

TEST(PauseLoops, ACloseReachesTheProgramExactlyOnceInEveryOrder)
{
    // Steps: B the game thread begins a loop, E it lets the ended loop go,
    // C the window thread's close, Z the window's close at the program's end.
    const struct {
        const char* steps;
        const char* answers;  // per step: 1 true, 0 false
        bool askedAfter;      // a loop would see a close after the last step
    } cases[] = {
        {"BE", "10", false},    // a wait without a close
        {"BCE", "111", false},  // a close while the loop runs: the command takes it
        {"BECB", "1000", true}, // a close after the loop was let go: the program
                                // closes now and no loop begins after it
        {"CB", "00", true},     // a close before a command begins its wait
        {"BCCE", "1111", false},  // a second close while the first is pending
        {"BCEBE", "11110", false},  // taken once: the next wait runs as usual
        {"BZE", "1-1", true},   // the program's end while a loop runs
        {"ZB", "-0", true},
    };
    for (const auto& c : cases) {
        ResetPauseLoops();
        std::string got;
        for (const char* p = c.steps; *p; ++p) {
            switch (*p) {
            case 'B': got += BeginPauseLoop() ? '1' : '0'; break;
            case 'E': got += EndPauseLoop() ? '1' : '0'; break;
            case 'C': got += AskPauseLoopToClose() ? '1' : '0'; break;
            default:
                ClosePauseLoops();
                got += '-';
                break;
            }
        }
        EXPECT_EQ(c.answers, got) << c.steps;
        EXPECT_EQ(c.askedAfter, PauseCloseAsked()) << c.steps;
    }
    ResetPauseLoops();
}
