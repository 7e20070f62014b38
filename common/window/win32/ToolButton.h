// cToolButton: one toolbar button as a window describes it: the platform's
// button record and the tooltip text. Callers build arrays of these (usually
// on the stack) and hand them to cWindowBase::AddToolButtons or
// AddToolBitmapButtons, which copy what they need.
#pragma once
#include <cstdint>
#include <vector>

#include "WinTypes.h"

#include <commctrl.h>

struct cToolButton {
    TBBUTTON m_Button;            // image index, command id, state, style
    const char* m_lpTip;          // Shift-JIS, owned by the caller; it must outlive the toolbar
};

// Every field cleared, then the five values stored.
cToolButton InitToolbarButton(int32_t nImage, int32_t nCommand, BYTE nState, BYTE nStyle, const char* lpTip);
// The image strips a toolbar holds (AddToolBitmapButtons): they are deleted
// when the toolbar is destroyed.
std::vector<HBITMAP> ToolbarStrips(HWND hToolbar);
