// What the palette windows do to the palettes, without a window: the six
// lists (the common palette's and the open stage's blocks, charas and items)
// seen as grids of 32 x 32 cells, eight to a row; choosing an entry as the
// map view's pen pattern; the palette clipboard; inserting, deleting and
// counting entries. Entry 0 of every list is the reserved empty entry: it
// can be chosen, but it is never cut, copied, overwritten, deleted or used
// as an insertion point.
//
// Works on the globals CommonPalette, Stage, EditState and PrjOption; window
// thread only.
#pragma once
#include <cstdint>

#include "common/util/String.h"
#include "game/data/records/ListLimits.h"

// The palette sides.
constexpr int32_t kPaletteCommon = 0;
constexpr int32_t kPaletteStage = 1;
// The kinds: the edit layers.
constexpr int32_t kPaletteBlocks = 0;
constexpr int32_t kPaletteCharas = 1;
constexpr int32_t kPaletteItems = 2;
// An index that stands for the place after the last entry.
constexpr int32_t kPaletteEnd = 999;
// Cells of a row, and a cell's side in pixels.
constexpr int32_t kPaletteColumns = 8;
constexpr int32_t kPaletteCell = 32;
// The largest entry count the author sets ("データ数", the list size - 1),
// and the most entries a list takes by any edit: a palette file of more is
// refused.
constexpr int32_t kPaletteMaxCount = static_cast<int32_t>(kMaxPaletteEntries) - 1;

// One of the six lists, by side and kind.
class cPaletteList {
public:
    cPaletteList(int32_t side, int32_t kind) : m_nSide(side), m_nKind(kind) {}

    int32_t Side() const { return m_nSide; }
    int32_t Kind() const { return m_nKind; }
    // The list's size (entry 0 included).
    int32_t Count() const;
    // The entry's name; empty for an index outside the list.
    cString EntryName(int32_t index) const;
    // The entry under the grid point (x, y) with the grid scrolled to row
    // topRow; -1 for a point left of or above the grid.
    static int32_t CellIndexAt(int32_t x, int32_t y, int32_t topRow);
    // Rows of the grid: (count - 1) div 8 + 1.
    int32_t Rows() const;

    // The entry chosen on this side becomes the pen pattern (Choose then
    // PenFromSelection).
    void Choose(int32_t index);
    // The chosen entry (of its side and this kind) becomes the 1 x 1 pen
    // pattern: a copy that inherits from it as the project options say for
    // an element placed from that palette. An index past the list chooses
    // entry 0 (an empty pen); none chosen (-1): nothing.
    void PenFromSelection() const;
    // Chooses the entry, makes a plain copy of it the pen pattern and points
    // the data sheets' edit context (2 common, 1 stage) at it. False, nothing
    // changed, for an index outside the list.
    bool PointSheetAt(int32_t index);

    // The entry into the clipboard of this kind, from this side, cut or not.
    // False for entry 0 or an index outside the list.
    bool CopyEntry(int32_t index, bool bCut);
    // The clipboard's copy over the entry (an index past the end: the last
    // entry). It keeps no inheritance from its own palette: in the common
    // palette none at all, in the stage palette only that from the common
    // palette. False, nothing changed, without a valid clipboard or for
    // entry 0.
    bool PasteEntry(int32_t index);
    // A copy of the project's default record before index (appended for an
    // index past the end); in the stage palette it inherits as the project
    // options say for a new stage palette entry, from its own index. The
    // clipboard's source moves with the entries after it. The index the
    // entry got; -1, nothing changed, for index 0 or below or a full list
    // (999 entries besides entry 0: a palette file holds no more).
    int32_t InsertNewEntry(int32_t index);
    // InsertNewEntry and PasteEntry at the new entry; a cut clipboard's
    // source is then deleted (in whichever palette of this kind it lies) and
    // the clipboard emptied: the entry has moved. False, nothing changed,
    // without a valid clipboard or for index 0 or below.
    bool InsertCopiedEntry(int32_t index);
    // Erases the entry; the clipboard forgets it (or its source moves up),
    // the chosen entry falls back to entry 0 when it was this one (or moves
    // up) and the pen follows. Placed elements and entries that name a
    // parent keep their numbers. False for entry 0 or an index outside.
    bool DeleteEntry(int32_t index);
    // The list made n + 1 long (n 1 to 999): new entries are the project's
    // default record (inheriting, in the stage palette, as a new stage
    // palette entry from their own index), surplus entries dropped; the
    // inheritance over the stage applied again; the palette's changed flag
    // set; selection and clipboard emptied; validated; the pen follows the
    // chosen entry. False, nothing changed, for n outside 1 to 999.
    bool SetEntryCount(int32_t n);

    // The data move dialog's operation (DataMove.h: mode, the range from ..
    // to, the destination) on this list. The placed elements of the kind
    // that inherit from this palette, and with the common palette the stage
    // palette entries that do, keep naming the entries they named; one whose
    // entry was deleted keeps its values and loses its parent. Then the
    // chosen entry held inside the list, the inheritance applied again and
    // both palettes validated, the selection and the clipboard emptied, the
    // palette's changed flag set. False, nothing done, for an operation that
    // changes nothing (the selection, clipboard and flags are still
    // handled as after a change).
    bool MoveEntries(int32_t mode, int32_t from, int32_t to, int32_t dest);

    // After a list edit: the kind's inheritance over the stage applied again
    // (stage palette entries and placed elements), then the stage and the
    // common palette validated with their links.
    void Reapply() const;
    // The stage and the common palette validated with their links.
    static void ValidateBoth();

private:
    int32_t m_nSide;
    int32_t m_nKind;
};
