// cEdStage: one level of the made game: the map size and about a hundred
// settings (scrolling, timing, gravity, collision precision, hit ranges,
// display switches), the stage palette, the placed blocks, characters and
// items, background layers, variable names, ranking items and the automatic
// removal of objects that leave the screen. A stage file holds one stage:
//   version word; the stage record (98 blocks, 416 bytes, and the name at
//   version 666); ranking items (count, values); five removal records; the
//   palette's block, character and item lists; the placed block, character
//   and item lists (count, then a 4-byte cell index before each entry); the
//   backgrounds; the variable names; the end marker 123456789 (from 173 on).
#pragma once
#include <cstdint>

#include "common/record/SerialData.h"
#include "game/data/records/CellGrid.h"
#include "game/data/records/EdBlock.h"
#include "game/data/records/EdChara.h"
#include "game/data/records/EdItem.h"
#include "game/data/records/EdRankingSetting.h"
#include "game/data/records/EdStageParts.h"

constexpr uint32_t kStageEndMarker = 123456789;
constexpr int32_t kAutoVanishCount = 5;

class cEdStage : public cSerialData {
public:
    // Declared fields, in declaration order (the block order of the file).
    int32_t m_nWidth = 0;              // cells, 20 to 512
    int32_t m_nPitch = 0;              // power of two not below the width
    int32_t m_nPitchExp = 0;           // log2 of the pitch
    int32_t m_nHeight = 0;             // cells, 15 to 512
    int32_t m_bScrollLeftOn = 0;
    int32_t m_bScrollRightOn = 0;
    int32_t m_bScrollTopOn = 0;
    int32_t m_bScrollBottomOn = 0;
    int32_t m_nScrollLeft = 0;         // leftmost visible column
    int32_t m_nScrollRight = 0;        // rightmost visible column
    int32_t m_nScrollTop = 0;
    int32_t m_nScrollBottom = 0;
    int32_t m_nFrameRate = 60;         // frames per second, 30 to 120
    int32_t m_bTimeLimitOn = 0;
    int32_t m_nTimeLimit = 200;
    int32_t m_nWarningTime = 20;       // remaining time from which the warning plays
    int32_t m_nScrollModeX = 0;        // 0 follow the hero, 1 auto-scroll
    int32_t m_nScrollModeY = 0;
    int32_t m_nAutoScrollX = 0;        // -480 to 480
    int32_t m_nAutoScrollY = 0;
    double m_dGravity = 0.4;
    int32_t m_nHitLevel = 10;          // 1 to 19
    int32_t m_nHitStep = 0;            // 0 as the hit level, 1 to 5
    int32_t m_nBgm = 0;                // music table index
    int32_t m_bBgmLoop = 0;            // since 166
    int32_t m_bKeepBgm = 0;            // since 199
    int32_t m_bZOn = 1;
    int32_t m_bStatusFromStock = 0;
    int32_t m_bStatusToStock = 0;
    int32_t m_bStatusWindow = 1;       // since 183
    int32_t m_bNoWaitAfterClear = 0;   // since 184
    int32_t m_bShowStageNo = 0;        // "STAGE X"
    int32_t m_bShowReady = 1;          // since 225
    int32_t m_bShowClear = 1;
    int32_t m_bShowGameOver = 1;
    // Hit ranges in pixels (width, height) and their positions (0 centre, 1 bottom).
    int32_t m_nHeroBlockWalkW = 16;    // since 200
    int32_t m_nHeroBlockWalkH = 24;    // since 200
    int32_t m_nHeroBlockFlyW = 16;     // since 200
    int32_t m_nHeroBlockFlyH = 16;     // since 200
    int32_t m_nHeroCharaWalkW = 16;
    int32_t m_nHeroCharaWalkH = 24;
    int32_t m_nHeroCharaFlyW = 16;     // since 155
    int32_t m_nHeroCharaFlyH = 16;     // since 155
    int32_t m_nHeroShotW = 12;
    int32_t m_nHeroShotH = 8;
    int32_t m_nHeroItemW = 16;
    int32_t m_nHeroItemH = 16;
    int32_t m_nHeroBlockWalkPos = 1;   // since 200
    int32_t m_nHeroBlockFlyPos = 0;    // since 200
    int32_t m_nHeroCharaWalkPos = 1;   // since 155
    int32_t m_nHeroCharaFlyPos = 0;    // since 155
    int32_t m_nShowHeroBlockRange = 0; // since 200; 0 hidden, 1 shown, 2 frame only
    int32_t m_nShowHeroCharaRange = 0;
    int32_t m_nShowHeroShotRange = 0;
    int32_t m_nShowHeroItemRange = 0;
    int32_t m_nHeroBlockRangeColor = 0; // since 200; 0 red .. 7 rainbow
    int32_t m_nHeroCharaRangeColor = 0;
    int32_t m_nHeroShotRangeColor = 0;
    int32_t m_nHeroItemRangeColor = 0;
    int32_t m_nEnemyBlockWalkW = 16;   // since 200
    int32_t m_nEnemyBlockWalkH = 24;   // since 200
    int32_t m_nEnemyBlockFlyW = 16;    // since 200
    int32_t m_nEnemyBlockFlyH = 16;    // since 200
    int32_t m_nEnemyCharaWalkW = 12;
    int32_t m_nEnemyCharaWalkH = 24;
    int32_t m_nEnemyCharaFlyW = 12;    // since 155
    int32_t m_nEnemyCharaFlyH = 16;    // since 155
    int32_t m_nEnemyShotW = 30;
    int32_t m_nEnemyShotH = 30;
    int32_t m_nEnemyBlockWalkPos = 1;  // since 200
    int32_t m_nEnemyBlockFlyPos = 0;   // since 200
    int32_t m_nEnemyCharaWalkPos = 1;  // since 155
    int32_t m_nEnemyCharaFlyPos = 0;   // since 155
    int32_t m_nItemCharaW = 28;
    int32_t m_nItemCharaH = 28;
    int32_t m_nHeroShotCharaW = 16;
    int32_t m_nHeroShotCharaH = 16;
    int32_t m_nHeroShotShotW = 16;
    int32_t m_nHeroShotShotH = 16;
    int32_t m_nEnemyShotCharaW = 16;
    int32_t m_nEnemyShotCharaH = 16;
    int32_t m_nEnemyShotShotW = 16;
    int32_t m_nEnemyShotShotH = 16;
    int32_t m_nUndoDepth = 1;          // editor setting, 0 to 9
    int32_t m_nPixelWidth = 0;         // width x 32
    int32_t m_nPixelHeight = 0;        // height x 32
    // Derived by SetHitLevel.
    int32_t m_nHitSubSteps = 0;
    double m_dHitSubSteps = 0;
    double m_dHitSubStepsSq = 0;
    double m_dSpeedLimit = 0;
    double m_dGravityPerStep = 0;
    double m_dSpeedLimitPerStep = 0;
    int32_t m_nHitSubSteps8 = 0;
    int32_t m_bNoDamageOffScreen = 1;
    int32_t m_nHeroImmuneSame = 30;    // frames, same attacker
    int32_t m_nHeroImmune = 0;         // frames, any attacker (and impact)
    int32_t m_nEnemyImmuneSame = 30;
    int32_t m_nEnemyImmune = 0;
    cString m_strName;                 // at most 30 characters in the editor

