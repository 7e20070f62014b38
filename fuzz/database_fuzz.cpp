// Feeds arbitrary bytes to the readers of the database records. The first
// byte chooses the class, the next four are the file's version word, the rest
// is a run of records of that class, read one after another as in a table
// file. A record that loads must save and load again to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "game/data/records/Database.h"

namespace {

template <class T>
void Check(cDataFile& f)
{
    for (int i = 0; i < 64 && f.Remaining() > 0; ++i) {
        T r;
        if (!r.Load(f))
            return;
        uint32_t fileVersion = g_nFileVersion;
        cDataFile out = cDataFile::ToMemory();
        r.Save(out);
        g_nFileVersion = g_nDataVersion;
        cDataFile in = cDataFile::FromBytes(out.Bytes());
        T back;
        cDataFile again = cDataFile::ToMemory();
        if (!back.Load(in) || in.Remaining() != 0 || !back.Save(again) || again.Bytes() != out.Bytes())
            __builtin_trap();
        g_nFileVersion = fileVersion;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 5)
        return 0;
    uint32_t version;
    std::memcpy(&version, data + 1, 4);
    g_nDataVersion = kDataVersion;
    g_nFileVersion = version;
    g_bStripCR = (data[0] & 0x80) != 0;
    cDataFile f = cDataFile::FromBytes(data + 5, size - 5);
    switch (data[0] % 13) {
    case 0: Check<cDbAnimeSet>(f); break;
    case 1: Check<cDbAnime>(f); break;
    case 2: Check<cDbCharaExcBmp>(f); break;
    case 3: Check<cDbSwordType>(f); break;
    case 4: Check<cDbEffect>(f); break;
    case 5: Check<cDbCharaEffect>(f); break;
    case 6: Check<cDbScrEffect>(f); break;
    case 7: Check<cDbPicture>(f); break;
    case 8: Check<cDbSound>(f); break;
    case 9: Check<cDbBgm>(f); break;
    case 10: Check<cDbAnimePattern>(f); break;
    case 11: Check<cDbSwordPos>(f); break;
    default: Check<cDbEffectPattern>(f); break;
    }
    return 0;
}
