// Names of window messages for the message trace of the window framework.
#pragma once
#include "WinTypes.h"

// The name of a Windows message constant ("WM_KEYFIRST" for 256: where two
// names share a code the first of the table wins), or, for a code without a
// name, its decimal digits in one static text area (overwritten by the next
// such call).
const char* GetMessageName(UINT message);
