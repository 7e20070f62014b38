/*
 * Turns keyboard and joystick readings into a word of direction flags, a direction code and a word
 * of button bits, and keeps their past. PollJoystick or PollKeys fills these first, depending on
 * whether the key table is configured. RecordHistory and UpdateKeyLog then store the current
 * words, once per call. ApplyRepeat and WaitRelease remove bits from the same words, so whether
 * they run before or after the recording decides what the past contains.
 */
#include "game/data/records/InputState.h"

#include <climits>

namespace {
// Keys of the built-in table.
constexpr int kVkLeft = 0x25, kVkUp = 0x26, kVkRight = 0x27, kVkDown = 0x28;
// Position is the button's bit: Z sets bit 0 and F bit 7. Capital letters equal their Windows
// virtual key codes.
const int kButtonKeys[kInputButtonCount] = {'Z', 'X', 'C', 'V', 'A', 'S', 'D', 'F'};

// Axis thresholds of the joysticks (0 to 65535).
constexpr uint32_t kAxisLow = 10000, kAxisHigh = 55535;

// The ten direction logs: the word each one logs and whether it is a bit test.
struct cLogTest {
    uint16_t value;
    bool bits;
};
// Equality keeps diagonals apart from single directions: the word 5 counts as held in the log for
// 5 but not in those for 1 or 4. The last entry is held for any direction, the first for none.
const cLogTest kDirectionTests[kDirectionLogCount] = {
    {0, false}, {1, false}, {2, false}, {4, false}, {8, false},
    {5, false}, {9, false}, {6, false}, {10, false}, {15, true}};

// Stops at the largest value, as a signed overflow would be undefined.
void CountOn(int32_t& n)
{
    if (n < INT32_MAX)
        ++n;
}

// Adds a direction's flag and code change.
void AddDirection(uint16_t& flags, int32_t& code, uint16_t flag, int32_t change)
{
    // The code is a place in a 3 by 3 grid with 5 in the centre and up towards the low numbers:
    // left and up give 5 - 1 - 3 = 1.
    flags = static_cast<uint16_t>(flags | flag);
    code += change;
}
} // namespace

cInputState::cInputState()
    : m_DirectionLogs(kDirectionLogCount, cCheckedVector<cKeyLogEntry>(kKeyLogLength)),
      m_ButtonLogs(kButtonLogCount, cCheckedVector<cKeyLogEntry>(kKeyLogLength))
{
    SetDefaultJoyButtons();
}

void cInputState::SetDefaultJoyButtons()
{
    for (int32_t i = 0; i < kInputButtonCount; ++i)
        m_JoyButtonMasks[i] = static_cast<uint16_t>(1u << i);
}

// After a failure this refuses as many calls as JoystickFailed stored, so an absent device is not
// queried each time. Each refused call counts one down.
bool cInputState::JoystickDue()
{
    if (m_bJoystickOk || m_nJoystickRetry <= 0)
        return true;
    --m_nJoystickRetry;
    return false;
}

void cInputState::JoystickFailed(int32_t retry)
{
    m_bJoystickOk = 0;
    // Doubled with a ceiling: a retry of 60 makes the next 120 calls skip the joystick, and the
    // 121st tries again.
    m_nJoystickRetry = retry > INT32_MAX / 2 ? INT32_MAX : retry * 2;
}

