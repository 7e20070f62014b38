/*
 * Holds ranked results as places inside categories inside a ranking. A new result goes through
 * Insert, which asks FindRank for its place and shifts the rest down. Saving writes the base part
 * and then the nested list, and loading reads them in that order.
 */
#include "game/data/records/Ranking.h"

namespace {
const int32_t kDefaultOrders[kRankingCategoryCount] = {1, 1, 0, 1, 1};
}

cRankingEntry::cRankingEntry()
{
    EnsureDeclared(g_nDataVersion);
}

cRankingEntry::cRankingEntry(const cRankingEntry& src) : cSerialData()
{
    *this = src;
    EnsureDeclared(g_nDataVersion);
}

void cRankingEntry::DeclareFields(uint32_t version)
{
    ClearFields();
    AddField(&m_bUsed);
    AddString(&m_strName);
    AddField(&m_nValue);
}

cRankingList::cRankingList()
{
    EnsureDeclared(g_nDataVersion);
    SetDefault();
}

cRankingList::cRankingList(const cRankingList& src) : cSerialData()
{
    *this = src;
    EnsureDeclared(g_nDataVersion);
}

void cRankingList::DeclareFields(uint32_t version)
{
    ClearFields();
    AddField(&m_nOrder);
}

void cRankingList::SetDefault()
{
    Reset();
    m_Entries.clear();
    m_Entries.resize(kRankingPlaceCount);
}

bool cRankingList::Load(cDataFile& file)
{
    // More places than a ranking has are damage, refused before they are read.
    return cSerialData::Load(file) && LoadRecordListUpTo(file, m_Entries, kRankingPlaceCount);
}

bool cRankingList::Save(cDataFile& file)
{
    return cSerialData::Save(file) && SaveRecordList(file, m_Entries);
}

int32_t cRankingList::FindRank(int32_t value) const
{
    // Used places are expected first and in ranked order, because the search stops at the first
    // match. With order 1 and used values 50, 40, 30, a new 40 fails against 50 and 40, beats 30
    // and gets index 2, behind the older 40.
    for (int32_t i = 0; i < m_Entries.Count(); ++i) {
        const cRankingEntry& e = m_Entries.At(i);
        if (!e.m_bUsed)
            return i;
        if (m_nOrder ? value > e.m_nValue : value < e.m_nValue)
            return i;
    }
    return -1;
}

void cRankingList::Insert(const char* name, int32_t value)
{
    cRankingEntry e;
    e.m_bUsed = 1;
    e.m_strName = name;
    e.m_nValue = value;
    const int32_t at = FindRank(value);
    // A result without a rank is appended, so the removal below takes that same entry away again.
    if (at < 0)
        m_Entries.push_back(e);
    else
        m_Entries.InsertAt(at, e);
    m_Entries.RemoveAt(m_Entries.Count() - 1);
}

cRanking::cRanking()
{
    EnsureDeclared(g_nDataVersion);
    SetDefault();
}

cRanking::cRanking(const cRanking& src) : cSerialData(), m_Lists(src.m_Lists)
{
    EnsureDeclared(g_nDataVersion);
}

void cRanking::DeclareFields(uint32_t version)
{
    ClearFields();
}

void cRanking::SetDefault()
{
    Reset();
    m_Lists.clear();
    m_Lists.resize(kRankingCategoryCount);
    // New lists start with order 0, so the orders are set after the resize.
    for (int32_t i = 0; i < kRankingCategoryCount; ++i)
        m_Lists.At(i).m_nOrder = kDefaultOrders[i];
}

bool cRanking::Load(cDataFile& file)
{
    // Read into a local list and swapped in at the end, so a failed load leaves m_Lists as it was.
    cCheckedVector<cRankingList> lists;
    if (!cSerialData::Load(file) ||
        !LoadRecordList(file, lists, [](cRankingList& l) { l.SetDefault(); }, kRankingCategoryCount))
        return false;
    // The resize adds missing categories as default lists, whose order is 0; that is why 3 and 4
    // are set here.
    if (g_nFileVersion <= 180) {
        lists.resize(kRankingCategoryCount);
        lists.At(3).m_nOrder = 1;
        lists.At(4).m_nOrder = 1;
    }
    m_Lists.swap(lists);
    return true;
}

bool cRanking::Save(cDataFile& file)
{
    return cSerialData::Save(file) && SaveRecordList(file, m_Lists);
}
