/*
 * Ties the one SystemData record to the shared project load and save helpers, both using the
 * PATH_SYSTEM path.
 */
#include "editor/data/SystemDataFile.h"

#include "common/record/SafeSave.h"
#include "editor/data/LoadError.h"
#include "game/data/DataPaths.h"

bool LoadSystemData()
{
    return LoadProjectFile(DataPath(PATH_SYSTEM), [](const char* path) { return LoadRecordKeeping(SystemData, path); });
}

bool SaveSystemData() { return SaveRecordFileSafely(SystemData, DataPath(PATH_SYSTEM)); }