// Acts only without a configured key table. The joystick goes first, and the keyboard then
// supplies whichever half it left idle: with the stick pushed but no button down, the direction is
// the stick's and the buttons are the keyboard's.
bool cInputState::PollJoystick(const cKeyConfig& config, uint32_t id, int32_t sources, int32_t retry)
{
    if (config.bConfigured)
        return false;
    bool points = false, presses = false;
    if (JoystickDue()) {
        cSysJoystick joy;
        if (!SysReadJoystick(id, &joy)) {
            JoystickFailed(retry);
        } else {
            m_bJoystickOk = 1;
            // The device is read even when it is not a wanted source, so its working state stays
            // current; only the use of the reading depends on the source.
            if (sources & kInputSourceJoystick) {
                uint16_t flags = 0;
                int32_t code = 5;
                if (joy.dwX <= kAxisLow)
                    AddDirection(flags, code, kInputLeft, -1);
                else if (joy.dwX >= kAxisHigh)
                    AddDirection(flags, code, kInputRight, 1);
                if (joy.dwY <= kAxisLow)
                    AddDirection(flags, code, kInputUp, -3);
                else if (joy.dwY >= kAxisHigh)
                    AddDirection(flags, code, kInputDown, 3);
                uint16_t buttons = 0;
                for (int32_t i = 0; i < kInputButtonCount; ++i)
                    if (joy.dwButtons & m_JoyButtonMasks[i])
                        buttons = static_cast<uint16_t>(buttons | 1u << i);
                m_wDirection = flags;
                m_nDirectionCode = code;
                m_wButtons = buttons;
                points = code != 5;
                presses = buttons != 0;
            }
        }
    }
    if (!(sources & kInputSourceKeyboard))
        return true;
    if (!points) {
        uint16_t flags = 0;
        int32_t code = 5;
        // Opposite arrows may both be held: both flags, code unchanged.
        if (SysKeyDown(kVkLeft))
            AddDirection(flags, code, kInputLeft, -1);
        if (SysKeyDown(kVkRight))
            AddDirection(flags, code, kInputRight, 1);
        if (SysKeyDown(kVkUp))
            AddDirection(flags, code, kInputUp, -3);
        if (SysKeyDown(kVkDown))
            AddDirection(flags, code, kInputDown, 3);
        m_wDirection = flags;
        m_nDirectionCode = code;
    }
    if (!presses) {
        uint16_t buttons = 0;
        for (int32_t i = 0; i < kInputButtonCount; ++i)
            if (SysKeyDown(kButtonKeys[i]))
                buttons = static_cast<uint16_t>(buttons | 1u << i);
        m_wButtons = buttons;
    }
    return true;
}

// Tests the four axis codes only; joystick buttons are matched as a mask by the caller.
bool cInputState::IsKeyDown(const cSysJoystick& state, uint32_t code)
{
    switch (code) {
    case 256:
        return state.dwX <= kAxisLow;
    case 512:
        return state.dwX >= kAxisHigh;
    case 1024:
        return state.dwY <= kAxisLow;
    case 2048:
        return state.dwY >= kAxisHigh;
    default:
        return false;
    }
}

// The counterpart of PollJoystick for a configured table: entries 0 to 3 are left, right, up and
// down, and the buttons start at 4.
bool cInputState::PollKeys(const cKeyConfig& config, int32_t retry)
{
    if (!config.bConfigured)
        return false;
    // The file's counts were checked on loading; bound them again for a
    // table filled some other way.
    const int32_t joysticks = config.nJoysticks < 0 ? 0 : config.nJoysticks > kMaxJoysticks ? kMaxJoysticks
                                                                                            : config.nJoysticks;
    const int32_t entries = config.nCount > kKeyEntryCount ? kKeyEntryCount : config.nCount;
    cSysJoystick joy[kMaxJoysticks];
    // Stays false for a joystick not read in this call, which keeps held away from its unfilled
    // state.
    bool read[kMaxJoysticks] = {};
    if (JoystickDue()) {
        bool failed = false;
        for (int32_t id = 0; id < joysticks; ++id) {
            read[id] = SysReadJoystick(static_cast<uint32_t>(id), &joy[id]);
            // One failure makes all joysticks wait, though those that did answer still count in
            // this call.
            failed = failed || !read[id];
        }
        if (failed)
            JoystickFailed(retry);
        else if (joysticks > 0)
            m_bJoystickOk = 1;
    }
    // A joystick number at or above the configured count is never held.
    auto held = [&](int32_t entry, bool axes) {
        const cKeyEntry& k = config.aKeys[entry];
        if (k.nDevice == kKeyDeviceKeyboard)
            return SysKeyDown(k.wCode);
        if (k.nDevice < 0 || k.nDevice >= joysticks || !read[k.nDevice])
            return false;
        const cSysJoystick& j = joy[k.nDevice];
        return (axes && IsKeyDown(j, k.wCode)) || (k.wCode & j.dwButtons) != 0;
    };
    uint16_t flags = 0;
    int32_t code = 5;
    // The first of two opposite keys wins here, unlike the arrows in PollJoystick, which set both
    // flags.
    if (held(0, true))
        AddDirection(flags, code, kInputLeft, -1);
    else if (held(1, true))
        AddDirection(flags, code, kInputRight, 1);
    if (held(2, true))
        AddDirection(flags, code, kInputUp, -3);
    else if (held(3, true))
        AddDirection(flags, code, kInputDown, 3);
    uint16_t buttons = 0;
    // A table of 6 entries thus gives buttons 0 and 1 only.
    for (int32_t j = 0; j < kInputButtonCount && 4 + j < entries; ++j)
        if (held(4 + j, false))
            buttons = static_cast<uint16_t>(buttons | 1u << j);
    m_wDirection = flags;
    m_nDirectionCode = code;
    m_wButtons = buttons;
    return true;
}

