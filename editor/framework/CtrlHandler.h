// cCtrlHandler: one entry of a data page's handler table. The page walks its
// table on WM_COMMAND and calls the handler of the first entry whose control
// reports a change of its value.
#pragma once
#include <cstdint>

#include "WinTypes.h"

// Whether a WM_COMMAND notification code is the change notification of a
// control of type nType: BN_CLICKED of buttons and check boxes, EN_CHANGE of
// value and text edits (not EN_UPDATE), CBN_SELCHANGE of combo boxes,
// LBN_SELCHANGE of list boxes; never for the other kinds.
bool IsChangeNotifyCode(int32_t nType, uint32_t nCode);

template <class Page>
struct cCtrlHandler {
    int32_t m_nType = 0;              // control type code
    uint16_t m_wID = 0;               // control id
    void (Page::*m_lpHandler)() = nullptr;

    // The low word of wParam is the id and the high word the change
    // notification of the control's type.
    bool IsChangeNotify(WPARAM wParam) const
    {
        return static_cast<uint16_t>(wParam & 0xFFFF) == m_wID &&
               IsChangeNotifyCode(m_nType, static_cast<uint32_t>((wParam >> 16) & 0xFFFF));
    }
};
