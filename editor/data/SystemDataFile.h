// The made game's system settings in the editor: the game's cEdSystem (the
// one SystemData) with its defaults, fix-ups of older files and validation,
// read from and written to "data\\System.dat" in the layout both programs
// use. What the editor adds: loads that leave the record as it was when the
// file does not read, and saves that never leave a half-written file. The
// option-name tables of the settings pages are the game's (FontNames,
// BitmapDepthNames).
#pragma once

#include "game/data/records/EdSystem.h"

// The project load's step: SystemData from "data\\System.dat" through a fresh
// record (LoadRecordKeeping: a file that does not read leaves SystemData as
// it was); a failure is shown with ShowLoadError and returned. The database
// must be loaded first (music numbers are checked against its music table).
bool LoadSystemData();
// SystemData (validated first) to "data\\System.dat" through
// SaveRecordFileSafely (a failed save leaves the old file); the system
// settings sheet's apply.
bool SaveSystemData();
