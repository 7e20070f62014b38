// The editor's own platform services: the free physical memory, the size of
// a full-screen window's client area and the folder chooser. One implementation per backend (win32/, headless/).
#pragma once
#include <cstdint>

#include "WinTypes.h"

// Available physical memory in bytes, at most 4294967295 (more is reported as
// that, never wrapped).
uint32_t GetAvailPhysMemory();

// The client area of a full-screen window on the primary display in pixels
// (SM_CXFULLSCREEN, SM_CYFULLSCREEN): where saved window placements may lie.
// Headless: 1024 x 738, a 1024 x 768 desktop less a caption.
void GetFullScreenSize(int32_t& width, int32_t& height);

// The system folder chooser over owner, opened on start (made absolute) with
// title. True and the chosen folder in out (a 260-byte buffer) when the user
// chose one that fits; false with out empty otherwise (also for a folder
// whose name Shift-JIS cannot hold, with a report line). Headless: always false.
bool BrowseFolder(HWND owner, char* out, const char* start, const char* title);
