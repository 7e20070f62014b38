// The sample game that ships with the programs, written by the project's own
// generator into the working folder: "data\\" and its template "default\\"
// (the ten database tables, "System.dat", "CommonPalette.cplt4",
// "WorldMap.dat", the stage template and the stages), "bmp\\" (sheets,
// backgrounds, effects, pictures, swords, blend tables, the palette image),
// "wave\\" (sound effects), "bgm\\" (songs), a "System.ini" and the editor's
// toolbar pictures ("e_bmp\\"). Data files are written through the data
// model's record classes; every picture, sound and song is made here. The
// output depends on nothing but the title, so two runs write the same bytes.
#pragma once
#include <cstdint>

namespace sample_game {

// Graphic numbers of the sheets (0 is the empty cell in every sheet).
enum eBlockGraphic : int {
    BLOCK_GRASS = 1, BLOCK_DIRT, BLOCK_BRICK, BLOCK_STONE, BLOCK_CASTLE_WALL, BLOCK_ITEM_BOX, BLOCK_USED_BOX,
    BLOCK_SPIKES, BLOCK_SPRING, BLOCK_CLOUD, BLOCK_ICE, BLOCK_BRIDGE, BLOCK_LAVA, BLOCK_WATER, BLOCK_GOAL_BASE,
    kBlockGraphics
};
// Chara graphic g: row g of "bmp\\Character1.bmp".
enum eCharaGraphic : int { CHARA_HERO = 1, CHARA_SLIME, CHARA_FROG, CHARA_TURRET, CHARA_KNIGHT, CHARA_BAT, kCharaGraphics };
enum eItemGraphic : int { ITEM_COIN = 1, ITEM_HEART, ITEM_GOAL, ITEM_LIFE, ITEM_GEM, ITEM_CROWN, kItemGraphics };
enum eShotGraphic : int { SHOT_HERO = 1, SHOT_FIRE, SHOT_ORB, kShotGraphics };
// World-map chips: 0 to 4 impassable, 5 to 9 passable (the map's chip list).
enum eWorldChip : int {
    CHIP_SEA, CHIP_MOUNTAIN, CHIP_FOREST, CHIP_CLIFF, CHIP_LAVA,
    CHIP_GRASS, CHIP_ROAD, CHIP_SAND, CHIP_BRIDGE, CHIP_FLOOR, kWorldChipGraphics
};
// Rows of "bmp\\WorldEvent.bmp": 0 a world, 1 a castle, 2 a gate, 3 a signpost.
constexpr int kWorldEventGraphics = 4;
// Kinds of the title menu (rows of "bmp\\GameMode.bmp").
constexpr int kTitleMenuKinds = 7;

// Writes the whole sample game into the current working folder (existing
// files are replaced, nothing else is touched). title: the made game's title
// as Shift-JIS bytes. songWave: when not null, the path of a WAVE file to
// which the title song is also written, for the build to encode as
// "bgm\\Title.ogg". False when a file cannot be written.
bool WriteSampleGame(const char* title, const char* songWave = nullptr);

// The data files only ("data\\" and "default\\"); used by WriteSampleGame.
bool WriteSampleData(const char* title);
// "wave\\" and "bgm\\"; songWave as above.
bool WriteSampleSounds(const char* songWave);
// "System.ini": a window at the desktop's depth, paced by the game itself.
bool WriteWindowedIni();
// The editor's toolbar pictures under "e_bmp\\" (SampleToolbars.cpp).
bool WriteEditorToolbars();
// The packaged editor's settings, "e_data\\EditConfig.dat": the first stage
// as the stage open at the last exit, so that the editor starts on it. Not
// part of WriteSampleGame: the tests start from an editor without settings.
bool WriteEditorSettings();

} // namespace sample_game
