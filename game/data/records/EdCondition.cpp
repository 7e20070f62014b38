#include "game/data/records/EdCondition.h"

#include "game/data/records/ListLimits.h"

cEdCondition::cEdCondition()
{
    DeclareAs<cEdCondition>(g_nDataVersion);
}

cEdCondition::cEdCondition(const cEdCondition& src) : cSerialData(src)
{
    *this = src;
}

cEdCondition& cEdCondition::operator=(const cEdCondition& src)
{
    if (this == &src)
        return *this;
    EnsureDeclared(g_nDataVersion);
    m_byKind = src.m_byKind;
    m_nValue = src.m_nValue;
    m_nRandomMin = src.m_nRandomMin;
    m_nRandomMax = src.m_nRandomMax;
    m_byOwner = src.m_byOwner;
    m_byItem = src.m_byItem;
    m_byLeftKind = src.m_byLeftKind;
    m_byLeftScope = src.m_byLeftScope;
    m_sIndex = src.m_sIndex;
    m_byValueSource = src.m_byValueSource;
    m_byValueOwner = src.m_byValueOwner;
    m_byValueItem = src.m_byValueItem;
    m_byValueScope = src.m_byValueScope;
    m_sValueIndex = src.m_sValueIndex;
    m_byCompare = src.m_byCompare;
    m_bPercent = src.m_bPercent;
    m_byDistanceMode = src.m_byDistanceMode;
    return *this;
}

void cEdCondition::DeclareFields(uint32_t version)
{
    ClearFields();
    AddField(&m_byKind);
    AddField(&m_nValue);
    if (version >= 110) {
        AddField(&m_nRandomMin);
        AddField(&m_nRandomMax);
        AddField(&m_byOwner);
        AddField(&m_byItem);
        AddField(&m_byLeftKind);
        AddField(&m_byLeftScope);
        AddField(&m_sIndex);
        AddField(&m_byValueSource);
        AddField(&m_byValueOwner);
        AddField(&m_byValueItem);
        AddField(&m_byValueScope);
        AddField(&m_sValueIndex);
    } else {
        // Two 16-bit values that older versions kept here; no longer used.
        AddDropped(2);
        AddDropped(2);
    }
    AddField(&m_byCompare);
    if (version >= 43)
        AddField(&m_bPercent);
    AddField(&m_byDistanceMode);
}

namespace {
// A character status was inserted at number `at`: later numbers move up one.
// System values (owner 2) did not move.
void ShiftStatus(int8_t& item, int8_t owner, int at)
{
    if (owner != 2 && item >= at)
        ++item;
}
}

bool cEdCondition::Load(cDataFile& file)
{
    if (!cSerialData::Load(file))
        return false;
    const uint32_t v = g_nFileVersion;
    if (v < kDataVersion) {
        if (v < 160 && m_byKind >= 5)
            m_byKind += 2;  // "ステータス条件2" and "3" took kinds 5 and 6
        if (v < 161 && m_byKind == 6 && m_byItem == 2)
            m_byCompare ^= 1;  // "standing on a block" changed its sense
        // Character statuses were inserted at number 10 (version 168) and then
        // at number 5 (version 203); older numbers move up for each.
        auto shiftStatuses = [this](int at) {
            if (m_byLeftKind == 0)
                ShiftStatus(m_byItem, m_byOwner, at);
            if (m_byValueSource == 2)
                ShiftStatus(m_byValueItem, m_byValueOwner, at);
        };
        if (v < 168 && m_byKind == 4)
            shiftStatuses(10);
        if (v < 203 && m_byKind == 4)
            shiftStatuses(5);
        if (v < 210 && m_byKind == 5 && m_byOwner != 2 && m_byItem >= 6)
            ++m_byItem;
        if (v <= 656 && m_byKind == 7)
            m_byOwner = 0;  // distance is measured to the hero
    }
    // Validated by the entry or flow that holds it, else here.
    if (!cOwnerValidates::Active())
        Validate();
    return true;
}

bool cEdCondition::Save(cDataFile& file)
{
    return cSerialData::Save(file);
}

bool ReadConditionList(cCheckedVector<cEdCondition>& list, cDataFile& file)
{
    return LoadNewRecordList(file, list, kMaxConditions);
}

bool CompareValues(int32_t value, int32_t op, int32_t operand)
{
    switch (op) {
    case 0: return value == operand;
    case 1: return value != operand;
    case 2: return value >= operand;
    case 3: return value <= operand;
    case 4: return value > operand;
    case 5: return value < operand;
    default: return false;
    }
}
