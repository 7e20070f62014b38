// Feeds arbitrary bytes to the world map reader as a "data\\WorldMap.dat" of
// any version: the first four bytes are the file's version word. What loads
// must save and load again to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "game/data/records/EdWorldMap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4)
        return 0;
    uint32_t version;
    std::memcpy(&version, data, 4);
    g_nDataVersion = 666;
    g_nFileVersion = version;
    cDataFile f = cDataFile::FromBytes(data + 4, size - 4);
    cEdWorldMap map;
    if (!map.Load(f))
        return 0;
    // A loaded map keeps its start and events inside and its grid fits.
    if (map.m_nStartX < 0 || map.m_nStartX >= map.m_nWidth || map.m_nStartY < 0 || map.m_nStartY >= map.m_nHeight ||
        map.m_Cells.Count() != map.m_nPitch * map.m_nHeight)
        __builtin_trap();
    for (auto& e : map.m_Events)
        if (map.FindEventAt(e.m_nX, e.m_nY) == nullptr)
            __builtin_trap();
    cDataFile w = cDataFile::ToMemory();
    map.Save(w);
    g_nFileVersion = g_nDataVersion;
    cDataFile r = cDataFile::FromBytes(w.Bytes());
    cEdWorldMap again;
    if (!again.Load(r) || r.Remaining() != 0)
        __builtin_trap();
    cDataFile w2 = cDataFile::ToMemory();
    again.Save(w2);
    if (w2.Bytes() != w.Bytes())
        __builtin_trap();
    return 0;
}
