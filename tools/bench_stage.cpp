// Stage file benchmark. Two stages of the largest size the editor allows
// (512 x 512 cells, every cell of the block, character and item layers
// occupied):
//   stress     every placed character carries a small flow;
//   realistic  as stress, with the most stage-palette characters a palette
//              holds (999 beside the empty entry 0), each of 10 flows of 10
//              commands (moves, shots, messages, code).
// For each, beside a plain read of the same file's bytes into memory the
// process already holds, measured in the same run (and a plain write of them,
// the least any save costs), it reports the
// median of N of:
//   load and save cold  each in a fresh process (the benchmark runs itself);
//   load and save warm  rounds 2 .. N+1 of N+1 rounds in this process;
// and the heap the loaded stage holds beside the file's size.
//
//   bench_stage [size] [rounds]      size: cells per side (default 512);
//                                    rounds: N (default 5)
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#ifdef _WIN32
#include <process.h>
#include <windows.h>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "common/platform/Sys.h"
#include "common/record/SerialData.h"
#include "game/data/records/Database.h"
#include "game/data/records/EdCommand.h"
#include "game/data/records/EdMove.h"
#include "game/data/records/EdPalette.h"
#include "game/data/records/EdShot.h"
#include "game/data/records/EdStage.h"
#include "game/data/records/ListLimits.h"

// Heap accounting: every C++ allocation of this program goes through here, so
// the bytes a loaded stage holds are the live bytes after its load less those
// before it.
namespace {
std::atomic<long long> g_liveBytes{0};
constexpr size_t kHeader = 16;

void* CountedAlloc(size_t n)
{
    void* p = std::malloc(n + kHeader);
    if (!p)
        return nullptr;
    *static_cast<size_t*>(p) = n;
    g_liveBytes.fetch_add(static_cast<long long>(n), std::memory_order_relaxed);
    return static_cast<char*>(p) + kHeader;
}

void CountedFree(void* q)
{
    if (!q)
        return;
    void* p = static_cast<char*>(q) - kHeader;
    g_liveBytes.fetch_sub(static_cast<long long>(*static_cast<size_t*>(p)), std::memory_order_relaxed);
    std::free(p);
}
} // namespace

