/*
 * Keeps the editor's one list of common variable names and moves it between memory and its data
 * file. The project-level calls only supply CommonVarNames and its path to the general ones, which
 * work on any list and path.
 */
#include "editor/data/CommonVarNames.h"

#include "editor/data/LoadError.h"
#include "common/record/SafeSave.h"
#include "game/data/DataPaths.h"
#include "game/data/records/StorySave.h"

cCheckedVector<cEdValInfo> CommonVarNames;

bool LoadValInfoFile(cCheckedVector<cEdValInfo>& list, const char* path)
{
    cDataFile* f = OpenDataFileForRead(path);
    if (!f)
        return false;
    bool ok = ReadValInfoList(list, *f, kCommonVariableCount);
    // CloseDataFile stands left of && so that the file is closed even after a failed read; a
    // failed close fails the load too.
    ok = CloseDataFile(f) && ok;
    return ok;
}

bool SaveValInfo(cCheckedVector<cEdValInfo>& list, const char* path)
{
    return SaveDataFileSafely(path, [&list](cDataFile& f) { return SaveRecordList(f, list); });
}

bool LoadCommonVarNames()
{
    const char* path = DataPath(PATH_GVAL_INFO);
    if (LoadValInfoFile(CommonVarNames, path))
        return true;
    ShowLoadError(path);
    return false;
}

bool SaveCommonVarNames()
{
    return SaveValInfo(CommonVarNames, DataPath(PATH_GVAL_INFO));
}
