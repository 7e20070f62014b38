#include "game/shell/Input.h"

#include "common/platform/SysInput.h"

namespace {
// Virtual keys of the eight buttons.
const int kButtonKeys[kInputButtonCount] = {'Z', 'X', 'C', 'V', 'A', 'S', 'D', 'F'};
constexpr int kVkLeft = 0x25, kVkUp = 0x26, kVkRight = 0x27, kVkDown = 0x28;
}

cInputState& PlayerInput(cCheckedVector<cInputState>& inputs)
{
    if (inputs.empty())
        inputs.emplace_back();
    return inputs.At(0);
}

void PollInput(cCheckedVector<cInputState>& inputs)
{
    cInputState& in = PlayerInput(inputs);
    uint16_t dir = 0;
    int32_t code = 5;
    // Opposite keys may both be held; both flags are then set.
    if (SysKeyDown(kVkLeft)) {
        dir |= 1;
        code -= 1;
    }
    if (SysKeyDown(kVkRight)) {
        dir |= 2;
        code += 1;
    }
    if (SysKeyDown(kVkUp)) {
        dir |= 4;
        code -= 3;
    }
    if (SysKeyDown(kVkDown)) {
        dir |= 8;
        code += 3;
    }
    uint16_t buttons = 0;
    for (int i = 0; i < kInputButtonCount; ++i)
        if (SysKeyDown(kButtonKeys[i]))
            buttons |= static_cast<uint16_t>(1u << i);
    in.m_wDirectionHistory = static_cast<uint16_t>((in.m_wDirectionHistory & 0x0F) << 4 | dir);
    in.m_wDirection = dir;
    in.m_nDirectionCode = code;
    in.m_wButtons = buttons;
}
