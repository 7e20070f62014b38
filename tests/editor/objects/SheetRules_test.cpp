// The data sheets' rules without a window: what each editing context offers,
// the ranges a graphic kind gives the graphic number and frame (never a range
// whose top lies below its bottom), the block action table, the palette list
// a source names, the distance conditions a block's paste refuses, and the
// page each sheet kind remembers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/framework/ComboMap.h"
#include "editor/objects/sheets/SheetRules.h"
#include "game/data/records/EdBlock.h"
#include "game/data/records/EdPalette.h"
#include "game/data/records/EdStage.h"

namespace {

std::vector<std::string> Texts(const char* const* table)
{
    std::vector<std::string> v;
    for (int i = 0; table && table[i] && table[i][0]; ++i)
        v.push_back(table[i]);
    return v;
}

using V = std::vector<std::string>;

TEST(SheetRules, EachContextOffersItsChoices)
{
    const struct {
        int context;
        V sources;
        bool editable, navigable;
        V items;
    } cases[] = {
        {0, {"継承しない", "コモンパレット", "ステージパレット"}, true, false, {"なし", "コモンパレット", "ステージパレット"}},
        {1, {"継承しない", "コモンパレット"}, true, true, {"なし", "コモンパレット", "ステージパレット"}},
        {2, {"継承しない"}, false, true, {"なし", "コモンパレット"}},
        {3, {"継承しない"}, false, false, {"なし", "コモンパレット"}},
        // A context no opener sets offers the least.
        {4, {"継承しない"}, false, false, {"なし", "コモンパレット"}},
        {-1, {"継承しない"}, false, false, {"なし", "コモンパレット"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.sources, Texts(InheritSourceChoices(c.context))) << c.context;
        EXPECT_EQ(c.editable, InheritSourceEditable(c.context)) << c.context;
        EXPECT_EQ(c.navigable, SheetNavigable(c.context)) << c.context;
        EXPECT_EQ(c.items, Texts(ItemPaletteChoices(c.context))) << c.context;
    }
}

TEST(SheetRules, GraphicKindRangesNeverInvert)
{
    const struct {
        int kind, special;
        cGraphicRanges r;   // number on, min, max; frame on, min, max; picker
    } cases[] = {
        {0, 5, {1, 1, 119, 0, 0, 999, 1}},
        {1, 5, {1, 1, 119, 1, 0, 39, 1}},
        {2, 5, {1, 1, 119, 0, 0, 999, 1}},
        {3, 0, {1, 1, 119, 0, 0, 999, 1}},
        {4, 5, {1, 1, 4, 1, 0, 239, 0}},
        {4, 2, {1, 1, 1, 1, 0, 239, 0}},
        // Only record 0 ("none"), or no table at all: an empty choice.
        {4, 1, {0, 0, 0, 1, 0, 239, 0}},
        {4, 0, {0, 0, 0, 1, 0, 239, 0}},
        // A kind the combo lacks (a stale record) reads as the block sheet.
        {-1, 5, {1, 1, 119, 0, 0, 999, 1}},
        {9, 5, {1, 1, 119, 0, 0, 999, 1}},
    };
    for (const auto& c : cases) {
        const cGraphicRanges r = GraphicKindRanges(c.kind, c.special, kBlockFrameLimits);
        const std::string what = std::to_string(c.kind) + " / " + std::to_string(c.special);
        EXPECT_EQ(c.r.m_bNumberEnabled, r.m_bNumberEnabled) << what;
        EXPECT_EQ(c.r.m_nNumberMin, r.m_nNumberMin) << what;
        EXPECT_EQ(c.r.m_nNumberMax, r.m_nNumberMax) << what;
        EXPECT_EQ(c.r.m_bFrameEnabled, r.m_bFrameEnabled) << what;
        EXPECT_EQ(c.r.m_nFrameMin, r.m_nFrameMin) << what;
        EXPECT_EQ(c.r.m_nFrameMax, r.m_nFrameMax) << what;
        EXPECT_EQ(c.r.m_bPickerEnabled, r.m_bPickerEnabled) << what;
        EXPECT_LE(r.m_nNumberMin, r.m_nNumberMax) << what;
        EXPECT_LE(r.m_nFrameMin, r.m_nFrameMax) << what;
    }
    // Another sheet's frame limits (signed frames of a chara).
    const cGraphicRanges chara = GraphicKindRanges(1, 3, cFrameLimits{-19, 19, -239, 239});
    EXPECT_EQ(-19, chara.m_nFrameMin);
    EXPECT_EQ(19, chara.m_nFrameMax);
}

TEST(SheetRules, BlockActionTableMatchesItsNames)
{
    ASSERT_EQ(kBlockActionCount, CountTableEntries(BlockActionNames));
    const struct {
        int action;
        bool x;
        int min, max, def;
    } rows[] = {
        {0, false, 0, 0, 0}, {1, true, 1, 20, 7}, {2, false, 0, 0, 0},
        {3, true, 0, 500, 200}, {4, true, 1, 200, 30}, {5, true, 1, 200, 30},
        // A stale action reads as "なし".
        {6, false, 0, 0, 0}, {-1, false, 0, 0, 0}, {127, false, 0, 0, 0},
    };
    for (const auto& r : rows) {
        const cBlockAction& a = BlockActionRow(r.action);
        EXPECT_EQ(r.x, a.XEnabled()) << r.action;
        EXPECT_EQ(r.min, a.m_nMin) << r.action;
        EXPECT_EQ(r.max, a.m_nMax) << r.action;
        EXPECT_EQ(r.def, a.m_nDefault) << r.action;
        EXPECT_GE(a.m_nDefault, a.m_nMin) << r.action;
        EXPECT_LE(a.m_nDefault, a.m_nMax) << r.action;
    }
}

TEST(SheetRules, PaletteListOfASource)
{
    EXPECT_EQ(&CommonPalette.m_Blocks, PaletteListOf<cEdBlock>(1));
    EXPECT_EQ(&Stage.m_Blocks, PaletteListOf<cEdBlock>(2));
    EXPECT_EQ(&CommonPalette.m_Items, PaletteListOf<cEdItem>(1));
    EXPECT_EQ(&Stage.m_Items, PaletteListOf<cEdItem>(2));
    EXPECT_EQ(&Stage.m_Charas, PaletteListOf<cEdChara>(2));
    for (int source : {0, 3, -1, 127})
        EXPECT_EQ(nullptr, PaletteListOf<cEdBlock>(source)) << source;
}

TEST(SheetRules, DistanceConditionsAreFoundAnywhereInTheClipboard)
{
    cCheckedVector<cEdCondition> clip;
    EXPECT_FALSE(HasDistanceCondition(clip));
    for (int kind : {1, 4, 6}) {
        cEdCondition c;
        c.m_byKind = static_cast<int8_t>(kind);
        clip.push_back(c);
    }
    EXPECT_FALSE(HasDistanceCondition(clip));
    clip.At(1).m_byKind = 7;
    EXPECT_TRUE(HasDistanceCondition(clip));
}

TEST(SheetRules, EachSheetKindRemembersItsPage)
{
    RememberSheetPage(kDataSheetChara, 3);
    RememberSheetPage(kDataSheetItem, 1);
    RememberSheetPage(kDataSheetBlock, 0);
    // Nothing else is touched by a kind or page that does not exist.
    RememberSheetPage(kDataSheetNone, 2);
    RememberSheetPage(4, 2);
    RememberSheetPage(kDataSheetItem, -1);
    EXPECT_EQ(0, RememberedSheetPage(kDataSheetBlock));
    EXPECT_EQ(3, RememberedSheetPage(kDataSheetChara));
    EXPECT_EQ(1, RememberedSheetPage(kDataSheetItem));
    EXPECT_EQ(0, RememberedSheetPage(kDataSheetNone));
    EXPECT_EQ(0, RememberedSheetPage(4));
    RememberSheetPage(kDataSheetChara, 0);
    RememberSheetPage(kDataSheetItem, 0);
}

} // namespace
