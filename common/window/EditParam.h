// cEditParam: the binding record of a text edit control (cEditCtrl).
#pragma once
#include <cstdint>

#include "WinTypes.h"
#include "common/util/String.h"

struct cEditParam {
    int32_t m_wID = 0;              // control id (16 bits)
    cString* m_lpString = nullptr;  // the bound string
    int32_t m_nMaxBytes = 0;        // byte count of the text area, NUL included (0: 4096)
    int32_t m_nMaxLineChars = 0;    // characters per line (0: 1024)
    int32_t m_nMaxLines = 0;        // lines (0: 32)
    int32_t m_bDbcs = 0;            // limits count characters; the area doubles
    int32_t m_nExtra[4] = {};       // kept for derived dialogs

    // A one-line text of at most n characters (bWide) or n bytes: byte count
    // n + 1, n characters per line with bWide (else the default), one line.
    void Set(uint16_t wID, cString* lpString, int32_t n, int32_t bWide)
    {
        m_wID = wID;
        m_lpString = lpString;
        m_nMaxBytes = n + 1;
        m_nMaxLineChars = bWide ? n : 0;
        m_nMaxLines = 1;
        m_bDbcs = bWide;
    }
};
