/*
 * Lays out, loads and saves chips, events and event pages. Each constructor declares the fields
 * for the current data version, and a new event also gets its first page from SetDefault. An event
 * stores its own fields before its pages and reads them back in that order. The list readers at
 * the end pass the work to shared templates, adding a size limit or a preparation step where a
 * list needs one.
 */
#include "game/data/records/EdWorldParts.h"

#include "game/data/records/ListLimits.h"

const char* const WorldEventTypeNames[4] = {"ワールド", "道", "壁", ""};
const char* const AfterLastStageNames[4] = {"しない", "2周目へ突入", "タイトルへ戻る", ""};

cEdWorldChip::cEdWorldChip()
{
    EnsureDeclared(g_nDataVersion);
}

cEdWorldChip::cEdWorldChip(const cEdWorldChip& src) : cSerialData()
{
    *this = src;
    EnsureDeclared(g_nDataVersion);
}

void cEdWorldChip::DeclareFields(uint32_t version)
{
    ClearFields();
    AddField(&m_nReserved);
    AddField(&m_bImpassable);
    AddField(&m_nGraphic);
    AddString(&m_strReserved);
    AddString(&m_strName);
}

cEdWorldEventPage::cEdWorldEventPage()
{
    EnsureDeclared(g_nDataVersion);
}

cEdWorldEventPage::cEdWorldEventPage(const cEdWorldEventPage& src) : cSerialData()
{
    *this = src;
    EnsureDeclared(g_nDataVersion);
}

void cEdWorldEventPage::DeclareFields(uint32_t version)
{
    ClearFields();
    AddField(&m_nType);
    AddField(&m_nGraphic);
    AddField(&m_nWorldNumber);
    AddField(&m_bPassUncleared);
    AddField(&m_bReplayable);
    AddField(&m_nGameClear);
    AddField(&m_nNeedWorld);
    AddField(&m_nNeedVariable);
    AddField(&m_nNeedValue);
    AddField(&m_nNeedCompare);
    // The order of these calls is the file layout; at version 208 ten integers are declared, at
    // 209 eleven, with the score last.
    if (version >= 209)
        AddField(&m_nNeedScore);
    AddString(&m_strWorldName);
    AddString(&m_strStartStage);
}

bool cEdWorldEventPage::Load(cDataFile& file)
{
    if (!cSerialData::Load(file))
        return false;
    // Older files carry no score, so it is set to 0 rather than left to whatever the member held.
    if (g_nFileVersion < 209)
        m_nNeedScore = 0;
    return true;
}

cEdWorldEvent::cEdWorldEvent()
{
    EnsureDeclared(g_nDataVersion);
    SetDefault();
}

cEdWorldEvent::cEdWorldEvent(const cEdWorldEvent& src) : cSerialData()
{
    *this = src;
    EnsureDeclared(g_nDataVersion);
}

void cEdWorldEvent::DeclareFields(uint32_t version)
{
    ClearFields();
    AddField(&m_nX);
    AddField(&m_nY);
    AddString(&m_strName);
}

void cEdWorldEvent::SetDefault()
{
    Reset();
    // Resizing to 1 drops the later pages but keeps the first with its contents; only an empty
    // list gets a fresh one.
    if (m_Pages.empty())
        m_Pages.emplace_back();
    else
        m_Pages.resize(1);
    Validate();
}

bool cEdWorldEvent::Load(cDataFile& file)
{
    // The pages follow the base fields in the file, so they are read only once those have loaded.
    if (!cSerialData::Load(file) || !ReadEventPageList(m_Pages, file))
        return false;
    Validate();
    return true;
}

bool cEdWorldEvent::Save(cDataFile& file)
{
    Validate();
    if (!cSerialData::Save(file))
        return false;
    return SaveRecordList(file, m_Pages);
}

void cEdWorldEvent::Validate()
{
    for (auto& p : m_Pages)
        p.Validate();
}

bool ReadChipList(cCheckedVector<cEdWorldChip>& list, cDataFile& file)
{
    return LoadRecordList(file, list);
}

bool ReadEventList(cCheckedVector<cEdWorldEvent>& list, cDataFile& file, uint32_t maxCount)
{
    // The callback hands each event to SetDefault, giving it one page.
    return LoadRecordList(file, list, [](cEdWorldEvent& e) { e.SetDefault(); }, maxCount);
}

bool ReadEventPageList(cCheckedVector<cEdWorldEventPage>& list, cDataFile& file)
{
    return LoadRecordListUpTo(file, list, kMaxEventPages);
}
