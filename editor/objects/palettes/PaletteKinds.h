// The places each palette kind (block, chara, item) keeps in the editor's
// globals: its common and stage palette lists, its pen pattern, its
// clipboard record and data-sheet record in the edit state, its inherit
// flag count, the project's default record, and the inheritance
// re-application over the stage. For the palette code only (templates over
// the kind's record class).
#pragma once
#include <cstdint>
#include <memory>

#include "editor/data/EdInherit.h"
#include "editor/data/EditState.h"
#include "editor/data/PrjOption.h"
#include "editor/data/StageDocument.h"
#include "editor/objects/palettes/PaletteList.h"
#include "game/data/records/EdPalette.h"
#include "game/data/records/EdStage.h"

namespace palette_kinds {

// Where each kind keeps its lists, pen, clipboard and defaults.
template <class T>
struct Kind;

template <>
struct Kind<cEdBlock> {
    static constexpr int32_t kKind = kPaletteBlocks;
    static constexpr int32_t kUndoMask = kUndoBlocks;
    static constexpr int32_t kRecord = INHERIT_RECORD_BLOCK;
    static constexpr int32_t kGroups = kBlockGroupCount;   // inherit flags
    static cCheckedVector<cEdBlock>& List(int32_t side)
    {
        return side == kPaletteCommon ? CommonPalette.m_Blocks : Stage.m_Blocks;
    }
    // The stage's placed elements of the kind.
    static cCellGrid<cEdBlock>& Grid() { return Stage.m_BlockGrid; }
    static cCheckedVector<cEdBlock>& Pen() { return EditState.m_BrushBlocks; }
    static std::shared_ptr<cEdBlock>& Clip() { return EditState.m_Clip.m_Block; }
    static cEdBlock*& Sheet() { return EditState.m_lpSheetBlock; }
    static cEdBlock& Default() { return PrjOption.m_DefaultBlock; }
    static void ApplyAll() { ApplyInheritBlocks(Stage); }
    static void ApplyStage() { ApplyStageInheritBlocks(Stage); }
};

template <>
struct Kind<cEdChara> {
    static constexpr int32_t kKind = kPaletteCharas;
    static constexpr int32_t kUndoMask = kUndoCharas;
    static constexpr int32_t kRecord = INHERIT_RECORD_CHARA;
    static constexpr int32_t kGroups = kCharaGroupCount;   // inherit flags
    static cCheckedVector<cEdChara>& List(int32_t side)
    {
        return side == kPaletteCommon ? CommonPalette.m_Charas : Stage.m_Charas;
    }
    // The stage's placed elements of the kind.
    static cCellGrid<cEdChara>& Grid() { return Stage.m_CharaGrid; }
    static cCheckedVector<cEdChara>& Pen() { return EditState.m_BrushCharas; }
    static std::shared_ptr<cEdChara>& Clip() { return EditState.m_Clip.m_Chara; }
    static cEdChara*& Sheet() { return EditState.m_lpSheetChara; }
    static cEdChara& Default() { return PrjOption.m_DefaultChara; }
    static void ApplyAll() { ApplyInheritCharas(Stage); }
    static void ApplyStage() { ApplyStageInheritCharas(Stage); }
};

template <>
struct Kind<cEdItem> {
    static constexpr int32_t kKind = kPaletteItems;
    static constexpr int32_t kUndoMask = kUndoItems;
    static constexpr int32_t kRecord = INHERIT_RECORD_ITEM;
    static constexpr int32_t kGroups = kItemGroupCount;   // inherit flags
    static cCheckedVector<cEdItem>& List(int32_t side)
    {
        return side == kPaletteCommon ? CommonPalette.m_Items : Stage.m_Items;
    }
    // The stage's placed elements of the kind.
    static cCellGrid<cEdItem>& Grid() { return Stage.m_ItemGrid; }
    static cCheckedVector<cEdItem>& Pen() { return EditState.m_BrushItems; }
    static std::shared_ptr<cEdItem>& Clip() { return EditState.m_Clip.m_Item; }
    static cEdItem*& Sheet() { return EditState.m_lpSheetItem; }
    static cEdItem& Default() { return PrjOption.m_DefaultItem; }
    static void ApplyAll() { ApplyInheritItems(Stage); }
    static void ApplyStage() { ApplyStageInheritItems(Stage); }
};

// f(Kind<T>()) for the kind's record class (kPaletteBlocks, ...).
template <class F>
decltype(auto) WithKind(int32_t kind, F&& f)
{
    switch (kind) {
    case kPaletteCharas: return f(Kind<cEdChara>());
    case kPaletteItems: return f(Kind<cEdItem>());
    default: return f(Kind<cEdBlock>());
    }
}

} // namespace palette_kinds
