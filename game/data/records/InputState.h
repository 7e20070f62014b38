// cInputState: one player's input as the frame step polls it: the direction
// flags and button bits of the frame, a short history of both words, the
// key-event logs of presses and releases with their durations, the menu
// auto-repeat counters, the one-press latch and the joystick state. Copies
// are plain member-wise copies (the input list of the game holds them).
// Polling reads the keyboard and joysticks only through the input seam
// (common/platform/SysInput.h). Game thread, or the pause thread while it
// owns the frames; never both.
#pragma once
#include <array>
#include <cstdint>

#include "common/platform/SysInput.h"
#include "common/util/CheckedVector.h"
#include "game/data/records/KeyConfig.h"

constexpr int32_t kInputHistoryLength = 32;
constexpr int32_t kDirectionLogCount = 10;
constexpr int32_t kButtonLogCount = 9;
constexpr int32_t kKeyLogLength = 32;
constexpr int32_t kInputButtonCount = 8;
constexpr uint16_t kInputLeft = 1, kInputRight = 2, kInputUp = 4, kInputDown = 8;
// Sources of PollJoystick.
constexpr int32_t kInputSourceJoystick = 1, kInputSourceKeyboard = 2;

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

    // The built-in keys (config's flag clear; false at once when it is set):
    // joystick id when sources has the joystick bit (a failed read leaves it
    // alone for retry x 2 frames), then, unless the joystick points or
    // presses, the arrows and Z, X, C, V, A, S, D, F when sources has the
    // keyboard bit.
    bool PollJoystick(const cKeyConfig& config, uint32_t id, int32_t sources, int32_t retry);
    // The configured table (false at once when the flag is clear): left over
    // right and up over down; buttons from entries 4 on.
    bool PollKeys(const cKeyConfig& config, int32_t retry);
    // The axis test of a joystick entry's code (256, 512, 1024, 2048).
    static bool IsKeyDown(const cSysJoystick& state, uint32_t code);
    // 1 to 9 in reading order from the flags (left over right, up over down).
    int32_t GetDirection() const;

    // Both history rings emptied.
    void ClearHistory();
    // This frame's two words into the rings (once per frame after polling).
    void RecordHistory();
    // The word of channel (0 directions, 1 buttons) n frames ago (0: this
    // frame); a reach beyond the 32 entries gives the newest word.
    uint16_t GetHistory(int32_t channel, int32_t n) const;

    // Every key log back to 32 entries {0, 0}.
    void InitKeyLog();
    // This frame's words into the ten direction logs and nine button logs.
    void UpdateKeyLog();
    // One log: a change of state puts a new entry {held, 1} in front (the
    // oldest is dropped), else the newest entry's frames count on (stopping
    // at 2^31 - 1). held = word & value for a bit test, word == value else.
    static void LogKeyEvent(cCheckedVector<cKeyLogEntry>& log, uint16_t word, uint16_t value, bool bitTest);

    void ClearDirection();  // flags 0, code 5
    void ClearButtons();    // bits 0
    void SetRepeat(int32_t delay, int32_t interval);
    void SetDefaultJoyButtons();  // masks 1 << i
    // Menu auto-repeat: a held direction acts on the frame it is pressed,
    // then on the delay-th frame and every interval-th after it.
    void ApplyRepeat();
    // Menu latch over the masked buttons (0: all eight): one press acts once;
    // no masked button acts again until all are released.
    void WaitRelease(uint16_t mask);

private:
    // Whether joysticks may be read this frame; counts a failed joystick's
    // wait down otherwise.
    bool JoystickDue();
    void JoystickFailed(int32_t retry);
};
