/*
 * Turns context, kind and action numbers into the choices, ranges and table rows that a data sheet
 * works with. The functions depend on their arguments and constant tables alone, except the page
 * pair, which shares g_RememberedPages. A number that fits no case gets a fixed fallback instead
 * of an error.
 */
#include "editor/objects/sheets/SheetRules.h"

#include <array>

#include "game/data/records/PaletteNames.h"

cCheckedVector<cEdCondition> ConditionClipboard;

namespace {
// Slot kind - 1 holds the page of that kind, so a chara sheet (2) uses slot 1.
std::array<int32_t, 3> g_RememberedPages = {};
} // namespace

const char* const* InheritSourceChoices(int32_t context)
{
    switch (context) {
    case kContextPlaced: return InheritKindNames;
    case kContextStagePalette: return InheritKindNamesStage;
    default: return InheritKindNamesCommon;
    }
}

bool InheritSourceEditable(int32_t context) { return context == kContextPlaced || context == kContextStagePalette; }

bool SheetNavigable(int32_t context)
{
    return context == kContextStagePalette || context == kContextCommonPalette;
}

const char* const* ItemPaletteChoices(int32_t context)
{
    return context == kContextPlaced || context == kContextStagePalette ? PaletteRefNames : PaletteRefNamesCommon;
}

cGraphicRanges GraphicKindRanges(int32_t kind, int32_t specialCount, const cFrameLimits& limits)
{
    cGraphicRanges r;
    if (kind == 1) {
        r.m_bFrameEnabled = 1;
        r.m_nFrameMin = limits.m_nCharaMin;
        r.m_nFrameMax = limits.m_nCharaMax;
    } else if (kind == 4) {
        r.m_bFrameEnabled = 1;
        r.m_nFrameMin = limits.m_nSpecialMin;
        r.m_nFrameMax = limits.m_nSpecialMax;
        r.m_bPickerEnabled = 0;
        // Record 0 is not offered: five records give the numbers 1 to 4, a single one leaves
        // nothing to choose.
        if (specialCount > 1) {
            r.m_nNumberMax = specialCount - 1;
        } else {
            r.m_bNumberEnabled = 0;
            r.m_nNumberMin = 0;
            r.m_nNumberMax = 0;
        }
    }
    return r;
}

// The action number is the row index, so the rows must stay in the order of BlockActionNames. A
// row of zeros switches X off.
const cBlockAction BlockActionTable[kBlockActionCount] = {
    {0, 0, 0},      // "なし"
    {1, 20, 7},     // "ジャンプ X=高さ(hbl)"
    {0, 0, 0},      // "ジャンプ禁止"
    {0, 500, 200},  // "移動速度変更 X=％"
    {1, 200, 30},   // "左移動 X=移動速度"
    {1, 200, 30},   // "右移動 X=移動速度"
};

const cBlockAction& BlockActionRow(int32_t action)
{
    // Action 3 gives X 0 to 500 starting at 200; -1 or 6 gives row 0.
    return action >= 0 && action < kBlockActionCount ? BlockActionTable[action] : BlockActionTable[0];
}

bool HasDistanceCondition(const cCheckedVector<cEdCondition>& conditions)
{
    for (const cEdCondition& c : conditions)
        if (c.m_byKind == 7)
            return true;
    return false;
}

int32_t RememberedSheetPage(int32_t kind)
{
    return kind >= kDataSheetBlock && kind <= kDataSheetItem ? g_RememberedPages[static_cast<size_t>(kind - 1)] : 0;
}

void RememberSheetPage(int32_t kind, int32_t page)
{
    // A negative page is ignored and the page remembered before stays.
    if (kind >= kDataSheetBlock && kind <= kDataSheetItem && page >= 0)
        g_RememberedPages[static_cast<size_t>(kind - 1)] = page;
}