    // Lists and embedded records.
    cCheckedVector<int32_t> m_RankingItems;  // 5 flags: score, time left, clear time, HP, SP
    cEdAutoVanish m_AutoVanish[kAutoVanishCount];  // enemies, block enemies, items, hero's shots, enemies' shots
    cCheckedVector<cEdBlock> m_Blocks;       // stage palette; entry 0 empty; at least 2
    cCheckedVector<cEdChara> m_Charas;
    cCheckedVector<cEdItem> m_Items;
    cCheckedVector<cEdBlock> m_PlacedBlocks; // objects on the map, each with its cell
    cCheckedVector<cEdChara> m_PlacedCharas;
    cCheckedVector<cEdItem> m_PlacedItems;
    cCheckedVector<cEdBackground> m_Backgrounds;
    cCheckedVector<cEdValInfo> m_ValInfos;   // entry i names stage variable i

    // The editor's form of the placed objects, not stored as such: one record
    // per cell, cell (x, y) at (y << m_nPitchExp) + x, m_nPitch x m_nHeight
    // records each, a graphic of 0 marking an empty cell. The game leaves them
    // empty. The file holds the placed lists above; the editor turns its grids
    // into them to write and back after reading (editor/data/StageDocument).
    // Copies of a grid share its chunks until either is written (CellGrid.h).
    cCellGrid<cEdBlock> m_BlockGrid;
    cCellGrid<cEdChara> m_CharaGrid;
    cCellGrid<cEdItem> m_ItemGrid;

