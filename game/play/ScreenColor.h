// cScreenColor: the tint of the whole play screen toward a colour, its way
// back to the unchanged picture and its flashes ("画面の色を変更"). The play
// scene holds one; the command starts it and the scene draws it as the last
// step of every frame. Game thread (or the pause thread while it draws).
#pragma once
#include <cstdint>

class cEdCommand;

class cScreenColor {
public:
    // Starts a change from the command's parameters 0 to 7: red, green,
    // blue, percent, restore, time in 1/10 s, flash, flash count. A restore
    // with nothing to restore is ignored (Direct3D: no change active; 8-bit
    // screens: no colour set since the start).
    void Start(const cEdCommand& cmd);
    // The level of this frame (255 the unchanged picture), and the counters
    // advanced unless frozen. Sets *unblended for the frame that ends a flash
    // cycle (the picture shown unchanged). Nothing to draw when not active.
    int32_t FrameLevel(int32_t frozen, int32_t* unblended);

    int32_t m_bColorSet = 0;       // a colour was set since the start (8-bit screens)
    uint8_t m_byRed = 0, m_byGreen = 0, m_byBlue = 0;
    int32_t m_nPercent = 0;
    int32_t m_bRestore = 0;
    int32_t m_nDuration = 0;       // frames
    int32_t m_bFlash = 0;
    int32_t m_nFlashCount = 0;
    int32_t m_bActive = 0;
    int32_t m_nFrame = 0;
    int32_t m_nFlashes = 0;
    int32_t m_nLevel = 255;        // share of the unchanged picture, 0 .. 255
    uint8_t m_byPrevRed = 0, m_byPrevGreen = 0, m_byPrevBlue = 0;
    int32_t m_nPrevPercent = 0;
    int32_t m_nPrevLevel = 255;
};
