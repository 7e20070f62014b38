// Feeds arbitrary bytes to the readers of the play data files: the first
// byte picks the reader (story slot or challenge record, or the options),
// the next four are the file's version word. What loads must save and load
// again (the options to the same bytes), and the progress operations
// must stay in bounds.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz/FuzzRoundTrip.h"
#include "game/data/records/EdWorldMap.h"
#include "game/data/records/OptionRecords.h"
#include "game/data/records/StorySave.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 5)
        return 0;
    uint32_t version;
    std::memcpy(&version, data + 1, 4);
    g_nDataVersion = 666;
    g_nFileVersion = version;
    cDataFile f = cDataFile::FromBytes(data + 5, size - 5);
    if (data[0] & 1) {
        cOptionData o;
        if (o.Load(f))
            RoundTrip(o, true);
        return 0;
    }
    cStorySave s;
    if (!s.Load(f))
        return 0;
    RoundTrip(s, false);
    s.SnapshotStageStart();
    s.ApplyRetry(true, s.m_nWorld, false);
    s.StorePlayerStatus(s.m_nArea, s.m_Stocks.At(0).m_Chara, 1, 1, 0, 0, 0, 0, 0, 0);
    cEdChara c;
    int32_t t = 0, m = 0, hp = 0, sp = 0;
    s.ApplyPlayerStatus(s.m_nWorld, c, &t, &m);
    s.GetCarriedStatus(s.m_nArea, hp, sp);
    s.ClearCarriedFlags();
    s.MoveRankingCursor(s.m_nWorld, s.m_nArea);
    s.StartNextLap(WorldMap);
    return 0;
}
