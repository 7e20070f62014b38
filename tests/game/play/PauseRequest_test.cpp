// The pause request of a blocking command: which waits lock the keys at
// their start, and the frame on which each kind of wait ends. The pause loop
// and the program's close in every order in which the game thread and the
// window thread can meet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/play/PauseThread.h"

namespace {

// Frames (1 first) until CountFrame ends the wait, with the confirm button
// pressed anew on the frames listed; 0 when it did not end within limit.
int EndingFrame(cPauseRequest r, const std::vector<int>& presses, int limit = 200)
{
    for (int f = 1; f <= limit; ++f) {
        bool pressed = false;
        for (int p : presses)
            pressed = pressed || p == f;
        if (r.CountFrame(pressed))
            return f;
    }
    return 0;
}

} // namespace

TEST(PauseRequest, OnlyAMessagesFirstKeyWaitLocksTheKeys)
{
    const struct {
        int32_t mode, keyWait, frames, immediate, lock;
    } cases[] = {
        {kPauseMessage, 1, 0, 0, kPauseLockFrames},
        {kPauseMessage, 1, 0, 1, 0},  // the next message of a conversation
        {kPauseMessage, 0, 30, 0, 0},
        {kPauseGameWait, 1, 0, 0, 0},
        {kPauseExtend, 0, 30, 0, 0},
        {3, 1, 0, 0, 0},  // a picture's key wait
    };
    for (const auto& c : cases) {
        cPauseRequest r;
        r.m_nExtra = 7;
        r.Set(c.mode, c.keyWait, c.frames, c.immediate);
        EXPECT_EQ(c.lock, r.m_nLockFrames) << c.mode << " " << c.keyWait << " " << c.immediate;
        EXPECT_EQ(c.mode, r.m_nMode);
        EXPECT_EQ(c.keyWait, r.m_bKeyWait);
        EXPECT_EQ(c.frames, r.m_nFrames);
        EXPECT_EQ(0, r.m_nExtra);
    }
}

TEST(PauseRequest, WaitsEndOnTheirFrame)
{
    const struct {
        const char* what;
        int32_t mode, keyWait, frames, immediate;
        std::vector<int> presses;
        int ends;  // frame on which CountFrame ends the wait (0: never)
    } cases[] = {
        // A wait of n frames shows n frames and ends on the next one.
        {"a game wait of 60 frames", kPauseGameWait, 0, 60, 0, {}, 61},
        {"a game wait of 0 frames", kPauseGameWait, 0, 0, 0, {}, 1},
        {"keys do not end a timed wait", kPauseMessage, 0, 3, 0, {1, 2}, 4},
        {"the lock frames ignore presses", kPauseMessage, 1, 0, 0, {1, 5, 10, 14}, 14},
        {"the first press after the lock", kPauseMessage, 1, 0, 0, {11}, 11},
        {"an immediate message has no lock", kPauseMessage, 1, 0, 1, {1}, 1},
        {"a key wait never ends by itself", kPauseMessage, 1, 0, 1, {}, 0},
    };
    for (const auto& c : cases) {
        cPauseRequest r;
        r.Set(c.mode, c.keyWait, c.frames, c.immediate);
        EXPECT_EQ(c.ends, EndingFrame(r, c.presses)) << c.what;
    }
}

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
