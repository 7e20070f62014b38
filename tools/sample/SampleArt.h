// The sample game's pictures, drawn by the generator over its own 256-colour
// palette: the palette image, every sheet the surface table names, the stage
// backgrounds, the effect and picture images of the database, and the blend
// tables of the 8-bit palette choices.
//
// Sheet layouts (cells of 32 x 32 unless said otherwise):
//   Block.bmp      graphic g at column g / 15, row g % 15
//   Character1.bmp chara graphic g at row g % 15 of sheet g / 15, frames across
//                  (20 frames: 0 stand, 1-2 walk, 3 attack, 4 jump, 5 hurt,
//                  10-15 the same flashing: the invincible shift is 10)
//   Item.bmp       item g at x (g / 15) * 64 (two frames), y (g % 15) * 32;
//                  Item_Mini.bmp the same at half size
//   Shot.bmp       16 x 16 cells: shot g frame f at x (f + (g / 30) * 2) * 16,
//                  y (g % 30) * 16
//   WorldMapChip   chip picture g at column g % 5, row g / 5
//   WorldEvent     event graphic row r, column 0 not cleared, 1 cleared
//   Word.bmp       banners STAGE (0,0), READY (160,0), REPLAY (0,32), CLEAR
//                  (0,64), GAME OVER (0,96) and 32 x 32 digits at (0,128)
//   Accessory.bmp  cursors (0,0) 32 x 32 and (64,0) 16 x 16, status symbols
//                  from (0,32), life icon (0,48), world-map marker from (0,64)
//                  (down, up at x 64; right, left at y 96; second step +32),
//                  gauges from (0,128)
#pragma once
#include <cstdint>

#include "common/render/PixelFormat.h"

namespace sample_game {

// Colour numbers of the palette.
enum eHue : int { HUE_RED, HUE_ORANGE, HUE_YELLOW, HUE_LIME, HUE_GREEN, HUE_TEAL,
                  HUE_CYAN, HUE_SKY, HUE_BLUE, HUE_VIOLET, HUE_PINK, HUE_BROWN, HUE_COUNT };
constexpr uint8_t kTransparent = 0;
constexpr uint8_t kBlack = 16;
constexpr uint8_t kWhite = 240;
constexpr uint8_t kTextYellow = 241;
// Shade 0 (dark) to 15 (light) of a hue: palette entries 16 to 207.
constexpr uint8_t Col(int hue, int shade) { return static_cast<uint8_t>(16 + hue * 16 + shade); }
constexpr uint8_t Grey(int level) { return static_cast<uint8_t>(level <= 0 ? kBlack : level >= 15 ? kWhite : level); }

// The game palette (index 0 the transparent magenta).
void MakePalette(cPalEntry pal[256]);

// Writes every picture under "bmp\\" (folders created); false on a failed write.
bool WriteArt();

class cSheet;
// One cell of 32 x 32: a chara graphic standing (facing left, as on its
// sheet) or an item graphic's first frame; index 0 elsewhere.
cSheet CharaCell(int graphic);
cSheet ItemCell(int graphic);

} // namespace sample_game
