// Host backend of the machine probes: a fixed, plain description, so the host
// build's report is the same on every machine and costs no time.
#include "common/log/MachineProbe.h"

#include <cstring>

bool ProbeOSVersion(cOSVersionInfo& out)
{
    out = cOSVersionInfo();
    out.m_dwPlatformId = 2;
    out.m_dwMajorVersion = 6;
    out.m_dwMinorVersion = 1;
    out.m_dwBuildNumber = 7601;
    return true;
}

void ProbeMemoryStatus(cMemoryStatus& out) { out = cMemoryStatus(); }

void ProbeCPUIdentity(char* vendor, char* brand)
{
    std::strcpy(vendor, "Headless");
    brand[0] = '\0';
}

double ProbeCPUClock() { return 0; }
