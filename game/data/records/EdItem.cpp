/*
 * Loads, saves, checks and inherits item entries of a palette. An entry is stored as its declared
 * fields, then the cell, the inherit flags, the conditions and the commands, and Load and Save
 * must keep to that order. Property groups can come from a parent entry: kItemGroups gives the
 * copy function for each group, and ApplyInherit applies them using the palettes of a context. The
 * overloads without a context use the current palettes.
 */
#include "game/data/records/EdItem.h"

#include "game/data/records/Database.h"
#include "game/data/records/EdPaletteLists.h"

const char* const TakeTypeNames[] = {"1回だけ取れる", "何回でも取れる", "取れない", ""};
const char* const FlowChangeOpNames[] = {"追加", "変更", "削除", ""};
// A letter's position is its flow id, 1 for A to 26 for Z as in cEdFlow::m_byId; position 0 is
// left for deleting all.
const char* const FlowChangeIdNames[] = {
    "全て削除", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N",
    "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", ""};


namespace {
using I = cEdItem;

// One copy per property group, in group order (the index of the inherit flag).
const InheritCopyFn<I> kItemGroups[kItemGroupCount] = {
    [](I& d, const I& s) { cEdPaletteEntry::CopyName(d, s); },
    [](I& d, const I& s) { cEdPaletteEntry::CopyConditions(d, s); },
    [](I& d, const I& s) { d.m_sOffsetX = s.m_sOffsetX; },
    [](I& d, const I& s) { d.m_sOffsetY = s.m_sOffsetY; },
    [](I& d, const I& s) {
        // These three share one flag, so a graphic number is not combined with the source or frame
        // of another entry.
        d.m_byGraphicSource = s.m_byGraphicSource;
        d.m_sGraphic = s.m_sGraphic;
        d.m_sFrame = s.m_sFrame;
    },
    [](I& d, const I& s) { d.m_byZ = s.m_byZ; },
    [](I& d, const I& s) { d.m_bTransparent = s.m_bTransparent; },
    [](I& d, const I& s) { d.m_byMarkDisplay = s.m_byMarkDisplay; d.m_sMark = s.m_sMark; },
    [](I& d, const I& s) { d.m_byGiant = s.m_byGiant; },
    [](I& d, const I& s) { d.m_byTakeType = s.m_byTakeType; },
    [](I& d, const I& s) { d.m_bShowWhenTaken = s.m_bShowWhenTaken; },
    [](I& d, const I& s) { d.m_sSound = s.m_sSound; },
    // Commands copy deeply: the item gets its own move and shot records.
    [](I& d, const I& s) { d.m_Commands = s.m_Commands; },
};
}

cEdItem::cEdItem()
{
    DeclareAs<cEdItem>(g_nDataVersion);
    // The members start at SetDefault's values: only the flags are made.
    ClearInheritFlags(kItemGroupCount);
}

cEdItem::cEdItem(const cEdItem& src) : cEdPaletteEntry()
{
    *this = src;
    // Declared fields are member addresses, so the copy declares its own members instead of
    // relying on those of src.
    DeclareAs<cEdItem>(g_nDataVersion);
}

void cEdItem::DeclareFields(uint32_t version)
{
    ClearFields();
    AddField(&m_byInheritKind);
    AddField(&m_sParentIndex);
    AddField(&m_byConditionMode);
    AddField(&m_bConditionOnce);
    AddField(&m_sOffsetX);
    AddField(&m_sOffsetY);
    AddField(&m_sGraphic);
    AddField(&m_byGraphicSource);
    AddField(&m_sFrame);
    AddField(&m_byZ);
    AddField(&m_bTransparent);
    AddField(&m_byMarkDisplay);
    AddField(&m_sMark);
    AddField(&m_bShowWhenTaken);
    AddField(&m_byTakeType);
    AddField(&m_byGiant);
    AddField(&m_sSound);
    AddString(&m_strName);
}

void cEdItem::SetDefault()
{
    // Must come first, as it would overwrite the non-zero defaults set below.
    Reset();
    ClearInheritFlags(kItemGroupCount);
    m_byGraphicSource = 2;
    m_sGraphic = 0;
    m_bShowWhenTaken = 1;
    m_byGiant = 1;
    m_byZ = 6;
}

bool cEdItem::Load(cDataFile& file)
{
    if (!cSerialData::Load(file))
        return false;
    {
        // Conditions and commands read in this scope leave validation to the Validate call below.
        cOwnerValidates owner;
        if (!LoadCell(file) || !LoadInheritFlags(file) || !LoadConditions(file))
            return false;
        if (!ReadCommandList(m_Commands, file))
            return false;
    }
    // Converts the graphic this file stored, so it has to run before ApplyInherit can replace it
    // with the parent's.
    if (g_nFileVersion < 219)
        FixShotGraphic(m_byGraphicSource, m_sGraphic);
    // Comes before Validate so that inherited values, such as the sound or the commands, are
    // checked too.
    ApplyInherit();
    Validate();
    return true;
}

bool cEdItem::Save(cDataFile& file)
{
    // Validated by an owner that saves this entry, else here, once.
    if (!cOwnerValidates::Active())
        Validate();
    if (!cSerialData::Save(file))
        return false;
    SaveCell(file);
    SaveInheritFlags(file);
    cOwnerValidates owner;
    if (!SaveConditions(file))
        return false;
    return SaveRecordList(file, m_Commands);
}

void cEdItem::Validate()
{
    Validate(CurrentPalettes());
}

void cEdItem::Validate(const cPaletteContext& ctx)
{
    // Where the inherit kind selects no lists, the parent index stays unchecked.
    if (const cPaletteLists* lists = ctx.Select(m_byInheritKind))
        CheckParentIndex(lists->ItemCount());
    // Zero and negative values become 1, the value SetDefault gives; 2 stays 2.
    if (m_byGiant <= 0)
        m_byGiant = 1;
    Database.ValidateRef(m_sSound, DB_SOUND);
    for (auto& c : m_Conditions)
        c.Validate();
    for (auto& c : m_Commands)
        c.Validate();
}

void cEdItem::ValidateLinks()
{
    ValidateLinks(CurrentPalettes());
}

void cEdItem::ValidateLinks(const cPaletteContext& ctx)
{
    if (m_Commands.empty())
        return;
    // Fetched once for the whole list, and not at all for an item without commands.
    const cPaletteLengths lengths = ctx.Lengths();
    for (auto& c : m_Commands)
        c.ValidateLinks(lengths);
}

void cEdItem::ApplyInherit()
{
    ApplyInherit(CurrentPalettes());
}

void cEdItem::ApplyInherit(const cPaletteContext& ctx)
{
    ApplyInheritGroups(*this, ctx, kItemGroups);
}

void ResetItemList(cCheckedVector<cEdItem>& list, int32_t n)
{
    ResetEntryList(list, n);
}

bool ReadItemList(cCheckedVector<cEdItem>& list, cDataFile& file)
{
    return ReadEntryList(list, file, kMinItemEntryBytes);
}
