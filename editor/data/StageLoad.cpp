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
#include "editor/data/StageDocument.h"
#include "game/data/DataPaths.h"
#include "game/data/StageLoader.h"

namespace {

constexpr size_t kPieceBytes = 4096;
const char kWorkFolder[] = "data\\work";

StageSaveStepHook g_saveHook = nullptr;
StageLoadHook g_loadHook = nullptr;
std::atomic<bool> g_bLoading{false};

struct cLoadingMark {
    ~cLoadingMark() { g_bLoading = false; }
};

bool ReadAll(const char* path, std::vector<uint8_t>& out)
{
    out.clear();
    FILE* f = SysOpenFile(path, "rb");
    if (!f)
        return false;
    uint8_t buf[65536];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0)
        out.insert(out.end(), buf, buf + n);
    const bool ok = !ferror(f);
    fclose(f);
    return ok;
}

bool WriteAll(const char* path, const std::vector<uint8_t>& bytes)
{
    FILE* f = SysOpenFile(path, "wb");
    if (!f)
        return false;
    bool ok = bytes.empty() || fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = fclose(f) == 0 && ok;
    return ok;
}

uint32_t U32At(const std::vector<uint8_t>& b, size_t at)
{
    uint32_t v = 0;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

// A stage file that a save left unfinished: too short for its version word,
// or of version 174 or later without the end marker at its end.
bool IsUnfinished(const std::vector<uint8_t>& b)
{
    if (b.size() < 4)
        return true;
    if (U32At(b, 0) < 174)
        return false;
    return b.size() < 8 || U32At(b, b.size() - 4) != kStageEndMarker;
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
    std::vector<uint8_t> bytes;
    if (!ReadAll(path, bytes) || !IsUnfinished(bytes))
        return true;
    const std::string backup = StageBackupPath(path);
    if (!SysPathExists(backup.c_str())) {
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
    cDataFile body = cDataFile::ToMemory();
    if (!EdSaveStage(stage, body))
        return false;
    std::vector<uint8_t> bytes(4);
    std::memcpy(bytes.data(), &g_nDataVersion, 4);
    bytes.insert(bytes.end(), body.Bytes().begin(), body.Bytes().end());

    int step = 0;
    const std::string backup = StageBackupPath(path);
    // The kept copy: the old file's bytes, unless the old file is itself an
    // unfinished one whose kept copy is already there.
    bool kept = false;
    std::vector<uint8_t> old;
    if (ReadAll(path, old)) {
        const bool keepExisting = IsUnfinished(old) && SysPathExists(backup.c_str());
        switch (Step(step)) {
        case kSaveStepStop: return false;
        case kSaveStepFail: return false;
        }
        if (!keepExisting) {
            SysCreateDirectory("data");
            SysCreateDirectory(kWorkFolder);
            if (!WriteAll(backup.c_str(), old)) {
                SysDeleteFile(backup.c_str());
                return false;
            }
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

    int answer = Step(step);
    if (answer == kSaveStepStop)
        return false;
    FILE* f = answer == kSaveStepGo ? SysOpenFile(path, "wb") : nullptr;
    if (!f)
        return undo();
    bool ok = true;
    for (size_t at = 0; at < bytes.size(); at += kPieceBytes) {
        answer = Step(step);
        if (answer == kSaveStepStop) {
            fclose(f);
            return false;
        }
        const size_t n = std::min(kPieceBytes, bytes.size() - at);
        if (answer != kSaveStepGo || fwrite(bytes.data() + at, 1, n, f) != n) {
            ok = false;
            break;
        }
    }
    if (ok) {
        answer = Step(step);
        if (answer == kSaveStepStop) {
            fclose(f);
            return false;
        }
        ok = answer == kSaveStepGo;
    }
    ok = fclose(f) == 0 && ok;
    if (!ok)
        return undo();

    // The check: the file holds exactly what was written, end marker last.
    answer = Step(step);
    if (answer == kSaveStepStop)
        return false;
    std::vector<uint8_t> back;
    if (answer != kSaveStepGo || !ReadAll(path, back) || back != bytes || IsUnfinished(back))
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
        EdNormalize(s);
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