// Worked out from the flags rather than the stored code, so it follows what ApplyRepeat removed.
// Left wins over right and up over down.
int32_t cInputState::GetDirection() const
{
    int32_t code = (m_wDirection & kInputLeft) ? 4 : (m_wDirection & kInputRight) ? 6 : 5;
    if (m_wDirection & kInputUp)
        code -= 3;
    else if (m_wDirection & kInputDown)
        code += 3;
    return code;
}

void cInputState::ClearHistory()
{
    m_History = {};
    m_HistoryIndex = {};
}

// Each channel is a ring of runs, direction first and buttons second. The words 1, 1, 4 on
// successive calls become a run of 1 lasting 2 and a run of 4 lasting 1; a new run overwrites the
// oldest once the ring is full.
void cInputState::RecordHistory()
{
    const uint16_t words[2] = {m_wDirection, m_wButtons};
    for (int32_t ch = 0; ch < 2; ++ch) {
        int32_t& at = m_HistoryIndex[ch];
        cInputHistoryEntry& newest = m_History[ch][at];
        if (newest.wValue == words[ch]) {
            CountOn(newest.nRepeat);
            continue;
        }
        at = (at + 1) % kInputHistoryLength;
        m_History[ch][at] = {words[ch], 1};
    }
}

// Returns the word n calls before the newest. With a newest run of 4 lasting 1 after a run of 1
// lasting 2, n = 2 looks for 3 calls: 1 is used up, the remaining 2 fit the older run, and the
// result is 1.
uint16_t cInputState::GetHistory(int32_t channel, int32_t n) const
{
    const int32_t ch = channel ? 1 : 0;
    const auto& ring = m_History[ch];
    int32_t at = m_HistoryIndex[ch];
    // n + 1 frames to walk back over; 64 bits, since n may be 2^31 - 1.
    int64_t r = static_cast<int64_t>(n) + 1;
    for (int32_t i = 0; i < kInputHistoryLength; ++i) {
        if (ring[at].nRepeat >= r)
            break;
        r -= ring[at].nRepeat;
        at = (at + kInputHistoryLength - 1) % kInputHistoryLength;
    }
    return ring[at].wValue;
}

void cInputState::InitKeyLog()
{
    for (auto* logs : {&m_DirectionLogs, &m_ButtonLogs})
        for (cCheckedVector<cKeyLogEntry>& log : *logs)
            log.Raw().assign(kKeyLogLength, cKeyLogEntry());
}

