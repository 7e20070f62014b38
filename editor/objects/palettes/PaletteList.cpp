/*
 * Runs palette edits on one list picked by side and kind: WithKind turns the kind number into a
 * type K whose statics give the list, pen, clipboard record, default record and placed elements.
 * The chosen entry is kept per layer in Tools, and PenFromSelection turns it into the pen, so code
 * that changes the choice calls it afterwards. The palette clipboard is split between K::Clip()
 * for the record and EditState.m_Clip for its source and flags; inserting and deleting keep that
 * source number in step. Larger edits apply inheritance first and validate both palettes after it.
 */
#include "editor/objects/palettes/PaletteList.h"
#include "editor/objects/palettes/PaletteKinds.h"
#include "editor/objects/palettes/DataMove.h"

#include <memory>
#include <type_traits>

#include "editor/data/EdCommonPalette.h"
#include "editor/data/EdInherit.h"
#include "editor/data/EditState.h"
#include "editor/data/PaletteListOps.h"
#include "editor/data/PrjOption.h"
#include "editor/data/StageDocument.h"
#include "game/data/records/EdPalette.h"
#include "game/data/records/EdStage.h"

using namespace palette_kinds;

namespace {

// The inheritance defaults of the project options by situation.
constexpr int32_t kInheritNewStageEntry = 1;   // "ステージ"
constexpr int32_t kInheritFromCommon = 2;      // "コモン→配置"
constexpr int32_t kInheritFromStage = 3;       // "ステージ→配置"

// The tools of a layer: the current ones for the current layer, else those
// kept in its slot.
cEditState::cLayerTools& Tools(int32_t kind)
{
    // The current layer's live tools are in m_Tools, not in its slot. A kind outside the slots
    // also gets m_Tools, so the index below stays in range.
    if (kind == EditState.m_nLayer || kind < 0 || kind >= static_cast<int32_t>(EditState.m_LayerTools.size()))
        return EditState.m_Tools;
    return EditState.m_LayerTools[static_cast<size_t>(kind)];
}

// A 1 x 1 pen pattern of the record.
template <class K, class T>
void SetPen(int32_t kind, const T& record)
{
    cCheckedVector<T>& pen = K::Pen();
    pen.clear();
    pen.push_back(record);
    Tools(kind).m_nBrushWidth = 1;
    Tools(kind).m_nBrushHeight = 1;
}

// Gives the record its parent number plus the source and check settings that the project options
// hold for this situation and kind.
template <class K, class T>
void InheritDefault(T& record, int32_t situation, int32_t kind, int32_t parent)
{
    SetInherit(record, K::kRecord, PrjOption.DefInheritSource(situation, kind), parent,
               PrjOption.DefInheritCheck(situation, kind), Stage.Palettes());
}

// Entry 0 counts as inside; callers that must spare the reserved entry test index > 0 themselves.
bool InList(int32_t index, int32_t count) { return index >= 0 && index < count; }

} // namespace

int32_t cPaletteList::Count() const
{
    // The lambda is compiled for each kind, so its body may use only what the kind types have in
    // common.
    return WithKind(m_nKind, [&](auto k) { return decltype(k)::List(m_nSide).Count(); });
}

cString cPaletteList::EntryName(int32_t index) const
{
    return WithKind(m_nKind, [&](auto k) {
        auto& list = decltype(k)::List(m_nSide);
        return InList(index, list.Count()) ? list.At(index).m_strName : cString();
    });
}

int32_t cPaletteList::CellIndexAt(int32_t x, int32_t y, int32_t topRow)
{
    // Negative points must be refused before dividing: integer division rounds toward zero, so x =
    // -5 would land in column 0. A point right of the eighth column gives -1 too, but y has no
    // lower limit, so the result may lie past the list and callers check it.
    if (x < 0 || y < 0 || x >= kPaletteColumns * kPaletteCell)
        return -1;
    // With topRow 2, the point (70, 40) is column 2 of visible row 1, giving 2 + (1 + 2) * 8 = 26.
    return x / kPaletteCell + (y / kPaletteCell + topRow) * kPaletteColumns;
}

// Rounds up to whole rows: 8 entries give 7 / 8 + 1 = 1 row, 9 entries give 8 / 8 + 1 = 2.
int32_t cPaletteList::Rows() const { return (Count() - 1) / kPaletteColumns + 1; }

void cPaletteList::Choose(int32_t index)
{
    // Side and index are stored together because PenFromSelection reads the side from the tools,
    // not from this object. The index is not checked here; PenFromSelection corrects one outside
    // the list.
    Tools(m_nKind).m_nSelSide = m_nSide;
    Tools(m_nKind).m_nSelPalette = index;
    PenFromSelection();
}

