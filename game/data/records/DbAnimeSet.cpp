#include "game/data/records/DbAnimeSet.h"

#include "game/data/records/ListLimits.h"

const char* const AnimeSetSlotNames[kAnimeSetSlotCount] = {"立ち", "立ち移動", "飛行", "飛行移動"};

void cDbAnimeSet::SetDefault()
{
    Reset();
    m_nInvincibleShift = 4;
    m_nBlockShift = 8;
    m_nFlyShift = 0;
    MakeFourSlots();
    for (int32_t i = 0; i < kAnimeSetSlotCount; ++i)
        m_Slots.At(i).m_strName = AnimeSetSlotNames[i];
}

void cDbAnimeSet::DeclareFields(uint32_t version)
{
    ClearFields();
    AddString(&m_strName);
    AddField(&m_nInvincibleShift);
    AddField(&m_nBlockShift);
    if (version >= 119)
        AddField(&m_nFlyShift);
}

void cDbAnimeSet::MakeFourSlots()
{
    m_Slots.resize(kAnimeSetSlotCount);  // new elements are default animations
}

bool cDbAnimeSet::Load(cDataFile& file)
{
    if (!cSerialData::Load(file))
        return false;
    // No more slots than the animation table holds animations (the editor
    // makes four; a set of another number is edited as four).
    if (!LoadRecordList(file, m_Slots, [](cDbAnime& a) { a.SetDefault(); }, kMaxDbRecords))
        return false;
    // Sets before version 119 could hold any number of slots.
    if (g_nFileVersion < 119)
        MakeFourSlots();
    // The two flying slots came with version 128; older files named them otherwise.
    if (g_nFileVersion < 128) {
        MakeFourSlots();
        m_Slots.At(2).m_strName = AnimeSetSlotNames[2];
        m_Slots.At(3).m_strName = AnimeSetSlotNames[3];
    }
    return true;
}

bool cDbAnimeSet::Save(cDataFile& file)
{
    return cSerialData::Save(file) && SaveRecordList(file, m_Slots);
}
