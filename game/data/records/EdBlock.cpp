/*
 * Reads, writes and corrects one block entry of a palette, which may take groups of its properties
 * from a parent entry. Load reads the fields, then cell, inherit flags and conditions, applies the
 * inheritance and validates the result. Save validates first, unless an owner has taken that over,
 * and writes the parts in the same order. The forms of Validate, ValidateLinks and ApplyInherit
 * without a context work on CurrentPalettes().
 */
#include "game/data/records/EdBlock.h"

#include "game/data/records/EdPaletteLists.h"

const char* const BlockTypeNames[] = {"当たらない", "当たる", "主人公が当たると即死", ""};
const char* const ExemptFactionNames[] = {"なし", "0", "1", "2", "3", "4", "5", "6", "7", ""};
const char* const BlockActionNames[] = {
    "なし", "ジャンプ X=高さ(hbl)", "ジャンプ禁止", "移動速度変更 X=％", "左移動 X=移動速度", "右移動 X=移動速度", ""};

namespace {
void CopyGraphic(cEdBlock& d, const cEdBlock& s)
{
    d.m_byGraphicSource = s.m_byGraphicSource;
    d.m_sGraphic = s.m_sGraphic;
    d.m_sFrame = s.m_sFrame;
}
void CopyFront(cEdBlock& d, const cEdBlock& s) { d.m_bFront = s.m_bFront; }
void CopyTransparent(cEdBlock& d, const cEdBlock& s) { d.m_bTransparent = s.m_bTransparent; }
void CopyMark(cEdBlock& d, const cEdBlock& s)
{
    d.m_byMarkDisplay = s.m_byMarkDisplay;
    d.m_sMark = s.m_sMark;
}
void CopyBlockType(cEdBlock& d, const cEdBlock& s) { d.m_byBlockType = s.m_byBlockType; }
void CopyExemptFaction(cEdBlock& d, const cEdBlock& s) { d.m_byExemptFaction = s.m_byExemptFaction; }
// The value goes with its action because its meaning depends on it: a height for a jump, a
// percentage for a speed change.
void CopyAction(cEdBlock& d, const cEdBlock& s)
{
    d.m_byAction = s.m_byAction;
    d.m_nActionValue = s.m_nActionValue;
}
void CopyItem(cEdBlock& d, const cEdBlock& s)
{
    d.m_byItemPalette = s.m_byItemPalette;
    d.m_sItemIndex = s.m_sItemIndex;
}
void CopySummonLock(cEdBlock& d, const cEdBlock& s) { d.m_bSummonLock = s.m_bSummonLock; }

// One copy per property group, in group order (the index of the inherit flag).
const InheritCopyFn<cEdBlock> kBlockGroups[kBlockGroupCount] = {
    [](cEdBlock& d, const cEdBlock& s) { cEdPaletteEntry::CopyName(d, s); },
    [](cEdBlock& d, const cEdBlock& s) { cEdPaletteEntry::CopyConditions(d, s); },
    CopyGraphic, CopyFront, CopyTransparent, CopyMark, CopyBlockType, CopyExemptFaction,
    CopyAction, CopyItem, CopySummonLock,
};
}

cEdBlock::cEdBlock()
{
    DeclareAs<cEdBlock>(g_nDataVersion);
    // The members start at SetDefault's values: only the flags are made.
    ClearInheritFlags(kBlockGroupCount);
}

// The fields are declared anew because DeclareFields registers the addresses of members, which
// must be those of the copy.
cEdBlock::cEdBlock(const cEdBlock& src) : cEdPaletteEntry()
{
    *this = src;
    DeclareAs<cEdBlock>(g_nDataVersion);
}