void cInputState::UpdateKeyLog()
{
    for (int32_t i = 0; i < kDirectionLogCount; ++i)
        LogKeyEvent(m_DirectionLogs.At(i), m_wDirection, kDirectionTests[i].value, kDirectionTests[i].bits);
    // Log 0 follows "no button held"; log i follows bit i - 1.
    LogKeyEvent(m_ButtonLogs.At(0), m_wButtons, 0, false);
    for (int32_t i = 1; i < kButtonLogCount; ++i)
        LogKeyEvent(m_ButtonLogs.At(i), m_wButtons, static_cast<uint16_t>(1u << (i - 1)), true);
}

// Entries are newest first, each a state and how many calls it lasted. Three calls held and then
// two released leave a released entry of 2 before a held entry of 3.
void cInputState::LogKeyEvent(cCheckedVector<cKeyLogEntry>& log, uint16_t word, uint16_t value, bool bitTest)
{
    const bool held = bitTest ? (word & value) != 0 : word == value;
    if (log.empty())
        log.Raw().assign(kKeyLogLength, cKeyLogEntry());
    if (held != (log.At(0).bPressed != 0)) {
        std::vector<cKeyLogEntry>& v = log.Raw();
        // Dropping the oldest entry before inserting keeps the log's length constant.
        v.pop_back();
        v.insert(v.begin(), cKeyLogEntry{held ? 1 : 0, 1});
        return;
    }
    CountOn(log.At(0).nFrames);
}

void cInputState::ClearDirection()
{
    m_wDirection = 0;
    m_nDirectionCode = 5;
}

void cInputState::ClearButtons() { m_wButtons = 0; }

void cInputState::SetRepeat(int32_t delay, int32_t interval)
{
    m_nRepeatDelay = delay;
    m_nRepeatInterval = interval;
}

void cInputState::ApplyRepeat()
{
    const uint16_t previous = static_cast<uint16_t>(m_wDirectionHistory & 15);
    // Stored before any bit is removed below, so a suppressed direction does not look released on
    // the next call. Each call takes four bits.
    m_wDirectionHistory = static_cast<uint16_t>(m_wDirection | m_wDirectionHistory << 4);
    const struct {
        uint16_t bits;
        int32_t* counter;
    } pairs[2] = {{kInputLeft | kInputRight, &m_nRepeatLR}, {kInputUp | kInputDown, &m_nRepeatUD}};
    for (const auto& p : pairs) {
        // A change on this axis restarts its count and lets the new direction through at once; the
        // other axis is unaffected.
        if ((m_wDirection & p.bits) != (previous & p.bits)) {
            *p.counter = 0;
            continue;
        }
        // With a delay of 18 and an interval of 5, a held direction passes at counts 20, 25 and
        // 30, since the count must also be a multiple of the interval.
        CountOn(*p.counter);
        // Without an interval a held direction acts only when pressed.
        const bool repeats = m_nRepeatInterval > 0 && *p.counter >= m_nRepeatDelay &&
                             *p.counter % m_nRepeatInterval == 0;
        if (!repeats)
            m_wDirection = static_cast<uint16_t>(m_wDirection & ~p.bits);
    }
}

// Lets a press through once, then hides the masked buttons until all of them are up. A button held
// for three calls is seen in the first only. The single latch is shared, so a second button
// pressed meanwhile is hidden too. The words must be polled afresh before each call, or the
// cleared bits would pass for a release.
void cInputState::WaitRelease(uint16_t mask)
{
    const uint16_t m = mask ? mask : 0xFF;
    // Taken before the loop clears bits, so the final test sees what was really held.
    const uint16_t held = static_cast<uint16_t>(m_wButtons & m);
    for (int32_t i = 0; i < kInputButtonCount; ++i) {
        const uint16_t bit = static_cast<uint16_t>(1u << i);
        if (!(m & bit))
            continue;
        const bool latched = m_bLatch != 0;
        if (latched && (m_wButtons & bit))
            m_wButtons = static_cast<uint16_t>(m_wButtons & ~bit);
        if ((m_wButtons & bit) && !latched) {
            m_bLatch = 1;
            return;
        }
    }
    if (!held)
        m_bLatch = 0;
    else
        m_wButtons = static_cast<uint16_t>(m_wButtons & ~m);
}
