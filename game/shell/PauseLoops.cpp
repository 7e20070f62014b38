#include "game/shell/PauseLoops.h"

#include <atomic>
#include <cstdint>

namespace {
// One value for the loop and the close, changed only by compare-and-swap:
// whichever thread comes second sees what the first did, so a close is never
// lost between a loop's end and its release, nor left over for the next loop.
enum ePauseState : int32_t {
    kNoLoop,        // no loop runs
    kLoopRuns,      // a loop runs
    kLoopAsked,     // a loop runs and a close came for it
    kClosing,       // the program closes: no loop starts any more
};
std::atomic<int32_t> g_state{kNoLoop};
} // namespace

bool BeginPauseLoop()
{
    int32_t expected = kNoLoop;
    return g_state.compare_exchange_strong(expected, kLoopRuns);
}

bool EndPauseLoop()
{
    int32_t now = g_state.load();
    for (;;) {
        if (now == kClosing)
            return true;
        if (g_state.compare_exchange_weak(now, kNoLoop))
            return now == kLoopAsked;
    }
}

bool AskPauseLoopToClose()
{
    int32_t now = g_state.load();
    for (;;) {
        if (now == kLoopAsked)
            return true;
        if (now == kClosing)
            return false;
        const int32_t next = now == kLoopRuns ? kLoopAsked : kClosing;
        if (g_state.compare_exchange_weak(now, next))
            return next == kLoopAsked;
    }
}

void ClosePauseLoops() { g_state = kClosing; }

bool PauseCloseAsked()
{
    const int32_t now = g_state.load();
    return now == kLoopAsked || now == kClosing;
}

void ResetPauseLoops() { g_state = kNoLoop; }
