// Inheritance between palettes in the editor. A block, chara or item takes
// its ticked property groups from a parent entry of the same kind: a placed
// element from the common or the stage palette, a stage palette entry from
// the common palette. The group copies are the entry classes' own
// (ApplyInherit of game/data/records); the editor adds the data sheets'
// re-application with its one difference, and SetInherit, which points an
// entry at a parent with a default set of ticked groups.
//
// Parents are looked up only in the palettes the caller hands in: the common
// palette and the stage palette that the entry belongs with.
#pragma once
#include <cstdint>

#include "game/data/records/EdBlock.h"
#include "game/data/records/EdChara.h"
#include "game/data/records/EdItem.h"
#include "game/data/records/PaletteContext.h"

// Record kinds of SetInherit: the palette list a parent index is tested in.
enum eInheritRecordKind : int32_t {
    INHERIT_RECORD_BLOCK = 0,
    INHERIT_RECORD_CHARA = 1,
    INHERIT_RECORD_ITEM = 2,
};

// Copies the ticked groups from the parent (ApplyInherit of the entry with
// the palettes of ctx): parent index 0, or an inherit kind other than 1 and
// 2, copies nothing; a parent index not below its list's length turns the
// kind to 0, keeps the index and copies nothing. A chara that takes its flows
// (group 36) from a parent that has none gets one default flow, so that its
// flow page has a flow to show; its next Validate removes it again unless the
// author fills it.
void EdApplyInherit(cEdBlock& record, const cPaletteContext& ctx);
void EdApplyInherit(cEdChara& record, const cPaletteContext& ctx);
void EdApplyInherit(cEdItem& record, const cPaletteContext& ctx);

// Points record at a parent with default ticked groups, then EdApplyInherit.
// recordKind (eInheritRecordKind) picks the list of ctx that parentIndex is
// tested in, for inheritKind 1 the common palette's, for 2 the stage
// palette's; the index is taken as the 16-bit value it is stored as, and as
// unsigned (a negative index is out of range). Out of range: inherit kind,
// parent index and every flag (the flag count kept) become 0. Otherwise
// (any other inherit kind included) kind and index are set and the flags
// become a copy of defaultFlags, count included; a count that differs from
// the record's is reported through DebugBoxF (shown only while the error log
// is on).
void SetInherit(cEdBlock& record, int32_t recordKind, int32_t inheritKind, int32_t parentIndex,
                cCheckedVector<int8_t> defaultFlags, const cPaletteContext& ctx);
void SetInherit(cEdChara& record, int32_t recordKind, int32_t inheritKind, int32_t parentIndex,
                cCheckedVector<int8_t> defaultFlags, const cPaletteContext& ctx);
void SetInherit(cEdItem& record, int32_t recordKind, int32_t inheritKind, int32_t parentIndex,
                cCheckedVector<int8_t> defaultFlags, const cPaletteContext& ctx);