void* operator new(size_t n)
{
    if (void* p = CountedAlloc(n))
        return p;
    throw std::bad_alloc();
}
void* operator new[](size_t n) { return operator new(n); }
void* operator new(size_t n, const std::nothrow_t&) noexcept { return CountedAlloc(n); }
void* operator new[](size_t n, const std::nothrow_t&) noexcept { return CountedAlloc(n); }
void operator delete(void* p) noexcept { CountedFree(p); }
void operator delete[](void* p) noexcept { CountedFree(p); }
void operator delete(void* p, size_t) noexcept { CountedFree(p); }
void operator delete[](void* p, size_t) noexcept { CountedFree(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { CountedFree(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { CountedFree(p); }

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

void FillCommand(cEdCommand& c, int32_t i)
{
    static const int8_t kinds[] = {1, 2, 11, 19, 9, 36, 34, 22, 4, 14};
    c.m_byKind = kinds[i % 10];
    c.m_sTime = static_cast<int16_t>(10 + i % 7);
    if ((c.m_byKind >= 2 && c.m_byKind <= 7) || c.m_byKind == 20)
        c.CreateEdMove();
    if (c.m_byKind >= 11 && c.m_byKind <= 15)
        c.CreateEdShot();
    if (c.m_byKind == 19)
        c.m_strText = "こんにちは。ここから先は危険だ。\n気をつけて進め！";
    if (c.m_byKind == 36)
        c.m_strText = "$A = $A + 1; if ($A > 10) { $B = 0; }";
}

// The largest stage, with the most backgrounds and variables its reader
// takes; with `palette`, a full stage palette of characters with 10 flows of
// 10 commands each.
void Fill(cEdStage& s, int32_t size, bool palette)
{
    s.m_nWidth = size;
    s.m_nHeight = size;
    int32_t exp = 0;
    while ((1 << exp) < size)
        ++exp;
    s.m_nPitchExp = exp;
    s.m_nPitch = 1 << exp;
    s.m_nPixelWidth = size * 32;
    s.m_nPixelHeight = size * 32;
    s.m_strName = "最大のステージ";
    s.m_ValInfos.resize(kMaxStageVariables);
    // A new stage has one background already.
    while (s.m_Backgrounds.Count() < static_cast<int32_t>(kMaxBackgrounds))
        s.m_Backgrounds.emplace_back();
    for (cEdBackground& b : s.m_Backgrounds)
        b.m_strImage = "bmp\\back\\背景.bmp";
    EnsurePaletteMinimum(s.m_Blocks, s.m_Charas, s.m_Items);

    if (palette) {
        cEdChara def;
        def.m_sGraphic = 5;
        def.m_strName = "敵キャラ";
        def.m_Flows.resize(10);
        for (int32_t f = 0; f < 10; ++f) {
            cEdFlow& flow = def.m_Flows.At(f);
            flow.m_byTrigger = static_cast<int8_t>(f);
            flow.m_Conditions.resize(1);
            flow.m_Commands.resize(10);
            for (int32_t c = 0; c < 10; ++c)
                FillCommand(flow.m_Commands.At(c), f * 10 + c);
        }
        s.m_Charas.reserve(kMaxPaletteEntries);
        while (s.m_Charas.size() < kMaxPaletteEntries)
            s.m_Charas.push_back(def);
    }

    // Placed characters carry a small flow, as enemies do.
    cEdChara enemy;
    enemy.m_sGraphic = 3;
    enemy.m_nHeldItem = -1;
    enemy.m_Flows.resize(1);
    enemy.m_Flows.At(0).m_Conditions.resize(1);
    enemy.m_Flows.At(0).m_Commands.resize(2);
    enemy.m_Flows.At(0).m_Commands.At(0).m_byKind = 1;
    enemy.m_Flows.At(0).m_Commands.At(0).m_sTime = 10;
    enemy.m_Flows.At(0).m_Commands.At(1).m_byKind = 9;
    cEdBlock block;
    block.m_sGraphic = 1;
    cEdItem item;
    item.m_sGraphic = 1;

    const size_t cells = static_cast<size_t>(size) * static_cast<size_t>(size);
    s.m_PlacedBlocks.reserve(cells);
    s.m_PlacedCharas.reserve(cells);
    s.m_PlacedItems.reserve(cells);
    for (int32_t y = 0; y < size; ++y) {
        for (int32_t x = 0; x < size; ++x) {
            block.m_sCellX = enemy.m_sCellX = item.m_sCellX = static_cast<int16_t>(x);
            block.m_sCellY = enemy.m_sCellY = item.m_sCellY = static_cast<int16_t>(y);
            enemy.m_byOperation = x == 0 && y == 0 ? 0 : 1;
            s.m_PlacedBlocks.push_back(block);
            s.m_PlacedCharas.push_back(enemy);
            s.m_PlacedItems.push_back(item);
        }
    }
}

// The baseline: the file's bytes read into memory the process already holds
// (new memory would add the cost of its pages, which on some machines passes
// the read's own and then the load's). A second baseline: the same bytes written as a save writes them (over a file
// of the same size, in pieces of 1 MB), with no records to turn into bytes.
bool RawWrite(const char* path, const std::vector<uint8_t>& bytes)
{
    FILE* fp = SysOpenFile(path, "wb");
    if (!fp)
        return false;
    bool ok = true;
    for (size_t at = 0; at < bytes.size(); at += 1 << 20) {
        const size_t n = std::min<size_t>(1 << 20, bytes.size() - at);
        ok = std::fwrite(bytes.data() + at, 1, n, fp) == n && ok;
    }
    return std::fclose(fp) == 0 && ok;
}

std::vector<uint8_t> FileBytes(const char* path)
{
    std::vector<uint8_t> bytes;
    FILE* fp = SysOpenFile(path, "rb");
    if (!fp)
        return bytes;
    std::fseek(fp, 0, SEEK_END);
    bytes.resize(static_cast<size_t>(std::max(0L, std::ftell(fp))));
    std::fseek(fp, 0, SEEK_SET);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), fp));
    std::fclose(fp);
    return bytes;
}

// The bytes read into `into`, which holds the file's size: whether all came.
bool RawRead(const char* path, std::vector<uint8_t>& into)
{
    FILE* fp = SysOpenFile(path, "rb");
    if (!fp)
        return false;
    const size_t got = std::fread(into.data(), 1, into.size(), fp);
    const bool more = std::fgetc(fp) != EOF;
    std::fclose(fp);
    return got == into.size() && !more;
}

void SetUpDatabase()
{
    Database.m_AnimeSets.resize(4);
    Database.m_CharaEffects.resize(4);
    Database.m_Effects.resize(4);
    Database.m_Sounds.resize(4);
    Database.m_Bgms.resize(4);
    Database.m_Animes.resize(4);
    Database.m_SwordTypes.resize(4);
    Database.m_Pictures.resize(4);
    Database.m_ScrEffects.resize(4);
}

// Records of a loaded stage: the stage, its removal records, every palette
// and placed entry with its conditions, flows, commands and their records.
size_t CountFlows(const cCheckedVector<cEdFlow>& flows);
size_t CountCommands(const cCheckedVector<cEdCommand>& cmds)
{
    size_t n = 0;
    for (const auto& c : cmds)
        n += 1 + (c.m_pMove ? 1 : 0) + (c.m_pShot ? 1 : 0) + CountFlows(c.m_Flows);
    return n;
}
size_t CountFlows(const cCheckedVector<cEdFlow>& flows)
{
    size_t n = 0;
    for (const auto& f : flows)
        n += 1 + f.m_Conditions.size() + f.m_KeyConds.size() + CountCommands(f.m_Commands);
    return n;
}
template <class T>
size_t CountEntries(const cCheckedVector<T>& list)
{
    size_t n = 0;
    for (const auto& e : list)
        n += 1 + e.m_Conditions.size();
    return n;
}
size_t CountRecords(const cEdStage& s)
{
    size_t n = 1 + kAutoVanishCount + s.m_Backgrounds.size() + s.m_ValInfos.size();
    n += CountEntries(s.m_Blocks) + CountEntries(s.m_Charas) + CountEntries(s.m_Items);
    n += CountEntries(s.m_PlacedBlocks) + CountEntries(s.m_PlacedCharas) + CountEntries(s.m_PlacedItems);
    for (const auto& c : s.m_Charas)
        n += CountFlows(c.m_Flows);
    for (const auto& c : s.m_PlacedCharas)
        n += CountFlows(c.m_Flows);
    return n;
}

// Child process modes: one cold load or one cold save, the time written to out.
int RunChild(const char* mode, const char* path, int32_t size, bool palette, const char* out)
{
    SetUpDatabase();
    double ms = -1;
    if (std::strcmp(mode, "load") == 0) {
        auto a = Clock::now();
        std::unique_ptr<cEdStage> loaded(new cEdStage);
        bool ok = loaded->LoadFile(path);
        auto b = Clock::now();
        if (ok)
            ms = Ms(a, b);
    } else {
        std::unique_ptr<cEdStage> stage(new cEdStage);
        Fill(*stage, size, palette);
        auto a = Clock::now();
        bool ok = stage->SaveFile(path);
        auto b = Clock::now();
        if (ok)
            ms = Ms(a, b);
    }
    FILE* fp = SysOpenFile(out, "wb");
    if (!fp)
        return 1;
    std::fprintf(fp, "%.3f\n", ms);
    std::fclose(fp);
    return ms < 0 ? 1 : 0;
}

// Runs this program again as a child; its time in ms, or -1.
double RunCold(const char* self, const char* mode, const char* path, int32_t size, bool palette)
{
    const char* out = "bench_stage_child.txt";
    SysDeleteFile(out);
    std::string sz = std::to_string(size);
    const char* pal = palette ? "1" : "0";
#ifdef _WIN32
    // The program's own path, quoted for the C runtime's argument parsing.
    (void)self;
    char exe[MAX_PATH] = {};
    if (!GetModuleFileNameA(nullptr, exe, MAX_PATH))
        return -1;
    std::string q = std::string("\"") + exe + "\"";
    const char* args[] = {q.c_str(), "--child", mode, path, sz.c_str(), pal, out, nullptr};
    intptr_t rc = _spawnv(_P_WAIT, exe, args);
    if (rc != 0)
        return -1;
#else
    pid_t pid = fork();
    if (pid == 0) {
        execl(self, self, "--child", mode, path, sz.c_str(), pal, out, static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
#endif
    FILE* fp = SysOpenFile(out, "rb");
    if (!fp)
        return -1;
    double ms = -1;
    if (std::fscanf(fp, "%lf", &ms) != 1)
        ms = -1;
    std::fclose(fp);
    SysDeleteFile(out);
    return ms;
}

bool Bench(const char* self, const char* name, int32_t size, bool palette, int rounds)
{
    const char* path = palette ? "bench_stage_real.stg4_666" : "bench_stage_stress.stg4_666";
    std::unique_ptr<cEdStage> stage(new cEdStage);
    Fill(*stage, size, palette);
    bool ok = stage->SaveFile(path);
    const char* rawPath = "bench_stage_raw.stg4_666";
    const std::vector<uint8_t> fileBytes = FileBytes(path);
    const size_t bytes = fileBytes.size();
    ok = RawWrite(rawPath, fileBytes) && ok;
    std::vector<uint8_t> readInto(fileBytes);

    // Warm: rounds 2 .. rounds + 1 of one process; the raw read and write
    // between them.
    std::vector<double> raw, rawWrite, load, save;
    long long held = 0;
    size_t records = 0;
    for (int r = 0; r <= rounds && ok; ++r) {
        auto a = Clock::now();
        ok = stage->SaveFile(path) && ok;
        auto b = Clock::now();
        ok = RawRead(path, readInto) && ok;
        auto c = Clock::now();
        long long before = g_liveBytes.load();
        std::unique_ptr<cEdStage> loaded(new cEdStage);
        ok = loaded->LoadFile(path) && ok;
        auto d = Clock::now();
        held = g_liveBytes.load() - before;
        ok = ok && loaded->m_PlacedCharas.size() == stage->m_PlacedCharas.size() &&
             loaded->m_Charas.size() == stage->m_Charas.size();
        if (r == 0)
            records = CountRecords(*loaded);
        loaded.reset();
        auto e = Clock::now();
        ok = RawWrite(rawPath, fileBytes) && ok;
        auto f = Clock::now();
        if (r == 0)
            continue;
        save.push_back(Ms(a, b));
        raw.push_back(Ms(b, c));
        load.push_back(Ms(c, d));
        rawWrite.push_back(Ms(e, f));
    }
    stage.reset();

    // Cold: each in a fresh process.
    std::vector<double> coldLoad, coldSave;
    for (int r = 0; r < rounds && ok; ++r) {
        double l = RunCold(self, "load", path, size, palette);
        double s = RunCold(self, "save", "bench_stage_cold.stg4_666", size, palette);
        ok = l >= 0 && s >= 0;
        coldLoad.push_back(l);
        coldSave.push_back(s);
        ok = ok && RawRead(path, readInto);
    }
    SysDeleteFile("bench_stage_cold.stg4_666");
    SysDeleteFile(rawPath);
    SysDeleteFile(path);
    if (!ok || bytes == 0) {
        std::printf("%s: FAILED: the stage did not save and load\n", name);
        return false;
    }
    const double r = Median(raw);
    std::printf("%s stage %d x %d: file %zu bytes, %zu records (%.0f bytes each); median of %d\n", name, size, size,
                bytes, records, static_cast<double>(bytes) / static_cast<double>(records ? records : 1), rounds);
    std::printf("  raw read      %9.1f ms\n", r);
    std::printf("  raw write     %9.1f ms   %6.1f x raw read (the same bytes, no records)\n", Median(rawWrite),
                Median(rawWrite) / r);
    std::printf("  load cold     %9.1f ms   %6.1f x raw read\n", Median(coldLoad), Median(coldLoad) / r);
    std::printf("  load warm     %9.1f ms   %6.1f x raw read\n", Median(load), Median(load) / r);
    std::printf("  save cold     %9.1f ms   %6.1f x raw read\n", Median(coldSave), Median(coldSave) / r);
    std::printf("  save warm     %9.1f ms   %6.1f x raw read\n", Median(save), Median(save) / r);
    std::printf("  heap held     %9.1f MB   %6.2f x the file\n", static_cast<double>(held) / 1e6,
                static_cast<double>(held) / static_cast<double>(bytes));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 7 && std::strcmp(argv[1], "--child") == 0)
        return RunChild(argv[2], argv[3], std::atoi(argv[4]), argv[5][0] == '1', argv[6]);
    const int32_t size = argc > 1 ? std::max(20, std::min(512, std::atoi(argv[1]))) : 512;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    SetUpDatabase();
    bool ok = Bench(argv[0], "stress", size, false, rounds);
    ok = Bench(argv[0], "realistic", size, true, rounds) && ok;
    return ok ? 0 : 1;
}
