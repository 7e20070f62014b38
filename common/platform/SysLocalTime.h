// Platform seam of the local date and time (the save date of a story slot).
// Windows: GetLocalTime. Headless: the host's local time, or a time a test
// sets (common/platform/headless/SysHeadless.h).
#pragma once
#include <cstdint>

// The local time as the system's date-and-time structure lays it out: year,
// month, day of week (0 Sunday), day, hour, minute, second, millisecond.
struct cSysLocalTime {
    uint16_t wYear, wMonth, wDayOfWeek, wDay, wHour, wMinute, wSecond, wMilliseconds;
};
cSysLocalTime SysGetLocalTime();
