#include "game/data/StageLoader.h"

#include <cstring>

#include "common/log/Log.h"
#include "common/platform/Sys.h"
#include "common/record/DataFile.h"
#include "common/util/MesBox.h"
#include "common/util/Path.h"
#include "game/data/DataPaths.h"

bool ResolveStagePath(const char* name, int32_t numbered, cString& path)
{
    if (numbered) {
        if (!FindNewestNumberedFile(path, cString(name), FileExtension(EXT_STAGE)))
            return false;
    } else {
        path = name;
    }
    // A path that cannot be made relative (another drive) is used as it is.
    MakeRelativePath(path);
    return true;
}

bool CheckStageEndMarker(const char* path)
{
    cDataFile* f = OpenDataFileForRead(path);
    if (!f)
        return true;
    bool ok = true;
    if (g_nFileVersion >= 174) {
        // The version word is at least 4 bytes, so the last 4 always exist.
        uint32_t last = 0;
        ok = f->ReadLast(&last, 4) && last == kStageEndMarker;
    }
    CloseDataFile(f);
    if (!ok) {
        ErrBoxF("ステージファイル %s が破損しています！", path);
        SysRequestClose();
    }
    return ok;
}

void RunStageLoadJob(cStageLoadJob& job)
{
    cPaletteScope scope(job.m_Palettes);
    cEdStage& s = *job.m_pStage;
    cDataFile* f = OpenDataFileForRead(job.m_strPath.c_str());
    if (!f)
        return;
    f->SetStopFlag(job.m_pStop);
    bool ok = s.Load(*f);
    ok = CloseDataFile(f) && ok;
    if (ok && job.m_Finish)
        ok = job.m_Finish(s);
    if (ok)
        s.m_bLoaded = 1;
}

namespace {
// One load at a time: a second one (from a message handled while the first
// waits) would take over the loader thread the first one still waits for.
std::atomic<bool> g_bLoading{false};
struct cLoadingMark {
    ~cLoadingMark() { g_bLoading = false; }
};
}

bool LoadStageByName(const char* name, int32_t numbered, cEdStage* target, bool* lpQuit)
{
    if (lpQuit)
        *lpQuit = false;
    // Stage names come from data files and the command line: a stage outside
    // the game's folder is refused before anything of it is looked up.
    cString rel(name);
    MakeRelativePath(rel);
    if (!CheckDataPath(rel.c_str()))
        return false;
    if (g_bLoading.exchange(true)) {
        ReportLogErr("ステージ読み込み中の読み込み要求 %s は受け付けません", name ? name : "");
        return false;
    }
    cLoadingMark mark;
    cString path;
    if (!ResolveStagePath(name, numbered, path))
        return false;
    if (!CheckStageEndMarker(path.c_str()))
        return false;

    // The stage is read into a new object; Stage changes only when it is
    // complete and playable.
    cStageLoadJob job;
    job.m_strPath = path;
    job.m_Palettes = CurrentPalettes();
    job.m_pStage.reset(new cEdStage);
    job.m_pStage->m_bNumbered = numbered ? 1 : 0;
    job.m_pStage->m_strFilePath = path;
    job.m_pStage->m_bLoaded = 0;
    RunStageLoaderThread(job);
    if (job.m_bQuit) {
        if (lpQuit)
            *lpQuit = true;
        return false;
    }

    cEdStage& loaded = *job.m_pStage;
    if (!loaded.m_bLoaded) {
        ErrBoxF("ステージファイル %s の読み込みに失敗しました！", path.c_str());
        return false;
    }
    if (!loaded.HasPlayer()) {
        ErrBox("主人公が配置されていないのでプレイできません！");
        SysRequestClose();
        return false;
    }
    Stage.Swap(loaded);
    if (target)
        target->CopyHeaderFrom(Stage);
    return true;
}
