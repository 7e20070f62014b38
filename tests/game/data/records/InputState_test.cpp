// Player input record: history rings, key logs, menu repeat and latch, and
// the key table file, as tables of frames.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <vector>

#include "common/platform/Sys.h"
#include "game/data/records/InputState.h"
#include "game/data/records/KeyConfig.h"
#include "tests/support/TestSupport.h"

using namespace tw_test;

namespace {

TEST(InputState, HistoryReachesOnlyTheNewest32DistinctWords)
{
    cInputState in;
    in.ClearHistory();
    // 40 frames of 40 different words on both channels.
    for (uint16_t w = 1; w <= 40; ++w) {
        in.m_wDirection = w;
        in.m_wButtons = static_cast<uint16_t>(100 + w);
        in.RecordHistory();
    }
    const struct {
        int32_t back;
        uint16_t dir;
    } cases[] = {{0, 40}, {1, 39}, {31, 9}, {32, 40}, {39, 40}, {1000, 40}, {-5, 40}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.dir, in.GetHistory(0, c.back)) << c.back;
        EXPECT_EQ(c.dir + 100, in.GetHistory(1, c.back)) << c.back;
    }
}

TEST(InputState, HistoryCountsRepeatsOfAWord)
{
    cInputState in;
    in.ClearHistory();
    // Word 5 for 3 frames, 6 for 2, 7 for 1.
    for (uint16_t w : {5, 5, 5, 6, 6, 7}) {
        in.m_wDirection = w;
        in.RecordHistory();
    }
    const uint16_t expect[] = {7, 6, 6, 5, 5, 5};
    for (int32_t n = 0; n < 6; ++n)
        EXPECT_EQ(expect[n], in.GetHistory(0, n)) << n;
    // The newest entry's count saturates; the walk still finds its word.
    in.m_History[0][in.m_HistoryIndex[0]].nRepeat = INT32_MAX;
    in.RecordHistory();
    EXPECT_EQ(INT32_MAX, in.m_History[0][in.m_HistoryIndex[0]].nRepeat);
    EXPECT_EQ(7, in.GetHistory(0, INT32_MAX - 1));
}

TEST(InputState, KeyLogsInsertOnChangeAndCountFramesOtherwise)
{
    cInputState in;
    in.InitKeyLog();
    // Frames: nothing, left twice, up-left, nothing.
    for (uint16_t w : {0, 1, 1, 5, 0}) {
        in.m_wDirection = w;
        in.m_wButtons = static_cast<uint16_t>(w ? 2 : 0);
        in.UpdateKeyLog();
    }
    const struct {
        int32_t log;
        std::vector<cKeyLogEntry> newest;
    } dir[] = {
        {0, {{1, 1}, {0, 3}, {1, 1}, {0, 0}}},  // no direction
        {1, {{0, 2}, {1, 2}, {0, 1}, {0, 0}}},  // left only
        {5, {{0, 1}, {1, 1}, {0, 3}, {0, 0}}},  // up-left
        {9, {{0, 1}, {1, 3}, {0, 1}, {0, 0}}},  // any direction
        {2, {{0, 5}, {0, 0}}},                  // right only: never
    };
    for (const auto& c : dir) {
        const auto& log = in.m_DirectionLogs.At(c.log);
        ASSERT_EQ(32, log.Count());
        for (size_t i = 0; i < c.newest.size(); ++i) {
            EXPECT_EQ(c.newest[i].bPressed, log.At(static_cast<int32_t>(i)).bPressed) << c.log << " " << i;
            EXPECT_EQ(c.newest[i].nFrames, log.At(static_cast<int32_t>(i)).nFrames) << c.log << " " << i;
        }
    }
    // Button 2 (bit 1) held on frames 2 to 4; button 1 never.
    EXPECT_EQ(1, in.m_ButtonLogs.At(2).At(1).bPressed);
    EXPECT_EQ(3, in.m_ButtonLogs.At(2).At(1).nFrames);
    EXPECT_EQ(0, in.m_ButtonLogs.At(1).At(0).bPressed);
    EXPECT_EQ(5, in.m_ButtonLogs.At(1).At(0).nFrames);

    // A state that lasts stops counting at 2^31 - 1.
    cCheckedVector<cKeyLogEntry> log(32);
    log.At(0) = {1, INT32_MAX - 1};
    cInputState::LogKeyEvent(log, 1, 1, false);
    cInputState::LogKeyEvent(log, 1, 1, false);
    EXPECT_EQ(INT32_MAX, log.At(0).nFrames);
    // 40 changes keep 32 entries.
    for (int i = 0; i < 40; ++i)
        cInputState::LogKeyEvent(log, static_cast<uint16_t>(i & 1), 1, true);
    EXPECT_EQ(32, log.Count());
}

