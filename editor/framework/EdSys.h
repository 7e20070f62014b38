// The editor's own platform services: the free physical memory and the
// folder chooser. One implementation per backend (win32/, headless/).
#pragma once
#include <cstdint>

#include "WinTypes.h"

// Available physical memory in bytes, at most 4294967295 (more is reported as
// that, never wrapped).
uint32_t GetAvailPhysMemory();

// The system folder chooser over owner, opened on start (made absolute) with
// title. True and the chosen folder in out (a 260-byte buffer) when the user
// chose one that fits; false with out empty otherwise. Headless: always false.
bool BrowseFolder(HWND owner, char* out, const char* start, const char* title);
