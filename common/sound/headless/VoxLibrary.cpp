/*
 * Fakes the loading of the player library with an installed function and a dummy handle, and
 * counts loads against frees.
 */
#include "common/sound/VoxLibrary.h"

#include <atomic>

#include "common/sound/headless/VoxHeadless.h"

namespace {
CreateVoxFn g_fnCreate = nullptr;
std::atomic<int> g_nLoaded{0};
int g_handle;   // its address is the handle of the one fake library
} // namespace

void* VoxLoadLibrary()
{
    if (!g_fnCreate)
        return nullptr;
    // Each load returns the same handle but counts separately, so two loads need two frees to get
    // back to 0.
    ++g_nLoaded;
    return &g_handle;
}

CreateVoxFn VoxGetCreateVox(void* hLibrary) { return hLibrary == &g_handle ? g_fnCreate : nullptr; }

void VoxFreeLibrary(void* hLibrary)
{
    if (hLibrary == &g_handle)
        --g_nLoaded;
}

void VoxSetLibraryPath(const char*) {}

void VoxHeadless_SetCreateVox(CreateVoxFn fn) { g_fnCreate = fn; }

int VoxHeadless_LoadedLibraries() { return g_nLoaded; }
