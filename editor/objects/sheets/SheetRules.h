// The data sheets' rules that need no window: what each editing context
// offers (the inherit source and item palette choices, "←" / "→"), the
// palette lists that a source or reference names, the graphic kind's ranges
// of the graphic number and frame fields, the block page's action table,
// and the editor-wide state the sheets keep between their windows (the page
// each kind was last left on, the appearance conditions' clipboard). Every
// number taken from a record is checked here before it indexes anything.
// Window thread only.
#pragma once
#include <cstdint>

#include "common/util/CheckedVector.h"
#include "editor/data/PaletteListOps.h"
#include "editor/objects/palettes/PaletteKinds.h"
#include "game/data/records/EdCondition.h"

// The data sheet kinds, as cEditState::m_nOpenSheetKind counts them.
constexpr int32_t kDataSheetNone = 0;
constexpr int32_t kDataSheetBlock = 1;
constexpr int32_t kDataSheetChara = 2;
constexpr int32_t kDataSheetItem = 3;

// The editing contexts (cEditState::m_nSheetContext).
constexpr int32_t kContextPlaced = 0;
constexpr int32_t kContextStagePalette = 1;
constexpr int32_t kContextCommonPalette = 2;
constexpr int32_t kContextDefault = 3;

// The choices of the inherit source combo (1268) in a context: a placed
// element may inherit from either palette, a stage palette entry from the
// common palette, the others from nothing.
const char* const* InheritSourceChoices(int32_t context);
// Whether the inherit source and parent combos (1268, 1269) may be changed.
bool InheritSourceEditable(int32_t context);
// Whether "←" / "→" and "No.%d" are offered.
bool SheetNavigable(int32_t context);
// The choices of a block's item palette combo (1270): the stage palette only
// where the block belongs to a stage (contexts 0 and 1).
const char* const* ItemPaletteChoices(int32_t context);

// What the graphic kind (0 blocks, 1 chara sheets, 2 items, 3 shots, 4 a
// chara special bitmap) makes of the graphic number and frame fields.
struct cGraphicRanges {
    int32_t m_bNumberEnabled = 1;  // 0: no number can be chosen (shown empty)
    int32_t m_nNumberMin = 1;
    int32_t m_nNumberMax = 119;
    int32_t m_bFrameEnabled = 0;
    int32_t m_nFrameMin = 0;
    int32_t m_nFrameMax = 999;     // the field's own range while disabled
    int32_t m_bPickerEnabled = 1;  // the "一覧" button
};
// The frame limits a sheet gives the chara sheets and the special bitmaps.
struct cFrameLimits {
    int32_t m_nCharaMin, m_nCharaMax;
    int32_t m_nSpecialMin, m_nSpecialMax;
};
constexpr cFrameLimits kBlockFrameLimits = {0, 39, 0, 239};
// The ranges for a kind; any kind but 1 and 4 is treated as the block sheet.
// A special bitmap is numbered 1 .. specialCount - 1 (record 0 is "none"):
// with no such record the number has an empty choice (disabled, 0 .. 0),
// never a range whose top lies below its bottom.
cGraphicRanges GraphicKindRanges(int32_t kind, int32_t specialCount, const cFrameLimits& limits);

// One row of the block action table (combo 1263, whose texts are
// BlockActionNames; parameter X in 1130).
struct cBlockAction {
    int32_t m_nMin;      // X's range; X is offered when either limit is not 0
    int32_t m_nMax;
    int32_t m_nDefault;  // X when the action is changed to this one
    bool XEnabled() const { return m_nMin != 0 || m_nMax != 0; }
};
constexpr int32_t kBlockActionCount = 6;
extern const cBlockAction BlockActionTable[kBlockActionCount];
// The row of an action; an action the table lacks reads as row 0 ("なし").
const cBlockAction& BlockActionRow(int32_t action);

// True when a clipboard of conditions holds a distance condition (kind 7),
// which the appearance conditions of a block never take.
bool HasDistanceCondition(const cCheckedVector<cEdCondition>& conditions);

// The page a sheet of each kind (kDataSheetBlock ..) starts on: the one that
// was current when a sheet of that kind was last applied or cancelled
// (0 at start and for a kind outside 1 .. 3).
int32_t RememberedSheetPage(int32_t kind);
void RememberSheetPage(int32_t kind, int32_t page);

// The clipboard the appearance-condition lists of the block, chara and item
// sheets share: a page takes it into its list when its window is made and
// gives its list's clipboard back when the window goes.
extern cCheckedVector<cEdCondition> ConditionClipboard;
