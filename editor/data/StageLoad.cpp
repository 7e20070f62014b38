#include "editor/data/StageLoad.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <vector>

#include "common/log/Log.h"
#include "common/platform/Sys.h"
#include "common/record/SerialData.h"
#include "common/util/MesBox.h"
#include "common/util/Path.h"
#include "editor/data/OldVersionFiles.h"
#include "editor/data/StageDocument.h"
#include "editor/framework/FileUtils.h"
#include "game/data/DataPaths.h"
#include "game/data/StageLoader.h"

namespace {

constexpr size_t kCheckPieceBytes = 1 << 16;
const char kWorkFolder[] = "data\\work";

StageSaveStepHook g_saveHook = nullptr;
StageLoadHook g_loadHook = nullptr;
std::atomic<bool> g_bLoading{false};

struct cLoadingMark {
    ~cLoadingMark() { g_bLoading = false; }
};

enum eFileState { kFileMissing, kFileUnreadable, kFileFinished, kFileUnfinished };

// What a save left at path, from the file's first and last 4 bytes only: a
// file too short for its version word, or of version 174 or later without
// the end marker at its end, is unfinished.
eFileState StageFileState(const char* path)
{
    if (!SysPathExists(path))
        return kFileMissing;
    FILE* f = SysOpenFile(path, "rb");
    if (!f)
        return kFileUnreadable;
    eFileState state = kFileUnreadable;
    uint32_t version = 0, marker = 0;
    long size = -1;
    if (std::fseek(f, 0, SEEK_END) == 0)
        size = std::ftell(f);
    if (size >= 0 && size < 4) {
        state = kFileUnfinished;
    } else if (size >= 4 && std::fseek(f, 0, SEEK_SET) == 0 && std::fread(&version, 4, 1, f) == 1) {
        if (version < 174)
            state = kFileFinished;
        else if (size < 8)
            state = kFileUnfinished;
        else if (std::fseek(f, size - 4, SEEK_SET) == 0 && std::fread(&marker, 4, 1, f) == 1)
            state = marker == kStageEndMarker ? kFileFinished : kFileUnfinished;
    }
    std::fclose(f);
    return state;
}

// The file at path holds exactly size bytes of the given digest, read back a
// piece at a time.
bool HoldsWritten(const char* path, size_t size, uint64_t digest)
{
    FILE* f = SysOpenFile(path, "rb");
    if (!f)
        return false;
    std::vector<uint8_t> piece(kCheckPieceBytes);
    cDigest d;
    size_t total = 0, n;
    while ((n = std::fread(piece.data(), 1, piece.size(), f)) > 0) {
        d.Add(piece.data(), n);
        total += n;
    }
    const bool ok = !std::ferror(f);
    std::fclose(f);
    return ok && total == size && d.Value() == digest;
}

int Step(int& step)
{
    const int n = step++;
    return g_saveHook ? g_saveHook(n) : kSaveStepGo;
}

uint64_t Fnv1a64(const std::string& s)
{
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

} // namespace

std::string StageFileExtension()
{
    char ext[32];
    std::snprintf(ext, sizeof ext, "%s_%u", FileExtension(EXT_STAGE), static_cast<unsigned>(kDataVersion));
    return ext;
}

std::string StageBackupPath(const char* path)
{
    cString rel(path ? path : "");
    MakeRelativePath(rel);
    const char* p = rel.c_str();
    while ((p[0] == '.') && (p[1] == '\\' || p[1] == '/'))
        p += 2;
    std::string name;
    for (; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (IsDBCSPair(p)) {
            // Both bytes as they are: a trail byte is no separator.
            name += p[0];
            name += p[1];
            ++p;
            continue;
        }
        switch (c) {
        case '%': name += "%25"; break;
        case '\\': name += "%5C"; break;
        case '/': name += "%5C"; break;  // the same separator to Windows
        case ':': name += "%3A"; break;
        default: name += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
        }
    }
    std::string out = std::string(kWorkFolder) + "\\" + name;
    if (out.size() >= kPathBufferSize) {
        char hash[24];
        std::snprintf(hash, sizeof hash, "#%016llx", static_cast<unsigned long long>(Fnv1a64(name)));
        out = std::string(kWorkFolder) + "\\" + hash;
    }
    return out;
}

bool RecoverStageFile(const char* path)
{
    // The path may come from a file that travels with the folder (the
    // editor's settings): the kept copy's move would create or replace any
    // file it names, so only a stage inside the working folder is put back.
    cString rel(path ? path : "");
    MakeRelativePath(rel);
    if (!IsPathInsideWorkingFolder(rel.c_str()))
        return true;
    const eFileState state = StageFileState(path);
    if (state == kFileFinished || state == kFileUnreadable)
        return true;
    const std::string backup = StageBackupPath(path);
    if (state == kFileMissing) {
        // A save stopped after the old file was moved aside and before the
        // new one was made: the kept copy is the stage.
        if (!SysPathExists(backup.c_str()))
            return true;
    } else if (!SysPathExists(backup.c_str())) {
        // Damaged otherwise than by a save of this editor: left as it is for
        // the author to look at, and not opened.
        ErrBoxF("ステージファイル %s が破損しています！", path);
        return false;
    }
    // The kept copy takes the broken file's place in one move.
    if (!SysReplaceFile(backup.c_str(), path)) {
        ErrBox("破損ファイルの削除に失敗しました！");
        return false;
    }
    cString text;
    text.Format("破損ファイル %s を復旧しました！\n※ただし、前回の更新内容が保存されていない可能性があります…", path);
    MesBox(text.c_str(), "ファイルの復旧", MB_OK);
    return true;
}

bool SaveStageFile(cEdStage& stage, const char* path)
{
    if (!path || !*path)
        return false;
    int step = 0;
    const std::string backup = StageBackupPath(path);
    // The kept copy: the old file moved aside, unless it is itself an
    // unfinished one whose kept copy is already there (then it is written
    // over).
    bool kept = false;
    const eFileState state = StageFileState(path);
    if (state != kFileMissing) {
        switch (Step(step)) {
        case kSaveStepStop: return false;
        case kSaveStepFail: return false;
        }
        if (!(state == kFileUnfinished && SysPathExists(backup.c_str()))) {
            SysCreateDirectory("data");
            SysCreateDirectory(kWorkFolder);
            if (!SysReplaceFile(path, backup.c_str()))
                return false;
        }
        kept = true;
    }

    // Puts the old file back (or removes the new one) after a failure.
    auto undo = [&]() {
        if (kept)
            SysReplaceFile(backup.c_str(), path);
        else
            SysDeleteFile(path);
        return false;
    };

    // The new file, its bytes passed on to the file as they are made.
    int answer = Step(step);
    if (answer == kSaveStepStop)
        return false;
    cDataFile* f = answer == kSaveStepGo ? OpenDataFileForWrite(path) : nullptr;
    if (!f)
        return undo();
    bool ok = false;
    try {
        ok = EdSaveStage(stage, *f);
    } catch (...) {
        // Memory ran out: the old file back, the error to the caller.
        CloseDataFile(f);
        undo();
        throw;
    }
    const size_t size = f->WrittenSize();
    const uint64_t digest = f->WrittenDigest();
    answer = Step(step);
    if (answer == kSaveStepStop) {
        // Ended as the file closes: its bytes go out as far as they can,
        // nothing is cleaned up.
        CloseDataFile(f);
        return false;
    }
    ok = CloseDataFile(f) && ok && answer == kSaveStepGo;
    if (!ok)
        return undo();

    // The check: the file holds exactly what was written, end marker last.
    answer = Step(step);
    if (answer == kSaveStepStop)
        return false;
    if (answer != kSaveStepGo || !HoldsWritten(path, size, digest) || StageFileState(path) != kFileFinished)
        return undo();

    if (kept) {
        answer = Step(step);
        if (answer == kSaveStepStop)
            return true;
        if (answer != kSaveStepGo || !SysDeleteFile(backup.c_str()))
            DebugBoxF("%s", "バックアップファイルの削除に失敗しました！");
    }
    return true;
}

bool RetireOldStageFile(const char* path, int32_t policy)
{
    if (policy != kOldStageMove && policy != kOldStageDelete)
        return true;
    // The stage's path may have come from the editor's settings, which travel
    // with the folder: nothing outside it is moved or deleted.
    if (!CheckStoredPath(path))
        return true;
    if (policy == kOldStageDelete) {
        SysDeleteFile(path);
        return true;
    }
    cString name(path);
    StripDirectory(name);
    const std::string target = std::string(DataPath(PATH_OLD_STAGES)) + name.GetStr();
    if (!CheckDataPath(target.c_str()))
        return true;
    std::string placed;
    return MoveToKeepFolder(path, DataPath(PATH_OLD_STAGES), placed);
}

void SetStageSaveStepHook(StageSaveStepHook hook)
{
    g_saveHook = hook;
}

void SetStageLoadHook(StageLoadHook hook)
{
    g_loadHook = hook;
}

bool LoadStageByName(const char* path) { return LoadStageDocument(path, Stage); }

bool LoadStageDocument(const char* path, cEdStage& stage)
{
    if (!path || !*path)
        return false;
    // Messages dispatched while a stage loads may ask for another load; the
    // loader thread is busy with the first.
    if (g_bLoading.exchange(true)) {
        ReportLogErr("ステージ読み込み中の読み込み要求 %s は受け付けません", path);
        return false;
    }
    cLoadingMark mark;
    if (!RecoverStageFile(path))
        return false;

    uint32_t version = 0;
    cStageLoadJob job;
    job.m_strPath = path;
    job.m_Palettes = CurrentPalettes();
    job.m_pStage.reset(new cEdStage);
    job.m_pStage->m_bLoaded = 0;
    job.m_Finish = [&version](cEdStage& s) {
        version = g_nFileVersion;
        if (g_loadHook)
            g_loadHook();
        if (!PlacedToGrids(s))
            return false;
        EdNormalize(s, false);
        return true;
    };
    RunStageLoaderThread(job);
    if (job.m_bQuit)
        return false;
    cEdStage& fresh = *job.m_pStage;
    if (!fresh.m_bLoaded) {
        ErrBoxF("ステージファイル %s の読み込みに失敗しました！", path);
        return false;
    }
    // The wheel direction belongs to the editor; files before 208 reset it.
    fresh.m_nWheelDir = version < 208 ? 0 : Stage.m_nWheelDir;
    fresh.m_strFilePath = path;
    stage.Swap(fresh);
    return true;
}
