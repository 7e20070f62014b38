// Windows backend of the machine probes: the version, memory and processor
// queries of the system and the processor itself.
#include "common/log/MachineProbe.h"

#include <cpuid.h>
#include <cstring>
#include <x86intrin.h>

#include "WinTypes.h"
#include "common/platform/win32/Sjis.h"

bool ProbeOSVersion(cOSVersionInfo& out)
{
    out = cOSVersionInfo();
    OSVERSIONINFOW vi = {};
    vi.dwOSVersionInfoSize = sizeof vi;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    if (!GetVersionExW(&vi))
        return false;
#pragma GCC diagnostic pop
    out.m_dwPlatformId = vi.dwPlatformId;
    out.m_dwMajorVersion = vi.dwMajorVersion;
    out.m_dwMinorVersion = vi.dwMinorVersion;
    out.m_dwBuildNumber = vi.dwBuildNumber;
    CopyText(out.m_szCSDVersion, sizeof out.m_szCSDVersion, WideToSjis(vi.szCSDVersion).c_str());
    return true;
}

void ProbeMemoryStatus(cMemoryStatus& out)
{
    // The structure's own size: the 64-bit one is larger than the 32-bit 32 bytes.
    MEMORYSTATUS ms = {};
    ms.dwLength = sizeof ms;
    GlobalMemoryStatus(&ms);
    out.m_dwMemoryLoad = ms.dwMemoryLoad;
    out.m_ullTotalPhys = ms.dwTotalPhys;
    out.m_ullAvailPhys = ms.dwAvailPhys;
    out.m_ullTotalPageFile = ms.dwTotalPageFile;
    out.m_ullAvailPageFile = ms.dwAvailPageFile;
    out.m_ullTotalVirtual = ms.dwTotalVirtual;
    out.m_ullAvailVirtual = ms.dwAvailVirtual;
}

void ProbeCPUIdentity(char* vendor, char* brand)
{
    vendor[0] = '\0';
    brand[0] = '\0';
    unsigned int a, b, c, d;
    if (__get_cpuid_max(0, nullptr) >= 1) {
        __cpuid(0, a, b, c, d);
        // The vendor text is in the order EBX, EDX, ECX.
        std::memcpy(vendor, &b, 4);
        std::memcpy(vendor + 4, &d, 4);
        std::memcpy(vendor + 8, &c, 4);
        vendor[12] = '\0';
    }
    if (__get_cpuid_max(0x80000000u, nullptr) >= 0x80000004u) {
        unsigned int r[12];
        for (unsigned int leaf = 0; leaf < 3; ++leaf)
            __cpuid(0x80000002u + leaf, r[leaf * 4], r[leaf * 4 + 1], r[leaf * 4 + 2], r[leaf * 4 + 3]);
        std::memcpy(brand, r, 48);
        brand[48] = '\0';
    }
}

double ProbeCPUClock()
{
    LARGE_INTEGER c0, c1, c2, f;
    QueryPerformanceCounter(&c0);
    QueryPerformanceCounter(&c1);
    unsigned long long t0 = __rdtsc();
    DWORD start = GetTickCount();
    // Busy: a sleeping core may slow its clock down.
    while (GetTickCount() - start < 1000) {
    }
    QueryPerformanceCounter(&c2);
    unsigned long long t1 = __rdtsc();
    if (!QueryPerformanceFrequency(&f))
        return 0;
    return CPUClockFromCounters(c0.QuadPart, c1.QuadPart, c2.QuadPart, f.QuadPart, t0, t1);
}
