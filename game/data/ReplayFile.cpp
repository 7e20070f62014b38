/*
 * Proposes names for replay files, writes them and reads them back. WriteReplayFile stores stage,
 * recording and play data one after another and ReadReplayParts takes them in the same order, so
 * the two must change together. ReadReplayFile fills scratch objects and touches Stage, PlayStage
 * and the caller's records only after the file has been read and closed.
 */
#include "game/data/ReplayFile.h"

#include <cstdio>
#include <memory>

#include "common/platform/Sys.h"
#include "common/record/SafeSave.h"
#include "common/util/Path.h"
#include "game/data/GameGlobals.h"
#include "game/data/records/EdStage.h"
#include "game/data/records/PaletteContext.h"
#include "game/data/records/ReplayData.h"
#include "game/data/records/StorySave.h"

cEdStage ReplayStage[2];
static_assert(sizeof ReplayStage / sizeof ReplayStage[0] == kReplayBufferCount, "one stage per replay buffer");
cString ReplayPath;

namespace {
constexpr char kReplayFolder[] = "user_data\\rpl4\\";
constexpr uint32_t kFirstVersionWithPlayData = 173;
constexpr int kNameDigits = 9;  // _00 to _88
}

const char* ReplayExtension()
{
    static char ext[32];
    std::snprintf(ext, sizeof ext, "rpl4_%u", g_nDataVersion);
    return ext;
}

cString MakeReplayFileName(const char* stageKey)
{
    char name[260];
    if (!stageKey || !*stageKey || !ChangeExtension(name, stageKey, ReplayExtension()))
        return cString();
    StripDirectory(name);
    char path[260];
    // snprintf returns the length it needed, so 260 or more means the path was cut off.
    if (std::snprintf(path, sizeof path, "%s%s", kReplayFolder, name) >= static_cast<int>(sizeof path))
        return cString();
    // The key comes from data: a name the data path check refuses is neither
    // proposed nor looked up. The names differ only in their two digits, so
    // the first one's check holds for all.
    char candidate[260] = {};
    if (!MakeNumberedName(candidate, path, 0, 0) || !CheckDataPath(candidate))
        return cString();
    // Tries _00 to _08, then _10 and so on; when all 81 names exist, the last one tried is
    // returned although its file exists.
    for (int i = 0; i < kNameDigits; ++i)
        for (int j = 0; j < kNameDigits; ++j)
            if (MakeNumberedName(candidate, path, i, j) && !SysPathExists(candidate))
                return cString(candidate);
    return cString(candidate);
}

bool WriteReplayFile(const char* path, cEdStage& startStage, cEdStage& stage, cReplayData& replay, cStorySave& start)
{
    if (!path || !*path)
        return false;
    return SaveDataFileSafely(path, [&](cDataFile& f) {
        return stage.SaveWithHeader(f, startStage) && replay.Save(f) && start.Save(f);
    });
}

bool ReadReplayParts(cDataFile& file, cEdStage& stage, cReplayData& replay, cStorySave& data, bool& hasData)
{
    // Kept so that the play data is read under the file's own version, whatever g_nFileVersion
    // holds after the loads before it.
    const uint32_t version = g_nFileVersion;
    hasData = false;
    {
        // The current palettes are in force for the stage load only; the scope ends before the
        // recording is read.
        cPaletteScope scope(CurrentPalettes());
        if (!stage.Load(file))
            return false;
    }
    if (!stage.HasPlayer() || !replay.Load(file))
        return false;
    // The stage loads with the file's version; the stored play data follows it.
    g_nFileVersion = version;
    if (version >= kFirstVersionWithPlayData) {
        if (!data.Load(file))
            return false;
        hasData = true;
    }
    return true;
}

bool ReadReplayFile(const char* path, cReplayData& replay, cStorySave& data)
{
    cDataFile* f = OpenDataFileForRead(path);
    if (!f)
        return false;
    // Everything is read into new objects first: a damaged file changes nothing.
    std::unique_ptr<cEdStage> stage(new cEdStage);
    cReplayData r;
    std::unique_ptr<cStorySave> d(new cStorySave);
    bool hasData = false;
    bool ok = ReadReplayParts(*f, *stage, r, *d, hasData);
    // The close stands first so that it also runs after a failed read; a failed close fails the
    // whole read.
    ok = CloseDataFile(f) && ok;
    if (!ok)
        return false;
    stage->m_strFilePath = path;
    stage->m_bNumbered = 0;
    stage->m_bLoaded = 1;
    // The former stage moves into the scratch object and is freed on return.
    Stage.Swap(*stage);
    PlayStage.CopyHeaderFrom(Stage);
    replay = r;
    replay.Rewind();
    // Files below version 173 leave the caller's data as it was.
    if (hasData)
        data = *d;
    return true;
}
