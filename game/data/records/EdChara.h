// cEdChara: the definition of one character (the hero, an enemy, a moving
// platform or any other active object): appearance, graphics and animation,
// collision and combat values, activity conditions and its flows. An entry of
// the common palette, of a stage palette, or a character placed on a stage;
// also kept in the players' carried-over status.
// Declared fields by version: below 168 47 blocks (73 bytes); 168: 48 (77);
// 196: 50 (79); 201: 51 (80); 210: 52 (81); from 285: 53 (82). One string.
#pragma once
#include <cstdint>

#include "game/data/records/EdFlow.h"
#include "game/data/records/EdPaletteEntry.h"

constexpr int32_t kCharaGroupCount = 37;

class cEdChara : public cEdPaletteEntry {
public:
    // In a file beyond the counts: cell, held item, and the counts of inherit flags, conditions and flows.
    static constexpr size_t kMinTailBytes = 20;
    int32_t m_nHeldItem = 0;         // placed item list position of the carried item, -1 none
    int8_t m_bFacingRight = 0;       // starts facing right
    int8_t m_byCopies = 0;           // extra copies ("分身数"), 0 to 32
    int16_t m_sOffsetX = 0;          // start offset in pixels
    int16_t m_sOffsetXPerCopy = 0;   // added once per copy number
    int16_t m_sOffsetY = 0;
    int16_t m_sOffsetYPerCopy = 0;
    int8_t m_bMirrorOffsetX = 0;     // X offset mirrored when placed facing right
    int8_t m_bMirrorOffsetY = 0;
    int16_t m_sGraphic = 0;          // cell of the sheet; 0 an empty cell
    int8_t m_byGraphicSource = 1;    // 0 block, 1 chara, 2 item, 3 shot, 4 special bitmap
    int16_t m_sGraphicOffset = 0;    // "ズレ"
    int16_t m_sAnimeSet = 0;         // animation-set table index
    int8_t m_byZ = 3;                // 0 to 7, larger drawn in front
    int8_t m_bTransparent = 0;
    int16_t m_sInitEffect = 0;       // character-effect table index at start
    int8_t m_byInitEffectMode = 0;   // since 196: 0 normal, 1 reversed, 2 back and forth
    int8_t m_bInitEffectLoop = 1;
    int16_t m_sDeathEffect = 0;      // character-effect table index at death
    int8_t m_byDeathEffectMode = 0;  // since 196
    int8_t m_byMarkDisplay = 0;      // 0 hidden, 1 shown, 2 editor only
    int16_t m_sMark = 0;             // 0 to 119
    int8_t m_byOperation = 1;        // 0 player, 1 computer
    int8_t m_byPlayerNumber = 0;     // 0 player 1
    int8_t m_byFaction = 1;          // 0 to 7
    int8_t m_byCharaId = 0;          // 0 to 99
    int8_t m_byFlying = 0;           // 0 off, 1 through blocks, 2 hits blocks, 3 dies on blocks
    int8_t m_bFixedDirection = 1;    // does not turn to its moving direction
    int8_t m_byInvincible = 0;       // 0 off, 1 shots hit, 2 shots pass
    int8_t m_byInvincibleEffect = 0; // since 285: 0 none, 1 white .. 9 four colours
    int8_t m_byBlock = 0;            // acts as a block others stand on
    int8_t m_byGiant = 1;            // 1 normal .. 10 (v x v cells)
    int8_t m_bFollowScroll = 0;      // since 210: moves with the auto-scroll
    int8_t m_byView = 0;             // 0 whole screen .. 4 square ahead
    int8_t m_byViewRange = 0;        // hbl, 0 to 40
    int32_t m_nHp = 10;
    int32_t m_nSp = 0;
    int16_t m_sStopEase = 10;        // 0 to 200
    int8_t m_byBodyHitRange = 0;     // since 201: 0 chara-chara .. 3 32x32
    int32_t m_nBodyHitPower = 0;
    int8_t m_byBodyHitImpact = 0;    // hbl, -20 to 20
    int16_t m_sBodyHitEffect = 0;    // effect table index
    int32_t m_nDefence = 0;          // since 168
    int8_t m_byImpactResist = 0;     // 0 to 20
    int32_t m_nScore = 0;
    int8_t m_bCarryItem = 1;         // carries the item placed in its cell
    int8_t m_bGroupOn = 0;
    int16_t m_sGroup = 0;            // 0 to 59
    int8_t m_byActivityRange = 0;    // 0 on screen .. 3 everywhere
    int8_t m_byActivityJudge = 0;    // 0 range or group .. 2 neither
    cCheckedVector<cEdFlow> m_Flows;

    // Declared for the current version, class defaults.
    cEdChara();
    cEdChara(const cEdChara& src);
    cEdChara& operator=(const cEdChara& src) = default;
    cEdChara(cEdChara&& src) noexcept = default;
    cEdChara& operator=(cEdChara&& src) noexcept = default;

    void DeclareFields(uint32_t version) override;
    // Reset and the class defaults; 37 inherit flags of 0; held item 0.
    // Conditions and flows are left as they are.
    void SetDefault();
    // Base Load, the tail (test-play-only flows dropped unless enabled), the
    // fix-ups of older files, ApplyInherit and Validate against the current
    // palettes; false (entry half read) when damaged.
    bool Load(cDataFile& file) override;
    // Validate, base Save, the tail.
    bool Save(cDataFile& file) override;

    // Parent reference, special bitmap, giant size and database references
    // checked; conditions and flows validated; empty flows removed.
    void Validate();
    void Validate(const cPaletteContext& ctx);
    // Every flow's palette references checked.
    void ValidateLinks();
    void ValidateLinks(const cPaletteContext& ctx);
    void ApplyInherit();
    void ApplyInherit(const cPaletteContext& ctx);

    // Start offset of copy n (0 the character itself) in pixels; mirrored when
    // placed facing right (direction 1) and the mirror flag is set.
    double GetCopyOffsetX(int32_t n, int32_t direction) const;
    double GetCopyOffsetY(int32_t n, int32_t direction) const;
};

void ResetCharaList(cCheckedVector<cEdChara>& list, int32_t n);
// As ReadBlockList, for characters.
bool ReadCharaList(cCheckedVector<cEdChara>& list, cDataFile& file);

constexpr size_t kMinCharaEntryBytes = MinRecordBytes<cEdChara>();

// Value names of the character fields (ended by an empty string).
extern const char* const OperationNames[];
extern const char* const PlayerNumberNames[];
// (Flying, invincible and giant size: CharaValueNames.h.)
extern const char* const CharaBlockNames[];
extern const char* const GiantNamesNoNone[];  // giant sizes 2 to 10
extern const char* const ViewNames[];
extern const char* const BodyHitRangeNames[];
extern const char* const ActivityRangeNames[];
extern const char* const ActivityJudgeNames[];
