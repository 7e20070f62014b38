// Feeds arbitrary bytes to the stage reader as the body of a stage file of
// any version; a stage that loads must save and load again.
#include <cstddef>
#include <cstdint>
#include <cstring>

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
    if (s.Load(f)) {
        cDataFile w = cDataFile::ToMemory();
        s.Save(w);
        g_nFileVersion = g_nDataVersion;
        cDataFile r = cDataFile::FromBytes(w.Bytes());
        cEdStage t;
        if (!t.Load(r))
            __builtin_trap();
    }
    return 0;
}
