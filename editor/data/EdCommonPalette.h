// The common palette in the editor: the game's cEdPalette (the one
// CommonPalette), read from and written to "data\\CommonPalette.cplt4" in the
// layout both programs use. What the editor adds: a short list gets the
// project's default entry at index 1 (g_PaletteFill, set with the editor's
// settings), the palette windows' ValidateAll, and loads and saves that never
// leave a half-read palette or a half-written file.
//
// Entries of the common palette that name the common palette name the palette
// itself; those that name the stage palette (a block's item) are tested
// against the stage palette lists the caller hands in.
#pragma once

#include "game/data/records/EdPalette.h"
#include "game/data/records/PaletteContext.h"

// Every entry's Validate (blocks, charas, items); with links also every
// entry's ValidateLinks. Lists are not extended.
void ValidateAll(cEdPalette& palette, bool links, const cPaletteLists& stage);

// Reads a palette file into palette; false, palette unchanged, when the file
// cannot be opened or is damaged. The loaded palette is normalised: entry 0
// of each list back at its defaults, no entry inheriting, at least two
// entries per list.
bool LoadCommonPaletteFile(cEdPalette& palette, const char* path, const cPaletteLists& stage);
// Normalises palette and writes it safely (SaveDataFileSafely); false on
// failure, the old file then untouched.
bool SaveCommonPaletteFile(cEdPalette& palette, const char* path, const cPaletteLists& stage);

// The project load's step: CommonPalette from "data\\CommonPalette.cplt4"; a
// failure is shown with ShowLoadError and returned.
bool LoadCommonPalette(const cPaletteLists& stage);
// CommonPalette to "data\\CommonPalette.cplt4" (the author's save, a test play).
bool SaveCommonPalette(const cPaletteLists& stage);