TEST(InputState, HeldDirectionRepeatsOnFrames0_18_24_30)
{
    cInputState in;
    in.SetRepeat(18, 6);
    std::vector<int> acted;
    // Right held for 40 frames, released for one, held again for 20.
    for (int f = 0; f < 61; ++f) {
        in.m_wDirection = f == 40 ? 0 : 2;
        in.ApplyRepeat();
        if (in.m_wDirection & 2)
            acted.push_back(f);
    }
    EXPECT_EQ((std::vector<int>{0, 18, 24, 30, 36, 41, 59}), acted);
    // The history keeps this frame's flags in bits 0-3 and the last's in 4-7.
    EXPECT_EQ(0x22, in.m_wDirectionHistory & 0xFF);
}

TEST(InputState, UpDownRepeatsOnItsOwnCounter)
{
    cInputState in;
    in.SetRepeat(18, 6);
    std::vector<int> acted;
    // Up held all along; right joins at frame 12, so left/right starts
    // counting while up/down keeps its count.
    for (int f = 0; f < 31; ++f) {
        in.m_wDirection = static_cast<uint16_t>(4 | (f >= 12 ? 2 : 0));
        in.ApplyRepeat();
        acted.push_back(in.m_wDirection);
    }
    EXPECT_EQ(4, acted[0]);
    EXPECT_EQ(2, acted[12]);
    EXPECT_EQ(4, acted[18]);
    EXPECT_EQ(0, acted[29]);
    EXPECT_EQ(6, acted[30]);  // up's 30th frame and right's 18th
    // Without an interval a held direction acts only when pressed.
    cInputState none;
    for (int f = 0; f < 40; ++f) {
        none.m_wDirection = 8;
        none.ApplyRepeat();
        EXPECT_EQ(f == 0 ? 8 : 0, none.m_wDirection) << f;
    }
}

TEST(InputState, LatchLetsOnePressActUntilAllMaskedButtonsAreReleased)
{
    // Frames of button words in and what passes with mask 3.
    const struct {
        uint16_t in, out;
        int32_t latch;
    } frames[] = {
        {1, 1, 1},   // button 1 pressed: acts, latched
        {1, 0, 1},   // still held
        {3, 0, 1},   // button 2 joins: nothing
        {2, 0, 1},   // button 1 released, 2 still held
        {4, 4, 0},   // only an unmasked button: passes, latch released
        {2, 2, 1},   // button 2 pressed anew: acts
        {0, 0, 0},
        {3, 3, 1},   // both at once: the scan stops at button 1, both pass
        {3, 0, 1},
    };
    cInputState in;
    int f = 0;
    for (const auto& c : frames) {
        in.m_wButtons = c.in;
        in.WaitRelease(3);
        EXPECT_EQ(c.out, in.m_wButtons) << f;
        EXPECT_EQ(c.latch, in.m_bLatch) << f;
        ++f;
    }
    // Mask 0 means all eight buttons.
    cInputState all;
    all.m_bLatch = 1;
    all.m_wButtons = 0x80;
    all.WaitRelease(0);
    EXPECT_EQ(0, all.m_wButtons);
}

TEST(InputState, DirectionCodeAndClears)
{
    const struct {
        uint16_t flags;
        int32_t code;
    } cases[] = {{0, 5}, {1, 4}, {2, 6}, {3, 4}, {4, 2}, {8, 8}, {12, 2}, {5, 1}, {6, 3}, {9, 7}, {10, 9}, {15, 1}};
    cInputState in;
    for (const auto& c : cases) {
        in.m_wDirection = c.flags;
        EXPECT_EQ(c.code, in.GetDirection()) << c.flags;
    }
    in.m_nDirectionCode = 1;
    in.m_wButtons = 7;
    in.ClearDirection();
    in.ClearButtons();
    EXPECT_EQ(0, in.m_wDirection);
    EXPECT_EQ(5, in.m_nDirectionCode);
    EXPECT_EQ(0, in.m_wButtons);
}

