/*
 * Measures time in milliseconds and paces frames: a stopwatch, a counter of calls, a
 * calls-per-second figure and two frame limiters. They share one state without a lock, and read
 * either the installed clock or the system's. The limiters return at once, so the caller polls
 * them until they give true. WaitFrame's readout only reads the stopwatch and the per-second
 * figure; other calls must keep both up to date.
 */
#include "common/util/Timer.h"

#include "common/platform/Sys.h"
#include "common/util/String.h"

namespace {

TimerClockFn g_clock = nullptr;
FramePacingModeFn g_isDirect3D = nullptr;
FrameReadoutFn g_drawReadout = nullptr;

// A ring of frame samples whose average is taken each time it fills.
struct SampleRing {
    uint32_t samples[16];
    uint32_t index;
    uint32_t average;
    void Put(uint32_t v) { PutFrameSample(samples, index, average, v); }
};

struct TimerState {
    uint32_t watchStart;
    uint32_t watchValue;
    uint32_t everyCount;
    bool secondStarted;
    uint32_t secondStart;
    int secondCalls;
    int secondPublished;
    bool frameStarted;
    uint32_t nextFrame;
    bool pacingStarted;
    uint32_t pacingStart;
    uint32_t pacingFrames;
    SampleRing fpsRing;
    SampleRing watchRing;
    // Set when a frame passes with the readout on and cleared by the next poll, so each such frame
    // adds one sample however often WaitFrame is polled.
    bool sampleReady;
};

TimerState Fresh()
{
    TimerState s = {};
    s.watchValue = 1;
    s.sampleReady = true;
    return s;
}

TimerState g = Fresh();

uint32_t Now() { return g_clock ? g_clock() : SysTimeMs(); }

// The clock wraps after 49.7 days; differences stay right across the wrap.
bool Before(uint32_t a, uint32_t b) { return static_cast<int32_t>(a - b) < 0; }

} // namespace

void SetTimerClock(TimerClockFn clock) { g_clock = clock; }

// The clock and the pacing hooks are kept; only the measurements start over.
void ResetTimers() { g = Fresh(); }

void SetFramePacingHooks(FramePacingModeFn isDirect3D, FrameReadoutFn drawReadout)
{
    g_isDirect3D = isDirect3D;
    g_drawReadout = drawReadout;
}

uint32_t TimerStart()
{
    g.watchStart = Now();
    return g.watchStart;
}

uint32_t TimerElapsed(int measure)
{
    if (measure)
        g.watchValue = Now() - g.watchStart;
    return g.watchValue;
}

// Mode 0 restarts the count, mode 2 asks without counting, and other modes count. With n = 3 the
// counting calls give 0, 0, 1; mode 2 gives 1 right after a restart or a hit.
int CountEvery(int mode, uint32_t n)
{
    if (mode == 0) {
        g.everyCount = 0;
        return 0;
    }
    if (mode == 2)
        return g.everyCount == 0 ? 1 : 0;
    ++g.everyCount;
    if (g.everyCount >= n) {
        g.everyCount = 0;
        return 1;
    }
    return 0;
}

int CountPerSecond(int count)
{
    if (!count)
        return g.secondPublished;
    uint32_t now = Now();
    if (!g.secondStarted) {
        g.secondStarted = true;
        g.secondStart = now;
    }
    // A second closes only on a counting call, so the published figure stays 0 until the first has
    // passed.
    if (now - g.secondStart >= 1000) {
        g.secondPublished = g.secondCalls;
        g.secondStart = now;
        g.secondCalls = 0;
    } else {
        ++g.secondCalls;
    }
    return g.secondPublished;
}

bool IsFrameTime(uint32_t fps)
{
    if (fps == 0)
        return true;
    uint32_t now = Now();
    if (!g.frameStarted) {
        g.frameStarted = true;
        g.nextFrame = now;
    }
    if (Before(now, g.nextFrame))
        return false;
    // Set from now rather than from the old due time, so a late frame is not followed by a burst.
    g.nextFrame = now + 1000 / fps;
    return true;
}

bool WaitFrame(uint32_t fps, int show, const void* fontSurface)
{
    if (fps == 0 || !g_isDirect3D || !g_isDirect3D())
        return true;
    bool readout = show && fontSurface;
    if (readout && g.sampleReady) {
        g.sampleReady = false;
        g.watchRing.Put(TimerElapsed(0));
        g.fpsRing.Put(static_cast<uint32_t>(CountPerSecond(0)));
    }
    uint32_t now = Now();
    if (!g.pacingStarted) {
        g.pacingStarted = true;
        g.pacingStart = now;
    }
    // Counted from the start of the batch, so fractions do not add up: at 60 fps, with 3 frames
    // passed, the next is due about 50 ms after pacingStart. After a delay, frames pass back to
    // back until they catch up or the batch ends.
    double due = static_cast<double>(g.pacingFrames) * (1000.0 / fps);
    if (static_cast<double>(static_cast<int32_t>(now - g.pacingStart)) < due)
        return false;
    if (++g.pacingFrames >= fps) {
        g.pacingFrames = 0;
        g.pacingStart = now;
    }
    if (readout) {
        if (g_drawReadout) {
            cString text;
            text.Format("FPS-Ave %u(%u)\ndwTime_OneSec %u\nnFrameCt_OneSec %u", g.fpsRing.average,
                        g.watchRing.average, g.pacingStart, g.pacingFrames);
            // The text lives only for this call.
            g_drawReadout(fontSurface, 0, 16, text.c_str());
        }
        g.sampleReady = true;
    }
    return true;
}
