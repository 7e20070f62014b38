// cEdWindowPos: where one editor window stood and how large it was, and
// whether it is shown. The editor configuration keeps eleven of them; files
// of the project options before version 130 held them too.
// Declared fields: saved (from 72), x, y, width, height, shown (from 122),
// each 32 bits; no strings.
#pragma once
#include <cstdint>

#include "common/record/SerialData.h"

class cEdWindowPos : public cSerialData {
public:
    int32_t m_bSaved = 0;   // 1 once the window stored its placement; 0: its own default placement
    int32_t m_nX = 0;       // left edge in screen pixels
    int32_t m_nY = 0;       // top edge in screen pixels
    int32_t m_nWidth = 0;
    int32_t m_nHeight = 0;
    int32_t m_bShown = 1;   // whether the window is shown

    cEdWindowPos();
    cEdWindowPos(const cEdWindowPos& src);
    cEdWindowPos& operator=(const cEdWindowPos& src) = default;

    void DeclareFields(uint32_t version) override;
    // The reset; shown 1.
    void SetDefault();
    // The base Load, then ClampToScreen (a placement saved on a larger or
    // another screen comes back within this one).
    bool Load(cDataFile& file) override;
    // x to 0 .. the full-screen client width, y to 0 .. its height, both ends
    // included.
    void ClampToScreen();
    // The window moved or changed size: saved 1, then its placement.
    void Set(int32_t x, int32_t y, int32_t width, int32_t height);
};
