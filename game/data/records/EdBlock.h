// cEdBlock: the definition of one block, a 32 x 32 pixel map cell with a
// graphic, collision behaviour and an optional action. An entry of the common
// palette, of a stage palette, or a block placed on a stage's map.
// 18 declared fields (26 bytes, the same for every version) and the name.
#pragma once
#include <cstdint>

#include "game/data/records/EdPaletteEntry.h"

constexpr int32_t kBlockGroupCount = 11;

class cEdBlock : public cEdPaletteEntry {
public:
    // In a file beyond the counts: cell, and the counts of inherit flags and conditions.
    static constexpr size_t kMinTailBytes = 12;
    int16_t m_sGraphic = 0;         // cell of the chosen sheet; 0 an empty cell
    int8_t m_byGraphicSource = 0;   // 0 block, 1 chara, 2 item, 3 shot, 4 special bitmap
    int16_t m_sFrame = 0;           // animation frame ("コマ"), 0 to 999
    int8_t m_bFront = 0;            // drawn over characters
    int8_t m_bTransparent = 0;      // "透明"
    int8_t m_byMarkDisplay = 0;     // 0 hidden, 1 shown, 2 editor only
    int16_t m_sMark = 0;            // cell of the mark sheet, 0 to 119
    int8_t m_byBlockType = 1;       // 0 passable, 1 solid, 2 deadly to the hero
    int8_t m_byExemptFaction = -1;  // -1 none, 0 to 7 a faction the block ignores
    int8_t m_byAction = 0;          // 0 none .. 5 move right
    int32_t m_nActionValue = 0;     // the action's parameter, -999 to 999
    int8_t m_byItemPalette = 0;     // item given: 0 none, 1 common, 2 stage palette
    int16_t m_sItemIndex = 0;       // index in that palette's item list
    int8_t m_bSummonLock = 0;       // block-summon commands leave the cell alone

    // Declared for the current version, class defaults.
    cEdBlock();
    cEdBlock(const cEdBlock& src);
    cEdBlock& operator=(const cEdBlock& src) = default;
    cEdBlock(cEdBlock&& src) noexcept = default;
    cEdBlock& operator=(cEdBlock&& src) noexcept = default;

    void DeclareFields(uint32_t version) override;
    // Reset; block type 1; 11 inherit flags of 0; exempt faction -1; graphic 0.
    // Conditions are left as they are.
    void SetDefault();
    // Base Load, the tail, the version fix-up, ApplyInherit and Validate
    // against the current palettes; false (entry half read) when damaged.
    bool Load(cDataFile& file) override;
    // Validate, base Save, the tail.
    bool Save(cDataFile& file) override;

    // Parent reference out of range cleared; an empty cell (graphic 0) never
    // collides and is never summon-locked.
    void Validate();
    void Validate(const cPaletteContext& ctx);
    // An item reference out of range of its palette's item list is cleared.
    void ValidateLinks();
    void ValidateLinks(const cPaletteContext& ctx);
    // Copies the flagged property groups from the parent entry.
    void ApplyInherit();
    void ApplyInherit(const cPaletteContext& ctx);
};

// The list emptied and refilled with n default blocks.
void ResetBlockList(cCheckedVector<cEdBlock>& list, int32_t n);
// Reads a list of palette blocks: 4-byte count; the list refilled with that
// many default blocks; each one's Load in order (an entry sees the entries
// before it as loaded and those after it at their defaults). False when the
// data is damaged; the list then holds what was read.
bool ReadBlockList(cCheckedVector<cEdBlock>& list, cDataFile& file);

// Least bytes of a stored block entry (empty record and tail), for count checks.
constexpr size_t kMinBlockEntryBytes = MinRecordBytes<cEdBlock>();

// Value names of the block fields (ended by an empty string).
extern const char* const BlockTypeNames[];
extern const char* const ExemptFactionNames[];  // for the values -1 to 7
extern const char* const BlockActionNames[];
