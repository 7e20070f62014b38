// What the headless platform's files share.
#pragma once
#include <cstdint>

#include "common/platform/headless/SysHeadless.h"

// True, with the time, while the virtual clock is on.
bool SysHeadlessVirtualTime(uint32_t* lpMs);
// A close request reached a window.
void SysHeadlessNoteClose();
