// cKeyConfig: the player's key table "user_data\\KeyConfig.dat": which
// keyboard key, joystick axis or joystick button gives each direction and
// button of player 1. A raw block of 108 bytes, little-endian, without the
// record files' version word:
//   0   12 entries of 8 bytes: int32 device (0 to 7 a joystick, 8 the
//       keyboard), uint16 code, uint16 unused
//   96  int32 entry count: entries 0 left, 1 right, 2 up, 3 down, 4 on the
//       buttons 1 to count - 4
//   100 int32 number of joysticks read (ids 0 to count - 1)
//   104 int32 configured flag: 0 the built-in keys, else this table
// Code of a keyboard entry: a virtual-key code. Code of a joystick entry:
// 256 X left, 512 X right, 1024 Y up, 2048 Y down, and also a mask of the
// joystick's button bits.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int32_t kKeyEntryCount = 12;
constexpr int32_t kKeyDeviceKeyboard = 8;
constexpr int32_t kMaxJoysticks = 8;      // joystick numbers 0 to 7
constexpr size_t kKeyConfigBytes = 108;

struct cKeyEntry {
    int32_t nDevice = 0;
    uint16_t wCode = 0;
    uint16_t wUnused = 0;
};

struct cKeyConfig {
    cKeyEntry aKeys[kKeyEntryCount];
    int32_t nCount = 0;
    int32_t nJoysticks = 0;
    int32_t bConfigured = 0;
};
static_assert(sizeof(cKeyConfig) == kKeyConfigBytes, "the key table is a block of 108 bytes");

// The game's key table (zero until start-up loads or defaults it).
extern cKeyConfig KeyConfig;

// The built-in table: arrows, then Z, X, C, V, A, S, D, F on the keyboard;
// 12 entries, one joystick, configured flag 0.
void SetDefaultKeyConfig(cKeyConfig& block);
// Copies up to 108 bytes over block (a shorter file leaves the rest of the
// block as it was) and checks the result: an entry count outside 0 to 12 or
// a joystick count outside 0 to 8 is damage. False on damage, block unchanged.
bool ParseKeyConfig(const uint8_t* data, size_t size, cKeyConfig& block);
// Reads the file into block as ParseKeyConfig does. False, block unchanged,
// when the file cannot be opened (no message: the built-in keys apply) or is
// damaged (a report-log line names it).
bool LoadKeyConfig(const char* path, cKeyConfig& block);
// Writes the 108 bytes through a new file that replaces the old one only
// when written whole; false when it could not be written.
bool SaveKeyConfig(const char* path, const cKeyConfig& block);
