// cEdItem: the definition of one item, an object that characters pick up,
// with the effects that taking it has (a list of item commands). An entry of
// the common palette, of a stage palette, or an item placed on a stage; blocks
// name item definitions as the item they give.
// 17 declared fields (24 bytes, the same for every version) and the name.
#pragma once
#include <cstdint>

#include "game/data/records/EdCommand.h"
#include "game/data/records/EdPaletteEntry.h"
#include "game/data/records/FlowVocabulary.h"

constexpr int32_t kItemGroupCount = 13;

class cEdItem : public cEdPaletteEntry {
public:
    // In a file beyond the counts: cell, and the counts of inherit flags, conditions and commands.
    static constexpr size_t kMinTailBytes = 16;
    int16_t m_sOffsetX = 0;          // start offset in pixels, -640 to 640
    int16_t m_sOffsetY = 0;
    int16_t m_sGraphic = 0;          // 0 an empty cell
    int8_t m_byGraphicSource = 2;    // 0 block, 1 chara, 2 item, 3 shot, 4 special bitmap
    int16_t m_sFrame = 0;            // "コマ", 0 to 999
    int8_t m_byZ = 6;                // 0 to 7
    int8_t m_bTransparent = 0;
    int8_t m_byMarkDisplay = 0;      // 0 hidden, 1 shown, 2 editor only
    int16_t m_sMark = 0;             // 0 to 119
    int8_t m_bShowWhenTaken = 1;     // shown over the taker's head
    int8_t m_byTakeType = 0;         // 0 once, 1 any number of times, 2 cannot be taken
    int8_t m_byGiant = 1;            // 1 normal .. 10
    int16_t m_sSound = 0;            // sound table index played when taken
    cCheckedVector<cEdCommand> m_Commands;  // the effects (item commands)

    // Declared for the current version, class defaults.
    cEdItem();
    cEdItem(const cEdItem& src);
    cEdItem& operator=(const cEdItem& src) = default;
    cEdItem(cEdItem&& src) noexcept = default;
    cEdItem& operator=(cEdItem&& src) noexcept = default;

    void DeclareFields(uint32_t version) override;
    // Reset; 13 inherit flags of 0; item sheet, graphic 0, shown when taken,
    // giant size 1, Z 6. Conditions and commands are left as they are.
    void SetDefault();
    // Base Load, the tail, the version fix-up, ApplyInherit and Validate
    // against the current palettes; false (entry half read) when damaged.
    bool Load(cDataFile& file) override;
    // Validate, base Save, the tail.
    bool Save(cDataFile& file) override;

    // Parent reference, giant size and sound checked; conditions and
    // commands validated.
    void Validate();
    void Validate(const cPaletteContext& ctx);
    // Every command's palette references checked.
    void ValidateLinks();
    void ValidateLinks(const cPaletteContext& ctx);
    void ApplyInherit();
    void ApplyInherit(const cPaletteContext& ctx);
};

void ResetItemList(cCheckedVector<cEdItem>& list, int32_t n);
// As ReadBlockList, for items.
bool ReadItemList(cCheckedVector<cEdItem>& list, cDataFile& file);

constexpr size_t kMinItemEntryBytes = MinRecordBytes<cEdItem>();

// Value names of the item fields (ended by an empty string).
extern const char* const TakeTypeNames[];
extern const char* const FlowChangeOpNames[];  // operations of "フローの変更"
extern const char* const FlowChangeIdNames[];  // "全て削除", then "A" to "Z"

// Item command kinds 0 to 21: see ItemCommandDef (EdCommand.h).
constexpr int32_t kItemCommandKindCount = 22;
