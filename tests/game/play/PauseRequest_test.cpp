// The pause request of a blocking command: which waits lock the keys at
// their start, and the frame on which each kind of wait ends.
#include <gtest/gtest.h>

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

