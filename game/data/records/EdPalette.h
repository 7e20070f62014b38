// cEdPalette: the common palette, the block, character and item definitions
// that every stage can use (stage palette entries and placed objects inherit
// from it; blocks give its items). A record without declared fields that owns
// three lists; entry 0 of each is the empty entry and each holds at least 2.
// The game reads it once at start-up from "data\\CommonPalette.cplt4":
//   version word, block count 0, string count 0, then the block, character
//   and item lists (4-byte count, each entry with its tail); no end marker.
#pragma once
#include <cstdint>

#include "common/record/SerialData.h"
#include "game/data/records/EdBlock.h"
#include "game/data/records/EdChara.h"
#include "game/data/records/EdItem.h"

class cEdPalette : public cSerialData {
public:
    cCheckedVector<cEdBlock> m_Blocks;
    cCheckedVector<cEdChara> m_Charas;
    cCheckedVector<cEdItem> m_Items;

    // Nothing declared; each list 2 default entries long.
    cEdPalette();
    cEdPalette(const cEdPalette& src);
    cEdPalette& operator=(const cEdPalette& src) = default;

    // Declares nothing.
    void DeclareFields(uint32_t version) override;
    // Reads the three lists in place (kind-1 parents resolve in this palette,
    // kind-2 ones in the current stage), entry 0 of each back to its class
    // defaults, every inherit flag 0, Validate. False when the data is
    // damaged: the palette then holds a part; load into a new object.
    bool Load(cDataFile& file) override;
    // Validate, base Save (two zero counts), the three lists.
    bool Save(cDataFile& file) override;
    // Lists shorter than 2 extended with default entries; Validate and
    // ValidateLinks of every entry (blocks, characters, items).
    void Validate();
    void Validate(const cPaletteContext& ctx);

    // This palette's lists, as a context names them.
    cPaletteLists Lists();
    // Exchanges the three lists with another palette.
    void Swap(cEdPalette& other);
};

// The game's common palette.
extern cEdPalette CommonPalette;

// The entries that a palette list shorter than 2 receives at index 1. The
// game leaves them null: the list is extended with default entries only. The
// editor points them at its project's default entries, so that a new or short
// list offers the author's usual block, character and item at once.
struct cPaletteFill {
    const cEdBlock* pBlock = nullptr;
    const cEdChara* pChara = nullptr;
    const cEdItem* pItem = nullptr;
};
extern cPaletteFill g_PaletteFill;

// Lists shorter than 2 are extended to 2 (index 0 is the empty entry, so a
// usable palette has at least one more): index 0 a default entry, index 1 a
// copy of g_PaletteFill's entry when it names one, else a default entry.
void EnsurePaletteMinimum(cCheckedVector<cEdBlock>& blocks, cCheckedVector<cEdChara>& charas,
                          cCheckedVector<cEdItem>& items);
