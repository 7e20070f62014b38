// Polling through the key table with scripted keys and joysticks: the
// built-in keys with joystick 0, the configured table, the joystick retry,
// and the start-up's reading of "user_data\\KeyConfig.dat".
#include <gtest/gtest.h>

#include <cstring>

#include "common/platform/headless/SysHeadless.h"
#include "game/data/GameGlobals.h"
#include "game/shell/Input.h"
#include "tests/game/shell/headless/HeadlessGameSupport.h"
#include "tests/support/TestSupport.h"

using namespace tw_test;

namespace {

constexpr uint32_t kMid = 32767;

class InputTest : public ::testing::Test {
protected:
    cKeyConfig m_saved = KeyConfig;
    cCheckedVector<cInputState> m_inputs;

    void SetUp() override
    {
        SysHeadlessReleaseAllKeys();
        for (uint32_t id = 0; id < 8; ++id)
            SysHeadlessSetJoystick(id, false);
        SetDefaultKeyConfig(KeyConfig);
    }
    void TearDown() override
    {
        SysHeadlessReleaseAllKeys();
        for (uint32_t id = 0; id < 8; ++id)
            SysHeadlessSetJoystick(id, false);
        KeyConfig = m_saved;
    }
    cInputState& Poll()
    {
        PollInput(m_inputs);
        return m_inputs.At(0);
    }
    static void Keys(std::initializer_list<int> held)
    {
        SysHeadlessReleaseAllKeys();
        for (int k : held)
            SysHeadlessSetKey(k, true);
    }
};

TEST_F(InputTest, BuiltInKeysWithJoystickZero)
{
    const struct {
        const char* what;
        std::initializer_list<int> keys;
        bool joy;
        uint32_t x, y, buttons;
        uint16_t dir, bits;
        int32_t code;
    } cases[] = {
        {"nothing", {}, false, kMid, kMid, 0, 0, 0, 5},
        {"both arrows", {kLeft, kRight}, false, kMid, kMid, 0, 3, 0, 5},
        {"all four arrows", {kLeft, kRight, kUp, kDown}, false, kMid, kMid, 0, 15, 0, 5},
        {"up-right", {kUp, kRight}, false, kMid, kMid, 0, 6, 0, 3},
        {"Z to F", {'Z', 'X', 'C', 'V', 'A', 'S', 'D', 'F'}, false, kMid, kMid, 0, 0, 0xFF, 5},
        // A pointing joystick hides the arrows; its buttons hide the keys.
        {"joystick left, right arrow", {kRight}, true, 0, kMid, 0, 1, 0, 4},
        {"joystick down-right", {kUp}, true, 60000, 60000, 0, 10, 0, 9},
        {"joystick centred, arrow", {kUp}, true, 20000, kMid, 0, 4, 0, 2},
        {"joystick button, key", {'X'}, true, kMid, kMid, 1 | 8, 0, 1 | 8, 5},
        {"joystick no button, key", {'X'}, true, kMid, kMid, 0, 0, 2, 5},
    };
    for (const auto& c : cases) {
        m_inputs.clear();
        Keys(c.keys);
        SysHeadlessSetJoystick(0, c.joy, c.x, c.y, c.buttons);
        const cInputState& in = Poll();
        EXPECT_EQ(c.dir, in.m_wDirection) << c.what;
        EXPECT_EQ(c.bits, in.m_wButtons) << c.what;
        EXPECT_EQ(c.code, in.m_nDirectionCode) << c.what;
    }
}

TEST_F(InputTest, JoystickButtonMasksMapButtons)
{
    SysHeadlessSetJoystick(0, true, kMid, kMid, 0x100);
    PollInput(m_inputs);
    EXPECT_EQ(0, m_inputs.At(0).m_wButtons);
    m_inputs.At(0).m_JoyButtonMasks[2] = 0x100;
    EXPECT_EQ(4, Poll().m_wButtons);
}

TEST_F(InputTest, AFailedJoystickIsLeftAloneFor120Frames)
{
    // Frame 0: no joystick. It is plugged in at once, pointing left, but
    // read again only on frame 121; the keyboard serves meanwhile.
    Poll();
    SysHeadlessSetJoystick(0, true, 0, kMid, 0);
    SysHeadlessSetKey(kDown, true);
    for (int f = 1; f <= 120; ++f)
        ASSERT_EQ(8, Poll().m_wDirection) << f;
    EXPECT_EQ(1, Poll().m_wDirection);
    EXPECT_EQ(1, m_inputs.At(0).m_bJoystickOk);
    // A joystick that goes away is waited for again.
    SysHeadlessSetJoystick(0, false);
    EXPECT_EQ(8, Poll().m_wDirection);
    EXPECT_EQ(120, m_inputs.At(0).m_nJoystickRetry);
}

void SetEntry(int i, int32_t device, uint16_t code)
{
    KeyConfig.aKeys[i].nDevice = device;
    KeyConfig.aKeys[i].wCode = code;
}

TEST_F(InputTest, ConfiguredTableWithPriorities)
{
    KeyConfig.bConfigured = 1;
    KeyConfig.nJoysticks = 2;
    KeyConfig.nCount = 7;  // three buttons
    SetEntry(0, 8, 'J');
    SetEntry(1, 8, 'L');
    SetEntry(2, 1, 1024);  // joystick 1 up
    SetEntry(3, 8, 'K');
    SetEntry(4, 8, 'Q');
    SetEntry(5, 0, 4);     // joystick 0 button bit 2
    SetEntry(6, 0, 256);   // a button entry: the button test only
    SetEntry(7, 8, 'W');   // beyond the count: never read
    const struct {
        const char* what;
        std::initializer_list<int> keys;
        uint32_t y1, buttons0;
        uint16_t dir, bits;
        int32_t code;
    } cases[] = {
        {"left over right", {'J', 'L'}, kMid, 0, 1, 0, 4},
        {"right", {'L'}, kMid, 0, 2, 0, 6},
        {"up over down", {'K'}, 0, 0, 4, 0, 2},
        {"down", {'K'}, kMid, 0, 8, 0, 8},
        {"buttons", {'Q', 'W'}, kMid, 4, 0, 3, 5},
        {"button entry by bits", {}, kMid, 256, 0, 4, 5},
        {"arrows are not in the table", {kLeft, 'Z'}, kMid, 0, 0, 0, 5},
    };
    for (const auto& c : cases) {
        Keys(c.keys);
        SysHeadlessSetJoystick(0, true, 0, kMid, c.buttons0);  // X left: no entry reads it
        SysHeadlessSetJoystick(1, true, kMid, c.y1, 0);
        const cInputState& in = Poll();
        EXPECT_EQ(c.dir, in.m_wDirection) << c.what;
        EXPECT_EQ(c.bits, in.m_wButtons) << c.what;
        EXPECT_EQ(c.code, in.m_nDirectionCode) << c.what;
    }
    // A joystick number at or above the count is never held.
    KeyConfig.nJoysticks = 1;
    SysHeadlessSetJoystick(1, true, kMid, 0, 0);
    Keys({});
    EXPECT_EQ(0, Poll().m_wDirection);
    // A failed joystick's entries are not held while it waits; keys are.
    KeyConfig.nJoysticks = 2;
    SysHeadlessSetJoystick(1, false);
    Keys({'J'});
    EXPECT_EQ(1, Poll().m_wDirection);
    SysHeadlessSetJoystick(1, true, kMid, 0, 0);
    SysHeadlessSetJoystick(0, true, kMid, kMid, 4);
    EXPECT_EQ(0, Poll().m_wButtons);
    for (int f = 0; f < 119; ++f)
        Poll();
    EXPECT_EQ(5, Poll().m_wDirection);
    EXPECT_EQ(2, m_inputs.At(0).m_wButtons);
}

TEST_F(InputTest, EachModeRefusesTheOtherTable)
{
    cInputState in;
    KeyConfig.bConfigured = 1;
    EXPECT_FALSE(in.PollJoystick(KeyConfig, 0, 3, 60));
    KeyConfig.bConfigured = 0;
    EXPECT_FALSE(in.PollKeys(KeyConfig, 60));
    // Without the keyboard source only the joystick is read.
    SysHeadlessSetKey(kLeft, true);
    EXPECT_TRUE(in.PollJoystick(KeyConfig, 0, kInputSourceJoystick, 60));
    EXPECT_EQ(0, in.m_wDirection);
}

TEST_F(InputTest, StartUpReadsTheKeyTableOrFallsBackToTheBuiltInKeys)
{
    TempDir dir;
    cCheckedVector<cInputState> inputs(2);
    inputs.At(1).m_JoyButtonMasks[0] = 0;
    KeyConfig = cKeyConfig();
    InitInput(inputs, "KeyConfig.dat");
    EXPECT_EQ(1, inputs.At(1).m_JoyButtonMasks[0]);
    EXPECT_EQ(12, KeyConfig.nCount);
    EXPECT_EQ(0x25, KeyConfig.aKeys[0].wCode);
    // A table with 13 entries is refused: the built-in keys, a report line.
    cKeyConfig bad;
    SetDefaultKeyConfig(bad);
    bad.nCount = 13;
    bad.bConfigured = 1;
    ASSERT_TRUE(SaveKeyConfig("KeyConfig.dat", bad));
    InitInput(inputs, "KeyConfig.dat");
    EXPECT_EQ(0, KeyConfig.bConfigured);
    EXPECT_EQ(12, KeyConfig.nCount);
    bad.nCount = 5;
    ASSERT_TRUE(SaveKeyConfig("KeyConfig.dat", bad));
    InitInput(inputs, "KeyConfig.dat");
    EXPECT_EQ(1, KeyConfig.bConfigured);
    EXPECT_EQ(5, KeyConfig.nCount);
}

} // namespace
