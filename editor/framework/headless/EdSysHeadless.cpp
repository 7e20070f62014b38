/*
 * Answers system queries without a window: free memory comes from sysconf, while the screen size
 * is fixed and folder browsing reports no choice.
 */
#include "editor/framework/EdSys.h"

#include <unistd.h>

uint32_t GetAvailPhysMemory()
{
    long pages = sysconf(_SC_AVPHYS_PAGES);
    long size = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || size <= 0)
        return 0;
    uint64_t bytes = static_cast<uint64_t>(pages) * static_cast<uint64_t>(size);
    // Capped, since a plain cast of exactly 4 GiB would give 0.
    return bytes > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(bytes);
}

void GetFullScreenSize(int32_t& width, int32_t& height)
{
    width = 1024;
    height = 738;
}

bool BrowseFolder(HWND, char* out, const char*, const char*)
{
    // No dialogs here: the user never chooses.
    if (out)
        out[0] = '\0';
    return false;
}
