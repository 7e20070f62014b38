#include "game/data/records/InputState.h"

cInputState::cInputState()
    : m_DirectionLogs(kDirectionLogCount, cCheckedVector<cKeyLogEntry>(kKeyLogLength)),
      m_ButtonLogs(kButtonLogCount, cCheckedVector<cKeyLogEntry>(kKeyLogLength))
{
    for (int32_t i = 0; i < kInputButtonCount; ++i)
        m_JoyButtonMasks[i] = static_cast<uint16_t>(1u << i);
}
