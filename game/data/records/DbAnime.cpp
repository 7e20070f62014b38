/*
 * Stores an animation as its own fields followed by the list of its frames. Load and Save both
 * handle the base part first and stop if it fails, so the list keeps its place behind it.
 */
#include "game/data/records/DbAnime.h"

#include "game/data/records/ListLimits.h"

void cDbAnimePattern::SetDefault()
{
    Reset();
    // Has to follow Reset, which would set the time back to 0.
    m_nTime = 1;
}

void cDbAnimePattern::DeclareFields(uint32_t version)
{
    ClearFields();
    AddField(&m_nCell);
    AddField(&m_nTime);
    AddField(&m_bRunCommand);
}

void cDbAnime::SetDefault()
{
    Reset();
    m_bySampleKind = 1;
    m_Patterns.clear();
    m_Patterns.emplace_back();
}

void cDbAnime::DeclareFields(uint32_t version)
{
    ClearFields();
    AddString(&m_strName);
    if (version >= 55) {
        AddField(&m_wSampleNo);
        AddField(&m_bySampleKind);
        AddField(&m_wSampleCell);
    }
}

bool cDbAnime::Load(cDataFile& file)
{
    if (!cSerialData::Load(file))
        return false;
    return LoadRecordList(file, m_Patterns, [](cDbAnimePattern& p) { p.SetDefault(); }, kMaxDbPatterns);
}

bool cDbAnime::Save(cDataFile& file)
{
    return cSerialData::Save(file) && SaveRecordList(file, m_Patterns);
}
