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
#include <cstdio>
#include <cstring>
#include <memory>

#include "editor/data/StageLoad.h"
#include "tools/bench_support.h"

using namespace bench;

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
    FillStressStage(*stage, size);
    // The first save of the stage (a new file): the placed lists the grids
    // are lent to for writing grow to their size once, and keep it.
    long long before = StartPeak();
    bool ok = SaveStageFile(*stage, path);
    const long long firstPeak = g_peak.load() - before;
    // The save measured: over the file the first one made.
    before = StartPeak();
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
