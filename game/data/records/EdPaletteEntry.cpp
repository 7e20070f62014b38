/*
 * Implements the parts that the entry classes share: the stored tail pieces, the inherit flags,
 * the parent check and the copies of common property groups. Each tail piece has a load and a save
 * that must agree byte for byte, and the entry class calls them in the order of the file. The item
 * lookup at the end resolves a kind and index through a palette context.
 */
#include "game/data/records/EdPaletteEntry.h"

#include <algorithm>
#include <cstring>

#include "game/data/records/EdItem.h"

void cEdPaletteEntry::ClearInheritFlags(int32_t groupCount)
{
    m_InheritFlags.clear();
    m_InheritFlags.resize(static_cast<size_t>(groupCount), 0);
}

void cEdPaletteEntry::InsertInheritGroup(int32_t g, int32_t groupCount)
{
    m_InheritFlags.resize(static_cast<size_t>(groupCount), 0);
    // Runs from the top down so that no flag is overwritten before it has moved. With g 1 and
    // groupCount 4, flags 1 0 1 become 1 0 1 0 by the resize and end as 1 1 0 1.
    for (int32_t i = groupCount - 1; i > g; --i)
        m_InheritFlags.At(i) = m_InheritFlags.At(i - 1);
    m_InheritFlags.At(g) = 1;
}

bool cEdPaletteEntry::LoadCell(cDataFile& file)
{
    return file.Read(&m_sCellX, 2) && file.Read(&m_sCellY, 2);
}

void cEdPaletteEntry::SaveCell(cDataFile& file) const
{
    if (!file.IsWriter())
        return;
    // Written for every placed entry: one stretch of the buffer.
    uint8_t* p = file.Extend(4);
    std::memcpy(p, &m_sCellX, 2);
    std::memcpy(p + 2, &m_sCellY, 2);
}

bool cEdPaletteEntry::LoadInheritFlags(cDataFile& file)
{
    uint32_t n = 0;
    if (!file.ReadCount(n, 1))
        return false;
    m_InheritFlags.resize(n, 0);
    return n == 0 || file.Read(m_InheritFlags.data(), n);
}

void cEdPaletteEntry::SaveInheritFlags(cDataFile& file) const
{
    if (!file.IsWriter())
        return;
    // The count and the flags in one stretch of the buffer.
    const uint32_t n = static_cast<uint32_t>(m_InheritFlags.size());
    uint8_t* p = file.Extend(4 + static_cast<size_t>(n));
    std::memcpy(p, &n, 4);
    if (n)
        std::memcpy(p + 4, m_InheritFlags.data(), n);
}

bool cEdPaletteEntry::LoadConditions(cDataFile& file)
{
    return ReadConditionList(m_Conditions, file);
}

bool cEdPaletteEntry::SaveConditions(cDataFile& file)
{
    return SaveRecordList(file, m_Conditions);
}

void cEdPaletteEntry::CheckParentIndex(int32_t listLength)
{
    if (IndexOutOfRange(m_sParentIndex, listLength)) {
        m_byInheritKind = 0;
        m_sParentIndex = 0;
    }
}

void cEdPaletteEntry::FixShotGraphic(int8_t source, int16_t& graphic)
{
    // Graphic 5 becomes 6, while 119 stays 119 because it is the last cell allowed. Applying this
    // twice would shift the graphic twice.
    if (source == 3)
        graphic = static_cast<int16_t>(std::min(graphic + 1, 119));
}

void cEdPaletteEntry::CopyName(cEdPaletteEntry& dst, const cEdPaletteEntry& src)
{
    dst.m_strName = src.m_strName;
}

void cEdPaletteEntry::CopyConditions(cEdPaletteEntry& dst, const cEdPaletteEntry& src)
{
    dst.m_Conditions = src.m_Conditions;
    dst.m_byConditionMode = src.m_byConditionMode;
    dst.m_bConditionOnce = src.m_bConditionOnce;
}

cEdItem* GetPaletteItem(int8_t kind, int16_t index, const cPaletteContext& ctx)
{
    cCheckedVector<cEdItem>* list = ParentList<cEdItem>(ctx, kind);
    // Index 0 is in range for a list that is not empty, so it yields the entry there and not null;
    // callers that take 0 as none must test for it themselves.
    if (!list || IndexOutOfRange(index, list->Count()))
        return nullptr;
    return &list->At(index);
}

cEdItem* GetPaletteItem(int8_t kind, int16_t index)
{
    return GetPaletteItem(kind, index, CurrentPalettes());
}
