// Small helpers that turn the system settings (SystemData) into what the
// screens show: how many values a play mode's ranking shows, where a small
// confirmation menu of consecutive setting texts starts, the drawing of its
// box, whether an HP or SP gauge of the status window is at its warning level
// and the drawing of such a gauge. They read SystemData through the
// bounds-tested access (a bad index is reported and the program asked to
// close), draw on the calling thread and keep no state.
#pragma once
#include <cstdint>

#include "common/render/DDSurface.h"
#include "common/util/String.h"

// Character cell of the menu font (font 1) in pixels.
constexpr int32_t kMenuCell = 16;

// Values shown by the ranking of play mode m (0 story, 1 challenge, 2 free,
// 3 test play): 0 when its ranking is off, else its shown values (at most 5).
int32_t CountRankingItems(int32_t mode);
// Left edge of a menu of the texts first .. first + lines - 1 centred on
// centreX; a cursor column adds one character.
int32_t GetMenuLeft(int32_t centreX, int32_t first, int32_t lines, int32_t cursor);
// Width in characters of that menu (widest text, one more with a cursor
// column); 0 when lines is 0 or less.
int32_t GetMenuWidth(int32_t first, int32_t lines, int32_t cursor);
// The box text of that menu: each text and a line feed, after one space for
// the cursor when cursor is set. The texts are taken literally.
cString BuildMenuText(int32_t first, int32_t lines, int32_t cursor);
// Draws that menu in a framed box of font 1 (Fonts[1]) on the back buffer at
// (x, y): width GetMenuWidth x 16, height lines x 16, the text of
// BuildMenuText taken literally. Nothing when lines is 0 or less. The caller
// draws the cursor in the first column.
void DrawMenuText(int32_t x, int32_t y, int32_t first, int32_t lines, int32_t cursor);
// 1 when value is at or below status item k's warning level (an absolute
// value, or a share of maximum in per cent), else 0. A per-cent warning with
// a maximum of 0 holds only for a negative value.
int32_t IsStatusLow(int32_t k, int32_t value, int32_t maximum);

// Size of a status gauge and where its images lie on the status sheet: the
// frame at (column, 128), the bar at (column, 144), the low bar at
// (column, 160); the HP column is 0, the SP column 64.
constexpr int32_t kGaugeWidth = 50;
constexpr int32_t kGaugeHeight = 16;
// Width in pixels of a gauge's bar: value x 50 / maximum, kept within 0 to 50
// (0 when maximum is 0 or less).
int32_t GaugeBarWidth(int32_t value, int32_t maximum);
// Draws the gauge of status item k (2 HP, 3 SP) onto lpDst at (x, y) from the
// status sheet lpSheet: its frame, then the bar from the low row when
// IsStatusLow(k, value, maximum), else from the normal row, both with the
// transparent colour. Other items draw nothing.
void DrawStatusGauge(DDSURFACEDATA* lpDst, DDSURFACEDATA* lpSheet, int32_t x, int32_t y, int32_t k, int32_t value,
                     int32_t maximum);