TEST(InputState, JoystickAxisThresholds)
{
    const struct {
        uint32_t x, y, code;
        bool down;
    } cases[] = {
        {10000, 32767, 256, true},  {10001, 32767, 256, false}, {55535, 32767, 512, true},
        {55534, 32767, 512, false}, {32767, 10000, 1024, true}, {32767, 55535, 2048, true},
        {32767, 55534, 2048, false}, {0, 0, 4096, false},       {0, 0, 1, false},
    };
    for (const auto& c : cases) {
        cSysJoystick j;
        j.dwX = c.x;
        j.dwY = c.y;
        EXPECT_EQ(c.down, cInputState::IsKeyDown(j, c.code)) << c.x << " " << c.y << " " << c.code;
    }
}

std::vector<uint8_t> KeyTableBytes(int32_t count, int32_t joysticks, int32_t configured)
{
    Bytes b;
    for (int i = 0; i < 12; ++i)
        b.i32(i % 2 ? 8 : 0).u16(static_cast<uint16_t>(0x41 + i)).u16(0xBEEF);
    b.i32(count).i32(joysticks).i32(configured);
    return b.b;
}

TEST(KeyConfig, DefaultTableIsTheArrowsAndZToF)
{
    cKeyConfig k;
    SetDefaultKeyConfig(k);
    const uint16_t keys[12] = {37, 39, 38, 40, 90, 88, 67, 86, 65, 83, 68, 70};
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(8, k.aKeys[i].nDevice);
        EXPECT_EQ(keys[i], k.aKeys[i].wCode);
    }
    EXPECT_EQ(12, k.nCount);
    EXPECT_EQ(1, k.nJoysticks);
    EXPECT_EQ(0, k.bConfigured);
}

TEST(KeyConfig, FileIs108BytesReadAndWrittenByteForByte)
{
    TempDir dir;
    const std::vector<uint8_t> bytes = KeyTableBytes(9, 2, 1);
    ASSERT_EQ(108u, bytes.size());
    ASSERT_TRUE(WriteFileBytes("KeyConfig.dat", bytes));
    cKeyConfig k;
    ASSERT_TRUE(LoadKeyConfig("KeyConfig.dat", k));
    EXPECT_EQ(0, k.aKeys[0].nDevice);
    EXPECT_EQ(8, k.aKeys[1].nDevice);
    EXPECT_EQ(0x42, k.aKeys[1].wCode);
    EXPECT_EQ(9, k.nCount);
    EXPECT_EQ(2, k.nJoysticks);
    EXPECT_EQ(1, k.bConfigured);
    ASSERT_TRUE(SaveKeyConfig("Again.dat", k));
    EXPECT_EQ(Hex(bytes), Hex(ReadFileBytes("Again.dat")));
    EXPECT_FALSE(SysPathExists("Again.dat.new"));
    // Longer files: only the first 108 bytes count.
    std::vector<uint8_t> longer = bytes;
    longer.resize(200, 0xFF);
    cKeyConfig l;
    EXPECT_TRUE(ParseKeyConfig(longer.data(), longer.size(), l));
    EXPECT_EQ(0, std::memcmp(&k, &l, sizeof k));
}

TEST(KeyConfig, ShortOrDamagedFiles)
{
    cKeyConfig base;
    SetDefaultKeyConfig(base);
    const std::vector<uint8_t> good = KeyTableBytes(12, 8, 1);
    // A shorter file replaces only its bytes: the first entry here.
    cKeyConfig k = base;
    ASSERT_TRUE(ParseKeyConfig(good.data(), 8, k));
    EXPECT_EQ(0, k.aKeys[0].nDevice);
    EXPECT_EQ(0x41, k.aKeys[0].wCode);
    EXPECT_EQ(39, k.aKeys[1].wCode);
    EXPECT_EQ(0, k.bConfigured);
    // Counts the polling walks by: the table's 12 entries, joysticks 0 to 7.
    const struct {
        int32_t count, joysticks;
        bool ok;
    } cases[] = {{12, 8, true}, {0, 0, true}, {13, 1, false}, {-1, 1, false}, {12, 9, false},
                 {12, -1, false}, {INT32_MAX, 1, false}};
    for (const auto& c : cases) {
        const std::vector<uint8_t> b = KeyTableBytes(c.count, c.joysticks, 1);
        cKeyConfig t = base;
        EXPECT_EQ(c.ok, ParseKeyConfig(b.data(), b.size(), t)) << c.count << " " << c.joysticks;
        if (!c.ok) {
            EXPECT_EQ(0, std::memcmp(&t, &base, sizeof t)) << "a refused file changes nothing";
        }
    }
    TempDir dir;
    cKeyConfig missing = base;
    EXPECT_FALSE(LoadKeyConfig("user_data\\KeyConfig.dat", missing));
    EXPECT_EQ(0, std::memcmp(&missing, &base, sizeof base));
}

} // namespace
