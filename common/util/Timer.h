// The millisecond stopwatch, the call counters and the two frame-pacing
// checks (IsFrameTime for DirectDraw, WaitFrame for Direct3D). All read one
// clock: the multimedia timer by default; tests install a clock they drive by
// hand. The state is process-wide and shared without locks.
#pragma once
#include <cstdint>

// The clock in milliseconds; null restores the multimedia timer.
typedef uint32_t (*TimerClockFn)();
void SetTimerClock(TimerClockFn clock);
// Returns every timer, counter and pacing value to its start state.
void ResetTimers();

// Stores the current time as the stopwatch start; returns it.
uint32_t TimerStart();
// measure non-zero: stores and returns ms since TimerStart; 0: the stored value
// (initially 1).
uint32_t TimerElapsed(int measure);
// Mode 0: clears the shared counter, 0. Mode 2: 1 when the counter is 0.
// Other modes: counts one; 1 (and the counter cleared) on reaching n, else 0.
int CountEvery(int mode, uint32_t n);
// count non-zero: counts a call; once 1000 ms have passed since the second
// began, publishes the calls of that second (this call not counted) and starts
// a new one. Returns the last published count.
int CountPerSecond(int count);
// DirectDraw pacing: true when the next frame is due (fps 0: always), and
// then schedules the following one 1000 / fps ms (integer) from now.
bool IsFrameTime(uint32_t fps);

// Direct3D pacing: true when frame n of the current pacing second is due
// (start + n x 1000 / fps ms); true at once with fps 0 or outside Direct3D
// mode. With show non-zero and a font surface, the frame-rate readout is
// drawn through the renderer's hook. The caller sleeps 1 ms and asks again
// while it returns false.
bool WaitFrame(uint32_t fps, int show, const void* fontSurface);

// The renderer's part of WaitFrame: whether it runs in Direct3D mode, and the
// drawing of the readout text at (x, y) on the back buffer with 8 x 16 cells
// of the font surface. Until the renderer installs them, WaitFrame sees no
// Direct3D mode. Null removes a hook.
typedef bool (*FramePacingModeFn)();
typedef void (*FrameReadoutFn)(const void* fontSurface, int x, int y, const char* text);
void SetFramePacingHooks(FramePacingModeFn isDirect3D, FrameReadoutFn drawReadout);

// A ring of 16 frame samples (work or frame times, ms): v goes in at index;
// each time the ring fills, index goes back to 0 and average becomes the
// mean of the 16 (integer division). average keeps its value in between.
template <class Index, class Average>
void PutFrameSample(uint32_t (&samples)[16], Index& index, Average& average, uint32_t v)
{
    samples[index++] = v;
    if (index < 16)
        return;
    index = 0;
    uint64_t sum = 0;
    for (uint32_t s : samples)
        sum += s;
    average = static_cast<Average>(sum / 16);
}
