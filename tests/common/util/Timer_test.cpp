#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/util/Timer.h"

namespace {

uint32_t g_now = 0;
uint32_t FakeClock() { return g_now; }

bool g_direct3D = true;
bool IsDirect3D() { return g_direct3D; }
std::vector<std::string> g_readouts;
const void* g_readoutFont = nullptr;
void DrawReadout(const void* font, int x, int y, const char* text)
{
    EXPECT_EQ(0, x);
    EXPECT_EQ(16, y);
    g_readoutFont = font;
    g_readouts.push_back(text);
}

// Time is driven by hand; every test starts from fresh timer state.
class Timers : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_now = 5000;
        g_direct3D = true;
        g_readouts.clear();
        SetTimerClock(FakeClock);
        SetFramePacingHooks(IsDirect3D, DrawReadout);
        ResetTimers();
    }
    void TearDown() override
    {
        SetTimerClock(nullptr);
        SetFramePacingHooks(nullptr, nullptr);
        ResetTimers();
    }
    // Polls like the present loop (one call per ms) and lists the release times
    // of the first n frames, relative to the first call.
    static std::vector<uint32_t> Releases(uint32_t fps, int n, bool (*check)(uint32_t))
    {
        std::vector<uint32_t> out;
        uint32_t start = g_now;
        for (int guard = 0; static_cast<int>(out.size()) < n && guard < 100000; ++guard, ++g_now)
            if (check(fps))
                out.push_back(g_now - start);
        return out;
    }
};

bool WaitFrameNoShow(uint32_t fps) { return WaitFrame(fps, 0, nullptr); }

} // namespace

TEST_F(Timers, StopwatchMeasuresAndRemembers)
{
    EXPECT_EQ(1u, TimerElapsed(0));  // before any measure
    EXPECT_EQ(5000u, TimerStart());
    g_now += 37;
    EXPECT_EQ(1u, TimerElapsed(0));
    EXPECT_EQ(37u, TimerElapsed(1));
    g_now += 10;
    EXPECT_EQ(37u, TimerElapsed(0));
    EXPECT_EQ(47u, TimerElapsed(1));
}

TEST_F(Timers, CountEveryCountsToNThenStartsAgain)
{
    std::vector<int> got;
    for (int i = 0; i < 6; ++i)
        got.push_back(CountEvery(1, 3));
    EXPECT_EQ((std::vector<int>{0, 0, 1, 0, 0, 1}), got);
    EXPECT_EQ(1, CountEvery(2, 3));
    CountEvery(1, 3);
    EXPECT_EQ(0, CountEvery(2, 3));
    EXPECT_EQ(0, CountEvery(0, 3));
    EXPECT_EQ(1, CountEvery(2, 60));
    // One counter for every caller, whatever their n.
    CountEvery(1, 60);
    EXPECT_EQ(1, CountEvery(1, 2));
}

TEST_F(Timers, CountPerSecondPublishesTheCallsOfTheLastSecond)
{
    EXPECT_EQ(0, CountPerSecond(1));  // starts the first second, counted
    g_now += 1000;
    EXPECT_EQ(1, CountPerSecond(1));  // publishes; itself not counted
    for (int i = 0; i < 59; ++i) {
        g_now += 16;
        EXPECT_EQ(1, CountPerSecond(1));
    }
    g_now += 999 - 59 * 16;
    EXPECT_EQ(1, CountPerSecond(1));  // 999 ms: still the same second
    EXPECT_EQ(1, CountPerSecond(0));
    g_now += 1;
    EXPECT_EQ(60, CountPerSecond(1));
    EXPECT_EQ(60, CountPerSecond(0));
    // A long pause publishes what the interrupted second counted.
    g_now += 5000;
    EXPECT_EQ(0, CountPerSecond(1));
}

TEST_F(Timers, IsFrameTimeSchedulesIntegerMillisecondsFromTheRelease)
{
    EXPECT_TRUE(IsFrameTime(0));
    EXPECT_TRUE(IsFrameTime(0));
    EXPECT_EQ((std::vector<uint32_t>{0, 16, 32, 48, 64}), Releases(60, 5, IsFrameTime));
    // A late frame is not caught up: the next one is 16 ms after it.
    g_now += 100;
    uint32_t late = g_now;
    EXPECT_TRUE(IsFrameTime(60));
    g_now = late + 15;
    EXPECT_FALSE(IsFrameTime(60));
    g_now = late + 16;
    EXPECT_TRUE(IsFrameTime(60));
}

