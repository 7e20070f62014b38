// The local time of the headless platform: the host's, or the one a test set.
#include <ctime>
#include <mutex>

#include "common/platform/SysLocalTime.h"
#include "common/platform/headless/SysHeadless.h"

namespace {
std::mutex g_timeLock;
bool g_fixed = false;
cSysLocalTime g_time{};
}

void SysHeadlessSetLocalTime(const cSysLocalTime* lpTime)
{
    std::lock_guard<std::mutex> hold(g_timeLock);
    // After null the old g_time stays but is no longer read.
    g_fixed = lpTime != nullptr;
    if (lpTime)
        g_time = *lpTime;
}

cSysLocalTime SysGetLocalTime()
{
    {
        // The inner block frees the lock before the host's clock is asked.
        std::lock_guard<std::mutex> hold(g_timeLock);
        if (g_fixed)
            return g_time;
    }
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    // Fills the caller's own structure, where localtime would share one between threads.
    localtime_r(&now, &t);
    // tm_year counts from 1900 and tm_mon from 0: 124 and 0 become 2024 and 1. time() gives whole
    // seconds, hence 0 milliseconds.
    return {static_cast<uint16_t>(t.tm_year + 1900), static_cast<uint16_t>(t.tm_mon + 1),
            static_cast<uint16_t>(t.tm_wday), static_cast<uint16_t>(t.tm_mday), static_cast<uint16_t>(t.tm_hour),
            static_cast<uint16_t>(t.tm_min), static_cast<uint16_t>(t.tm_sec), 0};
}