void cPaletteList::PenFromSelection() const
{
    cEditState::cLayerTools& tools = Tools(m_nKind);
    if (tools.m_nSelPalette == -1)
        return;
    WithKind(m_nKind, [&](auto k) {
        using K = decltype(k);
        const auto& list = K::List(tools.m_nSelSide);
        // The corrected choice is written back to the tools, and entry 0 goes to the pen as it is,
        // without inheritance.
        if (!InList(tools.m_nSelPalette, list.Count())) {
            tools.m_nSelPalette = 0;
            SetPen<K>(m_nKind, list.At(0));
            return;
        }
        // A copy by value: the inheritance set below belongs to the pen and must not reach the
        // palette entry itself.
        auto record = list.At(tools.m_nSelPalette);
        InheritDefault<K>(record, tools.m_nSelSide == kPaletteCommon ? kInheritFromCommon : kInheritFromStage,
                          m_nKind, tools.m_nSelPalette);
        SetPen<K>(m_nKind, record);
    });
}

bool cPaletteList::PointSheetAt(int32_t index)
{
    return WithKind(m_nKind, [&](auto k) {
        using K = decltype(k);
        auto& list = K::List(m_nSide);
        if (!InList(index, list.Count()))
            return false;
        Tools(m_nKind).m_nSelSide = m_nSide;
        Tools(m_nKind).m_nSelPalette = index;
        // Unlike PenFromSelection, the entry goes to the pen with its own inheritance unchanged.
        SetPen<K>(m_nKind, list.At(index));
        EditState.m_nSheetContext = m_nSide == kPaletteCommon ? 2 : 1;
        EditState.m_nSheetIndex = index;
        // The address of the entry itself, not a copy, so it must be set again after the list's
        // storage changes.
        K::Sheet() = &list.At(index);
        return true;
    });
}

bool cPaletteList::CopyEntry(int32_t index, bool bCut)
{
    return WithKind(m_nKind, [&](auto k) {
        using K = decltype(k);
        auto& list = K::List(m_nSide);
        if (index <= 0 || index >= list.Count())
            return false;
        using T = std::remove_reference_t<decltype(list.At(0))>;
        // The clipboard owns its own copy, so it outlives later edits or the deletion of the
        // source entry. A cut only sets the flag here; the source stays until InsertCopiedEntry
        // removes it.
        K::Clip() = std::make_shared<T>(list.At(index));
        cEditState::cPaletteClip& clip = EditState.m_Clip;
        clip.m_bValid = 1;
        clip.m_nIndex = index;
        clip.m_nSide = m_nSide;
        clip.m_bCut = bCut ? 1 : 0;
        return true;
    });
}

bool cPaletteList::PasteEntry(int32_t index)
{
    return WithKind(m_nKind, [&](auto k) {
        using K = decltype(k);
        auto& list = K::List(m_nSide);
        if (!EditState.m_Clip.m_bValid || !K::Clip() || index <= 0)
            return false;
        if (index >= list.Count())
            index = list.Count() - 1;
        // Tested again because a list holding only entry 0 brings the clamped index down to 0.
        if (index <= 0)
            return false;
        auto& entry = list.At(index);
        entry = *K::Clip();
        // A copy keeps no parent in the palette it lands in: a common palette
        // entry inherits from nothing, a stage palette entry only from the
        // common palette.
        if (m_nSide == kPaletteCommon || entry.m_byInheritKind == 2)
            entry.m_byInheritKind = 0;
        return true;
    });
}

int32_t cPaletteList::InsertNewEntry(int32_t index)
{
    // Count() includes entry 0, so a list of 1000 is full and one of 999 still takes an entry.
    if (index <= 0 || Count() > kPaletteMaxCount)
        return -1;
    return WithKind(m_nKind, [&](auto k) {
        using K = decltype(k);
        auto& list = K::List(m_nSide);
        Insert(list, index, K::Default());
        // Turns an index past the end into the place the record really got: 999 on a list of 5
        // appends at 5.
        if (index >= list.Count())
            index = list.Count() - 1;
        if (m_nSide == kPaletteStage)
            InheritDefault<K>(list.At(index), kInheritNewStageEntry, m_nKind, index);
        cEditState::cPaletteClip& clip = EditState.m_Clip;
        // An insertion at or before the clipboard's source pushes the source down one: with source
        // 4, inserting at 4 makes it 5.
        if (clip.m_bValid && clip.m_nSide == m_nSide && index <= clip.m_nIndex)
            ++clip.m_nIndex;
        return index;
    });
}

bool cPaletteList::InsertCopiedEntry(int32_t index)
{
    if (!EditState.m_Clip.m_bValid || index <= 0)
        return false;
    // The insertion comes first because it also moves the clipboard's source number, which the
    // deletion below relies on. Cutting entry 5 and inserting at 2 in the same list makes the
    // source 6; the copy goes to 2 and entry 6 is deleted.
    const int32_t at = InsertNewEntry(index);
    if (at < 0)
        return false;
    PasteEntry(at);
    cEditState::cPaletteClip& clip = EditState.m_Clip;
    if (clip.m_bCut) {
        cPaletteList(clip.m_nSide, m_nKind).DeleteEntry(clip.m_nIndex);
        clip.m_bValid = 0;
        clip.m_bCut = 0;
    }
    return true;
}

