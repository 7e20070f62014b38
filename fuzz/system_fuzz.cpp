// Feeds arbitrary bytes to the readers of the system settings file and of the
// move and shot parameter records: the first byte picks the reader, the next
// four are the file's version word.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "game/data/records/EdMove.h"
#include "game/data/records/EdShot.h"
#include "game/data/records/EdSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 5)
        return 0;
    uint8_t which = data[0];
    uint32_t version;
    std::memcpy(&version, data + 1, 4);
    g_nDataVersion = 666;
    g_nFileVersion = version;
    g_bStripCR = (which & 0x80) != 0;
    cDataFile f = cDataFile::FromBytes(data + 5, size - 5);
    switch (which % 3) {
    case 0: {
        cEdMove m;
        if (m.Load(f)) {
            cDataFile out = cDataFile::ToMemory();
            m.Save(out);
        }
        break;
    }
    case 1: {
        cEdShot s;
        if (s.Load(f)) {
            cDataFile out = cDataFile::ToMemory();
            s.Save(out);
        }
        break;
    }
    case 2: {
        cEdSystem sys;
        if (sys.Load(f)) {
            cDataFile out = cDataFile::ToMemory();
            sys.Save(out);
        }
        break;
    }
    }
    return 0;
}
