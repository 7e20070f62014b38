// Player input of the frame step: player 1's input record (InputStates[0])
// polled once per frame through the key table (KeyConfig): the configured
// table when its flag is set, else joystick 0 and the built-in keys. Game
// thread (or the pause thread while it owns the frames).
#pragma once
#include <cstdint>

#include "common/util/CheckedVector.h"
#include "game/data/records/InputState.h"

// Frames a failed joystick is left alone is twice this.
constexpr int32_t kJoystickRetry = 60;

// Polls element 0, which is created when the list is empty.
void PollInput(cCheckedVector<cInputState>& inputs);
// The input record of player 1, created when the list is empty.
cInputState& PlayerInput(cCheckedVector<cInputState>& inputs);
// Start-up: every record gets the default joystick masks, and the key table
// is read from path (the built-in table when it is missing or damaged).
void InitInput(cCheckedVector<cInputState>& inputs, const char* path);
