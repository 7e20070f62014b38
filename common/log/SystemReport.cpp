/*
 * Collects the system's version, processor, memory and free disk space into one record and writes
 * it as a block of text to the report log. ReportSystem runs the two halves in turn:
 * GatherMachineFacts fills the record through the backend's probes, and WriteMachineDescription
 * formats it without asking the system anything. The conversions between them (version to name,
 * counters to clock, bytes to int) are pure functions of their arguments, so they give the same
 * result on either backend.
 */
#include "common/log/SystemReport.h"

#include "common/log/Log.h"
#include "common/log/MachineProbe.h"
#include "common/platform/Sys.h"

namespace {

struct OSName {
    uint32_t platform;
    int major;  // -1: any
    int minor;  // -1: any
    const char* name;
};

// Windows' own version table; later systems have no name of their own here.
const OSName kOSNames[] = {
    {1, -1, 0, "Windows 95"},
    {1, -1, 10, "Windows 98"},
    {1, -1, 90, "Windows Me"},
    {2, 3, -1, "Windows NT 3.51"},
    {2, 4, -1, "Windows NT 4.0"},
    {2, 5, 0, "Windows 2000"},
    {2, 5, 1, "Windows XP"},
    {2, 5, 2, "Windows XP Professional x64 Edition ?"},
    {2, 6, 0, "Windows Vista"},
    {2, 6, 1, "Windows 7"},
};

// A double as an int for "%d", 0 when it does not fit (no undefined conversion).
int ToIntOrZero(double v)
{
    // The test is negated so that NaN, which fails both comparisons, also gives 0.
    if (!(v >= -2147483648.0 && v < 2147483648.0))
        return 0;
    return static_cast<int>(v);
}

double Megabytes(uint64_t bytes) { return static_cast<double>(bytes) / 1048576.0; }

} // namespace

// The numbers go out even when no row matches: platform 2, version 6.2 gives 6 and 2 with an empty
// name part. A platform id above 2 keeps the preset 5.1.
void MakeOSName(const cOSVersionInfo& v, cString* name, int* major, int* minor)
{
    int outMajor = 5, outMinor = 1;
    const char* found = "";
    if (v.m_dwPlatformId == 0) {
        found = "Windows 3.1";
        outMajor = 1;
        outMinor = 0;
    } else if (v.m_dwPlatformId == 1 || v.m_dwPlatformId == 2) {
        // 9x reports its family as major 1; NT its own numbers.
        outMajor = v.m_dwPlatformId == 1 ? 1 : static_cast<int>(v.m_dwMajorVersion);
        outMinor = static_cast<int>(v.m_dwMinorVersion);
        for (const OSName& e : kOSNames) {
            if (e.platform != v.m_dwPlatformId)
                continue;
            // Rows match on the raw version, not on outMajor: platform 1, version 4.10 finds
            // "Windows 98" while the caller gets 1 and 10.
            if (e.major >= 0 && static_cast<uint32_t>(e.major) != v.m_dwMajorVersion)
                continue;
            if (e.minor >= 0 && static_cast<uint32_t>(e.minor) != v.m_dwMinorVersion)
                continue;
            found = e.name;
            break;
        }
    }
    if (major)
        *major = outMajor;
    if (minor)
        *minor = outMinor;
    if (name) {
        char csd[sizeof v.m_szCSDVersion + 1];
        CopyText(csd, sizeof csd, v.m_szCSDVersion);
        name->Format("%s %s PID %d Build %d", found, csd, static_cast<int>(v.m_dwPlatformId),
                     static_cast<int>(v.m_dwBuildNumber));
    }
}

void GetOSName(cString* name, int* major, int* minor)
{
    cOSVersionInfo v;
    if (ProbeOSVersion(v)) {
        MakeOSName(v, name, major, minor);
        return;
    }
    if (name)
        name->Empty();
    if (major)
        *major = 5;
    if (minor)
        *minor = 1;
}

// The minor number counts only when the majors are equal: 6.0 satisfies 5.1. When the version
// query fails, the comparison runs against the fallback 5.1.
bool IsOSVersionAtLeast(int major, int minor)
{
    int sysMajor = 0, sysMinor = 0;
    GetOSName(nullptr, &sysMajor, &sysMinor);
    return sysMajor > major || (sysMajor == major && sysMinor >= minor);
}

