// Seam over loading the Ogg player library "Vox.dll". Windows: the library
// beside the program (or at the path set below), its export "CreateVox".
// Headless: a "CreateVox" that tests install, or none (library missing).
#pragma once
#include "common/sound/VoxPlayer.h"

// Loads the library; its handle, or null when it is missing.
void* VoxLoadLibrary();
// Its "CreateVox", or null when the library has none.
CreateVoxFn VoxGetCreateVox(void* hLibrary);
void VoxFreeLibrary(void* hLibrary);
// Where the library is loaded from (Shift-JIS path); null: "Vox.dll" in the
// program's own folder.
void VoxSetLibraryPath(const char* lpPath);