    // Not stored.
    int32_t m_nWheelDir = 0;       // editor: 0 horizontal, 1 vertical
    cString m_strFilePath;         // where the stage was last loaded from
    int32_t m_bNumbered = 0;       // the load request asked for the newest numbered file
    int32_t m_bLoaded = 0;         // set by the loader thread when the file was read
    int32_t m_nHitStepSpeed = 0;   // 6 x sub-steps

    cEdStage();
    cEdStage(const cEdStage& src);
    cEdStage& operator=(const cEdStage& src) = default;

    void DeclareFields(uint32_t version) override;
    // Every declared field 0, then the defaults of a new stage (size and
    // derived values 0), one colour background, 5 ranking items of 1,
    // removal defaults, palette lists of one empty entry, no placed objects.
    void SetDefault();
    // Reads a whole stage in place: the file's layout, its fix-ups, Normalize.
    // Kind-2 references resolve in this stage, kind-1 ones in the current
    // common palette. False when the data is damaged: the stage then holds a
    // part; load into a new object and keep it only on success.
    bool Load(cDataFile& file) override;
    // Normalize, then the whole stage with each placed entry's cell index
    // ((cell Y << pitch exponent) + cell X) before it, and the end marker.
    bool Save(cDataFile& file) override;
    // As Save, with the stage record, ranking items, removal records,
    // backgrounds and variable names of header, and the palette and placed
    // lists of this stage (replays keep the play's header with the stage).
    bool SaveWithHeader(cDataFile& file, cEdStage& header);
    // Scroll limits clipped to the size, hit values derived, the music index
    // checked, palette lists made at least 2 long, every palette and placed
    // entry validated and linked (kind-2 references against this stage).
    void Normalize();
    // Stores the hit level and derives sub-steps, speed limit and gravity per
    // sub-step. A level outside 1..19 is taken as 10 (the others divide by
    // zero or run unbounded sub-steps).
    void SetHitLevel(int32_t level);

    // Index of the first placed character with a graphic that the player
    // operates (operation 0), or -1.
    int32_t FindPlayerChara() const;
    bool HasPlayer() const { return FindPlayerChara() != -1; }

    // The stage palette's lists (kind 2), as a context names them.
    cPaletteLists PaletteLists();
    // The palettes this stage's references resolve in: the current common
    // palette and this stage.
    cPaletteContext Palettes();
    // The header (declared fields and name, backgrounds, variable names,
    // removal records, ranking items) copied from src; palette and placed
    // lists emptied.
    void CopyHeaderFrom(const cEdStage& src);
    // Exchanges the whole stage with other (a loaded stage taking the place
    // of the old one).
    void Swap(cEdStage& other);
};

// The stage as loaded, and the copy of its header for the play scene.
extern cEdStage Stage;
extern cEdStage PlayStage;

// Value names of the stage settings (ended by an empty string).
extern const char* const ScrollModeNames[];
extern const char* const SizeChangeXNames[];
extern const char* const SizeChangeYNames[];
extern const char* const HitLevelNames[];  // values 1 to 19
extern const char* const HitStepNames[];
extern const char* const RangePosNames[];
extern const char* const RangePosNames2[];
extern const char* const RangeDisplayNames[];
extern const char* const RangeColorNames[];
extern const char* const WheelDirNames[];
