// The stage document in the editor: the game's cEdStage, whose placed objects
// the editor holds as three cell grids (m_BlockGrid, m_CharaGrid, m_ItemGrid)
// while the author edits them. What the editor adds: the grid size and its
// change, the one-player rules, the normalisation with the project's default
// palette entries, validation and inheritance over the grids, and the file.
//
// One codec: the stage file is read and written only by cEdStage's own Load
// and Save (the game's), through its placed lists. Writing, the grids are
// moved into the placed lists (occupied cells in row order, each with its cell
// position and a chara's carried item index) and moved back afterwards;
// reading, the placed lists the codec filled are moved into the grids by each
// record's own cell. The two forms never hold objects at the same time.
#pragma once
#include <cstdint>

#include "common/record/DataFile.h"
#include "game/data/records/EdStage.h"

// The largest width and height in cells the editor offers; a grid beyond it
// would not fit in memory.
constexpr int32_t kMaxStageCells = 512;

// pitch = the smallest power of two not below width, shift = its exponent
// (width 1 -> 1, 0; 20 -> 32, 5; 33 -> 64, 6; 512 -> 512, 9).
void CalcGridPitch(int32_t width, int32_t& pitch, int32_t& shift);

// Cell index of (x, y) in the grids of stage.
inline int32_t CellIndex(const cEdStage& stage, int32_t x, int32_t y)
{
    return (y << stage.m_nPitchExp) + x;
}

// Resizes the three grids to width x height cells (pitch x height records),
// keeping the placed objects: with extendLeft (extendTop) columns (rows) are
// added or removed on the left (top), and the objects move with them,
// otherwise on the right (bottom). A player that the change leaves outside is
// placed at cell (0, 0) of the new grid. Scroll limits are lowered to the new
// size. False, nothing changed, when width or height is not 1 to 512.
bool SetSize(cEdStage& stage, int32_t width, int32_t height, int32_t extendLeft, int32_t extendTop);

// The first player chara (occupied, operation 0) in row order: true and its
// cell; false and (-1, -1) when there is none.
bool FindPlayer(const cEdStage& stage, int32_t& x, int32_t& y);
bool HasPlayer(const cEdStage& stage);
// Clears every player chara but the last in row order.
void KeepOnePlayer(cEdStage& stage);
// Places chara at cellIndex keeping at most one player: a player displaced by
// a computer chara moves to the first empty cell in row order (cell 0 when
// none is empty); a new player removes the old one. Group 1 (operation and
// player number) of the new chara is never inherited.
void SetCharaAt(cEdStage& stage, int32_t cellIndex, const cEdChara& chara);

// Validate on every stage palette entry and every grid cell, then
// ValidateLinks on all of them.
void ValidateAll(cEdStage& stage);
// Inheritance of a whole layer: palette entries and cells that inherit from
// the common palette, then cells that inherit from the stage palette.
void ApplyInheritBlocks(cEdStage& stage);
void ApplyInheritCharas(cEdStage& stage);
void ApplyInheritItems(cEdStage& stage);
// Only the cells that inherit from the stage palette.
void ApplyStageInheritBlocks(cEdStage& stage);
void ApplyStageInheritCharas(cEdStage& stage);
void ApplyStageInheritItems(cEdStage& stage);

// The game's normalisation, with the editor's difference: a palette list
// shorter than 2 gets the project's default record at index 1, inheriting as
// the project options say for a new stage palette entry; every grid cell is
// validated too (spare columns included), unless bGrids is false: a stage
// just read, whose placed entries the codec validated as they loaded and
// whose other cells are new ones (the palettes only grow here, so nothing
// would change), and a save, which validates each cell it writes.
void EdNormalize(cEdStage& stage, bool bGrids = true);

// The stage body as the editor writes it (after the version word): the
// grids written as the codec's placed sections. The grids are unchanged but
// for inheritance, cell positions and carried item indexes.
bool EdSaveStage(cEdStage& stage, cDataFile& file);
// Reads a stage body into stage (the codec), then turns its placed lists
// into grids. False when the file is damaged, its size is outside 1 to 512,
// or a placed object lies outside the stage; stage then holds a part and is
// to be dropped.
bool EdLoadStage(cEdStage& stage, cDataFile& file);
// Reads path into a new document that replaces stage only when the whole
// file was read. False, stage unchanged, otherwise.
bool EdLoadStageFile(cEdStage& stage, const char* path);
// Moves the placed lists of a stage the codec has read into its grids (the
// lists end empty); false, as EdLoadStage, for a size or cell outside.
bool PlacedToGrids(cEdStage& stage);
// Copies the grids into the placed lists as the file holds them: occupied
// cells in row order with their cells and carried item indexes set
// (inheritance applied first). The world-ready form of the stage.
void GridsToPlaced(cEdStage& stage);
