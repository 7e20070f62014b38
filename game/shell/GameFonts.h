// The game's three text fonts at start-up and shutdown, the frame-rate text
// drawn with them, and their digit strips after a surface loss.
#pragma once
#include <cstdint>

// The font definitions take the made game's face and, where they leave the
// cache to the settings, nCacheSetting; then the fonts, font 1's symbol and
// centre switches from the System record, and the digit strips. False when
// either cannot be made.
bool CreateGameFonts(int32_t nCacheSetting);
// Releases the fonts and their digit strips.
void ReleaseGameFonts();
// "Font10 : %d" and "Font16 : %d" with the characters cached by fonts 0 and 1.
void ReportFontCaches();
