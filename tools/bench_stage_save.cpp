// Stage save memory benchmark: the editor saves the stress stage (512 x 512
// cells, every cell of the block, character and item layers occupied, every
// placed character with a small flow) over its previous file, and the most
// heap the save held at once beyond what was live before it is printed
// beside the file's size, with the save's time beside a plain write of the
// same number of bytes.
//
//   bench_stage_save [size]      size: cells per side (default 512)
//
// The heap is counted through the allocator's hooks: the sanitizers' in a
// sanitized build, the C library's allocation functions replaced here in a
// plain Linux build. Elsewhere (the Windows build) only the times are shown.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "common/platform/Sys.h"
#include "editor/data/EdDefaults.h"
#include "editor/data/StageDocument.h"
#include "editor/data/StageLoad.h"
#include "game/data/records/Database.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's allocator interface (its header is not installed).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, size_t),
                                                         void (*onFree)(const volatile void*));
extern "C" size_t __sanitizer_get_allocated_size(const volatile void* p);
#elif defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {
std::atomic<long long> g_live{0};
std::atomic<long long> g_peak{0};

void Count(long long n)
{
    const long long now = g_live.fetch_add(n, std::memory_order_relaxed) + n;
    long long peak = g_peak.load(std::memory_order_relaxed);
    while (now > peak && !g_peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
}
} // namespace

#if defined(__SANITIZE_ADDRESS__)
namespace {
void OnMalloc(const volatile void*, size_t n) { Count(static_cast<long long>(n)); }
void OnFree(const volatile void* p)
{
    if (p)
        Count(-static_cast<long long>(__sanitizer_get_allocated_size(p)));
}
bool StartCounting() { return __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0; }
} // namespace
#elif defined(__GLIBC__)
// Every allocation of the process, C++ ones included, reaches these.
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void __libc_free(void*);
void* __libc_memalign(size_t, size_t);

void* malloc(size_t n)
{
    void* p = __libc_malloc(n);
    if (p)
        Count(static_cast<long long>(malloc_usable_size(p)));
    return p;
}
void* calloc(size_t a, size_t b)
{
    void* p = __libc_calloc(a, b);
    if (p)
        Count(static_cast<long long>(malloc_usable_size(p)));
    return p;
}
void* realloc(void* q, size_t n)
{
    const long long before = q ? static_cast<long long>(malloc_usable_size(q)) : 0;
    void* p = __libc_realloc(q, n);
    if (p) {
        Count(-before);
        Count(static_cast<long long>(malloc_usable_size(p)));
    } else if (n == 0) {
        Count(-before);
    }
    return p;
}
void free(void* p)
{
    if (p)
        Count(-static_cast<long long>(malloc_usable_size(p)));
    __libc_free(p);
}
void* memalign(size_t a, size_t n)
{
    void* p = __libc_memalign(a, n);
    if (p)
        Count(static_cast<long long>(malloc_usable_size(p)));
    return p;
}
void* aligned_alloc(size_t a, size_t n) { return memalign(a, n); }
int posix_memalign(void** out, size_t a, size_t n)
{
    void* p = memalign(a, n);
    if (!p)
        return 12;  // ENOMEM
    *out = p;
    return 0;
}
}
namespace {
bool StartCounting() { return true; }
} // namespace
#else
namespace {
bool StartCounting() { return false; }
} // namespace
#endif

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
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

