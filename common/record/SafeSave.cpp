#include "common/record/SafeSave.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/platform/Sys.h"
#include "common/util/String.h"

namespace {
// The name of the new file beside path; empty when there is none.
std::string FreshName(const char* path)
{
    if (!path || !*path)
        return std::string();
    std::string fresh = std::string(path) + ".new";
    return fresh.size() < kPathBufferSize ? fresh : std::string();
}

bool PutInPlace(bool ok, const std::string& fresh, const char* path)
{
    if (ok)
        ok = SysReplaceFile(fresh.c_str(), path);
    if (!ok)
        SysDeleteFile(fresh.c_str());
    return ok;
}
} // namespace

bool SaveDataFileSafely(const char* path, const std::function<bool(cDataFile&)>& write)
{
    const std::string fresh = FreshName(path);
    if (fresh.empty())
        return false;
    cDataFile* f = OpenDataFileForWrite(fresh.c_str());
    if (!f)
        return false;
    bool ok = false;
    try {
        ok = write(*f);
    } catch (...) {
        // A save that throws (memory ran out) leaves no open file and no new
        // file behind; the old file stands.
        CloseDataFile(f);
        SysDeleteFile(fresh.c_str());
        throw;
    }
    // Closing writes the last bytes and checks that the file holds them all;
    // a failure there leaves a partial new file.
    ok = CloseDataFile(f) && ok;
    return PutInPlace(ok, fresh, path);
}

bool SaveRecordFileSafely(cSerialData& record, const char* path)
{
    return SaveDataFileSafely(path, [&record](cDataFile& f) { return record.Save(f); });
}

bool SaveBytesSafely(const char* path, const void* data, size_t size)
{
    const std::string fresh = FreshName(path);
    if (fresh.empty())
        return false;
    FILE* fp = SysOpenFile(fresh.c_str(), "wb");
    if (!fp)
        return false;
    const bool ok = size == 0 || std::fwrite(data, 1, size, fp) == size;
    return PutInPlace(SysCloseWrittenFile(fp, fresh.c_str(), size) && ok, fresh, path);
}
