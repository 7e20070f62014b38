// Stage palette files ("*.plt4", by default in "data\\plt4\\"): the stage
// palette of a stage without anything else, so that another stage can take
// it. The version word, then the block, chara and item lists (each a 32-bit
// count and the entries in their own layout); no record of its own and no end
// marker. Only the editor reads and writes them.
#pragma once

#include "common/record/DataFile.h"
#include "game/data/records/EdStage.h"

// The smallest file: the version word and three counts.
constexpr size_t kMinStagePaletteFileBytes = 16;

// Reads the three lists that follow the version word into new lists (an
// entry that inherits from the stage palette sees the lists being read) and
// gives them to stage only when all three were read; then the placed objects
// that inherit from the stage palette take their groups from the new entries.
// False, stage unchanged, when the data is shorter than three counts or a
// count or entry runs past the bytes.
bool ReadStagePalette(cEdStage& stage, cDataFile& file);
// LoadPalette of the stage document: path opened, ReadStagePalette. False,
// stage unchanged, when the file cannot be opened or is refused.
bool LoadPalette(cEdStage& stage, const char* path);
// SavePalette of the stage document: the version word and the three lists,
// written to a new file that replaces path only when written whole.
bool SavePalette(cEdStage& stage, const char* path);
