/*
 * Polls player 1's input record from the configured key table, or from joystick 0 and the
 * keyboard. InitInput has to run before the first PollInput, which reads the KeyConfig filled
 * there.
 */
#include "game/shell/Input.h"

cInputState& PlayerInput(cCheckedVector<cInputState>& inputs)
{
    if (inputs.empty())
        inputs.emplace_back();
    return inputs.At(0);
}

void PollInput(cCheckedVector<cInputState>& inputs)
{
    cInputState& in = PlayerInput(inputs);
    if (KeyConfig.bConfigured)
        in.PollKeys(KeyConfig, kJoystickRetry);
    else
        in.PollJoystick(KeyConfig, 0, kInputSourceJoystick | kInputSourceKeyboard, kJoystickRetry);
}

void InitInput(cCheckedVector<cInputState>& inputs, const char* path)
{
    for (cInputState& in : inputs)
        in.SetDefaultJoyButtons();
    if (!LoadKeyConfig(path, KeyConfig))
        SetDefaultKeyConfig(KeyConfig);
}
