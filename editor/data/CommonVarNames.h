// The names of the made game's common variables (the global numbered
// variables of conditions, commands and expressions). Only the author sees
// them: the editor keeps them in "data\\GValInfo.dat", which the game never
// reads. Entry n names variable n; entry 0 names no variable.
//
// File: the version word, the name count N, then N records of no blocks and
// one string (length + 1, the bytes and the NUL; 1 alone for an empty name).
#pragma once

#include "common/record/SerialData.h"
#include "game/data/records/EdStageParts.h"

extern cCheckedVector<cEdValInfo> CommonVarNames;

// Reads a names file into list; false, list unchanged, when the file cannot
// be opened or is damaged. Carriage returns are stripped only while the
// record layer strips them (never in the editor).
bool LoadValInfoFile(cCheckedVector<cEdValInfo>& list, const char* path);
// Writes list as a names file, safely (SaveDataFileSafely); false on failure,
// which only the exit reports: the names stay in memory and the next save
// tries again.
bool SaveValInfo(cCheckedVector<cEdValInfo>& list, const char* path);

// The project load's first step: CommonVarNames from "data\\GValInfo.dat";
// a failure is shown with ShowLoadError and returned.
bool LoadCommonVarNames();
// Writes CommonVarNames to "data\\GValInfo.dat" (after a rename, and at exit).
bool SaveCommonVarNames();
