/*
 * Compares records by walking down their tree: a chara's flows compare their commands, and a
 * command compares its own flows in turn, so nested flows are followed to the bottom. The first
 * difference ends the walk.
 */
#include "editor/data/RecordCompare.h"

namespace {

template <class T>
bool SameList(const cCheckedVector<T>& a, const cCheckedVector<T>& b)
{
    // Tested first, so that one index is valid for both lists in the loop.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!(a.Raw()[i] == b.Raw()[i]))
            return false;
    return true;
}

// Both absent, or both present and equal.
template <class T>
bool SameHeld(const boost::shared_ptr<T>& a, const boost::shared_ptr<T>& b)
{
    // Past this test both pointers are set and may be dereferenced.
    if (!a || !b)
        return !a && !b;
    return *a == *b;
}

// What the three palette entry classes compare alike.
bool SameEntryBase(const cEdPaletteEntry& a, const cEdPaletteEntry& b)
{
    // IsEqual covers the declared fields only. A list or held record kept outside them needs its
    // own term here or in the operators below, or a change to it goes unnoticed.
    return cSerialData::IsEqual(a, b) && a.m_InheritFlags == b.m_InheritFlags &&
           SameList(a.m_Conditions, b.m_Conditions);
}

} // namespace

bool operator==(const cEdCondition& a, const cEdCondition& b)
{
    return cSerialData::IsEqual(a, b);
}

bool operator==(const cEdKeyCond& a, const cEdKeyCond& b)
{
    return cSerialData::IsEqual(a, b) && a.m_KeyStates.Raw() == b.m_KeyStates.Raw();
}

bool operator==(const cEdFlow& a, const cEdFlow& b)
{
    return cSerialData::IsEqual(a, b) && SameList(a.m_Conditions, b.m_Conditions) &&
           SameList(a.m_KeyConds, b.m_KeyConds) && SameList(a.m_Commands, b.m_Commands);
}

bool operator==(const cEdCommand& a, const cEdCommand& b)
{
    return cSerialData::IsEqual(a, b) && SameHeld(a.m_pMove, b.m_pMove) && SameHeld(a.m_pShot, b.m_pShot) &&
           a.m_Params == b.m_Params && SameList(a.m_Flows, b.m_Flows);
}

bool operator==(const cEdMove& a, const cEdMove& b)
{
    return cSerialData::IsEqual(a, b);
}

bool operator==(const cEdShot& a, const cEdShot& b)
{
    return cSerialData::IsEqual(a, b);
}

bool operator==(const cEdBlock& a, const cEdBlock& b)
{
    // Needs both to be 0: an empty entry against one with graphic 5 goes on to the full
    // comparison.
    if (a.m_sGraphic == 0 && b.m_sGraphic == 0)
        return true;
    return SameEntryBase(a, b);
}

bool operator==(const cEdChara& a, const cEdChara& b)
{
    if (a.m_sGraphic == 0 && b.m_sGraphic == 0)
        return true;
    return SameEntryBase(a, b) && SameList(a.m_Flows, b.m_Flows);
}

bool operator==(const cEdItem& a, const cEdItem& b)
{
    if (a.m_sGraphic == 0 && b.m_sGraphic == 0)
        return true;
    return SameEntryBase(a, b) && SameList(a.m_Commands, b.m_Commands);
}
