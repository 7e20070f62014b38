// Feeds arbitrary bytes to the stage reader as the body of a stage file of
// any version; a stage that loads must save and load again. The same bytes
// read from a file through a small window must load (or be refused) alike.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

#include "fuzz/FuzzSupport.h"
#include "game/data/records/EdStage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 5)
        return 0;
    uint32_t version;
    std::memcpy(&version, data, 4);
    static bool once = [] {
        tw_fuzz::UseSmallDatabase();
        return true;
    }();
    (void)once;
    g_nFileVersion = version;
    g_bTestPlay = data[4] & 1;
    cDataFile f = cDataFile::FromBytes(data + 5, size - 5);
    cEdStage s;
    const bool loaded = s.Load(f);
    std::vector<uint8_t> saved;
    if (loaded) {
        cDataFile w = cDataFile::ToMemory();
        s.Save(w);
        saved = w.Bytes();
        g_nFileVersion = g_nDataVersion;
        cDataFile r = cDataFile::FromBytes(w.Bytes());
        cEdStage t;
        if (!t.Load(r))
            __builtin_trap();
    }

    std::vector<uint8_t> file(data, data + 4);
    file.insert(file.end(), data + 5, data + size);
    // In the temporary folder, one per process, removed after each input: a
    // run leaves nothing behind in the folder it was started from.
    static const std::string kPath = [] {
        const char* dir = std::getenv("TMPDIR");
        return std::string(dir && *dir ? dir : "/tmp") + "/stage_fuzz_window_" + std::to_string(getpid()) + ".stg4";
    }();
    const char* path = kPath.c_str();
    FILE* fp = std::fopen(path, "wb");
    tw_fuzz::Check(fp && std::fwrite(file.data(), 1, file.size(), fp) == file.size());
    std::fclose(fp);
    cDataFile* wf = OpenDataFileForRead(path, 1 + (data[4] >> 1));
    tw_fuzz::Check(wf != nullptr);
    cEdStage u;
    const bool windowLoaded = u.Load(*wf);
    CloseDataFile(wf);
    std::remove(path);
    tw_fuzz::Check(windowLoaded == loaded);
    if (loaded) {
        cDataFile w = cDataFile::ToMemory();
        u.Save(w);
        tw_fuzz::Check(w.Bytes() == saved);
    }
    return 0;
}
