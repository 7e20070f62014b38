/*
 * Writes a file under the path plus ".new" and puts it in place of the old one only after writing
 * and closing have both succeeded, so a failure before that leaves the old file untouched.
 */
#include "editor/data/SafeSave.h"

#include <cstring>
#include <string>

#include "common/platform/Sys.h"
#include "common/util/String.h"

bool SaveDataFileSafely(const char* path, const std::function<bool(cDataFile&)>& write)
{
    if (!path || !*path)
        return false;
    const std::string fresh = std::string(path) + ".new";
    if (fresh.size() >= kPathBufferSize)
        return false;
    cDataFile* f = OpenDataFileForWrite(fresh.c_str());
    if (!f)
        return false;
    // No early return on false: the file must still be closed and the partial copy deleted.
    bool ok = write(*f);
    // Closing writes the bytes; a failure there leaves a partial new file.
    ok = CloseDataFile(f) && ok;
    if (ok)
        ok = SysReplaceFile(fresh.c_str(), path);
    if (!ok)
        SysDeleteFile(fresh.c_str());
    return ok;
}

bool SaveRecordFileSafely(cSerialData& record, const char* path)
{
    return SaveDataFileSafely(path, [&record](cDataFile& f) { return record.Save(f); });
}
