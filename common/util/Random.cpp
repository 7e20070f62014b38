#include "common/util/Random.h"

#include <atomic>

namespace {
// Relaxed: only one thread steps it at a time; atomic so that a reader on
// another thread (a world dump) never sees a torn value.
std::atomic<uint32_t> g_state{1};
}

void RandSeed(uint32_t seed) { g_state.store(seed, std::memory_order_relaxed); }

int32_t Rand()
{
    // Unsigned arithmetic wraps by definition at 32 bits.
    uint32_t s = g_state.load(std::memory_order_relaxed) * 214013u + 2531011u;
    g_state.store(s, std::memory_order_relaxed);
    return static_cast<int32_t>((s >> 16) & 0x7FFFu);
}

uint32_t RandState() { return g_state.load(std::memory_order_relaxed); }
