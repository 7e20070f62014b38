// cPrjOption: the settings of one made game that never reach the game: the
// block, chara and item that new palette entries start from, the inheritance
// that new stage palette entries and newly placed elements get, how the test
// play finds the game program, and what saving a stage does with files of the
// same stage written by an older data version. One global object, PrjOption,
// kept in "data\\PrjOption.dat".
//
// Inheritance defaults come per context and record kind: context 1 an entry
// made in the stage palette ("ステージ"), 2 an element placed from the common
// palette ("コモン→配置"), 3 an element placed from the stage palette
// ("ステージ→配置"); kinds 0 block, 1 chara, 2 item.
//
// File (version 666): the version word; the record: 11 blocks of one 32-bit
// number (the nine inherit sources, context 1 block, chara, item, then
// contexts 2 and 3; the automatic flag; the old stage file policy), one string
// (the game program path); the default block, chara and item, each in its own
// layout; the nine flag lists in source order, each a 32-bit count and one
// byte per flag.
#pragma once
#include <cstdint>

#include "common/record/SerialData.h"
#include "game/data/records/EdBlock.h"
#include "game/data/records/EdChara.h"
#include "game/data/records/EdItem.h"
#include "game/data/records/EdPalette.h"
#include "game/data/records/PaletteContext.h"

constexpr int32_t kInheritContextCount = 3;   // contexts 1 to 3
constexpr int32_t kInheritRecordKindCount = 3;  // block, chara, item

class cPrjOption : public cSerialData {
public:
    cEdBlock m_DefaultBlock;   // new palette blocks start as this one
    cEdChara m_DefaultChara;
    cEdItem m_DefaultItem;
    // Inherit kind (0 none, 1 common palette, 2 stage palette) of a new
    // record, by context - 1 and record kind.
    int32_t m_nInheritSource[kInheritContextCount][kInheritRecordKindCount] = {};
    // Its ticked property groups (11, 37 and 13 flags), the same way.
    cCheckedVector<int8_t> m_DefInheritCheck[kInheritContextCount][kInheritRecordKindCount];
    int32_t m_bAutoFindGame = 1;   // "自動で取得": the test play looks for the game program itself
    // The program the test play starts when m_bAutoFindGame is 0. Read from a
    // file like any outside input: whoever starts a program from it checks it
    // first; nothing here does.
    cString m_strGamePath;
    int32_t m_nOldStagePolicy = 0;  // older stage files on save: 0 moved to "old_ver", 1 kept, 2 deleted

    // Declared for the current version, the defaults.
    cPrjOption();
    cPrjOption(const cPrjOption& src);
    cPrjOption& operator=(const cPrjOption& src) = default;

    void DeclareFields(uint32_t version) override;
    // The reset; automatic flag 1, empty path, policy 0; graphic index 1 in
    // the three default records; sources 0 (context 1), 1 (context 2), 2
    // (context 3); every flag of context 1 is 0; in context 2 every flag is 1
    // but the appearance conditions (block and item group 1, chara group 4),
    // facing right (chara 5), the group (chara 33) and carrying the item
    // (chara 35); context 3 as context 2.
    void SetDefault();
    // The record, the default records (from 120), the window placements of
    // files 71 to 129 (dropped), the flag lists (context 1 and 3 from 50,
    // context 2 from 70), the fix-ups of older files in version order; the
    // default records never inherit (every flag 0). Default records resolve
    // their parents in the current palettes (cPaletteScope). False when the
    // data is damaged (load into a new object).
    bool Load(cDataFile& file) override;
    // The base Save, the three default records, the nine flag lists.
    bool Save(cDataFile& file) override;

    // Inherit kind and ticked groups of a new record of context (1 to 3) and
    // record kind (0 to 2); 0 and an empty list for anything else.
    int32_t DefInheritSource(int32_t context, int32_t kind) const;
    const cCheckedVector<int8_t>& DefInheritCheck(int32_t context, int32_t kind) const;
    // The default records, as the palettes' normalisation takes them for
    // index 1 of a short list.
    cPaletteFill EntryDefaults() const;

private:
    // Files before 130: four settings read and dropped.
    cString m_strOld[3];
};

extern cPrjOption PrjOption;

// Flag count of each record kind's list (11, 37, 13).
int32_t InheritGroupCount(int32_t kind);

// The policies for the old stage files, value = position, ended by an empty
// text.
extern const char* const OldStageFilePolicyNames[];

// Reads a project options file into option, resolving the default records'
// parents in ctx; false, option unchanged, when the file cannot be opened or
// is damaged.
bool LoadPrjOptionFile(cPrjOption& option, const char* path, const cPaletteContext& ctx);
// Writes option safely (SaveDataFileSafely), validating the default records
// against ctx; false on failure.
bool SavePrjOptionFile(cPrjOption& option, const char* path, const cPaletteContext& ctx);

// The project load's step: PrjOption from "data\\PrjOption.dat"; a failure is
// shown with ShowLoadError and returned.
bool LoadPrjOption(const cPaletteContext& ctx);
// PrjOption to "data\\PrjOption.dat" (the option sheet's apply, the stage
// editor window's end).
bool SavePrjOption(const cPaletteContext& ctx);
