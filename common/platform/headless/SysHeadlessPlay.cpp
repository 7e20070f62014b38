// The scripted side of the headless platform: virtual clock, keys and
// joysticks, the record list and the close count.
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <map>
#include <mutex>
#include <set>

#include "common/platform/SysInput.h"
#include "common/platform/headless/SysHeadlessLocal.h"

namespace {

std::atomic<bool> g_clockOn{false};
std::atomic<uint32_t> g_clock{0};

std::mutex g_lock;  // keys, joysticks and the list
std::set<int> g_keys;
std::map<uint32_t, cSysJoystick> g_joysticks;
bool g_recording = false;
std::vector<std::string> g_records;
std::atomic<int> g_closes{0};

} // namespace

void SysHeadlessSetVirtualClock(bool on, uint32_t startMs)
{
    // The time is stored before the flag, so a thread that sees the clock newly switched on reads
    // startMs and not a time left from an earlier run.
    g_clock = startMs;
    g_clockOn = on;
}

bool SysHeadlessVirtualClockOn() { return g_clockOn; }

void SysHeadlessAdvanceClock(uint32_t ms)
{
    // An atomic add, so sleeps on several threads all count. The sum wraps at 32 bits: 4294967290
    // plus 10 gives 4.
    if (g_clockOn)
        g_clock.fetch_add(ms);
}

bool SysHeadlessVirtualTime(uint32_t* lpMs)
{
    // *lpMs stays unwritten while the clock is off, so the caller must go by the result.
    if (!g_clockOn)
        return false;
    *lpMs = g_clock;
    return true;
}

void SysHeadlessSetKey(int vk, bool down)
{
    std::lock_guard<std::mutex> hold(g_lock);
    // A set holds a key once: two presses in a row need only one release.
    if (down)
        g_keys.insert(vk);
    else
        g_keys.erase(vk);
}

void SysHeadlessReleaseAllKeys()
{
    std::lock_guard<std::mutex> hold(g_lock);
    g_keys.clear();
}

void SysHeadlessSetJoystick(uint32_t id, bool present, uint32_t x, uint32_t y, uint32_t buttons)
{
    std::lock_guard<std::mutex> hold(g_lock);
    if (!present) {
        g_joysticks.erase(id);
        return;
    }
    // Makes the entry when the joystick is new; all three fields are then overwritten, so nothing
    // of an earlier reading remains.
    cSysJoystick& j = g_joysticks[id];
    j.dwX = x;
    j.dwY = y;
    j.dwButtons = buttons;
}

bool SysKeyDown(int vk)
{
    std::lock_guard<std::mutex> hold(g_lock);
    return g_keys.count(vk) != 0;
}

bool SysReadJoystick(uint32_t id, cSysJoystick* lpState)
{
    std::lock_guard<std::mutex> hold(g_lock);
    auto it = g_joysticks.find(id);
    if (!lpState || it == g_joysticks.end())
        return false;
    *lpState = it->second;
    return true;
}

void SysHeadlessSetRecording(bool on)
{
    std::lock_guard<std::mutex> hold(g_lock);
    g_recording = on;
}

bool SysHeadlessRecording()
{
    std::lock_guard<std::mutex> hold(g_lock);
    return g_recording;
}

void SysHeadlessRecord(const std::string& line)
{
    std::lock_guard<std::mutex> hold(g_lock);
    if (g_recording)
        g_records.push_back(line);
}

void SysHeadlessRecordF(const char* fmt, ...)
{
    // Skips the formatting while recording is off. The lock is free again after this call, as it
    // must be: SysHeadlessRecord takes it anew, and the mutex is not recursive.
    if (!SysHeadlessRecording())
        return;
    char buf[1024];
    va_list args;
    va_start(args, fmt);
    // A longer line is cut to 1023 characters and the closing NUL.
    std::vsnprintf(buf, sizeof buf, fmt, args);
    va_end(args);
    SysHeadlessRecord(buf);
}

std::vector<std::string> SysHeadlessRecords()
{
    std::lock_guard<std::mutex> hold(g_lock);
    return g_records;
}

std::vector<std::string> SysHeadlessTakeRecords()
{
    std::lock_guard<std::mutex> hold(g_lock);
    std::vector<std::string> out;
    // Taking and emptying are one step under the lock, so no line another thread adds is lost, as
    // it could be between SysHeadlessRecords and SysHeadlessClearRecords.
    out.swap(g_records);
    return out;
}

void SysHeadlessClearRecords()
{
    std::lock_guard<std::mutex> hold(g_lock);
    g_records.clear();
}

void SysHeadlessNoteClose()
{
    // Counted even while recording is off; the line below is then dropped.
    g_closes.fetch_add(1);
    SysHeadlessRecord("PostClose");
}

int SysHeadlessCloseCount() { return g_closes; }
void SysHeadlessResetCloseCount() { g_closes = 0; }
