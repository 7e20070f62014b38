// The random numbers of play: one linear congruential generator of the
// project's own (state x 214013 + 2531011, bits 16 to 30 of the new state
// returned, 0 to 32767), the same on every platform and compiler, so that a
// replay seeded with its start value reproduces the play. The C library's
// rand is never used. One state for the program: the game thread and the
// pause thread never step the world at the same time.
#pragma once
#include <cstdint>

constexpr int32_t kRandMax = 32767;

// Sets the state (srand's role).
void RandSeed(uint32_t seed);
// Steps the state; 0 to kRandMax.
int32_t Rand();
// The current state (for replays and world dumps).
uint32_t RandState();
