/*
 * Moves the player's key table between its file and a cKeyConfig. Loading reads the raw bytes and
 * hands them to ParseKeyConfig, which alone decides whether the caller's block changes; saving
 * writes the struct's memory as it stands, so a change to the struct's layout changes the file
 * format.
 */
#include "game/data/records/KeyConfig.h"

#include <cstdio>
#include <cstring>

#include "common/log/Log.h"
#include "common/platform/Sys.h"
#include "common/record/SafeSave.h"

namespace {
// Virtual keys of the built-in table, in entry order.
const uint16_t kDefaultKeys[kKeyEntryCount] = {0x25, 0x27, 0x26, 0x28, 'Z', 'X', 'C', 'V', 'A', 'S', 'D', 'F'};
}

void SetDefaultKeyConfig(cKeyConfig& block)
{
    block = cKeyConfig();
    for (int32_t i = 0; i < kKeyEntryCount; ++i) {
        block.aKeys[i].nDevice = kKeyDeviceKeyboard;
        block.aKeys[i].wCode = kDefaultKeys[i];
    }
    block.nCount = kKeyEntryCount;
    block.nJoysticks = 1;
    block.bConfigured = 0;
}

bool ParseKeyConfig(const uint8_t* data, size_t size, cKeyConfig& block)
{
    // The copy starts from the caller's values: a file of 100 bytes replaces the entries and
    // nCount but keeps the old nJoysticks and bConfigured, and the checks below then judge the
    // mixture.
    cKeyConfig fresh = block;
    if (size > kKeyConfigBytes)
        size = kKeyConfigBytes;
    if (size)
        std::memcpy(&fresh, data, size);
    // Counts the polling walks by: the table holds 12 entries, and joysticks
    // are numbered 0 to 7.
    if (fresh.nCount < 0 || fresh.nCount > kKeyEntryCount)
        return false;
    if (fresh.nJoysticks < 0 || fresh.nJoysticks > kMaxJoysticks)
        return false;
    block = fresh;
    return true;
}

bool LoadKeyConfig(const char* path, cKeyConfig& block)
{
    FILE* fp = SysOpenFile(path, "rb");
    if (!fp)
        return false;
    uint8_t bytes[kKeyConfigBytes];
    const size_t n = std::fread(bytes, 1, sizeof bytes, fp);
    std::fclose(fp);
    if (!ParseKeyConfig(bytes, n, block)) {
        ReportLogErr("%s が壊れています。標準のキー設定を使います。", path);
        return false;
    }
    return true;
}

bool SaveKeyConfig(const char* path, const cKeyConfig& block)
{
    return SaveBytesSafely(path, &block, sizeof block);
}
