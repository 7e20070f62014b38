// Feeds arbitrary bytes to the readers of the progress and replay records:
// the first byte picks the reader (player status list, ranking, replay), the
// next four are the file's version word. What loads must save and load again.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz/FuzzRoundTrip.h"
#include "game/data/records/PlayerStatus.h"
#include "game/data/records/ProgressRecords.h"
#include "game/data/records/Ranking.h"
#include "game/data/records/ReplayData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 5)
        return 0;
    const uint8_t which = data[0];
    uint32_t version;
    std::memcpy(&version, data + 1, 4);
    g_nDataVersion = 666;
    g_nFileVersion = version;
    cDataFile f = cDataFile::FromBytes(data + 5, size - 5);
    switch (which % 4) {
    case 0: {
        cCheckedVector<cPlayerStatus> list;
        LoadRecordList(f, list);
        break;
    }
    case 1: {
        cRanking r;
        if (r.Load(f)) {
            for (auto& l : r.m_Lists)
                l.Insert("x", static_cast<int32_t>(size));
            RoundTrip(r);
        }
        break;
    }
    case 2: {
        cReplayData r;
        if (r.Load(f)) {
            uint16_t d = 0, b = 0;
            for (int i = 0; i < 64 && !r.PlayFrame(d, b); ++i) {
            }
            RoundTrip(r);
        }
        break;
    }
    default: {
        cCheckedVector<cStageScore> scores;
        cCheckedVector<cProgressEntry> progress;
        if (LoadRecordList(f, scores))
            LoadRecordList(f, progress);
        break;
    }
    }
    return 0;
}