// The stress stage as the editor holds it: every cell of the three grids
// occupied, the characters with a small flow, as enemies have.
void Fill(cEdStage& s, int32_t size)
{
    EdSetDefault(s);
    SetSize(s, size, size, 0, 0);
    s.m_strName = "最大のステージ";
    for (int i = 0; i < 8; ++i)
        s.m_Backgrounds.emplace_back().m_strImage = "bmp\\back\\背景.bmp";
    cEdChara enemy;
    enemy.m_sGraphic = 3;
    enemy.m_nHeldItem = -1;
    enemy.m_Flows.resize(1);
    enemy.m_Flows.At(0).m_Conditions.resize(1);
    enemy.m_Flows.At(0).m_Commands.resize(2);
    enemy.m_Flows.At(0).m_Commands.At(0).m_byKind = 1;
    enemy.m_Flows.At(0).m_Commands.At(0).m_sTime = 10;
    enemy.m_Flows.At(0).m_Commands.At(1).m_byKind = 9;
    for (int32_t y = 0; y < size; ++y) {
        for (int32_t x = 0; x < size; ++x) {
            const int32_t i = CellIndex(s, x, y);
            s.m_BlockGrid.At(i).m_sGraphic = 1;
            s.m_ItemGrid.At(i).m_sGraphic = 1;
            cEdChara& c = s.m_CharaGrid.At(i);
            c = enemy;
            c.m_byOperation = x == 0 && y == 0 ? 0 : 1;
        }
    }
}

// The least any save costs: the same number of bytes written in pieces of
// 1 MB over a file of that size.
double RawWrite(const char* path, size_t bytes)
{
    std::vector<uint8_t> piece(1 << 20, 0x5A);
    auto a = Clock::now();
    FILE* fp = SysOpenFile(path, "wb");
    if (!fp)
        return -1;
    bool ok = true;
    for (size_t at = 0; at < bytes; at += piece.size()) {
        const size_t n = std::min(piece.size(), bytes - at);
        ok = std::fwrite(piece.data(), 1, n, fp) == n && ok;
    }
    ok = std::fclose(fp) == 0 && ok;
    return ok ? Ms(a, Clock::now()) : -1;
}

long long FileSize(const char* path)
{
    FILE* fp = SysOpenFile(path, "rb");
    if (!fp)
        return -1;
    std::fseek(fp, 0, SEEK_END);
    const long long n = std::ftell(fp);
    std::fclose(fp);
    return n;
}

} // namespace

int main(int argc, char** argv)
{
    const int32_t size = argc > 1 ? std::max(20, std::min(512, std::atoi(argv[1]))) : 512;
    const bool counting = StartCounting();
    SetUpDatabase();
    SysCreateDirectory("data");
    SysCreateDirectory("data\\work");
    const char* path = "bench_stage_save.stg4_666";
    const char* rawPath = "bench_stage_save_raw.stg4_666";
    std::unique_ptr<cEdStage> stage(new cEdStage);
    Fill(*stage, size);
    // The first save of the stage (a new file): the placed lists the grids
    // are lent to for writing grow to their size once, and keep it.
    long long before = g_live.load();
    g_peak = before;
    bool ok = SaveStageFile(*stage, path);
    const long long firstPeak = g_peak.load() - before;
    // The save measured: over the file the first one made.
    before = g_live.load();
    g_peak = before;
    auto a = Clock::now();
    ok = SaveStageFile(*stage, path) && ok;
    auto b = Clock::now();
    const long long peak = g_peak.load() - before;
    const long long bytes = FileSize(path);
    ok = ok && bytes > 0;
    const double raw = ok ? RawWrite(rawPath, static_cast<size_t>(bytes)) : -1;
    SysDeleteFile(rawPath);
    SysDeleteFile(path);
    if (!ok || raw < 0) {
        std::printf("FAILED: the stage did not save\n");
        return 1;
    }
    std::printf("stress stage %d x %d: file %lld bytes\n", size, size, bytes);
    if (counting) {
        std::printf("  save peak heap %9.1f MB   %6.2f x the file (over the old file)\n",
                    static_cast<double>(peak) / 1e6, static_cast<double>(peak) / static_cast<double>(bytes));
        std::printf("  first save     %9.1f MB   %6.2f x the file (new file, the placed lists growing)\n",
                    static_cast<double>(firstPeak) / 1e6, static_cast<double>(firstPeak) / static_cast<double>(bytes));
    } else
        std::printf("  save peak heap  not counted in this build\n");
    std::printf("  save          %9.1f ms   %6.1f x a raw write of the same size (%.1f ms)\n", Ms(a, b), Ms(a, b) / raw,
                raw);
    return 0;
}
