// Feeds arbitrary bytes to the common palette reader and to each palette
// entry reader (block, chara, item) as the body of a file of any version.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz/FuzzSupport.h"
#include "game/data/records/EdPalette.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 6)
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
    const uint8_t which = data[5] % 4;
    cDataFile f = cDataFile::FromBytes(data + 6, size - 6);
    switch (which) {
    case 0: {
        cEdPalette p;
        if (p.Load(f)) {
            // What loaded must save and load again.
            cDataFile w = cDataFile::ToMemory();
            p.Save(w);
            g_nFileVersion = g_nDataVersion;
            cDataFile r = cDataFile::FromBytes(w.Bytes());
            cEdPalette q;
            if (!q.Load(r))
                __builtin_trap();
        }
        break;
    }
    case 1: {
        cCheckedVector<cEdBlock> list;
        ReadBlockList(list, f);
        break;
    }
    case 2: {
        cCheckedVector<cEdChara> list;
        ReadCharaList(list, f);
        break;
    }
    default: {
        cCheckedVector<cEdItem> list;
        ReadItemList(list, f);
        break;
    }
    }
    return 0;
}
