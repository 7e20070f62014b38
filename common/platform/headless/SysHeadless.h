// Controls of the headless backends (host build only): what a test scripts
// and what it reads back. The headless platform has
// - a virtual clock: while on, SysTimeMs reads it and SysSleep advances it
//   instead of sleeping, so frame pacing runs deterministically and at once;
// - scripted input: the keys held and the joysticks present, as SysKeyDown and
//   SysReadJoystick report them;
// - one record list: the headless renderer, sound device, music players and
//   the game's window-thread requests append a line for each thing drawn,
//   played or asked for (see each backend for its lines), in order;
// - the close request: SysPostClose counts and records instead of posting.
// Everything here may be called from any thread; the list takes a lock.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The virtual clock: on from the given time, or off (real time again).
void SysHeadlessSetVirtualClock(bool on, uint32_t startMs = 0);
bool SysHeadlessVirtualClockOn();
// Moves the virtual clock on by ms (nothing while it is off).
void SysHeadlessAdvanceClock(uint32_t ms);

// Scripted keyboard: a key held or released; all released.
void SysHeadlessSetKey(int vk, bool down);
void SysHeadlessReleaseAllKeys();
// Scripted joystick id: present with the reading, or absent (the default).
void SysHeadlessSetJoystick(uint32_t id, bool present, uint32_t x = 32767, uint32_t y = 32767,
                            uint32_t buttons = 0);

// The local time SysGetLocalTime reports: the one given, or (null) the
// host's again.
struct cSysLocalTime;
void SysHeadlessSetLocalTime(const cSysLocalTime* lpTime);

// The record list. Recording is off until switched on; switching it on or
// off keeps the list, Clear empties it.
void SysHeadlessSetRecording(bool on);
bool SysHeadlessRecording();
// Appends one line while recording is on (backends call it).
void SysHeadlessRecord(const std::string& line);
void SysHeadlessRecordF(const char* fmt, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;
// A copy of the lines so far; the lines so far, the list emptied.
std::vector<std::string> SysHeadlessRecords();
std::vector<std::string> SysHeadlessTakeRecords();
void SysHeadlessClearRecords();

// Close requests posted to a window since the last reset (SysPostClose of a
// non-null window; also recorded as "PostClose").
int SysHeadlessCloseCount();
void SysHeadlessResetCloseCount();
