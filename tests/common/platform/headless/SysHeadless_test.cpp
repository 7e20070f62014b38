// The scripted side of the headless platform: the virtual clock, scripted
// keys and joysticks, the record list and the close count.
#include <gtest/gtest.h>

#include <thread>

#include "common/platform/Sys.h"
#include "common/platform/SysInput.h"
#include "common/platform/headless/SysHeadless.h"
#include "common/util/Timer.h"

// Each test sets the headless platform's shared state by hand, reads it back through the ordinary
// Sys calls and undoes its settings at the end, so that the next test does not inherit them.
TEST(SysHeadless, TheVirtualClockMovesOnlyBySleepsAndByHand)
{
    SysHeadlessSetVirtualClock(true, 1000);
    EXPECT_EQ(1000u, SysTimeMs());
    SysSleep(16);
    EXPECT_EQ(1016u, SysTimeMs());
    SysHeadlessAdvanceClock(4);
    EXPECT_EQ(1020u, SysTimeMs());
    // Frame pacing on it: due frames come 16 ms apart without real waiting.
    ResetTimers();
    int waits = 0;
    // The answer is ignored: this call only gives the loop its starting point. 1000 / 60 cut to
    // whole milliseconds is 16, hence 16 sleeps of 1 ms.
    IsFrameTime(60);
    while (!IsFrameTime(60)) {
        SysSleep(1);
        ++waits;
    }
    EXPECT_EQ(16, waits);
    ResetTimers();
    // Off: real time again, and the hand no longer moves it.
    SysHeadlessSetVirtualClock(false);
    const uint32_t a = SysTimeMs();
    SysHeadlessAdvanceClock(100000);
    // Had the advance counted, the difference would be at least 100000; the bound of 50000 leaves
    // room for a slow machine.
    EXPECT_LT(SysTimeMs() - a, 50000u);
}

TEST(SysHeadless, ScriptedKeysAndJoysticks)
{
    SysHeadlessReleaseAllKeys();
    EXPECT_FALSE(SysKeyDown('Z'));
    SysHeadlessSetKey('Z', true);
    SysHeadlessSetKey(0x25, true);
    EXPECT_TRUE(SysKeyDown('Z'));
    EXPECT_TRUE(SysKeyDown(0x25));
    SysHeadlessSetKey('Z', false);
    EXPECT_FALSE(SysKeyDown('Z'));
    // 0x25 is still held here, so this shows that the release reaches keys not let go one by one.
    SysHeadlessReleaseAllKeys();
    EXPECT_FALSE(SysKeyDown(0x25));

    cSysJoystick j;
    EXPECT_FALSE(SysReadJoystick(0, &j));
    SysHeadlessSetJoystick(0, true, 0, 65535, 5);
    ASSERT_TRUE(SysReadJoystick(0, &j));
    EXPECT_EQ(0u, j.dwX);
    EXPECT_EQ(65535u, j.dwY);
    EXPECT_EQ(5u, j.dwButtons);
    EXPECT_FALSE(SysReadJoystick(1, &j));
    SysHeadlessSetJoystick(0, false);
    EXPECT_FALSE(SysReadJoystick(0, &j));
}

TEST(SysHeadless, TheRecordListAndCloseRequests)
{
    SysHeadlessClearRecords();
    SysHeadlessSetRecording(false);
    SysHeadlessRecord("not kept");
    SysHeadlessSetRecording(true);
    SysHeadlessRecordF("line %d", 1);
    // From another thread too.
    std::thread t([] { SysHeadlessRecord("line 2"); });
    t.join();
    EXPECT_EQ((std::vector<std::string>{"line 1", "line 2"}), SysHeadlessRecords());
    EXPECT_EQ((std::vector<std::string>{"line 1", "line 2"}), SysHeadlessTakeRecords());
    EXPECT_TRUE(SysHeadlessRecords().empty());

    SysHeadlessResetCloseCount();
    SysPostClose(nullptr);
    EXPECT_EQ(0, SysHeadlessCloseCount());
    SysPostClose(reinterpret_cast<HWND>(static_cast<uintptr_t>(8)));
    EXPECT_EQ(1, SysHeadlessCloseCount());
    // One entry for two calls: the null window is neither counted nor recorded.
    EXPECT_EQ(std::vector<std::string>{"PostClose"}, SysHeadlessTakeRecords());
    SysHeadlessSetRecording(false);
    SysHeadlessResetCloseCount();
}
