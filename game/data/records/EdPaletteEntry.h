// cEdPaletteEntry: what block, character and item definitions share. Each is
// an entry of the common palette, of a stage palette, or an object placed on a
// stage's map: a cell position, an inheritance header (kind 0 none, 1 common
// palette, 2 stage palette; a parent index, 0 meaning none; one flag per
// property group), a name and appearance conditions.
//
// The kind and parent index are the first two declared fields of every entry
// class, the name its only string. Cell position, inherit flags and conditions
// follow the declared part in the stored tail:
//   cell X (2), cell Y (2), [chara: held item (4)], flag count (4), flags (1
//   each), condition count (4), conditions, [class lists].
#pragma once
#include <cstdint>

#include "common/record/SerialData.h"
#include "common/util/SmallVector.h"
#include "game/data/records/EdCondition.h"
#include "game/data/records/PaletteContext.h"

// One flag per property group: up to 14 (a block's 11, an item's 13) kept in
// the entry itself.
using cInheritFlags = cSmallVector<int8_t, 14>;

class cEdPaletteEntry : public cSerialData {
public:
    int16_t m_sCellX = 0;                  // map column of a placed object; 0 in palettes
    int16_t m_sCellY = 0;                  // map row of a placed object
    int8_t m_byInheritKind = 0;            // 0 none, 1 common palette, 2 stage palette
    int16_t m_sParentIndex = 0;            // parent in the same class's list; 0 none
    cInheritFlags m_InheritFlags;          // 1: group copied from the parent
    cString m_strName;                     // at most 20 characters in the editor
    cCheckedVector<cEdCondition> m_Conditions;  // appearance conditions
    int8_t m_byConditionMode = 0;          // 0 all must hold, 1 at least one
    int8_t m_bConditionOnce = 0;           // once held, they hold from then on

protected:
    cEdPaletteEntry() = default;
    cEdPaletteEntry(const cEdPaletteEntry&) = default;
    cEdPaletteEntry& operator=(const cEdPaletteEntry&) = default;
    cEdPaletteEntry(cEdPaletteEntry&&) noexcept = default;
    cEdPaletteEntry& operator=(cEdPaletteEntry&&) noexcept = default;

    // The flags made exactly n long, all 0.
    void ClearInheritFlags(int32_t groupCount);
    // Makes the flag list exactly groupCount long, moves flags g.. up one and
    // sets flag g (a group inserted by a later version, taken from the parent).
    void InsertInheritGroup(int32_t g, int32_t groupCount);

    // Tail parts; a read that runs past the file fails (false).
    bool LoadCell(cDataFile& file);
    void SaveCell(cDataFile& file) const;
    // 4-byte count F, the list made exactly F long, F bytes.
    bool LoadInheritFlags(cDataFile& file);
    void SaveInheritFlags(cDataFile& file) const;
    bool LoadConditions(cDataFile& file);
    bool SaveConditions(cDataFile& file);

    // The inheritance check of Validate for a parent list of the given length
    // (kind 1 or 2): a parent index not below it clears kind and index.
    void CheckParentIndex(int32_t listLength);
    // Graphic fix-up of files before version 219: shot sheet cells moved by one.
    static void FixShotGraphic(int8_t source, int16_t& graphic);

public:
    // Property-group copies that blocks, characters and items share.
    static void CopyName(cEdPaletteEntry& dst, const cEdPaletteEntry& src);
    static void CopyConditions(cEdPaletteEntry& dst, const cEdPaletteEntry& src);
};

// The parent list of an entry class in a context for an inherit kind; null for
// kinds other than 1 and 2.
template <class T>
cCheckedVector<T>* ParentList(const cPaletteContext& ctx, int32_t kind)
{
    const cPaletteLists* lists = ctx.Select(kind);
    return lists ? lists->template List<T>() : nullptr;
}

// True when a 16-bit (or 32-bit) index is not below length, comparing as
// unsigned numbers: a negative index is out of range.
inline bool IndexOutOfRange(int32_t index, int32_t length)
{
    return static_cast<uint32_t>(index) >= static_cast<uint32_t>(length < 0 ? 0 : length);
}

// One property group's copy from the parent into the entry.
template <class T>
using InheritCopyFn = void (*)(T& dst, const T& src);

// ApplyInherit of every entry class: when the entry names a parent in range,
// copies each flagged group (ascending, only groups below both the flag count
// and the table's length) from it; a parent out of range turns the entry's
// kind to 0 and keeps its index.
template <class T, size_t N>
void ApplyInheritGroups(T& self, const cPaletteContext& ctx, const InheritCopyFn<T> (&groups)[N])
{
    if (self.m_sParentIndex == 0)
        return;
    cCheckedVector<T>* list = ParentList<T>(ctx, self.m_byInheritKind);
    if (!list)
        return;
    if (IndexOutOfRange(self.m_sParentIndex, PaletteListLength(list))) {
        self.m_byInheritKind = 0;
        return;
    }
    const T& parent = PaletteListEntry(*list, self.m_sParentIndex);
    if (&parent == &self)
        return;
    int32_t n = self.m_InheritFlags.Count();
    for (int32_t g = 0; g < n && g < static_cast<int32_t>(N); ++g)
        if (self.m_InheritFlags.At(g) != 0)
            groups[g](self, parent);
}

// The item definition that a palette reference names: kind 1 the common
// palette's item list, kind 2 the stage's; null for other kinds or an index
// not below the list's length.
cEdItem* GetPaletteItem(int8_t kind, int16_t index);
cEdItem* GetPaletteItem(int8_t kind, int16_t index, const cPaletteContext& ctx);
