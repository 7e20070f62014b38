// What the effects cost on the pixel route: a full-screen (640 x 480)
// translucent blit and a full-screen rotation, in each depth's rules, beside
// a plain copy of the same screen measured in the same run. Times are the
// mean of many runs, also given in frames of a 60 fps game (16.7 ms = 1).
//
//   bench_effects [ms]      ms: how long each figure is measured at most
//                           (default 1500; at most 200 runs)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "common/render/PixelEffect.h"

namespace {

constexpr int kW = 640, kH = 480;
constexpr double kFrameMs = 1000.0 / 60.0;

struct Screen {
    std::vector<uint8_t> bits;
    cPixelBuffer buf;
    Screen(int bytes) : bits(static_cast<size_t>(kW) * kH * bytes)
    {
        for (size_t i = 0; i < bits.size(); ++i)
            bits[i] = static_cast<uint8_t>(i * 2654435761u >> 13);
        buf = cPixelBuffer{bits.data(), kW * bytes, kW, kH, bytes};
    }
};

double g_limitMs = 1500;

template <class F>
double MeanMs(F f)
{
    f();  // warm the caches
    int runs = 0;
    const auto start = std::chrono::steady_clock::now();
    double ms = 0;
    while (runs < 200 && ms < g_limitMs) {
        f();
        ++runs;
        ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    return ms / runs;
}

void Line(const char* what, double ms, double baseMs)
{
    std::printf("%-44s %8.3f ms  %6.3f frames  %6.1f x the copy\n", what, ms, ms / kFrameMs, ms / baseMs);
}

cEffectMode Mode(int d3d, int bpp, const cPixelFormat& f)
{
    cEffectMode m;
    m.m_bD3D = d3d;
    m.m_nBpp = bpp;
    m.m_surface = m.m_backBuffer = f;
    m.m_dwTransPixel = bpp == 32 ? 0xFF00FFu : 0xF81Fu;
    return m;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1)
        g_limitMs = std::max(1, std::atoi(argv[1]));
    std::printf("Full-screen effects on the pixel route, %d x %d (one frame = %.1f ms)\n", kW, kH, kFrameMs);
    struct Depth {
        const char* name;
        cEffectMode mode;
    };
    const Depth depths[] = {{"Direct3D 32 bits", Mode(1, 32, PixelFormatA8R8G8B8())},
                            {"Direct3D 16 bits", Mode(1, 16, PixelFormatA1R5G5B5())},
                            {"DirectDraw 32 bits", Mode(0, 32, PixelFormatA8R8G8B8())},
                            {"DirectDraw 16 bits", Mode(0, 16, PixelFormatR5G6B5())}};
    for (const Depth& d : depths) {
        const int bytes = d.mode.m_nBpp / 8;
        Screen src(bytes), dst(bytes);
        // The baseline: a plain copy of the screen, row by row.
        const double copy = MeanMs([&] {
            for (int y = 0; y < kH; ++y)
                std::memcpy(dst.bits.data() + static_cast<size_t>(y) * kW * bytes,
                            src.bits.data() + static_cast<size_t>(y) * kW * bytes, static_cast<size_t>(kW) * bytes);
        });
        const double alpha = MeanMs([&] {
            PixelBltAlpha(d.mode, dst.buf, 0, 0, kW, kH, src.buf, 0, 0, 0, nullptr);
        });
        const double rotate = MeanMs([&] {
            PixelBltRotate(d.mode, dst.buf, kW / 2, kH / 2, kW, kH, kW / 2, kH / 2, 30, src.buf, 0, 0, 0);
        });
        std::printf("%s\n", d.name);
        Line("  plain copy (baseline)", copy, copy);
        Line("  translucent blit (DDBltAlpha)", alpha, copy);
        Line("  rotation by 30 degrees (DDBltRotate)", rotate, copy);
    }
    return 0;
}
