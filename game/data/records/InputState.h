// cInputState: one player's input as the frame step polls it: the direction
// flags and button bits of the frame, a short history of both words, the
// key-event logs of presses and releases with their durations, the menu
// auto-repeat counters, the one-press latch and the joystick state. Copies
// are plain member-wise copies (the input list of the game holds them).
#pragma once
#include <array>
#include <cstdint>

#include "common/util/CheckedVector.h"

constexpr int32_t kInputHistoryLength = 32;
constexpr int32_t kDirectionLogCount = 10;
constexpr int32_t kButtonLogCount = 9;
constexpr int32_t kKeyLogLength = 32;
constexpr int32_t kInputButtonCount = 8;

// One entry of an input history ring: a word and how many frames in a row it held.
struct cInputHistoryEntry {
    uint16_t wValue = 0;
    int32_t nRepeat = 0;
};

// One entry of a key-event log: a state and how many frames it lasted.
struct cKeyLogEntry {
    int32_t bPressed = 0;
    int32_t nFrames = 0;
};

class cInputState {
public:
    uint16_t m_wDirection = 0;      // bit 0 left, 1 right, 2 up, 3 down
    uint16_t m_wButtons = 0;        // bits 0 to 7: buttons 1 to 8
    uint16_t m_wDirectionHistory = 0;  // this frame's flags in bits 0-3, the last frame's in 4-7
    // Ring per channel (0 directions, 1 buttons) and the index of its newest entry.
    std::array<std::array<cInputHistoryEntry, kInputHistoryLength>, 2> m_History{};
    std::array<int32_t, 2> m_HistoryIndex{};
    // Newest entry first; each log always 32 entries long.
    cCheckedVector<cCheckedVector<cKeyLogEntry>> m_DirectionLogs;
    cCheckedVector<cCheckedVector<cKeyLogEntry>> m_ButtonLogs;
    int32_t m_nDirectionCode = 5;   // 1 to 9 in reading order, 5 neutral
    int32_t m_nRepeatLR = 0;        // frames the left/right pair held unchanged
    int32_t m_nRepeatUD = 0;
    int32_t m_nRepeatDelay = 0;
    int32_t m_nRepeatInterval = 0;
    int32_t m_bLatch = 0;           // a latched menu button is held
    std::array<uint16_t, kInputButtonCount> m_JoyButtonMasks{};
    int32_t m_bJoystickOk = 0;
    int32_t m_nJoystickRetry = 0;

    // Ten direction logs and nine button logs of 32 zero entries, history
    // cleared, joystick masks 1 << i.
    cInputState();
};
