// Player input of the frame step: player 1's input record (InputStates[0])
// filled from the keyboard through the input seam once per frame: direction
// flags (1 left, 2 right, 4 up, 8 down) and code (1 to 9 in reading order, 5
// neutral) from the arrow keys, button bits 0 to 7 from Z, X, C, V, A, S, D
// and F. Game thread (or the pause thread while it owns the frames).
#pragma once
#include <cstdint>

#include "common/util/CheckedVector.h"
#include "game/data/records/InputState.h"

// Reads the keys into element 0, which is created when the list is empty.
void PollInput(cCheckedVector<cInputState>& inputs);
// The input record of player 1, created when the list is empty.
cInputState& PlayerInput(cCheckedVector<cInputState>& inputs);