void GetMemoryStatus(cMemoryStatus& status)
{
    // Cleared first, so a figure the probe leaves alone reads 0 and not a value from an earlier
    // call.
    status = cMemoryStatus();
    ProbeMemoryStatus(status);
}

void GetCPUName(cCPUInfo& info)
{
    info = cCPUInfo();
    ProbeCPUIdentity(info.m_szVendor, info.m_szBrand);
    // The probe fills at most 255 bytes; keep the texts ended whatever it did.
    info.m_szVendor[sizeof info.m_szVendor - 1] = '\0';
    info.m_szBrand[sizeof info.m_szBrand - 1] = '\0';
    info.m_dClock = GetCPUClock();
}

double GetCPUClock() { return ProbeCPUClock(); }

double CPUClockFromCounters(int64_t c0, int64_t c1, int64_t c2, int64_t frequency, uint64_t t0, uint64_t t1)
{
    if (frequency <= 0)
        return 0;
    // c1 - c0 is the cost of one counter read and is taken off the wait c2 - c1. With counters 0,
    // 10, 1010 and frequency 1000 this is 990 / 1000 = 0.99 s; 2970000000 ticks then give 3.0 GHz.
    double seconds = static_cast<double>((c2 - c1) - (c1 - c0)) / static_cast<double>(frequency);
    if (!(seconds > 0))
        return 0;
    return static_cast<double>(t1 - t0) / seconds;
}

int DiskFreeBytesToInt(int64_t bytes)
{
    if (bytes < 0)
        return 0;
    // Capped, not wrapped: 3 GB free becomes 2147483647, which the report prints as 2048MB.
    if (bytes > 2147483647)
        return 2147483647;
    return static_cast<int>(bytes);
}

int GetDiskFreeBytes(const char* path) { return DiskFreeBytesToInt(SysDiskFreeBytes(path)); }

void GatherMachineFacts(cMachineFacts& facts)
{
    GetOSName(&facts.m_strOSName, nullptr, nullptr);
    GetCPUName(facts.m_CPU);
    GetMemoryStatus(facts.m_Memory);
    facts.m_nDiskFreeBytes = GetDiskFreeBytes(nullptr);
}

bool WriteMachineDescription(const cMachineFacts& f)
{
    char vendor[sizeof f.m_CPU.m_szVendor];
    char brand[sizeof f.m_CPU.m_szBrand];
    CopyText(vendor, sizeof vendor, f.m_CPU.m_szVendor);
    CopyText(brand, sizeof brand, f.m_CPU.m_szBrand);
    // One open for the whole description; the log adds the last line feed.
    cString text;
    text.AppendFormat("OS : %s\n", f.m_strOSName.c_str());
    // Hz to whole MHz, cut and not rounded: 2999600000 prints 2999. An unknown clock prints 0.
    text.AppendFormat("CPU : %s %s %d\n", vendor, brand, ToIntOrZero(f.m_CPU.m_dClock * 0.000001));
    text.AppendFormat("Mem Total : %.3fMB\n", Megabytes(f.m_Memory.m_ullTotalPhys));
    text.AppendFormat("Mem Free : %3.fMB\n", Megabytes(f.m_Memory.m_ullAvailPhys));
    text.AppendFormat("Vir Total : %.3fMB\n", Megabytes(f.m_Memory.m_ullTotalVirtual));
    text.AppendFormat("Vir Free : %3.fMB\n", Megabytes(f.m_Memory.m_ullAvailVirtual));
    text.AppendFormat("HD Free : %3.fMB", static_cast<double>(f.m_nDiskFreeBytes) / 1048576.0);
    // Passed as finished text, so a percent sign in a processor name is not read as a format.
    return ReportLogText(text.c_str());
}

// CreateReportLog must have run before; otherwise the facts are still gathered, clock measurement
// included, and the result is false.
bool ReportSystem()
{
    cMachineFacts facts;
    GatherMachineFacts(facts);
    return WriteMachineDescription(facts);
}
