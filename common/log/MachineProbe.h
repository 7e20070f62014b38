// What the machine description asks of the system: one implementation per
// backend (win32: the real queries; headless: plain fixed values).
#pragma once
#include "common/log/SystemReport.h"

// The system's version; false when it cannot be asked.
bool ProbeOSVersion(cOSVersionInfo& out);
// The system's memory figures.
void ProbeMemoryStatus(cMemoryStatus& out);
// The processor's vendor and brand texts into 256-byte buffers (empty when
// the processor does not tell).
void ProbeCPUIdentity(char* vendor, char* brand);
// The processor clock in Hz (GetCPUClock's measurement); 0 when unknown.
double ProbeCPUClock();