TEST_F(Timers, IsFrameTimeSurvivesTheClockWrapping)
{
    g_now = 0xFFFFFFF0u;
    EXPECT_TRUE(IsFrameTime(60));
    g_now = 0xFFFFFFFFu;
    EXPECT_FALSE(IsFrameTime(60));
    g_now = 0;  // 16 ms later
    EXPECT_TRUE(IsFrameTime(60));
}

TEST_F(Timers, WaitFrameReleasesFramesAtFractionalSteps)
{
    EXPECT_TRUE(WaitFrame(0, 1, this));
    std::vector<uint32_t> r = Releases(60, 62, WaitFrameNoShow);
    // Frame n of the second at n x 16.67 ms, on the first whole millisecond.
    EXPECT_EQ((std::vector<uint32_t>{0, 17, 34, 50, 67}), std::vector<uint32_t>(r.begin(), r.begin() + 5));
    EXPECT_EQ(984u, r[59]);
    // The 60th release starts the next second at 984, so its first frame is
    // due at once; its second frame 16.67 ms after 984.
    EXPECT_EQ(985u, r[60]);
    EXPECT_EQ(1001u, r[61]);
    EXPECT_TRUE(g_readouts.empty());
}

TEST_F(Timers, WaitFrameCatchesUpWithinASecondOnly)
{
    uint32_t start = g_now;
    ASSERT_TRUE(WaitFrame(10, 0, nullptr));
    // Very late: the rest of the second's frames are all due and go at once.
    g_now = start + 1500;
    for (int i = 1; i < 10; ++i)
        EXPECT_TRUE(WaitFrame(10, 0, nullptr)) << i;
    // The next second begins at the late release, not at start + 1000.
    EXPECT_TRUE(WaitFrame(10, 0, nullptr));
    EXPECT_FALSE(WaitFrame(10, 0, nullptr));
    g_now = start + 1599;
    EXPECT_FALSE(WaitFrame(10, 0, nullptr));
    g_now = start + 1600;
    EXPECT_TRUE(WaitFrame(10, 0, nullptr));
}

TEST_F(Timers, WaitFrameOutsideDirect3DReturnsAtOnce)
{
    g_direct3D = false;
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(WaitFrame(60, 1, this));
    EXPECT_TRUE(g_readouts.empty());
    SetFramePacingHooks(nullptr, nullptr);  // no renderer at all
    EXPECT_TRUE(WaitFrame(60, 1, this));
}

TEST_F(Timers, WaitFrameReadoutAveragesSixteenSamples)
{
    int font = 0;
    // Work of 5 ms per frame and a frame count of 60 per second.
    TimerStart();
    g_now += 5;
    TimerElapsed(1);
    CountPerSecond(1);
    g_now += 1000;
    CountPerSecond(1);
    for (int i = 0; i < 60; ++i)
        CountPerSecond(1);
    g_now += 1000;
    ASSERT_EQ(60, CountPerSecond(1));
    uint32_t start = g_now;
    int released = 0;
    while (released < 17) {
        if (WaitFrame(60, 1, &font))
            ++released;
        else
            ++g_now;
    }
    ASSERT_EQ(17u, g_readouts.size());
    EXPECT_EQ(&font, g_readoutFont);
    // Until the rings fill the averages are 0; frame 16 (index 15) fills them.
    char first[128], filled[128];
    std::snprintf(first, sizeof first, "FPS-Ave 0(0)\ndwTime_OneSec %u\nnFrameCt_OneSec 1", start);
    std::snprintf(filled, sizeof filled, "FPS-Ave 60(5)\ndwTime_OneSec %u\nnFrameCt_OneSec 16", start);
    EXPECT_EQ(std::string(first), g_readouts[0]);
    EXPECT_EQ(std::string(filled), g_readouts[15]);
    EXPECT_EQ(0u, g_readouts[14].find("FPS-Ave 0(0)"));
    // Without a font surface nothing is drawn.
    g_now += 1000;
    g_readouts.clear();
    EXPECT_TRUE(WaitFrame(60, 1, nullptr));
    EXPECT_TRUE(g_readouts.empty());
}
