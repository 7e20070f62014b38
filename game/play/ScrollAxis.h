// cScrollAxis: one axis of the play scene's screen over the block map: the
// screen's left (or top) edge in map pixels, the range it may show, the
// stage's own area inside the margins, the outer edge of the world and the
// auto-scroll. One per axis (0 x, 1 y).
#pragma once
#include <cstdint>

class cScrollAxis {
public:
    // Keeps the screen inside [minimum, maximum); sets the limited flag.
    void Clamp();
    // Auto-scroll speed added, then Clamp (once per sub-step).
    void Advance();
    // on: speed = n x 0.1 / subSteps per sub-step; off: speed 0.
    void SetAutoScroll(int32_t on, int32_t n, int32_t subSteps);
    // The visible range from the stage's scroll limits (cells a..b).
    void SetRange(int32_t a, int32_t b, int32_t limitLow, int32_t limitHigh);

    double m_dPos = 0;          // screen edge in map pixels
    int32_t m_bLimited = 0;     // Clamp moved the position this time
    int32_t m_nIndex = 0;       // 0 x, 1 y
    int32_t m_nScreen = 640;    // 640 or 480
    int32_t m_nMin = 0, m_nMax = 0;  // visible range
    int32_t m_nOrigin = 320;    // the map's margin
    int32_t m_nExtent = 0;      // (cells + 10) x 32: end of the stage area
    int32_t m_nMargin = 10;     // cells
    int32_t m_nOuter = 0;       // stage pixels + 640: end of the world
    int32_t m_nCells = 0;       // cells including both margins
    int32_t m_nPitch = 0;       // block map pitch (x), cells (y)
    int32_t m_nShift = 0;       // block map x shift (x), 0 (y)
    double m_dAutoSpeed = 0;    // pixels per sub-step
    int32_t m_bAuto = 0;
};
