// What the stage benchmarks of the editor share: the heap counted through the
// allocator's hooks, the stress stage as the editor holds it, the database
// its records refer to, timing and the plain copies they are measured
// against. Included by one program each (it defines the allocation hooks).
//
// The heap is counted through the sanitizers' hooks in a sanitized build and
// through the C library's allocation functions, replaced here, in a plain
// Linux build. Elsewhere (the Windows build) it is not counted.
#pragma once
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>
#ifdef _WIN32
#include <windows.h>
#endif

#include "common/platform/Sys.h"
#include "editor/data/EdDefaults.h"
#include "editor/data/StageDocument.h"
#include "game/data/records/Database.h"
#include "game/data/records/ListLimits.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's allocator interface (its header is not installed).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, size_t),
                                                         void (*onFree)(const volatile void*));
extern "C" size_t __sanitizer_get_allocated_size(const volatile void* p);
#elif defined(__GLIBC__)
#include <malloc.h>
#endif

namespace bench {
inline std::atomic<long long> g_live{0};
inline std::atomic<long long> g_peak{0};

inline void Count(long long n)
{
    const long long now = g_live.fetch_add(n, std::memory_order_relaxed) + n;
    long long peak = g_peak.load(std::memory_order_relaxed);
    while (now > peak && !g_peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
}

// The live bytes now, and the peak from now on counted afresh.
inline long long StartPeak()
{
    const long long now = g_live.load();
    g_peak = now;
    return now;
}
} // namespace bench

#if defined(__SANITIZE_ADDRESS__)
namespace bench {
inline void OnMalloc(const volatile void*, size_t n) { Count(static_cast<long long>(n)); }
inline void OnFree(const volatile void* p)
{
    if (p)
        Count(-static_cast<long long>(__sanitizer_get_allocated_size(p)));
}
inline bool StartCounting() { return __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0; }
} // namespace bench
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
        bench::Count(static_cast<long long>(malloc_usable_size(p)));
    return p;
}
void* calloc(size_t a, size_t b)
{
    void* p = __libc_calloc(a, b);
    if (p)
        bench::Count(static_cast<long long>(malloc_usable_size(p)));
    return p;
}
void* realloc(void* q, size_t n)
{
    const long long before = q ? static_cast<long long>(malloc_usable_size(q)) : 0;
    void* p = __libc_realloc(q, n);
    if (p) {
        bench::Count(-before);
        bench::Count(static_cast<long long>(malloc_usable_size(p)));
    } else if (n == 0) {
        bench::Count(-before);
    }
    return p;
}
void free(void* p)
{
    if (p)
        bench::Count(-static_cast<long long>(malloc_usable_size(p)));
    __libc_free(p);
}
void* memalign(size_t a, size_t n)
{
    void* p = __libc_memalign(a, n);
    if (p)
        bench::Count(static_cast<long long>(malloc_usable_size(p)));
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
namespace bench {
inline bool StartCounting() { return true; }
} // namespace bench
#else
namespace bench {
inline bool StartCounting() { return false; }
} // namespace bench
#endif

namespace bench {

using Clock = std::chrono::steady_clock;

inline double Ms(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// The processor time the process has used so far: on a busy machine it
// leaves out the waits for a free core that the clock counts.
inline double CpuMs()
{
#ifdef _WIN32
    FILETIME created, exited, kernel, user;
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user))
        return 0;
    const auto ticks = [](const FILETIME& t) {
        return static_cast<double>((static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime);
    };
    return (ticks(kernel) + ticks(user)) / 1e4;  // 100 ns ticks
#else
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
#endif
}

inline double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

inline void SetUpDatabase()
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

// A chara with a small flow, as enemies have.
inline cEdChara Enemy()
{
    cEdChara enemy;
    enemy.m_sGraphic = 3;
    enemy.m_nHeldItem = -1;
    enemy.m_Flows.resize(1);
    enemy.m_Flows.At(0).m_Conditions.resize(1);
    enemy.m_Flows.At(0).m_Commands.resize(2);
    enemy.m_Flows.At(0).m_Commands.At(0).m_byKind = 1;
    enemy.m_Flows.At(0).m_Commands.At(0).m_sTime = 10;
    enemy.m_Flows.At(0).m_Commands.At(1).m_byKind = 9;
    return enemy;
}

// The stress stage as the editor holds it: every cell of the three grids
// occupied, the charas with a small flow; the player at cell (0, 0).
inline void FillStressStage(cEdStage& s, int32_t size)
{
    EdSetDefault(s);
    SetSize(s, size, size, 0, 0);
    s.m_strName = "最大のステージ";
    // The most backgrounds a stage holds, each with its picture.
    while (s.m_Backgrounds.Count() < static_cast<int32_t>(kMaxBackgrounds))
        s.m_Backgrounds.emplace_back();
    for (cEdBackground& b : s.m_Backgrounds)
        b.m_strImage = "bmp\\back\\背景.bmp";
    const cEdChara enemy = Enemy();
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
// 1 MB over a file of that size. Its time in ms, or -1.
inline double RawWrite(const char* path, size_t bytes)
{
    std::vector<uint8_t> piece(1 << 20, 0x5A);
    const auto a = Clock::now();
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

inline long long FileSize(const char* path)
{
    FILE* fp = SysOpenFile(path, "rb");
    if (!fp)
        return -1;
    std::fseek(fp, 0, SEEK_END);
    const long long n = std::ftell(fp);
    std::fclose(fp);
    return n;
}

} // namespace bench
