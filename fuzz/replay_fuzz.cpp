// Feeds arbitrary bytes to the replay file reader as the body of a replay
// file of any version (after the reader byte and the version word): the
// stage, the recording and the play data. What loads must write and read
// back, and its recording must play out.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "game/data/ReplayFile.h"
#include "game/data/records/EdStage.h"
#include "game/data/records/ReplayData.h"
#include "game/data/records/StorySave.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool once = (tw_fuzz::UseSmallDatabase(), true);
    (void)once;
    uint8_t which = 0;
    cDataFile f;
    if (!tw_fuzz::SplitReaderInput(data, size, which, f))
        return 0;
    g_bTestPlay = which & 1;
    cEdStage stage;
    cReplayData replay;
    cStorySave save;
    bool hasData = false;
    if (!ReadReplayParts(f, stage, replay, save, hasData))
        return 0;
    cDataFile w = cDataFile::ToMemory();
    tw_fuzz::Check(stage.SaveWithHeader(w, stage) && replay.Save(w) && save.Save(w));
    g_nFileVersion = g_nDataVersion;
    cDataFile r = cDataFile::FromBytes(w.Bytes());
    cEdStage stage2;
    cReplayData replay2;
    cStorySave save2;
    tw_fuzz::Check(ReadReplayParts(r, stage2, replay2, save2, hasData) && hasData);
    // Bounded: a run length may be huge, so only the first frames are played.
    uint16_t d = 0, b = 0;
    for (int i = 0; i < 10000 && !replay2.PlayFrame(d, b); ++i) {
    }
    return 0;
}
