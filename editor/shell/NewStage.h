// A new stage as the new stage dialog makes it: a copy of a template stage
// file (the newest numbered file of the name given) or a stage of defaults,
// whose stage palette is kept as it came, emptied, copied from the common
// palette with each entry inheriting from its original, or read from a
// stage palette file. The stage is built in a document of its own, so that
// the open stage stays as it is until the new one is whole.
#pragma once
#include <cstdint>

#include "common/util/String.h"
#include "game/data/records/EdPalette.h"
#include "game/data/records/EdStage.h"

// Where the new stage palette comes from (the dialog's list, in order).
enum eNewStagePalette : int32_t { kNewPaletteAsLoaded, kNewPaletteEmpty, kNewPaletteCommon, kNewPaletteFile };

enum eNewStageResult : int32_t {
    kNewStageMade = 0,
    kNewStageNoTemplate,       // no numbered file of the template's name
    kNewStageTemplateUnread,   // the template did not load (already told)
    kNewStageNoPaletteFile,    // the stage palette file does not exist
    kNewStagePaletteUnread,    // it exists but does not load
    kNewStageOutsideFolder,    // the template or the palette file lies outside the working folder (reported)
};

// The newest numbered stage file of a template path: its extension becomes
// "stg4" and "NAME.stg4_999" down to "NAME.stg4_000" are tried. False, out
// unchanged, when none exists.
bool FindTemplateFile(const char* lpTemplate, cString& out);

// The stage palette of stage becomes a copy of common's: entry 0 of each list
// back to the record's defaults, every further entry inheriting from the
// common entry of its index as the project options say for a new stage
// palette entry. Blocks, then charas, then items.
void CopyCommonPalette(cEdStage& stage, cEdPalette& common);

// Builds a new stage into stage (a document of its own): the newest file of
// lpTemplate (none: a stage of defaults), its palette by nPaletteMode
// (eNewStagePalette; lpPaletteFile for kNewPaletteFile), normalised, without
// a file path. Anything but kNewStageMade leaves stage to be dropped.
int32_t MakeNewStage(cEdStage& stage, const char* lpTemplate, int32_t nPaletteMode, const char* lpPaletteFile);
