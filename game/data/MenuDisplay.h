// Small helpers that turn the system settings (SystemData) into what the
// screens show: how many values a play mode's ranking shows, where a small
// confirmation menu of consecutive setting texts starts, the text of its box,
// and whether an HP or SP gauge of the status window is at its warning level.
// They read SystemData through the bounds-tested access (a bad index is
// reported and the program asked to close) and keep no state.
#pragma once
#include <cstdint>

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
// 1 when value is at or below status item k's warning level (an absolute
// value, or a share of maximum in per cent), else 0. A per-cent warning with
// a maximum of 0 holds only for a negative value.
int32_t IsStatusLow(int32_t k, int32_t value, int32_t maximum);
