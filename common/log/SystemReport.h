// The machine description of the report log: operating system, processor,
// memory and disk. The facts come from the backend's probes (real ones on
// Windows, plain fixed values in the host build); the lines are written by
// portable code from a small record of facts, so tests can inject values.
// The display and graphics-adapter part belongs to the renderer.
#pragma once
#include <cstdint>

#include "common/util/String.h"

// The operating-system version as the system reports it.
struct cOSVersionInfo {
    uint32_t m_dwPlatformId = 0;     // 0 Win32s, 1 Windows 9x, 2 NT
    uint32_t m_dwMajorVersion = 0;
    uint32_t m_dwMinorVersion = 0;
    uint32_t m_dwBuildNumber = 0;
    char m_szCSDVersion[128] = {};   // service-pack text (Shift-JIS)
};

// Physical, page-file and virtual memory in bytes.
struct cMemoryStatus {
    uint32_t m_dwMemoryLoad = 0;     // percent in use
    uint64_t m_ullTotalPhys = 0;
    uint64_t m_ullAvailPhys = 0;
    uint64_t m_ullTotalPageFile = 0;
    uint64_t m_ullAvailPageFile = 0;
    uint64_t m_ullTotalVirtual = 0;
    uint64_t m_ullAvailVirtual = 0;
};

// The processor record: vendor and brand texts (empty when unknown) and clock.
struct cCPUInfo {
    char m_szVendor[256] = {};
    char m_szBrand[256] = {};
    double m_dClock = 0;             // Hz
};

// Everything the machine description writes.
struct cMachineFacts {
    cString m_strOSName;             // as GetOSName gives it
    cCPUInfo m_CPU;
    cMemoryStatus m_Memory;
    int32_t m_nDiskFreeBytes = 0;    // as GetDiskFreeBytes gives it
};

// Name text, major and minor of a version by the table of known systems;
// any out pointer may be null. Unknown versions get an empty name part.
void MakeOSName(const cOSVersionInfo& version, cString* name, int* major, int* minor);
// The running system's name text and version (each out may be null). When the
// system cannot be asked, the name is empty and the version 5.1.
void GetOSName(cString* name, int* major, int* minor);
// True when the system's version (as GetOSName reports it) is at least major.minor.
bool IsOSVersionAtLeast(int major, int minor);
// The system's memory totals and free amounts.
void GetMemoryStatus(cMemoryStatus& status);
// Vendor and brand of the processor and its clock (takes about a second).
void GetCPUName(cCPUInfo& info);
// The processor clock in Hz, measured over about one second of busy waiting;
// 0 when it cannot be measured.
double GetCPUClock();
// The clock from two performance-counter intervals (c0, c1 back to back, then
// c2 after the wait), the counter frequency and the time-stamp counter before
// (t0) and after (t1): the interval less the cost of one counter read. 0 when
// the interval is not positive.
double CPUClockFromCounters(int64_t c0, int64_t c1, int64_t c2, int64_t frequency, uint64_t t0, uint64_t t1);
// Bytes free for the caller on the disk of path (null: the current drive);
// 0 when unknown; 2147483647 when the number does not fit in 31 bits.
int GetDiskFreeBytes(const char* path);
// The disk query's bytes (-1: unknown) as GetDiskFreeBytes reports them.
int DiskFreeBytesToInt(int64_t bytes);

// Fills the facts from the running system (about a second: the clock).
void GatherMachineFacts(cMachineFacts& facts);
// Appends the machine description of the facts to the report log; false when
// the report log cannot be opened.
bool WriteMachineDescription(const cMachineFacts& facts);
// GatherMachineFacts then WriteMachineDescription.
bool ReportSystem();
