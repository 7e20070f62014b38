// cRect: a rectangle of the window framework (left, top, right, bottom),
// zeroed on construction. Its sizes count both edges; client rectangles
// (right and bottom outside) are measured as right - left.
#pragma once
#include <cstdint>

struct cRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    // right - left + 1 (wrapping, never overflowing).
    int Width() const { return static_cast<int>(static_cast<uint32_t>(right) - static_cast<uint32_t>(left) + 1u); }
    int Height() const { return static_cast<int>(static_cast<uint32_t>(bottom) - static_cast<uint32_t>(top) + 1u); }
};