bool cPaletteList::DeleteEntry(int32_t index)
{
    const bool erased = WithKind(m_nKind, [&](auto k) {
        auto& list = decltype(k)::List(m_nSide);
        // The range test stands before Erase, so a refused index leaves the list untouched.
        return index > 0 && index < list.Count() && Erase(list, index, 1);
    });
    if (!erased)
        return false;
    cEditState::cPaletteClip& clip = EditState.m_Clip;
    if (clip.m_bValid && clip.m_nSide == m_nSide) {
        if (clip.m_nIndex == index) {
            clip.m_bValid = 0;
            clip.m_bCut = 0;
        } else if (index < clip.m_nIndex) {
            --clip.m_nIndex;
        }
    }
    cEditState::cLayerTools& tools = Tools(m_nKind);
    if (tools.m_nSelPalette > 0 && tools.m_nSelSide == m_nSide && index <= tools.m_nSelPalette) {
        // With entry 7 chosen, deleting 3 makes it 6, deleting 7 falls back to 0 and deleting 9
        // changes nothing. The pen is rebuilt even when only the number moved, since it names its
        // parent by that number.
        tools.m_nSelPalette = tools.m_nSelPalette == index ? 0 : tools.m_nSelPalette - 1;
        PenFromSelection();
    }
    return true;
}

bool cPaletteList::SetEntryCount(int32_t n)
{
    if (n < 1 || n > kPaletteMaxCount)
        return false;
    WithKind(m_nKind, [&](auto k) {
        using K = decltype(k);
        auto& list = K::List(m_nSide);
        const int32_t old = list.Count();
        // The list keeps entries 0 to n: for n = 10 and 15 entries, 4 are erased from index 11.
        if (n + 1 < old)
            Erase(list, n + 1, old - (n + 1));
        while (list.Count() < n + 1)
            list.push_back(K::Default());
        if (m_nSide == kPaletteCommon) {
            K::ApplyAll();
            EditState.m_bPaletteModified = 1;
        } else {
            // Only entries added just now get the default inheritance; after shrinking, old is not
            // below the count and the loop does not run.
            for (int32_t i = old; i < list.Count(); ++i)
                InheritDefault<K>(list.At(i), kInheritNewStageEntry, m_nKind, i);
            K::ApplyStage();
            EditState.m_bModified = 1;
        }
    });
    EditState.ClearSelection();
    ValidateBoth();
    PenFromSelection();
    return true;
}

namespace {

// The parent of an element that inherits from the palette (kind 1 common,
// 2 stage) renumbered by the plan.
template <class T>
void Renumber(T& e, int32_t inheritKind, const cDataMovePlan& plan)
{
    // Elements without a parent in this palette, or whose parent number the plan does not cover,
    // stay as they are.
    if (e.m_byInheritKind != inheritKind || e.m_sParentIndex <= 0 ||
        e.m_sParentIndex >= static_cast<int32_t>(plan.m_NewIndex.size()))
        return;
    const int32_t to = plan.m_NewIndex[static_cast<size_t>(e.m_sParentIndex)];
    // A negative new index marks a deleted entry; only the link is cleared.
    if (to < 0) {
        e.m_byInheritKind = 0;
        e.m_sParentIndex = 0;
        return;
    }
    e.m_sParentIndex = static_cast<int16_t>(to);
}

} // namespace

bool cPaletteList::MoveEntries(int32_t mode, int32_t from, int32_t to, int32_t dest)
{
    const bool changed = WithKind(m_nKind, [&](auto k) {
        using K = decltype(k);
        auto& list = K::List(m_nSide);
        const cDataMovePlan plan = PlanDataMove(list.Count(), mode, from, to, dest);
        if (!plan.Changes())
            return false;
        std::remove_reference_t<decltype(list)> moved;
        // m_Order lists old indexes in their new order. The new list is built whole before the
        // swap, so each read still sees the old numbering that the plan refers to.
        for (int32_t i : plan.m_Order)
            moved.push_back(list.At(i));
        list.Raw().swap(moved.Raw());
        // Who names an entry by its number: the placed elements of the kind
        // (from either palette), and the stage palette's entries from the
        // common palette.
        const int32_t inheritKind = m_nSide == kPaletteCommon ? 1 : 2;
        for (auto& e : K::Grid())
            Renumber(e, inheritKind, plan);
        // Stage entries can have parents only in the common palette, so a stage palette move
        // leaves them alone.
        if (m_nSide == kPaletteCommon)
            for (auto& e : K::List(kPaletteStage).Raw())
                Renumber(e, inheritKind, plan);
        return true;
    });
    cEditState::cLayerTools& tools = Tools(m_nKind);
    if (tools.m_nSelSide == m_nSide)
        tools.m_nSelPalette = std::min(tools.m_nSelPalette, Count() - 1);
    Reapply();
    EditState.ClearSelection();
    if (m_nSide == kPaletteCommon)
        EditState.m_bPaletteModified = 1;
    else
        EditState.m_bModified = 1;
    return changed;
}

void cPaletteList::Reapply() const
{
    WithKind(m_nKind, [](auto k) { decltype(k)::ApplyAll(); });
    ValidateBoth();
}

void cPaletteList::ValidateBoth()
{
    ValidateAll(Stage);
    ValidateAll(CommonPalette, true, Stage.PaletteLists());
}
