// The headless "Vox.dll" of the host build: a "CreateVox" that a test
// installs stands for the library; without one the library is missing.
#pragma once
#include "common/sound/VoxPlayer.h"

// Installs the function "CreateVox" answers with; null: no library.
void VoxHeadless_SetCreateVox(CreateVoxFn fn);
// Libraries loaded and not yet freed.
int VoxHeadless_LoadedLibraries();