void cEdBlock::DeclareFields(uint32_t version)
{
    ClearFields();
    AddField(&m_byInheritKind);
    AddField(&m_sParentIndex);
    AddField(&m_byConditionMode);
    AddField(&m_bConditionOnce);
    AddField(&m_sGraphic);
    AddField(&m_byGraphicSource);
    AddField(&m_sFrame);
    AddField(&m_bFront);
    AddField(&m_bTransparent);
    AddField(&m_byMarkDisplay);
    AddField(&m_sMark);
    AddField(&m_byBlockType);
    AddField(&m_byExemptFaction);
    AddField(&m_byAction);
    AddField(&m_nActionValue);
    AddField(&m_byItemPalette);
    AddField(&m_sItemIndex);
    AddField(&m_bSummonLock);
    AddString(&m_strName);
}

void cEdBlock::SetDefault()
{
    Reset();
    m_byBlockType = 1;
    ClearInheritFlags(kBlockGroupCount);
    m_byExemptFaction = -1;
    m_sGraphic = 0;
}

bool cEdBlock::Load(cDataFile& file)
{
    if (!cSerialData::Load(file))
        return false;
    {
        // Lives only while the tail is read; the conditions are validated further down, by this
        // entry's own Validate.
        cOwnerValidates owner;
        if (!LoadCell(file) || !LoadInheritFlags(file) || !LoadConditions(file))
            return false;
    }
    // Works on the stored graphic, so it comes before ApplyInherit can put the parent's in its
    // place.
    if (g_nFileVersion < 219)
        FixShotGraphic(m_byGraphicSource, m_sGraphic);
    // Must precede Validate, which looks at the final graphic. An entry with graphic 0 of its own,
    // block type 1 and an inherited graphic 12 would otherwise lose its type.
    ApplyInherit();
    Validate();
    return true;
}

bool cEdBlock::Save(cDataFile& file)
{
    // Validated by an owner that saves this entry, else here, once.
    if (!cOwnerValidates::Active())
        Validate();
    if (!cSerialData::Save(file))
        return false;
    SaveCell(file);
    SaveInheritFlags(file);
    // Made only after the Active() check above, so that this entry does not count as its own
    // owner. Its conditions have been validated by then.
    cOwnerValidates owner;
    return SaveConditions(file);
}

void cEdBlock::Validate()
{
    Validate(CurrentPalettes());
}

void cEdBlock::Validate(const cPaletteContext& ctx)
{
    // Without lists for the inherit kind the parent index is left as it is.
    if (const cPaletteLists* lists = ctx.Select(m_byInheritKind))
        CheckParentIndex(lists->BlockCount());
    for (auto& c : m_Conditions)
        c.Validate();
    // A block without a graphic cannot be hit or lock summons. This also turns the type 1 given by
    // SetDefault into 0 while the graphic is still 0.
    if (m_sGraphic == 0) {
        m_byBlockType = 0;
        m_bSummonLock = 0;
    }
}

void cEdBlock::ValidateLinks()
{
    ValidateLinks(CurrentPalettes());
}

// Load and Save do not call this, so item links need a separate call. A bad index clears the
// palette too, as the two only make sense together.
void cEdBlock::ValidateLinks(const cPaletteContext& ctx)
{
    const cPaletteLists* lists = ctx.Select(m_byItemPalette);
    if (lists && IndexOutOfRange(m_sItemIndex, lists->ItemCount())) {
        m_byItemPalette = 0;
        m_sItemIndex = 0;
    }
}

void cEdBlock::ApplyInherit()
{
    ApplyInherit(CurrentPalettes());
}

void cEdBlock::ApplyInherit(const cPaletteContext& ctx)
{
    // The position in kBlockGroups is the number of the inherit flag: flag 0 governs the name,
    // flag 2 the graphic. Reordering the table would change the meaning of stored flags.
    ApplyInheritGroups(*this, ctx, kBlockGroups);
}

void ResetBlockList(cCheckedVector<cEdBlock>& list, int32_t n)
{
    ResetEntryList(list, n);
}

bool ReadBlockList(cCheckedVector<cEdBlock>& list, cDataFile& file)
{
    return ReadEntryList(list, file, kMinBlockEntryBytes);
}
