// Feeds arbitrary bytes to the key table reader; a table it accepts is then
// polled in both modes, which walks its entries and joystick numbers.
#include <cstddef>
#include <cstdint>

#include "game/data/records/InputState.h"
#include "game/data/records/KeyConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    cKeyConfig k;
    SetDefaultKeyConfig(k);
    if (!ParseKeyConfig(data, size, k))
        return 0;
    cInputState in;
    k.bConfigured = 1;
    in.PollKeys(k, 60);
    k.bConfigured = 0;
    in.PollJoystick(k, 0, 3, 60);
    in.RecordHistory();
    in.UpdateKeyLog();
    in.ApplyRepeat();
    in.WaitRelease(3);
    return 0;
}
